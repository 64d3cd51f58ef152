// What the user makes while a field's read waits on the server is judged by when the user
// made it, against when the read's answer came: the window system's clock stamps each
// input, and the moment the wait ended is read on it. Made before the answer, an input is
// one of the stream made during the wait (typing on taken, a click refused); made after,
// it is the user's own, save that a refusal ends what the user was doing: what the user
// makes on without a pause is refused with it, and told once, until the refusal could
// have been seen: a new try after that is the user's; one refused after the refusal was
// told is told again. The user's clock here is
// the test's (TimedUser): every hold of the reads is tried in simulated time.
#include "unitkeyboardfixture.h"

#include "fastmynd.h"
#include "inputduringwait.h"
#include "inputstream.h"
#include "mainhooks.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"
#include "xkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using korvall::test::TimedUser;

namespace {

const QString kUnit = QStringLiteral("576\t0\t2001234;100200;01;02;03;010203;4455;");
const QString kShares = QStringLiteral(";S-77;12,5;50;05/03/2024;%1;0,5;33,3;");

class InputByItsTime : public valuationunit::UnitKeyboard
{
protected:
    QLineEdit *field(const char *name) const { return c<QLineEdit>(name); }
    // Every kind of press on a real X display, under a window manager or none.
    void pressKindsOnX(bool underAWindowManager);
    // True when each telling changes the line: a try refused while the line already says
    // so is told again in words that count the tries ("… (2)"), never the same words.
    bool tellingsChangeTheLine() const
    {
        for (qsizetype i = 1; i < statusTexts.size(); ++i)
            if (statusTexts[i].contains(korvall::useraction::notTakenDuringWait()) && statusTexts[i] == statusTexts[i - 1])
                return false;
        return true;
    }
    QStringList save()
    {
        server.clearLog();
        korvall::test::windowClick(c<QPushButton>("OkCMD"));
        settle();
        return sent({576});
    }
};

} // namespace

// "3", a click into the type, "12", at a user's pace while the read of "3" is held from 0
// to 400 ms: the code stays "3" whenever the answer comes. Made before the answer, the
// click is refused, and the keys after it, aimed at the type, with it (told once); made
// after, the click is the user's own and the keys go into the type.
TEST_F(InputByItsTime, ThreeAClickIntoTheTypeAndTwelveKeepTheCodeAtEveryHold)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    for (int hold = 0; hold <= 400; hold += 10) {
        SCOPED_TRACE(testing::Message() << "the read held " << hold << " ms");
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *type = field("GjaldFl");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {80, korvall::test::clickOn(type)},
                                {80, korvall::test::typed(code, '1')},
                                {80, korvall::test::typed(code, '2')}});
        user.hold({171, 315}, hold);
        ASSERT_TRUE(user.run());
        const bool clickRefused = user.madeDuringWait()[1];
        EXPECT_EQ(code->text(), QStringLiteral("3"));
        EXPECT_EQ(type->text(), clickRefused ? QStringLiteral("4") : QStringLiteral("412"));
        EXPECT_EQ(toldNotTaken(), clickRefused ? 1 : 0);
        EXPECT_EQ(save(), QStringList{kUnit + "3;Verslun;A;" + (clickRefused ? "4" : "412") + kShares.arg(17)});
    }
}

// "320", a click into "Heimild", "45", a key every 150 ms with each read held 250 ms: the
// click made before the read's answer is refused and the "4" and "5" with it; the code
// stays "320" and "Heimild" "17". Read at once, "45" goes into "Heimild".
TEST_F(InputByItsTime, ThreeTwentyAClickIntoHeimildAndFortyFive)
{
    server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
    for (const int hold : {0, 250}) {
        SCOPED_TRACE(testing::Message() << "each read held " << hold << " ms");
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *heimild = field("HeimTexti");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {150, korvall::test::typed(code, '2')},
                                {150, korvall::test::typed(code, '0')},
                                {150, korvall::test::clickOn(heimild)},
                                {150, korvall::test::typed(code, '4')},
                                {150, korvall::test::typed(code, '5')}});
        user.hold({171, 315}, hold);
        ASSERT_TRUE(user.run());
        EXPECT_EQ(code->text(), QStringLiteral("320"));
        EXPECT_EQ(heimild->text(), hold == 0 ? QStringLiteral("1745") : QStringLiteral("17"));
        EXPECT_EQ(toldNotTaken(), hold == 0 ? 0 : 1);
        EXPECT_EQ(save(), QStringList{kUnit + "320;Sumarhús;A;4" + kShares.arg(hold == 0 ? "1745" : "17")});
    }
}

// A click into the type made while the read of "3" waits is refused and told as the
// answer comes; the user, seeing it, clicks into the type again and types "12". The
// second try is the user's own once the refusal could have been seen (a reaction after it
// was told); made sooner, it is refused with the first and told again ("… (2)"), the line
// changing as the user looks. The first click is made 20 ms before the answer, so that
// the second comes without a pause after it, beside it or on the same spot: a refused
// click leaves no trace, and the window system's double click of the two is none (the
// type's "4" is not selected for the keys to type over).
TEST_F(InputByItsTime, ASecondTryAfterARefusalIsTakenOnceTheRefusalCouldBeSeen)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    constexpr int kHold = 300;
    for (const QPoint aside : {QPoint(12, 0), QPoint()})
    for (const int after : {60, 120, 140, 160, 200, 300, 380}) {
        SCOPED_TRACE(testing::Message() << "the second try " << after << " ms after the answer, "
                                        << (aside.isNull() ? "on the same spot" : "12 px aside"));
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *type = field("GjaldFl");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {kHold - 20, korvall::test::clickOn(type)},
                                {20 + after, korvall::test::clickAt(type->window()->windowHandle(),
                                                                    korvall::test::inItsWindow(type) + aside)},
                                {60, korvall::test::typed(code, '1')},
                                {60, korvall::test::typed(code, '2')}});
        user.hold({171}, kHold);
        ASSERT_TRUE(user.run());
        EXPECT_EQ(user.madeDuringWait(), (std::vector<bool>{false, true, false, false, false}));
        const bool seen = after >= 150;
        EXPECT_EQ(code->text(), QStringLiteral("3"));
        EXPECT_EQ(type->text(), seen ? QStringLiteral("412") : QStringLiteral("4"));
        EXPECT_EQ(toldNotTaken(), seen ? 1 : 2) << statusTexts.join(QLatin1Char('/')).toStdString();
        if (!seen) {
            EXPECT_TRUE(statusTexts.last().endsWith(korvall::useraction::notTakenDuringWait() + QStringLiteral(" (2)")))
                << statusTexts.last().toStdString();
        }
    }
}

// Every refused try is told as a new try, the words counting it, though a read's own
// word took the line in between: a click into the type refused while the read of "3"
// waits, told; the read's word on the line; "1" typed on into the code a second later and
// a blind click into the type while its read waits: refused, told "… (2)". The keys typed
// on after that click are refused with it and are no further try: the line stays "(2)".
TEST_F(InputByItsTime, EveryRefusedTryIsToldAsANewTry)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    server.on(171, QStringLiteral("31;3;")).reply({QStringLiteral("Verslun")});
    ASSERT_TRUE(start());
    QLineEdit *code = field("NotKodi");
    QLineEdit *type = field("GjaldFl");
    TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                            {200, korvall::test::clickOn(type)},
                            {500, [](quint64) { SkrifaStodulinu(QStringLiteral("Verslun")); }},
                            {400, korvall::test::typed(code, '1')},
                            {100, korvall::test::clickOn(type)},
                            {260, korvall::test::typed(code, '2')},
                            {60, korvall::test::typed(code, '5')}});
    user.hold({171}, 300);
    ASSERT_TRUE(user.run());
    EXPECT_EQ(user.madeDuringWait(), (std::vector<bool>{false, true, false, false, true, false, false}));
    EXPECT_EQ(code->text(), QStringLiteral("31"));
    EXPECT_EQ(type->text(), QStringLiteral("4"));
    EXPECT_EQ(toldNotTaken(), 2) << statusTexts.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(statusTexts.last().endsWith(korvall::useraction::notTakenDuringWait() + QStringLiteral(" (2)")))
        << statusTexts.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(tellingsChangeTheLine()) << statusTexts.join(QLatin1Char('/')).toStdString();
}

// The count of tries is of one road: a click into the type refused while the read of "3"
// waits, told; a second, too soon to have seen it, told "(2)"; "1" typed on after it is
// no try of its own. A second later the user clicks into the type again and is taken:
// a new road. "5" typed there, and a blind click into "Heimild" while the type's read
// waits: refused, and told as the first try of its road, not "(3)".
TEST_F(InputByItsTime, ACountOfTriesStartsAgainWithEachPressTaken)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    ASSERT_TRUE(start());
    QLineEdit *code = field("NotKodi");
    QLineEdit *type = field("GjaldFl");
    QLineEdit *heimild = field("HeimTexti");
    TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                            {200, korvall::test::clickOn(type)},
                            {200, korvall::test::clickAt(type->window()->windowHandle(),
                                                         korvall::test::inItsWindow(type) + QPoint(12, 0))},
                            {60, korvall::test::typed(code, '1')},
                            {1000, korvall::test::clickOn(type)},
                            {100, korvall::test::typed(type, '5')},
                            {80, korvall::test::clickOn(heimild)},
                            {60, korvall::test::typed(type, '7')}});
    user.hold({171, 315}, 300);
    ASSERT_TRUE(user.run());
    EXPECT_EQ(user.madeDuringWait(), (std::vector<bool>{false, true, false, false, false, false, true, true}));
    EXPECT_EQ(code->text(), QStringLiteral("3"));
    EXPECT_EQ(type->text(), QStringLiteral("45"));
    EXPECT_EQ(heimild->text(), QStringLiteral("17"));
    EXPECT_EQ(toldNotTaken(), 3) << statusTexts.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(tellingsChangeTheLine()) << statusTexts.join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(statusTexts.join(QLatin1Char('/')).contains(QStringLiteral("(3)")))
        << statusTexts.join(QLatin1Char('/')).toStdString();
}

// On a busy machine the program takes "3" 150 ms after the user typed it, and its read
// goes out then: the click into "Heimild" and "45" made before it went out were made with
// nothing waiting, and are taken, the keys into "Heimild"; nothing is told, for nothing
// waited as they were made. Keys made after the read went out type on where the click
// took the keyboard.
TEST_F(InputByItsTime, InputMadeBeforeTheReadWentOutIsTaken)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    for (const int pace : {20, 60}) {
        SCOPED_TRACE(testing::Message() << "a key every " << pace << " ms");
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *heimild = field("HeimTexti");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {60, korvall::test::clickOn(heimild)},
                                {pace, korvall::test::typed(code, '4')},
                                {pace, korvall::test::typed(code, '5')}});
        user.hold({171, 315}, 300).takenLate(150);
        ASSERT_TRUE(user.run());
        EXPECT_EQ(code->text(), QStringLiteral("3"));
        EXPECT_EQ(heimild->text(), QStringLiteral("1745"));
        EXPECT_EQ(toldNotTaken(), 0) << statusTexts.join(QLatin1Char('/')).toStdString();
    }
}

// "3" typed into the usage code (its read held 300 ms), a click into the type, "12",
// the click held by a window manager and handed over after the keys: judged in the order
// made, the click made during the read is refused first, and the keys made after it with
// it, though they came before it; the code stays "3", told once. (The same on a real
// display under openbox: ...UnderAWindowManager.)
TEST_F(InputByItsTime, AClickHandedOnLateIsJudgedBeforeTheKeysMadeAfterIt)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    ASSERT_TRUE(start());
    QLineEdit *code = field("NotKodi");
    QLineEdit *type = field("GjaldFl");
    // Made as the window manager takes it; handed over after the keys.
    TimedUser::Act press, click;
    TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                            {80, [&press](quint64 made) { press(made); }},
                            {60, korvall::test::typed(code, '1')},
                            {60, korvall::test::typed(code, '2')},
                            {60, [&click](quint64 made) { click(made); }}});
    std::tie(press, click) = user.clickHeldOn(type);
    user.hold({171}, 300);
    ASSERT_TRUE(user.run());
    EXPECT_EQ(code->text(), QStringLiteral("3"));
    EXPECT_EQ(type->text(), QStringLiteral("4"));
    EXPECT_EQ(toldNotTaken(), 1) << statusTexts.join(QLatin1Char('/')).toStdString();
}

// The valuation unit makes Enter a move from every control, its buttons too: "1" typed
// into the type (its read held 0–300 ms), Tab onto "Staðfesta", then Enter twice, on over
// the buttons after it. Each key made while the read waits goes on with what the user was
// doing: taken, in order; the focus ends where the same keys take it with the read
// answered at once, nothing is pressed, nothing told.
TEST_F(InputByItsTime, EnterOnTheUnitsButtonsIsAMoveWhileAReadWaits)
{
    QString endsOn;
    for (const int hold : {0, 150, 300}) {
        SCOPED_TRACE(testing::Message() << "the read held " << hold << " ms");
        ASSERT_TRUE(start());
        QLineEdit *type = field("GjaldFl");
        type->setFocus(Qt::MouseFocusReason);
        type->selectAll();
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        statusTexts.clear();
        TimedUser user(server, {{0, korvall::test::typed(type, '1')},
                                {60, korvall::test::keyOn(type, Qt::Key_Tab)},
                                {60, korvall::test::keyOn(type, Qt::Key_Return)},
                                {60, korvall::test::keyOn(type, Qt::Key_Return)}});
        user.hold({315}, hold);
        ASSERT_TRUE(user.run());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const QString focus = QApplication::focusWidget()->objectName();
        if (hold == 0)
            endsOn = focus;
        EXPECT_EQ(focus, endsOn);
        EXPECT_NE(focus, QStringLiteral("OkCMD"));
        EXPECT_EQ(type->text(), QStringLiteral("1"));
        EXPECT_EQ(toldNotTaken(), 0) << statusTexts.join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(sent({576}).isEmpty()) << "Staðfesta pressed";
    }
}

// On a busy display the window system answers the moment a read ended late: "3" typed into
// the usage code (its read held 300 ms), a click into the type 20 ms after the answer,
// "12", the display's answer 150 ms late. The click was made after the read, as the
// clock reckons the end without asking: the user's own, the keys go into the type.
TEST_F(InputByItsTime, AClickJustAfterTheAnswerIsTheUsersOwnOnABusyDisplay)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    ASSERT_TRUE(start());
    QLineEdit *code = field("NotKodi");
    QLineEdit *type = field("GjaldFl");
    TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                            {320, korvall::test::clickOn(type)},
                            {60, korvall::test::typed(code, '1')},
                            {60, korvall::test::typed(code, '2')}});
    user.hold({171}, 300).answersLate(150);
    ASSERT_TRUE(user.run());
    EXPECT_EQ(code->text(), QStringLiteral("3"));
    EXPECT_EQ(type->text(), QStringLiteral("412"));
    EXPECT_EQ(toldNotTaken(), 0) << statusTexts.join(QLatin1Char('/')).toStdString();
}

// Every kind of press the user makes while the read of "3" waits, and the keys "12" typed
// on after it, the read's answer falling before the press, between it and the keys, or
// after them: the program's input is what the window system hands its own windows. A
// click into the type (handed over as made, handed on late by a window manager, or held
// down past the keys) made during the read is refused, and the keys with it, told once;
// made after, it is the user's own and the keys go into the type (but for the click
// handed on late: the keys made after it came first, while no wait ran, and are taken
// where the keyboard was, nothing told). A press the program is never handed (on another
// program's window, on the window's frame, a drag begun there) and the wheel are none of
// its input: the keys type on into the code, nothing told.
TEST_F(InputByItsTime, OnlyAPressInTheProgramsWindowIsItsInput)
{
    server.on(171, QStringLiteral("312;3;")).reply({QStringLiteral("Verslun")});
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    server.on(171, QStringLiteral("31;3;")).reply({QStringLiteral("Verslun")});
    enum Kind { InTheWindow, HandedOnLate, HeldDown, OnTheFrame, OnAnotherProgram, ADragFromElsewhere, TheWheel };
    const struct
    {
        const char *name;
        Kind kind;
    } kinds[] = {{"a click in the window", InTheWindow},
                 {"a click a window manager hands on late", HandedOnLate},
                 {"a press held down past the keys", HeldDown},
                 {"a press on the window's frame", OnTheFrame},
                 {"a press on another program's window", OnAnotherProgram},
                 {"a drag begun on another program's window", ADragFromElsewhere},
                 {"the wheel turned over the type", TheWheel}};
    const struct
    {
        const char *name;
        int hold;
    } answers[] = {{"before the press", 40}, {"between the press and the keys", 110}, {"after the keys", 400}};
    for (const auto &kind : kinds) {
        for (const auto &answer : answers) {
            SCOPED_TRACE(testing::Message() << kind.name << ", the answer " << answer.name);
            ASSERT_TRUE(start());
            QLineEdit *code = field("NotKodi");
            QLineEdit *type = field("GjaldFl");
            QWindow *window = type->window()->windowHandle();
            const QPoint at = korvall::test::inItsWindow(type);
            TimedUser::Act press, after = [](quint64) {};
            TimedUser run(server, {{0, korvall::test::typed(code, '3')},
                                   {80, [&press](quint64 made) { press(made); }},
                                   {60, korvall::test::typed(code, '1')},
                                   {60, korvall::test::typed(code, '2')},
                                   {60, [&after](quint64 made) { after(made); }}});
            switch (kind.kind) {
            case InTheWindow:
                press = korvall::test::clickOn(type);
                break;
            case HandedOnLate:
                std::tie(press, after) = run.clickHeldOn(type);
                break;
            case HeldDown:
                press = [window, at](quint64 made) {
                    qt_handleMouseEvent(window, at, window->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                                        QEvent::MouseButtonPress, Qt::NoModifier, int(made));
                };
                after = [window, at](quint64 made) {
                    qt_handleMouseEvent(window, at, window->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                                        QEvent::MouseButtonRelease, Qt::NoModifier, int(made));
                };
                break;
            case OnTheFrame:
            case OnAnotherProgram:
            case ADragFromElsewhere:
                press = run.pressElsewhere();
                break;
            case TheWheel:
                press = [type](quint64 made) {
                    QWheelEvent wheel(QPointF(type->rect().center()), type->mapToGlobal(QPointF(type->rect().center())),
                                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    wheel.setTimestamp(made);
                    QCoreApplication::sendEvent(type, &wheel);
                };
                break;
            }
            run.hold({171, 315}, answer.hold);
            ASSERT_TRUE(run.run());
            const bool programs = kind.kind == InTheWindow || kind.kind == HandedOnLate || kind.kind == HeldDown;
            // A press made while the read waited is refused, with the keys after it. The keys
            // made after a click the window manager still holds, no wait running, are taken
            // where the keyboard is: whether the click comes only the window system tells.
            const bool refused = programs && answer.hold > 80;
            const bool intoTheCode = !programs || (kind.kind == HandedOnLate && !refused);
            EXPECT_EQ(code->text(), intoTheCode ? QStringLiteral("312") : QStringLiteral("3"));
            EXPECT_EQ(type->text(), refused || intoTheCode ? QStringLiteral("4") : QStringLiteral("412"));
            EXPECT_EQ(toldNotTaken(), refused ? 1 : 0) << statusTexts.join(QLatin1Char('/')).toStdString();
        }
    }
}

namespace {

// A burst the user makes on the valuation unit, as the user sees the screen: each input
// with the field it is aimed at (the one the user put the keyboard in last, by Tab,
// Enter or a click) or the press it makes.
struct Made
{
    enum Kind { Character, Move, Click, Press } kind;
    int after = 0;          // ms after the input before it
    QString text;           // a character's; an input method's letter; "@" with AltGr
    const char *field = ""; // aimed at (a character), clicked into (a click)
    enum How { Key, Composed, AltGr, Tab, Enter, Mouse, AccessKey } how = Key;
    bool beside = false;    // a click beside the field's middle: no double click with one there
};

// The fields a burst types into: the usage code and the type and "Heimild" take digits,
// the usage text letters.
bool takesDigits(const char *field)
{
    return qstrcmp(field, "NotTexti") != 0;
}

std::vector<Made> generateBurst(std::mt19937 &random)
{
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const auto gap = [&random] { return std::uniform_int_distribution<int>(20, 250)(random); };
    const QString letters = QStringLiteral("abdeghklmnorstuv");
    const QStringList composedLetters{QStringLiteral("í"), QStringLiteral("á"), QStringLiteral("ú"),
                                      QStringLiteral("é"), QStringLiteral("ó"), QStringLiteral("ý"),
                                      QStringLiteral("Í")};
    const char *const clickable[] = {"NotTexti", "GjaldFl", "HeimTexti"};
    // The digits each number field still holds after what it shows (a usage code up to
    // 999, a type up to 32767 after its "4", an inspector after "17"): a digit past them
    // is no part of the field's number, refused as the field's form, not by its time.
    std::map<QString, int> room{{"NotKodi", 2}, {"GjaldFl", 3}, {"HeimTexti", 7}};
    std::vector<Made> burst;
    const char *aim = "NotKodi";
    burst.push_back({Made::Character, 0, QString(QChar(u'1' + pick(9))), aim});
    const int n = 3 + pick(7);
    for (int i = 0; i < n; ++i) {
        int r = pick(100);
        Made m{Made::Character, gap(), QString(), aim};
        if (takesDigits(aim) && room[QLatin1String(aim)] == 0)
            r = qstrcmp(aim, "NotKodi") == 0 ? 30 : 0; // on to another field
        if (r < 22) {
            const char *to = clickable[pick(3)];
            while (qstrcmp(to, aim) == 0)
                to = clickable[pick(3)];
            m = {Made::Click, m.after, QString(), to, Made::Mouse};
            aim = to;
        } else if (qstrcmp(aim, "NotKodi") == 0 && r < 40) {
            m = {Made::Move, m.after, QString(), "NotTexti", pick(2) ? Made::Tab : Made::Enter};
            aim = "NotTexti";
        } else if (takesDigits(aim)) {
            m.text = QString(QChar(u'0' + pick(10)));
            --room[QLatin1String(aim)];
        } else if (r < 60) {
            m.text = composedLetters[pick(int(composedLetters.size()))];
            m.how = Made::Composed;
        } else if (r < 68) {
            m.text = QStringLiteral("@");
            m.how = Made::AltGr;
        } else {
            m.text = QString(letters[pick(int(letters.size()))]);
        }
        burst.push_back(m);
    }
    // Some bursts end in a press of "Staðfesta": its button clicked, or its access key.
    if (pick(3) == 0)
        burst.push_back({Made::Press, gap(), QString(), "OkCMD", pick(2) ? Made::Mouse : Made::AccessKey});
    return burst;
}

// A refusal and the user's second try: a key into the usage code (its read held hold
// ms), a click into the type while the read waits, a click into it again 150–600 ms after
// the read's answer, the digits typed on, now and then "Staðfesta" after them.
std::vector<Made> generateSecondTry(std::mt19937 &random, int hold)
{
    const auto between = [&random](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    std::vector<Made> burst;
    burst.push_back({Made::Character, 0, QString(QChar(u'1' + between(0, 8))), "NotKodi"});
    const int blind = between(20, std::max(20, hold - 20));
    burst.push_back({Made::Click, blind, QString(), "GjaldFl", Made::Mouse});
    Made again{Made::Click, hold + between(150, 600) - blind, QString(), "GjaldFl", Made::Mouse};
    again.beside = true;
    burst.push_back(again);
    for (int i = between(1, 3); i > 0; --i)
        burst.push_back({Made::Character, between(40, 120), QString(QChar(u'0' + between(0, 9))), "GjaldFl"});
    if (between(0, 1) == 0)
        burst.push_back({Made::Press, between(40, 250), QString(), "OkCMD", between(0, 1) ? Made::Mouse : Made::AccessKey});
    return burst;
}

QString describe(const std::vector<Made> &burst, const std::vector<bool> &during)
{
    QStringList out;
    for (size_t i = 0; i < burst.size(); ++i) {
        const Made &m = burst[i];
        QString s = QStringLiteral("+%1 ").arg(m.after);
        switch (m.kind) {
        case Made::Character: s += QStringLiteral("'%1'→%2").arg(m.text, QLatin1String(m.field)); break;
        case Made::Move: s += m.how == Made::Tab ? QStringLiteral("Tab") : QStringLiteral("Enter"); break;
        case Made::Click:
            s += QStringLiteral("click %1%2").arg(QLatin1String(m.field), m.beside ? QStringLiteral(" (beside)") : QString());
            break;
        case Made::Press: s += m.how == Made::Mouse ? QStringLiteral("click Staðfesta") : QStringLiteral("Alt+S"); break;
        }
        if (i < during.size() && during[i])
            s += QStringLiteral(" (during)");
        out << s;
    }
    return out.join(QStringLiteral(", "));
}

// True when text is a subsequence of of: each of its characters there, in order.
bool inOrderWithin(const QString &text, const QString &of)
{
    qsizetype at = 0;
    for (const QChar c : text) {
        at = of.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

} // namespace

namespace {

// What a run of a burst left: what each field holds (on the screen, or as the press saved
// it) and what was told.
struct Left
{
    QMap<QString, QString> fields;
    QStringList saved; // the 576 the press sent
    int told = 0;      // times the status line said input was not taken
    bool countsUp = true; // each telling changed the line
};

// Counts of the roads the runs took.
struct Roads
{
    int refused = 0;
    int pressesRun = 0;
    int blindPresses = 0;
    int secondTries = 0; // a click after a refusal taken as a new try
    int toldAgain = 0;   // a try refused after the refusal was told
};

// When each input of a run was made and when each read waited, on one clock (ms).
struct Timeline
{
    std::vector<long long> made;
    std::vector<std::pair<long long, long long>> waits; // a read's request and its answer
    long long play = 0;     // how far the clock may be off about a read's coming and answer
    long long toldPlay = 0; // how far off about the moment a refusal was told
    // The moments the status line was seen to tell a refusal, where the test read them: a
    // refusal is told then, not as the answer comes (a busy program tells late).
    std::vector<long long> tellings;
};

// The moment a refusal was told that the answer (or the try) at from brings: the first
// telling seen from then on, where the test read them, else from.
long long toldFrom(const Timeline &t, long long from)
{
    for (const long long told : t.tellings)
        if (told >= from - t.play)
            return told;
    return from;
}

// Whether an input made then was made while a read waited: none within the clock's play
// of a read's coming or its answer. answer: when the program could tell what it refused of it: the answer of
// the last of the waits one after another (a read the queue's input sent as it came in)
// that the one it was made in began.
std::optional<bool> madeWhileWaiting(const Timeline &t, long long made, long long *answer = nullptr)
{
    std::optional<bool> in = false;
    for (size_t i = 0; i < t.waits.size(); ++i) {
        const auto &[from, to] = t.waits[i];
        if (made > from && made < to - t.play) {
            in = true;
            long long end = to;
            for (size_t j = i + 1; j < t.waits.size() && t.waits[j].first <= end + t.play; ++j)
                end = std::max(end, t.waits[j].second);
            if (answer)
                *answer = end;
        } else if (((made >= to - t.play && made <= to + t.play) || (made >= from - t.play && made <= from))
                   && !in.value_or(false)) {
            in = std::nullopt;
        }
    }
    return in;
}

// How long after a refusal was told the user may have answered it (the input rule's
// figure, docs/presses.md).
constexpr long long kSeenAfterMs = 150;

// Judges a run against the user's aim and what the user could see: a click or a press made
// while a read waited is refused and told as the answer comes; what the user makes on
// after it without a pause is refused with it, but a click or press made once the refusal
// could be seen (a reaction after it was told) is a new try, the user's own; one made
// sooner is refused too and told again as it comes.
void judgeRun(const std::vector<Made> &burst, const Timeline &timeline, const Left &left, Roads &roads)
{
    QMap<QString, QString> aimed;
    QMap<QString, QString> lastVisit;
    bool blind = false;       // a click or press made while a read waited
    bool known = true;        // the clock told each judgement apart
    bool pressMade = false;
    bool pressBlind = false;
    bool ended = false;       // what the user is doing was refused
    std::optional<long long> told;
    long long last = 0;
    int retold = 0;           // tries refused after the refusal was told
    // The field the last click went into, when it was taken.
    const char *takenClick = nullptr;
    for (size_t i = 0; i < burst.size(); ++i) {
        const Made &m = burst[i];
        const long long t = timeline.made.at(i);
        const bool paused = i == 0 || t > last + QGuiApplication::styleHints()->keyboardInputInterval();
        last = t;
        const bool gesture = m.kind == Made::Click || m.kind == Made::Press;
        long long answer = 0;
        const std::optional<bool> during = madeWhileWaiting(timeline, t, &answer);
        if (gesture && !during)
            known = false;
        if (during.value_or(false)) {
            if (gesture) {
                blind = true;
                ended = true;
                told = toldFrom(timeline, answer);
            }
        } else {
            if (paused) {
                ended = false;
            } else if (ended && gesture && told) {
                if (t >= *told + kSeenAfterMs + timeline.toldPlay)
                    ended = false;
                else if (t >= *told + kSeenAfterMs - timeline.toldPlay)
                    known = false;
            }
            if (ended && gesture) {
                // Refused again, and told again as it comes.
                ++retold;
                told = toldFrom(timeline, t);
            }
        }
        if (m.kind == Made::Press && (ended || during.value_or(false)))
            pressBlind = true;
        if (m.kind == Made::Click)
            takenClick = ended || during.value_or(false) ? nullptr : m.field;
        if (m.kind == Made::Character) {
            aimed[QLatin1String(m.field)] += m.text;
            lastVisit[QLatin1String(m.field)] += m.text;
            continue;
        }
        if (m.kind == Made::Move || m.kind == Made::Click)
            lastVisit[QLatin1String(m.field)].clear();
        pressMade = pressMade || m.kind == Made::Press;
    }
    EXPECT_TRUE(left.countsUp) << "told the same words again";
    if (blind) {
        EXPECT_GE(left.told, 1) << "a click or press made during the wait was not told";
    }
    if (known && retold > 0) {
        EXPECT_GE(left.told, 2) << "a try refused after the refusal was told was not told again";
    }
    if (pressMade && pressBlind && known) {
        EXPECT_TRUE(left.saved.isEmpty()) << "a press made blind ran: " << left.saved.join(' ').toStdString();
    }
    // Each field: what stood in it before (or what the usage code's read wrote into the
    // text), then characters aimed at it, in order.
    const QMap<QString, QStringList> before{{"NotKodi", {QString()}},
                                            {"NotTexti", {QString(), QStringLiteral("Verslun")}},
                                            {"GjaldFl", {QStringLiteral("4")}},
                                            {"HeimTexti", {QStringLiteral("17")}}};
    for (auto f = before.cbegin(); f != before.cend(); ++f) {
        const QString text = left.fields.value(f.key());
        const bool fits = std::any_of(f.value().cbegin(), f.value().cend(), [&](const QString &b) {
            return text.startsWith(b) && inOrderWithin(text.mid(b.size()), aimed[f.key()]);
        });
        EXPECT_TRUE(fits) << f.key().toStdString() << " holds \"" << text.toStdString() << "\"; aimed at it: \""
                          << aimed[f.key()].toStdString() << "\"";
        // Nothing refused, or the last click a new try taken: every character aimed at the
        // field since is in it.
        if (left.told == 0 || (known && takenClick && f.key() == QLatin1String(takenClick))) {
            EXPECT_TRUE(text.endsWith(lastVisit[f.key()]))
                << f.key().toStdString() << " holds \"" << text.toStdString() << "\" without \""
                << lastVisit[f.key()].toStdString() << "\", told " << left.told;
        }
    }
    EXPECT_TRUE(left.fields.value("NotKodi").startsWith(burst.front().text)) << "the first key, made before any wait";
    if (pressMade && known && (left.told == 0 || !pressBlind)) {
        EXPECT_FALSE(left.saved.isEmpty()) << "the press made having seen the screen did not run";
    }
    roads.refused += left.told > 0;
    roads.pressesRun += !left.saved.isEmpty();
    roads.blindPresses += pressBlind && known && pressMade;
    roads.secondTries += known && blind && retold == 0 && takenClick != nullptr;
    roads.toldAgain += known && retold > 0;
}

// The reads' hold of a run: mostly an answer that falls inside the burst, now and then one
// after it.
int holdFor(const std::vector<Made> &burst, std::mt19937 &random)
{
    int length = 0;
    for (const Made &m : burst)
        length += m.after;
    return std::uniform_int_distribution<int>(0, random() % 4 == 0 ? 2000 : length + 100)(random);
}

// A run's burst and the reads' hold: every third a refusal and the user's second try.
std::pair<std::vector<Made>, int> burstFor(int run, std::mt19937 &random)
{
    if (run % 3 == 2) {
        const int hold = std::uniform_int_distribution<int>(100, 800)(random);
        return {generateSecondTry(random, hold), hold};
    }
    std::vector<Made> burst = generateBurst(random);
    const int hold = holdFor(burst, random);
    return {std::move(burst), hold};
}

// Where in its field a click falls: its middle, or beside it.
QPoint besideBy(const Made &m)
{
    return m.beside ? QPoint(12, 0) : QPoint();
}

} // namespace

// What the run left in the window, or in the save of its press.
#define LEFT_OF_THE_RUN(open)                                                                                          \
    [&] {                                                                                                              \
        Left left;                                                                                                     \
        left.saved = sent({576});                                                                                      \
        left.told = toldNotTaken();                                                                                    \
        left.countsUp = tellingsChangeTheLine();                                                                             \
        if (!left.saved.isEmpty()) {                                                                                   \
            const QStringList f = left.saved.last().section(QLatin1Char('\t'), 2).split(QLatin1Char(';'));             \
            left.fields = {{"NotKodi", f.value(7)}, {"NotTexti", f.value(8)}, {"GjaldFl", f.value(10)},               \
                           {"HeimTexti", f.value(15)}};                                                                \
        } else if (open) {                                                                                             \
            for (const char *name : {"NotKodi", "NotTexti", "GjaldFl", "HeimTexti"})                                   \
                left.fields[QLatin1String(name)] = field(name)->text();                                                \
        }                                                                                                              \
        return left;                                                                                                   \
    }()

// Bursts of keys, letters a dead key composes, AltGr letters, Tab and Enter, clicks into
// fields and a press of "Staðfesta" (its button or its access key), at 20–250 ms an
// input, while the reads of the usage code and the type, made as they are typed, are
// held 0–2,000 ms so that their answers fall before, inside and after the burst. Each run
// is judged against the user's aim, the field each input was aimed at as the user saw the
// screen: every character in a field was aimed at it, in order; an input refused is told,
// and a try refused after the refusal was told is told again, counting; a press made
// blind (during a wait, or after a click the wait held, before the refusal could be seen)
// never runs, one made having seen the screen runs; with nothing told, every character
// aimed at a field is in it. Every third run is a refusal and the user's second try,
// 150–600 ms after the read's answer.
TEST_F(InputByItsTime, BurstsLandWhereTheUserAimedThem)
{
    server.on(171).reply({QStringLiteral("Verslun")});
    constexpr int kRuns = 300;
    Roads roads;
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        std::mt19937 random(run);
        const auto [burst, hold] = burstFor(run, random);
        ASSERT_TRUE(start());
        FastMynd *w = window();
        QWidget *keyboard = field("NotKodi");
        std::vector<TimedUser::Input> inputs;
        for (const Made &m : burst) {
            TimedUser::Act act;
            switch (m.how) {
            case Made::Key: act = korvall::test::typed(keyboard, m.text[0]); break;
            case Made::Composed: act = korvall::test::composed(m.text); break;
            case Made::AltGr: act = korvall::test::withAltGr(keyboard, Qt::Key_Q, m.text); break;
            case Made::Tab: act = korvall::test::keyOn(keyboard, Qt::Key_Tab); break;
            case Made::Enter: act = korvall::test::keyOn(keyboard, Qt::Key_Return); break;
            case Made::Mouse: {
                QWidget *to = w->findChild<QWidget *>(QLatin1String(m.field));
                act = korvall::test::clickAt(to->window()->windowHandle(), korvall::test::inItsWindow(to) + besideBy(m));
                break;
            }
            case Made::AccessKey: act = korvall::test::accessKey(keyboard, Qt::Key_S); break;
            }
            inputs.push_back({m.after, act});
        }
        TimedUser user(server, std::move(inputs));
        user.hold({171, 315}, hold);
        const QPointer<FastMynd> open = w;
        ASSERT_TRUE(user.run());
        const std::vector<bool> made = user.madeDuringWait();
        SCOPED_TRACE(testing::Message() << "run " << run << ", reads held " << hold << " ms: "
                                        << describe(burst, made).toStdString());
        settle();
        Timeline timeline;
        for (const quint64 t : user.made())
            timeline.made.push_back((long long)t);
        for (const auto &[from, to] : user.waits())
            timeline.waits.emplace_back((long long)from, (long long)to);
        judgeRun(burst, timeline, LEFT_OF_THE_RUN(open), roads);
        if (open)
            FastMynd::unloadWindow();
        settle();
    }
    // The runs reach every road: refusals, presses taken and presses refused, second tries
    // taken and told again.
    EXPECT_GT(roads.refused, kRuns / 10);
    EXPECT_GT(roads.pressesRun, 5);
    EXPECT_GT(roads.blindPresses, 5);
    EXPECT_GT(roads.secondTries, 5);
    EXPECT_GT(roads.toldAgain, 5);
}

namespace {

// The strokes of an input on the Icelandic keyboard (X's key names).
korvall::test::XKeys::Stroke strokeOf(const Made &m, QWidget *window)
{
    switch (m.how) {
    case Made::Key:
        return {m.text.toStdString()};
    case Made::Composed: {
        const QChar base = QStringLiteral("iauoey")[QStringLiteral("íáúóéý").indexOf(m.text.toLower())];
        if (m.text[0].isUpper())
            return {"dead_acute", "Shift_L", std::string(1, char(base.unicode()))};
        return {"dead_acute", std::string(1, char(base.unicode()))};
    }
    case Made::AltGr:
        return {"ISO_Level3_Shift", "q"};
    case Made::Tab:
        return {"Tab"};
    case Made::Enter:
        return {"Return"};
    case Made::AccessKey:
        return {"Alt_L", "s"};
    case Made::Mouse: {
        QWidget *w = window->findChild<QWidget *>(QLatin1String(m.field));
        const QPoint at = w->mapToGlobal(w->rect().center() + besideBy(m));
        return {"click", std::to_string(at.x()), std::to_string(at.y())};
    }
    }
    return {};
}

} // namespace

// The same bursts on a real X display's keyboard and mouse with the Icelandic layout
// (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere): the X server stamps each input as
// it is made, and the program reads the moments each read's wait began and ended on its
// clock. The reads are really held. The test's own clock is the X server's: each stroke
// is stamped between two readings of its time, each telling on the status line is read
// as it is written, and each input is judged against the waits the program read by the
// stamp it took; one a busy X server stamped too near a wait's beginning or end to tell
// judges nothing, and a run with none of a road is said so.
TEST_F(InputByItsTime, BurstsLandWhereTheUserAimedThemOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    server.on(171).reply({QStringLiteral("Verslun")});
    // Each telling's moment on the X server's clock, and how long its reading took.
    struct Tellings : MainWindowHooks
    {
        korvall::test::XKeys *keys = nullptr;
        MainWindowHooks *before = nullptr;
        std::vector<std::pair<long long, long long>> read;
        void setStatusText(const QString &text) override
        {
            if (text.contains(korvall::useraction::notTakenDuringWait())) {
                const auto [time, took] = keys->timeNow();
                read.emplace_back((long long)time, took);
            }
            before->setStatusText(text);
        }
        void setIdleTimerActive(bool active) override { before->setIdleTimerActive(active); }
    } tellings;
    tellings.keys = keys.get();
    tellings.before = korvall::mainWindowHooks();
    korvall::setMainWindowHooks(&tellings);
    constexpr int kRuns = 18;
    Roads roads;
    int untold = 0;
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        std::mt19937 random(1000 + run);
        const auto [burst, hold] = burstFor(run, random);
        ASSERT_TRUE(start());
        FastMynd *w = window();
        // The keyboard of the display goes to the window the X server gives the focus.
        ASSERT_TRUE(keys->reach(w->window()));
        field("NotKodi")->setFocus(Qt::MouseFocusReason);
        field("NotKodi")->selectAll();
        std::vector<std::pair<int, korvall::test::XKeys::Stroke>> strokes;
        for (const Made &m : burst)
            strokes.emplace_back(m.after + (strokes.empty() ? 100 : 0), strokeOf(m, w));
        server.script().setRequestHook([hold](int code) {
            if (code == 171 || code == 315)
                std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        });
        tellings.read.clear();
        const QPointer<FastMynd> open = w;
        keys->makeAtPace(std::move(strokes));
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 30000));
        QTest::qWait(300); // the last inputs come in from the display
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::pressRunning(); }, 10000));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.script().setRequestHook({});
        // On the X server's clock: each input where its stamp lies (its play the widest of
        // the readings around the strokes), each wait as the program read it.
        Timeline timeline;
        const std::vector<std::pair<quint64, quint64>> stamped = keys->stampedWithin();
        long long widest = 0;
        for (const auto &[lo, hi] : stamped) {
            timeline.made.push_back((long long)(lo + hi) / 2);
            widest = std::max(widest, (long long)(hi - lo));
        }
        for (const korvall::WaitOnTheClock &wait : korvall::waitsOnTheClock())
            if (wait.ended && !korvall::madeBefore(wait.began, stamped.front().first))
                timeline.waits.emplace_back((long long)wait.began, (long long)*wait.ended);
        long long slowestTelling = 0;
        for (const auto &[time, took] : tellings.read) {
            timeline.tellings.push_back(time);
            slowestTelling = std::max(slowestTelling, took);
        }
        timeline.play = widest / 2 + 2;
        timeline.toldPlay = timeline.play + slowestTelling + 2;
        std::vector<bool> shown;
        for (const long long made : timeline.made)
            shown.push_back(madeWhileWaiting(timeline, made).value_or(false));
        SCOPED_TRACE(testing::Message() << "run " << run << ", reads held " << hold << " ms: "
                                        << describe(burst, shown).toStdString());
        settle();
        const Left left = LEFT_OF_THE_RUN(open);
        const int secondTriesBefore = roads.secondTries;
        judgeRun(burst, timeline, left, roads);
        untold += run % 3 == 2 && roads.secondTries == secondTriesBefore;
        if (open)
            FastMynd::unloadWindow();
        settle();
    }
    korvall::setMainWindowHooks(tellings.before);
    // Runs with a refusal and runs with none. A second try taken where the stamps told it
    // apart: a busy X server may stamp every one too near the refusal's telling.
    EXPECT_GT(roads.refused, 0);
    EXPECT_LT(roads.refused, kRuns);
    if (roads.secondTries == 0)
        std::printf("No second try of %d could be told apart from the refusal it followed on this display: the X "
                    "server stamped them too late\n",
                    untold);
}

namespace {

// Whether the stroke at the place given was made during the first wait the program read
// after the first stroke began (the read of "3"), by the stamp the X server gave it
// (stamped: its time before and after each stroke): none where the stamp cannot tell.
std::optional<bool> madeDuringTheRead(const std::vector<std::pair<quint64, quint64>> &stamped, size_t stroke)
{
    for (const korvall::WaitOnTheClock &wait : korvall::waitsOnTheClock()) {
        if (!wait.ended || korvall::madeBefore(wait.began, stamped.front().first))
            continue;
        const auto [lo, hi] = stamped.at(stroke);
        if (!korvall::madeBefore(lo, wait.began) && korvall::madeBefore(hi, *wait.ended))
            return true;
        if (korvall::madeBefore(hi, wait.began) || !korvall::madeBefore(lo, *wait.ended))
            return false;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Under a window manager that grabs each click to move the focus (openbox, on an X
// display; skipped elsewhere), held up as a busy display holds it: "3" typed into the
// usage code (its read held 400 ms), a click into the type, "12". The manager hands the
// click on after the keys; the keys, made after it, are judged after it all the same: the
// click made during the read is refused, and the keys with it; the code stays "3".
TEST_F(InputByItsTime, AClickHandedOnLateIsJudgedBeforeTheKeysMadeAfterItUnderAWindowManager)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    const QByteArray manager = qgetenv("KORVALL_WINDOW_MANAGER_PID");
    if (!keys || manager.isEmpty())
        GTEST_SKIP() << "clicks through a window manager on an X display (tools/run-on-display.py)";
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    for (int run = 0; run < 3 && !HasFailure(); ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        ASSERT_TRUE(start());
        FastMynd *w = window();
        ASSERT_TRUE(keys->reach(w->window()));
        field("NotKodi")->setFocus(Qt::MouseFocusReason);
        field("NotKodi")->selectAll();
        server.script().setRequestHook([](int code) {
            if (code == 171)
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
        });
        QLineEdit *type = field("GjaldFl");
        const QPoint at = type->mapToGlobal(type->rect().center());
        const std::string pid = manager.toStdString();
        keys->makeAtPace({{100, {"3"}},
                          {60, {"SIGSTOP", pid}},
                          {20, {"click", std::to_string(at.x()), std::to_string(at.y())}},
                          {60, {"1"}},
                          {60, {"2"}},
                          {150, {"SIGCONT", pid}}});
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
        QTest::qWait(300);
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::pressRunning(); }, 10000));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.script().setRequestHook({});
        // The click made during the read, by the stamp the X server gave it: a busy machine
        // may take "3" so late that the click was made before the read went out.
        if (madeDuringTheRead(keys->stampedWithin(), 2) != true) {
            std::printf("run %d: the X server stamped the click outside the read's wait; not judged\n", run);
        } else {
            EXPECT_EQ(field("NotKodi")->text(), QStringLiteral("3"));
            EXPECT_EQ(type->text(), QStringLiteral("4"));
            EXPECT_EQ(toldNotTaken(), 1) << statusTexts.join(QLatin1Char('/')).toStdString();
        }
        FastMynd::unloadWindow();
        settle();
    }
}

namespace {

// A second X client beside the program: a window of another program (xev's), away from
// the program's windows, closed with the test.
class AnotherProgramsWindow
{
public:
    AnotherProgramsWindow()
    {
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("240x160+1000+800"),
                                                QStringLiteral("-name"), QStringLiteral("korvall-beside")});
        m_shown = m_process.waitForStarted(5000) && QTest::qWaitFor([] {
                      return QProcess::execute(QStringLiteral("sh"),
                                               {QStringLiteral("-c"), QStringLiteral("xwininfo -name korvall-beside "
                                                                                     "| grep -q IsViewable")}) == 0;
                  }, 10000);
    }
    ~AnotherProgramsWindow()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool shown() const { return m_shown; }
    // A point inside it, on the screen: x and y, as a stroke takes them.
    static std::string x() { return "1100"; }
    static std::string y() { return "880"; }

private:
    QProcess m_process;
    bool m_shown = false;
};

} // namespace

// Every kind of press the user makes on a real display while the read of "3" waits (held
// 400 ms), "12" typed after it: a click into the type and a press held there past the
// keys are the program's, refused with the keys after them (the code stays "3", told
// once); a click on another program's window beside the program, a drag begun there and
// let go over the type, and the wheel turned over the type are not the program's input:
// the keys type on into the code ("312"), nothing told. Under a window manager (openbox)
// also a press on the window's title bar, which is the frame's; there a press on another
// program's window gives it the keyboard, and the keys go there.
void InputByItsTime::pressKindsOnX(bool underAWindowManager)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    const QByteArray manager = qgetenv("KORVALL_WINDOW_MANAGER_PID");
    if (!keys || manager.isEmpty() == underAWindowManager)
        GTEST_SKIP() << "presses on an X display (tools/run-on-display.py)";
    const AnotherProgramsWindow beside;
    ASSERT_TRUE(beside.shown());
    server.on(171).reply({QStringLiteral("Verslun")});
    using Stroke = korvall::test::XKeys::Stroke;
    enum Whose { Programs, NotPrograms, TakesTheKeyboard };
    struct Kind
    {
        const char *name;
        Whose whose;
        std::vector<std::pair<int, Stroke>> press; // made 80 ms into the read
        std::vector<std::pair<int, Stroke>> after; // made after the keys
    };
    for (int k = 0;; ++k) {
        ASSERT_TRUE(start());
        FastMynd *w = window();
        ASSERT_TRUE(keys->reach(w->window()));
        field("NotKodi")->setFocus(Qt::MouseFocusReason);
        field("NotKodi")->selectAll();
        QLineEdit *type = field("GjaldFl");
        const QPoint at = type->mapToGlobal(type->rect().center());
        const std::string x = std::to_string(at.x()), y = std::to_string(at.y());
        const QRect frame = w->window()->frameGeometry();
        const QRect inside = w->window()->geometry();
        const std::string titleX = std::to_string(frame.center().x());
        const std::string titleY = std::to_string(frame.top() + std::max(1, (inside.top() - frame.top()) / 2));
        std::vector<Kind> kinds{
            {"a click into the type", Programs, {{80, {"click", x, y}}}, {}},
            {"a press held in the type past the keys", Programs, {{80, {"press", x, y}}}, {{60, {"release", x, y}}}},
            {"a click on another program's window", underAWindowManager ? TakesTheKeyboard : NotPrograms,
             {{80, {"click", beside.x(), beside.y()}}}, {}},
            {"a drag from another program's window let go over the type",
             underAWindowManager ? TakesTheKeyboard : NotPrograms,
             {{80, {"press", beside.x(), beside.y()}}, {20, {"move", x, y}}}, {{60, {"release", x, y}}}},
            {"the wheel over the type", NotPrograms, {{80, {"wheel", x, y}}}, {}}};
        if (underAWindowManager && inside.top() > frame.top())
            kinds.push_back({"a click on the window's title bar", NotPrograms, {{80, {"click", titleX, titleY}}}, {}});
        if (k >= int(kinds.size())) {
            FastMynd::unloadWindow();
            settle();
            break;
        }
        const Kind &kind = kinds[size_t(k)];
        SCOPED_TRACE(kind.name);
        server.script().setRequestHook([](int code) {
            if (code == 171)
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
        });
        std::vector<std::pair<int, Stroke>> strokes{{100, {"3"}}};
        strokes.insert(strokes.end(), kind.press.begin(), kind.press.end());
        strokes.push_back({60, {"1"}});
        strokes.push_back({60, {"2"}});
        strokes.insert(strokes.end(), kind.after.begin(), kind.after.end());
        keys->makeAtPace(std::move(strokes));
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
        QTest::qWait(300);
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::pressRunning(); }, 10000));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        QTest::qWait(200);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.script().setRequestHook({});
        // The press and the keys made during the read, by the stamps the X server gave them.
        const std::vector<std::pair<quint64, quint64>> stamped = keys->stampedWithin();
        bool during = madeDuringTheRead(stamped, 1) == true;
        for (size_t i = 1 + kind.press.size(); i < 3 + kind.press.size(); ++i)
            during = during && madeDuringTheRead(stamped, i) == true;
        if (!during) {
            std::printf("%s: the X server stamped an input outside the read's wait; not judged\n", kind.name);
        } else {
            EXPECT_EQ(field("NotKodi")->text(), kind.whose == NotPrograms ? QStringLiteral("312") : QStringLiteral("3"));
            EXPECT_EQ(type->text(), QStringLiteral("4"));
            EXPECT_EQ(toldNotTaken(), kind.whose == Programs ? 1 : 0) << statusTexts.join(QLatin1Char('/')).toStdString();
        }
        FastMynd::unloadWindow();
        settle();
    }
}

TEST_F(InputByItsTime, OnlyAPressInTheProgramsWindowIsItsInputOnTheDisplay)
{
    pressKindsOnX(false);
}

TEST_F(InputByItsTime, OnlyAPressInTheProgramsWindowIsItsInputUnderAWindowManager)
{
    pressKindsOnX(true);
}
