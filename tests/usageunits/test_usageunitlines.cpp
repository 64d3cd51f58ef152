// The lines of the usage-unit window edited as the user edits them: the cell tests of
// the three grids, the saves (421, 587, 590), the pickers, one stage on all lines,
// deleting, inserting and renumbering a usage unit. Part 01 of 100200, acting user 5,
// built 1987, method "E" unless a test says otherwise.
#include "linesfixture.h"

#include "closing.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmbstig.h"
#include "frmmstilla.h"
#include "frmnotk.h"
#include "frmnyhaed.h"
#include "frmsbygg.h"
#include "haedasummur.h"
#include "imagebox.h"
#include "maskededit.h"
#include "mathead.h"
#include "notaeiningalinur.h"
#include "nothingcut.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using usageunits::dragaIRusl;
using usageunits::einingar;
using usageunits::Line342;
using usageunits::UsageUnitsLines;
using usageunits::UsageUnitsLinesInspection;

namespace {

// Opens each logged 421 line. Tests that need the first field cut it off with mid. Later fields
// can be read by splitting at ";" without cutting, because the head holds no ";".
const QString k421 = QStringLiteral("421\t0\t");

// -- Usage-unit lines ----------------------------------------------------------------

TEST_F(UsageUnitsLines, UsageUnitCellTests)
{
    // Typing and leaving a cell runs its test. A cell can refuse without a message, as the emptied
    // property code does, so the status text and the cursor are compared separately.
    const struct
    {
        const char *name;
        int col, row;
        QString typed;
        QString status;
        bool stays;
        // 0 means that no cell is compared; a case names a column when leaving the cell rewrites
        // it or fills another one, as code 310 in column 4 fills the text in column 5.
        int checkCol = 0;
        QString checkText = {};
    } cases[] = {
        {"key of another line above the first empty one", 1, 4, "0102", "Raðnúmer þegar til á hæð", true},
        {"key too short", 1, 4, "01", "Hæð og raðnúmer ekki í lagi", true},
        {"new key", 1, 4, "0302", "", false},
        {"property code emptied", 2, 1, "", "", true},
        {"area class over 7", 6, 1, "8", "Ógild flokkun flatarmáls", true},
        {"area class 7", 6, 1, "7", "", false},
        {"weight under E with property code 0", 14, 1, "2", "", false, 14, "0,00"},
        {"weight under E with property code 1, emptied", 14, 2, "", "", false, 14, "1,00"},
        {"soil factor emptied", 15, 1, "", "", false, 15, "1,00"},
        {"floor factor emptied", 16, 1, "", "", false, 16, "1,0000"},
        {"usage code gets its text cut to 22", 4, 2, "310", "", false, 5, "Íbúð í fjölbýli með le"},
    };
    for (const auto &c : cases) {
        // The page is opened anew for each case, so what one case typed cannot decide the next.
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        skrifaOgFara(g, c.col, c.row, c.typed);
        EXPECT_EQ(korvall::statusLineText(), c.status) << c.name;
        // Comparing the two truth values tests both directions: a refused entry must hold the
        // cursor, and an accepted one must let it go.
        EXPECT_EQ(bendill(g) == QPoint(c.col, c.row), c.stays) << c.name;
        if (c.checkCol) {
            EXPECT_EQ(g->text(c.checkCol, c.row), c.checkText) << c.name;
        }
        // Moving from cell to cell within a line must send nothing; a save belongs to leaving the
        // line.
        EXPECT_TRUE(sentLines(421).isEmpty()) << c.name;
    }
}

TEST_F(UsageUnitsLines, WeightUnderOtherMethodsKeepsItsContent)
{
    SpreadGrid *g = opnaSidu(0, QStringLiteral("B"));
    ASSERT_NE(g, nullptr);
    skrifaOgFara(g, 14, 1, "2");
    EXPECT_EQ(g->text(14, 1), "2,00");
}

TEST_F(UsageUnitsLines, NewLineIsCompletedCleanedAndSavedWhenLeft)
{
    // Result 0 makes the server accept the save; the refusal tests answer with another number.
    server.on(421).result(0);
    SpreadGrid *g = opnaSidu();
    ASSERT_NE(g, nullptr);
    slaNyjaLinu(g);
    // The cell takes no ";" typed; a remark put in by code keeps its own until the
    // save cleans it.
    g->setText(11, 4, "svalir; gler; norður");
    EXPECT_TRUE(sentLines(421).isEmpty());
    // Soil factor (15) never visited: one at the save, so the division units are not 0.
    takki(Qt::Key_Up);
    // Column c of this grid goes out as field c + 2, counted from 0: the key from column 1 is
    // field 3, the remark from column 11 is field 13. In the remark the first ";" became a blank,
    // which gives two blanks before "gler", and the second a comma, since a ";" left in would
    // shift the fields after it. The division units are 100 × 1 × 1.2 = 120.
    EXPECT_EQ(sentLines(421),
              QStringList{k421 + "0;100200;01;0301;1;;310;Íbúð í fjölbýli með le;1;;100;;;svalir  gler, norður;;;1;1;1.2;0;"
                                 "120;1987;5;"});
    EXPECT_EQ(g->text(18, 4), "120,0");
    // The key of a saved line is closed to typing; from then on it changes through the renumbering
    // dialog tested further down.
    EXPECT_TRUE(g->isLocked(1, 4));
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    // The new line adds floor 03 with 100,0 and no volume or walls, and the sum line follows: 100
    // + 70 + 100 = 270.
    EXPECT_EQ(haedir(), (QStringList{"01|100,0|250,0|30,0", "02|70,0|150,0|40,0", "03|100,0|0,0|0,0",
                                     " =|270,0|400,0|70,0"}));
    // The changed mark must be down after the save, otherwise moving on would send the line again.
    EXPECT_EQ(gLinaBreytt, 0);
}

// "Íbúðir tvær." typed into a line's closed remark cell as the Icelandic keyboard types it
// (Í and ú from a dead acute, the input method's text), the composed letter first: the
// cell opens with it and the line is stored as typed.
TEST_F(UsageUnitsLines, ALetterADeadKeyComposesOpensAClosedCellWithIt)
{
    server.on(421).result(0);
    SpreadGrid *g = opnaSidu();
    ASSERT_NE(g, nullptr);
    slaNyjaLinu(g);
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(11, 4);
    // Without this check the test could pass on a cell that was already open, where the first
    // letter goes to the editor and not through the grid.
    ASSERT_FALSE(g->viewport()->isAncestorOf(QApplication::focusWidget())) << "the cell is closed";
    korvall::test::typeOnIcelandic(g, QStringLiteral("Íbúðir tvær."));
    // Tab ends the edit of the remark and stays on the line; the Up that follows leaves the line
    // and so brings the save.
    takki(Qt::Key_Tab);
    takki(Qt::Key_Up);
    EXPECT_EQ(sentLines(421),
              QStringList{k421 + "0;100200;01;0301;1;;310;Íbúð í fjölbýli með le;1;;100;;;Íbúðir tvær.;;;1;1;1.2;0;"
                                 "120;1987;5;"});
}

// Only an empty or blank factor means one: a typed 0 is the user's and goes out as 0,
// and the division units with it.
TEST_F(UsageUnitsLines, FactorsAreOneOnlyWhenEmptyOrBlank)
{
    // The answer is set once for all nine cases, as it has no once() and so must serve a save in
    // each of them.
    server.on(421).result(0);
    const struct
    {
        int col;
        QString typed;
        QString sent;  // the factor's field in 421
        QString shown; // what the grid shows afterwards
        QString units; // division units sent (100 m² × 1 × factor)
    } cases[] = {
        {15, "", "1", "1,00", "100"},  {15, " ", "1", "1,00", "100"}, {15, "0", "0", "0,00", "0"},
        {15, "0,0", "0", "0,00", "0"}, {15, "1,5", "1.5", "1,50", "150"}, {16, "", "1", "1,0000", "100"},
        {16, " ", "1", "1,0000", "100"}, {16, "0", "0", "0,0000", "0"},  {16, "0,0", "0", "0,0000", "0"},
    };
    // A blank and an empty cell must end alike, while "0" and "0,0" must not be taken for a
    // missing factor. With the area at 100 the units show which happened: 100 for a factor of one,
    // 0 for a typed zero, 150 for 1,5.
    for (const auto &c : cases) {
        const QString name = QStringLiteral("column %1 typed \"%2\"").arg(c.col).arg(c.typed);
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        skrifaOgFara(g, 8, 1, QStringLiteral("100"));
        // Blank but not empty picks out the " " cases, which have to be put in by code; the empty
        // cases go through the keyboard like the numbers.
        if (c.typed.trimmed().isEmpty() && !c.typed.isEmpty())
            g->setText(c.col, 1, c.typed); // a number cell takes no blank typed; code may put one
        else
            skrifa(g, c.col, 1, c.typed);
        takki(Qt::Key_Down);
        const QStringList sent = sentLines(421);
        // Stops the test here if nothing was sent, because first() below needs an entry.
        ASSERT_EQ(sent.size(), 1) << qPrintable(name);
        const QStringList svid = sent.first().mid(k421.size()).split(u';');
        // The factor of column 15 is field 17 and that of column 16 is field 18. It is sent with a
        // decimal point, so 1,5 goes out as 1.5 although the grid shows 1,50.
        EXPECT_EQ(svid.value(c.col + 2), c.sent) << qPrintable(name);
        EXPECT_EQ(svid.value(20), c.units) << qPrintable(name);
        EXPECT_EQ(g->text(c.col, 1), c.shown) << qPrintable(name);
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð") << qPrintable(name);
        // The log runs on through the cases, so it is emptied here for the next one to find
        // exactly its own save.
        server.clearLog();
    }
}

TEST_F(UsageUnitsLines, RefusedSaveKeepsTheCursorAndUnlocksNothing)
{
    // Any result but 0 would do as a refusal here; the line must then stay open for correction.
    server.on(421).result(1);
    SpreadGrid *g = opnaSidu();
    ASSERT_NE(g, nullptr);
    skrifaOgFara(g, 1, 4, "0301");
    skrifaOgFara(g, 8, 4, "10");
    takki(Qt::Key_Up);
    EXPECT_EQ(sentLines(421).size(), 1);
    // Typing the area moved the cursor from column 8 to 9, and the refused save holds it there
    // instead of letting Up reach row 3.
    EXPECT_EQ(bendill(g), QPoint(9, 4));
    // The key stays open, since the register never took it and the user may have to change it.
    EXPECT_FALSE(g->isLocked(1, 4));
    // A refused save also takes the changed mark down, though the typed values stay in the grid.
    EXPECT_EQ(gLinaBreytt, 0);
}

TEST_F(UsageUnitsLines, EmptyNewLineLeftForAnotherRowIsGivenUpSilently)
{
    SpreadGrid *g = opnaSidu();
    ASSERT_NE(g, nullptr);
    skrifaOgFara(g, 8, 4, "10");
    // Back on the key cell, which is still empty. The area typed before has set the line as
    // changed, so giving it up must also drop that change.
    g->setActiveCell(1, 4);
    takki(Qt::Key_Up);
    EXPECT_EQ(bendill(g), QPoint(1, 3));
    EXPECT_EQ(korvall::statusLineText(), "");
    EXPECT_TRUE(sentLines(421).isEmpty());
    // The mark is cleared without a save; left up, it would follow the cursor to row 3 and count
    // as a change of that line.
    EXPECT_EQ(gLinaBreytt, 0);
}

// The list is asked for from the line's own usage code up to 999, or from 200 when the cell is
// empty. Row 1 holds 310 and asks "310;999;", the new row 4 and the emptied row 2 ask "200;999;".
TEST_F(UsageUnitsLines, UsageCodePickerStartsAtTheCodeAndKeepsEarlierChanges)
{
    server.on(421).result(0);
    server.on(170).reply({"310;Íbúð;", "320;Bílskúr;"});
    const struct
    {
        int row;
        bool choose;
        QString start;
        QString code;
    } cases[] = {{4, false, "200;999;", ""}, {1, true, "310;999;", "320"}, {2, false, "200;999;", ""}};
    for (const auto &c : cases) {
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        if (c.row == 2)
            skrifaOgFara(g, 4, 2, ""); // an empty usage code: the list starts at 200
        // Gives the line a change of its own before the picker opens, so the test can see whether
        // picking or cancelling loses it.
        skrifaOgFara(g, 8, c.row, "55");
        g->setActiveCell(4, c.row);
        // Set up before the "?" is typed, because the picker has to be answered while it is open.
        WhenModal<frmNotk> user([&](frmNotk &p) {
            if (!c.choose) {
                p.Command1()->click();
                return;
            }
            // Row 1, counted from 0, is the second code of the reply, 320.
            p.lstNotk()->setCurrentRow(1);
            p.confirmLine();
        });
        QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(user.shown(), 1);
        EXPECT_EQ(server.requestLines({170}).value(0), "170\t40\t" + c.start);
        EXPECT_EQ(bendill(g), QPoint(4, c.row));
        EXPECT_EQ(g->value(4, c.row), c.code.isEmpty() ? g->value(4, c.row) : c.code);
        // The "?" is a command to open the list and must not be left as the cell's content.
        EXPECT_NE(g->text(4, c.row), "?");
        // The change made before "?" is still to be saved.
        EXPECT_EQ(gLinaBreytt, 1) << c.row;
        // Row 4 has no key yet, so leaving it upwards gives it up and sends nothing; the lines of
        // rows 1 and 2 exist and are saved once, with the change made before the picker.
        takki(c.row == 4 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(sentLines(421).size(), c.row == 4 ? 0 : 1) << c.row;
        server.clearLog();
    }
}

// -- Valuation-data lines --------------------------------------------------------------

TEST_F(UsageUnitsLines, ValuationDataCellTests)
{
    const struct
    {
        const char *name;
        int col;
        QString typed;
        QString status;
        QPoint cursor;
        // A null value means that the stored content is not compared.
        QString value = {};
    } cases[] = {
        {"approval 2", 6, "2", "Aðeins 1 eða 0 leyfilegt", {6, 1}},
        {"approval 1, on past the locked stage columns", 6, "1", "", {9, 1}},
        {"approval blank", 6, " ", "", {9, 1}},
        {"building-stage date", 10, "05.03.2005", "", {11, 1}, "03052005"},
    };
    // Accepted entries move on to the next open column: from 6 the cursor passes 7 and 8 and lands
    // on 9. The date shows the difference between typed and stored form: 05.03.2005 is kept with
    // the month first, as 03052005.
    for (const auto &c : cases) {
        SpreadGrid *g = opnaSidu(1);
        ASSERT_NE(g, nullptr);
        skrifaOgFara(g, c.col, 1, c.typed);
        EXPECT_EQ(korvall::statusLineText(), c.status) << c.name;
        EXPECT_EQ(bendill(g), c.cursor) << c.name;
        if (!c.value.isNull()) {
            EXPECT_EQ(g->value(c.col, 1), c.value) << c.name;
        }
    }
}

// The cell checks a key against the stage table while it is typed, so an unknown code never
// appears in the cell.
TEST_F(UsageUnitsLines, BuildingStageTakesOnlyCodesOfTheTableOneRequestAKey)
{
    SpreadGrid *g = opnaSidu(1);
    ASSERT_NE(g, nullptr);
    g->setActiveCell(9, 2);
    QTest::keyClick(g, Qt::Key_X);
    EXPECT_EQ(g->text(9, 2), "");
    QTest::keyClick(g, Qt::Key_4);
    takki(Qt::Key_Tab);
    EXPECT_EQ(g->text(9, 2), "4");
    // Two keys, two requests: the refused X asks the table as the accepted 4 does, and leaving
    // with Tab asks nothing more.
    EXPECT_EQ(sentLines(315), (QStringList{"315\t40\tBSTIG2;", "315\t40\tBSTIG2;"}));
}

TEST_F(UsageUnitsLines, ValuationDataLineSavedWithItsStageOrAfterTheEmptyStageQuestion)
{
    server.on(421).result(0);
    const struct
    {
        const char *name;
        QString stage;
        // 6 is the answer yes and 7 the answer no, as the case names tell; the deleting tests use
        // the same numbers.
        int answer; // 0 no question expected
        int saves;
    } cases[] = {{"stage", "7", 0, 1}, {"no stage, yes", "", 6, 1}, {"no stage, no", "", 7, 0}};
    for (const auto &c : cases) {
        SpreadGrid *g = opnaSidu(1);
        ASSERT_NE(g, nullptr);
        // The stage is put in by code, which avoids the table requests of typed keys; the two
        // typed cells after it are what marks the line as changed.
        g->setText(9, 2, c.stage);
        skrifaOgFara(g, 6, 2, "1");
        skrifaOgFara(g, 12, 2, "3");
        boxes->clear();
        // An answer is laid ready only when the question is expected, and it must be there before
        // Down is pressed.
        if (c.answer)
            boxes->answer(c.answer);
        takki(Qt::Key_Down);
        settle();
        EXPECT_EQ(boxes->count(), c.answer ? 1 : 0) << c.name;
        // The count is checked again so that last() is not read when no box came.
        if (c.answer && boxes->count() == 1) {
            EXPECT_EQ(boxes->last().text, "Er ætlunin að hafa ekkert byggingarstig?");
            EXPECT_EQ(boxes->last().title, "Byggingarstig");
        }
        EXPECT_EQ(sentLines(421).size(), c.saves) << c.name;
        if (c.saves) {
            // In this grid column c goes out as field c - 2: approval from column 6 is field 4,
            // the stage from column 9 is field 7. Field 0 is 1 here and 0 for the usage-unit
            // lines. After a yes the stage field goes out empty.
            EXPECT_EQ(sentLines(421).value(0), k421 + "1;100200;01;0102;1;;;" + c.stage
                                                   + ";;;3;;;;;;;;;;;;;;E;5;")
                << c.name;
        }
        // After a no the cursor stays on row 2, so the user can fill in the stage.
        EXPECT_EQ(g->activeRow(), c.saves ? 3 : 2) << c.name;
        // Holds for the no as well: the line is not saved, yet its changed mark is down.
        EXPECT_EQ(gLinaBreytt, 0) << c.name;
    }
}

TEST_F(UsageUnitsLines, OneStageSetOnEveryLineSavesEachLine)
{
    server.on(421).result(0);
    SpreadGrid *g = opnaSidu(1);
    ASSERT_NE(g, nullptr);
    WhenModal<frmMStilla> user([](frmMStilla &d) {
        EXPECT_EQ(d.windowTitle(), "Stilla byggingarstig fyrir allar línur");
        EXPECT_EQ(d.lblfyrirsogn()->text(), "Byggingarstig");
        // Row 2, counted from 0, is the stage with code 4, which the saves below must carry.
        d.lstListi()->setCurrentRow(2);
        d.cmdStadfesta()->click();
    });
    hausSmellur(g, 9);
    settle();
    EXPECT_EQ(user.shown(), 1);
    const QStringList saves = sentLines(421);
    // The loop below indexes the list, so the test must stop here unless there are exactly three
    // saves.
    ASSERT_EQ(saves.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saves[i].split(';').value(7), "4") << i;
    // Row 4 is the empty line kept for new entries; it must get no stage, or it would look like a
    // line someone had begun.
    EXPECT_EQ(g->text(9, 4), "");
}

// Each line of "one stage on every line" is saved on its own: a refused line stops only
// itself. It keeps the stage the register holds and takes the cursor with its changed
// mark cleared, so closing the window neither sends that stage again nor asks about a
// stage the user never left empty; it is named at the end with the server's cause; the
// lines after it still go.
TEST_F(UsageUnitsLines, OneStageOnEveryLineGoesOnPastARefusedLine)
{
    const struct
    {
        const char *name;
        // One of the two is set in each case: the server can refuse through an SQL code with
        // result 0, or through the result field with no SQL code.
        int sql, result;
        const char *cause; // the server's answer as the cause names it
    } cases[] = {{"SQL code", 239, 0, "sqlvilla: 239"}, {"result field", 0, 5, "svarkóði 5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.on(421).result(0);
        SpreadGrid *g = opnaSidu(1);
        ASSERT_NE(g, nullptr);
        const QString adur = g->text(9, 2);
        // Should the line hold 4 from the start, keeping the old stage could not be told from
        // setting the new one.
        ASSERT_NE(adur, "4");
        boxes->clear();
        // The second 421 request is refused, which is the save of row 2; the first and third get
        // the normal answer.
        server.script().refuseNth([](int code) { return code == 421; }, 2, c.sql, c.result);
        WhenModal<frmMStilla> user([](frmMStilla &d) {
            d.lstListi()->setCurrentRow(2); // "4: Fokhelt"
            d.cmdStadfesta()->click();
        });
        hausSmellur(g, 9);
        settle();
        // Takes the refusal away again, so it cannot strike a request made while the window closes
        // or in the next case.
        server.script().refuseNth({}, 0, 0, 0);

        const QStringList saves = sentLines(421);
        // The refused request is logged too, so three entries mean that every line was tried once.
        ASSERT_EQ(saves.size(), 3);
        EXPECT_EQ(saves[2].split(';').value(3), "0201") << "the line after the refused one is sent";
        EXPECT_EQ(saves[2].split(';').value(7), "4");
        EXPECT_EQ(g->text(9, 1), "4");
        EXPECT_EQ(g->text(9, 2), adur) << "the refused line shows what the register holds";
        EXPECT_EQ(g->text(9, 3), "4");
        // The cursor ends on the stage cell of the refused row, not on the last line that was
        // sent.
        EXPECT_EQ(bendill(g), QPoint(9, 2));
        EXPECT_EQ(gLinaBreytt, 0);
        const QStringList told = boxes->texts().filter(QStringLiteral("Ekki vistað"));
        // The text is read by index below, so exactly one message must be there.
        ASSERT_EQ(told.size(), 1) << boxes->texts().join(" | ").toStdString();
        // One box for the one cause: the frame shows none of its own for the line.
        EXPECT_EQ(boxes->texts(), told);
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Ekki vistað: lína 2 ("))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.cause))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("(beiðni 421)"))) << told[0].toStdString();
        EXPECT_EQ(korvall::statusLineText(), told[0]);

        // Closing sends nothing of the refused line and asks nothing of its stage.
        serve(buildingpart::Reply290().set(49, QStringLiteral("E")));
        // From here the log and the boxes hold only what closing brings about.
        server.clearLog();
        boxes->clear();
        EXPECT_TRUE(korvall::closeAsked(brein()));
        settle();
        const QStringList eftir = server.requestLines();
        // The pattern is tied to the start of the entry and to the tab, so a 421 inside the data
        // of another request does not count.
        EXPECT_TRUE(eftir.filter(QRegularExpression("^421\t")).isEmpty()) << eftir.join(" | ").toStdString();
        EXPECT_TRUE(boxes->texts().filter(QStringLiteral("byggingarstig")).isEmpty())
            << boxes->texts().join(" | ").toStdString();
    }
}

TEST_F(UsageUnitsLines, ViewOnlyWindowOffersNoStagePickerFilterOrSetForAll)
{
    korvall::test::setShared(gGagnagrunnur, 0); // the register is selected
    SpreadGrid *g = opnaSidu(1);
    ASSERT_NE(g, nullptr);
    // Set both before and after opening, so the state is certain for the keys and clicks below
    // whatever opening the page did to it.
    korvall::test::setShared(gGagnagrunnur, 0);
    // Neither picker may show; should one, it is closed so the test goes on.
    WhenModal<frmBstig> stig([](frmBstig &p) { p.reject(); });
    WhenModal<frmMStilla> allar([](frmMStilla &d) { d.reject(); });
    g->setActiveCell(9, 1);
    QTest::keyClick(g, Qt::Key_4);
    QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
    // The double click is the third way to the stage list, after the typed code and the "?"; the
    // header click after it tries the setting for all lines.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(9, 1).center());
    hausSmellur(g, 9);
    settle();
    EXPECT_EQ(stig.shown() + allar.shown(), 0);
    // No table request either: the typed 4 must be turned away before the stage filter asks about
    // it.
    EXPECT_TRUE(sentLines(315).isEmpty());
    EXPECT_TRUE(sentLines(421).isEmpty());
    // Every cell is locked: the skip of locked cells ends all the same, on the grid.
    g->setActiveCell(5, 2);
    takki(Qt::Key_Tab);
    // With no open cell there is no proper target, so only the bounds are tested: the search must
    // end, and end on a real cell.
    EXPECT_GE(g->activeCol(), 1);
    EXPECT_LE(g->activeCol(), g->maxCols());
    EXPECT_GE(g->activeRow(), 1);
}

// Tests the search on a bare model of 5 columns and 3 rows, without a window. Points are column
// first, then row.
TEST_F(UsageUnitsLines, LockedCellSkipEndsOnTheGrid)
{
    korvall::SpreadGridModel m;
    m.setMaxCols(5);
    m.setMaxRows(3);
    m.setBlockLocked(1, 1, 5, 3, true);
    const struct
    {
        const char *name;
        int open; // column of row 3 left open, 0 none
        // With (4,3) open, a move from (5,1) to (1,2) finds row 2 locked throughout and goes on to
        // (4,3). A move to the left is not carried on: it stays on the locked (2,1). With nothing
        // open the target itself is the answer.
        QPoint from, to, ends;
    } cases[] = {
        {"all locked", 0, {2, 1}, {3, 1}, {3, 1}},
        {"wraps to the row after the target", 4, {5, 1}, {1, 2}, {4, 3}},
        {"left onto a locked cell stays", 4, {3, 1}, {2, 1}, {2, 1}},
    };
    for (const auto &c : cases) {
        // Locks the whole block again, since the case before may have left a cell open.
        m.setBlockLocked(1, 1, 5, 3, true);
        if (c.open)
            m.setLocked(c.open, 3, false);
        EXPECT_EQ(korvall::usageunits::naestiOlaestiReitur(m, c.from.x(), c.from.y(), c.to.x(), c.to.y()), c.ends)
            << c.name;
    }
}

TEST_F(UsageUnitsLines, HistoryPopupNamesTheUnitUnderThePointer)
{
    SpreadGrid *g = opnaSidu(1);
    ASSERT_NE(g, nullptr);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg"));
    ASSERT_NE(menu, nullptr);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(12, 2).center());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(12, 2).center());
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // The pointer's row decides, not the cursor's: row 2 with the key 0102 is split into floor 01
    // and unit 02. The values outlast the hiding of the menu.
    EXPECT_EQ(QStringList({gValinLandnr, gValinMhl, gValinHaed, gValinEining}),
              (QStringList{"100200", "01", "01", "02"}));
    // Over the empty last line no popup.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(12, 4).center());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(12, 4).center());
    EXPECT_FALSE(menu->isVisible());
}

// -- Inspection lines ------------------------------------------------------------------

TEST_F(UsageUnitsLinesInspection, MarksAreTestedPlaceByPlace)
{
    // What a place accepts depends on method, column and place: a 5 is refused in column 8 under E
    // but passes in column 16 as "5553A", and a D is refused there under E but passes in column 17
    // under B. The error in column 14 is reported and still lets the cursor go, so status and
    // cursor are separate expectations.
    const struct
    {
        QString adferd;
        int col;
        QString typed;
        QString status;
        bool stays;
    } cases[] = {
        {"E", 8, "2B", "", false},
        {"E", 8, "5B", "Gæði ekki rétt", true},
        {"E", 8, "2D", "Ástand ekki rétt", true},
        {"E", 9, "1-C", "", false},
        {"E", 14, "122D", "Ástand ekki rétt", false},
        {"E", 16, "123+A", "", false},
        {"E", 16, "5553A", "", false},
        {"E", 16, "123+D", "Ástand ekki rétt", true},
        {"E", 16, "1234A", "Gæði ekki rétt", true},
        {"E", 17, "5", "Gæði ekki rétt", true},
        {"B", 10, "102", "Aðeins 1 eða 0 leyfilegt", true},
        {"B", 10, "101", "", false},
        {"B", 15, "1+", "", false},
        {"B", 16, "15", "Gæði ekki rétt", true},
        {"B", 17, "D", "", false},
        {"B", 17, "E", "Ástand ekki rétt", true},
    };
    for (const auto &c : cases) {
        SpreadGrid *g = opnaSkodun(c.adferd);
        ASSERT_NE(g, nullptr);
        // Back to the cell before: the line is not left.
        skrifaOgFara(g, c.col, 1, c.typed, Qt::Key_Backtab);
        const QString name = c.adferd + " " + QString::number(c.col) + " " + c.typed;
        EXPECT_EQ(korvall::statusLineText(), c.status) << name.toStdString();
        EXPECT_EQ(bendill(g) == QPoint(c.col, 1), c.stays) << name.toStdString();
        // Unloads the window so that the next case opens it with its own method.
        frmBRein::unloadWindow();
    }
}

// Method E saves with request 587 and B with 590. Column c goes out as field c - 3 in both; the
// grid of B has one column more before the date, hence the extra empty field and the date in
// column 7 instead of 6. The date was not typed but must be both sent and shown.
TEST_F(UsageUnitsLinesInspection, LineSavedByTheMethodsRequestWithTheDefaultDate)
{
    const struct
    {
        QString adferd;
        int col;
        QString typed;
        QString sent;
        QString date;
    } cases[] = {
        {"E", 7, "4", "587\t0\t100200;01;0102;01/01/1970;4;;;;;;;;;;;5;", "01/01/1970"},
        {"B", 8, "4", "590\t0\t100200;01;0102;;01/01/1970;4;;;;;;;;;;5;", "01/01/1970"},
    };
    for (const auto &c : cases) {
        SpreadGrid *g = opnaSkodun(c.adferd);
        ASSERT_NE(g, nullptr);
        skrifaOgFara(g, c.col, 2, c.typed, Qt::Key_Up);
        // Both request numbers are looked for, so a save sent under the wrong one, or under both,
        // fails the test.
        EXPECT_EQ(server.requestLines({587, 590}), QStringList{c.sent}) << c.adferd.toStdString();
        EXPECT_EQ(g->text(c.adferd == "B" ? 7 : 6, 2), c.date);
        EXPECT_EQ(bendill(g).y(), 1);
        frmBRein::unloadWindow();
    }
}

TEST_F(UsageUnitsLinesInspection, AdvancingPastTheEndStartsThisGridOver)
{
    SpreadGrid *g = opnaSkodun("E");
    ASSERT_NE(g, nullptr);
    // The last column of the last line: the next step has no cell left in this grid.
    g->setActiveCell(17, 3);
    QTest::keyClick(g, Qt::Key_Tab);
    // Lets waiting events run before the cursor is read, so that a move still pending in the queue
    // is counted.
    QApplication::processEvents();
    // Row 1 begins at column 7, the one after the date column of method E.
    EXPECT_EQ(bendill(g), QPoint(7, 1));
}

// -- Deleting, inserting, renumbering ------------------------------------------------

TEST_F(UsageUnitsLines, DroppedLineIsDeletedAfterTheQuestions)
{
    // Column 17 decides the questions: "0" and empty count as not linked and bring one question,
    // "1" brings a warning first. A no to the warning ends the matter with a status text, a no to
    // the plain question without one.
    const struct
    {
        const char *name;
        QString efj;
        QList<int> answers;
        int result;
        QStringList questions;
        bool deleted;
        QString status;
    } cases[] = {
        {"unlinked", "0", {6}, 0, {"Henda færslu ? 01-02"}, true, "Færslu eytt"},
        {"unlinked, no", "", {7}, 0, {"Henda færslu ? 01-02"}, false, ""},
        {"linked, yes twice", "1", {6, 6}, 0, {"Eining tengd fasteign, henda samt ?", "Henda færslu ? 01-02"}, true,
         "Færslu eytt"},
        {"linked, no", "1", {7}, 0, {"Eining tengd fasteign, henda samt ?"}, false, "Færslu ekki hent"},
        {"refused", "0", {6}, 1, {"Henda færslu ? 01-02"}, false, "Tókst ekki að uppfæra færslu, svarkóði 1"},
    };
    for (const auto &c : cases) {
        // The request goes out only when every question was answered yes. For {6, 6} the count 2
        // equals the size 2; one 7 breaks the equality.
        const bool sent = c.answers.count(6) == c.answers.size();
        if (sent)
            server.on(579).result(c.result).once();
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        g->setText(17, 2, c.efj);
        boxes->clear();
        for (int a : c.answers)
            boxes->answer(a);
        // The delete is called directly with the row, without a drag by mouse; it returns the text
        // for the status line.
        const QString stada = dragaIRusl(brein(), 2);
        EXPECT_EQ(boxes->texts(), c.questions) << c.name;
        // The key is sent as one run: part 100200, 01, then 0102. A refused delete was sent all
        // the same, so it is expected here too.
        EXPECT_EQ(sentLines(579), sent ? QStringList{"579\t0\t100200010102"} : QStringList{}) << c.name;
        EXPECT_EQ(g->maxRows(), c.deleted ? 3 : 4) << c.name;
        // After a delete the next line, 0201, moves up into row 2; otherwise the line must still
        // stand there.
        EXPECT_EQ(g->value(1, 2), c.deleted ? "0201" : "0102") << c.name;
        EXPECT_EQ(stada, c.status) << c.name;
        if (c.deleted) {
            // The deleted unit takes 20 of area and 50 of volume with it: floor 01 falls from
            // 100,0 to 80,0 and the sum line from 170 to 150.
            EXPECT_EQ(haedir(), (QStringList{"01|80,0|200,0|30,0", "02|70,0|150,0|40,0", " =|150,0|350,0|70,0"}));
        }
    }
}

TEST_F(UsageUnitsLines, NewLineIsInsertedBeforeTheCurrentOne)
{
    for (int answer : {6, 7}) {
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        g->setActiveCell(3, 2);
        boxes->clear();
        boxes->answer(answer);
        brein()->butNylina()->click();
        settle();
        EXPECT_EQ(boxes->texts(), QStringList{"Búa til nýja línu á undan 01-02"});
        EXPECT_EQ(g->maxRows(), answer == 6 ? 5 : 4);
        // On yes the empty line takes row 2 itself and 0102 moves down; on no the grid is as
        // before.
        EXPECT_EQ(g->value(1, 2), answer == 6 ? "" : "0102");
        // The new line's key must be open for typing, while that of a stored line is locked.
        EXPECT_EQ(g->isLocked(1, 2), answer != 6);
        EXPECT_EQ(QApplication::focusWidget(), g);
    }
    // Inserting is a matter of the grid alone: the register learns of the line when it is saved.
    EXPECT_TRUE(server.requestLines().filter(QRegularExpression("^(421|579)")).isEmpty());
}

TEST_F(UsageUnitsLines, FloorUnitNumberChangedInItsDialogAsTyped)
{
    const struct
    {
        const char *name;
        QString line1, typed, sent;
    } cases[] = {
        {"digits", "01", "0203", "190\t0\t100200;01;01;02;02;03;"},
        // A floor code with a letter is typed and sent whole.
        {"letter floor", "K1", "K204", "190\t0\t100200;01;K1;02;K2;04;"},
    };
    for (const auto &c : cases) {
        QList<Line342> lines = einingar();
        lines[1] = Line342(c.line1, "02").set(6, "1").staerd("20");
        frmBRein *w = opna(lines);
        ASSERT_NE(w, nullptr);
        // Drops the requests made while opening, so that the 342 found below is the one the
        // renumbering causes.
        server.clearLog();
        w->sprVNot()->setActiveCell(4, 2);
        boxes->clear();
        boxes->answer(6);
        // The lines the window is to read after the change. They are the standard ones, so row 2
        // showing 0102 at the end of the letter case, where it was K102, proves that the grid was
        // filled from this reply.
        serve342(einingar());
        server.on(190).result(0).once();
        WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            EXPECT_EQ(d.Frame1()->title(), "Landeignanúmer 100200");
            korvall::test::expectNothingCut(&d);
            EXPECT_EQ(d.txtPMhl()->displayedText(), "01");
            EXPECT_EQ(d.txtPHaedein()->displayedText(), c.line1 + "-02");
            // The field comes filled with the present number, so it is emptied before typing.
            d.txtPNyhaedein()->clear();
            d.txtPNyhaedein()->setFocus();
            korvall::test::typeText(d.txtPNyhaedein(), c.typed);
            d.butBreyta()->click();
        });
        w->butNyhaed()->click();
        settle();
        EXPECT_EQ(user.shown(), 1) << c.name;
        EXPECT_EQ(boxes->texts(), QStringList{"Breyta hæðar og raðnúmeri " + c.line1 + "-02"}) << c.name;
        // The new number is split into floor and unit: K204 goes out as K2 and 04, after the old
        // K1 and 02. The order counts too: 342 follows 190, so the lines read are those after the
        // change.
        EXPECT_EQ(server.requestLines({190, 342}), (QStringList{c.sent, "342\t40\t10020001"})) << c.name;
        EXPECT_EQ(brein()->sprVNot()->value(1, 2), "0102") << c.name;
    }
}

TEST_F(UsageUnitsLines, RefusedRenumberKeepsTheDialogOpen)
{
    frmBRein *w = opna(einingar());
    ASSERT_NE(w, nullptr);
    w->sprVNot()->setActiveCell(4, 1);
    boxes->answer(6);
    server.on(190).result(1).once();
    WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
        // The number is left as the dialog offers it, which is why old and new are both 01;01 in
        // the request.
        d.butBreyta()->click();
        EXPECT_TRUE(d.isVisible());
        // The test must close the dialog itself, since a refused change leaves it open.
        d.butTilbaka()->click();
    });
    server.clearLog();
    w->butNyhaed()->click();
    settle();
    EXPECT_EQ(user.shown(), 1);
    // No 342 after the refusal: nothing changed in the register, so the lines are not read again.
    EXPECT_EQ(server.requestLines({190, 342}), QStringList{"190\t0\t100200;01;01;01;01;01;"});
}

// -- Floor sums kept between saves --------------------------------------------------

// The floors grid as the window shows it ("floor|area|volume|walls" as stored).
QStringList synduHaedir(frmBRein *w)
{
    SpreadGrid *h = w->sprHaed();
    QStringList out;
    // Stops at the first row without a floor name, so spare rows at the end are not listed. It
    // reads value, not text, which gives 70 where the cell shows 70,0.
    for (int r = 1; r <= h->maxRows() && !h->value(1, r).isEmpty(); ++r)
        out << QStringList{h->value(1, r), h->value(2, r), h->value(3, r), h->value(4, r)}.join(u'|');
    return out;
}

// The same from a full count of the usage-unit lines as the grid holds them now.
QStringList taldarHaedir(frmBRein *w)
{
    namespace uu = korvall::usageunits;
    SpreadGrid *g = w->sprVNot();
    QList<uu::Einingarlina> linur;
    for (int r = 1; r <= g->maxRows(); ++r) {
        linur.append({g->value(frmBRein::VN_RYMI, r), g->value(frmBRein::VN_FLATARMAL, r),
                      g->value(frmBRein::VN_RUMMAL, r), g->value(frmBRein::VN_UTVEGGIR, r)});
        // Tested after the append, so the empty new line is handed to the count as well; rows
        // after it are not read.
        if (linur.last().rymi.isEmpty())
            break;
    }
    QStringList out;
    // Writes a floor in the form the grid stores, through summugildi, so both lists can be
    // compared as plain text.
    const auto lina = [&out](const uu::Haed &h) {
        out << QStringList{h.haed, uu::summugildi(h.flatarmal), uu::summugildi(h.rummal), uu::summugildi(h.utveggir)}
                   .join(u'|');
    };
    const QList<uu::Haed> haedir = uu::reiknaHaedir(linur);
    // Carries the same name as the sum line of the floors grid, so it matches that line in the
    // comparison.
    uu::Haed samtals{QStringLiteral(" =")};
    for (const uu::Haed &h : haedir) {
        lina(h);
        samtals.flatarmal += h.flatarmal;
        samtals.rummal += h.rummal;
        samtals.utveggir += h.utveggir;
    }
    // Without floors there is no sum line either, and both lists are empty.
    if (!haedir.isEmpty())
        lina(samtals);
    return out;
}

TEST_F(UsageUnitsLines, FloorSumsKeptBetweenSavesAreThoseOfAFullCount)
{
    const auto eining = [](const char *haed, const char *nr, const char *flatarmal, const char *rummal,
                           const char *utveggir) {
        return Line342(haed, nr).set(6, "1").set(14, "0").staerd(flatarmal, rummal, utveggir);
    };
    // Floor 01 comes in two places on purpose: sums are made for neighbouring lines with the same
    // floor, so the 01 line after 02 forms a floor row of its own.
    frmBRein *w = opna({eining("01", "01", "80.5", "200", "30"), eining("01", "02", "20.2", "50.1", ""),
                        eining("02", "01", "70", "150", "40"), eining("01", "03", "10.1", "30.3", "5")});
    ASSERT_NE(w, nullptr);
    SpreadGrid *g = w->sprVNot();
    sidaMedFokus(0);
    // Compares the kept sums with a full count after every step; where the expected texts are
    // given as well, an error shared by both ways of counting is also caught.
    const auto jafnt = [&](const char *skref, const QStringList &synt = {}) {
        EXPECT_EQ(synduHaedir(w), taldarHaedir(w)) << skref;
        if (!synt.isEmpty()) {
            EXPECT_EQ(haedir(), synt) << skref;
        }
    };
    // A line left after its area is typed, saved when the server takes it.
    const auto flatarmal = [&](int row, const QString &texti, int svar) {
        server.on(421).result(svar).once();
        skrifaOgFara(g, frmBRein::VN_FLATARMAL, row, texti);
        // The last filled line is left upwards, so that the cursor does not come to the empty line
        // below it.
        takki(row < g->maxRows() - 1 ? Qt::Key_Down : Qt::Key_Up);
    };
    const auto nyLina = [&](int row, const QString &rymi, int svar) {
        server.on(421).result(svar).once();
        skrifaOgFara(g, frmBRein::VN_RYMI, row, rymi);
        skrifaOgFara(g, frmBRein::VN_EIGN, row, "1");
        skrifaOgFara(g, frmBRein::VN_FLATARMAL, row, "12");
        takki(Qt::Key_Up);
    };

    // Floor 01 is 80,5 + 20,2 = 100,7 and the lone 01 line after 02 is 10,1; with the 70 of floor
    // 02 the sum is 180,8.
    jafnt("opened", {"01|100,7|250,1|30,0", "02|70,0|150,0|40,0", "01|10,1|30,3|5,0", " =|180,8|430,4|75,0"});

    flatarmal(2, "25,5", 0);
    jafnt("an area saved", {"01|106,0|250,1|30,0", "02|70,0|150,0|40,0", "01|10,1|30,3|5,0", " =|186,1|430,4|75,0"});

    // A refused line keeps what was typed; the next save counts it as a full count does.
    flatarmal(3, "99", 1);
    // The cell holds the typed 99, but the floors still show 70, since sums move when a save is
    // accepted.
    EXPECT_EQ(synduHaedir(w)[1], "02|70|150|40");
    g->setActiveCell(frmBRein::VN_FLATARMAL, 1);
    flatarmal(1, "81", 0);
    // The accepted save of row 1 brings in both changes: 81 + 25,5 = 106,5 for the first floor,
    // and 99 for floor 02 from the line refused before.
    jafnt("after a refused line", {"01|106,5|250,1|30,0", "02|99,0|150,0|40,0", "01|10,1|30,3|5,0",
                                   " =|215,6|430,4|75,0"});

    // The only line of floor 02 deleted: the floor goes and the 01 lines around it meet.
    server.on(579).result(0).once();
    boxes->answer(6);
    dragaIRusl(w, 3);
    // 106,5 + 10,1 = 116,6: with 02 gone the 01 lines are neighbours and make one row.
    jafnt("a floor emptied", {"01|116,6|280,4|35,0", " =|116,6|280,4|35,0"});
    sidaMedFokus(0);

    // A new line refused under one floor and saved under another.
    nyLina(4, "0501", 1);
    // The refused 0501 line adds no floor: one floor row and the sum line remain.
    EXPECT_EQ(synduHaedir(w).size(), 2);
    g->setActiveCell(frmBRein::VN_RYMI, 4);
    server.on(421).result(0).once();
    // The key can still be typed over because the refused save did not lock it. Floor 05 must
    // leave no trace, and the area of 12 must count once, under 03.
    skrifaOgFara(g, frmBRein::VN_RYMI, 4, "0302");
    takki(Qt::Key_Up);
    jafnt("a line moved to another floor", {"01|116,6|280,4|35,0", "03|12,0|0,0|0,0", " =|128,6|280,4|35,0"});

    // A line put in between splits a floor.
    boxes->answer(6);
    g->setActiveCell(frmBRein::VN_EIGN, 2);
    w->butNylina()->click();
    settle();
    nyLina(2, "0201", 0);
    // The new 02 line parts the 01 lines again: 81 before it, 25,5 + 10,1 = 35,6 after it.
    jafnt("a line put in", {"01|81,0|200,0|30,0", "02|12,0|0,0|0,0", "01|35,6|80,4|5,0", "03|12,0|0,0|0,0",
                            " =|140,6|280,4|35,0"});

    // Renumbered: the window reads its lines again, and a later save counts from them.
    g->setActiveCell(frmBRein::VN_EIGN, 4);
    boxes->answer(6);
    // These lines are what the window reads after the change, so the sums that follow rest on this
    // reply: floor 02 becomes 12 + 25,5 = 37,5.
    serve342({eining("01", "01", "81", "200", "30"), eining("02", "01", "12", "", ""),
              eining("02", "02", "25.5", "50.1", ""), eining("01", "03", "10.1", "30.3", "5"),
              eining("03", "02", "12", "", "")});
    server.on(190).result(0).once();
    WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
        d.txtPNyhaedein()->clear();
        d.txtPNyhaedein()->setFocus();
        korvall::test::typeText(d.txtPNyhaedein(), "0202");
        d.butBreyta()->click();
    });
    w->butNyhaed()->click();
    settle();
    ASSERT_EQ(user.shown(), 1);
    jafnt("renumbered", {"01|81,0|200,0|30,0", "02|37,5|50,1|0,0", "01|10,1|30,3|5,0", "03|12,0|0,0|0,0",
                         " =|140,6|280,4|35,0"});
    sidaMedFokus(0);
    flatarmal(3, "30", 0);
    jafnt("saved after renumbering", {"01|81,0|200,0|30,0", "02|42,0|50,1|0,0", "01|10,1|30,3|5,0",
                                      "03|12,0|0,0|0,0", " =|145,1|280,4|35,0"});
}

TEST_F(UsageUnitsLines, FloorSumsOfMeasuresTheQuickReadingRefusesAreThoseOfAFullCount)
{
    // Measures as the server may send them: more places than the cell keeps, below its
    // least, above its most, not a number, a decimal comma. The floors shown as the
    // window opens count each as the grid stores it.
    const struct
    {
        const char *haed, *flatarmal, *rummal, *utveggir;
    } einingar[] = {
        {"01", "12.55", "200", "30"},  {"01", "-5", "50.1", "7.25"}, {"02", "abc", "1.2.3", "5"},
        {"02", "80.5", "99999.95", ""}, {"02", "1,5", "1234567", "0.04"},
    };
    QList<Line342> linur;
    // Units are numbered on through both floors, 01 to 05, so no two lines share a key.
    for (const auto &e : einingar)
        linur << Line342(e.haed, QString::number(linur.size() + 1).rightJustified(2, u'0'))
                     .set(6, "1")
                     .set(14, "0")
                     .staerd(e.flatarmal, e.rummal, e.utveggir);
    frmBRein *w = opna(linur);
    ASSERT_NE(w, nullptr);
    // Floors 01 and 02 and the sum line. A wrong measure must not make its line or floor drop out.
    EXPECT_EQ(synduHaedir(w).size(), 3);
    // The expected sums are counted from the grid's stored values, so the test holds no figures of
    // its own for how an odd measure is read.
    EXPECT_EQ(synduHaedir(w), taldarHaedir(w));
}

} // namespace

// A pick another window asked for and left behind (the link-record window's class
// picker leaves gValidKodi at 1: that window reads its own field). Back in this window,
// the focus coming to the usage-unit grid takes nothing of it, and the lines moved
// through and left save nothing: nobody changed them.
TEST_F(UsageUnitsLines, APickOfAnotherWindowMarksNoLine)
{
    server.on(421).result(0);
    SpreadGrid *g = opnaSidu();
    ASSERT_NE(g, nullptr);
    g->setActiveCell(8, 1);
    QMdiArea *mdi = dud->mdiArea();
    QMdiSubWindow *rein = mdi->activeSubWindow();
    ASSERT_EQ(rein->widget(), brein());
    // A plain line edit serves as the other window; all the test needs is that the focus truly
    // leaves this one.
    QMdiSubWindow *other = mdi->addSubWindow(new QLineEdit);
    other->show();
    mdi->setActiveSubWindow(other);
    other->widget()->setFocus(Qt::MouseFocusReason);
    settle();
    // Set while the other window is active, as a pick made there and never collected.
    gValidKodi = 1;
    gValidTexti = QStringLiteral("Íbúðarhús");

    // The window brought back by its frame, the focus on a button of its page, then the
    // grid.
    mdi->setActiveSubWindow(rein);
    // The focus is parked on a button, so the click below is the moment the grid receives it,
    // which is when a waiting pick could be taken.
    brein()->butNylina()->setFocus(Qt::MouseFocusReason);
    settle();
    server.clearLog();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(8, 1).center());
    settle();
    ASSERT_EQ(QApplication::focusWidget(), g);
    // Down, Down, Up leaves rows 1, 2 and 3 in turn, so a mark wrongly set on any of them would
    // bring a 421.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        takki(k);
    // Changing the page leaves the current line as well, the last chance for an unwanted save.
    sida(1);
    EXPECT_EQ(sentLines(421), QStringList());
    EXPECT_EQ(gLinaBreytt, 0);
    // These are shared by the whole program, so they are put back for the tests that run after
    // this one.
    gValidKodi = 0;
    gValidTexti.clear();
}
