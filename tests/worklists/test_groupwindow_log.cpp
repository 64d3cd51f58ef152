// The group log (720) as the group checks and the group window read it: the 21
// fields of a row, the end of the rows, and the results that mean no group.
#include "grouplog.h"
#include "linkfixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own opened link, and the log is emptied after opening, so a test that
// compares the whole request log sees just what its own calls sent.
class GroupWindowLog : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.clearLog();
    }
};

// Both ends are included: numbered(1, 3) gives f1, f2, f3, and a from above to gives an empty
// list.
QStringList numbered(int from, int to)
{
    QStringList f;
    for (int i = from; i <= to; ++i)
        f << QStringLiteral("f%1").arg(i);
    return f;
}

TEST_F(GroupWindowLog, ReadsTheTwentyOneFieldsOfARow)
{
    // Blanks around a field are trimmed, as the field reader gives them.
    QStringList f = numbered(1, 21);
    f[0] = QStringLiteral(" 100200 ");
    server.on(SAEKJA_HOPSKRA, QStringLiteral("100200;1;")).result(HOPSKRA_RADIR).reply({f.join(';') + ';', "&&&"});
    const Hopskra log = lesaHopskra(hopskraPayload(QStringLiteral("100200"), 1));
    ASSERT_TRUE(log.iHop());
    ASSERT_EQ(log.rows.size(), 1);
    const HopskraLina &r = log.rows.first();
    // Members are listed in wire order. Since every sent value differs, two members swapped in the
    // reader show up as a mismatch here.
    const QStringList got{r.landnrFra,  r.mhlFra,     r.landnrTil,     r.mhlTil,        r.notandi,
                          r.hopnr,      r.notkun,     r.stadfestFra,   r.stadfestTil,   r.radnrFra,
                          r.radnrTil,   r.tegund,     r.matseining,    r.fastnumFra,    r.fastnumTil,
                          r.heitinrFra, r.heitinrTil, r.birtLandnrFra, r.birtLandnrTil, r.birtFastnumFra,
                          r.birtFastnumTil};
    QStringList want = numbered(1, 21);
    want[0] = QStringLiteral("100200");
    EXPECT_EQ(got, want);
    EXPECT_EQ(server.requestLines(), QStringList{"720\t0\t100200;1;"});
}

TEST_F(GroupWindowLog, KindNames)
{
    const struct { const char *code; const char *name; } cases[] = {
        {"1", "Flutningur"}, {"2", "Sameining"}, {"3", "Tenging"}, {"4", "Tengd landeign"},
        {"5", "Ný landeign"}, {"6", "Óþekkt"}, {"", "Óþekkt"},
    };
    for (const auto &c : cases) {
        // All 21 fields are empty except index 11, the twelfth, which is tegund in the row order
        // checked above. An unlisted code such as 6 and an empty one must give the same name.
        QStringList f(21, QString());
        f[11] = QString::fromUtf8(c.code);
        EXPECT_EQ(HopskraLina::lesa(f.join(';')).adgerdarheiti(), QString::fromUtf8(c.name)) << c.code;
    }
}

TEST_F(GroupWindowLog, RowsEndAtTheMarkerOrTheLastLine)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        QStringList firstFields;
    };
    const QList<Case> cases{
        {"marker", {"1;a", "2;b", "&&&", "3;c"}, {"1", "2"}},
        {"no marker", {"1;a", "2;b"}, {"1", "2"}},
        // The first line after 69 is a row as it stands.
        {"first line is the marker", {"&&&", "2;b", "&&&"}, {"&&&", "2"}},
        {"no line at all", {}, {}},
    };
    for (const Case &c : cases) {
        // Without this the rule of the previous case would still be registered when the next one
        // adds its own for the same request.
        server.clearRules();
        server.on(SAEKJA_HOPSKRA).result(HOPSKRA_RADIR).reply(c.lines);
        const Hopskra log = lesaHopskra(hopskraPayload(QStringLiteral("7"), 1));
        QStringList first;
        // The first field is enough to tell which lines became rows; a line without a semicolon,
        // such as &&&, is wholly its first field.
        for (const HopskraLina &r : log.rows)
            first << r.landnrFra;
        EXPECT_EQ(first, c.firstFields) << c.name;
    }
}

TEST_F(GroupWindowLog, AnyOtherResultIsNoGroupAndReadsNoLine)
{
    // 68 and 70 lie on either side of the 69 that announces rows, so a range test in place of an
    // exact match would fail here.
    for (int result : {0, 1, 68, 70}) {
        server.clearRules();
        // A line is supplied on purpose: the empty rows below then show that it was ignored, not
        // that there was nothing to read.
        server.on(SAEKJA_HOPSKRA).result(result).reply({"1;a;2;b"});
        const Hopskra log = lesaHopskra(hopskraPayload(QStringLiteral("7"), 0));
        EXPECT_FALSE(log.iHop()) << result;
        EXPECT_EQ(log.result, result);
        EXPECT_TRUE(log.rows.isEmpty()) << result;
    }
}

} // namespace
