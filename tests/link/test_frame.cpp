#include "ansi.h"
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "messages.h"
#include "profile.h"

#include <QFile>

using korvall::ProgramEnded;
using korvall::statusLineText;
using korvall::test::LinkTest;

namespace {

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
    const char *result;
    const char *sql;
    int expected;
    const char *statusLine;
};

} // namespace

TEST_F(Frame, EvaluatesTheStatusRecord)
{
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
    korvall::test::BoxAnswers boxes;
    for (const EvalCase &c : cases) {
        server.clearRules();
        server.on(c.code).result(QString::fromLatin1(c.result)).sql(QString::fromLatin1(c.sql));
        SkrifaStodulinu(QStringLiteral("stale"));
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
    EXPECT_NE(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(server.requestLines(), QStringList{QString::fromUtf8("287\t40\t12345;Þórður;")});
}

TEST_F(Frame, LinkFailureWithSqlZeroEndsTheProgramAfterTheEcho)
{
    gRofiDebug = -1;
    server.on(287).linkFail(QStringLiteral("rof"));
    EXPECT_THROW(SendaBeidni(287, QStringLiteral("12345;"), 1), ProgramEnded);
    EXPECT_EQ(statusLineText(), "287:12345;");
}

TEST_F(Frame, LinkFailureWithSqlCodeIsReturnedWithItsMessage)
{
    server.on(287).linkFail().sql(QStringLiteral("-1"));
    korvall::test::BoxAnswers boxes;
    EXPECT_EQ(SendaBeidni(287, QString(), 1), -1);
    EXPECT_EQ(boxes.texts(), QStringList{"sqlvilla -1"});
}

TEST_F(Frame, DroppedMalformedOrSilentServerEndsTheProgramWithAClearText)
{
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
    for (auto &c : cases) {
        if (gTengi > 0)
            lokaQz(gTengi, gSvarstada);
        server.clearRules();
        c.rule();
        openLink();
        EXPECT_THROW(SendaBeidni(287, QString(), 1), ProgramEnded) << c.name;
        QByteArray text;
        bodQz(text);
        EXPECT_TRUE(korvall::fromAnsi(text).contains(QString::fromUtf8(c.text))) << c.name;
        EXPECT_FALSE(korvall::linkIsOpen(gTengi)) << c.name;
    }
}

TEST_F(Frame, ConnectionClosedInTheMiddleOfAReply)
{
    server.on(193).reply({"1;", "2;", "3;"}).cut(2);
    ASSERT_EQ(SendaBeidni(193, QString(), 40), 0);
    QString line;
    EXPECT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "2;");
    EXPECT_NE(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "");
    QByteArray text;
    bodQz(text);
    EXPECT_TRUE(korvall::fromAnsi(text).contains(QString::fromUtf8("lokaði")));
    EXPECT_THROW(SendaBeidni(193, QString(), 40), ProgramEnded);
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
    ASSERT_EQ(LesaLinu(line, 1024), 0);
    EXPECT_EQ(line, exactly1024);
}

TEST_F(Frame, LineLongerThanTheBufferIsALinkFailure)
{
    server.on(1).reply({QString(300, QLatin1Char('z'))});
    ASSERT_EQ(SendaBeidni(1, QString(), 1), 0);
    QString line = "old";
    EXPECT_NE(LesaLinu(line, 0), 0);
    EXPECT_EQ(line, "");
    QByteArray text;
    bodQz(text);
    EXPECT_TRUE(text.contains("300")) << text.constData();
    EXPECT_THROW(SendaBeidni(1, QString(), 1), ProgramEnded);
}

TEST_F(Frame, UnreadLinesOfTheLastReplyAreSkipped)
{
    server.on(1).reply({"a", "b", "c"});
    server.on(2).reply({"second"});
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
    gBidTeljari = 7;
    server.on(113).line("x");
    EXPECT_EQ(SendaBeidni(113, QString(), 1), 0);
    EXPECT_EQ(gBidTeljari, 0);
    EXPECT_EQ(hooks.statusTexts, QStringList{QString()});
    EXPECT_EQ(hooks.timer, (QList<bool>{false, true}));
    gBidTeljari = 3;
    QString line;
    LesaLinu(line, 256);
    EXPECT_EQ(gBidTeljari, 0);
    korvall::setMainWindowHooks(nullptr);
}

TEST_F(Frame, DebugEchoShowsCodeAndPayloadButNeverThePassword)
{
    gRofiDebug = -1;
    EXPECT_EQ(SendaBeidni(113, QString(), 1), 100);
    EXPECT_EQ(statusLineText(), "Fann ekki færslu"); // the message replaces the echo
    server.on(113);
    SendaBeidni(113, QString(), 1);
    EXPECT_EQ(statusLineText(), "113:");
    server.on(111);
    SendaBeidni(111, QStringLiteral("jon;leyndo;"), 1);
    EXPECT_EQ(statusLineText(), "111:jon;*****;");
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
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
