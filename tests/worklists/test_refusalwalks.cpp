// The hub's writing presses pressed as a user presses them, once with every write
// accepted and then with each write refused in turn (an SQL code, then a result code):
// nothing is written after the refusal but the rollback of the press's transaction,
// the refusal is told once, and no word of success stays.
#include "hubfixture.h"
#include "takefixture.h"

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

// "Hætta við skráningu" in a case, on two roads: the cancellation logged, the parcel
// released, the case dropped and closed as cancelled, the release committed, the case
// dropped again; and a new parcel with a linked one, whose address goes in the pass
// and whose linked parcel's open state is closed before its own pass.
TEST_F(HubRefusalWalks, HubRelease)
{
    struct Road
    {
        const char *name;
        bool newParcelWithALinkedOne;
        int writes;  // of the press accepted
        int stands;  // refusals after the commit, one write both ways
    };
    const Road roads[] = {
        {"a parcel in a case", false, 7, 2},
        {"a new parcel in a case, with a linked parcel", true, 11, 2},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        int released = 0;
        const auto result = korvall::test::walkRefusals(server, boxes, "frmVMhl::butHenda_Click", [&] {
            afresh([&] {
                server.on(291).reply({"Anna Jónsdóttir"});
                if (road.newParcelWithALinkedOne) {
                    server.on(712, hub::kLand + QStringLiteral(";321;1;")).result(96);
                    server.on(654).reply({"1234567890;Heiti;"});
                    server.on(740).reply({"200001;1;321;Ég;321;Ég;"});
                    server.on(311, "200001;").reply({"D;BSL;x;"});
                }
            });
            open(Hamur::Vinnu, {Part()});
            gMalsnr = 42;
            boxes.answer(6); // "Hætta við breytingar á lóðinni"
            if (road.newParcelWithALinkedOne)
                boxes.answer(6).answer(1); // the new number goes; the linked parcel goes along
            press("butHenda");
            released += gGagnagrunnur == 0 ? 1 : 0;
        });
        EXPECT_EQ(result.writes, road.writes);
        // A refusal before the commit leaves the hub on the working database; the
        // case's last drop comes after the committed release, which stands whichever
        // way it is refused.
        EXPECT_EQ(released, 1 + road.stands);
    }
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

namespace {

class TakeRefusalWalks : public takes::HubTake
{};

// "Vinnugrunnur" of a free parcel with two linked parcels: the hub's parcel taken with
// its pending actions, then each linked parcel, then their links to the case.
TEST_F(TakeRefusalWalks, HubTake)
{
    int working = 0;
    const auto result = korvall::test::walkRefusals(server, boxes, "frmVMhl::butVinnug_Click", [&] {
        pressTake();
        working += gGagnagrunnur == 1 ? 1 : 0;
    });
    EXPECT_EQ(result.writes, 8);
    // Working mode only once the hub's own parcel and its three actions went through:
    // refused from the fifth write on, both ways.
    EXPECT_EQ(working, 1 + 2 * 4);
}

class PickerRefusalWalks : public takes::PickerTake
{};

// "Velja" for a merger on a free parcel with a linked one: each taken with its pending
// actions, then the link; the row joins the merger list once the chosen parcel is taken.
TEST_F(PickerRefusalWalks, PickerTake)
{
    int joined = 0;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmVLand2::Command1_Click", [&] {
        pressChoose();
        joined += mergeRows() == QStringList{takes::kMergeRow} ? 1 : 0;
    });
    EXPECT_EQ(result.writes, 7);
    EXPECT_EQ(joined, 1 + 2 * 4);
}

} // namespace
