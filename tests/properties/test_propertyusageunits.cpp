// The usage units of a property driven as the user does, against the fake server:
// the read (535) and the opener, a new usage unit (542 with "0"), a change (542) with
// the name rule of the next row, a delete (545, and its 99), collapsing and expanding
// by double clicks, and the reload.
#include "faerslur.h"
#include "fasteignagluggar.h"
#include "frmfasteignnotaein.h"
#include "frmlheiti.h"
#include "frmnotkunareining.h"
#include "spreadgrid.h"
#include "typing.h"
#include "usageunitsfixture.h"
#include "whenmodal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using korvall::test::typeText;
using korvall::test::WhenModal;
using notkun::Haus;
using notkun::kFasteign;
using notkun::standardLines;
using notkun::UsageUnits;

namespace {

// The line a read of the property leaves in the request log, its fields parted by tabs. Cases
// compare the whole list of 535 lines with it, so a second read or another argument fails them.
const QString kLesa = "535\t40\t2301490;";

// A case scripts the server's answers, opens the window, acts as the user, and then compares the
// request lines, the message boxes and the cells of the grid. Rules, log and boxes live in the
// fixture and outlast one round of a loop, so a loop that compares them for each case calls
// fresh() first; otherwise the requests and messages of the round before would be counted too.
class PropertyUsageUnitsWindow : public UsageUnits
{
protected:
    void SetUp() override
    {
        UsageUnits::SetUp();
        // After the base SetUp, as this adds a rule to the server the fixture has set up.
        serveCodes();
    }
    // The usage codes, and a clean log.
    void serveCodes()
    {
        // One code and its text a line. The order counts: one step down from 1110 must land on
        // 1310, which the case of another usage code relies on.
        server.on(315, "NOTKUN;").reply({"1110;Einbýlishús;", "1310;Bílskúr;", "2100;Skrifstofur;"});
    }
    // Every case afresh: rules, log, boxes.
    void fresh()
    {
        // This takes the usage codes away together with the rules of the case before, so
        // serveCodes() has to follow it.
        server.clearRules();
        server.clearLog();
        boxes->clear();
        serveCodes();
    }
    // The name must be that of a label in the window, as the pointer is used without a check.
    QString label(const char *name) const { return window->findChild<QLabel *>(name)->text(); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }
    // The dialog as it opened: caption, name, name number, usage, description, label.
    static QStringList fields(frmNotkunareining &d)
    {
        // The expected lists in the cases follow this order, for instance {"N11", "Lyngás 3",
        // "5000190", "1110: Einbýlishús", "Íbúð", "0101"}; a field added here has to be added to
        // each of them.
        return {d.windowTitle(), d.lblheiti()->text(), d.lblheinum()->text(), d.cobnotk()->currentText(),
                d.txtflokkun()->text(), d.txtmerking()->text()};
    }
    static void retype(QLineEdit *edit, const QString &text)
    {
        // Key presses instead of setText(), so that whatever the field does with typed keys is run
        // as well. The selection makes one Delete empty the field whatever it held.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    // Runs act in the dialog that `open` brings up, active as the user's dialog is.
    void inDialog(const std::function<void()> &open, const std::function<void(frmNotkunareining &)> &act)
    {
        // Set up before open() is called, because open() comes back only when the modal dialog has
        // closed. For the same reason act has to end by pressing a button that closes it.
        WhenModal<frmNotkunareining> user([&](frmNotkunareining &d) {
            // Keyboard focus goes to widgets of the active window, and some cases depend on focus
            // moving between fields. The events are processed so that the activation has taken
            // effect before act starts.
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            act(d);
        });
        open();
        // Without this an open() that brings up no dialog would pass unnoticed, since the
        // expectations inside act would not have run.
        EXPECT_EQ(user.shown(), 1);
    }
    // The pop-up menu of the usage unit on `row`, opened by a right click, and one of
    // its commands.
    void command(int row, const char *action)
    {
        rightClick(4, row);
        QMenu *menu = window->mnunotaval();
        // A failed ASSERT leaves this helper, not the test that called it; the caller goes on and
        // its own expectations fail as well.
        ASSERT_TRUE(menu->isVisible());
        // The pop-up is put away first, as an open one takes the mouse and keys meant for the
        // dialog or question that the command brings up. The action is then triggered directly.
        menu->hide();
        menu->findChild<QAction *>(action)->trigger();
    }
};

TEST_F(PropertyUsageUnitsWindow, TheOpenerShowsTheWindowOnlyAfterAWholeRead)
{
    const struct
    {
        const char *name;
        // A line starting with "V;" is a refusal and carries its reason: "V;Eign læst;" gives
        // "Villa Eign læst við að sækja gögn". It stands between good rows, so the case shows that
        // rows already read do not bring the window up.
        QStringList lines;
        // The SQL code answered to the request; 0 is success.
        int sql;
        bool shown;
        QString message;
    } cases[] = {
        {"read", standardLines(), 0, true, ""},
        {"the request fails", {}, 555, false, "Tókst ekki að sækja gögn"},
        {"a refusal after some rows", {Haus().line(), standardLines()[1], "V;Eign læst;", standardLines()[2]}, 0,
         false, "Villa Eign læst við að sækja gögn"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        server.on(535, kFasteign + ";").reply(c.lines).sql(c.sql);
        // Copied while the window is up, since the callback is the one place that has it. It stays
        // empty when no window comes, so it is compared only for a shown one.
        QString caption;
        WhenModal<FrmFasteignNotaein> user([&](FrmFasteignNotaein &w) {
            caption = w.windowTitle();
            // The opener returns only after the window has closed, so the callback must close it.
            QTest::mouseClick(w.findChild<QPushButton *>("cmdTilBaka"), Qt::LeftButton);
        });
        EXPECT_EQ(korvall::properties::SynaNotkunareiningar(nullptr, kFasteign), c.shown);
        EXPECT_EQ(user.shown(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(caption, "Fasteign / Notkunareiningar  F2301490");
        }
        EXPECT_EQ(boxes->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // One read in every case: a failure or a refusal is not tried again.
        EXPECT_EQ(server.requestLines({535}), QStringList{kLesa});
    }
}

TEST_F(PropertyUsageUnitsWindow, TheHeadAndEachUsageUnitFollowedByItsValuationUnits)
{
    Haus h;
    // A zero here is shown as an empty label, not as "0"; see the seventh text expected below.
    h.brunabotamat = "0";
    h.thinglyst = "0";
    QStringList lines = standardLines();
    // The first line of the answer is the head; the usage and valuation units after it stay as
    // they are.
    lines[0] = h.line();
    serve(lines);
    ASSERT_NE(open(), nullptr);

    EXPECT_EQ((QStringList{label("lblFasteignarnumer"), label("lblmerking"), label("lblheiti"), label("lblsveit"),
                           label("lblfasteignamat"), label("lbllodarmat"), label("lblBrunabotamat"),
                           label("lblflokkuntexti"), label("lblstaerd")}),
              (QStringList{"F2301490", "010101", "Lyngás 3", "Lyngvíkurbær", "45.000.000", "6.900.000", "",
                           "1110  Einbýlishús", "142,3 m²"}));
    EXPECT_TRUE(window->findChild<QLabel *>("lblthinglyst")->isVisible());
    // This label holds "142,3 m²" and is still hidden, so its text alone does not tell what the
    // user sees.
    EXPECT_FALSE(window->findChild<QLabel *>("lblstaerd")->isVisible());

    // Rows 1, 4 and 7 are usage units, each followed by its valuation units; N13 has none. A
    // valuation unit has its number in column 1 and nothing in column 2, a usage unit the other
    // way round.
    EXPECT_EQ(column(1), (QStringList{"", "2301491", "2301492", "", "2301493", "2301494", ""}));
    EXPECT_EQ(column(2), (QStringList{"N11", "", "", "N12", "", "", "N13"}));
    // A blank on a valuation unit means its name is not repeated, as on rows 2, 3 and 6. Row 5
    // does show its name, although N12 above it has the same one.
    EXPECT_EQ(column(3), (QStringList{"Lyngás 3", "", "", "Lyngás 3a", "Lyngás 3a", "", "Lyngás 3"}));
    // The area of a usage unit equals the sum of the rows under it: 120,50 = 80,50 + 40,00 for
    // N11, and 30,00 = 30,00 + 0,00 for N12.
    EXPECT_EQ(column(9), (QStringList{"120,50", "80,50", "40,00", "30,00", "30,00", "0,00", "0,00"}));
    // Valuation units carry the number of their usage unit here, so the owner can be told from the
    // row itself.
    EXPECT_EQ(column(12), (QStringList{"11", "11", "11", "12", "12", "12", "13"}));
    EXPECT_EQ(column(13), (QStringList{"5000190", "5000190", "5000190", "5000191", "5000191", "5000191", "5000190"}));
    // Rows and columns count from 1 in the grid's cell calls, while isColumnHidden() below takes
    // an index from 0, hence its c - 1.
    for (int r = 1; r <= 7; ++r) {
        const bool unit = r == 1 || r == 4 || r == 7;
        EXPECT_EQ(grid()->isBold(2, r), unit) << r;
        EXPECT_EQ(grid()->isBold(9, r), unit) << r;
        EXPECT_FALSE(grid()->isBold(3, r)) << r;
    }
    // The numbers and the name number are kept in hidden columns.
    for (int c : {1, 12, 13})
        EXPECT_TRUE(grid()->isColumnHidden(c - 1)) << c;
    EXPECT_EQ(server.requestLines({535}), QStringList{kLesa});
}

TEST_F(PropertyUsageUnitsWindow, ANewUsageUnitStandsInRowOneWithNoArea)
{
    const struct
    {
        const char *name;
        // This row decides what the dialog starts with. On a usage unit (row 1) only the
        // property's name and name number are filled in; on a valuation unit (row 5) its own name,
        // usage, description and label are taken over.
        int active;          // the row active when "Stofna notkunareiningu" is pressed
        // "N0" is a unit that has no number yet. The usage " " is the blank choice, which is sent
        // as an empty code.
        QStringList opened;  // the dialog's fields as it opens
        // A ";" parts the fields of a request, so typed ones must not get through: "Íbúð; stór;x"
        // is sent and shown as "Íbúð  stór,x", the first turned into a blank and the second into a
        // comma.
        QString lysing;      // typed over the description ("" leaves it)
        bool ok;             // "&Staðfesta", else "&Hætta við"
        int sql;             // of 542
        // The number the server gives the new unit: "14;" becomes N14 in column 2 and 14 in column
        // 12.
        QStringList reply;   // of 542
        // After the tabs come unit number, property, name number, usage code, description and
        // label. The unit number 0 asks for a new unit.
        QStringList sent;
        // A saved unit is found here, while after a cancel or a refusal the same cells must still
        // show N11, so one list checks both outcomes.
        QStringList row1;    // columns 2, 3, 4, 5, 6, 9, 12, 13 of row 1 afterwards
        QStringList messages;
    } cases[] = {
        {"a usage unit active: the property's name, nothing else",
         1,
         {"N0", "Lyngás 3", "5000190", " ", "", ""},
         "Íbúð; stór;x",
         true,
         0,
         {"14;"},
         {"542\t0\t0;2301490;5000190;;Íbúð  stór,x;;"},
         {"N14", "Lyngás 3", "", "", "Íbúð  stór,x", "0,00", "14", "5000190"},
         {}},
        {"a valuation unit active: its name, usage, description and label",
         5,
         {"N0", "Lyngás 3a", "5000191", "1110: Einbýlishús", "Geymsla", "010201"},
         "",
         true,
         0,
         {"15;"},
         {"542\t0\t0;2301490;5000191;1110;Geymsla;010201;"},
         {"N15", "Lyngás 3a", "010201", "1110", "Geymsla", "0,00", "15", "5000191"},
         {}},
        {"cancelled", 5, {"N0", "Lyngás 3a", "5000191", "1110: Einbýlishús", "Geymsla", "010201"}, "", false, 0,
         {}, {}, {"N11", "Lyngás 3", "0101", "1110", "Íbúð", "120,50", "11", "5000190"}, {}},
        {"refused", 1, {"N0", "Lyngás 3", "5000190", " ", "", ""}, "Íbúð", true, 555, {}, {"542\t0\t0;2301490;5000190;;Íbúð;;"},
         {"N11", "Lyngás 3", "0101", "1110", "Íbúð", "120,50", "11", "5000190"},
         {"Tókst ekki að búa til notkunareiningu 555     "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        serve(standardLines());
        // The rule takes any argument, so a wrong request is still answered; the comparison with
        // c.sent is what finds it.
        server.on(542).prefix().reply(c.reply).sql(c.sql);
        ASSERT_NE(open(), nullptr);
        leftClick(3, c.active);
        QStringList opened;
        inDialog([&] { QTest::mouseClick(button("cmdStofna"), Qt::LeftButton); },
                 [&](frmNotkunareining &d) {
                     opened = fields(d);
                     if (!c.lysing.isEmpty())
                         retype(d.txtflokkun(), c.lysing);
                     QTest::mouseClick(c.ok ? d.OKButton() : d.CancelButton(), Qt::LeftButton);
                 });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(server.requestLines({542}), c.sent);
        EXPECT_EQ(boxes->texts(), c.messages);
        QStringList row1;
        for (int col : {2, 3, 4, 5, 6, 9, 12, 13})
            row1 << grid()->text(col, 1);
        EXPECT_EQ(row1, c.row1);
        // The standard lines fill 7 rows. An eighth comes only when the request was sent and
        // succeeded; a cancel sends nothing and a refusal has an SQL code.
        EXPECT_EQ(grid()->maxRows(), c.sent.isEmpty() || c.sql ? 7 : 8);
        EXPECT_TRUE(grid()->isBold(2, 1));
    }
}

TEST_F(PropertyUsageUnitsWindow, AChangedNameShowsTheOldOneOnTheNextRow)
{
    const struct
    {
        const char *name;
        bool pickName; // "Lyngás 3a" from the name picker
        bool ok;
        int sql;
        QStringList sent;
        // A blank name on row 2 stands for the name of row 1. Once N11 becomes "Lyngás 3a", row 2
        // has to spell out "Lyngás 3" or it would seem to have changed too. After a cancel or a
        // refusal it stays blank.
        QStringList rows12; // columns 3, 4, 13 of rows 1 and 2 afterwards
        QStringList messages;
    } cases[] = {
        {"a new name and label",
         true,
         true,
         0,
         {"542\t0\t11;2301490;5000191;1110;Íbúð;0109;"},
         {"Lyngás 3a", "0109", "5000191", "Lyngás 3", "010101", "5000190"},
         {}},
        {"cancelled", true, false, 0, {}, {"Lyngás 3", "0101", "5000190", "", "010101", "5000190"}, {}},
        {"refused", false, true, 555, {"542\t0\t11;2301490;5000190;1110;Íbúð;0109;"},
         {"Lyngás 3", "0101", "5000190", "", "010101", "5000190"}, {"Tókst ekki að breyta notkunareiningu 555     "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        serve(standardLines());
        server.on(648, "100210;1;").reply({"Lyngás 3;5000190;", "Lyngás 3a;5000191;"});
        // No reply line is needed, as a changed unit keeps the number it has.
        server.on(542).prefix().sql(c.sql);
        ASSERT_NE(open(), nullptr);
        QStringList opened;
        inDialog([&] { command(1, "mnubreytanotkunareiningu"); },
                 [&](frmNotkunareining &d) {
                     opened = fields(d);
                     if (c.pickName) {
                         // Set up before the click, since the picker is modal on top of the
                         // dialog. The list counts from 0, so 1 is the second line of the 648
                         // answer, "Lyngás 3a".
                         WhenModal<frmLHeiti> pick([](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 1); });
                         QTest::mouseClick(d.cmdheiti(), Qt::LeftButton);
                         EXPECT_EQ(d.lblheiti()->text(), "Lyngás 3a");
                         EXPECT_EQ(d.lblheinum()->text(), "5000191");
                     }
                     // Retyped in every case, so that a cancel has a change to throw away.
                     retype(d.txtmerking(), "0109");
                     QTest::mouseClick(c.ok ? d.OKButton() : d.CancelButton(), Qt::LeftButton);
                 });
        EXPECT_EQ(opened, (QStringList{"N11", "Lyngás 3", "5000190", "1110: Einbýlishús", "Íbúð", "0101"}));
        EXPECT_EQ(server.requestLines({542}), c.sent);
        EXPECT_EQ(boxes->texts(), c.messages);
        QStringList rows;
        for (int r : {1, 2})
            for (int col : {3, 4, 13})
                rows << grid()->text(col, r);
        EXPECT_EQ(rows, c.rows12);
    }
}

TEST_F(PropertyUsageUnitsWindow, AnotherUsageCodeBringsItsTextTheSameCodeKeepsWhatWasTyped)
{
    const struct
    {
        const char *name;
        // Return alone chooses the code that is already current, 1110; Down first moves to 1310.
        QList<Qt::Key> inList; // keys in the dropped-down list
        QString lysing;
    } cases[] = {
        {"the same code", {Qt::Key_Return}, "Íbúð á jarðhæð"},
        {"another code", {Qt::Key_Down, Qt::Key_Return}, "Bílskúr"},
    };
    serve(standardLines());
    ASSERT_NE(open(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        inDialog([&] { command(1, "mnubreytanotkunareiningu"); },
                 [&](frmNotkunareining &d) {
                     // Typed before the list is used, so that the check can tell a kept text from
                     // one the code has brought.
                     retype(d.txtflokkun(), "Íbúð á jarðhæð");
                     // Tab focus alone must drop the list down, and the keys below go to that
                     // list.
                     d.cobnotk()->setFocus(Qt::TabFocusReason);
                     EXPECT_TRUE(d.cobnotk()->view()->isVisible());
                     for (Qt::Key k : c.inList)
                         QTest::keyClick(d.cobnotk()->view(), k);
                     // Focus leaves the box before the text is read, so that anything the box does
                     // on being left has happened too.
                     d.txtflokkun()->setFocus(Qt::TabFocusReason);
                     EXPECT_EQ(d.txtflokkun()->text(), c.lysing);
                     // Cancelling leaves N11 as it was, which is why the second case can use the
                     // same window without fresh().
                     QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
                 });
    }
    EXPECT_EQ(server.requestLines({542}), QStringList());
}

TEST_F(PropertyUsageUnitsWindow, DeletingAUsageUnitThatStillHasValuationUnitsKeepsItsRow)
{
    const struct
    {
        const char *name;
        // 6 goes ahead with the deletion, 7 calls it off before a request is sent.
        int answer;
        // 99 has a message of its own; another code, such as 555, is put at the end of the general
        // one.
        int sql;
        QStringList sent;
        QStringList units; // column 2 afterwards
        QStringList messages;
        int result = 0; // the result field of 545
    } cases[] = {
        {"deleted", 6, 0, {"545\t0\t13;"}, {"N11", "", "", "N12", "", ""}, {}},
        {"valuation units belong to it", 6, 99, {"545\t0\t13;"}, {"N11", "", "", "N12", "", "", "N13"},
         {"Ekki hægt að eyða notkunareiningu þar sem matseiningar tengjast henni"}},
        {"refused otherwise", 6, 555, {"545\t0\t13;"}, {"N11", "", "", "N12", "", "", "N13"},
         {"Tókst ekki að eyða notkunareiningu 555     "}},
        // The SQL code beside a refusal in the result field is 0: told by the result.
        {"refused in the result field", 6, 0, {"545\t0\t13;"}, {"N11", "", "", "N12", "", "", "N13"},
         {"Tókst ekki að eyða notkunareiningu svarkóði 5"}, 5},
        {"not sure", 7, 0, {}, {"N11", "", "", "N12", "", "", "N13"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        serve(standardLines());
        server.on(545).prefix().sql(c.sql).result(c.result);
        ASSERT_NE(open(), nullptr);
        // Given beforehand, because the question is asked and answered inside command().
        boxes->answer(c.answer);
        // N13 has no valuation units in the grid and 545 is sent all the same: whether any belong
        // to it is the server's answer, not the grid's.
        command(7, "mnueydanot");
        EXPECT_EQ(server.requestLines({545}), c.sent);
        EXPECT_EQ(boxes->texts(),
                  QStringList{"Ertu viss um að þú viljir eyða notkunareiningu 13?"} + c.messages);
        EXPECT_EQ(column(2), c.units);
    }
}

TEST_F(PropertyUsageUnitsWindow, DoubleClicksCollapseAndExpandAndAReloadExpandsAll)
{
    serve(standardLines());
    ASSERT_NE(open(), nullptr);
    const QStringList expanded{"N11", "", "", "N12", "", "", "N13"};
    // Each step starts from the grid the step before has left, so their order cannot be changed.
    // In the expected texts "/N11/" is a collapsed unit and "(h)" a hidden row.
    const struct
    {
        const char *what;
        int row; // 0 the heads
        // N13 has nothing to hide: a double click on it changes nothing, yet collapsing all from
        // the heads marks it as well.
        QStringList after;
    } steps[] = {
        {"a usage unit collapses", 1, {"/N11/", "(h)", "(h)", "N12", "", "", "N13"}},
        {"a valuation unit does nothing", 5, {"/N11/", "(h)", "(h)", "N12", "", "", "N13"}},
        {"a unit without valuation units stays upright", 7, {"/N11/", "(h)", "(h)", "N12", "", "", "N13"}},
        {"the heads expand all while row 1 is collapsed", 0, expanded},
        {"the heads collapse all", 0, {"/N11/", "(h)", "(h)", "/N12/", "(h)", "(h)", "/N13/"}},
        {"the collapsed unit expands", 4, {"/N11/", "(h)", "(h)", "N12", "", "", "/N13/"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.row == 0)
            doubleClickHead(3);
        else
            doubleClick(3, s.row);
        EXPECT_EQ(column(2), s.after);
    }
    // Image1 reads the property again, every unit expanded.
    QTest::mouseClick(window->findChild<QWidget *>("Image1"), Qt::LeftButton);
    // N11 and N13 were still collapsed after the last step, so this shows that the reload does not
    // keep the state.
    EXPECT_EQ(column(2), expanded);
    EXPECT_EQ(server.requestLines({535}), (QStringList{kLesa, kLesa}));
}

TEST_F(PropertyUsageUnitsWindow, AFailedReloadLeavesOneEmptyRowAndTheHeadWithoutItsName)
{
    // Good for one request only, so opening the window uses it up and the reload meets the failing
    // rule below.
    server.on(535, kFasteign + ";").reply(standardLines()).once();
    server.on(535, kFasteign + ";").sql(555);
    ASSERT_NE(open(), nullptr);
    QTest::mouseClick(window->findChild<QWidget *>("Image1"), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList{"Tókst ekki að sækja gögn"});
    // An emptied grid keeps one blank row instead of having none.
    EXPECT_EQ(grid()->maxRows(), 1);
    EXPECT_EQ(column(2), QStringList{""});
    EXPECT_EQ(label("lblheiti"), "");
    // This still comes from the first read; the failed one clears the name but not the label.
    EXPECT_EQ(label("lblmerking"), "010101");
}

} // namespace
