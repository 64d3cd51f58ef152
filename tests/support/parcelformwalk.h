#pragma once
// The demo road to a parcel's form, as a new user walks it: the land number in the
// search window, the parcel's row in the land-parcel list, and "Breyta landeign" on the
// row's parcel menu. Header only: the test programs that use it link the main window,
// the work lists and the parcel windows.
#include "demoroads.h"
#include "hubdemowalk.h"
#include "whenmodal.h"
#include "typing.h"

#include "dud.h"
#include "frmeydastofnhl.h"
#include "frmleit.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "spreadgrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace korvall::test {

// Opens the parcel form of the land number (digits, as typed) and hands it back in form.
// Run it under ASSERT_NO_FATAL_FAILURE: a step that fails ends the test.
inline void opnaLandeignarform(Dud &dud, const QString &landnr, frmStofn2 *&form)
{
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
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(breyta).center());
    form = frmStofn2::loaded();
    ASSERT_NE(form, nullptr);
}

// The README's deletion of the created parcel L300102: its form from a fresh search,
// "Eyða stofnhluta", reason "02: Tvískráð" with its details, "Eyða". Run it under
// ASSERT_NO_FATAL_FAILURE; the deletion window was shown once when it returns.
inline void eydaStofnadriLandeign(Dud &dud)
{
    frmStofn2 *form = nullptr;
    frmLeit::Birta();
    frmLeit::loaded()->txtPLandnr()->selectAll();
    QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(opnaLandeignarform(dud, demoRoad("Deleting a created parcel").input(0), form));
    WhenModal<frmEydaStofnhl> user([&](frmEydaStofnhl &w) {
        w.cmbDelSkyr()->setCurrentIndex(w.cmbDelSkyr()->findText("02: Tvískráð"));
        typeText(w.txtNanar(), QStringLiteral("sama lóð og L300101"));
        QTest::mouseClick(w.butEyda(), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("butEydaStofnhl")), Qt::LeftButton);
    ASSERT_EQ(user.shown(), 1);
}

} // namespace korvall::test
