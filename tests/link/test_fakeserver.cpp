// The fake register server itself: scenario rules, the request log and the
// korvall-devserver program.
#include "ansi.h"
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "profile.h"
#include "rawframe.h"

#include <QFile>
#include <QProcess>

using korvall::test::LinkTest;

namespace {

class FakeServerTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
    QStringList linesOf(int code, const QString &payload)
    {
        QStringList out;
        const int r = SendaBeidni(code, payload, 1);
        out << QString::number(r);
        QString line;
        while (LesaLinu(line, 256) == 0)
            out << line;
        return out;
    }
};

} // namespace

TEST_F(FakeServerTest, ScenarioRulesMatchInOrderWithOnceExactAndPrefix)
{
    QString error;
    ASSERT_TRUE(server.rules(QString::fromUtf8(R"(# comments and blank lines are skipped

default result=0 sql=100
when 111 "jon;leyndo;"
  once
  reply 1;Jón Jónsson;
when 111 "jon;leyndo;"
  status result=9
when 645 prefix "0000;"
  reply   two leading blanks kept;
  reply
when 645
  status result="" sql=0
)"),
                             &error))
        << error.toStdString();
    EXPECT_EQ(linesOf(111, "jon;leyndo;"), (QStringList{"0", QString::fromUtf8("1;Jón Jónsson;")}));
    EXPECT_EQ(linesOf(111, "jon;leyndo;"), QStringList{"9"});
    EXPECT_EQ(linesOf(111, "jon;annad;"), QStringList{"100"});
    EXPECT_EQ(linesOf(645, "0000;x;"), (QStringList{"0", "  two leading blanks kept;", ""}));
    EXPECT_EQ(linesOf(645, "1400;"), QStringList{"0"});
}

// The server remembers what an earlier request stored and answers after it as a
// register would; clearing the rules forgets it.
TEST_F(FakeServerTest, ScenarioRulesRememberWhatEarlierRequestsSet)
{
    const QString scenario = QString::fromUtf8(R"(
when 611 prefix "update x set flokkur='ESK'"
  set flokkun ESK
when 611 prefix "update x set flokkur='BRE'"
  set flokkun BRE
when 311
  if flokkun ESK
  reply A;ESK;
when 311
  if flokkun
  reply A;BRE;
when 311
  reply A;BRE;
)");
    QString error;
    ASSERT_TRUE(server.rules(scenario, &error)) << error.toStdString();
    EXPECT_EQ(linesOf(311, "320100;"), (QStringList{"0", "A;BRE;"}));
    linesOf(611, "update x set flokkur='ESK'");
    EXPECT_EQ(linesOf(311, "320100;"), (QStringList{"0", "A;ESK;"}));
    linesOf(611, "update x set flokkur='BRE'");
    EXPECT_EQ(linesOf(311, "320100;"), (QStringList{"0", "A;BRE;"}));
    linesOf(611, "update x set flokkur='ESK'");
    server.clearRules();
    ASSERT_TRUE(server.rules(scenario, &error));
    EXPECT_EQ(linesOf(311, "320100;"), (QStringList{"0", "A;BRE;"}));
}

// What a write stored is read back as it was written: "set" keeps fields of the
// request ({N}, from 1), a reply line shows what a name holds ({NAME}), and
// "replyif" sends its line only while a name holds a value ("" never set).
TEST_F(FakeServerTest, ScenarioRulesReadBackWhatAWriteStored)
{
    const QString scenario = QString::fromUtf8(R"(
when 755 prefix "200102;05;"
  set rett.staerd {5}
  set rett.eining {6}
when 753 "200102;05;1;"
  if rett.staerd
  status result=100 sql=100
when 753 "200102;05;1;"
  reply 200102;05;{rett.staerd};{rett.eining};850;
when 388 "02;200102;"
  set mhl.02 eytt
when 580 "200102;2001;1;"
  set mhl.02
  set rett.staerd
when 660 "1;200102;"
  reply 01;Einbýlishús;
  replyif mhl.02 "" 02;Bílskúr;
  replyif mhl.02 eytt 03;Bílastæði {rett.staerd};
)");
    QString error;
    ASSERT_TRUE(server.rules(scenario, &error)) << error.toStdString();
    EXPECT_EQ(linesOf(753, "200102;05;1;"), QStringList{"100"});
    linesOf(755, "200102;05;2001;0;250,0;m2;0;");
    EXPECT_EQ(linesOf(753, "200102;05;1;"), (QStringList{"0", "200102;05;250,0;m2;850;"}));
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", QString::fromUtf8("01;Einbýlishús;"), QString::fromUtf8("02;Bílskúr;")}));
    linesOf(388, "02;200102;");
    EXPECT_EQ(linesOf(660, "1;200102;"),
              (QStringList{"0", QString::fromUtf8("01;Einbýlishús;"), QString::fromUtf8("03;Bílastæði 250,0;")}));
    // The release forgets what the working copy held.
    linesOf(580, "200102;2001;1;");
    EXPECT_EQ(linesOf(753, "200102;05;1;"), QStringList{"100"});
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", QString::fromUtf8("01;Einbýlishús;"), QString::fromUtf8("02;Bílskúr;")}));
    // A field the request does not have is empty.
    ASSERT_TRUE(server.rules(QStringLiteral("when 1\n  set x <{3}>\nwhen 2\n  reply [{x}]\n"), &error));
    linesOf(1, "a;b;");
    EXPECT_EQ(linesOf(2, QString()), (QStringList{"0", "[<>]"}));
}

// A request that is one text (an SQL command) is told by its end and a word of it is
// kept; a list line shows the register's value until a write changes it, and again
// once the write is forgotten.
TEST_F(FakeServerTest, ScenarioRulesKeepAWordOfOneTextAndShowTheRegistersValueTillThen)
{
    const QString scenario = QString::fromUtf8(R"(
when 611 suffix " where landnr= 200102 and mhlnr = '01'"
  set skm3.01 {1.6}
when 611 suffix " where landnr= 200102 and mhlnr = '02'"
  set skm3.02 {1.6}
when 611
  reply another part
when 580 "200102;2001;1;"
  set skm3.01
when 660 "1;200102;"
  reply 01;{skm3.01|10};
  reply 02;{skm3.02|4};
when 1
  reply [{1.9}|{2.2|-}|{3|empty}]
)");
    QString error;
    ASSERT_TRUE(server.rules(scenario, &error)) << error.toStdString();
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", "01;10;", "02;4;"}));
    EXPECT_EQ(linesOf(611, "Update tmat:mhl set skm3 = 12 where landnr= 200102 and mhlnr = '01'"), QStringList{"0"});
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", "01;12;", "02;4;"}));
    EXPECT_EQ(linesOf(611, "Update tmat:mhl set skm3 = 0 where landnr= 200102 and mhlnr = '02'"), QStringList{"0"});
    // Another parcel's part ends otherwise: no rule of 200102 keeps it.
    EXPECT_EQ(linesOf(611, "Update tmat:mhl set skm3 = 5 where landnr= 200103 and mhlnr = '01'"),
              (QStringList{"0", "another part"}));
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", "01;12;", "02;0;"}));
    linesOf(580, "200102;2001;1;");
    EXPECT_EQ(linesOf(660, "1;200102;"), (QStringList{"0", "01;10;", "02;0;"}));
    // A word or field the request does not have is empty, or the text given for it.
    EXPECT_EQ(linesOf(1, "a  b;c d;;"), (QStringList{"0", "[|d|empty]"}));
}

// Which requests no rule answered (the register knows nothing of them), kept until
// asked to forget, whatever the log does meanwhile.
TEST_F(FakeServerTest, RequestsNoRuleAnsweredAreKeptApart)
{
    QString error;
    ASSERT_TRUE(server.rules(QString::fromUtf8("when 684 \"4455014;\"\n  reply Lyngvíkurvegur 14\n"), &error));
    linesOf(684, "4455014;");
    linesOf(684, "4455015;");
    server.clearLog();
    linesOf(200, "200102; ;L;");
    EXPECT_EQ(server.unanswered(), (QStringList{"684\t1\t4455015;", "200\t1\t200102; ;L;"}));
    server.forgetUnanswered();
    EXPECT_EQ(server.unanswered(), QStringList());
}

TEST_F(FakeServerTest, BadScenarioLinesAreReportedWithTheirLineNumber)
{
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"reply x", "scenario:1: reply outside a rule"},
        {"when abc", "scenario:1: when needs a request code"},
        {"when 1\nstatus result", "scenario:2: expected key=value"},
        {"when 1\n  frobnicate", "scenario:2: unknown directive"},
        {"when 1 \"open", "scenario:1: unterminated quote"},
        {"unasked x", "scenario:1: unasked outside a rule"},
        {"when 1\n  flood many", "scenario:2: flood needs a number of lines"},
        {"when 1\n  floodreply -1", "scenario:2: floodreply needs a number of lines"},
        {"replyif x \"\" y", "scenario:1: replyif outside a rule"},
        {"when 1\n  replyif x", "scenario:2: replyif NAME VALUE TEXT"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(server.rules(QString::fromLatin1(c.text), &error)) << c.text;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
    }
}

TEST_F(FakeServerTest, ScenarioCanPlayAServerOutOfStep)
{
    QString error;
    ASSERT_TRUE(server.rules(QStringLiteral("when 193\n  reply fyrsta;\n  floodreply 3\n"
                                            "when 287\n  reply rétt;\n  unasked  falskt;\n"),
                             &error))
        << error.toStdString();
    const QString x = korvall::fake::floodLine();
    // The reply goes on with flood lines, then ends as any reply does.
    EXPECT_EQ(linesOf(193, QString()), (QStringList{"0", "fyrsta;", x, x, x}));
    EXPECT_EQ(server.floodFrames(), 3);
    // After its answer, an answer nobody asked for ("unasked" keeps the rest of the
    // line as it stands): the next request finds it and the link fails.
    EXPECT_EQ(linesOf(287, QString()), (QStringList{"0", "rétt;"}));
    korvall::test::BoxAnswers boxes;
    EXPECT_THROW(SendaBeidni(287, QString(), 1), korvall::ProgramEnded);
    EXPECT_EQ(server.requestCodes(), (QList<int>{193, 287}));
}

TEST_F(FakeServerTest, DatabaseRulesFollowTheLinksLast109)
{
    QString error;
    ASSERT_TRUE(server.rules(QStringLiteral("when 249 \"7;\"\n  database 0\n  reply skrá;\n"
                                            "when 249 \"7;\"\n  reply vinnsla;\n"),
                             &error))
        << error.toStdString();
    server.on(249, "8;").database(1).reply({"bara 1;"});
    // No 109 yet: only the rules without a database answer.
    EXPECT_EQ(linesOf(249, "7;"), (QStringList{"0", "vinnsla;"}));
    EXPECT_EQ(linesOf(249, "8;"), QStringList{"100"});
    linesOf(109, "0");
    EXPECT_EQ(linesOf(249, "7;"), (QStringList{"0", QString::fromUtf8("skrá;")}));
    linesOf(109, "1");
    EXPECT_EQ(linesOf(249, "7;"), (QStringList{"0", "vinnsla;"}));
    EXPECT_EQ(linesOf(249, "8;"), (QStringList{"0", "bara 1;"}));
    EXPECT_FALSE(server.rules(QStringLiteral("when 1\n  database x"), &error));
    EXPECT_TRUE(error.startsWith("scenario:2: database needs a number")) << error.toStdString();
}

TEST_F(FakeServerTest, OpenRulesRefuseOrNumberTheLink)
{
    server.setUserNumber("LFkorvall", "2001");
    server.refuseOpen("PortServer", QString::fromUtf8("Lokað í kvöld"));
    Svarstada st;
    QByteArray number;
    const int16_t h = opnaQz(0, "LFkorvall", "gestir", number, st);
    EXPECT_GT(h, 0);
    EXPECT_EQ(number, "2001");
    lokaQz(h, st);
    EXPECT_EQ(opnaQz(0, "PortServer", "Gestir", number, st), 0);
    QByteArray text;
    bodQz(text);
    EXPECT_EQ(text, "Loka\xf0 \xed kv\xf6ld");
}

TEST_F(FakeServerTest, AnswersThePortQueryWithItsOwnPort)
{
    Svarstada st;
    QByteArray number;
    gTengi = opnaQz(0, "PortServer", "Gestir", number, st);
    ASSERT_GT(gTengi, 0);
    EXPECT_EQ(linesOf(777, "LFkorvall"), (QStringList{"0", QString::number(server.port())}));
    EXPECT_EQ(server.requests().last().service, "PortServer");
}

TEST_F(FakeServerTest, LogFileHasOneEscapedLinePerRequest)
{
    const QString logPath = tmp.filePath("requests.log");
    ASSERT_TRUE(server.setLogFile(logPath));
    // Only the long-text upload carries a line end; the library is called as it does.
    const QByteArray text = korvall::toAnsi(QString::fromUtf8("Athugasemd\tmeð\nlínum\\;"));
    Svarstada st;
    ASSERT_GT(beidniQz(gTengi, 287, text, int32_t(text.size()), 0, st), 0);
    SendaBeidni(1, QStringLiteral("5;"), 1);
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QString::fromUtf8("287\t0\tAthugasemd\\tmeð\\nlínum\\\\;\n1\t1\t5;\n"));
}

TEST(DevServer, RunsWithAScenarioAndLogsRequests)
{
    QTemporaryDir tmp;
    const QString scenario = tmp.filePath("s.scn");
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("when 113\n  reply BREYTA_MANNVIRKI;\n");
    }
    const QString log = tmp.filePath("log.txt");
    QProcess p;
    const QString certs = korvall::test::testCertDir() + QLatin1Char('/');
    p.start(QStringLiteral(DEVSERVER_PATH), {"--scenario", scenario, "--log", log, "--cert", certs + "server.pem",
                                             "--key", certs + "server.key"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(10000));
    const QByteArray first = p.readLine().trimmed();
    ASSERT_TRUE(first.startsWith("port ")) << first.constData();
    const QByteArray port = first.mid(5);

    const QString ini = tmp.filePath("Tvinnir.ini");
    korvall::writeProfileString(ini, "Socket Tvinnir", "Server", "127.0.0.1");
    korvall::writeProfileString(ini, "Socket Tvinnir", "LFkorvall", QString::fromLatin1(port));
    korvall::writeProfileString(ini, "Socket Tvinnir", "CAFile", certs + "ca.pem");
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    QDir().mkpath(tmp.filePath("korvall"));
    QFile::rename(ini, tmp.filePath("korvall/Tvinnir.ini"));

    Svarstada st;
    QByteArray number;
    const int16_t h = opnaQz(0, "LFkorvall", "gestir", number, st);
    ASSERT_GT(h, 0);
    ASSERT_EQ(beidniQz(h, 113, "", 0, 1, st), 1);
    char buf[256];
    ASSERT_EQ(lesaQz(h, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "BREYTA_MANNVIRKI;");
    lokaQz(h, st);
    qputenv("XDG_CONFIG_HOME", old);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "113\t1\t\n");
    p.kill();
    p.waitForFinished();
}
