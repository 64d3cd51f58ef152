// The case (gMalsnr) belongs to the road that opened it: the README's new parcel opens
// case 5120 for its land number and records its address change under it; however that
// road ends (saved, refused at the case's record and left, or closed), the merger of
// L310300 and L310301 walked next in the same run opens its own case 5150 and sends
// its group, log and address-register records under it, as it does alone.
#include "demoroads.h"
#include "groupdemowalk.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "sharedstate.h"
#include "typing.h"

#include "buildingtabledoors.h"
#include "deliverydoors.h"
#include "doors.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "maindoors.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "registerviewdoors.h"
#include "reportsdoors.h"
#include "usageunitsdoors.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "dud.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frmleit.h"
#include "frmsamruni.h"
#include "frmskyrslur.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "maskededit.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <optional>

namespace {

std::string logText(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

// Every subsystem's doors as they stood, put back as the keeper goes: the program's
// own doors, registered for the walk, are not left to the other tests of the folder.
struct DoorsKept
{
    ~DoorsKept()
    {
        korvall::main::doors() = main;
        korvall::worklists::doors() = worklists;
        korvall::land::doors() = land;
        korvall::valuation::doors() = valuation;
        korvall::buildingtable::doors() = buildingtable;
        korvall::usageunits::doors() = usageunits;
        korvall::properties::doors() = properties;
        korvall::owners::doors() = owners;
        korvall::groups::doors() = groups;
        korvall::delivery::doors() = delivery;
        korvall::registerview::doors() = registerview;
        korvall::reports::doors() = reports;
    }
    korvall::main::MainDoors main = korvall::main::doors();
    korvall::worklists::WorklistsDoors worklists = korvall::worklists::doors();
    korvall::land::LandDoors land = korvall::land::doors();
    korvall::valuation::ValuationDoors valuation = korvall::valuation::doors();
    korvall::buildingtable::BuildingTableDoors buildingtable = korvall::buildingtable::doors();
    korvall::usageunits::UsageUnitsDoors usageunits = korvall::usageunits::doors();
    korvall::properties::PropertiesDoors properties = korvall::properties::doors();
    korvall::owners::OwnersDoors owners = korvall::owners::doors();
    korvall::groups::GroupsDoors groups = korvall::groups::doors();
    korvall::delivery::DeliveryDoors delivery = korvall::delivery::doors();
    korvall::registerview::RegisterViewDoors registerview = korvall::registerview::doors();
    korvall::reports::ReportsDoors reports = korvall::reports::doors();
};

class ParcelCases : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        doors.emplace();
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void TearDown() override
    {
        server.script().refuseNth({}, 0, 0, 0);
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        gStofnHamur = 0;
        doors.reset();
        LinkTest::TearDown();
    }

    frmStofn2 *form() const { return frmStofn2::loaded(); }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        T *found = form() ? form()->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Typed into a field of the form as the user types, after a click into it.
    void typeIntoForm(const char *name, const QString &text)
    {
        if (QWidget *field = control(name)) {
            field->setFocus(Qt::MouseFocusReason);
            korvall::test::typeText(field, text);
        }
    }

    // The main window in front with the form active, as the user's click on it.
    void formToFront()
    {
        // The box's end leaves no window active here, which no window manager mends.
        dud->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dud.get()));
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == form())
                dud->mdiArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
    }

    // The README's new parcel up to its land number: the search of 200101, "Ný
    // landeign" answered Yes, the first tab filled (the fee "Já") and "Úthluta(0)".
    void newParcelsLandNumber()
    {
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        ASSERT_NE(leit, nullptr);
        leit->txtPLandnr()->setFocus();
        leit->txtPLandnr()->selectAll();
        QTest::keyClick(leit->txtPLandnr(), Qt::Key_Delete);
        korvall::test::typeText(leit->txtPLandnr(), road.input(0));
        QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
        ASSERT_NE(frmVLand::loaded(), nullptr);
        auto *ny = frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6);
        QTest::mouseClick(ny, Qt::LeftButton);
        ASSERT_NE(form(), nullptr);
        ASSERT_NO_FATAL_FAILURE(formToFront());
        typeIntoForm("txtSvfnb", road.input(1).remove(u'-'));
        typeIntoForm("txtLodnr", road.input(2));
        typeIntoForm("txtINotk", road.input(3));
        QTest::keyClick(control("txtINotk"), Qt::Key_Return);
        typeIntoForm("txtFFlmal", road.input(4));
        QTest::mouseClick(control<FeeFrame>("frGjaldtaka")->opGjald(0), Qt::LeftButton);
        server.clearLog();
        QTest::mouseClick(control<QPushButton>("butLandnr_0"), Qt::LeftButton);
        ASSERT_EQ(control<QLineEdit>("intLandnr")->text(), "L200201")
            << logText(server.requestLines()) << "\n" << logText(boxes->texts());
    }

    // The name tab: the street and house number, and "Úthluta(1)", which saves.
    void nameAndSave()
    {
        QTabBar *bar = control<QTabWidget>("tabStofnhluti")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        auto *streets = control<QComboBox>("cboGotur");
        streets->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(streets, Qt::Key_Down);
        ASSERT_EQ(streets->currentText(), "Innvíkurbraut");
        typeIntoForm("txtIHnum", road.input(5));
        QTest::mouseClick(control<QPushButton>("butLandnr_1"), Qt::LeftButton);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    std::optional<DoorsKept> doors;
    const korvall::test::DemoRoad road = korvall::test::demoRoad("A new parcel");
};

} // namespace

// Each end of the new parcel's road, then the merger in the same run. Before, case 5120
// outlived the new parcel: the merger opened no case, sent its group (784) and log
// (733) records under 5120, and its address-register record (845) under 5120 was
// refused after the commit ("... skráning hennar í máli 5120 í staðfangaskrá tókst
// ekki").
TEST_F(ParcelCases, TheNextRoadAfterANewParcelOpensACaseOfItsOwn)
{
    enum class End { Saved, CaseRecordRefused, CloseBox };
    const struct
    {
        const char *name;
        End end;
        QStringList told; // the boxes of the road's end
    } cases[] = {
        {"saved by \"Úthluta(1)\"", End::Saved, {}},
        {"the case's record refused, then \"Til baka\"", End::CaseRecordRefused,
         {"Ekki tókst að skrá uppfærslu L200201 í máli 5120", "Hætta við breytingar ?"}},
        {"the close box after the land number", End::CloseBox, {"Hætta við breytingar ?"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(newParcelsLandNumber());
        EXPECT_EQ(server.requestLines({796, 637}),
                  (QStringList{"796\t1\t17;Stofnuð ný lóð ;", "637\t1\t9100;01;201;2001;0;0;5120;"}));
        EXPECT_EQ(gMalsnr, 5120) << "the land number's case serves the road";
        boxes->clear();
        server.clearLog();
        switch (c.end) {
        case End::Saved:
            ASSERT_NO_FATAL_FAILURE(nameAndSave());
            EXPECT_EQ(server.requestLines({848, 843}),
                      (QStringList{"848\t1\t5120;", "843\t1\t5120;200201;200201 uppfærð;7;"}));
            EXPECT_EQ(korvall::statusLineText().toStdString(), "Færsla uppfærð");
            break;
        case End::CaseRecordRefused:
            server.script().refuseNth([](int code) { return code == 843; }, 1, 0, 5);
            ASSERT_NO_FATAL_FAILURE(nameAndSave());
            server.script().refuseNth({}, 0, 0, 0);
            ASSERT_EQ(form(), frmStofn2::loaded()) << "the refusal keeps the form";
            ASSERT_NE(form(), nullptr);
            boxes->answer(6);
            QTest::mouseClick(control<QPushButton>("butTilbaka"), Qt::LeftButton);
            break;
        case End::CloseBox:
            boxes->answer(6);
            ASSERT_TRUE(form()->parentWidget());
            form()->parentWidget()->close();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the road is over";
        EXPECT_EQ(boxes->texts(), c.told);
        EXPECT_EQ(gMalsnr, 0) << "the case ends with the road that opened it";

        // The merger, walked as alone: its own case, and everything of it under that.
        boxes->clear();
        server.clearLog();
        ASSERT_EQ(korvall::test::walkMerger(*dud, [this] { server.clearLog(); }), QString());
        EXPECT_EQ(logText(server.requestLines({796, 784, 733, 845})),
                  logText({"796\t1\t13;Sameina landeignir við L310300;", "784\t0\t310300;310300;2001; ;0;5150;",
                         "784\t0\t310301;310300;2001; ;8200;5150;",
                         "733\t0\t310300;2001;;2001;638;BSL;Sameining lóða 310300,310301;RAU;5150;",
                         "845\t1\t5150;8200;310300;"}));
        for (const auto &shown : boxes->shown())
            EXPECT_FALSE(shown.text.contains(QStringLiteral("tókst ekki"))) << shown.text.toStdString();
        EXPECT_EQ(korvall::statusLineText().toStdString(), "Færsla uppfærð");
        EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
        EXPECT_EQ(gMalsnr, 0) << "the merger's case ends with it";
        frmskyrslur::instance()->hide();
    }
}

// A merger never works under a case it finds current, such as the case of a hub's
// parcel that another window still works on: it opens its own and records everything
// under that, and the case it found is current again once the merger's form is gone.
TEST_F(ParcelCases, AMergerOpensItsOwnCaseBesideAnotherWindowsCase)
{
    korvall::test::setShared(gMalsnr, 77);
    server.clearLog();
    ASSERT_EQ(korvall::test::walkMerger(*dud, [this] { server.clearLog(); }), QString());
    EXPECT_EQ(logText(server.requestLines({796, 784, 733, 845})),
              logText({"796\t1\t13;Sameina landeignir við L310300;", "784\t0\t310300;310300;2001; ;0;5150;",
                       "784\t0\t310301;310300;2001; ;8200;5150;",
                       "733\t0\t310300;2001;;2001;638;BSL;Sameining lóða 310300,310301;RAU;5150;",
                       "845\t1\t5150;8200;310300;"}));
    EXPECT_EQ(korvall::statusLineText().toStdString(), "Færsla uppfærð");
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
    EXPECT_EQ(gMalsnr, 77);
    frmskyrslur::instance()->hide();
}
