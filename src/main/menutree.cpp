/*
 * Holds the main window's menus as a constant table, which is turned once into a list of MenuEntry
 * and from then on only read. The rows are tied together by name alone: a parent is the name of an
 * earlier row, or empty at the top level. The functions in MenuRules work out later changes as
 * plain values and touch neither the list nor a window. Whoever applies them finds the items by
 * the same names, so renaming a row means changing its users too.
 */
#include "menutree.h"

namespace korvall::main {

namespace {

// One row of kRows. The rows fill the fields by position, so a field added or moved here means
// changing every row. The five flags at the end need most care, as two of them swapped still
// compile.
struct Row
{
    // Must be unique: menuEntry and the window's lookup by object name each give back a single
    // match, so a second row of that name could not be told from the first.
    const char *name;
    // Has to be the name of a Menu row further up. The builder makes the menus in table order, and
    // a parent it has not met yet counts as none.
    const char *parent;
    // The "-" of the separator rows is not shown: the builder makes them with addSeparator, which
    // takes no caption.
    const char *caption;
    MenuKind kind;
    const char *shortcut;
    // The flags are each row's own and are not inherited: "mnuBsaga" is visible and enabled
    // although its menu "mnuBygg" is neither. The builder reads onBar only for a menu without a
    // parent, so on a child row it changes nothing.
    bool checkable, checked, visible, enabled, onBar;
};

// Short forms for the kind column of the table.
constexpr MenuKind M = MenuKind::Menu;
constexpr MenuKind I = MenuKind::Item;
constexpr MenuKind S = MenuKind::Separator;

// name, parent, caption, kind, shortcut, checkable, checked, visible, enabled, on the bar
const Row kRows[] = {
    {"mnugs", "", "&Skrár", M, "", false, false, true, true, true},
    {"mnuOpna", "mnugs", "&Opna", I, "", false, false, true, true, true},
    {"mnuLoka", "mnugs", "&Loka", I, "", false, false, true, true, true},
    {"mnuPrinter", "mnugs", "&Stilla prentara", I, "", false, false, true, true, true},
    {"mnuPrint", "mnugs", "&Prenta", I, "", false, false, true, true, true},
    {"mnuAfhend", "mnugs", "Skoða afhendingar", I, "", false, false, true, true, true},
    {"mnuBreyttBstig", "mnugs", "Skoða Breytingar á byggingarstigi", I, "", false, false, true, true, true},
    {"mnuStadaBstigs", "mnugs", "Skoða stöðu byggingarstigs í LF", I, "", false, false, true, true, true},
    {"mnustillingar", "mnugs", "Stillingar", I, "", false, false, true, true, true},
    {"mnuReport_0", "mnugs", "Ekkert", I, "", false, false, true, true, true},
    {"lina2", "mnugs", "-", S, "", false, false, true, true, true},
    {"mnuHae", "mnugs", "H&ætta", I, "Ctrl+H", false, false, true, true, true},

    {"mnuAnnad", "", "&Annað", M, "", false, false, true, true, true},
    {"mnuLina", "mnuAnnad", "Hnappa&lína", I, "", true, true, true, true, true},
    {"mnuBackColor", "mnuAnnad", "Litur á &hnappalínu", I, "", false, false, true, true, true},
    {"mnuShadowColor", "mnuAnnad", "Litur á &dálkaskýringum", I, "", false, false, true, true, true},
    // The messages window has no other way in.
    {"mnuSkilabod", "mnuAnnad", "Skilaboð", I, "", false, false, true, true, true},

    {"mnuGluggar", "", "&Gluggar", M, "", false, false, true, true, true},
    {"mnuCascade", "mnuGluggar", "&Raða gluggum", I, "", false, false, true, true, true},
    {"mnuArrange", "mnuGluggar", "Raða &táknmyndum", I, "", false, false, true, true, true},

    // A top-level item with a click of its own.
    {"mnuSyslumTilkynning", "", "&Tilkynningar", I, "", false, false, false, true, true},

    {"mnuHjalp", "", "&Hjálp", M, "", false, false, true, true, true},
    {"mnuEfni", "mnuHjalp", "Efnisyfirlit", I, "", false, false, true, false, true},
    {"mnuLeitaAd", "mnuHjalp", "Leita að ...", I, "", false, false, true, false, true},
    {"mnuHelpOnHelp", "mnuHjalp", "Hjálp við hjálpina", I, "", false, false, true, false, true},
    {"mnuBil", "mnuHjalp", "-", S, "", false, false, true, true, true},
    {"mnuUm", "mnuHjalp", "Um ...", I, "", false, false, true, true, true},

    // Context menus only.
    {"mnuBygg", "", "Bygging", M, "", false, false, false, false, false},
    {"mnuBsaga", "mnuBygg", "Byggingsaga", I, "", false, false, true, true, false},

    {"mnuAfhendingar", "", "Afhendingar", M, "", false, false, false, false, false},
    {"mnuNyLod", "mnuAfhendingar", "Ný landeign", I, "", false, false, false, false, false},
    {"mnuBreytaLod", "mnuAfhendingar", "Breyta landeign", I, "", false, false, true, true, false},
    {"mnuAfhendingarlisti", "mnuAfhendingar", "Afhendingarlisti", I, "", false, false, true, true, false},
    {"mnuFravisa", "mnuAfhendingar", "Frávísa landeign", I, "", false, false, true, true, false},
    {"mnuAthVinnugrunn", "mnuAfhendingar", "Ath. vinnugrunn", I, "", false, false, true, true, false},
    {"mnuSiur", "mnuAfhendingar", "Síur", M, "", false, false, true, true, false},
    {"mnuSiaflokka", "mnuSiur", "Flokkar", I, "", false, false, true, true, false},
    {"mnuSiaSvfn", "mnuSiur", "Sveitarfélög", I, "", false, false, true, true, false},
    {"mnuSiaLod", "mnuSiur", "Tegund landeigna", I, "", false, false, true, true, false},
    {"mnusamþykkt", "mnuAfhendingar", "Merkja sem samþykkt, fyrirhuguð breyting", I, "", false, false, false, false,
     false},
    {"mnuRaunbreyting", "mnuAfhendingar", "Merkja sem raunbreytingu", I, "", false, false, false, false, false},
    {"mnuVidhengi", "mnuAfhendingar", "Viðhengi", M, "", false, false, true, true, false},
    {"mnuSkodaVidhengi", "mnuVidhengi", "Skoða viðhengi", I, "", false, false, true, true, false},
    {"mnuSetjaInnVidhengi", "mnuVidhengi", "Setja inn viðhengi", I, "", false, false, true, true, false},
    {"mnuskraesk", "mnuVidhengi", "Skrá Esk prósentur", I, "", false, false, false, true, false},
    {"mnuSkraTeiknESK", "mnuAfhendingar", "Skjalaskráning", I, "", false, false, true, true, false},
    {"mnuLoftmynd", "mnuAfhendingar", "Skoða loftmynd", I, "", false, false, true, true, false},
    {"mnuSaekjaTeikn", "mnuAfhendingar", "Sækja teikningar", I, "", false, false, true, true, false},
    {"mnuBstig", "mnuAfhendingar", "Breyta byggingarstigi", I, "", false, false, true, true, false},
    {"mnuMstig", "mnuAfhendingar", "Beiðni um breytt matsstig", I, "", false, false, true, true, false},
    {"mnuAth", "mnuAfhendingar", "Skrá/Skoða athugasemdir", I, "", false, false, true, true, false},
    {"mnuBaetaIBidskra", "mnuAfhendingar", "Setja í biðskrá sýsla", I, "", false, false, false, true, false},
    {"mnuFaurtekid", "mnuAfhendingar", "Sjá úrteknar landeignir", I, "", false, false, true, true, false},
    {"mnuuppruni", "mnuAfhendingar", "Sjá uppruna landeignar", I, "", false, false, true, true, false},
    {"mnuskodaskonnud", "mnuAfhendingar", "Skoða þinglýst skjöl", I, "", false, false, true, true, false},
    {"mnutekklisti", "mnuAfhendingar", "Skoða tékklista", I, "", false, false, false, true, false},

    {"mnuBrFnum", "", "BreytaFnum", M, "", false, false, false, false, false},
    {"mnuBreytaFnum", "mnuBrFnum", "Skipta út fastanúmeri", I, "", false, false, true, true, false},

    {"mnuTilkynningSiur", "", "Síur", M, "", false, false, false, false, false},
    {"mnuTegSiur", "mnuTilkynningSiur", "Tegundir", I, "", false, false, true, true, false},
    {"mnuSiaEmnr", "mnuTilkynningSiur", "Embætti", I, "", false, false, true, true, false},

    {"mnusnið", "", "Snið", M, "", false, false, false, true, false},
    {"mnuSamtala", "mnusnið", "Samtala", I, "", false, false, true, true, false},
    {"mnuthus", "mnusnið", "Þúsundir", I, "", false, false, true, true, false},

    {"mnubreytastafang", "", "breyta staðföngum", M, "", false, false, false, true, false},
    {"mnubreytastadfangi", "mnubreytastafang", "Breyta staðfangi", I, "", false, false, true, true, false},
};

// Copies the rows in table order. That order is both the order on the screen and the promise that
// a parent comes before its children, so the list must not be sorted.
QList<MenuEntry> buildTree()
{
    QList<MenuEntry> out;
    for (const Row &r : kRows) {
        MenuEntry e;
        // The names are read as UTF-8 here and again in Dud::menuAction. Some hold Icelandic
        // letters, such as "mnusnið", and would no longer match if one side read them in another
        // encoding.
        e.name = QString::fromUtf8(r.name);
        e.parent = QString::fromUtf8(r.parent);
        e.caption = QString::fromUtf8(r.caption);
        e.kind = r.kind;
        e.shortcut = QString::fromUtf8(r.shortcut);
        e.checkable = r.checkable;
        e.checked = r.checked;
        e.visible = r.visible;
        e.enabled = r.enabled;
        e.onBar = r.onBar;
        out << e;
    }
    return out;
}

} // namespace

// The list keeps the state at start. Changes made later go to the actions, so an entry's visible
// or enabled does not tell how the item stands now.
const QList<MenuEntry> &menuTree()
{
    // Built on the first call and kept until the program ends, so the reference, and the pointers
    // menuEntry takes from it, stay good.
    static const QList<MenuEntry> tree = buildTree();
    return tree;
}

// Exact match, upper and lower case told apart: "mnuOpna" is found, "mnuopna" gives null. The
// caller does not own the entry.
const MenuEntry *menuEntry(const QString &name)
{
    for (const MenuEntry &e : menuTree())
        if (e.name == name)
            return &e;
    return nullptr;
}

namespace MenuRules {

// The item starts hidden in the table, and a true here brings it out. False is handed over as a
// change as well, so it also undoes a true applied earlier.
QList<MenuChange> afterLogin(bool confirmer)
{
    return {{QStringLiteral("mnuSyslumTilkynning"), MenuChange::Visible, confirmer}};
}

// Two captions give four changes: caption and visible for "mnuReport_0", then the same for
// "mnuReport_1". The table holds only "mnuReport_0", so the caller has to make the further items
// before it applies the changes.
QList<MenuChange> reportEntries(const QStringList &captions)
{
    // Without this case an empty list would give no change at all, and "Ekkert" would stay on the
    // menu.
    if (captions.isEmpty())
        return {{QStringLiteral("mnuReport_0"), MenuChange::Visible, false}};
    QList<MenuChange> out;
    for (int i = 0; i < captions.size(); ++i) {
        const QString name = QStringLiteral("mnuReport_%1").arg(i);
        // Visible goes along with the caption because an earlier empty list may have hidden entry
        // 0.
        out << MenuChange{name, MenuChange::Caption, captions.at(i)} << MenuChange{name, MenuChange::Visible, true};
    }
    return out;
}

} // namespace MenuRules

} // namespace korvall::main
