// The hub's writing presses pressed as a user presses them, once with every write
// accepted and then with each write refused in turn (an SQL code, then a result code):
// nothing is written after the refusal but the rollback of the press's transaction,
// the refusal is told once, and no word of success stays.
#include "hubfixture.h"

#include "afhending.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmhopur.h"
#include "frmvmhl.h"
#include "refusalwalk.h"
#include "whenmodal.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using hub::Hamur;
using hub::Part;

class HubRefusalWalks : public hub::HubTest
{
protected:
    void TearDown() override
    {
        afresh({});
        HubTest::TearDown();
    }

    // A fresh start for each press: no hub, no transaction, the rules served anew.
    void afresh(const std::function<void()> &serve)
    {
        frmHopur::unloadWindow();
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gFaerslaOpin = 0;
        gGagnagrunnur = 0;
        gMalsnr = 0;
        server.clearRules();
        server.setDefault("0", "0");
        boxes.clear();
        if (serve)
            serve();
    }

    static void press(const char *name)
    {
        frmVMhl *w = frmVMhl::loaded();
        ASSERT_NE(w, nullptr);
        auto *b = w->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->show();
        b->setEnabled(true);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

} // namespace

// "Hætta við skráningu" in a case: the cancellation logged, the parcel released, the
// case dropped and closed as cancelled, the release committed, the case dropped again.
TEST_F(HubRefusalWalks, HubRelease)
{
    int released = 0;
    const auto result = korvall::test::walkRefusals(server, boxes, "frmVMhl::butHenda_Click", [&] {
        afresh([&] { server.on(291).reply({"Anna Jónsdóttir"}); });
        open(Hamur::Vinnu, {Part()});
        gMalsnr = 42;
        boxes.answer(6); // "Hætta við breytingar á lóðinni"
        press("butHenda");
        released += gGagnagrunnur == 0 ? 1 : 0;
    });
    EXPECT_EQ(result.writes, 7);
    // A refusal before the commit leaves the hub on the working database; the case's
    // last drop (the seventh write) comes after the committed release, which stands
    // whichever way it is refused.
    EXPECT_EQ(released, 3);
}

// "Frávísa" of another's parcel: the delivery window opens in its rejection mode and
// its button rejects the parcel back to its originator.
TEST_F(HubRefusalWalks, HubRejection)
{
    int shown = 0;
    int closed = 0;
    const auto result = korvall::test::walkRefusals(server, boxes, "frmVMhl::cmdFravisa_Click", [&] {
        afresh([&] {
            server.on(291).reply({"Anna Jónsdóttir"});
            server.on(200).reply({"Kópavogur"});
            server.on(520).reply({"0;x;F;400;0;"});
            server.on(256, hub::kLand + QStringLiteral(";321;"))
                .reply({hub::kLand + QStringLiteral("\tSandvellir 1\tÍbúðarhús\t01\t4")});
            server.on(311, hub::kLand + QStringLiteral(";")).reply({QStringLiteral("V;BYG;;;;7;")});
            server.on(311, hub::kLand + QStringLiteral(";321;")).reply({QStringLiteral("V;BYG;")});
            server.on(752).reply({QStringLiteral("BYG;Breytt bygging;21;1;")});
            server.on(463).reply({QStringLiteral("&&&&&&&")});
        });
        korvall::delivery::doors().UndirbuaAfhendingu = ::UndirbuaAfhendingu;
        gAfgreitt = 0;
        open(Hamur::Vinnu, {Part()});
        korvall::test::WhenModal<frmAfhenda> rejection([](frmAfhenda &w) {
            QTest::mouseClick(w.Command1(4), Qt::LeftButton);
            // A window that stayed after a refusal is left as the user leaves it.
            if (w.isVisible())
                QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        press("cmdFravisa");
        shown += rejection.shown();
        closed += frmVMhl::loaded() == nullptr ? 1 : 0;
    });
    EXPECT_EQ(result.writes, 3);
    EXPECT_EQ(shown, 1 + result.refusals);
    // Only the rejection that went closes the hub.
    EXPECT_EQ(closed, 1);
}
