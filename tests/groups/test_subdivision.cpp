// The subdivision window's grid as a user drives it: a new row past the last one,
// the name and point dialogs over the rows' records, the remaining area, Alt+D and
// the characters the place and plot cells take.
#include "subdivisionfixture.h"

#include "frmnotk.h"
#include "frmstofnalodir2.h"
#include "mathead.h"
#include "nyjarlodir.h"
#include "spreadgrid.h"
#include "whenmodal.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using korvall::land::clsHeiti;
using korvall::land::clsHnit;
using korvall::land::gHeitiSafn;
using korvall::land::gHnitSafn;
using korvall::land::safnLykill;
using subdivision::SubdivisionWindow;

namespace {

std::string lines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

const QString kAdvanceQuestion = QStringLiteral("Heiti landeignar hefur ekki verið stillt. Fara samt í næstu línu?");

} // namespace

TEST_F(SubdivisionWindow, SubdivisionAdvancePastTheLastRowByTabAndByDown)
{
    const struct
    {
        const char *name;
        int key;
        bool named;
        int answer; // to the question of an unnamed row; 0 none asked
        int rows;
    } cases[] = {
        {"Tab, named", Qt::Key_Tab, true, 0, 4},
        {"Down, named", Qt::Key_Down, true, 0, 4},
        {"Tab, unnamed, Yes", Qt::Key_Tab, false, 6, 4},
        {"Down, unnamed, No", Qt::Key_Down, false, 7, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        boxes->clear();
        typeCell(3, 3, QStringLiteral("9100-01"));
        grid()->setText(12, 3, QStringLiteral("Nei"));
        if (c.named)
            clickCell(4, 3);
        if (c.answer)
            boxes->answer(c.answer);
        grid()->setActiveCell(c.key == Qt::Key_Tab ? 13 : 7, 3);
        key(c.key);
        EXPECT_EQ(messages(), c.answer ? QStringList{kAdvanceQuestion} : QStringList());
        ASSERT_EQ(grid()->maxRows(), c.rows);
        if (c.rows == 4) {
            // Place, usage, type, unit and fee decision carried over; the rest empty.
            EXPECT_EQ(row(4), QStringList({"", "", "9100-01", "", "15", "L: Lóð", "", "m²", "", "", "", "Nei", "", ""}));
            EXPECT_EQ(grid()->activeRow(), 4);
            EXPECT_EQ(grid()->activeCol(), 3);
        }
        // Down on another row than the last only moves.
        grid()->setActiveCell(7, 2);
        key(Qt::Key_Down);
        EXPECT_EQ(grid()->maxRows(), c.rows);
        window.reset();
    }
}

TEST_F(SubdivisionWindow, SubdivisionNamesStartFromTheOriginAndCopyTheRowAbove)
{
    server.on(852, QStringLiteral("9100;01;"))
        .reply({QStringLiteral("7;41;1;Innvíkurbraut;II;;0;Innvíkurbraut;Innvíkurbraut;Innvíkurbrautar;Innvíkurbr;"),
                QStringLiteral("&&&")});
    const struct
    {
        const char *above;    // house number given in row 3
        const char *proposed; // what row 4's dialog opens with
    } cases[] = {{"7", "9"}, {"12", "14"}, {"7a", ""}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.above);
        open();
        QList<clsHeiti> seen;
        naming = [&](clsHeiti &h) {
            seen << h;
            if (seen.size() == 1) {
                h.setHusnumer(QString::fromUtf8(c.above));
                h.setAukanumer(QStringLiteral("b"));
                h.setThNr(QStringLiteral("30107"));
                h.setLysing(QStringLiteral("vestur"));
            }
        };
        typeCell(3, 3, QStringLiteral("9100-01"));
        clickCell(4, 3);
        ASSERT_EQ(seen.size(), 1);
        // The first record: the origin's street as the parcel form has it chosen.
        EXPECT_EQ(seen[0].heiti(), "Innvíkurbraut");
        EXPECT_EQ(seen[0].numok(), "1");
        EXPECT_EQ(seen[0].Gata(), "41");
        EXPECT_EQ(seen[0].Romv(), "II");
        EXPECT_EQ(seen[0].lysing(), "NÝ");
        EXPECT_EQ(grid()->value(4, 3), "Innvíkurbraut " + QString::fromUtf8(c.above) + "b vestur");
        EXPECT_EQ(grid()->text(9, 3), "30107") << "the proposed plot number fills an empty cell";
        EXPECT_EQ(grid()->activeCol(), 5);
        EXPECT_TRUE(window->findChild<QLabel *>("lblnotkun")->isVisible());

        grid()->setActiveCell(13, 3);
        key(Qt::Key_Tab);
        clickCell(4, 4);
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[1].heiti(), "Innvíkurbraut");
        EXPECT_EQ(seen[1].Gata(), "41");
        EXPECT_EQ(seen[1].Romv(), "II");
        EXPECT_EQ(seen[1].numok(), "1");
        EXPECT_EQ(seen[1].Husnumer(), QString::fromUtf8(c.proposed));
        EXPECT_EQ(seen[1].aukanumer(), "");
        EXPECT_EQ(seen[1].lysing(), "NÝ");
        EXPECT_FALSE(window->MaLoka());
        window.reset();
        gHeitiSafn().clear();
    }

    // A first row in another place gets the origin's name but no street.
    open();
    QList<clsHeiti> seen;
    naming = [&](clsHeiti &h) { seen << h; };
    typeCell(3, 3, QStringLiteral("9100-02"));
    clickCell(4, 3);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].heiti(), "Innvíkurbraut");
    EXPECT_EQ(seen[0].Gata(), "");
}

TEST_F(SubdivisionWindow, SubdivisionCancelledFirstNameDropsOnlyThatRowsRecord)
{
    open();
    typeCell(3, 3, QStringLiteral("9100-01"));
    boxes->answer(6);
    grid()->setActiveCell(13, 3);
    key(Qt::Key_Tab);
    ASSERT_EQ(grid()->maxRows(), 4);
    clickCell(4, 4);
    ASSERT_TRUE(window->ErHeitiTil(4));
    const QString named = grid()->value(4, 4);

    // The first new row's dialog cancelled on its new record.
    naming = [](clsHeiti &h) { h.setLysing(korvall::land::kHaettVidHeiti); };
    clickCell(4, 3);
    EXPECT_FALSE(window->ErHeitiTil(3));
    EXPECT_TRUE(window->ErHeitiTil(4)) << "the other row keeps the name its cell shows";
    EXPECT_EQ(grid()->value(4, 4), named);
    EXPECT_EQ(grid()->value(4, 3), "");

    // The last record cancelled leaves none.
    gHeitiSafn().erase(safnLykill(4));
    clickCell(4, 4);
    EXPECT_TRUE(gHeitiSafn().empty());
}

TEST_F(SubdivisionWindow, SubdivisionPointsNeedANameNumberAndStartFromTheOrigin)
{
    open();
    clickCell(11, 3);
    EXPECT_EQ(messages(), QStringList{"Ekki er hægt að skrá staðfang fyrr en heitinúmer hefur verið stofnað"});
    EXPECT_EQ(pointsOpened, 0);
    EXPECT_TRUE(gHnitSafn().empty());
    EXPECT_TRUE(window->MaLoka());

    // Three named rows.
    grid()->setMaxRows(5);
    for (int r = 3; r <= 5; ++r)
        grid()->setText(2, r, QStringLiteral("530010") + QString::number(r - 2));
    QList<clsHnit> seen;
    pointing = [&](clsHnit &h) { seen << h; };
    clickCell(11, 3);
    clickCell(11, 5);
    ASSERT_EQ(seen.size(), 2);
    // The first new row: the origin's first point, taken over.
    EXPECT_EQ(seen[0].xHnit(), "355120,4");
    EXPECT_EQ(seen[0].yHnit(), "401230,8");
    EXPECT_EQ(seen[0].TegundHnits(), 1);
    EXPECT_EQ(seen[0].athugasemd(), "miðja hússins");
    EXPECT_EQ(seen[0].stadsetnr(), "0");
    EXPECT_TRUE(seen[0].sjalfgefid());
    // Row 5 after row 4 without a point: none.
    EXPECT_EQ(seen[1].xHnit(), "");
    EXPECT_FALSE(seen[1].sjalfgefid());
    EXPECT_FALSE(window->MaLoka());

    // Row 4 copies row 3; a point of its own turns its button light green.
    pointing = [&](clsHnit &h) {
        seen << h;
        h.setXHnit(QStringLiteral("355200,5"));
        h.setSjalfgefid(false);
    };
    clickCell(11, 4);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[2].xHnit(), "355120,4");
    EXPECT_TRUE(seen[2].sjalfgefid());
    EXPECT_EQ(grid()->foreColor(11, 4), QColor(0x80, 0xff, 0x80));
    EXPECT_NE(grid()->foreColor(11, 3), QColor(0x80, 0xff, 0x80));
}

TEST_F(SubdivisionWindow, SubdivisionRemainingAreaAndItsWarning)
{
    const struct
    {
        const char *origin;
        bool hectares;
        const char *area1, *unit1, *area2, *unit2;
        const char *label;
        bool warned;
    } cases[] = {
        {"1000", false, "600", "m²", "0,05", "ha", "0", true},    // 1100 m²
        {"1000", false, "600", "m²", "0,04", "ha", "0 m²", true}, // exactly the origin
        {"1000", false, "600", "m²", "300", "m²", "100 m²", false},
        {"2,5", true, "6000", "m²", "1", "ha", "0,9 ha", false},
        {"2,5", true, "6000", "m²", "1,9", "ha", "0 ha", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        korvall::groups::StofnaLodirGogn g = subdivision::handOver(parcelForm.get());
        g.gStaerdLodar = QString::fromUtf8(c.origin);
        g.gLodarEining = c.hectares ? QStringLiteral("ha") : QStringLiteral("m²");
        open(g);
        grid()->setMaxRows(4);
        grid()->setText(8, 3, QString::fromUtf8(c.unit1));
        grid()->setText(8, 4, QString::fromUtf8(c.unit2));
        typeCell(7, 3, QString::fromUtf8(c.area1));
        boxes->clear();
        typeCell(7, 4, QString::fromUtf8(c.area2));
        EXPECT_EQ(window->findChild<QLabel *>("lblStaerd")->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(messages(), c.warned ? QStringList{"Stærð nýrra landeigna er umfram stærð upprunalandeignar"}
                                       : QStringList());
        if (c.warned) {
            EXPECT_EQ(boxes->last().title, "Athugasemd");
        }
        window.reset();
    }
}

TEST_F(SubdivisionWindow, SubdivisionAltDDeletesANewRowAndMovesTheLaterRecords)
{
    open();
    // Rows 3 to 6, each named with its own house number and row 6 with a point.
    int nr = 0;
    naming = [&](clsHeiti &h) { h.setHusnumer(QString::number(++nr)); };
    for (int r = 3; r <= 6; ++r) {
        typeCell(7, r, QStringLiteral("100"));
        clickCell(4, r);
        if (r < 6) {
            grid()->setActiveCell(13, r);
            key(Qt::Key_Tab);
        }
    }
    ASSERT_EQ(grid()->maxRows(), 6);
    gHnitSafn()[safnLykill(6)].setXHnit(QStringLiteral("1,5"));

    // Row 1, the earlier parcel and a created row are never deleted; No keeps the row.
    grid()->setText(1, 3, QStringLiteral("L300101"));
    boxes->clear();
    for (int r : {1, 2, 3}) {
        grid()->setActiveCell(5, r);
        key(Qt::Key_D, Qt::AltModifier);
    }
    EXPECT_TRUE(messages().isEmpty()) << lines(messages());
    grid()->setActiveCell(5, 4);
    boxes->answer(7);
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{"Viltu eyða þessari línu"});
    EXPECT_EQ(grid()->maxRows(), 6);

    boxes->answer(6);
    grid()->setActiveCell(5, 4);
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(grid()->maxRows(), 5) << "one row fewer";
    QStringList husnumer;
    for (int r = 3; r <= 5; ++r)
        husnumer << gHeitiSafn().at(safnLykill(r)).Husnumer();
    EXPECT_EQ(husnumer, QStringList({"1", "3", "4"}));
    EXPECT_EQ(gHeitiSafn().count(safnLykill(6)), 0u);
    EXPECT_EQ(gHnitSafn().count(safnLykill(6)), 0u);
    EXPECT_EQ(gHnitSafn().at(safnLykill(5)).xHnit(), "1,5");
    EXPECT_TRUE(grid()->value(4, 4).contains(" 3 ")) << grid()->value(4, 4).toStdString();
    EXPECT_EQ(window->findChild<QLabel *>("lblStaerd")->text(), "700 m²") << "three rows of 100 m² left";
}

TEST_F(SubdivisionWindow, SubdivisionPlaceAndPlotCellsKeepTheirCharacters)
{
    open();
    typeCell(3, 3, QStringLiteral("9a1;0-0x"));
    typeCell(9, 3, QStringLiteral("301;05"));
    EXPECT_EQ(grid()->text(3, 3), "910-0");
    EXPECT_EQ(grid()->text(9, 3), "30105");
    // Pasted text is cleaned the same way once it is taken in.
    grid()->setText(9, 3, QStringLiteral("30;1"));
    emit grid()->change(9, 3);
    EXPECT_EQ(grid()->text(9, 3), "301");
}

// The README's road types the area and then the plot number: Tab from the area passes
// the unit (carried over from the row above) to the plot number, and Shift+Tab from
// the plot number back to the area, so what is typed next lands in the cell meant.
TEST_F(SubdivisionWindow, SubdivisionTabFromTheAreaGoesToThePlotNumber)
{
    const struct
    {
        const char *name;
        int from;
        const char *typedFirst; // before the key; empty: the key on the cell alone
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {"area typed, Tab", 7, "600", Qt::NoModifier, 9},
        {"on the area, Tab", 7, "", Qt::NoModifier, 9},
        {"plot typed, Shift+Tab", 9, "30101", Qt::ShiftModifier, 7},
        {"on the plot, Shift+Tab", 9, "", Qt::ShiftModifier, 7},
        {"plot, Tab goes on", 9, "30101", Qt::NoModifier, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        QApplication::setActiveWindow(window.get());
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(c.from, 3);
        for (const char *ch = c.typedFirst; *ch; ++ch)
            QTest::keyClick(QApplication::focusWidget(), *ch);
        // Shift+Tab comes from the keyboard as Backtab.
        QTest::keyClick(QApplication::focusWidget(), c.modifiers ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
        QApplication::processEvents();
        // What the user types next, at once, lands where the key went.
        const QString next = c.to == 10 ? QStringLiteral("1") : c.to == 9 ? QStringLiteral("30102") : QStringLiteral("450");
        for (QChar ch : next)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid()->text(8, 3), "m²");
        EXPECT_EQ(grid()->value(c.to, 3), next);
        if (*c.typedFirst) {
            EXPECT_EQ(grid()->value(c.from, 3), QString::fromLatin1(c.typedFirst));
        }
        window.reset();
    }
}

// The grid's two "?" pickers, the usage code's and the place's, write the pick into the
// cell they were opened on and leave nothing behind them: neither the pick nor the cell
// it was for is there for another window's field to take.
TEST_F(SubdivisionWindow, SubdivisionPickersWriteTheirCellAndLeaveNoPickBehind)
{
    server.on(170, "0;99;").reply({"015Íbúðarhúsalóð         ", "021Sumarhúsalóð          "});
    server.on(167).reply({"9100;01;Innvík;", "9100;02;Ytri-Vík;", "1000;01;Kópavogur;"});
    const struct
    {
        const char *name;
        int col;
        const char *item; // the picker's line chosen
        const char *cell; // what the cell then holds
    } cases[] = {
        {"usage", 5, "021", "21"},
        {"place", 3, "9100-02", "9100-02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        korvall::test::WhenModal<frmNotk> picker([&](frmNotk &p) {
            const QList<QListWidgetItem *> found = p.lstNotk()->findItems(QString::fromUtf8(c.item), Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty());
            p.lstNotk()->setCurrentItem(found.first());
            p.confirmLine();
        });
        QApplication::setActiveWindow(window.get());
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(c.col, 3);
        QTest::keyClick(QApplication::focusWidget(), '?');
        QApplication::processEvents();
        ASSERT_EQ(picker.shown(), 1);
        EXPECT_EQ(grid()->text(c.col, 3), QString::fromUtf8(c.cell));
        EXPECT_TRUE(gVidtakandi.isNone()) << "the picker's target left named";
        EXPECT_EQ(gValidKodi, 0);
        EXPECT_EQ(gValidTexti, QString());
        EXPECT_EQ(gValidByggd, QString());
        // A later pick for no target writes nowhere in this grid.
        gVidtakandi.write(QStringLiteral("99"));
        EXPECT_EQ(grid()->text(c.col, 3), QString::fromUtf8(c.cell));
    }
}
