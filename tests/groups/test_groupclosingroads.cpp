// Every road out of the group windows with a change in hand: the cancel button (the
// reference), Esc, the window's own close, a close event from the window system and,
// for the move window that shows the working data, a list or search window brought to
// the front. Each is a modal dialog: its frame's roads and the main window's quit are
// not to be had while it stands (korvall::test::roadApplies). Each road leaves the
// window as its cancel button does: the same boxes, the same requests, the same result.
#include "dialogroads.h"
#include "movefixture.h"
#include "parcelmergerfixture.h"
#include "sharedstate.h"
#include "subdivisionfixture.h"

#include "doors.h"
#include "faerslur.h"
#include "frmeydastofnhl.h"
#include "frmfluttmats.h"
#include "frmsamruni.h"
#include "frmstofnalodir2.h"
#include "groupsdoors.h"
#include "notyetavailable.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using korvall::test::cancelNamed;
using korvall::test::DialogOutcome;
using korvall::test::expectEveryRoadAsItsCancel;
using korvall::test::kDialogRoads;
using korvall::test::modalOpener;
using korvall::test::typeText;
using korvall::test::Road;
using korvall::test::roadNames;
using korvall::test::walkDialogRoads;

namespace {

// Closed by its cancel, asking nothing and sending nothing.
const DialogOutcome kDropped{{{}, {}, {}, false, false}, QDialog::Rejected};

// Types over a field's text as the user does; the focus stays in it.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Types a cell's text into the grid's editor and leaves it there, or, with leave, takes
// it in with Enter.
void typeInCell(korvall::SpreadGrid *grid, int col, int row, const QString &text, bool leave)
{
    grid->setFocus(Qt::MouseFocusReason);
    grid->setActiveCell(col, row);
    QCoreApplication::processEvents();
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    if (leave)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- frmEydaStofnhl

class DeletionClosingRoads : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        korvall::registerAllDoors();
        gNotandanr = 17;
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        // A parcel free to delete: its list, the reasons, nobody holding it, no right
        // to confirm.
        server.on(667, "300102;").reply({"Landeign\t\tHeiti;0;15;H;", "L300102\t\tHoltsvegur 7;0;15;;"});
        server.on(666, "STOFNHL;E;").reply({"03: Mistök;0;", "05: Tvískráð: eldra;1;", "Annað;0;"});
        server.on(114).result(0);
        server.on(109).result(0);
    }
    void TearDown() override
    {
        boxes.reset();
        LinkTest::TearDown();
    }
    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

// A reason picked and its details typed, still in their field: "Til baka" drops them
// without a word and sends nothing (the deletion goes only with "Eyða" or the notice);
// so does every road.
TEST_F(DeletionClosingRoads, frmEydaStofnhlEveryRoadDropsTheTypedReasonAsTilBaka)
{
    const auto open = modalOpener<frmEydaStofnhl>(
        [] {
            korvall::openDoor(korvall::groups::doors().UndirbuaEydingu, "Eyða stofnhluta", QString(),
                              QStringLiteral("300102"), QStringLiteral("L300102"));
        },
        [](frmEydaStofnhl &w) {
            w.cmbDelSkyr()->setCurrentIndex(0);
            retype(w.txtNanar(), QStringLiteral("tvískráð"));
        });
    const auto walked = walkDialogRoads(open, cancelNamed("butTilbaka"), server, *boxes);
    EXPECT_EQ(roadNames(walked), kDialogRoads);
    EXPECT_EQ(expectEveryRoadAsItsCancel(walked), kDropped);
    EXPECT_FALSE(korvall::groups::gEydingarstada().hladinn);
}

// ---------------------------------------------------------------- frmfluttmats

class MoveClosingRoads : public flytja::MoveTest
{
};

// The move window holds its changes in the pending list until "Framkvæma": "Hætta við"
// drops a pending move without a word and sends nothing. A pending move's new number
// edited in the list and a target land number typed are taken as they are left, before
// the window closes: the number refused with its message, the target read. While the
// detail panel stands the top panel with "Hætta við" is disabled (the panel's own
// "Hætta við" closes only the panel): the window's own close is then the cancel road,
// and it drops the new number typed there. Every road, the list brought to the front
// among them, does as the cancel road does.
TEST_F(MoveClosingRoads, frmfluttmatsEveryRoadDoesAsHaettaVid)
{
    const auto openPanel = [](frmfluttmats &w) {
        auto *fra = w.findChild<QTreeWidget *>("lstvFRA");
        const QRect r = fra->visualItemRect(fra->topLevelItem(0));
        QTest::mouseClick(fra->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        QTest::mouseClick(w.findChild<QPushButton *>("cmdBaetaVid"), Qt::LeftButton);
        retype(w.findChild<QLineEdit *>("txtMhl"), QStringLiteral("07"));
        EXPECT_FALSE(w.findChild<QPushButton *>("Command4")->isEnabled());
    };
    // Part 01 pending as 07; its item in the pending list.
    const auto movePending = [openPanel](frmfluttmats &w) -> QTreeWidgetItem * {
        openPanel(w);
        if (w.findChild<QWidget *>("frGjaldtaka")->isEnabled())
            w.findChild<QRadioButton *>("opGjald_0")->setChecked(true);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdStadfesta_0"), Qt::LeftButton);
        auto *til = w.findChild<QTreeWidget *>("lstvTIL");
        for (int i = 0; i < til->topLevelItemCount(); ++i)
            if (frmfluttmats::stada(til->topLevelItem(i)) == frmfluttmats::Stada::Flutningur)
                return til->topLevelItem(i);
        ADD_FAILURE() << "no move pending";
        return nullptr;
    };
    const struct
    {
        const char *name;
        std::function<void(frmfluttmats &)> change;
        Road cancel;
        QStringList sent;
        QStringList boxes;
        bool editing; // Esc in the list's editor is the editor's own: the edit is undone
    } cases[] = {
        {"a move pending", [movePending](frmfluttmats &w) { movePending(w); }, Road::Button, {}, {}, false},
        {"a pending move's number edited in the list",
         [movePending](frmfluttmats &w) {
             QTreeWidgetItem *item = movePending(w);
             ASSERT_TRUE(item);
             auto *til = item->treeWidget();
             til->setFocus(Qt::MouseFocusReason);
             til->setCurrentItem(item);
             til->editItem(item, 0);
             auto *ritill = til->findChild<QLineEdit *>("lstvTIL_ritill");
             ASSERT_TRUE(ritill);
             ritill->selectAll();
             typeText(ritill, QStringLiteral("02"));
         },
         Road::Button, {}, {"Mhl númer 02 er til fyrir á landeign nr:L310100 vinsamlegast leiðréttið"}, true},
        {"a new part number typed in the detail panel", openPanel, Road::WindowClose, {}, {}, false},
        {"a target land number typed",
         [](frmfluttmats &w) { retype(w.findChild<QLineEdit *>("tilLandnr"), QStringLiteral("3102")); },
         Road::Button,
         {"660\t40\t1;310100;", "660\t40\t1;3102;", "660\t40\t0;3102;", "706\t40\t3102;", "720\t0\t310100;1;",
          "720\t0\t310100;1;"},
         {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        serve();
        const auto open = modalOpener<frmfluttmats>([] { frmfluttmats::Opna(flytja::kFra); }, c.change);
        const auto walked = walkDialogRoads(open, cancelNamed("Command4"), server, *boxes);
        // A window of the working data, but modal: no list comes to the front over it.
        QStringList roads = kDialogRoads;
        if (c.cancel != Road::Button)
            roads.removeFirst();
        EXPECT_EQ(roadNames(walked), roads);
        const DialogOutcome button = expectEveryRoadAsItsCancel(
            walked, c.cancel, c.editing ? std::initializer_list<Road>{Road::Esc} : std::initializer_list<Road>{});
        EXPECT_EQ(button.outcome.sent, c.sent) << button;
        EXPECT_EQ(button.outcome.boxes, c.boxes) << button;
        EXPECT_FALSE(button.outcome.open);
    }
}

// ---------------------------------------------------------------- frmSamruni

class MergerClosingRoads : public samruni::ParcelMergerTest
{
};

// The parcels to merge with an area typed into a row: "Til baka" lets the window go
// with its rows, asking nothing and sending nothing (the merger is confirmed only with
// "Staðfesta"); so does every road, the area still being typed or taken in.
TEST_F(MergerClosingRoads, frmSamruniEveryRoadLetsTheRowsGoAsTilBaka)
{
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the area taken in" : "the area still being typed");
        const auto open = modalOpener<frmSamruni>(
            [] {
                korvall::groups::doors().OpnaSamruna(QStringLiteral("Nyja"), QStringLiteral("9100"),
                                                     {QStringLiteral("L300100"), QStringLiteral("Holt"),
                                                      QStringLiteral("100"), QStringLiteral("m²"), QStringLiteral("0"),
                                                      QStringLiteral("300100"), QStringLiteral("0")});
            },
            [leave](frmSamruni &w) {
                typeInCell(w.findChild<korvall::SpreadGrid *>("sprSamruni"), 4, 1, QStringLiteral("250"), leave);
            });
        const auto walked = walkDialogRoads(open, cancelNamed("cmdTilbaka"), server, *boxes);
        EXPECT_EQ(roadNames(walked), kDialogRoads);
        // Esc in the cell's editor is the grid's own: the typing is undone.
        const DialogOutcome button = expectEveryRoadAsItsCancel(
            walked, Road::Button, leave ? std::initializer_list<Road>{} : std::initializer_list<Road>{Road::Esc});
        EXPECT_EQ(button.outcome, kDropped.outcome);
        EXPECT_EQ(frmSamruni::loaded(), nullptr);
    }
}

// ---------------------------------------------------------------- FrmStofnaLodir2

class SubdivisionClosingRoads : public subdivision::SubdivisionWindow
{
protected:
    // The window as the parcel form's door shows it: modal over the form.
    FrmStofnaLodir2 *openModal()
    {
        window = std::make_unique<FrmStofnaLodir2>(subdivision::handOver(parcelForm.get()));
        window->setModal(true);
        window->show();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        return window.get();
    }
};

// "Til baka" drops rows not yet confirmed (its tool tip says so) and, for the parcels
// made, records the split and the log record before the window closes. An area typed
// over the origin's is told as it is taken in. Every road does as "Til baka" does.
TEST_F(SubdivisionClosingRoads, FrmStofnaLodir2EveryRoadEndsAsTilBaka)
{
    const QString over = QStringLiteral("Stærð nýrra landeigna er umfram stærð upprunalandeignar");
    const struct
    {
        const char *name;
        std::function<void()> change;
        QStringList sent;
        QStringList boxes;
        bool editing; // Esc in the cell's editor is the grid's own: the typing is undone
    } cases[] = {
        {"an area still being typed", [this] { typeInCell(grid(), 7, 3, QStringLiteral("1200"), false); }, {}, {over},
         true},
        {"a row typed and left, a name given",
         [this] {
             typeInCell(grid(), 3, 3, QStringLiteral("9100-01"), true);
             clickCell(4, 3);
             typeInCell(grid(), 7, 3, QStringLiteral("600"), true);
         },
         {}, {}, false},
        {"two parcels made",
         [this] {
             enterTwoRows();
             click("cmdStadfesta");
         },
         {"844\t1\t5130;300100;0;",
          "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: L300101,L300102;RAU;5130;"},
         {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = [&](const std::function<void(QDialog &)> &act) {
            server.clearRules();
            serveConfirmation();
            korvall::test::setShared(gMalsnr, 0);
            openModal();
            c.change();
            act(*window);
            window.reset();
        };
        const auto walked = walkDialogRoads(open, cancelNamed("cmdTilbaka"), server, *boxes);
        EXPECT_EQ(roadNames(walked), kDialogRoads);
        const DialogOutcome button = expectEveryRoadAsItsCancel(
            walked, Road::Button, c.editing ? std::initializer_list<Road>{Road::Esc} : std::initializer_list<Road>{});
        EXPECT_EQ(button.outcome.sent, c.sent) << button;
        EXPECT_EQ(button.outcome.boxes, c.boxes) << button;
        EXPECT_FALSE(button.outcome.open);
    }
}

} // namespace
