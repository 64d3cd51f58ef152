// The delivery window's modes and the send-on window pressed as a user presses them,
// once with every write accepted and then with each write refused in turn (an SQL code,
// then a result code): nothing is written after the refusal but the rollback of the
// press's transaction, the refusal is told once, and no word of success stays.
#include "benefitstyped.h"
#include "errorcheckfixture.h"
#include "sendonfixture.h"

#include "deliverydoors.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmshlun.h"
#include "frmtekklisti.h"
#include "matshlutistofn.h"
#include "notandarettindi.h"
#include "refusalwalk.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace refusalwalks {

using afh::kLandnr;

class RefusalWalks : public afh::SendOn
{
protected:
    // A fresh start for each press: no window, no transaction, the rules served anew.
    void serveAfresh(const std::function<void(korvall::fake::FakeServer &)> &serve)
    {
        frmSenda::unloadWindow();
        frmVMhl::unloadWindow();
        gFaerslaOpin = 0;
        gAfgreitt = 0;
        server.clearRules();
        server.setDefault("0", "0");
        grant(true, false, {"2050"});
        serve(server);
        serveParcel();
        serveSendOn();
    }
    // The parcel's benefits part 04 open beside the work, in the user's working
    // database, its required yield typed over and the field still in hand: closed
    // before the work, it asks "Færslu breytt, geyma breytingar ?".
    void openBenefitsTyped()
    {
        frmSHlun::unloadWindow();
        gGagnagrunnur = 1;
        gMaBreyta = 1;
        gMaBreytaGognum = 1;
        ASSERT_NO_FATAL_FAILURE(afh::openBenefitsTyped(server));
    }
    void TearDown() override
    {
        frmSHlun::unloadWindow();
        afh::SendOn::TearDown();
    }
};

// The group log (720) of 320100 asked in scope: its members confirmed or not.
std::function<void(korvall::fake::FakeServer &)> groupOf(bool confirmed, const char *scope)
{
    return [confirmed, scope](korvall::fake::FakeServer &s) {
        s.on(720, kLandnr + QStringLiteral(";0;")).result(69);
        s.on(720, kLandnr + QLatin1Char(';') + QLatin1String(scope) + QLatin1Char(';')).result(69).reply(afh::hopskra(confirmed));
    };
}

class ChecklistWalks : public delivery_test::DeliveryTest
{
};

} // namespace refusalwalks

using refusalwalks::ChecklistWalks;
using refusalwalks::RefusalWalks;
using refusalwalks::groupOf;

// Each mode of the delivery window that writes more than once, on the road of it that
// writes the most (no open notifications: each of those is an item of its own, whose
// refusal lets the delivery go on).
TEST_F(RefusalWalks, DeliveryWindowInEachMode)
{
    gZuzeraduraui = 0;
    struct Row
    {
        const char *name;
        int mode;
        int button;
        bool landInformation;
        std::function<void(korvall::fake::FakeServer &)> serve;
        int writes; // of the press accepted
    };
    const Row rows[] = {
        {"land-information delivery of a parcel alone", 2, 1, true, [](korvall::fake::FakeServer &) {}, 6},
        {"land-information delivery of a member before the rest of its group", 2, 1, true, groupOf(false, "3"), 7},
        {"commissioner delivery of a parcel in no group", 1, 2, false, [](korvall::fake::FakeServer &) {}, 5},
        {"commissioner delivery of a complete group", 1, 2, false, groupOf(true, "1"), 5},
        {"commissioner delivery of a member before the rest of its group", 1, 2, false, groupOf(false, "1"), 6},
        {"confirmation of the group's last member", 3, 3, false,
         [](korvall::fake::FakeServer &s) {
             groupOf(true, "1")(s);
             s.on(311, QStringLiteral("320101;")).reply({QStringLiteral("W;NYB;")});
             s.on(311, QStringLiteral("320102;")).reply({QStringLiteral("W;EYL;")});
         },
         10},
        {"confirmation of a member before the rest of its group", 3, 3, false,
         [](korvall::fake::FakeServer &s) {
             groupOf(false, "1")(s);
             s.on(721, afh::kLandnr).reply({QStringLiteral("&&&")});
         },
         5},
        {"confirmation that turns to a member's commissioner delivery", 3, 3, false,
         [](korvall::fake::FakeServer &s) {
             groupOf(true, "1")(s);
             s.on(721, QStringLiteral("320101")).reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
             s.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
             s.on(256, QStringLiteral("320101;2001;")).reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
         },
         4},
        {"rejection", 4, 4, false, [](korvall::fake::FakeServer &) {}, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Notandarettindi.AFHENDA_KVD = -1;
        Notandarettindi.AFHENDA_SYSLARA = -1;
        Notandarettindi.LANDUPPLYSINGAR = row.landInformation ? -1 : 0;
        int shown = 0;
        const auto result = korvall::test::walkRefusals(server, *boxes, "frmAfhenda::Command1_Click", [&] {
            serveAfresh(row.serve);
            const bool opened = DeliveryWindow::open(row.mode, [&](frmAfhenda &w) {
                QTest::mouseClick(w.Command1(row.button), Qt::LeftButton);
            });
            shown += opened ? 1 : 0;
        });
        EXPECT_EQ(result.writes, row.writes);
        EXPECT_EQ(shown, 1 + result.refusals);
    }
    serveAfresh([](korvall::fake::FakeServer &) {});
}

// "Staðfesta" of the send-on window with a new origin and a recipient: the origin
// changed, then the working data sent on.
TEST_F(RefusalWalks, SendOnWithANewOrigin)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSenda::butStadfesta_Click", [&] {
        serveAfresh([](korvall::fake::FakeServer &) {});
        frmSenda *w = open();
        ASSERT_NE(w, nullptr);
        retype(w->txtIUppruni(), QStringLiteral("2060"));
        retype(w->txtINyrNot(), QStringLiteral("2050"));
        confirm(w);
    });
    EXPECT_EQ(result.writes, 2);
    serveAfresh([](korvall::fake::FakeServer &) {});
}

// The work that takes the working data away with a changed part window open: "Já" to
// its question saves the part (568) before the work's first request, and a refused
// save keeps the part window open and the work back, nothing of it sent, the cause
// told. The rejection, then the send-on with a new origin.
TEST_F(RefusalWalks, WorkWithAChangedPartWindowOpen)
{
    gZuzeraduraui = 0;
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    Notandarettindi.LANDUPPLYSINGAR = 0;
    int partStayed = 0;
    const auto rejection = korvall::test::walkRefusals(server, *boxes, "frmAfhenda::Command1_Click", [&] {
        serveAfresh([](korvall::fake::FakeServer &) {});
        ASSERT_NO_FATAL_FAILURE(openBenefitsTyped());
        DeliveryWindow::open(4, [&](frmAfhenda &w) {
            boxes->answer(6);
            QTest::mouseClick(w.Command1(4), Qt::LeftButton);
        });
        partStayed += frmSHlun::loaded() && frmSHlun::loaded()->isVisible() ? 1 : 0;
    });
    EXPECT_EQ(rejection.writes, 4); // 568, then 803 897 804
    // Only the refused save keeps the part window: one SQL code, one result.
    EXPECT_EQ(partStayed, 2);
    partStayed = 0;
    const auto sendOn = korvall::test::walkRefusals(server, *boxes, "frmSenda::butStadfesta_Click", [&] {
        serveAfresh([](korvall::fake::FakeServer &) {});
        ASSERT_NO_FATAL_FAILURE(openBenefitsTyped());
        frmSenda *w = open();
        ASSERT_NE(w, nullptr);
        retype(w->txtIUppruni(), QStringLiteral("2060"));
        retype(w->txtINyrNot(), QStringLiteral("2050"));
        boxes->answer(6);
        confirm(w);
        partStayed += frmSHlun::loaded() && frmSHlun::loaded()->isVisible() ? 1 : 0;
    });
    EXPECT_EQ(sendOn.writes, 3); // 568, then the origin and the send-on
    EXPECT_EQ(partStayed, 2);
    serveAfresh([](korvall::fake::FakeServer &) {});
}

// "Staðfesta" of the checklist with an item ticked: the item with its section and top
// node, and the item the server had ticked, each recorded; a refusal leaves the window
// open, and the user gives up with "Hætta við".
TEST_F(ChecklistWalks, ConfirmingTheTickedItems)
{
    server.on(898, QStringLiteral("320100;"))
        .reply({QStringLiteral("F;Teikningar;1;;0;"), QStringLiteral("S;Aðaluppdrættir;2;;0;"),
                QStringLiteral("S1;Grunnmynd;3;;0;"), QStringLiteral("S1;Snið;4;;1;"), QStringLiteral("&&&")});
    server.on(899).result(0);
    const auto result = korvall::test::walkRefusals(server, *boxes, "FrmTekklisti::cmdStadfesta_Click", [&] {
        korvall::test::WhenModal<FrmTekklisti> act([](FrmTekklisti &w) {
            for (QTreeWidgetItemIterator it(w.Tekklisti()); *it; ++it)
                if ((*it)->text(0) == QLatin1String("Grunnmynd"))
                    (*it)->setCheckState(0, Qt::Checked);
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
            if (w.isVisible())
                QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        korvall::delivery::doors().TekklistiSvar(delivery_test::kLandnr, 0);
        EXPECT_EQ(act.shown(), 1);
    });
    EXPECT_EQ(result.writes, 4);
}
