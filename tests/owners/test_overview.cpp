// The properties-and-owners overview filled from 539 into a host window, cell by
// cell: each line kind's columns, bold and colours, the totals (rounding, "ha"), the
// labels and globals it leaves, and the ends of a reply.
#include "overviewfixture.h"

#include "cellformat.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "leitfaste.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "yfirlitslina.h"

#include <QLabel>

using namespace yfirlit;
namespace Col = korvall::owners::FastCol;

namespace {

// 18 cells from the pairs given; the others empty.
QStringList cells(std::initializer_list<std::pair<int, QString>> set)
{
    QStringList c(18);
    for (const auto &[col, text] : set)
        c[col - 1] = text;
    return c;
}

EignLina propertyLine()
{
    EignLina e;
    e.fastanumer = "2301509";
    e.merking = "030102";
    e.flokkur = "Íbúð";
    e.heinum = "5000231";
    e.staerd = "1234.56";
    e.bruni = "61200000";
    e.mat = "48500000.4";
    e.ist120 = "1120";
    e.aukalykill = "K18";
    e.stadfang = "Lækjarbraut 8";
    return e;
}

TengiLina linkLine(const QString &flatarmal, const QString &eining, const QString &adal = "1")
{
    TengiLina t;
    t.lykill = "2301508";
    t.eigandalykill = "7000001";
    t.mhl = "03";
    t.einingarnr = "  030102";
    t.lysing = "Geymsla";
    t.flatarmal = flatarmal;
    t.eining = eining;
    t.bruni = "1500000";
    t.matseining = "2301508003";
    t.heinum = "5000232";
    t.adal = adal;
    t.heiti = "Lækjarbraut 8b";
    return t;
}

EigLina ownerLine(const QString &eigandanr)
{
    EigLina o;
    o.eigandanr = eigandanr;
    o.kennitala = "0101302989";
    o.nafn = "Jón Jónsson";
    o.hlutur = "33.3333";
    o.gjald = "12.5";
    o.heimild = "22";
    o.tilvisun = "T7";
    o.kaupdagur = "01/02/2001";
    o.auka = "X10";
    o.afhent = "03/04/2002";
    o.gjaldheimild = "23";
    o.lykill = "2301507";
    return o;
}

} // namespace

// One line alone in a reply: the row it writes.
TEST_F(Overview, EachLineKindWritesItsColumns)
{
    const QStringList propertyRow = cells({{1, "F2301509"}, {2, "Lækjarbraut 8"}, {3, "030102"}, {4, "1120 Íbúð"},
                                           {5, "1.234,6"}, {6, "m²"}, {7, "48.500.000"}, {8, "61.200.000"},
                                           {15, "F"}, {16, "2301509"}, {17, "5000231"}, {18, "K18"}});
    const auto linkRow = [](const QString &merking, const QString &staerd, const QString &eining,
                            const QString &kind) {
        return cells({{2, "Lækjarbraut 8b"}, {3, merking}, {4, "Geymsla"}, {5, staerd}, {6, eining},
                      {8, "1.500.000"}, {14, "2301508"}, {15, kind}, {16, "2301508003"}, {17, "5000232"}});
    };
    const auto ownerRow = [](const QString &nr, const QString &letter) {
        return cells({{1, "010130-2989"}, {2, "Jón Jónsson"}, {3, nr}, {5, "33,3333"}, {7, "01.02.2001"},
                      {8, "03.04.2002"}, {9, "22"}, {10, "T7"}, {11, "X10"}, {12, "12,5000"}, {13, "23"},
                      {14, "2301507"}, {15, "E"}, {16, letter}});
    };
    EignLina noSize = propertyLine();
    noSize.staerd = "0";
    TengiLina shortUnit = linkLine("12.5", "m2");
    shortUnit.einingarnr = "12";
    const struct
    {
        const char *name;
        QString line;
        QStringList row;
        bool official = false;
    } cases[] = {
        {"property", propertyLine().line(), propertyRow},
        {"property of size 0", noSize.line(),
         [&] { QStringList r = propertyRow; r[4] = r[5] = ""; return r; }()},
        {"property for a building official", propertyLine().line(),
         [&] { QStringList r = propertyRow; r[3] = ""; return r; }(), true},
        {"usage unit", NotLina{"7", "88.45", "2301509", "Lækjarbraut 8", "Íbúð"}.line(),
         cells({{1, "N7"}, {2, "Lækjarbraut 8"}, {4, "Íbúð"}, {5, "88,5"}, {15, "N"}, {16, "2301509"}})},
        {"main unit in m2", linkLine("1234.5", "m2").line(), linkRow("03-0102", "1.234,5", "m²", "A")},
        {"other unit in ha", linkLine("3.25", "ha", "0").line(), linkRow("03-0102", "3,3", "ha", "U")},
        {"unit in m3", linkLine("40", "m3", "2").line(), linkRow("03-0102", "40,0", "m3", "U")},
        {"area 0", linkLine("0", "m2").line(), linkRow("03-0102", "", "", "A")},
        {"area not a number", linkLine("abc", "m2").line(), linkRow("03-0102", "", "", "A")},
        {"unit number shorter than four", shortUnit.line(), linkRow("03-12", "12,5", "m²", "A")},
        {"owner", ownerLine("001").line(), ownerRow("001", "E")},
        {"holder", ownerLine("201").line(), ownerRow("201", "U")},
        {"owner kind 4", ownerLine("401").line(), ownerRow("401", " ")},
        {"owner kind 9", ownerLine("901").line(), ownerRow("901", "")},
        {"owner number not a digit", ownerLine("X01").line(), ownerRow("X01", "E")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gZuzeraduraui = c.official ? -1 : 0;
        server.clearRules();
        server.on(684).reply({"Heiti"});
        serve({c.line});
        fill();
        EXPECT_EQ(row(1), c.row);
        EXPECT_EQ(grid()->maxRows(), 2);
        EXPECT_EQ(row(2), QStringList(18));
    }
}

// A number field in any form the server may send: read as readNumber reads it (a sign,
// "." or "," as the point, any number of digits), rounded as its pattern shows it,
// and shown as it stands when it is no number.
TEST_F(Overview, NumberFieldsOfEveryFormShowInTheirPatterns)
{
    const struct
    {
        const char *field, *mat, *staerd; // column 7 ("##,###,###"), column 5 ("##,###.0", when above 0)
    } cases[] = {
        {"48500000.5", "48.500.001", "48.500.000,5"},
        {"999", "999", "999,0"},
        {"1000", "1.000", "1.000,0"},
        {"1000001.96", "1.000.002", "1.000.002,0"},
        {"-1234.5", "-1.235", ""},
        {"+77", "77", "77,0"},
        {"0.4", "", ",4"},
        {"-0.4", "", ""},
        {",5", "1", ",5"},
        {"5.", "5", "5,0"},
        {"007.25", "7", "7,3"},
        {"0.05", "", ",1"},
        {"123456789012345", "123.456.789.012.345", "123.456.789.012.345,0"},
        {"1234567890123456", "1.234.567.890.123.456", "1.234.567.890.123.456,0"},
        {"99999999999999.99", "100.000.000.000.000", "100.000.000.000.000,0"},
        {"1.2.3", "1.2.3", ""},
        {"1e5", "1e5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EignLina e = propertyLine();
        e.mat = QString::fromLatin1(c.field);
        e.staerd = e.mat;
        server.clearRules();
        server.on(684).reply({"Heiti"});
        serve({e.line()});
        fill();
        EXPECT_EQ(row(1)[6], QString::fromLatin1(c.mat));
        EXPECT_EQ(row(1)[4], QString::fromLatin1(c.staerd));
        EXPECT_EQ(row(1)[5], *c.staerd ? QStringLiteral("m²") : QString());
    }
}

namespace {

// Share fields of every shape near the plain numbers the server writes: signs, zeros,
// both points, whole and decimal digits of every count around the exact ones, and
// what is no number.
QStringList shareShapes()
{
    QStringList shapes;
    const QStringList signs{"", "-", "+", "--", "+-"};
    const QStringList wholes{"",           "0",           "00",           "7",
                             "007",        "33",          "100",          "12345678901",
                             "99999999999", "123456789012", "999999999999", "123456789012345",
                             "1234567890123456"};
    const QStringList decimals{"",       ".",      ",",      ".5",     ",25",   ".3333", ".33333", ".0000",
                               ".0001",  ".00005", ".99995", ".6789", ".9999", ".1.2",  ".5e3",   ". 5"};
    for (const QString &sign : signs)
        for (const QString &whole : wholes)
            for (const QString &dec : decimals)
                shapes << sign + whole + dec;
    shapes << " 33.3333" << "33.3333 " << "\t12.5\t" << QString::fromUtf8("\u00a050\u00a0") << "1e5" << "abc"
           << "5-";
    return shapes;
}

// A share as the number reading and the shown number make it.
QString shareByNumber(const QString &text)
{
    double v = 0;
    return korvall::owners::readNumber(text.trimmed(), &v) ? korvall::shownNumber(v, 4) : text;
}

} // namespace

// The shares read by hand show every shape as the number reading and the shown number
// show it.
TEST(OverviewShares, EveryShapeShownAsTheNumberShowsIt)
{
    int numbers = 0;
    QStringList shapes = shareShapes();
    // White space and digits past Latin-1, which no reply carries.
    shapes << "\n12.5\r" << QString::fromUtf8("٣") << QString::fromUtf8("3\u2003,5")
           << QString::fromUtf8("\u200350\u3000");
    for (const QString &text : shapes) {
        const QString expected = shareByNumber(text);
        EXPECT_EQ(korvall::owners::shownShare(text), expected) << text.toStdString();
        numbers += expected != text;
    }
    EXPECT_GT(numbers, 200);
}

// Owner rows of a long reply show their shares and dates in the forms shownShare and
// shownDate give, whatever shape the server wrote them in.
TEST_F(Overview, OwnerSharesAndDatesOfEveryShapeShowInTheirForms)
{
    const QStringList shares = shareShapes();
    const QStringList dates{"01/02/2001", "1.2.2001", "2001-02-03", "2001-02-03T14:07:33", "2024.03.01 x",
                            "03022001", "05/03/2024 14:07", "31.02.2001", "01/02/2001 25:00", "Í vinnslu", "",
                            "2024/3/1", "  1 2 2001 "};
    // Lines one after another with the same fields as the line before, every one or
    // some (as the owners of one unit have), and with none; and lines whose two shares
    // or two dates are the same text.
    std::vector<EigLina> owners;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        EigLina o;
        o.hlutur = shares[i];
        o.gjald = shares[shares.size() - 1 - i];
        o.kaupdagur = dates[i % dates.size()];
        o.afhent = dates[(i + 5) % dates.size()];
        owners.push_back(o);
        if (i % 3 == 0)
            owners.push_back(o);
        if (i % 3 == 1) {
            o.hlutur = shares[(i + 7) % shares.size()];
            o.afhent = dates[(i + 2) % dates.size()];
            owners.push_back(o);
        }
        // The fee share the share itself, and the delivery on the day of the purchase;
        // then each of them apart.
        o.gjald = o.hlutur;
        o.afhent = o.kaupdagur;
        owners.push_back(o);
        o.gjald = shares[(i + 3) % shares.size()];
        owners.push_back(o);
        o.gjald = o.hlutur;
        o.afhent = dates[(i + 4) % dates.size()];
        owners.push_back(o);
    }
    QStringList lines;
    for (const EigLina &o : owners)
        lines << o.line();
    serve(lines);
    fill();
    ASSERT_EQ(grid()->maxRows(), lines.size() + 1);
    for (size_t i = 0; i < owners.size(); ++i) {
        const EigLina &o = owners[i];
        SCOPED_TRACE((o.hlutur + " " + o.kaupdagur).toStdString());
        const QStringList r = row(int(i) + 1);
        // The fields come trimmed of their blanks, as every field of the overview.
        const auto field = [](const QString &f) { return korvall::blankTrimmed(f).toString(); };
        EXPECT_EQ(r[Col::Staerd - 1], korvall::owners::shownShare(field(o.hlutur)));
        EXPECT_EQ(r[Col::Gjaldhlutfall - 1], korvall::owners::shownShare(field(o.gjald)));
        EXPECT_EQ(r[Col::Mat - 1], shownDate(field(o.kaupdagur)));
        EXPECT_EQ(r[Col::Bruni - 1], shownDate(field(o.afhent)));
    }
}

TEST_F(Overview, PropertyRowsAreBoldAndUsageUnitsRightAligned)
{
    fillTwoProperties();
    for (int c = 1; c <= 8; ++c)
        EXPECT_TRUE(grid()->isBold(c, Rod::Eign1)) << c;
    EXPECT_FALSE(grid()->isBold(15, Rod::Eign1));
    EXPECT_TRUE(grid()->isBold(5, Rod::Not1));
    EXPECT_FALSE(grid()->isBold(1, Rod::Not1));
    EXPECT_TRUE(grid()->format(1, Rod::Not1).align & Qt::AlignRight);
    EXPECT_FALSE(grid()->format(1, Rod::Adal1).align & Qt::AlignRight);
    for (int r : {Rod::Adal1, Rod::Eig1a})
        for (int c = 1; c <= 18; ++c)
            EXPECT_FALSE(grid()->isBold(c, r)) << r << "," << c;

    // A fill over an earlier one keeps none of its marks.
    serve({EigLina().line()}, "5000239");
    fill("5000239");
    EXPECT_FALSE(grid()->isBold(1, 1));
    EXPECT_FALSE(grid()->format(1, 2).align & Qt::AlignRight);
}

TEST_F(Overview, RowsAreColouredByKind)
{
    EignLina marked;
    marked.heinum = "2";
    serve({EignLina().line(), marked.line(), NotLina().line(), TengiLina().line(), linkLine("1", "m2", "0").line(),
           EigLina().line()});
    fill();
    const QColor dokkrautt(128, 0, 0), dokkblatt(0, 0, 128), gult(255, 255, 0), hvitt(255, 255, 255);
    const struct
    {
        int row;
        QColor fore, back;
    } cases[] = {
        {1, dokkrautt, hvitt}, // property
        {2, dokkrautt, gult},  // property whose column 17 is "2"
        {3, Qt::black, hvitt}, // usage unit
        {4, dokkrautt, hvitt}, // main unit
        {5, dokkrautt, hvitt}, // other unit
        {6, dokkblatt, hvitt}, // owner
    };
    for (const auto &c : cases)
        for (int col : {1, 8, 18}) {
            EXPECT_EQ(grid()->foreColor(col, c.row), c.fore) << c.row << "," << col;
            EXPECT_EQ(grid()->backColor(col, c.row), c.back) << c.row << "," << col;
        }
}

// Totals of the link lines: each addition rounded (halves to even) before the next,
// "ha" not counted as area, the area read with "." as its decimal point.
TEST_F(Overview, TotalsRoundAfterEveryAdditionAndLeaveOutHectares)
{
    const auto link = [](const QString &m1, const QString &m2, const QString &bruni, const QString &flatarmal,
                         const QString &eining) {
        TengiLina t = linkLine(flatarmal, eining);
        t.mat1 = m1;
        t.mat2 = m2;
        t.bruni = bruni;
        return t.line();
    };
    const struct
    {
        const char *name;
        QStringList lines;
        QString mat, fermetrar, fjoldi, bruni;
    } cases[] = {
        {"halves to even at each step",
         {link("0.5", "0.5", "2.5", "1", "m2"), link("1.5", "0.5", "2.5", "1", "m2")},
         "2", " 2,0", "0", "4"},
        {"hectares shown but not added",
         {link("1000", "2000", "1500000", "1234.5", "m2"), link("0", "0", "0", "3.25", "ha"),
          link("0", "0", "0", "2", "m3")},
         "3.000", " 1.236,5", "0", "1.500.000"},
        {"properties counted, adding nothing",
         {EignLina().line(), propertyLine().line(), NotLina().line()},
         "0", " ,0", "2", "0"},
        {"blank value fields add nothing", {link("", "", "", "", "m2")}, "0", " ,0", "0", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(684).reply({"Heiti"});
        serve(c.lines);
        fill();
        EXPECT_EQ(label("fSumTxt1"), c.mat);
        EXPECT_EQ(label("fSumTxt2"), c.fermetrar);
        EXPECT_EQ(label("FjFastTxt"), c.fjoldi);
        EXPECT_EQ(label("labSBruni"), c.bruni);
        EXPECT_EQ(boxes->count(), 0);
    }
}

// A value the totals cannot take shows its run-time error once (the first one's) and
// adds nothing; the fill goes on.
TEST_F(Overview, ValueThatIsNoNumberShowsTheErrorBoxOnceAndTheFillGoesOn)
{
    const struct
    {
        const char *name;
        QString mat1;
        const char *box;
    } cases[] = {
        {"no number", "x12", "Villa: 13 Type mismatch"},
        {"a number past any total", QStringLiteral("9").repeated(61), "Villa: 6 Overflow"},
        {"a sum past the total", QStringLiteral("9").repeated(20), "Villa: 6 Overflow"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        TengiLina bad = linkLine("1", "m2");
        bad.mat1 = c.mat1;
        bad.bruni = "abc";
        server.clearRules();
        server.on(684).reply({"Heiti"});
        serve({bad.line(), bad.line(), EigLina().line()});
        fill();
        EXPECT_EQ(boxes->texts(), QStringList{c.box});
        EXPECT_EQ(grid()->maxRows(), 4);
        EXPECT_EQ(label("fSumTxt1"), "17.000.000");
    }
}

TEST_F(Overview, SendsTheNameNumberAsGivenAndLeavesLabelsAndGlobals)
{
    EignLina second;
    second.fastanumer = "2301502";
    second.heinum = "5000299";
    TengiLina a2 = TengiLina();
    a2.eigandalykill = "2301502";
    serve({EignLina().line(), TengiLina().line(), second.line(), a2.line(), EigLina().line()}, " 5000230 ");
    fill(" 5000230 ");
    EXPECT_EQ(sent({539, 684}), (QStringList{"539\t40\t 5000230 ", "684\t1\t2301501;"}));
    EXPECT_EQ(label("labHeinum"), "5000230"); // the first property line's only
    EXPECT_EQ(label("labHeiti"), "Lækjarbraut 4, Sveitabæ");
    EXPECT_EQ(gEigandaLykill, "2301502");    // the last main unit's owner key
    EXPECT_EQ(gYfirlitslina, 5);
    EXPECT_EQ(gYfirlitsgrid.data(), grid());
    EXPECT_EQ(grid()->activeCol(), 1);
}

TEST_F(Overview, BlankNameNumberFillsButLeavesTheTotals)
{
    for (const char *name : {"fSumTxt1", "fSumTxt2", "FjFastTxt", "labSBruni"})
        window()->findChild<QLabel *>(name)->setText("áður");
    serve({EignLina().line(), TengiLina().line()}, "  ");
    fill("  ");
    EXPECT_EQ(row(1)[0], "F2301501");
    for (const char *name : {"fSumTxt1", "fSumTxt2", "FjFastTxt", "labSBruni"})
        EXPECT_EQ(label(name), "áður") << name;
}

// The ends of a reply: a sentinel first (nothing found), a sentinel later (the rows end
// there), a refused request, and more lines than the grid is first given.
TEST_F(Overview, SentinelFirstClearsTheGridAndNothingElse)
{
    fillTwoProperties();
    for (const char *name : {"labHeinum", "labHeiti", "fSumTxt1"})
        window()->findChild<QLabel *>(name)->setText("áður");
    gYfirlitslina = 77;
    gEigandaLykill = "lykill";
    server.clearLog();
    server.rules("when 539 \"5000238\"\n  reply &&&&;\n  reply " + EigLina().line());
    fill("5000238");
    EXPECT_EQ(server.requestCodes(), QList<int>{539});
    EXPECT_EQ(grid()->maxRows(), 1000);
    EXPECT_EQ(grid()->gridModel()->dataRowCount(), 0);
    EXPECT_EQ(label("labHeinum"), "áður");
    EXPECT_EQ(label("labHeiti"), "áður");
    EXPECT_EQ(label("fSumTxt1"), "áður");
    EXPECT_EQ(gYfirlitslina, 77);
    EXPECT_EQ(gEigandaLykill, "lykill");
    EXPECT_TRUE(grid()->gridModel()->redraw());
}

TEST_F(Overview, LaterSentinelEndsTheRows)
{
    server.rules("when 539 \"5000230\"\n  reply " + EignLina().line() + "\n  reply &&&&\n  reply "
                 + EigLina().line());
    fill();
    EXPECT_EQ(grid()->maxRows(), 2);
    EXPECT_EQ(row(1)[14], "F");
    EXPECT_EQ(row(2), QStringList(18));
    EXPECT_EQ(gYfirlitslina, 1);
}

TEST_F(Overview, RefusedRequestLeavesTheGridClearedAndTheRowZero)
{
    fillTwoProperties();
    window()->findChild<QLabel *>("labHeinum")->setText("áður");
    server.on(539, "5000237").sql(100);
    fill("5000237");
    EXPECT_EQ(korvall::statusLineText(), "Færsla fannst ekki");
    EXPECT_EQ(gYfirlitslina, 0);
    EXPECT_EQ(grid()->gridModel()->dataRowCount(), 0);
    EXPECT_EQ(label("labHeinum"), "áður");
    EXPECT_TRUE(grid()->gridModel()->redraw());
}

TEST_F(Overview, EveryLineOfALongReplyGetsItsRow)
{
    QStringList lines;
    for (int i = 1; i <= 2100; ++i) {
        EigLina o;
        o.nafn = QStringLiteral("Eigandi %1").arg(i);
        lines << o.line();
    }
    serve(lines);
    fill();
    EXPECT_EQ(grid()->maxRows(), 2101);
    for (int r : {1, 999, 1000, 1001, 2000, 2100})
        EXPECT_EQ(grid()->text(2, r), QStringLiteral("Eigandi %1").arg(r));
    EXPECT_EQ(gYfirlitslina, 2100);
    EXPECT_EQ(grid()->foreColor(1, 2100), QColor(0, 0, 128));
}
