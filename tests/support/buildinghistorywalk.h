#pragma once
// The garage's building history as the user reaches it from the register view of its
// table: "Lýsing" → "Byggingarstig", a right click on the caption "Byggingarstig" and
// "Byggingsaga" of the menu it raises. Header only: the test programs that use it link
// the register view and the valuation windows.
#include "dud.h"
#include "frmbsaga.h"
#include "frmnyrein2.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

namespace korvall::test {

// The history window, or null.
inline frmBSaga *openBuildingHistory(Dud &dud, frmNyRein2 &view)
{
    view.tabLysing()->setCurrentIndex(0);
    view.tabBygg()->setCurrentIndex(1);
    QTest::mouseClick(view.findChild<QLabel *>(QStringLiteral("Label1_14")), Qt::RightButton);
    if (QMenu *menu = dud.findChild<QMenu *>(QStringLiteral("mnuBygg")))
        menu->hide();
    dud.menuAction("mnuBsaga")->trigger();
    return frmBSaga::loaded();
}

} // namespace korvall::test
