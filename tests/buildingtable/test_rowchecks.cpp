// The rules of the building table's grids as the window applies them: leaving a cell
// (red cell, status text, cursor kept, marker, save), what a save's result does to the
// row, moving past the last cell, and the delete key.
#include "rowchecks.h"
#include "textprinters.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace korvall::buildingtable;

namespace {

// One space row's five texts, column 1 first. Each is filled, so leaving the row finds nothing
// missing and the "space row left" case reaches the save.
const QStringList kRymi{"A", "0101", "Íbúð", "N", "01"};

} // namespace

// Each case is one call of athugaBrottfor, compared on five results. In these cases a kept cursor
// goes with a dropped change and no save, and a save also clears the change.
TEST(BuildingTableChecks, LeavingACell)
{
    const struct
    {
        const char *name;
        Grid grid;
        // {4, 3, 1, 4} leaves column 4 of row 3 for column 1 of row 4. Rows 3 and 4 differ, so
        // this counts as leaving the row, while {2, 3, 3, 3} stays within it.
        Brottfor b; // column and row left, column and row entered, cancel flag on entry
        // Column of the change still to be stored, 0 for none. The case with -1 is the table
        // date's save, which belongs to no column.
        int merki;
        // Texts of the row being left, column 1 first. A list may stop before the changed column:
        // "share row left" has its change in column 7 and gives four texts.
        QStringList cells;
        // Expected
        int red;
        QString status;
        bool kept;
        // Stays above 0 where the change must wait, as when a floor's cursor moves within its row:
        // 2 goes in and 2 comes out.
        int merkiAfter;
        // Floors wait until the row is left, but a comment is saved on a move within its row, from
        // column 1 to column 2 of row 3.
        bool saved;
    } cases[] = {
        {"floor number in row 1", Grid::Haed, {1, 1, 2, 1}, 1, {"01", "Kjallari"}, 1, "Matshluti í fyrstu línu", true, 0,
         false},
        {"no floor number, cell left", Grid::Haed, {1, 3, 1, 4}, 2, {"", "Ris"}, 0, "Vantar hæðarnúmer", true, 0, false},
        {"no floor number, row left: the change stays pending", Grid::Haed, {2, 3, 2, 4}, 2, {"", "Ris"}, 2,
         "Vantar hæðarnúmer", false, 2, false},
        {"floor row left", Grid::Haed, {4, 3, 1, 4}, 2, {"02", "Ris", "40", "90"}, 0, "", false, 0, true},
        {"floor: within the row", Grid::Haed, {2, 3, 3, 3}, 2, {"02", "Ris"}, 2, "", false, 2, false},
        {"floor: nothing changed", Grid::Haed, {2, 3, 2, 4}, 0, {"", ""}, 0, "", false, 0, false},
        {"empty closure, change elsewhere", Grid::Einingar, {1, 2, 2, 2}, 3, {"", "0101"}, 0, "Vantar lokun", true, 0,
         false},
        {"empty class", Grid::Einingar, {4, 2, 5, 2}, 4, {"A", "0101", "Íbúð", " "}, 4, "Vantar höfuðflokk", true, 0,
         false},
        {"space row without its number", Grid::Einingar, {3, 2, 3, 3}, 3, {"A", "", "Íbúð", "N"}, 3,
         "Vantar hæðarnúmer", true, 0, false},
        {"space row left", Grid::Einingar, {5, 2, 5, 3}, 5, kRymi, 5, "", false, 0, true},
        {"comment: saved within the row", Grid::Ath, {1, 3, 2, 3}, 1, {"Nýr gluggi", ""}, 1, "", false, 0, true},
        {"comment of blanks waits", Grid::Ath, {1, 3, 1, 4}, 1, {"   ", ""}, 1, "", false, 1, false},
        {"structures row 2 without text", Grid::Mannv, {1, 2, 2, 2}, 1, {"", "5"}, 1, "", true, 0, false},
        {"structures row 1 without text", Grid::Mannv, {3, 1, 3, 2}, 3, {"", "5", "7"}, 3, "", false, 0, true},
        {"the table date's save through the structures", Grid::Mannv, {1, 1, 2, 2}, -1, {"Matshluti"}, 0, "", false, 0,
         true},
        {"the table date unchanged", Grid::Mannv, {1, 1, 2, 2}, 0, {"Matshluti"}, 0, "", false, 0, false},
        {"share without its space", Grid::Sumir, {3, 2, 3, 3}, 3, {"01", "", "Íbúð", "0001"}, 3,
         "Vantar hæð og einingu", true, 0, false},
        {"share without its common space", Grid::Sumir, {3, 2, 3, 3}, 3, {"01", "0101", "Íbúð", ""}, 3,
         "Eignarhald vantar", true, 0, false},
        {"share, cancel flag already set", Grid::Sumir, {3, 2, 3, 3, true}, 3, {"01", "", "", ""}, 3, "", false, 3,
         false},
        {"share row left", Grid::Sumir, {7, 2, 2, 3}, 7, {"01", "0101", "Íbúð", "0001"}, 7, "", false, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Akvordun a = athugaBrottfor(c.grid, c.b, c.merki, c.cells);
        EXPECT_EQ(a.raudurDalkur, c.red);
        EXPECT_EQ(a.stada, c.status);
        EXPECT_EQ(a.haldaBendli, c.kept);
        EXPECT_EQ(a.merki, c.merkiAfter);
        EXPECT_EQ(a.vista, c.saved);
    }
    // Row 1 of the structures stands for the part: its empty text is filled first.
    EXPECT_TRUE(athugaBrottfor(Grid::Mannv, {3, 1, 3, 2}, 3, {"", "5"}).fyllaMatshluta);
    // With a text already in column 1 there is nothing to fill, so the same move must leave the
    // name alone.
    EXPECT_FALSE(athugaBrottfor(Grid::Mannv, {3, 1, 3, 2}, 3, {"Bílskúr", "5"}).fyllaMatshluta);
}

// Feeds eftirVistun the server's answer for each grid. 0 means stored and other values refused,
// except 99 on a share, which is stored with a warning and locks its column as 0 does.
TEST(BuildingTableChecks, WhatASaveLeaves)
{
    using L = EftirVistun;
    const struct
    {
        const char *name;
        Grid grid;
        int result;
        // Obreyttur leaves the colours as they are, while Raudur sets red, so a share stored with
        // a warning differs from a refused one.
        L::Litur colour;
        bool column1Only;
        // Column to lock, 0 for none. A floor locks column 1 whatever the answer, a share column 2
        // only once stored.
        int locked;
        QString status;
        int code;
        bool kept;
    } cases[] = {
        {"floor stored", Grid::Haed, 0, L::Svartur, false, 1, "", 0, false},
        {"floor refused: locked all the same", Grid::Haed, -1, L::Obreyttur, false, 1, "Villa: (-1) skrá færslu", 0,
         false},
        {"space size stored", Grid::Einingar, 0, L::Svartur, false, 0, "", 0, false},
        // The refused row keeps its red cell: it must not look saved.
        {"space size refused", Grid::Einingar, 4, L::Obreyttur, false, 0, "", 0, false},
        {"comment stored", Grid::Ath, 0, L::Svartur, true, 0, "", 0, false},
        {"comment refused", Grid::Ath, -1, L::Obreyttur, false, 0, "", 0, false},
        {"structures stored", Grid::Mannv, 0, L::Svartur, false, 0, "", 0, false},
        {"structures refused", Grid::Mannv, 3, L::Obreyttur, false, 0, "", 0, false},
        {"share stored", Grid::Sumir, 0, L::Svartur, false, 2, "", 0, false},
        {"share stored with a warning", Grid::Sumir, 99, L::Raudur, false, 2, "", 0, false},
        {"share refused", Grid::Sumir, -1, L::Obreyttur, false, 0, "", 105, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const EftirVistun e = eftirVistun(c.grid, c.result);
        EXPECT_EQ(e.litur, c.colour);
        EXPECT_EQ(e.adeinsDalkur1, c.column1Only);
        EXPECT_EQ(e.laestDalkur, c.locked);
        EXPECT_EQ(e.stada, c.status);
        EXPECT_EQ(e.kodi, c.code);
        EXPECT_EQ(e.haldaBendli, c.kept);
        // Worked out here instead of listed per case: only a stored comment has its number written
        // to the row.
        EXPECT_EQ(e.skrifaNumer, c.grid == Grid::Ath && c.result == 0);
    }
}

// A departure is made only when moving forward from the last row with a change pending. Whether a
// row is then added depends on the grid, so the structures save without adding one.
TEST(BuildingTableChecks, PastTheLastCell)
{
    const struct
    {
        const char *name;
        Grid grid;
        // The last row is the one where both are equal: 5 of 5 qualifies, 3 of 9 does not.
        int row, rows;
        bool forward;
        int merki;
        bool saves, adds;
        // Column the cursor takes in the added row, 0 when none is added.
        int column;
    } cases[] = {
        {"floors", Grid::Haed, 5, 5, true, 2, true, true, 1},
        {"shares: their first entry column", Grid::Sumir, 3, 3, true, 7, true, true, 2},
        {"structures: no row added", Grid::Mannv, 2, 2, true, 4, true, false, 0},
        {"nothing changed", Grid::Haed, 5, 5, true, 0, false, false, 0},
        {"backwards", Grid::Ath, 4, 4, false, 1, false, false, 0},
        {"not the last row", Grid::Einingar, 3, 9, true, 2, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FramhjaSidasta f = framhjaSidasta(c.grid, 4, c.row, c.rows, c.forward, c.merki);
        // Must stop the test on a mismatch, because the lines below read through the optional and
        // it may be empty.
        ASSERT_EQ(f.brottfor.has_value(), c.saves);
        if (c.saves) {
            EXPECT_EQ(f.brottfor->dalkur, 4);
            EXPECT_EQ(f.brottfor->lina, c.row);
            // The departure always names column 1 of the next row, even for shares, whose cursor
            // goes to column 2. From row 5 of 5 it is {4, 5, 1, 6}, which reads as leaving the
            // row.
            EXPECT_EQ(f.brottfor->nyrDalkur, 1);
            EXPECT_EQ(f.brottfor->nyLina, c.row + 1);
        }
        EXPECT_EQ(f.nyLina, c.adds);
        EXPECT_EQ(f.dalkur, c.column);
    }
}

// The modifiers must be exactly Alt, since adding Ctrl or Shift turns the key down, and maBreyta
// must not be 0.
TEST(BuildingTableChecks, TheDeleteKey)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers mods;
        int maBreyta;
        bool deletes;
    } cases[] = {
        {Qt::Key_D, Qt::AltModifier, 1, true},
        {Qt::Key_D, Qt::AltModifier | Qt::ControlModifier, 1, false},
        {Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, 1, false},
        {Qt::Key_D, Qt::AltModifier, 0, false},
        {Qt::Key_D, Qt::NoModifier, 1, false},
        {Qt::Key_E, Qt::AltModifier, 1, false},
    };
    // These cases have no names, so the key and modifier numbers in the message tell which one
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(erEydingarlykill(c.key, c.mods, c.maBreyta), c.deletes) << c.key << " " << c.mods.toInt();
    // The same columns that a stored row locks in WhatASaveLeaves: 1 for floors, 2 for shares, 0
    // for spaces. A change to one set needs the other checked.
    EXPECT_EQ(opnadEftirEydingu(Grid::Haed), 1);
    EXPECT_EQ(opnadEftirEydingu(Grid::Sumir), 2);
    EXPECT_EQ(opnadEftirEydingu(Grid::Einingar), 0);
}
