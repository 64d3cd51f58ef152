// What the user makes while the search waits, when the wait ends in a box after which the
// program ends (the link's box at a read never answered; the refused database switch's):
// the box takes it in first, refuses it and tells it; nothing of it runs, nothing more is
// sent. The user's clock is the test's (TimedUser): when each input was made against the
// wait is the same on any machine.
#include "searchfixture.h"

#include "boxloop.h"

#include "frmleit.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "profile.h"
#include "qz.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"
#include "xkeys.h"

#include <QPushButton>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

using korvall::test::SearchTest;
using korvall::test::TimedUser;

namespace {

class BlindInputAtTheBox : public SearchTest
{
protected:
    void TearDown() override
    {
        boxLoop.reset();
        SearchTest::TearDown();
    }
    void SetUp() override
    {
        SearchTest::SetUp();
        // A read not answered in 300 ms ends in the link's box.
        korvall::writeProfileString(configDir() + "/Tvinnir.ini", "Socket Tvinnir", "ReadTimeout", "300");
        lokaQz(gTengi, gSvarstada);
        openLink();
        frmLeit::Birta();
        leit = frmLeit::loaded();
        ASSERT_NE(leit, nullptr);
        boxLoop = std::make_unique<korvall::test::BoxesInTheirOwnLoop>(500);
        leit->txtPLandnr()->setText(QStringLiteral("2000123"));
        leit->txtPLandnr()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::takingInWaitedQueue(); }, 5000));
        server.clearLog();
        SkrifaStodulinu(QString());
    }

    // The inputs the user makes blind, 120 ms into the wait: a click on "Leita", Return in
    // the number field, Alt+L.
    std::vector<std::pair<const char *, TimedUser::Act>> blindInputs()
    {
        return {{"a click on Leita", korvall::test::clickOn(leit->butLeita())},
                {"Return in the number", korvall::test::keyOn(leit->txtPLandnr(), Qt::Key_Return)},
                {"Alt+L", korvall::test::accessKey(leit->txtPLandnr(), Qt::Key_L)}};
    }

    // The ways the user begins the search: a click on "Leita", Return in the number field,
    // Alt+L (the button's access key), Space on the button.
    std::vector<std::pair<const char *, TimedUser::Act>> searchWays()
    {
        return {{"begun by a click", korvall::test::clickOn(leit->butLeita())},
                {"begun by Return", korvall::test::keyOn(leit->txtPLandnr(), Qt::Key_Return)},
                {"begun by Alt+L", korvall::test::accessKey(leit->txtPLandnr(), Qt::Key_L)},
                {"begun by Space on the button", [this](quint64 made) {
                     leit->butLeita()->setFocus(Qt::TabFocusReason);
                     korvall::test::keyOn(leit->butLeita(), Qt::Key_Space, QStringLiteral(" "))(made);
                 }}};
    }

    // The search begun as begin does: it runs until the program ends.
    TimedUser::Act search(TimedUser::Act begin)
    {
        return [this, begin](quint64 made) {
            try {
                begin(made);
            } catch (const korvall::ProgramEnded &) {
                ended = true;
            }
        };
    }

    // The search begun each way, its request of held held 300 ms and ending in a box after
    // which the program ends, each blind input made 120 ms into the wait: refused and told
    // with the box, nothing sent but sent.
    void expectEachBlindInputRefused(int held, const QStringList &sent)
    {
        for (auto &[way, begin] : searchWays())
        for (auto &[name, blind] : blindInputs()) {
            SCOPED_TRACE(testing::Message() << way << ", " << name);
            ended = false;
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            // A refused switch closed the main window: shown again, with the search.
            main->show();
            frmLeit::Birta();
            ASSERT_EQ(frmLeit::loaded(), leit);
            leit->txtPLandnr()->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::takingInWaitedQueue(); }, 5000));
            TimedUser user(server, {{0, search(begin)}, {120, blind}});
            user.hold({held}, 300);
            ASSERT_TRUE(user.run());
            EXPECT_EQ(user.madeDuringWait(), (std::vector<bool>{false, true}));
            expectEndedAtTheBox(sent);
        }
    }

    // The program ended at one box, having sent sent and told the refusal; the link again
    // for the next.
    void expectEndedAtTheBox(const QStringList &sent)
    {
        EXPECT_TRUE(ended);
        EXPECT_EQ(requests(), sent);
        EXPECT_EQ(boxes->count(), 1) << boxes->texts().join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()))
            << korvall::statusLineText().toStdString();
        korvall::useraction::reset();
        lokaQz(gTengi, gSvarstada);
        openLink();
    }

    frmLeit *leit = nullptr;
    bool ended = false;
    // A box stands while the user reads it: what was queued meanwhile comes in.
    std::unique_ptr<korvall::test::BoxesInTheirOwnLoop> boxLoop;
};

} // namespace

// The search's read never answered: its box at the time-out takes in the click, Return or
// Alt+L the user made during the wait; one 109, one read, nothing else, told with the box.
TEST_F(BlindInputAtTheBox, TheLinksBoxAtATimeOutRunsNothingMadeDuringTheWait)
{
    server.on(646).hang();
    expectEachBlindInputRefused(646, {"109\t0\t0", "646\t40\t2000123; ;"});
}

// The register refuses the search's switch: its box (the program ends after it) takes in
// what the user made while the switch waited; one 109, nothing else, told.
TEST_F(BlindInputAtTheBox, ARefusedSwitchsBoxRunsNothingMadeDuringTheWait)
{
    // The fixture's switch taken: the rules again, the switch refused.
    server.clearRules();
    server.on(114).prefix().result(1);
    server.on(109).prefix().result(5);
    expectEachBlindInputRefused(109, {"109\t0\t0"});
}

// The same on a real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere): the
// search begun by a click on "Leita" or by Alt+L, and the blind input, made through the X
// server's keyboard and mouse.
TEST_F(BlindInputAtTheBox, BlindInputRunsNothingAtTheBoxesOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    const auto centre = [](QWidget *w) {
        const QPoint at = w->mapToGlobal(w->rect().center());
        return korvall::test::XKeys::Stroke{"click", std::to_string(at.x()), std::to_string(at.y())};
    };
    const struct
    {
        const char *name;
        bool refusedSwitch;
    } roads[] = {{"a read that times out", false}, {"a refused switch", true}};
    for (const auto &road : roads)
    for (const char *begin : {"click", "Alt+L"}) {
        for (const char *blind : {"click", "Return", "Alt+L"}) {
            SCOPED_TRACE(testing::Message() << road.name << ", the search begun by " << begin << ", " << blind);
            ended = false;
            server.clearRules();
            server.on(114).prefix().result(1);
            if (road.refusedSwitch) {
                server.on(109).prefix().result(5);
            } else {
                server.on(109).prefix().result(0);
                server.on(646).hang();
            }
            // The switch waits 300 ms on the server.
            server.script().setRequestHook([road](int code) {
                if (code == 109 && road.refusedSwitch)
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
            });
            // The refused switch closed the main window: shown again, with the search.
            main->show();
            frmLeit::Birta();
            leit = frmLeit::loaded();
            ASSERT_NE(leit, nullptr);
            leit->txtPLandnr()->setText(QStringLiteral("2000123"));
            ASSERT_TRUE(keys->reach(leit->window()));
            leit->txtPLandnr()->setFocus(Qt::MouseFocusReason);
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            korvall::test::XKeys::Stroke second = qstrcmp(blind, "click") == 0 ? centre(leit->butLeita())
                : qstrcmp(blind, "Return") == 0                               ? korvall::test::XKeys::Stroke{"Return"}
                                                                              : korvall::test::XKeys::Stroke{"Alt_L", "l"};
            keys->makeAtPace({{50, qstrcmp(begin, "click") == 0 ? centre(leit->butLeita())
                                                                : korvall::test::XKeys::Stroke{"Alt_L", "l"}},
                              {120, second}});
            try {
                ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
                QTest::qWait(1500);
            } catch (const korvall::ProgramEnded &) {
                ended = true;
            }
            server.script().setRequestHook({});
            expectEndedAtTheBox(road.refusedSwitch ? QStringList{"109\t0\t0"}
                                                   : QStringList{"109\t0\t0", "646\t40\t2000123; ;"});
        }
    }
}
