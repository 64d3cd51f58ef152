// Keys typed on at a user's pace into a field that reads from the server as it is
// typed land in order, however long each read takes: the word, the Tab (or Shift+Tab)
// after it and the keys typed where it took the keyboard; the save sends what was typed.
#include "typedon.h"

#include <gtest/gtest.h>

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
