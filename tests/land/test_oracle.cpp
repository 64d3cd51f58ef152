// The address-register requests: payloads, reply reading, the current case number
// and the failure boxes.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "oracle.h"
#include "sharedstate.h"

#include <functional>

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
namespace land = korvall::land;

namespace {

// Turns a yes/no result into text, so that operations of different return types can share one
// table of expected strings.
QString flag(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Each operation called with fixed arguments, its result as text ("" for none).
struct Call
{
    // The request code, which also names the operation in failure messages.
    const char *name;
    // Takes no arguments, so the same call can be repeated under different server answers. The
    // arguments fixed below reappear in the expected request lines.
    std::function<QString()> run;
};

const Call kEydaHnitasetningu{"416", [] { return flag(land::EydaHnitasetningu(QStringLiteral("1234567"))); }};
const Call kEydaHniti{"859", [] { return flag(land::EydaHniti(QStringLiteral("55"))); }};
const Call kSaekjaMalsnumer{"311", [] { return land::SaekjaMalsnumer(QStringLiteral("123456")); }};
const Call kSaekjaHverfisnumer{"851", [] { return land::SaekjaHverfisnumer(QStringLiteral("100001")); }};
const Call kSaekjaSveitarfelagsnumer{"853", [] { return land::SaekjaSveitarfelagsnumer(QStringLiteral("0101")); }};
// The trailing space of the text is sent as it stands, and the third argument "0" does not show in
// the payload.
const Call kStofnaMal{"796", [] { return QString::number(land::StofnaMal(17, QStringLiteral("Stofnuð ný lóð "), QStringLiteral("0"))); }};
const Call kBreytaStoduMals{"797", [] {
                                // The payload turns the last two arguments round: the text goes
                                // before the status letter, as 12;Hætt við;G;.
                                land::BreytaStoduMals(12, QStringLiteral("G"), QStringLiteral("Hætt við"));
                                return QString();
                            }};
const Call kSkraUppfaerslu{"843", [] {
                               // The request carries a text built from the land number, "123456
                               // uppfærð", between the two values given here.
                               return flag(land::SkraUppfaerslu(12, QStringLiteral("123456"), QStringLiteral("0101")));
                           }};
const Call kSkraUppskiptingu{"844", [] { return flag(land::SkraUppskiptingu(12, QStringLiteral("123456"), 0)); }};
const Call kSkraSameiningu{"845", [] {
                               return flag(land::SkraSameiningu(12, QStringLiteral("7"), QStringLiteral("123456")));
                           }};
const Call kHendaMali{"846", [] { return flag(land::HendaMaliUrVinnugrunni(12)); }};
const Call kErLandeignIMali{"848", [] { return flag(land::ErLandeignIMali(12, QStringLiteral("123456"))); }};
const Call kSkraStadgreini{"836", [] {
                               // Each key is closed with a semicolon and the fixed text is not,
                               // which gives 1000;01;Aðalgata. The operation returns nothing, so a
                               // failure can be seen only by its box.
                               land::SkraStadgreini(korvall::Payload().key("1000").key("01").fixedText(QStringLiteral("Aðalgata")));
                               return QString();
                           }};
const Call kEydaStadgreini{"837", [] {
                               land::EydaStadgreini(QStringLiteral("1234567"));
                               return QString();
                           }};

// The current case number gMalsnr is shared by the whole program, so it is set to 0 on both sides
// of every test. The tests drive the calls above against the fake server and compare result,
// request, box and case number.
class Oracle : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        korvall::test::setShared(gMalsnr, 0);
    }
    void TearDown() override
    {
        korvall::test::setShared(gMalsnr, 0);
        LinkTest::TearDown();
    }
    BoxAnswers boxes;
};

} // namespace

// Comparing the whole request log with a one-line list also catches an operation that sends a
// second request.
TEST_F(Oracle, SendsEachRequestWithItsFlagAndPayload)
{
    struct Case
    {
        Call call;
        const char *request; // code, flag and payload as the server logs them
    };
    const Case cases[] = {
        {kEydaHnitasetningu, "416\t1\t1234567;"},
        {kEydaHniti, "859\t1\t55;"},
        {kSaekjaMalsnumer, "311\t1\t123456;"},
        {kSaekjaHverfisnumer, "851\t1\t100001;"},
        {kSaekjaSveitarfelagsnumer, "853\t1\t0101;"},
        {kStofnaMal, "796\t1\t17;Stofnuð ný lóð ;"},
        {kBreytaStoduMals, "797\t1\t12;Hætt við;G;"},
        {kSkraUppfaerslu, "843\t1\t12;123456;123456 uppfærð;0101;"},
        {kSkraUppskiptingu, "844\t1\t12;123456;0;"},
        {kSkraSameiningu, "845\t1\t12;7;123456;"},
        {kHendaMali, "846\t1\t12;"},
        {kErLandeignIMali, "848\t1\t12;"},
        {kSkraStadgreini, "836\t40\t1000;01;Aðalgata"},
        {kEydaStadgreini, "837\t40\t1234567"},
    };
    korvall::fake::Rule answer;
    // A first field of 12 serves every operation in the table as a successful reply, which is why
    // no box may appear by the end.
    answer.lines = QStringList{QStringLiteral("12;")};
    server.script().setDefault(answer);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call.name);
        server.clearLog();
        c.call.run();
        EXPECT_EQ(server.requestLines(), QStringList{QString::fromUtf8(c.request)});
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Failure values differ by operation: "false" for the yes/no ones, "0" for those that fetch or
// open a number, and nothing for the void ones. Three operations fail without a box, leaving the
// caller only the returned value to go by.
TEST_F(Oracle, AFailedRequestGivesTheFailureValueAndItsOwnBoxOrNone)
{
    struct Case
    {
        Call call;
        const char *result;
        const char *box; // nullptr: no box
    };
    // The texts are compared exactly: the boxes of 416 and 859 differ only by a trailing space.
    const Case cases[] = {
        {kEydaHnitasetningu, "false", "Villa gat ekki eytt hnitasetningu"},
        {kEydaHniti, "false", "Villa gat ekki eytt hnitasetningu "},
        {kSaekjaMalsnumer, "0", nullptr},
        {kSaekjaHverfisnumer, "0", "Villa fékk ekki hverfisnúmer"},
        {kSaekjaSveitarfelagsnumer, "0", "Villa fékk ekki sveitarfélagsnúmer"},
        {kStofnaMal, "0", "Villa fékk ekki nýtt málsnúmer"},
        {kBreytaStoduMals, "", "Gat ekki breytt stöðu máls "},
        {kSkraUppfaerslu, "false", nullptr},
        {kSkraUppskiptingu, "false", "Uppskipting tókst ekki"},
        {kSkraSameiningu, "false", "Sameining tókst ekki í oracle"},
        {kHendaMali, "false", "Ekki tókst að henda úr vinnugrunni"},
        {kErLandeignIMali, "false", nullptr},
        {kSkraStadgreini, "", "Ekki tókst að skrá/uppfæra staðgreini"},
        {kEydaStadgreini, "", "Ekki tókst að eyða staðgreini"},
    };
    // A refusal in the result field, and an SQL code the frame itself keeps quiet
    // about: both are failures. The reply lines must not be taken for an answer.
    const struct
    {
        const char *result;
        const char *sql;
    } failures[] = {{"5", "0"}, {"0", "88"}};
    for (const auto &f : failures) {
        korvall::fake::Rule refusal;
        refusal.result = QString::fromLatin1(f.result);
        refusal.sql = QString::fromLatin1(f.sql);
        // The lines look like a good answer on purpose. Code that ignored the failure would return
        // 7, the seventh field, for 311, or take 1 as the new case for 796, where "0" is expected.
        refusal.lines = QStringList{QStringLiteral("1;2;3;4;5;6;7;")};
        server.script().setDefault(refusal);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.call.name) + " sql " + f.sql);
            korvall::test::endUserAction(); // each call is an action of its own
            boxes.clear();
            korvall::test::setShared(gMalsnr, 0);
            EXPECT_EQ(c.call.run(), QString::fromUtf8(c.result));
            // Requests 796, 844 and 845 can set the case number; after a failure the 1 in the
            // reply must not have reached it.
            EXPECT_EQ(gMalsnr, 0);
            if (!c.box) {
                EXPECT_EQ(boxes.count(), 0);
                continue;
            }
            // Stops the test here when there is no box, since last() needs one.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.last().style, 0);
        }
    }
}

// Three rules for the current case: 796 replaces it (5 becomes 70000), 844 and 845 take the
// reply's number only when it is 0, and the other operations leave it alone.
TEST_F(Oracle, ReadsTheAnswerAndKeepsTheCurrentCase)
{
    struct Case
    {
        const char *name;
        Call call;
        int malsnrBefore;
        QStringList lines;
        const char *result;
        int malsnrAfter;
        const char *box; // nullptr: no box
    };
    // Fields are trimmed but stay text, so " 0101 " gives "0101" with its leading zero; the case
    // number of 311 is the seventh field. A missing line gives "0" for 311 but an empty text for
    // 851. With case 12 open a split succeeds even on the reply "x;", while with no case open the
    // same reply is a failure.
    const Case cases[] = {
        {"deleted", kEydaHniti, 0, {}, "true", 0, nullptr},
        {"case of the state record", kSaekjaMalsnumer, 0, {"1;2;3;4;5;6; 31 ;8;"}, "31", 0, nullptr},
        {"state record missing", kSaekjaMalsnumer, 0, {}, "0", 0, nullptr},
        {"district", kSaekjaHverfisnumer, 0, {" 0101 ;x;"}, "0101", 0, nullptr},
        {"no district line", kSaekjaHverfisnumer, 0, {}, "", 0, nullptr},
        {"municipality", kSaekjaSveitarfelagsnumer, 0, {"1000;"}, "1000", 0, nullptr},
        {"new case", kStofnaMal, 0, {"31;"}, "31", 31, nullptr},
        {"new case beyond 16 bits", kStofnaMal, 5, {"70000;"}, "70000", 70000, nullptr},
        {"new case not a number", kStofnaMal, 5, {"abc;"}, "0", 5, "Villa fékk ekki nýtt málsnúmer"},
        {"new case empty", kStofnaMal, 5, {";x;"}, "0", 5, "Villa fékk ekki nýtt málsnúmer"},
        {"new case without a line", kStofnaMal, 5, {}, "0", 5, "Villa fékk ekki nýtt málsnúmer"},
        {"split keeps the open case", kSkraUppskiptingu, 12, {"99;"}, "true", 12, nullptr},
        {"split keeps it whatever the reply", kSkraUppskiptingu, 12, {"x;"}, "true", 12, nullptr},
        {"split takes the case when none", kSkraUppskiptingu, 0, {"99;"}, "true", 99, nullptr},
        {"split reply not a number", kSkraUppskiptingu, 0, {"x;"}, "false", 0, "Uppskipting tókst ekki"},
        {"split without a line", kSkraUppskiptingu, 0, {}, "false", 0, "Uppskipting tókst ekki"},
        {"merge keeps the open case", kSkraSameiningu, 12, {"99;"}, "true", 12, nullptr},
        {"merge takes the case when none", kSkraSameiningu, 0, {"99;"}, "true", 99, nullptr},
        {"merge reply empty", kSkraSameiningu, 0, {";"}, "false", 0, "Sameining tókst ekki í oracle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        boxes.clear();
        korvall::fake::Rule answer;
        answer.lines = c.lines;
        server.script().setDefault(answer);
        // Set anew for each row, because the rows before may have changed it.
        korvall::test::setShared(gMalsnr, c.malsnrBefore);
        EXPECT_EQ(c.call.run(), QString::fromUtf8(c.result));
        // An unreadable reply to 796 returns 0 but leaves the earlier case, 5, in place.
        EXPECT_EQ(gMalsnr, c.malsnrAfter);
        if (!c.box) {
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
    }
}

// The answer is a list closed by "&&&". The operation has to read through that line even after a
// match; lines left behind would be taken by the next reader of the link as its own reply.
TEST_F(Oracle, CaseMembershipReadsTheListThroughItsEndLine)
{
    struct Case
    {
        const char *name;
        const char *landnr;
        QStringList lines;
        bool member;
    };
    // The line after the end line shows where the reading stopped.
    const Case cases[] = {
        {"match on line 2", "123456", {"111;a;", "123456;b;", "222;c;", "&&&", "after"}, true},
        {"no match", "123456", {"111;", "222;", "&&&", "after"}, false},
        {"only after the end line", "123456", {"111;", "&&&", "123456;"}, false},
        {"letter case counts", "L123", {"l123;", "&&&", "after"}, false},
        {"list without an end line", "123456", {"111;", "123456;"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        server.on(848, QStringLiteral("12;")).reply(c.lines);
        EXPECT_EQ(land::ErLandeignIMali(12, QString::fromLatin1(c.landnr)), c.member);
        // Gives -1 for the list without an end line. There the operation reads until the lines run
        // out, and a match still counts.
        const qsizetype end = c.lines.indexOf(QStringLiteral("&&&"));
        QString rest;
        if (end < 0 || end + 1 >= c.lines.size()) {
            // Nothing may be left, so a further read has to report something other than 0.
            EXPECT_NE(LesaLinu(rest, 256), 0);
        } else {
            ASSERT_EQ(LesaLinu(rest, 256), 0);
            EXPECT_EQ(rest, c.lines.at(end + 1));
        }
        // Checked after the extra read, so it also shows that reading on sent no new request.
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("848\t1\t12;")});
    }
    EXPECT_EQ(boxes.count(), 0);
}
