// The unit-linking window on the small parcel of the fixture: opening and the current
// property, the property click, the menus of the unit lists, the undo in the group
// window, resizing.
#include "unitlinkingfixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "opidform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using tengja::UnitLinking;

namespace {

TEST_F(UnitLinking, OpeningLoadsTheParcelAndTheCurrentPropertysUnits)
{
    open("2320001", tengja::kHeinum, false);

    EXPECT_EQ(server.requestLines(),
              (QStringList{"879\t0\t100220;", "706\t40\t100220;", "537\t0\t100220;0;100220;", "730\t40\t100220",
                           "726\t40\t5000220;", "726\t40\t5000220;", "706\t40\t100220;", "538\t40\t2320001;",
                           "720\t0\t100220;1;", "114\t0\t5;KORVALL;NYLODTAKKI;L;0;"}));
    EXPECT_EQ(rows(list("lstvFasteignir")), (QStringList{"F2320001*", "F2320002", "F2320003"}));
    // The name key of the opener's name number: its units only; sub units hide their
    // property, the main unit of the current property is selected.
    EXPECT_EQ(child<QComboBox>("cmbheiti")->currentText(), "Sandvík 1");
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"F2320001*b", "F2320001h", "F0h", "F2320003b"}));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(child<QLabel>("lbmatseining")->text(), "Fasteign: F2320001  010101  Sandvík 1");
    EXPECT_EQ(child<QLabel>("Label_FraHeiti")->text(), "Sandvík land");
    EXPECT_EQ(child<QLabel>("Label_FraSvfn")->text(), "Lyngvíkurbær (Lyngvík)");
    EXPECT_EQ(child<QLabel>("Label_Svfn")->text(), "Lyngvíkurbær (Lyngvík)");
    EXPECT_EQ(child<QLabel>("intLandnr")->text(), tengja::kBirtLandnr);
    EXPECT_EQ(child<QLineEdit>("tilLandnr")->text(), tengja::kBirtLandnr);
    EXPECT_EQ(child<QLineEdit>("tilLandnr")->property("tag").toString(), tengja::kLandnr);

    EXPECT_TRUE(button("cmdNyFasteign")->isVisible());
    EXPECT_TRUE(button("cmdSameina")->isVisible());
    EXPECT_FALSE(button("cmdSameinaJ")->isVisible());
    EXPECT_TRUE(button("cmdvottord")->isVisible());
    EXPECT_TRUE(button("cmdBreyta")->isVisible());
    EXPECT_FALSE(button("cmdTengjaMarga")->isVisible());
    EXPECT_FALSE(button("cmdNyAnUppruna")->isVisible());
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    EXPECT_FALSE(button("cmdAdur")->isEnabled());
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(child<QCheckBox>("chkSynaOvirkar")->isVisible());
    EXPECT_EQ(child<QCheckBox>("chkSynaOvirkar")->text(), "Sýna óvirkar(0)");
    EXPECT_EQ(list("lstvFasteignir")->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The current property: the opener's number, else the opener's name number, else the
// first.
TEST_F(UnitLinking, TheCurrentPropertyIsChosenAtOpening)
{
    struct Case
    {
        const char *name;
        QString matseining, heinum;
        QStringList eignir, til, fra;
        QString caption;
    };
    const QList<Case> cases = {
        {"its_number", "2320002", tengja::kHeinum2, {"F2320001", "F2320002*", "F2320003"}, {"01020001b"},
         {"F2320002*b"}, "Fasteign: F2320002  010102  Sandvík 2"},
        {"the_name_number", "0", tengja::kHeinum2, {"F2320001", "F2320002*", "F2320003"}, {"01020001b"},
         {"F2320002*b"}, "Fasteign: F2320002  010102  Sandvík 2"},
        // No name key of the name number: all units of the parcel.
        {"the_first", "0", "5000299", {"F2320001*", "F2320002", "F2320003"}, {"01010001b", "01010002g"},
         {"F2320001*b", "F2320001h", "F2320002b", "F0h", "F2320003b"}, "Fasteign: F2320001  010101  Sandvík 1"},
        // The opener's number names a unit: selected at the first activation.
        {"a_unit_number", "01030001", tengja::kHeinum, {"F2320001*", "F2320002", "F2320003"},
         {"01010001b", "01010002g"}, {"F2320001*b", "F2320001h", "F0*h", "F2320003b"},
         "Fasteign: F2320001  010101  Sandvík 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.matseining, c.heinum);
        EXPECT_EQ(rows(list("lstvFasteignir")), c.eignir);
        EXPECT_EQ(rows(list("lstvTIL")), c.til);
        EXPECT_EQ(rows(list("lstvFRA")), c.fra);
        EXPECT_EQ(child<QLabel>("lbmatseining")->text(), c.caption);
    }
}

// A property of another (origin) parcel is selected as it comes; it cannot be changed,
// merged or listed from here.
TEST_F(UnitLinking, AnOriginPropertyIsSelectedWithoutItsButtons)
{
    eignir::Eign e = eignir::Eign::of("2320009", "010109", "1", "100229");
    e.stadfang = "Sandvík 9";
    fasteignir << e;
    open();
    EXPECT_EQ(rows(list("lstvFasteignir")), (QStringList{"F2320001", "F2320002", "F2320003", "F2320009*"}));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(child<QLabel>("lbmatseining")->text(), "Fasteign: F2320009  010109  Sandvík 9");
    EXPECT_FALSE(button("cmdBreyta")->isVisible());
    EXPECT_FALSE(button("cmdvottord")->isVisible());
    EXPECT_FALSE(button("cmdSameina")->isVisible());
    EXPECT_TRUE(button("cmdNyFasteign")->isVisible());
}

TEST_F(UnitLinking, AFarmHidesNewPropertyAndMergesAll)
{
    gerd = "J";
    open();
    EXPECT_FALSE(button("cmdNyFasteign")->isVisible());
    EXPECT_TRUE(button("cmdSameinaJ")->isVisible());
    EXPECT_TRUE(button("cmdSameina")->isVisible());
    // "Breyta" takes the place of "Ný fasteign", "Sameina allar" left of it,
    // "Sameina fasteignir" under that.
    const QRect ny = button("cmdNyFasteign")->geometry();
    EXPECT_EQ(button("cmdBreyta")->geometry().topLeft(), ny.topLeft());
    EXPECT_EQ(button("cmdSameinaJ")->geometry().right() < ny.left(), true);
    EXPECT_EQ(button("cmdSameina")->x(), button("cmdSameinaJ")->x());
    EXPECT_EQ(button("cmdSameina")->y(), button("cmdNyAnUppruna")->y());
}

TEST_F(UnitLinking, InactivePropertiesShowOnlyWhenAsked)
{
    fasteignir << eignir::Eign::of("2320004", "010104", "2", tengja::kLandnr)
               << eignir::Eign::of("2320005", "010105", "2", tengja::kLandnr)
               << eignir::Eign::of("2320006", "010106", "2", "100229");
    open();
    QCheckBox *chk = child<QCheckBox>("chkSynaOvirkar");
    EXPECT_TRUE(chk->isVisible());
    EXPECT_EQ(chk->text(), "Sýna óvirkar(2)");
    EXPECT_EQ(list("lstvFasteignir")->topLevelItemCount(), 3);
    QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(6, chk->height() / 2));
    EXPECT_EQ(server.requestLines(), QStringList{"537\t0\t100220;0;100220;"});
    // An inactive property of another parcel shows too, selected as such rows are.
    EXPECT_EQ(rows(list("lstvFasteignir")),
              (QStringList{"F2320001*", "F2320002", "F2320003", "F2320004", "F2320005", "F2320006*"}));
    EXPECT_EQ(list("lstvFasteignir")->topLevelItem(3)->text(7), "Óvirk");
    EXPECT_EQ(list("lstvFasteignir")->topLevelItem(2)->text(7), "Óstaðfest/Ný");
}

TEST_F(UnitLinking, APropertyClickMakesItCurrent)
{
    open();
    click(list("lstvFRA"), 2);
    click(list("lstvFasteignir"), 1);
    EXPECT_EQ(server.requestLines(), QStringList{"538\t40\t2320002;"});
    EXPECT_EQ(rows(list("lstvTIL")), QStringList{"01020001b"});
    EXPECT_EQ(child<QLabel>("lbmatseining")->text(), "Fasteign: F2320002  010102  Sandvík 2");
    EXPECT_EQ(child<QLabel>("lblvaldarfasteignir")->text(), "Valdar fasteignir 1");
    // The selected unit belongs to no property: it may be added.
    EXPECT_TRUE(button("cmdBaetaVid")->isEnabled());
    // Several at once after the first activation.
    click(list("lstvFasteignir"), 2, true);
    EXPECT_EQ(child<QLabel>("lblvaldarfasteignir")->text(), "Valdar fasteignir 2");
}

TEST_F(UnitLinking, AHeadClickSortsThePropertiesFlippingTheOrder)
{
    open();
    QTreeWidget *t = list("lstvFasteignir");
    const QPoint merking(t->header()->sectionViewportPosition(1) + 5, t->header()->height() / 2);
    QTest::mouseClick(t->header()->viewport(), Qt::LeftButton, {}, merking);
    EXPECT_EQ(t->topLevelItem(0)->text(0), "F2320001");
    QTest::mouseClick(t->header()->viewport(), Qt::LeftButton, {}, merking);
    EXPECT_EQ(t->topLevelItem(0)->text(0), "F2320003");
}

// The pop-up menus of the unit lists: a unit without property for a user with the
// right, a pending unit's main-unit change (on a farm only the parcel's own units).
TEST_F(UnitLinking, RightClicksRaiseTheUnitMenus)
{
    server.on(114, "5;KORVALL;FASTEIGNURFNUM;L;0;").result(1);
    open();
    QTreeWidget *fra = list("lstvFRA");
    click(fra, 2);
    rightClick(fra, 2);
    auto *stofna = child<QMenu>("mnuStofna");
    EXPECT_TRUE(stofna->isVisible());
    EXPECT_EQ(child<QAction>("mnuStofnaFast")->text(),
              "Stofna fasteign fyrir (01030001 - 0101 - Íbúð) og breyta í aðaleign");
    stofna->hide();
    // A unit with a property: no menu.
    click(fra, 1);
    rightClick(fra, 1);
    EXPECT_FALSE(stofna->isVisible());

    QTreeWidget *til = list("lstvTIL");
    click(til, 1);
    rightClick(til, 1);
    auto *adal = child<QMenu>("mnuadaleign");
    EXPECT_TRUE(adal->isVisible());
    EXPECT_EQ(child<QAction>("mnuBreyaIadal")->text(), "Breyta 01010002 í aðaleign");
    adal->hide();
}

TEST_F(UnitLinking, OnAFarmOnlyTheParcelsOwnSubUnitsBecomeMain)
{
    gerd = "J";
    tengdar["2320001"][1].svid2 = "00";
    open();
    QTreeWidget *til = list("lstvTIL");
    auto *adal = child<QMenu>("mnuadaleign");
    struct Case
    {
        int row;
        bool menu;
    };
    // The main unit, then the parcel's own sub unit.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        click(til, c.row);
        rightClick(til, c.row);
        EXPECT_EQ(adal->isVisible(), c.menu) << c.row;
        adal->hide();
    }
}

// After an undo in the group window the units are fetched under the name key the
// combo shows, not under the property's number.
TEST_F(UnitLinking, AnUndoInTheGroupWindowReloadsUnderTheShownNameKey)
{
    const QString logLina = QStringList{"100220", "01", "100220", "01", "jon", "42", "Íbúð", "0", "0", "1", "2", "3",
                                    "01010002", "2320001", "2320002", "5000220", "5000221", "L100220", "L100220",
                                    "232-0001", "232-0002"}
                            .join(';')
        + ';';
    server.on(720, "100220;1;").result(69).reply({logLina}).once();
    server.on(720, "100220;1;").result(69).reply({logLina}).once();
    server.on(720, "100220;1;").result(0);
    server.on(727).result(0);
    open();
    ASSERT_TRUE(button("cmdAdur")->isEnabled());
    QTreeWidget *fra = list("lstvFRA");
    click(fra, row(fra, "01030001"));
    press(button("cmdBaetaVid"));
    server.clearLog();

    tengja::WhenShown group("frmHopur", [&](QWidget &gluggi) {
        auto &w = static_cast<frmHopur &>(gluggi);
        // The group window reaches this window through gOpidForm.
        EXPECT_EQ(gOpidForm.data(), window.get());
        click(w.lstvHopur(), 0);
        boxes->answer(6).answer(6);
        QTest::mouseClick(w.cmdTakaAftur(), Qt::LeftButton);
        if (w.isVisible())
            QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
    });
    press(button("cmdAdur"));
    EXPECT_EQ(group.shown(), 1);
    // The pending unit was seen in lstvTIL and asked about.
    EXPECT_EQ(boxes->texts().filter("óstaðfestar tengingar").size(), 1) << boxes->texts().join(" | ").toStdString();
    EXPECT_TRUE(window->breytt());
    EXPECT_EQ(server.requestLines({726, 729, 537, 538}),
              (QStringList{"726\t40\t5000220;", "537\t0\t100220;0;100220;", "538\t40\t2320001;"}));
    // The pending unit went as the group window said: nothing is left to execute.
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
}

} // namespace
