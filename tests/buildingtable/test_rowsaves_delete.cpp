// Alt+D in the building table's grids: the delete statements (611) each grid sends, a
// refused first delete, and keys that may not reach a statement. Building part 01 of land 125200.
#include "boxes.h"
#include "frame.h"
#include "linkfixture.h"
#include "rowsdelete.h"
#include "statusline.h"
#include "textprinters.h"

#include <ostream>

using namespace korvall::buildingtable;

namespace {

const QString kDeleteLandnr = QStringLiteral("125200");
const QString kDeleteMhl = QStringLiteral("01");
// The condition shared by the tmat tables, with its leading blank. The land number stands bare and
// the part in quotes. The einath statement has two blanks before its Where, so the tests write
// that one out in full.
const QString kWhere = QStringLiteral(" Where landnr = 125200 and mhlnr = '01'");

QString sql(const QString &statement)
{
    // Puts the request code and its 0 in front, so that the cases show just the statement text.
    return QStringLiteral("611\t0\t") + statement;
}

// Opens the link and empties the log and the status line, so that what a test reads there comes
// from its own deletes. No acting user is set, as the statements carry none.
class BuildingTableRowsDelete : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    korvall::test::BoxAnswers boxes;
};

} // namespace

// A space key is cut after its first two characters: "01001" gives floor 01 and unit 001, "0102"
// gives 01 and 02. Without a key, tmat:brein is asked for '99' and '99' but tmat:rlys for empty
// values, so the two statements of one row can differ in their keys.
TEST_F(BuildingTableRowsDelete, EachGridSendsItsStatements)
{
    server.on(FRAMKVAEMA_SQL).result(0);
    const struct
    {
        const char *name;
        Grid grid;
        // Just the leading cells that the delete reads are given, in the grid's column order.
        QStringList cells;
        // The order counts: a row kept in several tables is deleted from tmat:brein before
        // tmat:rlys, or from tmat:bbygg, tmat:blys and tmat:bsaga in turn.
        QStringList sent;
        // Tells whether the row may leave the grid, which is not the same as whether something was
        // sent. A comment without a line number was never stored, so it is removed with no
        // request; an empty row sends nothing and stays.
        bool removed;
    } cases[] = {
        {"floor", Grid::Haed, {"01", "Jarðhæð"}, {sql("Delete from tmat:haedir" + kWhere + " and haed = '01'")}, true},
        {"the part's own row 1", Grid::Haed, {"", "Matshluti"},
         {sql("Delete from tmat:haedir" + kWhere + " and haed = ''")}, true},
        {"an empty floor row", Grid::Haed, {"", " "}, {}, false},
        {"space", Grid::Einingar, {"A", "01001", "Íbúð", " U "},
         {sql("Delete from tmat:brein" + kWhere + " and haed = '01' and ein = '001' and flokkun = 'U'"),
          sql("Delete from tmat:rlys" + kWhere + " and haed = '01' and ein = '001'")},
         true},
        {"space without a number", Grid::Einingar, {"A", "", "Geymsla", "N"},
         {sql("Delete from tmat:brein" + kWhere + " and haed = '99' and ein = '99' and flokkun = 'N'"),
          sql("Delete from tmat:rlys" + kWhere + " and haed = '' and ein = ''")},
         true},
        {"comment", Grid::Ath, {"Gluggar endurnýjaðir", "12"},
         {sql("Delete from einath  Where landnr = 125200 and mhlnr = '01' and lina = 12")}, true},
        {"comment never stored: no line number", Grid::Ath, {"Óvistað", ""}, {}, true},
        {"the empty last comment row", Grid::Ath, {"  ", ""}, {}, false},
        {"structures", Grid::Mannv, {"Matshluti", "310"},
         {sql("Delete from tmat:bbygg" + kWhere), sql("Delete from tmat:blys" + kWhere),
          sql("Delete from tmat:bsaga" + kWhere)},
         true},
        {"structures row without text", Grid::Mannv, {"", "310"}, {}, false},
        {"share: trailing blanks off the common space", Grid::Sumir, {"01", "0102", "Íbúð", "0001  "},
         {sql("Delete from tmat:sstengi" + kWhere + " and haed = '01' and ein = '02' and eign = '0001'")}, true},
        {"share without a space number", Grid::Sumir, {"01", "", "", "0001"}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        SkrifaStodulinu(QString());
        EXPECT_EQ(eydaLinu(c.grid, kDeleteLandnr, kDeleteMhl, c.cells), c.removed);
        EXPECT_EQ(server.requestLines(), c.sent);
        // A row that stays because there was nothing to delete leaves the status line empty.
        EXPECT_EQ(korvall::statusLineText(), c.removed ? "Færslu eytt" : "");
    }
}

// The first statement decides: once it is refused, the row's other tables are left alone, so the
// row doesn't end up half deleted.
TEST_F(BuildingTableRowsDelete, ARefusedFirstDeleteKeepsTheRowAndSendsNoMore)
{
    const struct
    {
        const char *name;
        Grid grid;
        QStringList cells;
        // A refusal comes either as an SQL code with result 0 or as a result with SQL code 0; each
        // has to stop the delete by itself.
        int sqlCode;
        int result;
        QString status;
    } cases[] = {
        // The SQL code of the status record goes to the status-line messages.
        {"space", Grid::Einingar, {"A", "01001", "Íbúð", "U"}, 125, 0, "Hæð og raðnúmer ekki í lagi"},
        {"structures", Grid::Mannv, {"Matshluti"}, 125, 0, "Hæð og raðnúmer ekki í lagi"},
        {"comment", Grid::Ath, {"Texti", "3"}, 0, 7, "Villa : 7 eyða færslu"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        // The rule holds for every 611 of the case, so a second statement, if sent, would be
        // answered and logged too.
        server.on(FRAMKVAEMA_SQL).sql(c.sqlCode).result(c.result);
        server.clearLog();
        EXPECT_FALSE(eydaLinu(c.grid, kDeleteLandnr, kDeleteMhl, c.cells));
        // One code in the log, although a space row has two statements and a structures row three.
        EXPECT_EQ(server.requestCodes(), QList<int>{FRAMKVAEMA_SQL});
        EXPECT_EQ(korvall::statusLineText(), c.status);
    }
}

// Key values go into the statement as they stand: one of any other form is refused
// before anything is sent.
TEST_F(BuildingTableRowsDelete, KeysOutsideTheirFormNeverReachAStatement)
{
    // Checks the form of each key by itself: the land number is digits and not empty, part and
    // floor have at most two characters, the class one. Letters, Icelandic ones too, and a blank
    // inside a unit ("00 1A") are allowed; an apostrophe or a dash is not.
    const struct
    {
        const char *name;
        QString tafla, landnr, mhlnr;
        // {} means that the key is absent, which differs from an empty string: the part's own
        // floor row is deleted with haed = ''.
        std::optional<QString> haed, ein, thridji;
        bool allowed;
    } cases[] = {
        {"all in form", "tmat:brein", "125200", "01", "0K", "00 1A", "N", true},
        {"Icelandic letters in a floor", "tmat:haedir", "125200", "01", "Þ1", {}, {}, true},
        {"land number with a condition", "tmat:haedir", "125200 or 1=1", "01", {}, {}, {}, false},
        {"empty land number", "tmat:haedir", "", "01", {}, {}, {}, false},
        {"part with an apostrophe", "tmat:bbygg", "125200", "0'", {}, {}, {}, false},
        {"part of three", "tmat:bbygg", "125200", "011", {}, {}, {}, false},
        {"floor with an apostrophe", "tmat:haedir", "125200", "01", "'", {}, {}, false},
        {"floor of three", "tmat:haedir", "125200", "01", "012", {}, {}, false},
        {"unit with a comment", "tmat:rlys", "125200", "01", "01", "0--", {}, false},
        {"class of two", "tmat:brein", "125200", "01", "01", "01", "NU", false},
        {"common space of five", "tmat:sstengi", "125200", "01", "01", "02", "0001A", true},
        {"common space with an apostrophe", "tmat:sstengi", "125200", "01", "01", "02", "00'1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A refused key gives no statement at all, so there is no text that a caller could send by
        // mistake.
        EXPECT_EQ(eydingarSkipun(c.tafla, c.landnr, c.mhlnr, c.haed, c.ein, c.thridji).has_value(), c.allowed);
    }
    // A comment's line number goes into the statement without quotes, so it has to be digits
    // alone, and an empty one is refused.
    EXPECT_TRUE(athEydingarSkipun("125200", "01", "64000").has_value());
    EXPECT_FALSE(athEydingarSkipun("125200", "01", "4 or 1=1").has_value());
    EXPECT_FALSE(athEydingarSkipun("125200", "01", "").has_value());

    // Through the grids: a refused key sends none of the row's statements.
    server.on(FRAMKVAEMA_SQL).result(0);
    // One bad key for each grid, at a different place each time: the common space, the unit half
    // of "01'1", the part and the comment's line number. The server would answer a delete with
    // success here, so a refusal can come just from the check of the keys.
    const struct
    {
        Grid grid;
        QString mhlnr;
        QStringList cells;
    } rows[] = {
        {Grid::Sumir, "01", {"01", "0102", "Íbúð", "0'1"}},
        {Grid::Einingar, "01", {"A", "01'1", "Íbúð", "U"}},
        {Grid::Haed, "0;", {"01", "Jarðhæð"}},
        {Grid::Ath, "01", {"Texti", "3;1"}},
    };
    for (const auto &r : rows) {
        // Emptied for each row, so that the refusal text read below was written for this row and
        // not for the one before.
        SkrifaStodulinu(QString());
        EXPECT_FALSE(eydaLinu(r.grid, kDeleteLandnr, r.mhlnr, r.cells));
        EXPECT_EQ(korvall::statusLineText(), lykliHafnadTexti());
    }
    // Called directly, the delete tells a refused key by a return value of its own, kLykliHafnad.
    EXPECT_EQ(EydaFaerslu("tmat:haedir", "1' or '1", kDeleteMhl), kLykliHafnad);
    // The log has not been cleared since SetUp, so this covers the four grid rows and the direct
    // call together.
    EXPECT_TRUE(server.requestLines().isEmpty());
}
