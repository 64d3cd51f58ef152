// The group windows' writing presses pressed as a user presses them, once with every
// write accepted and then with each write refused in turn (an SQL code, then a result
// code): nothing is written after the refusal but the rollback of the press's
// transaction, the refusal is told once, and no word of success stays.
#include "movefixture.h"
#include "parcelmergerfixture.h"
#include "subdivisionfixture.h"

#include "boxes.h"
#include "deliverydoors.h"
#include "doors.h"
#include "faerslur.h"
#include "frmeydastofnhl.h"
#include "frmstofn2.h"
#include "frmstofnalodir2.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "refusalwalk.h"
#include "typing.h"
#include "whenmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// ---------------------------------------------------------------- the merger

class MergerRefusalWalks : public samruni::ParcelMergerTest
{
};

samruni::Rad parcel(const char *landnr, bool kept = false)
{
    samruni::Rad r;
    r.landnr = QString::fromLatin1(landnr);
    r.haldid = kept;
    return r;
}

// A building official keeps the first of three and all properties merge: the list
// uploaded, the merger, each member registered and the comment.
TEST_F(MergerRefusalWalks, MergerConfirmation)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSamruni::cmdStadfesta_Click", [&] {
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
        server.clearRules();
        grunnreglur();
        gZuzeraduraui = -1;
        gMaBreytaGognum = 0;
        opna();
        setjaRadir({parcel("310101", true), parcel("310102"), parcel("310103")});
        c<QCheckBox>("ChkSameinafasteignir")->setChecked(true);
        stadfesta();
    });
    EXPECT_EQ(result.writes, 6);
}

// ---------------------------------------------------------------- the subdivision

class SubdivisionRefusalWalks : public subdivision::SubdivisionWindow
{
};

// Two new rows confirmed: the batch, then each row's number, group, parcel, fee
// decision and location key.
TEST_F(SubdivisionRefusalWalks, SubdivisionConfirmation)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "FrmStofnaLodir2::cmdStadfesta_Click", [&] {
        window.reset();
        korvall::land::gHeitiSafn().clear();
        korvall::land::gHnitSafn().clear();
        gMalsnr = 0;
        server.clearRules();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        serveConfirmation();
        server.on(852, QStringLiteral("9100;01;"))
            .reply({QStringLiteral("7;41;1;Innvíkurbraut;II;;0;Innvíkurbraut;Innvíkurbraut;Innvíkurbrautar;"
                                   "Innvíkurbr;"),
                    QStringLiteral("&&&")});
        open();
        enterTwoRows();
        click("cmdStadfesta");
    });
    EXPECT_EQ(result.writes, 14);
}

// ---------------------------------------------------------------- the move window

class MoveRefusalWalks : public flytja::MoveTest
{
protected:
    // A target nobody holds, with a linked parcel taken along.
    void serveFreeTarget(bool freeWhenChosen = false)
    {
        window.reset();
        server.clearRules();
        if (!freeWhenChosen)
            server.on(520, flytja::kTil + ";").once().reply({"5;;W;5;0;"});
        server.on(520, flytja::kTil + ";").sql(100);
        server.on(740, flytja::kTil + ";").reply({"310206;0;0;;0;;"});
        server.on(107).prefix().result(0);
        server.on(741).prefix().result(0);
    }
};

// "Framkvæma" of two pending moves to a free target: the target and its linked parcel
// taken in and linked, then each move.
TEST_F(MoveRefusalWalks, MoveExecution)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmfluttmats::cmdFramkvaema_Click", [&] {
        serveFreeTarget();
        // The fee decisions carried out already: the moves wait without a write.
        server.on(390).reply({"J;J;;7;"});
        open();
        typeTarget("310200");
        ASSERT_NO_FATAL_FAILURE(moveOne("01"));
        ASSERT_NO_FATAL_FAILURE(moveOne("05"));
        server.clearLog();
        boxes->clear();
        boxes->answer(1); // the linked parcel taken along
        press("cmdFramkvaema");
    });
    EXPECT_EQ(result.writes, 5);
}

// "Framkvæma" on the waiting list in merge mode: the merge runs at once, and with it
// the pending renumbering (the move road of this press writes the fee decision alone).
TEST_F(MoveRefusalWalks, MergeOnTheWaitingList)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmfluttmats::cmdStadfesta0_Click", [&] {
        window.reset();
        server.clearRules();
        // The fee decision carried out already: the renumbering waits without a write.
        server.on(390).reply({"J;J;;7;"});
        open();
        ASSERT_NO_FATAL_FAILURE(moveOne("02"));
        c<QCheckBox>("chkSameina")->click();
        ASSERT_TRUE(c<QCheckBox>("chkSameina")->isChecked());
        ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "05"));
        ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "01"));
        press("cmdBaetaVid");
        press("cmdStadfesta_1");
        server.clearLog();
        boxes->clear();
        press("cmdStadfesta_0");
    });
    EXPECT_EQ(result.writes, 2);
}

} // namespace
