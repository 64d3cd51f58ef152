// The hub's writing presses pressed as a user presses them, once with every write
// accepted and then with each write refused in turn (an SQL code, then a result code):
// nothing is written after the refusal but the rollback of the press's transaction,
// the refusal is told once, and no word of success stays.
#include "hubfixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "frmvmhl.h"
#include "refusalwalk.h"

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
    const auto result = korvall::test::walkRefusals(server, boxes, "frmVMhl::butHenda_Click", [&] {
        afresh([&] { server.on(291).reply({"Anna Jónsdóttir"}); });
        open(Hamur::Vinnu, {Part()});
        gMalsnr = 42;
        boxes.answer(6); // "Hætta við breytingar á lóðinni"
        press("butHenda");
    });
    EXPECT_EQ(result.writes, 7);
}
