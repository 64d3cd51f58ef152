#pragma once
// Steps of the README's delivery roads as a new user walks them: the acting-user
// switch of the user panel and the rights it leaves, and the error check from the hub of a parcel in the
// working database ("S&kráning", the button with the tick in the link-record window,
// the classification picker answered with "Á&fram"). Header only: the test programs
// that use it link the main window and the delivery and owner windows. Call each
// inside ASSERT_NO_FATAL_FAILURE.
#include "demoroads.h"
#include "dud.h"
#include "frmadg.h"
#include "frmflokkar.h"
#include "frmsenda.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvmhl.h"
#include "notandarettindi.h"
#include "typing.h"
#include "whenmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <functional>

namespace korvall::test {

// Shift+Alt and a right click on the user panel; in "Aðgangur" the name and the
// number typed and "&Skipta". `look` sees the window as it opens.
inline void switchActingUser(Dud &dud, const QString &name, const QString &number,
                             const std::function<void(frmAdg &)> &look = {})
{
    WhenModal<frmAdg> adg([&](frmAdg &w) {
        if (look)
            look(w);
        auto *nameField = w.findChild<QLineEdit *>(QStringLiteral("txtNotandi"));
        auto *numberField = w.findChild<QLineEdit *>(QStringLiteral("txtPasswd"));
        nameField->clear();
        typeText(nameField, name);
        QTest::keyClick(nameField, Qt::Key_Tab);
        numberField->clear();
        typeText(numberField, number);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("butAdg_0")), Qt::LeftButton);
    });
    QTest::mouseClick(dud.panNot(), Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_EQ(adg.shown(), 1);
}

// The rights the acting user holds now, by their names in the rights list.
inline QStringList rightsHeld()
{
    static const char *const names[] = {
        "TENGING_EIGNA",     "STADFESTA_STOFNHLUTA", "STADFESTA_MANNVIRKI", "BREYTA_MANNVIRKI",
        "BREYTA_STOFNHLUTA", "AFHENDA_KVD",          "AFHENDA_SYSLARA",     "SKRA_GJALDENDUR",
        "UTHL_MATSNR",       "BREYTA_GJALDENDUM",    "SKODA_VINNUGRUNN",    "BREYTA_LFLOD",
        "SKR_SKRANINGARTOFLU", "FLYTJA_MILLI_LODA",  "LANDUPPLYSINGAR",     "GJALDTAKA",
        "TEIKN"};
    QStringList held;
    for (const char *name : names) {
        const int *flag = Notandarettindi.flag(QLatin1String(name));
        if (flag && *flag)
            held << QLatin1String(name);
    }
    return held;
}

// What the picker showed and what it recorded.
struct PickerAnswer
{
    QString openedWith; // the category selected as the picker opened
    QString chosen;     // the category selected as "Á&fram" was pressed
};

// Clicks the first category of the picker's tree that `wanted` accepts, opening its
// group as a user does; false when there is none.
inline bool clickCategory(frmFlokkar &p, const std::function<bool(const QString &)> &wanted)
{
    QTreeWidget *tree = p.Flokkview();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!wanted((*it)->text(0)))
            continue;
        if ((*it)->parent())
            tree->expandItem((*it)->parent());
        tree->scrollToItem(*it);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
        return true;
    }
    return false;
}

// "S&kráning" of the hub and the tick of its link records; the picker keeps the
// category it opens with unless `wanted` is given. The error list is open afterwards.
inline void walkTheTick(PickerAnswer &answer, const std::function<bool(const QString &)> &wanted = {})
{
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
    ASSERT_NE(frmTengi::existing(), nullptr);
    auto *tick = frmTengi::existing()->findChild<QPushButton *>(QStringLiteral("butStadfesting"));
    ASSERT_NE(tick, nullptr);
    WhenModal<frmFlokkar> picker([&](frmFlokkar &p) {
        answer.openedWith = p.valinnTexti();
        if (wanted) {
            EXPECT_TRUE(clickCategory(p, wanted));
        }
        answer.chosen = p.valinnTexti();
        // Clicked as the user clicks it: the picker's own press, whose 611 is an action of
        // its own, not the error check's.
        QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QTest::mouseClick(tick, Qt::LeftButton);
    ASSERT_EQ(picker.shown(), 1);
    ASSERT_NE(frmVilla::loaded(), nullptr);
}

// In "Senda gögn áfram", "..." beside "Senda til" and a double click on the recipient the
// road quotes ("2046: Hrafn Úttektarson").
inline void chooseRecipient(frmSenda &w, const DemoRoad &road)
{
    QTest::mouseClick(w.butLNot(), Qt::LeftButton);
    int recipient = -1;
    for (int i = 0; i < w.lstNot()->count(); ++i)
        if (road.quotes(w.lstNot()->item(i)->text()))
            recipient = i;
    ASSERT_GE(recipient, 0);
    doubleClickRow(w.lstNot(), recipient);
}

} // namespace korvall::test
