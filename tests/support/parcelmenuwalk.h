#pragma once
// The parcel menu as the user reaches it: a right click on a row of the land-parcel list,
// then a click on one of its items, through the item's sub-menu when it has one (the
// window the item opens opens on the click). Header only; call it inside
// ASSERT_NO_FATAL_FAILURE.
#include "dud.h"
#include "spreadgrid.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace korvall::test {

inline void chooseOnParcelMenu(Dud &dud, korvall::SpreadGrid *list, int row, const char *name,
                               const char *subMenu = nullptr)
{
    auto *menu = dud.findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(row >= 1 && row <= list->maxRows()) << row;
    const QPoint at = list->cellRect(2, row).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(menu->isVisible());
    if (subMenu) {
        QAction *sub = dud.menuAction(subMenu);
        ASSERT_TRUE(sub && sub->menu() && sub->isVisible());
        // Onto the sub-menu's item and right, as the keyboard opens it at once.
        menu->setActiveAction(sub);
        QTest::keyClick(menu, Qt::Key_Right);
        menu = sub->menu();
        ASSERT_TRUE(menu->isVisible());
    }
    QAction *item = dud.menuAction(name);
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << name;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace korvall::test
