// Words typed into a closed cell of every grid of the owners' windows that takes typing:
// the usage units of the link-record window, the entered shares of the division
// declaration and the settlement view's row below its links. On the Icelandic keyboard of a real X display (QT_QPA_PLATFORM=xcb, under
// Xvfb; skipped elsewhere) and as the input method commits its composed letters: each
// first letter the dead acute composes, each letter of a key of its own and a plain one.
// The cell holds what the same word typed as plain keys leaves there, the same requests
// go, or the column's filter refuses the letter the same way; nothing is told about a
// wait.
#include "declarationfixture.h"
#include "linkrecordfixture.h"

#include "frmtengi.h"
#include "frmuppgj.h"
#include "gridwords.h"
#include "spreadgrid.h"

#include <QTest>

using korvall::SpreadGrid;
using korvall::test::expectEachWordLands;
using korvall::test::gridCell;
using korvall::test::WordCell;

namespace {

class LinkRecordWords : public tengi::LinkRecordWindow
{
protected:
    // The usage units of the first link record: a one-letter closing mark, the unit's
    // mark, the share's name, a usage code (a number) and a text.
    std::vector<WordCell> cells()
    {
        auto units = [this]() -> SpreadGrid * {
            if (!window()) {
                serveParcel();
                if (!open() || !QTest::qWaitForWindowExposed(window()))
                    return nullptr;
            }
            return grid("sprBrein");
        };
        return {
            gridCell("the usage units: the closing mark", units, 1, 2, QStringLiteral("L")),
            gridCell("the usage units: the unit's mark", units, 2, 2, QStringLiteral("01-0101")),
            gridCell("the usage units: the share", units, 3, 2, QStringLiteral("010101")),
            gridCell("the usage units: the usage code", units, 4, 2, QStringLiteral("21")),
            gridCell("the usage units: the text", units, 5, 2, QStringLiteral("Geymsla")),
        };
    }
};

class DeclarationWords : public declaration::DeclarationWindow
{
protected:
    void SetUp() override
    {
        DeclarationWindow::SetUp();
        server.on(850).result(0);
        serve({"0", declaration::Eining().line(), declaration::onnur().line(), declaration::kEskA});
    }

    // Each entered share of the first unit: numbers, so each letter is refused.
    std::vector<WordCell> cells()
    {
        namespace ec = korvall::owners::EskCol;
        auto shares = [this]() -> SpreadGrid * {
            frmEignaskipting *w = frmEignaskipting::loaded();
            if (!w)
                w = opna();
            return w ? w->sprProsentur() : nullptr;
        };
        return {
            gridCell("the shares: of the part", shares, ec::InnslMhl, 1, QStringLiteral("60.50"), Qt::Key_Down),
            gridCell("the shares: of the land", shares, ec::InnslLod, 1, QStringLiteral("12.25"), Qt::Key_Down),
            gridCell("the shares: of the whole building", shares, ec::InnslHus, 1, QStringLiteral("0.25"),
                     Qt::Key_Down),
        };
    }
};

class SettlementViewWords : public uppgjor::SettlementTest
{
protected:
    // The view as its loader leaves it: two link rows locked, the row below them open;
    // its unit number, position and share typed there.
    std::vector<WordCell> cells()
    {
        auto links = []() -> SpreadGrid * {
            frmUppgj *w = frmUppgj::instance();
            SpreadGrid *g = w->sprSkoda();
            if (!w->isVisible()) {
                const QList<QStringList> rows{{"2301401", "01-0001", "412,5"}, {"2301402", "01-0002", "98,2"}};
                g->setMaxRows(int(rows.size()) + 1);
                for (int r = 1; r <= rows.size(); ++r)
                    for (int d = 1; d <= rows.at(r - 1).size(); ++d)
                        g->setText(d, r, rows.at(r - 1).at(d - 1));
                g->setBlockLocked(1, 1, g->maxCols(), int(rows.size()), true);
                w->show();
            }
            w->activateWindow();
            return g;
        };
        return {
            gridCell("the settlement view: a unit number", links, 1, 3, QString()),
            gridCell("the settlement view: a position", links, 2, 3, QString()),
            gridCell("the settlement view: a share (a number)", links, 3, 3, QString()),
        };
    }
};

} // namespace

TEST_F(SettlementViewWords, TheOpenRowTakesAWordAsTypedOnTheDisplay)
{
    expectEachWordLands(server, cells(), true);
}

TEST_F(SettlementViewWords, TheOpenRowTakesACommittedLetterAsItsKey)
{
    expectEachWordLands(server, cells(), false);
}

TEST_F(LinkRecordWords, TheUsageUnitsTakeAWordAsTypedOnTheDisplay)
{
    expectEachWordLands(server, cells(), true);
}

TEST_F(LinkRecordWords, TheUsageUnitsTakeACommittedLetterAsItsKey)
{
    expectEachWordLands(server, cells(), false);
}

TEST_F(DeclarationWords, TheSharesTakeAWordAsTypedOnTheDisplay)
{
    expectEachWordLands(server, cells(), true);
}

TEST_F(DeclarationWords, TheSharesTakeACommittedLetterAsItsKey)
{
    expectEachWordLands(server, cells(), false);
}
