// The demo register (scenarios/*.scn) through the garage's table as a new user reaches
// it: "&Reikna" computes part 02 of L200102, its storage room formed as an ownership part
// of its own, and "&Nýtt matsnr." gives that part its valuation number.
#include "demoroads.h"
#include "tablefixture.h"
#include "garagedemo.h"

#include "buildingtabledoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmeydafast.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;

namespace {

class BuildingTableComputeDemo : public GarageTableDemo
{
};

} // namespace

TEST_F(BuildingTableComputeDemo, TheGarageComputesAndItsStorageRoomGetsANumber)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    server.clearLog();

    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    settle();

    const QString lykill = QStringLiteral("200102;02;");
    QStringList kodar;
    for (const QString &line : sent({249, 512, 513, 514, 616, 622}))
        kodar << line.section('\t', 0, 0);
    EXPECT_EQ(kodar, (QStringList{"249", "512", "513", "514", "249", "616", "622"}));
    EXPECT_EQ(korvall::statusLineText(), "Reikningi lokið");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Computing the table and its workbook");
    EXPECT_TRUE(road.quotes(w->Command3()->text().remove(u'&'))) << w->Command3()->text().toStdString();
    EXPECT_EQ(w->windowTitle(), "L200102-02 Eignarhlutar,Lyngvíkurvegur 14");
    EXPECT_EQ(w->sprEiningar(1)->text(2, 3), "0102");
    SpreadGrid *g = w->sprEignir();
    ASSERT_GE(g->maxRows(), 2);
    EXPECT_EQ(g->text(1, 1) + '|' + g->text(3, 1) + '|' + g->text(12, 1), "2301403|0101|30,2");
    EXPECT_EQ(g->text(1, 2) + '|' + g->text(3, 2), "|0102");
    // Row 1 has its number.
    EXPECT_FALSE(w->butMatsnr()->isEnabled());

    // The storage room's part, clicked; then its new number, its reason confirmed.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 2).center());
    settle();
    ASSERT_TRUE(w->butMatsnr()->isEnabled());
    server.clearLog();
    korvall::test::WhenModal<frmEydaFast> astaeda([](frmEydaFast &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("txtPEpilog")->text(), "020102");
        QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
    });
    QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
    settle();

    EXPECT_EQ(astaeda.shown(), 1);
    const QStringList beidnir = sent({166, 616, 595});
    ASSERT_EQ(beidnir.size(), 3);
    EXPECT_EQ(beidnir.at(0), "166\t1\t4455014020102");
    EXPECT_TRUE(beidnir.at(1).startsWith("616\t0\t" + lykill + "2301406;02;0102;4455014;")) << beidnir.at(1).toStdString();
    EXPECT_EQ(beidnir.at(2), "595\t0\t200102;2301406;N;0;Nýbygging;");
    EXPECT_EQ(g->text(1, 2) + '|' + g->text(8, 2), "2301406|020102");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // Back on "Eignarhlutar" from another tab the parts are read again (249): the
    // register lists the storage room's part with its new number beside the garage's.
    QTabBar *flipar = w->tabLysing()->tabBar();
    for (int tab : {4, 5}) {
        QTest::mouseClick(flipar, Qt::LeftButton, {}, flipar->tabRect(tab).center());
        settle();
    }
    QStringList hlutar;
    for (int r = 1; r <= g->maxRows(); ++r)
        if (!g->text(3, r).isEmpty())
            hlutar << g->text(1, r) + '|' + g->text(3, r) + '|' + g->text(8, r) + '|' + g->text(12, r);
    EXPECT_EQ(hlutar, (QStringList{"2301403|0101||30,2", "2301406|0102|020102|4,5"})) << beidnir.at(1).toStdString();
}

// The same new number with Esc pressed in "Mynda fasteign": the user backs out of the
// forming. The number was given (166) for the dialog to show, but nothing is stored: no
// row (616), no reason (595), and the storage room's part shows no number.
TEST_F(BuildingTableComputeDemo, EscInTheReasonsDialogRecordsNoReason)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    settle();
    SpreadGrid *g = w->sprEignir();
    ASSERT_GE(g->maxRows(), 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 2).center());
    settle();
    ASSERT_TRUE(w->butMatsnr()->isEnabled());
    server.clearLog();
    boxes->clear();
    korvall::test::WhenModal<frmEydaFast> astaeda([](frmEydaFast &d) {
        EXPECT_EQ(d.windowTitle(), "Mynda fasteign");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        // A dialog that stays open is confirmed, so that the case ends.
        if (d.isVisible())
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
    });
    QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
    settle();

    EXPECT_EQ(astaeda.shown(), 1);
    QStringList kodar;
    for (const QString &line : sent({166, 616, 595}))
        kodar << line.section('\t', 0, 0);
    EXPECT_EQ(kodar, QStringList{"166"});
    EXPECT_EQ(g->text(1, 2) + '|' + g->text(8, 2), "|");
    EXPECT_TRUE(w->butMatsnr()->isEnabled());
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// The tax class of the garage's unit, a property of its own: the server confirms its
// number as the cell is entered, and the class typed is stored as the row is left.
TEST_F(BuildingTableComputeDemo, TheGaragesTaxClassIsStoredAsItsRowIsLeft)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    settle();
    SpreadGrid *g = w->sprEignir();
    ASSERT_EQ(g->text(1, 1), "2301403");
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(9, 1);
    QTest::keyClick(g, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(g->isLocked(10, 1));
    korvall::test::typeText(g, QStringLiteral("a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    settle();
    EXPECT_EQ(g->text(10, 1), "A");
    const QStringList stored = sent({616});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.at(0).startsWith("616\t0\t200102;02;2301403;02;0101;4455014;Lyngvíkurvegur 14;330;Bílskúr;;F2301403;A;"))
        << stored.at(0).toStdString();
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // Back on "Eignarhlutar" from another tab the parts read again carry the class stored.
    server.clearLog();
    QTabBar *flipar = w->tabLysing()->tabBar();
    for (int tab : {4, 5}) {
        QTest::mouseClick(flipar, Qt::LeftButton, {}, flipar->tabRect(tab).center());
        settle();
    }
    EXPECT_EQ(sent({249}).size(), 1);
    EXPECT_EQ(g->text(1, 1) + '|' + g->text(10, 1), "2301403|A");
}

// The usage text typed into the ownership grid ("Texti") goes with its row's record (616)
// as every other column does: when the row is left for another row; and, on the grid as
// its tab reads it (one row per part, none below), when the focus leaves the grid, since
// Down from the last row enters no other row and leaves the typing pending in its cell:
// a click on "&Reikna" stores it before the computation starts (512).
TEST_F(BuildingTableComputeDemo, TheUsageTextTypedGoesWithItsRow)
{
    const auto typeUsageText = [this](frmNyRein *w) {
        SpreadGrid *g = w->sprEignir();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(8, 1);
        QTest::keyClick(g, Qt::Key_Left);
        korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("G"));
        korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("eymsla"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        settle();
    };
    const QString stored = QStringLiteral("616\t0\t200102;02;2301403;02;0101;4455014;Lyngvíkurvegur 14;330;Geymsla;");
    {
        SCOPED_TRACE("the parts the computation formed, a row below them");
        frmNyRein *w = openTable();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Command3(), Qt::LeftButton);
        settle();
        server.clearLog();
        typeUsageText(w);
        const QStringList sentNow = sent({616});
        ASSERT_EQ(sentNow.size(), 1);
        EXPECT_TRUE(sentNow.at(0).startsWith(stored)) << sentNow.at(0).toStdString();
        frmNyRein::unloadWindow();
        settle();
    }
    {
        SCOPED_TRACE("the parts as the tab reads them, none below");
        frmNyRein *w = openTable();
        ASSERT_NE(w, nullptr);
        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        settle();
        server.clearLog();
        typeUsageText(w);
        EXPECT_EQ(sent({616}), QStringList());
        QTest::mouseClick(w->Command3(), Qt::LeftButton);
        settle();
        const QStringList sentNow = sent({616, 512});
        ASSERT_GE(sentNow.size(), 2);
        EXPECT_TRUE(sentNow.at(0).startsWith(stored)) << sentNow.join(u'\n').toStdString();
        EXPECT_TRUE(sentNow.at(1).startsWith(QStringLiteral("512\t"))) << sentNow.join(u'\n').toStdString();
    }
}
