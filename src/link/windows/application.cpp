#include "application.h"

#include "boxrunner.h"
#include "presstarget.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QWidget>
#include <QWindow>

namespace korvall {

namespace {

enum class Input { None, Press, Other };

// What the user does: a press begins an action; a release, a move, a wheel turn or a
// drop is handled inside the action it belongs to (a drag runs from a move).
Input inputOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return Input::Press;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
        return Input::Other;
    default:
        return Input::None;
    }
}

// A box (a message, a question, a file or printer choice, a popup list): its presses
// answer the press that raised it. Any other window runs its presses as actions of
// their own.
bool isBox(const QWidget *window)
{
    if (!window)
        return false;
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return true;
    if (window->property(kBoxProperty).toBool())
        return true;
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window)
        || qobject_cast<const QInputDialog *>(window) || qobject_cast<const QProgressDialog *>(window)
        || window->inherits("QColorDialog") || window->inherits("QFontDialog")
        || window->inherits("QAbstractPrintDialog") || window->inherits("QPageSetupDialog");
}

// The top-level window an input goes to. The window system gives it first to the
// window (a QWindow), which hands it on to the widget in it: both are the same
// window's. A shortcut goes to its QShortcut or QAction, in the window of its widget.
const QWidget *windowOf(const QObject *receiver)
{
    if (receiver->isWidgetType())
        return static_cast<const QWidget *>(receiver)->window();
    if (receiver->isWindowType()) {
        const QObject *focus = static_cast<const QWindow *>(receiver)->focusObject();
        return focus && focus->isWidgetType() ? static_cast<const QWidget *>(focus)->window() : nullptr;
    }
    for (const QObject *o = receiver->parent(); o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget *>(o)->window();
    return nullptr;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    useraction::setPressPointer(::showPressPointer);
    // The program lets events run: inside a press, the busy pointer shows.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [] { useraction::eventsRun(); });
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && receiver->isWidgetType()) {
        const auto *w = static_cast<const QWidget *>(receiver);
        if (w->isWindow()) {
            if (type == QEvent::Show)
                useraction::windowShown(w, w->isModal() || w->windowType() == Qt::Popup);
            else
                useraction::windowHidden(w);
        }
        return QApplication::notify(receiver, event);
    }
    const Input input = inputOf(event);
    if (input == Input::None)
        return QApplication::notify(receiver, event);
    if (restOfRefusedPress(event))
        return true;
    // The widget's half of an input the window took: the same press, judged there.
    const bool half = m_atWindow;
    const bool programKey = m_programKey;
    // A close the window system hands a window (the program's own close() of it too)
    // stays the window's own, as it was before the widget takes it.
    const QWidget *window = type == QEvent::Close && receiver->isWindowType() ? nullptr : windowOf(receiver);
    PressInput in;
    in.startsAction = input == Input::Press;
    in.window = window;
    in.intoDialog = qobject_cast<const QDialog *>(window) != nullptr;
    in.intoBox = isBox(window);
    // The user's: what the window system (or a test, as it) delivers, and a shortcut,
    // which the key handling sends from outside any press unless the program's own key
    // press is being handled. Not a close: the program's own close() of a top-level
    // window reaches it from the window system as the close box's does, and must go.
    in.fromUser = in.startsAction && !half && type != QEvent::Close
        && (event->spontaneous() || (type == QEvent::Shortcut && !programKey));
    useraction::notePressTarget(receiver);
    const UserInputScope press(in);
    if (press.refused()) {
        noteRefused(event);
        return true;
    }
    if (type == QEvent::MouseButtonPress)
        m_refusedButtons &= ~static_cast<const QMouseEvent *>(event)->button();
    else if (type == QEvent::KeyPress && !m_refusedKeys.isEmpty())
        m_refusedKeys.removeOne(static_cast<const QKeyEvent *>(event)->key());
    m_atWindow = receiver->isWindowType();
    m_programKey = type == QEvent::KeyPress && !event->spontaneous();
    const bool handled = QApplication::notify(receiver, event);
    m_atWindow = half;
    m_programKey = programKey;
    return handled;
}

void Application::noteRefused(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_refusedButtons |= static_cast<const QMouseEvent *>(event)->button();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!m_refusedKeys.contains(key->key()))
            m_refusedKeys.append(key->key());
        break;
    }
    default:
        break;
    }
}

bool Application::restOfRefusedPress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
        if (!(m_refusedButtons & button))
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            m_refusedButtons &= ~button;
        return true;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (m_refusedKeys.isEmpty() || key->isAutoRepeat())
            return false;
        return m_refusedKeys.removeOne(key->key());
    }
    default:
        return false;
    }
}

} // namespace korvall
