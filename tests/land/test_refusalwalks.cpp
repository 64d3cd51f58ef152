// The parcel form's writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal but the rollback of the press's transaction (a merger's owners move, which
// stands on its own, excepted: the merge goes on after it), the refusal is told once,
// and no word of success stays.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmgotur.h"
#include "groupsdoors.h"
#include "inputduringwait.h"
#include "refusalwalk.h"
#include "sharedstate.h"
#include "statusline.h"
#include "stepwalk.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList walkMergeRow(const QString &key, const QString &name, const QString &size, const QString &unit)
{
    return {QStringLiteral("L") + key, name, size, unit, QStringLiteral("0"), key, QStringLiteral("0")};
}

class LandRefusalWalks : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_groups = korvall::groups::doors();
    }
    void TearDown() override
    {
        korvall::groups::doors() = m_groups;
        Stofn2ChangeTest::TearDown();
    }
    // The parcel opened afresh on its owners tab, as the user reaches "&Staðfesta".
    void reopen(int malsnr)
    {
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gMalsnr, malsnr);
        gFaerslaOpin = 0;
        window = nullptr;
        ASSERT_TRUE(openParcel());
    }
    void confirm()
    {
        activateMain();
        QTest::mouseClick(c<QPushButton>("butLandnr_2"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

private:
    korvall::groups::GroupsDoors m_groups;
};

// The street window as the parcel window opens it, on designator 13 of settlement
// 1000-01.
class StreetWalks : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        server.setDefault("0", "0");
        main = std::make_unique<QMainWindow>();
        auto *mdi = new QMdiArea;
        main->setCentralWidget(mdi);
        main->resize(1100, 760);
        korvall::setMdiArea(mdi);
        main->show();
        frmGotur::sveit = "1000";
        frmGotur::Byggd = "01";
        frmGotur::KalladFra = "frmStofn2";
    }
    void TearDown() override
    {
        window.reset();
        korvall::setMdiArea(nullptr);
        main.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    void open()
    {
        window.reset();
        frmGotur::Gata = "13";
        window = std::make_unique<frmGotur>();
        window->setjaHaus("1000-01", "5");
        window->show();
    }

    korvall::test::BoxAnswers boxes;
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<frmGotur> window;
};

} // namespace

// No case yet and the parcel has standing: the parcel record, a case for the change, its
// update record and the location key, each outside a transaction.
TEST_F(LandRefusalWalks, ConfirmationOutsideATransaction)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(854).result(88);
    server.on(638).prefix().reply({"4455201;"});
    server.on(796).line("12;");
    const auto result = korvall::test::walkRefusals(server, boxes, "frmStofn2::butLandnr_Click", [&] {
        ASSERT_NO_FATAL_FAILURE(reopen(0));
        confirm();
    });
    EXPECT_GE(result.writes, 3);
}

// "Vista" on the address tab with a point changed: the parcel with its own address,
// the location key, then the point. A refused location key is told with it and the
// point is still registered; a refused parcel stops.
TEST_F(LandRefusalWalks, AddressTabSave)
{
    korvall::test::setShared(gGagnagrunnur, 1);
    server.on(638).prefix().reply({"4455201;"});
    const QList<korvall::test::RefusedWrite> table{
        {1, 638, {}, {}},
        {2, 836, QStringLiteral("Staðgreinir"), {413}},
        {3, 413, {}, {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, boxes, "frmStofn2::cmdVista_Click", [&] {
        ASSERT_NO_FATAL_FAILURE(reopen(0));
        showAddressTab();
        grid("sprHnit")->setText(2, 1, "356777");
        grid("sprHnit")->setActiveCell(2, 1);
        window->breytthnit = true;
        activateMain();
        QTest::mouseClick(c<QPushButton>("cmdVista"), Qt::LeftButton);
    }, table);
    EXPECT_EQ(result.writes, 3);
}

// A merge that keeps L123456: its steps, the record and the commit in one transaction,
// then the merger's record in the case and the location key.
TEST_F(LandRefusalWalks, MergersConfirmation)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(412).line("31;");
    server.on(784).line("77;");
    server.on(805).line("4455201;");
    server.on(845).line("12;");
    // The merger opens its own case.
    server.on(796).line("12;");
    korvall::groups::doors().SamrunaListi = [] {
        return QList<QStringList>{walkMergeRow("200101", "Holt 1", "1,5", "ha"),
                                  walkMergeRow("123456", "Álfhólsvegur 12", "800", "m²")};
    };
    // A member's owners move stands on its own: the merge goes on after its refusal.
    const auto result = korvall::test::walkSteps(
        server, boxes, "frmStofn2::butLandnr_Click",
        [&] {
            ASSERT_NO_FATAL_FAILURE(reopen(12));
            window->setProperty("Samruni", true);
            window->setProperty("Halda", true);
            window->setProperty("BuidAdVista", false);
            confirm();
        },
        [](const korvall::fake::LoggedRequest &r) {
            return r.code == 451 ? QStringLiteral("owners ") + r.payload.section(u';', 1, 1) : QString();
        });
    EXPECT_GE(result.writes, 4);
    // Both members' moves, both ways.
    EXPECT_EQ(result.goneOn, 4);
}

// "Staðfesta" of a changed designator with an explanation: the designator, the
// explanation's text uploaded, then bound to it.
TEST_F(StreetWalks, DesignatorWithItsExplanation)
{
    const QStringList list{"5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
                           "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;", "&&&"};
    server.on(852, "1000;01;0;").reply(list);
    server.on(833).reply({"13;"});
    const auto result = korvall::test::walkRefusals(server, boxes, "frmGotur::cmdStadfesta_Click", [&] {
        open();
        window->findChild<QPlainTextEdit *>("fplysing")->setPlainText("Við lækinn");
        QTest::mouseClick(window->findChild<QPushButton *>("cmdStadfesta"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 3);
}

// The street window's "Staðfesta" double clicked, and a word typed into its
// explanation, while the confirmation waits on the server: the window system hands
// them over after the wait, and none of it is taken. The designator is written once,
// with the explanation as it stood, and the status line says what was not taken.
TEST_F(StreetWalks, WhatWasDoneWhileTheConfirmationWaitedIsNotTaken)
{
    const QStringList list{"5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
                           "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;", "&&&"};
    server.on(852, "1000;01;0;").reply(list);
    server.on(833).reply({"13;"});
    open();
    QApplication::setActiveWindow(window.get());
    auto *explanation = window->findChild<QPlainTextEdit *>("fplysing");
    explanation->setPlainText("Við lækinn");
    explanation->setFocus(Qt::MouseFocusReason);
    QPushButton *confirm = window->findChild<QPushButton *>("cmdStadfesta");
    // What the window's opening queued has come in before the user presses.
    ASSERT_TRUE(korvall::test::waitForTheQueue());
    server.clearLog();
    {
        korvall::test::InputDuringWait during(server, 833, [confirm, explanation] {
            korvall::test::windowDoubleClick(confirm);
            explanation->setFocus(Qt::MouseFocusReason);
            korvall::test::windowType(explanation, QStringLiteral("xy"));
        });
        korvall::test::windowClick(confirm);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        EXPECT_TRUE(during.made());
    }
    // One run: the designator, its location key and its explanation, and the list read
    // again.
    EXPECT_EQ(server.requestCodes(), (QList<int>{833, 787, 900, 852})) << server.requestLines().join('\n').toStdString();
    EXPECT_EQ(explanation->toPlainText().toStdString(), "Við lækinn");
    EXPECT_TRUE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()))
        << korvall::statusLineText().toStdString();
}
