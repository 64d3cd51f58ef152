// The hub's writing presses pressed as a user presses them, once with every write
// accepted and then with each write refused in turn (an SQL code, then a result code):
// nothing is written after the refusal but the rollback of the press's transaction,
// the refusal is told once, and no word of success stays.
#include "hubfixture.h"
#include "sharedstate.h"
#include "takefixture.h"

#include "afhending.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmhopur.h"
#include "frmvmhl.h"
#include "refusalwalk.h"
#include "stepwalk.h"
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
        korvall::test::setShared(gGagnagrunnur, 0);
        korvall::test::setShared(gMalsnr, 0);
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
// and whose linked parcel's open state is closed before its own pass. The log record,
// the state's close, the address register's records and the case's close report
// nothing to the hub: a refusal of one goes on to the commit; any other stops.
TEST_F(HubRefusalWalks, HubRelease)
{
    struct Road
    {
        const char *name;
        bool newParcelWithALinkedOne;
        int writes;   // of the press accepted
        int goneOn;   // refused steps the release went on after, both ways
    };
    const Road roads[] = {
        // 733, the case's drop and state (one step), its drop after the commit.
        {"a parcel in a case", false, 7, 8},
        // The address (416, 837), 732, the linked parcel's 733, the case's close (846,
        // 797) and its last drop.
        {"a new parcel in a case, with a linked parcel", true, 11, 14},
    };
    // The steps the release does not stand on, by parcel; the case's close is one.
    const auto stepOf = [](const korvall::fake::LoggedRequest &r) -> QString {
        switch (r.code) {
        case 733:
            return QStringLiteral("log ") + r.payload.section(u';', 0, 0);
        case 732:
            return QStringLiteral("state ") + r.payload.section(u';', 0, 0);
        case 416:
        case 837:
            return QStringLiteral("address");
        case 846:
        case 797:
            return QStringLiteral("case");
        default:
            return {};
        }
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        int released = 0;
        const auto result = korvall::test::walkSteps(server, boxes, "frmVMhl::butHenda_Click", [&] {
            afresh([&] {
                server.on(291).reply({"Anna Jónsdóttir"});
                if (road.newParcelWithALinkedOne) {
                    server.on(712, hub::kLand + QStringLiteral(";321;1;")).result(96);
                    server.on(654).reply({"1234567890;Heiti;"});
                    server.on(740).reply({"200001;1;321;Ég;321;Ég;"});
                    server.on(311, "200001;").reply({"D;BSL;x;"});
                }
            });
            // The hub loaded into its parcel's working data under the parcel's case.
            korvall::test::setShared(gMalsnr, 42);
            open(Hamur::Vinnu, {Part()});
            boxes.answer(6); // "Hætta við breytingar á lóðinni"
            if (road.newParcelWithALinkedOne)
                boxes.answer(6).answer(1); // the new number goes; the linked parcel goes along
            press("butHenda");
            released += gGagnagrunnur == 0 ? 1 : 0;
        }, stepOf);
        EXPECT_EQ(result.writes, road.writes);
        EXPECT_EQ(result.goneOn, road.goneOn);
        // A refusal that stops (the begin, a release, the commit) leaves the hub on the
        // working database; after a refused step the release went through.
        EXPECT_EQ(released, 1 + road.goneOn);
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
            server.on(311, hub::kLand + QStringLiteral(";")).reply({QStringLiteral("V;BYG;;;;7;4711;")});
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
