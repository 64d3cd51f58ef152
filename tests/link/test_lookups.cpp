// Small lookups: payload, flag, reply parsing and failure value of each.
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "lookups.h"
#include "messages.h"

#include <QFile>

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Each test starts with the link already open, and the request log then holds just what the
// lookups themselves send, so tests can compare it whole.
class Lookups : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
    // Collects the boxes raised during one test. Nothing here clears it, so counts run on from one
    // lookup to the next.
    BoxAnswers boxes;
};

} // namespace

TEST_F(Lookups, NameTextIsTheWholeLineAsRead)
{
    // The number is trimmed before it is sent (" 12 " goes out as "12;"), but the reply keeps its
    // inner semicolon and trailing spaces.
    server.on(684, "12;").reply({"Aðalgata; 1 ;  "});
    EXPECT_EQ(FaHeiti(" 12 "), "Aðalgata; 1 ;  ");
    server.on(684, "13;").reply({});
    EXPECT_EQ(FaHeiti("13"), "Fannst ekki");
    // The row "x" comes along with SQL code 100, and the code wins over the row.
    server.on(684, "14;").sql(100).reply({"x"});
    EXPECT_EQ(FaHeiti("14"), "Fannst ekki");
    EXPECT_EQ(server.requestLines(), (QStringList{"684\t1\t12;", "684\t1\t13;", "684\t1\t14;"}));
}

TEST_F(Lookups, PartMarkerAndDivisionMethod)
{
    // Only the first character of the reply is the marker: "1abc" gives "1".
    server.on(594, "123;01;").reply({"1abc"});
    EXPECT_EQ(AthugaNotaeiningu("123", "01"), "1");
    // A rule without a payload answers whatever payload follows, here "123;02;". Failure gives one
    // space, not an empty string.
    server.on(594).sql(100);
    EXPECT_EQ(AthugaNotaeiningu("123", "02"), " ");

    // key() closes its value with ";" and fixed() adds none, hence "123;01;x". The reply is cut to
    // two characters, and a shorter one such as "S" is not padded.
    server.on(593, "123;01;x").reply({"SK9"});
    EXPECT_EQ(FaMatsadferd(korvall::Payload().key("123").key("01").fixed("x")), "SK");
    server.on(593, "a").reply({"S"});
    EXPECT_EQ(FaMatsadferd(korvall::Payload().fixed("a")), "S");
    server.on(593, "b").reply({});
    EXPECT_EQ(FaMatsadferd(korvall::Payload().fixed("b")), " ");
    server.on(593).sql(100);
    EXPECT_EQ(FaMatsadferd(korvall::Payload().fixed("c")), " ");
    EXPECT_EQ(server.requestLines().value(0), "594\t1\t123;01;");
    EXPECT_EQ(server.requestLines().value(2), "593\t1\t123;01;x");

    // Built field by field, as callers now hand it.
    server.clearLog();
    // This also drops the earlier rule that answers 593 with SQL code 100, leaving only the one
    // for "124;02;".
    server.clearRules();
    server.on(593, "124;02;").reply({"JA"});
    EXPECT_EQ(FaMatsadferd(korvall::Payload().key("124").key("02")), "JA");
    EXPECT_EQ(server.requestLines(), QStringList{"593\t1\t124;02;"});
}

TEST_F(Lookups, MunicipalityPayloadByKind)
{
    server.on(200).reply({"  Reykjavík  "});
    EXPECT_EQ(FaSveitarfelag("1000-01"), "Reykjavík");
    // "100001" splits into 1000 and 01 just as "1000-01" does, and S is sent when no kind is
    // given. Kind L sends the number whole, with a single space as the second field.
    FaSveitarfelag("100001");
    FaSveitarfelag("100001", QStringLiteral("S"));
    FaSveitarfelag("123456", QStringLiteral("L"));
    EXPECT_EQ(server.requestLines(), (QStringList{"200\t1\t1000;01;S;", "200\t1\t1000;01;S;", "200\t1\t1000;01;S;",
                                                  "200\t1\t123456; ;L;"}));
    server.clearRules();
    server.on(200).sql(100).reply({"x"});
    EXPECT_EQ(FaSveitarfelag("1000-01"), "");
}

TEST_F(Lookups, UsageTextIsCutByKindAndEmptyOnAnyNonZeroOutcome)
{
    const QString thirty = "Íbúðarhúsnæði með bílskúr 1234";
    // With 22 characters or fewer, left(22) would return the whole text and the cut would go
    // untested.
    ASSERT_EQ(thirty.size(), 30);
    server.on(171, "K1;1;").reply({thirty});
    server.on(171, "K1;2;").reply({thirty});
    server.on(171, "K1;3;").reply({thirty});
    // A non-zero result (5) and an SQL code (100) each empty the answer, even though a row was
    // supplied.
    server.on(171, "K2;1;").result(5).reply({thirty});
    server.on(171, "K3;1;").sql(100).reply({thirty});
    EXPECT_EQ(FaNotkunartexta("K1", 1), thirty.left(22));
    EXPECT_EQ(FaNotkunartexta("K1", 2), thirty.left(8));
    EXPECT_EQ(FaNotkunartexta("K1", 3), thirty.left(21));
    EXPECT_EQ(FaNotkunartexta("K2", 1), "");
    EXPECT_EQ(FaNotkunartexta("K3", 1), "");
    EXPECT_EQ(server.requestLines().value(0), "171\t1\tK1;1;");
}

TEST_F(Lookups, SettingIsTrimmed)
{
    server.on(458, "Kortasja;").reply({"  https://kort.example/?x=1  "});
    EXPECT_EQ(FaSlod("Kortasja"), "https://kort.example/?x=1");
    server.on(458, "Loftmyndir;").result(1).reply({"x"});
    EXPECT_EQ(FaSlod("Loftmyndir"), "");
    server.on(458).sql(100);
    EXPECT_EQ(FaSlod("Nyfasteign"), "");
    EXPECT_EQ(server.requestLines().value(0), "458\t1\tKortasja;");
}

TEST_F(Lookups, NameOfIdentityNumberSendsNoSeparatorAndTellsTheUserWhenNotFound)
{
    gRofiDebug = -1;
    server.on(153, "0101302989").reply({" Jón Jónsson "});
    EXPECT_EQ(FaNafnKennitolu(" 0101302989 "), "Jón Jónsson");
    EXPECT_EQ(boxes.count(), 0);

    server.on(153).sql(100);
    // The beep counter is global, so the test compares it with its value just before the failing
    // lookup.
    const int beeps = korvall::beepCount();
    EXPECT_EQ(FaNafnKennitolu("0101302988"), "");
    EXPECT_EQ(korvall::beepCount(), beeps + 1);
    EXPECT_EQ(korvall::statusLineText(), " Viðkomandi fannst ekki!");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Viðkomandi fannst ekki");
    EXPECT_EQ(boxes.last().title, "Villa í kennitölu");
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(server.requestLines(), (QStringList{"153\t1\t0101302989", "153\t1\t0101302988"}));
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is matched as raw bytes: ð is the single byte F0, as in Latin-1. In UTF-8 it would
    // be two bytes and this would not match.
    EXPECT_TRUE(log.readAll().contains("leit a\xf0 nafni"));
}

TEST_F(Lookups, ErrorLogEntriesShownOrReturned)
{
    // The third field of each row is the text and the second the error number. Each row becomes
    // two lines, the text and then the number's own text, even when the number is empty.
    server.on(738, "123;%;107;").reply({"1;100;Fyrsta villa;", "2;;Önnur villa;"});
    const QString expected = "Fyrsta villa\n" + FaInformixTexta("100") + "\nÖnnur villa\n" + FaInformixTexta("")
        + "\n";
    EXPECT_EQ(SaekjaVillulog("123", "%", 107), expected);
    SynaVillulog("123", "%", 107);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, expected);
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(server.requestLines().value(0), "738\t40\t123;%;107;");

    // An empty list is no failure: a box still opens, with empty text.
    server.on(738, "124;%;108;").reply({});
    SynaVillulog("124", "%", 108);
    EXPECT_EQ(boxes.last().text, "");

    // On failure the returned string is itself the message, and SynaVillulog shows it in the same
    // style 16 box as a list.
    server.on(738).sql(100);
    EXPECT_EQ(SaekjaVillulog("125", "%", 108), "Villa: 100, sækja úr villulog");
    SynaVillulog("125", "%", 108);
    EXPECT_EQ(boxes.last().text, "Villa: 100, sækja úr villulog");
    EXPECT_EQ(boxes.last().style, 16);
}

TEST_F(Lookups, DocumentsCheckTellsYesNoAndAFailureApart)
{
    struct Case
    {
        const char *landnr;
        int result;
        int sql;
        std::optional<bool> answer;
        const char *statusLine; // what the status line holds afterwards
    };
    // Only result 99 with SQL code 0 means yes, and only 0 with 0 means no. Any other pair here
    // gives no answer, so callers must handle three outcomes.
    const Case cases[] = {
        {"123456", 99, 0, true, ""},
        {"123457", 0, 0, false, ""},
        {"123458", 5, 0, std::nullopt, ""},
        {"123459", 0, 100, std::nullopt, "Fann ekki færslu"},
        {"123460", 99, 99, std::nullopt, ""}, // 99 as an SQL code is no answer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.landnr);
        server.clearRules();
        server.clearLog();
        server.on(351, QString::fromLatin1(c.landnr)).result(c.result).sql(c.sql);
        EXPECT_EQ(EruTeiknEsk(QString::fromLatin1(c.landnr)), c.answer);
        // The bare land number, without a ";", and flag 0.
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("351\t0\t") + QString::fromLatin1(c.landnr)});
        if (*c.statusLine) {
            EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.statusLine));
        }
    }
    // The boxes are not cleared between rounds, so this one check covers every row.
    EXPECT_EQ(boxes.count(), 0);
}
