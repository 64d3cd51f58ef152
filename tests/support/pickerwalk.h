#pragma once
// A picker (frmVelja) as the user answers it: the button that opens it pressed, the row
// of this text chosen and "Velja". Header only; the test programs that use it link the
// work lists.
#include "frmvelja.h"
#include "whenmodal.h"
#include "shownpress.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace korvall::test {

inline void pickFromPicker(QPushButton *button, const QString &row)
{
    WhenModal<frmVelja> picker([&](frmVelja &p) {
        const QList<QTreeWidgetItem *> found = p.lstListi()->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        p.lstListi()->setCurrentItem(found.first());
        clickShown(p.cmdVelja());
    });
    clickShown(button);
    EXPECT_EQ(picker.shown(), 1);
}

} // namespace korvall::test
