// The point a map page writes into its title, and how the openers take its type.
#include "mappoint.h"

#include <gtest/gtest.h>

using korvall::main::MapPoint;
using korvall::main::readMapTitle;

// Fields count by position, not by name: "a=356,5;b=-407;c=-1" reads like x, y and gerd. A value
// ends at a second equals sign, so "x=12=99" gives 12. A coordinate that is no plain number, such
// as 1e5, becomes empty without spoiling the other fields, while gerd is kept as text, even "a".
TEST(MapTitle, ThreeFieldsGiveXYAndTypeAndOnlyNumbersCount)
{
    const struct
    {
        const char *title;
        const char *x;
        const char *y;
        const char *gerd;
    } cases[] = {
        {"x=356.5;y=407.1;gerd=2", "356.5", "407.1", "2"},
        {"X = 355000 ; Y = 405000 ; tegund = 1", "355000", "405000", "1"},
        {"a=356,5;b=-407;c=-1", "356,5", "-407", "-1"},
        {"x=abc;y=1;gerd=2", "", "1", "2"},
        {"x=1;y=;gerd=2", "1", "", "2"},
        {"x=1.2.3;y=1e5;gerd=", "", "", ""},
        {"x=12=99;y=7;gerd=a=b", "12", "7", "a"},
        {"Kortasjá", "", "", ""},
        {"355000;405000;2", "", "", ""},
        {"", "", "", ""},
        {"x=1;y=2", "1", "2", ""},
    };
    for (const auto &c : cases) {
        const MapPoint p = readMapTitle(QString::fromUtf8(c.title));
        EXPECT_EQ(p.x, QString::fromUtf8(c.x)) << c.title;
        EXPECT_EQ(p.y, QString::fromUtf8(c.y)) << c.title;
        EXPECT_EQ(p.gerd, QString::fromUtf8(c.gerd)) << c.title;
        // An empty expected string starts with its terminating zero, so coordinates are expected
        // only when both x and y have text.
        EXPECT_EQ(p.hasCoordinates(), *c.x && *c.y) << c.title;
    }
}

// The two readings differ only for "-1": the number keeps it, the list index falls back to 0.
// Spaces and "3.0" are accepted, and 99999999999, too large for an int, gives 0.
TEST(MapTitle, PointTypeAsTheOpenersTakeIt)
{
    const struct
    {
        const char *gerd;
        int number;    // the new-parcel grid's combo entry (fallback 0)
        int listIndex; // the coordinates window's list entry
    } cases[] = {
        {"2", 2, 2}, {"0", 0, 0}, {"-1", -1, 0}, {" 3 ", 3, 3}, {"3.0", 3, 3},
        {"abc", 0, 0}, {"", 0, 0}, {"-", 0, 0}, {"99999999999", 0, 0},
    };
    for (const auto &c : cases) {
        MapPoint p;
        p.gerd = QString::fromUtf8(c.gerd);
        EXPECT_EQ(p.typeNumber(), c.number) << c.gerd;
        EXPECT_EQ(p.typeListIndex(), c.listIndex) << c.gerd;
    }
}
