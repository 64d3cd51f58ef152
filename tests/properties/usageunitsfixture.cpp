/*
 * Builds the semicolon-separated reply lines of request 535, opens the usage-unit window on them
 * and plays the mouse on its grid. A test calls serve() first and open() second, since open()
 * reads the property before it shows the window. The mouse helpers and column() reach the grid
 * through the window that open() made, so they must not be called before it. The shared parcel
 * number is set for the length of each test and cleared afterwards.
 */
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmfasteignnotaein.h"
#include "sharedstate.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace notkun {

namespace {
// The last field gets its semicolon too: {"N", "11"} becomes "N;11;", and an empty last field
// still counts as a field.
QString joined(const QStringList &fields)
{
    return fields.join(QLatin1Char(';')) + QLatin1Char(';');
}
} // namespace

QString Haus::line() const
{
    return joined({"F", kFasteign, heiti, sveit, brunabotamat, "142,3", mat, lodarmat, thinglyst, "1110",
                   "Einbýlishús", merking, "x", heinum, "1", "F" + kFasteign});
}

QString N::line() const
{
    return joined({"N", numer, flatarmal, stadfang, notkun, lysing, heinum, merking});
}

QString M::line() const
{
    // Fields are told apart by position, so an empty stadfang still takes its place and notnum and
    // heinum stay where they are.
    return joined({"M", matseining, merking, "1110", lysing, "1998", "7", flatarmal, "m²", "8", "", "", stadfang,
                   notnum, heinum});
}

QStringList standardLines()
{
    // Each M line names its N line by number and follows it. The areas add up: 80.5 + 40 = 120.5
    // for unit 11, 30 + 0 = 30 for unit 12, and 0 for unit 13, which has no M lines. Keep the sums
    // when changing an area.
    return {Haus().line(),
            N{"11", "120.5", "Lyngás 3", "1110", "Íbúð", "5000190", "0101"}.line(),
            M{"2301491", "010101", "Íbúð", "80.5", "11", "5000190"}.line(),
            M{"2301492", "010102", "Bílskúr", "40", "11", "5000190"}.line(),
            N{"12", "30", "Lyngás 3a", "1310", "Geymslur", "5000191", "0102"}.line(),
            M{"2301493", "010201", "Geymsla", "30", "12", "5000191", "Lyngás 3a"}.line(),
            M{"2301494", "010202", "Skýli", "0", "12", "5000191"}.line(),
            N{"13", "0", "Lyngás 3", "1110", "Auð", "5000190", "0103"}.line()};
}

void UsageUnits::SetUp()
{
    Properties::SetUp();
    korvall::test::setShared(gLandnr, kLand);
}

void UsageUnits::TearDown()
{
    // The window goes first, while the parcel number and the base fixture it was opened under are
    // still in place.
    window.reset();
    korvall::test::setShared(gLandnr, QString());
    Properties::TearDown();
}

void UsageUnits::serve(const QStringList &lines)
{
    server.on(535, kFasteign + ";").reply(lines);
}

FrmFasteignNotaein *UsageUnits::open()
{
    // On a second call the new window is built before the old one is destroyed. After a failed
    // read the window stays here, unshown, although the caller gets null.
    window = std::make_unique<FrmFasteignNotaein>();
    window->fasteignnr = kFasteign;
    if (!window->saekjaGognin())
        return nullptr;
    window->show();
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    return window.get();
}

korvall::SpreadGrid *UsageUnits::grid() const
{
    return window->vaSpread2();
}

namespace {
QPoint at(korvall::SpreadGrid *g, int col, int row)
{
    return g->cellRect(col, row).center();
}
} // namespace

void UsageUnits::leftClick(int col, int row)
{
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(grid(), col, row));
}

void UsageUnits::doubleClick(int col, int row)
{
    // The plain click comes first, as from a real mouse, so the grid has had a click on the cell
    // before the double click.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(grid(), col, row));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(grid(), col, row));
}

void UsageUnits::doubleClickHead(int col)
{
    QHeaderView *head = grid()->horizontalHeader();
    // Grid columns count from 1 and header sections from 0, so column 3 is section 2. The point is
    // the middle of the section: one starting at 100 and 60 wide is hit at 130.
    const QPoint p(head->sectionViewportPosition(col - 1) + head->sectionSize(col - 1) / 2, head->height() / 2);
    QTest::mouseDClick(head->viewport(), Qt::LeftButton, {}, p);
}

void UsageUnits::rightPress(int col, int row)
{
    QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, at(grid(), col, row));
}

void UsageUnits::moveTo(int col, int row)
{
    QTest::mouseMove(grid()->viewport(), at(grid(), col, row));
}

void UsageUnits::rightRelease(int col, int row)
{
    QTest::mouseRelease(grid()->viewport(), Qt::RightButton, {}, at(grid(), col, row));
}

void UsageUnits::rightClick(int col, int row)
{
    rightPress(col, row);
    rightRelease(col, row);
}

QStringList UsageUnits::column(int c) const
{
    QStringList t;
    korvall::SpreadGrid *g = grid();
    for (int r = 1; r <= g->maxRows(); ++r) {
        QString cell = g->text(c, r);
        // Italics are marked before hiding, so a hidden italic "30" reads "/30/(h)". Hidden rows
        // keep their place: entry r - 1 is row r.
        if (g->isItalic(c, r))
            cell = '/' + cell + '/';
        if (g->isRowHidden(r))
            cell += "(h)";
        t << cell;
    }
    return t;
}

} // namespace notkun
