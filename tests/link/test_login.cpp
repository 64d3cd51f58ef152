// Login and the acting user: the login window driven as a user would, against the
// fake server.
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frmadg.h"
#include "frmsplash.h"
#include "linkfixture.h"
#include "login.h"
#include "mainhooks.h"
#include "messages.h"
#include "rettindi.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

#include <functional>

#include "typing.h"
#include "nothingcut.h"

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
using korvall::test::typeText;

namespace {

// Stands in for the main window and keeps the status texts in order, so that a test can search
// them for something that must not be shown.
class StatusRecorder : public MainWindowHooks
{
public:
    QStringList texts;
    void setStatusText(const QString &text) override { texts << text; }
    void setIdleTimerActive(bool) override {}
};

// Drives the login window by keys and clicks. The window is a member, so a test can still inspect
// it after it has closed.
class Login : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Institution name and rights are globals; without clearing, those of an earlier login
        // would pass for the result of this one.
        gStofnunNafn.clear();
        HreinsaRettindi();
    }
    void TearDown() override
    {
        // The window goes first, while the link and the rest of the fixture are still in place for
        // whatever its closing does.
        window.reset();
        LinkTest::TearDown();
    }

    // Opens a new window in place of the last one, so loops can call it for each case and start
    // with empty fields.
    frmAdg &open(frmAdg::Mode mode = frmAdg::Mode::Login)
    {
        window = std::make_unique<frmAdg>();
        window->setMode(mode);
        window->show();
        // Focus moves take effect only in an active window, and the tests depend on them: leaving
        // the name field is what sets gNotandi.
        QApplication::setActiveWindow(window.get());
        field("txtNotandi")->setFocus();
        return *window;
    }
    QLineEdit *field(const char *name) { return window->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) { return window->findChild<QPushButton *>(name); }
    void type(const char *name, const QString &text) { typeText(field(name), text); }

    BoxAnswers boxes;
    std::unique_ptr<frmAdg> window;
};

} // namespace

TEST_F(Login, WindowHasTheControlsCaptionsAndToolTipsOfBothModes)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Aðgangur");
    EXPECT_EQ(window->pos(), QPoint(151, 211));
    EXPECT_EQ(field("txtNotandi")->toolTip(), "Notandanafn");
    EXPECT_EQ(field("txtPasswd")->toolTip(), "Aðgangsorð notanda");
    EXPECT_EQ(field("txtPasswd")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window->findChild<QLabel *>("Label1")->text(), "Notandi");
    EXPECT_EQ(window->findChild<QLabel *>("Label1")->toolTip(), "Notandanafn, skráð hjá KVD");
    EXPECT_EQ(window->findChild<QLabel *>("Label2")->text(), "Aðgangsorð");
    EXPECT_EQ(window->findChild<QLabel *>("Label3")->text(), "Hvelvang");
    EXPECT_NE(window->findChild<QLabel *>("Image1"), nullptr);
    EXPECT_EQ(button("butAdg_3")->text(), "Á&fram");
    EXPECT_EQ(button("butAdg_3")->toolTip(), "Senda notanda, aðgangsorð og tengjast KVD");
    EXPECT_TRUE(button("butAdg_3")->isDefault());
    EXPECT_EQ(button("butAdg_2")->text(), "&Hætta");
    EXPECT_EQ(button("butAdg_2")->toolTip(), "Hætta við tengingu");
    // isHidden tells whether the button itself was hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(button("butAdg_0")->isHidden());
    EXPECT_TRUE(button("butAdg_1")->isHidden());
    EXPECT_EQ(button("butAdg_1")->text(), "&Uppsetning");
    korvall::test::expectNothingCut(window.get());

    // The mode is changed on a window that is already open: "&Skipta" comes into view and the
    // password label turns into one for a user number, so the check for cut texts is made again.
    window->setMode(frmAdg::Mode::Switch);
    EXPECT_FALSE(button("butAdg_0")->isHidden());
    EXPECT_EQ(button("butAdg_0")->text(), "&Skipta");
    EXPECT_TRUE(button("butAdg_1")->isHidden());
    EXPECT_EQ(window->findChild<QLabel *>("Label2")->text(), "Notandanúmer");
    korvall::test::expectNothingCut(window.get());
}

TEST_F(Login, SuccessfulLoginSetsTheUserFetchesRightsAndGroupAndCloses)
{
    // The first field is the verdict, the second the user number and the fifth the name of the
    // institution.
    server.on(111, "jón;leyndó;").reply({"tengdur;1234;a;b;Byggingarfulltrúi Suðurbæjar;"});
    // The rights come one to a line, and "&&" marks the end of the list.
    server.on(113).reply({"TEIKN;", "STADFESTA_MANNVIRKI;", "&&"});
    server.on(861, "1234;").reply({"Zuzeradura"});
    open();
    QSignalSpy number(window.get(), &frmAdg::userNumberShown);
    type("txtNotandi", "jón");
    // Return in the name field sets the name but sends nothing; the login starts with Return in
    // the password field.
    QTest::keyClick(field("txtNotandi"), Qt::Key_Return);
    EXPECT_EQ(gNotandi, "jón");
    EXPECT_TRUE(server.requests().isEmpty());
    type("txtPasswd", "leyndó");
    QTest::keyClick(field("txtPasswd"), Qt::Key_Return);

    // The order matters, since the group is asked for with the number that the first answer
    // brought.
    EXPECT_EQ(server.requestLines(), (QStringList{"111\t1\tjón;leyndó;", "113\t40\t", "861\t1\t1234;"}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(gAdgangsnr, 1234);
    EXPECT_EQ(gNotandanr, 1234);
    EXPECT_EQ(gNotandi, "jón");
    EXPECT_EQ(gStofnunNafn, "Byggingarfulltrúi Suðurbæjar");
    EXPECT_EQ(gZuzeraduraui, -1);
    EXPECT_EQ(Notandarettindi.TEIKN, -1);
    EXPECT_EQ(Notandarettindi.STADFESTA_MANNVIRKI, -1);
    // A right that the list doesn't name stays 0, while those it names become -1.
    EXPECT_EQ(Notandarettindi.GJALDTAKA, 0);
    // 6 is how a caller learns of the successful login; the tests of refused logins check that it
    // is not there.
    EXPECT_EQ(gBodSvar, 6);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(number.size(), 1);
    EXPECT_EQ(number[0][0].toInt(), 1234);
}

// A mark typed after its letter (a dead key's second half, an input method's mark)
// joins that letter in the hidden password field as it does in the name field: the
// composed letter goes out in the code page.
TEST_F(Login, AMarkTypedAfterItsLetterJoinsItInBothFields)
{
    server.on(111).reply({"tengdur;1234;"});
    server.on(113).reply({"&&"});
    open();
    // U+0301 is the combining acute accent, so "jo" and the mark must become "jó" before the name
    // is sent.
    type("txtNotandi", QString::fromUtf16(u"jo\u0301ne\u0301"));
    QTest::keyClick(field("txtNotandi"), Qt::Key_Return);
    type("txtPasswd", QString::fromUtf16(u"leyndo\u0301e\u0301"));
    EXPECT_EQ(field("txtPasswd")->text(), "leyndóé");
    QTest::keyClick(field("txtPasswd"), Qt::Key_Return);
    const QList<korvall::fake::LoggedRequest> sent = server.requests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first().code, 111);
    // Windows-1252 has no combining accent. Had a mark stayed apart from its letter, the encoder
    // would report an error; joined, "ó" is the byte F3 and "é" the byte E9.
    QStringEncoder codePage("windows-1252");
    const QByteArray bytes = codePage.encode(sent.first().payload);
    EXPECT_FALSE(codePage.hasError());
    EXPECT_EQ(bytes, QByteArray("j\xf3n\xe9;leynd\xf3\xe9;"));
}

TEST_F(Login, NameWithBlanksIsSentAsTypedAndKeptAsTyped)
{
    server.on(111, " jon ;pw;").reply({"tengdur;77;"});
    server.on(113).reply({"&&"});
    server.on(861).reply({"Adrir"});
    open();
    type("txtNotandi", " jon ");
    type("txtPasswd", "pw");
    QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
    EXPECT_EQ(server.requestLines().value(0), "111\t1\t jon ;pw;");
    // Leaving the field trims the name, as a later test shows, but the login puts it back as
    // typed, with its blanks.
    EXPECT_EQ(gNotandi, " jon ");
    EXPECT_EQ(gNotandanr, 77);
    EXPECT_EQ(gZuzeraduraui, 0);
}

TEST_F(Login, EachRefusalWordShowsItsMessageThenTheWrongLoginMessage)
{
    const struct
    {
        // The first field of the server's line, which picks the message.
        const char *reply;
        // The boxes in the order they appear; a word that is not recognised gives just the last
        // one.
        QStringList texts;
    } cases[] = {
        {"password;", {"Lykilorð rangt", "Rangt notandanafn eða leyniorð"}},
        {"lokun;", {"Aðgangi hefur verið lokað", "Rangt notandanafn eða leyniorð"}},
        {"Vantar rettindi;", {"Hefur ekki réttindi í þessu kerfi", "Rangt notandanafn eða leyniorð"}},
        {"timeout;", {"Aðgangur útrunninn", "Rangt notandanafn eða leyniorð"}},
        {"Notandi fannst ekki;", {"Notandi fannst ekki", "Rangt notandanafn eða leyniorð"}},
        {"no connect;", {"Gat ekki tengst gagnagrunni", "Rangt notandanafn eða leyniorð"}},
        {"PASSWORD;", {"Rangt notandanafn eða leyniorð"}}, // words are compared exactly
        {"eitthvað annað;", {"Rangt notandanafn eða leyniorð"}},
        {"", {"Rangt notandanafn eða leyniorð"}},
    };
    for (const auto &c : cases) {
        server.clearRules();
        server.clearLog();
        boxes.clear();
        // Starts at a number other than 0, so the check below shows that the refusal cleared it.
        gNotandanr = 105;
        server.on(111).reply({QString::fromUtf8(c.reply)});
        open();
        // The beeps are counted over the whole run, so the difference is what tells.
        const int beeps = korvall::beepCount();
        type("txtNotandi", "jon");
        type("txtPasswd", "rangt");
        QTest::keyClick(field("txtPasswd"), Qt::Key_Enter);
        EXPECT_EQ(boxes.texts(), c.texts) << c.reply;
        for (const auto &b : boxes.shown())
            EXPECT_EQ(b.style, 0) << c.reply;
        // A refused login stops there: neither rights nor group are asked for.
        EXPECT_EQ(server.requestCodes(), QList<int>{111}) << c.reply;
        EXPECT_EQ(gNotandanr, 0) << c.reply;
        EXPECT_EQ(gNotandi, "") << c.reply;
        EXPECT_EQ(korvall::beepCount(), beeps + 1) << c.reply;
        EXPECT_TRUE(window->isVisible()) << c.reply;
        // The password is left selected, so typing again replaces it.
        EXPECT_EQ(field("txtPasswd")->selectedText(), "rangt") << c.reply;
        EXPECT_NE(gBodSvar, 6) << c.reply;
    }
}

TEST_F(Login, ConnectedWithUserNumberZeroIsStillAWrongLogin)
{
    // The verdict says connected but the number is 0. Rights and group are fetched all the same,
    // and the login is then turned down because of the number.
    server.on(111).reply({"tengdur;0;"});
    server.on(113).reply({"TEIKN;"});
    server.on(861).reply({"x"});
    open();
    type("txtNotandi", "jon");
    type("txtPasswd", "pw");
    QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
    EXPECT_EQ(server.requestCodes(), (QList<int>{111, 113, 861}));
    EXPECT_EQ(boxes.texts(), QStringList{"Rangt notandanafn eða leyniorð"});
    EXPECT_EQ(gNotandanr, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Login, AUserNumberTooLongForItsTypeIsAnOverflowAndTheLoginGoesOn)
{
    // 1,016 digits: more than a double holds, still a number and not a wrong type.
    server.on(111).reply({QStringLiteral("tengdur;") + QString(1016, u'7') + QStringLiteral(";")});
    server.on(113).reply({"&&"});
    server.on(861).reply({"x"});
    gAdgangsnr = 0;
    open();
    type("txtNotandi", "jon");
    type("txtPasswd", "pw");
    QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
    // Asks for at least one box and looks at the first, leaving open what follows the overflow.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, "Villa: 6 Overflow");
    EXPECT_EQ(server.requestCodes(), (QList<int>{111, 113, 861}));
}

TEST_F(Login, FailedLoginRequestReadsNoLine)
{
    // The line would be a valid login for user 5; the SQL error must keep it from being read, so
    // gAdgangsnr stays 0.
    server.on(111).sql(-255).reply({"tengdur;5;"});
    open();
    type("txtNotandi", "jon");
    type("txtPasswd", "pw");
    QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
    EXPECT_EQ(server.requestCodes(), QList<int>{111});
    EXPECT_EQ(gAdgangsnr, 0);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Rangt notandanafn eða leyniorð");
}

TEST_F(Login, MissingNameOrASemicolonIsRefusedBeforeAnyRequest)
{
    // The semicolon parts the fields of the request. "jon;x" with "pw" would go out as
    // "jon;x;pw;", and the server would take "x" for the password.
    const struct
    {
        const char *name;
        const char *password;
        const char *text;
    } cases[] = {
        {"", "pw", "Vantar notandanafn"},
        {"   ", "pw", "Vantar notandanafn"},
        {"jon;x", "pw", "Reitur „Notandi“ inniheldur óleyfilegt tákn"},
        {"jon", "pw;1234", "Reitur „Aðgangsorð“ inniheldur óleyfilegt tákn"},
    };
    for (const auto &c : cases) {
        boxes.clear();
        open();
        type("txtNotandi", QString::fromUtf8(c.name));
        type("txtPasswd", QString::fromUtf8(c.password));
        QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.text)}) << c.name << "/" << c.password;
        EXPECT_TRUE(window->isVisible());
    }
    // The log is not cleared between the cases, so this covers the four of them.
    EXPECT_TRUE(server.requests().isEmpty());
    // The service refuses it too, whoever calls it.
    EXPECT_FALSE(SkraInn("a;b", "c"));
    EXPECT_FALSE(SkraInn("a", "b;c"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Login, CancelClosesWithoutARequestAndLeavesTheAnswer)
{
    // A known value, to show that cancelling doesn't touch it; a caller looking for 6 sees no
    // login.
    gBodSvar = 2;
    open();
    type("txtNotandi", "jon");
    QTest::mouseClick(button("butAdg_2"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(gBodSvar, 2);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Login, NameFieldSetsTheUserNameWhenItLosesTheFocus)
{
    open();
    type("txtNotandi", "  anna ");
    // Tab takes the focus away, and that stores the name with the blanks around it trimmed.
    QTest::keyClick(field("txtNotandi"), Qt::Key_Tab);
    EXPECT_EQ(gNotandi, "anna");
    EXPECT_TRUE(field("txtPasswd")->hasFocus());
    field("txtNotandi")->setFocus();
    field("txtNotandi")->clear();
    type("txtNotandi", "   ");
    field("txtPasswd")->setFocus();
    EXPECT_EQ(gNotandi, "anna"); // a blank name leaves it
}

TEST_F(Login, PasswordNeverReachesTheStatusLineOrTheDebugLog)
{
    gRofiDebug = -1;
    StatusRecorder status;
    // The hooks are handed over as a plain pointer to a local object, so they must be taken back
    // before the test ends.
    korvall::setMainWindowHooks(&status);
    server.on(111).reply({"tengdur;12;"});
    server.on(113).reply({"&&"});
    server.on(861).reply({"x"});
    open();
    type("txtNotandi", "jon");
    type("txtPasswd", "Leyndarmál9");
    QTest::keyClick(field("txtPasswd"), Qt::Key_Return);
    korvall::setMainWindowHooks(nullptr);
    // The request is shown with stars in place of the password. Finding this line also proves that
    // the status texts were being recorded.
    EXPECT_TRUE(status.texts.contains("111:jon;*****;")) << status.texts.join('|').toStdString();
    // Searches for the part before "á": the log is read as raw bytes further down, where that
    // letter depends on the code page, while "Leyndarm" is the same in both.
    for (const QString &t : status.texts)
        EXPECT_FALSE(t.contains("Leyndarm")) << t.toStdString();
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // These two lines prove that the log was being written, without which the missing password
    // would mean nothing.
    EXPECT_TRUE(text.contains("load frmAdg"));
    EXPECT_TRUE(text.contains("unload frmAdg"));
    EXPECT_FALSE(text.contains("Leyndarm"));
}

TEST_F(Login, SwitchToAKnownNumberReplacesUserRightsAndGroup)
{
    gNotandi = "jon";
    gNotandanr = 12;
    gAdgangsnr = 12;
    // A right of the former user that the new one lacks; it must be 0 afterwards, not merely be
    // left as it was.
    Notandarettindi.TEIKN = -1;
    // The blanks around the name are there to be trimmed before userNameShown sends it on.
    server.on(291, "1234;anna;;anna;").reply({" Anna Jónsdóttir "});
    server.on(114, "1234;KORVALL;GJALDTAKA;L;0;").result(1);
    // The right asked for as BREYTA_LOD is stored in the field BREYTA_LFLOD, which is checked
    // below.
    server.on(114, "1234;KORVALL;BREYTA_LOD;L;0;").result(1);
    // The other rights are answered with 0. In a switch they are asked for one at a time with 114,
    // not fetched as a list with 113 as in a login.
    server.on(114).result(0);
    server.on(861, "1234;").reply({"Zuzeradura"});
    open(frmAdg::Mode::Switch);
    QSignalSpy name(window.get(), &frmAdg::userNameShown);
    QSignalSpy number(window.get(), &frmAdg::userNumberShown);
    QSignalSpy switched(window.get(), &frmAdg::actingUserSwitched);
    type("txtNotandi", "anna");
    QTest::keyClick(field("txtNotandi"), Qt::Key_Return);
    type("txtPasswd", "1234");
    QTest::keyClick(field("txtPasswd"), Qt::Key_Return);

    const QStringList lines = server.requestLines();
    // One request for the name, 17 for the rights and two for the group, which is asked for twice:
    // indexes 0, 1 to 17, and 18 to 19.
    ASSERT_EQ(lines.size(), 1 + 17 + 2);
    EXPECT_EQ(lines[0], "291\t1\t1234;anna;;anna;"); // gNotandi was set when the name field was left
    EXPECT_EQ(lines[1], "114\t0\t1234;KORVALL;STADFESTA_STOFNHLUTA;L;0;");
    EXPECT_EQ(lines[11], "114\t0\t1234;KORVALL;BREYTA_LOD;L;0;");
    EXPECT_EQ(lines[17], "114\t0\t1234;KORVALL;TEIKN;L;0;");
    EXPECT_EQ(lines[18], "861\t1\t1234;");
    EXPECT_EQ(lines[19], "861\t1\t1234;");
    EXPECT_EQ(gNotandanr, 1234);
    // gAdgangsnr keeps the number of the one who logged in, while gNotandanr follows the acting
    // user.
    EXPECT_EQ(gAdgangsnr, 12);
    EXPECT_EQ(gNotandi, "anna");
    EXPECT_EQ(Notandarettindi.TEIKN, 0);
    EXPECT_EQ(Notandarettindi.GJALDTAKA, -1);
    EXPECT_EQ(Notandarettindi.BREYTA_LFLOD, -1);
    EXPECT_EQ(gZuzeraduraui, -1);
    ASSERT_EQ(name.size(), 1);
    EXPECT_EQ(name[0][0].toString(), "Anna Jónsdóttir");
    ASSERT_EQ(number.size(), 1);
    EXPECT_EQ(number[0][0].toInt(), 1234);
    EXPECT_EQ(switched.size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Login, SwitchToAnUnknownNumberKeepsThePreviousActingUserWhole)
{
    gNotandi = "jon";
    gNotandanr = 12;
    gZuzeraduraui = -1;
    Notandarettindi.TEIKN = -1;
    server.on(291).sql(100);
    open(frmAdg::Mode::Switch);
    QSignalSpy name(window.get(), &frmAdg::userNameShown);
    QSignalSpy number(window.get(), &frmAdg::userNumberShown);
    type("txtNotandi", "x");
    type("txtPasswd", "999");
    QTest::mouseClick(button("butAdg_0"), Qt::LeftButton);
    // Leaving the name field for the button made it the user name of the request.
    EXPECT_EQ(server.requestLines(), QStringList{"291\t1\t999;x;;x;"});
    EXPECT_EQ(gNotandanr, 12);
    // The typed name had already replaced gNotandi, as the request shows, so it must have been put
    // back.
    EXPECT_EQ(gNotandi, "jon");
    EXPECT_EQ(gZuzeraduraui, -1);
    EXPECT_EQ(Notandarettindi.TEIKN, -1);
    EXPECT_EQ(name.size(), 0);
    EXPECT_EQ(number.size(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{"Notandi fannst ekki"});
    // An unknown number closes the window; an entry that is no valid number, as in the next test,
    // leaves it open for another try.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Login, SwitchNeedsAWholeUserNumberAndNoSemicolon)
{
    gNotandanr = 12;
    // 40000 is a whole number and still refused, so the entry has an upper bound as well as a
    // form.
    for (const char *entry : {"abc", "12.5", "40000", "", "1;2"}) {
        boxes.clear();
        open(frmAdg::Mode::Switch);
        type("txtNotandi", "anna");
        type("txtPasswd", QString::fromLatin1(entry));
        QTest::mouseClick(button("butAdg_0"), Qt::LeftButton);
        EXPECT_EQ(boxes.count(), 1) << entry;
        EXPECT_TRUE(window->isVisible()) << entry;
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(gNotandanr, 12);
}

TEST(Splash, ShowsTitleVersionAndTheProgressLabelStartUpWrites)
{
    const QString oldVersion = QCoreApplication::applicationVersion();
    // The version is read while the window is being built, so it is set just before and put back
    // right after; it belongs to the whole process.
    QCoreApplication::setApplicationVersion("2.7.3");
    frmSplash splash;
    QCoreApplication::setApplicationVersion(oldVersion);
    auto label = [&](const char *name) { return splash.findChild<QLabel *>(name); };
    EXPECT_EQ(label("lblProductName")->text(), korvall::programTitle());
    EXPECT_EQ(label("lblVersion")->text(), "Útgáfa 2.7.3");
    EXPECT_EQ(label("lblPlatform")->text(), "Windows útgáfa");
    for (const char *n : {"lblCompanyProduct", "lblLicenseTo", "lblCompany"})
        EXPECT_EQ(label(n)->text(), "Hvelvang") << n;
    EXPECT_EQ(label("labLf")->text(), "Útg. 1.0 Hvelvang");
    EXPECT_TRUE(label("labLf")->isHidden());
    EXPECT_EQ(label("LabBeta")->text(), "Beta útg. til prófunar á UDO-grunni.");
    EXPECT_TRUE(label("LabBeta")->isHidden());
    EXPECT_NE(label("imgLogo"), nullptr);
    EXPECT_EQ(splash.lblWarning(), label("lblWarning"));
    EXPECT_EQ(splash.labLf(), label("labLf"));
    // The text is set before the check for cut texts, so that the label is measured with what
    // start-up writes into it.
    splash.lblWarning()->setText("Opna tengingu og stilli á dulkóðun");
    splash.show();
    korvall::test::expectNothingCut(&splash);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.lblWarning()->text(), "Opna tengingu og stilli á dulkóðun");
}

// Leaving the name field names the user at once; a switch that does not happen must
// give the acting user's name back, however the window is left.
TEST_F(Login, SwitchThatDoesNotHappenLeavesTheActingUsersName)
{
    const struct
    {
        // How the window is left; "none" means that nothing is pressed, because the failed switch
        // closes it by itself.
        const char *how;
        const char *number; // typed into the user-number field
        bool pressSwitch;   // "&Skipta" pressed before the window is left
        QStringList requests;
    } cases[] = {
        {"cancel", "1234", false, {}},
        {"escape", "1234", false, {}},
        {"close", "1234", false, {}},
        {"cancel", "12.5", true, {}},                       // refused: no whole number
        {"none", "999", true, {"291\t1\t999;anna;;anna;"}}, // refused: the server knows no such user
    };
    for (const auto &c : cases) {
        // Set anew in each case, so a name left wrong by one case can't carry over to the next.
        gNotandi = "jon";
        gNotandanr = 12;
        Notandarettindi.TEIKN = -1;
        server.clearRules();
        server.clearLog();
        server.on(291).sql(100);
        boxes.clear();
        open(frmAdg::Mode::Switch);
        type("txtNotandi", "anna");
        QTest::keyClick(field("txtNotandi"), Qt::Key_Tab);
        // Makes sure that the typed name did take hold; otherwise finding "jon" at the end would
        // prove nothing.
        ASSERT_EQ(gNotandi, "anna") << c.how << c.number;
        type("txtPasswd", c.number);
        // "12.5" is refused with a box and the window stays, so cancel has to close it. "999"
        // reaches the server, which knows no such user, and the window is gone after its box.
        if (c.pressSwitch)
            QTest::mouseClick(button("butAdg_0"), Qt::LeftButton);
        const QString how = QString::fromLatin1(c.how);
        if (how == "cancel")
            QTest::mouseClick(button("butAdg_2"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(field("txtPasswd"), Qt::Key_Escape);
        else if (how == "close")
            window->close();
        EXPECT_FALSE(window->isVisible()) << c.how << c.number;
        EXPECT_EQ(gNotandi, "jon") << c.how << c.number;
        EXPECT_EQ(gNotandanr, 12) << c.how << c.number;
        EXPECT_EQ(Notandarettindi.TEIKN, -1) << c.how << c.number;
        EXPECT_EQ(server.requestLines(), c.requests) << c.how << c.number;
        EXPECT_EQ(boxes.count(), c.pressSwitch ? 1 : 0) << c.how << c.number;
    }
}

// A long answer is cut to the login's line buffer, not taken for a wrong password; a
// link that fails while the answer comes says so, and the program ends.
TEST_F(Login, ALongAnswerIsReadCutAndABrokenLinkIsNoWrongPassword)
{
    // The fields in use take up the first 31 characters and the 1,100 that follow are filler, so a
    // cut in the filler loses nothing the login needs.
    const QString longAnswer = QStringLiteral("tengdur;1234;a;b;Prófunarstofa;") + QString(1100, QLatin1Char('x'));
    server.on(111).reply({longAnswer});
    server.on(113).reply({"&&"});
    server.on(861).reply({"Adrir"});
    open();
    type("txtNotandi", "jon");
    type("txtPasswd", "pw");
    QTest::mouseClick(button("butAdg_3"), Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(gAdgangsnr, 1234);
    EXPECT_EQ(gStofnunNafn, "Prófunarstofa");
    EXPECT_EQ(gBodSvar, 6);
    EXPECT_EQ(server.requestCodes(), (QList<int>{111, 113, 861}));

    const struct
    {
        const char *how;
        // Kept as a function because the rule can only be set after clearRules has run for its
        // case.
        std::function<void()> rule;
        const char *text;
    } failures[] = {
        {"the request fails", [this] { server.on(111).linkFail(QString::fromUtf8("Innskráning ekki í boði")); },
         "Innskráning ekki í boði"},
        {"the link closes before the line", [this] { server.on(111).reply({"tengdur;1;"}).cut(0); }, "lokaði"},
    };
    for (const auto &f : failures) {
        // The link of the login before is still open here or has failed; it is closed if the
        // handle says so, and each case starts on a new one.
        if (gTengi > 0)
            lokaQz(gTengi, gSvarstada);
        openLink();
        server.clearRules();
        server.clearLog();
        boxes.clear();
        // The successful login above left 6 here, which would defeat the check at the end of the
        // loop.
        gBodSvar = 0;
        f.rule();
        open();
        type("txtNotandi", "jon");
        type("txtPasswd", "pw");
        // The exception travels out through the click that set off the login.
        EXPECT_THROW(QTest::mouseClick(button("butAdg_3"), Qt::LeftButton), korvall::ProgramEnded) << f.how;
        // A single box: the wrong-login message must not follow the one about the link.
        ASSERT_EQ(boxes.count(), 1) << f.how << ": " << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(f.text))) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().style, 16) << f.how;
        EXPECT_NE(korvall::lastEndStatus(), 0) << f.how;
        EXPECT_EQ(server.requestCodes(), QList<int>{111}) << f.how;
        EXPECT_NE(gBodSvar, 6) << f.how;
    }
}
