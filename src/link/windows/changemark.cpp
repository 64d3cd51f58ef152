#include "changemark.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QVariant>

namespace korvall {

namespace {

constexpr char kMark[] = "korvallUserChanged";
constexpr char kSearchOnly[] = "korvallSearchOnly";
constexpr char kToggled[] = "korvallToggledByPress";

// The window a widget is part of: the widget in its workspace frame, or its own window;
// a popup (a list, a calendar, a context menu) is part of the window of the control it
// came from.
QWidget *windowOf(const QWidget *w)
{
    for (auto *p = const_cast<QWidget *>(w); p;) {
        QWidget *parent = p->parentWidget();
        if (qobject_cast<QMdiSubWindow *>(parent))
            return p;
        if (p->isWindow()) {
            const Qt::WindowType type = p->windowType();
            if ((type == Qt::Popup || type == Qt::ToolTip) && parent) {
                p = parent;
                continue;
            }
            return qobject_cast<QMdiSubWindow *>(p) ? static_cast<QMdiSubWindow *>(p)->widget() : p;
        }
        p = parent;
    }
    return nullptr;
}

// The widgets from w up to its window, popups followed to the control they came from.
template <typename F>
bool anyUpward(const QWidget *w, F f)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (f(p))
            return true;
        if (p->isWindow() && p->windowType() != Qt::Popup && p->windowType() != Qt::ToolTip)
            return false;
        if (qobject_cast<const QMdiSubWindow *>(p->parentWidget()))
            return false;
    }
    return false;
}

// A control whose value the user sets and a window may take: a line of text (a text,
// number, date or masked field), a spin box (a date and time too), a combo box, a
// check box or option, a checkable frame, a text box.
bool holdsAValue(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable() && !qobject_cast<const QTabBar *>(b->parentWidget());
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->isCheckable();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w);
}

// The value control an edit of w changes: the outermost one of w and its ancestors (a
// spin box's or a combo's own line, a popup's control); null inside a grid's cell, which
// its row's departure stores, or in a search-only control.
QWidget *valueControlOf(const QWidget *w)
{
    QWidget *found = nullptr;
    const bool excluded = anyUpward(w, [&found](const QWidget *p) {
        if (qobject_cast<const QAbstractItemView *>(p) || p->property(kSearchOnly).toBool())
            return true;
        if (holdsAValue(p))
            found = const_cast<QWidget *>(p);
        return false;
    });
    return excluded ? nullptr : found;
}

// A spin box's steps (arrows, the wheel, its buttons) and a text box's edits come by no
// signal of the user's own: their value is noted as an input reaches them and looked at
// once it has been handled.
bool comparedByValue(const QWidget *w)
{
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

QString valueOf(const QWidget *w)
{
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    return {};
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

void mark(QWidget *control)
{
    if (!control)
        return;
    if (QWidget *window = windowOf(control))
        window->setProperty(kMark, true);
}

class ChangeMark : public QObject
{
public:
    struct Noted
    {
        QPointer<QWidget> control;
        QString value;
    };
    QList<Noted> noted;

    // The values noted are looked at: those the input changed mark their windows.
    void lookAtNoted()
    {
        const QList<Noted> now = std::exchange(noted, {});
        for (const Noted &n : now)
            if (n.control && valueOf(n.control) != n.value)
                mark(n.control);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Polish) {
            watch(w);
            return false;
        }
        if (isInput(event->type())) {
            if (QWidget *control = valueControlOf(w); control && comparedByValue(control))
                note(control);
        }
        return false;
    }

    bool event(QEvent *e) override
    {
        if (e->type() != lookType())
            return QObject::event(e);
        m_posted = false;
        lookAtNoted();
        return true;
    }

private:
    static QEvent::Type lookType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void note(QWidget *control)
    {
        for (const Noted &n : std::as_const(noted))
            if (n.control == control)
                return;
        noted.append({control, valueOf(control)});
        if (!m_posted) {
            m_posted = true;
            QCoreApplication::postEvent(this, new QEvent(lookType()));
        }
    }

    // The signals Qt raises only for the user's own edit: a line typed, pasted, dropped
    // or picked (a date's calendar), a combo's item chosen, a button toggled by a click,
    // a key or its access key.
    void watch(QWidget *w)
    {
        const auto marked = [](QObject *sender) {
            auto *control = static_cast<QWidget *>(sender);
            if (valueControlOf(control))
                mark(control);
        };
        if (auto *line = qobject_cast<QLineEdit *>(w))
            connect(line, &QLineEdit::textEdited, this, [line, marked] { marked(line); });
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            connect(combo, &QComboBox::activated, this, [combo, marked] { marked(combo); });
        else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A click that changed the button's state: an option already chosen,
            // clicked again, changes nothing.
            connect(button, &QAbstractButton::pressed, this, [button] { button->setProperty(kToggled, false); });
            connect(button, &QAbstractButton::toggled, this, [button] { button->setProperty(kToggled, true); });
            connect(button, &QAbstractButton::clicked, this, [button, marked] {
                if (button->isCheckable() && button->property(kToggled).toBool())
                    marked(button);
            });
        }
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            connect(frame, &QGroupBox::clicked, this, [frame, marked] {
                if (frame->isCheckable())
                    marked(frame);
            });
    }

    bool m_posted = false;
};

ChangeMark *s_rule = nullptr;

} // namespace

void installChangeMark()
{
    if (s_rule || !qApp)
        return;
    s_rule = new ChangeMark;
    s_rule->setParent(qApp);
    qApp->installEventFilter(s_rule);
}

bool userChanged(const QWidget *window)
{
    if (!window)
        return false;
    // An input handled in this turn of the event loop counts before the turn ends (a
    // close the user made at once after it, an input stream played after a wait).
    if (s_rule)
        s_rule->lookAtNoted();
    if (auto *frame = qobject_cast<const QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    return window->property(kMark).toBool();
}

void setUnchanged(QWidget *window)
{
    if (!window)
        return;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window); frame && frame->widget())
        window = frame->widget();
    // What was noted of the window's controls before its fill is no change of the user's.
    if (s_rule)
        s_rule->noted.removeIf([window](const ChangeMark::Noted &n) {
            return !n.control || windowOf(n.control) == window;
        });
    window->setProperty(kMark, false);
}

void markPicked(QWidget *control)
{
    if (control && valueControlOf(control))
        mark(control);
}

void setSearchOnly(QWidget *control)
{
    if (control)
        control->setProperty(kSearchOnly, true);
}

bool marksAWindow(const QWidget *control)
{
    return control && holdsAValue(control) && valueControlOf(control) != nullptr;
}

QWidget *markedWindowOf(const QWidget *control)
{
    return control ? windowOf(control) : nullptr;
}

} // namespace korvall
