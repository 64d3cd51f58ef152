#include "application.h"

#include "boxrunner.h"
#include "databaseowner.h"
#include "inputstream.h"
#include "presstarget.h"
#include "pressbykey.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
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
    case QEvent::KeyPress:
        // A modifier key alone presses nothing: it changes what the keys after it type.
        return isModifierKey(static_cast<const QKeyEvent *>(event)) ? Input::Other : Input::Press;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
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

// True for the program's tooltip: a press there hides it and is no press of the user's
// on the program (it starts nothing and refuses nothing), as a press on the window's
// frame is none.
bool onATooltip(const QObject *receiver)
{
    if (receiver->isWindowType())
        return static_cast<const QWindow *>(receiver)->type() == Qt::ToolTip;
    return receiver->isWidgetType() && static_cast<const QWidget *>(receiver)->window()->windowType() == Qt::ToolTip;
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
    installEventFilter(new PressByKey(this));
    m_input = new InputStream(this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A window that opens takes the database of the window whose event shows it, before
    // its own events run; from then on, whatever this event sends is its receiver's
    // window's. A window hidden itself (not with the main window, nor minimised in the
    // workspace, whose frame stays) is put away, and opens anew at its next show.
    if (type == QEvent::Show && receiver->isWidgetType()) {
        const auto *w = static_cast<const QWidget *>(receiver);
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
            windowOpened(w);
    } else if (type == QEvent::Hide && receiver->isWidgetType()) {
        const auto *w = static_cast<const QWidget *>(receiver);
        if (w->isHidden() && (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w)))
            windowPutAway(w);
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
    const Input input = onATooltip(receiver) && inputOf(event) == Input::Press
                            && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        ? Input::Other
        : inputOf(event);
    // The input rule is made with the application object: nothing before it is input.
    if (input == Input::None || !m_input)
        return QApplication::notify(receiver, event);
    // A letter an input method composed ahead of keys still queued waits for them; the
    // letters composed before an input the window system hands over go first.
    if (m_input->holdComposed(receiver, event))
        return true;
    m_input->handedOver(receiver, event);
    // An input method's text is the user's typing, sent to the field by the input method
    // rather than handed over by the window: on its own, or from the event loop while a
    // press runs events. One sent inside the handling of another input is the program's
    // (a field passing on what it keeps of a key).
    const bool inputMethodsText = type == QEvent::InputMethod && m_input->fromInputMethod();
    // A letter the input method commits is a key the user typed: it takes the key's road.
    if (inputMethodsText && m_input->typeAsKeys(receiver, static_cast<QInputMethodEvent *>(event)))
        return true;
    const bool typedKey = m_input->takeTypedKey(event);
    const InputStream::Handling handling(*m_input);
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
    // The widget's half of an input the window took: the same press, judged there. An
    // input the window system hands a window while another's window half runs (a button
    // its key pressed, waiting on the server, the queue taken in) is one of its own.
    const bool half = m_atWindow && !receiver->isWindowType();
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
    // A refused press leaves no trace: the window system's double click of it and the
    // press after it is that press alone, a click of its own (no word selected for the keys
    // after it to type over).
    std::unique_ptr<QMouseEvent> aloneOfRefused;
    if (type == QEvent::MouseButtonDblClick && receiver->isWindowType()) {
        const auto *m = static_cast<const QMouseEvent *>(event);
        if (std::exchange(m_secondHalfOfRefused, Qt::NoButton) == m->button()) {
            aloneOfRefused = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, m->position(), m->scenePosition(),
                                                           m->globalPosition(), m->button(), m->buttons(),
                                                           m->modifiers(), m->pointingDevice());
            aloneOfRefused->setTimestamp(m->timestamp());
        }
    }
    PressInput in;
    in.startsAction = input == Input::Press;
    in.window = window;
    in.intoDialog = qobject_cast<const QDialog *>(window) != nullptr;
    in.intoBox = isBoxWindow(window);
    // The user's: what the window system (or a test, as it) delivers, an input method's
    // text, and a shortcut, which the key handling sends from outside any press unless
    // the program's own key press is being handled. Not a close (above).
    in.fromUser = in.startsAction && !half && type != QEvent::Close
        && (event->spontaneous() || inputMethodsText || typedKey || (type == QEvent::Shortcut && !programKey));
    in.throughWindowSystem = type == QEvent::Shortcut ? m_keyThroughWindow
                                                      : receiver->isWindowType() || inputMethodsText || typedKey;
    // Made during a press's wait: judged as the stream it belongs to.
    const InputStream::Judgement judged =
        in.fromUser && in.throughWindowSystem ? m_input->judge(receiver, event) : InputStream::Judgement();
    in.madeDuringWait = judged.madeDuringWait;
    in.afterTold = judged.afterTold;
    in.typesOn = type == QEvent::InputMethod
        || (type == QEvent::KeyPress && typesOn(static_cast<const QKeyEvent *>(event), QApplication::focusWidget()));
    const bool outermost = !half && useraction::runningPresses() == 0;
    if (outermost)
        m_input->noteInput(receiver, event);
    useraction::notePressTarget(receiver);
    bool handled = false;
    {
        const UserInputScope press(in);
        if (press.refused()) {
            // The window system doubles the next press with this one.
            if (receiver->isWindowType() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick))
                m_lastPressRefused |= static_cast<const QMouseEvent *>(event)->button();
            noteRefused(event);
            m_input->noteRefused(judged);
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
            m_refusedButtons &= ~button;
            // The window system doubles a press with the one before it: one refused is no
            // first half.
            if (receiver->isWindowType()) {
                m_secondHalfOfRefused = (m_lastPressRefused & button) ? button : Qt::NoButton;
                m_lastPressRefused &= ~button;
            }
        }
        else if (type == QEvent::KeyPress && !m_refusedKeys.isEmpty())
            m_refusedKeys.removeOne(static_cast<const QKeyEvent *>(event)->key());
        m_atWindow = receiver->isWindowType();
        m_programKey = type == QEvent::KeyPress && !event->spontaneous() && !typedKey;
        handled = QApplication::notify(receiver, aloneOfRefused ? aloneOfRefused.get() : event);
        m_atWindow = half;
        m_programKey = programKey;
        m_closeMayRun = closeMayRun;
    }
    m_input->noteHandled(event, judged, outermost);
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
