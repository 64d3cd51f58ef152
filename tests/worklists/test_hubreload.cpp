// The reload a window asks of the hub when it is done with a parcel's parts
// (reloadHubOf): the hub reads its parts again in its own mode, with its own head, only
// when it shows that parcel; the list's selection, the edit flag and the current case
// moved meanwhile change none of it.
#include "hubfixture.h"

#include "faerslur.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "maskededit.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace hub;

class HubReload : public HubTest
{
protected:
    void TearDown() override
    {
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HubTest::TearDown();
    }
};

TEST_F(HubReload, OnlyTheHubShowingTheParcelIsReloadedInItsOwnModeWithItsOwnHead)
{
    const struct
    {
        const char *name;
        Hamur hamur;
        const char *mode;
    } modes[] = {
        {"the register's view", Hamur::Skra, "0"},
        {"working mode", Hamur::Vinnu, "1"},
        {"another user's working data viewed", Hamur::Skodun, "1"},
    };
    for (const auto &m : modes) {
        for (const bool own : {true, false}) {
            SCOPED_TRACE(std::string(m.name) + (own ? ", its own parcel" : ", another parcel"));
            korvall::test::setShared(gLandnr, kLand);
            gBirtLandnr = kBirt;
            gLandeignHeiti = kHeiti;
            korvall::test::setShared(gMalsnr, m.hamur == Hamur::Vinnu ? 4711 : 0);
            frmVMhl *w = open(m.hamur, {Part()});
            ASSERT_NE(w, nullptr);
            const bool editing = w->butSkra()->isEnabled();
            const bool release = w->butHenda()->isVisible();
            // The division numbers may be typed in working mode with editing only.
            const bool locked = w->sprVMhl()->isLocked(korvall::worklists::HubCol::Skiptitala, 1);
            // The selection, the edit flag and the case move on elsewhere.
            korvall::test::setShared(gLandnr, QStringLiteral("654321"));
            gBirtLandnr = QStringLiteral("L654-321");
            gLandeignHeiti = QStringLiteral("Annað");
            gMaBreytaGognum = gMaBreytaGognum ? 0 : 1;
            korvall::test::setShared(gMalsnr, 0);
            server.clearLog();

            EXPECT_EQ(korvall::worklists::reloadHubOf(own ? kLand : QStringLiteral("654321")), own);
            const QStringList reads = sent({114});
            if (own)
                EXPECT_EQ(reads, QStringList{QStringLiteral("660\t40\t%1;%2;").arg(QLatin1String(m.mode), kLand)});
            else
                EXPECT_TRUE(reads.isEmpty()) << reads.join(u'\n').toStdString();
            ASSERT_EQ(frmVMhl::loaded(), w);
            EXPECT_EQ(w->landnr(), kLand);
            EXPECT_EQ(w->txtPLandnr()->text(), kBirt);
            EXPECT_EQ(w->txtPLodNafn()->text(), kHeiti);
            EXPECT_EQ(w->butSkra()->isEnabled(), editing);
            EXPECT_EQ(w->butHenda()->isVisible(), release);
            EXPECT_EQ(w->sprVMhl()->isLocked(korvall::worklists::HubCol::Skiptitala, 1), locked);
            EXPECT_EQ(w->malsnr(), m.hamur == Hamur::Vinnu ? 4711 : 0);
            frmVMhl::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            korvall::test::setShared(gGagnagrunnur, 0);
        }
    }
    EXPECT_FALSE(korvall::worklists::reloadHubOf(kLand)) << "no hub: nothing is loaded";
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
}

// The parcel form renames the hub's parcel by writing its head's name as it saves it:
// the hub's reload keeps the new name, window title and all.
TEST_F(HubReload, ANameTheParcelFormWroteIntoTheHeadStaysThroughTheReload)
{
    frmVMhl *w = open(Hamur::Vinnu, {Part()});
    ASSERT_NE(w, nullptr);
    w->txtPLodNafn()->setText(QStringLiteral("Nýtt heiti"));
    ASSERT_TRUE(korvall::worklists::reloadHubOf(kLand));
    EXPECT_EQ(w->txtPLodNafn()->text(), QStringLiteral("Nýtt heiti"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Matshlutar - Nýtt heiti"));
    korvall::test::setShared(gGagnagrunnur, 0);
}

} // namespace
