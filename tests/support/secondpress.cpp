#include "secondpress.h"

#include "useraction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace korvall::test {

// What the client's thread keeps of the presses; only that thread reads or writes it
// (the server's thread only posts to it).
struct SecondPress::State : QObject
{
    bool finished = false;
    bool replaying = false;
    // The user's last press.
    int serial = 0;         // counts the presses remembered
    int replayedSerial = 0; // the last one pressed again
    QPointer<QWidget> target;
    bool key = false;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    QPoint pos;
    int keyCode = 0;
    QString text;
    int made = 0;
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
        } else if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (k->isAutoRepeat())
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
        key = isKey;
    }

    // Posted by the server's thread as it takes a request.
    void pressAgain()
    {
        if (finished || serial == 0 || replayedSerial == serial || !korvall::useraction::pressRunning())
            return;
        QWidget *w = target;
        if (!w || !w->isVisible())
            return;
        replayedSerial = serial;
        if (++made == 1)
            pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        replaying = true;
        if (key)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(keyCode), text, modifiers);
        else
            QTest::mouseClick(w, button, modifiers, pos);
        replaying = false;
    }
};

SecondPress::SecondPress(fake::FakeServer &server) : m_server(server), m_state(std::make_shared<State>())
{
    qApp->installEventFilter(m_state.get());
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
}

int SecondPress::made() const
{
    return m_state->made;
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
