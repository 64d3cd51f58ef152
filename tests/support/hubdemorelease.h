#pragma once
// The hub road's end as a new user walks it, for walks that took L200102 into the working
// database (hubdemowalk.h): "Hætta við skráningu" answered Yes, the group window of group
// 3105 with its one row selected and "Taka aftur" answered Yes, OK for the linked parcel,
// then "Til baka". Header only; call it inside ASSERT_NO_FATAL_FAILURE.
#include "boxes.h"
#include "faerslur.h"
#include "frmhopur.h"
#include "frmvmhl.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace korvall::test {

inline void releaseDemoHub(BoxAnswers &boxes)
{
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    int groupShown = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *group = qobject_cast<frmHopur *>(QApplication::activeModalWidget());
        if (!group || !group->isVisible())
            return;
        watch.stop();
        ++groupShown;
        auto *rows = group->findChild<QTreeWidget *>(QStringLiteral("lstvHopur"));
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        rows->topLevelItem(0)->setSelected(true);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton);
        boxes.answer(6);
        QTest::mouseClick(group->findChild<QPushButton *>(QStringLiteral("cmdTakaAftur")), Qt::LeftButton);
        boxes.answer(1);
    });
    watch.start();
    boxes.answer(6);
    QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butHenda")), Qt::LeftButton);
    EXPECT_EQ(groupShown, 1);
    ASSERT_EQ(gGagnagrunnur, 0);
    QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
}

} // namespace korvall::test
