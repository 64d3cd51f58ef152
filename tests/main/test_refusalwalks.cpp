// "Frávísa" on the parcel menu as the user reaches it (a right click on the land-parcel
// list, the item, then "&Frávísa" in the rejection window it opens), and "Breyta
// staðfangi" on the unit list's menu, once with every write accepted and then with each
// write refused in turn: nothing is written after the refusal but the rollback of the
// press's transaction, the refusal is told once, and no word of success stays.
#include "mainfixture.h"

#include "../link/whenshown.h"
#include "contextmenus.h"
#include "frmlheiti.h"
#include "mathead.h"
#include "spreadgridmodel.h"
#include "windowrefs.h"

#include "deliveryfixture.h"
#include "frmafhenda.h"
#include "frmvland.h"
#include "landbeidnir.h"
#include "notandarettindi.h"
#include "parcelmenuwalk.h"
#include "refusalwalk.h"
#include "spreadgrid.h"
#include "whenmodal.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace refusalwalks_main {

// Parcel 320100 of a register search (645), as the list's only row.
const QString kParcelRow = QStringLiteral(
    "1000;01;  000100;320100;Íbúðarhúsalóð;G;812.5;m2;05.03.2024;0;Hólmavegur;5;Lyngvíkurbær;1;;x;0;L320100;");

class RefusalWalks : public korvall::test::MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        // The user who holds the parcel's working data; another user originated it.
        gNotandanr = 2001;
        Notandarettindi = UserRights();
        // The right that offers "Frávísa" on the list.
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        Notandarettindi.TEIKN = -1;
        serve();
        dud->resize(1400, 900);
        dud->show();
        frmVLand *list = frmVLand::instance();
        list->opnaLeit(QStringLiteral("1000*"), LEITA_STADGREINI);
        grid = list->sprLand();
        ASSERT_EQ(grid->text(18, 1), afh::kLandnr);
    }
    void TearDown() override
    {
        frmVLand::unloadWindow();
        MainTest::TearDown();
    }
    void serve()
    {
        server.clearRules();
        server.setDefault("0", "0");
        server.on(645, "1000*;1000*;").reply({kParcelRow});
        server.on(520, afh::kLandnr + QLatin1Char(';')).reply({QStringLiteral("0;x;A;555;")});
        afh::serveParcel(server);
    }

    korvall::SpreadGrid *grid = nullptr;
};

} // namespace refusalwalks_main

using refusalwalks_main::RefusalWalks;

TEST_F(RefusalWalks, RejectionFromTheParcelMenu)
{
    int shown = 0;
    const auto result = korvall::test::walkRefusals(server, *boxes, "ParcelMenuItems::mnuFravisa_Click", [&] {
        serve();
        gFaerslaOpin = 0;
        gAfgreitt = 0;
        korvall::test::WhenModal<frmAfhenda> rejection([](frmAfhenda &w) {
            QTest::mouseClick(w.Command1(4), Qt::LeftButton);
            // A window that stayed after a refusal is left as the user leaves it.
            if (w.isVisible())
                QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(korvall::test::chooseOnParcelMenu(*dud, grid, 1, "mnuFravisa"));
        shown += rejection.shown();
    });
    EXPECT_EQ(result.writes, 3);
    EXPECT_EQ(shown, 1 + result.refusals);
}

namespace refusalwalks_main {

// The unit list that raises "breyta staðföngum" (frmTengi), as the menu item sees it:
// units 1 and 3 selected.
class UnitList : public QObject, public korvall::main::UnitGridRaiser
{
public:
    UnitList()
    {
        grid.setMaxCols(4);
        grid.setMaxRows(3);
        const char *rows[][4] = {{"F2001", "Lyngbrekka 4", "01", "Íbúð"},
                                 {"F2002", "Lyngbrekka 4", "02", "Bílskúr"},
                                 {"F2003", "Lyngbrekka 6", "01", "Íbúð"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
    }
    const korvall::SpreadGridModel *sprFaste() const override { return &grid; }
    QList<int> selectedUnitRows() const override { return {1, 3}; }
    QString landnr() const override { return QStringLiteral("910101"); }
    void SaekjaFasteignayfirlit(const QString &landnr) override { reloaded << landnr; }

    korvall::SpreadGridModel grid;
    QStringList reloaded;
};

class AddressWalks : public korvall::test::MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        dud->resize(1400, 900);
        dud->show();
    }
    void TearDown() override
    {
        gVidtakandi = PickerTarget();
        korvall::main::contextMenuRaisers().mnubreytastafang = nullptr;
        MainTest::TearDown();
    }
};

} // namespace refusalwalks_main

using refusalwalks_main::AddressWalks;

// "Breyta staðfangi" on the unit list's menu: the list of units uploaded, then the
// address set on them.
TEST_F(AddressWalks, AddressOfTheSelectedUnits)
{
    refusalwalks_main::UnitList units;
    int reloads = 0;
    const auto result = korvall::test::walkRefusals(server, *boxes, "mnubreytastadfangi_Click", [&] {
        server.clearRules();
        server.setDefault("0", "0");
        server.on(648, "910101;1;").reply({"Lyngbrekka 4;4455;", "Lyngbrekka 6;4456;"});
        units.reloaded.clear();
        gValidKodi = 0;
        korvall::test::WhenShown<frmLHeiti> picker([](frmLHeiti &p) {
            QListWidget *list = p.lstHeiti();
            const QPoint at = list->visualItemRect(list->item(1)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        boxes->answer(6);
        korvall::main::contextMenuRaisers().mnubreytastafang = &units;
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnubreytastafang"));
        ASSERT_NE(menu, nullptr);
        menu->popup(dud->mapToGlobal(QPoint(200, 200)));
        QAction *item = dud->menuAction("mnubreytastadfangi");
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_TRUE(picker.shown());
        reloads += int(units.reloaded.size());
    });
    EXPECT_EQ(result.writes, 2);
    // Only the accepted press reloads the list.
    EXPECT_EQ(reloads, 1);
}
