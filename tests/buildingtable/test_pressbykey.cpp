// "&Reikna" of the building table pressed by its access key with a usage code being
// typed in a row of "Eignarhlutar", and pressed by the mouse: the row is left as a
// click leaves it either way, so the server gets the same requests, the row stored
// with the typed code before the computation.
#include "tablefixture.h"

#include "frmnyrein.h"
#include "pressway.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::test::PressWay;
using namespace tafla;

namespace {

// Stored units (249) of part 01: row 1 a flat (310), row 2 a garage (330).
const QStringList kStored{
    QStringLiteral("2001001\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2001001\tA\t1\t95.5\tm²\t250\t0.6\t1"),
    QStringLiteral("2001003\t01\t0301\t5000101\tSandvellir 1\t330\tBílskúr\t\tF2001003\t\t1\t30\tm²\t80\t0.2\t0"),
};
constexpr int kNotk = 6; // "Notk." of "Eignarhlutar"

class PressByKey : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Bílskúr")});
        serve(622, {QStringLiteral("A\t0101\tÍbúð\tN\t0101;95.5")});
        serve(249, kStored);
        serve(513, {QStringLiteral("A\t0101\tÍbúð\tN\t0101\t95.5")});
        serve(514, {QStringLiteral("\t01\t0101\t\t\t\t\t\t\t\t\t101.3\t\t270.5\t0.7\t")});
        serve(512, {});
        server.on(616, kLandnr + QStringLiteral(";01;")).prefix();
    }
};

} // namespace

TEST_F(PressByKey, ComputeTakesTheUsageCodeBeingTyped)
{
    const struct
    {
        const char *name;
        bool closedByTab; // the edit closed, the row not left
    } cases[] = {{"the edit open", false}, {"the edit closed by Tab", true}};
    for (const auto &c : cases) {
        QStringList logs;
        for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
            SCOPED_TRACE(std::string(c.name) + ", " + korvall::test::pressWayName(way));
            frmNyRein::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frmNyRein *w = open();
            ASSERT_NE(w, nullptr);
            QTabBar *bar = w->tabLysing()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
            settle();
            korvall::SpreadGrid *g = w->sprEignir();
            ASSERT_EQ(g->text(kNotk, 1), QStringLiteral("310"));
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(kNotk, 1);
            korvall::test::typeText(g, QStringLiteral("3"));
            ASSERT_NE(QApplication::focusWidget(), g) << "the cell's edit did not open";
            QWidget *edit = QApplication::focusWidget();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            korvall::test::typeText(edit, QStringLiteral("320"));
            if (c.closedByTab)
                QTest::keyClick(edit, Qt::Key_Tab);
            server.clearLog();
            boxes->clear();
            ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, w->Command3()));
            settle();
            // The row stored as typed before the computation begins.
            const QStringList stored = sent({616, 512});
            logs << sent().join(QLatin1Char('\n'));
            ASSERT_FALSE(stored.isEmpty()) << logs.last().toStdString();
            EXPECT_TRUE(stored.first().startsWith(QStringLiteral("616\t0\t100200;01;2001001;01;0101;5000101;Sandvellir 1;320;Bílskúr;")))
                << logs.last().toStdString();
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << c.name;
    }
}
