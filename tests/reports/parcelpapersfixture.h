#pragma once
// The building documents, attachment and comment windows of a parcel against the
// fake server: an open link, the acting user 5 in the working database, every box
// answered, the program's doors registered. Header only.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "doors.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <ostream>

namespace parcelpapers {

class ParcelPapers : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 5;
        korvall::test::setShared(gGagnagrunnur, 1);
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        korvall::registerAllDoors();
    }
    void TearDown() override
    {
        Notandarettindi = UserRights();
        gVidtakandi = PickerTarget();
        boxes.reset();
        SkrifaStodulinu(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LinkTest::TearDown();
    }
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

} // namespace parcelpapers
