// The query window against the fake server: what a run sends (447) from the
// parameters the description gave (449), the empty-value question, the reply in the
// list, the failure texts, head clicks, the right button with two windows and the
// format menu, and the window's keys.
#include "test_queryfixture.h"

#include "contextmenus.h"
#include "reportsdoors.h"
#include "requestfields.h"
#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace fyr;
using korvall::fromTwips;

namespace {

// Adds the steps a user takes in the window: finding a parameter's control, filling the list, and
// clicking rows and heads with real mouse events, so that the window's own handlers decide what
// follows.
class QueryWindow : public QueryTest
{
protected:
    // Text boxes and check boxes share the name Gildi and the parameter's number, counted from 1,
    // so the widget type tells them apart. A box for a parameter shown as a check box is not
    // found.
    static QLineEdit *box(QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("Gildi%1").arg(i)); }
    static QCheckBox *tick(QWidget *w, int i) { return child<QCheckBox>(w, QStringLiteral("Gildi%1").arg(i)); }
    // A window on query 101 with two numeric columns of three rows.
    kr::frmFyrirspurnir *withRows(const QString &nr = QStringLiteral("101"))
    {
        kr::frmFyrirspurnir *w = open(nr, {});
        // The answer has to stand before the click, under the exact payload of a run without
        // parameters. The last cell of Fjöldi is a text on purpose: the menu tests need one cell
        // there that is no number.
        answer(nr + u';', {"D;3;Heiti;Stærð;Fjöldi", "x;Lyngbrekka;12,5;1.234", "x;Melur;3,5;567", "x;Holt;1,25;x"});
        click(w, "cmdSaekja");
        return w;
    }
    static void rightClick(kr::frmFyrirspurnir *w, int row)
    {
        QTableView *v = w->lstvutlistunView();
        // The click lands in the first column whichever column is chosen, so what the menu does
        // depends on the head clicked before and not on the cell under the mouse.
        const QPoint at = v->visualRect(w->listi()->index(row, 0)).center();
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
    }
    static void headClick(kr::frmFyrirspurnir *w, int column)
    {
        QHeaderView *h = w->lstvutlistunView()->horizontalHeader();
        // Columns count from 1 here and header sections from 0. The middle of the section is hit
        // because a press near its edge would start a resize.
        const QPoint at(h->sectionViewportPosition(column - 1) + h->sectionSize(column - 1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(QueryWindow, OpeningAsksForTheParametersAndShowsTheDescription)
{
    // The blank before the number is sent as given, while fyrirspurnNr reads it as 101.
    kr::frmFyrirspurnir *w = open(" 101", {"Sveitarfélag;CHAR;;Veldu;", "Ár;INT;;;"}, "Landeignir", "Allar landeignir");
    EXPECT_EQ(sent(449), QStringList{"449\t0\t 101;"});
    EXPECT_EQ(w->windowTitle(), "Landeignir");
    EXPECT_EQ(w->fyrirspurnHeiti(), "Landeignir");
    EXPECT_EQ(w->fyrirspurnNr(), 101);
    EXPECT_EQ(child<QLabel>(w, "lblysing")->text(), "Allar landeignir");
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // The label numbered 0 is a hidden template; the parameters' own labels start at 1, so number
    // 2 belongs to the second line, Ár.
    auto *templ = child<QLabel>(w, "lblfyrirsogn_0");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->parent(), w);
    EXPECT_FALSE(templ->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lblfyrirsogn_2")->text(), "Ár");
    ASSERT_NE(box(w, 1), nullptr);
    ASSERT_NE(box(w, 2), nullptr);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(korvall::statusLineText(), "");
}

TEST_F(QueryWindow, AFailedDescriptionLeavesTheWindowWithoutParameters)
{
    // The request for the description fails with this code, so the window gets neither parameters
    // nor a description.
    server.on(449, "102;").sql(100);
    kr::frmFyrirspurnir *w = kr::frmFyrirspurnir::opna("102", "Matshlutar", "Lýsing");
    // What the failed opening may have shown is not looked at here; only the state of the window
    // counts.
    boxes->clear();
    // The title comes from the caller and stands after the failure, while the query's own name and
    // description stay empty.
    EXPECT_EQ(w->windowTitle(), "Matshlutar");
    EXPECT_EQ(w->fyrirspurnHeiti(), "");
    EXPECT_EQ(child<QLabel>(w, "lblysing")->text(), "");
    answer("102;", {});
    // The query can still be run, and sends its number with no values.
    click(w, "cmdSaekja");
    EXPECT_EQ(sent(447), QStringList{"447\t0\t102;"});
}

// Every report-menu click opens a window of its own, over the main window.
TEST_F(QueryWindow, TheDoorOpensANewWindowEachTime)
{
    korvall::reports::registerDoors();
    server.on(449).reply({});
    // The same number twice, so a window looked up by its query and used again would fail the
    // count below.
    korvall::reports::doors().frmFyrirspurnir("101", "A", "");
    korvall::reports::doors().frmFyrirspurnir("101", "A", "");
    const auto windows = main->findChildren<kr::frmFyrirspurnir *>();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0], windows[1]);
    const QPoint middle = main->frameGeometry().center();
    // Near the middle is enough; the margin leaves room for the window frame and rounding.
    EXPECT_LT((windows[1]->frameGeometry().center() - middle).manhattanLength(), 40);
}

// The payload of a run as a table of the parameters' value cases.
TEST_F(QueryWindow, ARunSendsTheQueryNumberAndEachParametersValue)
{
    const struct
    {
        const char *name;
        QStringList lysing;
        std::function<void(kr::frmFyrirspurnir *)> fill;
        // 6 accepts the empty value and lets the run go on; 7, used in the next test, is the No
        // that stops it.
        QList<int> answers; // to the empty-value questions, in turn
        const char *payload;
    } cases[] = {
        {"no parameters", {}, [](auto *) {}, {}, "101;"},
        {"typed texts, blanks kept",
         {"A;TEXT;;;", "B;INT;;;"},
         [](auto *w) {
             box(w, 1)->setText(" Lyng brekka ");
             box(w, 2)->setText("12");
         },
         {},
         "101; Lyng brekka ;12;"},
        {"a ticked check box, then a text accepted empty",
         {"Virkar;INT;CHECKBOX;;", "Heiti;TEXT;;;"},
         [](auto *w) { tick(w, 1)->setChecked(true); },
         {6},
         "101;1; ;"},
        {"an unticked check box is never empty", {"Virkar;INT;CHECKBOX;;"}, [](auto *) {}, {}, "101;0;"},
        {"a ';' typed into a value adds no parameter",
         {"A;TEXT;;;", "B;TEXT;;;"},
         [](auto *w) {
             // The separators inside a value are replaced: the first becomes a blank and the next
             // a comma, so "a;b;c" goes out as "a b,c" and the payload keeps two values.
             box(w, 1)->setText("a;b;c");
             box(w, 2)->setText(";");
         },
         {},
         "101;a b,c; ;"},
        {"a line of another type has no control: its number is skipped",
         {"A;TEXT;;;", "Skýring;NUMBER;;;", "C;CHAR;;;"},
         [](auto *w) {
             // The second line gets no control and no place in the payload, but still uses up its
             // number, so C is Gildi3 and not Gildi2.
             box(w, 1)->setText("x");
             box(w, 3)->setText("z");
         },
         {},
         "101;x;z;"},
        {"blanks alone are empty", {"A;TEXT;;;"}, [](auto *w) { box(w, 1)->setText("   "); }, {6}, "101; ;"},
    };
    for (const auto &c : cases) {
        // The log and the boxes are shared by all cases, and the checks below count from nothing.
        server.clearLog();
        boxes->clear();
        kr::frmFyrirspurnir *w = open("101", c.lysing);
        c.fill(w);
        for (int a : c.answers)
            boxes->answer(a);
        answer(QString::fromUtf8(c.payload), {});
        click(w, "cmdSaekja");
        // The whole list is compared, so a run sent twice fails as well as one not sent.
        EXPECT_EQ(sent(447), QStringList{QStringLiteral("447\t0\t") + QString::fromUtf8(c.payload)}) << c.name;
        // Catches a question too many, such as one for an unticked check box, which counts as the
        // value 0.
        EXPECT_EQ(boxes->count(), c.answers.size()) << c.name;
        w->close();
    }
}

TEST_F(QueryWindow, AnEmptyValueAsksAndNoStopsTheRunThere)
{
    kr::frmFyrirspurnir *w = open("101", {"Sveitarfélag;TEXT;;;", "Ár;INT;;;"});
    box(w, 1)->setText("9100");
    // A first, complete run puts a row in the list, so the end of the test can show that the
    // stopped run left it there.
    answer("101;9100;2024;", {"D;1;A", "x;eldri"});
    box(w, 2)->setText("2024");
    click(w, "cmdSaekja");
    box(w, 2)->clear();
    // Drops the first run's 447, or the check that nothing was sent would find it.
    server.clearLog();
    // focusWidget() answers only for the active window, so without this the focus check below
    // could not succeed.
    QApplication::setActiveWindow(w);
    boxes->answer(7);
    click(w, "cmdSaekja");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Ekki hefur verið valið fyrir Ár. Á sviðið að vera tómt?");
    EXPECT_EQ(boxes->last().captions.size(), 2);
    EXPECT_EQ(boxes->last().defaultButton, boxes->last().buttons.value(1)); // No
    EXPECT_TRUE(sent(447).isEmpty());
    // After No, the focus goes to the field that was empty, ready to be filled.
    EXPECT_EQ(QApplication::focusWidget(), box(w, 2));
    EXPECT_EQ(shown(w), (QStringList{"A", "0K=eldri"}));
}

TEST_F(QueryWindow, TheReplyFillsTheListAndAnEmptyOneSaysNothingWasFound)
{
    kr::frmFyrirspurnir *w = withRows();
    EXPECT_EQ(shown(w), (QStringList{"Heiti|Stærð|Fjöldi", "0K=Lyngbrekka|12,5|1.234", "1K=Melur|3,5|567",
                                     "2K=Holt|1,25|x"}));
    // 1000 twips, to the nearest pixel; the names' column as wide as its names, as the
    // list has the room.
    EXPECT_GE(w->dalkbreidd(1), 1005);
    // Column widths are kept in twips and font metrics are in pixels, so the width is converted
    // before the two are compared.
    EXPECT_GE(korvall::fromTwips(w->dalkbreidd(1)), QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("Lyngbrekka")));
    // The number columns stay at the plain width: 1000 twips at 15 to the pixel are 66.67, rounded
    // to 67 pixels, and 67 × 15 is 1005.
    for (int c = 2; c <= 3; ++c)
        EXPECT_EQ(w->dalkbreidd(c), 1005) << c;
    EXPECT_EQ(korvall::statusLineText(), "");
    answer("101;", {});
    click(w, "cmdSaekja");
    // An empty reply has no head line, so the rows go and the old heads stay. It is told in the
    // status line, not in a box.
    EXPECT_EQ(shown(w), QStringList{"Heiti|Stærð|Fjöldi"});
    EXPECT_EQ(korvall::statusLineText(), "Ekkert fannst");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(QueryWindow, AFailedRunSaysWhyAndKeepsTheRows)
{
    const struct
    {
        int sql;
        const char *reason;
    } cases[] = {{100, "Ekkert fannst"}, {674, "Fann ekki stefju"}, {-942, ""}};
    kr::frmFyrirspurnir *w = withRows();
    const QStringList before = shown(w);
    for (const auto &c : cases) {
        boxes->clear();
        server.on(447, "101;").sql(c.sql).once();
        click(w, "cmdSaekja");
        // Stops here if no box came, since last() needs one.
        ASSERT_GE(boxes->count(), 1) << c.sql;
        // The negative width pads the code on the right to eight characters, as the server sends
        // it: "100" gets five blanks and "-942" four.
        EXPECT_EQ(boxes->last().text, QStringLiteral("Villa %1 (%2), gat ekki framkvæmt fyrirspurn ")
                                          .arg(QString::number(c.sql), -8)
                                          .arg(QString::fromUtf8(c.reason)))
            << c.sql;
        EXPECT_EQ(shown(w), before) << c.sql;
    }
}

TEST_F(QueryWindow, HeadClicksToggleRightAlignmentButNotOfTheFirstColumn)
{
    kr::frmFyrirspurnir *w = withRows();
    const kr::FyrirspurnarListi *l = w->listi();
    // Looks the head up anew at each call, since a run with a head line replaces the heads. Column
    // counts from 1, as gDalkur does.
    const auto state = [l](int column) {
        const kr::Dalkhaus &h = l->hausar()[column - 1];
        return QString(h.haegri ? ">" : "<") + h.tag;
    };
    EXPECT_EQ(w->gDalkur(), 0);
    headClick(w, 1);
    // The first column can be chosen, but its alignment and tag stay as they are.
    EXPECT_EQ(w->gDalkur(), 1);
    EXPECT_EQ(state(1), "<");
    headClick(w, 2);
    EXPECT_EQ(w->gDalkur(), 2);
    EXPECT_EQ(state(2), ">INT");
    // The list's data must follow the head: column 2 is index 1 in the model.
    EXPECT_TRUE(l->data(l->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    headClick(w, 2);
    EXPECT_EQ(state(2), "<");
    headClick(w, 2);
    EXPECT_EQ(state(2), ">INT");
    // The chosen column stays across runs; a head line brings new plain heads.
    answer("101;", {"D;2;A;B", "x;1;2"});
    click(w, "cmdSaekja");
    // The choice is only a number, so it now points at the new head B, which starts left-aligned
    // and without a tag.
    EXPECT_EQ(w->gDalkur(), 2);
    EXPECT_EQ(state(2), "<");
}

TEST_F(QueryWindow, TheRightButtonRaisesTheFormatMenuOnlyOnANumberOfTheChosenColumn)
{
    kr::frmFyrirspurnir *w = withRows();
    const struct
    {
        const char *name;
        // All cases use one window and the chosen column carries over, so the case without a head
        // click has to come first.
        int headClick; // 0: none
        int row;
        bool menu;
    } cases[] = {
        {"before any head click", 0, 0, false},
        {"the first column", 1, 0, false},
        {"a number", 2, 0, true},
        {"a grouped number", 3, 0, true},
        {"a text", 3, 2, false},
    };
    for (const auto &c : cases) {
        // Menu and target are reset, so that each case shows its own effect and not the one before
        // it.
        snid->hide();
        gFyrirspurnForm = nullptr;
        if (c.headClick)
            headClick(w, c.headClick);
        rightClick(w, c.row);
        // The right button makes the window the target even where no menu is raised.
        EXPECT_EQ(gFyrirspurnForm.data(), w) << c.name;
        EXPECT_EQ(snid->isVisible(), c.menu) << c.name;
        EXPECT_TRUE(w->hasSelectedItem()) << c.name;
    }
}

TEST_F(QueryWindow, WithNoRowSelectedNoMenuIsRaised)
{
    kr::frmFyrirspurnir *w = withRows();
    // With a number column chosen, the missing row is the only thing left to hold the menu back.
    headClick(w, 2);
    QTableView *v = w->lstvutlistunView();
    v->clearSelection();
    // A point just above the lower edge of the view, under the three rows, so the press selects
    // nothing.
    const QPoint below(5, v->viewport()->height() - 3);
    QTest::mousePress(v->viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(gFyrirspurnForm.data(), w);
    EXPECT_FALSE(w->hasSelectedItem());
    EXPECT_FALSE(snid->isVisible());
}

// Two windows: the format menu acts on the list of the one that raised it last.
TEST_F(QueryWindow, TheFormatMenuActsOnTheWindowThatRaisedIt)
{
    kr::frmFyrirspurnir *a = withRows("101");
    kr::frmFyrirspurnir *b = withRows("102");
    // Different columns in the two windows, so a command that took the wrong window or the wrong
    // column would show in the checks.
    headClick(a, 2);
    headClick(b, 3);
    rightClick(a, 0);
    rightClick(b, 1);
    ASSERT_TRUE(snid->isVisible());
    // Answers the question about the sum; the two commands together raise this one box.
    boxes->answer(6);
    korvall::main::mnuSamtala_Click();
    korvall::main::mnuthus_Click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Setja samtölu á dálk Fjöldi");
    const QColor green(0, 255, 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(b->listi()->litur(r, 2), green) << r;
        EXPECT_EQ(b->listi()->tag(r, 2), "Þ") << r;
        // Neither the column chosen in the first window nor the one chosen in the second is
        // touched there.
        EXPECT_FALSE(a->listi()->litur(r, 1).isValid()) << r;
        EXPECT_FALSE(a->listi()->litur(r, 2).isValid()) << r;
        EXPECT_EQ(a->listi()->tag(r, 2), "") << r;
    }
    EXPECT_EQ(b->listi()->texti(1, 2), "567");
    EXPECT_EQ(b->listi()->texti(0, 2), "1.234");
    // Closed, the window is no target any more.
    b->close();
    // Deferred deletes wait for the event loop, which does not run here, so they are carried out
    // by hand; only then is the target empty.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gFyrirspurnForm.data(), nullptr);
    // The other window is still open but does not become the target: without one the command does
    // nothing and asks nothing.
    korvall::main::mnuSamtala_Click();
    EXPECT_EQ(boxes->count(), 1);
}

TEST_F(QueryWindow, KeysRunExportPrintAndClose)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        // Modifiers must match exactly: Alt+F runs and Alt+Shift+F does not. Esc closes with Shift
        // or Ctrl+Alt too, but not with Alt alone.
        Qt::KeyboardModifiers mods;
        bool closes;
        const char *box;   // the box it shows on an empty list
        bool runs;
    } cases[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true, nullptr, false},
        {"Shift+Esc", Qt::Key_Escape, Qt::ShiftModifier, true, nullptr, false},
        {"Ctrl+Alt+Esc", Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, true, nullptr, false},
        {"Alt+Esc", Qt::Key_Escape, Qt::AltModifier, false, nullptr, false},
        {"Alt+F", Qt::Key_F, Qt::AltModifier, false, nullptr, true},
        {"Alt+Shift+F", Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, false, nullptr, false},
        {"Alt+E", Qt::Key_E, Qt::AltModifier, false, "Ekkert til að prenta", false},
        {"Alt+P", Qt::Key_P, Qt::AltModifier, false, "Ekkert til að prenta", false},
    };
    for (const auto &c : cases) {
        boxes->clear();
        server.clearLog();
        // Turns null when the window is deleted, which is how a case sees that its key closed it.
        QPointer<kr::frmFyrirspurnir> w = open("101", {"A;TEXT;;;"});
        box(w, 1)->setText("x");
        answer("101;x;", {});
        // The key goes to the parameter's field, where a user would be typing, and has to work
        // from there.
        QTest::keyClick(box(w, 1), c.key, c.mods);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.isNull(), c.closes) << c.name;
        EXPECT_EQ(sent(447).size(), c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(boxes->texts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList{}) << c.name;
        if (w)
            w->close();
    }
}

TEST_F(QueryWindow, TheListKeepsAUsableSizeAsTheWindowShrinks)
{
    kr::frmFyrirspurnir *w = open("101", {});
    w->resize(900, 700);
    QTableView *v = w->lstvutlistunView();
    // At 15 twips to the pixel the margins are 67 pixels across and 193 down, so a window of 900
    // by 700 leaves 833 by 507 for the list.
    EXPECT_EQ(v->width(), 900 - fromTwips(1000));
    EXPECT_EQ(v->height(), 700 - fromTwips(1890 + 1000));
    w->resize(10, 10);
    // At 10 pixels the same subtraction would give a negative size (10 - 67), so the list stops at
    // 1000 twips each way.
    EXPECT_GE(v->width(), fromTwips(1000));
    EXPECT_GE(v->height(), fromTwips(1000));
}

} // namespace

// A date parameter out of its form (no such day, not all of it): the query does not
// run, and the parameter is named by its caption.
TEST_F(QueryWindow, ADateParameterOutOfItsFormRunsNothing)
{
    // A day February does not have, a year of two digits, and a day left blank.
    for (const char *date : {"31/02/2026", "01/02/20", "  /02/2026"}) {
        SCOPED_TRACE(date);
        server.clearLog();
        boxes->clear();
        kr::frmFyrirspurnir *w = open("101", {"Frá dags;CHAR;DATE;;"});
        child<QLineEdit>(w, QStringLiteral("Gildi1"))->setText(QString::fromUtf8(date));
        click(w, "cmdSaekja");
        // The date is checked before anything is sent, so no answer is prepared for this click.
        EXPECT_EQ(sent(447), QStringList());
        EXPECT_TRUE(korvall::test::refusedForItsForm(*boxes, QStringLiteral("Frá dags")));
        w->close();
    }
}
