#include "workinghubwalk.h"

#include "frmleit.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "faerslur.h"
#include "typing.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace korvall::test {

void opnaVinnuhub(const QString &landnr)
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    typeText(leit->txtPLandnr(), landnr);
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    ASSERT_EQ(gGagnagrunnur, 1);
}

} // namespace korvall::test
