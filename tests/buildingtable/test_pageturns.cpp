// A row in hand when the user turns the page that holds its grid. Every grid of the
// building table that takes typing (found on the table's pages, each needing a case
// below), on each tab control whose shown page holds it, against every way the user
// turns a page (a click on another tab, its access key, Ctrl+Tab, Ctrl+Page Down, the
// wheel over the tab strip, the hub brought to the front and then the tab clicked),
// with a change in hand of each kind: a good change, a change the row's departure
// refuses, and a blank typed over a text. The row is stored, or it holds the page with
// its refusal told on the status line; it is never turned past untold, nor held in
// silence.
#include "garagedemo.h"

#include "dud.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmvmhl.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "typing.h"
#include "xkeys.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <optional>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

class PageTurns : public GarageTableDemo
{
public:
    using GarageTableDemo::openTable;
    using GarageTableDemo::settle;
    using GarageTableDemo::server;
    using GarageTableDemo::dud;
    using GarageTableDemo::click;
    void front(QWidget *w)
    {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            dud->mdiArea()->setActiveSubWindow(sub);
        settle();
    }
};

// A change typed into a cell and not left: the row (0 the grid's last) and column.
struct Typed
{
    int row;
    int col;
    QString text;
};

// A grid that takes typing: how the user reaches it, and a change of each kind.
struct GridCase
{
    const char *name;
    std::function<SpreadGrid *(frmNyRein *)> grid;
    int stores; // the request that stores its row
    std::optional<Typed> good, refused, blank;
};

const GridCase kGrids[] = {
    {"Matshluti - mannvirki", [](frmNyRein *w) { return w->sprMannv(); }, 713, Typed{1, 2, QStringLiteral("120")},
     std::nullopt, Typed{1, 1, QStringLiteral(" ")}},
    {"Hæðir", [](frmNyRein *w) { return w->sprHaed(); }, 613, Typed{1, bt::HaedCol::Heiti, QStringLiteral("Kjallari")},
     Typed{0, bt::HaedCol::Heiti, QStringLiteral("Ris")}, Typed{1, bt::HaedCol::Heiti, QStringLiteral(" ")}},
    {"Rými - stærðir", [](frmNyRein *w) { return w->sprEiningar(0); }, 614,
     Typed{1, bt::EinCol::Botnflotur, QStringLiteral("31")}, Typed{0, bt::EinCol::Botnflotur, QStringLiteral("12")},
     Typed{1, bt::EinCol::Notkun, QStringLiteral(" ")}},
    {"Rými - athugasemdir", [](frmNyRein *w) { return w->sprAth(); }, 617,
     Typed{1, bt::AthCol::Texti, QStringLiteral("Þak endurnýjað")}, std::nullopt,
     Typed{1, bt::AthCol::Texti, QStringLiteral(" ")}},
    {"Rými - lýsing", [](frmNyRein *w) { return w->sprRlys(); }, 419, Typed{1, bt::RlysCol::Ibflm, QStringLiteral("1")},
     Typed{1, bt::RlysCol::Ibflm, QStringLiteral("8")}, Typed{1, bt::RlysCol::Texti, QStringLiteral(" ")}},
    {"Sameign sumra", [](frmNyRein *w) { return w->sprSumir(); }, 615, Typed{1, bt::SumCol::Hlutur, QStringLiteral("40")},
     Typed{0, bt::SumCol::Hlutur, QStringLiteral("50")}, Typed{1, bt::SumCol::Notkun, QStringLiteral(" ")}},
    {"Eignarhlutar", [](frmNyRein *w) { return w->sprEignir(); }, 616, Typed{1, bt::EignCol::Flatarmal, QStringLiteral("40")},
     Typed{1, bt::EignCol::Notk, QStringLiteral("999")}, Typed{1, bt::EignCol::Texti, QStringLiteral(" ")}},
};

// The tab controls whose shown page holds w, innermost first, with that page.
QList<QPair<QTabWidget *, int>> pagesOf(QWidget *w, QWidget *window)
{
    QList<QPair<QTabWidget *, int>> out;
    for (QWidget *p = w; p && p != window; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs)
            out << qMakePair(tabs, tabs->indexOf(p));
    }
    return out;
}

// A grid that takes typing: shown on its page, edited in place, not locked whole.
bool takesTyping(SpreadGrid *g)
{
    if (g->operationMode() != SpreadGrid::Normal && g->operationMode() != SpreadGrid::RowMode)
        return false;
    for (int r = 1; r <= g->maxRows(); ++r)
        for (int c = 1; c <= g->maxCols(); ++c)
            if (!g->isLocked(c, r) && !g->isColHidden(c))
                return true;
    return false;
}

// A way of turning tabs from the page at index here to another.
struct Way
{
    const char *name;
    // False when the way has no tab to turn to from here.
    std::function<bool(PageTurns &, frmNyRein *, QTabWidget *, int here)> turn;
};

int another(QTabWidget *tabs, int here)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (i != here && tabs->isTabEnabled(i))
            return i;
    return -1;
}

const Way kWays[] = {
    {"a click on another tab",
     [](PageTurns &, frmNyRein *, QTabWidget *tabs, int here) {
         QTabBar *bar = tabs->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(another(tabs, here)).center());
         return true;
     }},
    {"another tab's access key",
     [](PageTurns &, frmNyRein *w, QTabWidget *tabs, int here) {
         for (int i = 0; i < tabs->count(); ++i) {
             const QKeySequence key = QKeySequence::mnemonic(tabs->tabText(i));
             if (i == here || key.isEmpty())
                 continue;
             QTest::keyClick(w->window()->windowHandle(), key[0].key(), Qt::AltModifier);
             return true;
         }
         return false;
     }},
    {"Ctrl+Tab",
     [](PageTurns &, frmNyRein *, QTabWidget *, int) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
         return true;
     }},
    {"Ctrl+Page Down",
     [](PageTurns &, frmNyRein *, QTabWidget *, int) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
         return true;
     }},
    {"the wheel over the tab strip",
     [](PageTurns &, frmNyRein *, QTabWidget *tabs, int here) {
         QTabBar *bar = tabs->tabBar();
         const QPointF at = bar->tabRect(here).center();
         const int step = another(tabs, here) < here ? 120 : -120;
         QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
         QApplication::sendEvent(bar, &e);
         return true;
     }},
    {"the hub brought to the front, then another tab clicked",
     [](PageTurns &t, frmNyRein *, QTabWidget *tabs, int here) {
         t.front(frmVMhl::loaded());
         QTabBar *bar = tabs->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(another(tabs, here)).center());
         return true;
     }},
};

} // namespace

TEST_F(PageTurns, ARowInHandIsStoredOrHoldsItsPageToldByEveryWayOfTurningIt)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    for (const int code : {613, 614, 615, 616, 617, 419, 713})
        server.on(code).result(0);
    // Every grid of the table that takes typing has its case.
    {
        frmNyRein *w = openTable();
        ASSERT_TRUE(w);
        QStringList missing;
        for (SpreadGrid *g : w->findChildren<SpreadGrid *>()) {
            bool listed = false;
            for (const GridCase &c : kGrids)
                listed = listed || c.grid(w) == g;
            if (listed)
                continue;
            // Shown on its pages, the grid takes typing or it needs no case.
            const QList<QPair<QTabWidget *, int>> pages = pagesOf(g, w);
            for (auto it = pages.crbegin(); it != pages.crend(); ++it)
                click(it->first, it->second);
            if (takesTyping(g))
                missing << g->objectName();
        }
        EXPECT_EQ(missing, QStringList()) << "grids that take typing without a case";
    }
    for (const GridCase &grid : kGrids) {
        const struct
        {
            const char *name;
            const std::optional<Typed> &typed;
        } kinds[] = {{"a good change", grid.good}, {"a refused change", grid.refused}, {"a blank over a text", grid.blank}};
        for (const auto &kind : kinds) {
            if (!kind.typed)
                continue;
            for (const Way &way : kWays) {
                for (int level = 0; level < 2; ++level) {
                    // The way turns this tab control's page from the grid with nothing
                    // in hand, or it is no way of turning it from here.
                    const auto toThePage = [&](frmNyRein *w) {
                        SpreadGrid *g = grid.grid(w);
                        const QList<QPair<QTabWidget *, int>> pages = pagesOf(g, w);
                        for (auto it = pages.crbegin(); it != pages.crend(); ++it)
                            click(it->first, it->second);
                        front(w);
                        g->setFocus(Qt::MouseFocusReason);
                        QCoreApplication::processEvents();
                        EXPECT_EQ(QApplication::focusWidget(), g) << "the keyboard is not in the grid";
                        g->setActiveCell(kind.typed->col, kind.typed->row == 0 ? g->maxRows() : kind.typed->row);
                        return level < pages.size() ? pages[level].first : nullptr;
                    };
                    frmNyRein::unloadWindow();
                    settle();
                    QPointer<frmNyRein> w = openTable();
                    ASSERT_TRUE(w);
                    QTabWidget *tabs = toThePage(w);
                    if (!tabs)
                        break;
                    const int here = tabs->currentIndex();
                    if (!way.turn(*this, w, tabs, here))
                        continue;
                    QCoreApplication::processEvents();
                    if (tabs->currentIndex() == here)
                        continue;
                    frmNyRein::unloadWindow();
                    settle();
                    w = openTable();
                    ASSERT_TRUE(w);
                    SpreadGrid *g = grid.grid(w);
                    tabs = toThePage(w);
                    SCOPED_TRACE(std::string(grid.name) + " × " + kind.name + " × " + way.name + " × "
                                 + tabs->objectName().toStdString());
                    // The change typed and the cell not left.
                    const int row = kind.typed->row == 0 ? g->maxRows() : kind.typed->row;
                    const QString before = g->text(kind.typed->col, row);
                    korvall::test::typeText(g, kind.typed->text.left(1));
                    if (kind.typed->text.size() > 1)
                        korvall::test::typeText(QApplication::focusWidget(), kind.typed->text.mid(1));
                    QCoreApplication::processEvents();
                    SkrifaStodulinu(QString());
                    server.clearLog();
                    way.turn(*this, w, tabs, here);
                    QCoreApplication::processEvents();
                    const bool turned = w && tabs->currentIndex() != here;
                    const qsizetype stored = sent({grid.stores}).size();
                    const QString line = korvall::statusLineText();
                    const QString named = QStringLiteral("breyting í línu %1 var ekki vistuð").arg(row);
                    const bool stands = w && g->text(kind.typed->col, row) != before;
                    const std::string seen = "; turned " + std::to_string(turned) + ", stored "
                        + std::to_string(stored) + ", the status line: " + line.toStdString();
                    if (stored > 0) {
                        EXPECT_EQ(stored, 1) << "stored twice" << seen;
                    } else if (turned) {
                        EXPECT_EQ(line.count(named), 1) << "turned past, untold" << seen;
                    } else {
                        EXPECT_TRUE(stands) << "held, but not as typed" << seen;
                        EXPECT_FALSE(line.trimmed().isEmpty()) << "held in silence" << seen;
                    }
                }
            }
        }
    }
}

// The same on a real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere), the
// turns made by the display's own mouse: a change the departure refuses in the spaces'
// sizes (a size in the empty last row, no space number) and in the shares (a share in
// the empty last row, no space), then another tab clicked, the wheel turned over the tab
// strip, or the register view given the keyboard and then another tab clicked. The page
// holds, the row as typed, the refusal on the status line.
TEST_F(PageTurns, ARowItsDepartureRefusesHoldsItsPageOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "clicks on an X display (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    const auto saved = korvall::registerview::doors();
    korvall::registerview::registerDoors();
    const struct
    {
        const char *name;
        std::function<SpreadGrid *(frmNyRein *)> grid;
        std::function<QTabWidget *(frmNyRein *)> tabs; // the tab control turned
        int col;
        QString typed, refusal;
    } grids[] = {
        {"Rými - stærðir", [](frmNyRein *w) { return w->sprEiningar(0); }, [](frmNyRein *w) { return w->tabEin(); },
         bt::EinCol::Botnflotur, QStringLiteral("12"), QStringLiteral("Vantar hæðarnúmer")},
        {"Sameign sumra", [](frmNyRein *w) { return w->sprSumir(); }, [](frmNyRein *w) { return w->tabLysing(); },
         bt::SumCol::Hlutur, QStringLiteral("50"), QStringLiteral("Vantar hæð og einingu")},
    };
    const char *const ways[] = {"click", "wheel", "the register view, then click"};
    for (const auto &c : grids) {
        for (const char *way : ways) {
            SCOPED_TRACE(std::string(c.name) + " × " + way);
            frmNyRein2::unloadWindow();
            frmNyRein::unloadWindow();
            settle();
            QPointer<frmNyRein> w = openTable();
            ASSERT_TRUE(w);
            SpreadGrid *g = c.grid(w);
            const QList<QPair<QTabWidget *, int>> pages = pagesOf(g, w);
            for (auto it = pages.crbegin(); it != pages.crend(); ++it)
                click(it->first, it->second);
            QPointer<frmNyRein2> view;
            if (qstrcmp(way, "click") != 0 && qstrcmp(way, "wheel") != 0) {
                QTest::mouseClick(w->skraningILF(), Qt::LeftButton);
                settle();
                view = frmNyRein2::loaded();
                ASSERT_TRUE(view && view->isVisible());
            }
            ASSERT_TRUE(keys->reach(dud.get()));
            front(w);
            QTabWidget *tabs = c.tabs(w);
            const int here = tabs->currentIndex();
            const int row = g->maxRows();
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(c.col, row);
            korvall::test::typeText(g, c.typed.left(1));
            korvall::test::typeText(QApplication::focusWidget(), c.typed.mid(1));
            QCoreApplication::processEvents();
            SkrifaStodulinu(QString());
            server.clearLog();
            QTabBar *bar = tabs->tabBar();
            const int to = here == 0 ? 1 : 0;
            QPoint at = bar->mapToGlobal(bar->tabRect(qstrcmp(way, "wheel") == 0 ? here : to).center());
            if (view) {
                if (view->frameGeometry().contains(at))
                    view->move(at.x() + 40, view->y());
                ASSERT_TRUE(keys->reach(view));
            }
            const std::string x = std::to_string(at.x()), y = std::to_string(at.y());
            keys->makeAtPace({{0, {qstrcmp(way, "wheel") == 0 ? "wheel" : "click", x, y}}});
            ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
            (void)QTest::qWaitFor([bar, here] { return bar->currentIndex() != here; }, 2000);
            QCoreApplication::processEvents();
            EXPECT_EQ(bar->currentIndex(), here) << "turned past; the status line: "
                                                 << korvall::statusLineText().toStdString();
            EXPECT_EQ(g->text(c.col, row).isEmpty(), false) << "the row typed is gone";
            EXPECT_EQ(korvall::statusLineText(), c.refusal);
            EXPECT_TRUE(sent({613, 614, 615}).isEmpty());
        }
    }
    frmNyRein2::unloadWindow();
    korvall::registerview::doors() = saved;
}
