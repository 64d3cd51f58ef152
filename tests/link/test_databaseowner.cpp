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
#include <QTest>
#include <QTimer>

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

// Every request goes to the database of the window whose event sends it: a timer of a
// working window sends on the working database while the link stands on the register,
// a box raised by a window answers on that window's database, a step of one database
// sends there whatever window runs it, and the link's own requests move the link
// nowhere. A request sent in an event of no window at all, and no step's, goes where
// the link stands and is told (the tests that drive windows fail on it).
TEST_F(DatabaseOwner, EachRequestGoesToTheDatabaseOfTheWindowWhoseEventSendsIt)
{
    QStringList windowless;
    const auto earlier = korvall::setWindowlessRequestListener(
        [&windowless](int32_t code) { windowless << QString::number(code); });
    QWidget working;
    korvall::setWindowDatabase(&working, 1);
    working.show();
    QWidget list;
    korvall::setWindowTag(&list, QStringLiteral("g"));
    list.show();
    // A timer of parent's (none: of no window) that sends once it fires.
    const auto fired = [](QObject *parent, std::function<void()> step) {
        auto *timer = new QTimer(parent);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            step();
            timer->deleteLater();
        });
        timer->start(0);
        QTest::qWait(20);
        if (!parent)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const struct
    {
        const char *name;
        int link; // where the link stands before
        std::function<void()> send;
        QStringList requests; // "code database"
        QStringList told;
    } cases[] = {
        {"a timer of the working window, the link on the register", 0,
         [&] { fired(&working, [] { SendaBeidni(171, korvall::Payload().key(1), 0); }); }, {"109 1", "171 1"}, {}},
        {"a timer of the list, the link on the working database", 1,
         [&] { fired(&list, [] { SendaBeidni(171, korvall::Payload().key(2), 0); }); }, {"109 0", "171 0"}, {}},
        {"a popup the working window raised, answered later", 0,
         [&] {
             QWidget box(&working, Qt::Popup);
             fired(&working, [&box] { box.show(); });
             fired(&box, [] { SendaBeidni(171, korvall::Payload().key(3), 0); });
         },
         {"109 1", "171 1"}, {}},
        {"a step of the working database run by the list", 0,
         [&] {
             fired(&list, [] {
                 const korvall::DatabaseStep step("a test's step", 1);
                 SendaBeidni(171, korvall::Payload().key(4), 0);
             });
         },
         {"109 1", "171 1"}, {}},
        {"the link's own request in the working window's event", 0,
         [&] {
             fired(&working, [] {
                 const korvall::DatabaseStep step("the link's own", korvall::kLinksOwn);
                 SendaBeidni(1, korvall::Payload().key(5), 0);
             });
         },
         {"1 0"}, {}},
        {"an event of no window", 1, [&] { fired(nullptr, [] { SendaBeidni(171, korvall::Payload().key(6), 0); }); },
         {"171 1"}, {"171"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::selectDatabase(c.link);
        server.clearLog();
        windowless.clear();
        c.send();
        QStringList got;
        for (const korvall::fake::LoggedRequest &r : server.requests())
            got << QStringLiteral("%1 %2").arg(r.code).arg(r.code == 109 ? r.payload.trimmed() : r.database);
        EXPECT_EQ(got, c.requests);
        EXPECT_EQ(windowless, c.told);
    }
    korvall::setWindowlessRequestListener(earlier);
}

// A window's database is decided as it opens, and stays for as long as it is open: the
// main window minimised and restored, its frame minimised, maximised and restored, the
// windows tiled or cascaded, the activation lost and given back: each shows the window
// again inside an event of the main window's, which reads the register, and none moves
// it. A window put away (its frame closed, a popup hidden) opens anew: it takes the
// database of the window whose event shows it then.
TEST_F(DatabaseOwner, AWindowKeepsTheDatabaseItOpenedOnUntilItIsPutAway)
{
    korvall::setWindowDatabase(&main, 0);
    main.resize(800, 600);
    main.show();
    QWidget opener;
    korvall::setWindowDatabase(&opener, 1);
    opener.show();
    // Run as an event of w's (a timer of its own).
    const auto inEventOf = [](QWidget *w, std::function<void()> step) {
        bool ran = false;
        QTimer::singleShot(0, w, [&ran, step] {
            step();
            ran = true;
        });
        (void)QTest::qWaitFor([&ran] { return ran; }, 2000);
        QCoreApplication::processEvents();
    };
    auto *inner = new QWidget;
    QMdiSubWindow *frame = area->addSubWindow(inner);
    frame->hide();
    QWidget dialog(&main, Qt::Dialog);
    inEventOf(&opener, [frame, &dialog] {
        frame->show();
        dialog.show();
    });
    ASSERT_EQ(korvall::windowDatabase(inner), 1);
    ASSERT_EQ(korvall::windowDatabase(&dialog), 1);

    const struct
    {
        const char *name;
        std::function<void()> road;
    } roads[] = {
        {"the main window minimised and restored",
         [&] {
             main.showMinimized();
             QCoreApplication::processEvents();
             main.showNormal();
         }},
        {"the main window maximised and restored",
         [&] {
             main.showMaximized();
             QCoreApplication::processEvents();
             main.showNormal();
         }},
        {"the frame minimised and restored", [&] { inEventOf(&main, [frame] { frame->showMinimized(); });
                                                   inEventOf(&main, [frame] { frame->showNormal(); }); }},
        {"the frame maximised and restored", [&] { inEventOf(&main, [frame] { frame->showMaximized(); });
                                                   inEventOf(&main, [frame] { frame->showNormal(); }); }},
        {"the windows tiled, then cascaded", [&] { inEventOf(&main, [this] { area->tileSubWindows();
                                                                           area->cascadeSubWindows(); }); }},
        {"the activation lost and given back",
         [&] {
             QApplication::setActiveWindow(nullptr);
             QCoreApplication::processEvents();
             inEventOf(&main, [this] { QApplication::setActiveWindow(&main); });
         }},
        {"the main window hidden and shown by the program",
         [&] {
             main.hide();
             QCoreApplication::processEvents();
             inEventOf(&main, [this] { main.show(); });
         }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.name);
        r.road();
        QCoreApplication::processEvents();
        EXPECT_TRUE(inner->isVisible());
        EXPECT_EQ(korvall::windowDatabase(inner), 1);
        EXPECT_EQ(korvall::windowDatabase(&dialog), 1);
    }

    // Put away, and opened again by the main window: the register's.
    inEventOf(&main, [frame] { frame->hide(); });
    inEventOf(&main, [frame] { frame->show(); });
    EXPECT_EQ(korvall::windowDatabase(inner), 0) << "a sub-window opened anew";
    dialog.hide();
    inEventOf(&main, [&dialog] { dialog.show(); });
    EXPECT_EQ(korvall::windowDatabase(&dialog), 0) << "a dialog opened anew";
    // A popup raised by one window, then by another, works for each in turn.
    QWidget popup(&main, Qt::Popup);
    inEventOf(&opener, [&popup] { popup.show(); });
    EXPECT_EQ(korvall::windowDatabase(&popup), 1);
    popup.hide();
    inEventOf(&main, [&popup] { popup.show(); });
    EXPECT_EQ(korvall::windowDatabase(&popup), 0);
    popup.hide();
}
