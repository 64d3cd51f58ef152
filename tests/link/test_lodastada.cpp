// Parcel-state lookups: each lookup's payload, its answer and its failure, which a
// caller can tell apart from an answer.
#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "lodastada.h"

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class ParcelState : public LinkTest
{
protected:
    // The user name must be in place before the lookups, since request 291 carries it: the rule
    // "4;jon;" would not match under another name.
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandi = "jon";
        names();
    }
    // Request 291 turns a user number into a name. -7 has a rule of its own because a negative
    // number is sent with its sign.
    void names()
    {
        server.on(291, "4;jon;").reply({"Fjórir"});
        server.on(291, "5;jon;").reply({"Fimm"});
        server.on(291, "7;jon;").reply({"Sjö"});
        server.on(291, "-7;jon;").reply({"Sjö"});
    }
    // 520 for land number 123 answers this line (no line when empty).
    void state(const QString &line)
    {
        server.clearLog();
        server.clearRules();
        // clearRules has just removed the name rules too, so they are set again; without them the
        // messages would hold no names.
        names();
        auto rule = server.on(520, "123;");
        // The test is for null, not for empty: QString() scripts an answer without a line, while
        // "" would be sent as an empty line.
        if (!line.isNull())
            rule.reply({line});
    }
    BoxAnswers boxes;
};

struct StateCase
{
    const char *line;
    const char *message;
    int value;       // no third argument
    int withOrigin;  // third argument True
};

// In a line the first field is a user number, the third the state letter, the fourth the origin
// and the fifth the registrar. 5 or -7 in the first field wins over the letter and is itself the
// value; with 0 the letter picks the message. "0;x;L;4;7;" names registrar 7 and gives 7, but with
// the fifth field empty the message falls back to origin 4 and the value to -1.
const StateCase kCases[] = {
    {"5;x;A;4;;", "Notandi Fimm er með lóðina í vinngrunn", 5, 4},
    {"0;x;B;4;;", "Lóð afhent Hvelvang, uppruni Fjórir", -1, -1},
    {"-1;x;F;4;;", "Lóð afhent Hvelvang (landupplýsingadeild), uppruni Fjórir", -1, -1},
    {"-7;x;B;4;;", "Notandi Sjö er með lóðina í vinngrunn", -7, 4},
    {"0;x;A;4;;", "Lóð afhent Hvelvang, uppruni Fjórir", -1, 4},
    {"0;x;F;4;;", "Lóð afhent til þinglýsingar, uppruni Fjórir", -1, 4},
    {"0;x;L;4;7;", "Lóð læst til þinglýsingar, þinglýsingarstjóri Sjö", 7, 4},
    {"0;x;L;4;;", "Lóð læst til þinglýsingar, uppruni Fjórir", -1, 4},
    {"0;x;X;4;", "Breytingum frávísað af þinglýsingarstjóra, uppruni Fjórir", -1, 4},
    {"0;x;D;4;", "Lóð afhent til eyðingar, uppruni Fjórir", -1, 4},
    {"0;x;H;4;", "Breytingum frávísað af Hvelvang, uppruni Fjórir", -1, 4},
    {"0;x;b;4;", "Lóð í vinngrunni, staða b upppruni Fjórir", -1, 4},
    {"abc;x;Q;4;", "Lóð í vinngrunni, staða Q upppruni Fjórir", -1, 4},
};

} // namespace

TEST_F(ParcelState, EachStateGivesItsMessageAndValue)
{
    for (const StateCase &c : kCases) {
        state(QString::fromUtf8(c.line));
        boxes.clear();
        EXPECT_EQ(AthugaStoduLodar("123", -1), std::optional<int>(c.value)) << c.line;
        ASSERT_EQ(boxes.count(), 1) << c.line;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message)) << c.line;
        EXPECT_EQ(boxes.last().style, 0) << c.line;
        // value(0) gives an empty string if nothing was sent, so a missing request fails the check
        // instead of stopping the run.
        EXPECT_EQ(server.requestLines().value(0), "520\t1\t123;") << c.line;

        QString text = "before";
        EXPECT_EQ(LysaStoduLodar("123", text), std::optional<int>(c.value)) << c.line;
        EXPECT_EQ(text, QString::fromUtf8(c.message)) << c.line;

        boxes.clear();
        // Mask 0 keeps the box away, and True as third argument turns the value into the origin,
        // 4, except in the two B and F rows expecting -1.
        EXPECT_EQ(AthugaStoduLodar("123", 0, true), std::optional<int>(c.withOrigin)) << c.line;
        EXPECT_EQ(boxes.count(), 0) << c.line;
    }
}

TEST_F(ParcelState, MessageIsBuiltEvenWhenNothingIsShown)
{
    state("0;x;A;4;;");
    EXPECT_EQ(AthugaStoduLodar("123", 0), std::optional<int>(-1));
    EXPECT_EQ(boxes.count(), 0);
    // The name is looked up although no box is shown, so a silent call still costs two requests.
    EXPECT_EQ(server.requestLines(), (QStringList{"520\t1\t123;", "291\t1\t4;jon;"}));
}

TEST_F(ParcelState, ThirdArgumentAsksToContinueAndChangesOnlyTheValue)
{
    state("5;x;A;4;;");
    // The answer 7 is handed to the question and must end up in gBodSvar; the returned value stays
    // the origin, 4, whatever was answered.
    boxes.answer(7);
    EXPECT_EQ(AthugaStoduLodar("123", -1, false), std::optional<int>(4));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Notandi Fimm er með lóðina í vinngrunn\nHalda áfram ?");
    EXPECT_EQ(boxes.last().style, 4);
    EXPECT_EQ(gBodSvar, 7);

    // With False the letter cases keep their own value; LysaStoduLodar likewise
    // changes only case 1.
    state("0;x;A;4;;");
    boxes.clear();
    EXPECT_EQ(AthugaStoduLodar("123", 0, false), std::optional<int>(-1));
    QString text;
    state("0;x;A;4;;");
    // Here the two functions part: AthugaStoduLodar with True gives 4 for this line, as the table
    // above expects, while LysaStoduLodar keeps -1.
    EXPECT_EQ(LysaStoduLodar("123", text, true), std::optional<int>(-1));
    state("5;x;A;4;;");
    EXPECT_EQ(LysaStoduLodar("123", text, false), std::optional<int>(4));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ParcelState, MaskSelectsWhichValuesShowTheMessage)
{
    state("5;x;A;4;;"); // 5 = binary 101
    // The mask is tested bit by bit against the value: 5 and 2 share no bit, so nothing is shown,
    // while 5 and 4 share one. -1 has every bit set and shows each value other than 0; a mask of 0
    // shows none.
    EXPECT_EQ(AthugaStoduLodar("123", 2), std::optional<int>(5));
    EXPECT_EQ(boxes.count(), 0);
    state("5;x;A;4;;");
    EXPECT_EQ(AthugaStoduLodar("123", 4), std::optional<int>(5));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ParcelState, BlankLandNumberAnswersFreeWithoutARequest)
{
    QString text = "óbreytt";
    EXPECT_EQ(AthugaStoduLodar("  ", -1), std::optional<int>(0));
    EXPECT_EQ(LysaStoduLodar("", text), std::optional<int>(0));
    // A blank number leaves the text alone, whereas the failed request in the next test empties
    // it.
    EXPECT_EQ(text, "óbreytt");
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ParcelState, FailedRequestIsNoAnswerNotAFreeParcel)
{
    // The line is scripted along with the SQL error to show that it is not read. An empty optional
    // comes back, which a caller must keep apart from 0, a free parcel.
    server.on(520).sql(100).reply({"5;x;A;4;"});
    EXPECT_EQ(AthugaStoduLodar("123", -1), std::nullopt);
    QString text = "before";
    EXPECT_EQ(LysaStoduLodar("123", text), std::nullopt);
    EXPECT_EQ(text, "");
    EXPECT_EQ(server.requestCodes(), (QList<int>{520, 520}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ParcelState, UnreadableLineIsTheLastCaseWithEmptyLetterAndName)
{
    state(QString()); // a reply without lines
    EXPECT_EQ(AthugaStoduLodar("123", -1), std::optional<int>(-1));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Lóð í vinngrunni, staða  upppruni Fannst ekki");
    // The empty origin is still looked up. No rule matches the payload ";jon;", and the message
    // then says "Fannst ekki" in place of a name.
    EXPECT_EQ(server.requestLines().value(1), "291\t1\t;jon;");
}

TEST_F(ParcelState, OriginThatIsNoNumberShowsTheErrorAndKeepsTheCaseValue)
{
    // The fourth field is empty, so turning it into a number fails. The error box appears in spite
    // of mask 0, and the value stays that of letter A.
    state("0;x;A;;;");
    EXPECT_EQ(AthugaStoduLodar("123", 0, true), std::optional<int>(-1));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, -1);
    EXPECT_TRUE(boxes.last().text.startsWith("Villa: 13")) << boxes.last().text.toStdString();
}

TEST_F(ParcelState, LandBookAnswersAndFailure)
{
    // A result of 0 gives 0 and any other result here gives -1. SQL code 9999 is an answer of its
    // own, 1, while the other codes mean that the question failed.
    const struct
    {
        const char *result;
        int sql;
        std::optional<int> expected;
    } cases[] = {
        {"0", 0, 0},
        {"1", 0, -1},
        {"-3", 0, -1},
        {"0", 9999, 1},
        {"0", 100, std::nullopt},
        {"0", -255, std::nullopt},
    };
    for (const auto &c : cases) {
        server.clearRules();
        server.clearLog();
        server.on(118, "123;").result(QString::fromLatin1(c.result)).sql(c.sql);
        EXPECT_EQ(ErIThinglysingarbok("123"), c.expected) << c.result << "/" << c.sql;
        EXPECT_EQ(server.requestLines(), QStringList{"118\t1\t123;"});
    }
}

TEST_F(ParcelState, OwnersInTheRegisterAnswersAndFailure)
{
    // The count is passed on as it is, and 0 owners must stay distinct from a failed request,
    // which gives no value.
    const struct
    {
        const char *result;
        int sql;
        std::optional<int> expected;
    } cases[] = {
        {"3", 0, 3},
        {"0", 0, 0},
        {"0", 100, std::nullopt},
        {"0", -803, std::nullopt},
    };
    for (const auto &c : cases) {
        server.clearRules();
        server.clearLog();
        server.on(288, "123;1234;").result(QString::fromLatin1(c.result)).sql(c.sql);
        EXPECT_EQ(EruEigendurILandskra("123", 1234), c.expected) << c.result << "/" << c.sql;
        EXPECT_EQ(server.requestLines(), QStringList{"288\t0\t123;1234;"});
    }
}

TEST_F(ParcelState, PropertyCountsTaxClassTypeOwnersAndNewParcel)
{
    server.on(462, "123;").reply({"3;4;x;"});
    EXPECT_EQ(FaFjoldaEigna("123"), "3|4");
    server.on(462, "9;").sql(100);
    EXPECT_EQ(FaFjoldaEigna("9"), "0|0");

    server.on(269, "2012345;").result(88);
    // The rule without a payload catches the numbers that the one above doesn't name, here
    // 2000000.
    server.on(269).result(0);
    EXPECT_TRUE(AthugaFastanumer("2012345"));
    EXPECT_FALSE(AthugaFastanumer("2000000"));

    server.on(879, "123;").reply({"Lóð;x;"});
    EXPECT_EQ(FaGerdLandeignar("123"), "Lóð");
    EXPECT_EQ(boxes.count(), 0);
    server.on(879, "9;").sql(100);
    EXPECT_EQ(FaGerdLandeignar("9"), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ekki tókst á fá gerð landeignar");
    EXPECT_EQ(boxes.last().style, 48);

    server.on(288, "123;1234;").result(3);
    EXPECT_EQ(EruEigendurILandskra("123", 1234), 3);

    server.on(712, "123;").result(96);
    server.on(712).result(0);
    EXPECT_TRUE(ErAdeinsIVinnugrunni(korvall::Payload().key("123")));
    EXPECT_FALSE(ErAdeinsIVinnugrunni(korvall::Payload().key("124")));

    // The log has not been cleared since the test began, so this pins the order, the flag and the
    // payload of the nine requests together.
    EXPECT_EQ(server.requestLines(),
              (QStringList{"462\t0\t123;", "462\t0\t9;", "269\t40\t2012345;", "269\t40\t2000000;", "879\t0\t123;",
                           "879\t0\t9;", "288\t0\t123;1234;", "712\t0\t123;", "712\t0\t124;"}));

    // Built field by field, as callers now hand it.
    server.clearLog();
    EXPECT_TRUE(ErAdeinsIVinnugrunni(korvall::Payload().key("123")));
    EXPECT_EQ(server.requestLines(), QStringList{"712\t0\t123;"});

    // Viewing another user's working data: no request.
    server.clearLog();
    gMaBreytaGognum = 0;
    EXPECT_EQ(EruEigendurILandskra("123", 1234), -1);
    EXPECT_TRUE(server.requests().isEmpty());
}
