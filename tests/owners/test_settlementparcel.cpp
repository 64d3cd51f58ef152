// The settlement view (frmUppgj), the parcel's older table it opens (LodUppgjor) and a
// row's percentages (tengiPros) work on the parcel their loader opened the view for:
// its overview, the table's lookups, the percentages and Alt+D's delete name it,
// whatever is selected elsewhere meanwhile. The three are modal, so no road of the
// user's runs while they are open: the selection (gLandnr) and the owner operation's
// unit are moved here by hand, as another row of the land-parcel list and another
// owner operation would move them.
#include "test_settlementfixture.h"

#include "eigendastada.h"
#include "loduppgjor.h"
#include "numberedit.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "tengipros.h"
#include "uppgjorsthjonusta.h"
#include "whenmodal.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;

namespace {

class SettlementParcel : public uppgjor::SettlementTest
{
};

} // namespace

TEST_F(SettlementParcel, TheViewItsTableAndARowsPercentagesKeepTheParcelTheyOpenedFor)
{
    server.on(790, "100230;%;L;").reply({"2301401;", "&&&&;"});
    server.on(271, "100230;%;L;")
        .reply({"2301401;01-0001;Z;112,5;X;62,5;2301401;1;", "2301402;01-0002;V;;X;37,5;2301402;1;"});
    server.on(274).prefix().reply({"Íbúð 0101\t85,2\t0\t4,1\t0\t89,3"});
    server.on(174).prefix().line("     125     0.0   4");
    server.on(180).prefix().reply({"010001R 62.5000F 60.0000230140101012.500000", "&&&&"});
    server.on(578);
    server.on(611);
    // "Old Style" is offered.
    gAdferdVantar = -1;
    Notandarettindi.STADFESTA_MANNVIRKI = -1;
    int taflan = 0, prosentur = 0;
    WhenModal<frmUppgj> view([&](frmUppgj &w) {
        korvall::test::setShared(gLandnr, QStringLiteral("100231"));
        // "&Yfirlit", then back.
        w.tabTengi()->setCurrentIndex(1);
        w.tabTengi()->setCurrentIndex(0);
        // "Old Style": the table, its first row's percentages changed.
        WhenModal<LodUppgjor> table([&](LodUppgjor &t) {
            t.LodSpread()->setActiveCell(1, 1);
            WhenModal<tengiPros> pros([&](tengiPros &p) {
                korvall::test::setShared(gLandnr, QStringLiteral("100232"));
                gTengiMhl = QStringLiteral("02");
                gTengiHaed = QStringLiteral("01");
                gTengiEin = QStringLiteral("03");
                gFastanumer = QStringLiteral("2301499");
                QTest::mouseClick(p.BreytaCMD(), Qt::LeftButton);
                if (p.isVisible())
                    QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
            });
            QTest::mouseClick(t.BreytaCMD(), Qt::LeftButton);
            prosentur = pros.shown();
            QTest::mouseClick(t.HaettaCMD(), Qt::LeftButton);
        });
        QTest::mouseClick(w.Command1(), Qt::LeftButton);
        taflan = table.shown();
        // Alt+D on the first link row.
        SpreadGrid *g = w.sprSkoda();
        g->setFocus();
        g->setActiveCell(1, 1);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        w.reject();
    });
    SkodaUppgjor(uppgjor::kLandnr, QStringLiteral("%"), QStringLiteral("Lyngásvegur 3"),
                 QStringLiteral("Lyngvíkurbær"));
    ASSERT_EQ(view.shown(), 1);
    EXPECT_EQ(taflan, 1);
    EXPECT_EQ(prosentur, 1);
    EXPECT_EQ(sent({274, 174, 180, 578, 611}),
              (QStringList{"274\t40\t100230;%;", "174\t1\t100230* ", "180\t40\t100230",
                           "578\t0\t1002300100012301401 62,5000 60,0000",
                           "611\t0\tDelete from tmat:tengi Where landnr = 100230 and fnum = 2301401 and mhlnr='01' and "
                           "haed='00' and ein='01'"}));
}
