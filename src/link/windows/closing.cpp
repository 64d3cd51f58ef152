#include "closing.h"

#include "commandbuttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QMainWindow>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

namespace korvall {

namespace {

int s_programCloses = 0;

// A window's closing step, kept on the window.
class ClosingStep : public QObject
{
public:
    ClosingStep(QWidget *window, std::function<bool()> step) : QObject(window), step(std::move(step))
    {
        setObjectName(QStringLiteral("closingStep"));
    }

    std::function<bool()> step;
};

ClosingStep *stepOf(const QWidget *window)
{
    return window ? window->findChild<ClosingStep *>(QStringLiteral("closingStep"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The windows the rule is under way for: a close that comes while it runs (from the
// step's own question, or a field's as it is left) waits for it.
QList<const QWidget *> &underWay()
{
    static QList<const QWidget *> windows;
    return windows;
}

// The program's windows in the order they were first shown.
QList<QPointer<QWidget>> &openedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// A window of the program's own: the widget inside a workspace frame, or a top-level
// window other than the main window, a box, a menu or a dialog Qt lends.
bool isProgramWindow(const QWidget *w)
{
    if (qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return true;
    if (!w->isWindow() || qobject_cast<const QMainWindow *>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return false;
    const char *cls = w->metaObject()->className();
    // Qt's own windows (its boxes and dialogs) and the program's question box, which
    // answers its own close.
    return cls[0] != 'Q' && qstrcmp(cls, "frmBodBox") != 0;
}

// The window a widget is part of: the widget in its workspace frame, or its top level.
QWidget *programWindowOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(p->parentWidget()) || p->isWindow())
            return p;
    }
    return nullptr;
}

bool closeFrameOrWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    return window->close();
}

// Runs the rule on a close of the user's; true when the window is to stay as it is.
bool keepsWindow(QWidget *window)
{
    const QPointer<QWidget> w = window;
    const bool shown = window->isVisible();
    underWay().append(window);
    struct Done
    {
        const QWidget *window;
        ~Done() { underWay().removeOne(window); }
    } done{window};
    QAbstractButton *cancel = cancelButtonOf(window);
    takeFocusAsClicked(cancel ? static_cast<QWidget *>(cancel) : window);
    // A field's own handler may have closed the window as it was left.
    if (!w || (shown && !w->isVisible()))
        return true;
    if (ClosingStep *s = stepOf(window); s && s->step) {
        const std::function<bool()> step = s->step;
        const bool closes = step();
        // The step may have closed the window on its own road (a save that closes it).
        if (!w || !closes || (shown && !w->isVisible()))
            return true;
    }
    return false;
}

class ClosingRule : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType())
                noteShown(static_cast<QWidget *>(watched));
            return false;
        case QEvent::Close:
            if (!watched->isWidgetType() || s_programCloses > 0)
                return false;
            return onClose(static_cast<QWidget *>(watched), event);
        case QEvent::KeyPress:
            if (!watched->isWidgetType())
                return false;
            return onKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    static void noteShown(QWidget *w)
    {
        if (!isProgramWindow(w))
            return;
        QList<QPointer<QWidget>> &opened = openedWindows();
        opened.removeAll(QPointer<QWidget>());
        if (!opened.contains(w))
            opened.append(w);
    }

    static bool onClose(QWidget *w, QEvent *event)
    {
        if (!isProgramWindow(w))
            return false;
        // A close that comes while the rule runs for the window waits for it.
        if (underWay().contains(w)) {
            event->ignore();
            return true;
        }
        if (keepsWindow(w)) {
            event->ignore();
            return true;
        }
        return false;
    }

    // Esc that nothing in the window took: the window's cancel button on a page not
    // shown is its cancel button all the same (a button shown takes Esc itself); a
    // dialog with a closing step and no cancel button closes by the rule, as its close
    // box closes it, not by a bare rejection that would pass its question by.
    static bool onKey(QWidget *w, QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !isProgramWindow(w))
            return false;
        QAbstractButton *cancel = cancelButtonOf(w);
        if (cancel && cancel->isVisible())
            return false;
        if (cancel) {
            cancel->click();
            return true;
        }
        if (!qobject_cast<QDialog *>(w) || !hasClosingStep(w))
            return false;
        closeAsked(w);
        return true;
    }
};

} // namespace

namespace {
int s_fillingAgain = 0;
} // namespace

bool mayFillAgain(QWidget *window)
{
    // The program's own filling (a window read again after its own save) asks nothing,
    // as its own close does not.
    if (!window || underWay().contains(window) || s_programCloses > 0)
        return window != nullptr;
    ++s_fillingAgain;
    const auto done = qScopeGuard([] { --s_fillingAgain; });
    return !keepsWindow(window);
}

bool fillingAgain()
{
    return s_fillingAgain > 0;
}

void installClosingRule()
{
    static ClosingRule *rule = nullptr;
    if (rule || !qApp)
        return;
    rule = new ClosingRule;
    rule->setParent(qApp);
    qApp->installEventFilter(rule);
}

void setClosingStep(QWidget *window, std::function<bool()> step)
{
    if (!window)
        return;
    if (ClosingStep *s = stepOf(window)) {
        s->step = std::move(step);
        return;
    }
    new ClosingStep(window, std::move(step));
}

bool hasClosingStep(const QWidget *window)
{
    const ClosingStep *s = stepOf(window);
    return s && s->step;
}

QAbstractButton *cancelButtonOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    QAbstractButton *onHiddenPage = nullptr;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (!isCancelButton(b) || !b->isEnabled() || b->isHidden() || programWindowOf(b) != window)
            continue;
        if (b->isVisible())
            return b;
        if (!onHiddenPage)
            onHiddenPage = b;
    }
    return onHiddenPage;
}

void takeFocusAsClicked(QWidget *button)
{
    if (!button)
        return;
    // The window is the button's frame in the workspace, or its top-level window.
    QWidget *window = button->window();
    for (QWidget *p = button; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(p)) {
            window = p;
            break;
        }
    }
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != button && !window->isAncestorOf(focus))) {
        // Another window is active (the program closes this one from there, or a
        // dialog of the work is up): the field this window holds in hand was left as a
        // window is left, which stores nothing. It is left now as the click would leave
        // it, and the button becomes the window's own focus.
        QWidget *held = window->focusWidget();
        if (!held || held == button || !window->isAncestorOf(held))
            return;
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(held, &out);
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (!focus || focus == button || !window->isAncestorOf(focus))
        return;
    button->setFocus(Qt::MouseFocusReason);
    // A button that takes no focus (on a page not shown, say): the field loses it all
    // the same.
    if (QWidget *still = QApplication::focusWidget(); still && still != button && window->isAncestorOf(still))
        still->clearFocus();
}

bool closeAsked(QWidget *window)
{
    if (!window)
        return false;
    const QPointer<QWidget> w = window;
    const bool closed = closeFrameOrWindow(window);
    return closed || !w || !w->isVisible();
}

void closeUnasked(QWidget *window)
{
    if (!window)
        return;
    ClosingByProgram byProgram;
    closeFrameOrWindow(window);
}

ClosingByProgram::ClosingByProgram()
{
    ++s_programCloses;
}

ClosingByProgram::~ClosingByProgram()
{
    --s_programCloses;
}

bool closingByProgram()
{
    return s_programCloses > 0;
}

namespace {
int s_quitting = 0;
} // namespace

bool quitting()
{
    return s_quitting > 0;
}

bool closeOpenWindows()
{
    ++s_quitting;
    const auto done = qScopeGuard([] { --s_quitting; });
    openedWindows().removeAll(QPointer<QWidget>());
    const QList<QPointer<QWidget>> windows = openedWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QPointer<QWidget> w = *it;
        if (!w || !w->isVisible())
            continue;
        if (!closeAsked(w))
            return false;
    }
    return true;
}

} // namespace korvall
