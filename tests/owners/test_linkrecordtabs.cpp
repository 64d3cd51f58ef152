// The valuation-unit and owners tabs of the link-record window driven as the user
// drives them (mouse, buttons, boxes) against the fake server: the requests sent, what
// the grids show, and the doors of other windows the controls open.
#include "linkrecordfixture.h"

#include "contextraisers.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frmist120.h"
#include "frmtengi.h"
#include "inseig.h"
#include "leitfaste.h"
#include "mathead.h"
#include "lookups.h"
#include "notandarettindi.h"
#include "overviewfixture.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "upphafsstada.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "windowhelpers.h"
#include "yfirlitslina.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace tengi;
using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace Rod = yfirlit::Rod;
namespace Col = korvall::owners::FastCol;

namespace {

// Drives the unit tab (index 1) and the owners tab (index 2) of the link-record window and
// compares requests, rows, boxes and the status line with tables of cases. openOnTab brings the
// window up and hands back the tab's grid; the log is then cleared where only the next action's
// requests are to count. Server rules are tried in the order they were put in, so a special answer
// has to precede the general one. Rights, user numbers and picker results are globals that the
// tests set directly, which is why the order of setting, clicking and checking matters.
const QColor kGulur(255, 255, 0);
const QColor kLjosrautt(255, 0, 0);

// The doors the tabs open, each call recorded as "name;arg;arg..."; the program's own
// doors are put back afterwards.
class Doors
{
public:
    // Copies the four door sets before any entry is replaced, then puts recorders in place of the
    // entries the tabs call. The recorders hold this object's address, so it must live as long as
    // the doors can be called; the destructor takes them out again.
    Doors()
        : m_valuation(korvall::valuation::doors())
        , m_reports(korvall::reports::doors())
        , m_properties(korvall::properties::doors())
        , m_owners(korvall::owners::doors())
    {
        // Height and unit are joined into one field, and the municipality's name is read from its
        // global at the moment of the call. "LesaMatseiningu;100230;02;
        // ;0;1;2301502;Yfirlit;Sveitabær" is thus parcel, part, two blanks for height and unit,
        // mode 0, flag 1, property, caller and that name.
        korvall::valuation::doors().LesaMatseiningu = [this](const QString &landnr, const QString &mhl,
                                                             const QString &haed, const QString &ein, int hamur,
                                                             bool birta, const QString &fastanr, const QString &kallari) {
            calls << QStringList{"LesaMatseiningu", landnr, mhl, haed + ein, QString::number(hamur),
                                 QString::number(birta), fastanr, kallari, gSveitarfelagsnafn}
                         .join(';');
            // No unit window is made here, so the caller gets null.
            return nullptr;
        };
        korvall::reports::doors().PrentaSkjolEignar = [this](const QString &nr) { calls << "PrentaSkjolEignar;" + nr; };
        korvall::reports::doors().frmskjalalisti = [this](const QString &nr, const QString &kind) {
            calls << "frmskjalalisti;" + nr + ";" + kind;
        };
        korvall::properties::doors().OpnaFasteignaspjald = [this](QWidget *, const QString &nr) {
            calls << "OpnaFasteignaspjald;" + nr;
        };
        korvall::properties::doors().frmAllarFasteignir = [this](QWidget *, const QString &landnr,
                                                                 const QString &birt) {
            calls << "frmAllarFasteignir;" + landnr + ";" + birt;
        };
        // The global gValinSvfn is recorded as it stands during the call, since the linking window
        // would read it then and not afterwards.
        korvall::properties::doors().frmTengjaFasteign = [this](QWidget *, const QString &landnr, const QString &birt,
                                                                const QString &matseining, const QString &heinum) {
            calls << QStringList{"frmTengjaFasteign", landnr, birt, matseining, heinum, gValinSvfn}.join(';');
            // The tab refills its grid even on this false, as the linking test at the end expects.
            return false;
        };
    }
    // Puts back whole sets and not single entries, so doors that a test registered after this
    // object was made go away as well.
    ~Doors()
    {
        korvall::valuation::doors() = m_valuation;
        korvall::reports::doors() = m_reports;
        korvall::properties::doors() = m_properties;
        korvall::owners::doors() = m_owners;
    }
    // In the order of the calls. A new object starts empty, so a test that makes one for each case
    // compares that case alone.
    QStringList calls;

private:
    korvall::valuation::ValuationDoors m_valuation;
    korvall::reports::ReportsDoors m_reports;
    korvall::properties::PropertiesDoors m_properties;
    // No recorder goes into this set. It is kept so that a test can register the program's own
    // owners doors and have them undone with the rest.
    korvall::owners::OwnersDoors m_owners;
};

class UnitTabWindow : public LinkRecordWindow
{
};

// Adds the two colour readings by which the owners tab shows its state, and empties the class
// collection that the picker tests fill.
class OwnersTabWindow : public LinkRecordWindow
{
protected:
    void TearDown() override
    {
        // The collection is global and would otherwise carry the classes of one test into the
        // next.
        gIst120Safn.clear();
        LinkRecordWindow::TearDown();
    }
    // Read from the name cell; the row being changed shows itself by blue text there.
    QColor fore(int row) const { return grid("FastSpread")->foreColor(Col::Nafn, row); }
    // A mark is judged by the yellow background of the number cell alone, as the user sees it, and
    // not by any count the window keeps.
    bool marked(int row) const { return grid("FastSpread")->backColor(Col::Numer, row) == kGulur; }
};

// ---- the valuation-unit tab ----

TEST_F(UnitTabWindow, ARowOpensItsUnitByTheRulesOfEachWay)
{
    struct Case
    {
        const char *name;
        int row;
        bool button;     // "B&reyta"; else a double click on column 2
        int right;       // BREYTA_STOFNHLUTA
        QStringList opened;
    };
    // Row 2 gives part 03 on a double click and 02 through the button. The right is needed for the
    // double click only: with it at 0 the button still opens the unit. Row 3 is the empty row
    // under the two units and opens nothing either way.
    const Case cases[] = {
        {"double click: the part from the name", 2, false, -1,
         {"LesaMatseiningu;100230;03;  ;0;1;2301502;Yfirlit;"}},
        {"double click without the right", 2, false, 0, {}},
        {"double click on the empty row", 3, false, -1, {}},
        {"button: the part from the location, the municipality kept", 2, true, 0,
         {"LesaMatseiningu;100230;02;  ;0;1;2301502;Yfirlit;Sveitabær"}},
        {"button on the empty row", 3, true, -1, {}},
    };
    SpreadGrid *g = openOnTab(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sent({328}), QStringList{"328\t40\t100230"});
    ASSERT_EQ(g->maxRows(), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so calls starts empty and a case that opens nothing is compared
        // with an empty list.
        Doors doors;
        // Emptied so that a name in the record can only have been put there by this opening: the
        // button case ends in "Sveitabær", the double click in nothing.
        gSveitarfelagsnafn.clear();
        Notandarettindi.BREYTA_STOFNHLUTA = c.right;
        if (c.button) {
            // The button has no row of its own and works on the current one, so the row is chosen
            // first.
            click(g, 2, c.row);
            button("butBreyta")->click();
        } else {
            doubleClick(g, 2, c.row);
        }
        EXPECT_EQ(doors.calls, c.opened);
    }
}

// Asks before recomputing; only a yes sends the sums request, and the units are then fetched again
// because their figures may have changed.
TEST_F(UnitTabWindow, SumsAreRecomputedOnYesAndTheTabReloads)
{
    // Answer 6 is yes and 7 is no. After a yes the order counts: 505 must come before 328, or the
    // grid would show the sums from before. After a no neither may be sent.
    const std::pair<int, QStringList> cases[] = {
        {6, {"505\t0\t100230;", "328\t40\t100230"}},
        {7, {}},
    };
    ASSERT_NE(openOnTab(1), nullptr);
    server.on(505).result(0);
    for (const auto &[answer, requests] : cases) {
        SCOPED_TRACE(answer);
        // Without this the 328 from opening the tab would be counted, and the case answered no
        // would fail.
        server.clearLog();
        boxes->clear();
        boxes->answer(answer);
        button("butSum")->click();
        EXPECT_EQ(boxes->texts(), QStringList{"Endurreikna summur á fasteignir 100230;"});
        EXPECT_EQ(sent({505, 328}), requests);
    }
}

// The same door is called either way; the current row decides whether it gets a property number or
// the parcel's number.
TEST_F(UnitTabWindow, DocumentsOfTheUnitOrElseOfTheParcel)
{
    SpreadGrid *g = openOnTab(1);
    ASSERT_NE(g, nullptr);
    Doors doors;
    click(g, 2, 1);
    button("cmdSkodaSkjol")->click();
    // Row 3 is the empty row and holds no unit, so the request falls back on parcel 100230, where
    // row 1 gave 2301501.
    click(g, 2, 3);
    button("cmdSkodaSkjol")->click();
    EXPECT_EQ(doors.calls, (QStringList{"PrentaSkjolEignar;2301501", "PrentaSkjolEignar;100230"}));
}

// Over the main window's workspace: the right button on column 1 with a row selected
// shows the main window's address menu for this window's units; elsewhere nothing.
TEST_F(UnitTabWindow, TheRightButtonOnColumnOneOfASelectedRowShowsTheAddressMenu)
{
    QWidget main;
    auto *area = new QMdiArea(&main);
    area->resize(1600, 900);
    auto *menu = new QMenu(&main);
    // The menu is not handed to the window here; its object name under the main window is all
    // there is to find it by.
    menu->setObjectName("mnubreytastafang");
    menu->addAction("Breyta staðfangi");
    korvall::setMdiArea(area);
    // Declared after main, so it runs before main and its area are destroyed. Otherwise the global
    // workspace pointer and the raiser would outlast the widgets of this test.
    const auto restore = qScopeGuard([&] {
        menu->hide();
        korvall::main::contextMenuRaisers().mnubreytastafang = nullptr;
        korvall::setMdiArea(nullptr);
    });
    main.resize(1600, 900);
    main.show();
    SpreadGrid *g = openOnTab(1);
    ASSERT_NE(g, nullptr);

    // No row is selected yet and the press is on column 2, so the menu must stay hidden.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(2, 1).center());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(2, 1).center());
    EXPECT_FALSE(menu->isVisible());

    // This left click selects row 2. The point is kept because the menu's place is compared with
    // the very spot pressed.
    click(g, 1, 2);
    const QPoint at = g->cellRect(1, 2).center();
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(menu->isVisible()); // on the button going down, where it went down
    // Both points are in screen coordinates and may differ by a few pixels: an offset of 3 and 4
    // makes 7 and passes, 4 and 4 makes 8 and fails.
    EXPECT_LT((menu->pos() - g->viewport()->mapToGlobal(at)).manhattanLength(), 8);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, at);
    // The cast gives null both when no raiser was set and when a raiser of another kind was, so
    // the check below covers the two.
    auto *raiser = dynamic_cast<korvall::main::UnitGridRaiser *>(
        korvall::main::contextMenuRaisers().mnubreytastafang.data());
    ASSERT_NE(raiser, nullptr);
    EXPECT_EQ(raiser->landnr(), kLandnr);
    // Only the row selected by the left click is reported; the earlier right press on row 1 left
    // nothing behind.
    EXPECT_EQ(raiser->selectedUnitRows(), QList<int>{2});
}

// The valuation-unit window opened from the tab reloads the grid through the owners
// door when it closes after a change; with the window gone the door does nothing.
TEST_F(UnitTabWindow, TheOwnersDoorReloadsTheOpenWindowsUnits)
{
    Doors doors; // the owners doors come back afterwards
    // Has to come after doors is made: the copy taken there must be of the set before registration
    // for the destructor to undo this.
    korvall::owners::registerDoors();
    ASSERT_TRUE(bool(korvall::owners::doors().SaekjaFasteignayfirlit));
    SpreadGrid *g = openOnTab(1);
    ASSERT_NE(g, nullptr);
    // The rules in place would go on answering 328 with the two units, as the first fitting rule
    // wins. They are cleared so that the new, shorter list is served.
    server.clearRules();
    server.on(328).reply({einingar().first(), "&&&&"});
    server.clearLog();

    korvall::owners::doors().SaekjaFasteignayfirlit(kLandnr);
    EXPECT_EQ(sent({328}), QStringList{"328\t40\t100230"});
    // One unit and the empty row under it, where the grid had three rows before.
    EXPECT_EQ(g->maxRows(), 2);

    button("Command1")->click();
    // The window is deleted through a posted event. Unless that is delivered here, existing()
    // would still find the window and the door would have something to reload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmTengi::existing(), nullptr);
    server.clearLog();
    korvall::owners::doors().SaekjaFasteignayfirlit(kLandnr);
    EXPECT_TRUE(server.requestLines(QList<int>{}).isEmpty());
}

// ---- the owners tab ----

TEST_F(OwnersTabWindow, LoadsThePropertiesAndTheTotals)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sent({539}), QStringList{"539\t40\t5000230"});
    // Tom is the empty last row, so its number is also the row count of the full grid. Later tests
    // count deleted rows from it.
    ASSERT_EQ(g->maxRows(), Rod::Tom);
    EXPECT_EQ(g->text(Col::Nafn, Rod::Eig2), "Anna Pálsdóttir");
    EXPECT_EQ(label("FjFastTxt"), "2");
    EXPECT_FALSE(window()->findChild<QFrame *>("frmSummur")->isHidden());
    // Row 1 is a property: nothing to change, no refetch.
    EXPECT_FALSE(button("butEBreyta")->isEnabled());
    EXPECT_FALSE(button("butEEyda")->isEnabled());
    EXPECT_TRUE(button("cmdEndursaekja")->isHidden());
    EXPECT_FALSE(button("butESkra")->isEnabled());
    EXPECT_EQ(button("butEEyda")->text(), "Ey&ða");
    // The user moves between rows only.
    const int col = g->activeCol();
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->activeCol(), col);
}

// Entering a row sets the change, delete and refetch buttons from three things: the kind of row,
// the confirming right and the answer to 288. A property row is settled by its kind alone and
// sends no request.
TEST_F(OwnersTabWindow, EachRowEnteredIsJudgedByItsKindTheRightsAndTheRegister)
{
    struct Case
    {
        const char *name;
        int row;
        int confirm; // STADFESTA_STOFNHLUTA
        // What the server answers to 288 for the row; 1 says that the owners stand in the
        // register.
        int x;       // 288
        bool change, refetch;
        QStringList sent;
    };
    // With the confirming right, an answer of 1 bars changing the owner. The holder's row stays
    // open to change without that right even on a 1, while the main unit's row is closed without
    // it even on a 0. Refetching is offered on all these rows but the property's. An owner row
    // asks with the property number, 2301501, and the main unit's row with its own, 2301501001.
    const Case cases[] = {
        {"owner, free", Rod::Eig1a, -1, 0, true, true, {"288\t0\t2301501;5;"}},
        {"owner in the register", Rod::Eig1a, -1, 1, false, true, {"288\t0\t2301501;5;"}},
        {"holder without the confirming right", Rod::Eig1b, 0, 1, true, true, {"288\t0\t2301501;5;"}},
        {"main unit without the confirming right", Rod::Adal1, 0, 0, false, true, {"288\t0\t2301501001;5;"}},
        {"property", Rod::Eign2, -1, 0, false, false, {}},
    };
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Parks the cursor on the empty row, so that the click below is a real change of row. The
        // first two cases use the same row, and the second would otherwise not enter it anew.
        g->setActiveCell(Col::Nafn, Rod::Tom);
        serveAgain(c.x);
        Notandarettindi.STADFESTA_STOFNHLUTA = c.confirm;
        // Cleared after the parking move, so that only the request of the row entered by the click
        // is compared.
        server.clearLog();
        click(g, Col::Nafn, c.row);
        EXPECT_EQ(g->activeRow(), c.row);
        EXPECT_EQ(button("butEBreyta")->isEnabled(), c.change);
        EXPECT_EQ(button("butEEyda")->isEnabled(), c.change);
        EXPECT_EQ(!button("cmdEndursaekja")->isHidden(), c.refetch);
        EXPECT_EQ(sent({288}), c.sent);
    }
}

// The register's owners (288) are asked with the login user's number, also while the
// user acts as another: for that one the register would answer that owners stand.
TEST_F(OwnersTabWindow, TheRegistersOwnersAreAskedForTheLoginUser)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    g->setActiveCell(Col::Nafn, Rod::Tom);
    server.clearRules();
    // Put in before the general answer, so it wins if the request carries the acting user's 7.
    // That answer of 1 would turn both buttons off and show the mistake in the window too.
    server.on(288, "2301501;7;").result(1);
    serveParcel();
    serveUnitsAndOwners(0);
    // The right must be held here: with it, a 1 from the register closes the owner's row, so the
    // two possible answers lead to different buttons.
    Notandarettindi.STADFESTA_STOFNHLUTA = -1;
    // Only the acting user changes; the login user stays 5, the number expected in the request.
    gNotandanr = 7;
    server.clearLog();
    click(g, Col::Nafn, Rod::Eig1a);
    // Set back straight after the click, ahead of the checks.
    gNotandanr = 5;
    EXPECT_EQ(sent({288}), QStringList{"288\t0\t2301501;5;"});
    EXPECT_TRUE(button("butEBreyta")->isEnabled());
    EXPECT_TRUE(button("butEEyda")->isEnabled());
}

// The dialog is modal, so the click on the button returns only when it has closed. Whatever holds
// while it is open has to be checked inside the WhenModal callback, which is set up beforehand.
TEST_F(OwnersTabWindow, ChangeOpensTheOwnerDialogOnTheRow)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    click(g, Col::Nafn, Rod::Eig1a);
    QColor during;
    WhenModal<InsEig> dialog([&](InsEig &d) {
        EXPECT_EQ(d.windowTitle(), "Breyta Eigandafærslu");
        EXPECT_EQ(gEigandaHamur, 4);
        EXPECT_EQ(d.findChild<QLineEdit *>("PICnafn")->text(), "Jón Jónsson");
        // The row is blue only as a sign that it is being changed, so its colour is taken now and
        // compared after the dialog has gone.
        during = fore(Rod::Eig1a);
        d.reject();
    });
    button("butEBreyta")->click();
    ASSERT_EQ(dialog.shown(), 1);
    EXPECT_EQ(during, QColor(0, 0, 255));
    // Rejecting the dialog must leave the server untouched.
    EXPECT_TRUE(sent({553}).isEmpty());
}

// Without marks the button deletes the current row's owner, after its own question.
TEST_F(OwnersTabWindow, DeleteOneOwnerAfterTheQuestion)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    // The extra field of the reply is the number of owners deleted; the status line repeats it.
    server.on(551).aux(QStringLiteral("1"));
    click(g, Col::Nafn, Rod::Eig1a);
    boxes->clear();
    boxes->answer(6);
    button("butEEyda")->click();
    EXPECT_EQ(boxes->texts(), QStringList{"Staðfesta brottfellingu eiganda"});
    ASSERT_EQ(sent({551}).size(), 1);
    // The key begins with the seven digits of the property, 2301501, followed by the owner's ten,
    // 0101302989. The rest of the line is left unchecked.
    EXPECT_TRUE(sent({551}).first().startsWith("551\t0\t23015010101302989"));
    EXPECT_EQ(g->maxRows(), Rod::Tom - 1);
    // The deleted row is taken out and the next owner moves up into its place.
    EXPECT_EQ(g->text(Col::Nafn, Rod::Eig1a), "Byggðafélagið ehf.");
}

// The deletion's result stays on the status line through the tab's follow-up 288,
// which re-judges the buttons of the row the cursor lands on.
TEST_F(OwnersTabWindow, TheDeletionsResultStaysOnTheStatusLine)
{
    struct Case
    {
        const char *name;
        int answer;
        int sql; // of 551
        const char *status;
        int rows;
    };
    // The grid loses a row only when the server has accepted. A refusal and a no both leave it
    // whole, but only the refusal has sent a 551, and its SQL code 239 appears in the message.
    const Case cases[] = {
        {"deleted", 6, 0, "Samtals 1 eiganda(um) eytt", Rod::Tom - 1},
        {"refused", 6, 239, "Aðgerð tókst ekki. (239)", Rod::Tom},
        {"not confirmed", 7, 0, "Engum eigendum eytt!", Rod::Tom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        // Rules of the round before go first: the 551 that succeeded there would otherwise answer
        // ahead of this round's refusal.
        server.clearRules();
        serveAgain(0);
        if (c.sql != 0)
            server.on(551).sql(c.sql);
        else
            server.on(551).aux(QStringLiteral("1"));
        click(g, Col::Nafn, Rod::Eig1a);
        server.clearLog();
        boxes->clear();
        boxes->answer(c.answer);
        button("butEEyda")->click();
        EXPECT_EQ(sent({551}).size(), c.answer == 6 ? 1 : 0);
        EXPECT_FALSE(sent({288}).isEmpty()) << "the buttons are judged again after the deletion";
        // Read after the follow-up 288 has been sent, so a reply to it that wrote over the
        // deletion's message would be seen here.
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.status));
        EXPECT_EQ(g->maxRows(), c.rows);
    }
}

// "Bre&yta" with only the share changed sends the owner's purchase and delivery dates
// as the row holds them, whichever way the register wrote them; a date that cannot be
// read goes back as it came, never as an empty one.
TEST_F(OwnersTabWindow, ChangingOnlyTheShareKeepsTheOwnersDates)
{
    struct Case
    {
        const char *kaup, *afhent;         // the owner row's columns 7 and 8
        const char *sentKaup, *sentAfhent; // fields 11 and 12 of 553
    };
    // A readable date is sent in one form, day and month padded to two digits: 1.2.2001,
    // 01/02/2001, 01022001 and 2001-02-01 all become 01.02.2001. 31.02.2001 has the right shape
    // but names no day, so it passes through as text. Empty dates stay empty.
    const Case cases[] = {
        {"01.02.2001", "15.03.2002", "01.02.2001", "15.03.2002"},
        {"1.2.2001", "5.3.2002", "01.02.2001", "05.03.2002"},
        {"01/02/2001", "15/03/2002", "01.02.2001", "15.03.2002"},
        {"01022001", "15032002", "01.02.2001", "15.03.2002"},
        {"2001-02-01", "2002-03-15", "01.02.2001", "15.03.2002"},
        {"31.02.2001", "15.03.2002", "31.02.2001", "15.03.2002"},
        {"", "", "", ""},
    };
    const QString sign = gDateSign;
    // The separator is a global, so the old one is captured by value and put back however the test
    // ends.
    const auto restore = qScopeGuard([sign] { gDateSign = sign; });
    gDateSign = ".";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kaup);
        // Lets events still waiting from the round before run out before the rules are replaced.
        QCoreApplication::processEvents();
        server.clearRules();
        yfirlit::EigLina owner;
        owner.kaupdagur = c.kaup;
        owner.afhent = c.afhent;
        // Put in before the tab is opened, so this short list answers: row 1 the property, row 2
        // its main unit, row 3 the owner with the dates of the case.
        server.on(LEITA_FASTEIGNA_HEITIS, kHeinum)
            .reply({yfirlit::EignLina().line(), yfirlit::TengiLina().line(), owner.line(), "&&&&;"});
        server.on(553).result(0);
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->text(Col::Tegund, 3), "E");
        click(g, Col::Nafn, 3);
        ASSERT_TRUE(button("butEBreyta")->isEnabled());
        server.clearLog();
        boxes->clear();
        WhenModal<InsEig> dialog([&](InsEig &d) {
            auto *share = d.findChild<QLineEdit *>(QStringLiteral("PICepros"));
            // The field opens with the old share in it; that is removed first, or the 40 would be
            // typed into the old figure.
            share->selectAll();
            share->del();
            korvall::test::typeText(share, QStringLiteral("40"));
            // Queued before the click because the confirming box comes up inside it.
            boxes->answer(6);
            d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        button("butEBreyta")->click();
        ASSERT_EQ(dialog.shown(), 1);
        const QStringList sent553 = sent({553});
        ASSERT_EQ(sent553.size(), 1);
        // Cutting off the request number and the code before the second tab leaves the fields
        // alone. The list counts from 0, so index 4 is the share and indexes 10 and 11 are fields
        // 11 and 12.
        const QStringList fields = sent553.first().section(u'\t', 2).split(u';');
        // The typed 40 goes out with a decimal comma and four decimals.
        EXPECT_EQ(fields.value(4), "40,0000");
        EXPECT_EQ(fields.value(10), c.sentKaup);
        EXPECT_EQ(fields.value(11), c.sentAfhent);
        // The row shows what the server now holds.
        EXPECT_EQ(g->text(Col::Staerd, 3), "40,0000");
        // On an owner row the columns Mat and Bruni hold the purchase and delivery dates. They
        // must show the form that was sent, not the text first loaded.
        EXPECT_EQ(g->text(Col::Mat, 3), c.sentKaup);
        EXPECT_EQ(g->text(Col::Bruni, 3), c.sentAfhent);
    }
}

// Another unit row of the property lies between its main unit and its owners: the
// deletion of the main unit's owners takes those owner rows off, not the unit row.
TEST_F(OwnersTabWindow, OwnersDeletedFromAMainUnitBelowAnotherUnitRowLeaveTheGrid)
{
    // A second unit of property 2301501 that is not its main one, which gives the row kind U. It
    // sits between the main unit and the owners, so a removal that simply took the rows right
    // under the main unit would take this one.
    yfirlit::TengiLina annar;
    annar.adal = "0";
    annar.matseining = "2301501002";
    annar.einingarnr = "  010102";
    yfirlit::EigLina holder;
    holder.eigandanr = "201";
    holder.kennitala = "5501692239";
    holder.nafn = "Byggðafélagið ehf.";
    // Rows: 1 F, 2 A, 3 U, 4 E, 5 E, 6 the empty row; the first rule that fits answers.
    server.on(LEITA_FASTEIGNA_HEITIS, kHeinum)
        .reply({yfirlit::EignLina().line(), yfirlit::TengiLina().line(), annar.line(), yfirlit::EigLina().line(),
                holder.line(), "&&&&;"});
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    // The kind letters from row 1 down; the empty last row gives an empty string, so the lists
    // also prove the row count.
    const auto kinds = [g] {
        QStringList k;
        for (int r = 1; r <= g->maxRows(); ++r)
            k << g->text(Col::Tegund, r);
        return k;
    };
    ASSERT_EQ(kinds(), (QStringList{"F", "A", "U", "E", "E", ""}));
    server.on(551).aux(QStringLiteral("2"));
    click(g, Col::Nafn, 2);
    ASSERT_TRUE(button("butEEyda")->isEnabled());
    server.clearLog();
    boxes->clear();
    boxes->answer(6);
    button("butEEyda")->click();
    EXPECT_EQ(boxes->texts(), QStringList{"Staðfesta brottfellingu eiganda"});
    // A star filled up with blanks stands where the deletion of a single owner has the ten-digit
    // number. One request therefore covers both owners, and the reply's 2 is the count shown on
    // the status line.
    EXPECT_EQ(sent({551}), QStringList{"551\t0\t2301501*         *  5"});
    EXPECT_EQ(kinds(), (QStringList{"F", "A", "U", ""}));
    // The key shows that the row left over is the unit itself and not another row with the same
    // letter.
    EXPECT_EQ(g->text(Col::Lykill, 3), "2301501002");
    EXPECT_EQ(korvall::statusLineText(), "Samtals 2 eiganda(um) eytt");
}

// Ctrl-clicks mark two owners; the server refuses the first. Yes deletes the other and
// leaves the refused one marked, sent once; No clears every mark and sends nothing.
TEST_F(OwnersTabWindow, MarkedOwnersAreDeletedTogetherPassingOverARefusal)
{
    struct Case
    {
        int answer;
        int deletes; // 551 sent
        int rows;
        bool firstMarked;
    };
    // Yes sends two deletions, of which one succeeds, so one row goes and the refused owner keeps
    // its mark. No sends none, keeps every row and takes the marks off.
    const Case cases[] = {{6, 2, Rod::Tom - 1, true}, {7, 0, Rod::Tom, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        // Matched by the start of the key, property and owner number, and put in ahead of the
        // general rule. Only this owner is refused; the other falls through to the rule below.
        server.on(551, QStringLiteral("23015010101302989")).prefix().sql(100);
        server.on(551).aux(QStringLiteral("1"));
        // A click with Ctrl marks the owner as well as moving to the row; the M in the button's
        // caption tells that the marks will be deleted and not the current row.
        click(g, Col::Nafn, Rod::Eig1a, Qt::ControlModifier);
        click(g, Col::Nafn, Rod::Eig2, Qt::ControlModifier);
        EXPECT_TRUE(marked(Rod::Eig1a));
        EXPECT_TRUE(marked(Rod::Eig2));
        EXPECT_EQ(button("butEEyda")->text(), "Ey&ða M");
        server.clearLog();
        boxes->clear();
        boxes->answer(c.answer);
        button("butEEyda")->click();
        EXPECT_EQ(boxes->texts().value(0), "Eyða merktum eigendum?");
        EXPECT_EQ(sent({551}).size(), c.deletes);
        EXPECT_EQ(g->maxRows(), c.rows);
        EXPECT_EQ(marked(Rod::Eig1a), c.firstMarked);
        EXPECT_EQ(g->text(Col::Nafn, Rod::Eig1a), "Jón Jónsson");
        // The caption follows the marks left: the refused owner's, or none.
        EXPECT_EQ(button("butEEyda")->text(), c.firstMarked ? "Ey&ða M" : "Ey&ða");
        // The refusal must not last into the next round, where openOnTab fills the grid again.
        server.clearRules();
        server.clearLog();
    }
}

// After "Ey&ða M" with the first owner refused, the marks and their count agree: the
// refused owner stays marked and the button says so; a Ctrl+click unmarks it (none
// left), another marks it again, and "Ey&ða M" then deletes that owner alone, as
// marked, without the one-row question.
TEST_F(OwnersTabWindow, MarksAndTheirCountAgreeAfterARefusedDelete)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    // Refuses once only. The second deletion of the same owner then meets the general rule and
    // succeeds.
    server.on(551, QStringLiteral("23015010101302989")).prefix().sql(239).once();
    server.on(551).aux(QStringLiteral("1"));
    click(g, Col::Nafn, Rod::Eig1a, Qt::ControlModifier);
    click(g, Col::Nafn, Rod::Eig2, Qt::ControlModifier);
    boxes->clear();
    boxes->answer(6);
    button("butEEyda")->click();
    ASSERT_EQ(g->maxRows(), Rod::Tom - 1);
    ASSERT_EQ(g->text(Col::Nafn, Rod::Eig1a), "Jón Jónsson");
    EXPECT_TRUE(marked(Rod::Eig1a));
    EXPECT_EQ(button("butEEyda")->text(), "Ey&ða M");

    // The same click takes off a mark that is there. Were the refused owner's mark missing from
    // the window's count, the caption would now disagree with the colour.
    click(g, Col::Nafn, Rod::Eig1a, Qt::ControlModifier);
    EXPECT_FALSE(marked(Rod::Eig1a));
    EXPECT_EQ(button("butEEyda")->text(), "Ey&ða");
    click(g, Col::Nafn, Rod::Eig1a, Qt::ControlModifier);
    EXPECT_TRUE(marked(Rod::Eig1a));
    EXPECT_EQ(button("butEEyda")->text(), "Ey&ða M");

    server.clearLog();
    boxes->clear();
    boxes->answer(6);
    button("butEEyda")->click();
    EXPECT_EQ(boxes->texts(), QStringList{"Eyða merktum eigendum?"}) << boxes->texts().join(" | ").toStdString();
    const QStringList deletes = sent({551});
    // One request and not two: the owner deleted in the first round must not be sent again.
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deletes.first().startsWith("551\t0\t23015010101302989")) << deletes.first().toStdString();
    // Both owners are gone by now, one in each round.
    EXPECT_EQ(g->maxRows(), Rod::Tom - 2);
    EXPECT_EQ(button("butEEyda")->text(), "Ey&ða");
}

// Two marked owners, one of them refused (the last or the first, both ways the server
// refuses): the status line names the refused owner with the cause and says how many
// went, whichever of them was refused.
TEST_F(OwnersTabWindow, ARefusedMarkedOwnerIsNamedWithTheCountDeleted)
{
    struct Case
    {
        const char *name;
        QString key; // of the refused 551
        // One of the two is set in each case: the SQL code or the reply's own result field. Zero
        // means no error of that sort.
        int sql, result;
        QString owner;
        QString cause;
    };
    // The key joins property and owner number: 2301502 and 1203754409 make 23015021203754409. The
    // status line writes the owner number as 120375-4409.
    const Case cases[] = {
        {"the last, result field", "23015021203754409", 0, 5, "120375-4409 Anna Pálsdóttir",
         "svarkóði 5 (beiðni 551)"},
        {"the last, SQL code", "23015021203754409", 239, 0, "120375-4409 Anna Pálsdóttir",
         "sqlvilla: 239 (beiðni 551)"},
        {"the first, result field", "23015010101302989", 0, 5, "010130-2989 Jón Jónsson", "svarkóði 5 (beiðni 551)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        server.on(551, c.key).prefix().sql(c.sql).result(c.result);
        server.on(551).aux(QStringLiteral("1"));
        click(g, Col::Nafn, Rod::Eig1a, Qt::ControlModifier);
        click(g, Col::Nafn, Rod::Eig2, Qt::ControlModifier);
        server.clearLog();
        boxes->clear();
        boxes->answer(6);
        button("butEEyda")->click();
        // Both go out even when the first is refused; a refusal does not stop the rest.
        EXPECT_EQ(sent({551}).size(), 2);
        EXPECT_EQ(g->maxRows(), Rod::Tom - 1);
        const QString status = korvall::statusLineText();
        EXPECT_TRUE(status.startsWith(QStringLiteral("Samtals 1 eiganda(um) eytt; ekki eytt: ") + c.owner + " ("))
            << status.toStdString();
        EXPECT_TRUE(status.contains(c.cause)) << status.toStdString();
        // The refusal is told on the status line alone; the question stays the only box.
        EXPECT_EQ(boxes->texts(), QStringList{"Eyða merktum eigendum?"}) << boxes->texts().join(" | ").toStdString();
        server.clearRules();
        server.clearLog();
    }
}

// Throws away the owners of one property and has them fetched anew, after a question; the whole
// tab is loaded again when the server has agreed.
TEST_F(OwnersTabWindow, RefetchingAPropertysOwnersReloadsTheTab)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    server.on(446).result(0);
    // The row is an owner's, yet the question and the request name the property it belongs to,
    // 2301502.
    click(g, Col::Nafn, Rod::Eig2);
    server.clearLog();
    boxes->clear();
    boxes->answer(6);
    button("cmdEndursaekja")->click();
    EXPECT_EQ(boxes->texts(),
              QStringList{"Ertu viss um að þú viljir henda eigendum og sækja upp á nýtt fyrir 2301502"});
    EXPECT_EQ(sent({446, 539}), (QStringList{"446\t0\t2301502;", "539\t40\t5000230"}));
}

// The right button pressed on column 1 of one row and let go over another row drops
// the first row's owners on the second.
TEST_F(OwnersTabWindow, DraggingAPropertyOntoAnotherCopiesItsOwners)
{
    struct Case
    {
        const char *name;
        int from, to, toCol;
        int x;      // 288 of the target
        int result; // 632
        QStringList boxTexts;
        QString status;
        QStringList sent;
    };
    // The cases follow the order of the checks. The source and then the target must be properties,
    // and neither failure sends anything. Then 288 is asked for the target, even when it is the
    // source itself. Only after that comes the question, then 632, and the tab is fetched again
    // only if that succeeded. Letting go over column 1 skips all of this and just moves the
    // cursor.
    const Case cases[] = {
        {"from an owner", Rod::Eig1a, Rod::Eign2, 2, 0, 0, {}, "Veldu fasteign", {}},
        {"onto a main unit", Rod::Eign1, Rod::Adal2, 2, 0, 0, {}, "Aðeins er hægt að afrita eigendur milli fasteigna",
         {}},
        {"onto a property with owners in the register", Rod::Eign1, Rod::Eign2, 2, 1, 0,
         {"Ath. til eigendur í Dirurozi"}, "", {"288\t0\t2301502;5;"}},
        {"onto itself", Rod::Eign1, Rod::Eign1, 3, 0, 0, {}, "Til og frá eign sú sama", {"288\t0\t2301501;5;"}},
        {"let go over column 1: only moves", Rod::Eign1, Rod::Eign2, 1, 0, 0, {}, "", {}},
        {"refused", Rod::Eign1, Rod::Eign2, 2, 0, 5, {"Afrita eigendur frá 2301501 yfir á eignina 2301502"},
         "Villa: 5, afrita eigendur", {"288\t0\t2301502;5;", "632\t0\t2301501;2301502;"}},
        {"copied", Rod::Eign1, Rod::Eign2, 2, 0, 0, {"Afrita eigendur frá 2301501 yfir á eignina 2301502"},
         "eigendur afritaðir", {"288\t0\t2301502;5;", "632\t0\t2301501;2301502;", "539\t40\t5000230"}},
    };
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveAgain(c.x);
        server.on(632).result(c.result);
        server.clearLog();
        boxes->clear();
        if (c.boxTexts.value(0).startsWith("Afrita"))
            boxes->answer(6); // the question; the other boxes have OK alone
        // Emptied so that the cases expecting no message do not find the one left by the case
        // before.
        SkrifaStodulinu(QString());
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(1, c.from).center());
        // The drag begins with the press on column 1, also on an owner's row; that row is turned
        // down as a source without any request.
        ASSERT_TRUE(g->isDragging());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(c.toCol, c.to).center());
        EXPECT_FALSE(g->isDragging());
        EXPECT_EQ(boxes->texts(), c.boxTexts);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(sent({288, 632, 539}), c.sent);
        if (c.toCol == 1) {
            EXPECT_EQ(g->activeRow(), c.to);
        }
    }
}

// A property's class is changed by a double click on its description: a new class
// chosen in the picker is sent (878); a refusal puts the old text back.
TEST_F(OwnersTabWindow, DoubleClickingAPropertysDescriptionChangesItsClass)
{
    // A class entry with one text for both its names and leyfd set to 1.
    auto cls = [](const QString &code, const QString &heiti) {
        clsist120 c;
        c.ist120 = code;
        c.heiti = heiti;
        c.birtheiti = heiti;
        c.leyfd = 1;
        return c;
    };
    struct Case
    {
        const char *name;
        int result;
        QString shown;
        QStringList boxTexts;
    };
    const Case cases[] = {
        {"accepted", 0, "1120 Parhús", {}},
        {"refused", 3, "1110 Einbýlishús", {"ekki uppfært"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gIst120Safn.clear();
        gIst120Safn.add("K1000", cls("1000", "Íbúðarhúsnæði"));
        gIst120Safn.add("K1110", cls("1110", "Einbýlishús"));
        gIst120Safn.add("K1120", cls("1120", "Parhús"));
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        // A known old text, so that the refused case can show it put back while the accepted one
        // shows "1120 Parhús".
        g->setText(Col::Lysing, Rod::Eign1, "1110 Einbýlishús");
        server.on(878).result(c.result);
        server.clearLog();
        boxes->clear();
        WhenModal<frmist120> picker([](frmist120 &p) {
            QTreeWidget *tree = p.viewIst120();
            // Searched through all levels, as the node may lie under another class. The colon
            // belongs to the text looked for and ends the code.
            QTreeWidgetItem *node = tree->findItems("1120:", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
            ASSERT_NE(node, nullptr);
            // Opens the parents and brings the node into view; the rectangle taken below would
            // otherwise be of no use for a mouse click.
            tree->scrollToItem(node);
            const QPoint at = tree->visualItemRect(node).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        });
        doubleClick(g, Col::Lysing, Rod::Eign1);
        EXPECT_EQ(picker.shown(), 1);
        // The request has the property, the new code and the name without its code, while the cell
        // shows code and name together.
        EXPECT_EQ(sent({878}), QStringList{"878\t0\t2301501;1120;Parhús;"});
        EXPECT_EQ(g->text(Col::Lysing, Rod::Eign1), c.shown);
        EXPECT_EQ(boxes->texts(), c.boxTexts);
        server.clearRules();
    }
}

// The class picker run from a property's description hands its class to that row
// alone: once the row has taken it, the picker's globals hold no pick (gValidKodi 1,
// the class's name) for a field of another window to take as its own.
TEST_F(OwnersTabWindow, AClassPickedForAPropertyIsLeftForNoOtherField)
{
    gIst120Safn.clear();
    for (const auto &[kodi, heiti] : {std::pair{"1000", "Íbúðarhúsnæði"}, {"1110", "Einbýlishús"}, {"1120", "Parhús"}}) {
        clsist120 c;
        c.ist120 = kodi;
        c.heiti = c.birtheiti = heiti;
        c.leyfd = 1;
        gIst120Safn.add(QStringLiteral("K") + kodi, c);
    }
    // Once accepted and once refused, since the pick must be cleared away on both paths.
    for (const int result : {0, 3}) {
        SCOPED_TRACE(result);
        SpreadGrid *g = openOnTab(2);
        ASSERT_NE(g, nullptr);
        server.on(878).result(result);
        server.clearLog();
        boxes->clear();
        // Both globals start empty, so anything found in them at the end was left by this pick.
        gValidKodi = 0;
        gValidTexti.clear();
        WhenModal<frmist120> picker([](frmist120 &p) {
            QTreeWidgetItem *node = p.viewIst120()->findItems("1120:", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
            ASSERT_NE(node, nullptr);
            // The item is made current and the signal sent directly; no mouse position is needed.
            p.viewIst120()->setCurrentItem(node);
            emit p.viewIst120()->itemDoubleClicked(node, 0);
        });
        doubleClick(g, Col::Lysing, Rod::Eign1);
        ASSERT_EQ(picker.shown(), 1);
        // Guards the checks below: had no class been picked, the globals would be empty anyway and
        // prove nothing.
        EXPECT_EQ(sent({878}), QStringList{"878\t0\t2301501;1120;Parhús;"}) << "the pick was made and sent";
        EXPECT_EQ(gValidKodi, 0) << "the class pick left behind";
        EXPECT_EQ(gValidTexti, QString());
        // The receiver of the pick must be released too, or a later pick could still be delivered
        // to this row.
        EXPECT_TRUE(gVidtakandi.isNone());
        server.clearRules();
    }
}

// Away from a property's description a double click opens the property card: with the property's
// number on its own row, with the unit's longer number on a main unit's row, and not at all on an
// owner's.
TEST_F(OwnersTabWindow, DoubleClickElsewhereOpensTheCardOnceThenRefills)
{
    const struct
    {
        int row, col;
        QStringList opened;
    } cases[] = {
        {Rod::Eign1, Col::Nafn, {"OpnaFasteignaspjald;2301501"}},
        {Rod::Adal2, Col::Nafn, {"OpnaFasteignaspjald;2301502001"}},
        {Rod::Eig1a, Col::Nafn, {}},
    };
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        Doors doors;
        server.clearLog();
        doubleClick(g, c.col, c.row);
        EXPECT_EQ(doors.calls, c.opened);
        // One refill for each card opened and none without a card, so the number of calls
        // expected, 1 or 0, is also the number of 539 requests.
        EXPECT_EQ(sent({539}).size(), c.opened.size());
    }
}

// Each button takes its own numbers from the row or the window, and linking also passes on the
// municipality choice held in a global.
TEST_F(OwnersTabWindow, LinkingAllPropertiesAndDocumentsOpenTheirWindows)
{
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    Doors doors;
    // Set before the click so that the recorder can show it reached the linking window; it must
    // read the same afterwards.
    gValinSvfn = QStringLiteral("9100*");
    // This row's own key is 2301502001, but the linking window is given the property's number,
    // 2301502.
    click(g, Col::Nafn, Rod::Adal2);
    server.clearLog();
    button("Command4")->click();
    // The linking window has the row's unit and name number; the grid is filled anew.
    EXPECT_EQ(doors.calls.value(0), "frmTengjaFasteign;100230;100-230;2301502;5000230;9100*");
    EXPECT_EQ(sent({539}), QStringList{"539\t40\t5000230"});
    EXPECT_EQ(gValinSvfn, "9100*");

    // Emptied so that the comparison below holds just the two calls that follow.
    doors.calls.clear();
    click(g, Col::Nafn, Rod::Eig2);
    button("cmdthinglyst")->click();
    button("cmdFasteign")->click();
    // The documents go by the property of the owner's row, 2301502 with the kind F, whereas the
    // list of all properties goes by the parcel and ignores the row.
    EXPECT_EQ(doors.calls,
              (QStringList{"frmskjalalisti;2301502;F", "frmAllarFasteignir;100230;100-230"}));
}

} // namespace
