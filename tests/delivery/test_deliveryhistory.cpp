// A parcel's delivery history against the fake server, opened through its door as the
// land-parcel list's "Afhendingarlisti" opens it: the deliveries and the confirmations
// in their grids, the rows' heights, the caption, locked cells, and a failed request.
#include "deliveryfixture.h"

#include "deliverydoors.h"
#include "frmafhlst.h"
#include "spreadgrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>

using korvall::SpreadGrid;
using namespace afh;

namespace {

// Puts each entry on its own indented line, so a failed comparison prints the two lists under each
// other instead of as one long string. An empty list becomes just the line break and indent.
std::string text(const QStringList &l)
{
    return "\n  " + l.join(QStringLiteral("\n  ")).toStdString();
}

// Every row of the grid, its cells joined by "|".
QStringList rows(const SpreadGrid *g)
{
    // Columns and rows count from 1 here, and the column comes first in text(col, row). Empty
    // cells still give their bar, so a delivery without its last two fields ends in "||". A grid
    // with no rows gives an empty list.
    QStringList out;
    for (int row = 1; row <= g->maxRows(); ++row) {
        QStringList cells;
        for (int col = 1; col <= g->maxCols(); ++col)
            cells << g->text(col, row);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Stops at the first unlocked cell. A grid without rows passes, which the cases with an empty grid
// rely on.
bool allLocked(const SpreadGrid *g)
{
    for (int row = 1; row <= g->maxRows(); ++row)
        for (int col = 1; col <= g->maxCols(); ++col)
            if (!g->isLocked(col, row))
                return false;
    return true;
}

// Long enough to wrap to more than two normal row heights in the comment column; a shorter text
// would make the height test fail.
const QString kLong = QStringLiteral("Viðbygging við einbýlishús og bílskúr stækkaður til norðurs, teikningar "
                                     "samþykktar af byggingarfulltrúa og úttekt lokið án athugasemda");

// Opens the history through its door, never by constructing the window, and then reads it back
// through frmAfhlst::loaded(). One window serves successive calls, so a test that needs a fresh
// one must unload it first.
class DeliveryHistory : public DeliveryWindow
{
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. No event loop runs between tests,
        // so pending deferred deletes have to be sent by hand or the window could outlive its own
        // test.
        frmAfhlst::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeliveryWindow::TearDown();
    }
    // The list's "Afhendingarlisti" for the parcel.
    static void show(const QString &landnr, const QString &heiti)
    {
        korvall::delivery::doors().SaekjaAfhendingarsogu(landnr, heiti);
    }
};

} // namespace

// The window is not unloaded between the cases, so each case also shows that the rows of the one
// before are gone: "no history" follows a case with a confirmation and must still find both grids
// empty.
TEST_F(DeliveryHistory, DeliveriesAndConfirmationsFillTheirOwnGrids)
{
    const struct
    {
        const char *name;
        QString landnr, heiti;
        QStringList reply;
        // The letter before the first semicolon picks the grid: A goes to saga, S and X to stadf.
        // "A;2024.04.02\tDóra Demó\tLeiðrétting   ;" becomes "02.04.2024|Dóra Demó|Leiðrétting||":
        // the date is turned round, the trailing blanks are dropped and the two absent fields stay
        // empty.
        QStringList saga, stadf; // the grids' rows
        QString caption;
    } cases[] = {
        {"both, in reply order",
         "320100",
         "Hólmavegur 5",
         {"A;2024.03.01\tDóra Demó\tViðbygging\tBRE\tGróa Mælingadóttir;", "S;2024.03.05\tGróa Mælingadóttir\tStaðfest;",
          "A;2024.04.02\tDóra Demó\tLeiðrétting   ;", "X;2024.04.09\tGróa Mælingadóttir\tFrávísað;"},
         {"01.03.2024|Dóra Demó|Viðbygging|BRE|Gróa Mælingadóttir", "02.04.2024|Dóra Demó|Leiðrétting||"},
         {"05.03.2024|Gróa Mælingadóttir|Staðfest", "09.04.2024|Gróa Mælingadóttir|Frávísað"},
         "320100-Hólmavegur 5"},
        {"deliveries only", "123456", "Hóll", {"A;2023.11.20\tDóra Demó\tNý lóð\tNYL\t;"},
         {"20.11.2023|Dóra Demó|Ný lóð|NYL|"}, {}, "123456-Hóll"},
        {"confirmations only", "320100", "Hólmavegur 5", {"S;2023.12.01\tGróa Mælingadóttir\tStaðfest;"}, {},
         {"01.12.2023|Gróa Mælingadóttir|Staðfest"}, "320100-Hólmavegur 5"},
        {"no history", "320100", "Hólmavegur 5", {}, {}, {}, "320100-Hólmavegur 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(281, c.landnr + QStringLiteral(";")).reply(c.reply);
        server.clearLog();
        show(c.landnr, c.heiti);
        // Comparing the whole log shows that opening a history costs exactly one request.
        EXPECT_EQ(text(log()), text({"281\t40\t" + c.landnr + ";"}));
        // The window is expected even when the reply has no lines; only a failed request keeps it
        // from opening.
        frmAfhlst *w = frmAfhlst::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(text(rows(w->sprSaga())), text(c.saga));
        EXPECT_EQ(text(rows(w->sprStadf())), text(c.stadf));
        EXPECT_TRUE(allLocked(w->sprSaga()));
        EXPECT_TRUE(allLocked(w->sprStadf()));
    }
    frmAfhlst *w = frmAfhlst::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLabel *>("Label1")->text(), "Afhendingar");
    EXPECT_EQ(w->findChild<QLabel *>("Label2")->text(), "Staðfestingar");
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(DeliveryHistory, DeliveryRowIsAsTallAsItsCommentAndANewHistoryStartsAfresh)
{
    // The two rules match the same request. The first is used up by the first call, so the second
    // call gets the shorter history.
    server.on(281, QStringLiteral("320100;"))
        .reply({"A;2024.03.01\tDóra Demó\t" + kLong + "\tBRE\tGróa;", "A;2024.04.02\tDóra Demó\tStutt\tBRE\tGróa;",
                "S;2024.03.05\tGróa\t" + kLong + ";"})
        .once();
    server.on(281, QStringLiteral("320100;")).reply({"A;2024.05.01\tDóra Demó\tStutt;"});
    show(afh::kLandnr, afh::kHeiti);
    frmAfhlst *w = frmAfhlst::loaded();
    ASSERT_NE(w, nullptr);
    SpreadGrid *saga = w->sprSaga();
    // A delivery's text runs on into empty cells beside it; a confirmation's does not.
    EXPECT_TRUE(saga->cellOverflow());
    EXPECT_FALSE(w->sprStadf()->cellOverflow());
    const int normal = saga->verticalHeader()->defaultSectionSize();
    // rowHeight() is Qt's and counts rows from 0, while haedTexta takes the column and row counted
    // from 1: rowHeight(0) and haedTexta(saga, 3, 1) both concern the first delivery.
    EXPECT_GT(saga->rowHeight(0), 2 * normal);
    EXPECT_EQ(saga->rowHeight(0), frmAfhlst::haedTexta(saga, 3, 1));
    EXPECT_EQ(saga->rowHeight(1), normal);
    // Confirmations keep the grid's height.
    EXPECT_EQ(w->sprStadf()->rowHeight(0), w->sprStadf()->verticalHeader()->defaultSectionSize());

    // The next history replaces the rows whole: no cell and no height of the old one.
    show(afh::kLandnr, afh::kHeiti);
    // The same window must be reused, since saga, fetched before the second call, is read again
    // below.
    ASSERT_EQ(frmAfhlst::loaded(), w);
    EXPECT_EQ(text(rows(saga)), text({"01.05.2024|Dóra Demó|Stutt||"}));
    EXPECT_EQ(saga->rowHeight(0), normal);
    // The second reply has no S or X line, so the confirmation of the first history must disappear
    // too.
    EXPECT_EQ(w->sprStadf()->maxRows(), 0);
}

TEST_F(DeliveryHistory, CellsCannotBeTyped)
{
    server.on(281).reply({"A;2024.03.01\tDóra Demó\tViðbygging\tBRE\tGróa;", "S;2024.03.05\tGróa\tStaðfest;"});
    show(afh::kLandnr, afh::kHeiti);
    frmAfhlst *w = frmAfhlst::loaded();
    ASSERT_NE(w, nullptr);
    for (SpreadGrid *g : {w->sprSaga(), w->sprStadf()}) {
        SCOPED_TRACE(g->objectName().toStdString());
        // A snapshot of what the grid shows is compared with itself after the keys, so the test
        // depends on nothing but the keys changing nothing. Typing, Return and Delete are tried
        // because each could start or commit an edit, or empty the cell.
        const QStringList before = rows(g);
        g->setFocus();
        g->setActiveCell(2, 1);
        QTest::keyClicks(g, "xyz");
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(text(rows(g)), text(before));
    }
}

TEST_F(DeliveryHistory, FailedRequestShowsNothingAndLeavesAnOpenHistoryAsItWas)
{
    // This rule is not limited to one use, so parcel 320100 fails both times: first with no window
    // open, then with the history of 123456 on screen.
    server.on(281, QStringLiteral("320100;")).sql(-691);
    server.on(281, QStringLiteral("123456;")).reply({"A;2023.11.20\tDóra Demó\tNý lóð\tNYL\t;"});
    show(afh::kLandnr, afh::kHeiti);
    EXPECT_EQ(frmAfhlst::loaded(), nullptr);

    show(QStringLiteral("123456"), QStringLiteral("Hóll"));
    frmAfhlst *w = frmAfhlst::loaded();
    ASSERT_NE(w, nullptr);
    show(afh::kLandnr, afh::kHeiti);
    // The failure must leave the caption as well as the rows alone; a caption changed before the
    // reply was checked would show 320100 over the deliveries of 123456.
    EXPECT_EQ(frmAfhlst::loaded(), w);
    EXPECT_EQ(w->windowTitle(), "123456-Hóll");
    EXPECT_EQ(text(rows(w->sprSaga())), text({"20.11.2023|Dóra Demó|Ný lóð|NYL|"}));

    // "Til &baka" closes it.
    QTest::mouseClick(w->butTilbaka(), Qt::LeftButton);
    // The closed window is checked for only after pending deferred deletes have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAfhlst::loaded(), nullptr);
}
