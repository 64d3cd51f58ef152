// Start-up end to end against the fake server: the requests in the order of its
// steps, what the main window then shows, and each way start-up ends or goes on.
#include "ansi.h"
#include "boxes.h"
#include "debuglog.h"
#include "databaseowner.h"
#include "dud.h"
#include "faerslur.h"
#include "frmum.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "profile.h"
#include "transactions.h"
#include "upphafsstada.h"
#include "usersettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace korvall::test;

namespace {

// A register that answers every start-up request.
const char *const kRegister = R"(
when 111 "jon;pw;"
  reply tengdur;2001;0;0;Prófunarstofa;
when 111 prefix ""
  reply password;
when 113
  reply STADFESTA_MANNVIRKI;
  reply TEIKN;
  reply &&
when 861
  reply Skraning
when 708
  reply lfgrunnur;
when 472
  reply 1110;Íbúðarhús;Hús með íbúðum;;1;
  reply 1210;Skrifstofuhús;Skrifstofur;Skrifstofur;0;
  reply &&&&
when 664
  reply 9100;00;Lyngvíkurbær;
  reply 9210;00;Dalbyggð;
when 445
  reply 3;
when 291
  reply Jón Prófari
when 204
  reply Velkomin
  reply &&
when 657
  status result=0
when 458 "Kortasja;"
  reply https://kort.example.invalid/k?
when 458 "Loftmyndir;"
  reply https://kort.example.invalid/l?
when 315 "KORVALLREPORT;"
  reply 101;Landeignir;
  reply 102;Matshlutar;
when 999
  status result=0
)";

// Plays the user at the login window once it is up: types the name and password
// and presses "Á&fram", or presses "&Hætta" when name is null.
class LoginPlayer : public QObject
{
public:
    // Must be created before MDIForm_Load is called. The login window comes up inside that call,
    // so the player can act on it just through a timer that is already running.
    explicit LoginPlayer(const char *name, const char *password = "")
        : m_name(name), m_password(password)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &LoginPlayer::poll);
        m_timer.start();
    }
    bool shown() const { return m_shown; }

private:
    void poll()
    {
        // Until the login window is the active modal window, the tick does nothing and the next
        // one looks again.
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("frmAdg"))
            return;
        // Stopped before anything is typed or clicked, since those steps can let events run and
        // another tick would play the login a second time.
        m_timer.stop();
        m_shown = true;
        // What is done straight to the login window is the user's in it.
        const korvall::WindowStep step(w);
        // The splash window stands behind the login window.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frmSplash") && top->isVisible())
                m_splashVersion = top->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
        }
        // Cancelling leaves m_hiddenButtons false, which does no harm as start() checks it just
        // after a start-up that went through.
        if (!m_name) {
            w->findChild<QPushButton *>(QStringLiteral("butAdg_2"))->click();
            return;
        }
        // isHidden() tells that the button itself was hidden. A check with isVisible() would also
        // be false for a button whose window is not shown.
        m_hiddenButtons = w->findChild<QPushButton *>(QStringLiteral("butAdg_0"))->isHidden()
            && w->findChild<QPushButton *>(QStringLiteral("butAdg_1"))->isHidden();
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtNotandi")), QString::fromUtf8(m_name));
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtPasswd")), QString::fromUtf8(m_password));
        w->findChild<QPushButton *>(QStringLiteral("butAdg_3"))->click();
        // A refused login keeps the window: leave it.
        if (QApplication::activeModalWidget() == w)
            w->findChild<QPushButton *>(QStringLiteral("butAdg_2"))->click();
    }

    const char *m_name;
    const char *m_password;
    QTimer m_timer;
    bool m_shown = false;

public:
    // Read by start() once MDIForm_Load has returned or thrown, because the login window can no
    // longer be asked then.
    bool m_hiddenButtons = false;
    QString m_splashVersion;
};

// Gives each test a fake server that answers the whole of start-up and a Dud with an empty command
// line. A test with several rounds calls resetRunState() and makes a new Dud before it calls
// start() again, since start-up keeps its results in globals as well as in the window.
class StartupTest : public LinkTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the rules are given to its server, and the path of Tvinnir.ini is
        // built from its configuration directory.
        LinkTest::SetUp();
        ASSERT_TRUE(server.rules(QString::fromUtf8(kRegister)));
        tvinnir = QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini"));
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
    }
    void TearDown() override
    {
        // The window goes before the link fixture is taken down beneath it.
        dud.reset();
        LinkTest::TearDown();
    }

    // Runs start-up as user jon; true when it went through, false when the program ended.
    bool start(const char *name = "jon", const char *password = "pw")
    {
        LoginPlayer player(name, password);
        try {
            // The end of the program reaches the test as this exception, so a start-up that ends
            // can be examined like one that goes through.
            dud->MDIForm_Load();
        } catch (const korvall::ProgramEnded &) {
            // Copied on both ways out, because the player is gone once this function returns.
            splashVersion = player.m_splashVersion;
            return false;
        }
        splashVersion = player.m_splashVersion;
        EXPECT_TRUE(player.m_hiddenButtons);
        return true;
    }
    QString label(const char *name) const
    {
        auto *l = dud->findChild<QLabel *>(QString::fromUtf8(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    QString tvinnirServer() const
    {
        return korvall::profileString(tvinnir, QStringLiteral("Socket Tvinnir"), QStringLiteral("Server"));
    }

    BoxAnswers boxes;
    QString tvinnir;
    std::unique_ptr<Dud> dud;
    QString splashVersion; // lblVersion of the splash window while the login was up
};

// What request 657 must carry. The fields 1, 3 and 35 are the version that the splash window shows
// as "1.3.35", the next two come from the running test program's own path, and 2001 is the user
// number from the login reply.
QString versionPayload()
{
    return QStringLiteral("KORVALL;1;3;35;Korvall;%1;%2;2001;")
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
             QCoreApplication::applicationDirPath());
}

} // namespace

TEST_F(StartupTest, RunsThroughEveryStepInOrder)
{
    // Both settings are stored before start-up reads them: 5 must come back in gPuls, and 8 picks
    // the municipality in the combo.
    korvall::saveUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("5"));
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("8"));
    ASSERT_TRUE(start());

    // The whole log is compared, so a request that is added, lost or moved fails here. The
    // payloads also show what flows from step to step: 2001 from the reply to 111 is sent again in
    // 861, 291 and 657.
    EXPECT_EQ(server.requestLines(),
              (QStringList{
                  QStringLiteral("777\t1\tLFkorvall"), QStringLiteral("111\t1\tjon;pw;"),
                  QStringLiteral("113\t40\t"), QStringLiteral("861\t1\t2001;"), QStringLiteral("708\t40\t"),
                  QStringLiteral("472\t0\t"), QStringLiteral("664\t40\t"), QStringLiteral("445\t40\t;"),
                  QStringLiteral("291\t1\t2001;jon;"), QStringLiteral("204\t40\t"),
                  QStringLiteral("657\t1\t") + versionPayload(), QStringLiteral("458\t1\tKortasja;"),
                  QStringLiteral("458\t1\tLoftmyndir;"), QStringLiteral("315\t40\tKORVALLREPORT;"),
              }));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(dud->isVisible());
    EXPECT_EQ(dud->windowTitle(), QStringLiteral("Korvall - Hvelvang"));
    EXPECT_EQ(label("panVer"), QStringLiteral("2001"));
    EXPECT_EQ(label("panNot"), QStringLiteral("Jón Prófari"));
    EXPECT_EQ(label("panBod"), QString());
    EXPECT_EQ(label("lblVinnLiFj"), QStringLiteral("3"));
    EXPECT_FALSE(dud->findChild<QLabel *>(QStringLiteral("picLock"))->isHidden()); // verified TLS
    EXPECT_FALSE(dud->findChild<QWidget *>(QStringLiteral("frVinnufj"))->isHidden());
    EXPECT_TRUE(dud->findChild<QAction *>(QStringLiteral("mnuSyslumTilkynning"))->isVisible());
    // Seven regions and the two rows of 664. Sorted, Dalbyggð has index 7 and Lyngvíkurbær index
    // 8, the stored one.
    EXPECT_EQ(dud->cmbSveit()->count(), 9);
    EXPECT_EQ(dud->cmbSveit()->currentText(), QStringLiteral("Lyngvíkurbær"));
    EXPECT_EQ(gValinSvfn, QStringLiteral("9100*"));
    EXPECT_EQ(dud->findChild<QAction *>(QStringLiteral("mnuReport_1"))->text(), QStringLiteral("Matshlutar"));
    EXPECT_EQ(gNotandanr, 2001);
    EXPECT_EQ(gNotandi, QStringLiteral("jon"));
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_EQ(gMaBreytaGognum, 1);
    EXPECT_EQ(gListaflagg, 40);
    EXPECT_EQ(gPuls, 5);
    EXPECT_EQ(gKortasjaSlod, QStringLiteral("https://kort.example.invalid/k?"));
    EXPECT_EQ(gLoftmyndaSlod, QStringLiteral("https://kort.example.invalid/l?"));
    // The closing line "&&&&" is not counted as a class.
    ASSERT_EQ(gIst120Safn.count(), 2);
    // The display name is the fourth field, or the second where the fourth is empty: 1110 has none
    // and shows "Íbúðarhús", while 1210 shows "Skrifstofur" and not "Skrifstofuhús".
    EXPECT_EQ(gIst120Safn.item(QStringLiteral("K1110")).birtheiti, QStringLiteral("Íbúðarhús"));
    EXPECT_EQ(gIst120Safn.item(QStringLiteral("K1210")).birtheiti, QStringLiteral("Skrifstofur"));
    EXPECT_EQ(gIst120Safn.item(QStringLiteral("K1210")).leyfd, 0);
    EXPECT_EQ(gKodabokstafir[0], QStringLiteral("E"));
    EXPECT_EQ(gKodabokstafir[5], QStringLiteral("R"));
    // A digit without a letter has an empty string, so the table can be read with each digit from
    // 0 to 9.
    EXPECT_EQ(gKodabokstafir[9], QString());
    // The owner-kind letters by the first digit of an owner number: the same table.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gEigandaTegundir[i], gKodabokstafir[i]) << i;
    EXPECT_EQ(gEigandaTegundir[2], QStringLiteral("U"));
    // The timer of the pulse is running once start-up is done.
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
}

TEST_F(StartupTest, SplashVersionCheckAndAboutWindowTellOneVersion)
{
    // Nothing else has named a version: start-up itself must.
    QCoreApplication::setApplicationVersion(QString());
    // Built again after the version was cleared, so that the window made in SetUp has no part in
    // what is found.
    dud = std::make_unique<Dud>();
    dud->setCommandLine(QString());
    ASSERT_TRUE(start());
    EXPECT_EQ(splashVersion, QStringLiteral("Útgáfa 1.3.35"));
    EXPECT_TRUE(server.requestLines().contains(QStringLiteral("657\t1\t") + versionPayload()));
    frmUm about(dud.get());
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), splashVersion);
}

TEST_F(StartupTest, LockStaysHiddenOnAPlainLink)
{
    // The server is stopped before it changes to plain and started again after. The client's ini
    // file is then written anew so that both sides agree on the kind of link.
    server.stop();
    server.usePlain();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.writeClientIni(configDir()));
    ASSERT_TRUE(start());
    // Checked first, because a lock that is hidden for want of a link would prove nothing.
    EXPECT_TRUE(korvall::linkIsOpen(gTengi));
    EXPECT_TRUE(dud->findChild<QLabel *>(QStringLiteral("picLock"))->isHidden());
}

// A class whose "allowed" field holds no whole number is a run-time error: the error
// box, and the program ends before the main window shows.
TEST_F(StartupTest, ClassLineWithoutANumberEndsStartUp)
{
    // No digit, an empty field, and a number with a letter after it: the field has to be a whole
    // number from end to end.
    for (const char *allowed : {"já", "", "1x"}) {
        server.clearRules();
        server.clearLog();
        // The case's rule stands ahead of the register's own rule for 472 and answers in its
        // place. The other requests are still answered by the register.
        ASSERT_TRUE(server.rules(QStringLiteral("when 472\nreply 1110;Íbúðarhús;;;%1;\nreply &&&&\n")
                                     .arg(QString::fromUtf8(allowed))
                                 + QString::fromUtf8(kRegister)));
        resetRunState();
        boxes.clear();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
        EXPECT_FALSE(start()) << allowed;
        // The next step, 664, was not sent, so start-up stopped at the class list itself.
        EXPECT_EQ(server.requestCodes().last(), 472) << allowed;
        ASSERT_EQ(boxes.count(), 1) << allowed;
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Villa: 13"))) << boxes.last().text.toStdString();
        EXPECT_FALSE(dud->isVisible()) << allowed;
        lokaQz(gTengi, gSvarstada);
    }
}

TEST_F(StartupTest, PulseAndShutdownAfterStartup)
{
    ASSERT_TRUE(start());
    // Drops the requests of start-up, so that the log below holds just the pulse and the shutdown.
    server.clearLog();
    server.on(1, QStringLiteral("1;")).reply({QStringLiteral("OK;")});
    gPuls = 1;
    // The handler is called directly, so the test does not have to wait for the timer. The gPuls
    // value of 1 set above is what its request carries.
    dud->adgerdarleysi_Timer();
    dud->cmbSveit()->setCurrentIndex(3);
    // Closing stores the combo's index and sends 999 before the program ends. The index 3 set
    // above is therefore found in the settings afterwards.
    EXPECT_THROW(dud->close(), korvall::ProgramEnded);
    EXPECT_EQ(server.requestLines(), (QStringList{QStringLiteral("1\t0\t1;"), QStringLiteral("999\t0\t")}));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef")), QStringLiteral("3"));
}

// The development mark comes from the database name and the officials' mark from the reply to 861
// or from the switch /b in either case. When both apply, the development mark stands first.
TEST_F(StartupTest, CaptionMarksDevelopmentDatabaseAndBuildingOfficials)
{
    const struct
    {
        const char *rules;
        const char *commandLine;
        const char *caption;
    } cases[] = {
        {"when 708\nreply lfkvd;", "", "Korvall - Hvelvang - ÞRÓUNARVÉL"},
        {"when 861\nreply Zuzeradura", "", "Korvall - Hvelvang - Byggingarfulltrúar"},
        {"", "/B /debugx", "Korvall - Hvelvang - Byggingarfulltrúar"},
        {"when 708\nreply lfkvd;", "/b", "Korvall - Hvelvang - ÞRÓUNARVÉL - Byggingarfulltrúar"},
    };
    for (const auto &c : cases) {
        server.clearRules();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules) + QLatin1Char('\n') + QString::fromUtf8(kRegister)));
        resetRunState();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString::fromUtf8(c.commandLine));
        boxes.clear();
        ASSERT_TRUE(start()) << c.rules << c.commandLine;
        EXPECT_EQ(dud->windowTitle(), QString::fromUtf8(c.caption)) << c.rules << c.commandLine;
        const bool development = QString::fromUtf8(c.caption).contains(QStringLiteral("ÞRÓUNARVÉL"));
        // The tag holds the caption without the officials' mark, so it differs from the window
        // title in the last three cases.
        EXPECT_EQ(dud->Tag(), development ? QStringLiteral("Korvall - Hvelvang - ÞRÓUNARVÉL")
                                          : QStringLiteral("Korvall - Hvelvang"));
        // The warning about the development machine comes with that database and must be absent in
        // the other cases.
        EXPECT_EQ(boxes.texts().contains(QStringLiteral("Verið er að tengjast þróunarvél")), development);
        EXPECT_EQ(gRofiDebug, 0); // "/debugx" is no switch
        // Clears the link handle, so that the next round does not begin with the one from this
        // round.
        gTengi = 0;
    }
}

TEST_F(StartupTest, PortQueryFailureEndsWithItsMessage)
{
    korvall::writeProfileString(tvinnir, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"), QStringLiteral("127.0.0.1"));
    // Start-up opens two connections, first "PortServer" to ask for the port and then "LFkorvall"
    // as the main link. This refuses the first.
    server.refuseOpen(QStringLiteral("PortServer"), QStringLiteral("Portþjónn í viðhaldi"));
    EXPECT_FALSE(start());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Tókst ekki að opna port\nPortþjónn í viðhaldi"));
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_NE(korvall::lastEndStatus(), 0);
    // Not even 777 was logged, which is the difference from a refusal of the main link in the next
    // test.
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_FALSE(dud->isVisible());
}

// Here the port query succeeds and the refusal comes one step later, so 777 is in the log and the
// box has another first line.
TEST_F(StartupTest, MainLinkFailureEndsWithTheLinksReason)
{
    server.refuseOpen(QStringLiteral("LFkorvall"), QStringLiteral("Of margir notendur"));
    EXPECT_FALSE(start());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Fékk ekki samband\nOf margir notendur"));
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_NE(korvall::lastEndStatus(), 0);
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("777\t1\tLFkorvall")});
}

TEST_F(StartupTest, RefusedLoginClosesTheLinkAndKeepsTheStoredArea)
{
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("4"));
    // A null name makes the player press the cancel button without typing.
    EXPECT_FALSE(start(nullptr));
    ASSERT_EQ(boxes.count(), 1);
    // The blank at the end is part of the text.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Tengingu hafnað "));
    EXPECT_FALSE(korvall::linkIsOpen(gTengi));
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("777\t1\tLFkorvall")});
    // The run ends before the combo is filled, and this end must not write the index of an empty
    // combo over the stored 4.
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef")), QStringLiteral("4"));
}

// The server cuts the link while the login window waits on the user: the user hears of
// it at once, with the link's reason, not after typing the login.
TEST_F(StartupTest, ALinkCutWhileTheLoginWaitsIsToldAtOnce)
{
    // The watcher cuts the link on the first tick that finds the login window and then waits for
    // the window to go away by itself. If it is still there after 5000 ms, the watcher cancels it,
    // so the test fails on "cancelled" and does not hang.
    bool cut = false;
    bool cancelled = false;
    QTimer watcher;
    QElapsedTimer sinceCut;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("frmAdg"))
            return;
        if (!cut) {
            cut = true;
            sinceCut.start();
            server.stop();
        } else if (sinceCut.elapsed() > 5000) {
            // Still waiting: the user gives up, as today's window would leave him to.
            cancelled = true;
            watcher.stop();
            w->findChild<QPushButton *>(QStringLiteral("butAdg_2"))->click();
        }
    });
    watcher.start();
    bool ended = false;
    try {
        // Called directly and not through start(), whose player would log in as soon as the window
        // is up and leave no time for the cut.
        dud->MDIForm_Load();
    } catch (const korvall::ProgramEnded &) {
        ended = true;
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(cancelled);
    ASSERT_GE(boxes.count(), 1);
    // The first box is the one that matters, as further boxes may follow it while the program
    // ends.
    EXPECT_TRUE(boxes.shown().first().text.startsWith(QStringLiteral("Sambandið við þjóninn rofnaði\n")))
        << boxes.shown().first().text.toStdString();
    EXPECT_TRUE(boxes.shown().first().text.contains(QStringLiteral("Þjónninn lokaði tengingunni")))
        << boxes.shown().first().text.toStdString();
    EXPECT_NE(korvall::lastEndStatus(), 0);
}

// The payload "jon;rangt;" misses the exact rule for 111 and falls to the one with the empty
// prefix, which replies "password". The player then finds the same window still up and cancels it.
TEST_F(StartupTest, WrongPasswordThenCancelIsARefusal)
{
    EXPECT_FALSE(start("jon", "rangt"));
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Lykilorð rangt")));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Tengingu hafnað "));
    // One 111 alone: cancelling sends nothing to the server.
    EXPECT_EQ(server.requestCodes(), (QList<int>{777, 111}));
}

// The reply ";" is a line whose first field is empty. It is taken as no database name, and none of
// the later steps is reached.
TEST_F(StartupTest, EmptyDatabaseAnswerEnds)
{
    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral("when 708\nreply ;\n") + QString::fromUtf8(kRegister)));
    EXPECT_FALSE(start());
    EXPECT_EQ(server.requestCodes().last(), 708);
}

TEST_F(StartupTest, RepeatedClassCodeKeepsTheFirstAndGoesOn)
{
    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral("when 472\nreply 1110;Fyrsta;;;1;\nreply 1110;Önnur;;;0;\nreply &&&&\n")
                             + QString::fromUtf8(kRegister)));
    ASSERT_TRUE(start());
    ASSERT_EQ(gIst120Safn.count(), 1);
    EXPECT_EQ(gIst120Safn.item(QStringLiteral("K1110")).heiti, QStringLiteral("Fyrsta"));
    // 315 is the last request of a full start-up, so the repeated code did not cut it short.
    EXPECT_EQ(server.requestCodes().last(), 315);
}

TEST_F(StartupTest, RequiredUpdateRefusedEndsBeforeTheReportMenu)
{
    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral("when 657\nstatus result=-1\nreply Uppfæra þarf;https://example.invalid/;\n")
                             + QString::fromUtf8(kRegister)));
    // The answer that the box about the update will get. It has to be set before start-up, which
    // shows the box in the middle of its run.
    boxes.answer(7);
    EXPECT_FALSE(start());
    // Neither the map paths (458) nor the report list (315) was asked for after the refusal.
    EXPECT_EQ(server.requestCodes().last(), 657);
}

TEST_F(StartupTest, UdoServerHoldsForTheLinkAndTheCurrentOneAfter)
{
    // Without /udo the live server (which does not exist) would be used.
    korvall::writeProfileString(tvinnir, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"), QStringLiteral("nohost.invalid"));
    korvall::writeProfileString(tvinnir, QStringLiteral("GRUNNUR"), QStringLiteral("UDO"), QStringLiteral("127.0.0.1"));
    // Several blanks between the switches and capital letters are both accepted, and /f keeps its
    // effect beside /UDO, as gRofiF shows below.
    dud->setCommandLine(QStringLiteral("/f   /UDO"));
    ASSERT_TRUE(start());
    // The link was opened to the UDO server, as the live name leads nowhere, yet the file names
    // the live server once start-up is done.
    EXPECT_EQ(tvinnirServer(), QStringLiteral("nohost.invalid"));
    EXPECT_EQ(gRofiF, -1);
}

// In the first case the file names a server that does not exist, so start-up passes only if the
// live address is written before the link is opened. In the second the two agree already.
TEST_F(StartupTest, LiveServerIsTheOneTheLinkUses)
{
    // The file is written only where it names another server; either way the link
    // goes to the live one.
    const struct
    {
        const char *before;
        const char *live;
    } cases[] = {{"nohost.invalid", "127.0.0.1"}, {"127.0.0.1", "127.0.0.1"}};
    for (const auto &c : cases) {
        korvall::writeProfileString(tvinnir, QStringLiteral("Socket Tvinnir"), QStringLiteral("Server"),
                                    QString::fromLatin1(c.before));
        korvall::writeProfileString(tvinnir, QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"),
                                    QString::fromLatin1(c.live));
        resetRunState();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
        ASSERT_TRUE(start()) << c.before;
        EXPECT_EQ(tvinnirServer(), QString::fromLatin1(c.live)) << c.before;
        EXPECT_EQ(boxes.count(), 0) << c.before;
    }
}

// No UDO server is named in the ini file here, so the switch has nothing to put in place of the
// current server and start-up goes through with that one.
TEST_F(StartupTest, UdoWithoutAValueLeavesTheServerAlone)
{
    dud->setCommandLine(QStringLiteral("/udo"));
    ASSERT_TRUE(start());
    EXPECT_EQ(tvinnirServer(), QStringLiteral("127.0.0.1"));
}

TEST_F(StartupTest, PrinterComesFromDovazuOnlyWhenItHasOne)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(gPrentari, QString());
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));

    korvall::writeProfileString(QDir(configDir()).filePath(QStringLiteral("dovazu.ini")), QStringLiteral("Prt"),
                                QStringLiteral("Prentari"), QStringLiteral("Prentari-2h"));
    resetRunState();
    dud = std::make_unique<Dud>();
    dud->setCommandLine(QString());
    ASSERT_TRUE(start());
    EXPECT_EQ(gPrentari, QStringLiteral("Prentari-2h"));
    // The name is copied to the user's settings as well as to gPrentari.
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")), QStringLiteral("Prentari-2h"));
}

// One index below the list, one that is no number and one beyond the nine items. All three quietly
// give index 1, whose item data 2 makes the area "2*    ".
TEST_F(StartupTest, StoredAreaIndexRules)
{
    for (const char *stored : {"-1", "abc", "99"}) {
        korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QString::fromUtf8(stored));
        resetRunState();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
        ASSERT_TRUE(start()) << stored;
        EXPECT_EQ(dud->cmbSveit()->currentIndex(), 1) << stored;
        EXPECT_EQ(gValinSvfn, QStringLiteral("2*    ")) << stored;
        EXPECT_EQ(boxes.count(), 0) << stored;
    }
}

TEST_F(StartupTest, DemoScenarioLogsTheDemoUserIn)
{
    server.clearRules();
    QString error;
    ASSERT_TRUE(server.loadScenario(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios/demo.scn"), &error))
        << error.toStdString();
    ASSERT_TRUE(start("demo", "demo"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The scenario has to answer the same fourteen requests as the register above, in the same
    // order, with no box on the way.
    EXPECT_EQ(server.requestCodes(), (QList<int>{777, 111, 113, 861, 708, 472, 664, 445, 291, 204, 657, 458, 458, 315}));
    EXPECT_EQ(label("panNot"), QStringLiteral("Demó Notandason"));
    EXPECT_EQ(label("lblVinnLiFj"), QStringLiteral("3"));
}

TEST_F(StartupTest, ARefusedLinkSaysWhyInTheBoxAndTheDebugLog)
{
    const QString certs = testCertDir() + QLatin1Char('/');
    const struct
    {
        const char *key;
        QString value;
        const char *reason;
    } cases[] = {
        {"CAFile", certs + QStringLiteral("other-ca.pem"), "stóðust ekki sannprófun"},
        {"Encryption", QStringLiteral("já"), "Óþekkt gildi Encryption=já"},
    };
    for (const auto &c : cases) {
        // The ini file is written anew in each round, so the wrong CAFile of the first does not
        // remain when Encryption is tried.
        ASSERT_TRUE(server.writeClientIni(configDir()));
        ASSERT_TRUE(korvall::writeProfileString(tvinnir, QStringLiteral("Socket Tvinnir"), QString::fromLatin1(c.key), c.value));
        // Removed so that what is read below was logged in this round. The switch /debug is what
        // makes start-up write the log.
        QFile::remove(korvall::debugLogPath());
        resetRunState();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QStringLiteral("/debug"));
        boxes.clear();
        EXPECT_FALSE(start()) << c.key;
        ASSERT_EQ(boxes.count(), 1) << c.key;
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Tókst ekki að opna port\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        QFile log(korvall::debugLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << c.key;
        // The log is stored in the ANSI code page and must be decoded before its Icelandic letters
        // can be compared.
        const QString logged = korvall::fromAnsi(log.readAll());
        EXPECT_TRUE(logged.contains(QStringLiteral("fékk ekki port 0"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QString::fromUtf8(c.reason))) << logged.toStdString();
        // The link is refused before a request can go over it, in both cases already at the port
        // query, as the text of the box shows.
        EXPECT_TRUE(server.requests().isEmpty()) << c.key;
    }
}

// A run ends with status 0 only when the user closes the main window; every fatal
// end is non-zero, also one that ends through the main window's unload.
TEST_F(StartupTest, OnlyTheOrdinaryEndExitsWithZero)
{
    ASSERT_TRUE(start());
    EXPECT_THROW(dud->close(), korvall::ProgramEnded);
    EXPECT_EQ(korvall::lastEndStatus(), 0);

    resetRunState();
    // Ending the program throws here, so the test carries on and can read the status that was set.
    korvall::setEndProgramHandler([] { throw korvall::ProgramEnded(); });
    dud = std::make_unique<Dud>();
    dud->setCommandLine(QString());
    ASSERT_TRUE(start());
    // The result 5 is what turns the switch of database down, and it appears again in the text of
    // the box.
    server.on(109).result(5);
    // The refused switch closes the main window, whose unload ends the run.
    EXPECT_THROW(SkiptaUmGrunn(1), korvall::ProgramEnded);
    // The link is still closed in the ordinary way, with 999 after the refused 109, though the
    // status tells of a failure.
    EXPECT_EQ(server.requestCodes().mid(server.requestCodes().size() - 2), (QList<int>{109, 999}));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Villa: 5 ekki tókst að skipta á grunni, loka forriti"));
    EXPECT_EQ(korvall::lastEndStatus(), korvall::kFailureExitStatus);

    // Three ends at different points: a reply that cannot be used, a cancelled login, and a link
    // that drops. They must all leave the same failure status.
    const struct
    {
        const char *name;
        const char *rules;
        const char *user;
    } fatal[] = {
        {"empty database answer", "when 708\nreply ;\n", "jon"},
        {"login refused", "", nullptr},
        {"link failure at the database check", "when 708\nreply ;\ndrop\n", "jon"},
    };
    for (const auto &f : fatal) {
        server.clearRules();
        // The rules of a case end in a line break of their own, so the register can follow
        // directly. The refused login needs no rule, as its null user makes the player cancel.
        ASSERT_TRUE(server.rules(QString::fromUtf8(f.rules) + QString::fromUtf8(kRegister)));
        resetRunState();
        korvall::setEndProgramHandler([] { throw korvall::ProgramEnded(); });
        gTengi = 0;
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
        boxes.clear();
        EXPECT_FALSE(start(f.user)) << f.name;
        EXPECT_GE(boxes.count(), 1) << f.name;
        EXPECT_EQ(korvall::lastEndStatus(), korvall::kFailureExitStatus) << f.name;
    }
}
