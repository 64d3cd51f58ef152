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
    // The entry row's cell (col, 3), its text put back to before.
    WordCell cell(const char *name, int col, const QString &before)
    {
        WordCell c;
        c.name = name;
        c.leave = Qt::Key_Up;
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
};

} // namespace

TEST_F(SubdivisionWords, TheNewParcelGridTakesAWordAsTypedOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    namespace L = korvall::groups::Lodir;
    const std::vector<WordCell> cells{
        cell("the place", L::Svfnb, QString()),
        cell("the usage code", L::Notkun, QStringLiteral("15")),
        cell("the plot number", L::Lodnr, QString()),
        cell("the fee decision's explanation", L::Skyring, QString()),
    };
    korvall::test::GridWords words(server, *keys);
    words.expectEachLandsAsTyped(cells);
}
