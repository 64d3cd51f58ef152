#pragma once
// The send-on window against the fake server: opened as the hub's "Senda á&fram"
// opens it (AfhendaEdaSenda with index 0) for parcel 320100, whose working data user
// 2001 holds and user 2045 originated; the rights the server grants set per test.
#include "deliveryfixture.h"
#include "sharedstate.h"

#include "deliverydoors.h"
#include "faerslur.h"
#include "frmsenda.h"
#include "frmvmhl.h"
#include "typing.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace afh {

class SendOn : public DeliveryWindow
{
protected:
    void SetUp() override
    {
        DeliveryWindow::SetUp();
        korvall::test::setShared(gLandnr, kLandnr);
        korvall::test::setShared(gGagnagrunnur, 1);
        serveSendOn();
    }
    // User 2001 holds the data, 2045 originated it; the users' names.
    void serveSendOn()
    {
        server.on(520, kLandnr + QStringLiteral(";")).reply({QStringLiteral("2001;x;B;2045;")});
        for (const auto &[number, name] : {std::pair{"2045", "Gróa Mælingadóttir"}, std::pair{"2050", "Baldur Bréfberi"},
                                           std::pair{"2060", "Sigrún Sendill"}, std::pair{"1234", "Ari Prófari"},
                                           std::pair{"1235", "Elín Prófari"}, std::pair{"100", "Hundrað"}})
            server.on(291, QString::fromUtf8(number) + QLatin1Char(';')).prefix().reply({QString::fromUtf8(name)});
    }
    void TearDown() override
    {
        frmSenda::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        korvall::test::setShared(gLandnr, QString());
        DeliveryWindow::TearDown();
    }

    // The rights the server grants: SENDA_NOTENDA and BREYTAUPPRUNA to the acting user,
    // AFHENDA_KVD on the parcel to the users named; every other right is refused.
    void grant(bool senda, bool breyta, const QStringList &kvd = {})
    {
        server.on(114, QStringLiteral("2001;KORVALL;SENDA_NOTENDA;L;0;")).result(senda ? 1 : 0);
        server.on(114, QStringLiteral("2001;KORVALL;BREYTAUPPRUNA;L;0;")).result(breyta ? 1 : 0);
        for (const QString &user : kvd)
            server.on(114, user + QStringLiteral(";KORVALL;AFHENDA_KVD;L;320100;")).result(1);
        server.on(114).result(0);
    }
    // The hub's "Senda á&fram": the window as its opener fills it.
    frmSenda *open(const QString &previous = QString())
    {
        korvall::delivery::doors().AfhendaEdaSenda(QStringLiteral("1000"), QStringLiteral("01"), kLandnr, kHeiti, 0,
                                                   kBirt, previous);
        frmSenda *w = frmSenda::loaded();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Replaces a field's text by typing.
    static void retype(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        korvall::test::typeText(field, text);
        ASSERT_EQ(field->text(), text);
    }
    static void confirm(frmSenda *w)
    {
        ASSERT_TRUE(w->butStadfesta()->isEnabled());
        QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
    }
    // True when the window was closed (it goes with the next deferred deletion).
    static bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmSenda::loaded() == nullptr;
    }
};

} // namespace afh
