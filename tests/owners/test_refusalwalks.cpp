// The owners windows' writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal, the refusal is told once, and no word of success stays.
#include "declarationfixture.h"
#include "linkrecordfixture.h"
#include "overviewfixture.h"

#include "boxloop.h"
#include "frmafgresk.h"
#include "yfirlitslina.h"
#include "frmtengi.h"
#include "ownersdoors.h"
#include "refusalwalk.h"
#include "spreadgrid.h"
#include "whenmodal.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace tengi;

namespace {

class OwnersWalks : public LinkRecordWindow
{
};

// The declarations in the works of a parcel, as the delivery asks for them.
class DeclarationsInTheWorksWalks : public LinkRecordWindow
{
protected:
    void SetUp() override
    {
        LinkRecordWindow::SetUp();
        m_saved = korvall::owners::doors();
        korvall::owners::registerDoors();
    }
    void TearDown() override
    {
        frmAfgrESK::unloadWindow();
        korvall::owners::doors() = m_saved;
        LinkRecordWindow::TearDown();
    }

private:
    korvall::owners::OwnersDoors m_saved;
};

class DeclarationWalks : public declaration::DeclarationWindow
{
};

// Nine units whose numbers make the list 251 characters: two chunks.
QStringList walkedCommonPartUnits()
{
    QStringList lines;
    for (int i = 1; i <= 9; ++i) {
        const QString numer = i < 9 ? QStringLiteral("10%1%1").arg(i).left(4) : QStringLiteral("999");
        lines << QStringLiteral("01-01%1;Íbúð;%2;").arg(i, 2, 10, QLatin1Char('0')).arg(numer);
    }
    return lines;
}

// "Staðfesta" of a common part's link: the units' list in two chunks, then the link.
TEST_F(OwnersWalks, LinkingACommonPart)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmTengi::Command3_Click", [&] {
        server.clearRules();
        serveParcel();
        server.on(352, tengi::kLandnr + ";010001;").reply(walkedCommonPartUnits());
        server.on(787);
        server.on(522);
        open();
        grid("sprStengi")->setActiveCell(1, 3);
        QTest::mouseClick(button("butTengja"), Qt::LeftButton);
        window()->findChild<QRadioButton *>("optAdferd_1")->setChecked(true);
        boxes->clear();
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
    });
    EXPECT_EQ(result.writes, 3);
}

// "Eyða" with three owners marked: each owner is deleted on its own (551 names it by
// its key), so a refused owner stops only itself and the ones after it still go.
TEST_F(OwnersWalks, DeletingTheMarkedOwners)
{
    namespace Rod = yfirlit::Rod;
    namespace Col = korvall::owners::FastCol;
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmTengi::butEEyda_Click",
        [&] {
            server.clearRules();
            korvall::SpreadGrid *g = openOnTab(2);
            ASSERT_NE(g, nullptr);
            server.on(551).aux(QStringLiteral("1"));
            for (const int rod : {int(Rod::Eig1a), int(Rod::Eig1b), int(Rod::Eig2)})
                click(g, Col::Nafn, rod, Qt::ControlModifier);
            ASSERT_EQ(button("butEEyda")->text(), "Ey&ða M");
            boxes->clear();
            boxes->answer(6);
            QTest::mouseClick(button("butEEyda"), Qt::LeftButton);
        },
        [](const korvall::fake::LoggedRequest &r) { return r.code == 551 ? r.payload : QString(); });
    EXPECT_EQ(result.writes, 3);
}

// "Staðfesta" of the declarations in the works with two of three ticked: each marked
// as handled on its own (880 names it), so a refused one stops only itself.
TEST_F(DeclarationsInTheWorksWalks, MarkingTheTickedDeclarations)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmAfgrESK::cmdstadfesta_Click",
        [&] {
            frmAfgrESK::unloadWindow();
            server.clearRules();
            server.on(881, tengi::kLandnr + ";").reply({"411-B-1;x;0;", "411-B-2;x;3;", "411-B-3;x;0;", "&&&"}).once();
            // Read again after the marks: none left in the works, and the window goes.
            server.on(881, tengi::kLandnr + ";").sql(100);
            server.on(880);
            korvall::test::WhenModal<frmAfgrESK> esk([](frmAfgrESK &w) {
                for (const int i : {0, 2})
                    w.LstEsk()->topLevelItem(i)->setCheckState(0, Qt::Checked);
                QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
            });
            korvall::owners::doors().SaekjaESK(tengi::kLandnr);
            EXPECT_EQ(esk.shown(), 1);
        },
        [](const korvall::fake::LoggedRequest &r) { return r.code == 880 ? r.payload : QString(); });
    EXPECT_EQ(result.writes, 2);
}

// "Samþykkja reiknaðar" and the two copies of the declaration's menu: one routine that
// stores each unit's row on its own (850 names the unit), so a refused row stops only
// itself and the part is read again.
TEST_F(DeclarationWalks, EachUnitsRowStandsOnItsOwn)
{
    using declaration::Eining;
    using declaration::onnur;
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    for (const char *action : {"frmEignaskipting::cmdsamthykkja_Click", "frmEignaskipting::mnuAfritafraLodIhus_Click",
                               "frmEignaskipting::mnuAfritaFraMhlIhus_Click"}) {
        SCOPED_TRACE(action);
        const QString menuItem = QString::fromLatin1(action).section(QStringLiteral("::"), 1).section('_', 0, 0);
        const auto result = korvall::test::walkItemRefusals(
            server, *boxes, action,
            [&] {
                frmEignaskipting::unloadWindow();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                server.clearRules();
                server.on(684).line("Lyngásvegur 3");
                server.on(850).sql(0);
                server.on(849, "100230;01")
                    .reply({"0", Eining().line(), onnur().line(), declaration::kEskA, declaration::kEskB})
                    .once();
                serve({declaration::kSkjalA, Eining().line(), onnur().line(), declaration::kEskA, declaration::kEskB});
                korvall::test::WhenModal<frmVelja> velja([](frmVelja &v) {
                    v.lstListi()->setCurrentItem(v.lstListi()->topLevelItem(0));
                    QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
                });
                frmEignaskipting *w = opna();
                ASSERT_NE(w, nullptr);
                ASSERT_EQ(w->txtskjalnr()->text(), declaration::kSkjalA);
                if (menuItem == QLatin1String("cmdsamthykkja")) {
                    QTest::mouseClick(w->cmdsamthykkja(), Qt::LeftButton);
                    return;
                }
                korvall::SpreadGrid *g = w->sprProsentur();
                const QPoint p = g->cellRect(declaration::ec::InnslHus, 1).center();
                QTest::mousePress(g->viewport(), Qt::RightButton, {}, p);
                QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, p);
                QMenu *valmynd = w->mnueskadgerdir();
                ASSERT_TRUE(valmynd->isVisible());
                QAction *atridi = valmynd->findChild<QAction *>(menuItem);
                ASSERT_NE(atridi, nullptr);
                QTest::mouseClick(valmynd, Qt::LeftButton, {}, valmynd->actionGeometry(atridi).center());
            },
            [](const korvall::fake::LoggedRequest &r) { return r.code == 850 ? r.payload.section(';', 0, 0) : QString(); });
        EXPECT_EQ(result.writes, 2);
    }
    frmEignaskipting::unloadWindow();
}

} // namespace
