#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "wholeaction.h"

using korvall::Payload;
using korvall::WholeAction;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class WholeActionTest : public LinkTest
{
protected:
    // Stand-in codes: not recorded as the program's actions.
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        server.clearLog();
        gFaerslaOpin = 0;
    }
    void TearDown() override
    {
        gFaerslaOpin = 0;
        LinkTest::TearDown();
    }
    QStringList codes() const
    {
        QStringList out;
        for (const QString &line : server.requestLines())
            out << line.section(QLatin1Char('\t'), 0, 0);
        return out;
    }
    // Three write steps in the second transaction family.
    void run(WholeAction &a)
    {
        if (!a.passes() || !a.begin())
            return;
        a.send(601, Payload().key(QStringLiteral("1")), 0);
        a.send(602, Payload().key(QStringLiteral("2")), 0);
        a.send(603, Payload().text(QStringLiteral("þrjú")), 0);
        a.commit();
    }
    BoxAnswers boxes;
};

} // namespace

// A refused field, a server failure or a caller's own failure at each step: nothing
// after it goes out, the transaction is rolled back, and the user hears of it once.
TEST_F(WholeActionTest, NothingAfterTheFailingStepAndTheTransactionRolledBack)
{
    const struct
    {
        const char *name;
        int failing;       // the request refused by the server, 0 for none
        bool refusedField; // a payload checked before the first request is refused
        QStringList sent;
        int boxes;
    } cases[] = {
        {"whole", 0, false, {"803", "601", "602", "603", "804"}, 0},
        {"a refused field sends nothing", 0, true, {}, 1},
        {"the opening refused", 803, false, {"803"}, 1},
        {"first step", 601, false, {"803", "601", "503"}, 1},
        {"middle step", 602, false, {"803", "601", "602", "503"}, 1},
        {"last step", 603, false, {"803", "601", "602", "603", "503"}, 1},
        {"the commit refused", 804, false, {"803", "601", "602", "603", "804"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.clearLog();
        boxes.clear();
        if (c.failing != 0)
            server.on(c.failing).sql(-2291);
        {
            WholeAction a(WholeAction::Transaction::Second);
            a.check(Payload().key(QStringLiteral("1")));
            a.check(Payload().key(c.refusedField ? QStringLiteral("0\t1") : QStringLiteral("01"),
                                  QStringLiteral("Mhl")));
            run(a);
            EXPECT_EQ(a.failed(), c.failing != 0 || c.refusedField);
            EXPECT_EQ(a.committed(), c.failing == 0 && !c.refusedField);
        }
        EXPECT_EQ(codes(), c.sent);
        EXPECT_EQ(boxes.count(), c.boxes);
        EXPECT_EQ(gFaerslaOpin, 0);
        if (c.refusedField) {
            EXPECT_EQ(boxes.last().text, QStringLiteral("Reitur „Mhl“ inniheldur óleyfilegt tákn"));
        }
    }
}

TEST_F(WholeActionTest, ACallersOwnFailureStopsTheRestAndATransactionNotOursIsLeftOpen)
{
    {
        WholeAction a(WholeAction::Transaction::First);
        ASSERT_TRUE(a.passes());
        ASSERT_TRUE(a.begin());
        EXPECT_EQ(a.send(601, Payload().key(1), 0), 0);
        a.fail();
        EXPECT_NE(a.send(602, Payload().key(2), 0), 0);
        EXPECT_FALSE(a.commit());
    }
    EXPECT_EQ(codes(), (QStringList{"501", "601", "503"}));

    // Opened by somebody else: the action neither commits nor rolls it back.
    server.clearLog();
    gFaerslaOpin = -1;
    {
        WholeAction a(WholeAction::Transaction::Second);
        ASSERT_TRUE(a.begin());
        a.send(601, Payload().key(1), 0);
        EXPECT_TRUE(a.commit());
    }
    EXPECT_EQ(codes(), QStringList{"601"});
    EXPECT_EQ(gFaerslaOpin, -1);

    // Without a transaction: the action's own refusal is told once, nothing is sent.
    server.clearLog();
    gFaerslaOpin = 0;
    {
        WholeAction a;
        a.refuse(QStringLiteral("Vantar heiti!!!"));
        EXPECT_FALSE(a.passes());
        EXPECT_FALSE(a.passes());
        EXPECT_NE(a.send(601, Payload().key(1), 0), 0);
    }
    EXPECT_TRUE(server.requestLines().isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Vantar heiti!!!"));
}
