// Words typed into a closed cell of the new-parcel grid (the groups' grid that takes
// typing) on the Icelandic keyboard of a real X display (QT_QPA_PLATFORM=xcb, under Xvfb;
// skipped elsewhere): each first letter the dead acute composes, each letter of a key of
// its own and a plain one. The cell holds what the same word typed as plain keys leaves
// there, or the column's filter refuses the letter the same way; nothing is told about a
// wait.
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

} // namespace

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
