// Every road that closes the designator register (frmGotur) with a designator's name
// typed and not saved: "Til baka", Esc, the window's own close and a close event from
// the window system. The register is a modal dialog over the main window: no frame of
// the workspace, no quit while it holds the program and no working-data tag
// (roadApplies). "Til baka" saves nothing and asks nothing (only "Staðfesta" sends a
// designator), and hands the designator in focus to the name dialog's combo when the
// name dialog opened it; every other road does the same.
#include "boxes.h"
#include "closingroads.h"
#include "faerslur.h"
#include "frmgotur.h"
#include "linkfixture.h"
#include "statusline.h"
#include "typing.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace designatorclosingroads {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

namespace {

const QStringList kListi{
    "5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
    "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;",
    "&&&",
};

class DesignatorClosingRoads : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        server.setDefault("0", "0");
        main = std::make_unique<QMainWindow>();
        auto *mdi = new QMdiArea;
        main->setCentralWidget(mdi);
        main->resize(1100, 760);
        korvall::setMdiArea(mdi);
        main->show();
        // The name dialog's designator combo, as the register finds it.
        heiti.setObjectName("frmHeiti2");
        combo = new QComboBox(&heiti);
        combo->setObjectName("cboGotur");
    }
    void TearDown() override
    {
        delete window.data();
        korvall::setMdiArea(nullptr);
        main.reset();
        frmGotur::Gata.clear();
        frmGotur::KalladFra.clear();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // The register as the name dialog's "..." opens it on designator 13, the accusative
    // typed over and the focus still in the field.
    frmGotur *openTyped()
    {
        combo->clear();
        combo->addItems({"Hamraborg", "Fífuhvammur"});
        combo->setCurrentIndex(1);
        combo->setProperty("tag", "old");
        frmGotur::sveit = "1000";
        frmGotur::Byggd = "01";
        frmGotur::Gata = "13";
        frmGotur::KalladFra = "frmHeiti2";
        window = new frmGotur;
        window->setjaHaus("1000-01", "5");
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        QApplication::setActiveWindow(window);
        auto *field = window->findChild<QLineEdit *>("txtheititf");
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        korvall::test::typeText(field, "Fífuhvamm syðri");
        QCoreApplication::processEvents();
        return field->hasFocus() && field->text() == "Fífuhvamm syðri" ? window.data() : nullptr;
    }

    // The road's outcome; what the name dialog's combo was handed stands in hubReloads
    // (its tag, its choice), the reload it makes of the combo.
    Outcome close(Road road)
    {
        server.clearLog();
        boxes.clear();
        Outcome out;
        QWidget *focus = QApplication::focusWidget();
        QWidget *keys = focus && window->isAncestorOf(focus) ? focus : window.data();
        auto *button = window->findChild<QPushButton *>("Command1");
        out.ended = korvall::test::takeRoad(road, window, button, keys, nullptr);
        QCoreApplication::processEvents();
        out.boxes = boxes.texts();
        out.sent = server.requestLines();
        out.hubReloads = {combo->property("tag").toString(), QString::number(combo->currentIndex())};
        out.open = window && window->isVisible();
        return out;
    }

    korvall::test::BoxAnswers boxes;
    std::unique_ptr<QMainWindow> main;
    QWidget heiti;
    QComboBox *combo = nullptr;
    QPointer<frmGotur> window;
};

} // namespace

// A name typed and not saved: every road leaves as "Til baka" does, saving and asking
// nothing, and hands designator 13 to the name dialog's combo for its refill.
TEST_F(DesignatorClosingRoads, frmGoturEveryRoadLeavesAsTilBaka)
{
    Outcome reference;
    int walked = 0;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        server.clearRules();
        server.on(852, "1000;01;0;").reply(kListi);
        ASSERT_TRUE(openTyped());
        if (!korvall::test::roadApplies(r.road, window)) {
            EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                        || r.road == Road::Quit || r.road == Road::ListActivated);
            delete window.data();
            continue;
        }
        ++walked;
        const Outcome got = close(r.road);
        if (r.road == Road::Button) {
            reference = got;
            EXPECT_EQ(got, (Outcome{{}, {}, {"13", "-1"}, false, false}));
        } else {
            EXPECT_EQ(got, reference);
        }
        delete window.data();
    }
    EXPECT_EQ(walked, 4);
}

} // namespace designatorclosingroads
