// Keys typed on at a user's pace into a field that reads from the server as it is
// typed land in order, however long each read takes: the word, the Tab (or Shift+Tab)
// after it and the keys typed where it took the keyboard; the save sends what was typed.
#include "typedon.h"

#include <gtest/gtest.h>

#include <optional>

TEST(TypedOn, KeysTypedOnIntoAFieldThatReadsLandInOrderAndAreSaved)
{
    const struct
    {
        const char *name;
        typedon::Outcome (*run)(int hold);
        QString word, next, more;
        QStringList saved;
    } rows[] = {
        {"the unit's usage code", typedon::usageCode, "320", "NotTexti", "Sumarhús",
         {"576\t0\t2001234;100200;01;02;03;010203;4455;320;Sumarhús;A;4;S-77;12,5;50;05/03/2024;17;0,5;33,3;"}},
        {"the unit's type", typedon::unitType, "12", "HusPros", "40",
         {"576\t0\t2001234;100200;01;02;03;010203;4455;310;Íbúð;A;12;S-77;12,5;50;05/03/2024;17;0,5;40;"}},
        {"the parcel's location key", typedon::locationKey, "1000-01", "txtLodnr", "12",
         {"637\t1\t1000;01;12;321;0;0;4711;"}},
        {"the move's target", typedon::moveTarget, "L310200", "lstvFRA", "02",
         {"707\t0\t310100;310200;02;03;5;  ;  ;0;0;"}},
        {"the unit link's target", typedon::linkTarget, "100221", "lstvFRA", "F0",
         {"727\t0\t5;2320001;01010001;1;02020001;"}},
        {"the send-on's origin and recipient", typedon::sendOnUsers, "2060", "txtINyrNot", "2050",
         {"406\t0\t2045;2060;320100;", "507\t0\t2001;320100;2050;Lokið  úttekt, gerð;"}},
    };
    for (const auto &r : rows) {
        for (const int hold : {0, 50, 250}) {
            SCOPED_TRACE(testing::Message() << r.name << ", read held " << hold << " ms");
            const typedon::Outcome out = r.run(hold);
            ASSERT_TRUE(out.handedOver);
            EXPECT_EQ(out.word, r.word);
            EXPECT_EQ(out.next, r.next);
            EXPECT_EQ(out.more, r.more);
            EXPECT_FALSE(out.toldNotTaken);
            EXPECT_EQ(out.saved, r.saved);
        }
    }
}

// A list chooses a row by the number typed into it, as a field takes the number: the
// move's part typed after Tab, Tab into its list while the target's lists load.
TEST(TypedOn, KeysTypedOnIntoAListChooseItsRow)
{
    for (const int hold : {0, 50, 250}) {
        SCOPED_TRACE(testing::Message() << "read held " << hold << " ms");
        const typedon::Outcome out = typedon::movePartByNumber(hold);
        ASSERT_TRUE(out.handedOver);
        EXPECT_EQ(out.next, "lstvFRA");
        EXPECT_EQ(out.more, "02");
        EXPECT_FALSE(out.toldNotTaken);
        EXPECT_EQ(out.saved, QStringList{"707\t0\t310100;310200;02;03;5;  ;  ;0;0;"});
    }
}

// What the user makes while a field's read waits is one stream, taken or refused in the
// order it was made: typing on (Enter that the window makes a move as Tab, a capital
// with its Shift key, a letter with AltGr) is taken however long the reads take; a
// click the read held ends the stream, and the keys after it are refused with it,
// told once; an access key no control claims types nothing. Read at once (0 ms), every
// input is taken.
TEST(TypedOn, WhatIsMadeDuringAReadIsOneStreamInTheOrderMade)
{
    const QString unit = QStringLiteral("576\t0\t2001234;100200;01;02;03;010203;4455;");
    const QString shares = QStringLiteral(";S-77;12,5;50;05/03/2024;17;0,5;33,3;");
    struct Expected
    {
        QString word, next, more;
        bool told;
        QStringList saved;
    };
    const struct
    {
        const char *name;
        typedon::Outcome (*run)(int hold);
        Expected atOnce;
        std::optional<Expected> held; // none: as when read at once
    } rows[] = {
        {"3, a click into the type, 12", typedon::usageCodeThenClickOnType,
         {"3", "GjaldFl", "412", false, {unit + "3;Verslun;A;412" + shares}},
         Expected{"3", "NotKodi", "3", true, {unit + "3;Verslun;A;4" + shares}}},
        {"320, Enter, 40", typedon::usageCodeThenEnter,
         {"320", "NotTexti", "40", false, {unit + "320;40;A;4" + shares}}, {}},
        {"320, Tab, Sumarhús with the Shift key", typedon::usageCodeThenShifted,
         {"320", "NotTexti", "Sumarhús", false, {unit + "320;Sumarhús;A;4" + shares}}, {}},
        {"the type 12, Shift+Tab with the Shift key, 40", typedon::unitTypeThenShiftTab,
         {"12", "HusPros", "40", false, {unit + "310;Íbúð;A;12;S-77;12,5;50;05/03/2024;17;0,5;40;"}}, {}},
        {"320, Tab, a, AltGr+Q, b", typedon::usageCodeThenAltGr,
         {"320", "NotTexti", "a@b", false, {unit + "320;a@b;A;4" + shares}}, {}},
        {"320, Tab, ab, Alt+Q, c", typedon::usageCodeThenAltLetter,
         {"320", "NotTexti", "abc", false, {unit + "320;abc;A;4" + shares}},
         Expected{"320", "NotTexti", "ab", true, {unit + "320;ab;A;4" + shares}}},
        {"the parcel's location key, Enter, 12", typedon::locationKeyThenEnter,
         {"1000-01", "txtLodnr", "12", false, {"637\t1\t1000;01;12;321;0;0;4711;"}}, {}},
    };
    for (const auto &r : rows) {
        for (const int hold : {0, 250, 2000}) {
            SCOPED_TRACE(testing::Message() << r.name << ", read held " << hold << " ms");
            const Expected &e = hold == 0 || !r.held ? r.atOnce : *r.held;
            const typedon::Outcome out = r.run(hold);
            ASSERT_TRUE(out.handedOver);
            EXPECT_EQ(out.word, e.word);
            EXPECT_EQ(out.next, e.next);
            EXPECT_EQ(out.more, e.more);
            EXPECT_EQ(out.toldNotTaken, e.told);
            EXPECT_EQ(out.saved, e.saved);
        }
    }
}
