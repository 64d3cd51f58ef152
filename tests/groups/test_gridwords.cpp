// Words typed into a closed cell of the groups' grids that take typing (the new parcels of
// a subdivision, the parcels of a merger) on the Icelandic keyboard of a real X display
// (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere) and as the input method commits its
// composed letters: each first letter the dead acute composes, each letter of a key of its
// own and a plain one. The cell holds what the same word typed as plain keys leaves there,
// or the column's filter refuses the letter the same way; nothing is told about a wait.
#include "parcelmergerfixture.h"
#include "subdivisionfixture.h"

#include "frmstofnalodir2.h"
#include "gridwords.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "stofnalodir.h"

#include <QApplication>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WordCell;
using subdivision::SubdivisionWindow;

namespace {

class SubdivisionWords : public SubdivisionWindow
{
protected:
    // The entry row's cell (col, 3), its text put back to before; the keys that leave it.
    WordCell cell(const char *name, int col, const QString &before, std::vector<Qt::Key> leave = {Qt::Key_Tab, Qt::Key_Up})
    {
        WordCell c;
        c.name = name;
        c.leave = std::move(leave);
        c.ready = [this, col, before]() -> SpreadGrid * {
            if (!window)
                open();
            SpreadGrid *g = grid();
            g->setText(col, 3, before);
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(col, 3);
            QApplication::processEvents();
            SkrifaStodulinu(QString());
            boxes->clear();
            return g;
        };
        return c;
    }

    // Each kind of cell the entry row takes typing in.
    std::vector<WordCell> cells()
    {
        namespace L = korvall::groups::Lodir;
        return {
            cell("the place", L::Svfnb, QString()),
            cell("the usage code", L::Notkun, QStringLiteral("15")),
            cell("the plot number", L::Lodnr, QString()),
            // The row's last cell: Tab there goes on to a new row.
            cell("the fee decision's explanation", L::Skyring, QString(), {Qt::Key_Up}),
        };
    }
};

// The merger's grid: two parcels as the picker leaves them, the number, name and area of
// each typed over.
class MergerWords : public samruni::ParcelMergerTest
{
protected:
    std::vector<WordCell> cells()
    {
        enum { Landnr = 2, Heiti = 3, Staerd = 4 };
        auto merged = [this]() -> SpreadGrid * {
            if (!window)
                setjaRadir({samruni::rad("123456"), samruni::rad("654321")});
            window->activateWindow();
            return grid();
        };
        using korvall::test::gridCell;
        return {
            gridCell("the merger: a parcel's number", merged, Landnr, 1, QStringLiteral("L123456"), Qt::Key_Down),
            gridCell("the merger: a parcel's name", merged, Heiti, 2, QStringLiteral("Holt 654321")),
            gridCell("the merger: a parcel's area (a number)", merged, Staerd, 2, QStringLiteral("100")),
        };
    }
};

} // namespace

TEST_F(MergerWords, TheMergerGridTakesAWordAsTypedOnTheDisplay)
{
    korvall::test::expectEachWordLands(server, cells(), true);
}

TEST_F(MergerWords, TheMergerGridTakesACommittedLetterAsItsKey)
{
    korvall::test::expectEachWordLands(server, cells(), false);
}

TEST_F(SubdivisionWords, TheNewParcelGridTakesAWordAsTypedOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    korvall::test::GridWords words(server, keys.get());
    words.expectEachLandsAsTyped(cells());
}

// The same words with each letter a dead key composes committed by the input method, as
// the input method hands it to the program at once: typed as its key.
TEST_F(SubdivisionWords, TheNewParcelGridTakesACommittedLetterAsItsKey)
{
    korvall::test::GridWords words(server, nullptr);
    words.expectEachLandsAsTyped(cells());
}
