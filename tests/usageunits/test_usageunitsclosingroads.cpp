// Every road out of the usage-unit window (frmBRein) with a line's cell typed and left
// in its row: the line is stored (421) before the part's areas are brought up to date
// from the stored lines (584) and the part is read again (290), as "Til baka" on the
// actions page does; Esc closes the window from the first page and from the inspection
// page as the button does; the quit stores the line before the run ends.
#include "linesfixture.h"

#include "closingroads.h"
#include "dud.h"
#include "mainhooks.h"

#include <QApplication>
#include <QTabWidget>

namespace usageunits {
namespace {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

class UsageUnitsClosingRoads : public UsageUnitsLines
{
protected:
    // A main window of its own for each road: its quit ends the run once.
    void newMain()
    {
        frmBRein::unloadWindow();
        frmSBygg::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dud = std::make_unique<Dud>();
        dud->show();
        QApplication::setActiveWindow(dud.get());
        korvall::setMainWindowHooks(dud.get());
        settle();
    }

    // The window on page, the first line's area typed over and left for the next cell.
    frmBRein *openTyped(int page)
    {
        server.on(421).result(0);
        server.on(594).prefix().reply({QStringLiteral("0")});
        server.on(999);
        SpreadGrid *g = opnaSidu();
        if (!g)
            return nullptr;
        skrifaOgFara(g, frmBRein::VN_FLATARMAL, 1, QStringLiteral("95"));
        // The part is read again as the window closes.
        serve(buildingpart::Reply290().set(49, QStringLiteral("E")));
        if (page != 0) {
            sida(page);
            brein()->tabRein()->setFocus(Qt::MouseFocusReason);
        }
        settle();
        server.clearLog();
        boxes->clear();
        return brein();
    }

    Outcome close(Road road, frmBRein *w)
    {
        Outcome out;
        if (road == Road::Button) {
            // "Til baka" lives on the actions page: the user goes there and presses it.
            sida(3);
            press("butAdg_3");
        } else {
            QWidget *focus = QApplication::focusWidget();
            QWidget *keys = focus && w->isAncestorOf(focus) ? focus : w;
            out.ended = korvall::test::takeRoad(road, w, nullptr, keys, dud.get());
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        out.boxes = boxes->texts();
        out.sent = server.requestLines();
        out.open = brein() && brein()->isVisible();
        return out;
    }
};

} // namespace

TEST_F(UsageUnitsClosingRoads, EveryRoadStoresTheLineBeforeThePartsAreasAreBroughtUpToDate)
{
    const QString stored = QStringLiteral("421\t0\t0;100200;01;0101;");
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        Outcome reference;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            newMain();
            frmBRein *w = openTyped(page);
            ASSERT_TRUE(w);
            if (!korvall::test::roadApplies(r.road, w))
                continue;
            const Outcome got = close(r.road, w);
            if (r.road == Road::Button) {
                reference = got;
                // On the first page the line is stored now; on another it was stored as
                // the page was left. The part window, shown again, reads on (594) after
                // its record.
                const int first = page == 0 ? 1 : 0;
                ASSERT_GE(got.sent.size(), first + 2) << got;
                if (page == 0) {
                    EXPECT_TRUE(got.sent.at(0).startsWith(stored)) << got;
                    EXPECT_TRUE(got.sent.at(0).contains(QStringLiteral(";95;"))) << got;
                }
                EXPECT_EQ(got.sent.mid(first, 2), (QStringList{QStringLiteral("584\t0\t100200;01;"),
                                                               QStringLiteral("290\t1\t100200;01;")}))
                    << got;
                EXPECT_TRUE(got.boxes.isEmpty()) << got;
                EXPECT_FALSE(got.open);
            } else if (r.road == Road::Quit) {
                // The window closes as by "Til baka", the others after it, and the run
                // ends.
                ASSERT_GE(got.sent.size(), reference.sent.size() + 1) << got;
                EXPECT_EQ(got.sent.mid(0, reference.sent.size()), reference.sent) << got;
                EXPECT_EQ(got.sent.last(), QStringLiteral("999\t0\t")) << got;
                EXPECT_EQ(got.boxes, reference.boxes);
                EXPECT_TRUE(got.ended);
            } else {
                EXPECT_EQ(got, reference);
            }
        }
    }
}

} // namespace usageunits
