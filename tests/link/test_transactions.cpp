/*
 * Checks what the upload, transaction and database-switch routines send, and what they show and
 * leave behind when the server refuses or the link breaks. A test scripts answers by request code,
 * calls a routine, then compares the request log, the boxes and globals such as gFaerslaOpin.
 * Requests without a rule get the default answer of success. Tests that make several attempts
 * clear the log, rules or boxes in between, and call endUserAction() after a refusal so that the
 * next attempt counts as a new action.
 */
#include "ansi.h"
#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "mainhooks.h"
#include "transactions.h"

using korvall::ProgramEnded;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class Transactions : public LinkTest
{
protected:
    // Stand-in codes: not recorded as the program's actions.
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Both fields of the default answer are 0, so a test needs rules only for the requests it
        // wants answered otherwise.
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
    }
    BoxAnswers boxes;
};

// The letters run from a to z and round again, so a text cut at the wrong place shows up: the
// letter at index 250 is q, not a.
QString letters(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

} // namespace

TEST_F(Transactions, UploadGoesInChunksOf250)
{
    struct Case
    {
        int length;
        QList<int> chunks;
    };
    // An empty text still sends one request, with count 0. 250 is the longest that goes in one
    // piece, and 251 the shortest that is split.
    const Case cases[] = {{0, {0}}, {7, {7}}, {250, {250}}, {251, {250, 1}}, {600, {250, 250, 100}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        server.clearLog();
        const QString text = letters(c.length);
        EXPECT_TRUE(skrifalangan(text));
        QStringList expected;
        if (c.length <= 250) {
            // A text sent whole ends with a semicolon, while the pieces of a split one do not: 7
            // letters go as 1;7;abcdefg; but 251 go as 1;250; with the first 250 letters, then
            // 0;1;q.
            expected << QStringLiteral("787\t0\t1;%1;%2;").arg(c.length).arg(text);
        } else {
            int pos = 0;
            for (int k : c.chunks) {
                // The first field is 1 on the opening chunk and 0 on those after it; the count is
                // that of the chunk, not of the whole text.
                expected << QStringLiteral("787\t0\t%1;%2;%3").arg(pos == 0 ? 1 : 0).arg(k).arg(text.mid(pos, k));
                pos += k;
            }
        }
        EXPECT_EQ(server.requestLines(), expected);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Transactions, UploadCountsCharactersAndKeepsLengthsWhole)
{
    // Icelandic letters are one character each (one byte on the wire).
    const QString text = QString(251, QChar(0x00DE));
    EXPECT_TRUE(skrifalangan(text));
    ASSERT_EQ(server.requestLines().size(), 2);
    // Counted as the two bytes each letter takes in UTF-8, the text would be 502 long and need
    // three chunks instead of two.
    EXPECT_EQ(server.requestLines()[1], QString::fromUtf8("787\t0\t0;1;Þ"));

    // Longer than a 16-bit count: every chunk goes, none is cut.
    server.clearLog();
    EXPECT_TRUE(skrifalangan(letters(40001)));
    const QStringList lines = server.requestLines();
    // 40001 is 160 times 250 and one over, so the last request carries a single letter.
    ASSERT_EQ(lines.size(), 161);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("787\t0\t0;1;")));
}

// The count a chunk carries is the bytes that follow it; a text holding a character
// the wire cannot carry is refused whole, by name, before any chunk goes.
TEST_F(Transactions, UploadCountsTheBytesItSendsAndRefusesWhatTheWireCannotCarry)
{
    const QString mixed = QString::fromUtf8("Þ€„a“") + letters(300) + QString::fromUtf8("ðæ");
    EXPECT_TRUE(skrifalangan(mixed));
    EXPECT_EQ(korvall::uploadList(mixed, 250), korvall::Upload::Accepted);
    const QStringList lines = server.requestLines();
    // The text has 5 + 300 + 2 = 307 characters, which makes chunks of 250 and 57; both routines
    // upload it, hence four lines.
    ASSERT_EQ(lines.size(), 4);
    QString joined;
    for (const QString &line : lines.mid(0, 2)) {
        const QString payload = line.section(QLatin1Char('\t'), 2);
        const QString count = payload.section(QLatin1Char(';'), 1, 1);
        // Everything after the second semicolon is the chunk. As this text is split, there is no
        // closing semicolon to take off.
        const QString chunk = payload.section(QLatin1Char(';'), 2);
        EXPECT_EQ(count.toInt(), korvall::toAnsi(chunk).size()) << line.toStdString();
        joined += chunk;
    }
    EXPECT_EQ(joined, mixed);
    EXPECT_EQ(lines.mid(2), lines.mid(0, 2)); // the list routine counts and cuts alike
    EXPECT_EQ(boxes.count(), 0);

    // The emoji is two UTF-16 units in a QString, yet must be named as one character. Ł is the
    // 250th character, the last place in what would be the first chunk. The two control characters
    // are named by their code instead of being shown.
    const struct
    {
        QString text;
        QString named;
    } refused[] = {{QString::fromUtf8("a😀b"), QString::fromUtf8("😀")},
                   {letters(249) + QString::fromUtf8("Łódź"), QString::fromUtf8("Ł")},
                   // A byte the code page leaves undefined never goes out raw.
                   {QString::fromUtf16(u"a\u0081b"), QStringLiteral("U+0081")},
                   {QString::fromUtf16(u"a\u009db"), QStringLiteral("U+009D")}};
    for (const auto &c : refused) {
        server.clearLog();
        boxes.clear();
        EXPECT_FALSE(skrifalangan(c.text, QStringLiteral("Skýring")));
        // Each routine is tried as an action of its own, so the first refusal does not carry over
        // into the second.
        korvall::test::endUserAction();
        EXPECT_EQ(korvall::uploadList(c.text, 250), korvall::Upload::NotSent);
        korvall::test::endUserAction();
        EXPECT_TRUE(server.requestLines().isEmpty());
        // One box comes from each routine. Only the first is compared, because only skrifalangan
        // is given the field name that the text quotes.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Reitur „Skýring“ inniheldur stafinn „") + c.named
                                        + QStringLiteral("“ sem ekki er hægt að senda í skrána"));
    }
}

TEST_F(Transactions, ARefusedChunkStopsTheUpload)
{
    // 600 letters go as 1;250;, 0;250; and 0;100;, so this prefix fits the second chunk alone and
    // the first is accepted by default.
    server.on(787, QStringLiteral("0;250;")).prefix().sql(391);
    EXPECT_FALSE(skrifalangan(letters(600)));
    EXPECT_EQ(server.requestLines().size(), 2); // the third chunk is never sent
    EXPECT_EQ(boxes.count(), 0);                // no message of its own

    // The next upload is the user's next action.
    korvall::test::endUserAction();
    server.clearRules();
    server.clearLog();
    // Here the only chunk is the refused one: it is sent once, not tried again, and the upload
    // still returns false.
    server.on(787).sql(100);
    EXPECT_FALSE(skrifalangan(QStringLiteral("a#b#")));
    EXPECT_EQ(server.requestLines().size(), 1);
}

TEST_F(Transactions, ALinkFailureDuringTheUploadShowsItsMessageThenEnds)
{
    server.on(787).linkFail(QString::fromUtf8("Þjónn endurræstur")).sql(QStringLiteral("-7"));
    // The end of the program reaches the test as an exception, so the box and the end status can
    // be checked afterwards.
    EXPECT_THROW(skrifalangan(QStringLiteral("a#")), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    // The code is filled out with blanks to eight characters, -7 and six blanks, before the line
    // break and the server's own text.
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("VILLA-7      \nÞjónn endurræstur"));
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(boxes.last().title, QString::fromUtf8("Villuskilaboð"));
    EXPECT_NE(korvall::lastEndStatus(), 0);
}

TEST_F(Transactions, ALinkFailureInsideATransactionShowsItsMessageAndSendsNoRollback)
{
    // Short and long uploads, the link failing on the first or a later chunk.
    const struct
    {
        // The wording follows the length of the text, not the chunk that fails: 10 letters fit one
        // request and give VILLA, while 300 give villa in small letters between blanks, on either
        // chunk. The second chunk of 300 starts 0;50;, which the prefix 0; matches.
        int length;
        const char *failingPrefix;
        const char *message;
        QList<int> codes;
    } cases[] = {
        {10, "1;", "VILLA", {787}},
        {300, "1;", " villa ", {787}},
        {300, "0;", " villa ", {787, 787}},
    };
    for (const auto &c : cases) {
        // The first pass replaces the link SetUp opened, later ones the link that the case before
        // them broke.
        if (gTengi > 0)
            lokaQz(gTengi, gSvarstada);
        openLink();
        server.clearRules();
        server.clearLog();
        boxes.clear();
        server.on(787, QString::fromLatin1(c.failingPrefix)).prefix().linkFail(QStringLiteral("rof")).sql(QStringLiteral("-7"));
        // Setting the flag by hand stands for an open transaction without putting a 501 in the log
        // compared below.
        gFaerslaOpin = -1;
        EXPECT_THROW(skrifalangan(letters(c.length)), ProgramEnded) << c.length << c.failingPrefix;
        // The upload's own message is the one shown, and the failed link carries
        // no rollback.
        ASSERT_EQ(boxes.count(), 1) << c.length << c.failingPrefix;
        EXPECT_EQ(boxes.last().text, QString::fromLatin1(c.message) + QStringLiteral("-7      \nrof"))
            << c.length << c.failingPrefix;
        EXPECT_EQ(gFaerslaOpin, 0) << c.length << c.failingPrefix;
        EXPECT_EQ(server.requestCodes(), c.codes) << c.length << c.failingPrefix;
    }
}

TEST_F(Transactions, AnOpenTransactionIsReusedNotNested)
{
    EXPECT_TRUE(HefjaTransaction(0));
    EXPECT_EQ(gFaerslaOpin, -1);
    EXPECT_TRUE(HefjaTransaction(0));
    // While a transaction is open, a begin of another kind also returns true and sends nothing, so
    // the log holds a single 501.
    EXPECT_TRUE(HefjaTransaction(1));
    EXPECT_EQ(server.requestLines(), QStringList{"501\t0\t"});
    EXPECT_TRUE(StadfestaTransaction(0));
    EXPECT_EQ(gFaerslaOpin, 0);

    server.clearLog();
    EXPECT_TRUE(HefjaTransaction(1));
    EXPECT_TRUE(StadfestaTransaction(1));
    EXPECT_TRUE(HefjaTransaction(2));
    EXPECT_TRUE(AfturkallaTransaction());
    EXPECT_EQ(gFaerslaOpin, 0);
    // The argument picks the request: 1 begins with 803 and commits with 804, while 2 begins with
    // 501 just as 0 does. The rollback takes no argument and sends 503.
    EXPECT_EQ(server.requestLines(), (QStringList{"803\t0\t", "804\t0\t", "501\t0\t", "503\t0\t"}));
}

TEST_F(Transactions, FailuresAreReturnedAndClearTheFlag)
{
    server.on(501).sql(243);
    EXPECT_FALSE(HefjaTransaction(0));
    EXPECT_EQ(gFaerslaOpin, 0);

    korvall::test::endUserAction();
    server.on(502).sql(243);
    gFaerslaOpin = -1;
    EXPECT_FALSE(StadfestaTransaction(0));
    // The flag falls even though the commit was refused, so a caller must go by the returned
    // value; the flag no longer tells that anything went wrong.
    EXPECT_EQ(gFaerslaOpin, 0);

    korvall::test::endUserAction();
    // This refusal comes in the result field instead of as an SQL code, and must also make the
    // routine return false.
    server.on(503).result(2);
    gFaerslaOpin = -1;
    EXPECT_FALSE(AfturkallaTransaction());
    EXPECT_EQ(gFaerslaOpin, 0);
    EXPECT_EQ(server.requestCodes(), (QList<int>{501, 502, 503}));
}

TEST_F(Transactions, DatabaseSwitch)
{
    // The result gives back the number of the database asked for, so 1 is a success here, unlike
    // for the rollback above, where a result of 2 is a failure.
    server.on(109, QStringLiteral("1")).result(1);
    server.on(109, QStringLiteral("0")).result(0);
    // Zeroed before each switch, so that the 1 found afterwards must come from SkiptaUmGrunn.
    gMaBreytaGognum = 0;
    SkiptaUmGrunn(1);
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(gMaBreytaGognum, 1);
    gMaBreytaGognum = 0;
    SkiptaUmGrunn(0);
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_EQ(gMaBreytaGognum, 1);
    EXPECT_EQ(server.requestLines(), (QStringList{"109\t0\t1", "109\t0\t0"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Transactions, AFailedDatabaseSwitchEndsTheProgram)
{
    server.on(109).result(5);
    gMaBreytaGognum = 0;
    EXPECT_THROW(SkiptaUmGrunn(1), ProgramEnded);
    EXPECT_NE(korvall::lastEndStatus(), 0);
    EXPECT_EQ(gGagnagrunnur, 0);
    // This becomes 1 even when the switch fails, whereas gGagnagrunnur keeps the old database.
    EXPECT_EQ(gMaBreytaGognum, 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Villa: 5 ekki tókst að skipta á grunni, loka forriti"));
    EXPECT_EQ(boxes.last().style, 0);
}

TEST_F(Transactions, ATransactionErrorThatBreaksTheLinkShowsItsMessageWithoutARollback)
{
    // 1801 rolls back an open transaction; on a link that failed with it, the rollback
    // would end the program before the message.
    server.on(109).linkFail(QStringLiteral("rof")).sql(1801);
    gFaerslaOpin = -1;
    EXPECT_THROW(SkiptaUmGrunn(1), ProgramEnded);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(
                                 "Transaction villa, reynt að velja annan grunn meðan transaction er í gangi. "
                                 "Keyrslu verður hætt!")});
    // The flag is cleared without a request being sent for it: the log holds 109 alone and no 503.
    EXPECT_EQ(gFaerslaOpin, 0);
    EXPECT_EQ(server.requestCodes(), QList<int>{109});
    EXPECT_NE(korvall::lastEndStatus(), 0);
}
