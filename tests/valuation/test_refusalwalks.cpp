// The valuation windows' writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal but the rollback of the press's transaction, the refusal is told once, and no
// word of success stays.
#include "baserecordfixture.h"
#include "linkunitfixture.h"
#include "stagetreefixture.h"

#include "addtengi.h"
#include "fastmynd.h"
#include "feeframe.h"
#include "notandarettindi.h"
#include "frmbstig.h"
#include "frmeydafast.h"
#include "frmmhleiningarlf.h"
#include "frmsmhl.h"
#include "refusalwalk.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class BaseRecordWalks : public baserecord::BaseRecord
{
protected:
    // Part 01 of the hub opened afresh, its kind changed to land rights.
    void openPart01AsLandRights()
    {
        frmSMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub({{"01"}, {"02"}, {"03"}});
        serve(baserecord::Reply160());
        ASSERT_NE(open("01"), nullptr);
        c<QComboBox>("cmbTegund")->setCurrentIndex(3);
    }
    // A new part 09 opened afresh (the register has none), no fee decided, with the
    // reason typed.
    void openNewPart09WithoutFee()
    {
        frmSMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub({{"01"}, {"02"}, {"03"}});
        server.on(160, "10020009;1;").result(100).sql(100);
        server.on(654, "10020009;1;").reply({"1234567;Sandvellir;"});
        boxes->answer(6);
        ASSERT_NE(open("09"), nullptr);
        auto *frame = c<FeeFrame>("frGjaldtaka");
        QTest::mouseClick(frame->opGjald(1), Qt::LeftButton);
        focus(frame->txtSkyring());
        korvall::test::typeText(frame->txtSkyring(), "engin gjöld");
    }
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

// The parts and units of parcel L100200 in the stage tree, opened from the main
// window's menu: part 01 with three units at stage 5, part 02 with two at stage 2.
class StageTreeWalks : public korvall::test::StageTreeTest
{
protected:
    void serve()
    {
        server.clearRules();
        server.on(423, "100200;")
            .reply({"M;01;Íbúð á hæð 1;5;5;", "E;2301401;Íbúð;5;5;", "E;2301402;Geymsla;5;4;",
                    "E;2301403;Bílskúr;5;5;", "M;02;Sumarhús;2;2;", "E;2301404;Sumarhús;2;2;",
                    "E;2301405;Gestahús;2;2;"});
        server.on(315, "BSTIG2;").reply({"3;Fokhelt;", "6;Tilbúið undir tréverk;", "7;Fullgert;"});
        server.on(424);
    }
    FrmMhlEiningarLF *open()
    {
        FrmMhlEiningarLF::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::valuation::doors().FrmMhlEiningarLF(QStringLiteral("L100200"), QStringLiteral("Sandvellir"), 1);
        return FrmMhlEiningarLF::loaded();
    }
    static void tick(FrmMhlEiningarLF *w, const QStringList &numbers)
    {
        for (QTreeWidgetItemIterator it(w->findChild<QTreeWidget *>("trvListi")); *it; ++it)
            if (numbers.contains((*it)->text(0).section(QLatin1Char(' '), 0, 0)))
                (*it)->setCheckState(0, Qt::Checked);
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
        ASSERT_NO_FATAL_FAILURE(openPart01AsLandRights());
        boxes->clear();
        boxes->answer(6);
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
        ASSERT_NO_FATAL_FAILURE(openNewPart09WithoutFee());
        boxes->clear();
        QTest::mouseClick(c<QPushButton>("butNyskra"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 2);
}

// The base record's closing step with the record changed: "Til baka", the question
// "geyma breytingar ?" answered yes, and the record saved as "Staðfesta" saves it. A
// part turned into land rights: the conversion and the record in one transaction.
TEST_F(BaseRecordWalks, ClosingStepSavesAConversion)
{
    server.on(390).prefix().result(100);
    for (int code : {501, 502, 503, 534, 559})
        server.on(code).prefix().result(0);
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSMhl::frmSMhl [lambda 10]", [&] {
        ASSERT_NO_FATAL_FAILURE(openPart01AsLandRights());
        boxes->clear();
        boxes->answer(6).answer(6); // keep the change; turn the part into land rights
        QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 4);
}

// The same closing step of a new part with its fee decision: the part, then the
// decision.
TEST_F(BaseRecordWalks, ClosingStepSavesANewPartWithItsFeeDecision)
{
    server.on(558).prefix().result(0);
    server.on(389).prefix().result(0);
    Notandarettindi.GJALDTAKA = -1;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmSMhl::frmSMhl [lambda 10]", [&] {
        ASSERT_NO_FATAL_FAILURE(openNewPart09WithoutFee());
        focus(c<QLineEdit>("txtPSkjal"));
        korvall::test::typeText(c<QLineEdit>("txtPSkjal"), "7");
        boxes->clear();
        boxes->answer(6); // keep the change
        QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 2);
}

// "Breyta byggingarstigi" ("Bstig") with two units of part 01 ticked: the part alone,
// then each unit, each stage an item of its own.
TEST_F(StageTreeWalks, EachNodesStageStandsOnItsOwn)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "FrmMhlEiningarLF::mnuBreytaBstig_Click",
        [&] {
            serve();
            FrmMhlEiningarLF *w = open();
            ASSERT_NE(w, nullptr);
            tick(w, {"2301401", "2301403"});
            korvall::test::WhenModal<frmBstig> pick([](frmBstig &p) {
                for (int r = 0; r < p.lstBstig()->count(); ++r)
                    if (p.lstBstig()->item(r)->text().startsWith(QLatin1Char('6')))
                        korvall::test::doubleClickRow(p.lstBstig(), r);
            });
            QTest::mouseClick(w->findChild<QPushButton *>("cmdBstig"), Qt::LeftButton);
        },
        [](const korvall::fake::LoggedRequest &r) { return r.code == 424 ? r.payload.section(';', 5, 5) : QString(); });
    EXPECT_EQ(result.writes, 3);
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
