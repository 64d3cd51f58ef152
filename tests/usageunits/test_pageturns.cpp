// A line in hand when the user turns the usage units' page that holds its grid: each
// grid of the window that takes typing (found on its pages, each needing a case below)
// against every way the user turns a page (a click on another page's tab through the
// window system, its access key, Ctrl+Tab, Ctrl+Page Down, the wheel over the tab
// strip) with a change in hand of each kind: a good change, a change the line's
// departure refuses, a blank typed over a text. The line is stored, or it holds the
// page with its refusal told; it is never turned past untold, nor held in silence. The
// window has no guard of its own: the one every tabbed window has holds it.
#include "linesfixture.h"

#include "inputduringwait.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <optional>

namespace usageunits {

namespace {

struct Typed
{
    int col;
    QString text;
};

struct LineGrid
{
    const char *name;
    int page;
    std::optional<Typed> good, refused, blank;
};

const LineGrid kGrids[] = {
    {"the units' lines", 0, Typed{frmBRein::VN_IBFLAT, QStringLiteral("1")}, Typed{frmBRein::VN_IBFLAT, QStringLiteral("8")},
     Typed{frmBRein::VN_ATHS, QStringLiteral(" ")}},
    {"the valuation lines", 1, Typed{frmBRein::BM_FJHAED, QStringLiteral("2")}, Typed{frmBRein::BM_SAMTH, QStringLiteral("X")},
     Typed{frmBRein::BM_SAMTH, QStringLiteral(" ")}},
};

struct Way
{
    const char *name;
    std::function<void(frmBRein *, QTabWidget *, int here)> turn;
};

const Way kWays[] = {
    {"a click on another page's tab",
     [](frmBRein *, QTabWidget *tabs, int here) { korvall::test::windowClickTab(tabs->tabBar(), here == 0 ? 1 : 0); }},
    {"another page's access key",
     [](frmBRein *w, QTabWidget *, int here) { korvall::test::windowAltKey(w, here == 2 ? Qt::Key_S : Qt::Key_K); }},
    {"Ctrl+Tab", [](frmBRein *, QTabWidget *, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); }},
    {"Ctrl+Page Down",
     [](frmBRein *, QTabWidget *, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier); }},
    {"the wheel over the tab strip",
     [](frmBRein *, QTabWidget *tabs, int here) {
         QTabBar *bar = tabs->tabBar();
         const QPointF at = bar->tabRect(here).center();
         QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
         QApplication::sendEvent(bar, &e);
     }},
};

} // namespace

TEST_F(UsageUnitsLines, ALineInHandIsStoredOrHoldsItsPageToldByEveryWayOfTurningIt)
{
    server.on(421).result(0);
    // Every grid of the pages that takes typing has its case.
    {
        SpreadGrid *g = opnaSidu(0);
        ASSERT_NE(g, nullptr);
        QTabWidget *tabs = brein()->tabRein();
        QStringList missing;
        for (int p = 0; p < tabs->count(); ++p) {
            for (SpreadGrid *grid : tabs->widget(p)->findChildren<SpreadGrid *>()) {
                if (grid->operationMode() != SpreadGrid::Normal && grid->operationMode() != SpreadGrid::RowMode)
                    continue;
                bool listed = false;
                for (const LineGrid &c : kGrids)
                    listed = listed || c.page == p;
                if (!listed && grid->isVisibleTo(tabs->widget(p)))
                    missing << grid->objectName();
            }
        }
        // The inspection page's grid follows the part's method (tests of its own).
        missing.removeAll(QStringLiteral("sprBSkod"));
        EXPECT_EQ(missing, QStringList());
    }
    int walked = 0;
    for (const LineGrid &grid : kGrids) {
        const struct
        {
            const char *name;
            const std::optional<Typed> &typed;
        } kinds[] = {{"a good change", grid.good}, {"a refused change", grid.refused}, {"a blank over a text", grid.blank}};
        for (const auto &kind : kinds) {
            for (const Way &way : kWays) {
                // The way turns the page from the grid with nothing in hand, or it is no
                // way of turning it from there.
                SpreadGrid *g = opnaSidu(grid.page);
                ASSERT_NE(g, nullptr);
                QTabWidget *tabs = brein()->tabRein();
                g->setActiveCell(kind.typed->col, 1);
                way.turn(brein(), tabs, grid.page);
                ASSERT_TRUE(korvall::test::waitForTheQueue());
                settle();
                if (tabs->currentIndex() == grid.page)
                    continue;
                SCOPED_TRACE(std::string(grid.name) + " × " + kind.name + " × " + way.name);
                ++walked;
                g = opnaSidu(grid.page);
                tabs = brein()->tabRein();
                const QString before = g->text(kind.typed->col, 1);
                skrifa(g, kind.typed->col, 1, kind.typed->text);
                QApplication::processEvents();
                SkrifaStodulinu(QString());
                server.clearLog();
                way.turn(brein(), tabs, grid.page);
                ASSERT_TRUE(korvall::test::waitForTheQueue());
                settle();
                const bool turned = tabs->currentIndex() != grid.page;
                const qsizetype stored = sentLines(421).size();
                const QString line = korvall::statusLineText();
                const std::string seen = "; turned " + std::to_string(turned) + ", stored " + std::to_string(stored)
                    + ", the status line: " + line.toStdString();
                if (stored > 0) {
                    EXPECT_EQ(stored, 1) << "stored twice" << seen;
                } else if (turned) {
                    EXPECT_EQ(line.count(QStringLiteral("breyting í línu 1 var ekki vistuð"), Qt::CaseInsensitive), 1)
                        << "turned past, untold" << seen;
                } else {
                    EXPECT_NE(g->text(kind.typed->col, 1), before) << "held, but not as typed" << seen;
                    EXPECT_FALSE(line.trimmed().isEmpty()) << "held in silence" << seen;
                }
            }
        }
    }
    EXPECT_GT(walked, 10);
}

} // namespace usageunits
