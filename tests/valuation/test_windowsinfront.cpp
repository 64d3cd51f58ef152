// A window the program opens comes to the front, also one that was open already: the
// building part opened by a double click on its hub row, and the building-stage
// report's period dialog chosen again from the menu while other windows cover it.
#include "dud.h"
#include "frmsbygg.h"
#include "frmskodun.h"
#include "frmskyrslur.h"
#include "frmvmhl.h"
#include "hubdemo.h"
#include "reportsdoors.h"
#include "spreadgrid.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

class WindowsInFront : public ValuationHubDemo
{
protected:
    void SetUp() override
    {
        ValuationHubDemo::SetUp();
        m_reports = korvall::reports::doors();
        korvall::reports::registerDoors();
    }
    void unloadWindows() override
    {
        frmSBygg::unloadWindow();
        frmskodun::unloadWindow();
        frmskyrslur::instance()->hide();
        korvall::reports::doors() = m_reports;
    }
    // Chooses the main menu's item as a user does: its menu from the menu bar, then the item.
    void choose(const char *name)
    {
        QAction *item = dud->menuAction(name);
        ASSERT_NE(item, nullptr);
        QMenu *menu = nullptr;
        for (QObject *o : item->associatedObjects())
            if ((menu = qobject_cast<QMenu *>(o)))
                break;
        ASSERT_NE(menu, nullptr);
        QMenuBar *bar = dud->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
    }
    QWidget *front() const
    {
        QMdiSubWindow *sub = dud->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    korvall::reports::ReportsDoors m_reports;
};

TEST_F(WindowsInFront, ADoubleClickOnAHubRowBringsItsPartToTheFront)
{
    settle();
    korvall::SpreadGrid *grid = frmVMhl::loaded()->sprVMhl();
    grid->setActiveCell(1, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
    settle();
    frmSBygg *part = frmSBygg::loaded();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->isVisible());
    EXPECT_EQ(front(), part) << (front() ? front()->objectName().toStdString() : "none");
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == part || part->isAncestorOf(focus)));
}

TEST_F(WindowsInFront, ThePeriodDialogChosenAgainComesToTheFront)
{
    settle();
    ASSERT_NO_FATAL_FAILURE(choose("mnuBreyttBstig"));
    frmskodun *period = frmskodun::loaded();
    ASSERT_NE(period, nullptr);
    EXPECT_TRUE(period->isVisible());
    EXPECT_EQ(front(), period);

    // The hub brought over it, and then the menu item again.
    dud->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frmVMhl::loaded()->parentWidget()));
    settle();
    ASSERT_NE(front(), period);
    frmVMhl::loaded()->sprVMhl()->setFocus(Qt::MouseFocusReason);
    ASSERT_NO_FATAL_FAILURE(choose("mnuBreyttBstig"));
    EXPECT_EQ(frmskodun::loaded(), period) << "one dialog";
    EXPECT_TRUE(period->isVisible());
    EXPECT_EQ(front(), period);
    EXPECT_EQ(QApplication::activeWindow(), dud.get());

    // "&Skoða": the report's own window comes over the program's; the dialog, chosen
    // again (its menu item's key), comes back over the report.
    QTest::mouseClick(period->cmdPrenta(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    ASSERT_EQ(QApplication::activeWindow(), frmskyrslur::instance());
    dud->menuAction("mnuBreyttBstig")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmskodun::loaded(), period);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dud.get())) << "the program's window over the report";
    EXPECT_EQ(front(), period);
}

} // namespace
