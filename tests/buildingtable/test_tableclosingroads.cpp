// Every road that closes the building table (frmNyRein) with a grid change in hand: "Til baka",
// Esc, the frame's close box, the window's own close, a close event from the window
// system, Ctrl+F4, the frame's menu and the main window's quit. "Til baka" takes the
// focus from the grid, which stores the row; each other road stores it the same way,
// before the hub is reloaded, and leaves the table as "Til baka" leaves it.
#include "tablefixture.h"

#include "closingroads.h"
#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "typing.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <ostream>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

class TableClosingRoads : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        // Each reload of the hub, with the number of requests sent before it.
        korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
            hubReloads << QStringLiteral("%1;%2;%3 after %4").arg(landnr).arg(mode).arg(notOffered).arg(
                server.requests().size());
        };
    }

    // A main window of its own for each road: its quit ends the run once.
    void newMain()
    {
        frmNyRein::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        settle();
    }

    // The table on its floors tab, the floor name of row 2 typed over; with leave, the
    // cell is left for the next one in the row (the row's change pending), else the
    // typing stays in the cell's edit.
    frmNyRein *openTyped(bool leave)
    {
        frmNyRein *w = open();
        if (!w)
            return nullptr;
        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        settle();
        SpreadGrid *g = w->sprHaed();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(2, 2);
        korvall::test::typeText(g, QStringLiteral("K"));
        korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("jallari"));
        if (leave)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        return w;
    }

    Outcome close(Road road, frmNyRein *w)
    {
        server.clearLog();
        boxes->clear();
        hubReloads.clear();
        QWidget *focus = QApplication::focusWidget();
        Outcome out;
        QWidget *keys = focus && w->isAncestorOf(focus) ? focus : w;
        out.ended = korvall::test::takeRoad(road, w, w->Command2(), keys, dud.get());
        settle();
        out.boxes = boxes->texts();
        out.sent = server.requestLines();
        out.hubReloads = hubReloads;
        frmNyRein *now = frmNyRein::loaded();
        out.open = now && now->isVisible();
        return out;
    }
};

} // namespace

// A floor row changed and not yet stored: each road stores it as "Til baka" does (the
// request exactly, before the hub's reload) and closes the table.
TEST_F(TableClosingRoads, EveryRoadStoresTheRowInHandAsTilBaka)
{
    const QString stored = QStringLiteral("613\t0\t100200;01;01;Kjallari;150,0;400,0;5;");
    const struct
    {
        const char *name;
        bool leave;
    } cases[] = {
        {"a row left pending in its next cell", true},
        {"a cell still being typed", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\nreply 2;Timbur;\n"
                                        "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\nreply 7;Fullgert;\n"
                                        "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\nreply 2;Metið;\n"
                                        "when 109\nstatus result=0\n"));
            serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
            server.on(613, QStringLiteral("100200;01;")).prefix().result(0);
            server.on(999);
            korvall::test::setShared(gGagnagrunnur, 1);
            newMain();
            frmNyRein *w = openTyped(c.leave);
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->isVisible());
            const Outcome got = close(r.road, w);
            if (r.road == Road::Button) {
                reference = got;
                EXPECT_TRUE(got.boxes.isEmpty()) << got;
                EXPECT_EQ(got.sent, QStringList{stored}) << got;
                EXPECT_EQ(got.hubReloads, QStringList{QStringLiteral("100200;1;0 after 1")}) << got;
                EXPECT_FALSE(got.open);
                EXPECT_FALSE(got.ended);
            } else if (r.road == Road::Esc && !c.leave) {
                // Esc in a cell's edit is the grid's own: the typing is undone and the
                // table stays.
                EXPECT_EQ(got, (Outcome{{}, {}, {}, true, false}));
                EXPECT_EQ(w->sprHaed()->text(2, 2), QStringLiteral("Jarðhæð"));
            } else {
                Outcome expected = reference;
                if (r.road == Road::Quit) {
                    expected.sent << QStringLiteral("999\t0\t");
                    expected.ended = true;
                }
                EXPECT_EQ(got, expected);
            }
        }
    }
}

// The description changed, the focus on its tab strip or still in the field typed in:
// on every road the question comes before anything of the close goes out (the hub's
// reload, the quit's 999), and "Já" sends the description (418) before them.
TEST_F(TableClosingRoads, TheDescriptionAsksBeforeTheTableClosesOnEveryRoad)
{
    const QString question = QStringLiteral("Færslu breytt, geyma breytingar ?");
    const struct
    {
        bool toStrip;
        int answer;
    } cases[] = {{true, 6}, {true, 7}, {false, 6}, {false, 7}};
    for (const auto &c : cases) {
        const bool toStrip = c.toStrip;
        const int answer = c.answer;
        SCOPED_TRACE(toStrip ? "the focus on the tab strip" : "the focus still in the field");
        SCOPED_TRACE(answer);
        Outcome reference;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\nreply 2;Timbur;\n"
                                        "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\nreply 7;Fullgert;\n"
                                        "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\nreply 2;Metið;\n"
                                        "when 109\nstatus result=0\n"));
            serve(253, {"\tMatshluti\t300\t800"});
            serve(252, {QStringLiteral("1;3;2;4;1;2;6;2;0;1;1;1;2;7;7;01/08/2020;2020;0;;;;;;;2;15/09/2020;")});
            serve(619, {QStringLiteral("Matshluti\t40\t160")});
            server.on(684).prefix().reply({QStringLiteral("Sandvellir 1a")});
            server.on(418).prefix().result(0);
            server.on(999);
            korvall::test::setShared(gGagnagrunnur, 1);
            gMaBreytaGognum = 1;
            Notandarettindi.SKR_SKRANINGARTOFLU = -1;
            newMain();
            frmNyRein *w = open();
            ASSERT_TRUE(w);
            for (QTabWidget *tabs : {w->tabLysing(), w->tabBygg()}) {
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs == w->tabLysing() ? 0 : 1).center());
                settle();
            }
            auto *count = qobject_cast<QLineEdit *>(w->lysingarreitur(QStringLiteral("txtIFjib")));
            ASSERT_TRUE(count);
            count->setFocus(Qt::MouseFocusReason);
            count->selectAll();
            korvall::test::typeText(count, QStringLiteral("3"));
            // The user goes to the tab strip (the change stays pending there), or stays.
            if (toStrip)
                w->tabBygg()->tabBar()->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_EQ(frmNyRein::loaded()->faerslaBreytt(), -1);
            boxes->answer(answer);
            // The boxes shown when the hub reloads.
            korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool) {
                hubReloads << QStringLiteral("%1;%2 after %3 boxes").arg(landnr).arg(mode).arg(boxes->count());
            };
            const Outcome got = close(r.road, w);
            if (r.road == Road::Button) {
                reference = got;
                EXPECT_EQ(got.boxes, QStringList{question}) << got;
                EXPECT_EQ(got.hubReloads, QStringList{QStringLiteral("100200;1 after 1 boxes")}) << got;
                const QStringList stores = got.sent.filter(QRegularExpression(QStringLiteral("^418\t")));
                EXPECT_EQ(stores.size(), answer == 6 ? 1 : 0) << got;
                EXPECT_FALSE(got.open);
            } else {
                Outcome expected = reference;
                if (r.road == Road::Quit) {
                    expected.sent << QStringLiteral("999\t0\t");
                    expected.ended = true;
                }
                EXPECT_EQ(got, expected);
            }
        }
    }
}
