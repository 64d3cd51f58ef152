// The notification list as the user meets it: opened from "&Tilkynningar" against
// the fake server, its load (679 and its failures), its sort, its double click into
// the land-parcel list, its filter menu and "Til baka".
#include "notificationfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "frmsiateg.h"
#include "frmtilkynning.h"
#include "frmvland.h"
#include "spreadgrid.h"
#include "tilkynningar.h"
#include "usersettings.h"
#include "whenmodal.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace notification_test;
using namespace korvall::delivery;

namespace {

// Changes only these four fields and leaves the rest at Tilk's defaults, so a test names just the
// values it looks at. The parcel's name is built from the land number, "340101" giving "L340101",
// and so the two columns always agree.
Tilk rod(const QString &landnr, const QString &skrad, const QString &heiti)
{
    Tilk t;
    t.landnr = landnr;
    t.landeign = "L" + landnr;
    t.skrad = skrad;
    t.heiti = heiti;
    return t;
}

// Column first, then row, both counted from 1. The events go to the viewport because the point
// comes from cellRect, and a plain click on the same cell precedes the double click.
void tvismella(korvall::SpreadGrid *g, int col, int row)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

} // namespace

// The two rows cover four spellings of a date: 05.03.2005 and 5.3.2005 must both show as
// 2005/03/05, 2004-12-31 as 2004/12/31 and 20040101 as 2004/01/01.
TEST_F(NotificationTest, TheListShowsEachLineInItsColumnsWithDatesYearFirst)
{
    Tilk a;
    a.skrad = "05.03.2005";
    a.utgafa = "2004-12-31";
    Tilk b = rod("340101", "5.3.2005", "Austurhlíð 2");
    b.utgafa = "20040101";
    // The second line carries two fields more than a row needs, which must not disturb its
    // columns. The line for 340102 stands after "&&" and must never become a row.
    server.on(679, "1;").reply({a.line(), b.line() + "aukasvið;annað;", "&&", rod("340102", "", "").line()});
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(server.requestLines({679}), QStringList{"679\t40\t1;"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tilkynning um ESK,  EYL, BYG, FOK & SAF"));
    korvall::SpreadGrid *g = w->SprTilkynningar();
    ASSERT_EQ(g->maxRows(), 2); // the list ends at "&&"
    QStringList first;
    for (int c = 1; c <= kTilkynningDalkar; ++c)
        first << g->text(c, 1);
    // Comparing whole lists also fixes the number of columns at 13. The last value, the bare land
    // number, is read from a hidden column.
    EXPECT_EQ(first, (QStringList{"2005/03/05", "2004/12/31", "Ný", "L340100", "Lyngvíkurbær", "9100", "411",
                                  "Vesturhlíð 7", "ESK", "411-A-000123/05", "15", "Eignaskipti", "340100"}));
    EXPECT_EQ(dalkur(SkradDags), (QStringList{"2005/03/05", "2005/03/05"}));
    EXPECT_EQ(dalkur(Utgafudagur), (QStringList{"2004/12/31", "2004/01/01"}));
    EXPECT_EQ(g->headText(Utgafudagur), QStringLiteral("Útgáfudagur"));
    EXPECT_TRUE(g->isColHidden(Notkun));
    EXPECT_TRUE(g->isColHidden(Landnr));
    // The filter icon has its tooltip from the start but stays hidden while no row is filtered
    // out.
    EXPECT_FALSE(w->imSia()->isVisibleTo(w));
    EXPECT_EQ(w->imSia()->toolTip(), QStringLiteral("Sía er virk"));
    EXPECT_EQ(boxes->count(), 0);
}

// The three rules answer in the order they were added, one for the opening and one for each fetch
// again. The land number 340103 is in the second reply only, so a row left over from the first
// would show in the column.
TEST_F(NotificationTest, AFetchAgainHoldsExactlyTheRowsOfItsReply)
{
    // 3 rows, then 1, then none: the grid never keeps a row of the list before.
    server.on(679, "1;").once().reply({rod("340100", "", "A").line(), rod("340101", "", "B").line(),
                                       rod("340102", "", "C").line()});
    server.on(679, "1;").once().reply({rod("340103", "", "D").line()});
    server.on(679, "1;").once().reply({"&&"});
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SprTilkynningar()->maxRows(), 3);
    saekjaAftur();
    EXPECT_EQ(dalkur(Landnr), QStringList{"340103"});
    saekjaAftur();
    EXPECT_EQ(w->SprTilkynningar()->maxRows(), 0);
    EXPECT_FALSE(w->imSia()->isVisibleTo(w));
}

// The list fetched again under a filter: the rows it hides are hidden in the view as
// in the list, whichever rows were hidden before, and no row of the list before stays.
TEST_F(NotificationTest, AFetchAgainHidesExactlyTheRowsItsFilterHides)
{
    // The first flag, 0, is the one that hides ESK here; SAL and FOK stay in view. The setting is
    // stored and the dialog unloaded before the list opens, so that the filter is in force from
    // the first load.
    korvall::saveUserSetting(QStringLiteral("Síur"), "Tegund tilkynningar", "0|1|1|1");
    frmSiaTeg::unloadDialog();
    const QList<QStringList> listar = {
        {"ESK", "SAL", "ESK"},
        {"SAL", "ESK", "SAL", "SAL"}, // more rows, the hidden ones elsewhere
        {"ESK", "FOK"},               // fewer
    };
    // All replies are queued before the window opens: opening uses the first, and each later round
    // the next. Land numbers start again at 340100 in every list, so the same parcel changes kind
    // between lists. Row 1 is hidden, then shown, then hidden again, while the hidden rows go from
    // 1 and 3 to 2 and then to 1.
    for (const QStringList &tegundir : listar) {
        QStringList lines;
        for (int i = 0; i < tegundir.size(); ++i) {
            Tilk t = rod(QString::number(340100 + i), "", "");
            t.teg = tegundir[i];
            lines << t.line();
        }
        server.on(679, "1;").once().reply(lines);
    }
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    for (int k = 0; k < listar.size(); ++k) {
        const QStringList &tegundir = listar[k];
        SCOPED_TRACE(tegundir.join(u' ').toStdString());
        // The first list came with the opening; only the later rounds fetch, and each must send
        // exactly one 679.
        if (k > 0) {
            server.clearLog();
            saekjaAftur();
            EXPECT_EQ(server.requestLines({679}), QStringList{"679\t40\t1;"});
        }
        korvall::SpreadGrid *g = w->SprTilkynningar();
        // The column holds the hidden rows as well: the filter hides rows and does not remove them
        // from the grid.
        EXPECT_EQ(dalkur(Teg), tegundir);
        QStringList synd;
        for (int r = 1; r <= g->maxRows(); ++r) {
            // The qualified call asks the table view itself, which counts rows from 0, while the
            // grid's own isRowHidden counts from 1. Comparing the two catches a grid whose record
            // and whose view disagree.
            EXPECT_EQ(g->QTableView::isRowHidden(r - 1), g->isRowHidden(r)) << r;
            if (tegundir[r - 1] != QLatin1String("ESK"))
                synd << tegundir[r - 1];
        }
        EXPECT_EQ(synilegar(Teg), synd);
        EXPECT_TRUE(w->imSia()->isVisibleTo(w));
    }
}

// Two cells end up blank but only one box is told: 31 February raises it, while an empty date is
// simply left empty.
TEST_F(NotificationTest, ADateThatIsNoDateLeavesItsCellBlankAndCostsOneBox)
{
    Tilk t;
    t.skrad = "31.02.2005";
    t.utgafa = "";
    tilkynningar({t});
    opna();
    EXPECT_EQ(dalkur(SkradDags), QStringList{""});
    EXPECT_EQ(dalkur(Utgafudagur), QStringList{""});
    EXPECT_EQ(boxes->texts(), QStringList{"Villa: 13 Type mismatch"});
}

// The failures of 679, each from a list that held a row: the list is left empty,
// the idle timer goes off for the call and on again after it, whatever it was.
TEST_F(NotificationTest, A679FailureEmptiesTheListAndSwitchesTheIdleTimerOnAgain)
{
    // A case adds its own answer for the fetch again; texts are the boxes expected after it, and
    // icon is read only when texts names one. The link failure is checked apart, by one box with
    // icon 1 and some text, whatever its wording.
    struct Case
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> answer;
        QStringList texts;
        int icon;
    };
    const QList<Case> cases = {
        {"link failure", [](korvall::fake::FakeServer &s) { s.on(679, "1;").linkFail("Tenging rofnaði"); }, {}, 1},
        {"SQL code above 0",
         [](korvall::fake::FakeServer &s) { s.on(679, "1;").sql(100); },
         {QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = 100     ")},
         4},
        {"SQL code below 0", [](korvall::fake::FakeServer &s) { s.on(679, "1;").sql(-1); }, {}, 0},
        {"success", [](korvall::fake::FakeServer &s) { s.on(679, "1;").reply({Tilk().line()}); }, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every round begins with an open link and no rules, because the first case breaks the
        // link and each case leaves its own 679 rule behind.
        openLink();
        server.clearRules();
        server.on(686).reply({"9100;00;Lyngvíkurbær;"});
        // Used up by the opening, which gives the list its one row; the case's rule, added after
        // it, then answers the fetch again.
        server.on(679, "1;").once().reply({Tilk().line()});
        c.answer(server);
        frmTilkynning *w = opna();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->SprTilkynningar()->maxRows(), 1);
        // The timer is stopped by hand so that finding it active afterwards proves the fetch
        // started it. The record of calls is cleared after the stop, so it holds only what the
        // fetch did.
        dud->adgerdarleysi().stop();
        idle->calls.clear();
        boxes->clear();
        saekjaAftur();
        EXPECT_EQ(idle->calls, (QStringList{"off", "on"}));
        EXPECT_TRUE(dud->adgerdarleysi().isActive());
        const bool success = QLatin1String(c.name) == QLatin1String("success");
        EXPECT_EQ(w->SprTilkynningar()->maxRows(), success ? 1 : 0);
        if (QLatin1String(c.name) == QLatin1String("link failure")) {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().icon, 1);
            EXPECT_FALSE(boxes->last().text.isEmpty());
        } else {
            EXPECT_EQ(boxes->texts(), c.texts);
            if (!c.texts.isEmpty()) {
                EXPECT_EQ(boxes->last().icon, c.icon);
            }
        }
        frmTilkynning::unloadWindow();
    }
}

TEST_F(NotificationTest, HeadingClicksAlternateTheOrderAndTheStateOutlivesAFetchAgain)
{
    tilkynningar({rod("340100", "2005-03-05", "Bakki"), rod("340101", "2004-11-20", "Akur"),
                  rod("340102", "2006-01-02", "Dalur")});
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RodunarDalkur, 0);
    // The first click on a heading sorts ascending, the second descending. A click on another
    // heading starts ascending again, even though the last sort was descending.
    smellaFyrirsogn(SkradDags);
    EXPECT_EQ(dalkur(SkradDags), (QStringList{"2004/11/20", "2005/03/05", "2006/01/02"}));
    smellaFyrirsogn(SkradDags);
    EXPECT_EQ(dalkur(SkradDags), (QStringList{"2006/01/02", "2005/03/05", "2004/11/20"}));
    smellaFyrirsogn(Heiti);
    EXPECT_EQ(dalkur(Heiti), (QStringList{"Akur", "Bakki", "Dalur"}));
    // "Sækja aftur" brings the reply's order back but keeps the sort state: the next
    // click on the same heading sorts descending.
    saekjaAftur();
    // The rows stand as Bakki, Akur, Dalur again although the state still says ascending by Heiti,
    // which is why the next click gives Dalur first.
    EXPECT_EQ(dalkur(Landnr), (QStringList{"340100", "340101", "340102"}));
    EXPECT_EQ(w->RodunarDalkur, int(Heiti));
    EXPECT_EQ(w->RodunarStefna, 1);
    smellaFyrirsogn(Heiti);
    EXPECT_EQ(dalkur(Heiti), (QStringList{"Dalur", "Bakki", "Akur"}));
    EXPECT_EQ(w->RodunarStefna, 2);
}

// A blank land number still runs the first part of the double click, which disables the filter
// menu, clears gMaBreyta and moves the active cell; only the search and its window are left out.
TEST_F(NotificationTest, ADoubleClickOpensTheParcelInTheRegisterSearchList)
{
    struct Case
    {
        const char *name;
        QString landnr;
        bool opens;
    };
    const QList<Case> cases = {{"land number", "340100", true}, {"blank land number", "", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        Tilk t;
        t.landnr = c.landnr;
        tilkynningar({t});
        server.on(646).reply({"9100;00;00030070;340100;Íbúðarlóð;G;1250.0;m2;1;0;Vesturhlíð;7;Lyngvíkurbær;1;0;;0;L340100;"});
        frmTilkynning *w = opna();
        ASSERT_NE(w, nullptr);
        QAction *siur = dud->findChild<QAction *>(QStringLiteral("mnuSiur"));
        ASSERT_NE(siur, nullptr);
        // Both are set to the opposite of what the double click must leave, so the checks below
        // cannot pass on a starting value.
        siur->setEnabled(true);
        gMaBreyta = 1;
        server.clearLog();
        tvismella(w->SprTilkynningar(), Heiti, 1);
        EXPECT_FALSE(siur->isEnabled());
        EXPECT_EQ(gMaBreyta, 0);
        // The click fell on Heiti, yet the active cell must end in the hidden land number column.
        EXPECT_EQ(w->SprTilkynningar()->activeCol(), int(Landnr));
        if (c.opens) {
            EXPECT_EQ(server.requestLines({646}), QStringList{"646\t40\t340100; ;"});
            frmVLand *list = frmVLand::loaded();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->ListaHamur, 3);
            EXPECT_TRUE(list->isVisibleTo(dud.get()) || list->isVisible());
            EXPECT_TRUE(list->butMeira()->isEnabled());
            EXPECT_EQ(list->sprLand()->maxRows(), 1);
        } else {
            EXPECT_TRUE(server.requestLines({646}).isEmpty());
            EXPECT_EQ(frmVLand::loaded(), nullptr);
        }
        // Closed after each case, so that the blank case, which expects no parcel list, does not
        // find the one opened before it.
        frmVLand::unloadWindow();
        frmTilkynning::unloadWindow();
    }
}

TEST_F(NotificationTest, TheRightButtonRaisesTheMainWindowsFilterMenu)
{
    tilkynningar({Tilk()});
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    korvall::SpreadGrid *g = w->SprTilkynningar();
    // The menu belongs to the main window and not to the list, so it is looked up there.
    QMenu *menu = dud->findChild<QMenu *>(QStringLiteral("mnuTilkynningSiur"));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->cellRect(Heiti, 1).center());
    ASSERT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction *a : menu->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Tegundir", "Embætti"}));
    menu->close();
    // "Tegundir" shows the type dialog modally, loaded with the list.
    korvall::test::WhenModal<frmSiaTeg> teg([](frmSiaTeg &d) { d.Command1()->click(); });
    dud->findChild<QAction *>(QStringLiteral("mnuTegSiur"))->trigger();
    EXPECT_EQ(teg.shown(), 1);
}

TEST_F(NotificationTest, TilBakaClosesTheListAndLeavesTheFiltersLoaded)
{
    tilkynningar({Tilk()});
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    // The closed window is deleted later, by a posted event. Without sending that event here,
    // loaded() could still return the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTilkynning::loaded(), nullptr);
    EXPECT_NE(frmSiaTeg::loaded(), nullptr);
    // Opened again, the list is fetched again.
    server.clearLog();
    ASSERT_NE(opna(), nullptr);
    // The whole log is compared, so opening again may send the 679 and nothing besides.
    EXPECT_EQ(server.requestCodes(), QList<int>{679});
}
