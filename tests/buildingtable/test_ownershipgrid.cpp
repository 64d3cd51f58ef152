// The ownership-parts grid as the user edits it: a row stored (616, exactly) only when
// its valuation number may be, and black only when the server stored it; the usage
// code's text and the name's; the pickers; the tax class opened by the server's
// answer; "&Nýtt matsnr." following the row; the property-number menu.
#include "tablefixture.h"

#include "colors.h"
#include "contextraisers.h"
#include "debuglog.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "frmnyrein.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "propertiesdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "useraction.h"
#include "userpace.h"
#include "whenmodal.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using namespace tafla;

namespace {

const QString kEignLykill = QStringLiteral("100200;01;");
const QColor kEignRautt = korvall::standardColor(12);
const QColor kEignSvart = korvall::standardColor(0);

// The ownership parts of part 01 (249): a unit at the lowest number (no unit of area),
// one below it (a sub-property), one not numbered yet, and a unit with its tax class.
const QStringList kEignir{
    "2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\t\t250\t50\t0",
    "1999999\t01\t0102\t5000101\tSandvellir 1\t320\tBílskúr\t\tF1999999\t\t1\t30\tm²\t90\t20\t1",
    "0\t01\t0201\t\t\t\t\t\t\t\t\t\t\t\t\t",
    "2000001\t01\t0202\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2000001\tA\t1\t80\tm²\t200\t30\t0",
};

// Row 1 as 616 stores it, with its fee class and usage as given.
QString sent616(const QString &gfl, const QString &notk = "310;Íbúð", const QString &sfl = "")
{
    return "616\t0\t" + kEignLykill + "2000000;01;0101;5000101;Sandvellir 1;" + notk + ";;0;" + sfl + ";" + gfl
           + ";95,5;m²;250,0;50,0000;5000101;0;5;";
}

class BuildingTableOwnership : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {});
        serve(249, kEignir);
        ASSERT_NO_FATAL_FAILURE(opna());
    }

    void opna()
    {
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        settle();
        g = w->sprEignir();
        ASSERT_EQ(g->maxRows(), 4);
        server.clearLog();
        SkrifaStodulinu(QString());
    }

    // The grid as the tab shows it again: stored values, nothing pending.
    void endurhlada()
    {
        w->FaMatseiningar(kLandnr, QStringLiteral("01"), false);
        server.clearLog();
        SkrifaStodulinu(QString());
        boxes->clear();
    }

    // Types text into the cell (col, row) without leaving it.
    void slaInn(int col, int row, const QString &text)
    {
        settle();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        korvall::test::typeText(g, text.left(1));
        korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    }
    static void takki(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    QColor litur(int col, int row) const
    {
        const QColor c = g->foreColor(col, row);
        return c.isValid() ? c : kEignSvart;
    }
    QPoint bendill() const { return {g->activeCol(), g->activeRow()}; }
    void haegriSmellur(int col, int row)
    {
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(col, row).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(col, row).center());
    }

    frmNyRein *w = nullptr;
    SpreadGrid *g = nullptr;
};

} // namespace

// Leaving a row stores it only with a valuation number from 2000000 on, and a row is
// black only when the server stored it. A usage code without a text keeps the cursor
// and sends nothing (once the row was stored all the same). The debug log names the
// database before each store.
TEST_F(BuildingTableOwnership, ARowLeftIsStoredOnlyWhenItMayBeAndBlackOnlyWhenStored)
{
    gRofiDebug = 1;
    const struct
    {
        const char *name;
        int row, col;
        QString typed;
        std::function<void(korvall::fake::FakeServer &)> server;
        QStringList sent; // 616, 171 and 249 in order
        QString status;
        QColor colour; // of the cell typed
        QPoint cursor;
        int marker;
        std::function<QString(SpreadGrid *)> shows = {};
        QString expected = {};
        QString box = {};
    } cases[] = {
        {"2000000: stored, its empty unit of area made m²", 1, 11, "2",
         [](auto &s) { s.on(616, kEignLykill).prefix().result(0).once(); }, {sent616("2")}, "Færsla uppfærð", kEignSvart,
         {11, 2}, 0, [](SpreadGrid *g) { return g->text(13, 1); }, "m²"},
        {"1999999: refused, nothing sent", 2, 11, "3", [](auto &) {}, {}, "Ólöglegt matsnúmer", kEignRautt, {11, 3}, 0},
        // The row once turned black whatever the server answered.
        // No SQL code to tell: the wire tells the refusal by its cause.
        {"a store the server refuses stays red", 1, 11, "4",
         [](auto &s) { s.on(616, kEignLykill).prefix().result(4).once(); }, {sent616("4")},
         "Tókst ekki að uppfæra færslu, svarkóði 4 (beiðni 616)", kEignRautt, {11, 2}, 0, {}, "",
         "Tókst ekki að uppfæra færslu, svarkóði 4 (beiðni 616)"},
        {"a sub-property's name: the grid read again", 1, 11, "5",
         [](auto &s) { s.on(616, kEignLykill).prefix().result(1).once(); },
         {sent616("5"), "249\t40\t" + kEignLykill}, "", kEignSvart, {11, 2}, 0,
         [](SpreadGrid *g) { return g->text(11, 1); }, "1", "Ekki leyfilegt að breyta heiti á undireignum!"},
        // The refused code was once stored as the row was left.
        {"a usage code without a text", 1, 6, "123", [](auto &) {}, {"171\t1\t123;3;"}, "Notkunarkódi 123 ekki til",
         kEignRautt, {6, 1}, 6},
        {"a usage code brings its text", 1, 6, "320",
         [](auto &s) {
             s.on(171, "320;3;").reply({"Bílskúr"}).once();
             s.on(616, kEignLykill).prefix().result(0).once();
         },
         {"171\t1\t320;3;", sent616("1", "320;Bílskúr")}, "Færsla uppfærð", kEignSvart, {6, 2}, 0,
         [](SpreadGrid *g) { return g->text(7, 1); }, "Bílskúr"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endurhlada();
        QFile::remove(korvall::debugLogPath());
        c.server(server);
        slaInn(c.col, c.row, c.typed);
        takki(Qt::Key_Down);
        settle();
        EXPECT_EQ(sent({616, 171, 249}), c.sent);
        if (c.status.isEmpty()) {
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
        } else {
            EXPECT_EQ(korvall::statusLineText(), c.status);
        }
        EXPECT_EQ(litur(c.col, c.row), c.colour);
        EXPECT_EQ(bendill(), c.cursor);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), c.marker);
        if (c.shows) {
            EXPECT_EQ(c.shows(g), c.expected);
        }
        QFile log(korvall::debugLogPath());
        const bool stored = !sent({616}).isEmpty();
        EXPECT_EQ(log.open(QIODevice::ReadOnly) && log.readAll().contains("UPDMATEIN grunnur=1"), stored);
        EXPECT_EQ(boxes->texts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box});
    }
}

// The new-number button and the import store a row through the leave-cell handler,
// exactly as the user's leaving it; the result 1 shows its box before the reload.
TEST_F(BuildingTableOwnership, ARowStoredByCodeIsCheckedAsTheUsersLeaving)
{
    server.on(616, kEignLykill).prefix().result(1).once();
    const struct
    {
        int row;
        QStringList sent;
        QString status;
    } cases[] = {{1, {sent616("1"), "249\t40\t" + kEignLykill}, ""}, {3, {}, "Ólöglegt matsnúmer"}};
    for (const auto &c : cases) {
        endurhlada();
        frmNyRein::loaded()->setFaerslaBreytt(1);
        bool cancel = false;
        w->sprEignir_LeaveCell(1, c.row, 1, c.row + 1, &cancel);
        EXPECT_EQ(sent({616, 249}), c.sent) << c.row;
        if (!c.status.isEmpty()) {
            EXPECT_EQ(korvall::statusLineText(), c.status);
        }
        EXPECT_FALSE(cancel);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
        EXPECT_EQ(boxes->texts(), c.sent.isEmpty() ? QStringList{}
                                                   : QStringList{"Ekki leyfilegt að breyta heiti á undireignum!"});
    }
}

// Entering the tax class asks the server whether the row's number may have one, while
// no listing has opened the column; upper case is stored.
TEST_F(BuildingTableOwnership, TheTaxClassOpensForANumberTheServerConfirms)
{
    const struct
    {
        const char *name;
        bool checkPending;
        int answer; // of 269
        QStringList asked;
        bool open;
    } cases[] = {
        {"confirmed", true, 88, {"269\t40\t2000000;"}, true},
        {"not confirmed", true, 0, {"269\t40\t2000000;"}, false},
        {"the listing opened the column", false, 88, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endurhlada();
        w->setSkattflokkurLaestur(c.checkPending);
        server.on(269).result(c.answer).once();
        server.on(616, kEignLykill).prefix().result(0).once();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(9, 1);
        takki(Qt::Key_Tab);
        EXPECT_EQ(sent({269}), c.asked);
        EXPECT_EQ(bendill(), QPoint(10, 1));
        EXPECT_EQ(g->isLocked(10, 1), !c.open);
        if (!c.open)
            continue;
        korvall::test::typeText(g, QStringLiteral("b"));
        takki(Qt::Key_Down);
        EXPECT_EQ(sent({616}), QStringList{sent616("1", "310;Íbúð", "B")});
        EXPECT_EQ(g->text(10, 1), "B");
    }
}

// The table opened again for part 02 while it shows part 01, whose listing opened the
// tax class of a row without asking: part 02's rows open it only by the server's answer, as a table new
// to them would, and nothing goes out with part 01's key.
TEST_F(BuildingTableOwnership, AnotherPartAsksForItsOwnTaxClass)
{
    const QString haus02 = QStringLiteral("5000102;Sandvellir;1;Lyngvíkurbær;12/06/2020;");
    serve(622, {}, QStringLiteral("02"));
    serve(249, {"2000005\t02\t0101\t5000102\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t50\t\t100\t40\t0"},
          QStringLiteral("02"));
    server.on(269).result(88).once();
    // As part 01's listing leaves the flag when one of its rows opened the class.
    w->setSkattflokkurLaestur(false);
    ASSERT_EQ(open(QStringLiteral("02"), haus02), w);
    QTabBar *bar = w->tabLysing()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
    settle();
    ASSERT_EQ(g->maxRows(), 1);
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(9, 1);
    takki(Qt::Key_Tab);
    EXPECT_EQ(sent({269}), QStringList{"269\t40\t2000005;"});
    EXPECT_EQ(bendill(), QPoint(10, 1));
    EXPECT_FALSE(g->isLocked(10, 1));
    for (const QString &r : server.requestLines())
        EXPECT_FALSE(r.contains(kEignLykill)) << r.toStdString();
}

// "?" or a double click opens the usage picker from the row's code (200 without one)
// or the names of the parcel; the choice is looked up and stored as the row is left.
TEST_F(BuildingTableOwnership, PickersFillTheUsageAndTheName)
{
    server.on(170).prefix().reply({"310Íbúð                  ", "320Bílskúr               "});
    server.on(648, "100200;1;").reply({"Aðalgata 1;4455;", "Bakki;4457;"});
    server.on(684, "4457;").reply({"Bakki"});
    server.on(171, "320;3;").reply({"Bílskúr"});
    const struct
    {
        const char *name;
        int row, col;
        bool doubleClick;
        QStringList asked;
        QString chosen;
        QPoint then;   // the cursor after the picked cell was left with Tab
        int shownCol;  // the looked-up text
        QString shown;
    } cases[] = {
        {"? on a row without usage lists from 200", 3, 6, false, {"170\t40\t200;999;"}, "320", {7, 3}, 7, "Bílskúr"},
        {"? on usage 310 lists from 310", 1, 6, false, {"170\t40\t310;999;"}, "320", {7, 1}, 7, "Bílskúr"},
        {"a double click on the name number; on to the usage", 1, 4, true, {"648\t40\t100200;1;"}, "4457", {6, 1},
         5, "Bakki"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        endurhlada();
        WhenModal<frmNotk> notkun([](frmNotk &p) { korvall::test::doubleClickRow(p.lstNotk(), 1); });
        WhenModal<frmLHeiti> heiti([](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 1); });
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(c.col, c.row);
        if (c.doubleClick)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(c.col, c.row).center());
        else
            QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(notkun.shown() + heiti.shown(), 1);
        EXPECT_EQ(sent({170, 648}), c.asked);
        EXPECT_EQ(g->text(c.col, c.row), c.chosen);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), c.col);
        EXPECT_TRUE(gVidtakandi.isNone());
        g->setActiveCell(c.col, c.row);
        takki(Qt::Key_Tab);
        settle();
        EXPECT_EQ(g->text(c.shownCol, c.row), c.shown);
        EXPECT_EQ(bendill(), c.then);
    }
}

// A double click on "Notk." of the next row, whose first click leaves the changed row
// above and stores it (616) for longer than the gap between the clicks, is one gesture:
// the row is stored once and the usage-code picker opens once, on the cell clicked.
TEST_F(BuildingTableOwnership, ADoubleClickWhoseFirstClickStoresTheRowAboveOpensThePickerOnce)
{
    server.on(616, kEignLykill).prefix().result(0);
    server.on(170).prefix().reply({"310Íbúð                  ", "320Bílskúr               "});
    int pickers = 0;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&pickers] {
        if (auto *p = qobject_cast<frmNotk *>(QApplication::activeModalWidget()); p && p->isVisible()) {
            ++pickers;
            p->reject();
        }
    });
    user.start();
    slaInn(11, 1, "2");
    server.clearLog();
    QWindow *window = g->window()->windowHandle();
    const QPoint at = g->viewport()->mapTo(g->window(), g->cellRect(6, 2).center());
    {
        korvall::test::ServerTakesTime slow(server, {616}, 250);
        korvall::test::UserAtPace clicks(korvall::test::doubleClickAtPace(window, at));
        ASSERT_TRUE(clicks.finish());
    }
    settle();
    EXPECT_EQ(sent({616}), QStringList{sent616("2")});
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(sent({170}), QStringList{"170\t40\t320;999;"});
    EXPECT_EQ(bendill(), QPoint(6, 2));
    EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
}

// Another user's table, shown for viewing: no picker, nothing marked, no new number.
TEST_F(BuildingTableOwnership, AViewOnlyTableOpensNoPickerAndAllocatesNoNumber)
{
    Notandarettindi.UTHL_MATSNR = 1;
    gMaBreytaGognum = 0;
    ASSERT_NO_FATAL_FAILURE(opna());
    WhenModal<frmNotk> notkun([](frmNotk &p) { p.reject(); });
    WhenModal<frmLHeiti> heiti([](frmLHeiti &p) { p.reject(); });
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(6, 1);
    QTest::keyClick(g, Qt::Key_Question, Qt::ShiftModifier);
    g->setActiveCell(4, 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(4, 1).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 3).center());
    settle();
    EXPECT_EQ(notkun.shown() + heiti.shown(), 0);
    EXPECT_EQ(sent({170, 648}), QStringList{});
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    EXPECT_FALSE(w->butMatsnr()->isEnabled());
}

// "&Nýtt matsnr." follows the row clicked or entered: open for a row with a space but
// no number, to a user with the right.
TEST_F(BuildingTableOwnership, TheNewNumberButtonFollowsTheRow)
{
    const struct
    {
        int right;
        int row;
        bool byKey;
        bool enabled;
    } cases[] = {{1, 3, false, true}, {1, 3, true, true}, {1, 1, false, false}, {0, 3, false, false}};
    for (const auto &c : cases) {
        Notandarettindi.UTHL_MATSNR = c.right;
        w->butMatsnr()->setEnabled(!c.enabled);
        g->setFocus(Qt::MouseFocusReason);
        if (c.byKey) {
            g->setActiveCell(2, c.row - 1);
            takki(Qt::Key_Down);
        } else {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, c.row).center());
        }
        EXPECT_EQ(g->activeRow(), c.row);
        EXPECT_EQ(w->butMatsnr()->isEnabled(), c.enabled) << c.right << ' ' << c.row << ' ' << c.byKey;
    }
    EXPECT_EQ(w->butMatsnr()->toolTip(), "Úthluta mateiningarnúmerum");
}

// A right click asks for the right to change property numbers; its menu changes the
// active row's number unless the row is a sub-property's.
TEST_F(BuildingTableOwnership, ARightClickOffersThePropertyNumberChangeToHoldersOfTheRight)
{
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBrFnum"));
    ASSERT_NE(menu, nullptr);
    const auto saved = korvall::properties::doors().frmBrFnum;
    QStringList opened;
    const struct
    {
        const char *name;
        int right; // the answer to 114
        int row;
        bool door;
        QStringList opens;
        QString box;
    } cases[] = {
        {"without the right no menu", 0, 1, true, {}, ""},
        {"a unit of its own", 1, 1, true, {"100200|2000000"}, ""},
        {"a sub-property marked for change", 1, 2, true, {"100200|1999999"}, ""},
        {"a sub-property", 1, 4, true, {}, "Ekki hægt að breyta fastanúmeri á undireign!"},
        {"the window not built yet", 1, 1, false, {}, "Glugginn Skipta út fastanúmeri er ekki enn tiltækur."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        boxes->clear();
        korvall::properties::doors().frmBrFnum =
            c.door ? std::function<void(const QString &, const QString &)>(
                         [&opened](const QString &l, const QString &f) { opened << l + '|' + f; })
                   : nullptr;
        server.on(114).result(c.right).once();
        server.clearLog();
        g->setActiveCell(3, c.row);
        haegriSmellur(5, 3);
        EXPECT_EQ(sent({114}), QStringList{"114\t0\t5;KORVALL;BREYTAFASTNUM;L;0;"});
        EXPECT_EQ(menu->isVisible(), c.right != 0);
        if (menu->isVisible()) {
            dud->menuAction("mnuBreytaFnum")->trigger();
            menu->hide();
        }
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(boxes->texts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box});
    }
    korvall::properties::doors().frmBrFnum = saved;
    korvall::main::contextMenuRaisers().mnuBrFnum = nullptr;
}

// The demo register: the garage's one ownership part takes a new fee class.
class BuildingTableOwnershipDemo : public tafla::BuildingTableOnDemo
{
};

TEST_F(BuildingTableOwnershipDemo, TheGaragesOwnershipPartIsStored)
{
    frmNyRein *w = openGarage();
    ASSERT_NE(w, nullptr);
    QTabBar *bar = w->tabLysing()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
    settle();
    SpreadGrid *g = w->sprEignir();
    ASSERT_EQ(g->text(1, 1), "2301403");
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(11, 1);
    korvall::test::typeText(g, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(server.requestLines({616}), QStringList{});
    // The part's one row is stored as the user goes on to another tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    settle();
    EXPECT_EQ(server.requestLines({616}),
              QStringList{"616\t0\t200102;02;2301403;02;0101;4455014;Lyngvíkurvegur 14;330;Bílskúr;;F2301403;;2;34,7;"
                          "m²;99,5;100,0000;4455014;1;2001;"});
    EXPECT_EQ(g->foreColor(11, 1), korvall::standardColor(0));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}
