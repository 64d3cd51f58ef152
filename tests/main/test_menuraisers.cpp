// The windows that raise the parcel menu change its items by name before the popup:
// their rules on the main window's real menus. What one raiser hides stays hidden
// until the next raiser shows it; "Setja í biðskrá sýsla" stays once shown.
#include "mainfixture.h"

#include "frmleit.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "landbeidnir.h"
#include "landlisti.h"
#include "notandarettindi.h"
#include "spreadgrid.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using korvall::SpreadGrid;
using namespace korvall::test;

namespace {

// Joined into one std::string, two lists compare in order as well as content, and a mismatch
// prints as readable text. An empty list gives an empty string.
std::string raiserText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

const QString kSearchLine = QStringLiteral(
    "1000;01;  000102;200102;Atvinnulóð;G;640.0;m2;11.03.2024;0;Lyngbrekka;6;Kópavogur;5;;x;0;L200102;");
// The fourth and eighteenth fields are empty here, where kSearchLine carries 200102 and L200102.
// It is the second line of the reply and so fills row 2 of the list, the row that must not raise
// the menu.
const QString kBlankLine = QStringLiteral(
    "1000;01;  000103;;Atvinnulóð;G;640.0;m2;11.03.2024;0;Lyngbrekka;8;Kópavogur;5;;x;0;;");
const QString kWorkLine = QStringLiteral(
    "9100;00;L0101;910101;Íbúðarhúsalóð;G;812.5;m2;2024-03-05;1;Lyngbrekka;4;Lyngvíkurbær;1;;;15;x;0;0.35;0;L910101;0;");

// The parcel menu's items that a list's right click decides on.
const char *const kItems[] = {"mnuAfhendingarlisti", "mnuNyLod",        "mnuBreytaLod",     "mnuBstig",
                              "mnuMstig",            "mnuLoftmynd",     "mnuVidhengi",      "mnuFravisa",
                              "mnuSkraTeiknESK",     "mnuSaekjaTeikn",  "mnutekklisti",     "mnuBaetaIBidskra",
                              "mnuRaunbreyting",     "mnusamþykkt"};

// Shared ground for the raiser tests: a visible main window, a user with known rights and scripted
// server replies. Item visibility lives in the main window's own actions, so what one right click
// changes carries over to the next within a test.
class RaiserTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        gNotandanr = 321;
        // The rights start from a fresh UserRights, and then two flags are switched on with -1. A
        // test that needs less sets the flag back to 0 before it fills a list.
        Notandarettindi = UserRights();
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        Notandarettindi.TEIKN = -1;
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;"});
        server.on(645, "1000*;1000*;").reply({kSearchLine, kBlankLine});
        server.on(193).reply({kWorkLine});
        dud->resize(1400, 900);
        dud->show();
        menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        // The popup is hidden and the list window unloaded while the main window still stands; the
        // base class takes its own things down after that.
        menu->hide();
        frmVLand::unloadWindow();
        MainTest::TearDown();
    }
    // Fills the list through the 645 rule, so row 1 is kSearchLine and row 2 is kBlankLine. The
    // grid returned belongs to the frmVLand instance and must not be used after unloadWindow().
    SpreadGrid *searchList()
    {
        frmVLand *list = frmVLand::instance();
        list->opnaLeit(QStringLiteral("1000*"), LEITA_STADGREINI);
        return list->sprLand();
    }
    static void rightClick(SpreadGrid *g, int row)
    {
        // The point is in viewport coordinates, so press and release go to the viewport and not to
        // the grid itself.
        const QPoint at = g->cellRect(2, row).center();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, at);
    }
    // The items of kItems a user would see now.
    QStringList shownItems() const
    {
        // Reads each action's own visible flag, so the result holds whether or not the menu is up.
        // Names come in the order of kItems, not in menu order, and expected lists must follow
        // that.
        QStringList out;
        for (const char *name : kItems)
            if (dud->menuAction(name)->isVisible())
                out << QString::fromUtf8(name);
        return out;
    }

    QMenu *menu = nullptr;
};

} // namespace

TEST_F(RaiserTest, PickerHidesTheListsItemsUntilTheListsNextRightClick)
{
    SpreadGrid *list = searchList();
    // Of the items left out here, mnuVidhengi is the one that is visible in the menu at start, so
    // its absence shows that the list really hid it.
    const QStringList listItems = {"mnuAfhendingarlisti", "mnuBreytaLod",    "mnuBstig",       "mnuMstig",
                                   "mnuLoftmynd",         "mnuFravisa",      "mnuSkraTeiknESK", "mnuSaekjaTeikn",
                                   "mnutekklisti"};
    rightClick(list, 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(raiserText(shownItems()), raiserText(listItems)) << "no SKJOL: no attachments";
    menu->hide();

    auto *picker = new frmVLand2;
    // The picker has no owner here; close() further down deletes it.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    SaekjaLandeignalista(picker->sprLand(), QStringLiteral("321"), LISTA_VINNUGOGN, 0);
    picker->show();
    QStringList whileUp;
    bool filtersWhileUp = true;
    // Raising the menu from the picker holds rightClick() until the menu closes, so the checks
    // made while it is up must be queued beforehand. The timer fires inside that wait, records the
    // state and closes the menu; without it the test would not get past the click.
    QTimer::singleShot(0, dud.get(), [&] {
        whileUp = shownItems();
        filtersWhileUp = dud->menuAction("mnuSiur")->isEnabled();
        menu->close();
    });
    rightClick(picker->sprLand(), 1);
    EXPECT_EQ(raiserText(whileUp), "mnutekklisti");
    EXPECT_FALSE(filtersWhileUp);
    // The two kinds of change end differently: the filters item is enabled again once the picker's
    // menu closes, while the hidden items stay hidden.
    EXPECT_TRUE(dud->menuAction("mnuSiur")->isEnabled());
    EXPECT_EQ(raiserText(shownItems()), "mnutekklisti") << "hidden until the list shows them again";
    picker->close();

    rightClick(list, 1);
    EXPECT_EQ(raiserText(shownItems()), raiserText(listItems));
}

TEST_F(RaiserTest, WaitingListItemStaysOnceARegisterSearchShowedIt)
{
    // A result of 1 to this request is what makes the list's right click show the waiting list
    // item.
    server.on(114, "321;KORVALL;SETJAIBIDSKRA;L;0;").result(1);
    SpreadGrid *list = searchList();
    rightClick(list, 1);
    EXPECT_TRUE(dud->menuAction("mnuBaetaIBidskra")->isVisible());
    menu->hide();

    // The same window is refilled from the 193 reply, without being unloaded, so the second click
    // works on kWorkLine. The item shown for the register search must survive that.
    frmVLand::loaded()->opnaVinnugogn();
    rightClick(list, 1);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(dud->menuAction("mnuBaetaIBidskra")->isVisible());
}

TEST_F(RaiserTest, DocumentsItemOfAUserWithoutTeiknOnlyShowsWhatIsRegistered)
{
    Notandarettindi.TEIKN = 0;
    for (const bool registered : {true, false}) {
        // The item's enabled state follows this result: 99 enables it and 0 greys it, while the
        // caption is the same in both rounds.
        server.on(351).result(registered ? 99 : 0);
        SpreadGrid *list = searchList();
        rightClick(list, 1);
        QAction *documents = dud->menuAction("mnuSkraTeiknESK");
        EXPECT_EQ(documents->text().toStdString(), "Ath. skráð skjöl");
        EXPECT_EQ(documents->isEnabled(), registered);
        menu->hide();
        // The next round needs a new list window and a new 351 result. clearRules() also drops
        // what SetUp scripted, so the default and the two rules the search needs are set again.
        frmVLand::unloadWindow();
        server.clearRules();
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;"});
        server.on(645, "1000*;1000*;").reply({kSearchLine, kBlankLine});
    }
}

TEST_F(RaiserTest, NoMenuOnARowWithoutLandNumber)
{
    server.on(645, "1000*;1000*;").reply({kSearchLine, kBlankLine});
    SpreadGrid *list = searchList();
    // Guards the premise: column 18 of row 2 must be blank, or the missing menu below would prove
    // nothing.
    ASSERT_TRUE(list->text(18, 2).trimmed().isEmpty());
    rightClick(list, 2);
    EXPECT_FALSE(menu->isVisible());
    // The same click on row 1 raises the menu, so the silence on row 2 comes from the row and not
    // from a click that missed.
    rightClick(list, 1);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(RaiserTest, TheListShowsTheCommentsItemWhenItLoads)
{
    // The item is visible at start, so it is hidden first; otherwise the check would pass without
    // the list doing anything.
    dud->menuAction("mnuAth")->setVisible(false);
    searchList();
    EXPECT_TRUE(dud->menuAction("mnuAth")->isVisible());
}

// "Síur" of the parcel menu is for the working and delivered lists only: the search
// window turns it on for those and off for a register search.
TEST_F(RaiserTest, FiltersFollowWhatTheSearchWindowFillsTheListWith)
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    // The item starts enabled, so the refused search has to turn it off and the working list has
    // to turn it on again.
    QAction *filters = dud->menuAction("mnuSiur");
    leit->butLeita()->click(); // nothing typed: refused, but a search all the same
    EXPECT_FALSE(filters->isEnabled());
    leit->butVinnug(0)->click();
    EXPECT_TRUE(filters->isEnabled());
    boxes->clear();
}
