/*
 * Fails a test that presses a control no user could reach. A filter on the application judges a
 * spontaneous mouse or key press before its widget gets it: first the widget, then the menu item
 * or tab under the pointer. clickShown makes the widget check itself, since a click made in code
 * sends no spontaneous event for the filter to see. showTabsHolding brings a control's page
 * forward with tab clicks that the filter does judge.
 */
#include "shownpress.h"

#include "databaseowner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace korvall::test {

namespace {

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
}

// What lies under the pointer of a mouse press in a menu or a tab bar: its item, which
// may be hidden or disabled on a shown and enabled bar.
QString whyNotItem(const QWidget *w, const QEvent *event)
{
    // A key press has no position; past this line the event is a mouse press, as the cast needs.
    if (event->type() == QEvent::KeyPress)
        return QString();
    const QPoint at = static_cast<const QMouseEvent *>(event)->position().toPoint();
    if (const auto *menu = qobject_cast<const QMenu *>(w)) {
        if (QAction *a = menu->actionAt(at); a && (!a->isVisible() || !a->isEnabled()))
            return QStringLiteral("the menu item \"%1\" of %2 is %3")
                .arg(a->text(), controlName(w), a->isVisible() ? QStringLiteral("disabled") : QStringLiteral("hidden"));
    } else if (const auto *bar = qobject_cast<const QTabBar *>(w)) {
        const int tab = bar->tabAt(at);
        // tabAt gives -1 beside the tabs, and such a press passes.
        if (tab >= 0 && (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab)))
            return QStringLiteral("the tab \"%1\" of %2 is %3")
                .arg(bar->tabText(tab), controlName(w),
                     bar->isTabVisible(tab) ? QStringLiteral("disabled") : QStringLiteral("hidden"));
    }
    return QString();
}

} // namespace

ShownPressesOnly::ShownPressesOnly()
{
    qApp->installEventFilter(this);
}

ShownPressesOnly::~ShownPressesOnly()
{
    qApp->removeEventFilter(this);
}

bool ShownPressesOnly::eventFilter(QObject *watched, QEvent *event)
{
    if (!isPress(event->type()) || !event->spontaneous() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *w = static_cast<QWidget *>(watched);
    QString why = whyNotPressable(w);
    if (why.isEmpty())
        why = whyNotItem(w, event);
    if (why.isEmpty())
        return QObject::eventFilter(watched, event);
    ADD_FAILURE() << "a press no user can make: " << why.toStdString();
    // True ends the delivery here, so the control's own handler never runs.
    return true;
}

QString whyNotPressable(const QWidget *w)
{
    // Qt counts a widget as hidden when a parent is, so a control on a tab page not in front fails
    // here.
    if (!w->isVisible())
        return controlName(w) + QStringLiteral(" is hidden");
    if (!w->isEnabled())
        return controlName(w) + QStringLiteral(" is disabled");
    return QString();
}

QString controlName(const QWidget *w)
{
    // A grid's viewport or a field's inner editor is named by the control it belongs to.
    const QWidget *named = w;
    // The climb ends at the window, so a control is never named after another window that owns its
    // own.
    while (named && named->objectName().isEmpty() && !named->isWindow())
        named = named->parentWidget();
    QString name = named && !named->objectName().isEmpty()
        ? named->objectName()
        : QString::fromLatin1(w->metaObject()->className());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" (\"") + b->text() + QStringLiteral("\")");
    // A nameless QWidget inside a control named "grd" reads "QWidget of grd".
    if (named != w && named)
        name = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" of ") + name;
    return name;
}

void showTabsHolding(QWidget *w)
{
    QList<QPair<QTabWidget *, QWidget *>> pages;
    // Climbing meets the innermost page first; prepend turns the list outermost first.
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget()) {
        // A tab widget's page sits in its stack.
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(page) >= 0)
            pages.prepend({tabs, page});
    }
    // An inner tab bar is on screen only once the page around it is shown, so the outer tab must
    // be clicked first.
    for (const auto &[tabs, page] : std::as_const(pages)) {
        if (tabs->currentWidget() == page)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    }
}

void clickShown(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    // click() ignores a disabled button silently but does press a hidden one, so both are checked
    // beforehand.
    const QString why = whyNotPressable(button);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "a press no user can make: " << why.toStdString();
        return;
    }
    // The press is the button's, as the user's would be, whatever runs the test.
    const korvall::EventSender sender(button);
    button->click();
}

} // namespace korvall::test
