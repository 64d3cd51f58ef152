// Where a press lands, what the user does after it and whether a wait ran, every road
// of the three: input made with no wait running is taken, the press with it; input a
// wait ran under is refused and told in the wait's words, and then only. A press the
// program does not take (on a window a box holds, which Qt drops; on the program's
// tooltip; one another client's grab takes, as another program's menu closed by it or a
// window manager's move) is no input of the program's: it starts nothing and refuses
// nothing, and what follows it goes where the keyboard is (the box in front answers it);
// keys made during a wait before its box came went to the window the box then holds,
// and go nowhere while it stands. A click a window manager holds past the keys made after
// it (a busy display), no wait running, refuses nothing: the keys go where the keyboard
// is, the click where it was aimed when it comes. Offscreen the user's clock is the
// test's (TimedUser);
// on a real X display (…OnTheDisplay, …UnderAWindowManager) the X server stamps each
// input, and whether it was made during a wait is read from the stamps the test saw its
// inputs take, against the moments the program read the waits' beginnings and ends: an
// input a busy X server stamped so late that its stamp cannot be told is said so, and
// its road not judged.
#include "unitkeyboardfixture.h"

#include "boxrunner.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmadg.h"
#include "inputduringwait.h"
#include "inputstream.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"
#include "xkeys.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using korvall::test::TimedUser;
using korvall::test::XKeys;

namespace {

// Where the press lands.
enum class Where {
    AFieldOfTheUnit,       // the unit's type "GjaldFl": the program's press
    TheTooltip,            // the program's tooltip over the unit
    APopupMenu,            // an item of the program's popup menu: the code's own menu's "Select All"
    TakenByAGrab,          // another client's grab takes it: another program's menu it closes
    AWindowManagersMove,   // a window manager's move of the window (Alt and a drag)
    BehindAMessageBox,     // the unit behind the box of a refused save
    BehindAQuestion,       // the unit behind "Eyða matseiningu"
    BehindTheLogin,        // the unit behind the login window
};
// What the user does after it.
enum class Then { Typing, Return, Esc, AccessKey };
// The wait the press was made in.
enum class Wait { None, Running, JustAnswered };

const char *nameOf(Where w)
{
    switch (w) {
    case Where::AFieldOfTheUnit: return "a click into the unit's type";
    case Where::TheTooltip: return "a click on the program's tooltip";
    case Where::APopupMenu: return "a click on \"Select All\" in the code's popup menu";
    case Where::TakenByAGrab: return "a click that closes another program's menu";
    case Where::AWindowManagersMove: return "a window manager's move of the window";
    case Where::BehindAMessageBox: return "a click on the unit behind a message box";
    case Where::BehindAQuestion: return "a click on the unit behind \"Eyða matseiningu\"";
    case Where::BehindTheLogin: return "a click on the unit behind the login";
    }
    return "";
}
const char *nameOf(Then t)
{
    switch (t) {
    case Then::Typing: return "typing";
    case Then::Return: return "Return";
    case Then::Esc: return "Esc";
    case Then::AccessKey: return "an access key";
    }
    return "";
}
const char *nameOf(Wait w)
{
    switch (w) {
    case Wait::None: return "no wait";
    case Wait::Running: return "made while a read waits";
    case Wait::JustAnswered: return "made just after the read's answer";
    }
    return "";
}

bool isBox(Where w)
{
    return w == Where::BehindAMessageBox || w == Where::BehindAQuestion || w == Where::BehindTheLogin;
}

// The roads a user can take: a box raised with no request before it has no wait to run
// under, nor has the login, which the test opens with no request; a message box has no
// field to type into. On the display a tooltip or a popup menu shows only while nothing
// waits (any key or click hides a tooltip, and the program shows nothing during a wait),
// and only a window manager moves a window.
bool possible(Where w, Wait wait, Then then, bool display, bool underAWindowManager)
{
    if (then == Then::Typing && (w == Where::BehindAMessageBox || w == Where::BehindAQuestion))
        return false;
    if (w == Where::AWindowManagersMove && !underAWindowManager)
        return false;
    if (display && (w == Where::TheTooltip || w == Where::APopupMenu) && wait == Wait::Running)
        return false;
    return wait == Wait::None || (w != Where::BehindAQuestion && w != Where::BehindTheLogin);
}

// The code's own popup menu, as the right button opens it beside the field, and its
// "Select All"; the menu closes itself once done.
QMenu *openTheCodesMenu(QLineEdit *code)
{
    QMenu *menu = code->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(code->mapToGlobal(code->rect().bottomLeft()));
    return menu;
}
QAction *selectAllOf(QMenu *menu)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("select-all")
            || a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Select All")))
            return a;
    return nullptr;
}

// What a box the road raised was answered, and whether the user's keys answered it.
struct BoxSeen
{
    bool shown = false;
    bool answeredByTheUser = false;
    int result = 0;
};

class PressRoads : public valuationunit::UnitKeyboard
{
protected:
    // The scene of the road before the user acts: a code the register does not know in
    // the unit (its save's read refuses it in a box), or the login in front of it.
    bool setScene(Where where, Wait wait, std::unique_ptr<frmAdg> &login)
    {
        // The code not selected, as after a click at its end: its menu's "Select All" is
        // there to click (with the whole text selected it is greyed out, and a click on it
        // leaves the menu open). Where a wait runs, the "3" typed over the code leaves it so.
        if (where == Where::APopupMenu && wait == Wait::None)
            c<QLineEdit>("NotKodi")->end(false);
        if (where == Where::BehindAMessageBox) {
            QLineEdit *code = c<QLineEdit>("NotKodi");
            code->setText(QStringLiteral("9"));
            code->setFocus(Qt::MouseFocusReason);
            if (!korvall::test::waitForTheQueue())
                return false;
            server.clearLog();
            statusTexts.clear();
        }
        if (where == Where::BehindTheLogin) {
            login = std::make_unique<frmAdg>(window()->window());
            login->setMode(frmAdg::Mode::Login);
            login->setWindowModality(Qt::ApplicationModal);
            login->show();
            QApplication::setActiveWindow(login.get());
            login->findChild<QLineEdit *>(QStringLiteral("txtNotandi"))->setFocus();
            if (!QTest::qWaitForWindowActive(login.get()))
                return false;
            // What its showing queued has run: the login stays in front.
            QTest::qWait(50);
            QApplication::setActiveWindow(login.get());
            if (!QTest::qWaitFor([&login] { return QGuiApplication::focusWindow() == login->windowHandle(); }, 1000))
                return false;
        }
        return true;
    }
    // What the rule asks of the road, the press made during a wait or not, the keys after
    // it too: the program's own press made while a wait ran is refused and the keys after
    // it with it; what follows a press that is no input of the program's is judged alone:
    // typing on (the keys into the code, Enter, which the unit makes a move) goes on with
    // what the user was doing, a key that presses something is refused; nothing is told
    // where no wait ran. Each difference, in words.
    // keysBeforeThePress: a window manager held the click and handed it on after that many
    // of the keys made after it (a busy display): they went where the keyboard was, the
    // rest where the click took it.
    QStringList judge(Where where, Then then, bool anyWait, bool pressDuring, bool keysDuring, FastMynd *unit,
                      const BoxSeen &box, frmAdg *login, int keysBeforeThePress = 0)
    {
        const bool programs = where == Where::AFieldOfTheUnit || where == Where::APopupMenu;
        // A window manager's move is the window manager's, but Alt, held over it, is a key
        // of the program's: made during a wait, refused, and what follows with it.
        const bool refusedPress = (programs || where == Where::AWindowManagersMove) && pressDuring;
        const bool typingOn = !isBox(where) && (then == Then::Typing || then == Then::Return);
        const bool taken = refusedPress ? false : programs ? true : (!keysDuring || typingOn);
        QStringList differs;
        const int told = toldNotTaken();
        // Keys made during the wait before its box came went to the window the box now
        // holds, and go nowhere while it stands; any told is told once.
        if (told != (taken ? 0 : 1) && !(isBox(where) && keysDuring && told == 0))
            differs << QStringLiteral("told %1 times that input was not taken: %2")
                           .arg(told)
                           .arg(statusTexts.join(QLatin1Char('/')));
        QLineEdit *code = find<QLineEdit>("NotKodi");
        QLineEdit *type = find<QLineEdit>("GjaldFl");
        if (!isBox(where) && unit == window() && code && type) {
            const QString codeWas = anyWait ? QStringLiteral("3") : QStringLiteral("310");
            const QString keys = QStringLiteral("12");
            // The keys the program had before the click into the type came stay in the code.
            const qsizetype intoCode =
                where == Where::AFieldOfTheUnit && taken ? std::min<qsizetype>(keysBeforeThePress, keys.size()) : keys.size();
            const bool typed = then == Then::Typing && taken;
            // "Select All" taken selects the code for the keys to type over.
            const bool overTheCode = !anyWait || (where == Where::APopupMenu && taken);
            const QString codeNow =
                typed && intoCode > 0 ? (overTheCode ? QString() : codeWas) + keys.left(intoCode) : codeWas;
            const QString typeNow = QStringLiteral("4") + (typed ? keys.mid(intoCode) : QString());
            if (code->text() != codeNow || type->text() != typeNow)
                differs << QStringLiteral("the code holds \"%1\", the type \"%2\"; \"%3\", \"%4\" expected")
                               .arg(code->text(), type->text(), codeNow, typeNow);
        }
        if (!isBox(where) && then == Then::AccessKey && taken != !sent({576}).isEmpty())
            differs << (taken ? QStringLiteral("\"Staðfesta\" by its key did not save")
                              : QStringLiteral("\"Staðfesta\" by its key saved"));
        if (where == Where::BehindAMessageBox || where == Where::BehindAQuestion) {
            if (!box.shown)
                differs << QStringLiteral("no box");
            else if (box.answeredByTheUser != taken)
                differs << (taken ? QStringLiteral("the box stood, the user's key not taken")
                                  : QStringLiteral("the box was answered by a key made during the wait"));
            else if (taken && where == Where::BehindAQuestion && box.result != (then == Then::Return ? 6 : 7))
                differs << QStringLiteral("the question answered %1").arg(box.result);
        }
        if (login) {
            const QString name = login->findChild<QLineEdit *>(QStringLiteral("txtNotandi"))->text();
            const bool closes = then == Then::Esc || then == Then::AccessKey;
            if (login->isVisible() == closes)
                differs << (closes ? QStringLiteral("the login stays") : QStringLiteral("the login closed"));
            if (then == Then::Typing && name != QStringLiteral("sv"))
                differs << QStringLiteral("the login's name holds \"%1\"").arg(name);
        }
        return differs;
    }
    // Closes what the road left open: a box, the login, the tooltip, the unit.
    void clearRoad(std::unique_ptr<frmAdg> &login)
    {
        if (login) {
            login->hide();
            login.reset();
        }
        QToolTip::hideText();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main.get() && top->windowType() != Qt::ToolTip)
                top->close();
        if (window())
            FastMynd::unloadWindow();
        settle();
    }
    // The roads on a real X display's keyboard and mouse, under a window manager or none.
    void roadsOnX(bool underAWindowManager);
};

// The keys of what the user does after the press, to what has the keyboard then.
std::vector<TimedUser::Input> keysOf(Then then, Where where, QWidget *w)
{
    switch (then) {
    case Then::Typing:
        if (where == Where::BehindTheLogin)
            return {{60, korvall::test::typed(w, 's')}, {60, korvall::test::typed(w, 'v')}};
        return {{60, korvall::test::typed(w, '1')}, {60, korvall::test::typed(w, '2')}};
    case Then::Return:
        return {{60, korvall::test::keyOn(w, Qt::Key_Return)}};
    case Then::Esc:
        return {{60, korvall::test::keyOn(w, Qt::Key_Escape)}};
    case Then::AccessKey:
        // "&Staðfesta" on the unit, "Í &lagi" on the message box, "&Nei" on the
        // question, "&Hætta" on the login.
        switch (where) {
        case Where::BehindAMessageBox: return {{60, korvall::test::accessKey(w, Qt::Key_L)}};
        case Where::BehindAQuestion: return {{60, korvall::test::accessKey(w, Qt::Key_N)}};
        case Where::BehindTheLogin: return {{60, korvall::test::accessKey(w, Qt::Key_H)}};
        default: return {{60, korvall::test::accessKey(w, Qt::Key_S)}};
        }
    }
    return {};
}

// The same keys on the Icelandic keyboard of the display.
std::vector<XKeys::Stroke> strokesOf(Then then, Where where)
{
    switch (then) {
    case Then::Typing:
        if (where == Where::BehindTheLogin)
            return {{"s"}, {"v"}};
        return {{"1"}, {"2"}};
    case Then::Return:
        return {{"Return"}};
    case Then::Esc:
        return {{"Escape"}};
    case Then::AccessKey:
        switch (where) {
        case Where::BehindAMessageBox: return {{"Alt_L", "l"}};
        case Where::BehindAQuestion: return {{"Alt_L", "n"}};
        case Where::BehindTheLogin: return {{"Alt_L", "h"}};
        default: return {{"Alt_L", "s"}};
        }
    }
    return {};
}

// A road: where the press lands, the wait it was made in, what the user does after it.
struct Road
{
    Where where;
    Wait wait;
    Then then;
    QString name;
};

// Every road the user can take, on the display (under a window manager) or offscreen.
std::vector<Road> everyRoad(bool display, bool underAWindowManager)
{
    std::vector<Road> roads;
    for (const Where where : {Where::AFieldOfTheUnit, Where::TheTooltip, Where::APopupMenu, Where::TakenByAGrab,
                              Where::AWindowManagersMove, Where::BehindAMessageBox, Where::BehindAQuestion,
                              Where::BehindTheLogin})
        for (const Wait wait : {Wait::None, Wait::Running, Wait::JustAnswered})
            for (const Then then : {Then::Typing, Then::Return, Then::Esc, Then::AccessKey})
                if (possible(where, wait, then, display, underAWindowManager))
                    roads.push_back({where, wait, then,
                                     QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(nameOf(where)), QLatin1String(nameOf(then)),
                                              QLatin1String(nameOf(wait)))});
    return roads;
}

} // namespace

TEST_F(PressRoads, APressIsTheProgramsOnlyWhereItTookItAndOnlyAWaitRefuses)
{
    server.on(171, QStringLiteral("9;3;")).reply({QString()});
    server.on(171).reply({QStringLiteral("Verslun")});
    QStringList otherwise;
    int roads = 0;
    // Offscreen a window manager's move is a grab's press as another program's menu's is.
    for (const Road &r : everyRoad(false, false)) {
        const auto &[where, wait, then, road] = r;
        SCOPED_TRACE(road.toStdString());
        ASSERT_TRUE(start());
        ++roads;
        FastMynd *unit = window();
        QLineEdit *code = c<QLineEdit>("NotKodi");
        QLineEdit *type = c<QLineEdit>("GjaldFl");
        QWindow *unitWindow = type->window()->windowHandle();
        const QPoint typeAt = korvall::test::inItsWindow(type);
        std::unique_ptr<frmAdg> login;
        ASSERT_TRUE(setScene(where, wait, login));

        // The inputs: what raises the box or the wait, the press, what follows.
        std::vector<TimedUser::Input> inputs;
        std::vector<int> held;
        switch (where) {
        case Where::BehindAMessageBox:
            inputs.push_back({0, korvall::test::clickOn(c<QPushButton>("OkCMD"))});
            held = {171};
            break;
        case Where::BehindAQuestion:
            inputs.push_back({0, korvall::test::clickOn(c<QPushButton>("DelFasteCMD"))});
            break;
        case Where::BehindTheLogin:
            break;
        default:
            if (wait != Wait::None)
                inputs.push_back({0, korvall::test::typed(code, '3')});
            held = {171, 315};
            break;
        }
        const int pressAfter = wait == Wait::None ? (inputs.empty() ? 0 : 80) : wait == Wait::Running ? 80 : 140;
        const int hold = wait == Wait::None ? 0 : wait == Wait::Running ? 300 : 100;
        TimedUser::Act press;
        switch (where) {
        case Where::AFieldOfTheUnit:
            press = korvall::test::clickOn(type);
            break;
        case Where::TheTooltip:
            press = [type](quint64 made) {
                QToolTip::showText(type->mapToGlobal(type->rect().bottomLeft()), QStringLiteral("Gjaldflokkur"),
                                   type);
                QWidget *tip = nullptr;
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (t->windowType() == Qt::ToolTip && t->isVisible())
                        tip = t;
                if (tip)
                    korvall::test::clickAt(tip->windowHandle(), tip->rect().center())(made);
            };
            break;
        case Where::APopupMenu:
            press = [code](quint64 made) {
                QMenu *menu = openTheCodesMenu(code);
                if (QAction *all = selectAllOf(menu); all && menu->windowHandle())
                    korvall::test::clickAt(menu->windowHandle(), menu->actionGeometry(all).center())(made);
                // The menu closes and the window system gives the unit the keyboard back,
                // as the user's next key waits (offscreen no window is made active again).
                QCoreApplication::processEvents();
                if (!QGuiApplication::focusWindow() && !QApplication::activePopupWidget())
                    QApplication::setActiveWindow(code->window());
            };
            break;
        case Where::TakenByAGrab:
        case Where::AWindowManagersMove:
            break;
        default:
            press = korvall::test::clickAt(unitWindow, typeAt);
            break;
        }
        QWidget *keyboard = login ? static_cast<QWidget *>(login.get()) : code;
        inputs.push_back({pressAfter, [&press](quint64 made) { press(made); }});
        for (TimedUser::Input &k : keysOf(then, where, keyboard))
            inputs.push_back(std::move(k));
        auto user = std::make_unique<TimedUser>(server, std::move(inputs));
        if (where == Where::TakenByAGrab || where == Where::AWindowManagersMove)
            press = user->pressTakenByAGrab(type);
        if (!held.empty())
            user->hold(held, hold);
        // A box the road raises waits for the user: the inputs after the one that
        // raised it are made while it stands.
        BoxSeen box;
        const korvall::BoxResponder before = korvall::setBoxResponder([&user, &box](QDialog &shown) {
            box.shown = true;
            // The box comes to the front; what the user made before that went to
            // the window it now holds.
            (void)QTest::qWaitFor([&shown] { return QGuiApplication::focusWindow() == shown.windowHandle(); },
                                  1000);
            user->run();
            (void)QTest::qWaitFor([&shown] { return !shown.isVisible(); }, 300);
            box.answeredByTheUser = !shown.isVisible();
            box.result = shown.result();
        });
        const bool ran = user->run();
        korvall::setBoxResponder(before);
        ASSERT_TRUE(ran);
        settle();
        const bool during = wait == Wait::Running;
        const QStringList differs = judge(where, then, wait != Wait::None, during, during, unit, box, login.get());
        if (!differs.isEmpty())
            otherwise << road + QStringLiteral(": ") + differs.join(QStringLiteral("; "));
        clearRoad(login);
    }
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.size() << " of " << roads << " roads went otherwise:\n"
                                     << otherwise.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The time of the last key Qt's connection read in from the X server.
class LastKeyRead : public QAbstractNativeEventFilter
{
public:
    LastKeyRead() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~LastKeyRead() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    // True once a key stamped at since or later has been read in, and what came with it
    // has been handled.
    bool readSince(quint64 since) const
    {
        if (!m_read || korvall::madeBefore(*m_read, since))
            return false;
        QCoreApplication::processEvents();
        return true;
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) == XCB_KEY_PRESS || (e->response_type & 0x7f) == XCB_KEY_RELEASE)
            m_read = reinterpret_cast<const xcb_key_press_event_t *>(e)->time;
        return false;
    }

private:
    std::optional<quint64> m_read;
};

// Whether an input stamped between lo and hi (the X server's times before and after it
// was made) was made during one of the program's waits: none when its stamp cannot be
// told apart from a wait's beginning or end.
std::optional<bool> duringAWait(std::pair<quint64, quint64> stamped, const std::vector<korvall::WaitOnTheClock> &waits)
{
    using korvall::madeBefore;
    bool outside = true;
    for (const korvall::WaitOnTheClock &w : waits) {
        if (!w.ended)
            return std::nullopt;
        const bool inside = !madeBefore(stamped.first, w.began) && madeBefore(stamped.second, *w.ended);
        if (inside)
            return true;
        const bool before = madeBefore(stamped.second, w.began);
        const bool after = !madeBefore(stamped.first, *w.ended);
        outside = outside && (before || after);
    }
    if (!outside)
        return std::nullopt;
    return false;
}

} // namespace

void PressRoads::roadsOnX(bool underAWindowManager)
{
    const std::unique_ptr<XKeys> keys = XKeys::open(QStringLiteral("is"));
    const QByteArray manager = qgetenv("KORVALL_WINDOW_MANAGER_PID");
    if (!keys || manager.isEmpty() == underAWindowManager)
        GTEST_SKIP() << "presses on an X display (tools/run-on-display.py)";
    server.on(171, QStringLiteral("9;3;")).reply({QString()});
    server.on(171).reply({QStringLiteral("Verslun")});
    QStringList otherwise, untold;
    int roads = 0;
    for (const Road &r : everyRoad(true, underAWindowManager)) {
        const auto &[where, wait, then, road] = r;
        SCOPED_TRACE(road.toStdString());
        ASSERT_TRUE(start());
        ++roads;
        FastMynd *unit = window();
        ASSERT_TRUE(keys->reach(unit->window()));
        QLineEdit *code = c<QLineEdit>("NotKodi");
        code->setFocus(Qt::MouseFocusReason);
        code->selectAll();
        QLineEdit *type = c<QLineEdit>("GjaldFl");
        std::unique_ptr<frmAdg> login;
        ASSERT_TRUE(setScene(where, wait, login));
        if (login) {
            ASSERT_TRUE(keys->reach(login.get()));
        }
        const auto at = [](QWidget *w) {
            const QPoint p = w->mapToGlobal(w->rect().center());
            return std::pair<std::string, std::string>{std::to_string(p.x()), std::to_string(p.y())};
        };
        const auto [typeX, typeY] = at(type);
        // The reads (or the save's read) held really, as a slow server holds them.
        const int hold = wait == Wait::None ? 0 : wait == Wait::Running ? 600 : 150;
        server.script().setRequestHook([hold](int c) {
            if (c == 171 || c == 315)
                std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        });
        // The tooltip shows as the pointer rests on the type, once nothing waits: its
        // place learned as it first shows, then shown again there after the read.
        QPoint tipAt;
        if (where == Where::TheTooltip) {
            QToolTip::showText(type->mapToGlobal(type->rect().bottomLeft()), QStringLiteral("Gjaldflokkur"),
                               type, QRect(), 20000);
            QWidget *tip = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&tip] {
                    for (QWidget *t : QApplication::topLevelWidgets())
                        if (t->windowType() == Qt::ToolTip && t->isVisible())
                            tip = t;
                    return tip != nullptr;
                },
                2000));
            tipAt = tip->mapToGlobal(tip->rect().center());
            if (wait != Wait::None) {
                QToolTip::hideText();
                QTimer::singleShot(100 + hold + 100, qApp, [type] {
                    QToolTip::showText(type->mapToGlobal(type->rect().bottomLeft()),
                                       QStringLiteral("Gjaldflokkur"), type, QRect(), 20000);
                });
            }
        }
        // The popup menu likewise: opened with the right button once nothing waits, its
        // "Select All" where it first showed.
        if (where == Where::APopupMenu) {
            QPointer<QMenu> menu = openTheCodesMenu(code);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QAction *all = selectAllOf(menu);
            ASSERT_NE(all, nullptr);
            tipAt = menu->mapToGlobal(menu->actionGeometry(all).center());
            if (wait != Wait::None) {
                menu->close();
                QTimer::singleShot(100 + hold + 100, qApp, [code] { openTheCodesMenu(code); });
            }
        }
        std::vector<std::pair<int, XKeys::Stroke>> strokes;
        // What raises the box or the wait.
        int pressAfter = wait == Wait::Running ? 150 : hold + 200;
        if (where == Where::BehindAMessageBox || where == Where::BehindAQuestion) {
            const auto [x, y] = at(c<QPushButton>(where == Where::BehindAMessageBox ? "OkCMD" : "DelFasteCMD"));
            strokes.push_back({100, {"click", x, y}});
            // The box stands in front before the user clicks behind it, unless the
            // click is made while the save's read waits.
            if (wait != Wait::Running)
                pressAfter = hold + 400;
        } else if (!isBox(where) && wait != Wait::None) {
            strokes.push_back({100, {"3"}});
        } else {
            pressAfter = 100;
        }
        // The press (and the stroke whose stamp says when it was made).
        size_t pressStroke = 0;
        switch (where) {
        case Where::TheTooltip:
        case Where::APopupMenu:
            pressStroke = strokes.size();
            strokes.push_back(
                {pressAfter, {"click", std::to_string(tipAt.x()), std::to_string(tipAt.y())}});
            break;
        case Where::TakenByAGrab:
            strokes.push_back({pressAfter - 20, {"grab"}});
            pressStroke = strokes.size();
            strokes.push_back({20, {"click", typeX, typeY}});
            strokes.push_back({0, {"ungrab"}});
            break;
        case Where::AWindowManagersMove: {
            const int x = std::stoi(typeX), y = std::stoi(typeY);
            pressStroke = strokes.size();
            strokes.push_back({pressAfter - 20, {"down", "Alt_L"}});
            strokes.push_back({20, {"press", typeX, typeY}});
            strokes.push_back({20, {"move", std::to_string(x + 20), std::to_string(y + 10)}});
            strokes.push_back({20, {"release", std::to_string(x + 20), std::to_string(y + 10)}});
            strokes.push_back({0, {"up", "Alt_L"}});
            break;
        }
        default:
            pressStroke = strokes.size();
            strokes.push_back({pressAfter, {"click", typeX, typeY}});
            break;
        }
        const size_t firstKey = strokes.size();
        bool firstKeyStroke = true;
        for (XKeys::Stroke &s : strokesOf(then, where)) {
            strokes.push_back({firstKeyStroke ? 80 : 60, std::move(s)});
            firstKeyStroke = false;
        }
        // A box left standing (its keys refused) is closed once the user is done and
        // the program has read in the last key and handled what it read.
        BoxSeen box;
        const korvall::BoxResponder before = korvall::setBoxResponder({});
        bool closedByTheTest = false;
        QTimer closer;
        closer.setSingleShot(true);
        const LastKeyRead lastKey;
        QObject::connect(&closer, &QTimer::timeout, qApp, [&keys, &closer, &closedByTheTest, &lastKey] {
            if (!keys->done()) {
                closer.start(200);
                return;
            }
            const quint64 lastStroke = keys->stampedWithin().back().first;
            if (!lastKey.readSince(lastStroke)) {
                closer.start(100);
                return;
            }
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->property(korvall::kBoxProperty).toBool()) {
                    closedByTheTest = true;
                    dialog->done(0);
                }
            }
        });
        closer.start(500);
        // Which boxes showed, and whether the click came to the tooltip.
        struct Watch : QObject
        {
            BoxSeen *seen = nullptr;
            bool onTheTip = false;
            // The presses and keys the window system handed the program's windows, in the
            // order handed over, each with its stamp.
            std::vector<std::pair<QEvent::Type, quint64>> handed;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->isWidgetType()
                    && static_cast<QWidget *>(o)->property(korvall::kBoxProperty).toBool())
                    seen->shown = true;
                if (e->type() == QEvent::MouseButtonPress && o->isWindowType()
                    && (static_cast<QWindow *>(o)->type() == Qt::ToolTip
                        || static_cast<QWindow *>(o)->type() == Qt::Popup))
                    onTheTip = true;
                if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && o->isWindowType()
                    && e->spontaneous())
                    handed.emplace_back(e->type(), quint64(static_cast<QInputEvent *>(e)->timestamp()));
                return false;
            }
        } watch;
        watch.seen = &box;
        qApp->installEventFilter(&watch);
        keys->makeAtPace(std::move(strokes));
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 20000));
        QTest::qWait(400); // the last inputs come in from the display
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::pressRunning(); }, 10000));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        qApp->removeEventFilter(&watch);
        closer.stop();
        korvall::setBoxResponder(before);
        server.script().setRequestHook({});
        settle();
        box.answeredByTheUser = box.shown && !closedByTheTest;
        box.result = gBodSvar;

        // Whether the press and the keys were made during a wait, by their stamps.
        const std::vector<std::pair<quint64, quint64>> stamped = keys->stampedWithin();
        const std::vector<korvall::WaitOnTheClock> waits =
            wait == Wait::None ? std::vector<korvall::WaitOnTheClock>() : korvall::waitsOnTheClock();
        // The road's wait: the first that began after its first stroke was made. The
        // waits the keys send themselves (the type's read as "12" is typed into it)
        // are typed on through.
        std::vector<korvall::WaitOnTheClock> theseWaits;
        for (const korvall::WaitOnTheClock &w : waits)
            if (theseWaits.empty() && !korvall::madeBefore(w.began, stamped.front().first))
                theseWaits.push_back(w);
        const std::optional<bool> pressDuring = duringAWait(stamped[pressStroke], theseWaits);
        std::optional<bool> keysDuring = false;
        for (size_t i = firstKey; i < stamped.size() && keysDuring; ++i) {
            const std::optional<bool> d = duringAWait(stamped[i], theseWaits);
            keysDuring = d ? std::optional<bool>(*keysDuring || *d) : std::nullopt;
        }
        if (!pressDuring || !keysDuring) {
            untold << road;
        } else if ((where == Where::TheTooltip || where == Where::APopupMenu) && !watch.onTheTip) {
            // Shown too late on a busy machine: the click fell beside it.
            untold << road + QStringLiteral(" (the tooltip or the menu was not up yet)");
        } else {
            // The keys made after the click that were handed over before it.
            int keysBeforeThePress = 0;
            for (const auto &[type, time] : watch.handed) {
                if (type == QEvent::MouseButtonPress && !korvall::madeBefore(time, stamped[pressStroke].first)
                    && !korvall::madeBefore(stamped[pressStroke].second, time))
                    break;
                if (type == QEvent::KeyPress && firstKey < stamped.size()
                    && !korvall::madeBefore(time, stamped[firstKey].first))
                    ++keysBeforeThePress;
            }
            const QStringList differs = judge(where, then, wait != Wait::None, *pressDuring, *keysDuring, unit, box,
                                              login.get(), keysBeforeThePress);
            if (!differs.isEmpty())
                otherwise << road + QStringLiteral(": ") + differs.join(QStringLiteral("; "));
        }
        clearRoad(login);
    }
    if (!untold.isEmpty())
        std::printf("%d of %d roads not judged: the X server stamped an input too late to tell whether a wait "
                    "ran as it was made:\n%s\n",
                    int(untold.size()), roads, qPrintable(untold.join(QLatin1Char('\n'))));
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.size() << " of " << roads << " roads went otherwise:\n"
                                     << otherwise.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PressRoads, APressIsTheProgramsOnlyWhereItTookItOnTheDisplay)
{
    roadsOnX(false);
}

TEST_F(PressRoads, APressIsTheProgramsOnlyWhereItTookItUnderAWindowManager)
{
    roadsOnX(true);
}
