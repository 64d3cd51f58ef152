// The main window's menus: built from the menu tree, and the handlers of the menus on
// the bar ("&Skrár", "&Annað", "&Gluggar", "&Tilkynningar", "&Hjálp").
#include "dud.h"

#include "boxrunner.h"
#include "contextmenus.h"
#include "deliverydoors.h"
#include "frmum.h"
#include "maindoors.h"
#include "menufile.h"
#include "menutree.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "parcelmenuitems.h"
#include "reportsdoors.h"
#include "windowhelpers.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using korvall::main::MenuChange;
using korvall::main::MenuEntry;
using korvall::main::MenuKind;

namespace {

// Start of the object names of all that fillWindowList adds. It deletes by this prefix, so no
// fixed entry of the menu may have a name that begins with it.
const QString kWindowListItem = QStringLiteral("mnuGluggaListi");

} // namespace

// Makes the actions in one pass over the tree, then looks up the members by name, then connects
// the handlers. The order matters, because both later steps find actions by the object names set
// in the loop.
void Dud::buildMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : korvall::main::menuTree()) {
        // Null for a top-level row. Parents stand before their children in the tree, so a child's
        // menu is already in the hash here.
        QMenu *parent = menus.value(e.parent);
        QAction *action = nullptr;
        switch (e.kind) {
        // A top-level menu that is not for the bar is added to nothing. It only becomes a child of
        // this window, which is enough for other windows to find it by name and pop it up.
        case MenuKind::Menu: {
            // A menu and its menu action carry one name, so that a raiser finds either.
            auto *menu = new QMenu(e.caption, parent ? static_cast<QWidget *>(parent) : this);
            menu->setObjectName(e.name);
            if (parent)
                parent->addMenu(menu);
            else if (e.onBar)
                bar->addMenu(menu);
            menus.insert(e.name, menu);
            action = menu->menuAction();
            break;
        }
        // Unlike an item, a separator has no place on the bar here: its row must name a parent
        // that is already built.
        case MenuKind::Separator:
            action = parent->addSeparator();
            break;
        case MenuKind::Item:
            // An item without a parent goes straight on the bar, as "mnuSyslumTilkynning" does.
            // The onBar flag is not read for items.
            action = parent ? parent->addAction(e.caption) : bar->addAction(e.caption);
            break;
        }
        action->setObjectName(e.name);
        if (!e.shortcut.isEmpty())
            action->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
        action->setCheckable(e.checkable);
        action->setChecked(e.checked);
        action->setVisible(e.visible);
        action->setEnabled(e.enabled);
    }
    m_mnugs = menus.value(QStringLiteral("mnugs"));
    m_lina2 = menuAction("lina2");
    m_mnuSyslumTilkynning = menuAction("mnuSyslumTilkynning");
    m_mnuReport = {menuAction("mnuReport_0")};
    m_mnuGluggar = menus.value(QStringLiteral("mnuGluggar"));

    // The name must be one from the tree, or there is no action to connect. QAction emits
    // triggered when the user picks the item but not on setChecked, so changing a check mark in
    // code does not run a handler.
    const auto on = [this](const char *name, auto &&handler) {
        connect(menuAction(name), &QAction::triggered, this, handler);
    };
    on("mnuOpna", [this] { mnuOpna_Click(); });
    on("mnuLoka", [this] { mnuLoka_Click(); });
    on("mnuPrinter", [] { korvall::main::StillaPrentara(); });
    on("mnuPrint", [this] { Command3D1_Click(0); });
    on("mnuAfhend", [] {
        korvall::openDoor(korvall::delivery::doors().frmAfhendingar, QStringLiteral("Afhendingar"), {});
    });
    on("mnuBreyttBstig", [] {
        korvall::openDoor(korvall::reports::doors().frmskodun, QStringLiteral("Breytingar á byggingarstigi"), {});
    });
    on("mnuStadaBstigs", [] {
        korvall::openDoor(korvall::reports::doors().frmSkodaBstig, QStringLiteral("Staða byggingarstigs"), {});
    });
    on("mnustillingar",
       [] { korvall::openDoor(korvall::main::doors().frmStillingar, QStringLiteral("Stillingar"), {}); });
    on("mnuReport_0", [this] { mnuReport_Click(0); });
    on("mnuHae", [this] { showQuitWindow(); });
    // The action has already turned its check mark; the toolbar routine turns it
    // itself, with the toolbar.
    on("mnuLina", [this] {
        QAction *lina = menuAction("mnuLina");
        lina->setChecked(!lina->isChecked());
        VixlaHnappalinu(this);
    });
    on("mnuBackColor", [] {
        korvall::openDoor(korvall::main::doors().mnuBackColor, QStringLiteral("Litur á hnappalínu"), {});
    });
    on("mnuShadowColor", [] {
        korvall::openDoor(korvall::main::doors().mnuShadowColor, QStringLiteral("Litur á dálkaskýringum"), {});
    });
    on("mnuSkilabod",
       [] { korvall::openDoor(korvall::main::doors().frmSkilabod, QStringLiteral("Skilaboð"), {}); });
    on("mnuCascade", [this] { m_mdi->cascadeSubWindows(); });
    on("mnuArrange", [this] { mnuArrange_Click(); });
    on("mnuSyslumTilkynning", [] {
        korvall::openDoor(korvall::delivery::doors().frmTilkynning, QStringLiteral("Tilkynningar"), {});
    });
    on("mnuUm", [this] {
        frmUm about(this);
        korvall::runBox(about);
    });
    // The list is made anew each time the menu is about to open, so nothing has to keep it in step
    // when windows open, close or change their captions.
    connect(m_mnuGluggar, &QMenu::aboutToShow, this, &Dud::fillWindowList);

    // The context menus of other windows: each handler finds the window that raised it.
    on("mnuBsaga", [] { korvall::main::mnuBsaga_Click(); });
    on("mnuBreytaFnum", [] { korvall::main::mnuBreytaFnum_Click(); });
    on("mnuTegSiur", [] { korvall::main::mnuTegSiur_Click(); });
    on("mnuSiaEmnr", [] { korvall::main::mnuSiaEmnr_Click(); });
    on("mnuSamtala", [] { korvall::main::mnuSamtala_Click(); });
    on("mnuthus", [] { korvall::main::mnuthus_Click(); });
    on("mnubreytastadfangi", [] { korvall::main::mnubreytastadfangi_Click(); });

    m_parcelMenu = new korvall::main::ParcelMenuItems(this);
}

QAction *Dud::menuAction(const char *name) const
{
    // The search goes through all descendants but takes only QActions, so for a menu it gives the
    // menu's action and not the QMenu of the same name. Null when there is none.
    return findChild<QAction *>(QString::fromUtf8(name));
}

// Applies the changes in list order, so the last one for the same property wins. A name without an
// action is passed over; numbered report entries must therefore exist before their changes are
// applied.
void Dud::applyMenuChanges(const QList<MenuChange> &changes)
{
    for (const MenuChange &c : changes) {
        QAction *a = findChild<QAction *>(c.name);
        if (!a)
            continue;
        switch (c.what) {
        case MenuChange::Visible:
            a->setVisible(c.value.toBool());
            break;
        case MenuChange::Enabled:
            a->setEnabled(c.value.toBool());
            break;
        case MenuChange::Checked:
            a->setChecked(c.value.toBool());
            break;
        case MenuChange::Caption:
            a->setText(c.value.toString());
            break;
        }
    }
}

void Dud::mnuOpna_Click()
{
    // Every loaded window goes, the hidden ones too, from the last loaded to the first.
    unloadChildWindows();
    const QList<QWidget *> owned = findChildren<QWidget *>();
    for (auto it = owned.crbegin(); it != owned.crend(); ++it) {
        QWidget *w = *it;
        // Plain child widgets and popup menus have other window types and are left alone, so the
        // menus made in buildMenus survive this.
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            continue;
        w->close();
        // Deletion waits for the event loop, so this call frees none of the pointers in "owned"
        // while the loop still goes through them.
        w->deleteLater();
    }
    // Comes last, so that the loop above cannot close the window it opens.
    showSearchWindow();
}

void Dud::mnuLoka_Click()
{
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    if (!active) {
        SynaSkilabod(QStringLiteral("Allir gluggar lokaðir"), 0);
        return;
    }
    active->close();
}

void Dud::mnuArrange_Click()
{
    // The icons of minimised windows in a row along the bottom of the workspace.
    int left = 0;
    const int bottom = m_mdi->viewport()->height();
    // Each icon starts where the one before it ended. With a workspace 600 high and icons 160 by
    // 30, the first goes to (0, 570) and the second to (160, 570). Skipped windows leave no gap.
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || sub->isHidden())
            continue;
        sub->move(left, bottom - sub->height());
        left += sub->width();
    }
}

void Dud::fillWindowList()
{
    // actions() hands out a copy of the list, so deleting during the loop is allowed, and a
    // deleted action leaves the menu by itself. The prefix also catches the separator.
    for (QAction *a : m_mnuGluggar->actions())
        if (a->objectName().startsWith(kWindowListItem))
            delete a;
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow *sub : windows) {
        if (sub->isHidden())
            continue;
        // The line is added with the first shown window, so a workspace with none ends without a
        // stray line.
        if (n == 0) {
            QAction *line = m_mnuGluggar->addSeparator();
            line->setObjectName(kWindowListItem + QStringLiteral("Lina"));
        }
        // Only shown windows are counted, so the numbers have no holes. The number is put in
        // before the title, which keeps a "%1" inside a title from being taken for a place to
        // fill.
        ++n;
        // The caption shown as it stands: an "&" in it ("FOK & SAF") is no access key.
        QAction *item = m_mnuGluggar->addAction(
            QStringLiteral("&%1 %2").arg(n).arg(QString(sub->windowTitle()).replace(u'&', QStringLiteral("&&"))));
        item->setObjectName(kWindowListItem + QString::number(n));
        item->setCheckable(true);
        item->setChecked(sub == m_mdi->activeSubWindow());
        // The window may be gone by the time the item is picked. QPointer turns null then, and the
        // click does nothing.
        QPointer<QMdiSubWindow> target = sub;
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                m_mdi->setActiveSubWindow(target);
            }
        });
    }
}
