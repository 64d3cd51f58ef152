// The land-parcel list reads the row the user chooses (its state, attachments and
// drawings). When those reads outlast the gap between the user's clicks or keys, what
// the user did is still one gesture: a double click on a row opens the hub once, on
// that row; Down, Down lands two rows on.
#include "vlandfixture.h"

#include "frmvland.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "useraction.h"
#include "timeduser.h"
#include "userpace.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QWindow>

#include <vector>

using vland::Work;

namespace {

class ListWhileTheRowReads : public vland::ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int, bool) { hubs << landnr; };
        QStringList lines;
        for (const char *landnr :
             {"123451", "123452", "123453", "123454", "123455", "123456", "123457", "123458"}) {
            Work w;
            w.landnr = QString::fromLatin1(landnr);
            lines << w.line();
        }
        server.on(193).reply(lines);
        mdi->show();
        mdi->activateWindow();
        QApplication::setActiveWindow(mdi);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi));
        frmVLand *w = frmVLand::instance();
        w->opnaVinnugogn();
        grid = w->sprLand();
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(2, 1);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
    }
    QPoint inWindow(int col, int row) const
    {
        return grid->viewport()->mapTo(grid->window(), grid->cellRect(col, row).center());
    }

    korvall::SpreadGrid *grid = nullptr;
    QStringList hubs; // the parcels the hub was opened on
};

// What the list reads of a row chosen: the right to change it, attachments, drawings.
const std::vector<int> kRowReads{114, 346, 351};

// The land numbers whose drawings were read (351), in order.
QStringList drawingsRead(const korvall::fake::FakeServer &server)
{
    QStringList out;
    for (const QString &line : server.requestLines({351}))
        out << line.section(QLatin1Char('\t'), 2);
    return out;
}

} // namespace

TEST_F(ListWhileTheRowReads, ADoubleClickOpensTheHubOnceAndDownDownMovesTwoRows)
{
    QWindow *window = grid->window()->windowHandle();
    const QPoint at = inWindow(2, 3);
    {
        korvall::test::ServerTakesTime slow(server, kRowReads, 250);
        korvall::test::UserAtPace user(korvall::test::doubleClickAtPace(window, at));
        ASSERT_TRUE(user.finish());
    }
    EXPECT_EQ(hubs, QStringList{"123453"});
    EXPECT_EQ(grid->activeRow(), 3);
    // The row read once, and the hub's state once.
    EXPECT_EQ(server.requestCodes(), (QList<int>{114, 346, 351, 311}));

    server.clearLog();
    {
        korvall::test::ServerTakesTime slow(server, kRowReads, 250);
        korvall::test::UserAtPace user({{0, [this] { korvall::test::windowKey(grid, Qt::Key_Down); }},
                                        {80, [this] { korvall::test::windowKey(grid, Qt::Key_Down); }}});
        ASSERT_TRUE(user.finish());
    }
    EXPECT_EQ(grid->activeRow(), 5);
    EXPECT_EQ(hubs, QStringList{"123453"});
    EXPECT_EQ(server.requestLines({351}), (QStringList{"351\t0\t123454", "351\t0\t123455"}));
    EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
}

// What the user makes while a row's reads wait is one stream: a click on another row
// refused ends it, and the Down after it is refused too (it would walk on from a row the
// user never chose); with the reads answered at once every input is taken. Each input
// carries the moment it was made (the test's clock), the reads held on it.
TEST_F(ListWhileTheRowReads, DownAClickAndDownEndAtTheFirstInputRefused)
{
    for (const int hold : {0, 250, 2000}) {
        SCOPED_TRACE(testing::Message() << "reads held " << hold << " ms");
        grid->setActiveCell(2, 1);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        QWindow *window = grid->window()->windowHandle();
        korvall::test::TimedUser user(server, {{0, korvall::test::keyOn(grid, Qt::Key_Down)},
                                               {80, korvall::test::clickAt(window, inWindow(2, 6))},
                                               {120, korvall::test::keyOn(grid, Qt::Key_Down)}});
        user.hold(kRowReads, hold);
        ASSERT_TRUE(user.run());
        const bool told = korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait());
        if (hold == 0) {
            EXPECT_EQ(grid->activeRow(), 7);
            EXPECT_EQ(drawingsRead(server), (QStringList{"123452", "123456", "123457"}));
            EXPECT_FALSE(told);
        } else {
            EXPECT_EQ(grid->activeRow(), 2);
            EXPECT_EQ(drawingsRead(server), QStringList{"123452"});
            EXPECT_TRUE(told) << korvall::statusLineText().toStdString();
        }
        EXPECT_TRUE(hubs.isEmpty());
    }
}

// A row chosen by typing its land number into the list's "Lnr." column is chosen as a
// click or an arrow chooses it: its reads run, and the list shows and enables that row.
TEST_F(ListWhileTheRowReads, ARowTypedIntoTheLandNumbersIsReadAsChosen)
{
    grid->setActiveCell(4, 1);
    server.clearLog();
    QTest::keyClicks(grid, QStringLiteral("L123454"));
    EXPECT_EQ(grid->activeRow(), 4);
    ASSERT_FALSE(drawingsRead(server).isEmpty());
    EXPECT_EQ(drawingsRead(server).last(), "123454");
    ASSERT_FALSE(server.requestLines({114}).isEmpty());
    EXPECT_TRUE(server.requestLines({114}).last().contains("123454")) << server.requestLines({114}).last().toStdString();
}

// A land number typed into the list's "Lnr." column while each row the keys pass reads
// for 500 ms (really, as a slow server answers): the keys typed on name one row together,
// judged by when they were typed, and "L123456" chooses L123456 and reads it, however
// long the reads of the rows chosen on the way took.
TEST_F(ListWhileTheRowReads, ALandNumberTypedOnChoosesItsRowWhateverTheReadsTake)
{
    grid->setActiveCell(4, 1);
    ASSERT_TRUE(korvall::test::waitForTheQueue());
    server.clearLog();
    std::vector<korvall::test::TimedUser::Input> keys;
    for (const QChar c : QStringLiteral("L123456"))
        keys.push_back({keys.empty() ? 0 : 120, korvall::test::typed(grid, c)});
    korvall::test::TimedUser user(server, std::move(keys));
    user.hold(kRowReads, 500, true);
    ASSERT_TRUE(user.run());
    EXPECT_EQ(grid->activeRow(), 6);
    ASSERT_FALSE(drawingsRead(server).isEmpty());
    EXPECT_EQ(drawingsRead(server).last(), "123456");
    ASSERT_FALSE(server.requestLines({114}).isEmpty());
    EXPECT_TRUE(server.requestLines({114}).last().contains("123456")) << server.requestLines({114}).last().toStdString();
    EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
}
