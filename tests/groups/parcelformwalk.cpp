/*
 * Walks from the search window through the parcel list and its context menu to the parcel form,
 * checking at each stop that the next window, row or menu entry is there before using it.
 */
#include "parcelformwalk.h"

#include "hubdemowalk.h"
#include "typing.h"

#include "dud.h"
#include "frmleit.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "spreadgrid.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace korvall::test {

void opnaLandeignarform(Dud &dud, const QString &landnr, frmStofn2 *&form)
{
    // Cleared first, so a caller never keeps an old pointer when a later assertion returns early.
    form = nullptr;
    frmLeit::Birta();
    ASSERT_NE(frmLeit::loaded(), nullptr);
    typeText(frmLeit::loaded()->txtPLandnr(), landnr);
    QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    SpreadGrid *rows = frmVLand::loaded()->sprLand();
    ASSERT_EQ(rows->text(18, 1), landnr);

    auto *menu = dud.findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
    ASSERT_NE(menu, nullptr);
    const QPoint at = rows->cellRect(2, 1).center();
    QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(menu->isVisible());
    QAction *breyta = dud.menuAction("mnuBreytaLod");
    ASSERT_TRUE(breyta && breyta->isVisible() && breyta->isEnabled());
    EXPECT_EQ(breyta->text(), "Breyta landeign");
    // The click goes to the entry's place inside the open menu, so the menu must still be visible.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(breyta).center());
    form = frmStofn2::loaded();
    ASSERT_NE(form, nullptr);
}

} // namespace korvall::test
