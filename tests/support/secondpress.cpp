#include "secondpress.h"

#include "application.h"
#include "mainhooks.h"
#include "useraction.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace korvall::test {

// What the client's thread keeps of the presses; only that thread reads or writes it
// (the server's thread only posts to it). It also reads the status line's words as
// they are shown.
struct SecondPress::State : QObject, MainWindowHooks
{
    MainWindowHooks *inner = nullptr;
    bool toldNotTaken = false;
    void setStatusText(const QString &text) override
    {
        if (text.contains(korvall::useraction::notTakenDuringWait()))
            toldNotTaken = true;
        if (inner)
            inner->setStatusText(text);
    }
    void setIdleTimerActive(bool active) override
    {
        if (inner)
            inner->setIdleTimerActive(active);
    }

    bool finished = false;
    bool replaying = false;
    // The user's last press.
    int serial = 0;         // counts the presses remembered
    int replayedSerial = 0; // the last one pressed again
    QPointer<QWidget> target;
    // Its window, where the window system addressed the press: what the user did there
    // while the program waited is handed to it even when the press hid it.
    QPointer<QWindow> targetWindow;
    QPoint windowPos;
    bool key = false;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    QPoint pos;
    int keyCode = 0;
    QString text;
    int made = 0;
    int dropped = 0;
    int taken = 0;
    Qt::CursorShape pointer = Qt::ArrowCursor;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The application's filters see only what it dispatches.
        if (replaying && watched == target && (event->type() == QEvent::MouseButtonPress
                                               || event->type() == QEvent::MouseButtonDblClick
                                               || event->type() == QEvent::KeyPress))
            ++taken;
        if (replaying || !event->spontaneous() || !watched->isWidgetType())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(event);
            remember(static_cast<QWidget *>(watched), false);
            button = m->button();
            modifiers = m->modifiers();
            pos = m->position().toPoint();
            windowPos = target->mapTo(target->window(), pos);
        } else if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Typing is no press: keys typed on while the one before them waits are
            // taken after it (docs/presses.md).
            if (k->isAutoRepeat() || korvall::typesOn(k, static_cast<QWidget *>(watched)))
                return false;
            remember(static_cast<QWidget *>(watched), true);
            keyCode = k->key();
            modifiers = k->modifiers();
            text = k->text();
        }
        return false;
    }

    void remember(QWidget *w, bool isKey)
    {
        ++serial;
        target = w;
        targetWindow = w->window()->windowHandle();
        key = isKey;
    }

    // Posted by the server's thread as it takes a request: the program gets it the next
    // time it runs events. Inside the press (it let events run), it is made on the
    // control; after it (the press waited without running events), the window system
    // hands it over from its queue: to the control's window, as the user's comes.
    void pressAgain()
    {
        if (finished || serial == 0 || replayedSerial == serial)
            return;
        QWidget *w = target;
        const bool inPress = korvall::useraction::pressRunning();
        // A click goes to the window the user clicked in; a key to the window that has
        // the keyboard (a modal one blocks the others).
        QWindow *window = targetWindow;
        if (key)
            window = QGuiApplication::modalWindow() ? QGuiApplication::modalWindow() : QGuiApplication::focusWindow();
        if (inPress && (!w || !w->isVisible()))
            return;
        replayedSerial = serial;
        if (++made == 1)
            pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // The window the user pressed in is gone: the window system drops what was
        // addressed to it.
        if (!inPress && !window) {
            ++dropped;
            return;
        }
        replaying = true;
        if (inPress && key)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(keyCode), text, modifiers);
        else if (inPress)
            QTest::mouseClick(w, button, modifiers, pos);
        else if (key)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(keyCode), text, modifiers);
        else
            QTest::mouseClick(window, button, modifiers, windowPos);
        replaying = false;
    }
};

SecondPress::SecondPress(fake::FakeServer &server) : m_server(server), m_state(std::make_shared<State>())
{
    qApp->installEventFilter(m_state.get());
    m_state->inner = korvall::mainWindowHooks();
    korvall::setMainWindowHooks(m_state.get());
    std::weak_ptr<State> weak = m_state;
    m_server.script().setRequestHook([weak](int) {
        if (const std::shared_ptr<State> state = weak.lock())
            QMetaObject::invokeMethod(
                qApp, [state] { state->pressAgain(); }, Qt::QueuedConnection);
    });
}

SecondPress::~SecondPress()
{
    m_server.script().setRequestHook({});
    m_state->finished = true;
    qApp->removeEventFilter(m_state.get());
    korvall::setMainWindowHooks(m_state->inner);
}

int SecondPress::made() const
{
    return m_state->made;
}

int SecondPress::reached() const
{
    return m_state->made - m_state->dropped;
}

bool SecondPress::toldNotTaken() const
{
    return m_state->toldNotTaken;
}

int SecondPress::taken() const
{
    return m_state->taken;
}

Qt::CursorShape SecondPress::pointerThen() const
{
    return m_state->pointer;
}

} // namespace korvall::test
