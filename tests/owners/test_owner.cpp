// The owner transactions on a filled overview: the owner record, registering (552,
// 555) and changing (553) with the rows they write, deleting (551) with the rows they
// remove, the share sums (196, 197) and the row helpers.
#include "overviewfixture.h"

#include "eigandafaersla.h"
#include "eigendastada.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QCoreApplication>

using namespace yfirlit;

namespace {

const QColor kDokkblatt(0, 0, 128);
const QColor kDokkrautt(128, 0, 0);

// The share has a decimal point and seven decimals, so the tests can tell its forms apart:
// 33,3333333 in the record sent and 33,3333 in the grid row.
Eigandafaersla nyrEigandi()
{
    Eigandafaersla f;
    f.lykill = "2301501";
    f.eigandanr = "002";
    f.kennitala = "1709715579";
    f.nafn = "Sigrún Ósk";
    f.eignarhlutur = "33.3333333";
    f.heimild = "21";
    f.gjaldhlutfall = "0";
    f.gjaldheimild = "21";
    f.kaupdagur = "15.03.2024";
    f.afhendingardagur = "15.03.2024";
    return f;
}

// Columns count from 1 as in the grid, the list from 0, hence col - 1. Columns that are not named
// stay null strings, which compare equal to empty cell texts.
QStringList ownerCells(std::initializer_list<std::pair<int, QString>> set)
{
    QStringList c(18);
    for (const auto &[col, text] : set)
        c[col - 1] = text;
    return c;
}

// The row SkrifaEigandalinu writes for nyrEigandi() on a row that held nothing.
const QStringList kNyrRod = ownerCells({{1, "170971-5579"}, {2, "Sigrún Ósk"}, {3, "002"}, {5, "33,3333"},
                                   {7, "15.03.2024"}, {8, "15.03.2024"}, {9, "21"}, {12, "0,0000"}, {13, "21"},
                                   {14, "2301501"}, {15, "E"}, {16, "E"}});

// Records the idle timer's switching.
class IdleSpy : public MainWindowHooks
{
public:
    // The spy is installed for its own lifetime: the constructor keeps the hooks it finds and the
    // destructor puts them back, also when a failed ASSERT leaves the test early. Calls are not
    // passed on to the kept hooks.
    IdleSpy() : m_previous(korvall::mainWindowHooks()) { korvall::setMainWindowHooks(this); }
    ~IdleSpy() override { korvall::setMainWindowHooks(m_previous); }
    void setStatusText(const QString &) override {}
    void setIdleTimerActive(bool active) override { switches << active; }
    // Kept in call order, so {false, true} means the timer was switched off once and then on
    // again.
    QList<bool> switches;

private:
    // Not owned; it has to outlive the spy, because the destructor hands it back.
    MainWindowHooks *m_previous;
};

} // namespace

TEST(OwnerRecord, FieldsTrimmedTenBlankAndFreeTextCleaned)
{
    // The semicolon separates the fields, so one left in the name or the reference would shift all
    // that follows. The one before "ehf" becomes a comma, the other two become blanks. The blank
    // before the key stays, and the empty delivery date keeps its place as an empty field.
    Eigandafaersla f = nyrEigandi();
    f.lykill = " 2301501";
    f.eigandanr = " 002 ";
    f.nafn = "  Sigrún; Ósk;ehf ";
    f.tilvisun = " T;1 ";
    f.afhendingardagur = "";
    // The share goes with the decimal comma, whichever sign it was written with.
    EXPECT_EQ(f.texti().toString(), " 2301501;002;1709715579;Sigrún  Ósk,ehf;33,3333333;21;0;21;T 1;  ;15.03.2024;;");
    gDateSign = "-";
    EXPECT_EQ(ownerRecordDate(QDate(2024, 3, 5)), "05-03-2024");
    // The date sign is global and outlives the test. EXPECT does not end the test, so this line is
    // reached even when the check above fails.
    gDateSign = ".";
}

TEST(OwnerRecord, DeletionTextHasFixedWidthsAndNoSeparator)
{
    // The key takes 7 places, the identity number 10 and the owner number 3, filled with blanks on
    // the right, 20 in all. The user number comes last with just the digits it has, so 5 adds a
    // single character.
    gNotandanr = 5;
    EXPECT_EQ(Eigendaeyding(" 2301501 ", "*", "*").toString(), "2301501*         *  5");
    EXPECT_EQ(Eigendaeyding("2301501", "0101302989", "1").toString(), "230150101013029891  5");
    gNotandanr = 105;
}

class OwnerRoutines : public Overview
{
protected:
    void SetUp() override
    {
        // The log is emptied and the status line blanked after the fill, so that a test sees only
        // what its own calls send and write.
        Overview::SetUp();
        fillTwoProperties();
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    // The grid's active row, as the link-record window leaves it.
    void velja(int rod) { grid()->setActiveCell(1, rod); }
};

// Where a registration puts the new owner row: below the owners of the current row,
// directly below a row without owners, after the last row when owners run to it.
TEST_F(OwnerRoutines, RegistrationInsertsTheRowBelowTheOwners)
{
    // In the filled grid the first main unit is row 3, its owners are rows 4 and 5 and the other
    // unit is row 6. From row 3 the new row is therefore 6, ahead of the other unit, while from
    // row 6 it is 7. The case with 9 rows has no empty row at the bottom, so there the new row is
    // appended.
    const struct
    {
        const char *name;
        int rows;  // grid rows before (10: with the empty row at the bottom)
        int from;  // the current row
        int hamur;
        int code;
        int expected;
    } cases[] = {
        {"main unit with two owners", 10, Rod::Adal1, 2, 552, 6},
        {"row without owners", 10, Rod::Onnur1, 2, 552, 7},
        {"owners up to the empty row", 10, Rod::Adal2, 2, 552, 10},
        {"owners up to the last row", 9, Rod::Adal2, 2, 552, 10},
        {"land parcel's owner", 10, Rod::Eign1, 1, 555, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh grid, since the one before left an extra row. The row count is
        // set after the fill, because the fill brings it back to 10.
        fillTwoProperties();
        grid()->setMaxRows(c.rows);
        server.clearLog();
        server.on(c.code).result(0);
        gEigandaHamur = c.hamur;
        velja(c.from);
        // What stands at the target row now must be found one row lower afterwards. In the 9-row
        // case row 10 does not exist yet and row 11 does not exist afterwards, so there both reads
        // lie outside the grid.
        const QStringList below = row(c.expected);
        SkraEiganda(nyrEigandi().texti());
        // Both registration codes are looked for, so a request under the wrong one fails the
        // comparison too. The record is followed by the user number 5 and a closing semicolon.
        EXPECT_EQ(sent({552, 555}),
                  QStringList{QString::number(c.code) + "\t0\t" + nyrEigandi().texti().toString() + "5;"});
        EXPECT_EQ(grid()->maxRows(), c.rows + 1);
        EXPECT_EQ(row(c.expected), kNyrRod);
        EXPECT_EQ(row(c.expected + 1), below);
        EXPECT_EQ(grid()->foreColor(2, c.expected), kDokkblatt);
        EXPECT_EQ(grid()->activeRow(), c.expected);
        EXPECT_EQ(korvall::statusLineText(), "Eigandi skráður í eigandaskrá");
    }
}

TEST_F(OwnerRoutines, RefusedRegistrationOrChangeLeavesTheGrid)
{
    // A refusal can come as an SQL code or in the result field. When registering, 268 has a text
    // of its own about the owner number, while -239 is shown as a number. The change shows the
    // code with the blanks that fill its field; the registration shows it without them.
    const struct
    {
        const char *name;
        bool change;
        QString sql;
        QString status;
        // Cases that leave this out get "0", so that the SQL code alone makes the refusal.
        QString result = QStringLiteral("0");
    } cases[] = {
        {"owner number", false, "268", "Aðgerð tókst ekki, athugið eigandanúmer"},
        {"other code", false, "-239", "Aðgerð tókst ekki (-239)"},
        {"change: the raw field", true, "-239", "Aðgerð tókst ekki(-239    )"},
        // A refusal in the result field is told by its result, never as SQL code 0.
        {"refused in the result field", false, "0", "Aðgerð tókst ekki (svarkóði 5)", "5"},
        {"change refused in the result field", true, "0", "Aðgerð tókst ekki(svarkóði 5)", "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        // Otherwise the answers set for 552 and 553 by earlier cases would still stand.
        server.clearRules();
        server.on(c.change ? 553 : 552).sql(c.sql).result(c.result);
        gEigandaHamur = c.change ? 4 : 2;
        // A change works on the owner row itself, a registration on the unit row above it; mode 4
        // goes with 553 and mode 2 with 552.
        velja(c.change ? Rod::Eig1a : Rod::Adal1);
        const QStringList before = row(Rod::Eig1a);
        const int beeps = korvall::beepCount();
        if (c.change)
            BreytaEiganda(nyrEigandi().texti());
        else
            SkraEiganda(nyrEigandi().texti());
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_GT(korvall::beepCount(), beeps);
        // A row inserted in spite of the refusal would show in the count, a rewritten one in the
        // cells of Eig1a.
        EXPECT_EQ(grid()->maxRows(), 10);
        EXPECT_EQ(row(Rod::Eig1a), before);
    }
}

TEST_F(OwnerRoutines, ChangeRewritesTheCurrentRowWithTheRecordsOwnDates)
{
    server.on(553).result(0);
    gEigandaHamur = 4;
    velja(Rod::Eig1a);
    // The two dates differ from each other and from today, so a row written with the current date
    // or with the dates swapped does not pass. Owner number 201 is what makes the letter in column
    // 16 a "U".
    Eigandafaersla f = nyrEigandi();
    f.eigandanr = "201";
    f.eignarhlutur = "50";
    f.heimild = "22";
    f.tilvisun = "T7";
    f.kaupdagur = "01.02.2001";
    f.afhendingardagur = "03.04.2002";
    BreytaEiganda(f.texti());
    EXPECT_EQ(sent({553}), QStringList{"553\t0\t" + f.texti().toString() + "5;"});
    // Column 11 (a field the record does not carry) and column 4, 6 stay as loaded.
    EXPECT_EQ(row(Rod::Eig1a), ownerCells({{1, "170971-5579"}, {2, "Sigrún Ósk"}, {3, "201"}, {5, "50,0000"},
                                      {7, "01.02.2001"}, {8, "03.04.2002"}, {9, "22"}, {10, "T7"}, {12, "0,0000"},
                                      {13, "21"}, {14, "2301501"}, {15, "E"}, {16, "U"}}));
    EXPECT_EQ(grid()->maxRows(), 10);
    EXPECT_EQ(korvall::statusLineText(), "Breytingar skráðar í eigandaskrá");
}

TEST_F(OwnerRoutines, WrittenRowShowsShareKindAndDeliveryDate)
{
    // The letter in column 16 follows the owner number: E for 001, U for 201 and nothing for 901.
    // The share gets a comma and four decimals, so 33.3333333 becomes 33,3333 and 50 becomes
    // 50,0000.
    const struct
    {
        QString eigandanr, hlutur, afhent;
        QString letter, share, col8;
    } cases[] = {
        {"001", "33.3333333", "15.03.2024", "E", "33,3333", "15.03.2024"},
        {"201", "50", "", "U", "50,0000", ""},
        {"901", "0,5", "01.01.1999", "", "0,5000", "01.01.1999"},
    };
    // SkrifaEigandalinu is handed only the text, so the grid and its current row must be set
    // beforehand.
    gYfirlitsgrid = grid();
    velja(Rod::Tom);
    // The cases write to the same row one after the other: the empty date of the second must wipe
    // the 15.03.2024 of the first, and 901 must wipe the letter U.
    for (const auto &c : cases) {
        Eigandafaersla f = nyrEigandi();
        f.eigandanr = c.eigandanr;
        f.eignarhlutur = c.hlutur;
        f.afhendingardagur = c.afhent;
        SkrifaEigandalinu(f.texti().toString() + "5;");
        EXPECT_EQ(grid()->text(16, Rod::Tom), c.letter) << c.eigandanr.toStdString();
        EXPECT_EQ(grid()->text(5, Rod::Tom), c.share) << c.eigandanr.toStdString();
        EXPECT_EQ(grid()->text(8, Rod::Tom), c.col8) << c.eigandanr.toStdString();
    }
}

// Deleting every owner of a main unit: the key of its column 14, "*" for identity and
// owner number, 20 characters before the user number; the server's count of rows
// below it go.
TEST_F(OwnerRoutines, MainUnitDeletionSendsTheStarsAndRemovesTheCountedRows)
{
    // With a count of 2 the grid goes from 10 rows to 8, and the other unit, kind "U", moves up to
    // stand directly under the main unit.
    server.on(551).aux("2");
    velja(Rod::Adal1);
    boxes->answer(6);
    IdleSpy idle;
    // The argument true has the user asked first; the return value is the answer of the box, 6 for
    // Yes.
    EXPECT_EQ(FellaBrottEiganda(true), 6);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Staðfesta brottfellingu eiganda");
    // 36 is 4 + 32, the Yes and No buttons with the question icon.
    EXPECT_EQ(boxes->last().style, 36);
    const QStringList lines = sent({551});
    // ASSERT rather than EXPECT, because lines[0] is read next and needs the line to be there.
    ASSERT_EQ(lines, QStringList{"551\t0\t2301501*         *  5"});
    const QString text = lines[0].section('\t', 2);
    // Without the single digit of the user number, 7 + 10 + 3 characters are left.
    EXPECT_EQ(text.left(text.size() - 1).size(), 20);
    EXPECT_FALSE(text.contains(';'));
    EXPECT_EQ(idle.switches, (QList<bool>{false, true}));
    EXPECT_EQ(gFastanumer, "2301501");
    EXPECT_EQ(korvall::statusLineText(), "Samtals 2 eiganda(um) eytt");
    EXPECT_EQ(grid()->maxRows(), 8);
    EXPECT_EQ(grid()->text(15, Rod::Adal1 + 1), "U");
    EXPECT_EQ(grid()->foreColor(15, Rod::Adal1), kDokkrautt);
}

TEST_F(OwnerRoutines, OneOwnerTakesTheKeyOfItsOwnMainUnit)
{
    server.on(551).aux("1");
    velja(Rod::Eig2);
    // With false no box is shown, and the result is 6 all the same.
    EXPECT_EQ(FellaBrottEiganda(false), 6);
    EXPECT_EQ(boxes->count(), 0);
    // The text is 2301502, 1203754409 and 001, then the user number 5: the key is that of the
    // second property, whose main unit stands above this owner.
    EXPECT_EQ(sent({551}), QStringList{"551\t0\t23015021203754409001" "5"});
    EXPECT_EQ(gFastanumer, "2301502");
    EXPECT_EQ(grid()->maxRows(), 9);
    // The empty row has moved up into the place of the deleted owner, and the owners of the first
    // property are untouched.
    EXPECT_EQ(grid()->text(15, Rod::Eig2), "");
    EXPECT_EQ(grid()->text(2, Rod::Eig1a), "Jón Jónsson");
}

// An owner that no main unit of its own property carries is not deleted under the key
// of another property's main unit, nor of the first row.
TEST_F(OwnerRoutines, OwnerWithoutAMainUnitOfItsPropertyIsNotDeleted)
{
    // e2 is a property row with no main unit after it. In the first case o2 follows it, so the
    // nearest main unit above belongs to the property before; in the second case there is no row
    // above the owner at all.
    EignLina e2;
    e2.fastanumer = "2301502";
    EigLina o2;
    o2.kennitala = "1203754409";
    const struct
    {
        const char *name;
        QStringList lines;
        int row;
    } cases[] = {
        {"under another property's main unit", {EignLina().line(), TengiLina().line(), e2.line(), o2.line()}, 4},
        {"on the first row", {o2.line(), EignLina().line()}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // The rules were just cleared, so 684 is answered anew for the fill. 551 would report one
        // deleted owner, so a request sent after all would also cost a row.
        server.on(684).reply({"Heiti"});
        server.on(551).aux("1");
        serve(c.lines);
        fill();
        server.clearLog();
        velja(c.row);
        // 0 comes back before any question is put, although the argument asks for one.
        EXPECT_EQ(FellaBrottEiganda(true), 0);
        EXPECT_EQ(korvall::statusLineText(), "Velja aðaleign eða eiganda");
        EXPECT_EQ(boxes->count(), 0);
        EXPECT_EQ(sent({551}), QStringList());
        EXPECT_EQ(grid()->maxRows(), c.lines.size() + 1);
    }
}

TEST_F(OwnerRoutines, DeletionOutcomes)
{
    // The result is 0 on a row that is neither main unit nor owner, otherwise the answer of the
    // box. It says nothing of the server's answer: 6 also comes back when the deletion is refused
    // or counts no owner.
    const struct
    {
        const char *name;
        int row;
        int answer;    // the box's answer; 0: not asked
        QString sql, aux;
        int result;
        QString status;
        int rows;      // grid rows after
        bool sent;
    } cases[] = {
        {"property row", Rod::Eign1, 0, "0", "1", 0, "Velja aðaleign eða eiganda", 10, false},
        {"usage unit row", Rod::Not1, 0, "0", "1", 0, "Velja aðaleign eða eiganda", 10, false},
        {"other unit row", Rod::Onnur1, 0, "0", "1", 0, "Velja aðaleign eða eiganda", 10, false},
        {"answered No", Rod::Eig1b, 7, "0", "1", 7, "Engum eigendum eytt!", 10, false},
        {"count 0 only beeps", Rod::Eig1b, 6, "0", "0", 6, "", 10, true},
        {"refused", Rod::Eig1b, 6, "100", "0", 6, "Aðgerð tókst ekki. (100)", 10, true},
        {"holder deleted", Rod::Eig1b, 6, "0", "1", 6, "Samtals 1 eiganda(um) eytt", 9, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fillTwoProperties();
        server.clearRules();
        server.clearLog();
        server.on(551).sql(c.sql).aux(c.aux);
        // Blanked for each case, so the empty status expected for count 0 means that nothing was
        // written.
        SkrifaStodulinu(QString());
        boxes->clear();
        if (c.answer)
            boxes->answer(c.answer);
        velja(c.row);
        const int beeps = korvall::beepCount();
        EXPECT_EQ(FellaBrottEiganda(true), c.result);
        EXPECT_EQ(boxes->count(), c.answer ? 1 : 0);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(grid()->maxRows(), c.rows);
        EXPECT_EQ(sent({551}),
                  c.sent ? QStringList{"551\t0\t23015015501692239201" "5"} : QStringList());
        // These are the requests that removed no row: the refused one and the one with count 0.
        if (c.sent && c.rows == 10) {
            EXPECT_GT(korvall::beepCount(), beeps);
        }
        // Once the owner is gone, the unit row below has taken its place, hence dark red; an owner
        // that stays keeps its dark blue.
        EXPECT_EQ(grid()->foreColor(1, Rod::Eig1b), c.rows == 10 ? kDokkblatt : QColor(128, 0, 0));
        // Each deletion is a user action of its own: a refused one does not stop the next.
        QCoreApplication::processEvents();
    }
}

// The deletion text is made of letters and digits in fixed places; anything else
// would move the places the server reads, so nothing is sent.
TEST_F(OwnerRoutines, DeletionTextOnlyFromLettersAndDigits)
{
    server.on(551).aux("1");
    // The key may have blanks around it but fails with 6 or 8 characters. The identity number
    // fails when empty or 11 long, the owner number when 4 long. A lone star passes for either of
    // these two, though it is neither letter nor digit.
    const struct
    {
        QString key, kt, nr;
        bool sent;
    } cases[] = {
        {"2301501", "0101302989", "001", true},
        {" 2301501 ", "*", "*", true},
        {"230150", "0101302989", "001", false},
        {"23015011", "0101302989", "001", false},
        {"2301501", "0101-02989", "001", false},
        {"2301501", "01013029891", "001", false},
        {"2301501", "0101302989", "0011", false},
        {"2301501", "0101302989", "0;1", false},
        {"2301501", "", "001", false},
        {"2301%01", "0101302989", "001", false},
    };
    for (const auto &c : cases) {
        server.clearLog();
        const int n = EydaEigendum(c.key, c.kt, c.nr);
        EXPECT_EQ(server.requestCodes().size(), c.sent ? 1 : 0) << c.key.toStdString() << "|" << c.kt.toStdString()
                                                              << "|" << c.nr.toStdString();
        // A text that is held back counts as 0 deleted owners, one that is sent gives the server's
        // count.
        EXPECT_EQ(n, c.sent ? 1 : 0);
    }
}

TEST_F(OwnerRoutines, ShareSums)
{
    // The 7-character key of a property asks 196, the 6-character one of a parcel 197. With which
    // = 0 field 3 is returned, with -1 field 2. More than 100 in field 1 or 3 brings a box that
    // shows field 3, whichever is returned: 100,0000;50,0000;100.5 with -1 returns 50,0000 but
    // warns of 100.5%. Exactly 100,0000 brings no box.
    const struct
    {
        const char *name;
        QString key;
        int which;
        // When a reply is cut to 25 characters, the first two fields and their semicolons take 9 +
        // 8, which leaves 8 for the third: 60,00000.
        QStringList reply;
        QString sql;
        QString code;
        QString result;
        QString box; // "" none
        int beeps;
        QString status;
    } cases[] = {
        {"property: ownership shares", "2301501", 0, {"100,0000;50,0000;60,0000;"}, "0", "196", "60,0000", "", 0,
         ""},
        {"blanks do not count", " 2301501 ", 0, {"100,0000;50,0000;60,0000;"}, "0", "196", "60,0000", "", 0, ""},
        {"parcel: fee shares", "100230", -1, {"100,0000;50,0000;60,0000;"}, "0", "197", "50,0000", "", 0, ""},
        {"cut to 25 characters", "2301501", 0, {"100,0000;50,0000;60,000000000;"}, "0", "196", "60,00000", "", 0,
         ""},
        {"over 100 in field 1", "2301501", 0, {"100,5000;50,0000;60,0000;"}, "0", "196", "60,0000",
         "Umráðendahlutur 60,0000%", 2, ""},
        {"over 100 in field 3", "2301501", -1, {"100,0000;50,0000;100.5;"}, "0", "196", "50,0000",
         "Umráðendahlutur 100.5%", 2, ""},
        {"refused", "2301501", 0, {}, "100", "196", "0,0000", "", 1, "Tókst ekki að sækja prósentur "},
        {"no line", "2301501", 0, {}, "0", "196", "0,0000", "", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        server.on(c.code.toInt()).sql(c.sql).reply(c.reply);
        SkrifaStodulinu(QString());
        boxes->clear();
        const int beeps = korvall::beepCount();
        IdleSpy idle;
        EXPECT_EQ(SaekjaHlutasummu(c.key, c.which), c.result);
        // Blanks around the key are ignored in choosing the code, but the key is sent as it was
        // given.
        EXPECT_EQ(server.requestLines(), QStringList{c.code + "\t1\t" + c.key});
        EXPECT_EQ(idle.switches, (QList<bool>{false, true}));
        EXPECT_EQ(boxes->count(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes->last().text, c.box);
            EXPECT_EQ(boxes->last().style, 0);
        }
        // The warning comes with two beeps and a refusal with one; a reply without a line gives
        // 0,0000 silently.
        EXPECT_EQ(korvall::beepCount() - beeps, c.beeps);
        EXPECT_EQ(korvall::statusLineText(), c.status);
    }
}

TEST_F(OwnerRoutines, LinkFailureOfADirectCallShowsTheLinksText)
{
    // A broken link returns the same 0,0000 as a refusal, but it is told in a box that shows the
    // text kept in gVilluBod.
    server.on(196).linkFail("Tenging rofnaði");
    EXPECT_EQ(SaekjaHlutasummu("2301501", 0), "0,0000");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().style, 64);
    EXPECT_EQ(boxes->last().text, gVilluBod);
}

TEST_F(OwnerRoutines, LastRowOfUnitsAndCancelledDialogColours)
{
    // An owner row follows the main unit, so the search stays on the row it began with.
    EXPECT_EQ(FinnaSidustuLinu(grid(), Rod::Adal1), Rod::Adal1);
    // Column 14 holds keys: a "U" there makes no unit row.
    grid()->setText(14, Rod::Eig1a, "U");
    grid()->setText(14, Rod::Eig1b, "U");
    EXPECT_EQ(FinnaSidustuLinu(grid(), Rod::Adal1), Rod::Adal1);
    // The unit rows by their kind are passed over up to the next property.
    EXPECT_EQ(FinnaSidustuLinu(grid(), Rod::Eig1b), Rod::Onnur1);
    // Without a grid the answer is row 1, not the starting row 3.
    EXPECT_EQ(FinnaSidustuLinu(nullptr, 3), 1);

    // Mode 2: the unit row marked red above the current row gets its colour back.
    grid()->setRowForeColor(Rod::Adal1, QColor(255, 0, 0));
    gEigandaHamur = 2;
    velja(Rod::Adal1);
    HaettaVidEiganda();
    EXPECT_EQ(grid()->foreColor(3, Rod::Adal1), kDokkrautt);
    // Mode 4: the owner row being changed.
    grid()->setRowForeColor(Rod::Eig2, QColor(0, 0, 255));
    gEigandaHamur = 4;
    velja(Rod::Eig2);
    HaettaVidEiganda();
    EXPECT_EQ(grid()->foreColor(3, Rod::Eig2), kDokkblatt);
}
