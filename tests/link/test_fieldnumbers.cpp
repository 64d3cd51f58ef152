// A field read as a number: written out infinities and "not a number" are no numbers,
// one too large overflows, one too near 0 for a double is 0.
#include "textutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using korvall::FieldNumber;

TEST(FieldNumbers, EachFieldIsANumberTooLargeOrNone)
{
    const double most = std::numeric_limits<double>::max();
    const struct
    {
        const char *field;
        FieldNumber::Kind kind;
        double value;     // when a number
        int fault;        // conversionFault's number when it is none in the double's range
        const char *told; // and its description
    } cases[] = {
        {"1e-400", FieldNumber::Number, 0, 0, ""},
        {"-1e-400", FieldNumber::Number, 0, 0, ""},
        {" +2.5E-999 ", FieldNumber::Number, 0, 0, ""},
        {"1e-320", FieldNumber::Number, 1e-320, 0, ""},
        {"12.5", FieldNumber::Number, 12.5, 0, ""},
        {"1e400", FieldNumber::TooLarge, 0, 6, "Overflow"},
        {"-1e400", FieldNumber::TooLarge, 0, 6, "Overflow"},
        {"inf", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"-inf", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"+inf", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"Infinity", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"nan", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"NaN", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"1e-400x", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"--1e-400", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
        {"e-400", FieldNumber::NotANumber, 0, 13, "Type mismatch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const FieldNumber n = korvall::fieldNumber(QString::fromLatin1(c.field));
        EXPECT_EQ(n.kind, c.kind);
        if (c.kind == FieldNumber::Number) {
            EXPECT_EQ(n.value, c.value);
            continue;
        }
        const korvall::ConversionFault f = korvall::conversionFault(QString::fromLatin1(c.field), -most, most);
        EXPECT_EQ(f.number, c.fault);
        EXPECT_EQ(f.description, QString::fromLatin1(c.told));
    }
}
