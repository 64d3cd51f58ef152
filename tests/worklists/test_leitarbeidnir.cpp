// Which search the fields ask for, the street-name payload and the start key of the
// next street-name batch.
#include "leitarbeidnir.h"

#include <gtest/gtest.h>

namespace {

// Runs the search helpers on plain strings, with no window or server involved. A table of field
// triples goes through chooseSearch, which yields a kind plus either the search text or a refusal;
// leitaGotuPayload and naestiUpphafslykill are then checked for the request a street-name search
// sends and the name its next batch starts from.
struct ChoiceCase
{
    const char *street, *number, *key;
    SearchChoice::Kind kind;
    const char *text;
};

TEST(SearchChoiceTest, StreetThenNumberThenKeyWithTheirRules)
{
    // A blank field passes the choice on, but a filled one settles it: "12345" is refused although
    // a key is there. The key gets a "*" at 6 or 10 characters and none at 14.
    const ChoiceCase cases[] = {
        {"Lyngvíkurvegur", "1234567", "910000", SearchChoice::StreetName, "Lyngvíkurvegur"},
        {"  ", "1234567", "910000", SearchChoice::Number, "1234567"},
        {"", " 123456 ", "", SearchChoice::Number, "123456"},
        {"", "12345", "910000", SearchChoice::Refused, "Ekki rétt númer"},
        // A ";" is cleaned before the length test: it can never reach the payload.
        {"", ";23456", "", SearchChoice::Refused, "Ekki rétt númer"},
        {"", "F2000;23", "", SearchChoice::Number, "F2000 23"},
        {"", "", "910000", SearchChoice::LocationKey, "910000*"},
        {"", "", "91000000012345", SearchChoice::LocationKey, "91000000012345"},
        {"", "", "910000ab;c", SearchChoice::LocationKey, "910000ab c*"},
        {"", "", "", SearchChoice::Refused, "Vantar skilyrði"},
    };
    for (const ChoiceCase &c : cases) {
        const SearchChoice got = chooseSearch(QString::fromUtf8(c.street), QString::fromUtf8(c.number),
                                              QString::fromUtf8(c.key));
        EXPECT_EQ(got.kind, c.kind) << c.street << "/" << c.number << "/" << c.key;
        EXPECT_EQ(c.kind == SearchChoice::Refused ? got.refusal : got.text, QString::fromUtf8(c.text))
            << c.street << "/" << c.number << "/" << c.key;
    }
}

TEST(StreetSearchTest, PayloadIsCleanedAndTrimmed)
{
    EXPECT_EQ(leitaGotuPayload(QStringLiteral("9100*"), QStringLiteral(" Laugavegur "), QStringLiteral("Laugavegur")).toString(),
              QStringLiteral("9100*;Laugavegur;Laugavegur;1;"));
    // Of the semicolons inside a name the first becomes a space and the second a comma, so the
    // payload keeps its own separators.
    EXPECT_EQ(leitaGotuPayload(QStringLiteral("*"), QStringLiteral("a;b;c"), QStringLiteral("a;b;c")).toString(),
              QStringLiteral("*;a b,c;a b,c;1;"));
}

TEST(StreetSearchTest, NextStartKeyCountsOnANumericHouseNumberOnly)
{
    // The house number is counted as a number, so 9 gives 10, and the double space before it comes
    // back single.
    const std::pair<const char *, const char *> cases[] = {
        {"Laugavegur 13", "Laugavegur 14"},
        {"Laugavegur 13a", "Laugavegur 13a"},
        {"Hverfisgata", "Hverfisgata"},
        {"Lyngvíkurvegur  9", "Lyngvíkurvegur 10"},
    };
    for (const auto &[last, next] : cases)
        EXPECT_EQ(naestiUpphafslykill(QString::fromUtf8(last)), QString::fromUtf8(next)) << last;
}

} // namespace
