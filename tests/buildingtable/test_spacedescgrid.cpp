// The space-description grid as the user edits it: the row stored (419, exactly) as
// it is left, after the area classification's check and the empty-stage question; the
// building-stage cell's keys, picker and date; one stage set on every row; Alt+D with
// the unit the row was stored under; the building-history menu. A view-only window
// writes nothing.
#include "tablefixture.h"

#include "closing.h"
#include "colors.h"
#include "contextraisers.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbstig.h"
#include "frmmstilla.h"
#include "frmnyrein.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using namespace tafla;

namespace {

const QString kRlysLykill = QStringLiteral("100200;01;");
const QColor kRlysRautt = korvall::standardColor(12);
const QColor kRlysSvart = korvall::standardColor(0);

// The space descriptions of part 01 (417): a flat with its stage, and a storeroom with
// a three-digit unit and no stage.
const QStringList kRlys{
    "0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
    "01001\t0\tGeymsla\t\t\t\t\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;",
};
const QString kRod1 = QStringLiteral(";Íbúð;;;7;01.08.2020;1;2;1;1;1;1;1;0;1;1;;5;");
const QString kRod2 = QStringLiteral(";0;0;0;1;0;0;0;0;0;0;;5;");

class BuildingTableSpaceDesc : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {});
        serve(417, rlys());
        ASSERT_NO_FATAL_FAILURE(opna());
    }
    // The descriptions 417 gives.
    virtual QStringList rlys() const { return kRlys; }

    void opna()
    {
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        smella(w->tabLysing(), 2);
        smella(w->tabEin(), 2);
        g = w->sprRlys();
        ASSERT_EQ(g->maxRows(), rlys().size() + 1);
        endurstilla();
    }
    // The descriptions as stored, nothing pending.
    void endurhlada()
    {
        w->FaRlys(kLandnr, QStringLiteral("01"));
        endurstilla();
    }
    void endurstilla()
    {
        frmNyRein::loaded()->setFaerslaBreytt(0);
        server.clearLog();
        SkrifaStodulinu(QString());
        boxes->clear();
        g->setFocus(Qt::MouseFocusReason);
    }
    void smella(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    // Types text into the cell (col, row) without leaving it.
    void slaInn(int col, int row, const QString &text)
    {
        settle();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        korvall::test::typeText(g, text.left(1));
        if (text.size() > 1)
            korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    }
    static void takki(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    // A right click on the heading of a column.
    void hausSmellur(int col)
    {
        QHeaderView *h = g->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
        QTest::mousePress(h->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(h->viewport(), Qt::RightButton, {}, p);
        settle();
    }
    QColor litur(int col, int row) const
    {
        const QColor c = g->foreColor(col, row);
        return c.isValid() ? c : kRlysSvart;
    }
    QPoint bendill() const { return {g->activeCol(), g->activeRow()}; }

    frmNyRein *w = nullptr;
    SpreadGrid *g = nullptr;
};

} // namespace

// Leaving a row: the classification checked where it is typed, the question about an
// empty stage, the row stored with the floor and the rest of its space number in front.
TEST_F(BuildingTableSpaceDesc, ARowLeftIsCheckedAskedAboutAndStored)
{
    const QString k419 = "419\t0\t" + kRlysLykill;
    const struct
    {
        const char *name;
        int row, col;
        QString typed; // "" empties the cell
        Qt::Key leave;
        int answer;    // to the empty-stage question; 0 none asked
        int result;    // of 419
        QStringList sent;
        QString status;
        QColor colour; // of the cell typed
        QPoint cursor;
        int marker;
    } cases[] = {
        {"8 is no classification", 1, 2, "8", Qt::Key_Tab, 0, 0, {}, "Ógild flokkun flatarmáls", kRlysRautt, {2, 1}, 2},
        {"an emptied classification", 1, 2, "", Qt::Key_Down, 0, 0, {}, "Ógild flokkun flatarmáls", kRlysRautt, {2, 1}, 2},
        {"7 is; the row goes as it is left", 1, 2, "7", Qt::Key_Down, 0, 0, {k419 + "01;01;0101;7" + kRod1},
         "Færsla uppfærð", kRlysSvart, {2, 2}, 0},
        {"no stage, and none meant", 2, 3, "Kjallari", Qt::Key_Up, 6, 0,
         {k419 + "01;001;01001;0;Kjallari;;;;" + kRod2}, "Færsla uppfærð", kRlysSvart, {3, 1}, 0},
        {"no stage, one meant: the cursor stays", 2, 3, "Kjallari", Qt::Key_Up, 7, 0, {}, "", kRlysRautt, {3, 2}, 0},
        {"the server refuses: the cursor stays", 1, 2, "5", Qt::Key_Down, 0, 4, {k419 + "01;01;0101;5" + kRod1}, "",
         kRlysRautt, {2, 1}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endurhlada();
        if (!c.sent.isEmpty())
            server.on(419, kRlysLykill).prefix().result(c.result).once();
        if (c.answer)
            boxes->answer(c.answer);
        if (c.typed.isEmpty()) {
            g->setActiveCell(c.col, c.row);
            takki(Qt::Key_Delete);
        } else {
            slaInn(c.col, c.row, c.typed);
        }
        takki(c.leave);
        settle();
        EXPECT_EQ(sent({419}), c.sent);
        if (c.status.isEmpty()) {
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
        } else {
            EXPECT_EQ(korvall::statusLineText(), c.status);
        }
        EXPECT_EQ(litur(c.col, c.row), c.colour);
        EXPECT_EQ(bendill(), c.cursor);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), c.marker);
        // A refusal the window says nothing of is told at the end of the key's action.
        QStringList told;
        if (c.answer)
            told << "Er ætlunin að hafa ekkert byggingarstig?";
        if (c.result != 0)
            told << QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði %1 (beiðni 419)").arg(c.result);
        EXPECT_EQ(boxes->texts(), told);
        if (c.answer) {
            EXPECT_EQ(boxes->last().title, "Byggingarstig");
        }
    }
}

// The building-stage cell takes only the first character of an item of the stage list
// (a blank too); "?" and a double click open the stage picker, whose choice marks the
// change; the stage's date is typed afresh.
TEST_F(BuildingTableSpaceDesc, TheStageCellTakesTheListsCodesAndItsPickerAndItsDateIsTypedAfresh)
{
    const struct
    {
        const char *typed;
        QString cell;
    } keys[] = {{"x", "7"}, {"5", "7"}, {"3", "3"}, {" ", " "}};
    for (const auto &k : keys) {
        endurhlada();
        slaInn(6, 1, QString::fromUtf8(k.typed));
        takki(Qt::Key_Tab);
        EXPECT_EQ(g->text(6, 1), k.cell) << k.typed;
    }

    for (const bool tvismellur : {false, true}) {
        endurhlada();
        WhenModal<frmBstig> picker([](frmBstig &p) {
            p.lstBstig()->setCurrentRow(1);
            p.chooseLine();
        });
        g->setActiveCell(6, 2);
        if (tvismellur)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(6, 2).center());
        else
            QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(picker.shown(), 1) << tvismellur;
        EXPECT_EQ(sent({315}), QStringList{"315\t40\tBSTIG2;"});
        EXPECT_EQ(g->text(6, 2), "3");
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 6);
    }

    endurhlada();
    g->setActiveCell(7, 1);
    takki(Qt::Key_F2);
    auto *ritill = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(ritill, nullptr);
    EXPECT_EQ(ritill->text(), "");
    korvall::test::typeText(ritill, QStringLiteral("02.09.2021"));
    takki(Qt::Key_Tab);
    EXPECT_EQ(g->text(7, 1), "02.09.2021");
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 7);
}

// A right click on the stage's heading sets the chosen stage on every row with a space
// and stores each; the blank item asks about each row. A view-only window offers
// neither the list nor the picker, and writes nothing.
TEST_F(BuildingTableSpaceDesc, OneStageIsSetOnEveryRowOnlyWhereTheDataMayChange)
{
    server.on(419, kRlysLykill).prefix().result(0);
    const QString k419 = "419\t0\t" + kRlysLykill;
    const struct
    {
        const char *name;
        bool viewOnly;
        int item; // of the list: 0 the blank, 2 "7: Fullgert"
        QStringList sent;
        int questions;
    } cases[] = {
        {"a stage", false, 2,
         {k419 + "01;01;0101;0" + kRod1, k419 + "01;001;01001;0;Geymsla;;;7;" + kRod2}, 0},
        {"the blank item", false, 0,
         {k419 + "01;01;0101;0;Íbúð;;;;01.08.2020;1;2;1;1;1;1;1;0;1;1;;5;", k419 + "01;001;01001;0;Geymsla;;;;" + kRod2},
         2},
        {"view only", true, 2, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.viewOnly) {
            gMaBreytaGognum = 0;
            ASSERT_NO_FATAL_FAILURE(opna());
        } else {
            endurhlada();
        }
        WhenModal<frmMStilla> val([&c](frmMStilla &d) {
            EXPECT_EQ(d.windowTitle(), "Stilla byggingarstig fyrir allar línur");
            d.lstListi()->setCurrentRow(c.item);
            d.cmdStadfesta()->click();
        });
        WhenModal<frmBstig> picker([](frmBstig &p) { p.reject(); });
        hausSmellur(6);
        g->setActiveCell(6, 1);
        QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(val.shown(), c.viewOnly ? 0 : 1);
        EXPECT_EQ(picker.shown(), c.viewOnly ? 0 : 1);
        EXPECT_EQ(sent({419}), c.sent);
        EXPECT_EQ(boxes->count(), c.questions);
        if (c.viewOnly) {
            EXPECT_EQ(sent({315}), QStringList{});
        }
    }
}

// Alt+D deletes the description under the unit its store names (01001: unit 001); a
// refused delete keeps the row, and a row without a space sends nothing.
TEST_F(BuildingTableSpaceDesc, AltDDeletesTheUnitTheRowWasStoredUnder)
{
    const QString eyda = QStringLiteral(
        "611\t0\tDelete from tmat:rlys Where landnr = 100200 and mhlnr = '01' and haed = '01' and ein = ");
    const struct
    {
        const char *name;
        int row;
        bool refused;
        QStringList sent;
        int rows;
        QString status;
    } cases[] = {
        {"a three-digit unit", 2, false, {eyda + "'001'"}, 2, "Færslu eytt"},
        {"refused", 1, true, {eyda + "'01'"}, 3, "Hæð og raðnúmer ekki í lagi"},
        {"a row without a space", 3, false, {}, 3, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endurhlada();
        if (c.refused)
            server.on(611).sql(125).once();
        else
            server.on(611).result(0).once();
        g->setActiveCell(1, c.row);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(sent({611}), c.sent);
        EXPECT_EQ(g->maxRows(), c.rows);
        EXPECT_EQ(korvall::statusLineText(), c.status);
    }
}

// A right click over the rows names the active row's unit for the building history.
TEST_F(BuildingTableSpaceDesc, ARightClickRaisesTheHistoryOfTheActiveRowsUnit)
{
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg"));
    ASSERT_NE(menu, nullptr);
    g->setActiveCell(3, 1);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(3, 2).center());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(3, 2).center());
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(QStringList({gValinLandnr, gValinMhl, gValinHaed, gValinEining}),
              (QStringList{"100200", "01", "01", "01"}));
    auto *raiser = dynamic_cast<korvall::main::BuildingRaiser *>(
        korvall::main::contextMenuRaisers().mnuBygg.data());
    ASSERT_NE(raiser, nullptr);
    EXPECT_EQ(raiser->buildingHistoryKeys().eining, "01");
    korvall::main::contextMenuRaisers().mnuBygg = nullptr;
}

namespace {

// Three spaces: a flat at stage 7, a storeroom and a flat at stage 4.
class BuildingTableSpaceDescThree : public BuildingTableSpaceDesc
{
protected:
    QStringList rlys() const override
    {
        return {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
                "01001\t0\tGeymsla\t\t\t4\t\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;",
                "0201\t0\tÍbúð\t\t\t4\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;"};
    }

    // The rows of the 419s sent, by their space cell.
    QStringList stored() const
    {
        QStringList out;
        for (const QString &l : sent({419}))
            out << l.split(';').value(4);
        return out;
    }
    // The one box that names the rows not stored: row 2, with the server's answer as
    // the cause names it, and no other box; the status line says it too.
    void row2Told(const char *cause) const
    {
        const QStringList t = boxes->texts().filter(QStringLiteral("Ekki vistað"));
        ASSERT_EQ(t.size(), 1) << boxes->texts().join(" | ").toStdString();
        // One box for the one cause: the frame shows none of its own for the row.
        EXPECT_EQ(boxes->texts(), t);
        EXPECT_TRUE(t[0].startsWith(QStringLiteral("Ekki vistað: lína 2 ("))) << t[0].toStdString();
        EXPECT_TRUE(t[0].contains(QString::fromUtf8(cause))) << t[0].toStdString();
        EXPECT_TRUE(t[0].contains(QStringLiteral("(beiðni 419)"))) << t[0].toStdString();
        EXPECT_EQ(korvall::statusLineText(), t[0]);
    }

    // The second 419 refused both ways the server refuses.
    struct Refusal
    {
        const char *name;
        int sql, result;
        const char *cause; // the server's answer as the cause names it
    };
    static constexpr Refusal kRefusals[] = {{"SQL code", 239, 0, "sqlvilla: 239"},
                                            {"result field", 0, 5, "svarkóði 5"}};
    void refuseSecond(const Refusal &r)
    {
        server.script().refuseNth([](int code) { return code == 419; }, 2, r.sql, r.result);
    }
    void refuseNone() { server.script().refuseNth({}, 0, 0, 0); }
};

} // namespace

// "One stage on every row" stores each row on its own: a refused row stops only itself
// and is named at the end with the server's cause; the rows after it still go. The
// refused row shows the stage the register holds, its cell red, and takes the cursor
// with no change pending, so that closing the table sends nothing of it again.
TEST_F(BuildingTableSpaceDescThree, OneStageForAllGoesOnPastARefusedRow)
{
    server.on(419, kRlysLykill).prefix().result(0);
    for (const Refusal &c : kRefusals) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(opna());
        refuseSecond(c);
        WhenModal<frmMStilla> val([](frmMStilla &d) {
            d.lstListi()->setCurrentRow(2); // "7: Fullgert"
            d.cmdStadfesta()->click();
        });
        hausSmellur(6);
        refuseNone();
        EXPECT_EQ(stored(), (QStringList{"0101", "01001", "0201"}));
        EXPECT_EQ(g->text(6, 1), "7");
        EXPECT_EQ(g->text(6, 2), "4") << "the refused row shows what the register holds";
        EXPECT_EQ(g->text(6, 3), "7");
        EXPECT_EQ(litur(6, 1), kRlysSvart);
        EXPECT_EQ(litur(6, 2), kRlysRautt);
        EXPECT_EQ(litur(6, 3), kRlysSvart);
        EXPECT_EQ(bendill(), QPoint(6, 2));
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
        row2Told(c.cause);

        // Closing the table sends nothing of the refused row and asks nothing of it.
        server.clearLog();
        boxes->clear();
        korvall::closeAsked(w);
        settle();
        const QStringList eftir = server.requestLines();
        EXPECT_TRUE(eftir.filter(QRegularExpression("^419\t")).isEmpty()) << eftir.join(" | ").toStdString();
        EXPECT_TRUE(boxes->texts().filter(QStringLiteral("byggingarstig")).isEmpty())
            << boxes->texts().join(" | ").toStdString();
    }
}

// The blank stage for all with No to the second row's question: that row is not stored
// and shows the stage the register holds, red and in hand with no change pending; the
// third still goes. The user said no himself: nothing is named.
TEST_F(BuildingTableSpaceDescThree, ADeclinedRowOfTheStageForAllKeepsItsStage)
{
    server.on(419, kRlysLykill).prefix().result(0);
    boxes->answer(6).answer(7).answer(6);
    WhenModal<frmMStilla> val([](frmMStilla &d) {
        d.lstListi()->setCurrentRow(0);
        d.cmdStadfesta()->click();
    });
    hausSmellur(6);
    EXPECT_EQ(stored(), (QStringList{"0101", "0201"}));
    EXPECT_EQ(g->text(6, 2), "4");
    EXPECT_EQ(litur(6, 2), kRlysRautt);
    EXPECT_EQ(bendill(), QPoint(6, 2));
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    EXPECT_EQ(boxes->texts(), QStringList(3, QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?")));
}

// A change over a block of rows stores each of its rows on its own: a refused row keeps
// its red cell and is named at the end; the rows after it still go.
TEST_F(BuildingTableSpaceDescThree, ABlockGoesOnPastARefusedRow)
{
    server.on(419, kRlysLykill).prefix().result(0);
    for (const Refusal &c : kRefusals) {
        SCOPED_TRACE(c.name);
        endurhlada();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 1).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, g->cellRect(3, 3).center());
        settle();
        server.clearLog();
        refuseSecond(c);
        korvall::test::typeText(g, QStringLiteral("H"));
        takki(Qt::Key_Return);
        settle();
        refuseNone();
        EXPECT_EQ(stored(), (QStringList{"0101", "01001", "0201"}));
        EXPECT_EQ(g->text(3, 2), "Geymsla");
        EXPECT_EQ(litur(3, 1), kRlysSvart);
        EXPECT_EQ(litur(3, 2), kRlysRautt);
        EXPECT_EQ(litur(3, 3), kRlysSvart);
        row2Told(c.cause);
    }
}

// The demo register: the garage's description takes a new area classification.
class BuildingTableSpaceDescDemo : public tafla::BuildingTableOnDemo
{
};

TEST_F(BuildingTableSpaceDescDemo, TheGaragesDescriptionIsStored)
{
    frmNyRein *w = openGarage();
    ASSERT_NE(w, nullptr);
    QTabBar *bar = w->tabEin()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    settle();
    SpreadGrid *g = w->sprRlys();
    ASSERT_EQ(g->text(1, 1), "0101");
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(2, 1);
    korvall::test::typeText(g, QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(server.requestLines({419}),
              QStringList{"419\t0\t200102;02;01;01;0101;1;Bílskúr með rafdrifinni hurð;;;7;01.08.2020;0;0;0;1;0;0;0;0;0;1;;"
                          "2001;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}
