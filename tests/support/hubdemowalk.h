#pragma once
// The demo's road to L200102, as a new user walks it: a search for 200102 into the
// land-parcel list, and on to the valuation-part hub taken into the working database
// ("&Matshlutar", then "&Vinnugrunnur" with the linked parcel answered along). Header
// only: the test programs that use it link the work lists. Call it inside
// ASSERT_NO_FATAL_FAILURE.
#include "boxes.h"
#include "faerslur.h"
#include "frmleit.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace korvall::test {

inline void searchDemoParcel()
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    typeText(leit->txtPLandnr(), QStringLiteral("200102"));
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
}

inline void openDemoHubInWorkingData(BoxAnswers &boxes)
{
    ASSERT_NO_FATAL_FAILURE(searchDemoParcel());
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    boxes.answer(1);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    ASSERT_EQ(gGagnagrunnur, 1);
}

} // namespace korvall::test
