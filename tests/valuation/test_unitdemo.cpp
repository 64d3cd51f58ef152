// The valuation units of the surface and benefits parts on the demo register, as a new
// user reaches them by hand: from the hub of L200102 in the working database,
// "&Skráning" on the fishing right (04) and its "&Matseining" open its unit 2301410
// for editing, where the storage room 01 00 02 is linked and unlinked; on the parking
// area (03), which has no unit, "&Matseining" forms one with its reason, also after a
// stage was picked in the parcel's stage tree.
#include "demoroads.h"
#include "whenmodal.h"

#include "addtengi.h"
#include "boxes.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmbstig.h"
#include "frmeydafast.h"
#include "frmmhleiningarlf.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemo.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using korvall::SpreadGrid;
using korvall::test::WhenModal;

namespace {

class UnitDemo : public ValuationHubDemo
{
protected:
    UnitDemo()
        : ValuationHubDemo(false)
    {
    }
    void unloadWindows() override
    {
        FastMynd::unloadWindow();
        FrmMhlEiningarLF::unloadWindow();
        frmSPlan::unloadWindow();
        frmSHlun::unloadWindow();
    }

    void press(QWidget *top, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(top, button), Qt::LeftButton);
        settle();
    }
    template <typename T = QWidget>
    static T *child(QWidget *top, const char *name)
    {
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QString text(QWidget *top, const char *name)
    {
        QWidget *w = child(top, name);
        return w ? w->property("text").toString() : QString();
    }
    static void retype(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        korvall::test::typeText(field, text);
    }
    static QString row(SpreadGrid *grid, int r) { return grid->text(1, r) + '|' + grid->text(2, r); }
    // What was sent of these codes (every one when none is given), but the rights
    // checks (114).
    QStringList sent(std::initializer_list<int> codes = {}) const
    {
        return codes.size() == 0 ? server.requestLinesBut({114}) : server.requestLines(QList<int>(codes));
    }

    void formTheParkingAreasUnit();
};

TEST_F(UnitDemo, TheFishingRightsUnitLinksAndUnlinksTheStorageRoom)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    openRow(Hlunnindi);
    frmSHlun *part = frmSHlun::loaded();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(text(part, "fplFnum"), "2301410");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Linking and forming a unit by hand");
    EXPECT_TRUE(road.says(QStringLiteral("its unit 2301410 opens for editing")));
    server.clearLog();

    // "&Matseining": the part's unit, editable, with itself as its one link unit.
    press(part, "Command1");
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(sent({661, 176}), (QStringList{"661\t1\tF;200102;04;* ;* ;2301410;", "176\t40\t2301410"}));
    EXPECT_EQ(unit->windowTitle(), "Breyta matseiningu");
    // The unit and its links were all found: nothing on the status line says otherwise.
    EXPECT_NE(korvall::statusLineText(), "Fann ekki færslu");
    EXPECT_EQ(text(unit, "FnrTexti"), "2301410");
    EXPECT_EQ(text(unit, "NotTexti"), "Veiðiréttur");
    EXPECT_TRUE(child<QPushButton>(unit, "OkCMD")->isEnabled());
    QPushButton *tengja = child<QPushButton>(unit, "cmdTengja");
    ASSERT_TRUE(tengja->isVisibleTo(unit));
    EXPECT_TRUE(tengja->isEnabled());
    SpreadGrid *links = child<SpreadGrid>(unit, "EinSpread");
    EXPECT_EQ(row(links, 1), "04  00 01|Veiðiréttur");
    EXPECT_EQ(links->text(1, 2), "");

    // "&Tengja": the part offered is the unit's own (04); the user types the storage
    // room's 01 over it where the dialog puts the cursor, Tab, 0002 and Enter.
    server.clearLog();
    QString offered;
    WhenModal<AddTengi> add([&](AddTengi &w) {
        QApplication::setActiveWindow(&w);
        korvall::test::expectNothingCut(&w);
        auto *mhl = w.findChild<QLineEdit *>(QStringLiteral("fpMmhlnr"));
        offered = mhl->text();
        EXPECT_EQ(QApplication::focusWidget(), mhl);
        korvall::test::typeText(mhl, road.input(0));
        EXPECT_EQ(mhl->text(), road.input(0));
        EXPECT_TRUE(road.says(QStringLiteral("type `01` over the part number, Tab,")));
        QTest::keyClick(mhl, Qt::Key_Tab);
        auto *field = w.findChild<QLineEdit *>(QStringLiteral("MhlTxt"));
        EXPECT_EQ(QApplication::focusWidget(), field);
        korvall::test::typeText(field, road.input(1));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(tengja, Qt::LeftButton);
    settle();
    EXPECT_EQ(add.shown(), 1);
    EXPECT_EQ(offered, "04");
    EXPECT_EQ(sent(), (QStringList{"177\t1\t200102010002", "571\t0\t200102;01;00;02;R;0;T;0;2301410;",
                                   "574\t0\t200102010002+"}));
    EXPECT_EQ(row(links, 2), "01  00 02|Geymsla");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // "&Eyða" on the storage room's row, answered Yes: unlinked from this unit.
    server.clearLog();
    boxes->answer(6);
    links->setActiveCell(1, 2);
    press(unit, "Command1");
    EXPECT_EQ(boxes->texts(), QStringList{"Viltu eyða tengi-einingu 01  00 02"});
    EXPECT_EQ(sent(), (QStringList{"575\t0\t2001020100022301410", "574\t0\t200102010002-"}));
    EXPECT_EQ(korvall::statusLineText(), "Færslu eytt");
    EXPECT_EQ(row(links, 1), "04  00 01|Veiðiréttur");
    EXPECT_EQ(links->text(1, 2), "");

    // Closing the unit changes nothing more: the part's window is still there, not reloaded.
    server.clearLog();
    press(unit, "HaettaCMD");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FastMynd::loaded(), nullptr);
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(frmSHlun::loaded(), part);
    EXPECT_EQ(gGagnagrunnur, 1);
}

// "&Skráning" on the parking area (03), "&Matseining", a usage code typed, "Nýtt matsnr"
// and the reason "Breytt skipting".
void UnitDemo::formTheParkingAreasUnit()
{
    openRow(Flotur);
    frmSPlan *part = frmSPlan::loaded();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(text(part, "fplFnum"), "0");
    server.clearLog();

    // "&Matseining": no unit yet, so a new one is prepared, designated by the part.
    press(part, "Command1");
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(sent({661, 166, 570}), QStringList());
    EXPECT_EQ(unit->windowTitle(), "Mynda matseiningu");
    EXPECT_EQ(text(unit, "FnrTexti"), "0000000");
    EXPECT_EQ(text(unit, "OkCMD"), "Nýtt matsnr");
    EXPECT_EQ(text(unit, "labHeinum"), "4455015");
    EXPECT_EQ(text(unit, "txtPEpilog"), "03");
    EXPECT_EQ(text(unit, "txtPFepilog"), "03");
    EXPECT_FALSE(child(unit, "BrTengi")->isVisibleTo(unit));

    // The usage code typed; "Nýtt matsnr" numbers the unit and forms it, and the reason
    // chosen ("Breytt skipting") is recorded.
    retype(child<QLineEdit>(unit, "NotKodi"), korvall::test::demoRoad("Linking and forming a unit by hand").input(2));
    EXPECT_EQ(text(unit, "NotTexti"), "Bílastæði");
    server.clearLog();
    QString reasonTitle;
    WhenModal<frmEydaFast> reason([&](frmEydaFast &d) {
        reasonTitle = d.windowTitle();
        korvall::test::expectNothingCut(&d);
        d.findChild<QRadioButton *>(QStringLiteral("Option2_3"))->click();
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
    });
    press(unit, "OkCMD");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reason.shown(), 1);
    EXPECT_EQ(reasonTitle, "Mynda fasteign");
    EXPECT_EQ(sent({166, 570, 595}),
              (QStringList{"166\t1\t445501503", "570\t0\t2301411;200102;03;;;03;4455015;900;Bílastæði;A; ;;;;;2001;;;",
                           "595\t0\t200102;2301411;N;3;Breytt skipting;"}));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // The unit window closes and the surface is read again for the part it came from.
    EXPECT_EQ(FastMynd::loaded(), nullptr);
    EXPECT_EQ(sent({662}), QStringList{"662\t1\t200102;03;"});
    EXPECT_NE(frmSPlan::loaded(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 1);
}

TEST_F(UnitDemo, TheParkingAreaFormsANewUnitWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(formTheParkingAreasUnit());
}

// A stage picked in the parcel's stage tree is that tree's: a usage code typed in a
// unit later is formed as typed.
TEST_F(UnitDemo, AStagePickedBeforeIsNotTakenForTheUsageCode)
{
    // The stage tree of 200102 (the land-parcel list's parcel menu opens it), the
    // garage's unit to stage 7.
    korvall::valuation::doors().FrmMhlEiningarLF("200102", "Lyngvíkurvegur 14", 1);
    settle();
    FrmMhlEiningarLF *tree = FrmMhlEiningarLF::loaded();
    ASSERT_NE(tree, nullptr);
    auto *nodes = child<QTreeWidget>(tree, "trvListi");
    ASSERT_GE(nodes->topLevelItemCount(), 2);
    nodes->topLevelItem(1)->child(0)->setCheckState(0, Qt::Checked);
    server.clearLog();
    WhenModal<frmBstig> stage([](frmBstig &p) {
        for (int r = 0; r < p.lstBstig()->count(); ++r)
            if (p.lstBstig()->item(r)->text().startsWith("7:"))
                korvall::test::doubleClickRow(p.lstBstig(), r);
    });
    press(tree, "cmdBstig");
    EXPECT_EQ(stage.shown(), 1);
    EXPECT_EQ(sent({424}), QStringList{"424\t0\t02;200102;7;2001;1;1;"});
    press(tree, "cmdTilbaka");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(formTheParkingAreasUnit());
}

} // namespace
