#pragma once
// The error check, the classification picker and the checklist against the fake
// server: parcel 320100 (shown L320100) of the acting user 5 in the working database,
// every box answered, the delivery doors as the program registers them. The delivery
// window itself is stood in for by a recording door where a test reaches it.
#include "boxes.h"
#include "deliverydoors.h"
#include "linkfixture.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class frmVilla;
class QPushButton;

namespace delivery_test {

inline const QString kLandnr = QStringLiteral("320100");
inline const QString kBirtLandnr = QStringLiteral("L320100");

// The category tree of 752: one group "Eignaskipti" with ESK and SAF under it, one
// group "Mat" with MAT under it.
QStringList flokkalinur();

class DeliveryTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The error list (null when not loaded) and its button by index.
    frmVilla *villa() const;
    QPushButton *hnappur(int index) const;
    // The texts and keys of the list's lines.
    QStringList linur() const;
    QStringList lyklar() const;
    // The request codes sent, in order; and the records sent with these codes.
    QList<int> kodar() const;
    QStringList sent(std::initializer_list<int> codes) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    korvall::delivery::DeliveryDoors m_saved;
};

} // namespace delivery_test
