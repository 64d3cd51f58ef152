// A text cell judged as it will hold the text and the register receive it (composed,
// in capitals where the cell takes capitals), and whole numbers of any size judged by
// the column's range as their digits stand.
#include "cellformat.h"

#include <gtest/gtest.h>

using namespace korvall;

namespace {

// The length limit applies to the text after it has been put in capitals, which can be longer than
// what was typed.
CellFormat capitals(int maxLength)
{
    CellFormat f = CellFormat::text(maxLength);
    f.upperCase = true;
    return f;
}

// "Íbúð á jarðhæð búðir": 20 letters, 24 characters with its accents written apart.
const QString kTuttugu = QStringLiteral("Íbúð á jarðhæð búðir");
// Form D splits off the accents of Í, ú, á and ú, one extra character each, so 20 becomes 24. The
// letters ð and æ have no such split.
const QString kTuttuguSundur = kTuttugu.normalized(QString::NormalizationForm_D);

} // namespace

TEST(CellValues, TextsAreCountedAndHeldAsTheyAreSentAndNumbersByTheirDigits)
{
    // Makes sure the two spellings really differ in length. Had the literal been saved with its
    // accents apart, the cases below would prove nothing.
    ASSERT_EQ(kTuttugu.size(), 20);
    ASSERT_EQ(kTuttuguSundur.size(), 24);
    // ß becomes SS in capitals, so 0055ß grows from five characters to six and fails a limit of
    // five. U+037E composes to a semicolon, so the text must be composed before it is searched for
    // the separator. 2^64 + 1 would wrap round to 1 in 64 bits and land inside 0 to 64000, so the
    // range has to be judged on the digits.
    const struct
    {
        const char *name;
        CellFormat format;
        QString typed;
        bool accepted;
        QString value; // held when accepted
    } cases[] = {
        {"twenty letters written apart", CellFormat::text(20), kTuttuguSundur, true, kTuttugu},
        {"twenty letters composed", CellFormat::text(20), kTuttugu, true, kTuttugu},
        {"twenty-one letters written apart", CellFormat::text(20), kTuttuguSundur + "r", false, {}},
        {"twenty-one letters composed", CellFormat::text(20), kTuttugu + "r", false, {}},
        {"a letter of a capitals cell", capitals(5), "0101a", true, "0101A"},
        {"an accented letter written apart in capitals", capitals(5), QString::fromUtf16(u"0101e\u0301"), true,
         QStringLiteral("0101É")},
        {"ß in capitals is two letters, past the limit", capitals(5), QStringLiteral("0055ß"), false, {}},
        {"ß in capitals within the limit", capitals(6), QStringLiteral("0055ß"), true, "0055SS"},
        {"ß where no capitals are taken", CellFormat::text(5), QStringLiteral("0055ß"), true, QStringLiteral("0055ß")},
        {"a character composing to the separator", CellFormat::text(5), QString::fromUtf16(u"01\u037e01"), false, {}},
        {"2^63", CellFormat::integer(0, 64000), "9223372036854775808", false, {}},
        {"-2^63 - 1", CellFormat::integer(-64000, 64000), "-9223372036854775809", false, {}},
        {"2^64 + 1", CellFormat::integer(0, 64000), "18446744073709551617", false, {}},
        {"2^63 in a wide range", CellFormat::integer(-1e20, 1e20), "9223372036854775808", true,
         "9223372036854775808"},
        {"-2^63 - 1 in a wide range", CellFormat::integer(-1e20, 1e20), "-9223372036854775809", true,
         "-9223372036854775809"},
        {"the largest whole number of the range", CellFormat::integer(0, 64000), "64000", true, "64000"},
        {"leading zeros", CellFormat::integer(0, 64000), "0064", true, "64"},
        {"minus zero", CellFormat::integer(-5, 5), "-000", true, "0"},
        {"a negative with zeros", CellFormat::integer(-64000, 64000), "-0012", true, "-12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The marker shows that a refused text leaves the caller's value alone.
        QString value = QStringLiteral("untouched");
        EXPECT_EQ(cell::parseInput(c.format, c.typed, &value), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : QStringLiteral("untouched"));
    }
}

// What the import puts into a cell is what a typed text leaves there.
TEST(CellValues, TheTextHeldIsTheOneATypedTextLeaves)
{
    const struct
    {
        CellFormat format;
        QString text;
        QString held;
    } cases[] = {
        {capitals(5), "0101a", "0101A"},
        {capitals(5), QStringLiteral("0055ß"), "0055SS"},
        {CellFormat::text(20), kTuttuguSundur, kTuttugu},
        {CellFormat::text(5), "0101a", "0101a"},
        // Any other kind's text stays as it is, for its own reading.
        {CellFormat::masked("U"), "p", "p"},
        {CellFormat::integer(0, 10), "007", "007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(cell::heldText(c.format, c.text), c.held);
        QString typed;
        // Only text cells are compared, as the other kinds change a value when it is parsed: a
        // typed 007 is stored as 7, while heldText leaves it. The ß case at five characters is
        // skipped too, because parseInput refuses what heldText still turns into 0055SS.
        if (c.format.kind == CellKind::Text && cell::parseInput(c.format, c.text, &typed)) {
            EXPECT_EQ(typed, c.held);
        }
    }
}

TEST(CellValues, AWholeNumberKeepsItsDigits)
{
    // The range is far wider than the numbers tried, so the limits play no part in the result.
    const CellFormat f = CellFormat::integer(-1e30, 1e30);
    // These straddle the ends of a signed 64-bit integer, and the last one is far beyond it. A
    // double cannot hold them digit for digit either: 9223372036854775807 would come back ending
    // in 808.
    for (const char *digits : {"9223372036854775807", "9223372036854775808", "-9223372036854775808",
                               "-9223372036854775809", "123456789012345678901234567890"}) {
        SCOPED_TRACE(digits);
        bool ok = false;
        EXPECT_EQ(cell::canonicalNumber(f, QString::fromLatin1(digits), &ok), QString::fromLatin1(digits));
        EXPECT_TRUE(ok);
    }
}
