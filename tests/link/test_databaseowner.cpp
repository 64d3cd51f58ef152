// The link's database and its one owner: every switch (109) writes the main window's
// database panel; the windows that hold the working database let go in any order and
// only the last switches back, with the request.
#include "boxes.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "sharedstate.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using korvall::ProgramEnded;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
namespace wd = korvall::workingDatabase;

namespace {

class DatabaseOwner : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault("0", "0");
        main.setCentralWidget(area);
        panel = new QLabel(QStringLiteral("Gagnagrunnur"), &main);
        panel->setObjectName(QStringLiteral("panBas"));
        korvall::setMdiArea(area);
        server.clearLog();
    }
    void TearDown() override
    {
        korvall::setMdiArea(nullptr);
        LinkTest::TearDown();
    }
    QStringList switches() const { return server.requestLines({109}); }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QLabel *panel = nullptr;
    BoxAnswers boxes;
    QObject form, hub;
};

TEST_F(DatabaseOwner, EverySwitchWritesTheDatabasePanel)
{
    struct Case
    {
        int database;
        bool checked;
        const char *panel;
    };
    for (const Case &c : {Case{1, true, "Vinnugrunnur"}, Case{0, true, "Matsgrunnur"},
                          Case{1, false, "Vinnugrunnur"}, Case{0, false, "Matsgrunnur"}}) {
        SCOPED_TRACE(c.database * 10 + int(c.checked));
        server.clearLog();
        korvall::selectDatabase(c.database, c.checked);
        EXPECT_EQ(switches(), QStringList{"109\t0\t" + QString::number(c.database)});
        EXPECT_EQ(gGagnagrunnur, c.database);
        EXPECT_EQ(panel->text(), c.panel);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseOwner, TheLastHolderToLetGoSwitchesBackInEitherOrder)
{
    for (bool formFirst : {true, false}) {
        SCOPED_TRACE(formFirst);
        server.clearLog();
        wd::hold(&form);
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"});
        EXPECT_EQ(panel->text(), "Vinnugrunnur");
        // The hub's take put the link there itself: it holds it without a request.
        wd::adopt(&hub);
        wd::hold(&form);
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"}) << "a second hold asks nothing";
        EXPECT_EQ(wd::holders(), 2);

        EXPECT_FALSE(wd::release(formFirst ? &form : &hub));
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"});
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(panel->text(), "Vinnugrunnur");
        EXPECT_TRUE(wd::heldByOthers(nullptr));

        EXPECT_TRUE(wd::release(formFirst ? &hub : &form));
        EXPECT_EQ(switches(), (QStringList{"109\t0\t1", "109\t0\t0"}));
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(panel->text(), "Matsgrunnur");
        // Letting go twice, or without a hold, asks nothing.
        EXPECT_TRUE(wd::release(&form));
        EXPECT_EQ(switches().size(), 2);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseOwner, ALastHolderOnTheRegisterAlreadyAsksNothing)
{
    wd::hold(&form);
    korvall::selectDatabase(0);
    server.clearLog();
    EXPECT_TRUE(wd::release(&form));
    EXPECT_TRUE(switches().isEmpty());
    EXPECT_EQ(gGagnagrunnur, 0);
}

TEST_F(DatabaseOwner, AHolderGoneWithoutLettingGoHoldsNothing)
{
    {
        QObject gone;
        wd::adopt(&gone);
        EXPECT_EQ(wd::holders(), 1);
    }
    EXPECT_EQ(wd::holders(), 0);
    EXPECT_FALSE(wd::heldByOthers(nullptr));
}

TEST_F(DatabaseOwner, ARefusedSwitchBackInTheCallersWordsEndsTheProgram)
{
    wd::adopt(&hub);
    server.on(109).result(1);
    EXPECT_THROW(wd::release(&hub, QStringLiteral(" loka vinnugrunni, loka forriti")), ProgramEnded);
    EXPECT_NE(korvall::lastEndStatus(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa: 1 loka vinnugrunni, loka forriti");
}

} // namespace

// A working-data window ("vg") open on the working database keeps the link there: the
// last holder's release leaves it, and the user's switch is refused with the window
// named, until it is gone. A window shown while the link read the register, one that
// holds by itself and is not holding, one hidden, and the switching window's own do
// not keep it.
TEST_F(DatabaseOwner, AWorkingDataWindowShownOnTheWorkingDatabaseKeepsTheLinkThere)
{
    enum class Shown { OnWorking, OnRegister, HoldsByItself, Hidden, RoadsOwn };
    struct Case
    {
        const char *name;
        Shown shown;
        bool keeps;
    };
    main.show();
    for (const Case &c : {Case{"shown on the working database", Shown::OnWorking, true},
                          Case{"shown while the link read the register", Shown::OnRegister, false},
                          Case{"a hub in the register's view", Shown::HoldsByItself, false},
                          Case{"hidden again", Shown::Hidden, false},
                          Case{"the switching window's own", Shown::RoadsOwn, false}}) {
        SCOPED_TRACE(c.name);
        QWidget road;
        road.setWindowTitle(QStringLiteral("Leit"));
        auto *window = new QWidget(c.shown == Shown::RoadsOwn ? &road : nullptr);
        window->setWindowTitle(QStringLiteral("Matshluti - stofn"));
        korvall::setWindowTag(window, QStringLiteral("vg"));
        if (c.shown == Shown::HoldsByItself)
            window->setProperty(korvall::kHoldsByItself, true);
        QMdiSubWindow *frame = nullptr;
        if (c.shown != Shown::RoadsOwn) {
            frame = area->addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
        }
        if (c.shown == Shown::OnRegister) {
            korvall::selectDatabase(0);
            frame->show();
            wd::hold(&form);
        } else {
            wd::hold(&form);
            if (frame)
                frame->show();
            else
                road.show();
        }
        if (c.shown == Shown::Hidden)
            frame->hide();
        ASSERT_EQ(gGagnagrunnur, 1);

        server.clearLog();
        boxes.clear();
        EXPECT_EQ(wd::mayLeave(&road), !c.keeps);
        EXPECT_EQ(boxes.texts(), c.keeps ? QStringList{"Glugginn „Matshluti - stofn“ er opinn á vinnugrunni. Ljúktu "
                                                       "við hann eða lokaðu honum áður en skipt er yfir í matsgrunn."}
                                         : QStringList{});
        wd::release(&form);
        EXPECT_EQ(switches(), c.keeps ? QStringList{} : QStringList{"109\t0\t0"});
        EXPECT_EQ(gGagnagrunnur, c.keeps ? 1 : 0);
        EXPECT_EQ(panel->text(), c.keeps ? "Vinnugrunnur" : "Matsgrunnur");

        // Gone, it keeps nothing: the user's switch goes.
        if (frame)
            frame->close();
        else
            delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
        EXPECT_TRUE(wd::mayLeave(&road));
        EXPECT_TRUE(boxes.texts().isEmpty());
        korvall::selectDatabase(0);
    }
}

// A take that did not go through counts the link back on the register, as the server
// leaves it, only while no window keeps it on the working database: a window kept open
// there would otherwise be left under every switch that follows (the search asks the
// owner, who would see nobody). A released parcel's own window keeps nothing.
TEST_F(DatabaseOwner, ATakeThatFailedLeavesTheLinkWithTheWindowKeptOnIt)
{
    struct Case
    {
        const char *name;
        QString parcel; // the selected parcel the window is opened on; null: no window
        bool holder;
        int after;
        // Whether another window keeps it, the parcel 100200 released.
        bool keptBeyondRelease;
    };
    main.show();
    for (const Case &c : {Case{"no window open", QString(), false, 0, false},
                          Case{"a window of the released parcel", QStringLiteral("100200"), false, 1, false},
                          Case{"a window of another parcel", QStringLiteral("300300"), false, 1, true},
                          Case{"a window that names no parcel", QStringLiteral(""), false, 1, false},
                          Case{"a holder", QString(), true, 1, true}}) {
        SCOPED_TRACE(c.name);
        korvall::selectDatabase(0);
        wd::serverSelected(nullptr);
        ASSERT_EQ(gGagnagrunnur, 1);
        if (c.holder)
            wd::adopt(&form);
        QMdiSubWindow *frame = nullptr;
        if (!c.parcel.isNull()) {
            korvall::test::setShared(gLandnr, c.parcel);
            auto *window = new QWidget;
            window->setWindowTitle(QStringLiteral("Matshluti - stofn"));
            korvall::setWindowTag(window, QStringLiteral("vg"));
            frame = area->addSubWindow(window);
            frame->setAttribute(Qt::WA_DeleteOnClose);
            frame->show();
            korvall::test::setShared(gLandnr, QStringLiteral("999999"));
            EXPECT_EQ(korvall::windowParcel(frame), c.parcel);
        }
        EXPECT_EQ(wd::keptByOthers(nullptr, {QStringLiteral("100200")}), c.keptBeyondRelease);
        server.clearLog();
        wd::takeFailed();
        EXPECT_EQ(gGagnagrunnur, c.after);
        EXPECT_EQ(server.requestLines(), QStringList{}) << "a failed take sends nothing";
        if (frame)
            frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wd::forgetHolder(&form);
    }
    korvall::test::setShared(gLandnr, QString());
}
