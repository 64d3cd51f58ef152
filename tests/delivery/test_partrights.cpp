// The hub's "&Skráning" against the windows that leave another right in gMaBreyta:
// the demo user with the hub of L200102 in the working database opens the link-record
// window, the deletion window or the delivery window, then "&Skráning" on the house
// (part 01, a building part). The building part's edit buttons follow the user's
// right to change the parcel's parts, whatever right the window before asked.
#include "demoroads.h"
#include "demoscenarios.h"
#include "hubdemowalk.h"
#include "whenmodal.h"
#include "workinghubwalk.h"

#include "afhending.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmeydastofnhl.h"
#include "frmsbygg.h"
#include "frmtengi.h"
#include "frmvmhl.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "subwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using korvall::test::DemoUserDeliveryTest;

const QString kLand = QStringLiteral("200102");
const QString kPartRightsBirt = QStringLiteral("L200102");

class PartRightsAfterOtherWindows : public DemoUserDeliveryTest
{
protected:
    void TearDown() override
    {
        frmSBygg::unloadWindow();
        DemoUserDeliveryTest::TearDown();
    }

    // The demo register again, with these answers first: the right to change the
    // parcel's parts (114 BREYTA_MANNVIRKI on it), the window's right on the parcel
    // (114, when named) and, when given, the user's list of rights (113).
    void serveRights(bool breyta, const QString &retturGluggans, bool haldinn, const QStringList &listi)
    {
        server.clearRules();
        const QString beidni = QStringLiteral("2001;KORVALL;%1;L;") + kLand + QLatin1Char(';');
        server.on(114, beidni.arg(QStringLiteral("BREYTA_MANNVIRKI"))).result(breyta ? 1 : 0);
        if (!retturGluggans.isEmpty())
            server.on(114, beidni.arg(retturGluggans)).result(haldinn ? 1 : 0);
        if (!listi.isEmpty()) {
            QStringList linur;
            for (const QString &r : listi)
                linur << r + QLatin1Char(';');
            linur << QStringLiteral("&&");
            server.on(113).reply(linur);
        }
        // The parcel's work in the user's working database, for the delivery window.
        server.on(256, kLand + QStringLiteral(";2001;"))
            .reply({kLand + QStringLiteral("\tLyngvíkurvegur 14\tEinbýlishús\t01\t10")});
        const QDir folder(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios"));
        QStringList files{QStringLiteral("demo.scn")};
        for (const QString &name : folder.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name))
            if (name != files.first())
                files << name;
        for (const QString &name : files) {
            QString error;
            ASSERT_TRUE(server.loadScenario(folder.filePath(name), &error)) << error.toStdString();
        }
    }

    void settle()
    {
        QCoreApplication::processEvents();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == frmVMhl::loaded())
                dud->mdiArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
    }
};

TEST_F(PartRightsAfterOtherWindows, TheBuildingPartsEditButtonsFollowTheRightToChangeTheParts)
{
    ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
    boxes->clear();
    enum { Hus = 2 };

    // The rights the demo user holds by the login's list, and the two delivery rights.
    const QStringList demoListi{"STADFESTA_MANNVIRKI", "BREYTA_MANNVIRKI", "BREYTA_STOFNHLUTA", "UTHL_MATSNR",
                                "SKR_SKRANINGARTOFLU", "TEIKN", "LANDUPPLYSINGAR", "SKRA_GJALDENDUR",
                                "STADFESTA_STOFNHLUTA", "FLYTJA_MILLI_LODA", "TENGING_EIGNA"};
    const auto tengi = [] {
        ASSERT_TRUE(korvall::test::opnaTengiglugga());
        korvall::deleteWithFrame(frmTengi::existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto eyding = [] {
        korvall::test::WhenModal<frmEydaStofnhl> user([](frmEydaStofnhl &w) { w.butTilbaka_Click(); });
        UndirbuaEydingu(kLand, kPartRightsBirt);
        EXPECT_EQ(user.shown(), 1);
    };
    const auto afhending = [] {
        korvall::test::WhenModal<frmAfhenda> user([](frmAfhenda &w) {
            w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        });
        UndirbuaAfhendingu(kLand, QStringLiteral("Lyngvíkurvegur 14"), QStringLiteral("Lyngvíkurbær"),
                           korvall::delivery::TilSkrarhaldara, kPartRightsBirt);
        EXPECT_EQ(user.shown(), 1);
    };
    struct Case
    {
        const char *name;
        std::function<void()> gluggi;
        const char *rettur; // asked on the parcel (114), or held by the login's list
        bool aListanum;
        bool breyta;  // BREYTA_MANNVIRKI on the parcel
        bool haldinn; // the window's right
    };
    const Case cases[] = {
        {"link records, confirming without changing", tengi, "STADFESTA_MANNVIRKI", false, false, true},
        {"link records, changing without confirming", tengi, "STADFESTA_MANNVIRKI", false, true, false},
        {"deletion, confirming without changing", eyding, "STADFESTA_STOFNHLUTA", false, false, true},
        {"deletion, changing without confirming", eyding, "STADFESTA_STOFNHLUTA", false, true, false},
        {"delivery, delivering without changing", afhending, "AFHENDA_KVD", true, false, true},
        {"delivery, changing without delivering", afhending, "AFHENDA_KVD", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listi = demoListi;
        if (c.aListanum && c.haldinn)
            listi << QString::fromLatin1(c.rettur);
        ASSERT_NO_FATAL_FAILURE(
            serveRights(c.breyta, c.aListanum ? QString() : QString::fromLatin1(c.rettur), c.haldinn, listi));
        ASSERT_TRUE(SaekjaRettindi());

        gMaBreyta = c.haldinn ? 0 : 1;
        ASSERT_NO_FATAL_FAILURE(c.gluggi());
        EXPECT_EQ(gMaBreyta != 0, c.haldinn) << "the window's own right";

        settle();
        frmVMhl::loaded()->sprVMhl()->setActiveCell(1, Hus);
        server.clearLog();
        QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSkra")), Qt::LeftButton);
        settle();
        frmSBygg *bygg = frmSBygg::loaded();
        ASSERT_NE(bygg, nullptr);
        for (const char *n : {"butBreyta", "butEyda"}) {
            SCOPED_TRACE(n);
            auto *b = bygg->findChild<QPushButton *>(QString::fromLatin1(n));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isVisibleTo(bygg), c.breyta);
        }
        EXPECT_EQ(gMaBreyta != 0, c.breyta);
        // The right asked is the one the part windows take gMaBreyta for, once.
        EXPECT_EQ(server.requestLines({114}),
                  QStringList{QStringLiteral("114\t0\t2001;KORVALL;BREYTA_MANNVIRKI;L;") + kLand + QLatin1Char(';')});
        frmSBygg::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes->clear();
    }
}

} // namespace
