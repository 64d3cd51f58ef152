#pragma once
// The README's deletion of a valuation part from its base record: "Eyða færslu" opens
// the deletion window, its first unit is deleted as torn down ("Rifin", "Staðfesta"),
// then "Eyða mhl". Header only; the test programs that use it link the valuation
// windows.
#include "frmeydafast.h"
#include "frmeydamhl.h"
#include "frmsmhl.h"
#include "whenmodal.h"
#include "shownpress.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace korvall::test {

// What the deletion window showed: how often it opened, and its units before and
// after the unit's deletion.
struct PartDeletionSeen
{
    int shown = 0;
    int listed = -1;
    int left = -1;
    QString municipality; // as the unit's deletion shows it
};

inline PartDeletionSeen deletePartWithItsUnit(frmSMhl &baseRecord)
{
    PartDeletionSeen seen;
    WhenModal<frmEydaMhl> del([&](frmEydaMhl &m) {
        QTreeWidget *units = m.findChild<QTreeWidget *>(QStringLiteral("lstEignir"));
        seen.listed = units->topLevelItemCount();
        units->setCurrentItem(units->topLevelItem(0));
        WhenModal<frmEydaFast> torn([&seen](frmEydaFast &d) {
            seen.municipality = d.findChild<QLineEdit *>(QStringLiteral("txtMSveitarf"))->text();
            clickShown(d.findChild<QRadioButton *>(QStringLiteral("Option1_0")));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
        });
        QTest::mouseClick(m.findChild<QPushButton *>(QStringLiteral("cmdEyda")), Qt::LeftButton);
        seen.left = units->topLevelItemCount();
        QTest::mouseClick(m.findChild<QPushButton *>(QStringLiteral("cmdAfram")), Qt::LeftButton);
    });
    QTest::mouseClick(baseRecord.findChild<QPushButton *>(QStringLiteral("butEyda")), Qt::LeftButton);
    seen.shown = del.shown();
    return seen;
}

} // namespace korvall::test
