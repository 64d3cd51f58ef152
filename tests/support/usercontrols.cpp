/*
 * Finds the controls of a window that a user could change and changes them through key and mouse
 * events. userControls() keeps each one that waysOf() knows a way for and that can be reached,
 * with the tab pages leading to it. changeAsUser() opens those pages, acts in the way asked for
 * and compares controlValue() before and after. Kinds are told apart by casts in a fixed order and
 * the first match decides, so a derived class must be tested before its base. The results hold
 * plain pointers, good only while the window's widgets live.
 */
#include "usercontrols.h"

#include "dateedit.h"
#include "inputedit.h"
#include "typing.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace korvall::test {

namespace {

// The page of a tab control w stands on directly, when it is one.
QPair<QTabWidget *, int> pageOf(QWidget *w)
{
    // QTabWidget keeps its pages in a stacked widget of its own, so the tab control is the page's
    // grandparent. Anything else gives null and -1.
    auto *stack = w->parentWidget() ? qobject_cast<QStackedWidget *>(w->parentWidget()) : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return {tabs, tabs ? tabs->indexOf(w) : -1};
}

bool readOnly(const QWidget *w)
{
    // Only DisplayOnly settles it here; an InputEdit of another type goes on to the checks below.
    if (auto *e = qobject_cast<const InputEdit *>(w); e && e->controlType() == InputEdit::DisplayOnly)
        return true;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    return false;
}

// The ways a user changes a control of this kind; none for a widget that holds no value
// of its own (a combo's or spin box's line is its control's, a grid's editor its row's).
QList<Change> waysOf(QWidget *w)
{
    // Starts at the parent, so a combo or spin box is not ruled out by itself, only what lies
    // inside one. The walk ends at the window the widget stands in.
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            return {};
    // Comes before the general kinds, so that a calendar's Picked is not lost to a broader match.
    if (auto *date = qobject_cast<DateEdit *>(w))
        return date->calendarPopup() ? QList<Change>{Change::Typed, Change::Pasted, Change::Picked}
                                     : QList<Change>{Change::Typed, Change::Pasted};
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return {Change::Typed, Change::Pasted};
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() ? QList<Change>{Change::Typed, Change::Picked} : QList<Change>{Change::Picked};
    if (qobject_cast<QAbstractSpinBox *>(w))
        return {Change::Typed};
    // A button that cannot be checked has no value to change, and one inside a tab bar belongs to
    // the tabs.
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable() && !qobject_cast<QTabBar *>(b->parentWidget()))
        return {Change::Picked};
    if (auto *g = qobject_cast<QGroupBox *>(w); g && g->isCheckable())
        return {Change::Picked};
    return {};
}

} // namespace

QString controlValue(QWidget *w)
{
    // Index and text together: going from "1|Other" to "2|Other" shows as a change though the
    // texts are equal, and so does typing that leaves the index alone.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex()) + u'|' + c->currentText();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    // A kind not listed reads as empty before and after, so no change would show in it.
    return {};
}

namespace {

QWidget *keysOf(QWidget *w)
{
    // An editable combo takes its text in the line inside it, so keys and selection go there.
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        return c->lineEdit();
    return w;
}

// What is typed or pasted next then replaces the old value instead of joining it. A combo without
// a line is left as it is.
void selectAllOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(keysOf(w)))
        e->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->selectAll();
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        s->selectAll();
}

} // namespace

const char *changeName(Change how)
{
    switch (how) {
    case Change::Typed: return "typed";
    case Change::Pasted: return "pasted";
    case Change::Picked: return "picked";
    }
    return "?";
}

QString UserControl::name() const
{
    // For example "code (QLineEdit)"; empty when there is no control.
    return control ? control->objectName() + QStringLiteral(" (") + QLatin1String(control->metaObject()->className())
                         + u')'
                   : QString();
}

QList<UserControl> userControls(QWidget *window)
{
    QList<UserControl> found;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QList<Change> ways = waysOf(w);
        // Enabled up to the window only: a window disabled as a whole does not empty the list.
        if (ways.isEmpty() || readOnly(w) || !w->isEnabledTo(window))
            continue;
        // Shown once its pages are: nothing between it and the window hidden but pages.
        UserControl c{w, {}, ways};
        bool shown = true;
        for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
            // The control stands in a window of its own below this one, such as a dialog, and is
            // not counted here.
            if (p->isWindow()) {
                shown = false;
                break;
            }
            const auto page = pageOf(p);
            if (page.first) {
                // A page that is not current is hidden, which says nothing here; what counts is
                // whether its tab can be clicked.
                if (!page.first->isTabEnabled(page.second) || !page.first->isTabVisible(page.second))
                    shown = false;
                // The walk goes outwards, so prepending puts the outermost page first: page 2 of
                // an inner control on page 1 of an outer one gives outer 1, then inner 2.
                c.pages.prepend(page);
            } else if (p->isHidden()) {
                // isHidden() and not isVisible(), which would also be false for all that stands on
                // a page not yet opened.
                shown = false;
            }
        }
        if (shown)
            found << c;
    }
    return found;
}

void showPagesOf(const UserControl &c)
{
    // Outermost first, as an inner tab bar can be clicked only once the page it stands on is
    // shown.
    for (const auto &[tabs, index] : c.pages) {
        if (tabs->currentIndex() == index)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
}

// Empty when the control cannot be reached even with its pages open; otherwise whether its value
// differs afterwards. False thus means the action was tried or had nothing to choose, and the
// value stayed.
std::optional<bool> changeAsUser(const UserControl &c, Change how)
{
    QWidget *w = c.control;
    showPagesOf(c);
    if (!w->isVisible() || !w->isEnabled())
        return std::nullopt;
    // Read after the pages are opened, so a value set by opening them is not taken for the user's
    // change.
    const QString before = controlValue(w);
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    switch (how) {
    case Change::Typed:
    case Change::Pasted: {
        // A digit fits a text, number, date or masked field alike.
        for (const QString &digit : {QStringLiteral("1"), QStringLiteral("2")}) {
            selectAllOf(w);
            if (how == Change::Typed)
                typeText(keysOf(w), digit);
            else
                pasteText(keysOf(w), digit);
            // The second digit is for a field that already holds the first: with "1" in it,
            // entering 1 changes nothing and 2 does.
            if (controlValue(w) != before)
                break;
        }
        break;
    }
    case Change::Picked:
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // With fewer than two entries there is no other one to pick.
            if (combo->count() < 2)
                break;
            combo->showPopup();
            QApplication::processEvents();
            QAbstractItemView *view = combo->view();
            // An entry other than the current one: from 1 it picks 0, from 0, 4 or no selection
            // (-1) it picks 1.
            const int row = combo->currentIndex() == 1 ? 0 : 1;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, 0)).center());
        } else if (auto *date = qobject_cast<DateEdit *>(w)) {
            date->showCalendar();
            QApplication::processEvents();
            // Without a calendar or its table no day is clicked, and the comparison below decides
            // as usual.
            if (QTableWidget *days = date->calendar() ? date->calendar()->days() : nullptr)
                QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualItemRect(days->item(2, 3)).center());
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // Space toggles a checkable group box wherever its style draws the check mark.
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            // Near the left edge, on the check mark: the middle of a wide check box can lie beyond
            // its label, where a click does nothing. A radio button already chosen stays so and
            // gives false.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        }
        break;
    }
    // Lets changes the control has posted arrive before its value is compared.
    QApplication::processEvents();
    return controlValue(w) != before;
}

} // namespace korvall::test
