// One press at a time, for every window without asking: while a press runs and lets
// events run (a processEvents in its handler), a second press of the user's anywhere in
// the program is not taken, but in a box or dialog the running press opened; the
// program's own presses inside it are; the busy pointer shows while the press waits
// and not over a box of its that waits for the user.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "useraction.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

using korvall::Payload;
using korvall::test::LinkTest;

namespace {

constexpr int kFloor = 613; // a write
constexpr int kList = 622;  // a read

// A window with two buttons; the first one's press sends a write, lets events run, and
// sends a read. whileRunning: what its first press does before it lets events run.
class TwoButtons : public QWidget
{
public:
    explicit TwoButtons(std::function<void()> whileRunning = {}) : m_whileRunning(std::move(whileRunning))
    {
        auto *layout = new QVBoxLayout(this);
        first = new QPushButton(QStringLiteral("Staðfesta"), this);
        other = new QPushButton(QStringLiteral("Hætta"), this);
        layout->addWidget(first);
        layout->addWidget(other);
        QObject::connect(first, &QPushButton::clicked, this, [this] {
            ++firstRuns;
            SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
            if (m_whileRunning && firstRuns == 1)
                m_whileRunning();
            QCoreApplication::processEvents();
            SendaBeidni(kList, Payload().key(QStringLiteral("1")), 40);
        });
        QObject::connect(other, &QPushButton::clicked, this, [this] { ++otherRuns; });
        resize(200, 120);
        show();
    }
    QPushButton *first;
    QPushButton *other;
    int firstRuns = 0;
    int otherRuns = 0;

private:
    std::function<void()> m_whileRunning;
};

class OnePress : public LinkTest
{
protected:
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        server.clearLog();
    }
    korvall::test::BoxAnswers boxes;
};

// A click on a button as the window system gives it: to the window first, which hands
// it on to the widget.
void windowClick(QWidget *button)
{
    QWindow *window = button->window()->windowHandle();
    const QPoint at = button->mapTo(button->window(), button->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// The user's second press while the first waits: each way a user presses, into the
// same window or another, is not taken, nor what ends it (its release, a double
// click's second half); the first press runs once, whole. After it, the window takes
// presses again.
TEST_F(OnePress, ASecondPressOfTheUsersIsNotTaken)
{
    TwoButtons elsewhere;
    int shortcuts = 0;
    const struct
    {
        const char *name;
        std::function<void(TwoButtons &)> press;
    } cases[] = {
        {"the same button again", [](TwoButtons &w) { QTest::mouseClick(w.first, Qt::LeftButton); }},
        {"another button", [](TwoButtons &w) { QTest::mouseClick(w.other, Qt::LeftButton); }},
        {"a double click", [](TwoButtons &w) { QTest::mouseDClick(w.other, Qt::LeftButton); }},
        {"a key", [](TwoButtons &w) { QTest::keyClick(w.other, Qt::Key_Space); }},
        {"a shortcut", [](TwoButtons &w) { QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier); }},
        {"a click the window system gives", [](TwoButtons &w) { windowClick(w.other); }},
        {"a key the window system gives", [](TwoButtons &w) {
             QTest::keyClick(w.windowHandle(), Qt::Key_Space);
         }},
        {"a click in another window", [&](TwoButtons &) { QTest::mouseClick(elsewhere.other, Qt::LeftButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TwoButtons *self = nullptr;
        TwoButtons w([&] { QTimer::singleShot(0, [&] { c.press(*self); }); });
        self = &w;
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &w);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
        w.other->setFocus();
        server.clearLog();
        QTest::mouseClick(w.first, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.firstRuns, 1);
        EXPECT_EQ(w.otherRuns, 0);
        EXPECT_EQ(elsewhere.otherRuns, 0);
        EXPECT_EQ(shortcuts, 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(server.requestCodes(), (QList<int>{kFloor, kList}));
        // The press has ended: the window's presses are taken again, whole.
        QTest::mouseClick(w.other, Qt::LeftButton);
        EXPECT_EQ(w.otherRuns, 1);
        QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(shortcuts, 1);
        shortcuts = 0;
    }
}

// A click as the window system gives it is one press: the window's half and the
// widget's are taken together, and a second one inside it is not.
TEST_F(OnePress, AWindowSystemClickIsOnePress)
{
    TwoButtons *self = nullptr;
    TwoButtons w([&] { QTimer::singleShot(0, [&] { windowClick(self->first); }); });
    self = &w;
    windowClick(w.first);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.firstRuns, 1);
    EXPECT_EQ(server.requestCodes(), (QList<int>{kFloor, kList}));
    // A refusal inside it stops the press's writes as a test's click does.
    server.clearLog();
    server.script().refuseNth(korvall::isWriteRequest, 1, 239, 0);
    TwoButtons plain;
    QObject::connect(plain.other, &QPushButton::clicked, [] {
        SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
        SendaBeidni(kFloor, Payload().key(QStringLiteral("2")), 0);
    });
    boxes.clear();
    windowClick(plain.other);
    server.script().refuseNth({}, 0, 0, 0);
    EXPECT_EQ(server.requestCodes(), QList<int>{kFloor});
    EXPECT_EQ(boxes.count(), 1);
}

// What the press does itself is taken: a window it closes, a key it sends; and so is
// the user's press in a dialog or a popup list the press opened. Presses elsewhere
// while that dialog is open are not.
TEST_F(OnePress, ThePressesOwnWindowsTakePresses)
{
    TwoButtons elsewhere;
    int dialogClicks = 0;
    int picked = 0;
    bool closedElsewhere = false;
    TwoButtons w([&] {
        // The program's own: a close of another window, a key sent to a button.
        elsewhere.close();
        closedElsewhere = !elsewhere.isVisible();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(w.other, &press);
        QCoreApplication::sendEvent(w.other, &release);
        // A dialog the press opened: its button takes the user's click; a click
        // beneath it is not taken.
        QDialog dialog;
        auto *ok = new QPushButton(QStringLiteral("Í lagi"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, [&] { ++dialogClicks; });
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::mouseClick(w.first, Qt::LeftButton);
            dialog.accept();
        });
        dialog.exec();
        // A popup list the press opened.
        QMenu menu;
        QAction *item = menu.addAction(QStringLiteral("Velja"));
        QObject::connect(item, &QAction::triggered, [&] { ++picked; });
        QTimer::singleShot(0, [&] {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
            menu.close(); // when the keys did not pick
        });
        menu.exec(w.mapToGlobal(QPoint(10, 10)));
    });
    elsewhere.show();
    QTest::mouseClick(w.first, Qt::LeftButton);
    EXPECT_TRUE(closedElsewhere);
    EXPECT_EQ(w.otherRuns, 1);
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(w.firstRuns, 1);
}

// The busy pointer: shown while the press waits on the server, not over a dialog of
// the press that waits for the user, and put back when the press ends.
TEST_F(OnePress, TheBusyPointerShowsWhileThePressWaits)
{
    const auto pointer = [] {
        const QCursor *c = QApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    QList<Qt::CursorShape> seen;
    TwoButtons w([&] {
        seen << pointer(); // after the press's first request
        QDialog dialog;
        QTimer::singleShot(0, [&] {
            seen << pointer();
            dialog.accept();
        });
        dialog.exec();
        SendaBeidni(kList, Payload().key(QStringLiteral("2")), 40);
        seen << pointer();
    });
    seen << pointer();
    QTest::mouseClick(w.first, Qt::LeftButton);
    seen << pointer();
    EXPECT_EQ(seen, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor,
                                            Qt::ArrowCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A keystroke that waits for nothing leaves the pointer alone.
    QTest::keyClick(w.other, Qt::Key_A);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
