// The usage units of the demo house F2301490 (scenarios/*.scn, as the demo server
// loads them): its units as the property cards' data gives them, a new unit numbered
// by the server, the refusal to delete a unit that still has valuation units, and a
// move of the garage under the house.
#include "demoscenarios.h"
#include "frmfasteignnotaein.h"
#include "frmnotkunareining.h"
#include "spreadgrid.h"
#include "usageunitsfixture.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using korvall::test::WhenModal;

namespace {

class PropertyUsageUnitsDemo : public notkun::UsageUnits
{
protected:
    void SetUp() override
    {
        UsageUnits::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    }
};

TEST_F(PropertyUsageUnitsDemo, TheHouseItsGarageANewUnitAndAMove)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Fasteign / Notkunareiningar  F2301490");
    EXPECT_EQ(column(2), (QStringList{"N1", "", "", "N2", ""}));
    EXPECT_EQ(column(9), (QStringList{"184,80", "142,60", "42,20", "39,80", "39,80"}));

    // A new unit from the basement's row, numbered 3 by the server. The row's usage is
    // a text that is no code of the table, so the new unit has no usage code.
    leftClick(3, 3);
    WhenModal<frmNotkunareining> user([](frmNotkunareining &d) {
        EXPECT_EQ(d.lblheiti()->text(), "Hlíðarbrekka 3");
        korvall::test::expectNothingCut(&d);
        QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QPushButton *>("cmdStofna"), Qt::LeftButton);
    EXPECT_EQ(column(2), (QStringList{"N3", "N1", "", "", "N2", ""}));

    // N1 keeps its valuation units.
    boxes->answer(6);
    rightClick(4, 2);
    window->mnunotaval()->hide();
    window->mnunotaval()->findChild<QAction *>("mnueydanot")->trigger();
    EXPECT_EQ(boxes->texts(), (QStringList{"Ertu viss um að þú viljir eyða notkunareiningu 1?",
                                           "Ekki hægt að eyða notkunareiningu þar sem matseiningar tengjast henni"}));

    // The garage's unit under the house.
    boxes->clear();
    boxes->answer(6);
    rightPress(2, 6);
    moveTo(3, 2);
    rightRelease(3, 2);
    EXPECT_EQ(boxes->texts(), QStringList{"setja matseiningu 020101-0201-Bílskúr undir N1"});
    EXPECT_EQ(column(1), (QStringList{"", "", "020101", "010101", "010001", ""}));
    EXPECT_EQ(column(9), (QStringList{"0,00", "224,60", "39,80", "142,60", "42,20", "0,00"}));
    EXPECT_EQ(server.requestLines({542, 543, 545}),
              (QStringList{"542\t0\t0;2301490;5000210;;Kjallari;0001;", "545\t0\t1;", "543\t40\t1;020101;"}));
}

// Makes docs/usage-units-of-property.png from the demo data: run under Xvfb with the
// variable set to the file to write, e.g. (one command line)
//   KORVALL_USAGEUNITS_SCREENSHOT=$PWD/docs/usage-units-of-property.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/properties/tests_properties
//   --gtest_filter=PropertyUsageUnitsDemo.Screenshot
TEST_F(PropertyUsageUnitsDemo, Screenshot)
{
    ASSERT_NE(open(), nullptr);
    doubleClick(3, 4);
    leftClick(3, 2);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(window.get());
    const QString shot = qEnvironmentVariable("KORVALL_USAGEUNITS_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(window->grab().save(shot));
}

} // namespace
