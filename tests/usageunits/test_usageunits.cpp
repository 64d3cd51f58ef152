// The usage-unit window driven as the user drives it, from the building part's
// "&Notaeining": the opening, the pages, the floor sums and the unit-total check, and
// closing.
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "frmsbygg.h"
#include "frmvilla.h"
#include "inputedit.h"
#include "maskededit.h"
#include "numberedit.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "usageunitsdoors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;
using usageunits::Line342;
using usageunits::kLykill;

namespace {

// The empty subclass gives the tests their suite name; the server, the message boxes and the
// helpers that open and press all come from the shared fixture.
class UsageUnitsWindow : public usageunits::UsageUnits
{
};

// Closes the usage-unit window through its frame's close box.
void lokaMedKrossi(frmBRein *w)
{
    // Inside the main window the form sits in an MDI frame, and closing that frame is what the
    // user's close box does. Without such a frame the form is closed directly.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
    // A deferred delete normally waits for the event loop. Sending it here destroys the window
    // before the caller looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The expected floors follow from the three units: 0101 and 0102 add up to 50.5 + 20 = 70.5 in
// area and 120 + 40.5 = 160.5 in volume, and 0201 stands alone. The row marked " =" totals the
// floors.
TEST_F(UsageUnitsWindow, OpensFromTheBuildingPartWithItsUnitsLockedAndFloorsSummed)
{
    frmBRein *w = opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("50.5"), QStringLiteral("120"), QStringLiteral("30")).set(12, QStringLiteral("12.50")),
                        Line342(QStringLiteral("01"), QStringLiteral("02")).staerd(QStringLiteral("20"), QStringLiteral("40.5")),
                        Line342(QStringLiteral("02"), QStringLiteral("01")).staerd(QStringLiteral("70"), QStringLiteral("150"), QStringLiteral("40"))});
    ASSERT_NE(w, nullptr);
    // The comparison is with the whole list, so it also proves that opening asks for the units
    // once and not again for the other pages.
    EXPECT_EQ(sent({342}), QStringList{QStringLiteral("342\t40\t") + kLykill});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Notaeiningar 01,Sandvellir 1"));
    EXPECT_EQ(w->landnr(), buildingpart::kLandnr);
    EXPECT_EQ(w->mhl(), QStringLiteral("01"));
    EXPECT_EQ(b<QLineEdit>("txtPTegmat")->text(), QStringLiteral("E: Einbýlishús"));
    EXPECT_EQ(w->txtFBrm2()->value(), 210.5);
    EXPECT_EQ(w->txtFBrm3()->value(), 640.0);
    EXPECT_EQ(w->txtFEst()->value(), 25400.0);
    EXPECT_EQ(b<QWidget>("sprHaed")->property("tag").toString(), QStringLiteral("Hæðir   Landnúmer: 100200"));

    SpreadGrid *g = w->sprVNot();
    // Three units give four rows, because an open row for a new unit follows the last one.
    EXPECT_EQ(g->maxRows(), 4);
    EXPECT_EQ(g->value(1, 1), QStringLiteral("0101"));
    EXPECT_EQ(g->text(frmBRein::VN_BOTNFL, 1), QStringLiteral("12,50"));
    EXPECT_EQ(g->text(frmBRein::VN_FLATARMAL, 1), QStringLiteral("50,5"));
    // The key of a stored unit cannot be edited, while the open row takes both a key and figures.
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(g->isLocked(1, r)) << r;
    EXPECT_FALSE(g->isLocked(1, 4));
    EXPECT_FALSE(g->isLocked(frmBRein::VN_FLATARMAL, 4));
    EXPECT_TRUE(g->isLocked(frmBRein::VN_SKIPTI, 1));
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_EQ(g->activeCol(), 1);
    EXPECT_EQ(haedir(), (QStringList{QStringLiteral("01|70,5|160,5|30,0"), QStringLiteral("02|70,0|150,0|40,0"),
                                     QStringLiteral(" =|140,5|310,5|70,0")}));
    EXPECT_TRUE(b<QPushButton>("butAdg_1")->isEnabled());
    EXPECT_TRUE(b<QPushButton>("butAdg_2")->isEnabled());
    // Filling the grid from the reply must not leave gLinaBreytt set.
    EXPECT_EQ(gLinaBreytt, 0);
}

// Both cases leave the unit grid with a single open row, but they differ in the floors: a good
// reply without lines empties them, while a failed one keeps the floors of the earlier opening and
// shows a message.
TEST_F(UsageUnitsWindow, OpeningWithoutUnitsOrWithAFailureLeavesOneOpenRow)
{
    ASSERT_NE(opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("10"))}), nullptr);
    struct Case
    {
        const char *name;
        int result;
        QStringList boxes;
        QStringList floors;
    } cases[] = {
        {"no lines", 0, {}, {}},
        // A failure leaves the floors as they were.
        {"failure", 100, {QStringLiteral("Færsla fannst ekki")},
         {QStringLiteral("01|10,0|0,0|0,0"), QStringLiteral(" =|10,0|0,0|0,0")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        boxes->clear();
        // Reopened over the window of the first case.
        ASSERT_NE(opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("10"))}), nullptr);
        // The earlier opening left its own answer to 342 behind. It has to go before the empty or
        // failing one is set up, or the window could be filled again with the old unit.
        server.clearRules();
        serve342({}, k.result);
        // The window is opened again through its door and not with opna, which would set up its
        // own reply lines.
        korvall::usageunits::doors().OpnaNotaeiningar(buildingpart::kLandnr, QStringLiteral("01"),
                                                      QStringLiteral("1000-01 00000010-01"), QStringLiteral("Sandvellir 1"));
        settle();
        EXPECT_EQ(brein()->sprVNot()->maxRows(), 1);
        EXPECT_FALSE(brein()->sprVNot()->isLocked(1, 1));
        EXPECT_EQ(boxes->texts(), k.boxes);
        if (!k.boxes.isEmpty()) {
            EXPECT_EQ(boxes->last().style, 64);
        }
        EXPECT_EQ(haedir(), k.floors);
    }
}

TEST_F(UsageUnitsWindow, ReplyNumbersAreStoredAsTheGridReadsThemTyped)
{
    // Each case is one reply line: the field that is set, the grid column it lands in, the text
    // sent and the value stored. The order counts, since some rows are described by how they
    // differ from the row before. Area values are stored with a point, so "80,5" becomes "80.5"
    // and "1.25" is rounded to "1.3", whereas a value outside the range, such as "1000000.5",
    // stays as text with a comma.
    const struct
    {
        int svid, col;
        const char *texti, *gildi;
    } cases[] = {
        {18, frmBRein::VN_FLATARMAL, "012.50", "12.5"},
        {18, frmBRein::VN_FLATARMAL, " 80,5 ", "80.5"},
        {18, frmBRein::VN_FLATARMAL, "80.5", "80.5"},      // written as the cell keeps it
        {18, frmBRein::VN_FLATARMAL, "80.5", "80.5"},      // the same as the row before
        {18, frmBRein::VN_FLATARMAL, "1,5", "1.5"},        // as long, a comma apart
        {18, frmBRein::VN_FLATARMAL, "-0", "0"},
        {18, frmBRein::VN_FLATARMAL, "7", "7"},
        {18, frmBRein::VN_FLATARMAL, "0.5", "0.5"},
        {18, frmBRein::VN_FLATARMAL, "00", "0"},           // as long, a zero apart
        {18, frmBRein::VN_FLATARMAL, "5.0", "5"},
        {18, frmBRein::VN_FLATARMAL, "-0.0", "0"},
        {18, frmBRein::VN_FLATARMAL, "0000000000000000000012.5", "12.5"},
        {18, frmBRein::VN_FLATARMAL, "999999999999999999", "999999999999999999"},
        {18, frmBRein::VN_FLATARMAL, "99999999999999999999", "99999999999999999999"}, // too long to read so
        {18, frmBRein::VN_FLATARMAL, "1.25", "1.3"},       // more places than the cell keeps
        {18, frmBRein::VN_FLATARMAL, "1,2,3", "123"},      // one sign several times only groups
        {18, frmBRein::VN_FLATARMAL, "-5", "-5"},          // below the cell's range: kept as it came
        {18, frmBRein::VN_FLATARMAL, "1000000.5", "1000000,5"},
        {18, frmBRein::VN_FLATARMAL, "x", "x"},
        {23, frmBRein::VN_VAEGI, "12.5", "12,5"},
        {25, frmBRein::VN_HAEDAR, "1.0000", "1"},
        {12, frmBRein::VN_BOTNFL, "0.0", "0,0"},           // a text cell: the first "." a comma
        {12, frmBRein::VN_BOTNFL, "1.2.3", "1,2.3"},
    };
    QList<Line342> lines;
    // The unit number is the count of lines so far plus one, padded to two digits, so grid row r
    // belongs to case r. The numbers 98 and 99 used further down stay free as long as there are
    // fewer than 98 cases.
    for (const auto &c : cases)
        lines << Line342(QStringLiteral("01"), QStringLiteral("%1").arg(lines.size() + 1, 2, 10, QLatin1Char('0')))
                     .set(c.svid, QString::fromUtf8(c.texti));
    // A NUL ends its line, in a field the row takes and after the last of them.
    lines << Line342(QStringLiteral("01"), QStringLiteral("98"))
                 .set(18, QStringLiteral("4") + QChar(0) + QStringLiteral("5"))
                 .set(23, QStringLiteral("12.5"));
    // Here the NUL stands in field 26, behind the weight in field 23, so that weight must survive.
    // In the line before it, the NUL in field 18 cuts "4" off from "5" and takes field 23 away
    // with the rest.
    lines << Line342(QStringLiteral("01"), QStringLiteral("99")).set(23, QStringLiteral("12.5")).set(26, QString(QChar(0)));
    frmBRein *w = opna(lines);
    ASSERT_NE(w, nullptr);
    // value() is compared and not text(), because the stored form is under test and the shown one
    // may differ from it.
    for (int r = 1; r <= int(std::size(cases)); ++r)
        EXPECT_EQ(w->sprVNot()->value(cases[r - 1].col, r), QString::fromUtf8(cases[r - 1].gildi)) << cases[r - 1].texti;
    // The two NUL lines follow straight after the cases, so the cut one is in this row and the
    // other in the next.
    const int cut = int(std::size(cases)) + 1;
    EXPECT_EQ(w->sprVNot()->value(frmBRein::VN_FLATARMAL, cut), QStringLiteral("4"));
    EXPECT_EQ(w->sprVNot()->value(frmBRein::VN_VAEGI, cut), QString());
    EXPECT_EQ(w->sprVNot()->value(frmBRein::VN_VAEGI, cut + 1), QStringLiteral("12,5"));
}

// The database choice is set before the window opens, so the locks are judged as the opening
// leaves them.
TEST_F(UsageUnitsWindow, RegisterDatabaseMakesTheWindowViewOnly)
{
    korvall::test::setShared(gGagnagrunnur, 0);
    frmBRein *w = opna({Line342(QStringLiteral("01"), QStringLiteral("01"))});
    ASSERT_NE(w, nullptr);
    // Row 2 of the unit grid is the open row, which takes input when the window can be edited, so
    // finding it locked shows that the whole grid is closed. For the other two grids the constant
    // serves only as a column number.
    for (SpreadGrid *g : {w->sprVNot(), w->sprBMat(), w->sprBSkod()})
        EXPECT_TRUE(g->isLocked(frmBRein::VN_FLATARMAL, 2)) << g->objectName().toStdString();
    EXPECT_TRUE(w->sprHaed()->isLocked(2, 1));
    for (const char *name : {"butAdg_1", "butAdg_2"})
        EXPECT_FALSE(b<QPushButton>(name)->isEnabled()) << name;
    // butAdg_3 closes the window, so it must keep working when nothing can be edited.
    EXPECT_TRUE(b<QPushButton>("butAdg_3")->isEnabled());
    // Closing writes nothing back with the register selected.
    server.clearLog();
    lokaMedKrossi(w);
    EXPECT_EQ(brein(), nullptr);
    // In the ordinary case closing sends 584 and then 290. Neither may go out here.
    EXPECT_TRUE(sent({584, 290}).isEmpty());
}

// The valuation method decides what page 2 does: B asks for garage data with 344, E for general
// data with 343, and H and M ask for nothing and show a message instead. It also decides which
// columns of page 1 are shown or take input.
TEST_F(UsageUnitsWindow, PagesLoadByTheMethod)
{
    const QString unit = Line342(QStringLiteral("01"), QStringLiteral("01"))
                             .set(15, QStringLiteral("25/03/2007")).set(16, QStringLiteral("4")).line();
    // A 343 line of a unit without inspection: "&&" at characters 35 and 36.
    const QString an343 = QStringLiteral("0101;1;0101;310;Íbúð;") + QString(29, u' ') + QStringLiteral("&&;");
    struct Case
    {
        const char *adferd;
        QString skodun;        // request of page 2, empty when none
        int boxStyle;          // -1: the plain box with the method's text
        bool bmatOpid;         // columns 22 and 23 of page 1 take input
    } cases[] = {
        {"B", QStringLiteral("344\t40\t") + kLykill, 0, false},
        {"E", QStringLiteral("343\t40\t") + kLykill, 64, false},
        {"H", QString(), -1, true},
        {"M", QString(), -1, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.adferd);
        // The building part's window is unloaded along with this one, so the next opening starts
        // afresh with the new method. The deferred deletes are sent at once so that no old window
        // is found in its place.
        frmSBygg::unloadWindow();
        frmBRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmBRein *w = opna({}, QString::fromLatin1(k.adferd));
        ASSERT_NE(w, nullptr);
        // The inspection date column is hidden for every method here but H.
        EXPECT_EQ(w->sprBMat()->isColHidden(frmBRein::BM_SKODDAGS), QLatin1String(k.adferd) != QLatin1String("H"));

        server.clearLog();
        // The window was opened without units, so the row expected on page 1 can only come from
        // this new reply. The log is cleared first, so the 342 counted below belongs to the page
        // and not to the opening.
        server.on(342, kLykill).reply({unit}).once();
        sida(1);
        EXPECT_EQ(sent({342}), QStringList{QStringLiteral("342\t40\t") + kLykill});
        EXPECT_EQ(w->HelpContextID(), 56);
        SpreadGrid *m = w->sprBMat();
        EXPECT_EQ(m->maxRows(), 2);
        EXPECT_EQ(m->value(frmBRein::BM_BSTIDAGS, 1), QStringLiteral("03252007"));
        EXPECT_EQ(m->value(frmBRein::BM_BSTI, 1), QStringLiteral("4"));
        EXPECT_EQ(!m->isLocked(frmBRein::BM_AFSKAR, 1), k.bmatOpid);
        EXPECT_EQ(!m->isLocked(frmBRein::BM_MATSLEIDR, 1), k.bmatOpid);

        boxes->clear();
        server.clearLog();
        if (!k.skodun.isEmpty()) {
            // Refused first, then a unit without inspection data.
            server.on(k.skodun.startsWith(QLatin1String("344")) ? 344 : 343, kLykill).result(100).sql(100).once();
            // Going by way of page 0 makes the move to page 2 a real change of page, and it is the
            // change that sends the request. The same detour below brings the second request,
            // which shows that a refused load is tried again.
            sida(0);
            sida(2);
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, QStringLiteral("Færsla fannst ekki. SQL-villa:=100     "));
            EXPECT_EQ(boxes->last().style, k.boxStyle);
            // After a refusal only the open row is left; the good reply below gives two rows, the
            // unit and the open one.
            EXPECT_EQ(w->sprBSkod()->maxRows(), 1);
            const QString line = k.skodun.startsWith(QLatin1String("344"))
                                     ? QStringLiteral("0101;1;0101;330;Bílskúr;&&;")
                                     : an343;
            server.on(k.skodun.startsWith(QLatin1String("344")) ? 344 : 343, kLykill).reply({line}).once();
            sida(0);
            sida(2);
            EXPECT_EQ(sent({343, 344}), (QStringList{k.skodun, k.skodun}));
            EXPECT_TRUE(w->sprBSkod()->isVisible());
            EXPECT_EQ(w->sprBSkod()->maxRows(), 2);
            EXPECT_EQ(w->sprBSkod()->text(5, 1), k.skodun.startsWith(QLatin1String("344")) ? QStringLiteral("Bílskúr")
                                                                                          : QStringLiteral("Íbúð"));
            // The "&&" in the reply keeps column 6 empty, though the unit itself and its
            // description still appear.
            EXPECT_EQ(w->sprBSkod()->text(6, 1), QString());
        } else {
            // With H or M the grid stays hidden and the server is not asked, so the message is the
            // only answer the user gets.
            sida(2);
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().style, -1);
            EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Engin vélmatsgögn fyrir matsaðferð = ")
                                                      + QLatin1String(k.adferd) + QLatin1Char(':')));
            EXPECT_FALSE(w->sprBSkod()->isVisible());
            EXPECT_TRUE(sent({343, 344}).isEmpty());
        }
    }
}

// The rows are not sorted by floor: 01, 01, 02, 01 gives 15, 7 and 1.5 as three separate floors,
// with 23.5 in the total row.
TEST_F(UsageUnitsWindow, FloorsFollowTheRunsOfFloorCodesAndGrowPastTwenty)
{
    frmBRein *w = opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("10")),
                        Line342(QStringLiteral("01"), QStringLiteral("02")).staerd(QStringLiteral("5")),
                        Line342(QStringLiteral("02"), QStringLiteral("01")).staerd(QStringLiteral("7")),
                        Line342(QStringLiteral("01"), QStringLiteral("03")).staerd(QStringLiteral("1.5"))});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(haedir(), (QStringList{QStringLiteral("01|15,0|0,0|0,0"), QStringLiteral("02|7,0|0,0|0,0"),
                                     QStringLiteral("01|1,5|0,0|0,0"), QStringLiteral(" =|23,5|0,0|0,0")}));

    // The floor code alternates between 02 and 01, so no two neighbouring units share a floor and
    // 25 units make 25 floors. With the total row the grid needs 26 rows.
    QList<Line342> many;
    for (int i = 0; i < 25; ++i)
        many << Line342(QStringLiteral("%1").arg(i % 2 ? 1 : 2, 2, 10, QLatin1Char('0')), QStringLiteral("01"))
                    .staerd(QStringLiteral("1"));
    w = opna(many);
    EXPECT_EQ(haedir().size(), 26);
    EXPECT_EQ(haedir().last(), QStringLiteral(" =|25,0|0,0|0,0"));
}

TEST_F(UsageUnitsWindow, UnitTotalCheckListsEachExcessInTheErrorList)
{
    // Gross figures of the part: area 210.5, volume 640, outer walls as the window shows.
    frmBRein *w = opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"))});
    ASSERT_NE(w, nullptr);
    sida(3);
    press("butAdg_1");
    // When no sum is too large the check says so in a box and does not create the error window.
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Einingasummur í lagi")});
    EXPECT_EQ(boxes->last().style, 0);
    EXPECT_EQ(frmVilla::loaded(), nullptr);

    SpreadGrid *g = w->sprVNot();
    // Each figure is set one whole unit or more above its gross figure: 211,9 against 210,5
    // compares as 211 against 210, and 641 stands against 640. With a smaller excess, such as
    // 210,9, the check would still pass.
    g->setText(frmBRein::VN_FLATARMAL, 1, QStringLiteral("211,9"));
    g->setText(frmBRein::VN_RUMMAL, 1, QStringLiteral("641"));
    g->setText(frmBRein::VN_UTVEGGIR, 1, QStringLiteral("99999"));
    boxes->clear();
    press("butAdg_1");
    EXPECT_EQ(boxes->count(), 0);
    frmVilla *v = frmVilla::loaded();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Villulisti"));
    QListWidget *listi = v->Lstvilla();
    // The lines come in the order of the check: volume, area, outer walls.
    ASSERT_EQ(listi->count(), 3);
    // The gross outer wall figure is only read to explain a failure. The third line is compared by
    // its beginning alone, so the test does not depend on that figure.
    const QString utveggir = frmSBygg::loaded()->findChild<QLineEdit *>(QStringLiteral("txtFUtvm2"))->displayText();
    EXPECT_EQ(listi->item(0)->text(), QStringLiteral("Einingarúmmál 641 stærra en brúttórúmmál 640"));
    EXPECT_EQ(listi->item(1)->text(), QStringLiteral("Einingaflatarmál 211,9 stærra en brúttóflatarmál 210,5"));
    EXPECT_TRUE(listi->item(2)->text().startsWith(QStringLiteral("Einingaútveggjaflatarmál 99999 stærra en brúttóútveggjaflatarmál ")))
        << listi->item(2)->text().toStdString() << " / " << utveggir.toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v->lykill(i), QStringLiteral("V%1").arg(i + 1));
        EXPECT_EQ(listi->item(i)->foreground().color(), QColor(Qt::red));
        EXPECT_FALSE(listi->item(i)->font().bold());
    }
    // A second run adds below, the keys going on from the count.
    press("butAdg_1");
    // The list is not emptied between runs, so the three new lines take the keys V4 to V6 and no
    // key is used twice.
    ASSERT_EQ(listi->count(), 6);
    EXPECT_EQ(v->lykill(3), QStringLiteral("V4"));
}

// Closing first sends 584 to update the areas and then 290 to read the building part again. If 584
// is refused, 290 is left out and a message appears, but the window still closes.
TEST_F(UsageUnitsWindow, ClosingBringsThePartsAreasUpToDate)
{
    struct Case
    {
        const char *name;
        int result;
        QStringList after;   // 584 and 290 sent on closing
        QStringList boxes;
    } cases[] = {
        {"584 taken", 0,
         {QStringLiteral("584\t0\t100200;01;"), QStringLiteral("290\t1\t100200;01;")}, {}},
        {"584 refused", 100, {QStringLiteral("584\t0\t100200;01;")},
         {QStringLiteral("Tókst ekki að uppfæra flatarmál. SQL-villa:=100     ")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        frmBRein *w = opna({Line342(QStringLiteral("01"), QStringLiteral("01"))});
        ASSERT_NE(w, nullptr);
        // Answers left from the opening are dropped, so that only those set up below can reply
        // while the window closes.
        clearAnswers();
        // The refusal holds for one request with exactly this key. The general answer to 584 set
        // up after it serves the first case, where nothing is refused.
        if (k.result != 0)
            server.on(584, QStringLiteral("100200;01;")).result(k.result).sql(k.result).once();
        server.on(584);
        server.on(594).prefix().reply({QStringLiteral("0")});
        serve(buildingpart::Reply290().set(49, QStringLiteral("E")));
        server.clearLog();
        boxes->clear();
        sida(3);
        press("butAdg_3");
        // The button only schedules the deletion, so it is carried out here before brein() is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(brein(), nullptr);
        EXPECT_EQ(sent({584, 290}), k.after);
        EXPECT_EQ(boxes->texts(), k.boxes);
        if (!k.boxes.isEmpty()) {
            EXPECT_EQ(boxes->last().style, 16);
        }
    }
}

} // namespace

// The header takes the building part's description as that window shows it: its
// lists' chosen texts (cut to twenty characters) and its fields as shown.
TEST_F(UsageUnitsWindow, HeaderShowsTheBuildingPartsDescriptionAsItsWindowShowsIt)
{
    ASSERT_NE(opna({Line342(QStringLiteral("01"), QStringLiteral("01")).staerd(QStringLiteral("10"))}), nullptr);
    frmSBygg *bygging = frmSBygg::loaded();
    ASSERT_NE(bygging, nullptr);
    // The lambda reads a field the way the header is expected to copy it. A name that is missing,
    // or that belongs to some other kind of widget, fails the test with that name and gives an
    // empty text.
    auto shown = [bygging](const char *name) {
        QWidget *w = bygging->findChild<QWidget *>(QLatin1String(name));
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText().left(20);
        if (auto *edit = qobject_cast<korvall::InputEdit *>(w))
            return edit->displayedText();
        ADD_FAILURE() << name;
        return QString();
    };
    // Each header field is checked against the building part's window and against a fixed text.
    // The first check alone would also pass if both windows showed nothing.
    const struct
    {
        const char *header;
        const char *building;
        const char *text;
    } fields[] = {{"txtPAfst", "cmbAfst", "2: Miðja/Parh."},       {"txtPEfnu", "cmbEfnu", "1: Steinsteypa"},
                  {"txtPByggar", "txtPByggar", "1987"},            {"txtPFjHaed", "txtIFjhaed", "2"},
                  {"txtPTegmat", "cmbTegmat", "E: Einbýlishús"}, {"txtPBstig", "cmbBstig", "7: Fullgert"}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.header);
        auto *header = b<QLineEdit>(f.header);
        ASSERT_NE(header, nullptr);
        // A formatting field may show something other than its stored text, so the shown form is
        // asked for where the widget has one; a plain line edit has only its text.
        const QString text = qobject_cast<korvall::InputEdit *>(header)
            ? qobject_cast<korvall::InputEdit *>(header)->displayedText()
            : header->text();
        EXPECT_EQ(text, shown(f.building));
        EXPECT_EQ(text, QString::fromUtf8(f.text));
    }
}
