// The click that brings the register view or the working building table to the front
// activates its window, and the activation switches the database (109). The switch is
// no press of the user's: the click, handed over after it, is taken, and the tab it
// was aimed at is chosen. A slow switch shows the busy pointer while it waits.
#include "registerfixture.h"

#include "dud.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "windowhelpers.h"
#include "statusline.h"
#include "useraction.h"
#include "userpace.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

using skra::RegisterView;

TEST_F(RegisterView, TheClickThatActivatesAWindowWhoseActivationSwitchesTheDatabaseIsTaken)
{
    using korvall::test::handMouse;
    frmNyRein2 *view = open();
    ASSERT_NE(view, nullptr);
    frmNyRein *table = frmNyRein::loaded();
    ASSERT_NE(table, nullptr);
    const struct
    {
        const char *name;
        QWidget *window; // the top-level window the click goes to
        QTabWidget *tabs;
        QString sent;
        bool fromSubWindow = false; // another window of the main window's workspace in front
    } clicks[] = {
        // The view is in front as it opens.
        {"into the building table", dud.get(), table->tabLysing(), "109\t0\t1"},
        {"into the register view", view, view->tabLysing(), "109\t0\t0"},
        // The click brings the table's sub-window to the front inside the main window.
        {"into the building table from another sub-window", dud.get(), table->tabLysing(), "109\t0\t1", true},
    };
    QMdiArea *workspace = korvall::mdiArea();
    ASSERT_NE(workspace, nullptr);
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.name);
        if (c.fromSubWindow) {
            activate(c.window);
            QMdiSubWindow *other = workspace->addSubWindow(new QWidget);
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->setGeometry(0, 0, 60, 40);
            other->show();
            workspace->setActiveSubWindow(other);
        } else {
            ASSERT_NE(QApplication::activeWindow(), c.window);
        }
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        QTabBar *bar = c.tabs->tabBar();
        const int aimed = c.tabs->currentIndex() == 1 ? 2 : 1;
        QWindow *window = c.window->windowHandle();
        const QPoint at = bar->mapTo(c.window, bar->tabRect(aimed).center());
        Qt::CursorShape pointer = Qt::ArrowCursor;
        {
            korvall::test::ServerTakesTime slow(server, {109}, 250);
            const int t = korvall::test::mouseTimeForGesture();
            korvall::test::UserAtPace user({
                // The window system brings the window to the front as the button goes down.
                {0, [&c] {
                     if (QApplication::activeWindow() != c.window) {
                         c.window->activateWindow();
                         QApplication::setActiveWindow(c.window);
                     }
                 }},
                {10, [=, &pointer] {
                     pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                              : Qt::ArrowCursor;
                     handMouse(window, QEvent::MouseButtonPress, at, t);
                 }},
                {60, [=] { handMouse(window, QEvent::MouseButtonRelease, at, t + 60); }},
            });
            ASSERT_TRUE(user.finish());
        }
        EXPECT_EQ(server.requestLines({109}), QStringList{c.sent});
        EXPECT_EQ(c.tabs->currentIndex(), aimed);
        // A window frozen by a switch the click did not make showed it was busy.
        if (!c.fromSubWindow) {
            EXPECT_EQ(pointer, Qt::WaitCursor);
        }
        EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
    }
}
