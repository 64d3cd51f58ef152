/*
 * Checks how a code table fetched with request 315 becomes the items of a combo, a list box or a
 * grid's combo cells. The tests give the fixture's server the records for a table name, call the
 * filling routine and compare the resulting texts and numbers, adding boxes, request lines or the
 * log where these matter. An empty table, a failed request and a code too large all return false,
 * but differ in what is reported: nothing, a box and a log line, or a log line alone.
 */
#include "ansi.h"
#include "boxes.h"
#include "faerslur.h"
#include "kodalisti.h"
#include "linkfixture.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>

using korvall::ItemDataRole;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class CodeLists : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gRofiDebug = -1;
    }
    // Converts the bytes with fromAnsi() because the log is not UTF-8; Icelandic letters in the
    // expected lines would not match otherwise. A log that cannot be opened reads as empty.
    QString log() const
    {
        QFile f(tmp.filePath("BGLOG.TXT"));
        f.open(QIODevice::ReadOnly);
        return korvall::fromAnsi(f.readAll());
    }
    BoxAnswers boxes;
};

// Brings combo and list box items to one form, so the same expected list serves both.
struct Item
{
    QString text;
    int data;
    bool operator==(const Item &o) const { return text == o.text && data == o.data; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Item. A
// failure then prints "1: Íbúð"/1 instead of raw bytes.
void PrintTo(const Item &i, std::ostream *os)
{
    *os << '"' << i.text.toStdString() << "\"/" << i.data;
}

// An item without a data number reads as 0 here, the same as one whose number is 0.
QList<Item> itemsOf(const QComboBox &c)
{
    QList<Item> out;
    for (int i = 0; i < c.count(); ++i)
        out.append({c.itemText(i), c.itemData(i).toInt()});
    return out;
}

QList<Item> itemsOf(const QListWidget &l)
{
    QList<Item> out;
    for (int i = 0; i < l.count(); ++i)
        out.append({l.item(i)->text(), l.item(i)->data(ItemDataRole).toInt()});
    return out;
}

} // namespace

TEST_F(CodeLists, FillsItemsWithTheirDataNumbers)
{
    struct Case
    {
        const char *name;
        QStringList reply;
        // Counts the record's fields from 1, the code being field 1; 0 leaves the text out.
        int textField;
        int blankFirst;
        bool result;
        QList<Item> items;
    };
    // A numeric code is its own data number; a letter gets its position in the list, counted from
    // 0. So B as the third record gets 2, and with a blank in front A gets 1. An empty table
    // returns false, yet the blank asked for is still added.
    const Case cases[] = {
        {"numeric codes", {"1;Íbúð;x;", "20;Skrifstofa;", "300;Þjónusta;"}, 2, 0, true,
         {{"1: Íbúð", 1}, {"20: Skrifstofa", 20}, {"300: Þjónusta", 300}}},
        {"blank first", {"1;Íbúð;", "20;Skrifstofa;"}, 2, 1, true,
         {{" ", 0}, {"1: Íbúð", 1}, {"20: Skrifstofa", 20}}},
        {"letters get their position", {"A;Alfa;", "7;Sjö;", "B;Beta;"}, 2, 0, true,
         {{"A: Alfa", 0}, {"7: Sjö", 7}, {"B: Beta", 2}}},
        {"letters after a blank count from 1", {"A;Alfa;", "B;Beta;"}, 2, 1, true,
         {{" ", 0}, {"A: Alfa", 1}, {"B: Beta", 2}}},
        {"text field 0 gives the code alone", {"1;Lóð;", "2;Land;"}, 0, 0, true, {{"1", 1}, {"2", 2}}},
        {"another text field", {"1;Lóð;Lóðir;"}, 3, 0, true, {{"1: Lóðir", 1}}},
        {"a duplicate code is kept twice", {"5;Fimm;", "5;Aftur fimm;"}, 2, 0, true,
         {{"5: Fimm", 5}, {"5: Aftur fimm", 5}}},
        {"blanks around fields", {" 12 ; Tólf ;"}, 2, 0, true, {{"12: Tólf", 12}}},
        {"empty table", {}, 2, 0, false, {}},
        {"empty table with a blank", {}, 2, 1, false, {{" ", 0}}},
    };
    for (const Case &c : cases) {
        // Drops the rule of the case before, which matches the same table name.
        server.clearRules();
        server.on(315, "BYGGEFNI;").reply(c.reply);
        QComboBox combo;
        // The old item must be gone afterwards: filling replaces the content, even when the table
        // is empty.
        combo.addItem("stale");
        EXPECT_EQ(FyllaKodalista(&combo, "BYGGEFNI", c.textField, c.blankFirst), c.result) << c.name;
        EXPECT_EQ(itemsOf(combo), c.items) << c.name;

        QListWidget list;
        list.addItem("stale");
        EXPECT_EQ(FyllaKodalista(&list, "BYGGEFNI", c.textField, c.blankFirst), c.result) << c.name;
        EXPECT_EQ(itemsOf(list), c.items) << c.name;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CodeLists, AsksTheServerEveryTime)
{
    // This rule answers one request and the next rule takes over with two records, so a list kept
    // from the first call would show as a count of 1.
    server.on(315, "NOTKUN;").reply({"1;Íbúð;"}).once();
    server.on(315, "NOTKUN;").reply({"1;Íbúð;", "2;Bílskúr;"});
    QComboBox combo;
    ASSERT_TRUE(FyllaKodalista(&combo, Kodatafla::NOTKUN, 2, 0));
    EXPECT_EQ(combo.count(), 1);
    ASSERT_TRUE(FyllaKodalista(&combo, Kodatafla::NOTKUN, 2, 0));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(server.requestLines(), QStringList({"315\t40\tNOTKUN;", "315\t40\tNOTKUN;"}));
    EXPECT_TRUE(log().contains("Tókst að finna (NOTKUN)"));
}

TEST_F(CodeLists, AFailedRequestShowsACriticalBox)
{
    server.on(315).sql(100);
    QComboBox combo;
    // The blank asked for stays in the combo although the request fails. An empty table, by
    // contrast, gives false without a box.
    EXPECT_FALSE(FyllaKodalista(&combo, "TIMABIL", 2, 1));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Tókst ekki að sækja kóða TIMABIL");
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(itemsOf(combo), QList<Item>({{" ", 0}}));
    EXPECT_TRUE(log().contains("Tókst ekki að sækja kóða TIMABIL"));
}

TEST_F(CodeLists, ACodeTooLargeStopsTheListWithoutABox)
{
    // 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647. The list keeps
    // what came before it, and the record after it is never added.
    server.on(315, "GERDLODAR;").reply({"1;Lóð;", "99999999999;Of stórt;", "3;Aldrei;"});
    QComboBox combo;
    EXPECT_FALSE(FyllaKodalista(&combo, "GERDLODAR", 2, 0));
    EXPECT_EQ(itemsOf(combo), QList<Item>({{"1: Lóð", 1}}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(log().contains("það kom upp villa Overflow við að finna (GERDLODAR)"));
}

TEST_F(CodeLists, TheBuildingStageComboEndsWithAnEmptyItem)
{
    // The first rule serves one call; the second has no records and stands for an empty table. The
    // extra item comes last and has empty text, unlike the " " put first by blankFirst.
    server.on(315, "TBSTIG;").reply({"1;Byggingarleyfi;", "4;Fokhelt;"}).once();
    server.on(315, "TBSTIG;");
    QComboBox combo;
    FyllaByggingarstig(&combo);
    EXPECT_EQ(itemsOf(combo), QList<Item>({{"1: Byggingarleyfi", 1}, {"4: Fokhelt", 4}, {"", 0}}));
    // An empty table leaves the single empty item.
    FyllaByggingarstig(&combo);
    EXPECT_EQ(itemsOf(combo), QList<Item>({{"", 0}}));
    EXPECT_EQ(server.requestLines(), QStringList({"315\t40\tTBSTIG;", "315\t40\tTBSTIG;"}));
}

TEST_F(CodeLists, FillsAGridComboCellAsAPlainCombo)
{
    server.on(315, "BSTIG2;").reply({"1;Byggingarleyfi;", "4;Fokhelt;"});
    korvall::SpreadGrid grid;
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    // Column 2 starts as text so that filling row 3 alone can be seen to leave row 1 as it was.
    grid.setColumnFormat(2, korvall::CellFormat::text(10));
    // One cell.
    ASSERT_TRUE(FyllaKodalista(&grid, 2, 3, "BSTIG2", 2, 1));
    EXPECT_EQ(grid.format(2, 3).kind, korvall::CellKind::Combo);
    EXPECT_EQ(grid.format(2, 3).items, QStringList({" ", "1: Byggingarleyfi", "4: Fokhelt"}));
    EXPECT_EQ(grid.format(2, 1).kind, korvall::CellKind::Text);
    // The index counts from 0 and includes the blank, so 2 is "4: Fokhelt".
    EXPECT_TRUE(grid.setComboIndex(2, 3, 2));
    EXPECT_EQ(grid.text(2, 3), "4: Fokhelt");
    // A whole column.
    ASSERT_TRUE(FyllaKodalista(&grid, 4, -1, "BSTIG2", 2, 0));
    // Row -1 stood for the whole column, so all three rows must have the items.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid.format(4, row).items, QStringList({"1: Byggingarleyfi", "4: Fokhelt"}));
    // Column 5 is outside the grid's four; the call fails before asking the server, and the
    // request count stays at 2.
    EXPECT_FALSE(FyllaKodalista(&grid, 5, 1, "BSTIG2", 2, 0));
    EXPECT_EQ(server.requestLines().size(), 2);
}
