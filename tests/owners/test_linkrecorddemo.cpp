// The demo's link records of L100230 through the owners door, as the hub's
// "S&kráning" opens them, and the common part linked by equal shares.
#include "linkrecordfixture.h"

#include "demoscenarios.h"
#include "frmtengi.h"
#include "ownersdoors.h"
#include "spreadgrid.h"

#include <QFrame>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>

using namespace tengi;

namespace {

// Opens the link-record window on the demo scenarios through the registered owners door, then
// links the common part of the active record with the first method button. The checks cover the
// grid sizes, the number of requests and the panel hiding itself again.
class LinkRecordDemo : public LinkRecordWindow
{
};

TEST_F(LinkRecordDemo, TheDoorShowsTheParcelAndLinksItsCommonPart)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    const korvall::owners::OwnersDoors before = korvall::owners::doors();
    korvall::owners::registerDoors();
    // The doors are shared by the whole process, so the earlier set goes back on every way out, a
    // failed ASSERT included.
    const auto restore = qScopeGuard([&] { korvall::owners::doors() = before; });
    ASSERT_TRUE(bool(korvall::owners::doors().SaekjaTengifaerslur));
    korvall::owners::doors().SaekjaTengifaerslur(kHeiti, kLandnr, kBirtLandnr);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(grid("sprStengi")->maxRows(), 4);
    EXPECT_EQ(grid("sprBrein")->maxRows(), 3);

    grid("sprStengi")->setActiveCell(1, 3);
    button("butTengja")->click();
    EXPECT_EQ(grid("sprSaman")->value(1, 2), "01-0102");
    window()->findChild<QRadioButton *>("optAdferd_0")->setChecked(true);
    // Cleared after the panel has been filled, so the three requests counted below come from
    // Command3 alone.
    server.clearLog();
    button("Command3")->click();
    EXPECT_EQ(sent({787, 522, 516}).size(), 3);
    EXPECT_TRUE(window()->findChild<QFrame *>("panTengi")->isHidden());
}

} // namespace
