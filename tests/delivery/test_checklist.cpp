// The delivery checklist through its doors: the tree of 898, the confirmation of the
// ticked items (899) in the order they came, a failure that stops it, and every way of
// leaving the window, the close box included.
#include "errorcheckfixture.h"

#include "frmtekklisti.h"
#include "statusline.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace delivery_test;
using korvall::test::WhenModal;

namespace {

// Runs the checklist window through the delivery doors against a scripted tree. SetUp serves the
// 898 rows, and each test sets its own answers to 899 where it confirms anything. A WhenModal
// action ticks nodes with haka and presses buttons with smella while the door blocks. The door's
// answer and the logged requests are then checked: 0 after a confirmation, -1 when the user gives
// up.
class DeliveryChecklist : public DeliveryTest
{
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        // Top nodes 1 and 5; 1 has sections 2 (items 3, 4) and 6; lines of other kinds
        // and an item before any section have no place.
        server.on(898, QStringLiteral("320100;"))
            .reply({QStringLiteral("S1;Án kafla;9;;0;"), QStringLiteral("F;Teikningar;1;;0;"),
                    QStringLiteral("S;Aðaluppdrættir;2;;0;"), QStringLiteral("S1;Grunnmynd;3;;0;"),
                    QStringLiteral("S1;Snið;4;;1;"), QStringLiteral("&&&"), QStringLiteral("S;Skráningartafla;6;;0;"),
                    QStringLiteral("F;Gjöld;5;;x;")});
    }

    // Gives the first node in tree order with exactly this text, or nullptr when there is none.
    static QTreeWidgetItem *hnutur(FrmTekklisti &w, const QString &texti)
    {
        for (QTreeWidgetItemIterator it(w.Tekklisti()); *it; ++it)
            if ((*it)->text(0) == texti)
                return *it;
        return nullptr;
    }
    // Each text has to be in the tree, since the result of hnutur is used without a check. The
    // state is set from code, so this also works while the tree is disabled.
    static void haka(FrmTekklisti &w, const QStringList &textar)
    {
        for (const QString &t : textar)
            hnutur(w, t)->setCheckState(0, Qt::Checked);
    }
    static void smella(FrmTekklisti &w, const char *nafn) { w.findChild<QPushButton *>(QLatin1String(nafn))->click(); }
};

TEST_F(DeliveryChecklist, TicksConfirmParentsFirstInTheOrderTheyCame)
{
    const struct
    {
        const char *name;
        QStringList ticked;
        // Item 4 comes ticked from the server, so 4 stands in every row. With nothing else ticked
        // it brings its section 2 and top node 1, giving 1, 2, 4. When section 2 is ticked by
        // hand, node 1 is left out, giving 2, 4.
        QStringList codes; // 899's item codes, in order; n is 0 for the first only
    } cases[] = {
        {"an item carries its section and top node", {QStringLiteral("Grunnmynd")}, {"1", "2", "3", "4"}},
        {"a ticked section does not tick its top node again", {QStringLiteral("Aðaluppdrættir")}, {"2", "4"}},
        {"the server's own tick carries its parents too", {}, {"1", "2", "4"}},
        {"a lone top node", {QStringLiteral("Gjöld")}, {"1", "2", "4", "5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        server.on(899).result(0);
        WhenModal<FrmTekklisti> act([&](FrmTekklisti &w) {
            // Only the F rows, 1 and 5, become top nodes; the other rows hang below them or are
            // dropped.
            EXPECT_EQ(w.Tekklisti()->topLevelItemCount(), 2);
            korvall::test::expectNothingCut(&w);
            EXPECT_EQ(hnutur(w, QStringLiteral("Án kafla")), nullptr);
            EXPECT_EQ(hnutur(w, QStringLiteral("Snið"))->checkState(0), Qt::Checked);
            // The tick field of this row is "x": only "1", as on Snið, ticks a node.
            EXPECT_EQ(hnutur(w, QStringLiteral("Gjöld"))->checkState(0), Qt::Unchecked);
            EXPECT_TRUE(hnutur(w, QStringLiteral("Teikningar"))->font(0).bold());
            haka(w, c.ticked);
            smella(w, "cmdStadfesta");
        });
        EXPECT_EQ(korvall::delivery::doors().TekklistiSvar(delivery_test::kLandnr, 0), 0);
        QStringList expected;
        // isEmpty is read before the line is appended, so the first line ends in 0 and the later
        // ones in 1. Codes 2 and 4 give "320100;5;2;0" and "320100;5;4;1".
        for (const QString &code : c.codes)
            expected << QStringLiteral("899\t0\t320100;5;") + code + (expected.isEmpty() ? QStringLiteral(";0") : QStringLiteral(";1"));
        EXPECT_EQ(server.requestLines({899}), expected);
    }
}

TEST_F(DeliveryChecklist, AFailureStopsAndASecondPressStartsAgain)
{
    // Answers one time only, so the same line sent by the second press falls to the general rule
    // below and gets 0.
    server.on(899, QStringLiteral("320100;5;2;1")).result(1).once();
    server.on(899).result(0);
    int presses = 0;
    // Two presses of the user's, each an action of its own: the refusal stops the
    // first, and the second is a new try.
    WhenModal<FrmTekklisti> act([&](FrmTekklisti &w) {
        haka(w, {QStringLiteral("Grunnmynd")});
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
        ++presses;
        // A refusal must keep the window open with its ticks, or there would be nothing for the
        // second press to confirm.
        EXPECT_TRUE(w.isVisible());
        // Refused in the result field: told by its result, the SQL code beside it being 0.
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 1"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
    });
    server.clearLog();
    EXPECT_EQ(korvall::delivery::doors().TekklistiSvar(delivery_test::kLandnr, 0), 0);
    // Counted inside the action, so 1 shows that it ran once and that both presses fell within a
    // single showing.
    EXPECT_EQ(presses, 1);
    // The first press sends 1 and 2 and stops at the refusal, so 3 and 4 are not tried. The second
    // starts over from 1, again with 0 in the last field, and sends all four.
    EXPECT_EQ(server.requestLines({899}),
              (QStringList{QStringLiteral("899\t0\t320100;5;1;0"), QStringLiteral("899\t0\t320100;5;2;1"),
                           QStringLiteral("899\t0\t320100;5;1;0"), QStringLiteral("899\t0\t320100;5;2;1"),
                           QStringLiteral("899\t0\t320100;5;3;1"), QStringLiteral("899\t0\t320100;5;4;1")}));
}

TEST_F(DeliveryChecklist, GivingUpStopsTheDeliveryAndViewModeChangesNothing)
{
    const struct
    {
        const char *name;
        int kind;
        // How the window is left; it has to end the modal call, or the door would not return.
        std::function<void(FrmTekklisti &)> leave;
    } cases[] = {
        {"Hætta við", 0, [](FrmTekklisti &w) { smella(w, "Command1"); }},
        {"the close box", 0, [](FrmTekklisti &w) { w.close(); }},
        {"Esc", 0, [](FrmTekklisti &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"view mode: Til baka", 1, [](FrmTekklisti &w) {
             // In view mode the user can neither tick nor confirm; the one button left changes its
             // text to fit.
             EXPECT_FALSE(w.Tekklisti()->isEnabled());
             EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta"))->isVisible());
             EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Til baka"));
             smella(w, "Command1");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        WhenModal<FrmTekklisti> act([&](FrmTekklisti &w) {
            // A tick is set before leaving, in view mode too, so that there is something that
            // could be sent by mistake.
            haka(w, {QStringLiteral("Grunnmynd")});
            c.leave(w);
        });
        EXPECT_EQ(korvall::delivery::doors().TekklistiSvar(delivery_test::kLandnr, c.kind), -1);
        EXPECT_EQ(act.shown(), 1);
        // The fetch alone: leaving sends no 899, even with Grunnmynd ticked.
        EXPECT_EQ(server.requestCodes(), QList<int>{898});
    }
    // The parcel menu's door: the same window in view mode.
    WhenModal<FrmTekklisti> view([](FrmTekklisti &w) { smella(w, "Command1"); });
    korvall::delivery::doors().FrmTekklisti(delivery_test::kLandnr, 1);
    EXPECT_EQ(view.shown(), 1);
}

TEST_F(DeliveryChecklist, AChecklistThatCannotBeFetchedSaysSoAndConfirmsNothing)
{
    // Drops the tree that SetUp served, so that 898 now fails with result 1.
    server.clearRules();
    server.on(898).result(1);
    server.clearLog();
    WhenModal<FrmTekklisti> act([](FrmTekklisti &w) {
        // The window is shown even though the fetch failed, only with an empty tree.
        EXPECT_EQ(w.Tekklisti()->topLevelItemCount(), 0);
        smella(w, "cmdStadfesta");
    });
    // Confirming an empty list counts as confirmed: the door answers 0, not the -1 of giving up,
    // and no 899 is sent because nothing is ticked.
    EXPECT_EQ(korvall::delivery::doors().TekklistiSvar(delivery_test::kLandnr, 0), 0);
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Ekki tókst að sækja tékklistann")});
    EXPECT_EQ(server.requestCodes(), QList<int>{898});
}

} // namespace
