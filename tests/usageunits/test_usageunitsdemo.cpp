// The usage units of the demo house, as the README's demo walks a user through them:
// from the hub of L200102 in the working database to the building part of part 01,
// its "&Notaeining" with units on two floors, the pages, the check, and "&Vélmat"
// polled to its end.
#include "boxes.h"
#include "deliverydoors.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmleit.h"
#include "frmsbygg.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "nothingcut.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "usageunitsdoors.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;

namespace {

constexpr int kHus = 2; // the hub's row of part 01

class UsageUnitsDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 800)));
        savedWorklists = korvall::worklists::doors();
        savedValuation = korvall::valuation::doors();
        savedUsageUnits = korvall::usageunits::doors();
        savedDelivery = korvall::delivery::doors();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        korvall::usageunits::registerDoors();
        korvall::delivery::registerDoors();
        // A few polls, each after a short pause.
        frmBRein::stillaVelmat(10, 60 * 1000);
        ASSERT_TRUE(SaekjaRettindi());

        // Search 200102, its row, "&Matshlutar", "&Vinnugrunnur", then "&Skráning" of
        // the house.
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        settle();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == frmVMhl::loaded())
                dud->mdiArea()->setActiveSubWindow(sub);
        frmVMhl::loaded()->sprVMhl()->setActiveCell(1, kHus);
        QTest::mouseClick(hubButton("butSkra"), Qt::LeftButton);
        settle();
        ASSERT_NE(frmSBygg::loaded(), nullptr);
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        frmBRein::unloadWindow();
        frmVilla::unloadWindow();
        frmSBygg::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        frmBRein::stillaVelmat(1000, 15 * 60 * 1000);
        korvall::worklists::doors() = savedWorklists;
        korvall::valuation::doors() = savedValuation;
        korvall::usageunits::doors() = savedUsageUnits;
        korvall::delivery::doors() = savedDelivery;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    QPushButton *hubButton(const char *name) const
    {
        return frmVMhl::loaded()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void settle()
    {
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    template <typename T = QWidget>
    static T *child(QWidget *top, const char *name)
    {
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The house's valuation method made a detached house's on the "&Dud" tab, then
    // "&Notaeining", as the README says.
    frmBRein *opna()
    {
        const korvall::test::DemoRoad road = korvall::test::demoRoad("The usage units");
        auto *tabs = child<QTabWidget>(frmSBygg::loaded(), "tabBygg");
        auto *adferd = child<QComboBox>(frmSBygg::loaded(), "cmbTegmat");
        if (!tabs || !adferd)
            return nullptr;
        const int dud = tabs->indexOf(adferd->parentWidget());
        EXPECT_TRUE(road.quotes(tabs->tabText(dud))) << tabs->tabText(dud).toStdString();
        tabs->setCurrentIndex(dud);
        adferd->setCurrentIndex(adferd->findText(road.captions.value(road.captions.indexOf(QStringLiteral("&Dud")) + 1)));
        EXPECT_TRUE(adferd->currentText().startsWith(QStringLiteral("E:"))) << adferd->currentText().toStdString();
        QTest::mouseClick(child<QPushButton>(frmSBygg::loaded(), "butRein"), Qt::LeftButton);
        settle();
        return frmBRein::loaded();
    }
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::valuation::ValuationDoors savedValuation;
    korvall::usageunits::UsageUnitsDoors savedUsageUnits;
    korvall::delivery::DeliveryDoors savedDelivery;
};

TEST_F(UsageUnitsDemo, TheHousesUnitsOnTwoFloorsAndAMachineValuation)
{
    frmBRein *w = opna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sent({342}), QStringList{QStringLiteral("342\t40\t20010201")});
    EXPECT_EQ(w->sprVNot()->maxRows(), 4);
    SpreadGrid *h = w->sprHaed();
    EXPECT_EQ(h->text(1, 1), QStringLiteral("00"));
    EXPECT_EQ(h->text(1, 2), QStringLiteral("01"));
    EXPECT_EQ(h->text(1, 3), QStringLiteral(" ="));
    EXPECT_EQ(h->text(2, 3), QStringLiteral("167,7"));

    // The pages: valuation data and the inspection of the units.
    auto *tabs = child<QTabWidget>(w, "tabRein");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(w->sprBMat()->maxRows(), 4);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(sent({343}), QStringList{QStringLiteral("343\t40\t20010201")});
    EXPECT_EQ(w->sprBSkod()->text(frmBRein::kSkodDalkar, 1), QStringLiteral("2"));

    // The check finds the units within the house's gross figures.
    tabs->setCurrentIndex(3);
    QTest::mouseClick(child<QPushButton>(w, "butAdg_1"), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Einingasummur í lagi")});

    // "&Vélmat", Yes: two polls still running, the third done; the result on the
    // status line and both windows closed.
    boxes->clear();
    server.clearLog();
    boxes->answer(6);
    QTest::mouseClick(child<QPushButton>(w, "butAdg_2"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return frmBRein::loaded() == nullptr; }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sent({584, 504, 509, 508}),
              (QStringList{QStringLiteral("584\t0\t200102;01;"), QStringLiteral("504\t0\t200102;01;"),
                           QStringLiteral("509\t0\t200102"), QStringLiteral("509\t0\t200102"),
                           QStringLiteral("509\t0\t200102"), QStringLiteral("508\t1\t200102;01;")}));
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vélmat reiknað: 48.200.000 kr."));
    EXPECT_EQ(frmSBygg::loaded(), nullptr);
}

// The README's warning: "E: Einbýlishús" in the first tab's "Teg.skoð." (the kind of
// the inspection) leaves the valuation method at "M", and "&Vélmat" refuses the house
// on the status line without starting a run.
TEST_F(UsageUnitsDemo, TheInspectionsKindLeavesTheMethodAndVelmatRefusesTheHouse)
{
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The usage units");
    auto *skodun = child<QComboBox>(frmSBygg::loaded(), "cmbTskod");
    ASSERT_NE(skodun, nullptr);
    skodun->setCurrentIndex(skodun->findText(QStringLiteral("E:"), Qt::MatchStartsWith));
    EXPECT_EQ(child<QComboBox>(frmSBygg::loaded(), "cmbTegmat")->currentText().left(1), QStringLiteral("M"));
    EXPECT_TRUE(road.quotes(QStringLiteral("M")));
    QTest::mouseClick(child<QPushButton>(frmSBygg::loaded(), "butRein"), Qt::LeftButton);
    settle();
    frmBRein *w = frmBRein::loaded();
    ASSERT_NE(w, nullptr);
    server.clearLog();
    QTest::mouseClick(child<QPushButton>(w, "butAdg_2"), Qt::LeftButton);
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vélmat ekki reiknað fyrir handmatshús"));
    EXPECT_TRUE(road.quotes(korvall::statusLineText()));
    EXPECT_TRUE(sent({584, 504}).isEmpty());
    EXPECT_EQ(frmBRein::loaded(), w);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

// Each page of the window as the user turns to it: the valuation data's and the
// inspection's grids with their many narrow columns, every heading in whole words.
TEST_F(UsageUnitsDemo, EveryPageShowsItsTextsWhole)
{
    frmBRein *w = opna();
    ASSERT_NE(w, nullptr);
    auto *tabs = child<QTabWidget>(w, "tabRein");
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        tabs->setCurrentIndex(page);
        korvall::test::expectNothingCut(w);
    }
}

// Make docs/usage-units.png from the demo data: run under
//   KORVALL_USAGEUNITS_SCREENSHOT=$PWD/docs/usage-units.png xvfb-run -a
//   build/tests/usageunits/tests_usageunits --gtest_filter=UsageUnitsDemo.Screenshot
TEST_F(UsageUnitsDemo, Screenshot)
{
    // The program's own shade, as its start-up reads it from the settings.
    const QColor skuggi = gSkuggalitur;
    gSkuggalitur = QColor(128, 128, 128);
    frmBRein *w = opna();
    gSkuggalitur = skuggi;
    ASSERT_NE(w, nullptr);
    // As it opens: no key, label or date cut, every button inside the window.
    // "Byggingastig" meets its field: no room to widen it.
    korvall::test::expectNothingCut(w);
    const QString shot = qEnvironmentVariable("KORVALL_USAGEUNITS_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(w->grab().save(shot));
}

} // namespace
