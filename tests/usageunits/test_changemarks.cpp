// Each line of the window's grids keeps its own change: a change refused where it is
// typed keeps the user on its page until it is mended, and no line nobody typed in is
// saved or asked about, whatever was refused elsewhere. A line typed in is still saved,
// and asked about, as it is left.
#include "linesfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using usageunits::einingar;
using usageunits::UsageUnitsLines;

namespace {

const QString kMerkiSpurning = QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?");

class UsageUnitsChangeMarks : public UsageUnitsLines
{
protected:
    // Clicks a page of the tab control as the user does.
    void smellaASidu(int index)
    {
        auto *tabs = b<QTabWidget>("tabRein");
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    int sidan() { return b<QTabWidget>("tabRein")->currentIndex(); }
    // The grid in front of the user: the one holding the focus.
    static SpreadGrid *gridIFokus()
    {
        for (QWidget *f = QApplication::focusWidget(); f; f = f->parentWidget())
            if (auto *g = qobject_cast<SpreadGrid *>(f))
                return g;
        return nullptr;
    }
    static void smellaIReit(SpreadGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
        QApplication::processEvents();
    }
    // A key to the control in front, or to the grid when a box took the focus away.
    static void takkiI(SpreadGrid *g, Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f ? f : g, k);
        QApplication::processEvents();
    }
};

} // namespace

// An area class of 8 is refused where it is typed. The valuation page is then clicked
// and the user goes on in the grid in front of them: the page stays, with the cursor
// and the refusal; no line is saved and no stage is asked about. Mended, the line is
// saved; on the valuation page the lines moved through save nothing, and a line typed
// in there is asked about and saved.
TEST_F(UsageUnitsChangeMarks, ARefusedLineHoldsItsPageAndNoUntouchedLineIsSaved)
{
    server.on(421).result(0);
    SpreadGrid *vnot = opnaSidu(0);
    ASSERT_NE(vnot, nullptr);
    skrifaOgFara(vnot, 6, 1, "8", Qt::Key_Down);
    ASSERT_EQ(korvall::statusLineText(), "Ógild flokkun flatarmáls");
    ASSERT_EQ(bendill(vnot), QPoint(6, 1));

    serve342(einingar());
    boxes->clear();
    smellaASidu(1);
    EXPECT_EQ(sidan(), 0);
    SpreadGrid *framan = gridIFokus();
    ASSERT_NE(framan, nullptr);
    EXPECT_EQ(framan, vnot);
    EXPECT_EQ(bendill(vnot), QPoint(6, 1));
    EXPECT_EQ(korvall::statusLineText(), "Ógild flokkun flatarmáls");
    // On in the grid in front: a line below, then out of it.
    smellaIReit(framan, 6, 2);
    takkiI(framan, Qt::Key_Down);
    settle();
    EXPECT_EQ(sentLines(421), QStringList());
    EXPECT_FALSE(boxes->texts().contains(kMerkiSpurning));
    EXPECT_EQ(vnot->text(6, 1), "8");

    // Mended: the line is saved as it is left.
    server.clearLog();
    skrifaOgFara(vnot, 6, 1, "7", Qt::Key_Down);
    settle();
    ASSERT_EQ(sentLines(421).size(), 1);
    EXPECT_TRUE(sentLines(421).value(0).startsWith("421\t0\t0;100200;01;0101;"));

    server.clearLog();
    boxes->clear();
    smellaASidu(1);
    ASSERT_EQ(sidan(), 1);
    SpreadGrid *bmat = brein()->sprBMat();
    smellaIReit(bmat, 6, 2);
    takkiI(bmat, Qt::Key_Down);
    takkiI(bmat, Qt::Key_Up);
    takkiI(bmat, Qt::Key_Up);
    settle();
    EXPECT_EQ(sentLines(421), QStringList());
    EXPECT_EQ(boxes->texts(), QStringList());

    // A line typed in is asked about and saved.
    boxes->answer(6);
    skrifaOgFara(bmat, 6, 2, "1");
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(boxes->texts(), QStringList{kMerkiSpurning});
    ASSERT_EQ(sentLines(421).size(), 1);
    EXPECT_TRUE(sentLines(421).value(0).startsWith("421\t0\t1;100200;01;0102;1;"));
}

// The valuation page's own refusal holds the page too, and moving back and forth
// through its lines saves none of them.
TEST_F(UsageUnitsChangeMarks, ARefusedValuationLineHoldsItsPage)
{
    server.on(421).result(0);
    SpreadGrid *bmat = opnaSidu(1);
    ASSERT_NE(bmat, nullptr);
    skrifaOgFara(bmat, 6, 2, "5");
    const QString stada = korvall::statusLineText();
    ASSERT_EQ(bendill(bmat), QPoint(6, 2));
    smellaASidu(0);
    EXPECT_EQ(sidan(), 1);
    EXPECT_EQ(gridIFokus(), bmat);
    EXPECT_EQ(bendill(bmat), QPoint(6, 2));
    EXPECT_EQ(korvall::statusLineText(), stada);
    EXPECT_EQ(sentLines(421), QStringList());
}

// A change refused where it stands that a road out of its line drops is named on the
// status line as not saved, never left behind a word of success: the window closed by
// its frame (after the part's sums are brought up to date), and a new line put above
// the held one with the page then turned.
TEST_F(UsageUnitsChangeMarks, AHeldChangeDroppedOnTheWayOutIsNamedAsNotSaved)
{
    const QString held = QStringLiteral("Ógild flokkun flatarmáls");
    {
        SCOPED_TRACE("the close box");
        server.on(421).result(0);
        server.on(584).prefix().result(0);
        SpreadGrid *vnot = opnaSidu(0);
        ASSERT_NE(vnot, nullptr);
        skrifaOgFara(vnot, 6, 1, "8", Qt::Key_Down);
        ASSERT_EQ(korvall::statusLineText(), held);
        boxes->clear();
        auto *frame = qobject_cast<QMdiSubWindow *>(brein()->parentWidget());
        if (frame)
            frame->close();
        else
            brein()->close();
        settle();
        EXPECT_EQ(sentLines(421), QStringList());
        EXPECT_EQ(sentLines(584).size(), 1);
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð; breyting í línu 1 var ekki vistuð");
    }
    {
        SCOPED_TRACE("a new line above it, then a page turn");
        server.clearRules();
        server.on(421).result(0);
        SpreadGrid *vnot = opnaSidu(0);
        ASSERT_NE(vnot, nullptr);
        skrifaOgFara(vnot, 6, 1, "8", Qt::Key_Down);
        ASSERT_EQ(bendill(vnot), QPoint(6, 1));
        boxes->answer(6);
        QTest::mouseClick(brein()->findChild<QPushButton *>(QStringLiteral("butNylina")), Qt::LeftButton);
        settle();
        ASSERT_EQ(vnot->activeRow(), 1);
        ASSERT_EQ(vnot->text(6, 2), "8");
        serve342(einingar());
        server.clearLog();
        smellaASidu(1);
        EXPECT_EQ(sidan(), 1);
        EXPECT_EQ(sentLines(421), QStringList());
        EXPECT_TRUE(korvall::statusLineText().endsWith("reyting í línu 2 var ekki vistuð"))
            << korvall::statusLineText().toStdString();
    }
}
