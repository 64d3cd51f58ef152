#pragma once
// The main window's menus as data: every menu and item in order with its state at
// start, and the rules by which the main window changes that state later (rights, the
// report list). The main window builds its menu bar from the tree and applies the
// rules; neither needs a window. The windows that raise the context menus change
// their items themselves before the popup.
//
// Six top-level menus never stand on the bar: other windows raise them as context
// menus and find their items by name (the menu and its menu action carry the same
// name), so the names here are the ones those windows use.
#include <QList>
#include <QString>
#include <QVariant>

namespace korvall::main {

enum class MenuKind { Menu, Item, Separator };

struct MenuEntry
{
    QString name;     // object name of the menu, item or separator
    QString parent;   // the menu it stands in; empty for a top-level one
    QString caption;  // with its "&" mnemonic
    MenuKind kind = MenuKind::Item;
    QString shortcut; // portable text ("Ctrl+H"), empty for none
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    bool onBar = true; // a top-level menu shown on the bar; false: context menu only
};

// The whole tree, parents before their children, in menu order.
const QList<MenuEntry> &menuTree();
// The entry of that name; null when there is none.
const MenuEntry *menuEntry(const QString &name);

// One change of an item's state; the value is a bool, or the caption's text.
struct MenuChange
{
    enum What { Visible, Enabled, Checked, Caption };
    QString name;
    What what = Visible;
    QVariant value;
    bool operator==(const MenuChange &o) const { return name == o.name && what == o.what && value == o.value; }
};

namespace MenuRules {

// After login: "&Tilkynningar" shows for users with the STADFESTA_MANNVIRKI flag.
QList<MenuChange> afterLogin(bool confirmer);

// The report entries of "&Skrár" from the report list: entry i gets caption i; with
// no report, entry 0 ("Ekkert") is hidden.
QList<MenuChange> reportEntries(const QStringList &captions);

} // namespace MenuRules

} // namespace korvall::main
