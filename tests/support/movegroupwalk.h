#pragma once
// The move window ("Sa&meina/flytja" of the hub) as the demo user walks it: a part
// moved to another parcel, two parts merged, and the processing group of the parcel
// whose parts are moved, opened from "Áður framkvæmt" and left with "Til baka".
// Header only: the test programs that use it link the move window and the work lists.
#include "frmfluttmats.h"
#include "frmhopur.h"
#include "groupwindowrules.h"
#include "typing.h"
#include "shownpress.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace korvall::test {

// Clicks the row of the part in one of the window's lists, as the user does.
inline void selectPart(QWidget &w, const char *list, const QString &mhl)
{
    auto *t = w.findChild<QTreeWidget *>(QLatin1String(list));
    for (int i = 0; t && i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0) == mhl) {
            const QRect r = t->visualItemRect(t->topLevelItem(i));
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
            return;
        }
    ADD_FAILURE() << "no part " << mhl.toStdString();
}

inline void pressIn(QWidget &w, const char *button)
{
    auto *b = w.findChild<QPushButton *>(QLatin1String(button));
    if (!b) {
        ADD_FAILURE() << "no button " << button;
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

// The move up to "Áfram": the target typed as "Til landeign", the part selected and
// ">>", the fee question answered (no fee), "Áfram". The part then waits in the list.
inline void movePartTo(frmfluttmats &w, const QString &target, const QString &mhl)
{
    auto *til = w.findChild<QLineEdit *>(QStringLiteral("tilLandnr"));
    til->setFocus();
    til->clear();
    typeText(til, target);
    selectPart(w, "lstvFRA", mhl);
    pressIn(w, "cmdBaetaVid");
    w.findChild<QRadioButton *>(QStringLiteral("opGjald_1"))->setChecked(true);
    pressIn(w, "cmdStadfesta_0");
}

// The merge up to its overview: "Sameina mhl" ticked, the part on the left and the one
// it merges into on the right, "=" and "Áfram".
inline void mergePartsUpToOverview(frmfluttmats &w, const QString &from, const QString &into)
{
    clickShown(w.findChild<QCheckBox *>(QStringLiteral("chkSameina")));
    selectPart(w, "lstvFRA", from);
    selectPart(w, "lstvTIL", into);
    pressIn(w, "cmdBaetaVid");
    pressIn(w, "cmdStadfesta_1");
}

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
