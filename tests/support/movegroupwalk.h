#pragma once
// The processing group of the parcel whose parts are moved, opened from the move
// window's "Áður framkvæmt" and left with "Til baka", as the user walks it. Header
// only: the test programs that use it link the move window and the work lists.
#include "frmhopur.h"
#include "groupwindowrules.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace korvall::test {

struct MoveGroupSeen
{
    bool offered = false; // "Áður framkvæmt" enabled when the move window showed it
    int shown = 0;        // times the group window came up
    QString caption;
    QStringList rows;     // "from|part|to|part|kind" of each listed row
};

// Presses "Áður framkvæmt" on the open move window and closes the group window with
// "Til baka" once it shows.
inline MoveGroupSeen walkMoveWindowsGroup(QWidget &moveWindow)
{
    MoveGroupSeen seen;
    auto *adur = moveWindow.findChild<QPushButton *>(QStringLiteral("cmdAdur"));
    if (!adur) {
        ADD_FAILURE() << "no \"Áður framkvæmt\"";
        return seen;
    }
    seen.offered = adur->isEnabled();
    if (!seen.offered)
        return seen;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *g = qobject_cast<frmHopur *>(QApplication::activeModalWidget());
        if (!g || !g->isVisible())
            return;
        watch.stop();
        ++seen.shown;
        seen.caption = g->windowTitle();
        QTreeWidget *list = g->lstvHopur();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = list->topLevelItem(i);
            seen.rows << QStringList{it->text(HopurCol::LandnrFra), it->text(HopurCol::MhlFra),
                                     it->text(HopurCol::LandnrTil), it->text(HopurCol::MhlTil),
                                     it->text(HopurCol::Adgerd)}
                             .join(u'|');
        }
        QTest::mouseClick(g->cmdTilBaka(), Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(adur, Qt::LeftButton);
    return seen;
}

} // namespace korvall::test
