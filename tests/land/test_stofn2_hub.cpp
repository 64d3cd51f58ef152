// The parcel form opened from the valuation-part hub ("Stofn&uppl.") and closed again:
// the hub's division numbers are saved as before.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmvmhl.h"
#include "hubrows.h"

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
        gGagnagrunnur = 1;
        gMalsnr = 12;
        gLandnr = QStringLiteral("123456");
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

} // namespace
