// The land-parcel list: loading each mode, colours and icons, selection, buttons,
// refresh and the period combo.
#include "vlandfixture.h"

#include "colors.h"
#include "demoscenarios.h"
#include "faerslur.h"
#include "frmvland.h"
#include "landlisti.h"
#include "linksetup.h"
#include "mainhooks.h"
#include "messages.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "paths.h"
#include "profile.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "usersettings.h"
#include "valinlandeign.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;
using korvall::standardColor;
using vland::Search;
using vland::Work;

namespace {

// Drives the land-parcel window against a scripted server. A test registers replies to numbered
// requests, opens a mode (193 for working data, 273 for delivered data, 645 or 646 for a search),
// and then checks cells, colours, hidden columns, the request log, message boxes and the globals
// the window sets. window() has to run before grid is used, because it points grid at the window's
// SpreadGrid, and it has to run again after unloadWindow(). Replies that decide what the window
// shows while it is being built must be registered before window() is called.
class VLand : public vland::ListTest
{
protected:
    frmVLand *window()
    {
        frmVLand *w = frmVLand::instance();
        grid = w->sprLand();
        return w;
    }
    // Reads hidden columns too, so a row can be compared whole whatever the mode hides. text()
    // gives what is shown, such as "812,5"; value() gives the stored content.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 1; c <= 18; ++c)
            out << grid->text(c, r);
        return out;
    }
    SpreadGrid *grid = nullptr;
};

// The back colour expected on a row whose highlight is "1" and which brings no back colour of its
// own.
const QColor kHighlight(206, 254, 255);

} // namespace

// Three rows take the three paths: a has the fixture's defaults, b has a status, back colour and
// highlight together, and c has a status and a date that cannot be read as such.
TEST_F(VLand, WorkingDataIsShownCellByCellWithItsColoursAndTheIconColumnHidden)
{
    Work a;
    Work b;
    b.landnr = "234567";
    b.status = "5";
    b.back = "14";
    b.highlight = "1";
    b.group = "17";
    b.comments = "2";
    b.date = "05.11.2023";
    Work c;
    c.landnr = "345678";
    c.status = "x";
    c.highlight = "1";
    c.date = "ekki";
    server.on(193).reply({a.line(), b.line(), c.line()});
    server.on(114, "321;KORVALL;TEIKN;L;0;").result(1);
    // The rights are global and outlive a window. The test expects the TEIKN right to be asked of
    // the server, so the value is set to -1 first.
    Notandarettindi.TEIKN = -1;
    frmVLand *w = window();
    // Building the window sends requests of its own, so the log is emptied to leave just those of
    // the load.
    server.clearLog();
    w->opnaVinnugogn();

    EXPECT_EQ(requestsOf(193), QStringList{"193\t40\t321;321;"});
    // Loading also selects the first row, which is why the right to change is asked for 123456
    // without a click. Requests after the first two are left out of the comparison.
    EXPECT_EQ(requestsOf(114).mid(0, 2), (QStringList{"114\t0\t321;KORVALL;BREYTA_STOFNHLUTA;L;123456;",
                                                      "114\t0\t321;KORVALL;TEIKN;L;0;"}));
    EXPECT_EQ(w->ListaHamur, 1);
    ASSERT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(row(1), (QStringList{"1000-01", "Kópavogur", "Bygg", "L123456", "Álfhólsvegur 12", "", "G", "812,5",
                                   "m2", "0,35", "15", "Íbúðarhúsalóð", "L456", "7,00", "2024/03/05", "", "",
                                   "123456"}));
    EXPECT_EQ(grid->text(6, 2), "17");
    EXPECT_EQ(grid->text(15, 2), "2023/11/05");
    // "ekki" is no date, so the cell is blank, while "05.11.2023" in row 2 is turned round to
    // 2023/11/05.
    EXPECT_EQ(grid->text(15, 3), "");
    EXPECT_TRUE(grid->isChecked(17, 2));
    // A status that is not a number gives neither an icon nor a text colour.
    EXPECT_EQ(grid->value(3, 3), "");
    // Text colour by the status, back colour 16 over the highlight.
    EXPECT_EQ(grid->foreColor(5, 1), standardColor(1));
    EXPECT_EQ(grid->foreColor(5, 2), standardColor(5));
    EXPECT_FALSE(grid->foreColor(5, 3).isValid());
    EXPECT_FALSE(grid->backColor(5, 1).isValid());
    EXPECT_EQ(grid->backColor(5, 2), standardColor(14));
    EXPECT_EQ(grid->backColor(5, 3), kHighlight);
    EXPECT_TRUE(grid->isColHidden(3));
    EXPECT_TRUE(grid->isColHidden(10)); // narrow layout: the "Síur" menu was not enabled
    EXPECT_EQ(grid->headText(15), "Afhent");
    EXPECT_EQ(grid->headText(16), "Fl.");
    EXPECT_EQ(grid->headText(12), "Notkun");
    EXPECT_FALSE(w->frstodur()->isVisibleTo(w));
    EXPECT_TRUE(w->cmdTeikning()->isVisibleTo(w));
    EXPECT_EQ(gSveitarfelagsnafn, "Kópavogur");
}

// Icon and colour are decided separately: four statuses have an icon of their own and the other
// numeric ones share "kvd", while the colour follows the number itself.
TEST_F(VLand, StatusGivesIconAndTextColour)
{
    struct Case
    {
        const char *status;
        const char *icon;
        int colour; // -1 the grid's default
    };
    // 20 is the case that parts the two rules: it is numeric, so it still gets "kvd", but it has
    // no standard colour and the text keeps the grid's default. "x" gets neither.
    const Case cases[] = {{"1", "Bygg", 1},  {"8", "Syslfra", 8}, {"9", "kvdfra", 9}, {"12", "sysl", 12},
                          {"5", "kvd", 5},   {"0", "kvd", 0},     {"13", "kvd", 13},  {"20", "kvd", -1},
                          {"x", "", -1}};
    QStringList lines;
    for (const Case &c : cases) {
        Work wl;
        wl.status = c.status;
        lines << wl.line();
    }
    server.on(273).reply(lines);
    frmVLand *w = window();
    w->opnaAfhentGogn();
    ASSERT_EQ(grid->maxRows(), int(std::size(cases)));
    // Grid rows count from 1, with row 0 as the heading, so case i is in row i + 1.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].status);
        EXPECT_EQ(grid->value(3, i + 1), cases[i].icon);
        if (cases[i].colour < 0)
            EXPECT_FALSE(grid->foreColor(1, i + 1).isValid());
        else
            EXPECT_EQ(grid->foreColor(1, i + 1), standardColor(cases[i].colour));
    }
}

// The modes share one grid, so each load has to undo the column and colour settings of the one
// before. The order here makes leftovers visible: working data, delivered, search, then working
// data again.
TEST_F(VLand, EachLoadSetsTheColumnsOfItsOwnMode)
{
    server.on(193).reply({Work().line()});
    server.on(273).reply({Work().line()});
    Search s;
    s.back = "14";
    server.on(645).reply({s.line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    EXPECT_TRUE(grid->isColHidden(3));
    w->opnaAfhentGogn();
    EXPECT_FALSE(grid->isColHidden(3)) << "the delivered-data list shows its status icons";
    w->opnaLeit("1000*", LEITA_STADGREINI);
    for (int c : {3, 6, 10, 11, 16})
        EXPECT_TRUE(grid->isColHidden(c)) << c;
    EXPECT_EQ(grid->backColor(1, 1), standardColor(14));
    w->opnaVinnugogn();
    // Column 10 is left out although the search hid it too, because the narrow layout keeps it
    // hidden in working data as well.
    for (int c : {6, 11, 16})
        EXPECT_FALSE(grid->isColHidden(c)) << c;
    EXPECT_TRUE(grid->isColHidden(3));
    EXPECT_FALSE(grid->backColor(1, 1).isValid()) << "no colour left over from the search";
}

// A failed request and an empty answer differ: here one blank row remains, while a search without
// lines leaves a longer blank list.
TEST_F(VLand, FailedListGivesItsBoxAndOneBlankRow)
{
    server.on(193).sql(-1);
    frmVLand *w = window();
    // Cleared after the window is built, so that boxes from its start do not count.
    boxes.clear();
    w->opnaVinnugogn();
    // Other boxes may come before the list's own, so only the last one is compared.
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum");
    EXPECT_EQ(boxes.last().title, "Villa");
    EXPECT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->value(1, 1), "");
}

// A first search replaces the list and "Meira" adds to it. Row b has no municipality name and
// takes the one from the row above; row c brings a new number and name, which ends that run.
TEST_F(VLand, SearchFillsAppendsWithMeiraAndKeepsTheRunsMunicipalityName)
{
    Search a, b, c;
    b.landnr = "234567";
    b.name = "";
    b.status = "x";
    b.back = "12";
    c.landnr = "345678";
    c.muni = "1400";
    c.name = "Hafnarfjörður";
    c.status = "5";
    c.back = "3";
    server.on(645, "1000*;1000*;").reply({a.line(), b.line()});
    // The continuation sends the marker &&&&&& and the column 1 text of a row already listed, in
    // place of the search text.
    server.on(645, "&&&&&&;1000-01   001234;").reply({c.line()});
    server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;123456;").result(1);
    frmVLand *w = window();
    server.clearLog();
    w->opnaLeit("1000*", LEITA_STADGREINI);
    EXPECT_EQ(requestsOf(645), QStringList{"645\t40\t1000*;1000*;"});
    EXPECT_EQ(w->ListaHamur, 3);
    // SidaTeljari follows the rows listed: 2 after the search, and 3 once the continuation has
    // added its one row.
    EXPECT_EQ(w->SidaTeljari, 2);
    ASSERT_EQ(grid->maxRows(), 2);
    EXPECT_EQ(row(1), (QStringList{"1000-01   001234", "Kópavogur", "1", "L123456", "Álfhólsvegur 12", "", "G",
                                   "812,5", "m2", "", "", "Íbúðarhúsalóð", "001234", "12,00", "05.03.2024", "", "",
                                   "123456"}));
    EXPECT_EQ(grid->text(2, 2), "Kópavogur");
    EXPECT_FALSE(grid->foreColor(1, 2).isValid());
    EXPECT_FALSE(grid->backColor(1, 2).isValid()) << "no colours without a numeric status";
    EXPECT_EQ(gMaBreyta, 1);
    EXPECT_TRUE(w->butStofnhl()->isEnabled());
    EXPECT_TRUE(w->butStofnhl()->isVisibleTo(w));
    EXPECT_TRUE(w->butMeira()->isEnabled());

    server.clearLog();
    w->butMeira_Click();
    EXPECT_EQ(requestsOf(645), QStringList{"645\t40\t&&&&&&;1000-01   001234;"});
    ASSERT_EQ(grid->maxRows(), 3);
    // Row 2 is checked again to show that the new line went below the old rows and did not
    // overwrite them.
    EXPECT_EQ(grid->value(18, 2), "234567");
    EXPECT_EQ(grid->value(18, 3), "345678");
    EXPECT_EQ(grid->text(2, 3), "Hafnarfjörður");
    EXPECT_EQ(grid->foreColor(1, 3), standardColor(5));
    EXPECT_EQ(grid->backColor(1, 3), standardColor(3));

    // A continuation without lines leaves the list as it was.
    server.clearRules();
    // With its rule gone, the continuation gets this default answer, which carries no lines.
    server.setDefault("0", "0");
    w->butMeira_Click();
    EXPECT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(w->SidaTeljari, 3);
}

// The first search has to succeed and give the right to change, or the later fall of gMaBreyta to
// 0 would show nothing.
TEST_F(VLand, NewSearchWithoutLinesClearsTheListAndDisablesChange)
{
    // The rule answers once, and its argument has no blanks round the number, so the search text "
    // 123456 " must be trimmed before it is sent.
    server.on(646, "123456; ;").reply({Search().line()}).once();
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;123456;").result(1);
    frmVLand *w = window();
    w->opnaLeit(" 123456 ", LEITA_NUMERI);
    ASSERT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(gMaBreyta, 1);
    w->opnaLeit("999999", LEITA_NUMERI);
    // The row already there stays as a blank one and 41 more follow, 42 in all.
    EXPECT_EQ(grid->maxRows(), 1 + 41);
    EXPECT_EQ(grid->value(1, 1), "");
    EXPECT_FALSE(grid->foreColor(1, 1).isValid());
    EXPECT_EQ(gMaBreyta, 0);
    EXPECT_FALSE(w->butStofnhl()->isEnabled());
}

// Selecting a row sends a fixed series of requests for its land number. The whole log is compared,
// so an extra request or a changed order fails the test.
TEST_F(VLand, SelectionAsksRightsStateAttachmentsAndComments)
{
    Work a, b;
    b.landnr = "234567";
    server.on(273).reply({a.line(), b.line()});
    // The user does have the right to change this parcel, so the 0 expected below can only come
    // from the state given by 311.
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;234567;").result(1);
    server.on(311, "234567;").reply({"W;SAL;"});
    server.on(346, "0;234567;%;2;").result(99);
    server.on(751, "234567;").reply({"05.03.2024;jon;Vantar teikningu", "06.03.2024;gunna;Komið"});
    frmVLand *w = window();
    w->opnaAfhentGogn();
    // A value the window would not set by itself, so that the 0 below proves that the selection
    // wrote it.
    gMaBreyta = 7;
    server.clearLog();
    w->veljaRod(1, 2);
    // Without TEIKN the documents button follows 351, sent with the bare land number.
    EXPECT_EQ(requestsExcept({}), (QStringList{"114\t0\t321;KORVALL;BREYTA_STOFNHLUTA;L;234567;",
                                               "311\t40\t234567;", "346\t0\t0;234567;%;2;", "351\t0\t234567",
                                               "751\t40\t234567;"}));
    EXPECT_EQ(gMaBreyta, 0) << "a delivered parcel in state W/SAL may not be changed";
    EXPECT_FALSE(w->butStofnhl()->isEnabled());
    // Each line of 751 is "date;user;text" and becomes "date, user : text. ", one after another,
    // with the last blank kept.
    EXPECT_EQ(grid->toolTip(), "05.03.2024, jon : Vantar teikningu. 06.03.2024, gunna : Komið. ");
}

// The right is granted by 114 and then withdrawn because the state is not known: a failed 311
// counts as a refusal, not as leave to change.
TEST_F(VLand, FailedStateRequestLeavesNoRightToChange)
{
    server.on(193).reply({Work().line()});
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;123456;").result(1);
    server.on(311).sql(-1);
    frmVLand *w = window();
    w->opnaVinnugogn();
    w->veljaRod(0, 1);
    EXPECT_EQ(gMaBreyta, 0);
    EXPECT_FALSE(w->butStofnhl()->isEnabled());
}

TEST_F(VLand, MatshlutarOffersTakingOnlyWhenTheStateAllowsIt)
{
    struct Hub
    {
        QString landnr;
        int mode = -1;
        bool notOffered = false;
    } hub;
    // The replacement writes to hub by reference, so it may only be called while this test is
    // running.
    korvall::worklists::doors().BirtaMatshluta = [&](const QString &l, int m, bool n) { hub = {l, m, n}; };
    Work yellow;
    yellow.back = "14";
    Work plain;
    plain.landnr = "234567";
    server.on(193).reply({yellow.line(), plain.line()});
    // Two rules for the same argument are used in turn: this state answers the first click on row
    // 2 and the SQL code the second. The load selects row 1, so it does not use up the reply.
    server.on(311, "234567;").reply({"A;ESK;"}).once();
    server.on(311, "234567;").sql(-1);
    frmVLand *w = window();
    w->opnaVinnugogn();

    server.clearLog();
    grid->setActiveCell(1, 1);
    w->Command1_Click();
    EXPECT_TRUE(requestsOf(311).isEmpty()) << "a yellow row opens the hub without a state request";
    // The hub gets the bare land number, while gBirtLandnr below holds the shown form with its
    // "L".
    EXPECT_EQ(hub.landnr, "123456");
    EXPECT_EQ(hub.mode, 0);
    EXPECT_TRUE(hub.notOffered);
    // This is the "1000-01" of column 1 without its dash.
    EXPECT_EQ(gSvfnByggd, "100001");
    EXPECT_EQ(gBirtLandnr, "L123456");
    EXPECT_EQ(gLandeignHeiti, "Álfhólsvegur 12");
    EXPECT_EQ(gLodarnr, "L456");

    grid->setActiveCell(1, 2);
    w->Command1_Click();
    // One entry shows that setActiveCell alone asks for no state; the request comes from the
    // click.
    EXPECT_EQ(requestsOf(311), QStringList{"311\t40\t234567;"});
    EXPECT_FALSE(hub.notOffered);
    w->Command1_Click(); // the state request fails now
    EXPECT_TRUE(hub.notOffered) << "an unknown state is no offer";
}

// "Matshlutar" on a parcel whose state cannot be read (an SQL code, or a refusal in the
// result field, which the frame shows no box of): the hub opens without the offer to
// take it into the working database, and the list says so with the server's code.
TEST_F(VLand, MatshlutarOnAnUnreadStateSaysWhyTakingIsNotOffered)
{
    bool notOffered = false;
    korvall::worklists::doors().BirtaMatshluta = [&](const QString &, int, bool n) { notOffered = n; };
    Work plain;
    plain.landnr = "234567";
    server.on(193).reply({plain.line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    grid->setActiveCell(1, 1);
    // The two ways a state can be unread: a refusal in the result field with no SQL code, and an
    // SQL code. The status line must name whichever of the two is not zero.
    const struct
    {
        int sql;
        int result;
    } cases[] = {{0, 5}, {-1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql != 0 ? c.sql : c.result);
        // Removes the rule of the case before. The rows are already in the grid, so the list needs
        // no rule any more.
        server.clearRules();
        {
            auto rule = server.on(311, "234567;");
            if (c.sql != 0)
                rule.sql(c.sql);
            else
                rule.result(c.result);
        }
        // Both the flag and the status line are reset, so that what is checked below comes from
        // this click and not from the previous case.
        notOffered = false;
        SkrifaStodulinu(QString());
        w->Command1_Click();
        EXPECT_TRUE(notOffered);
        EXPECT_EQ(korvall::statusLineText(),
                  QStringLiteral("Staða landeignar %1 var ekki lesin (svarkóði %2 við beiðni 311): ekki er boðið að "
                                 "taka hana í vinnugrunn")
                      .arg(gBirtLandnr)
                      .arg(c.sql != 0 ? c.sql : c.result));
        QCoreApplication::processEvents();
    }
}

// No door is set here, so each button ends in its "not yet available" box instead of opening a
// window.
TEST_F(VLand, WindowsOfLaterIssuesSayTheyAreNotYetAvailable)
{
    server.on(193).reply({Work().line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    grid->setActiveCell(1, 1);
    boxes.clear();
    w->Command1_Click();
    w->Command3_Click();
    w->cmdTeikning_Click();
    // The answer is for the question butStofnhl_Click asks first; 6 is yes. That question and the
    // box after it make five boxes from four clicks.
    boxes.answer(6);
    w->butStofnhl_Click();
    ASSERT_EQ(boxes.count(), 5);
    EXPECT_EQ(boxes.shown()[0].text, korvall::notYetAvailableText("Matshlutar"));
    EXPECT_EQ(boxes.shown()[1].text, korvall::notYetAvailableText("Landeign"));
    EXPECT_EQ(boxes.shown()[2].text, korvall::notYetAvailableText("Skjalaskráning"));
    EXPECT_EQ(boxes.shown()[3].title, "Stofnun landeigna");
    EXPECT_EQ(boxes.shown()[4].text, korvall::notYetAvailableText("Ný landeign"));
    EXPECT_EQ(gStofnHamur, -1);
    EXPECT_EQ(gMaBreytaGognum, 1);

    grid->setActiveCell(1, 1);
    // A row with a blank column 1 counts as no row, even though it is the active one.
    grid->setValue(1, 1, "");
    boxes.clear();
    w->Command3_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Engin röð valin");
}

// A search is refreshed by asking for the one parcel and replacing its row, not by running the
// search again, so the rows and their order stay.
TEST_F(VLand, RefreshOfASearchPutsTheFreshRowInPlaceOfTheOld)
{
    Search a, b, c;
    b.landnr = "234567";
    b.heiti = "Gamla";
    c.landnr = "345678";
    server.on(645, "1000*;1000*;").reply({a.line(), b.line(), c.line()});
    Search fresh = b;
    fresh.heiti = "Nýja";
    fresh.status = "12";
    Search after = c;
    after.heiti = "Annað";
    // The answer also holds a line for 345678 with a changed name. It must be ignored, which the
    // check on row 3 proves.
    server.on(645, "234567;234567;").reply({fresh.line(), after.line()});
    frmVLand *w = window();
    w->opnaLeit("1000*", LEITA_STADGREINI);
    server.clearLog();
    UppfaeraLandeignalista("234567");
    EXPECT_EQ(requestsOf(645), QStringList{"645\t40\t234567;234567;"});
    ASSERT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(w->SidaTeljari, 3);
    // The 12 is part of the address, as in the default "Álfhólsvegur 12"; it is not the new
    // status, which shows only in the colour.
    EXPECT_EQ(grid->text(5, 2), "Nýja 12");
    EXPECT_EQ(grid->foreColor(1, 2), standardColor(12));
    EXPECT_EQ(grid->text(5, 3), "Álfhólsvegur 12") << "the other rows of the search stay";
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeCol(), 2);
}

// Unlike a search, working data is loaded whole again, and the row is then found by its land
// number and made active.
TEST_F(VLand, RefreshOfWorkingDataReloadsAndReselects)
{
    Work a, b;
    b.landnr = "234567";
    server.on(193).reply({a.line(), b.line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    server.clearLog();
    UppfaeraLandeignalista("234567");
    EXPECT_EQ(requestsOf(193), QStringList{"193\t40\t321;321;"});
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_FALSE(w->labAfhent()->isVisibleTo(w));
}

// butMeira has two tasks: it continues a search, but in the delivered list it carries the text
// "Afh.gögn" and fetches the user's deliveries with 279.
TEST_F(VLand, AfhGognListsTheUsersDeliveriesAndIsRefreshedAsWorkingData)
{
    server.on(273).reply({Work().line()});
    server.on(279).reply({Work().line(), Work().line()});
    frmVLand *w = window();
    w->opnaAfhentGogn();
    EXPECT_EQ(w->butMeira()->text(), "Afh.gögn");
    EXPECT_TRUE(w->CmbTimabil()->isVisibleTo(w));
    EXPECT_TRUE(w->labSvfn()->isVisibleTo(w));
    server.clearLog();
    w->butMeira_Click();
    EXPECT_EQ(requestsOf(279), QStringList{"279\t40\t0;321;"});
    EXPECT_EQ(grid->maxRows(), 2);
    EXPECT_TRUE(grid->isColHidden(3));
    for (QWidget *c : {static_cast<QWidget *>(w->CmbTimabil()), static_cast<QWidget *>(w->labAfhent()),
                       static_cast<QWidget *>(w->labSvfn()), static_cast<QWidget *>(w->lblFlokkar()),
                       static_cast<QWidget *>(w->lblLodir())})
        EXPECT_FALSE(c->isVisibleTo(w)) << c->objectName().toStdString();
    // The mode number is 2 here, yet the refresh below sends 193 and not 273 or 279, so ListaHamur
    // alone does not tell which request a refresh uses.
    EXPECT_EQ(w->ListaHamur, 2);
    server.clearLog();
    UppfaeraLandeignalista("123456");
    EXPECT_EQ(requestsOf(193), QStringList{"193\t40\t321;321;"});
}

TEST_F(VLand, PeriodComboTakesTheStoredPositionAndReloadsOnAChoice)
{
    struct Case
    {
        const char *stored; // nullptr: no key
        int position;
    };
    // Positions run from 0 to 4. A missing, too high or non-numeric value falls back to 3.
    for (const Case c : {Case{nullptr, 3}, Case{"1", 1}, Case{"9", 3}, Case{"x", 3}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        const QString ini = korvall::findFileNoCase(FaWindowsMoppu(), "tvinnir.ini");
        // Written before window(), since the combo takes its position while the window is built.
        // The unload at the end of each round makes the next round read the file again.
        korvall::writeProfileString(ini, "KORVALL", "AFHENT_TIMABIL", c.stored ? c.stored : "");
        frmVLand *w = window();
        QComboBox *combo = w->CmbTimabil();
        ASSERT_EQ(combo->count(), 5);
        EXPECT_EQ(combo->itemText(0), "Ein vika");
        EXPECT_EQ(combo->currentIndex(), c.position);
        frmVLand::unloadWindow();
    }
    server.on(273).reply({Work().line()});
    frmVLand *w = window();
    w->opnaAfhentGogn();
    server.clearLog();
    // The loop leaves the combo at 3, so 1 is a real change and sets off the reload.
    w->CmbTimabil()->setCurrentIndex(1);
    ASSERT_EQ(requestsOf(273).size(), 1);
    // The request carries the position plus one: position 1 is sent as 2.
    EXPECT_TRUE(requestsOf(273).first().endsWith(";2;"));
    // The file is read after the unload, so the choice must have been stored by the time the
    // window is gone.
    frmVLand::unloadWindow();
    EXPECT_EQ(LesaIni("tvinnir.ini", "KORVALL", "AFHENT_TIMABIL"), "1");
}

TEST_F(VLand, FailedPeriodTableSaysSoAndLeavesTheComboEmpty)
{
    // Drops the fixture's rules, so that the failing 315 below is the one that answers.
    server.clearRules();
    server.setDefault("0", "0");
    server.on(315, "TIMABIL;").sql(-1);
    // Cleared before window(), unlike in the tests of the loads, because this box comes while the
    // window is being built.
    boxes.clear();
    frmVLand *w = window();
    EXPECT_EQ(w->CmbTimabil()->count(), 0);
    EXPECT_TRUE(boxes.texts().contains("Gat ekki stillt tímabil"));
}

TEST_F(VLand, HeadingRightClickSortsAscendingThenDescending)
{
    Work a, b, c;
    a.landnr = "200000";
    b.landnr = "100000";
    c.landnr = "300000";
    server.on(193).reply({a.line(), b.line(), c.line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    auto keys = [&] { return QStringList{grid->value(18, 1), grid->value(18, 2), grid->value(18, 3)}; };
    // 7 is no: the question is asked but the rows must stay as they were.
    boxes.answer(7);
    w->sprLand_RightClick(18, 0, QPoint());
    EXPECT_EQ(boxes.last().text, "Viltu raða eftir dálk landnr?");
    EXPECT_EQ(keys(), (QStringList{"200000", "100000", "300000"}));
    // One yes for each of the three clicks below. The refused click does not count, so the first
    // of them sorts ascending.
    boxes.answer(6).answer(6).answer(6);
    w->sprLand_RightClick(18, 0, QPoint());
    EXPECT_EQ(keys(), (QStringList{"100000", "200000", "300000"}));
    w->sprLand_RightClick(18, 0, QPoint());
    EXPECT_EQ(keys(), (QStringList{"300000", "200000", "100000"}));
    w->sprLand_RightClick(18, 0, QPoint());
    EXPECT_EQ(keys(), (QStringList{"100000", "200000", "300000"}));
    EXPECT_EQ(grid->foreColor(1, 1), standardColor(1)) << "a row's colours travel with it";
}

TEST_F(VLand, ListIsAWorkspaceChildTaggedG)
{
    server.on(193).reply({Work().line()});
    frmVLand *w = window();
    w->opnaVinnugogn();
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    EXPECT_EQ(mdi->subWindowList().first()->widget(), w);
    EXPECT_EQ(korvall::windowTag(w), "g");
    EXPECT_EQ(w->windowTitle(), "Landeignir");
    // The click unloads the window, so w must not be used after it. loaded() is asked instead of
    // instance(), which would build a new window.
    w->Command4()->click();
    EXPECT_EQ(frmVLand::loaded(), nullptr);
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
}

TEST_F(VLand, DemoScenarioFillsEveryMode)
{
    QString error;
    // Loaded before window(), because the period table is fetched while the window is built.
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    gNotandanr = 2001;
    frmVLand *w = window();
    EXPECT_EQ(w->CmbTimabil()->itemText(3), "Síðasta ár");
    w->opnaVinnugogn();
    EXPECT_EQ(grid->maxRows(), 4);
    w->opnaAfhentGogn();
    EXPECT_EQ(grid->maxRows(), 5);
    w->opnaLeit("9100*", LEITA_STADGREINI);
    EXPECT_EQ(grid->maxRows(), 3);
    EXPECT_EQ(grid->text(2, 2), "Lyngvíkurbær");
    // "Meira" adds one row to the three of the search.
    w->butMeira_Click();
    EXPECT_EQ(grid->maxRows(), 4);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

// The values are chosen so that sorting by text would fail: as text "100,00" comes before "12,00"
// and "7,00", and "10,00" before "2,00".
TEST_F(VLand, RatioAndColumn14AreNumbersAndSortByValue)
{
    struct Case
    {
        const char *list; // "work" (193) or "search" (645)
        int col;
        QStringList fields;  // the column's field of three rows, as sent
        QStringList ascending; // the column's shown texts after an ascending sort
    };
    const Case cases[] = {
        {"work", 10, {"2", "0.25", "10"}, {"0,25", "2,00", "10,00"}},
        {"work", 14, {"7", "100", "12"}, {"7,00", "12,00", "100,00"}},
        {"search", 14, {"0012", "7", "100"}, {"7,00", "12,00", "100,00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " column " + std::to_string(c.col));
        server.clearRules();
        server.setDefault("0", "0");
        QStringList lines;
        for (int i = 0; i < 3; ++i) {
            const QString landnr = QString::number(100001 + i);
            if (QLatin1String(c.list) == QLatin1String("work")) {
                Work wl;
                wl.landnr = landnr;
                (c.col == 10 ? wl.ratio : wl.dud) = c.fields[i];
                lines << wl.line();
            } else {
                Search sl;
                sl.landnr = landnr;
                sl.dud = c.fields[i];
                lines << sl.line();
            }
        }
        frmVLand *w = window();
        if (QLatin1String(c.list) == QLatin1String("work")) {
            server.on(193).reply(lines);
            w->opnaVinnugogn();
        } else {
            server.on(645).reply(lines);
            w->opnaLeit("1000*", LEITA_STADGREINI);
        }
        boxes.answer(6).answer(6);
        w->sprLand_RightClick(c.col, 0, QPoint());
        EXPECT_EQ((QStringList{grid->text(c.col, 1), grid->text(c.col, 2), grid->text(c.col, 3)}), c.ascending);
        w->sprLand_RightClick(c.col, 0, QPoint());
        // The rows are read from the bottom up, so a descending list must give the same texts as
        // the ascending one.
        EXPECT_EQ((QStringList{grid->text(c.col, 3), grid->text(c.col, 2), grid->text(c.col, 1)}), c.ascending)
            << "then descending";
        // Each case needs a new window, so that its first click sorts ascending and no earlier
        // rows or settings remain.
        frmVLand::unloadWindow();
    }
}

TEST_F(VLand, ALinkFailureWhileTheListLoadsShowsTheLinksTextAsItReadsAndKeepsTheRowsRead)
{
    Work a, b;
    b.landnr = "234567";
    // The answer breaks off after the first of the two lines, so row b does not arrive.
    server.on(193).reply({a.line(), b.line()}).cut(1);
    frmVLand *w = window();
    boxes.clear();
    // The counter is not reset, so only its increase is checked.
    const int beeps = korvall::beepCount();
    // The next request finds the link broken, which ends the program.
    EXPECT_THROW(w->opnaVinnugogn(), korvall::ProgramEnded);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Þjónninn lokaði tengingunni í miðju svari");
    EXPECT_EQ(boxes.shown()[0].style, 64);
    EXPECT_EQ(korvall::beepCount(), beeps + 1);
    // The row read before the break stays in the list although the load ended with an exception.
    EXPECT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(grid->value(18, 1), "123456");
}
