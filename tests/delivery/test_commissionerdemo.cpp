// The delivery to the district commissioner on the demo register, as a new user reaches
// it: the demo user, who holds no delivery rights, switches the acting user to the
// registrar 2047, who does (the rights are then asked one by one), walks the error check
// of L320100 choosing the category ESK, and delivers from the delivery window; the
// division declarations in progress come first. The switch back to the demo user gives
// it its own rights again.
#include "boxes.h"
#include "boxrunner.h"
#include "demoroads.h"
#include "doors.h"
#include "dud.h"
#include "deliveryroadwalk.h"
#include "faerslur.h"
#include "frmadg.h"
#include "frmafgresk.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "nothingcut.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "typing.h"
#include "whenmodal.h"
#include "workinghubwalk.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class CommissionerDemo : public korvall::test::DemoUserDeliveryTest
{
protected:
    // Shift+Alt and a right click on the user panel, the name and the number typed
    // and "&Skipta": the registrar's, or with `back` the demo user's.
    void switchActingUser(bool back = false)
    {
        EXPECT_TRUE(road.quotes(dud->panNot()->text()));
        const int first = back ? 2 : 0;
        ASSERT_NO_FATAL_FAILURE(korvall::test::switchActingUser(*dud, road.input(first), road.input(first + 1), [this](frmAdg &w) {
            EXPECT_TRUE(road.quotes(w.windowTitle())) << w.windowTitle().toStdString();
            auto *skipta = w.findChild<QPushButton *>(QStringLiteral("butAdg_0"));
            ASSERT_NE(skipta, nullptr);
            EXPECT_TRUE(road.quotes(skipta->text())) << skipta->text().toStdString();
        }));
    }

    // The error check of L320100 with the work classified ESK in the picker.
    void walkErrorCheckAsEsk()
    {
        const korvall::test::DemoRoad check = korvall::test::demoRoad("The error check");
        ASSERT_NO_FATAL_FAILURE(korvall::test::opnaVinnuhub(check.input(0)));
        korvall::test::PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(korvall::test::walkTheTick(picked, [this](const QString &t) { return road.quotes(t); }));
        ASSERT_EQ(picked.chosen, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
        ASSERT_NE(frmVilla::loaded(), nullptr);
    }

    static QStringList rows(const frmAfgrESK &w)
    {
        QStringList l;
        for (int i = 0; i < w.LstEsk()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = w.LstEsk()->topLevelItem(i);
            l << it->text(0) + '|' + it->text(1) + (it->isSelected() ? "|selected" : "");
        }
        return l;
    }

    const korvall::test::DemoRoad road = korvall::test::demoRoad("Delivering to the district commissioner");
};

TEST_F(CommissionerDemo, TheSwitchedUserDeliversToTheCommissionerAfterTheDeclarationsInProgress)
{
    ASSERT_EQ(Notandarettindi.AFHENDA_SYSLARA, 0) << "the demo user logs in without delivery rights";
    ASSERT_NO_FATAL_FAILURE(switchActingUser());
    const QStringList asked = server.requestLines({114});
    EXPECT_EQ(asked.size(), 17);
    EXPECT_TRUE(asked.contains(QStringLiteral("114\t0\t2047;KORVALL;AFHENDA_SYSLARA;L;0;"))) << asked.join('\n').toStdString();
    EXPECT_EQ(Notandarettindi.AFHENDA_SYSLARA, -1);
    EXPECT_EQ(gNotandanr, 2047);
    EXPECT_EQ(dud->panVer()->text(), QStringLiteral("2047"));
    EXPECT_EQ(dud->panNot()->text(), QStringLiteral("Sólveig Skráningardóttir"));
    EXPECT_TRUE(road.quotes(dud->panNot()->text()));

    ASSERT_NO_FATAL_FAILURE(walkErrorCheckAsEsk());
    frmVilla *v = frmVilla::loaded();
    QPushButton *toCommissioner = v->butBod(5);
    EXPECT_TRUE(toCommissioner->isVisibleTo(v));
    EXPECT_TRUE(toCommissioner->isEnabled());
    EXPECT_TRUE(road.quotes(toCommissioner->text())) << toCommissioner->text().toStdString();
    EXPECT_TRUE(v->butBod(2)->isHidden() || !v->butBod(2)->isEnabled());

    server.clearLog();
    QStringList listed, afterConfirm;
    bool confirmEnabledBefore = true;
    korvall::test::WhenModal<frmAfgrESK> esk([&](frmAfgrESK &w) {
        EXPECT_TRUE(road.quotes(w.windowTitle())) << w.windowTitle().toStdString();
        listed = rows(w);
        confirmEnabledBefore = w.cmdstadfesta()->isEnabled();
        EXPECT_TRUE(road.quotes(w.cmdstadfesta()->text()));
        EXPECT_TRUE(road.quotes(w.cmdTilBaka()->text()));
        // The user ticks the selected declaration's box.
        QTreeWidgetItem *selected = w.LstEsk()->currentItem();
        ASSERT_NE(selected, nullptr);
        selected->setCheckState(0, Qt::Checked);
        QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
        afterConfirm = rows(w);
        EXPECT_TRUE(w.isVisible()) << "one declaration is left: the window stays";
        QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
    });
    QString title, caption, category, button;
    bool offered = false;
    korvall::test::WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
        title = w.windowTitle();
        caption = w.labSkyring()->text();
        category = w.fpFlokkur()->text();
        button = w.Command1(2)->text();
        offered = w.Command1(2)->isVisibleTo(&w) && w.Command1(2)->isEnabled();
        // As it opens: the delivery's button and every other text whole.
        korvall::test::expectNothingCut(&w);
        boxes->answer(7); // "Prenta afhendingarlista fyrir sýslumann": No
        QTest::mouseClick(w.Command1(2), Qt::LeftButton);
    });
    // What has gone when the print question shows: the delivery, told on the status
    // line; the question only asks whether to print its list.
    QStringList atTheQuestion;
    const korvall::BoxResponder answers = korvall::setBoxResponder(nullptr);
    korvall::setBoxResponder([&](QDialog &box) {
        atTheQuestion << korvall::statusLineText() << server.requestLines({642});
        answers(box);
    });
    QTest::mouseClick(toCommissioner, Qt::LeftButton);
    korvall::setBoxResponder(answers);
    ASSERT_EQ(afhenda.shown(), 1);
    EXPECT_EQ(atTheQuestion, (QStringList{"Búið að flytja gögn",
                                          "642\t1\t2047;320100;0;Viðbygging við einbýlishús  bílskúr stækkaður;ESK;RAU;1;"}));
    EXPECT_TRUE(road.says("the work goes to the commissioner (\"Búið að flytja gögn\" on the status line), then "
                          "\"Prenta afhendingarlista fyrir sýslumann\" asks whether to print its delivery list"));
    EXPECT_EQ(title, QStringLiteral("Afhenda landeign til sýslumanns"));
    EXPECT_TRUE(road.quotes(title));
    EXPECT_EQ(caption, title);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(road.quotes(button)) << button.toStdString();
    // The register reads back the category the picker recorded.
    EXPECT_EQ(category, QStringLiteral("ESK:Eignaskiptayfirlýsing"));
    EXPECT_TRUE(road.says("the delivery window as \"Afhenda landeign til sýslumanns\" with the classification ESK"));

    ASSERT_EQ(esk.shown(), 1);
    EXPECT_FALSE(confirmEnabledBefore);
    EXPECT_EQ(listed, (QStringList{"411-E-000731/2024|0", "411-E-000802/2024|3|selected"}));
    EXPECT_EQ(afterConfirm, QStringList{"411-E-000731/2024|0"});
    EXPECT_TRUE(road.says("the parcel's two division declarations in progress, the one with a count selected"));

    // The pre-check, the declarations listed, one marked processed and listed again,
    // the parcel's open notifications, its group, the delivery and its pending actions
    // in one transaction, then the register again.
    EXPECT_EQ(server.requestLines({463, 881, 880, 427, 720, 803, 642, 723, 722, 804, 503, 109}),
              (QStringList{"463\t0\t320100;888;", "881\t40\t320100;", "880\t40\t320100;E-000802/2024;",
                           "881\t40\t320100;", "720\t0\t320100;0;", "427\t0\tL320100;", "803\t0\t",
                           "642\t1\t2047;320100;0;Viðbygging við einbýlishús  bílskúr stækkaður;ESK;RAU;1;",
                           "723\t0\t320100;*;Staðfesta;", "722\t0\t320100;*;Staðfesta hjá Sýslum;",
                           "804\t0\t", "109\t0\t0"}));
    EXPECT_EQ(boxes->texts(), QStringList{"Prenta afhendingarlista fyrir sýslumann"});
    EXPECT_TRUE(road.quotes(boxes->texts().value(0)));
    // The delivery window, the link records and the error list are gone; the hub shows
    // the register's parts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVilla::loaded(), nullptr);
    EXPECT_EQ(frmTengi::existing(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 0);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(frmVMhl::loaded()->sprVMhl()->text(1, 2), QStringLiteral("01"));
}

// The switch back through the user panel, as the road ends: the demo user acts again
// with the rights its login gave, the delivery rights not among them.
TEST_F(CommissionerDemo, TheSwitchBackGivesTheDemoUserItsOwnRightsAgain)
{
    const QStringList asLoggedIn = korvall::test::rightsHeld();
    ASSERT_FALSE(asLoggedIn.isEmpty());
    ASSERT_NO_FATAL_FAILURE(switchActingUser());
    ASSERT_TRUE(korvall::test::rightsHeld().contains(QStringLiteral("AFHENDA_SYSLARA")));
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(switchActingUser(true));
    EXPECT_EQ(server.requestLines({114}).size(), 17);
    EXPECT_TRUE(server.requestLines({114}).contains(QStringLiteral("114\t0\t2001;KORVALL;AFHENDA_KVD;L;0;")));
    EXPECT_EQ(korvall::test::rightsHeld(), asLoggedIn) << korvall::test::rightsHeld().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Notandarettindi.AFHENDA_SYSLARA, 0);
    EXPECT_EQ(Notandarettindi.AFHENDA_KVD, 0);
    EXPECT_EQ(gNotandanr, 2001);
    EXPECT_EQ(dud->panVer()->text(), QStringLiteral("2001"));
    EXPECT_EQ(dud->panNot()->text(), QStringLiteral("Demó Notandason"));
    EXPECT_TRUE(road.quotes(dud->panNot()->text()));
    EXPECT_TRUE(road.says("with the demo user's own rights and no delivery rights"));
}

} // namespace

// The work delivered to the commissioner was classified ESK in the picker; the parcel
// taken into the working database again is a new work, which the delivery window shows
// with the parcel's own classification, not the delivered work's.
TEST_F(CommissionerDemo, TheParcelTakenAgainAfterTheDeliveryIsANewUnclassifiedWork)
{
    ASSERT_NO_FATAL_FAILURE(switchActingUser());
    ASSERT_NO_FATAL_FAILURE(walkErrorCheckAsEsk());
    korvall::test::WhenModal<frmAfgrESK> esk([](frmAfgrESK &w) { QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton); });
    korvall::test::WhenModal<frmAfhenda> deliver([this](frmAfhenda &w) {
        boxes->answer(7); // no printout
        QTest::mouseClick(w.Command1(2), Qt::LeftButton);
    });
    QTest::mouseClick(frmVilla::loaded()->butBod(5), Qt::LeftButton);
    ASSERT_EQ(deliver.shown(), 1);
    ASSERT_EQ(gGagnagrunnur, 0);
    ASSERT_NE(frmVMhl::loaded(), nullptr);

    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    ASSERT_EQ(gGagnagrunnur, 1);
    QString category;
    korvall::test::WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
        category = w.fpFlokkur()->text();
        QTest::mouseClick(w.Command1(0), Qt::LeftButton);
    });
    QTest::mouseClick(frmVMhl::loaded()->butSenda(1), Qt::LeftButton);
    ASSERT_EQ(afhenda.shown(), 1);
    EXPECT_EQ(category.toStdString(), "BRE:Breyting á mannvirki");
}
