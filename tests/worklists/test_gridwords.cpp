// Words typed into a closed cell of the hub's grid, whose division numbers take typing
// in working mode: on the Icelandic keyboard of a real X display (QT_QPA_PLATFORM=xcb,
// under Xvfb; skipped elsewhere) and as the input method commits its composed letters.
// Each first letter the dead acute composes, each letter of a key of its own and a plain
// one is refused by the number's filter as the same letter typed as a key is; the row is
// left as plain keys leave it; nothing is told about a wait.
#include "hubfixture.h"

#include "frmvmhl.h"
#include "gridwords.h"
#include "hubrows.h"
#include "spreadgrid.h"

using korvall::SpreadGrid;
using korvall::test::WordCell;

namespace {

class HubWords : public hub::HubTest
{
protected:
    // The division number of each of the two parts, the hub opened in working mode.
    std::vector<WordCell> cells()
    {
        server.on(611).result(0);
        auto hubGrid = [this]() -> SpreadGrid * {
            if (!frmVMhl::loaded()) {
                hub::Part second;
                second.mhl = "02";
                open(hub::Hamur::Vinnu, {hub::Part(), second});
            }
            frmVMhl *w = frmVMhl::loaded();
            if (!w)
                return nullptr;
            w->activateWindow();
            return w->sprVMhl();
        };
        namespace G = korvall::worklists::HubCol;
        return {
            korvall::test::gridCell("the first part's division number", hubGrid, G::Skiptitala, 1, QString(),
                                    Qt::Key_Down),
            korvall::test::gridCell("the second part's division number", hubGrid, G::Skiptitala, 2,
                                    QStringLiteral("12"), Qt::Key_Up),
        };
    }
};

} // namespace

TEST_F(HubWords, TheDivisionNumbersTakeAWordAsTypedOnTheDisplay)
{
    korvall::test::expectEachWordLands(server, cells(), true);
}

TEST_F(HubWords, TheDivisionNumbersTakeACommittedLetterAsItsKey)
{
    korvall::test::expectEachWordLands(server, cells(), false);
}
