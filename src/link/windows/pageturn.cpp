#include "pageturn.h"

#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace korvall {

namespace {

// The window a widget is part of: the widget in its workspace frame, or its own window.
QWidget *windowOf(QWidget *w)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(w); frame && frame->widget())
        return frame->widget();
    for (QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p->parentWidget()) || p->isWindow())
            return p;
    return nullptr;
}

bool isTurningKey(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    return (k->modifiers() & Qt::ControlModifier)
           && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp
               || k->key() == Qt::Key_PageDown);
}

SpreadGrid *gridOf(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *g = qobject_cast<SpreadGrid *>(p))
            return g;
    return nullptr;
}

// The tab control showing the page that holds the grid, when it has pages to turn to.
QTabWidget *tabsOver(SpreadGrid *g)
{
    for (QWidget *p = g; p && !p->isWindow(); p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->currentWidget() == p)
            return tabs->count() > 1 ? tabs : nullptr;
    }
    return nullptr;
}

// Ctrl+Tab and Ctrl+Page Down to the next page that takes the user, Ctrl+Shift+Tab and
// Ctrl+Page Up to the one before, round the end as the tab control goes.
void turnByKey(QTabWidget *tabs, const QKeyEvent *k)
{
    const bool back = k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp
                      || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
    const int n = tabs->count();
    int page = tabs->currentIndex();
    for (int pass = 1; pass < n; ++pass) {
        page = (page + (back ? n - 1 : 1)) % n;
        if (tabs->isTabEnabled(page)) {
            tabs->setCurrentIndex(page);
            return;
        }
    }
}

// The tab control whose page the event would turn, or null: the user's ways of turning
// a page, each aimed at a tab other than the one shown.
QTabWidget *pageTurnedBy(QWidget *w, QEvent *e)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        return isTurningKey(e) && tabs->count() > 1 ? tabs : nullptr;
    // A grid takes Ctrl+Tab and Ctrl+Page Up/Down as moves of its own cursor, before
    // the tab control over it hears of them.
    if (SpreadGrid *g = isTurningKey(e) ? gridOf(w) : nullptr)
        return tabsOver(g);
    auto *bar = qobject_cast<QTabBar *>(w);
    auto *tabs = bar ? qobject_cast<QTabWidget *>(bar->parentWidget()) : nullptr;
    if (!tabs || tabs->tabBar() != bar)
        return nullptr;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *m = static_cast<QMouseEvent *>(e);
        const int tab = bar->tabAt(m->position().toPoint());
        return m->button() == Qt::LeftButton && tab >= 0 && tab != bar->currentIndex() && bar->isTabEnabled(tab)
                   ? tabs
                   : nullptr;
    }
    case QEvent::Wheel:
        return tabs;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const bool turns = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
                           || key == Qt::Key_Home || key == Qt::Key_End;
        return turns ? tabs : nullptr;
    }
    case QEvent::Shortcut: {
        const QKeySequence key = static_cast<QShortcutEvent *>(e)->key();
        for (int i = 0; i < bar->count(); ++i)
            if (i != bar->currentIndex() && QKeySequence::mnemonic(bar->tabText(i)) == key)
                return tabs;
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// The grid each window's keyboard left last: the row in hand there is the grid's still
// when the keyboard went as the press that turns the page was made (a click gives the
// keyboard to the window's frame before the tab hears of it), or to another window
// (which the window coming back to the front may hand to another of its controls).
QHash<QWidget *, QPointer<SpreadGrid>> &lastLeft()
{
    static QHash<QWidget *, QPointer<SpreadGrid>> left;
    return left;
}

void noteFocus(QWidget *old, QWidget *now)
{
    auto &left = lastLeft();
    left.removeIf([now](const auto &it) {
        return !it.value() || (now && (now == it.value() || it.value()->isAncestorOf(now)));
    });
    if (SpreadGrid *g = old ? gridOf(old) : nullptr; g && !(now && (now == g || g->isAncestorOf(now))))
        left.insert(windowOf(old), g);
}

bool hasKeyboard(SpreadGrid *g)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == g || g->isAncestorOf(focus));
}

// The grid holds the row in hand: it has the keyboard, or had it when its window was
// left for another.
bool inHand(SpreadGrid *g)
{
    if (!g->isVisible() || g->activeRow() < 1)
        return false;
    return hasKeyboard(g) || lastLeft().value(windowOf(g)) == g;
}

// The grid's own departure as the keyboard leaves it: the open edit taken in, then the
// row left for no cell. True when the handler kept the row; told is the status line as
// the departure left it. A grid the keyboard has left made its departure then (a click
// gives the keyboard to the window's frame before the tab hears of it): its verdict
// stands, and its handler is not asked again, to tell its refusal a second time.
bool departureKeeps(SpreadGrid *g, QString *told)
{
    if (!hasKeyboard(g)) {
        *told = statusLineText();
        return g->rowKeptOnLeaving();
    }
    if (QWidget *focus = QApplication::focusWidget(); focus != g)
        g->setFocus(Qt::OtherFocusReason);
    SkrifaStodulinu(QString());
    bool keep = false;
    emit g->leaveCell(g->activeCol(), g->activeRow(), -1, -1, &keep);
    *told = statusLineText();
    return keep;
}

// The words for a row kept where its handler said nothing: the page's caption as its
// tab shows it, and the row.
QString notStored(SpreadGrid *g)
{
    QString caption;
    for (QWidget *p = g; p && caption.isEmpty() && !p->isWindow(); p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (const int tab = tabs ? tabs->indexOf(p) : -1; tab >= 0) {
            // The caption as shown: an access key's mark left out, a doubled one kept.
            const QString text = tabs->tabText(tab);
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == u'&' && i + 1 < text.size())
                    ++i;
                caption += text[i];
            }
        }
    }
    const QString row = QStringLiteral("breyting í línu %1 er ekki vistuð").arg(g->activeRow());
    return caption.isEmpty() ? row.left(1).toUpper() + row.mid(1) : caption + QStringLiteral(": ") + row;
}

// The page stays: the grid's window comes to the front with the keyboard in the grid.
void keepPage(SpreadGrid *g)
{
    QWidget *window = windowOf(g);
    if (auto *frame = window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr)
        if (QMdiArea *area = frame->mdiArea(); area && area->activeSubWindow() != frame)
            area->setActiveSubWindow(frame);
    if (QWidget *top = g->window(); top && !top->isActiveWindow())
        top->activateWindow();
    g->setFocus(Qt::OtherFocusReason);
}

class PageTurnGuard : public QObject
{
public:
    PageTurnGuard() { connect(qApp, &QApplication::focusChanged, this, &noteFocus); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_judging || !watched->isWidgetType())
            return false;
        QTabWidget *tabs = pageTurnedBy(static_cast<QWidget *>(watched), event);
        if (!tabs)
            return false;
        m_judging = true;
        bool taken = holds(tabs);
        // A grid's key that is not held turns the page here: the grid would take it.
        if (!taken && watched != tabs && event->type() == QEvent::KeyPress) {
            turnByKey(tabs, static_cast<QKeyEvent *>(event));
            taken = true;
        }
        m_judging = false;
        return taken;
    }

private:
    // Each grid in hand on the page shown is left; the first that keeps its row holds
    // the page.
    static bool holds(QTabWidget *tabs)
    {
        QWidget *page = tabs->currentWidget();
        if (!page)
            return false;
        const QList<SpreadGrid *> grids = page->findChildren<SpreadGrid *>();
        for (SpreadGrid *grid : grids) {
            const QPointer<SpreadGrid> g = grid;
            if (!inHand(g))
                continue;
            QString told;
            if (!departureKeeps(g, &told) || !g)
                continue;
            keepPage(g);
            // Told where the user reads it, past the reads of the window's coming to
            // the front.
            writeStatusUntilUserActs(told.isEmpty() ? notStored(g) : told);
            return true;
        }
        return false;
    }

    bool m_judging = false;
};

} // namespace

void installPageTurnGuard()
{
    static PageTurnGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new PageTurnGuard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}

} // namespace korvall
