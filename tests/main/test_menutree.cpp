// The main window's menus as built: every menu and item in its place and order, with
// its caption, shortcut and state at start; the menus only other windows raise stay
// off the bar and pop up their visible items; the rules the main window applies.
#include "mainfixture.h"

#include "menutree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace korvall::test;

namespace {

// One line per menu, item or separator in menu order: name, parent, caption, shortcut
// and its state ("shown", "hidden", "disabled", "hidden disabled", "checked").
QString line(QAction *a, const QString &parent)
{
    QStringList state;
    // A hidden action reads as disabled: whether it is disabled of its own shows once
    // it is visible.
    bool enabled = a->isEnabled();
    // The action is shown for a moment to read its own enabled flag and then hidden again, so the
    // menu is left as it was found. That is how mnuSyslumTilkynning reads "hidden" while mnuBygg
    // reads "hidden disabled".
    if (!a->isVisible()) {
        state << "hidden";
        a->setVisible(true);
        enabled = a->isEnabled();
        a->setVisible(false);
    }
    if (!enabled)
        state << "disabled";
    if (a->isChecked())
        state << "checked";
    // "shown" stands only when no other word applies. A visible greyed item therefore reads just
    // "disabled", and the ticked mnuLina just "checked".
    if (state.isEmpty())
        state << "shown";
    const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
    // Five fields joined by " | ". An empty field keeps its place, so a menu of the bar with
    // neither parent nor shortcut gives "mnugs |  | &Skrár |  | shown".
    return QStringList{a->objectName(), parent, caption, a->shortcut().toString(), state.join(' ')}.join(" | ");
}

// Goes depth first: an item's line comes before those of its submenu, as mnuVidhengi comes before
// mnuSkodaVidhengi. The line of the menu passed in is not written here; the caller adds it first.
// Items are judged by their own flags, so mnuBsaga reads "shown" although its menu mnuBygg is
// hidden.
void walk(QMenu *menu, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        out << line(a, menu->objectName());
        if (QMenu *sub = a->menu()) {
            // A submenu's own row is named after the action, but its children name their parent
            // after the menu. If the two names differed, the children would point at a parent that
            // has no row.
            EXPECT_EQ(sub->objectName(), a->objectName()) << "a menu and its action carry one name";
            walk(sub, out);
        }
    }
}

} // namespace

TEST_F(MainTest, MenuTreeStandsAsTheMainWindowsMenusAtStart)
{
    // The menus of the bar in their order, then the six that only other windows raise.
    const QStringList expected = {
        "mnugs |  | &Skrár |  | shown",
        "mnuOpna | mnugs | &Opna |  | shown",
        "mnuLoka | mnugs | &Loka |  | shown",
        "mnuPrinter | mnugs | &Stilla prentara |  | shown",
        "mnuPrint | mnugs | &Prenta |  | shown",
        "mnuAfhend | mnugs | Skoða afhendingar |  | shown",
        "mnuBreyttBstig | mnugs | Skoða Breytingar á byggingarstigi |  | shown",
        "mnuStadaBstigs | mnugs | Skoða stöðu byggingarstigs í LF |  | shown",
        "mnustillingar | mnugs | Stillingar |  | shown",
        "mnuReport_0 | mnugs | Ekkert |  | shown",
        "lina2 | mnugs | - |  | shown",
        "mnuHae | mnugs | H&ætta | Ctrl+H | shown",
        "mnuAnnad |  | &Annað |  | shown",
        "mnuLina | mnuAnnad | Hnappa&lína |  | checked",
        "mnuBackColor | mnuAnnad | Litur á &hnappalínu |  | shown",
        "mnuShadowColor | mnuAnnad | Litur á &dálkaskýringum |  | shown",
        "mnuSkilabod | mnuAnnad | Skilaboð |  | shown",
        "mnuGluggar |  | &Gluggar |  | shown",
        "mnuCascade | mnuGluggar | &Raða gluggum |  | shown",
        "mnuArrange | mnuGluggar | Raða &táknmyndum |  | shown",
        "mnuSyslumTilkynning |  | &Tilkynningar |  | hidden",
        "mnuHjalp |  | &Hjálp |  | shown",
        "mnuEfni | mnuHjalp | Efnisyfirlit |  | disabled",
        "mnuLeitaAd | mnuHjalp | Leita að ... |  | disabled",
        "mnuHelpOnHelp | mnuHjalp | Hjálp við hjálpina |  | disabled",
        "mnuBil | mnuHjalp | - |  | shown",
        "mnuUm | mnuHjalp | Um ... |  | shown",
        "mnuBygg |  | Bygging |  | hidden disabled",
        "mnuBsaga | mnuBygg | Byggingsaga |  | shown",
        "mnuAfhendingar |  | Afhendingar |  | hidden disabled",
        "mnuNyLod | mnuAfhendingar | Ný landeign |  | hidden disabled",
        "mnuBreytaLod | mnuAfhendingar | Breyta landeign |  | shown",
        "mnuAfhendingarlisti | mnuAfhendingar | Afhendingarlisti |  | shown",
        "mnuFravisa | mnuAfhendingar | Frávísa landeign |  | shown",
        "mnuAthVinnugrunn | mnuAfhendingar | Ath. vinnugrunn |  | shown",
        "mnuSiur | mnuAfhendingar | Síur |  | shown",
        "mnuSiaflokka | mnuSiur | Flokkar |  | shown",
        "mnuSiaSvfn | mnuSiur | Sveitarfélög |  | shown",
        "mnuSiaLod | mnuSiur | Tegund landeigna |  | shown",
        "mnusamþykkt | mnuAfhendingar | Merkja sem samþykkt, fyrirhuguð breyting |  | hidden disabled",
        "mnuRaunbreyting | mnuAfhendingar | Merkja sem raunbreytingu |  | hidden disabled",
        "mnuVidhengi | mnuAfhendingar | Viðhengi |  | shown",
        "mnuSkodaVidhengi | mnuVidhengi | Skoða viðhengi |  | shown",
        "mnuSetjaInnVidhengi | mnuVidhengi | Setja inn viðhengi |  | shown",
        "mnuskraesk | mnuVidhengi | Skrá Esk prósentur |  | hidden",
        "mnuSkraTeiknESK | mnuAfhendingar | Skjalaskráning |  | shown",
        "mnuLoftmynd | mnuAfhendingar | Skoða loftmynd |  | shown",
        "mnuSaekjaTeikn | mnuAfhendingar | Sækja teikningar |  | shown",
        "mnuBstig | mnuAfhendingar | Breyta byggingarstigi |  | shown",
        "mnuMstig | mnuAfhendingar | Beiðni um breytt matsstig |  | shown",
        "mnuAth | mnuAfhendingar | Skrá/Skoða athugasemdir |  | shown",
        "mnuBaetaIBidskra | mnuAfhendingar | Setja í biðskrá sýsla |  | hidden",
        "mnuFaurtekid | mnuAfhendingar | Sjá úrteknar landeignir |  | shown",
        "mnuuppruni | mnuAfhendingar | Sjá uppruna landeignar |  | shown",
        "mnuskodaskonnud | mnuAfhendingar | Skoða þinglýst skjöl |  | shown",
        "mnutekklisti | mnuAfhendingar | Skoða tékklista |  | hidden",
        "mnuBrFnum |  | BreytaFnum |  | hidden disabled",
        "mnuBreytaFnum | mnuBrFnum | Skipta út fastanúmeri |  | shown",
        "mnuTilkynningSiur |  | Síur |  | hidden disabled",
        "mnuTegSiur | mnuTilkynningSiur | Tegundir |  | shown",
        "mnuSiaEmnr | mnuTilkynningSiur | Embætti |  | shown",
        "mnusnið |  | Snið |  | hidden",
        "mnuSamtala | mnusnið | Samtala |  | shown",
        "mnuthus | mnusnið | Þúsundir |  | shown",
        "mnubreytastafang |  | breyta staðföngum |  | hidden",
        "mnubreytastadfangi | mnubreytastafang | Breyta staðfangi |  | shown",
    };

    // Two lists are gathered: built takes the full rows, and onBar just the names on the bar. The
    // second shows that none of the context menus has slipped onto the bar, which the rows alone
    // would not tell, as both kinds have an empty parent.
    QStringList built;
    QStringList onBar;
    for (QAction *a : dud->menuBar()->actions()) {
        onBar << a->objectName();
        built << line(a, QString());
        if (QMenu *menu = a->menu())
            walk(menu, built);
    }
    // mnuSyslumTilkynning is hidden at start but still has its place on the bar, between
    // mnuGluggar and mnuHjalp.
    EXPECT_EQ(onBar, (QStringList{"mnugs", "mnuAnnad", "mnuGluggar", "mnuSyslumTilkynning", "mnuHjalp"}));
    // These menus are not among the bar's actions, so they are looked up by object name. Their
    // order here must match the order of their rows in expected.
    for (const char *name :
         {"mnuBygg", "mnuAfhendingar", "mnuBrFnum", "mnuTilkynningSiur", "mnusnið", "mnubreytastafang"}) {
        auto *menu = dud->findChild<QMenu *>(QString::fromUtf8(name));
        ASSERT_NE(menu, nullptr) << name;
        built << line(menu->menuAction(), QString());
        walk(menu, built);
    }
    // Runs to the longer of the two lists. value(i) gives an empty string past the end, so a
    // missing or extra row fails against "" instead of reading out of range. One row inserted
    // early shifts all that follow, so the first mismatch is the one to look at.
    for (qsizetype i = 0; i < std::max(built.size(), expected.size()); ++i)
        EXPECT_EQ(built.value(i).toStdString(), expected.value(i).toStdString());

    // The plain tree the window was built from holds the same rows.
    EXPECT_EQ(korvall::main::menuTree().size(), expected.size());
}

// Qt lets a menu pop up even when its own action is hidden, and the windows that raise these menus
// depend on that. The test hides one of the menu's two items and checks that the other alone is
// laid out.
TEST_F(MainTest, ContextOnlyMenuPopsUpItsVisibleItemsWhateverItsOwnState)
{
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnusnið"));
    ASSERT_NE(menu, nullptr);
    // Guards the premise: with a visible menu action the popup would prove nothing about hidden
    // ones.
    ASSERT_FALSE(menu->menuAction()->isVisible());
    dud->menuAction("mnuthus")->setVisible(false);
    // popup() returns at once, unlike exec(), so the open menu can be examined in the lines that
    // follow.
    menu->popup(QPoint(20, 20));
    ASSERT_TRUE(menu->isVisible());
    QStringList shown;
    // A hidden action gets an empty rectangle in the menu's layout. Asking for the geometry tests
    // what is really drawn, not merely the flag set above.
    for (QAction *a : menu->actions())
        if (!menu->actionGeometry(a).isEmpty())
            shown << a->objectName();
    EXPECT_EQ(shown, QStringList{"mnuSamtala"});
    menu->hide();
}

TEST_F(MainTest, NotificationsMenuFollowsTheConfirmersFlagAfterLogin)
{
    // The menu starts hidden, so the first round must show it, the second hide it and the third
    // show it again. A rule that could only switch it on would fail the second round.
    for (const bool confirmer : {true, false, true}) {
        dud->applyMenuChanges(korvall::main::MenuRules::afterLogin(confirmer));
        EXPECT_EQ(dud->menuAction("mnuSyslumTilkynning")->isVisible(), confirmer);
    }
}

// Covers two kinds of item: greyed help items that do nothing when triggered, and the quit item,
// which must bring up its window.
TEST_F(MainTest, HelpItemsStayGreyedAndTheShortcutOpensTheQuitWindow)
{
    for (const char *name : {"mnuEfni", "mnuLeitaAd", "mnuHelpOnHelp"}) {
        QAction *a = dud->menuAction(name);
        // trigger() on a disabled action emits nothing. The checks after the loop rely on this: no
        // message box and no quit window may have come from the three items.
        a->trigger();
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    EXPECT_EQ(boxes->count(), 0);
    // Taken before the quit item is triggered, so the window found afterwards can only come from
    // that trigger.
    EXPECT_EQ(dud->findChild<QWidget *>(QStringLiteral("kvdHaetta")), nullptr);
    // Runs the action directly, without a key event. That the action carries Ctrl+H is held by the
    // mnuHae row of the tree test.
    dud->menuAction("mnuHae")->trigger();
    EXPECT_NE(dud->findChild<QWidget *>(QStringLiteral("kvdHaetta")), nullptr);
}
