// Every road out of the property windows with a change in hand: the cancel button
// (the reference), Esc, the window's own close and a close event from the window
// system. Each is a modal dialog: its frame's roads and the main window's quit are not
// to be had while it stands (korvall::test::roadApplies), and none shows the working
// data a list brought to the front closes. Each road leaves the window as its cancel
// button does: the same boxes, the same requests, the same result. The windows: the
// number change (frmBrFnum), the property's usage units (FrmFasteignNotaein), a usage
// unit (frmNotkunareining), the new property (frmNyFasteign) and the unit linking
// (frmTengjaFasteign).
#include "dialogroads.h"
#include "numerafixture.h"
#include "propertyfixture.h"
#include "unitlinkingfixture.h"
#include "usageunitsfixture.h"

#include "fasteignagluggar.h"
#include "frmbrfnum.h"
#include "frmfasteignnotaein.h"
#include "frmnotkunareining.h"
#include "frmnyfasteign.h"
#include "frmtengjafasteign.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using korvall::test::cancelNamed;
using korvall::test::DialogOutcome;
using korvall::test::expectEveryRoadAsItsCancel;
using korvall::test::kDialogRoads;
using korvall::test::modalOpener;
using korvall::test::roadNames;
using korvall::test::typeText;
using korvall::test::walkDialogRoads;

namespace {

// Closed by its cancel, asking nothing and sending nothing.
const DialogOutcome kDropped{{{}, {}, {}, false, false}, QDialog::Rejected};

// Types over a field's text as the user does; the focus stays in it.
void retype(QLineEdit *edit, const QString &text)
{
    ASSERT_TRUE(edit);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
    EXPECT_EQ(edit->text(), text);
}

template <typename T>
T *named(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// ---------------------------------------------------------------- frmBrFnum

class BrFnumClosingRoads : public numerar::NumeraProf
{
};

// The new number typed and the reason's explanation, still in their fields: "Til baka"
// drops them without a word (the change goes only with "Staðfesta"), and so does every
// other road.
TEST_F(BrFnumClosingRoads, frmBrFnumEveryRoadDropsTheTypedNumberAsTilBaka)
{
    server.on(392, "2301403;").reply({"3;Skipt;"});
    const auto open = modalOpener<frmBrFnum>(
        [] { korvall::properties::OpnaBrFnum(numerar::kLandnr, QStringLiteral("2301403")); },
        [](frmBrFnum &w) {
            retype(named<QLineEdit>(w, "txtSkyring"), QStringLiteral("Skipt í tvennt"));
            retype(named<QLineEdit>(w, "txtNfnum"), QStringLiteral("2301404"));
        });
    const auto walked = walkDialogRoads(open, cancelNamed("butTilBaka"), server, *boxes);
    EXPECT_EQ(roadNames(walked), kDialogRoads);
    EXPECT_EQ(expectEveryRoadAsItsCancel(walked), kDropped);
}

// ---------------------------------------------------------------- frmNyFasteign

class PropertyDialogClosingRoads : public eignir::Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        server.on(802, "2301403;");
    }
    // The dialog as the property card opens it for property 2301403, shown modally.
    static void door()
    {
        frmNyFasteign w;
        w.FasteignLandnr = eignir::kLandnr;
        w.Fasteignist120 = "1110: Einbýlishús";
        w.FasteignBreyta = -1;
        w.FasteignStada = 1;
        w.setFasteignHeinum("5000101");
        w.lbluppruni()->setText("F2301403");
        w.lbluppruni()->setProperty("tag", "2301403");
        w.lblheiti()->setText("Sandvellir 1");
        w.lblsveit()->setText("Lyngvíkurbær");
        w.txtmerking()->setText("020001");
        w.txtflokkun()->setText("Einbýlishús");
        w.setWindowTitle("Breyta fasteign");
        w.OKButton()->setText("Staðfesta");
        w.exec();
    }
};

// A Merking typed, then a class typed into its box and not yet left: "Hætta við" drops
// both without a word and sends nothing (the dialog saves only with "Staðfesta"). A
// class no property may have is not judged on the way out: its message, once for each
// way the focus went as the dialog closed, told nothing the user could act on. Every
// road the same.
TEST_F(PropertyDialogClosingRoads, frmNyFasteignEveryRoadDropsTheTypedClassAsHaettaVid)
{
    for (const char *typed : {"2100", "1000", "9999"}) {
        SCOPED_TRACE(typed);
        const auto open = modalOpener<frmNyFasteign>(door, [typed](frmNyFasteign &w) {
            retype(w.txtmerking(), QStringLiteral("020009"));
            retype(w.txtist120(), QString::fromLatin1(typed));
        });
        const auto walked = walkDialogRoads(open, cancelNamed("CancelButton"), server, *boxes);
        EXPECT_EQ(roadNames(walked), kDialogRoads);
        EXPECT_EQ(expectEveryRoadAsItsCancel(walked), kDropped);
    }
}

// ---------------------------------------------------------------- the usage units

class UsageUnitsClosingRoads : public notkun::UsageUnits
{
protected:
    void SetUp() override
    {
        UsageUnits::SetUp();
        server.on(315, "NOTKUN;").reply({"1110;Einbýlishús;", "1310;Bílskúr;", "2100;Skrifstofur;"});
        serve(notkun::standardLines());
    }
};

// The usage-unit window's grid takes no typing: a unit is created or changed in its
// dialog, which stores it with its own OK, and a merge, a move or a delete goes out at
// once. With the units collapsed by the user, "Til baka" closes it asking nothing and
// sending nothing; so does every road.
TEST_F(UsageUnitsClosingRoads, FrmFasteignNotaeinEveryRoadClosesAsTilBaka)
{
    const auto open = modalOpener<FrmFasteignNotaein>(
        [] { korvall::properties::SynaNotkunareiningar(nullptr, notkun::kFasteign); },
        [](FrmFasteignNotaein &w) {
            korvall::SpreadGrid *grid = w.vaSpread2();
            grid->setFocus(Qt::MouseFocusReason);
            emit grid->horizontalHeader()->sectionDoubleClicked(1);
            EXPECT_TRUE(grid->isRowHidden(2));
        });
    const auto walked = walkDialogRoads(open, cancelNamed("cmdTilBaka"), server, *boxes);
    EXPECT_EQ(roadNames(walked), kDialogRoads);
    EXPECT_EQ(expectEveryRoadAsItsCancel(walked), kDropped);
}

// A new usage unit's description typed, and a usage code chosen with its description
// still in hand: "Cancel" drops them (nothing is stored without OK) and the window
// beneath keeps its rows; so does every road.
TEST_F(UsageUnitsClosingRoads, frmNotkunareiningEveryRoadDropsTheTypedUnitAsCancel)
{
    const struct
    {
        const char *name;
        std::function<void(frmNotkunareining &)> change;
    } cases[] = {
        {"a description typed", [](frmNotkunareining &d) { retype(d.txtflokkun(), QStringLiteral("Vinnustofa")); }},
        {"a usage code chosen in its box",
         [](frmNotkunareining &d) {
             retype(d.txtflokkun(), QStringLiteral("Vinnustofa"));
             d.cobnotk()->setFocus(Qt::MouseFocusReason);
             d.cobnotk()->hidePopup();
             const int before = d.cobnotk()->currentIndex();
             QTest::keyClick(d.cobnotk(), Qt::Key_Down);
             EXPECT_EQ(d.cobnotk()->currentIndex(), before + 1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rowsAfter;
        const auto open = [&](const std::function<void(QDialog &)> &act) {
            ASSERT_NE(UsageUnits::open(), nullptr);
            leftClick(3, 1);
            modalOpener<frmNotkunareining>(
                [this] { QTest::mouseClick(window->findChild<QPushButton *>("cmdStofna"), Qt::LeftButton); },
                c.change)(act);
            rowsAfter = column(2);
        };
        const auto walked = walkDialogRoads(open, cancelNamed("CancelButton"), server, *boxes);
        EXPECT_EQ(roadNames(walked), kDialogRoads);
        EXPECT_EQ(expectEveryRoadAsItsCancel(walked), kDropped);
        EXPECT_EQ(rowsAfter, (QStringList{"N11", "", "", "N12", "", "", "N13"}));
    }
}

// ---------------------------------------------------------------- frmTengjaFasteign

class UnitLinkingClosingRoads : public tengja::UnitLinking
{
protected:
    static void door()
    {
        frmTengjaFasteign::Opna(nullptr, tengja::kLandnr, tengja::kBirtLandnr, QStringLiteral("2320001"),
                                tengja::kHeinum);
    }
    // Selects the unit in lstvFRA and presses ">>".
    static void add(frmTengjaFasteign &w, const QString &unit)
    {
        auto *fra = named<QTreeWidget>(w, "lstvFRA");
        const int r = row(fra, unit);
        ASSERT_GE(r, 0) << unit.toStdString();
        click(fra, r);
        press(named<QPushButton>(w, "cmdBaetaVid"));
        EXPECT_EQ(named<QPushButton>(w, "cmdhaetta")->text(), "&Hætta við");
    }
};

// A unit added to the pending list and not executed: "Hætta við" cancels it (the
// property's linked units read again) and the window stays; a target land number typed
// and still in hand is read as it is left, and "Til baka" closes. Every road does as
// the button does (Esc and the close box take the button's way: reject()).
TEST_F(UnitLinkingClosingRoads, frmTengjaFasteignEveryRoadDoesAsItsCancelButton)
{
    const struct
    {
        const char *name;
        std::function<void(frmTengjaFasteign &)> change;
        QStringList sent;
        bool open;
    } cases[] = {
        {"a unit pending", [](frmTengjaFasteign &w) { add(w, "01030001"); },
         {"538\t40\t2320001;", "726\t40\t5000220;"}, true},
        {"a target land number typed",
         [](frmTengjaFasteign &w) { retype(named<QLineEdit>(w, "tilLandnr"), QStringLiteral("L1002")); },
         {"726\t40\t5000220;", "706\t40\t1002;", "538\t40\t2320001;"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        serve();
        const auto walked =
            walkDialogRoads(modalOpener<frmTengjaFasteign>(door, c.change), cancelNamed("cmdhaetta"), server, *boxes);
        EXPECT_EQ(roadNames(walked), kDialogRoads);
        const DialogOutcome button = expectEveryRoadAsItsCancel(walked);
        EXPECT_EQ(button.outcome.sent, c.sent) << button;
        EXPECT_TRUE(button.outcome.boxes.isEmpty()) << button;
        EXPECT_EQ(button.outcome.open, c.open);
    }
}

} // namespace
