// Words typed into a closed cell of every grid of the usage-unit window that takes typing,
// on the Icelandic keyboard of a real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped
// elsewhere): each first letter the dead acute composes, each letter of a key of its own
// and a plain one. The line is stored as the same word typed as plain keys stores it, or
// the column's filter refuses the letter the same way; nothing is told about a wait.
#include "linesfixture.h"

#include "gridwords.h"

using korvall::test::WordCell;
using namespace usageunits;

namespace {

class UsageUnitsWords : public UsageUnitsLines
{
protected:
    void SetUp() override
    {
        UsageUnitsLines::SetUp();
        server.on(421).result(0);
        server.on(422).result(0);
        // The inspection page (method E): one unit inspected, one not; its lines stored.
        server.on(343).reply({"0101;1;;310;Íbúð;;;;;;15/06/2019;3;2B;12C;1+B;2;3A;2;12+B;021C;123+A;2;",
                              QString("0102;1;;310;Íbúð;").leftJustified(34, u' ') + "&&;"});
        server.on(587).result(0);
    }

    // The cell (col, row) of the page's grid, its text put back to before, no line
    // pending. The window opens on the page the first time.
    WordCell cell(const char *name, int page, int col, int row, const QString &before, Qt::Key leave = Qt::Key_Down)
    {
        WordCell c;
        c.name = name;
        c.leave = {Qt::Key_Tab, leave};
        c.ready = [this, page, col, row, before]() -> SpreadGrid * {
            frmBRein *w = brein();
            if (!w || page != m_page) {
                if (!opnaSidu(page))
                    return nullptr;
                m_page = page;
                w = brein();
            }
            SpreadGrid *g = page == 0 ? w->sprVNot() : page == 1 ? w->sprBMat() : w->sprBSkod();
            g->setText(col, row, before);
            gLinaBreytt = 0;
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(col, row);
            settle();
            SkrifaStodulinu(QString());
            return g;
        };
        return c;
    }

    // A text cell and each filtered or masked cell of every grid of the window that takes
    // typing.
    std::vector<WordCell> cells()
    {
        return {
            cell("the lines: a remark", 0, frmBRein::VN_ATHS, 1, QString()),
            cell("the lines: the usage code", 0, frmBRein::VN_NOTKUN, 1, QStringLiteral("310")),
            cell("the valuation data: the building stage", 1, frmBRein::BM_BSTI, 1, QString()),
            cell("the valuation data: the usage text", 1, frmBRein::BM_NOTTEXTI, 1, QStringLiteral("Íbúð")),
            cell("the inspections: the windows' grade and state (a mask)", 2, 8, 1, QStringLiteral("2B")),
            cell("the inspections: the wiring's grade (a mask)", 2, 17, 1, QStringLiteral("2")),
        };
    }

    int m_page = -1;
};

} // namespace

TEST_F(UsageUnitsWords, EveryGridTakesAWordAsTypedOnTheDisplay)
{
    korvall::test::expectEachWordLands(server, cells(), true);
}

// The same words with each letter a dead key composes committed by the input method, as
// the input method hands it to the program at once: typed as its key, through the
// column's filter and mask ("Á" in a building stage is refused as the key is).
TEST_F(UsageUnitsWords, EveryGridTakesACommittedLetterAsItsKey)
{
    korvall::test::expectEachWordLands(server, cells(), false);
}
