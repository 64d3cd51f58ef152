// The owners windows' writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal, the refusal is told once, and no word of success stays.
#include "linkrecordfixture.h"
#include "overviewfixture.h"

#include "yfirlitslina.h"
#include "frmtengi.h"
#include "refusalwalk.h"
#include "spreadgrid.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tengi;

namespace {

class OwnersWalks : public LinkRecordWindow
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

} // namespace
