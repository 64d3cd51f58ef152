// The README's roads from the subdividing a parcel to merging two parcels, walked in the one run of AllRoads,
// with the group window's entrance from the move window ("A processing group").
#include "allroads.h"
#include "groupdemowalk.h"
#include "movegroupwalk.h"
#include "parcelformwalk.h"
#include "whenmodal.h"

#include "frmfluttmats.h"
#include "frmhopur.h"
#include "frmskyrslur.h"
#include "frmstofn2.h"
#include "frmvmhl.h"

namespace korvall::test {

void AllRoads::walkGroups()
{
    {
        server.clearLog();
        frmLeit::Birta();
        pressHreinsa();
        ASSERT_NO_FATAL_FAILURE(walkSubdivision(*dud));
        // The origin is confirmed with its remaining area and its form closes.
        EXPECT_EQ(server.requestLines({844}), QStringList{"844\t1\t5140;300100;0;"});
        EXPECT_EQ(frmStofn2::loaded(), nullptr);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        frmskyrslur::instance()->hide();
        roadEnds("Subdividing a parcel");
    }
    {
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(eydaStofnadriLandeign(*dud));
        EXPECT_EQ(server.requestLines({665}).size(), 1) << server.requestLines().join(u'\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færslu eytt"));
        EXPECT_EQ(frmStofn2::loaded(), nullptr);
        roadEnds("Deleting a created parcel");
    }
    {
        const DemoRoad road = demoRoad("Moving and merging valuation parts");
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(0)));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        server.clearLog();
        WhenModal<frmfluttmats> move([&](frmfluttmats &w) {
            movePartTo(w, road.input(1), QStringLiteral("02"));
            pressIn(w, "cmdFramkvaema");
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Matshluti fluttur"));
        });
        QTest::mouseClick(frmVMhl::loaded()->butSaman(), Qt::LeftButton);
        ASSERT_EQ(move.shown(), 1);
        EXPECT_EQ(server.requestLines({707}).size(), 1);
        roadEnds("Moving and merging valuation parts: the move");

        // Opened again: its "Áður framkvæmt" shows the group of L310100 with the move
        // just made ("A processing group"), then the merge.
        server.clearLog();
        MoveGroupSeen group;
        WhenModal<frmfluttmats> merge([&](frmfluttmats &w) {
            group = walkMoveWindowsGroup(w);
            mergePartsUpToOverview(w, QStringLiteral("02"), QStringLiteral("01"));
            pressIn(w, "cmdStadfesta_0");
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Matshlutar sameinaðir"));
        });
        QTest::mouseClick(frmVMhl::loaded()->butSaman(), Qt::LeftButton);
        ASSERT_EQ(merge.shown(), 1);
        EXPECT_EQ(group.shown, 1);
        EXPECT_EQ(group.rows, QStringList{"L310100|02|L310200|02|Flutningur"});
        EXPECT_FALSE(frmHopur::existing() && frmHopur::existing()->isVisible());
        roadEnds("A processing group");
        EXPECT_EQ(server.requestLines({629}).size(), 1);
        QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        roadEnds("Moving and merging valuation parts");
    }
    {
        server.clearLog();
        const QString failed = walkMerger(*dud, [this] { server.clearLog(); });
        ASSERT_EQ(failed, QString());
        EXPECT_EQ(server.requestLines({845}), QStringList{"845\t1\t5150;8200;310300;"});
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
        EXPECT_EQ(frmStofn2::loaded(), nullptr);
        // The form switched the link to the working database to confirm the merger and
        // back to the register when it was done: the next road starts on the register.
        EXPECT_EQ(server.requestLines({109, 804}), (QStringList{"109\t0\t1", "804\t0\t", "109\t0\t0"}));
        EXPECT_EQ(gGagnagrunnur, 0);
        frmskyrslur::instance()->hide();
        roadEnds("Merging two parcels");
    }
}

} // namespace korvall::test
