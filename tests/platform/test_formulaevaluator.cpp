// The formulas a template copy computes itself: each case a formula over a few known
// cells, with the number it gives or none where the spreadsheet program must compute it.
#include "formulaevaluator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace korvall;

namespace {

using Kind = FormulaInput::Kind;

// Two sheets of cells: "Blað" (0) and "Hæðir og rými" (1).
class Cells : public FormulaInputs
{
public:
    std::map<std::pair<int, int>, FormulaInput> sheets[2];

    FormulaInput at(int sheet, int row, int column) const override
    {
        const auto it = sheets[sheet].find({row, column});
        return it == sheets[sheet].end() ? FormulaInput() : it->second;
    }
    void visit(int sheet, int r1, int c1, int r2, int c2,
               const std::function<void(int, int, const FormulaInput &)> &cell) const override
    {
        for (const auto &[at, in] : sheets[sheet])
            if (at.first >= r1 && at.first <= r2 && at.second >= c1 && at.second <= c2)
                cell(at.first, at.second, in);
    }
};

const QStringList kSheets{QStringLiteral("Blað"), QStringLiteral("Hæðir og rými")};

// Blað: A1 2, A2 3.5, A3 a text, A4 TRUE, A6 blank, B5 an error; B1 10 on the other sheet.
Cells knownCells()
{
    Cells c;
    c.sheets[0][{1, 1}] = {Kind::Number, 2};
    c.sheets[0][{2, 1}] = {Kind::Number, 3.5};
    c.sheets[0][{3, 1}] = {Kind::Text, 0};
    c.sheets[0][{4, 1}] = {Kind::Boolean, 1};
    c.sheets[0][{5, 2}] = {Kind::Unknown, 0};
    c.sheets[1][{1, 2}] = {Kind::Number, 10};
    return c;
}

} // namespace

TEST(FormulaEvaluator, ComputesWhatItKnowsAndLeavesTheRest)
{
    const struct
    {
        const char *formula;
        std::optional<double> result;
        const char *error = ""; // the error it gives in place of a number
    } cases[] = {
        {"A1+A2*2", 9},
        {"=(A1+A2)*2", 11},
        {"-A1^2", 4},
        {"A1/4-1", -0.5},
        {"50%*A1", 1},
        {"A1+A6", 2},               // a blank cell counts 0
        {"A4+1", 2},                // TRUE counts 1
        {"SUM(A1:A6)", 5.5},        // texts, booleans and blanks in a range passed over
        {"SUM(A:A,1)", 6.5},        // a whole column
        {"SUM($A$1,A2)+MAX(A1:A2)-MIN(A1:A2)", 7},
        {"'Hæðir og rými'!B1*A1", 20},
        {"'hæðir OG rými'!$B$1", 10}, // a sheet's name regardless of case
        {"ROUND(2.675,2)", 2.68},
        {"ROUND(-1234.5,-2)", -1200},
        {"IF(A1>A2,1,2)", 2},
        {"IF(A6=\"\",0,A6*2)", 0},
        {"IF(A1<>2,1/0,A2)", 3.5},  // the branch not taken is not computed
        {"A1=2", std::nullopt},     // a boolean result is left to the program
        {"A3+1", std::nullopt},     // a text's contents are not known
        {"A3=\"x\"", std::nullopt},
        {"SUM(A1:B5)", std::nullopt}, // an error in the range
        {"A1/0", std::nullopt, "#DIV/0!"},
        {"0^0", std::nullopt, "#NUM!"},      // as spreadsheet programs give it, not 1
        {"A6^A6", std::nullopt, "#NUM!"},    // blanks are 0
        {"0^1", 0},
        {"-(1/0)", std::nullopt, "#DIV/0!"}, // an error goes through what reads it
        {"SUM(A1,0^0,1/0)", std::nullopt, "#NUM!"}, // the first one
        {"1/0=A2", std::nullopt, "#DIV/0!"},
        {"IF(0^0,1,2)", std::nullopt, "#NUM!"},
        {"ROUND(A2/0,1)", std::nullopt, "#DIV/0!"},
        {"IF(A1=2,A2,1/0)", 3.5},           // the branch not taken gives nothing
        {"A3+1/0", std::nullopt},           // the text's contents decide what the program gives
        {"SUM(B5,1/0)", std::nullopt},
        {"--A1", 2},
        {"Samtals*A1", std::nullopt},       // a defined name of seven letters
        {"ABCDEFGHIJKLMN1", std::nullopt},
        {"A2147483647", std::nullopt},      // a row past the sheet, past an integer
        {"A99999999999", std::nullopt},
        {"AVERAGE(A1:A2)", std::nullopt},
        {"Verd*A1", std::nullopt},  // a name
        {"Annað!A1", std::nullopt}, // a sheet the workbook lacks
        {"[1]Blað!A1", std::nullopt},
        {"A1:A2", std::nullopt},
        {"\"texti\"", std::nullopt},
        {"SUM(A1", std::nullopt},
        {"1:1", std::nullopt},
    };
    const Cells cells = knownCells();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        FormulaEvaluator e(kSheets);
        e.addFormula(0, 10, 3, QString::fromUtf8(c.formula));
        e.compute(cells);
        const std::optional<double> r = e.result(0, 10, 3);
        ASSERT_EQ(r.has_value(), c.result.has_value()) << (r ? *r : 0);
        if (r) {
            EXPECT_DOUBLE_EQ(*r, *c.result);
        }
        EXPECT_EQ(e.error(0, 10, 3), QString::fromLatin1(c.error));
    }
}

// However deep a formula is, the evaluator reads it and lives: parentheses and
// functions nested past its bound are left to the program; signs and long chains of
// operators, read without going deeper, are computed.
TEST(FormulaEvaluator, AFormulaOfAnyDepthIsReadWithoutEndingTheProgram)
{
    const auto nested = [](const char *open, int depth, const char *inner) {
        return QString::fromLatin1(open).repeated(depth) + QString::fromLatin1(inner) + QStringLiteral(")").repeated(depth);
    };
    QString chain = QStringLiteral("A1");
    for (int k = 1; k < 5000; ++k)
        chain += QStringLiteral("+A1");
    const struct
    {
        const char *name;
        QString formula;
        std::optional<double> result;
    } cases[] = {
        {"64 parentheses, as deep as functions go in a spreadsheet program", nested("(", 64, "A1"), 2},
        {"64 functions", nested("SUM(", 64, "A1"), 2},
        {"5,000 parentheses", nested("(", 5000, "A1"), std::nullopt},
        {"1,844 parentheses", nested("(", 1844, "1"), std::nullopt},
        {"5,000 functions", nested("SUM(", 5000, "A1"), std::nullopt},
        {"5,000 functions, each with a second argument", nested("MAX(1,", 5000, "A1"), std::nullopt},
        {"12,186 minus signs", QStringLiteral("-").repeated(12186) + QStringLiteral("A1"), 2},
        {"12,187 minus signs", QStringLiteral("-").repeated(12187) + QStringLiteral("A1"), -2},
        {"100,000 plus signs", QStringLiteral("+").repeated(100000) + QStringLiteral("A1"), 2},
        {"5,000 additions", chain, 10000},
        {"5,000 parentheses never closed", QStringLiteral("(").repeated(5000), std::nullopt},
    };
    const Cells cells = knownCells();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FormulaEvaluator e(kSheets);
        e.addFormula(0, 10, 3, c.formula);
        e.compute(cells);
        EXPECT_EQ(e.result(0, 10, 3), c.result);
        EXPECT_EQ(e.error(0, 10, 3), QString());
    }
}

// Formulas reading formulas are computed after them, whatever order they come in; a
// cycle, and whatever reads one, stays without a result; a shared formula's relative
// references move with its cells.
TEST(FormulaEvaluator, FormulasReadEachOthersResults)
{
    Cells cells = knownCells();
    for (const auto &[row, column] :
         {std::pair{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}, {2, 6}, {3, 6}})
        cells.sheets[0][{row, column}] = {Kind::Formula, 0};
    cells.sheets[1][{2, 2}] = {Kind::Formula, 0};
    FormulaEvaluator e(kSheets);
    e.addFormula(0, 1, 4, QStringLiteral("D2+1"));            // after D2, given after it
    e.addFormula(0, 2, 4, QStringLiteral("SUM(D3:D3)*2"));
    e.addFormula(0, 3, 4, QStringLiteral("'Hæðir og rými'!B2+A1"));
    e.addFormula(1, 2, 2, QStringLiteral("B1*3"));            // on the other sheet: 30
    e.addFormula(0, 1, 5, QStringLiteral("E2+1"));            // a cycle of two
    e.addFormula(0, 2, 5, QStringLiteral("E1+1"));
    e.addFormula(0, 3, 5, QStringLiteral("SUM(E1:E2)"));      // reads the cycle
    e.addFormula(0, 1, 6, QStringLiteral("$A1*A2"));          // shared, written for F1
    e.addFormula(0, 2, 6, QStringLiteral("$A1*A2"), 1, 6);    // $A2*A3: a text
    e.addFormula(0, 3, 6, QStringLiteral("F3+1"));            // reads itself
    e.addFormula(0, 4, 4, QStringLiteral("D5*2"));            // an error read from another formula
    e.addFormula(0, 5, 4, QStringLiteral("A1/A6"));
    e.compute(cells);
    EXPECT_EQ(e.result(1, 2, 2), 30);
    EXPECT_EQ(e.result(0, 3, 4), 32);
    EXPECT_EQ(e.result(0, 2, 4), 64);
    EXPECT_EQ(e.result(0, 1, 4), 65);
    EXPECT_EQ(e.result(0, 1, 5), std::nullopt);
    EXPECT_EQ(e.result(0, 2, 5), std::nullopt);
    EXPECT_EQ(e.result(0, 3, 5), std::nullopt);
    EXPECT_EQ(e.result(0, 1, 6), 7);
    EXPECT_EQ(e.result(0, 2, 6), std::nullopt);
    EXPECT_EQ(e.result(0, 3, 6), std::nullopt);
    EXPECT_EQ(e.result(0, 9, 9), std::nullopt);
    EXPECT_EQ(e.error(0, 5, 4), "#DIV/0!");
    EXPECT_EQ(e.error(0, 4, 4), "#DIV/0!");
    EXPECT_EQ(e.result(0, 4, 4), std::nullopt);
    EXPECT_EQ(e.error(0, 3, 6), QString());
}

// DATE gives the day's number in the date system it is told, carrying months and days
// over as the spreadsheet program does; untold, it is left to the program, named as
// the function that stood in the way.
TEST(FormulaEvaluator, DatesAreCountedInTheWorkbooksDateSystem)
{
    const struct
    {
        const char *formula;
        std::optional<bool> date1904;
        std::optional<double> result;
        const char *error = "";
    } cases[] = {
        {"DATE(2021,3,5)", false, 44260},
        {"DATE(2021,3,5)", true, 42798},
        {"DATE(2020,15,5)", false, 44260}, // month 15 of 2020 is March 2021
        {"DATE(2021,3,0)", false, 44255},  // day 0: the last of February
        {"DATE(121,3,5)", false, 44260},   // a year below 1900 counts from 1900
        {"DATE(1900,1,1)", false, 1},
        {"DATE(1900,2,28)", false, 59},
        {"DATE(1900,3,1)", false, 61},     // 60 is the 29 February the program counts
        {"DATE(1900,1,1)", true, std::nullopt, "#NUM!"},
        {"DATE(10000,1,1)", false, std::nullopt, "#NUM!"},
        {"DATE(A1+2019,A2,1)", false, 44256}, // 2021, month 3.5 taken as 3
        {"DATE(2021,3)", false, std::nullopt},
        {"DATE(2021,3,5)", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        FormulaEvaluator e(kSheets);
        if (c.date1904)
            e.setDateSystem(*c.date1904);
        e.addFormula(0, 9, 9, QString::fromUtf8(c.formula));
        e.compute(knownCells());
        EXPECT_EQ(e.result(0, 9, 9), c.result);
        EXPECT_EQ(e.error(0, 9, 9), QString::fromUtf8(c.error));
        EXPECT_EQ(e.missingFunction(0, 9, 9), c.date1904 ? "" : "DATE");
    }
}

// A formula left without a result for a function the evaluator does not compute names
// it, and so does each formula reading its missing result; one left for another cause
// names none.
TEST(FormulaEvaluator, AMissingResultNamesTheFunctionThatStoodInTheWay)
{
    FormulaEvaluator e(kSheets);
    e.addFormula(0, 1, 3, QStringLiteral("INDIRECT(\"A1\")+VLOOKUP(1,A1:A2,1)"));
    e.addFormula(0, 2, 3, QStringLiteral("C1*2"));
    e.addFormula(1, 1, 1, QStringLiteral("IF('Blað'!A1>0,'Blað'!C2,0)"));
    e.addFormula(0, 3, 3, QStringLiteral("Flatarmal*2"));
    e.addFormula(0, 4, 3, QStringLiteral("C4+1"));
    e.addFormula(0, 5, 3, QStringLiteral("IF(A1>5,C1,1)")); // the branch not taken
    Cells cells = knownCells();
    for (int r = 1; r <= 5; ++r)
        cells.sheets[0][{r, 3}] = {Kind::Formula, 0};
    cells.sheets[1][{1, 1}] = {Kind::Formula, 0};
    e.compute(cells);
    EXPECT_EQ(e.missingFunction(0, 1, 3), "INDIRECT");
    EXPECT_EQ(e.missingFunction(0, 2, 3), "INDIRECT");
    EXPECT_EQ(e.missingFunction(1, 1, 1), "INDIRECT");
    EXPECT_EQ(e.missingFunction(0, 3, 3), "");
    EXPECT_EQ(e.missingFunction(0, 4, 3), ""); // a cycle
    EXPECT_EQ(e.result(0, 5, 3), 1.0);
    EXPECT_EQ(e.missingFunction(0, 5, 3), "");
}
