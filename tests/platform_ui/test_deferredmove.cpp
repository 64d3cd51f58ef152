// A deferred move of the focus runs before the next key reaches the window, so the
// key lands where the move puts the focus; without input it runs in the event loop.
#include "deferredmove.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct Pair
{
    QWidget window;
    QLineEdit *a = new QLineEdit(&window);
    QLineEdit *b = new QLineEdit(&window);
    Pair()
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(a);
        l->addWidget(b);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        a->setFocus(Qt::OtherFocusReason);
    }
};

TEST(DeferredMove, AKeyTypedBeforeTheEventLoopTurnsLandsWhereTheMovePutsTheFocus)
{
    Pair p;
    korvall::deferMove(p.b, [b = p.b] { b->setFocus(Qt::OtherFocusReason); });
    // The key as the window system delivers it: to the window, which hands it on to
    // its focus widget.
    QTest::keyClick(p.window.windowHandle(), Qt::Key_X);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.a->text(), "");
    EXPECT_EQ(p.b->text(), "x");
    EXPECT_EQ(QApplication::focusWidget(), p.b);
}

TEST(DeferredMove, WithoutInputTheMovesRunInOrderOnceAndNotForAGoneContext)
{
    Pair p;
    QStringList ran;
    auto *gone = new QObject;
    korvall::deferMove(p.b, [&] { ran << "1"; });
    korvall::deferMove(gone, [&] { ran << "gone"; });
    korvall::deferMove(p.a, [&] { ran << "2"; });
    delete gone;
    EXPECT_TRUE(ran.isEmpty());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"1", "2"}));
}

} // namespace
