// The parcel form opened from the valuation-part hub ("Stofn&uppl.") and closed again:
// the hub's division numbers are saved as before, and a case the form's confirmation
// opened for the hub's parcel stays the hub's.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "sharedstate.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

namespace HubCol = korvall::worklists::HubCol;

class Stofn2FromHub : public stofn2::Stofn2ChangeTest
{
protected:
    void TearDown() override
    {
        frmVMhl::unloadWindow();
        Stofn2ChangeTest::TearDown();
    }

    // The hub of parcel 123456 taken into the working database, one building on it.
    frmVMhl *openHub()
    {
        server.on(660).reply({"01;1;310;M;Íbúðarhús;2024-03-05;4455;4455;Hús;1;1234.5;10;33.3333;1;R;123456;0;"});
        frmVMhl::instance();
        korvall::test::setShared(gGagnagrunnur, 1);
        korvall::test::setShared(gMalsnr, 12);
        korvall::test::setShared(gLandnr, QStringLiteral("123456"));
        gBirtLandnr = QStringLiteral("L123456");
        gLandeignHeiti = QStringLiteral("Hús");
        BirtaMatshluta(QStringLiteral("123456"), 1, false);
        return frmVMhl::loaded();
    }

    // Types a division number into the part's row and leaves the row, as the user does.
    void typeDivision(frmVMhl *hub, const QString &number)
    {
        activateMain();
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (sub->widget() == hub)
                mdi->setActiveSubWindow(sub);
        korvall::SpreadGrid *grid = hub->sprVMhl();
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(HubCol::Skiptitala, 1);
        QApplication::processEvents();
        for (QChar ch : number)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
    }
};

// The form sets the shared field mark to "filling" as it opens; closed unchanged, it
// must not leave the hub taking the user's typing for a fill of its own.
TEST_F(Stofn2FromHub, TheHubSavesADivisionNumberTypedAfterTheParcelFormClosed)
{
    frmVMhl *hub = openHub();
    ASSERT_NE(hub, nullptr);
    parcelRules();
    server.on(390).prefix().result(100); // no fee decision registered
    QTest::mouseClick(hub->butStofnhl(), Qt::LeftButton);
    window = frmStofn2::loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmStofn2::loaded() == nullptr || !frmStofn2::loaded()->isVisible());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();

    server.clearLog();
    typeDivision(hub, QStringLiteral("12"));
    EXPECT_EQ(server.requestLines({611}),
              QStringList{"611\t0\tUpdate tmat:mhl set skm3 = 12 where landnr= 123456 and mhlnr = '01'"});
}

// A change confirmed in the form opens a case (796) for its record in the address
// register when none is current. Opened from the hub of a parcel without a case, the
// form's change is part of the hub's work: the case stays current when the form has
// closed (the hub's delivery and cancellation go under it) and ends with the hub.
// Opened with no hub, the case ends with the form.
TEST_F(Stofn2FromHub, AChangesCaseStaysWithTheHubOrEndsWithTheForm)
{
    for (const bool fromHub : {true, false}) {
        SCOPED_TRACE(fromHub ? "from the hub" : "from the list");
        server.clearRules();
        baseRules();
        server.on(200, "1000;01;S;").reply({"Kópavogur"});
        server.on(390).prefix().result(100); // no fee decision registered
        server.on(638).prefix().reply({"4455201;"});
        server.on(854).result(88); // the parcel stands in the address register
        server.on(796).reply({"4711;"});
        frmVMhl *hub = nullptr;
        if (fromHub) {
            hub = openHub();
            ASSERT_NE(hub, nullptr);
            korvall::test::setShared(gMalsnr, 0);
            parcelRules();
            QTest::mouseClick(hub->butStofnhl(), Qt::LeftButton);
            window = frmStofn2::loaded();
        } else {
            korvall::test::setShared(gMalsnr, 0);
            openParcel();
        }
        ASSERT_NE(window, nullptr);
        server.clearLog();
        boxes.clear();
        c<QPushButton>("butLandnr_2")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmStofn2::loaded(), nullptr) << boxes.texts().join(u'\n').toStdString();
        const QStringList sent = requestsAmong({796, 843});
        ASSERT_EQ(sent.size(), 2) << sent.join(u'\n').toStdString();
        EXPECT_TRUE(sent.at(0).endsWith(";Breyting á lóð L123456;")) << sent.at(0).toStdString();
        EXPECT_TRUE(sent.at(1).startsWith("843\t1\t4711;123456;")) << sent.at(1).toStdString();
        EXPECT_EQ(gMalsnr, fromHub ? 4711 : 0);
        if (fromHub) {
            QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(frmVMhl::loaded(), nullptr);
            EXPECT_EQ(gMalsnr, 0) << "the hub ends its work's case";
        }
        window = nullptr;
    }
}

} // namespace
