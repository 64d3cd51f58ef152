#pragma once
// The benefits window of parcel 320100's part 04 opened for change against the fake
// server, its required yield typed over and the field still in hand: a part window
// holding a change the user typed, which the work's close of the working-data windows
// must store (568) or ask about before the work's own writes.
#include "fakeserver.h"
#include "faerslur.h"
#include "frmshlun.h"
#include "matshlutistofn.h"
#include "typing.h"
#include "valuationdoors.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace afh {

inline void openBenefitsTyped(korvall::fake::FakeServer &server)
{
    server.on(663, QStringLiteral("320100;04;"))
        .reply({QStringLiteral("320100;04;10/02/2021;M;85000;0,0650;2001;2001;1300000;0;")});
    korvall::valuation::doors().OpnaHlunnindi(QStringLiteral("320100"), QStringLiteral("04"), UPPFAERA_HLUNNINDI);
    QCoreApplication::processEvents();
    ASSERT_NE(frmSHlun::loaded(), nullptr);
    auto *field = frmSHlun::loaded()->findChild<QLineEdit *>(QStringLiteral("txtFAkrafa"));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    korvall::test::typeText(field, QStringLiteral("0,0800"));
}

} // namespace afh
