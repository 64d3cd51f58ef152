// Every road that closes the floor-unit number dialog frmNyhaed with a new number typed
// and still in hand: "Til baka", Esc, its own close and a close event from the window
// system. "Til baka" sends nothing and leaves the usage units as they were; every other
// road does the same. The dialog is shown modally over the usage-unit window: it has no
// frame in the workspace, the quit cannot be reached while it holds the program, nor
// can a list be brought to the front.
#include "linesfixture.h"

#include "closingroads.h"
#include "dud.h"
#include "frmbrein.h"
#include "frmnyhaed.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"

#include <QApplication>
#include <QPushButton>

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;
using korvall::test::WhenModal;
using usageunits::einingar;
using usageunits::UsageUnitsLines;

TEST_F(UsageUnitsLines, EveryRoadLeavesTheRenumberDialogAsTilBaka)
{
    Outcome reference;
    QStringList walked;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        frmBRein::unloadWindow();
        frmBRein *w = opna(einingar());
        ASSERT_NE(w, nullptr);
        w->sprVNot()->setActiveCell(4, 2);
        boxes->clear();
        // "Breyta hæðar og raðnúmeri 01-02": Yes.
        boxes->answer(6);
        server.on(190).result(0);
        Outcome got;
        bool taken = false;
        WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            // No frame, no quit and no list to bring forward while the dialog holds the
            // program; roadApplies knows the first two.
            if (!korvall::test::roadApplies(r.road, &d) || r.road == Road::ListActivated) {
                d.reject();
                return;
            }
            taken = true;
            d.txtPNyhaedein()->setFocus(Qt::MouseFocusReason);
            d.txtPNyhaedein()->selectAll();
            korvall::test::typeText(d.txtPNyhaedein(), QStringLiteral("0203"));
            ASSERT_EQ(d.txtPNyhaedein()->displayedText(), "02-03");
            server.clearLog();
            boxes->clear();
            got.ended = korvall::test::takeRoad(r.road, &d, d.butTilbaka(), d.txtPNyhaedein(), dud.get());
            got.open = d.isVisible();
        });
        QTest::mouseClick(w->butNyhaed(), Qt::LeftButton);
        settle();
        ASSERT_EQ(user.shown(), 1);
        if (!taken)
            continue;
        got.boxes = boxes->texts();
        got.sent = server.requestLines();
        if (r.road == Road::Button) {
            reference = got;
            // Nothing sent, nothing asked, the dialog gone.
            EXPECT_EQ(got, Outcome{}) << got;
        } else {
            EXPECT_EQ(got, reference);
        }
        // The line keeps its number.
        EXPECT_EQ(brein()->sprVNot()->text(frmBRein::VN_RYMI, 2), "01-02");
        walked << QString::fromUtf8(r.name);
    }
    EXPECT_EQ(walked, (QStringList{"Til baka", "Esc", "the window's own close", "a close event from the window system"}));
}
