// The property card of the demo register (scenarios/*.scn): F2301490 on L100210 opened
// by the cards' opening protocol, as the link-record window will open it, and its
// screenshot.
#include "demoscenarios.h"
#include "faerslur.h"
#include "fasteignagluggar.h"
#include "frmfasteignspjald.h"
#include "propertyfixture.h"
#include "spreadgrid.h"
#include "upphafsstada.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using korvall::properties::Fasteignaspjald;
using korvall::test::WhenModal;

namespace {

class PropertyCardDemo : public eignir::Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        gNotandanr = 2001;
    }
    void TearDown() override
    {
        gRofiF = 0;
        Properties::TearDown();
    }
    // The card of the demo property, act run in it; the card is closed after.
    void open(const std::function<void(Fasteignaspjald &)> &act)
    {
        WhenModal<Fasteignaspjald> user([&](Fasteignaspjald &c) {
            act(c);
            if (c.isVisible())
                QTest::mouseClick(c.cmdTilbaka(), Qt::LeftButton);
        });
        EXPECT_TRUE(korvall::properties::OpnaFasteignaspjald(nullptr, QStringLiteral("2301490")));
        EXPECT_EQ(user.shown(), 1);
    }
};

} // namespace

TEST_F(PropertyCardDemo, TheDemoPropertyFillsBothCards)
{
    const struct
    {
        const char *name;
        int rofiF;
        int units; // rows of the unit grid
    } cases[] = {
        {"unit breakdown", 0, 3},
        {"usage units (/f)", -1, 5},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        gRofiF = k.rofiF;
        open([&](Fasteignaspjald &c) {
            EXPECT_EQ(c.findChild<QLabel *>("lblHeiti")->text(), "Hlíðarbrekka 3");
            EXPECT_EQ(c.findChild<QLabel *>("lblFmat")->text(), "57.450.000");
            EXPECT_EQ(c.sprEigendur()->maxRows(), 2);
            EXPECT_EQ(c.sprLandeigendur()->maxRows(), 1);
            EXPECT_EQ(c.sprEiningar()->maxRows(), k.units);
            EXPECT_EQ(c.sprRymi()->maxRows(), 7);
            EXPECT_TRUE(c.cmdBreyta()->isEnabled());
        });
    }
    EXPECT_EQ(boxes->texts(), QStringList());
}

// Makes docs/property-card.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_PROPERTYCARD_SCREENSHOT=$PWD/docs/property-card.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x768x24' build/tests/properties/tests_properties
//   --gtest_filter=PropertyCardDemo.Screenshot
TEST_F(PropertyCardDemo, Screenshot)
{
    const QString shot = qEnvironmentVariable("KORVALL_PROPERTYCARD_SCREENSHOT");
    open([&](Fasteignaspjald &c) {
        // The card of the breakdown, as the program opens it without its "/f".
        EXPECT_STREQ(c.metaObject()->className(), "FrmFasteigno");
        // As it opens: no key, label or date cut, every button inside the window.
        korvall::test::expectNothingCut(&c);
        if (shot.isEmpty())
            return;
        QTest::qWait(200);
        EXPECT_TRUE(c.grab().save(shot));
    });
}
