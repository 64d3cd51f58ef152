// User rights: the list at login, right by right at a switch, and one right asked.
#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "rettindi.h"

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class Rights : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The flags sit in the global Notandarettindi, which outlasts a test, so a right left by
        // one test would be counted in the next without this.
        HreinsaRettindi();
    }
    BoxAnswers boxes;
};

// Adds 1 for a flag of -1 and nothing for 0, but 100 for other values. With 17 flags a stray value
// lifts the sum above any true count: two rights held and one flag at 1 give 102.
int heldCount()
{
    UserRights &r = Notandarettindi;
    int n = 0;
    for (int *f : {&r.TENGING_EIGNA, &r.STADFESTA_STOFNHLUTA, &r.STADFESTA_MANNVIRKI, &r.BREYTA_MANNVIRKI,
                   &r.BREYTA_STOFNHLUTA, &r.AFHENDA_KVD, &r.AFHENDA_SYSLARA, &r.SKRA_GJALDENDUR, &r.UTHL_MATSNR,
                   &r.BREYTA_GJALDENDUM, &r.SKODA_VINNUGRUNN, &r.BREYTA_LFLOD, &r.SKR_SKRANINGARTOFLU,
                   &r.FLYTJA_MILLI_LODA, &r.LANDUPPLYSINGAR, &r.GJALDTAKA, &r.TEIKN})
        n += *f == -1 ? 1 : *f == 0 ? 0 : 100;
    return n;
}

} // namespace

TEST_F(Rights, ListSetsTheNamedFlagsTrimmedAndInUpperCase)
{
    Notandarettindi.AFHENDA_KVD = -1; // from before: cleared
    // The right is named by the part before the first ";", and a row without ";" counts too. The
    // count of 3 below shows that the last three rows set none of the counted flags.
    server.on(113).reply({" teikn ;x;", "GJALDTAKA   ", "BREYTA_LOD;", "BREYTA_LFLOD;", "NYLODTAKKI;", "", "&&"});
    EXPECT_TRUE(SaekjaRettindi());
    EXPECT_EQ(server.requestLines(), QStringList{"113\t40\t"});
    EXPECT_EQ(Notandarettindi.TEIKN, -1);
    EXPECT_EQ(Notandarettindi.GJALDTAKA, -1);
    EXPECT_EQ(Notandarettindi.BREYTA_LFLOD, -1);
    EXPECT_EQ(Notandarettindi.AFHENDA_KVD, 0);
    EXPECT_EQ(heldCount(), 3);
}

TEST_F(Rights, FailedListLeavesEveryFlagClearAndStillReportsSuccess)
{
    Notandarettindi.TEIKN = -1;
    // The reply holds a row beside the failing SQL code, so a reader that ignored the code would
    // set TEIKN again.
    server.on(113).sql(100).reply({"TEIKN;"});
    EXPECT_TRUE(SaekjaRettindi());
    EXPECT_EQ(heldCount(), 0);
}

TEST_F(Rights, RightByRightAsksEachInOrderForTheActingUser)
{
    gNotandanr = 321;
    Notandarettindi.TEIKN = -1;
    // Answers of 1 and -1 both end as a flag of -1, and the answer for BREYTA_LOD is kept in the
    // flag BREYTA_LFLOD.
    server.on(114, "321;KORVALL;BREYTA_LOD;L;0;").result(1);
    server.on(114, "321;KORVALL;TENGING_EIGNA;L;0;").result(-1);
    server.on(114, "321;KORVALL;UTHL_MATSNR;L;0;").sql(100).result(1); // a failure: not held
    server.on(114, "321;KORVALL;GJALDTAKA;L;0;").sql(-255);          // a failure: not held
    server.on(114).result(0);
    server.on(861, "321;").reply({"Adrir"});
    gZuzeraduraui = -1;
    SaekjaRettindiStok();
    const char *order[] = {"STADFESTA_STOFNHLUTA", "TENGING_EIGNA", "STADFESTA_MANNVIRKI", "BREYTA_MANNVIRKI",
                           "BREYTA_STOFNHLUTA", "AFHENDA_KVD", "AFHENDA_SYSLARA", "SKRA_GJALDENDUR",
                           "UTHL_MATSNR", "BREYTA_GJALDENDUM", "BREYTA_LOD", "SKODA_VINNUGRUNN",
                           "SKR_SKRANINGARTOFLU", "FLYTJA_MILLI_LODA", "GJALDTAKA", "LANDUPPLYSINGAR", "TEIKN"};
    // The whole log is compared, so a changed order, an extra request or a missing 861 at the end
    // fails.
    QStringList expected;
    for (const char *name : order)
        expected << QStringLiteral("114\t0\t321;KORVALL;%1;L;0;").arg(QLatin1String(name));
    expected << "861\t1\t321;";
    EXPECT_EQ(server.requestLines(), expected);
    EXPECT_EQ(Notandarettindi.BREYTA_LFLOD, -1);
    EXPECT_EQ(Notandarettindi.TENGING_EIGNA, -1);
    EXPECT_EQ(Notandarettindi.UTHL_MATSNR, 0);
    EXPECT_EQ(Notandarettindi.GJALDTAKA, 0);
    EXPECT_EQ(Notandarettindi.TEIKN, 0);
    EXPECT_EQ(heldCount(), 2);
    EXPECT_EQ(gZuzeraduraui, -1); // set here, never cleared here

    server.clearRules();
    server.on(114).result(0);
    server.on(861).reply({"Zuzeradura"});
    // Starts from 0, so the -1 below can come only from the "Zuzeradura" row; the "Adrir" row
    // above left the value alone.
    gZuzeraduraui = 0;
    SaekjaRettindiStok();
    EXPECT_EQ(gZuzeraduraui, -1);
}

// The answer comes back as the server gave it, 7 as 7, not turned into -1 as in the flags. An
// empty result reads as 0.
TEST_F(Rights, HefurRettindiHoldsOnlyForANonZeroAnswerOfASuccessfulRequest)
{
    const struct
    {
        const char *result;
        int sql;
        int held;
    } cases[] = {
        {"1", 0, 1}, {"7", 0, 7}, {"-1", 0, -1}, {"0", 0, 0}, {"", 0, 0},
        {"0", 100, 0}, {"1", 100, 0}, {"0", -255, 0}, {"3", 9999, 0},
    };
    for (const auto &c : cases) {
        server.clearRules();
        server.clearLog();
        server.on(114).result(QString::fromLatin1(c.result)).sql(c.sql);
        EXPECT_EQ(HefurRettindi(105, "TEIKN", ATHUGA_RETTINDI, "123456"), c.held) << c.result << "/" << c.sql;
        EXPECT_EQ(server.requestLines().value(0), "114\t0\t105;KORVALL;TEIKN;L;123456;");
    }
}
