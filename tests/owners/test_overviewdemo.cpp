// The demo register's overview of parcel 100230 (scenarios/owners.scn) as the
// link-record window will show it, and an owner deleted from it.
#include "overviewfixture.h"

#include "demoscenarios.h"
#include "eigendastada.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "spreadgrid.h"
#include "statusline.h"

using namespace yfirlit;

TEST_F(Overview, DemoParcelFillsAndAnOwnerIsDeleted)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    gNotandanr = 2001;
    fill("5000230");
    QStringList kinds;
    // The last grid row is the empty one, so the loop stops before it: the eleven letters come
    // from a grid of twelve rows.
    for (int r = 1; r < grid()->maxRows(); ++r)
        kinds << grid()->text(15, r);
    EXPECT_EQ(kinds.join(""), "FNNAEEUFAEU");
    EXPECT_EQ(label("labHeinum"), "5000230");
    EXPECT_EQ(label("labHeiti"), "Lækjarbraut 4, 101 Sveitabæ");
    EXPECT_EQ(label("fSumTxt1"), "51.300.000");
    EXPECT_EQ(label("fSumTxt2"), " 179,6");
    EXPECT_EQ(label("FjFastTxt"), "2");
    EXPECT_EQ(label("labSBruni"), "62.100.000");
    EXPECT_EQ(gEigandaLykill, "2301502");

    server.clearLog();
    // Row 5 is the first owner, right under the main unit whose "A" is the fourth letter.
    grid()->setActiveCell(1, 5);
    ASSERT_EQ(grid()->text(2, 5), "Gunnar Ólafsson");
    boxes->answer(6);
    EXPECT_EQ(FellaBrottEiganda(true), 6);
    // The text splits into the property 2301501, the identity number 2702823319, the owner number
    // 001 and the user number 2001; the key is the one of the main unit above, not the 2301502 in
    // gEigandaLykill.
    EXPECT_EQ(server.requestLines(), QStringList{"551\t0\t230150127028233190012001"});
    EXPECT_EQ(korvall::statusLineText(), "Samtals 1 eiganda(um) eytt");
    EXPECT_EQ(grid()->text(2, 5), "Byggðafélagið ehf.");
}
