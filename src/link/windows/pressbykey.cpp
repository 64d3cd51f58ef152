#include "pressbykey.h"

#include "deferredmove.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabBar>
#include <QWidget>

#include <utility>

namespace korvall {

namespace {

// The window a widget's access keys belong to: its workspace sub-window, else its own
// window.
QWidget *keyWindowOf(QWidget *w)
{
    while (w && w->windowType() != Qt::SubWindow && !w->isWindow())
        w = w->parentWidget();
    return w;
}

// The window the user is in, of the top-level window a key came to: the sub-window that
// holds its focus, else the window.
QWidget *usersWindow(QWidget *topLevel)
{
    QWidget *focus = topLevel->focusWidget();
    return focus ? keyWindowOf(focus) : topLevel;
}

// A control that takes an access key: a button, a tab of a tab bar (tab >= 0), a label
// with a buddy, a group box.
struct KeyControl
{
    QWidget *widget = nullptr;
    int tab = -1;
};

bool marked(const QString &caption, const QKeySequence &key)
{
    return !caption.isEmpty() && QKeySequence::mnemonic(caption) == key;
}

// The controls of window that the user can see and press whose caption marks key.
QList<KeyControl> controlsWithKey(QWidget *window, const QKeySequence &key)
{
    QList<KeyControl> out;
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (!w->isVisible() || !w->isEnabled() || keyWindowOf(w->parentWidget()) != window)
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (marked(button->text(), key))
                out.append({w});
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && bar->isTabVisible(i) && marked(bar->tabText(i), key))
                    out.append({w, i});
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->buddy() && marked(label->text(), key))
                out.append({w});
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (marked(box->title(), key))
                out.append({w});
        }
    }
    return out;
}

// An access key: Alt and a key that a caption can mark.
QKeySequence accessKey(const QKeyEvent *key)
{
    if (key->modifiers() != Qt::AltModifier || key->key() >= Qt::Key_Escape || key->key() <= Qt::Key_Space)
        return {};
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
}

// The control is left to as a click leaves the field the user is in: the focus goes to
// it as the mouse's press gives it (a field or grid stores, asks or holds as it is
// left). False when the field held its change (the focus stayed in the window, or came
// back once the moves the leaving asked for ran): the press stops there, as the click
// does.
bool leftAsClicked(QWidget *control)
{
    if (!(control->focusPolicy() & Qt::ClickFocus))
        return true; // a click on it leaves the field where it is, too
    const QPointer<QWidget> c = control;
    QWidget *window = control->window();
    control->setFocus(Qt::MouseFocusReason);
    runDeferredMoves();
    if (!c)
        return false;
    QWidget *now = QApplication::focusWidget();
    return !now || now == c || !window->isAncestorOf(now);
}

bool pressable(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled();
}

// A button pressed by key, inside the key's press (Qt's own click comes a tenth of a
// second later, from a timer, outside any press).
void pressButton(QAbstractButton *button)
{
    const QPointer<QAbstractButton> b = button;
    if (leftAsClicked(button) && pressable(b))
        b->click();
}

// The focus goes as the mouse's press at `at` gives it: to the first of w and its
// parents, up to its window, that takes the focus by a click (and its focus proxy
// too), and to none once one of them has the focus already.
void focusAsClickedAt(QWidget *w, QPoint at)
{
    for (; w; w = w->parentWidget()) {
        QWidget *proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && w->rect().contains(at) && (w->focusPolicy() & Qt::ClickFocus)
            && (proxy->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            runDeferredMoves();
            return;
        }
        if (w->isWindow() || (w->focusProxy() ? w->focusProxy() : w)->hasFocus())
            return;
        at += w->pos();
    }
}

// A tab pressed by key gets the click a mouse gives it, at its middle, after the focus
// has gone as that click takes it: whatever holds the tab bar's tab where it is (a row
// not yet stored) sees the click it would hold.
void pressTab(QTabBar *bar, int tab)
{
    if (tab >= bar->count())
        return;
    const QPoint at = bar->tabRect(tab).center();
    const QPointer<QTabBar> b = bar;
    focusAsClickedAt(bar, at);
    if (!pressable(b))
        return;
    const QPointF global = b->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
    if (!b)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(b, &release);
}

// Where the focus goes for the control: the button, the tab bar, the label's buddy, the
// group box's first control (a checked option before others); null when it takes none.
QWidget *focusOf(const KeyControl &c)
{
    QWidget *w = c.widget;
    if (auto *label = qobject_cast<QLabel *>(w))
        w = label->buddy();
    if (auto *box = qobject_cast<QGroupBox *>(w); box && !box->isCheckable()) {
        QWidget *first = nullptr;
        for (QWidget *n = box->nextInFocusChain(); n != box && box->isAncestorOf(n); n = n->nextInFocusChain()) {
            if ((n->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !n->isVisibleTo(box) || !n->isEnabled())
                continue;
            if (auto *option = qobject_cast<QAbstractButton *>(n); option && option->isCheckable()
                && option->autoExclusive() && option->isChecked())
                return n;
            if (!first)
                first = n;
        }
        return first;
    }
    return w && w->focusPolicy() != Qt::NoFocus ? w : nullptr;
}

void pressControl(const KeyControl &c)
{
    if (auto *bar = qobject_cast<QTabBar *>(c.widget)) {
        pressTab(bar, c.tab);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(c.widget)) {
        pressButton(button);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(c.widget); label && qobject_cast<QAbstractButton *>(label->buddy())) {
        pressButton(static_cast<QAbstractButton *>(label->buddy()));
        return;
    }
    if (auto *box = qobject_cast<QGroupBox *>(c.widget); box && box->isCheckable()) {
        const QPointer<QGroupBox> b = box;
        if (!leftAsClicked(box) || !pressable(b))
            return;
        b->setChecked(!b->isChecked());
        if (b)
            emit b->clicked(b->isChecked());
        return;
    }
    // A label's field or a group box's first control takes the focus.
    if (QWidget *to = focusOf(c)) {
        to->setFocus(Qt::ShortcutFocusReason);
        runDeferredMoves();
    }
}

// One letter on several controls: the focus goes to the next of them after the focus,
// in the window's focus chain, the same way every time; nothing is pressed.
void toNextControl(QWidget *window, const QList<KeyControl> &controls)
{
    QList<QWidget *> targets;
    for (const KeyControl &c : controls)
        if (QWidget *to = focusOf(c))
            targets.append(to);
    QWidget *from = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (targets.contains(w)) {
            w->setFocus(Qt::ShortcutFocusReason);
            runDeferredMoves();
            return;
        }
    }
}

bool isEnter(const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    return !key->modifiers() || (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
}

} // namespace

bool PressByKey::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A key's offer reaches the window, then its focus, then on up to the window's
        // widget. Once nothing below the window took it, an access key that a control
        // of the user's window claims is taken from the shortcuts: its key press is the
        // control's.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *top = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        m_taken = {};
        m_unclaimed = {};
        if (!top || !top->isWindow() || key->isAccepted())
            return false;
        const QKeySequence access = accessKey(key);
        QWidget *window = access.isEmpty() ? nullptr : usersWindow(top);
        if (!window)
            return false;
        if (controlsWithKey(window, access).isEmpty()) {
            // Nothing of the window claims it: it goes on to the shortcuts (the main
            // menu's letters); a key press that follows is no letter typed.
            m_unclaimed = access;
            return false;
        }
        m_taken = access;
        m_takenIn = window;
        key->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!m_taken.isEmpty()) {
            const bool mine = accessKey(key) == m_taken;
            m_taken = {};
            const QPointer<QWidget> window = std::exchange(m_takenIn, nullptr);
            if (mine && window) {
                const QList<KeyControl> controls = controlsWithKey(window, accessKey(key));
                if (controls.size() == 1)
                    pressControl(controls.first());
                else if (!controls.isEmpty())
                    toNextControl(window, controls);
                return true;
            }
        }
        // An access key no control claimed and no shortcut took: it does what it did
        // without the access keys (the window's own key handling sees it), and types no
        // letter into the field.
        if (!m_unclaimed.isEmpty() && event != m_untyped && watched->isWidgetType()) {
            const bool unclaimed = accessKey(key) == m_unclaimed;
            m_unclaimed = {};
            if (unclaimed) {
                QKeyEvent untyped(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), QString(), key->isAutoRepeat(),
                                  key->count());
                const QEvent *outer = std::exchange(m_untyped, &untyped);
                QCoreApplication::sendEvent(watched, &untyped);
                m_untyped = outer;
                event->setAccepted(untyped.isAccepted());
                return true;
            }
        }
        // Enter that nothing in the window took: the focused push button it came from
        // takes it, a dialog's default button when it came from elsewhere.
        auto *top = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        if (!top || !isEnter(key))
            return false;
        if (!top->isWindow()) {
            if (qobject_cast<QPushButton *>(top) && top == top->window()->focusWidget()) {
                m_enterPassedOn = event;
                m_enterFrom = top;
            }
            return false;
        }
        const bool passedOn = std::exchange(m_enterPassedOn, nullptr) == event;
        if (auto *focused = qobject_cast<QPushButton *>(top->focusWidget());
            focused && passedOn && m_enterFrom == focused && pressable(focused)) {
            pressButton(focused);
            return true;
        }
        auto *dialog = qobject_cast<QDialog *>(top);
        if (!dialog)
            return false;
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->isDefault() && pressable(b) && b->window() == dialog)
                return !leftAsClicked(b);
        }
        return false;
    }
    case QEvent::Shortcut: {
        // A button of a window the user is not in, by its own access key.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || static_cast<QShortcutEvent *>(event)->isAmbiguous() || !pressable(button))
            return false;
        pressButton(button);
        return true;
    }
    default:
        return false;
    }
}

} // namespace korvall
