// Every road that closes the owners' windows with a change typed and not sent: the
// link-record window (frmTengi) with its linking panel open, the owner dialog (InsEig)
// and the percentages of a settlement row (tengiPros). Each road is compared with the
// window's own "Til baka": the same boxes, the same requests, the window left as it
// leaves it; the main window's quit adds its 999 and ends the run when the window went.
#include "linkrecordfixture.h"
#include "sharedstate.h"
#include "test_ownerdialogfixture.h"
#include "test_settlementfixture.h"

#include "closingroads.h"
#include "dud.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frmtengi.h"
#include "inseig.h"
#include "loduppgjor.h"
#include "mainhooks.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "tengipros.h"
#include "typing.h"
#include "whenmodal.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace ownersclosingroads {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;
using korvall::test::WhenModal;

namespace {

// The road taken in window (its cancel button `button`), the outcome read once the
// events it posted have run; `still` tells whether the window is open after it, `more`
// adds what else the road must leave as "Til baka" leaves it (in hubReloads).
Outcome takeAndRead(korvall::fake::FakeServer &server, korvall::test::BoxAnswers &boxes, Road road, QWidget *window,
                    QAbstractButton *button, QWidget *mainWindow, const std::function<bool()> &still,
                    const std::function<QStringList()> &more = {})
{
    server.clearLog();
    boxes.clear();
    Outcome out;
    QWidget *focus = QApplication::focusWidget();
    QWidget *keys = focus && window->isAncestorOf(focus) ? focus : window;
    out.ended = korvall::test::takeRoad(road, window, button, keys, mainWindow);
    QCoreApplication::processEvents();
    out.boxes = boxes.texts();
    out.sent = server.requestLines();
    out.open = still();
    if (more)
        out.hubReloads = more();
    return out;
}

const auto compare = korvall::test::compareRoad;

// ---------------------------------------------------------------- frmTengi

class LinkRecordClosingRoads : public tengi::LinkRecordWindow
{
protected:
    void TearDown() override
    {
        endMain();
        LinkRecordWindow::TearDown();
    }
    // A main window of its own for each road (its workspace holds the window): its quit
    // ends the run once.
    void startMain()
    {
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        QCoreApplication::processEvents();
    }
    void endMain()
    {
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window as the hub's "S&kráning" opens it; with the panel, the common part's
    // row chosen, "Teng&ja" pressed and another unit typed over the panel's unit, the
    // focus still in that field.
    frmTengi *openTyped(bool panel)
    {
        serveParcel();
        server.on(352).reply({QStringLiteral("01-0101;Íbúð;2301501;")});
        server.on(999);
        frmTengi *w = open();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        click(grid("sprStengi"), 1, 3);
        if (!panel)
            return w;
        QTest::mouseClick(button("butTengja"), Qt::LeftButton);
        auto *field = w->findChild<QLineEdit *>(QStringLiteral("txtSameign"));
        if (!w->findChild<QFrame *>(QStringLiteral("panTengi"))->isVisible())
            return nullptr;
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        korvall::test::typeText(field, QStringLiteral("02-0001"));
        QCoreApplication::processEvents();
        return field->text() == QLatin1String("02-0001") && field->hasFocus() ? w : nullptr;
    }

    std::unique_ptr<Dud> dud;
};

// With the linking panel open "Til baka" only closes the panel, the unit typed going
// with it: every road does the same and the window stays (so the quit goes no further).
// With the panel closed "Til baka" unloads the window, sending nothing, and so does
// every road.
TEST_F(LinkRecordClosingRoads, frmTengiEveryRoadLeavesAsTilBaka)
{
    const struct
    {
        const char *name;
        bool panel;
        Outcome expected; // "Til baka"'s; hubReloads: the panel shown after it
    } cases[] = {
        {"the linking panel open, a unit typed", true, {{}, {}, {"panel hidden"}, true, false}},
        {"the panel closed", false, {{}, {}, {"panel hidden"}, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        int walked = 0;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            startMain();
            QPointer<frmTengi> w = openTyped(c.panel);
            ASSERT_TRUE(w);
            ASSERT_TRUE(korvall::test::roadApplies(r.road, w)) << "every road leads out of the window";
            ++walked;
            auto *panel = w->findChild<QFrame *>(QStringLiteral("panTengi"));
            const Outcome got = takeAndRead(
                server, *boxes, r.road, w, button("Command1"), dud.get(), [&] { return w && w->isVisible(); },
                [&] { return QStringList{w && panel->isVisible() ? "panel shown" : "panel hidden"}; });
            compare(r.road, got, reference, c.expected);
            endMain();
        }
        EXPECT_EQ(walked, 9);
    }
}

// ---------------------------------------------------------------- InsEig

class OwnerDialogClosingRoads : public eigandi::OwnerDialog
{
};

// A new owner's number typed (its check not yet run), or an owner's share typed over:
// "Til baka" checks nothing, gives the row its colour back and reads the share sum for
// the status line; every road does the same. The dialog is modal and has no frame: the
// frame's roads, the quit and a list's activation do not lead out of it.
TEST_F(OwnerDialogClosingRoads, InsEigEveryRoadLeavesAsTilBaka)
{
    using korvall::owners::kDokkblatt;
    using korvall::owners::kDokkrautt;
    const QString sum = QStringLiteral("196\t1\t") + eigandi::kFastanumer;
    const struct
    {
        const char *name;
        int row;                          // the overview's row the dialog is opened on
        void (*openDialog)(korvall::SpreadGrid *);
        const char *field;                // typed into, the focus left there
        QString typed;
        int markedRow;                    // the row whose colour "Til baka" gives back
        QColor colour;
    } cases[] = {
        {"a new owner's number typed", yfirlit::Rod::Adal1, SkraEigandaAYfirliti, "PICeignr", "105",
         yfirlit::Rod::Adal1, kDokkrautt},
        {"an owner's share typed over", yfirlit::Rod::Eig1a, BreytaEigandaAYfirliti, "PICepros", "40",
         yfirlit::Rod::Eig1a, kDokkblatt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        int walked = 0;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.clearLog();
            fillTwoProperties();
            grid()->setActiveCell(korvall::owners::FastCol::Numer, c.row);
            rettindi(0);
            hlutasumma(eigandi::kFastanumer, "100,0000;50,0000;50,0000");
            SkrifaStodulinu(QString());
            bool applies = false;
            Outcome got;
            WhenModal<InsEig> when([&](InsEig &d) {
                virkja(&d);
                auto *field = d.findChild<QLineEdit *>(QLatin1String(c.field));
                if (QApplication::focusWidget() != field)
                    field->setFocus(Qt::TabFocusReason);
                slaInn(c.field, c.typed);
                applies = korvall::test::roadApplies(r.road, &d);
                if (!applies) {
                    d.findChild<QPushButton *>(QStringLiteral("HaettaCMD"))->click();
                    return;
                }
                const QPointer<InsEig> still = &d;
                got = takeAndRead(
                    server, *boxes, r.road, &d, d.findChild<QPushButton *>(QStringLiteral("HaettaCMD")), nullptr,
                    [&] { return still && still->isVisible(); },
                    [&] {
                        return QStringList{litur(c.markedRow).name(), korvall::statusLineText()};
                    });
                if (still && still->isVisible())
                    d.findChild<QPushButton *>(QStringLiteral("HaettaCMD"))->click();
            });
            c.openDialog(grid());
            ASSERT_EQ(when.shown(), 1);
            if (!applies) {
                EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                            || r.road == Road::Quit || r.road == Road::ListActivated);
                continue;
            }
            ++walked;
            compare(r.road, got, reference,
                    {{}, {sum}, {c.colour.name(), QStringLiteral("%=50,0000")}, false, false});
        }
        EXPECT_EQ(walked, 4);
    }
}

// ---------------------------------------------------------------- tengiPros

class PercentClosingRoads : public uppgjor::SettlementTest
{
};

// A row's valuation percentage typed and not sent: "Til &baka" sends nothing, asks
// nothing and leaves the row as it was; every road does the same. The dialog is modal
// over the settlement table, without a frame or the quit; it is of the working data,
// but modal: no list comes to the front over it.
TEST_F(PercentClosingRoads, tengiProsEveryRoadLeavesAsTilBaka)
{
    // A line of 180: the row's place and type, its percentages and unit, each field in
    // its fixed place.
    const QString row = QStringLiteral("010001R 62.5000F 60.00002301401010    12.5");
    korvall::test::setShared(gGagnagrunnur, 1);
    Outcome reference;
    int walked = 0;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        server.clearRules();
        server.on(174).line("     125     0.0   4");
        server.on(180).reply({row});
        bool applies = false;
        Outcome got;
        QString cell;
        WhenModal<LodUppgjor> table([&](LodUppgjor &t) {
            t.LodSpread()->setActiveCell(1, 1);
            WhenModal<tengiPros> pros([&](tengiPros &p) {
                p.Mapros()->selectAll();
                korvall::test::typeText(p.Mapros(), QStringLiteral("12,5"));
                if (!p.Mapros()->hasFocus())
                    ADD_FAILURE() << "the percentage's field lost the focus";
                applies = korvall::test::roadApplies(r.road, &p);
                if (!applies) {
                    QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
                    return;
                }
                const QPointer<tengiPros> still = &p;
                got = takeAndRead(server, *boxes, r.road, &p, p.HaettaCMD(), nullptr,
                                  [&] { return still && still->isVisible(); });
                if (still && still->isVisible())
                    QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
            });
            QTest::mouseClick(t.BreytaCMD(), Qt::LeftButton);
            EXPECT_EQ(pros.shown(), 1);
            cell = t.LodSpread()->text(3, 1);
            if (t.isVisible())
                QTest::mouseClick(t.HaettaCMD(), Qt::LeftButton);
        });
        SynaUppgjorstoflu(uppgjor::kLandnr, QStringLiteral("Lyngásvegur 3"), QStringLiteral("Lyngvíkurbær"));
        ASSERT_EQ(table.shown(), 1);
        if (!applies) {
            EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                        || r.road == Road::Quit || r.road == Road::ListActivated);
            continue;
        }
        ++walked;
        EXPECT_EQ(cell, QStringLiteral(" 62.5000")) << "the row as it was";
        compare(r.road, got, reference, {{}, {}, {}, false, false});
    }
    EXPECT_EQ(walked, 4);
}

} // namespace

} // namespace ownersclosingroads
