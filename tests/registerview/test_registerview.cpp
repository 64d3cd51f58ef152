// The register view of the building table against the fake server: the opening on the
// register, the switches of database as the view and the table take turns, closing,
// the locks, the pickers and Alt+D.
#include "dagatal.h"
#include "registerfixture.h"

#include "colors.h"
#include "dateedit.h"
#include "dud.h"
#include "faerslur.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "inputedit.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace skra;

TEST_F(RegisterView, OpensOnTheRegisterWithItsTabsRead)
{
    // Each answer has to be in place before open(), because the view sends its reads while it
    // opens. The 684 rule has a key of its own, "7000101;", the number that request asks for; its
    // text ends up at the end of the window title.
    serve(684, {QStringLiteral("Heiðarbýli skráð")}, QStringLiteral("7000101;"));
    serve(619, {QStringLiteral("Matshluti\t310,5\t120,0")});
    serve(250, {QStringLiteral("Skráð í fasteignaskrá;4;")});
    serve(622, {QStringLiteral("A\t0101\tBílskúr\tN\t0101;\t30,5\t")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The view is a top-level window without a parent, not a subwindow of the main window, so the
    // two can take the front from each other.
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->property("tag").toString(), "vg");
    // The table's switch, the lists of the description, the view's own activation, then
    // the tabs as the opening walks them.
    EXPECT_EQ(sent(), (QStringList{"109\t0\t0", "315\t40\tBYGGEFNI;", "315\t40\tBYGGEFNI;", "315\t40\tTBSTIG;",
                                   "315\t40\tBSTIG2;", "109\t0\t0", "684\t1\t7000101;", "619\t40\t300300;01;",
                                   "274\t40\t300300;01;", "250\t40\t300300;01;", "622\t40\t300300;01;"}));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("LF  L300300-01 Rými - stærðir,Heiðarbýli skráð"));
    EXPECT_EQ(w->tabLysing()->currentIndex(), 2);
    EXPECT_EQ(w->tabEin()->currentIndex(), 0);
    EXPECT_EQ(w->sprMannv()->text(1, 1), "Matshluti");
    // The cells are addressed as column, then row. Of the 250 line "Skráð í fasteignaskrá;4;" the
    // first column shows just the part before the first semicolon, while the 622 line is cut at
    // its tabs, which puts Bílskúr, its third field, in column 3.
    EXPECT_EQ(w->sprAth()->text(1, 1), QString::fromUtf8("Skráð í fasteignaskrá"));
    EXPECT_EQ(w->sprEiningar(0)->text(3, 1), QString::fromUtf8("Bílskúr"));
    // 0 stands for the register and 1 for the working database, the same digits that end the 109
    // requests. The global has to agree with the last 109 sent.
    EXPECT_EQ(gGagnagrunnur, 0);
}

// Closed while in front, the view leaves the front as a deactivation does: the server is
// back on the working database before the hub is reloaded, in working mode.
TEST_F(RegisterView, SwitchesDatabaseAsTheViewAndTheTableTakeTurnsAndClosedInFrontSwitchesBack)
{
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    QWidget *tafla = frmNyRein::loaded();
    ASSERT_NE(tafla, nullptr);
    // The opening sends 109 requests of its own, so the log is emptied before the turns are
    // counted.
    server.clearLog();
    activate(dud.get()); // the building table lives in the main window
    EXPECT_EQ(sent({109}), QStringList{"109\t0\t1"});
    EXPECT_EQ(gGagnagrunnur, 1);
    activate(w);
    // The log was not cleared in between, so the list holds both switches in order: one request
    // for each change of front and no repeats.
    EXPECT_EQ(sent({109}), (QStringList{"109\t0\t1", "109\t0\t0"}));
    EXPECT_EQ(gGagnagrunnur, 0);

    server.clearLog();
    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    // A plain pass over the events can leave deferred deletes waiting when no event loop is
    // running, so they are sent by hand. Without this the closed view could still be loaded at the
    // check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_EQ(frmNyRein2::loaded(), nullptr);
    EXPECT_EQ(sent({109}), QStringList{"109\t0\t1"});
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(hubReloads, QStringList{"300300;1;0"});
}

TEST_F(RegisterView, ASearchWindowOnTheWorkingDatabaseClosesIt)
{
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    // With the main window in front the server is already on the working database. That is why
    // closing the view further down must send no 109 at all.
    activate(dud.get());
    // This widget is never shown. It stands in for a search window through its tag "g", whereas
    // the view itself carries "vg".
    QWidget leit;
    korvall::setWindowTag(&leit, QStringLiteral("g"));
    server.clearLog();
    LokaVgGluggum(&leit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmNyRein2::loaded(), nullptr);
    EXPECT_EQ(sent({109}), QStringList());
    // The table and the view, each reloading the hub.
    EXPECT_EQ(hubReloads, (QStringList{"300300;1;0", "300300;1;0"}));
}

// One window serves all the cases, and each calls a single loader directly and compares a text
// made from the grid with the expected one. Results stay in the window from case to case, so the
// order of the table matters.
TEST_F(RegisterView, LoadersReadTheRegistersLinesIntoTheirGrids)
{
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    const QString lnr = kLandnr, mnr = QStringLiteral("01");
    const QColor svart = korvall::standardColor(0), raudur = korvall::standardColor(12);
    // Describes a grid as its row count and its first four rows and columns. Every row is trimmed,
    // so empty cells at the end vanish, and an empty last row shows as a closing slash: one floor
    // in a grid of two rows gives "2 rows: 01\tJarðhæð\t80,0\t240,0/".
    const auto grind = [](korvall::SpreadGrid *g) {
        QStringList rows;
        for (int r = 1; r <= g->maxRows() && r <= 4; ++r)
            rows << g->clipText(1, r, std::min(g->maxCols(), 4), r).trimmed();
        return QStringLiteral("%1 rows: ").arg(g->maxRows()) + rows.join(u'/');
    };
    struct Case
    {
        const char *what;
        int code;
        QStringList lines;
        // Zero serves the lines; another value makes the server refuse the request with that code,
        // and the lines are then not used.
        int sql;
        std::function<void()> load;
        std::function<QString()> shown;
        const char *expected;
    };
    // Some cases build on the one before. The second load of space descriptions is there to show
    // that row 1, painted red by the first, turns black again, so it must follow directly.
    const Case cases[] = {
        {"floors: none", 253, {}, 0, [&] { w->LFfaHaedir(lnr, mnr); }, [&] { return grind(w->sprHaed()); },
         "1 rows: "},
        {"floors: trimmed, the floor locked", 253, {" 01\tJarðhæð\t80,0\t240,0 "}, 0,
         [&] { w->LFfaHaedir(lnr, mnr); },
         [&] { return grind(w->sprHaed()) + QStringLiteral(" locked %1").arg(w->sprHaed()->isLocked(1, 1)); },
         "2 rows: 01\tJarðhæð\t80,0\t240,0/ locked 1"},
        {"floors: refused", 253, {}, 100, [&] { w->LFfaHaedir(lnr, mnr); },
         [&] { return w->sprHaed()->text(1, 1); }, ""},
        {"space descriptions: n skipped, v light red, the rest black", 417,
         {"0101\t130;n;", "0102\t130;v;", "0103\t140;;"}, 0, [&] { w->LFFaRlys(lnr, mnr); },
         [&] {
             // Three lines come in and two are shown: 0101 is marked n and skipped, so 0102 with
             // its v lands in row 1 and is red, and 0103 in row 2 is not. The third row is the
             // empty one after the data.
             return grind(w->sprRlys())
                    + QStringLiteral(" red %1 %2").arg(w->sprRlys()->foreColor(1, 1) == raudur)
                          .arg(w->sprRlys()->foreColor(1, 2) == raudur);
         },
         "3 rows: 0102\t130/0103\t140/ red 1 0"},
        {"space descriptions again: the red row is black now", 417, {"0104\t150;;"}, 0,
         [&] { w->LFFaRlys(lnr, mnr); },
         [&] { return grind(w->sprRlys()) + QStringLiteral(" black %1").arg(w->sprRlys()->foreColor(1, 1) == svart); },
         "2 rows: 0104\t150/ black 1"},
        {"shared ownership: rule H marks no option", 254, {"01\t0101\tBílskúr\tS0001\tGangur\tH\t50"}, 0,
         [&] {
             // Option 1 is checked beforehand so that the load has something to disturb. Rule H
             // must leave it checked, hence "S 1"; the next case shows that P does move the mark,
             // to option 2.
             w->optRegla(1)->setChecked(true);
             w->LFFaSamSum(lnr, mnr);
         },
         [&] { return grind(w->sprSumir()) + QStringLiteral(" S %1").arg(w->optRegla(1)->isChecked()); },
         "2 rows: 01\t0101\tBílskúr\tS0001/ S 1"},
        {"shared ownership: rule P", 254, {"01\t0101\tBílskúr\tS0001\tGangur\tP\t50"}, 0,
         [&] { w->LFFaSamSum(lnr, mnr); }, [&] { return QStringLiteral("P %1").arg(w->optRegla(2)->isChecked()); },
         "P 1"},
        {"summary: three lines from row 2", 513, {"A\t0101", "B\t0102", "C\t0103"}, 0,
         [&] { w->LFSamantekt(); }, [&] { return grind(w->sprEiningar(1)); },
         "500 rows: /A\t0101/B\t0102/C\t0103"},
        {"ownership parts: rows as lines, the name number kept", 249,
         {"1234567\t01\t0101\t7000101\tHeiðarbýli", "1234568\t01\t0102\t7000109\tHeiðarbýli"}, 0,
         [&] { w->LFFaMatseiningar(lnr, mnr, false); },
         [&] { return grind(w->sprEignir()) + QLatin1Char(' ') + w->labHeinum2()->text(); },
         "2 rows: 1234567\t01\t0101\t7000101/1234568\t01\t0102\t7000109 7000101"},
        {"ownership parts: none", 249, {}, 0, [&] { w->LFFaMatseiningar(lnr, mnr, false); },
         [&] { return grind(w->sprEignir()) + QLatin1Char('|') + w->labHeinum2()->text(); }, "0 rows: |"},
    };
    for (const Case &c : cases) {
        // Clearing removes the rules of the previous case, and the plain success answer for 109 is
        // put back so that a switch of database would still be answered.
        server.clearRules();
        server.rules(QStringLiteral("when 109\nstatus result=0\n"));
        // The summary, 513, asks with one more field than the other loaders, a "0;" after the
        // usual key, so its rule needs the longer key.
        if (c.sql)
            refuse(c.code, c.sql, c.code == 513 ? kLykill + QStringLiteral("0;") : kLykill);
        else
            serve(c.code, c.lines, c.code == 513 ? kLykill + QStringLiteral("0;") : kLykill);
        server.clearLog();
        c.load();
        EXPECT_EQ(c.shown(), QString::fromUtf8(c.expected)) << c.what;
        // Each loader must send exactly one request, its own. A second read or a switch of
        // database would lengthen this list.
        EXPECT_EQ(server.requestCodes(), QList<int>{c.code}) << c.what;
    }
}

TEST_F(RegisterView, DescriptionTakesTheFieldsAsSent)
{
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    // The casts are unchecked: a name given to listi must belong to a combo box and one given to
    // reitur to a line edit, or the pointer is used as the wrong type.
    const auto listi = [w](const char *n) { return static_cast<QComboBox *>(w->lysingarreitur(QLatin1String(n))); };
    const auto reitur = [w](const char *n) { return static_cast<QLineEdit *>(w->lysingarreitur(QLatin1String(n))); };
    struct Case
    {
        const char *what;
        QStringList lines;
        int sql;
        int undir;       // the index shown in cmbUndir
        const char *haed; // txtIFjhaed
    };
    // The cases run on the same window in this order. The refusal expects 2 and "2" because the
    // line before it left them there. The second field is matched against the list as it came: "3"
    // finds index 2, but "3 " with its blank finds nothing and gives -1.
    const Case cases[] = {
        {"a line", {"1;3;2;1;1;2;6; 2 ;0;4;3;1;1;1;7;01/05/2019;1998;0;;;;;;;1;x"}, 0, 2, "2"},
        {"refused: unchanged", {}, 100, 2, "2"},
        {"\"3 \" matches no item", {"1;3 ;2;"}, 0, -1, ""},
        {"no line: every field empty", {}, 0, -1, ""},
    };
    for (const Case &c : cases) {
        server.clearRules();
        server.rules(QStringLiteral("when 109\nstatus result=0\n"));
        if (c.sql)
            refuse(252, c.sql);
        else
            serve(252, c.lines);
        w->LFFaByggLys(kLandnr, QStringLiteral("01"), false);
        EXPECT_EQ(listi("cmbUndir")->currentIndex(), c.undir) << c.what;
        EXPECT_EQ(reitur("txtIFjhaed")->text(), QString::fromUtf8(c.haed)) << c.what;
    }
    // The last case answered without a line, so fields other than the two in the table must be
    // empty as well, a list and a date among them.
    EXPECT_EQ(listi("cmbAfst")->currentIndex(), -1);
    EXPECT_EQ(static_cast<korvall::DateEdit *>(reitur("datBdags"))->value(), QString());
}

// Typing is tried on a grid cell, a list and a text field in turn, and each must keep what it had.
// The stage's date at the end is the exception.
TEST_F(RegisterView, NothingTypedChangesTheRegistersValues)
{
    serve(622, {QStringLiteral("A\t0101\tBílskúr\tN\t0101;\t30,5\t")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    korvall::SpreadGrid *g = w->sprEiningar(0);
    g->setFocus();
    g->setActiveCell(3, 1);
    QTest::keyClicks(g, QStringLiteral("Hus"));
    // Return would commit an edit if the keys had opened one, so the cell is compared only after
    // it.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->text(3, 1), QString::fromUtf8("Bílskúr"));
    // A row beyond the load's rows is as locked.
    EXPECT_TRUE(g->isLocked(3, g->maxRows() + 0));

    // The description's fields sit on inner tabs, and a widget on a hidden page cannot take the
    // focus, so both tabs are chosen before the keys are sent.
    w->tabLysing()->setCurrentIndex(0);
    w->tabBygg()->setCurrentIndex(1);
    auto *undir = static_cast<QComboBox *>(w->lysingarreitur(QStringLiteral("cmbUndir")));
    const int var = undir->currentIndex();
    undir->setFocus();
    QTest::keyClick(undir, Qt::Key_Down);
    EXPECT_EQ(undir->currentIndex(), var);
    auto *haed = static_cast<QLineEdit *>(w->lysingarreitur(QStringLiteral("txtIFjhaed")));
    QTest::keyClicks(haed, QStringLiteral("7"));
    EXPECT_EQ(haed->text(), QString());
    // The stage's date takes a date, kept nowhere.
    auto *dags = static_cast<QLineEdit *>(w->lysingarreitur(QStringLiteral("datBdags")));
    EXPECT_FALSE(dags->isReadOnly());
    EXPECT_FALSE(static_cast<korvall::InputEdit *>(dags)->controlType() == korvall::InputEdit::DisplayOnly);
}

TEST_F(RegisterView, OnlyTheTableRightWritesTheWorkbookAndChangesTheDate)
{
    // -1 is the value with the right and 0 the one without it.
    for (const int rett : {-1, 0}) {
        // Both windows go before the right is changed, and the right is set before open(), so each
        // round checks windows opened under its own value.
        frmNyRein2::unloadWindow();
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Notandarettindi.SKR_SKRANINGARTOFLU = rett;
        frmNyRein2 *w = open();
        ASSERT_NE(w, nullptr);
        // With -1 the button is not hidden and the date is a normal field; with 0 the button is
        // hidden and the date's control type is something other than Normal.
        EXPECT_EQ(w->cmdSkrifaExcel()->isHidden(), rett == 0);
        EXPECT_EQ(w->datSkranDags()->controlType() == korvall::InputEdit::Normal, rett != 0);
        EXPECT_EQ(w->datSkranDags()->calendarDayNames(), korvall::islenskirDagar());
        EXPECT_EQ(w->datSkranDags()->calendarMonthNames(), korvall::islenskirManudir());
        const auto *stage = w->findChild<korvall::DateEdit *>(QStringLiteral("datBdags"));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->calendarDayNames(), korvall::islenskirDagar());
        // A user without the right opens no calendar on the field.
        w->datSkranDags()->showCalendar();
        EXPECT_EQ(w->datSkranDags()->calendar() != nullptr, rett != 0);
        // An open calendar is closed here so that it does not stay up while the next round unloads
        // the windows.
        if (w->datSkranDags()->calendar())
            w->datSkranDags()->calendar()->close();
    }
}

TEST_F(RegisterView, AltDInTheCommentsSendsNothing)
{
    serve(250, {QStringLiteral("Athugasemd;4;")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    w->tabEin()->setCurrentIndex(1);
    korvall::SpreadGrid *g = w->sprAth();
    g->setFocus();
    g->setActiveCell(1, 1);
    server.clearLog();
    QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
    settle();
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(g->text(1, 1), "Athugasemd");
    // One comment and the empty row after it make two rows; Alt+D must neither add a row nor take
    // one away.
    EXPECT_EQ(g->maxRows(), 2);
}

TEST_F(RegisterView, PickersWriteIntoTheScreenOnly)
{
    serve(249, {QStringLiteral("1234567\t01\t0101\t7000101\tHeiðarbýli\t330")});
    // The name and usage lists are answered under database 0 alone, so a picker has to ask the
    // register to get them.
    server.on(648, kLandnr + QStringLiteral(";1;")).database(0).reply(
        {QStringLiteral("Heiðarbýli;7000101;"), QStringLiteral("Heiðarbýli 2;7000109;")});
    server.on(170).prefix().database(0).reply({QStringLiteral("330Bílskúr"), QStringLiteral("340Geymsla")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    w->tabLysing()->setCurrentIndex(5);
    korvall::SpreadGrid *g = w->sprEignir();
    const struct
    {
        const char *what;
        int col;
        bool doubleClick;
        QString asked, chosen;
    } cases[] = {
        {"? on the name number: the parcel's names", 4, false, "648\t40\t300300;1;", "7000109"},
        {"a double click on the usage: the codes from the row's", 6, true, "170\t40\t330;999;", "340"},
    };
    for (const auto &c : cases) {
        // A modal picker holds up the code that opened it, so the watchers are set before the key
        // or click. Rows count from 0: row 1 is the second entry, which is 7000109 in the names
        // and 340 in the usages.
        korvall::test::WhenModal<frmNotk> notkun([](frmNotk &p) { korvall::test::doubleClickRow(p.lstNotk(), 1); });
        korvall::test::WhenModal<frmLHeiti> heiti(
            [](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 1); });
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(c.col, 1);
        // Cleared after the focus and the cell are set, so the log holds just what the key or the
        // double click sends.
        server.clearLog();
        if (c.doubleClick)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(c.col, 1).center());
        else
            QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
        settle();
        // Both pickers are watched in both cases, and the sum must be 1: one of them opened, once.
        EXPECT_EQ(notkun.shown() + heiti.shown(), 1) << c.what;
        EXPECT_EQ(sent(), QStringList{c.asked}) << c.what;
        EXPECT_EQ(g->text(c.col, 1), c.chosen) << c.what;
    }
    // Nothing was stored: the next visit shows the register's values again.
    w->tabLysing()->setCurrentIndex(0);
    w->tabLysing()->setCurrentIndex(5);
    EXPECT_EQ(g->text(4, 1), "7000101");
    EXPECT_EQ(g->text(6, 1), "330");
}

// A pick another window's picker left behind (the class picker leaves gValidKodi at 1:
// its window reads its own field) is no pick of the ownership grid's: the focus coming
// to the grid marks nothing, and the building's description is read again as its tab
// is chosen.
TEST_F(RegisterView, APickOfAnotherWindowMarksNothing)
{
    serve(249, {QStringLiteral("1234567\t01\t0101\t7000101\tHeiðarbýli\t330")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    w->tabLysing()->setCurrentIndex(5);
    korvall::SpreadGrid *g = w->sprEignir();
    g->setActiveCell(6, 1);
    activate(w);
    // The focus is moved off the grid first, so that setting it there later is a real change of
    // focus and reaches the grid's handling of a pick.
    w->tabLysing()->tabBar()->setFocus(Qt::MouseFocusReason);
    settle();
    // The leftover pick is planted while the grid is without focus, with the active cell on the
    // usage column where a pick of the grid's own would be written.
    gValidKodi = 1;
    gValidTexti = QStringLiteral("Parhús");
    g->setFocus(Qt::MouseFocusReason);
    settle();
    // Without the focus on the grid nothing would have been put to the test, and the check at the
    // end could pass for no reason.
    ASSERT_EQ(QApplication::focusWidget(), g);
    w->tabLysing()->setCurrentIndex(0);
    // Requests from leaving the ownership tab are dropped here, so the 252 below can come only
    // from choosing the building's tab.
    server.clearLog();
    w->tabBygg()->setCurrentIndex(1);
    EXPECT_EQ(sent({252}), QStringList{"252\t1\t300300;01;"});
}
