// The valuation units of a parcel in the link-record window's unit grid (328), the
// unit a row opens, the address menu's rows and the parcel's sums (505), against the
// fake server.
#include "test_settlementfixture.h"

#include "fasteignayfirlit.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QItemSelectionModel>

using korvall::SpreadGrid;
namespace ow = korvall::owners;
using namespace ow::FasteCol;

namespace {

// Two units of parcel 100230: 26 fields each.
const QString kEining1 = QStringLiteral(
    "2301401;010001;01 Íbúð;0101;Íbúð;112,4;m2;7;1987;22500000;21000000;x;19800000;4100000;y;"
    "31500000.50;5000230;7;1988;1;3;A;L;62,5;40;23900000");
// The sparse unit: fields 10 to 16, 18 to 21, 23 and 26 are empty, and field 2 holds only the part
// "02" with nothing after it.
const QString kEining2 = QStringLiteral(
    "2301402;02;02 Bílskúr;0001;Bílskúr;28;m2;4;2001;;;;;;;;5000230;;;;;C;;37,5;12;");

// Runs the unit grid's functions on a bare SpreadGrid, without opening the window: setUpUnitGrid
// prepares the columns, and SaekjaFasteignayfirlit then fills the rows from whatever the fake
// server answers to 328.
class UnitTab : public uppgjor::SettlementTest
{
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        grid = std::make_unique<SpreadGrid>();
        ow::setUpUnitGrid(grid.get());
    }
    void TearDown() override
    {
        // The grid goes before the fixture is taken down; left to the destructor, it would outlive
        // the base TearDown.
        grid.reset();
        SettlementTest::TearDown();
    }
    // One row as texts, column d at index d - 1. The hidden columns from Brunabotamat to Lodarmat
    // are read with value(), which gives the amount as the server wrote it, such as "31500000.50".
    QStringList rod(int r) const
    {
        QStringList l;
        for (int d = 1; d <= Count; ++d)
            l << (d >= Brunabotamat && d <= Lodarmat ? grid->value(d, r) : grid->text(d, r));
        return l;
    }
    std::unique_ptr<SpreadGrid> grid;
};

} // namespace

TEST_F(UnitTab, TheUnitsFillOneRowEachAndOneEmptyRowLocked)
{
    server.on(328, "100230").reply({kEining1, kEining2, "&&&&"});
    // The blanks around the number must be gone from the request, as the next check shows.
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral(" 100230 "));

    EXPECT_EQ(sent({328}), QStringList{"328\t40\t100230"});
    // Two units and the empty row; the closing "&&&&" makes no row of its own.
    ASSERT_EQ(grid->maxRows(), 3);
    // The columns don't follow the field order: the last field, 23900000, comes in column 11 and
    // field 17, 5000230, in column 22, while fields 12 and 15 ("x" and "y") are not shown. Some
    // cells join fields: 3 and 4 give "01 Íbúð 0101", 6 and 7 give "112,4m2".
    EXPECT_EQ(rod(1), (QStringList{"2301401", "01 0001", "01 Íbúð 0101", "Íbúð", "112,4m2", "7", "1987",
                                   "31500000.50", "22500000", "21000000", "23900000", "19800000", "4100000", "7",
                                   "1988", "1: Steypa", "3: Sambýlishús", "A: Íbúðarhús", "L: Lóð", "62,5", "40",
                                   "5000230"}));
    // Empty list fields: the first item, but "Gerð landeignar" the blank one.
    EXPECT_EQ(rod(2), (QStringList{"2301402", "02 ", "02 Bílskúr 0001", "Bílskúr", "28m2", "4", "2001", "", "", "",
                                   "", "", "", "", "", "1: Steypa", "0: Útihús/annað", "C: Atvinnuhús", " ", "37,5",
                                   "12", "5000230"}));
    EXPECT_EQ(rod(3).join(QString()), QString());
    for (int d = 1; d <= Count; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(grid->isColHidden(d), d >= Brunabotamat && d <= Lodarmat);
        EXPECT_TRUE(grid->isLocked(d, 1));
    }
}

TEST_F(UnitTab, AListFieldThatMatchesNoItemKeepsTheCell)
{
    // The second unit is the first with fields 20 to 23, the four list codes, changed to one that
    // no list has.
    server.on(328).reply({kEining1, QString(kEining1).replace(";1;3;A;L;", ";Q;Q;Q;Q;")});
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
    ASSERT_EQ(grid->maxRows(), 3);
    // An unknown code leaves the cell empty, unlike an empty field, which takes a default item.
    for (int d : {EfniUtveggja, Gerd, Skattflokkur, GerdLandeignar})
        EXPECT_EQ(grid->text(d, 2), QString()) << d;
}

TEST_F(UnitTab, FieldsAreTrimmedOfEveryBlankBeforeTheyAreShownJoinedOrLookedUp)
{
    // One field of the first unit changed a case; its column as the row shows it.
    const struct
    {
        // Counts the server's fields from 1, whereas dalkur is a grid column; the two numberings
        // differ.
        int svid;
        QString gildi;
        int dalkur;
        // Trimming comes first, so a field of only blanks counts as empty: field 20 gives "1:
        // Steypa", and field 6 leaves just the "m2" of field 7. A code matches the start of an
        // item: "9: S" finds "9: Sérh.eign", but "31" doesn't find "3: Sambýlishús".
        QString synt;
    } cases[] = {
        {1, QStringLiteral("\u00A02301401 "), Matseininganr, "2301401"},
        {2, QStringLiteral(" 010001\t"), Stadsetn, "01 0001"},
        {3, QStringLiteral("\t01 Íbúð\u00A0"), Heiti, "01 Íbúð 0101"},
        {5, QStringLiteral("  "), Notkun, ""},
        {6, QStringLiteral(" "), Staerd, "m2"},
        {6, QStringLiteral(" 9 "), Staerd, "9m2"},
        {20, QStringLiteral(" 5 "), EfniUtveggja, "5: Timbur"},
        {20, QStringLiteral("\u00A0"), EfniUtveggja, "1: Steypa"},
        {20, QStringLiteral("Ð"), EfniUtveggja, ""},
        {21, QStringLiteral("9: S"), Gerd, "9: Sérh.eign"},
        {21, QStringLiteral("31"), Gerd, ""},
        {22, QStringLiteral("\tB"), Skattflokkur, "B: Ríkiseign"},
        {23, QStringLiteral("\u00A0 "), GerdLandeignar, " "},
        {23, QStringLiteral("s"), GerdLandeignar, ""},
        {24, QStringLiteral(" 62,5\u00A0"), ProsentIMatshluta, "62,5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gildi.toStdString() + " in field " + std::to_string(c.svid));
        QStringList svid = kEining1.split(QLatin1Char(';'));
        svid[c.svid - 1] = c.gildi;
        // The rule of the case before is dropped so that only this case's line answers 328.
        server.clearRules();
        server.on(328).reply({svid.join(QLatin1Char(';')), "&&&&"});
        ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
        // Still one unit and the empty row on every pass: a new fetch replaces the rows and
        // doesn't add to them.
        ASSERT_EQ(grid->maxRows(), 2);
        EXPECT_EQ(grid->text(c.dalkur, 1), c.synt);
    }
}

TEST_F(UnitTab, ARefusedListLeavesTheGridCleared)
{
    // Filled first, so that the refused fetch has old rows to clear.
    server.on(328).reply({kEining1, kEining2});
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
    server.clearRules();
    server.on(328).sql(100);
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
    // How many rows remain is left open; whatever is there must be blank, and a cell holding only
    // a space counts as blank.
    for (int r = 1; r <= grid->maxRows(); ++r)
        EXPECT_EQ(rod(r).join(QString()).trimmed(), QString()) << r;
}

TEST_F(UnitTab, WhichUnitARowOpens)
{
    // Row 2 has a unit number and part but no field 3; row 3 has the heading but no number. Each
    // lacks one thing the two ways of opening look at.
    server.on(328).reply({kEining1, QStringLiteral("2301409;01;;;;;;;"), QStringLiteral(";01;03 Geymsla;;")});
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
    const struct
    {
        int rod;
        QString tvismellt; // unit and part of a double click; empty: nothing
        QString breyta;    // of "B&reyta"
    } cases[] = {
        {1, "2301401 01", "2301401 01"},
        {2, "", "2301409 01"}, // no "Heiti": only "B&reyta" opens it
        {3, "", ""},           // no unit number
        {4, "", ""},           // the empty last row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rod);
        const auto text = [](const ow::Matseiningarval &v) {
            // A choice that isn't gilt() becomes the empty text, which is how the table writes
            // "opens nothing".
            return v.gilt() ? v.matseininganr + QLatin1Char(' ') + v.mhl : QString();
        };
        EXPECT_EQ(text(ow::valTvismellt(grid.get(), c.rod)), c.tvismellt);
        EXPECT_EQ(text(ow::valBreyta(grid.get(), c.rod)), c.breyta);
    }
}

TEST_F(UnitTab, TheAddressMenuTakesTheRowsSelectedInColumnOne)
{
    server.on(328).reply({kEining1, kEining2, kEining1});
    ow::SaekjaFasteignayfirlit(grid.get(), QStringLiteral("100230"));
    EXPECT_TRUE(ow::valdarMatseiningar(grid.get()).isEmpty());
    auto *val = grid->selectionModel();
    // The model counts from 0 and the grid from 1. A cell selected outside column 1 must not bring
    // its row into the list.
    val->select(grid->model()->index(1, 1), QItemSelectionModel::Select); // row 2, column 2
    EXPECT_TRUE(ow::valdarMatseiningar(grid.get()).isEmpty());
    // Row 3 is selected before row 1, yet the result is 1, 3: grid order, not the order of
    // selection. Row 2 is still selected in column 2 and still left out.
    val->select(grid->model()->index(2, 0), QItemSelectionModel::Select);
    val->select(grid->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(ow::valdarMatseiningar(grid.get()), (QList<int>{1, 3}));
}

TEST_F(UnitTab, TheSumsAreRecomputedOnlyOnYes)
{
    const struct
    {
        const char *name;
        // 6 is yes and 7 is no.
        int svar;    // the answer to the question
        int sql;     // the server's answer to 505
        QStringList sent;
        bool reiknad;
    } cases[] = {
        {"yes", 6, 0, {"505\t0\t100230;"}, true},
        {"no", 7, 0, {}, false},
        {"refused", 6, 100, {"505\t0\t100230;"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        // The box count and the status line are checked per case, so both are emptied first.
        boxes->clear();
        SkrifaStodulinu(QString());
        server.on(505).sql(c.sql);
        // The answer is laid ready beforehand, because the question is asked inside reiknaSummur.
        boxes->answer(c.svar);
        // True only when the request was sent and accepted; "no" and a refusal both give false,
        // and only the log and the status line tell them apart.
        EXPECT_EQ(ow::reiknaSummur(QStringLiteral("100230")), c.reiknad);
        // One box even when the server refuses: the refusal is told in the status line, not in a
        // second box.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Endurreikna summur á fasteignir 100230;");
        EXPECT_EQ(boxes->last().icon, 2);
        EXPECT_EQ(boxes->last().captions.size(), 2);
        EXPECT_EQ(sent({505}), c.sent);
        EXPECT_EQ(!korvall::statusLineText().isEmpty(), c.sql != 0)
            << korvall::statusLineText().toStdString();
    }
}
