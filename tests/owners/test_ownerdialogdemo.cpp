// The owner dialog on the demo register: parcel 100230's overview, a new owner of the
// house (whose owners are not yet in the live register) and of the garage (whose are:
// holders only).
#include "test_ownerdialogfixture.h"

#include "demoscenarios.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "inseig.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "whenmodal.h"
#include "yfirlitslina.h"
#include "nothingcut.h"

#include <QDate>

using namespace eigandi;
using korvall::test::WhenModal;
namespace Col = korvall::owners::FastCol;

TEST_F(OwnerDialog, DemoRegistersAnOwnerOnTheHouseAndAHolderOnTheGarage)
{
    QString villa;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &villa)) << villa.toStdString();
    gNotandanr = gAdgangsnr = 2001;
    fill(QStringLiteral("5000230"));
    const QString idag = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    struct Tilvik
    {
        int rod;             // the main unit's row
        QStringList numer;   // owner numbers typed in turn, each followed by Enter
        QStringList synt;    // the field after each
        QString sent;        // the record
        int nyrRod;          // where the new owner row lands
    } const tilvik[] = {
        {4, {"2"}, {"002"}, "552\t0\t2301501;002;0711803389;Sigríður Hallsdóttir;50,0000;21;0;21;;  ;", 7},
        {10, {"105", "5"}, {"105", "205"}, "552\t0\t2301502;205;0711803389;Sigríður Hallsdóttir;0,0000;21;0;21;;  ;",
         12},
    };
    for (const Tilvik &t : tilvik) {
        SCOPED_TRACE(t.rod);
        server.clearLog();
        ASSERT_EQ(grid()->text(Col::Tegund, t.rod), "A");
        grid()->setActiveCell(Col::Numer, t.rod);
        WhenModal<InsEig> skra([&](InsEig &d) {
            // As it opens: every label, field and button whole.
            korvall::test::expectNothingCut(&d);
            virkja(opinn());
            for (int i = 0; i < t.numer.size(); ++i) {
                slaInn("PICeignr", t.numer[i]);
                lykill(Qt::Key_Return);
                EXPECT_EQ(texti("PICeignr"), t.synt[i]);
            }
            boxes->answer(6);
            slaInn("PICkt", "0711803389");
            lykill(Qt::Key_Return);
            lykill(Qt::Key_Return);
            lykill(Qt::Key_Return);
        });

        SkraEigandaAYfirliti(grid());

        ASSERT_EQ(skra.shown(), 1);
        EXPECT_EQ(sent({552}), QStringList{t.sent + idag + ";" + idag + ";2001;"});
        EXPECT_EQ(grid()->text(Col::Nafn, t.nyrRod), "Sigríður Hallsdóttir");
        EXPECT_EQ(grid()->text(Col::Tegund, t.nyrRod), "E");
    }
}
