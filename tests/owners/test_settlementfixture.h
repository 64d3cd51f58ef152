#pragma once
// The settlement windows and the division declarations against the fake server: an
// open link, acting user 5 who may change data, parcel 100230 (L100230) selected,
// every message box answered, the subsystem's doors registered. Header only: each
// test file of the settlement and the declarations starts from it.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "faerslur.h"
#include "frmafgresk.h"
#include "frmeignaskipting.h"
#include "frmuppgj.h"
#include "frmvmhl.h"
#include "linkfixture.h"
#include "messages.h"
#include "notandarettindi.h"
#include "ownersdoors.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>
#include <ostream>

namespace uppgjor {

inline const QString kLandnr = QStringLiteral("100230");
inline const QString kBirtLandnr = QStringLiteral("L100230");

class SettlementTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 5;
        gMaBreytaGognum = 1;
        korvall::test::setShared(gLandnr, kLandnr);
        gBirtLandnr = kBirtLandnr;
        gDecSign = QStringLiteral(",");
        gAdferdVantar = 0;
        Notandarettindi = UserRights();
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        m_saved = korvall::owners::doors();
        m_savedWorklists = korvall::worklists::doors();
        korvall::owners::registerDoors();
        // The windows reach the hub (when a test loads it) through its door.
        korvall::worklists::doors().frmVMhl = []() -> korvall::worklists::HubWindow * { return frmVMhl::loaded(); };
    }
    void TearDown() override
    {
        frmUppgj::unloadWindow();
        frmEignaskipting::unloadWindow();
        frmAfgrESK::unloadWindow();
        frmVMhl::unloadWindow();
        korvall::owners::doors() = m_saved;
        korvall::worklists::doors() = m_savedWorklists;
        boxes.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gLandnr, QString());
        gBirtLandnr.clear();
        gAdferdVantar = 0;
        gDecSign = QStringLiteral(",");
        Notandarettindi = UserRights();
        LinkTest::TearDown();
    }

    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }

    // The hub with one part of the parcel (part 01, name number 5000230), its row
    // active: the declaration window is opened from it.
    void oneHubPart()
    {
        korvall::SpreadGrid *hub = frmVMhl::instance()->sprVMhl();
        hub->setText(1, 1, QStringLiteral("01"));
        hub->setText(7, 1, kLandnr);
        hub->setText(8, 1, QStringLiteral("5000230"));
        hub->setActiveCell(1, 1);
    }

    // A setting of Tvinnir.ini's [KORVALL] section.
    void writeSetting(const QString &key, const QString &value)
    {
        QFile ini(QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[KORVALL]\n%1=%2\n").arg(key, value).toUtf8());
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    korvall::owners::OwnersDoors m_saved;
    korvall::worklists::WorklistsDoors m_savedWorklists;
};

} // namespace uppgjor
