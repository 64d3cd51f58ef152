#include "application.h"

#include "boxrunner.h"
#include "databaseowner.h"
#include "presstarget.h"
#include "pressbykey.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace korvall {

namespace {

enum class Input { None, Press, Other, Offer, Step };

// What the user does: a press begins an action; a release, a move, a wheel turn or a
// drop is handled inside the action it belongs to (a drag runs from a move). A key is
// offered to the shortcuts before it is a press: that offer says where it came from. A
// timer's step is the program's own, no press of the user's.
Input inputOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return Input::Offer;
    case QEvent::Timer:
        return Input::Step;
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

// The top-level widget whose window system window is window.
const QWidget *widgetOfWindow(const QWindow *window)
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// The widget a click the window system hands window goes to: the one under the
// pointer, as the window hands it on.
QWidget *clickedWidget(const QObject *receiver, const QMouseEvent *event)
{
    if (receiver->isWidgetType())
        return const_cast<QWidget *>(static_cast<const QWidget *>(receiver));
    if (!receiver->isWindowType())
        return nullptr;
    if (QWidget *grabber = QWidget::mouseGrabber())
        return grabber;
    QWidget *top = const_cast<QWidget *>(widgetOfWindow(static_cast<const QWindow *>(receiver)));
    if (!top)
        return nullptr;
    QWidget *under = top->childAt(event->position().toPoint());
    return under ? under : top;
}

} // namespace

bool typesOn(const QKeyEvent *key, const QWidget *focus)
{
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (!focus)
        return false;
    const QString text = key->text();
    const bool printable =
        !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
    // A list or grid takes typed text as a move to the row it names (or into its cell);
    // Space there chooses, as on a button.
    if (qobject_cast<const QAbstractItemView *>(focus))
        return printable && key->key() != Qt::Key_Space;
    // Text goes only into a field that takes it.
    if (!focus->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || printable;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    useraction::setPressPointer(::showPressPointer);
    // The program lets events run: inside a press, the busy pointer shows.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [] { useraction::eventsRun(); });
    installEventFilter(new PressByKey(this));
    // Where the user was as a press's request froze the program: what comes in after
    // the wait is judged against it.
    useraction::setWaitBegun([this] {
        m_frozen = m_press;
        m_frozen.focus = QApplication::focusWidget();
    });
}

void Application::notePress(const QObject *receiver, const QEvent *event)
{
    m_press = {};
    m_press.type = event->type();
    if (event->type() == QEvent::KeyPress)
        m_press.typing = typesOn(static_cast<const QKeyEvent *>(event), QApplication::focusWidget());
    else if (event->type() == QEvent::InputMethod)
        m_press.typing = true;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick) {
        const auto *m = static_cast<const QMouseEvent *>(event);
        m_press.target = clickedWidget(receiver, m);
        m_press.button = m->button();
        m_press.time = m->timestamp();
        m_press.at = m->globalPosition().toPoint();
    }
}

bool Application::goesOn(const QObject *receiver, const QEvent *event) const
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Typed on, while a key typed before it waited (the field's own read as it is
        // typed, the row's as the list is walked), into the field the user's keys left
        // the keyboard in. Keys made while a press of another kind waited are no typing
        // on: the user pressed something and did not see what came of it.
        QWidget *focus = QApplication::focusWidget();
        return m_frozen.typing && focus && focus == m_frozen.focus
            && typesOn(static_cast<const QKeyEvent *>(event), focus);
    }
    case QEvent::InputMethod: {
        // An input method's text stands for the keys it was typed with.
        QWidget *focus = QApplication::focusWidget();
        return m_frozen.typing && focus && focus == m_frozen.focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The second half of a double click on what its first half chose: the press the
        // program froze in was that first half, and this one came soon enough after it,
        // near enough, to double it (by the window system's clock, as the window system
        // judges a double click). A click whose action ran as it was released has ended
        // its gesture: pressing again repeats it.
        const auto *m = static_cast<const QMouseEvent *>(event);
        const QStyleHints *hints = QGuiApplication::styleHints();
        const quint64 after = m->timestamp() - m_frozen.time;
        return m_frozen.type == QEvent::MouseButtonPress && m_frozen.target && m->button() == m_frozen.button
            && m->timestamp() >= m_frozen.time && after < quint64(hints->mouseDoubleClickInterval())
            && (m->globalPosition().toPoint() - m_frozen.at).manhattanLength() <= hints->mouseDoubleClickDistance()
            && clickedWidget(receiver, m) == m_frozen.target;
    }
    default:
        return false;
    }
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A window shown takes the database of the window whose event shows it, before its
    // own events run; from then on, whatever this event sends is its receiver's window's.
    if (type == QEvent::Show && receiver->isWidgetType()) {
        const auto *w = static_cast<const QWidget *>(receiver);
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
            windowOpened(w);
    }
    const EventSender sender(receiver);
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
    if (input == Input::Step) {
        if (!useraction::pressRunning())
            return QApplication::notify(receiver, event);
        // A timer's step inside a press (a poll while a box waits) is the program's own.
        const useraction::StepScope step;
        return QApplication::notify(receiver, event);
    }
    if (input == Input::Offer) {
        // One the window system hands over comes to the window before its widget; the
        // shortcut the key may trigger is judged as the key came.
        if (m_offering == 0)
            m_keyThroughWindow = receiver->isWindowType() && event->spontaneous();
        ++m_offering;
        const bool handled = QApplication::notify(receiver, event);
        --m_offering;
        return handled;
    }
    if (restOfRefusedPress(event))
        return true;
    // The widget's half of an input the window took: the same press, judged there.
    const bool half = m_atWindow;
    const bool programKey = m_programKey;
    // A close the window system hands a window (the program's own close() of it too)
    // stays the window's own, as it was before the widget takes it.
    QWidget *window = type == QEvent::Close && receiver->isWindowType() ? nullptr : const_cast<QWidget *>(windowOf(receiver));
    // A close reaches a top-level window's QWindow first, the program's own close() as
    // the close box's: whether the user's would be taken now is read there, before its
    // half runs; the widget's half tells the two apart (the program's comes to the
    // widget as its own, the window system's as the window system's). The user's that
    // may not run now waits until the press it came in has ended.
    const bool closeMayRun = m_closeMayRun;
    if (type == QEvent::Close && receiver->isWindowType())
        m_closeMayRun = useraction::mayTakeUsersPress(widgetOfWindow(static_cast<QWindow *>(receiver)));
    if (type == QEvent::Close && half && !closeMayRun && window && window->isWindow() && event->spontaneous()) {
        event->ignore();
        const bool held = std::any_of(m_heldCloses.cbegin(), m_heldCloses.cend(),
                                      [window](const HeldClose &h) { return h.window == window; });
        // Counted without the window's own half, which is no press of the user's.
        if (!held)
            m_heldCloses.append({window, useraction::runningPresses() - 1});
        return true;
    }
    PressInput in;
    in.startsAction = input == Input::Press;
    in.window = window;
    in.intoDialog = qobject_cast<const QDialog *>(window) != nullptr;
    in.intoBox = isBoxWindow(window);
    // The user's: what the window system (or a test, as it) delivers, and a shortcut,
    // which the key handling sends from outside any press unless the program's own key
    // press is being handled. Not a close (above).
    // An input method's text is the user's typing, sent to the field by the input
    // method rather than handed over by the window, when it comes on its own: one sent
    // inside the handling of another input is the program's (a field passing on what
    // it keeps of a key).
    const bool inputMethodsText = type == QEvent::InputMethod && useraction::runningPresses() == 0;
    in.fromUser = in.startsAction && !half && type != QEvent::Close
        && (event->spontaneous() || inputMethodsText || (type == QEvent::Shortcut && !programKey));
    in.throughWindowSystem = type == QEvent::Shortcut ? m_keyThroughWindow : receiver->isWindowType() || inputMethodsText;
    const bool queued = in.fromUser && in.throughWindowSystem && useraction::takingInWaitedQueue();
    in.goesOn = queued && goesOn(receiver, event);
    if (!half && useraction::runningPresses() == 0)
        notePress(receiver, event);
    useraction::notePressTarget(receiver);
    bool handled = false;
    {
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
        handled = QApplication::notify(receiver, event);
        m_atWindow = half;
        m_programKey = programKey;
        m_closeMayRun = closeMayRun;
    }
    // The keys typed on go where this one left the keyboard (Tab to the next field).
    if (in.goesOn && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        m_frozen.focus = QApplication::focusWidget();
    if (!half && !m_heldCloses.isEmpty())
        handBackHeldCloses();
    return handled;
}

void Application::handBackHeldCloses()
{
    const QList<HeldClose> held = std::exchange(m_heldCloses, {});
    for (const HeldClose &h : held) {
        const QPointer<QWidget> &w = h.window;
        if (!w || !w->isVisible())
            continue;
        // Not while the press it came in (or one inside it) still runs.
        if (useraction::runningPresses() >= h.presses || !useraction::mayTakeUsersPress(w.data())) {
            m_heldCloses.append(h);
            continue;
        }
        // Handed back as the window system hands it: the window asks what it asks.
        if (QWindow *handle = w->windowHandle())
            QCoreApplication::postEvent(handle, new QCloseEvent);
    }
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
