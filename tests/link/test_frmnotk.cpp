/*
 * Drives the shared list picker through its three uses: usages, settlements and code-table lines.
 * The fixture scripts the fake server's replies and sets the result globals to marker values; a
 * test then names a target, registers what the user will do and calls a filler that shows the
 * picker modally. Since the filler returns only when the picker has closed, the target and the
 * user's act must be in place before the call, and the results are read after it. Two further
 * groups check without a window how a line is split into its parts and how a target takes the
 * code.
 */
#include "boxes.h"
#include "typing.h"
#include "faerslur.h"
#include "frmnotk.h"
#include "kodalisti.h"
#include "linkfixture.h"
#include "mathead.h"
#include "maskededit.h"
#include "messages.h"
#include "pickerlists.h"
#include "spreadgrid.h"
#include "nothingcut.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using korvall::SpreadGrid;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Acts on the picker once it shows modally, as the user at the screen would. The
// act must close it; one left open fails the test and is closed.
class WhenPickerShows
{
public:
    // Looks for the picker every 5 ms. The ticks arrive inside the event loop that the modal
    // picker runs, which is how the act gets to work while the test itself is blocked. The
    // connection captures this object, so it has to outlive the call that shows the picker.
    explicit WhenPickerShows(std::function<void(frmNotk &)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *picker = qobject_cast<frmNotk *>(QApplication::activeModalWidget());
            // Until a frmNotk is the active modal window the cast gives null, and the timer simply
            // tries again.
            if (!picker)
                return;
            // Stopped before the act, since the act may let events run and another tick would then
            // start it a second time.
            m_timer.stop();
            m_shown = true;
            m_act(*picker);
            if (picker->isVisible()) {
                ADD_FAILURE() << "the picker stayed open";
                // Closing the picker lets the blocked call return, so a forgotten close is
                // reported as a failure instead of hanging the run.
                picker->reject();
            }
        });
        m_timer.start();
    }
    // False means that no modal picker was seen, which the failure tests rely on.
    bool shown() const { return m_shown; }

private:
    std::function<void(frmNotk &)> m_act;
    QTimer m_timer;
    bool m_shown = false;
};

// Gives the texts exactly as listed, padding included, so comparisons also cover the spaces after
// a usage name.
QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Finds the first item with this beginning, or null when there is none, so the tests need not know
// row numbers.
QListWidgetItem *itemStarting(QListWidget *list, const QString &start)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    }
    return nullptr;
}

// Sets the target and the three result variables to known values before each test. What still
// reads -7 or "fyrra" after a picker closes was not written.
class Picker : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gVidtakandi = PickerTarget();
        gValidKodi = -7;
        gValidTexti = "fyrra";
        gValidByggd = "fyrra";
        // A usage line has no separators: the first three characters are the code and the rest is
        // the name, with or without padding.
        server.on(170, "100;999;").reply({"070Kjallari", "200Íbúðarhús           ", "210Sumarhús",
                                          "230Gripahús"});
        // A settlement line holds the municipality, the number within it and the name:
        // "1000;01;Kópavogur;" is listed as "1000-01 :Kópavogur". Municipality 1000 has two lines,
        // so a list narrowed to it differs from the full one.
        server.on(167, "").reply({"0000;00;Óskráð;", "1000;01;Kópavogur;", "1000;02;Kórar;",
                                  "1400;01;Hafnarfjörður;"});
    }
    void TearDown() override
    {
        gVidtakandi = PickerTarget();
        LinkTest::TearDown();
    }
    BoxAnswers boxes;
};

} // namespace

TEST_F(Picker, TypingFindsAUsageAndEnterWritesIt)
{
    QLineEdit edit("stale");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) {
        EXPECT_EQ(p.windowTitle(), "Listi yfir notkun");
        EXPECT_EQ(p.tag(), "Notkun");
        // The button that fetches the full list has a use only for settlements, so it is off for
        // usages.
        EXPECT_FALSE(p.butMeira()->isEnabled());
        EXPECT_EQ(itemTexts(p.lstNotk()),
                  QStringList({"070\tKjallari              ", "200\tÍbúðarhús             ",
                               "210\tSumarhús              ", "230\tGripahús              "}));
        korvall::test::expectNothingCut(&p);
        // The list searches by what is typed: "2" alone would stop at 200, and "21" moves on to
        // 210.
        QTest::keyClicks(p.lstNotk(), "21");
        QTest::keyClick(p.lstNotk(), Qt::Key_Return);
    });
    // The two numbers go into the request as "100;999;", and the last argument is the row where
    // the usages are inserted.
    SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
    EXPECT_TRUE(user.shown());
    EXPECT_EQ(edit.text(), "210");
    // For usages gValidKodi holds the code itself, and the name is stored without its padding.
    EXPECT_EQ(gValidKodi, 210);
    EXPECT_EQ(gValidTexti, "Sumarhús");
    EXPECT_EQ(server.requestLines(), QStringList({"170\t40\t100;999;"}));
}

TEST_F(Picker, ADoubleClickWritesTheCodeWithoutLeadingZeros)
{
    QLineEdit edit("stale");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) { korvall::test::doubleClickItem(p.lstNotk(), itemStarting(p.lstNotk(), "070")); });
    SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
    // The code passes through a number on its way to the target: "070" becomes 70 and is written
    // as "70".
    EXPECT_EQ(edit.text(), "70");
    EXPECT_EQ(gValidKodi, 70);
    EXPECT_EQ(gValidTexti, "Kjallari");
}

TEST_F(Picker, UsageItemsGoInFromTheStartIndex)
{
    QLineEdit edit;
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    // Two items are already in the list when the filler runs. Inserting from index 1 puts the four
    // usages between them, which makes 1 + 4 + 1 = 6 rows.
    picker.lstNotk()->addItems({"fyrst", "síðast"});
    QStringList seen;
    WhenPickerShows user([&seen](frmNotk &p) {
        seen = itemTexts(p.lstNotk());
        p.Command1()->click();
    });
    SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 1);
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen.first(), "fyrst");
    EXPECT_TRUE(seen[1].startsWith("070\t"));
    EXPECT_EQ(seen.last(), "síðast");
}

TEST_F(Picker, CancelAndEscWriteNothing)
{
    // Both acts select a row first, so the test tells leaving the picker apart from having nothing
    // selected.
    const std::function<void(frmNotk &)> acts[] = {
        [](frmNotk &p) {
            p.lstNotk()->setCurrentRow(1);
            p.Command1()->click();
        },
        [](frmNotk &p) {
            p.lstNotk()->setCurrentRow(1);
            QTest::keyClick(p.lstNotk(), Qt::Key_Escape);
        },
    };
    for (const auto &act : acts) {
        QLineEdit edit("óbreytt");
        gVidtakandi = PickerTarget::control(&edit);
        frmNotk picker;
        WhenPickerShows user(act);
        SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
        EXPECT_TRUE(user.shown());
        EXPECT_EQ(edit.text(), "óbreytt");
        EXPECT_EQ(gValidKodi, -7);
        EXPECT_EQ(gValidTexti, "fyrra");
    }
}

TEST_F(Picker, EnterWithNoLineChosenWritesNothing)
{
    QLineEdit edit("óbreytt");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) {
        // Enter without a current line must neither choose nor close, so the act still has to
        // close the picker itself.
        QTest::keyClick(p.lstNotk(), Qt::Key_Return);
        EXPECT_TRUE(p.isVisible());
        p.Command1()->click();
    });
    SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
    EXPECT_EQ(edit.text(), "óbreytt");
    EXPECT_EQ(gValidKodi, -7);
}

TEST_F(Picker, AFailedUsageListShowsNoPicker)
{
    // The fixture's good replies are removed first, so that the failing rule is the one that
    // answers.
    server.clearRules();
    server.on(170).sql(100);
    QLineEdit edit("óbreytt");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) { p.reject(); });
    SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
    // Gives the 5 ms timer time for several ticks. Without the wait, shown() could be false merely
    // because the timer had not fired yet.
    QTest::qWait(30);
    EXPECT_FALSE(user.shown());
    EXPECT_EQ(edit.text(), "óbreytt");
    // An SQL code of 100 on the usage list is reported in the status line alone, with no message
    // box.
    EXPECT_EQ(korvall::statusLineText(), "Fann ekki færslu");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Picker, ALinkFailureShowsTheLibrarysText)
{
    server.clearRules();
    server.on(167).linkFail("Tengingin rofnaði hjá þjóni");
    QLineEdit edit("óbreytt");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) { p.reject(); });
    VeljaByggd(picker.lstNotk(), "");
    QTest::qWait(30);
    EXPECT_FALSE(user.shown());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, 64);
    // The box must show the text held in gVilluBod. The check that follows rules out a match
    // between two empty texts.
    EXPECT_EQ(boxes.last().text, gVilluBod);
    EXPECT_FALSE(gVilluBod.isEmpty());
    EXPECT_EQ(edit.text(), "óbreytt");
}

TEST_F(Picker, TheSettlementsOfTheCurrentMunicipalityWithItsLineSelected)
{
    korvall::MaskedEdit edit("9999-99");
    // The field is filled through its mask, and what it displays, "1000-01", is what the filler is
    // given below.
    edit.setFieldText("1000-01");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) {
        EXPECT_EQ(p.windowTitle(), "Listi yfir sveitarfélög/byggðir");
        EXPECT_EQ(p.tag(), "Byggdir");
        EXPECT_EQ(p.butMeira()->toolTip(), "Sækja allt");
        EXPECT_EQ(itemTexts(p.lstNotk()), QStringList({"1000-01 :Kópavogur", "1000-02 :Kórar"}));
        // The match on the first line is selected like any other.
        ASSERT_EQ(p.lstNotk()->selectedItems().size(), 1);
        EXPECT_EQ(p.lstNotk()->currentRow(), 0);
        // Row 0 starts as the current line, so one step down reaches 1000-02 and Enter takes it.
        QTest::keyClick(p.lstNotk(), Qt::Key_Down);
        QTest::keyClick(p.lstNotk(), Qt::Key_Return);
    });
    VeljaByggd(picker.lstNotk(), edit.displayedText());
    EXPECT_EQ(edit.displayedText(), "1000-02");
    // A settlement's key goes into gValidByggd as text. It is not a plain number, so gValidKodi
    // keeps its marker.
    EXPECT_EQ(gValidByggd, "1000-02");
    EXPECT_EQ(gValidTexti, "Kórar");
    EXPECT_EQ(gValidKodi, -7);
    // The request carries no municipality and the reply holds them all, so the narrowing to 1000
    // is done after the reply has come.
    EXPECT_EQ(server.requestLines(), QStringList({"167\t40\t"}));
}

TEST_F(Picker, MeiraListsEveryMunicipalityAndStaysOpen)
{
    QLineEdit edit("óbreytt");
    gVidtakandi = PickerTarget::control(&edit);
    frmNotk picker;
    WhenPickerShows user([](frmNotk &p) {
        EXPECT_EQ(p.lstNotk()->count(), 1);
        // Fetches the list again and replaces the single line for 1400 with all four. The picker
        // stays open, and nothing is selected although the current settlement is among them.
        QTest::mouseClick(p.butMeira(), Qt::LeftButton);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(itemTexts(p.lstNotk()), QStringList({"0000-00 :Óskráð", "1000-01 :Kópavogur",
                                                       "1000-02 :Kórar", "1400-01 :Hafnarfjörður"}));
        EXPECT_TRUE(p.lstNotk()->selectedItems().isEmpty());
        korvall::test::doubleClickItem(p.lstNotk(), p.lstNotk()->item(3));
    });
    VeljaByggd(picker.lstNotk(), "1400-01");
    EXPECT_EQ(edit.text(), "1400-01");
    EXPECT_EQ(gValidTexti, "Hafnarfjörður");
    // The second request comes from the button, which asks the server anew.
    EXPECT_EQ(server.requestLines(), QStringList({"167\t40\t", "167\t40\t"}));
}

TEST_F(Picker, ACodeTableLineIsWrittenAsItsCodeStands)
{
    server.on(315, "MHLGERD;").reply({"A1;Aðalbygging;", "2;Bílskúr;"});
    QComboBox combo;
    combo.setEditable(true);
    gVidtakandi = PickerTarget::control(&combo);
    // Made on the heap because the window deletes itself on closing. It is shown without blocking,
    // so the test acts on it directly and needs no timer.
    auto *picker = new frmNotk;
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmNotk> alive(picker);
    ASSERT_TRUE(FyllaKodalista(picker->lstNotk(), "MHLGERD", 2, 1));
    picker->butMeira()->setEnabled(false);
    picker->show();
    EXPECT_EQ(picker->tag(), "vg");
    EXPECT_EQ(itemTexts(picker->lstNotk()), QStringList({" ", "A1: Aðalbygging", "2: Bílskúr"}));
    // Row 0 is the blank line that the filler puts first, so row 1 is the code "A1".
    picker->lstNotk()->setCurrentRow(1);
    QTest::keyClick(picker->lstNotk(), Qt::Key_Enter);
    EXPECT_EQ(combo.currentText(), "A1");
    // "A1" is not a number and gives 0, while the target still gets the code as it stands.
    EXPECT_EQ(gValidKodi, 0);
    EXPECT_EQ(gValidTexti, "Aðalbygging");
    QTest::qWait(1);
    // Deleting on close only posts the deletion. No event loop is there to carry it out at this
    // level, so it is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(PickerChoice, WhatALineGives)
{
    // A line gives a number for gValidKodi or a settlement key, never both. The flag setsCode says
    // whether the number is to be stored, which keeps a settlement's 0 from being taken for a
    // code.
    struct Case
    {
        QString line;
        bool settlement;
        bool setsCode;
        int code;
        QString text, key, written;
    };
    // The number and the written text can differ: "070" gives 70 and writes "70", while "A1" gives
    // 0 and writes "A1". A blank line gives 0 and writes an empty text.
    const Case cases[] = {
        {"070\tKjallari              ", false, true, 70, "Kjallari", "", "70"},
        {"12: Tólf", false, true, 12, "Tólf", "", "12"},
        {"A1: Texti", false, true, 0, "Texti", "", "A1"},
        {" : ", false, true, 0, "", "", ""},
        {" ", false, true, 0, "", "", ""},
        // A usage text holding ":" reads as a code-table line: the code still comes
        // from before the colon, the text only from after it.
        {"300\tSkóli: grunnskóli     ", false, true, 300, "grunnskóli", "", "300"},
        {"1000-01 :Kópavogur", true, false, 0, "Kópavogur", "1000-01", "1000-01"},
    };
    for (const Case &c : cases) {
        const PickerChoice p = korvall::pickerChoice(c.line, c.settlement);
        EXPECT_EQ(p.setsCode, c.setsCode) << c.line.toStdString();
        EXPECT_EQ(p.code, c.code) << c.line.toStdString();
        EXPECT_EQ(p.text, c.text) << c.line.toStdString();
        EXPECT_EQ(p.settlementKey, c.key) << c.line.toStdString();
        EXPECT_EQ(p.written, c.written) << c.line.toStdString();
    }
}

TEST(PickerTargetWrite, EachKindOfControlTakesTheCode)
{
    QLineEdit edit;
    QLabel label;
    // This combo box is not editable, so it can only select an item it already has. "12" picks
    // "12: Tólf" by its code and passes over "1: Einn"; "99" matches nothing, is refused and
    // leaves the selection as it was.
    QComboBox fixed;
    fixed.addItems({"1: Einn", "12: Tólf"});
    korvall::MaskedEdit masked("9999-99");
    QWidget plain;
    EXPECT_TRUE(PickerTarget::control(&edit).write("12"));
    EXPECT_EQ(edit.text(), "12");
    EXPECT_TRUE(PickerTarget::control(&label).write("12"));
    EXPECT_EQ(label.text(), "12");
    EXPECT_TRUE(PickerTarget::control(&fixed).write("12"));
    EXPECT_EQ(fixed.currentText(), "12: Tólf");
    EXPECT_FALSE(PickerTarget::control(&fixed).write("99"));
    EXPECT_EQ(fixed.currentText(), "12: Tólf");
    EXPECT_TRUE(PickerTarget::control(&masked).write("1000-01"));
    // The dash belongs to the mask, so "1000-01" is held as the six digits "100001".
    EXPECT_EQ(masked.unformattedText(), "100001");
    EXPECT_FALSE(PickerTarget::control(&plain).write("1"));
    EXPECT_FALSE(PickerTarget().write("1"));
    // A target may outlive its control. Once the control is deleted the target counts as empty,
    // and a write reports failure instead of touching the dead widget.
    auto *gone = new QLineEdit;
    const PickerTarget target = PickerTarget::control(gone);
    delete gone;
    EXPECT_TRUE(target.isNone());
    EXPECT_FALSE(target.write("1"));
}

TEST_F(Picker, EnterAndDoubleClickBothWriteIntoTheNamedGridCell)
{
    enum class How { Enter, DoubleClick };
    for (How how : {How::Enter, How::DoubleClick}) {
        SpreadGrid grid;
        grid.setMaxCols(8);
        grid.setMaxRows(5);
        grid.setActiveCell(6, 2);
        // The cell is fixed here as column 6, row 2, and does not follow the grid's cursor
        // afterwards. That is why the code must land in it and the cell that becomes active later
        // stays empty.
        gVidtakandi = PickerTarget::activeCell(&grid);
        frmNotk picker;
        WhenPickerShows user([&grid, how](frmNotk &p) {
            // The grid's cursor moves on while the picker is open.
            grid.setActiveCell(3, 4);
            QListWidgetItem *item = itemStarting(p.lstNotk(), "230");
            if (how == How::Enter) {
                p.lstNotk()->setCurrentItem(item);
                QTest::keyClick(p.lstNotk(), Qt::Key_Return);
            } else {
                korvall::test::doubleClickItem(p.lstNotk(), item);
            }
        });
        SaekjaNotkunarlista(picker.lstNotk(), 100, 999, 0);
        EXPECT_EQ(grid.text(6, 2), "230");
        EXPECT_EQ(grid.text(3, 4), "");
        EXPECT_EQ(gValidTexti, "Gripahús");
    }
}

TEST_F(Picker, AGridCellTargetOutsideTheGridWritesNothing)
{
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    // Cells count from 1, so in a grid of two by two both 3 and 0 are outside and the write is
    // refused. The corner cell 2, 2 is the last one that takes a value.
    EXPECT_FALSE(PickerTarget::cell(&grid, 3, 1).write("1"));
    EXPECT_FALSE(PickerTarget::cell(&grid, 1, 0).write("1"));
    EXPECT_TRUE(PickerTarget::cell(&grid, 2, 2).write("1"));
    EXPECT_EQ(grid.text(2, 2), "1");
}
