// The About and quit windows, the user-guide link and the acting-user gesture.
#include "mainfixture.h"
#include "urlcatcher.h"

#include "frmum.h"
#include "mainhooks.h"
#include "nothingcut.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace korvall::test;

// The text checks run before the window is shown, since labels and buttons can be found in a
// hidden window. Only the check for cut text and the closing by cmdOK need it visible.
TEST_F(MainTest, AboutWindowShowsTitleVersionAndDescription)
{
    frmUm about(dud.get());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Um Korvall"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Korvall"));
    // The version is a literal here, so this line has to change together with the text the window
    // shows.
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Útgáfa 1.3.35"));
    EXPECT_TRUE(about.findChild<QLabel *>(QStringLiteral("lblDescription"))
                    ->text()
                    .startsWith(QStringLiteral("Skráningarkerfi Hvelvang\n")));
    about.findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click();
    ASSERT_EQ(boxes->count(), 1);
    // qVersion() gives the version of the Qt library loaded at run time, so the expected text
    // follows the machine the test runs on.
    EXPECT_TRUE(boxes->last().text.contains(QString::fromLatin1(qVersion())));
    about.show();
    korvall::test::expectNothingCut(&about);
    about.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(MainTest, QuitWindowNoKeepsEverythingYesEndsTheRun)
{
    openLink();
    // The rule for 999 stands from the start, though only the last answer may send that request.
    // The log is never cleared in this test, so the single line expected at the end also proves
    // that No and Escape sent nothing.
    server.on(999).result(0);
    dud->show();
    dud->showQuitWindow();
    dud->showQuitWindow(); // the same window comes forward
    ASSERT_EQ(dud->mdiArea()->subWindowList().size(), 1);
    QWidget *quit = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Hætta vinnslu ?"));
    korvall::test::expectNothingCut(quit->parentWidget());
    quit->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    // Deferred deletions wait for an event loop, and none runs here. Flushing them by hand removes
    // the closed window from the list; after that the old quit pointer must not be used, which is
    // why it is looked up again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dud->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(server.requestLines().isEmpty());

    dud->showQuitWindow();
    quit = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
    QTest::keyClick(quit, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dud->mdiArea()->subWindowList().isEmpty());

    dud->showQuitWindow();
    quit = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
    // The end of the run arrives as an exception through keyClick, so the test goes on and can
    // still read the server's log.
    EXPECT_THROW(QTest::keyClick(quit->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::Key_Return),
                 korvall::ProgramEnded);
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("999\t0\t")});
}

// The link asks the server with request 458 in each case, but only the https reply may reach the
// desktop. A file address or an sql status without a reply opens nothing, marked by a null opened.
TEST_F(MainTest, UserGuideLinkOpensTheServersWebAddressOnly)
{
    openLink();
    UrlCatcher urls;
    const struct
    {
        const char *rule;
        const char *opened;
    } cases[] = {{"when 458 \"Leidbeiningar;\"\nreply https://example.invalid/leidbeiningar", "https://example.invalid/leidbeiningar"},
                 {"when 458\nreply file:///usr/bin/xterm", nullptr},
                 {"when 458\nstatus sql=100", nullptr}};
    for (const auto &c : cases) {
        // Rules, log and caught addresses outlive a pass of the loop. Without clearing them the
        // second case would find two 458 lines in the log and the address of the first.
        server.clearRules();
        server.clearLog();
        urls.opened.clear();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rule)));
        QWidget *link = control("lbleidbeiningar");
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("458\t1\tLeidbeiningar;")});
        if (c.opened)
            EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.opened))});
        else
            EXPECT_TRUE(urls.opened.isEmpty()) << c.rule;
    }
}

TEST_F(MainTest, ShiftAltRightClickOnUserPanelSwitchesTheActingUser)
{
    openLink();
    // The user before the switch shows up again in the request: jon is the last field of
    // "2002;anna;;jon;", after the new number and name.
    gNotandi = QStringLiteral("jon");
    gNotandanr = 2001;
    ASSERT_TRUE(server.rules(QStringLiteral("when 291 \"2002;anna;;jon;\"\nreply Anna Prófari\n"
                                            "when 861\nreply Zuzeradura\nwhen 114\nstatus result=0")));
    QWidget *panel = control("panNot");
    // Other buttons or modifiers do nothing.
    QTest::mouseClick(panel, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The modifiers must match exactly and the button must be the right one: Ctrl on top of Shift
    // and Alt, or a left click, sends no request.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(server.requestLines().isEmpty());

    bool sawSwitchMode = false;
    // The right click below does not return while the modal window is open. The timer is therefore
    // set first and fires inside that window's own event loop, where it fills in the fields.
    QTimer::singleShot(0, [&sawSwitchMode] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        // In switch mode the password field takes the user number: the "2002" typed there becomes
        // the first field of request 291.
        auto *skipta = w->findChild<QPushButton *>(QStringLiteral("butAdg_0"));
        sawSwitchMode = !skipta->isHidden() && skipta->text() == QStringLiteral("&Skipta")
            && w->findChild<QLabel *>(QStringLiteral("Label2"))->text() == QStringLiteral("Notandanúmer");
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtNotandi")), QStringLiteral("anna"));
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtPasswd")), QStringLiteral("2002"));
        skipta->click();
        // A window still open after the click is closed here, otherwise the mouse click that
        // opened it would never return and the test would hang.
        if (QApplication::activeModalWidget() == w)
            w->close();
    });
    QTest::mouseClick(panel, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(sawSwitchMode);
    ASSERT_FALSE(server.requestLines().isEmpty());
    // Only the first request is compared, so others may follow the switch without failing the
    // test.
    EXPECT_EQ(server.requestLines().first(), QStringLiteral("291\t1\t2002;anna;;jon;"));
    EXPECT_EQ(labelText("panNot"), QStringLiteral("Anna Prófari"));
    EXPECT_EQ(labelText("panVer"), QStringLiteral("2002"));
    EXPECT_EQ(dud->windowTitle(), QStringLiteral("Korvall - Hvelvang - Byggingarfulltrúar"));
}

