// When a window's activation step runs: at each coming to the front from another window
// of the program, not when a box or modal dialog of its own closes, nor when the
// program comes back from another application.
#include "activation.h"
#include "boxes.h"
#include "msgbox.h"
#include "subwindow.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window outside the workspace that counts its activation steps.
class Counted : public QDialog
{
public:
    int steps = 0;

protected:
    bool event(QEvent *e) override
    {
        if (korvall::broughtToFront(this, e))
            ++steps;
        return QDialog::event(e);
    }
};

class Activation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.resize(800, 600);
        area = new QMdiArea;
        main.setCentralWidget(area);
        korvall::setMdiArea(area);
        main.show();
        activate(&main);
        a = add(QStringLiteral("A"), stepsA);
        b = add(QStringLiteral("B"), stepsB);
    }
    void TearDown() override { korvall::setMdiArea(nullptr); }

    QMdiSubWindow *add(const QString &name, int &steps)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        return korvall::addFixedSubWindow(w, name + QStringLiteral("Frame"), [&steps] { ++steps; });
    }
    // What the window system does when the user clicks a window of the program.
    static void activate(QWidget *w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // A box of the program answered, and the window below it given the focus back.
    void boxOver(QWidget *below)
    {
        korvall::test::BoxAnswers boxes;
        SynaSkilabod(QStringLiteral("Villa"), 48);
        ASSERT_EQ(boxes.count(), 1);
        // The window system hears of the box's coming and going before it gives the
        // focus back.
        QCoreApplication::processEvents();
        activate(below);
    }

    QMainWindow main;
    QMdiArea *area = nullptr;
    QMdiSubWindow *a = nullptr;
    QMdiSubWindow *b = nullptr;
    int stepsA = 0;
    int stepsB = 0;
};

} // namespace

TEST_F(Activation, ActivationSubWindowStepRunsWhenItComesToTheFront)
{
    korvall::showSubWindow(a);
    EXPECT_EQ(stepsA, 1);

    // Boxes of its own, answered one after the other: no step.
    boxOver(&main);
    boxOver(&main);
    EXPECT_EQ(stepsA, 1);

    // The program left for another application and back: no step.
    QApplication::setActiveWindow(nullptr);
    activate(&main);
    EXPECT_EQ(stepsA, 1);

    // The workspace switched to B and back to A: one step each time.
    korvall::showSubWindow(b);
    EXPECT_EQ(stepsB, 1);
    area->setActiveSubWindow(a);
    EXPECT_EQ(stepsA, 2);
    EXPECT_EQ(stepsB, 1);

    // A window of the program outside the workspace, then the workspace again: A was not
    // left within the workspace. The other window, brought back, runs its step again.
    Counted other;
    other.show();
    activate(&other);
    EXPECT_EQ(other.steps, 1);
    activate(&main);
    EXPECT_EQ(stepsA, 2);
    activate(&other);
    EXPECT_EQ(other.steps, 2);
    activate(&main);

    // Hidden while still the active one, and shown again.
    a->hide();
    korvall::showSubWindow(a);
    EXPECT_EQ(stepsA, 3);

    // A modal dialog of its own, closed.
    {
        QDialog dialog(&main);
        dialog.setModal(true);
        dialog.show();
        activate(&dialog);
        dialog.done(0);
    }
    activate(&main);
    EXPECT_EQ(stepsA, 3);
    EXPECT_EQ(stepsB, 1);

    // A window opened over A and closed again hands the front back to A (as the hub
    // hands it back to the parcel list), also when its closer names A again.
    korvall::showSubWindow(b);
    EXPECT_EQ(stepsB, 2);
    b->close();
    korvall::activateIfShown(a);
    EXPECT_EQ(stepsA, 4);
}

TEST_F(Activation, ActivationWindowOutsideTheWorkspaceRunsItsStepOncePerComing)
{
    korvall::showSubWindow(a);
    Counted dialog;
    dialog.setModal(true);
    dialog.show();
    activate(&dialog);
    EXPECT_EQ(dialog.steps, 1);

    // Its own box, and its own modal dialog with a step of its own.
    boxOver(&dialog);
    {
        Counted picker;
        picker.setModal(true);
        picker.show();
        activate(&picker);
        EXPECT_EQ(picker.steps, 1);
        picker.done(0);
    }
    activate(&dialog);
    EXPECT_EQ(dialog.steps, 1);

    // Closed, the workspace's window below it does not start again either.
    dialog.done(0);
    activate(&main);
    EXPECT_EQ(dialog.steps, 1);
    EXPECT_EQ(stepsA, 1);

    // Opened again: a new coming to the front.
    dialog.show();
    activate(&dialog);
    EXPECT_EQ(dialog.steps, 2);
}
