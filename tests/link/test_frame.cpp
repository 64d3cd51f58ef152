/*
 * Drives the request and reply layer against a scripted server: SendaBeidni sends a code, a
 * payload and a flag and returns an int, and LesaLinu then takes the reply's lines until it
 * returns nonzero. The tests fix what that int is for a given status record, when a box, a status
 * line text or ProgramEnded follows, and whether the link stays open. Rules go on the server
 * before the request they answer, and running the event loop plays the end of a user action. Later
 * tests cover servers that send unasked or faster than the client reads.
 */
#include "ansi.h"
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "profile.h"
#include "rawframe.h"
#include "recordingoff.h"
#include "statusline.h"
#include "wire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <functional>

using korvall::ProgramEnded;
using korvall::statusLineText;
using korvall::test::LinkTest;

namespace {

// Keeps the calls in order instead of touching a window, so a test can compare the whole sequence.
class RecordingHooks : public MainWindowHooks
{
public:
    QStringList statusTexts;
    QList<bool> timer;
    void setStatusText(const QString &text) override { statusTexts << text; }
    void setIdleTimerActive(bool active) override { timer << active; }
};

class Frame : public LinkTest
{
protected:
    // Stand-in codes: not recorded as the program's actions.
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
};

struct EvalCase
{
    const char *name;
    int code;
    // This and sql are the status record's fields as text, so that blank and non-numeric contents
    // can be tried.
    const char *result;
    const char *sql;
    int expected;
    const char *statusLine;
};

} // namespace

TEST_F(Frame, EvaluatesTheStatusRecord)
{
    // With sql 0 or blank, the leading number of the result is returned: "9x" gives 9, while "AB"
    // and "" give 0. With result 0, a nonzero sql code is returned instead, whole even when it
    // needs more than 16 bits. Whether the user hears of that code depends on the request: 100 is
    // silent for 901 but writes the status line for 287.
    const EvalCase cases[] = {
        {"blank result", 287, "", "0", 0, ""},
        {"rows follow", 287, "69", "0", 69, ""},
        {"non-numeric result", 287, "AB", "0", 0, ""},
        {"result with trailing text", 287, "9x", "0", 9, ""},
        {"blank sql field", 287, "3", "", 3, ""},
        {"negative result", 287, "-9", "0", -9, ""},
        {"silent 901/100", 901, "0", "100", 100, ""},
        {"not found elsewhere", 287, "0", "100", 100, "Fann ekki færslu"},
        {"silent 649/268", 649, "0", "268", 268, ""},
        {"silent 833/268", 833, "0", "268", 268, ""},
        {"268 elsewhere", 834, "0", "268", 268, ""},
        {"wide sql code kept whole", 287, "0", "-1234567", -1234567, ""},
        {"code beyond 16 bits", 287, "0", "70000", 70000, ""},
    };
    // Stands outside the loop, so the boxes of all cases gather in one list. Of the three 268
    // cases only 834 adds one; 649 and 833 stay silent, and 100 never makes a box here.
    korvall::test::BoxAnswers boxes;
    for (const EvalCase &c : cases) {
        server.clearRules();
        server.on(c.code).result(QString::fromLatin1(c.result)).sql(QString::fromLatin1(c.sql));
        // Text is put on the line first, so an expected "" means that the request cleared it, not
        // merely that nothing was written.
        SkrifaStodulinu(QStringLiteral("stale"));
        QCoreApplication::processEvents(); // the action that wrote it has ended
        EXPECT_EQ(SendaBeidni(c.code, QStringLiteral("1;"), 1), c.expected) << c.name;
        EXPECT_EQ(statusLineText(), QString::fromUtf8(c.statusLine)) << c.name;
    }
    // Other SQL codes come as boxes, their codes whole.
    EXPECT_EQ(boxes.texts(), (QStringList{"sqlvilla 268", "sqlvilla -1234567", "sqlvilla 70000"}));
}

TEST_F(Frame, SendsCodePayloadAndFlagInWindows1252)
{
    server.on(287).line(QString::fromUtf8("Þórsgata 1;"));
    ASSERT_EQ(SendaBeidni(287, QString::fromUtf8("12345;Þórður;"), 40), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, QString::fromUtf8("Þórsgata 1;"));
    // The end of the reply is a nonzero return, and it also empties the line, so a caller does not
    // see the last text twice.
    EXPECT_NE(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(server.requestLines(), QStringList{QString::fromUtf8("287\t40\t12345;Þórður;")});
}

TEST_F(Frame, LinkFailureWithSqlZeroShowsTheLinkTextAfterTheEchoThenEnds)
{
    // Turns the debug echo on. The request's code and payload are still on the status line after
    // the throw, because the link's text goes to the box, gVilluBod and the debug log instead.
    gRofiDebug = -1;
    server.on(287).linkFail(QString::fromUtf8("Þjónninn er á leið niður"));
    korvall::test::BoxAnswers boxes;
    EXPECT_THROW(SendaBeidni(287, QStringLiteral("12345;"), 1), ProgramEnded);
    EXPECT_EQ(statusLineText(), "287:12345;");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Þjónninn er á leið niður"));
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(gVilluBod, QString::fromUtf8("Þjónninn er á leið niður"));
    // Checked apart from the next line, which alone would also pass if kFailureExitStatus were 0.
    EXPECT_NE(korvall::lastEndStatus(), 0);
    EXPECT_EQ(korvall::lastEndStatus(), korvall::kFailureExitStatus);
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(korvall::fromAnsi(log.readAll()).contains(QString::fromUtf8("Þjónninn er á leið niður")));
}

TEST_F(Frame, LinkFailureWithSqlCodeIsReturnedWithItsMessage)
{
    // The link failure carries an sql code this time, so the code decides: it is returned and
    // shown in a box, and the program goes on. With sql 0 the same failure throws ProgramEnded.
    server.on(287).linkFail().sql(QStringLiteral("-1"));
    korvall::test::BoxAnswers boxes;
    EXPECT_EQ(SendaBeidni(287, QString(), 1), -1);
    EXPECT_EQ(boxes.texts(), QStringList{"sqlvilla -1"});
}

TEST_F(Frame, DroppedMalformedOrSilentServerEndsTheProgramWithAClearText)
{
    // Written before the loop opens its links, and short so that the "hang" case gives up soon.
    korvall::writeProfileString(configDir() + "/Tvinnir.ini", "Socket Tvinnir", "ReadTimeout", "300");
    struct
    {
        const char *name;
        std::function<void()> rule;
        const char *text;
    } cases[] = {
        {"drop", [this] { server.on(287).drop(); }, "lokaði"},
        {"malformed", [this] { server.on(287).malformed(); }, "Gallaður rammi"},
        {"hang", [this] { server.on(287).hang(); }, "Ekkert svar"},
    };
    korvall::test::BoxAnswers boxes;
    for (auto &c : cases) {
        // Each case breaks its link, so the next one starts on a new one; the first round replaces
        // the link from SetUp.
        if (gTengi > 0)
            lokaQz(gTengi, gSvarstada);
        server.clearRules();
        c.rule();
        openLink();
        boxes.clear();
        EXPECT_THROW(SendaBeidni(287, QString(), 1), ProgramEnded) << c.name;
        QByteArray text;
        // The reason can still be fetched after the link has closed.
        bodQz(text);
        EXPECT_TRUE(korvall::fromAnsi(text).contains(QString::fromUtf8(c.text))) << c.name;
        EXPECT_FALSE(korvall::linkIsOpen(gTengi)) << c.name;
        // The user is told why before the end.
        ASSERT_EQ(boxes.count(), 1) << c.name;
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.text))) << c.name;
        EXPECT_NE(korvall::lastEndStatus(), 0) << c.name;
    }
}

TEST_F(Frame, ConnectionClosedInTheMiddleOfAReply)
{
    // The connection closes after two of the three lines. The status record has arrived by then,
    // so SendaBeidni still returns 0 and the break shows only while reading.
    server.on(193).reply({"1;", "2;", "3;"}).cut(2);
    ASSERT_EQ(SendaBeidni(193, QString(), 40), 0);
    QString line;
    EXPECT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "2;");
    // The break looks like a plain end of the reply: nonzero, with the line emptied. The reason
    // comes from bodQz.
    EXPECT_NE(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "");
    QByteArray text;
    bodQz(text);
    EXPECT_TRUE(korvall::fromAnsi(text).contains(QString::fromUtf8("lokaði")));
    // The next request on the broken link ends the program, saying why.
    korvall::test::BoxAnswers boxes;
    EXPECT_THROW(SendaBeidni(193, QString(), 40), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("lokaði"))) << boxes.last().text.toStdString();
    // One code only: the second request was stopped before it reached the server.
    EXPECT_EQ(server.requestCodes(), QList<int>{193});
}

TEST_F(Frame, LineBufferIsTheGreaterOfMaxLengthAnd256)
{
    const QString long300(300, QLatin1Char('x'));
    const QString exactly1024(1024, QLatin1Char('y'));
    server.on(1).reply({"40123", long300, exactly1024});
    ASSERT_EQ(SendaBeidni(1, QString(), 1), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 20), 0);
    EXPECT_EQ(line, "40123");
    ASSERT_EQ(LesaLinu(line, 1024), 0);
    EXPECT_EQ(line, long300);
    // A line exactly as long as the length asked for comes whole; no place is lost to a
    // terminator.
    ASSERT_EQ(LesaLinu(line, 1024), 0);
    EXPECT_EQ(line, exactly1024);
}

TEST_F(Frame, LineLongerThanTheBufferIsCutAndTheLinkGoesOn)
{
    // In Windows-1252 each ð is one byte, so a cut at 300 bytes is also a cut at 300 characters:
    // 150 a's and 150 ð's, without the z's. Counted in UTF-8, where ð takes two bytes, 300 bytes
    // would end after the 75th ð.
    const QString long400 = QString(150, QLatin1Char('a')) + QString(150, QChar(0x00F0)) + QString(100, QLatin1Char('z'));
    server.on(1).reply({long400, QStringLiteral("næsta;")});
    server.on(2).reply({QStringLiteral("annað svar;")});
    ASSERT_EQ(SendaBeidni(1, QString(), 1), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 300), 0);
    EXPECT_EQ(line, long400.left(300));
    // The cut-off z's are thrown away rather than handed out as a line of their own; otherwise
    // this read would return them and the reply would be out of step.
    ASSERT_EQ(LesaLinu(line, 300), 0);
    EXPECT_EQ(line, QStringLiteral("næsta;"));
    EXPECT_NE(LesaLinu(line, 300), 0);
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
    ASSERT_EQ(SendaBeidni(2, QString(), 1), 0);
    // A length of 0 does not give an empty buffer: the 11 characters come whole.
    ASSERT_EQ(LesaLinu(line, 0), 0);
    EXPECT_EQ(line, QStringLiteral("annað svar;"));
    EXPECT_EQ(server.requestCodes(), (QList<int>{1, 2}));
}

TEST_F(Frame, TheLibraryCutsALineToTheCallersBuffer)
{
    // The buffer bounds the line: a NUL ends a shorter line, a line as long as the
    // buffer or longer fills it without one.
    server.on(1).reply({"abc", "abcdefgh", "abcdefghijkl", "ab"});
    ASSERT_EQ(SendaBeidni(1, QString(), 1), 0);
    struct
    {
        const char *filled;
    } expected[] = {{"abc\0######"}, {"abcdefgh##"}, {"abcdefgh##"}, {"ab\0#######"}};
    for (const auto &e : expected) {
        // Two bytes more than the 8 that lesaQz is told of. They must still hold # afterwards,
        // which shows that nothing is written past the given size.
        char buffer[10];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(lesaQz(gTengi, buffer, 8), 0) << e.filled;
        // Both sides are built with an explicit length, since the NUL inside would otherwise end
        // the text: "abc", the NUL and six # make 10 bytes.
        EXPECT_EQ(QByteArray(buffer, 10), QByteArray(e.filled, 10)) << e.filled;
    }
    char buffer[4];
    // The end of the reply is nonzero too, so the open link is what tells it from a break.
    EXPECT_NE(lesaQz(gTengi, buffer, sizeof buffer), 0);
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
}

TEST_F(Frame, UnreadLinesOfTheLastReplyAreSkipped)
{
    server.on(1).reply({"a", "b", "c"});
    server.on(2).reply({"second"});
    // Only "a" is read before the next request, which has to pass over "b" and "c"; without that,
    // the next read would return "b" as the answer to request 2.
    ASSERT_EQ(SendaBeidni(1, QString(), 40), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 256), 0);
    ASSERT_EQ(SendaBeidni(2, QString(), 1), 0);
    ASSERT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "second");
}

TEST_F(Frame, DrivesStatusLineIdleTimerAndIdleCount)
{
    RecordingHooks hooks;
    korvall::setMainWindowHooks(&hooks);
    // Starts above zero so that the reset shows. Sending resets the count, and so does reading a
    // line, which is why it is set again before LesaLinu.
    gBidTeljari = 7;
    server.on(113).line("x");
    EXPECT_EQ(SendaBeidni(113, QString(), 1), 0);
    EXPECT_EQ(gBidTeljari, 0);
    EXPECT_EQ(hooks.statusTexts, QStringList{QString()});
    // The idle timer is stopped before it is started again, once each for the whole request.
    EXPECT_EQ(hooks.timer, (QList<bool>{false, true}));
    gBidTeljari = 3;
    QString line;
    LesaLinu(line, 256);
    EXPECT_EQ(gBidTeljari, 0);
    // hooks is a local, so it is unregistered before it goes out of scope; otherwise later
    // requests could call a dead object.
    korvall::setMainWindowHooks(nullptr);
}

TEST_F(Frame, DebugEchoShowsCodeAndPayloadButNeverThePassword)
{
    gRofiDebug = -1;
    // 113 has no rule yet, and the server's answer to such a request comes back as 100.
    EXPECT_EQ(SendaBeidni(113, QString(), 1), 100);
    EXPECT_EQ(statusLineText(), "Fann ekki færslu"); // the message replaces the echo
    QCoreApplication::processEvents();                 // and stands until its action ends
    server.on(113);
    SendaBeidni(113, QString(), 1);
    EXPECT_EQ(statusLineText(), "113:");
    server.on(111);
    SendaBeidni(111, QStringLiteral("jon;leyndo;"), 1);
    // The second field of 111 is masked. Six letters become five stars, so the echo does not give
    // away the length either.
    EXPECT_EQ(statusLineText(), "111:jon;*****;");
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The log is compared as raw bytes in Windows-1252, where \xe1 is á and \xf0 is ð.
    EXPECT_TRUE(text.contains("Kalla \xe1 bei\xf0ni 111")) << text.constData();
    EXPECT_TRUE(text.contains("komi\xf0 aftur"));
    EXPECT_FALSE(text.contains("leyndo"));
}

TEST_F(Frame, SendaSkipunIsSendaBeidniWithFlagZero)
{
    server.on(FRAMKVAEMA_SQL).result(QStringLiteral("4"));
    EXPECT_EQ(SendaSkipun(FRAMKVAEMA_SQL, QStringLiteral("delete from x;")), 4);
    EXPECT_EQ(server.requestLines(), QStringList{"611\t0\tdelete from x;"});
}

TEST_F(Frame, ACommandLongerThanARequestCarriesIsARunTimeErrorAndTheLinkStays)
{
    server.on(FRAMKVAEMA_SQL).result(QStringLiteral("4"));
    korvall::test::BoxAnswers boxes;
    // Each x is one byte on the wire, so the number of characters equals the payload size and one
    // more x is exactly one too many.
    const QString longest = QString(korvall::wire::kMaxRequestPayload, QLatin1Char('x'));
    // Through SendaSkipun an oversized payload is an ordinary error: -1, with no box and nothing
    // sent. The same length given to SendaBeidni shows a box and throws ProgramEnded.
    EXPECT_EQ(SendaSkipun(FRAMKVAEMA_SQL, longest + QLatin1Char('x')), -1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
    EXPECT_EQ(boxes.count(), 0);
    // The longest that fits goes, and the link carries on.
    EXPECT_EQ(SendaSkipun(FRAMKVAEMA_SQL, longest), 4);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().payload.size(), longest.size());
}

TEST_F(Frame, ARequestTooLongForTheWireIsNeverSent)
{
    korvall::test::BoxAnswers boxes;
    EXPECT_THROW(SendaBeidni(287, QString(korvall::wire::kMaxRequestPayload + 1, QLatin1Char('x')), 0), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("of löng"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
    // The program ends because of the request, not the link, which is still open since nothing was
    // written to it.
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
}

// A hostile or out-of-step server: what it sends unasked never passes for an answer,
// and never fills the client's memory.
namespace {

class HostileServer : public Frame
{
protected:
    // Runs the event loop, as the idle client does (the login window waiting for
    // the user), until until() holds; the largest amount the link held meanwhile.
    qint64 idle(const std::function<bool()> &until)
    {
        // Sampled before the first wait, so that what the link already holds counts even if
        // until() is true at once.
        qint64 most = korvall::linkBufferedBytes(gTengi);
        // Only a safety net: every case ends on its own condition.
        const QDeadlineTimer net(120000);
        while (!until() && !net.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Taken once after each pass of the event loop, so the result is the highest sample,
            // not a continuous peak.
            most = std::max(most, korvall::linkBufferedBytes(gTengi));
        }
        EXPECT_FALSE(net.hasExpired());
        return most;
    }
    korvall::test::BoxAnswers boxes;
};

constexpr qint64 kFloodFrame = 205; // a flood line frame: 4 + 1 + 200

} // namespace

TEST_F(HostileServer, AnAnswerSentUnaskedIsNeverTakenForTheNextOne)
{
    const struct
    {
        const char *name;
        // False leaves the end of the reply unread, so the next request meets that end first and
        // the unasked line behind it.
        bool readToTheEnd;
    } cases[] = {{"reply read to its end", true}, {"reply left unread", false}};
    for (const auto &c : cases) {
        if (gTengi > 0)
            lokaQz(gTengi, gSvarstada);
        openLink();
        server.clearRules();
        // The server and its log outlive a round, so without this the second case would also see
        // the 287 of the first.
        server.clearLog();
        boxes.clear();
        server.on(287).line(QStringLiteral("rétt;")).unasked({QStringLiteral("falskt;")});
        server.on(288).line(QStringLiteral("svar 288;"));
        ASSERT_EQ(SendaBeidni(287, QString(), 1), 0) << c.name;
        QString line;
        ASSERT_EQ(LesaLinu(line, 256), 0) << c.name;
        EXPECT_EQ(line, QStringLiteral("rétt;")) << c.name;
        if (c.readToTheEnd) {
            EXPECT_NE(LesaLinu(line, 256), 0) << c.name;
        }
        // No event loop ran: the unasked answer waits in the link when 288 is asked.
        EXPECT_THROW(SendaBeidni(288, QString(), 1), ProgramEnded) << c.name;
        // 288 has a rule and would have been answered, so its absence shows that the client
        // stopped before sending.
        EXPECT_EQ(server.requestCodes(), QList<int>{287}) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("ekki var beðið um"))) << boxes.last().text.toStdString();
        EXPECT_FALSE(korvall::linkIsOpen(gTengi)) << c.name;
    }
}

TEST_F(HostileServer, AFloodAtTheIdleClientBreaksTheLinkAndTheNextRequestSaysWhy)
{
    // 32 MiB of lines after the answer, while the client waits for its user.
    server.on(287).line(QStringLiteral("a;")).flood(160000);
    ASSERT_EQ(SendaBeidni(287, QString(), 1), 0);
    QString line;
    // Reads to the end of the reply. From here on no answer is due, so each further line is
    // unasked.
    while (LesaLinu(line, 256) == 0) {
    }
    // Waits for either outcome, so a client that swallowed the whole flood ends the wait too; the
    // two checks that follow tell which one it was.
    const qint64 most = idle([this] { return !korvall::linkIsOpen(gTengi) || server.floodFinished(); });
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    EXPECT_FALSE(server.floodFinished());
    EXPECT_LE(most, 2 * korvall::kLinkReadBufferSize + korvall::wire::kMaxFrame);

    // The link broke while the client was idle, with nobody to tell. The reason is kept, and this
    // request reports it in a box without reaching the server.
    EXPECT_THROW(SendaBeidni(113, QString(), 1), ProgramEnded);
    EXPECT_EQ(server.requestCodes(), QList<int>{287});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("ekki var beðið um"))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_NE(korvall::lastEndStatus(), 0);
}

TEST_F(HostileServer, AReplyTheClientIsSlowToReadIsHeldBackByTheNetwork)
{
    // A failure, not a wait of two minutes, should reading ever stall.
    korvall::writeProfileString(configDir() + "/Tvinnir.ini", "Socket Tvinnir", "ReadTimeout", "30000");
    // SetUp opened its link before the setting was written, so a new one is opened after it.
    lokaQz(gTengi, gSvarstada);
    openLink();
    // With kFloodFrame at 205 bytes, this makes 100000 * 205 = 20,500,000 bytes.
    constexpr qint64 kLines = 100000; // about 20 MiB
    // The extra lines belong to the reply itself here, unlike flood(), so they are legitimate and
    // must slow the server down rather than break the link.
    server.on(193).line(QStringLiteral("fyrsta;")).floodReply(kLines);
    server.on(2).line(QStringLiteral("næsta;"));
    ASSERT_EQ(SendaBeidni(193, QString(), 40), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, QStringLiteral("fyrsta;"));

    // The reply stays open while the event loop runs, until the client's buffer is
    // full and the server has handed over far more than that: the rest waits in the
    // network.
    const qint64 most = idle([this] {
        const qint64 held = korvall::linkBufferedBytes(gTengi);
        const qint64 sent = server.floodFrames() * kFloodFrame;
        // A finished flood ends the wait as well, so the check below fails at once instead of
        // after the time limit. Otherwise both must hold: the client's buffer is full, and the
        // server has passed on at least 256 KiB more than the client holds.
        return server.floodFinished()
            || (held >= korvall::kLinkReadBufferSize && sent - held >= 256 * 1024);
    });
    EXPECT_FALSE(server.floodFinished());
    // Socket buffers of TLS (encrypted and decrypted) and the frames not yet read.
    EXPECT_LE(most, 4 * korvall::kLinkReadBufferSize);

    // Reading on takes all of it, and the link stays in step.
    qint64 n = 0;
    while (LesaLinu(line, 256) == 0) {
        ++n;
        // Stops at the first wrong line, so a reply out of step gives one failure and not up to
        // 100000.
        if (line != korvall::fake::floodLine()) {
            ADD_FAILURE() << "line " << n << ": " << line.left(40).toStdString();
            break;
        }
    }
    EXPECT_EQ(n, kLines);
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
    ASSERT_EQ(SendaBeidni(2, QString(), 1), 0);
    ASSERT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, QStringLiteral("næsta;"));
    EXPECT_EQ(boxes.count(), 0);
}

// A result written on the status line stands through the follow-up requests of the
// action that wrote it, a box of its own included; the next action's first request
// clears it, whether the action ended in the event loop or the user pressed a key.
TEST_F(Frame, AnActionsResultStandsThroughItsFollowUpRequests)
{
    // A bare rule answers with 0 and no message, so a change on the status line comes from the
    // clearing alone.
    server.on(288);
    SkrifaStodulinu(QStringLiteral("Samtals 2 eiganda(um) eytt"));
    ASSERT_EQ(SendaBeidni(288, QStringLiteral("1;"), 0), 0);
    {
        korvall::test::BoxAnswers boxes;
        SynaSkilabod(QStringLiteral("Til upplýsinga"), 64);
        ASSERT_EQ(boxes.count(), 1);
    }
    ASSERT_EQ(SendaBeidni(288, QStringLiteral("2;"), 0), 0);
    EXPECT_EQ(statusLineText(), "Samtals 2 eiganda(um) eytt");
    // A follow-up's not-found is the frame's word on that request, not the result.
    server.on(287).sql(100);
    // The code 100 is still returned to the caller; only its text gives way to the held result.
    EXPECT_EQ(SendaBeidni(287, QStringLiteral("1;"), 1), 100);
    EXPECT_EQ(statusLineText(), "Samtals 2 eiganda(um) eytt");

    // Ends the action, which lifts the hold but leaves the text standing; the next request is what
    // removes it.
    QCoreApplication::processEvents();
    SendaBeidni(288, QStringLiteral("3;"), 0);
    EXPECT_EQ(statusLineText(), "");
    // Without a result it shows, and holds nothing: the next request clears it.
    SendaBeidni(287, QStringLiteral("2;"), 1);
    EXPECT_EQ(statusLineText(), "Fann ekki færslu");
    SendaBeidni(288, QStringLiteral("3;"), 0);
    EXPECT_EQ(statusLineText(), "");

    // A word of progress is shown at once, ends a result's hold and holds nothing.
    SkrifaStodulinu(QStringLiteral("Færslu breytt"));
    korvall::writeStatusProgress(QStringLiteral("Sæki gögn"));
    EXPECT_EQ(statusLineText(), "Sæki gögn");
    SendaBeidni(288, QStringLiteral("3;"), 0);
    EXPECT_EQ(statusLineText(), "") << "the action's next request clears the progress";

    // Never shown and unrelated to the status line, so a key press in an ordinary widget is enough
    // to start a new action.
    QWidget field;
    SkrifaStodulinu(QStringLiteral("Færslu breytt"));
    QTest::keyClick(&field, Qt::Key_A);
    SendaBeidni(288, QStringLiteral("4;"), 0);
    EXPECT_EQ(statusLineText(), "") << "a key press starts a new action";

    SkrifaStodulinu(QStringLiteral("Færslu breytt"));
    SkrifaStodulinu(QString());
    SkrifaStodulinu(QStringLiteral("x"));
    // Ends the action of the three writes before it, so that the result written next stands on its
    // own.
    QCoreApplication::processEvents();
    gRofiDebug = -1;
    SkrifaStodulinu(QStringLiteral("Færslu eytt"));
    // With the echo on, this would put "288:5;" on the line, but the held result wins. Once the
    // event loop has run, the next request does write "288:6;".
    SendaBeidni(288, QStringLiteral("5;"), 0);
    EXPECT_EQ(statusLineText(), "Færslu eytt") << "the debug echo does not overwrite a result";
    QCoreApplication::processEvents();
    SendaBeidni(288, QStringLiteral("6;"), 0);
    EXPECT_EQ(statusLineText(), "288:6;");
}
