// The group windows' writing presses with one of their writes refused, each in turn and
// both ways the server refuses: what the refusal held back is nobody's failure. No box
// or status line names a request that never went out, says the link broke, reads the
// held-back answer as an SQL code, or is empty.
#include "refusedpress.h"
#include "movefixture.h"
#include "parcelmergerfixture.h"

#include "frmstofn2.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

class BlockedMoveWrites : public flytja::MoveTest
{
};

// A free target taken in with its linked parcel, then two parts moved: the takes (107),
// the link into the case (741) and the moves (707).
TEST_F(BlockedMoveWrites, TheExecutionTellsOnlyTheRefusal)
{
    const auto execute = [&] {
        window.reset();
        server.clearRules();
        server.on(520, flytja::kTil + ";").once().reply({"5;;W;5;0;"});
        server.on(520, flytja::kTil + ";").sql(100);
        server.on(740, flytja::kTil + ";").reply({"310206;0;0;;0;;"});
        server.on(107).prefix().result(0);
        server.on(741).prefix().result(0);
        server.script().pauseRefusal(true);
        open();
        typeTarget("310200");
        moveOne("01");
        moveOne("02");
        server.script().pauseRefusal(false);
        server.clearLog();
        boxes->answer(1); // the linked parcel taken along
        press("cmdFramkvaema");
    };
    EXPECT_EQ(korvall::test::walkHeldBack(server, *boxes, execute), 5);
    // A negative result is the server's refusal too, never a broken link: a link that
    // breaks ends the program in the frame.
    for (const int k : {1, 2}) {
        SCOPED_TRACE("take " + std::to_string(k) + ", result -5");
        const auto run = korvall::test::pressRefusing(server, *boxes, k, false, execute, -5);
        korvall::test::expectNothingOfUnsent(run);
        EXPECT_TRUE(korvall::test::toldTexts(run).contains(QStringLiteral("Villa: flytja í vinnugrunn")));
    }
}

class BlockedMergerWrites : public samruni::ParcelMergerTest
{
};

// A building official keeps the first of three and all properties merge: the list
// uploaded (787), the merger confirmed (788), each member registered (893) and the
// comment (655).
TEST_F(BlockedMergerWrites, TheConfirmationTellsOnlyTheRefusal)
{
    const auto press = [&] {
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
        server.clearRules();
        grunnreglur();
        gZuzeraduraui = -1;
        gMaBreytaGognum = 0;
        opna();
        setjaRadir({samruni::rad("310101", true), samruni::rad("310102"), samruni::rad("310103")});
        c<QCheckBox>("ChkSameinafasteignir")->setChecked(true);
        stadfesta();
    };
    EXPECT_EQ(korvall::test::walkHeldBack(server, *boxes, press), 6);
}

} // namespace
