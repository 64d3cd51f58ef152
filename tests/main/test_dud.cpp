// The main window: controls, status hooks, toolbar actions, resize rules and the
// task counter.
#include "mainfixture.h"

#include "mainhooks.h"
#include "messages.h"
#include "twips.h"
#include "worklistsdoors.h"
#include "deliverydoors.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace korvall::test;
using korvall::fromTwips;

TEST_F(MainTest, ControlsCarryTheirNamesAndTips)
{
    EXPECT_EQ(dud->windowTitle(), QStringLiteral("Korvall - Hvelvang"));
    EXPECT_EQ(dud->Tag(), QStringLiteral("Korvall - Hvelvang"));
    const struct
    {
        const char *name;
        const char *tip;
    } tips[] = {
        {"Command3D1_0", "Prenta töflu."},    {"Command3D1_1", "Hjálpartakki."},
        {"Command3D1_2", "Loka glugga"},      {"Command3D1_3", "Leitargluggi"},
        {"PicVidhengi", "Viðhengi"},          {"cmbSveit", "Sveitarfélag sem unnið er í"},
        {"labSveit", "Sveitarfélag sem unnið er í"},
        {"lbleidbeiningar", "Kennslumyndbönd, leiðbeiningar og fleira"},
        {"panBod", "Villuboð og athugasemdir"}, {"panBas", "Gagnagrunnur"},
        {"panVer", "Notandanúmer skráningaraðila"}, {"panNot", "Notandi"},
        {"picLock", "Samskipti dulkóðuð"},
    };
    for (const auto &t : tips) {
        QWidget *w = control(t.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(t.tip)) << t.name;
    }
    // The main window has not been shown here, so isVisible() would be false for every control.
    // isHidden() tells the ones hidden on their own account from those merely waiting for their
    // parent.
    for (const char *hidden : {"PicVidhengi", "picVerkefni", "frVinnufj", "labMidlari", "cmbMiðlari", "picLock"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
    EXPECT_EQ(labelText("lblVinnLiFj"), QStringLiteral("?"));
    EXPECT_EQ(labelText("labSveit"), QStringLiteral("Leitarsvæði"));
    auto *report0 = dud->findChild<QAction *>(QStringLiteral("mnuReport_0"));
    ASSERT_NE(report0, nullptr);
    EXPECT_EQ(report0->text(), QStringLiteral("Ekkert"));
    auto *notices = dud->findChild<QAction *>(QStringLiteral("mnuSyslumTilkynning"));
    ASSERT_NE(notices, nullptr);
    EXPECT_FALSE(notices->isVisible());
    // The interval is in milliseconds: 60000 is one minute.
    EXPECT_EQ(dud->adgerdarleysi().interval(), 60000);
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
}

// The attachment picture is read when it first shows, and shows the same picture
// each time.
TEST_F(MainTest, TheAttachmentPictureShowsItsIcon)
{
    auto *pic = qobject_cast<QLabel *>(control("PicVidhengi"));
    ASSERT_NE(pic, nullptr);
    // The expected picture is built from the same style and size, then turned into a QImage,
    // because images can be compared by content.
    const QImage icon = dud->style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(32).toImage();
    // The second round hides and shows the label again, to prove that the picture survives or is
    // set anew.
    for (int shown = 0; shown < 2; ++shown) {
        pic->show();
        ASSERT_FALSE(pic->pixmap().isNull()) << shown;
        EXPECT_EQ(pic->pixmap().toImage(), icon) << shown;
        EXPECT_TRUE(pic->hasScaledContents());
        pic->hide();
    }
}

TEST_F(MainTest, StatusLineAndIdleTimerFollowTheLinkServices)
{
    SkrifaStodulinu(QStringLiteral("Færsla uppfærð"));
    EXPECT_EQ(labelText("panBod"), QStringLiteral("Færsla uppfærð"));
    korvall::setIdleTimerActive(false);
    EXPECT_FALSE(dud->adgerdarleysi().isActive());
    korvall::setIdleTimerActive(true);
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
    // A request through the frame switches the timer off and on again.
    dud->adgerdarleysi().stop();
    openLink();
    server.on(999).result(0);
    SendaBeidni(999, korvall::Payload(), 0);
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
}

TEST_F(MainTest, ResizeKeepsComboAndPanelsToTheRightEdge)
{
    // Widths in twips: wide enough for both rules, then too narrow for either.
    dud->show();
    dud->resize(fromTwips(18000), 500);
    // The width is read back instead of assuming 18000, because the conversion to pixels and the
    // window itself may alter it. All expected positions below are worked out from this value.
    const int w = korvall::toTwips(dud->width());
    // With w = 18000 the combo starts at 18000 - 2355 - 250 = 15395 twips.
    EXPECT_EQ(control("cmbSveit")->x(), fromTwips(w - 2355 - 250));
    // The label ends where the combo begins.
    EXPECT_EQ(control("labSveit")->geometry().right() + 1, fromTwips(w - 2355 - 975 - 250) + fromTwips(975));
    // With w = 18000 this is 12700 twips: what remains after the other panels' widths and the
    // margins.
    EXPECT_EQ(control("panBod")->width(), fromTwips(w - 1575 - 735 - 2325 - 225 - 440));
    // The panels to the right follow in a chain, each starting where the one before it ends plus a
    // gap. For w = 18000: panBas at 12780, panVer at 14395, panNot at 15170 and picLock at 17505
    // twips.
    const int basLeft = w - 1575 - 735 - 2325 - 225 - 440 + 80;
    EXPECT_EQ(control("panBas")->x(), fromTwips(basLeft));
    EXPECT_EQ(control("panVer")->x(), fromTwips(basLeft + 1575 + 40));
    EXPECT_EQ(control("panNot")->x(), fromTwips(basLeft + 1575 + 40 + 735 + 40));
    EXPECT_EQ(control("picLock")->x(), fromTwips(basLeft + 1575 + 40 + 735 + 40 + 2325 + 10));

    // Kept from the wide layout, because in a window that is too narrow the controls must stay
    // exactly where they were.
    const int comboAt = control("cmbSveit")->x();
    const int bodWidth = control("panBod")->width();
    dud->setMinimumWidth(0);
    dud->resize(fromTwips(7000), 500);
    // The window may refuse to become this narrow, so the check runs only if the width really came
    // down to 7195 twips or less.
    if (korvall::toTwips(dud->width()) <= 7195) {
        EXPECT_EQ(control("cmbSveit")->x(), comboAt);
        EXPECT_EQ(control("panBod")->width(), bodWidth);
    }
}

TEST_F(MainTest, CloseWindowButtonNeedsAnActiveChild)
{
    // First state of three: no child window at all, which gives a message.
    control<QToolButton>("Command3D1_2")->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Allir gluggar lokaðir"));

    auto *child = new QWidget;
    QMdiSubWindow *sub = dud->mdiArea()->addSubWindow(child);
    // Closing then deletes the subwindow, which takes it out of subWindowList().
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // Second state: a child exists but none is active. The button must give the other message and
    // leave the child open.
    dud->mdiArea()->setActiveSubWindow(nullptr);
    control<QToolButton>("Command3D1_2")->click();
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ekki hægt að loka aðalglugga"));
    EXPECT_EQ(dud->mdiArea()->subWindowList().size(), 1);

    // Third state: the child is active, so the click closes it and the box count stays at 2.
    dud->mdiArea()->setActiveSubWindow(sub);
    control<QToolButton>("Command3D1_2")->click();
    // Deletion on close is deferred to an event loop, which the test does not run, so the pending
    // deletions are carried out here before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes->count(), 2);
    EXPECT_TRUE(dud->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainTest, SearchButtonClosesEveryChildAndShowsTheSearchWindow)
{
    int searches = 0;
    // The doors are shared by the whole program, so the registered one is kept and put back at the
    // end.
    const auto registered = korvall::worklists::doors().frmLeit;
    // Counts the calls instead of opening the real search window.
    korvall::worklists::doors().frmLeit = [&searches] { ++searches; };
    // Several children, so that closing just the active one would not pass.
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow *sub = dud->mdiArea()->addSubWindow(new QWidget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    }
    control<QToolButton>("Command3D1_3")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dud->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(searches, 1);
    korvall::worklists::doors().frmLeit = registered;
}

// The task counter: request 445 called directly, its answers and failures.
struct TaskCase
{
    const char *rule;
    const char *shown;
    const char *box; // nullptr: no box
};

TEST_F(MainTest, TaskCounterShowsTheCountOrZero)
{
    // A count is shown as it comes, and SQL status 100 gives 0 without a message. Status -243 and
    // a reply that is no number also give 0, but each with a box of its own.
    const TaskCase cases[] = {
        {"when 445 \";\"\nreply 7;x;", "7", nullptr},
        {"when 445\nstatus sql=100", "0", nullptr},
        {"when 445\nstatus sql=-243", "0", "Villa á samskiptum við gagnagrunn SQLCODE = -243    "},
        {"when 445\nreply abc;", "0", "Villa: 13 Type mismatch"},
    };
    openLink();
    for (const TaskCase &c : cases) {
        // Rules, log and boxes are emptied for each case, so the previous case's answer cannot
        // serve this one and the counts start from zero.
        server.clearRules();
        server.clearLog();
        boxes->clear();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rule)));
        dud->TeljaVerkefni();
        EXPECT_EQ(labelText("lblVinnLiFj"), QString::fromUtf8(c.shown)) << c.rule;
        // The whole log is compared, so a repeated or additional request fails the test too.
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("445\t40\t;")}) << c.rule;
        if (c.box) {
            ASSERT_EQ(boxes->count(), 1) << c.rule;
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.box)) << c.rule;
        } else {
            EXPECT_EQ(boxes->count(), 0) << c.rule;
        }
        // Holds after the failing cases as well: the idle timer must be running again however the
        // request ended.
        EXPECT_TRUE(dud->adgerdarleysi().isActive());
    }
}

TEST_F(MainTest, TaskCounterShowsTheLinkFailure)
{
    openLink();
    server.on(445).linkFail(QStringLiteral("Rofið samband"));
    // A value other than zero, so that both a reset and an increment would be noticed.
    gBidTeljari = 4;
    dud->TeljaVerkefni();
    EXPECT_EQ(labelText("lblVinnLiFj"), QStringLiteral("0"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().style, 16);
    // Checked before the comparison with gVilluBod, since two empty texts would also be equal.
    EXPECT_FALSE(boxes->last().text.isEmpty());
    EXPECT_EQ(boxes->last().text, gVilluBod);
    EXPECT_EQ(gBidTeljari, 4); // a direct call leaves the idle count alone
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
}

TEST_F(MainTest, CommandsWhoseWindowsAreNotBuiltSaySo)
{
    // The notification list is built now: it stands in for a window that is not, its
    // door left empty for the test.
    const auto registered = korvall::delivery::doors().frmTilkynning;
    // An empty door is what makes the command show its message instead of a window.
    korvall::delivery::doors().frmTilkynning = nullptr;
    const struct
    {
        const char *control;
        const char *window;
    } cases[] = {
        {"mnuSyslumTilkynning", "Tilkynningar"},
    };
    for (const auto &c : cases) {
        boxes->clear();
        const QString name = QString::fromUtf8(c.control);
        // The name is looked up as a menu action first and as a tool button otherwise, so the
        // table can hold either kind.
        if (auto *action = dud->findChild<QAction *>(name)) {
            // This entry starts out hidden, so it is made visible before it is triggered.
            action->setVisible(true);
            action->trigger();
        } else {
            auto *button = control<QToolButton>(c.control);
            ASSERT_NE(button, nullptr);
            button->click();
        }
        ASSERT_EQ(boxes->count(), 1) << c.control;
        EXPECT_EQ(boxes->last().text,
                  QStringLiteral("Glugginn %1 er ekki enn tiltækur.").arg(QString::fromUtf8(c.window)))
            << c.control;
        EXPECT_EQ(boxes->last().style, 64) << c.control;
    }
    korvall::delivery::doors().frmTilkynning = registered;
}
