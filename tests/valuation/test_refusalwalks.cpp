// The valuation windows' writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal but the rollback of the press's transaction, the refusal is told once, and no
// word of success stays.
#include "baserecordfixture.h"
#include "linkunitfixture.h"

#include "addtengi.h"
#include "fastmynd.h"
#include "feeframe.h"
#include "notandarettindi.h"
#include "frmeydafast.h"
#include "frmsmhl.h"
#include "refusalwalk.h"
#include "typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class BaseRecordWalks : public baserecord::BaseRecord
{
};

class UnitWalks : public linkunit::LinkUnits
{
protected:
    void reopenNew()
    {
        FastMynd::unloadWindow();
        settle();
        ASSERT_NE(openNew(), nullptr);
    }
    void reopenWithLinks()
    {
        FastMynd::unloadWindow();
        settle();
        openWith({linkunit::unitLine("01", "01", "01", "Geymsla"), linkunit::unitLine("01", "02", "03", "Íbúð 0203"),
                  linkunit::unitLine("02", "00", "01", "Bílskúr")});
        ASSERT_NE(window(), nullptr);
    }
};

} // namespace

// An existing part turned into land rights: the conversion and the record in one
// transaction.
TEST_F(BaseRecordWalks, ConversionIntoLandRights)
{
    server.on(390).prefix().result(100);
    for (int code : {501, 502, 503, 534, 559})
        server.on(code).prefix().result(0);
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSMhl::butNyskra_Click", [&] {
        frmSMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub({{"01"}, {"02"}, {"03"}});
        serve(baserecord::Reply160());
        ASSERT_NE(open("01"), nullptr);
        boxes->clear();
        boxes->answer(6);
        c<QComboBox>("cmbTegund")->setCurrentIndex(3);
        QTest::mouseClick(c<QPushButton>("butNyskra"), Qt::LeftButton);
    });
    EXPECT_GE(result.writes, 3);
}

// A new part with its fee decision: the part, then the decision.
TEST_F(BaseRecordWalks, NewPartWithItsFeeDecision)
{
    server.on(558).prefix().result(0);
    server.on(389).prefix().result(0);
    Notandarettindi.GJALDTAKA = -1;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSMhl::butNyskra_Click", [&] {
        frmSMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub({{"01"}, {"02"}, {"03"}});
        server.on(160, "10020009;1;").result(100).sql(100);
        server.on(654, "10020009;1;").reply({"1234567;Sandvellir;"});
        boxes->answer(6);
        ASSERT_NE(open("09"), nullptr);
        boxes->clear();
        auto *frame = c<FeeFrame>("frGjaldtaka");
        QTest::mouseClick(frame->opGjald(1), Qt::LeftButton);
        focus(frame->txtSkyring());
        korvall::test::typeText(frame->txtSkyring(), "engin gjöld");
        QTest::mouseClick(c<QPushButton>("butNyskra"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 2);
}

// "Nýtt matsnr": a number, the unit formed and its reason recorded in "Mynda fasteign".
TEST_F(UnitWalks, NewUnitIsNumberedFormedAndGivenItsReason)
{
    server.on(166, "445500").reply({"2000123"});
    server.on(570).prefix();
    server.on(595).prefix();
    const auto confirm = [](frmEydaFast &d) {
        QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        // A refused reason leaves the dialog open for another try; the user leaves it.
        if (d.isVisible())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
    };
    for (const char *row : {"FastMynd::OkCMD_Click", "frmEydaFast::butSkyrr_Click"}) {
        const auto result = korvall::test::walkRefusals(server, *boxes, row, [&] {
            ASSERT_NO_FATAL_FAILURE(reopenNew());
                valuationunit::WhenModal<frmEydaFast> reasons(confirm);
            click("OkCMD");
        });
        EXPECT_EQ(result.writes, 3) << row;
    }
}

// "Tengja": the link unit linked, then the unit marked.
TEST_F(UnitWalks, LinkingAUnit)
{
    server.on(177, "100200010104").reply({linkunit::unitLine("01", "01", "04", "Geymsla")});
    server.on(571).prefix();
    server.on(574).prefix();
    const auto result = korvall::test::walkRefusals(server, *boxes, "FastMynd::FastMynd [lambda 3]", [&] {
        ASSERT_NO_FATAL_FAILURE(reopenWithLinks());
        valuationunit::WhenModal<AddTengi> user([](AddTengi &w) {
            QApplication::setActiveWindow(&w);
            auto *field = w.findChild<QLineEdit *>("MhlTxt");
            field->setFocus();
            korvall::test::typeText(field, "0104");
            QTest::keyClick(field, Qt::Key_Return);
        });
        click("cmdTengja");
    });
    EXPECT_EQ(result.writes, 2);
}

// "Eyða" of a link unit: the link removed, then the unit's mark.
TEST_F(UnitWalks, UnlinkingAUnit)
{
    server.on(575).prefix();
    server.on(574).prefix();
    const auto result = korvall::test::walkRefusals(server, *boxes, "FastMynd::FastMynd [lambda 4]", [&] {
        ASSERT_NO_FATAL_FAILURE(reopenWithLinks());
        boxes->answer(6);
        clickCell(1, 1);
        click("Command1");
    });
    EXPECT_EQ(result.writes, 2);
}
