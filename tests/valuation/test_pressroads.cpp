// Where a press lands, what the user does after it and whether a wait ran, every road
// of the three: input made with no wait running is taken, the press with it; input a
// wait ran under is refused and told in the wait's words, and then only. A press the
// program does not take (on a window a box holds, which Qt drops; on the program's
// tooltip; one another client's grab takes, as another program's menu closed by it or a
// window manager's move) is no input of the program's: it starts nothing and refuses
// nothing, and what follows it goes where the keyboard is (the box in front answers
// it). The user's clock here is the test's (TimedUser).
#include "valuationunitfixture.h"

#include "boxrunner.h"
#include "fastmynd.h"
#include "frmadg.h"
#include "inputduringwait.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

using korvall::test::TimedUser;
using valuationunit::ValuationUnit;

namespace {

// Where the press lands.
enum class Where {
    AFieldOfTheUnit,       // the unit's type "GjaldFl": the program's press
    TheTooltip,            // the program's tooltip over the unit
    TakenByAGrab,          // another client's grab takes it (a menu closed, a move)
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
    case Where::TakenByAGrab: return "a press another client's grab takes";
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
// under, nor has the login, which the test opens with no request.
bool possible(Where w, Wait wait)
{
    return wait == Wait::None || (w != Where::BehindAQuestion && w != Where::BehindTheLogin);
}

class PressRoads : public ValuationUnit
{
protected:
    // The unit opened, the keyboard in its usage code ("310" selected), nothing told.
    FastMynd *start()
    {
        FastMynd *w = open();
        if (!w)
            return nullptr;
        settle();
        QLineEdit *code = c<QLineEdit>("NotKodi");
        code->setFocus(Qt::MouseFocusReason);
        code->selectAll();
        if (!korvall::test::waitForTheQueue())
            return nullptr;
        SkrifaStodulinu(QString());
        statusTexts.clear();
        server.clearLog();
        return w;
    }
    int toldNotTaken() const
    {
        return int(std::count_if(statusTexts.cbegin(), statusTexts.cend(), [](const QString &t) {
            return t.contains(korvall::useraction::notTakenDuringWait());
        }));
    }
    // The keys of what the user does after the press, to what has the keyboard then.
    static std::vector<TimedUser::Input> keysOf(Then then, Where where, QWidget *w)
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
};

// What a box the road raised was answered, and whether the user's keys answered it.
struct BoxSeen
{
    bool shown = false;
    bool answeredByTheUser = false;
    int result = 0;
};

} // namespace

TEST_F(PressRoads, APressIsTheProgramsOnlyWhereItTookItAndOnlyAWaitRefuses)
{
    server.on(171, QStringLiteral("9;3;")).reply({QString()});
    server.on(171).reply({QStringLiteral("Verslun")});
    QStringList otherwise;
    int roads = 0;
    for (const Where where : {Where::AFieldOfTheUnit, Where::TheTooltip, Where::TakenByAGrab,
                              Where::BehindAMessageBox, Where::BehindAQuestion, Where::BehindTheLogin}) {
        for (const Wait wait : {Wait::None, Wait::Running, Wait::JustAnswered}) {
            if (!possible(where, wait))
                continue;
            for (const Then then : {Then::Typing, Then::Return, Then::Esc, Then::AccessKey}) {
                const QString road = QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(nameOf(where)), QLatin1String(nameOf(then)),
                                              QLatin1String(nameOf(wait)));
                SCOPED_TRACE(road.toStdString());
                ASSERT_TRUE(start());
                ++roads;
                FastMynd *unit = window();
                QLineEdit *code = c<QLineEdit>("NotKodi");
                QLineEdit *type = c<QLineEdit>("GjaldFl");
                QWindow *unitWindow = type->window()->windowHandle();
                const QPoint typeAt = korvall::test::inItsWindow(type);
                if (where == Where::BehindAMessageBox) {
                    // A code the register does not know: the save's read refuses it in a box.
                    code->setText(QStringLiteral("9"));
                    code->setFocus(Qt::MouseFocusReason);
                    ASSERT_TRUE(korvall::test::waitForTheQueue());
                    server.clearLog();
                    statusTexts.clear();
                }
                std::unique_ptr<frmAdg> login;
                if (where == Where::BehindTheLogin) {
                    login = std::make_unique<frmAdg>(unit->window());
                    login->setMode(frmAdg::Mode::Login);
                    login->setWindowModality(Qt::ApplicationModal);
                    login->show();
                    QApplication::setActiveWindow(login.get());
                    login->findChild<QLineEdit *>(QStringLiteral("txtNotandi"))->setFocus();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
                }

                // The inputs: what raises the box or the wait, the press, what follows.
                std::vector<TimedUser::Input> inputs;
                int pressAfter = 0;
                std::vector<int> held;
                int hold = 0;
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
                switch (wait) {
                case Wait::None: pressAfter = inputs.empty() ? 0 : 80; hold = 0; break;
                case Wait::Running: pressAfter = 80; hold = 300; break;
                case Wait::JustAnswered: pressAfter = 140; hold = 100; break;
                }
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
                case Where::TakenByAGrab:
                    break;
                default:
                    press = korvall::test::clickAt(unitWindow, typeAt);
                    break;
                }
                QWidget *keyboard = login ? static_cast<QWidget *>(login.get()) : code;
                std::unique_ptr<TimedUser> user;
                {
                    inputs.push_back({pressAfter, [&press](quint64 made) { press(made); }});
                    for (TimedUser::Input &k : keysOf(then, where, keyboard))
                        inputs.push_back(std::move(k));
                    user = std::make_unique<TimedUser>(server, std::move(inputs));
                    if (where == Where::TakenByAGrab)
                        press = user->pressTakenByAGrab(type);
                }
                if (!held.empty())
                    user->hold(held, hold);
                // A box the road raises waits for the user: the inputs after the one that
                // raised it are made while it stands.
                BoxSeen box;
                const korvall::BoxResponder before = korvall::setBoxResponder([&user, &box](QDialog &shown) {
                    box.shown = true;
                    user->run();
                    (void)QTest::qWaitFor([&shown] { return !shown.isVisible(); }, 300);
                    box.answeredByTheUser = !shown.isVisible();
                    box.result = shown.result();
                });
                const bool ran = user->run();
                korvall::setBoxResponder(before);
                ASSERT_TRUE(ran);
                settle();

                // What the rule asks: the program's own press made while a wait ran is
                // refused and the keys after it with it; what follows a press that is no
                // input of the program's is judged alone: typing on (the keys into the
                // code, Enter, which the unit makes a move) goes on with what the user
                // was doing, a key that presses something is refused; nothing is told
                // where no wait ran.
                const bool underAWait = wait == Wait::Running;
                const bool programs = where == Where::AFieldOfTheUnit;
                const bool typingOn = !isBox(where) && (then == Then::Typing || then == Then::Return);
                const bool taken = !underAWait || (!programs && typingOn);
                QStringList differs;
                const int told = toldNotTaken();
                if (told != (taken ? 0 : 1))
                    differs << QStringLiteral("told %1 times that input was not taken: %2")
                                   .arg(told)
                                   .arg(statusTexts.join(QLatin1Char('/')));
                if (!isBox(where) && unit == window()) {
                    const QString codeWas = wait == Wait::None ? QStringLiteral("310") : QStringLiteral("3");
                    const bool intoType = programs && taken;
                    const bool typed = then == Then::Typing && taken;
                    const QString codeNow = typed && !intoType ? (wait == Wait::None ? QStringLiteral("12")
                                                                                   : codeWas + QStringLiteral("12"))
                                                               : codeWas;
                    const QString typeNow = typed && intoType ? QStringLiteral("412") : QStringLiteral("4");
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
                    else if (taken && where == Where::BehindAQuestion
                             && box.result != (then == Then::Return ? 6 : 7))
                        differs << QStringLiteral("the question answered %1").arg(box.result);
                }
                if (login) {
                    const QString name = login->findChild<QLineEdit *>(QStringLiteral("txtNotandi"))->text();
                    const bool closes = then == Then::Esc || then == Then::AccessKey;
                    if (login->isVisible() == closes)
                        differs << (closes ? QStringLiteral("the login stays") : QStringLiteral("the login closed"));
                    if (then == Then::Typing && name != QStringLiteral("sv"))
                        differs << QStringLiteral("the login's name holds \"%1\"").arg(name);
                    login->hide();
                    login.reset();
                }
                if (!differs.isEmpty())
                    otherwise << road + QStringLiteral(": ") + differs.join(QStringLiteral("; "));
                QToolTip::hideText();
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top != main.get() && top->windowType() != Qt::ToolTip)
                        top->close();
                if (window())
                    FastMynd::unloadWindow();
                settle();
            }
        }
    }
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.size() << " of " << roads << " roads went otherwise:\n"
                                     << otherwise.join(QLatin1Char('\n')).toStdString();
}
