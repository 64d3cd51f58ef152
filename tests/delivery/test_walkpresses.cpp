// The README walk presses as a user can: a press on a hidden or disabled control is
// refused and fails the test, naming the control. Shown on L100210's property list
// (537), whose "Notkunareiningar" shows only in a client started with /f: the road
// walked without the switch presses a button no user sees.
#include "boxes.h"
#include "dud.h"
#include "fasteignagluggar.h"
#include "frmallarfasteignir.h"
#include "frmfasteignnotaein.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "shownpress.h"
#include "spreadgrid.h"
#include "upphafsstada.h"
#include "whenmodal.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest-spi.h>

#include <functional>
#include <memory>

using korvall::test::ShownPressesOnly;
using korvall::test::WhenModal;

namespace {

class WalkPresses : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 800)));
    }
    void TearDown() override
    {
        gRofiF = 0;
        korvall::test::endDemoUser(boxes, dud);
        LinkTest::TearDown();
    }

    // L100210's property list, its row of F2301490 chosen; act presses in it, then
    // "Til baka" closes it. The title of the usage-unit window the press opened, if any.
    QString inTheList(const std::function<void(frmAllarFasteignir &)> &act)
    {
        QString units;
        WhenModal<FrmFasteignNotaein> unitsWindow([&](FrmFasteignNotaein &u) {
            units = u.windowTitle();
            u.reject();
        });
        WhenModal<frmAllarFasteignir> list([&](frmAllarFasteignir &a) {
            korvall::SpreadGrid *g = a.sprFasteignir();
            int row = 0;
            for (int r = 1; r <= g->maxRows() && !row; ++r)
                row = g->text(1, r) == QStringLiteral("F2301490") ? r : 0;
            ASSERT_GT(row, 0);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, row).center());
            act(a);
            QTest::mouseClick(a.cmdTilbaka(), Qt::LeftButton);
        });
        korvall::properties::SynaAllarFasteignir(nullptr, QStringLiteral("100210"), QStringLiteral("L100210"));
        EXPECT_EQ(list.shown(), 1);
        return units;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

// The road as the README first had it: the client started without /f, the hidden
// "Notkunareiningar" pressed. The press is refused by name and opens nothing.
TEST_F(WalkPresses, AHiddenButtonIsRefusedByName)
{
    ShownPressesOnly shownOnly;
    gRofiF = 0;
    const QString units = inTheList([](frmAllarFasteignir &a) {
        ASSERT_FALSE(a.cmdNotkunareiningar()->isVisible());
        EXPECT_NONFATAL_FAILURE(QTest::mouseClick(a.cmdNotkunareiningar(), Qt::LeftButton),
                                "cmdNotkunareiningar (\"Notkunareiningar\") is hidden");
        EXPECT_NONFATAL_FAILURE(korvall::test::clickShown(a.cmdNotkunareiningar()),
                                "cmdNotkunareiningar (\"Notkunareiningar\") is hidden");
    });
    EXPECT_EQ(units, QString());
}

// A disabled button is refused the same way, and a key typed into it.
TEST_F(WalkPresses, ADisabledButtonIsRefusedByName)
{
    ShownPressesOnly shownOnly;
    gRofiF = -1;
    inTheList([](frmAllarFasteignir &a) {
        a.cmdSkoda()->setEnabled(false);
        EXPECT_NONFATAL_FAILURE(QTest::mouseClick(a.cmdSkoda(), Qt::LeftButton), "cmdSkoda (\"Skoða\") is disabled");
        EXPECT_NONFATAL_FAILURE(QTest::keyClick(a.cmdSkoda(), Qt::Key_Space), "cmdSkoda (\"Skoða\") is disabled");
    });
}

// Started with /f, as the README's road now says: the button shows and the press
// opens the property's usage units.
TEST_F(WalkPresses, TheShownButtonIsPressed)
{
    ShownPressesOnly shownOnly;
    gRofiF = -1;
    const QString units = inTheList([](frmAllarFasteignir &a) {
        EXPECT_TRUE(a.cmdNotkunareiningar()->isVisible());
        QTest::mouseClick(a.cmdNotkunareiningar(), Qt::LeftButton);
    });
    EXPECT_EQ(units, QStringLiteral("Fasteign / Notkunareiningar  F2301490"));
}

} // namespace
