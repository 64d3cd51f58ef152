// The link-record window's frame: loading, the row change, sorting, the tabs, the
// view-only setting, closing and the error-check button.
#include "linkrecordfixture.h"

#include "deliverydoors.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frmtengi.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "twips.h"
#include "valinlandeign.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using namespace tengi;

namespace {

// Adds nothing to the shared fixture; it only gives the tests below a suite name of their own.
class LinkRecord : public LinkRecordWindow
{
};

// One opening sends 516 for the records, 519 for the first record's units and 114 for a right, and
// the list comparison pins that order. The 519 text is built from the record: unit number 2301501
// from column 6, the land number, then 01, the part of 01-0101 before the dash.
TEST_F(LinkRecord, LoadsRecordsTheFirstRecordsUnitsAndTheHeader)
{
    serveParcel();
    frmTengi *w = open();
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(sent({516, 519, 114}),
              (QStringList{"516\t40\t100230;", "519\t40\t2301501;100230;01;",
                           "114\t0\t5;KORVALL;STADFESTA_MANNVIRKI;L;100230;"}));
    korvall::SpreadGrid *s = grid("sprStengi");
    ASSERT_EQ(s->maxRows(), 4); // three records and one empty row
    EXPECT_EQ(row("sprStengi", 1, 6), (QStringList{"01-0101", "E", "Íbúð", "152.4", "60.5", "2301501"}));
    EXPECT_EQ(row("sprStengi", 3, 6), (QStringList{"01-0001", "S", "Sameign", "12", "0", "0"}));
    EXPECT_EQ(row("sprStengi", 4, 6).join(QString()), QString());
    // The loop runs to 4, not 3, because the empty row below the records must be locked as well.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_TRUE(s->isLocked(c, r)) << c << "," << r;
    EXPECT_EQ(grid("sprBrein")->maxRows(), 4);
    EXPECT_EQ(row("sprBrein", 3, 8), (QStringList{"L", "01-0101", "010101", "31", "Bílskúr", "23.5", "25", "75"}));

    EXPECT_EQ(label("labHeiti"), kHeiti);
    EXPECT_EQ(label("labLandnr"), kBirtLandnr);
    // The label's text and its Tag hold two forms of the land number. The Tag keeps kLandnr, the
    // form request 516 is keyed by, so the plain number survives whatever the label shows.
    EXPECT_EQ(w->findChild<QLabel *>("labLandnr")->property("Tag").toString(), kLandnr);
    EXPECT_EQ(label("labHeinum"), kHeinum);
    EXPECT_EQ(label("labSveit"), "Sveitabær");
    EXPECT_EQ(w->prHeinum, kHeinum);
    EXPECT_EQ(w->prLandnr, kBirtLandnr);
    // Right after a load the caption ends at the land number. The ", 100-230" part appears only
    // once a tab has been changed, as EachTabSetsItsCaptionAndTheHeader shows.
    EXPECT_EQ(w->windowTitle(), "Yfirlit - tengifærslur,L100230");
    EXPECT_EQ(w->findChild<QTabWidget *>("tabLod")->currentIndex(), 0);
    EXPECT_FALSE(button("butStadfesting")->isHidden());
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->property("tag").toString(), "vg");
}

TEST_F(LinkRecord, AParcelNotFoundOrWithoutRecords)
{
    struct Case
    {
        const char *name;
        int result;
        // The fourth field of the header line that answers 516. In the second case it says 3 while
        // no record lines follow, and the window still reports that it found no links.
        QString fjoldi;
        QString status;
        QString landLabel;
        int rows;
    };
    const Case cases[] = {
        {"not found", 100, "0", "Fann ekki lóð", kLandnr, 500},
        {"no records", 0, "3", "Fann engin tengi", kBirtLandnr, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass registers its own answer to 516, so the former rules go first. The log is
        // emptied too, or the single 114 expected per pass would be counted together with the one
        // before.
        server.clearRules();
        server.on(516, kLandnr + ";").result(c.result).reply({kHeiti + ";" + kHeinum + ";Sveitabær;" + c.fjoldi + ";"});
        server.on(114).result(0);
        server.clearLog();
        frmTengi *w = open();
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(label("labLandnr"), c.landLabel);
        EXPECT_EQ(grid("sprStengi")->maxRows(), c.rows);
        EXPECT_EQ(grid("sprStengi")->value(1, 1), QString());
        EXPECT_TRUE(sent({519}).isEmpty());
        // The rights check and the showing run all the same.
        EXPECT_EQ(sent({114}).size(), 1);
        EXPECT_TRUE(button("butStadfesting")->isHidden());
        EXPECT_FALSE(w->isHidden());
    }
}

TEST_F(LinkRecord, MovingToAnotherRowLoadsItsUnitsOnlyThen)
{
    serveParcel();
    open();
    korvall::SpreadGrid *s = grid("sprStengi");
    s->setFocus();
    s->setActiveCell(1, 1);
    // Emptied after the active cell is placed, so that only requests caused by the key presses
    // count.
    server.clearLog();

    QTest::keyClick(s, Qt::Key_Right); // same row
    EXPECT_TRUE(sent({519}).isEmpty());
    QTest::keyClick(s, Qt::Key_Down);
    EXPECT_EQ(sent({519}), QStringList{"519\t40\t2301502;100230;02;"});
    // The first record's units took 4 rows and these take 2, so the grid must shrink and not just
    // overwrite its top rows.
    EXPECT_EQ(grid("sprBrein")->maxRows(), 2);
    EXPECT_EQ(grid("sprBrein")->value(5, 1), "Íbúð");
    // The empty row below the records has no unit number: the units stay.
    server.clearLog();
    // Placed after the log is emptied, so the check below also covers this move: setting the
    // active cell from code to row 3 sends no 519, and neither does Down into empty row 4. The
    // units still shown are those of row 2.
    s->setActiveCell(1, 3);
    QTest::keyClick(s, Qt::Key_Down);
    EXPECT_TRUE(sent({519}).isEmpty());
    EXPECT_EQ(grid("sprBrein")->value(5, 1), "Íbúð");
}

// The row the loader shows the usage units of is the row chosen: the first row the user
// chooses after the load, by a click or by Down, reads its own units.
TEST_F(LinkRecord, TheFirstRowChosenAfterTheLoadReadsItsUnits)
{
    // Both ways of choosing need a window that has just loaded, so each pass opens one and closes
    // it at the end.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Down" : "a click on row 2");
        serveParcel();
        open();
        korvall::SpreadGrid *s = grid("sprStengi");
        server.clearLog();
        if (byKey) {
            s->setFocus(Qt::TabFocusReason);
            QTest::keyClick(s, Qt::Key_Down);
        } else {
            click(s, 2, 2);
        }
        EXPECT_EQ(s->activeRow(), 2);
        EXPECT_EQ(sent({519}), QStringList{"519\t40\t2301502;100230;02;"});
        EXPECT_EQ(grid("sprBrein")->maxRows(), 2);
        EXPECT_EQ(grid("sprBrein")->value(5, 1), "Íbúð");
        // Closed: the next opening is a first load.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        // Deferred deletions otherwise wait for the event loop. Delivering them here destroys the
        // closed window before the next pass calls open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LinkRecord, HeadingDoubleClicksSortAndMarkOneHeading)
{
    serveParcel();
    open();
    korvall::SpreadGrid *s = grid("sprStengi");
    struct Step
    {
        int col;
        QString head1, head6;
        QStringList order; // column 1 of rows 1..4
    };
    // The records load as 01-0101, 02-0101, 01-0001. The second step repeats the first: the order
    // must not reverse and the star must not double. By column 6 the numbers 0, 2301501 and
    // 2301502 give the same order as column 1, so in the third step the moved star is what tells
    // the sorts apart. The empty row stays last throughout.
    const Step steps[] = {
        {1, "Mhl-eign.*", "Matseininganr.", {"01-0001", "01-0101", "02-0101", ""}},
        {1, "Mhl-eign.*", "Matseininganr.", {"01-0001", "01-0101", "02-0101", ""}},
        {6, "Mhl-eign.", "Matseininganr.*", {"01-0001", "01-0101", "02-0101", ""}},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.col);
        // Row 0 is the heading row. The signal is emitted directly, so no mouse position is
        // involved.
        emit s->dblClick(st.col, 0);
        EXPECT_EQ(s->headText(1), st.head1);
        EXPECT_EQ(s->headText(6), st.head6);
        QStringList order;
        for (int r = 1; r <= 4; ++r)
            order << s->value(1, r);
        EXPECT_EQ(order, st.order);
    }
}

TEST_F(LinkRecord, SortTiesGoByPercentageThenAreaDescending)
{
    // All three records have 7 in column 6, so the sorted column decides nothing. Column 5 puts B
    // and C (9) before A (5), then column 4 puts B (30) before C (20).
    server.on(516, kLandnr + ";").reply({kHeiti + ";" + kHeinum + ";Sveitabær;0;",
                                         "01-0101\tE\tA\t10\t5\t7", "01-0101\tE\tB\t30\t9\t7",
                                         "01-0101\tE\tC\t20\t9\t7"});
    server.on(114).result(0);
    open();
    emit grid("sprStengi")->dblClick(6, 0);
    EXPECT_EQ((QStringList{grid("sprStengi")->value(3, 1), grid("sprStengi")->value(3, 2),
                           grid("sprStengi")->value(3, 3)}),
              (QStringList{"B", "C", "A"}));
}

TEST_F(LinkRecord, EachTabSetsItsCaptionAndTheHeader)
{
    serveParcel();
    frmTengi *w = open();
    auto *tabs = w->findChild<QTabWidget *>("tabLod");
    EXPECT_EQ(tabs->tabText(0), "&Tengifærslur");
    EXPECT_EQ(tabs->tabText(1), "&Matseiningar");
    EXPECT_EQ(tabs->tabText(2), "&Eigendur");
    // Tab 0 comes last because it is already current after the load, and QTabWidget signals only a
    // real change of index.
    const std::pair<int, QString> cases[] = {
        {1, "Yfirlit - matseiningar, L100230, 100-230"},
        {2, "Yfirlit - eignir og eigendur, L100230, 100-230"},
        {0, "Yfirlit - tengifærslur,L100230, 100-230"},
    };
    for (const auto &[tab, caption] : cases) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_EQ(label("labHeiti"), kHeiti);
    }
    EXPECT_TRUE(w->findChild<QFrame *>("frmSummur")->isHidden());
    // A later load brings the window back to the first tab.
    tabs->setCurrentIndex(1);
    open();
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(LinkRecord, ViewOnlyButTheValuationTabEnablesChange)
{
    // Set before the window opens, so that the load already runs under the view-only setting.
    gMaBreytaGognum = 0;
    serveParcel();
    frmTengi *w = open();
    EXPECT_FALSE(button("butTengja")->isEnabled());
    EXPECT_TRUE(button("Command1")->isEnabled());
    w->findChild<QTabWidget *>("tabLod")->setCurrentIndex(1);
    EXPECT_TRUE(button("butBreyta")->isEnabled());
    EXPECT_FALSE(button("butSum")->isEnabled());
}

TEST_F(LinkRecord, LinkingButtonFollowsTheRight)
{
    // Without this right the button is hidden, whereas the view-only setting leaves it disabled.
    Notandarettindi.TENGING_EIGNA = 0;
    serveParcel();
    open();
    EXPECT_TRUE(button("butTengja")->isHidden());
}

TEST_F(LinkRecord, ErrorCheckNeedsTheRightAndTheWorkingDatabase)
{
    struct Case
    {
        int right;
        int database;
        bool door; // the delivery subsystem's error check registered
        QStringList boxes;
        QStringList checked; // "land number;as shown;municipality" of each error check run
    };
    // The check runs only with the right (-1), database 1 and a registered door. A missing right
    // and the wrong database give the same message; a missing door gives the not-yet-available
    // text instead.
    const Case cases[] = {
        {-1, 1, true, {}, {"100230;100-230;Sveitabær"}},
        {-1, 1, false, {korvall::notYetAvailableText("Villuleit")}, {}},
        {0, 1, true, {"Ekki næg réttindi"}, {}},
        {-1, 0, true, {"Ekki næg réttindi"}, {}},
    };
    serveParcel();
    frmTengi *w = open();
    const auto saved = korvall::delivery::doors().KeyraVilluleit;
    // The handler registered below captures a list that lives for one pass only. The guard puts
    // the former handler back however the test ends, so no later test can call into it.
    const auto restore = qScopeGuard([&] { korvall::delivery::doors().KeyraVilluleit = saved; });
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.database) + "/" + std::to_string(c.door));
        Notandarettindi.STADFESTA_MANNVIRKI = c.right;
        // The window's own database, wherever the link stands.
        korvall::setWindowDatabase(w, c.database);
        // The shared link is set to the opposite of the window's database: for window database 1
        // it is 0. A button that read the shared value would fail every case where the database
        // decides.
        korvall::test::setShared(gGagnagrunnur, 1 - c.database);
        // Emptied so that the Sveitabær expected in the checked text can only have been put there
        // by the click, before the door is called.
        gSveitarfelagsnafn.clear();
        QStringList checked;
        korvall::delivery::doors().KeyraVilluleit = nullptr;
        if (c.door)
            korvall::delivery::doors().KeyraVilluleit = [&](const QString &landnr, const QString &birt) {
                checked << landnr + ";" + birt + ";" + gSveitarfelagsnafn;
            };
        boxes->clear();
        button("butStadfesting")->click();
        EXPECT_EQ(boxes->texts(), c.boxes);
        EXPECT_EQ(checked, c.checked);
    }
}

TEST_F(LinkRecord, EscapeHidesThePanelFirstThenCloses)
{
    serveParcel();
    server.on(352).reply({});
    frmTengi *w = open();
    grid("sprStengi")->setActiveCell(1, 3);
    button("butTengja")->click();
    auto *panel = w->findChild<QFrame *>("panTengi");
    ASSERT_FALSE(panel->isHidden());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(panel->isHidden());
    // The first Escape must stop at the panel, leaving the window in existence for the second.
    ASSERT_NE(frmTengi::existing(), nullptr);
    QTest::keyClick(w, Qt::Key_Escape);
    // existing() must be null at once, with no pass through the event loop. The pointer w is not
    // to be used after this key.
    EXPECT_EQ(frmTengi::existing(), nullptr);
}

TEST_F(LinkRecord, ShrinkingSnapsBackToTheLeastSize)
{
    serveParcel();
    frmTengi *w = open();
    w->resize(200, 100);
    // Lets the resize and the window's own correction run before the size is read. At 96 dpi, with
    // 1440 twips to the inch, the least size is 1086 by 479 pixels, so 200 by 100 is below it both
    // ways.
    QCoreApplication::processEvents();
    EXPECT_GE(w->width(), korvall::fromTwips(16290));
    EXPECT_GE(w->height(), korvall::fromTwips(7185));
}

} // namespace
