// A row in hand when the user turns the parcel form's page that holds its grid: each
// grid of the form that takes typing (found on its pages, each needing a case below)
// against every way the user turns a page (a click on another tab through the window
// system, its access key, Ctrl+Page Down, the wheel over the tab strip), with a change
// in hand the row's departure takes and one it refuses. A change taken lets the page
// turn, nothing said; a refused one holds the page with the change as typed, its
// refusal told once (the box a click's taking of the keyboard already showed is not
// shown again), and the keyboard back in the grid.
#include "stofn2fixture.h"

#include "boxrunner.h"
#include "eigendur.h"
#include "inputduringwait.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <optional>

using korvall::SpreadGrid;
using stofn2::Stofn2Test;
namespace D = korvall::land::EigDalkur;

namespace {

// A change typed into a cell and not left: the row (0 the grid's last) and column; the
// refusal's box and status line ("" none).
struct Typed
{
    int row;
    int col;
    QString text;
    QString box, status;
};

struct GridCase
{
    const char *name;
    const char *grid;
    std::optional<Typed> good, refused;
};

const GridCase kGrids[] = {
    {"Eigendur", "sprEigendur", Typed{0, D::Kennitala, QStringLiteral("1203774589"), {}, {}},
     Typed{0, D::Kennitala, QStringLiteral("123456789"), QStringLiteral("Ólögleg kennitala (123456789)"),
           QStringLiteral("Ólögleg kennitala")}},
};

// The page of the form's tab control that holds w.
int pageOf(QWidget *w, QTabWidget *tabs)
{
    for (QWidget *p = w; p && p != tabs; p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()); stack && stack->parentWidget() == tabs)
            return tabs->indexOf(p);
    return -1;
}

// A grid that takes typing: edited in place, a column neither locked, hidden, a check
// box nor a button.
bool takesTyping(SpreadGrid *g)
{
    if (g->operationMode() != SpreadGrid::Normal && g->operationMode() != SpreadGrid::RowMode)
        return false;
    for (int r = 1; r <= g->maxRows(); ++r)
        for (int c = 1; c <= g->maxCols(); ++c) {
            const korvall::CellKind kind = g->format(c, r).kind;
            if (!g->isLocked(c, r) && !g->isColHidden(c) && kind != korvall::CellKind::Check
                && kind != korvall::CellKind::Button)
                return true;
        }
    return false;
}

int another(QTabWidget *tabs, int here)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (i != here && tabs->isTabEnabled(i))
            return i;
    return -1;
}

class PageTurns : public Stofn2Test
{
protected:
    // Boxes answered as on a display: the box takes the keyboard as it shows (the
    // program's own departure of the control it leaves runs then), and once answered
    // the window manager gives the window beneath it the keyboard back. Answered
    // before it is active, the stand-in's box would take the keyboard from the window
    // only after it is gone, and leave no window active.
    void SetUp() override
    {
        Stofn2Test::SetUp();
        m_answer = korvall::boxResponder();
        korvall::setBoxResponder([this](QDialog &box) {
            QWidget *beneath = QApplication::activeWindow();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }, 5000));
            m_answer(box);
            if (box.isVisible())
                box.done(0);
            if (beneath) {
                beneath->activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([beneath] { return QApplication::activeWindow() == beneath; }, 5000));
            }
        });
    }
    void TearDown() override
    {
        korvall::setBoxResponder(m_answer);
        Stofn2Test::TearDown();
    }

    // A new parcel with its land number, the owners' list served.
    void openForm()
    {
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
        server.on(286, "123456;").reply({QStringLiteral(
            "001;2304805679;Anna Sigurðardóttir;25;25;11;;05/06/2005;07/08/2007;06/07/2006;12;")});
        server.on(153, "1203774589").reply({"Jón Jónsson"});
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        activateMain();
    }
    // The grid's page shown, the keyboard in the grid at the cell.
    SpreadGrid *toTheCell(const GridCase &grid, const Typed &typed)
    {
        auto *g = c<SpreadGrid>(grid.grid);
        auto *tabs = c<QTabWidget>("tabStofnhluti");
        clickTab(pageOf(g, tabs));
        QCoreApplication::processEvents();
        g->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), g) << "the keyboard is not in the grid";
        g->setActiveCell(typed.col, typed.row == 0 ? g->maxRows() : typed.row);
        // What the window system queued while the form was read is taken in first.
        EXPECT_TRUE(korvall::test::waitForTheQueue());
        return g;
    }

private:
    korvall::BoxResponder m_answer;
};

struct Way
{
    const char *name;
    std::function<void(QTabWidget *, int here)> turn;
};

const Way kWays[] = {
    {"a click on another tab",
     [](QTabWidget *tabs, int here) {
         korvall::test::windowClickTab(tabs->tabBar(), another(tabs, here));
     }},
    {"another tab's access key",
     [](QTabWidget *tabs, int here) {
         const QKeySequence key = QKeySequence::mnemonic(tabs->tabText(another(tabs, here)));
         QTest::keyClick(tabs->window()->windowHandle(), key[0].key(), Qt::AltModifier);
     }},
    {"Ctrl+Page Down",
     [](QTabWidget *, int) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
     }},
    {"the wheel over the tab strip",
     [](QTabWidget *tabs, int here) {
         QTabBar *bar = tabs->tabBar();
         const QPointF at = bar->tabRect(here).center();
         const int step = another(tabs, here) < here ? 120 : -120;
         QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
         QApplication::sendEvent(bar, &e);
     }},
};

} // namespace

TEST_F(PageTurns, ARowInHandTurnsThePageOrHoldsItToldOnceByEveryWayOfTurningIt)
{
    // Every grid of the form that takes typing has its case.
    {
        ASSERT_NO_FATAL_FAILURE(openForm());
        auto *tabs = c<QTabWidget>("tabStofnhluti");
        QStringList missing;
        for (SpreadGrid *g : window->findChildren<SpreadGrid *>()) {
            bool listed = false;
            for (const GridCase &c : kGrids)
                listed = listed || g->objectName() == QLatin1String(c.grid);
            clickTab(pageOf(g, tabs));
            if (!listed && g->isVisible() && g->isEnabled() && takesTyping(g))
                missing << g->objectName();
        }
        EXPECT_EQ(missing, QStringList()) << "grids that take typing without a case";
    }
    int walked = 0;
    for (const GridCase &grid : kGrids) {
        const struct
        {
            const char *name;
            const std::optional<Typed> &typed;
        } kinds[] = {{"a good change", grid.good}, {"a refused change", grid.refused}};
        for (const auto &kind : kinds) {
            if (!kind.typed)
                continue;
            for (const Way &way : kWays) {
                // The way turns the page from the grid with nothing in hand.
                ASSERT_NO_FATAL_FAILURE(openForm());
                auto *tabs = c<QTabWidget>("tabStofnhluti");
                toTheCell(grid, *kind.typed);
                const int here = tabs->currentIndex();
                way.turn(tabs, here);
                QCoreApplication::processEvents();
                if (tabs->currentIndex() == here) {
                    ADD_FAILURE() << way.name << " does not turn the page from " << grid.name << " with nothing in hand";
                    continue;
                }
                SCOPED_TRACE(std::string(grid.name) + " × " + kind.name + " × " + way.name);
                ++walked;

                ASSERT_NO_FATAL_FAILURE(openForm());
                tabs = c<QTabWidget>("tabStofnhluti");
                SpreadGrid *g = toTheCell(grid, *kind.typed);
                const int row = g->activeRow();
                korvall::test::typeText(g, kind.typed->text.left(1));
                korvall::test::typeText(QApplication::focusWidget(), kind.typed->text.mid(1));
                QCoreApplication::processEvents();
                SkrifaStodulinu(QString());
                server.clearLog();
                boxes.clear();
                way.turn(tabs, here);
                QCoreApplication::processEvents();
                const bool turned = tabs->currentIndex() != here;
                const std::string seen = "; turned " + std::to_string(turned) + ", the status line: "
                    + korvall::statusLineText().toStdString() + ", boxes: "
                    + boxes.texts().join(QStringLiteral(" | ")).toStdString();
                EXPECT_EQ(g->text(kind.typed->col, row).remove(u'-'), kind.typed->text)
                    << "not as typed" << seen;
                // The row is saved as it is left for another row, not as the keyboard leaves it.
                EXPECT_EQ(requestsOf(647), QStringList()) << seen;
                if (&kind.typed == &grid.good) {
                    EXPECT_TRUE(turned) << "held a change its departure takes" << seen;
                    EXPECT_EQ(boxes.count(), 0) << seen;
                    continue;
                }
                EXPECT_FALSE(turned) << "turned past a refused change" << seen;
                EXPECT_EQ(boxes.texts().join(u'|'), kind.typed->box) << "not told once" << seen;
                EXPECT_EQ(korvall::statusLineText(), kind.typed->status) << seen;
                QWidget *focus = QApplication::focusWidget();
                EXPECT_TRUE(focus && (focus == g || g->isAncestorOf(focus)))
                    << "the keyboard left the grid for " << (focus ? focus->metaObject()->className() : "nowhere")
                    << seen;
            }
        }
    }
    EXPECT_EQ(walked, 8);
}

// Ctrl+Tab in the owners grid with a number in hand: the workspace takes the key for
// its own change of window (an application-wide filter of its own, ahead of the
// page-turn guard and of the tab control), so the page does not turn and the number
// typed is lost. Open.
TEST_F(PageTurns, DISABLED_CtrlTabInAGridInTheWorkspaceTurnsThePageOrHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(openForm());
    auto *tabs = c<QTabWidget>("tabStofnhluti");
    SpreadGrid *g = toTheCell(kGrids[0], *kGrids[0].good);
    const int here = tabs->currentIndex();
    const int row = g->activeRow();
    korvall::test::typeText(g, QStringLiteral("1"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("203774589"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_NE(tabs->currentIndex(), here);
    EXPECT_EQ(g->text(D::Kennitala, row).remove(u'-'), QStringLiteral("1203774589"));
}
