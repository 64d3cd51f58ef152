// The group windows' writing presses pressed as a user presses them, once with every
// write accepted and then with each write refused in turn (an SQL code, then a result
// code): nothing is written after the refusal but the rollback of the press's
// transaction, or, where the refused write stands on its own, the press goes on with
// what follows it and names the refused row or parcel; the refusal is told, and no
// word of success stays.
#include "movefixture.h"
#include "parcelmergerfixture.h"
#include "sharedstate.h"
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
#include "notyetavailable.h"
#include "refusalwalk.h"
#include "statusline.h"
#include "typing.h"
#include "useraction.h"
#include "whenmodal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// ---------------------------------------------------------------- the merger

class MergerRefusalWalks : public samruni::ParcelMergerTest
{
};

// A building official keeps the first of three and all properties merge: the list
// uploaded, the merger, each member registered and the comment. A refused merger
// (788, answered other than 99) is told and the members are still registered and the
// comment written; any other refusal stops.
TEST_F(MergerRefusalWalks, MergerConfirmation)
{
    const QList<korvall::test::RefusedWrite> table{
        {1, 787, {}, {}},
        {2, 788, {}, {893, 893, 893, 655}},
        {3, 893, {}, {}},
        {4, 893, {}, {}},
        {5, 893, {}, {}},
        {6, 655, {}, {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "frmSamruni::cmdStadfesta_Click", [&] {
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
    }, table);
    EXPECT_EQ(result.writes, 6);
}

// ---------------------------------------------------------------- the subdivision

class SubdivisionRefusalWalks : public subdivision::SubdivisionWindow
{
};

// Two new rows confirmed: the case, the batch, then each row's number, pending
// confirmation, group, parcel, fee decision and location key. A refused pending
// confirmation or group leaves the row unregistered: it is registered once more before
// its parcel is saved, and the run goes on; a refused fee decision or location key lets
// the run go on too. Any other refusal ends the run.
TEST_F(SubdivisionRefusalWalks, SubdivisionConfirmation)
{
    const QString row2 = QStringLiteral("L300101");
    const QString row3 = QStringLiteral("L300102");
    const QList<int> row3All{637, 722, 784, 638, 389, 836};
    const QList<korvall::test::RefusedWrite> table{
        {1, 796, {}, {}},
        {2, 412, {}, {}},
        {3, 637, {}, {}},
        {4, 722, row2, QList<int>{784, 722, 784, 638, 389, 836} + row3All},
        {5, 784, row2, QList<int>{722, 784, 638, 389, 836} + row3All},
        {6, 638, {}, {}},
        {7, 389, row2, QList<int>{836} + row3All},
        {8, 836, row2, row3All},
        {9, 637, {}, {}},
        {10, 722, row3, {784, 722, 784, 638, 389, 836}},
        {11, 784, row3, {722, 784, 638, 389, 836}},
        {12, 638, {}, {}},
        {13, 389, row3, {836}},
        {14, 836, row3, {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "FrmStofnaLodir2::cmdStadfesta_Click", [&] {
        startAfresh();
        serveConfirmation();
        server.on(852, QStringLiteral("9100;01;"))
            .reply({QStringLiteral("7;41;1;Innvíkurbraut;II;;0;Innvíkurbraut;Innvíkurbraut;Innvíkurbrautar;"
                                   "Innvíkurbr;"),
                    QStringLiteral("&&&")});
        open();
        enterTwoRows();
        click("cmdStadfesta");
    }, table);
    EXPECT_EQ(result.writes, 14);
}

// Leaving the subdivision after two new rows were confirmed and each got a point of its
// own: each point is registered (413, the parcel named by its name number), then the
// split (844: the case and the origin) and the log of the parcels made (733). The
// confirmation before it is the setup, not the walked press.
class SubdivisionLeavingWalks : public subdivision::SubdivisionWindow
{
protected:
    void confirmWithTwoPoints()
    {
        server.script().pauseRefusal(true);
        startAfresh();
        serveConfirmation();
        open();
        enterTwoRows();
        click("cmdStadfesta");
        pointing = [](korvall::land::clsHnit &h) {
            h.setXHnit(QStringLiteral("355200,5"));
            h.setYHnit(QStringLiteral("401300,25"));
            h.setTegundHnits(2);
            h.setSjalfgefid(false);
        };
        clickCell(11, 3);
        clickCell(11, 4);
        ASSERT_EQ(pointsOpened, 2);
        server.clearLog();
        boxes->clear();
        server.script().pauseRefusal(false);
    }

    // The parcel a request names: a point by the parcel's name number; the split and
    // the log name no one parcel (the log's list is checked on its own below).
    static QString parcelOf(const korvall::fake::LoggedRequest &r)
    {
        if (r.code != 413)
            return {};
        const QString heinum = r.payload.section(QLatin1Char(';'), 1, 1);
        return heinum == u"5300101" ? QStringLiteral("L300101")
            : heinum == u"5300102"  ? QStringLiteral("L300102")
                                    : QString();
    }

    void walk(const char *action, const std::function<void()> &leave)
    {
        const auto result = korvall::test::walkItemRefusals(
            server, *boxes, action,
            [&] {
                pointsOpened = 0;
                confirmWithTwoPoints();
                leave();
            },
            parcelOf);
        EXPECT_EQ(result.writes, 4);

        // The log names both parcels made, the one whose point was refused too, and the
        // status line what that one lacks.
        const struct
        {
            int refused; // the nth write
            const char *made;
            const char *lacking;
        } cases[] = {{1, "L300101,L300102", "L300101 (vantar hnit)"}, {2, "L300101,L300102", "L300102 (vantar hnit)"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.refused);
            pointsOpened = 0;
            confirmWithTwoPoints();
            server.script().refuseNth(korvall::isWriteRequest, c.refused, 0, 5);
            leave();
            QCoreApplication::processEvents();
            server.script().refuseNth({}, 0, 0, 0);
            const QStringList logged = server.requestLines({733});
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged.first().endsWith(QStringLiteral("Eftirfarandi landeignir voru stofnaðar: ")
                                                + QString::fromUtf8(c.made) + QStringLiteral(";RAU;5130;")))
                << logged.first().toStdString();
            EXPECT_EQ(server.requestLines({844}).size(), 1);
            EXPECT_TRUE(korvall::statusLineText().contains(QString::fromUtf8(c.lacking)))
                << korvall::statusLineText().toStdString();
        }
    }
};

TEST_F(SubdivisionLeavingWalks, TilBaka)
{
    walk("FrmStofnaLodir2::cmdTilbaka_Click",
         [&] { QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton); });
}

TEST_F(SubdivisionLeavingWalks, EscapeKey)
{
    walk("FrmStofnaLodir2::reject", [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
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
// taken in and linked, then each move. The link's result is not looked at: the moves
// go on after a refused one; any other refusal stops.
TEST_F(MoveRefusalWalks, MoveExecution)
{
    const QList<korvall::test::RefusedWrite> table{
        {1, 107, {}, {}},
        {2, 107, {}, {}},
        {3, 741, QStringLiteral("310206"), {707, 707}},
        {4, 707, {}, {}},
        {5, 707, {}, {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "frmfluttmats::cmdFramkvaema_Click", [&] {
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
    }, table);
    EXPECT_EQ(result.writes, 5);
}

// "Áfram" of a move whose fee decision is asked: the decision registered (389). A
// refused one is told, and the move waits all the same, in every run.
TEST_F(MoveRefusalWalks, FeeDecisionOfAMove)
{
    const QList<korvall::test::RefusedWrite> table{{1, 389, {}, {}}};
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "frmfluttmats::cmdStadfesta0_Click", [&] {
        window.reset();
        server.clearRules();
        open();
        typeTarget("310200");
        ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "01"));
        press("cmdBaetaVid");
        ASSERT_TRUE(c<QWidget>("frGjaldtaka")->isEnabled());
        c<QRadioButton>("opGjald_0")->setChecked(true);
        server.clearLog();
        boxes->clear();
        press("cmdStadfesta_0");
        EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02", "03<01 g"}));
        EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"02", "03 d", "05"}));
    }, table);
    EXPECT_EQ(result.writes, 1);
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

// ---------------------------------------------------------------- the parcel deletion

const QString kDeleted = QStringLiteral("300102");

class DeletionRefusalWalks : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        korvall::registerAllDoors();
        m_afhending = korvall::delivery::doors().UndirbuaAfhendingu;
        gNotandanr = 17;
        boxes = std::make_unique<korvall::test::BoxAnswers>();
    }
    void TearDown() override
    {
        korvall::delivery::doors().UndirbuaAfhendingu = m_afhending;
        gFaerslaOpin = 0;
        boxes.reset();
        LinkTest::TearDown();
    }

    // The list of what goes (the parcel, and an owner of a kind that asks for notice),
    // the reasons, no holder, the right to confirm as given.
    void serve(bool right, bool owner)
    {
        server.clearRules();
        QStringList list{"Landeign\t\tHeiti;0;15;H;", "L300102\t\tHoltsvegur 7;0;15;;"};
        if (owner)
            list << "Eigandi\t1203774589\tJóna;12;14;V;";
        server.on(667, kDeleted + ";").reply(list);
        server.on(666, "STOFNHL;E;").reply({"03: Mistök;0;", "05: Tvískráð: eldra;1;", "Annað;0;"});
        server.on(291).reply({"Gróa"});
        server.on(114, "17;KORVALL;STADFESTA_STOFNHLUTA;L;300102;").result(right ? 1 : 0);
        server.on(200, kDeleted + "; ;L;").reply({"Innvík"});
        server.on(109).result(0);
        for (const int write : {665, 722, 768, 685, 257})
            server.on(write).result(0);
        gFaerslaOpin = 0;
        gAdgerdKodi = 0;
    }

    // Opens the window as the parcel form does, picks a reason and presses the button.
    void press(int reason, const std::function<QPushButton *(frmEydaStofnhl &)> &button)
    {
        korvall::test::WhenModal<frmEydaStofnhl> when([&](frmEydaStofnhl &w) {
            w.cmbDelSkyr()->setCurrentIndex(reason);
            korvall::test::typeText(w.txtNanar(), QStringLiteral("eldri skráning"));
            QTest::mouseClick(button(w), Qt::LeftButton);
            if (w.isVisible())
                QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        korvall::openDoor(korvall::groups::doors().UndirbuaEydingu, "Eyða stofnhluta", QString(), kDeleted,
                          QStringLiteral("L300102"));
        EXPECT_EQ(when.shown(), 1);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    decltype(korvall::delivery::DeliveryDoors::UndirbuaAfhendingu) m_afhending;
};

// "Eyða" of a parcel split from an origin to be corrected: the origin's fix, the
// deletion's record and the origin's pending confirmation. A refused fix is told with
// the origin and the deletion goes on (without the pending confirmation, which only
// the fix's answer asks for); a refused deletion stops.
TEST_F(DeletionRefusalWalks, DeleteWithItsSeries)
{
    const QList<korvall::test::RefusedWrite> table{
        {1, 546, QStringLiteral("300100"), {665}},
        {2, 665, {}, {}},
        {3, 722, {}, {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "frmEydaStofnhl::butEyda_Click", [&] {
        serve(false, false);
        server.on(712).result(96);
        server.on(785, kDeleted + ";").reply({"S;300100;12;Holt;", "x;300101;Holt 1;", "x;300102;Holt 2;"});
        server.on(546).result(99); // the origin to be corrected
        press(0, [](frmEydaStofnhl &w) { return w.butEyda(); });
    }, table);
    EXPECT_EQ(result.writes, 3);
}

// "Tilkynna sýslum. eyðingu" with the right to confirm: the notice recorded, then the
// deletion confirmed in the register.
TEST_F(DeletionRefusalWalks, NotifyTheCommissioner)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmEydaStofnhl::butTilkSysl_Click", [&] {
        serve(true, true);
        server.on(720).result(0);
        press(1, [](frmEydaStofnhl &w) { return w.butTilkSysl(); });
    });
    EXPECT_EQ(result.writes, 2);
}

} // namespace
