// A window that a press opens runs its own presses as their own actions: a write
// refused in the classification picker, opened from the delivery window that the hub's
// "&Afhenda" opened, binds only the picker's press. The delivery window's next press
// still delivers, and the picker's refusal was told when its own press ended.
#include "boxes.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmvmhl.h"
#include "notandarettindi.h"
#include "statusline.h"
#include "whenmodal.h"
#include "workinghubwalk.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using NestedActions = korvall::test::WorkingHubDemo;

// Picks the first leaf of the picker's tree, as a click on it does.
void pickALeaf(frmFlokkar &picker)
{
    QTreeWidget *tree = picker.Flokkview();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->childCount() == 0) {
            tree->setCurrentItem(*it);
            (*it)->setSelected(true);
            return;
        }
    }
    ADD_FAILURE() << "the picker's tree holds no leaf";
}

// Both ways the server refuses: an SQL code, and a code in the result field with SQL 0.
void walkThroughThePicker(korvall::fake::FakeServer &server, korvall::test::BoxAnswers &boxes, bool sql)
{
    {
        Notandarettindi.AFHENDA_KVD = -1;
        // The picker's write is the one refused.
        server.script().refuseNth([](int code) { return code == 611; }, 1, sql ? 239 : 0, sql ? 0 : 5);
        QStringList afterPicker;
        QString pickerStatus;
        QStringList pickerBoxes;
        QStringList pickerLog;
        korvall::test::WhenModal<frmAfhenda> delivery([&](frmAfhenda &w) {
            korvall::test::WhenModal<frmFlokkar> picker([&](frmFlokkar &p) {
                pickALeaf(p);
                QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
            });
            boxes.clear();
            server.clearLog();
            QTest::mouseClick(w.Command2(), Qt::LeftButton);
            EXPECT_EQ(picker.shown(), 1);
            EXPECT_EQ(server.requestLines({611}).size(), 1);
            pickerLog = server.requestLines();
            pickerStatus = korvall::statusLineText();
            pickerBoxes = boxes.texts();
            server.clearLog();
            ASSERT_TRUE(w.Command1(1)->isEnabled());
            QTest::mouseClick(w.Command1(1), Qt::LeftButton);
            for (const auto &r : server.requests())
                afterPicker << QString::number(r.code);
            if (w.isVisible())
                w.done(0);
        });
        QTest::mouseClick(frmVMhl::loaded()->butSenda(1), Qt::LeftButton);
        ASSERT_EQ(delivery.shown(), 1);
        // The picker's refusal was told as its press ended, by its cause: the request or
        // a word of the failure, with the server's code.
        const QString code = QString::number(sql ? 239 : 5);
        const QString told = pickerStatus + QLatin1Char('\n') + pickerBoxes.join(QLatin1Char('\n'));
        EXPECT_TRUE(told.contains(code) && (told.contains(QStringLiteral("611")) || told.contains(QStringLiteral("Tókst ekki")))) << told.toStdString() << " log: " << pickerLog.join(QLatin1Char(' ')).toStdString();
        // The delivery window's own press went out whole.
        EXPECT_TRUE(afterPicker.contains(QStringLiteral("257"))) << afterPicker.join(' ').toStdString();
        server.script().refuseNth({}, 0, 0, 0);
    }
}

} // namespace

TEST_F(NestedActions, ARefusalInThePickerBindsOnlyThePickersPressSql)
{
    walkThroughThePicker(server, *boxes, true);
}

TEST_F(NestedActions, ARefusalInThePickerBindsOnlyThePickersPressResult)
{
    walkThroughThePicker(server, *boxes, false);
}
