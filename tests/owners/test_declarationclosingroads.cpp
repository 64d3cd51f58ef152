// Every road out of the division-declaration window (frmEignaskipting) with a row's
// percentage changed: each stores the row (850) as "Til baka" does, the main window's
// quit included, before the run ends; a refused store keeps the window on every road.
#include "declarationfixture.h"

#include "closingroads.h"
#include "dud.h"
#include "mainhooks.h"

#include <QPushButton>

using namespace declaration;
using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

namespace {

// Runs one edit through each road of kRoads that applies to the window, once with a store that
// succeeds (SQL 0) and once with one that is refused (100), and compares the Outcome of each. The
// Button road supplies the reference for the others, so it must come before them in kRoads.
// Window, main window and answer rules are made anew for every road, because a road may close the
// window or end the run.
class DeclarationClosingRoads : public DeclarationWindow
{
protected:
    void TearDown() override
    {
        frmEignaskipting::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeclarationWindow::TearDown();
    }
    // A main window of its own for each road: its quit ends the run once.
    void newMain()
    {
        // The order matters: the window goes while its main window still stands, and the hooks are
        // cleared before dud is destroyed, since they hold a bare pointer to it. Pending deletions
        // are carried out before the next main window is built.
        frmEignaskipting::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_F(DeclarationClosingRoads, EveryRoadStoresTheChangedRowAsTilBaka)
{
    // The Delete key empties InnslHus, which is sent as 0.00; the other two percentages go out
    // unchanged.
    const QString stored = "850\t40\t2301401;" + kSkjalA + ";60.50;12.25;0.00;5;";
    for (const int sql : {0, 100}) {
        SCOPED_TRACE(sql);
        Outcome reference;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            boxes->clear();
            server.clearRules();
            server.on(684).line("Lyngásvegur 3");
            server.on(850).sql(sql);
            server.on(999);
            serve({kSkjalA, Eining().line()});
            hub->setActiveCell(1, 1);
            newMain();
            frmEignaskipting *w = opna();
            ASSERT_TRUE(w);
            if (!korvall::test::roadApplies(r.road, w))
                continue;
            SpreadGrid *g = w->sprProsentur();
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(ec::InnslHus, 1);
            QTest::keyClick(g, Qt::Key_Delete);
            // Drops the requests made while opening, so that got.sent holds only what the road
            // itself caused.
            server.clearLog();
            Outcome got;
            QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            got.ended = korvall::test::takeRoad(r.road, w, w->cmdloka(), keys, dud.get());
            QCoreApplication::processEvents();
            got.boxes = boxes->texts();
            got.sent = sent({849, 850, 999});
            // A window awaiting deferred deletion must be gone before loaded() is asked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            got.open = frmEignaskipting::loaded() && frmEignaskipting::loaded()->isVisible();
            if (r.road == Road::Button) {
                reference = got;
                EXPECT_EQ(got.sent, QStringList{stored}) << got;
                EXPECT_EQ(got.open, sql != 0) << got;
                EXPECT_EQ(got.boxes, sql ? QStringList{"Tókst ekki að vista færslu fyrir 2301401"} : QStringList())
                    << got;
            } else {
                Outcome expected = reference;
                // Only a quit whose store succeeded goes further than the button: it sends 999 and
                // ends the run. After a refusal reference.open is true, and the quit must match
                // the button exactly.
                if (r.road == Road::Quit && !reference.open) {
                    expected.sent << QStringLiteral("999\t0\t");
                    expected.ended = true;
                }
                EXPECT_EQ(got, expected);
            }
        }
    }
}
