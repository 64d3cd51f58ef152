// The history of a property (536) in frmFasteignSaga, opened as the cards and the
// all-properties window open it: the rows, the highlighted states, the margins kept on
// resize, and Enter and Escape closing it.
#include "fasteignagluggar.h"
#include "fasteignasaga.h"
#include "frmfasteignsaga.h"
#include "propertyfixture.h"
#include "spreadgrid.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace fp = korvall::properties;

namespace {

// Each row of a grid as its cells joined by "|", "*" in front of a highlighted one.
QStringList gridRows(const SpreadGrid &g)
{
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    QStringList rows;
    for (int r = 1; r <= g.maxRows(); ++r) {
        QStringList cells;
        bool allLit = true, anyLit = false;
        for (int c = 1; c <= g.maxCols(); ++c) {
            cells << g.text(c, r);
            const bool lit = g.backColor(c, r) == info;
            allLit = allLit && lit;
            anyLit = anyLit || lit;
        }
        EXPECT_EQ(allLit, anyLit) << "row " << r << " lit in part";
        rows << (allLit ? "*" : "") + cells.join(u'|');
    }
    return rows;
}

using PropertyHistory = eignir::Properties;

} // namespace

TEST(PropertyHistoryLines, FieldsAndHighlightOfAReplyLine)
{
    const struct
    {
        const char *line;
        const char *cells;
        bool lit;
    } cases[] = {
        {"S;100210;5000210;1110;Einbýlishús;12.05.1998;1;010001;0;Stofnuð;12.05.1998;Ný eign;jonas;",
         "S|100210|5000210|1110|Einbýlishús|12.05.1998|1|010001|0|Stofnuð|12.05.1998|Ný eign|jonas", true},
        {" V ; 100210 ;5000210;;;;;;;;;; gudrun ;", "V|100210|5000210||||||||||gudrun", true},
        {"B;100210;5000210;", "B|100210|5000210||||||||||", false},
        {"s;1;2;3;4;5;6;7;8;9;10;11;12;13;14;", "s|1|2|3|4|5|6|7|8|9|10|11|12", false},
        {"SV;;", "SV||||||||||||", false},
        {"", "||||||||||||", false},
    };
    for (const auto &c : cases) {
        const fp::Sogulina s = fp::lesaSogulinu(QString::fromUtf8(c.line));
        EXPECT_EQ(s.reitir.join(u'|'), QString::fromUtf8(c.cells)) << c.line;
        EXPECT_EQ(s.merkt, c.lit) << c.line;
    }
}

// The history as a card opens it: the caption with the number as shown, a row a line up
// to the end mark, "S" and "V" rows highlighted across the row, short lines left empty
// at the end; an empty, a failed and an unanswered request leave the grid empty.
TEST_F(PropertyHistory, HistoryRowsFromTheReply)
{
    const struct
    {
        const char *name;
        QStringList reply;
        int result;
        QStringList rows;
    } cases[] = {
        {"three states",
         {"S;100210;5000210;1110;Einbýlishús;12.05.1998;1;010001;0;Stofnuð;12.05.1998;Ný;jonas;",
          "B;100210;5000210;1110;Einbýlishús;03.02.2004;1;010001;0;Merking;03.02.2004;Breytt merking;gudrun;x;",
          "V;100210;5000210;1110;Einbýlishús;03.02.2004;1;010001;", "&&&&", "S;eftir;lokin;"},
         0,
         {"*S|100210|5000210|1110|Einbýlishús|12.05.1998|1|010001|0|Stofnuð|12.05.1998|Ný|jonas",
          "B|100210|5000210|1110|Einbýlishús|03.02.2004|1|010001|0|Merking|03.02.2004|Breytt merking|gudrun",
          "*V|100210|5000210|1110|Einbýlishús|03.02.2004|1|010001|||||"}},
        {"no end mark", {"E;100210;"}, 0, {"E|100210|||||||||||"}},
        {"empty", {"&&&&;"}, 0, {}},
        {"failed", {"S;100210;"}, 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(536, "2301490;").result(c.result).reply(c.reply);
        server.clearLog();
        QStringList shown;
        QString caption;
        WhenModal<frmFasteignSaga> user([&](frmFasteignSaga &w) {
            caption = w.windowTitle();
            shown = gridRows(*w.sprFasteign());
            korvall::test::expectNothingCut(&w);
            QTest::mouseClick(w.cmdTilbaka(), Qt::LeftButton);
        });
        fp::SynaFasteignasogu(nullptr, "2301490", "F2301490");
        EXPECT_EQ(user.shown(), 1);
        EXPECT_EQ(caption, "Saga fasteignar F2301490");
        EXPECT_EQ(shown, c.rows);
        EXPECT_EQ(server.requestLines(), QStringList{"536\t0\t2301490;"});
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    }
}

// The grid keeps its distance to the right and bottom edges, and so does "Til baka".
TEST_F(PropertyHistory, HistoryKeepsItsMarginsOnResize)
{
    server.on(536, "2301490;").reply({"S;100210;", "&&&&"});
    WhenModal<frmFasteignSaga> user([&](frmFasteignSaga &w) {
        SpreadGrid *g = w.sprFasteign();
        QPushButton *b = w.cmdTilbaka();
        const QSize form = w.size(), grid = g->size();
        const QPoint button = b->pos();
        for (const QSize by : {QSize(160, 90), QSize(-200, -60)}) {
            w.resize(form + by);
            QApplication::processEvents();
            EXPECT_EQ(g->size(), grid + by);
            EXPECT_EQ(b->pos(), button + QPoint(by.width(), by.height()));
        }
        QTest::mouseClick(b, Qt::LeftButton);
    });
    fp::SynaFasteignasogu(nullptr, "2301490", "F2301490");
    EXPECT_EQ(user.shown(), 1);
}

// "Til baka" is the default and the cancel button: Enter and Escape close the window,
// from the grid too.
TEST_F(PropertyHistory, HistoryClosesOnEnterAndEscape)
{
    server.on(536, "2301490;").reply({"S;100210;", "B;100210;", "&&&&"});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        WhenModal<frmFasteignSaga> user([&](frmFasteignSaga &w) {
            EXPECT_TRUE(w.cmdTilbaka()->isDefault());
            w.sprFasteign()->setFocus();
            w.sprFasteign()->setActiveCell(2, 1);
            QTest::keyClick(w.sprFasteign(), key);
        });
        fp::SynaFasteignasogu(nullptr, "2301490", "F2301490");
        EXPECT_EQ(user.shown(), 1);
    }
}
