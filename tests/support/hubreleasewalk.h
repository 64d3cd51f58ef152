#pragma once
// The end of a road in the valuation-part hub, as the README's hub road walks it:
// "Hætta við skráningu" releases the parcel (for L200102, linked in group 3105, the
// group window opens first: its row, "Taka aftur", Yes, then OK for the linked parcel
// L200101), and "Til baka" closes the hub. Header only; call inside
// ASSERT_NO_FATAL_FAILURE with the hub loaded.
#include "boxes.h"
#include "faerslur.h"
#include "frmvmhl.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace korvall::test {

// Releases the hub's parcel from the working database. While the parcel is a member
// of a processing group (L200102 in group 3105 until its link is undone), the group
// window opens on the way: its first row, "Taka aftur" answered Yes, then OK for the
// linked parcel. Returns how often the group window showed.
inline int releaseHubParcel(BoxAnswers &boxes)
{
    frmVMhl *hub = frmVMhl::loaded();
    EXPECT_NE(hub, nullptr);
    if (!hub)
        return -1;
    boxes.answer(6); // "Hætta við breytingar á lóðinni (L…)"
    int groupShown = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->inherits("frmHopur") || !w->isVisible() || groupShown > 0)
            return;
        watch.stop();
        ++groupShown;
        auto *rows = w->findChild<QTreeWidget *>(QStringLiteral("lstvHopur"));
        EXPECT_GE(rows->topLevelItemCount(), 1);
        if (rows->topLevelItemCount() < 1)
            return;
        rows->topLevelItem(0)->setSelected(true);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton);
        boxes.answer(6); // the unlink
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdTakaAftur")), Qt::LeftButton);
        boxes.answer(1); // the linked parcel is released along
    });
    watch.start();
    QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butHenda")), Qt::LeftButton);
    watch.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(gGagnagrunnur, 0);
    return groupShown;
}

// "Til baka": the hub closes.
inline void closeHub()
{
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
}

} // namespace korvall::test
