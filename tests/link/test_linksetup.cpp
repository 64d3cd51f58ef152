/*
 * Runs the code that sets up the link against the fixture's fake server: the port query
 * SaekjaPort, the database check AthugaGrunn and the ini reader LesaIni. A test scripts the
 * server's answer as a rule keyed by request code, makes the call, then compares the request log,
 * the message boxes, globals such as gTengi and gThrounarvel, and what the ini file holds.
 * SaekjaPort opens and closes its own link, while AthugaGrunn needs one that is already open.
 * Rules, log and recorded boxes last for a whole test, so loops clear what their next case must
 * not see. A failure shows up in one of three ways: a false result with a reason, a box, or the
 * ProgramEnded exception.
 */
#include "ansi.h"
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "filesizelimit.h"
#include "linkfixture.h"
#include "linksetup.h"
#include "mainhooks.h"
#include "profile.h"

#include <QDir>
#include <QFile>

#include <optional>

using korvall::ProgramEnded;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Groups the tests of SaekjaPort, which asks the port service where a named service listens and
// stores the answer in Tvinnir.ini.
class PortQuery : public LinkTest
{
protected:
    QString tvinnir() const { return configDir() + QStringLiteral("/Tvinnir.ini"); }
    // The service name is itself the key, so this sees what a query for LFkorvall left; a query
    // for another service, such as LFnytt further down, lands under its own key. It reads the file
    // anew at each call.
    QString writtenPort() const
    {
        return korvall::profileString(tvinnir(), QStringLiteral("Socket Tvinnir"),
                                      QStringLiteral("LFkorvall"));
    }
    // Collects the boxes a call raises, so a test can tell a failure reported through `why` from
    // one shown on the screen.
    BoxAnswers boxes;
};

} // namespace

TEST_F(PortQuery, WritesThePortOfTheService)
{
    // Each pair holds the server's line and the port expected in the file. "4003      ;more" is
    // four digits and six blanks before the semicolon, so the cut at ten characters drops ";more"
    // and trimming leaves "4003". The last two rows are the lowest and highest port accepted.
    const std::pair<const char *, const char *> cases[] = {
        {"4001", "4001"},
        {"4003      ;more", "4003"},   // only the first ten characters
        {" 4002     ", "4002"},
        {"1", "1"},
        {"65535", "65535"},
    };
    for (const auto &[line, port] : cases) {
        // Rules and log start empty in each pass; otherwise the check below for exactly one
        // request would also count those of earlier passes.
        server.clearRules();
        server.clearLog();
        server.on(777, QStringLiteral("LFkorvall")).service(QStringLiteral("PortServer")).line(QString::fromUtf8(line));
        EXPECT_TRUE(SaekjaPort(QStringLiteral("LFkorvall"), 0)) << line;
        EXPECT_EQ(writtenPort(), QString::fromUtf8(port)) << line;
        // The service name itself is the payload, with flag 1; the guest link is closed.
        EXPECT_EQ(server.requestLines(), QStringList{"777\t1\tLFkorvall"});
        EXPECT_EQ(server.requests().first().service, QStringLiteral("PortServer"));
        EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    }
    // The rest of the file stays as it was.
    EXPECT_EQ(korvall::profileString(tvinnir(), QStringLiteral("Socket Tvinnir"), QStringLiteral("Server")),
              QStringLiteral("127.0.0.1"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortQuery, FailuresReturnFalseWriteNothingAndTellWhy)
{
    QString why;
    // The first failure comes before any link exists: the service refuses to open, no request goes
    // out, and `why` carries the refusal's own text.
    server.refuseOpen(QStringLiteral("PortServer"), QString::fromUtf8("Portþjónn lokaður"));
    EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why));
    // No link was opened, so the handle itself is checked here; the later cases open one and must
    // have closed it again.
    EXPECT_LE(gTengi, 0);
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_EQ(why, QString::fromUtf8("Portþjónn lokaður"));

    // Tearing down and setting up by hand gives the remaining cases a fresh fixture without the
    // refusal. The second SetUp is paired with the TearDown that GoogleTest runs after the test.
    LinkTest::TearDown();
    LinkTest::SetUp();
    // The fixture brings a working answer to 777 of its own, which a later test relies on; it has
    // to go before the failing ones are scripted.
    server.clearRules();
    // Read after the new SetUp, so it is the value that the failures below must leave in the file.
    const QString before = writtenPort();
    // An SQL code other than zero counts as no port, and the code is quoted at the end of the
    // reason as "(svar 100)". The next case, an answer without a line, gives the same sentence
    // without it.
    server.on(777).service(QStringLiteral("PortServer")).sql(100);
    EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why));
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    EXPECT_EQ(why, QString::fromUtf8("Portþjónninn svaraði ekki með porti fyrir LFkorvall (svar 100)"));

    server.clearRules();
    server.on(777).service(QStringLiteral("PortServer")); // no line
    EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why));
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    EXPECT_EQ(why, QString::fromUtf8("Portþjónninn svaraði ekki með porti fyrir LFkorvall"));

    server.clearRules();
    server.on(777).service(QStringLiteral("PortServer")).reply({"4001"}).cut(0); // closed before the line
    EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why));
    EXPECT_TRUE(why.contains(QString::fromUtf8("lokaði"))) << why.toStdString();
    EXPECT_EQ(writtenPort(), before);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortQuery, AnAnswerThatIsNoPortIsAFailedQueryAndTvinnirIniStaysAsItWas)
{
    // The whole file is compared byte by byte, because a line smuggled in through the answer would
    // appear under another key or section and leave the port entry looking right.
    QFile file(tvinnir());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // 0 and 65536 lie just outside the range 1 to 65535. The signed, hexadecimal and split forms
    // show that the field must be plain digits once the blanks around it are trimmed.
    const char *const answers[] = {
        "1\nCAFile=x",  // a line end would write a key of its own...
        "1\r\n[X]\r\nA", // ...or a section
        "0", "65536", "99999", "4001x", "40 01", "-4001", "+4001", "0x10", " ",
    };
    for (const char *answer : answers) {
        // The port is the line's first ten characters: pad the case to them.
        server.clearRules();
        // "0" is sent as "0", nine blanks and ";9999"; the cut at ten characters leaves "0" and
        // its padding, so the 9999 can't be taken for the port. "1\nCAFile=x" is ten characters
        // long already and gets through the cut whole.
        server.on(777).service(QStringLiteral("PortServer")).line(QString::fromLatin1(answer).leftJustified(10, QLatin1Char(' ')) + QStringLiteral(";9999"));
        QString why;
        EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why)) << answer;
        EXPECT_TRUE(why.startsWith(QString::fromUtf8("Portþjónninn sendi ógilt port fyrir LFkorvall"))) << why.toStdString();
        // The reason may go on after the prefix checked above, but a line end from the answer must
        // not be carried into it.
        EXPECT_FALSE(why.contains(QLatin1Char('\n')) || why.contains(QLatin1Char('\r'))) << answer;
        EXPECT_FALSE(korvall::linkIsOpen(gTengi)) << answer;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << answer;
        file.close();
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortQuery, ARefusedLinkTellsWhyAndTheDebugLogToo)
{
    // Switches the debug log on, since the test reads the reason back from there as well.
    gRofiDebug = -1;
    const QString certs = korvall::test::testCertDir() + QLatin1Char('/');
    // Each case spoils one key of a working client file, so the link is refused for that one
    // reason.
    const struct
    {
        const char *key;
        QString value;
        // QString::contains is true for an empty text, so the last case rests on the check that
        // `why` is not empty.
        const char *reason;
    } cases[] = {
        {"CAFile", certs + "other-ca.pem", "stóðust ekki sannprófun"},
        {"Encryption", "nei", "Óþekkt gildi Encryption=nei"},
        {"CAFile", certs + "ekki-til.pem", "Engin gild rótarskilríki"},
        {"Encryption", "none", ""}, // a plain client at a TLS server
    };
    for (const auto &c : cases) {
        // Writes the working settings back first. Otherwise the CAFile of the first case would
        // still be in force when the second one changes Encryption, and the reason could be the
        // wrong one.
        ASSERT_TRUE(server.writeClientIni(configDir()));
        ASSERT_TRUE(korvall::writeProfileString(tvinnir(), "Socket Tvinnir", c.key, c.value));
        // The log is removed so that what is found below was written by this case. On the first
        // pass there may be no file, which does no harm.
        QFile::remove(korvall::debugLogPath());
        QString why;
        EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall"), 0, &why)) << c.key << "=" << c.value.toStdString();
        EXPECT_FALSE(why.isEmpty()) << c.key << "=" << c.value.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
        QFile log(korvall::debugLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is kept in the ANSI code page; without the conversion its Icelandic letters
        // would not match the reason held in `why`.
        const QString logged = korvall::fromAnsi(log.readAll());
        EXPECT_TRUE(logged.contains(QStringLiteral("fékk ekki port 0"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(why)) << logged.toStdString();
    }
    // In none of the cases did the link get far enough for a request to reach the server.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortQuery, ALinkFailureDuringTheQueryShowsTheLinkTextAndEnds)
{
    // drop() breaks the link during the request itself. With cut(0), in the failures test above,
    // it is the line after the answer that is lost, and there SaekjaPort returns false with a
    // reason; here it shows a box and ends the program.
    server.on(777).service(QStringLiteral("PortServer")).drop();
    EXPECT_THROW(SaekjaPort(QStringLiteral("LFkorvall"), 0), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("lokaði"))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_NE(korvall::lastEndStatus(), 0);
}

// The port the file names already is left as it is: nothing is written, so a file
// that cannot be written is no failure then.
TEST_F(PortQuery, ThePortTvinnirIniAlreadyNamesLeavesTheFileAsItWas)
{
    QFile file(tvinnir());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The file must name a port from the start, or an unchanged file would prove nothing. No rule
    // is set in this test: the fixture's own rule answers with that same port.
    ASSERT_FALSE(writtenPort().isEmpty());
    bool found = false;
    {
        // The limit holds to the end of the block. A write to Tvinnir.ini fails under it, as the
        // next test shows, so a true result here means that no write was tried.
        korvall::test::FileSizeLimit limit(16);
        found = SaekjaPort(QStringLiteral("LFkorvall"), 0);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(server.requestCodes(), QList<int>{777});
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(PortQuery, ATvinnirIniThatCannotBeWrittenEndsTheProgramWithItsMessage)
{
    QFile file(tvinnir());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A port other than the one the file names: it must be written.
    const QString other = writtenPort() == QLatin1String("4001") ? QStringLiteral("4002") : QStringLiteral("4001");
    server.on(777).service(QStringLiteral("PortServer")).line(other);
    {
        korvall::test::FileSizeLimit limit(16);
        EXPECT_THROW(SaekjaPort(QStringLiteral("LFkorvall"), 0), ProgramEnded);
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Ekki tókst að skrifa í ") + tvinnir());
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(boxes.last().title, QString::fromUtf8("Villuskilaboð"));
    EXPECT_NE(korvall::lastEndStatus(), 0);
    EXPECT_EQ(server.requestCodes(), QList<int>{777});
    // The guest link is closed even though the call was left by an exception.
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A failed write must leave the old file whole, neither emptied nor cut at the limit.
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // A service name holding a line end never reaches the server or the file.
    boxes.clear();
    // The log still holds the 777 of the first part, which would break the check below that
    // nothing was sent.
    server.clearLog();
    QString why;
    EXPECT_FALSE(SaekjaPort(QStringLiteral("LFkorvall\nCAFile=x"), 0, &why));
    ASSERT_EQ(boxes.count(), 1);
    // A name that is refused is shown in a box, and the call returns false without ending the
    // program.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Reitur „Þjónusta“ inniheldur óleyfilegt tákn"));
    EXPECT_TRUE(server.requestCodes().isEmpty());
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

namespace {

// Groups the tests of AthugaGrunn, which asks over an open link which database it is connected to.
class DatabaseCheck : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // Has to follow the base SetUp, which readies the server that this connects to.
        openLink();
        // The flag is a global and would otherwise keep the -1 that an earlier test left in it.
        gThrounarvel = 0;
    }
    BoxAnswers boxes;
};

} // namespace

TEST_F(DatabaseCheck, TellsTheDevelopmentDatabase)
{
    // The first field decides: "skrakvd" marks the development database, and the fields after it
    // play no part in the result.
    server.on(708).line(QStringLiteral("skrakvd;7;"));
    bool dev = false;
    AthugaGrunn(dev);
    EXPECT_TRUE(dev);
    // Flags of this kind hold -1 for true, so a comparison with 1 would fail.
    EXPECT_EQ(gThrounarvel, -1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Verið er að tengjast þróunarvél"));
    EXPECT_EQ(boxes.last().style, 64);
    EXPECT_EQ(server.requestLines(), QStringList{"708\t40\t"});
}

TEST_F(DatabaseCheck, TheLiveDatabasePassesSilently)
{
    // The first fields here, with their blanks trimmed, are "skra", "kvdx" and "kv". "kvdx" and
    // "kv" show that a name merely resembling the development one is not enough.
    for (const char *line : {"skra ;", "kvdx;", " kv;"}) {
        server.clearRules();
        server.on(708).line(QString::fromUtf8(line));
        // Starts as true, so the false below must have been set by the call.
        bool dev = true;
        AthugaGrunn(dev);
        EXPECT_FALSE(dev) << line;
    }
    EXPECT_EQ(gThrounarvel, 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseCheck, AnEmptyAnswerEndsTheProgram)
{
    // The first line has a blank first field and must count as empty although "kvd" follows; the
    // null pointer stands for an answer without any line. The list type is spelled out because a
    // literal and nullptr give the compiler no common type to deduce.
    for (const char *line : std::initializer_list<const char *>{"  ;kvd;", nullptr}) {
        server.clearRules();
        if (line)
            server.on(708).line(QString::fromUtf8(line));
        else
            server.on(708);
        bool dev = true;
        EXPECT_THROW(AthugaGrunn(dev), ProgramEnded);
        // The flag is cleared before the exception leaves the call, so a handler never sees the
        // old true.
        EXPECT_FALSE(dev);
        EXPECT_EQ(boxes.last().text,
                  QString::fromUtf8("VILLA í AthugaGrunn. Fallið skilaði ekki upplýsingum um tenginguna !\n"
                                    "Forritið hættir keyrslu.  Vinsamlegast reyndu aftur"));
        EXPECT_EQ(boxes.last().style, 48);
    }
}

TEST_F(DatabaseCheck, ALinkThatBreaksBeforeTheAnswerEndsTheProgramSayingSo)
{
    // The answer arrives but the link closes before its line, so the text names the broken link
    // instead of saying that no information came back.
    server.on(708).reply({"skra;"}).cut(0);
    bool dev = true;
    EXPECT_THROW(AthugaGrunn(dev), ProgramEnded);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("VILLA í AthugaGrunn.")));
    EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8("lokaði"))) << boxes.last().text.toStdString();
    EXPECT_NE(korvall::lastEndStatus(), 0);
}

TEST_F(DatabaseCheck, SqlErrorAndLinkFailureOnlyShowTheirMessage)
{
    // The line names the development database, yet dev must come out false: after an SQL error the
    // line is not used.
    server.on(708).sql(-201).line(QStringLiteral("skrakvd;"));
    bool dev = true;
    AthugaGrunn(dev);
    EXPECT_FALSE(dev);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Samskiptavilla við gagnagrunn "));
    EXPECT_EQ(boxes.last().style, 64);

    server.clearRules();
    // A result other than zero without an SQL error is passed over silently. The boxes are not
    // cleared in this test, so the count stays at 1 here and reaches 2 after the link failure
    // below.
    server.on(708).result(3).line(QStringLiteral("skrakvd;"));
    AthugaGrunn(dev);
    EXPECT_FALSE(dev);
    EXPECT_EQ(boxes.count(), 1);

    server.clearRules();
    server.on(708).linkFail(QString::fromUtf8("Sambandi slitið"));
    AthugaGrunn(dev);
    EXPECT_FALSE(dev);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_FALSE(boxes.last().text.isEmpty());
    EXPECT_EQ(gThrounarvel, 0);
}

namespace {

class IniFiles : public LinkTest
{
};

} // namespace

TEST_F(IniFiles, ReadsOnlyTheConfigurationFolder)
{
    // The folder comes with its closing slash, so a file name can be added to it directly.
    EXPECT_EQ(FaWindowsMoppu(), configDir() + QLatin1Char('/'));
    const QString dovazu = configDir() + QStringLiteral("/dovazu.ini");
    korvall::writeProfileString(dovazu, QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("Salur 2"));
    // A key with an empty value reads as "unknown", just like a missing key or a missing file, so
    // callers can't tell the three apart.
    korvall::writeProfileString(dovazu, QStringLiteral("Prt"), QStringLiteral("Tomt"), QString());
    // 300 characters go in and 254 come back: longer values are cut without a word.
    korvall::writeProfileString(dovazu, QStringLiteral("Almennt"), QStringLiteral("Langt"),
                                QString(300, QLatin1Char('x')));
    EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Prt"), QStringLiteral("Prentari")),
              QStringLiteral("Salur 2"));
    // File name, section and key are found whatever their case, also where the file system itself
    // tells cases apart.
    EXPECT_EQ(LesaIni(QStringLiteral("DOVAZU.INI"), QStringLiteral("prt"), QStringLiteral("prentari")),
              QStringLiteral("Salur 2"));
    EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Prt"), QStringLiteral("Tomt")),
              QStringLiteral("unknown"));
    EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Prt"), QStringLiteral("Engin")),
              QStringLiteral("unknown"));
    EXPECT_EQ(LesaIni(QStringLiteral("engin.ini"), QStringLiteral("Prt"), QStringLiteral("Prentari")),
              QStringLiteral("unknown"));
    EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Almennt"), QStringLiteral("Langt")),
              QString(254, QLatin1Char('x')));
    EXPECT_FALSE(korvall::iniValueKnown(QStringLiteral("unknown")));
    EXPECT_TRUE(korvall::iniValueKnown(QStringLiteral("Salur 2")));

    // A file planted in the working folder is never read.
    const QString cwd = QDir::currentPath();
    const QString planted = tmp.filePath(QStringLiteral("cwd"));
    QDir().mkpath(planted);
    korvall::writeProfileString(planted + QStringLiteral("/Tvinnir.ini"), QStringLiteral("GRUNNUR"),
                                QStringLiteral("LIVE"), QStringLiteral("evil.example"));
    ASSERT_TRUE(QDir::setCurrent(planted));
    const QString live = LesaIni(QStringLiteral("Tvinnir.ini"), QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"));
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked and before other tests run.
    QDir::setCurrent(cwd);
    EXPECT_EQ(live, QStringLiteral("unknown"));
}

TEST_F(IniFiles, ThePortIsWrittenIntoTheConfigurationFolderNotTheWorkingFolder)
{
    const QString cwd = QDir::currentPath();
    const QString work = tmp.filePath(QStringLiteral("cwd"));
    QDir().mkpath(work);
    ASSERT_TRUE(QDir::setCurrent(work));
    // The rule names no payload, so it also answers for LFnytt, a service that has no entry in the
    // file yet.
    server.on(777).service(QStringLiteral("PortServer")).line(QStringLiteral("4242"));
    BoxAnswers boxes;
    const bool ok = SaekjaPort(QStringLiteral("LFnytt"), 0);
    QDir::setCurrent(cwd);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/Tvinnir.ini")));
    // Reading back through LesaIni shows that the writer and the reader agree on the folder.
    EXPECT_EQ(LesaIni(QStringLiteral("Tvinnir.ini"), QStringLiteral("Socket Tvinnir"), QStringLiteral("LFnytt")),
              QStringLiteral("4242"));
}

namespace {

class SettingsCodePage : public LinkTest
{
protected:
    // Writes the bytes as they stand, so a case can mix code pages in one file. Truncate removes
    // the previous case, and the file is closed on return, before anything reads it. The path goes
    // back to the caller because the message quotes it.
    QString skrifa(const QByteArray &bytes) const
    {
        const QString slod = QDir(configDir()).filePath(QStringLiteral("dovazu.ini"));
        QFile f(slod);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return slod;
    }
    BoxAnswers boxes;
};

} // namespace

// A settings file whose code page its bytes cannot tell is named once, with its line,
// how it is read and what to do: lines of both code pages (a line saved in Windows-1252
// in a UTF-8 file, the file read in the code page), or bytes both code pages read (a
// Windows-1252 file whose only letters pair into UTF-8, read as UTF-8). The advice
// followed (the file saved as UTF-8 with its mark) reads as written, with no word. A
// file its bytes tell, in either code page or marked, is read without a word.
TEST_F(SettingsCodePage, AFileWhoseCodePageItsBytesCannotTellIsNamedOnceWithItsLine)
{
    const struct
    {
        const char *name;
        // The bytes C3 B3 are "ó" in UTF-8 and "Ã³" in Windows-1252; C9 96 are "ɖ" in UTF-8 and
        // "É–" in Windows-1252. A hex escape takes in as many hex digits as follow it, hence the
        // literal split before "BAR" and the "a" written as \x61.
        QByteArray bytes;
        const char *lesid;  // ExcelTemp as read
        // Empty where no box is expected, and the loop then skips the step that saves the file
        // again; %1 takes the path.
        QString kassi;      // the word, once
        QString rett;       // what ExcelTemp holds as meant, saved as the word says
    } cases[] = {
        {"a Windows-1252 comment in a UTF-8 file",
         "[Almennt]\r\n; Stillingar \xDE\xF3r\xF0\x61r\r\nExcelTemp=C:\\Users\\j\xC3\xB3n\\snid.xlsm\r\n",
         "C:\\Users\\jÃ³n\\snid.xlsm",
         "Stillingaskráin %1 er ekki í einni stafatöflu: lína 3 er í UTF-8 en lína 2 í Windows-1252, og skráin er "
         "lesin öll sem Windows-1252 (lína 3 sem „ExcelTemp=C:\\Users\\jÃ³n\\snid.xlsm“). Lagaðu línu 2 í textaritli "
         "og vistaðu skrána sem UTF-8 með merki (BOM); þá er hún lesin eins og hún er skrifuð.",
         "C:\\Users\\jón\\snid.xlsm"},
        {"a Windows-1252 name whose letters pair into UTF-8",
         "[Almennt]\r\nExcelTemp=C:\\CAF\xC9\x96" "BAR ehf\\snid.xlsm\r\n",
         "C:\\CAFɖBAR ehf\\snid.xlsm",
         "Stillingaskráin %1 getur verið hvort heldur í UTF-8 eða Windows-1252: lína 2 er lesin sem UTF-8, "
         "„ExcelTemp=C:\\CAFɖBAR ehf\\snid.xlsm“, en í Windows-1252 væri hún „ExcelTemp=C:\\CAFÉ–BAR "
         "ehf\\snid.xlsm“. Opnaðu skrána í textaritli í þeirri stafatöflu sem hún er skrifuð í og vistaðu hana sem "
         "UTF-8 með merki (BOM); þá er hún lesin eins og hún er skrifuð.",
         "C:\\CAFÉ–BAR ehf\\snid.xlsm"},
        {"UTF-8 throughout", "[Almennt]\r\nExcelTemp=C:\\Users\\j\xC3\xB3n\\snid.xlsm\r\n", "C:\\Users\\jón\\snid.xlsm",
         {}, {}},
        {"Windows-1252 throughout", "[Almennt]\r\nExcelTemp=C:\\Skj\xF6l\\snid.xlsm\r\n", "C:\\Skjöl\\snid.xlsm", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString slod = skrifa(c.bytes);
        boxes.clear();
        // Reads twice to show that the box comes once. The cases share one path, and the second
        // still has to raise its own box, so a path already named must not silence a file whose
        // content has changed.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")),
                      QString::fromUtf8(c.lesid));
        if (c.kassi.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.kassi.arg(slod));
        EXPECT_EQ(boxes.last().style, 48);
        // The word followed: the file saved as UTF-8 with its mark.
        skrifa("\xEF\xBB\xBF[Almennt]\r\nExcelTemp=" + c.rett.toUtf8() + "\r\n");
        boxes.clear();
        EXPECT_EQ(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), c.rett);
        EXPECT_EQ(boxes.count(), 0);
    }
}
