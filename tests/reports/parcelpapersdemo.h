#pragma once
// The demo road to the documents, attachments and comments of L330200 as a new user
// walks it: logged in as the demo user on the demo register, 330200 typed into the
// search window, its row in the land-parcel list right-clicked for the parcel menu.
// Header only.
#include "demoroads.h"
#include "doors.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "notandarettindi.h"
#include "parcelmenuwalk.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "statusline.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

namespace parcelpapers {

class ParcelPapersDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        ASSERT_NO_FATAL_FAILURE(search());
        boxes->clear();
        server.clearLog();
    }
    // 330200, as the README's road gives it, typed into the search window: the list of
    // its one row.
    void search()
    {
        frmLeit::Birta();
        ASSERT_NE(frmLeit::loaded(), nullptr);
        frmLeit::loaded()->txtPLandnr()->clear();
        korvall::test::typeText(frmLeit::loaded()->txtPLandnr(),
                                korvall::test::demoRoad("Building documents, attachments and comments").input(0));
        QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Return);
        ASSERT_NE(frmVLand::loaded(), nullptr);
        ASSERT_EQ(list()->text(18, 1), "330200");
    }
    void TearDown() override
    {
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Notandarettindi = UserRights();
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    korvall::SpreadGrid *list() const { return frmVLand::loaded()->sprLand(); }
    // A right click on the parcel's row, then a click on the item of the parcel menu,
    // through its sub-menu when it has one (the window opens on the click).
    void choose(const char *name, const char *subMenu = nullptr)
    {
        korvall::test::chooseOnParcelMenu(*dud, list(), 1, name, subMenu);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace parcelpapers
