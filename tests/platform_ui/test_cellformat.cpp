// Which text each cell kind takes, and how it shows what it holds.
#include "cellformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korvall;

namespace {

// One typed text and the verdict on it. The stored value can differ from what was typed, since it
// is free of the user's signs and of a mask's literals.
struct InputCase
{
    const char *name;
    CellFormat format;
    QString typed;
    bool accepted;
    QString value; // stored value when accepted
};

// Sets both signs itself, so the cases that use it do not hang on the defaults of CellFormat.
CellFormat numberComma(int decimals, double lo, double hi, bool thousands = false)
{
    CellFormat f = CellFormat::number(decimals, lo, hi, thousands);
    f.decimalSign = u',';
    f.thousandsSign = u'.';
    return f;
}

} // namespace

TEST(CellFormat, EachKindAcceptsAndRefusesTheRightInput)
{
    // Capitals are a flag set on a finished format, so this one is built ahead of the table.
    CellFormat upper = CellFormat::text(1);
    upper.upperCase = true;
    // The stored form is the same however the text was typed: a number gets a decimal point and no
    // grouping, 1.234.567,8 becoming 1234567.8, and a date becomes month, day, year, 31.12.2023
    // becoming 12312023. A number with too many decimals is rounded, not refused, so 2,26 with one
    // decimal is held as 2.3. In the masks 9 takes a digit, and the dash may be typed or left out
    // but is not stored.
    const InputCase cases[] = {
        {"text within length", CellFormat::text(5), "abcde", true, "abcde"},
        {"text too long", CellFormat::text(5), "abcdef", false, {}},
        {"text upper case", upper, "m", true, "M"},
        {"integer", CellFormat::integer(0, 600), "600", true, "600"},
        {"integer above range", CellFormat::integer(0, 600), "601", false, {}},
        {"integer letters", CellFormat::integer(0, 600), "6a", false, {}},
        {"integer decimals", CellFormat::integer(0, 600), "6,5", false, {}},
        {"number decimal comma", numberComma(1, -999999, 999999), "12,5", true, "12.5"},
        {"number decimal point", numberComma(1, -999999, 999999), "12.5", true, "12.5"},
        {"number grouped", numberComma(1, -1e7, 1e7, true), "1.234.567,8", true, "1234567.8"},
        {"number negative", numberComma(1, -999999, 999999), "-3", true, "-3"},
        {"number below range", numberComma(1, 0, 10), "-1", false, {}},
        {"number rounded to its decimals", numberComma(1, 0, 100), "2,26", true, "2.3"},
        {"date with sign", CellFormat::date(), "31.12.2023", true, "12312023"},
        {"date no such day", CellFormat::date(), "30.02.2023", false, {}},
        {"date two-digit year", CellFormat::date(), "01.02.23", false, {}},
        {"date before range", CellFormat::date(), "01.01.1800", false, {}},
        {"mask digits", CellFormat::masked("XX999"), "ab123", true, "ab123"},
        {"mask letter where digit", CellFormat::masked("XX999"), "ab12c", false, {}},
        {"mask with literal", CellFormat::masked("9999-99"), "1234-56", true, "123456"},
        {"mask without literal", CellFormat::masked("9999-99"), "123456", true, "123456"},
        {"mask U upper", CellFormat::masked("U"), "j", true, "J"},
        {"mask U refuses digit", CellFormat::masked("U"), "3", false, {}},
        {"combo item", CellFormat::combo({"m²", "ha", "%"}), "ha", true, "ha"},
        {"combo other text", CellFormat::combo({"m²", "ha", "%"}), "km", false, {}},
        {"check", CellFormat::check(), "1", true, "1"},
        {"check other", CellFormat::check(), "x", false, {}},
        {"empty is always allowed", CellFormat::date(), "", true, ""},
    };
    for (const InputCase &c : cases) {
        // The starting text is a marker: a refused input must leave the caller's value as it was,
        // and an empty start would not show whether it had been cleared.
        QString v = QStringLiteral("unchanged");
        const bool ok = cell::parseInput(c.format, c.typed, &v);
        EXPECT_EQ(ok, c.accepted) << c.name;
        if (c.accepted)
            EXPECT_EQ(v, c.value) << c.name;
        else
            EXPECT_EQ(v, QStringLiteral("unchanged")) << c.name;
    }
}

TEST(CellFormat, ShownTextUsesTheUsersSigns)
{
    CellFormat n = CellFormat::number(2, -1e9, 1e9, true);
    EXPECT_EQ(cell::displayText(n, "1234567.5"), "1.234.567,50");
    // The value rounds to zero at two decimals, and a zero is shown without a minus.
    EXPECT_EQ(cell::displayText(n, "-0.004"), "0,00");
    // Only the signs of the format change. The value passed in keeps its decimal point, as stored
    // values do.
    n.decimalSign = u'.';
    n.thousandsSign = u',';
    EXPECT_EQ(cell::displayText(n, "-1234.5"), "-1,234.50");

    CellFormat d = CellFormat::date();
    d.dateSign = u'/';
    EXPECT_EQ(cell::displayText(d, "12312023"), "31/12/2023");
    EXPECT_EQ(cell::displayText(d, ""), "");

    // The stored value has no dash; the mask puts it in after the sixth character.
    EXPECT_EQ(cell::displayText(CellFormat::masked("XXXXXX-XXXX"), "0101302989"), "010130-2989");
    // Literals show only up to the last typed character.
    EXPECT_EQ(cell::displayText(CellFormat::masked("9999-99"), "1234"), "1234");
    // The fifth digit lies past the dash, so the dash now shows, which it did not with four.
    EXPECT_EQ(cell::displayText(CellFormat::masked("9999-99"), "12345"), "1234-5");
    // What does not fit the kind shows as it stands.
    EXPECT_EQ(cell::displayText(CellFormat::integer(0, 9), "abc"), "abc");
}

namespace {

// A number with signs as the grid made it piece by piece: the reference the one-pass
// writing must agree with.
QString numberByPieces(double v, int decimals, bool thousands, QChar decimalSign, QChar thousandsSign)
{
    // QString::number writes a point whatever the locale, so the text can be split there. It works
    // on the magnitude; the minus is decided further down.
    const QString s = QString::number(std::fabs(v), 'f', decimals);
    QString intPart = s.section(u'.', 0, 0);
    const QString frac = s.section(u'.', 1);
    if (thousands) {
        QString grouped;
        for (qsizetype i = 0; i < intPart.size(); ++i) {
            // A sign goes before a digit when the digits left, that one included, are a multiple
            // of three. In 1234567 that is at i = 1 with six left and at i = 4 with three, giving
            // 1.234.567.
            if (i > 0 && (intPart.size() - i) % 3 == 0)
                grouped += thousandsSign;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    // The minus depends on the rounded text and not on v alone: -0.004 gives 0.00 at two decimals
    // and loses it, but keeps it at three.
    QString out = (v < 0 && s.toDouble() != 0 ? QStringLiteral("-") : QString()) + intPart;
    if (decimals > 0)
        out += decimalSign + frac;
    return out;
}

} // namespace

// Every number a grid or a field shows, whatever its size, sign, decimals and grouping,
// is the text the pieces made.
TEST(CellFormat, NumbersShowAsThePiecesMadeThem)
{
    // Chosen for the places where a faster writing could part from the pieces: negative zero,
    // halves, values that vanish in rounding, and numbers beyond a 64-bit integer. 999.995 gains a
    // digit at one decimal, 1000.0, and so needs a grouping sign its own digits do not call for.
    const double values[] = {0, -0.0, 0.004, -0.004, 0.5, -0.5, 1.005, 2.5, 12.345, -12.345, 999.995, 1000,
                             -1000, 1234567.891, -987654321.5, 1e15, 123456789012345678.0, 1e300, -1e-300,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    int compared = 0;
    for (const double v : values)
        for (int decimals = 0; decimals <= 4; ++decimals)
            for (const bool thousands : {false, true})
                for (const auto &[point, group] : {std::pair{u',', u'.'}, std::pair{u'.', u','}}) {
                    CellFormat f = CellFormat::number(decimals, -1e308, 1e308, thousands);
                    f.decimalSign = point;
                    f.thousandsSign = group;
                    // Seventeen significant digits bring a double back exactly, so the text read
                    // by displayText stands for the same number as v.
                    const QString value = QString::number(v, 'g', 17);
                    bool ok = false;
                    const double read = value.toDouble(&ok);
                    // The reference is given the number read back from the text, as displayText
                    // starts from the text as well. A text that is no number is expected
                    // unchanged.
                    const QString expected = ok ? numberByPieces(read, decimals, thousands, point, group) : value;
                    EXPECT_EQ(cell::displayText(f, value), expected) << v << " " << decimals << " " << thousands;
                    // shownNumber takes no signs as arguments and writes comma and point, so it is
                    // compared under that one pair.
                    if (point == u',' && group == u'.') {
                        EXPECT_EQ(shownNumber(v, decimals, thousands), numberByPieces(v, decimals, thousands, u',', u'.'))
                            << v << " " << decimals;
                    }
                    ++compared;
                }
    // Guards the loops themselves: 22 values, 5 counts of decimals, grouping on and off, 2 pairs
    // of signs, 440 in all. Whoever adds a value has to raise the 22.
    EXPECT_EQ(compared, 22 * 5 * 2 * 2);
}

// A cell's value is read as a number as QString::toDouble reads it, however it is
// written: plain digits, signs, blanks, exponents, too many digits, or no number.
TEST(CellFormat, ValuesReadAsNumbersAsTheStringReadsThem)
{
    const char *values[] = {"0", "-0", "+0", "12.5", "-12.5", "007.25", "1.", ".5", "-.5", " 12.5", "12.5 ",
                            "\t3", "+3", "1e3", "1E-2", "123456789012345", "1234567890123456",
                            "12345678901234567890", "0.000000000000001", "0.0000000000000001", "99999999999999.9",
                            "999999999999999.9", "0.1", "0.3", "2.675", "1.005", "1,5", "1.2.3", "--1", "-",
                            "", "abc", "inf", "nan", "0x10", "1 000", "٣", "5e", "4.35", "1234567.891"};
    for (const char *text : values)
        for (int decimals = 0; decimals <= 3; ++decimals) {
            const QString value = QString::fromUtf8(text);
            // No signs are set here, so the expected comma and point also pin down the defaults of
            // CellFormat.
            CellFormat f = CellFormat::number(decimals, -1e308, 1e308, true);
            bool ok = false;
            const double read = value.toDouble(&ok);
            const QString expected = value.isEmpty() || !ok ? value : numberByPieces(read, decimals, true, u',', u'.');
            EXPECT_EQ(cell::displayText(f, value), expected) << text << " " << decimals;
            // A whole-number cell is held to the same reading but shows no decimals and no
            // grouping, so a stored value with a fraction appears rounded.
            CellFormat whole = CellFormat::integer(-1e18, 1e18);
            EXPECT_EQ(cell::displayText(whole, value),
                      value.isEmpty() || !ok ? value : numberByPieces(read, 0, false, u',', u'.'))
                << text;
        }
}

TEST(CellFormat, ANumberShownToTheUserHasTheDecimalComma)
{
    // The number form rounds to the decimals asked for: .456 becomes ,46 at two.
    EXPECT_EQ(shownNumber(1234567.456, 2, true), "1.234.567,46");
    EXPECT_EQ(shownNumber(-0.004, 2), "0,00");
    EXPECT_EQ(shownNumber(71.42857, 4), "71,4286");
    EXPECT_EQ(shownNumber(12.0, 0), "12");
    // A number as the server or a user wrote it keeps its digits; anything else stays.
    const struct
    {
        const char *written;
        const char *shown;
    } cases[] = {
        {"180.4", "180,4"}, {"180,4", "180,4"}, {" -2.70 ", "-2,70"}, {"560", "560"}, {".5", ",5"},
        {"", ""},           {"12.06.2019", "12.06.2019"},  {"1.234,5", "1.234,5"}, {"A", "A"}, {"-", "-"},
    };
    // The text form does not round or pad: -2.70 keeps its last zero and loses just the blanks
    // around it. A date such as 12.06.2019 has two points and is no number, so its points stay.
    for (const auto &c : cases)
        EXPECT_EQ(shownNumber(QString::fromUtf8(c.written)), QString::fromUtf8(c.shown)) << c.written;
}
