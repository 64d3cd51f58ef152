// The current case belongs to the parcel it was opened or read for: a window working on
// another parcel finds none, whatever case is current.
#include "faerslur.h"
#include "sharedstate.h"

#include <gtest/gtest.h>

namespace {

TEST(ParcelCase, IsTheCaseOfItsOwnParcelOnly)
{
    const struct
    {
        const char *name;
        int malsnr;
        const char *caseParcel;
        const char *asked;
        int expected;
    } cases[] = {
        {"its own parcel", 4711, "200102", "200102", 4711},
        {"its own parcel, blanks about the key", 4711, " 200102", "200102 ", 4711},
        {"another parcel", 4711, "200102", "200101", 0},
        {"no parcel asked", 4711, "200102", "", 0},
        {"a case read for no parcel", 4711, "", "200102", 0},
        {"no case", 0, "200102", "200102", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::setCase(c.malsnr, QString::fromUtf8(c.caseParcel));
        EXPECT_EQ(korvall::malsnrLandeignar(QString::fromUtf8(c.asked)), c.expected);
    }
    korvall::test::setCase(0, QString());
}

} // namespace
