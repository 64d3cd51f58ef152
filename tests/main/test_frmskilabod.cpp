// The messages window against the fake server: paging with 245 (to the end and round
// again), the two modes, and sending with 248 only counted as sent when the server
// took it.
#include "mainfixture.h"
#include "demoroads.h"

#include "frmskilabod.h"
#include "maindoors.h"
#include "messages.h"
#include "skilabod.h"
#include "nothingcut.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace korvall::test;

namespace {

// Drives the messages window over a link to the fake server and checks the requests it sends
// together with what it shows. SetUp opens the link and sets gNotandanr and gNotandi, which become
// the first field of 245 and of 248, before the window is built. A test first scripts the server's
// answers, then presses buttons and compares the request log, the labels, the text field and the
// status in "panBod". Reading and writing share one text field, and "butHreinsa" flips between
// them, so a test has to know which mode it stands in before it presses.
class MessagesTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gNotandi = QStringLiteral("jon");
        window = std::make_unique<frmSkilabod>(dud.get());
        window->show();
    }
    void TearDown() override
    {
        // The window goes before the base fixture, whose dud it was built with.
        window.reset();
        MainTest::TearDown();
    }

    // QWidget is enough where a test asks only whether something is enabled or hidden; a text or a
    // click needs the real type.
    template <typename T = QWidget>
    T *in(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString shown(const char *label) const { return in<QLabel>(label)->text(); }
    QString text() const { return in<QPlainTextEdit>("fpText1")->toPlainText(); }
    // A press is the user's next action: whatever ran before it has returned to the
    // event loop.
    void press(const char *button)
    {
        QCoreApplication::processEvents();
        in<QPushButton>(button)->click();
    }
    void write(const QString &message)
    {
        // The button flips the mode, so this helper reaches writing only when the window is
        // reading. The press also empties the field, which is why the text is set after it.
        press("butHreinsa");
        in<QPlainTextEdit>("fpText1")->setPlainText(message);
    }

    std::unique_ptr<frmSkilabod> window;
};

} // namespace

TEST_F(MessagesTest, OpensReadingWithNothingShown)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Skilaboð"));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(shown("Label1"), QStringLiteral("Hvelvang - skilaboðaskjóða"));
    EXPECT_EQ(shown("labGildir"), QStringLiteral("Engin skilaboð"));
    EXPECT_EQ(shown("labNr"), QStringLiteral("0"));
    // isHidden tells whether the label itself was hidden; isVisible would also be false for a
    // label in a window that is not shown.
    EXPECT_TRUE(in("labNr")->isHidden());
    EXPECT_TRUE(in<QPlainTextEdit>("fpText1")->isReadOnly());
    EXPECT_TRUE(in("Command1")->isEnabled());
    EXPECT_FALSE(in("butSenda")->isEnabled());
    // Opening the window asks the server for nothing; the first 245 goes out with the first press
    // of "Command1".
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MessagesTest, FlettaPagesToTheEndAndThenStartsAgain)
{
    // The second field of the request is the number shown in "labNr" before the press, counted
    // from 0. A reply that begins with 0 carries a message and its two dates, one that begins with
    // 1 says there are no more. The blanks around the first text are there to be trimmed.
    server.on(245, QStringLiteral("2001;0;U;")).reply({QStringLiteral("0;  Lokað á föstudag  ;01.03.2024;08.03.2024;")});
    server.on(245, QStringLiteral("2001;1;U;")).reply({QStringLiteral("0;Nýtt eyðublað;01.02.2024;31.12.2024;")});
    server.on(245, QStringLiteral("2001;2;U;")).reply({QStringLiteral("1;")});
    // The count runs on from whatever beeped before, so only the difference is compared.
    const int beeps = korvall::beepCount();

    // One row for each press. The third press meets the end: the number goes back to 0 while the
    // last message stays in view. The fourth asks for message 0 again and clears the status.
    const struct
    {
        const char *nr;
        const char *text;
        const char *validity;
        const char *status;
    } presses[] = {
        {"1", "Lokað á föstudag", "01.03.2024 - 08.03.2024", ""},
        {"2", "Nýtt eyðublað", "01.02.2024 - 31.12.2024", ""},
        {"0", "Nýtt eyðublað", "01.02.2024 - 31.12.2024", "Ekki fleiri skilaboð"},
        {"1", "Lokað á föstudag", "01.03.2024 - 08.03.2024", ""},
    };
    for (const auto &p : presses) {
        press("Command1");
        EXPECT_EQ(shown("labNr"), QString::fromUtf8(p.nr)) << p.nr;
        EXPECT_EQ(text(), QString::fromUtf8(p.text)) << p.nr;
        EXPECT_EQ(shown("labGildir"), QString::fromUtf8(p.validity)) << p.nr;
        EXPECT_EQ(labelText("panBod"), QString::fromUtf8(p.status)) << p.nr;
    }
    // The numbers asked for are 0, 1, 2 and 0: each is what "labNr" showed when the button was
    // pressed, and the last shows the paging starting over.
    EXPECT_EQ(server.requestLines(), (QStringList{QStringLiteral("245\t1\t2001;0;U;"), QStringLiteral("245\t1\t2001;1;U;"),
                                                  QStringLiteral("245\t1\t2001;2;U;"), QStringLiteral("245\t1\t2001;0;U;")}));
    // Two beeps around the end-of-list status.
    EXPECT_EQ(korvall::beepCount() - beeps, 2);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MessagesTest, WithoutMessagesOrWhenNotFoundThePagingStaysAtTheStart)
{
    // The second case answers without a reply line, which counts as the end just like a reply of
    // 1. In the third the rule for "2001;1;U;" stands before the general one, so the first press
    // gets "Eitt" and the second gets SQL code 100.
    const struct
    {
        const char *name;
        const char *rules;
        const char *status;
    } cases[] = {
        {"none at all", "when 245\n  reply 1;\n", "Ekki fleiri skilaboð"},
        {"no reply line", "when 245\n  status result=0\n", "Ekki fleiri skilaboð"},
        {"not found", "when 245 \"2001;1;U;\"\n  status sql=100\nwhen 245\n  reply 0;Eitt;1;2;\n", "Fann ekki færslu"},
    };
    for (const auto &c : cases) {
        // Without this the rules of the case before could answer in place of the new ones.
        server.clearRules();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules))) << c.name;
        window = std::make_unique<frmSkilabod>(dud.get());
        window->show();
        press("Command1");
        // Made a QByteArray so that the texts are compared; two plain const char pointers would be
        // compared by address.
        if (QByteArray(c.name) == "not found") {
            EXPECT_EQ(shown("labNr"), QStringLiteral("1")) << c.name;
            press("Command1");
        }
        // In the third case the number falls from 1 back to 0, so the next press would start with
        // the first message again.
        EXPECT_EQ(shown("labNr"), QStringLiteral("0")) << c.name;
        EXPECT_EQ(labelText("panBod"), QString::fromUtf8(c.status)) << c.name;
    }
}

TEST_F(MessagesTest, HreinsaSwitchesBetweenReadingAndWriting)
{
    server.on(245).reply({QStringLiteral("0;Skilaboð;1;2;")});
    press("Command1");
    // An ASSERT, because an empty field after the next press proves nothing unless there was text
    // in it before.
    ASSERT_EQ(text(), QStringLiteral("Skilaboð"));
    // Three presses: into writing, back to reading, and into writing again. The first empties a
    // message from the server, the second what the user typed.
    for (const bool writing : {true, false, true}) {
        press("butHreinsa");
        EXPECT_EQ(text(), QString()) << writing;
        EXPECT_EQ(in<QPlainTextEdit>("fpText1")->isReadOnly(), !writing) << writing;
        EXPECT_EQ(in("butSenda")->isEnabled(), writing) << writing;
        EXPECT_EQ(in("Command1")->isEnabled(), !writing) << writing;
        // Real key presses, which a read-only field would not take. They also leave something for
        // the next press to empty.
        if (writing)
            QTest::keyClicks(in<QPlainTextEdit>("fpText1"), QStringLiteral("abc"));
    }
}

// A refused 248 used to show "Póstur sendur" and empty the text: only SQL code 0 is
// sent; a refusal or a link failure tells so and keeps the text for another try.
TEST_F(MessagesTest, SendaCountsOnlyWhatTheServerTookAsSent)
{
    // "taken" and "refused" both have result=1 and differ only in the SQL code, so it is the SQL
    // code that has to decide. A refusal is told in the status, a lost link in a box.
    const struct
    {
        const char *name;
        const char *rules;
        const char *status;
        const char *box;
        bool sent;
    } cases[] = {
        {"taken", "when 248\n  status result=1 sql=0\n", "Póstur sendur", nullptr, true},
        {"refused", "when 248\n  status result=1 sql=-391\n", "Villa: -391     . Gögn ekki send", nullptr, false},
        {"link failure", "when 248\n  linkfail \"Sambandið rofnaði\"\n", "", "Sambandið rofnaði", false},
    };
    for (const auto &c : cases) {
        // A case that loses the link would leave the next one without it; gTengi is above 0 while
        // there is a link.
        if (gTengi <= 0)
            openLink();
        server.clearRules();
        // The log is compared whole below, so it may hold only what this case sends.
        server.clearLog();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules))) << c.name;
        window = std::make_unique<frmSkilabod>(dud.get());
        window->show();
        // The link failure case expects an empty status, so sending has to clear this old text and
        // not leave it looking like a success.
        SkrifaStodulinu(QStringLiteral("Póstur sendur")); // left by an earlier message
        boxes->clear();
        write(QStringLiteral("Má ég fá aðgang?"));
        press("butSenda");

        // The same request is logged in all three cases, so the outcomes differ only by what came
        // back.
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("248\t0\tjon;Má ég fá aðgang?;")}) << c.name;
        EXPECT_EQ(labelText("panBod"), QString::fromUtf8(c.status)) << c.name;
        EXPECT_EQ(text(), c.sent ? QString() : QStringLiteral("Má ég fá aðgang?")) << c.name;
        // The mode, the button and the text must agree: after a failure the window is still
        // writing, and the same text can be sent with another press.
        EXPECT_EQ(window->writing(), !c.sent) << c.name;
        EXPECT_EQ(in("butSenda")->isEnabled(), !c.sent) << c.name;
        if (c.box) {
            ASSERT_EQ(boxes->count(), 1) << c.name;
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.box)) << c.name;
            EXPECT_EQ(boxes->last().style, 64) << c.name;
            // The link's message is kept in the global as well as shown in the box.
            EXPECT_EQ(gVilluBod, QString::fromUtf8(c.box)) << c.name;
        } else {
            EXPECT_EQ(boxes->count(), 0) << c.name;
        }
        if (c.sent) {
            // Back in reading mode, as "&Hreinsa" leaves it.
            EXPECT_TRUE(in<QPlainTextEdit>("fpText1")->isReadOnly()) << c.name;
            EXPECT_TRUE(in("Command1")->isEnabled()) << c.name;
        }
    }
}

TEST_F(MessagesTest, TheTextGoesAsOneFieldAndTheIdleCountIsLeftAlone)
{
    server.on(248).result(1);
    // A ';' ends a field, so one in the typed text must not go through. In the first row the outer
    // blanks are trimmed, the first ';' becomes a blank (two in a row with the one that follows
    // it) and the second a comma, which leaves just the two field ends. In the second row the name
    // is cut at the NUL: "jon".
    const struct
    {
        const char *user;
        int userLength; // with a NUL inside
        const char *typed;
        const char *payload;
    } cases[] = {
        {"jon", 3, "  Sæll; gætirðu; litið á 1234-56?  ", "jon;Sæll  gætirðu, litið á 1234-56?;"},
        {"jon\0rusl", 8, "Takk", "jon;Takk;"},
    };
    for (const auto &c : cases) {
        server.clearLog();
        // The length is given because fromUtf8 would otherwise stop at the NUL and the second row
        // would test nothing.
        gNotandi = QString::fromUtf8(c.user, c.userLength);
        // A count other than 0 and a stopped timer: if sending reset the one or started the other,
        // the checks below would see it.
        gBidTeljari = 3;
        dud->adgerdarleysi().stop();
        write(QString::fromUtf8(c.typed));
        press("butSenda");
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("248\t0\t") + QString::fromUtf8(c.payload)})
            << c.payload;
        EXPECT_EQ(gBidTeljari, 3) << c.payload;
        EXPECT_FALSE(dud->adgerdarleysi().isActive()) << c.payload;
    }
}

TEST_F(MessagesTest, TheDemoRegisterHasMessagesToPageAndTakesOne)
{
    // Only the scenario's own rules may answer here.
    server.clearRules();
    QString error;
    ASSERT_TRUE(server.loadScenario(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios/demo.scn"), &error))
        << error.toStdString();
    gNotandi = QStringLiteral("demo");
    press("Command1");
    EXPECT_EQ(shown("labNr"), QStringLiteral("1"));
    // The wording is left open, so that the demo's messages can be rewritten without touching this
    // test.
    EXPECT_FALSE(text().isEmpty());
    EXPECT_FALSE(shown("labGildir").isEmpty());
    korvall::test::expectNothingCut(window.get());
    // Starts at 1 because the press above has already shown a message.
    int messages = 1;
    // The limit of five presses ends the loop even if the server never says there are no more.
    // With the demo the number goes from 1 to 2 and then to 0; the press that gives 0 shows no new
    // message and is not counted.
    for (int i = 0; i < 5 && shown("labNr") != QLatin1String("0"); ++i) {
        press("Command1");
        if (shown("labNr") != QLatin1String("0"))
            ++messages;
    }
    EXPECT_EQ(shown("labNr"), QStringLiteral("0"));
    // As the README's road says: two messages to page through, and one sent.
    EXPECT_EQ(messages, 2);
    // Ties the README's words to the scenario: whoever changes the number of messages has to
    // change both.
    EXPECT_TRUE(korvall::test::demoRoad("Messages").says(QStringLiteral("pages through two messages and sends one")));
    EXPECT_EQ(labelText("panBod"), QStringLiteral("Ekki fleiri skilaboð"));

    write(QStringLiteral("Prófun á skilaboðum"));
    press("butSenda");
    EXPECT_EQ(labelText("panBod"), QStringLiteral("Póstur sendur"));
    // The log also holds the 245 requests from the paging, so the line is looked for among them.
    EXPECT_TRUE(server.requestLines().contains(QStringLiteral("248\t0\tdemo;Prófun á skilaboðum;")));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MessagesTest, SkilabodOfTheAnnadMenuShowsOneWindowWithTheMainWindowsIcon)
{
    // The fixture's window goes first, so that the search below finds only what the menu opened.
    window.reset();
    auto *annad = dud->findChild<QMenu *>(QStringLiteral("mnuAnnad"));
    ASSERT_NE(annad, nullptr);
    QAction *item = nullptr;
    for (QAction *a : annad->actions())
        if (a->text() == QStringLiteral("Skilaboð"))
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // The second time must bring back the window already open and not make another.
    item->trigger();
    const auto open = dud->findChildren<frmSkilabod *>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.first()->isVisible());
    // QIcon has no comparison of its own; copies of one icon share the same cache key.
    EXPECT_EQ(open.first()->windowIcon().cacheKey(), dud->windowIcon().cacheKey());
    open.first()->findChild<QPushButton *>(QStringLiteral("butTilbaka"))->click();
    // Closing only posts the deletion, and no event loop runs here to carry it out, so it is done
    // by hand before the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dud->findChildren<frmSkilabod *>().isEmpty());
}
