// The deletion of a created parcel on the demo register, as a new user walks it from
// the login: a search for 300102, "Breyta landeign" on the parcel menu of its row,
// "&Eyða stofnhl." on the parcel form, a reason with details, and "&Eyða".
#include "demoroads.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "parcelformwalk.h"
#include "whenmodal.h"

#include "doors.h"
#include "dud.h"
#include "frmeydastofnhl.h"
#include "frmleit.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "rettindi.h"
#include "statusline.h"
#include "nothingcut.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class ParcelDeletionDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void TearDown() override
    {
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_F(ParcelDeletionDemo, ParcelDeletionDemoDeletesACreatedParcelWithAReason)
{
    frmStofn2 *form = nullptr;
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Deleting a created parcel");
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, road.input(0), form));
    EXPECT_EQ(form->windowTitle(), "Breyta landeign L300102");

    // "&Eyða stofnhl.": the window lists what goes, a reason and its details, "&Eyða".
    server.clearLog();
    boxes->clear();
    QString caption;
    QStringList shown;
    bool deleteOffered = false;
    korvall::test::WhenModal<frmEydaStofnhl> user([&](frmEydaStofnhl &w) {
        caption = w.windowTitle();
        korvall::test::expectNothingCut(&w);
        for (int r = 1; r <= 4; ++r)
            shown << w.sprStofnhl()->text(1, r) + '|' + w.sprStofnhl()->text(3, r);
        deleteOffered = w.butEyda()->isEnabled() && w.butEyda()->isVisible() && !w.butTilkSysl()->isVisible();
        w.cmbDelSkyr()->setCurrentIndex(w.cmbDelSkyr()->findText("02: Tvískráð"));
        korvall::test::typeText(w.txtNanar(), QStringLiteral("sama lóð og L300101"));
        QTest::mouseClick(w.butEyda(), Qt::LeftButton);
    });
    auto *eyda = form->findChild<QPushButton *>(QStringLiteral("butEydaStofnhl"));
    ASSERT_NE(eyda, nullptr);
    EXPECT_EQ(eyda->text(), "&Eyða stofnhl.");
    QTest::mouseClick(eyda, Qt::LeftButton);

    ASSERT_EQ(user.shown(), 1);
    EXPECT_EQ(caption, "Eyða stofnhluta L300102");
    EXPECT_TRUE(road.quotes(caption));
    EXPECT_EQ(shown, QStringList({"Landeign|Heiti", "L300102|Lyngbrekka 7", "Heiti|Lyngbrekka 7",
                                  "Eigandi|Sigrún Lyngdal"}));
    EXPECT_TRUE(deleteOffered);
    EXPECT_EQ(server.requestLines({667, 666, 520, 114, 712, 785, 546, 665}),
              QStringList({"667\t40\t300102;", "666\t40\tSTOFNHL;E;", "520\t1\t300102;",
                           "114\t0\t2001;KORVALL;STADFESTA_STOFNHLUTA;L;300102;", "712\t0\t300102;",
                           "785\t40\t300102;", "546\t0\t300100;",
                           "665\t0\t300102;2001;02;Tvískráð sama lóð og L300101;"}));
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->shown().first().title, "Sería 31");
    EXPECT_EQ(boxes->shown().first().text,
              "Stofnaðar landeignir úr (300100 Lyngbrekka)\r\n300101 Lyngbrekka 5\r\n300102 Lyngbrekka 7\r\n");
    EXPECT_EQ(korvall::statusLineText(), "Færslu eytt");
    // The deletion's code took the deleted parcel off the list as the form went, and
    // ended with the deletion.
    EXPECT_EQ(gAdgerdKodi, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the parcel form closes after the deletion";
}

// After a deletion, the next parcel opened from the list with "Breyta landeign" and
// left with "Til baka" keeps its row: the deletion's code is no longer there to take it.
TEST_F(ParcelDeletionDemo, ParcelDeletionDemoLeavesTheNextParcelsRowInTheList)
{
    const QStringList rowsBefore = [&] {
        frmStofn2 *form = nullptr;
        [&] {
            ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("300100"), form));
        }();
        QStringList rows;
        if (frmVLand *list = frmVLand::loaded())
            for (int r = 1; r <= list->sprLand()->maxRows(); ++r)
                rows << list->sprLand()->text(4, r);
        frmStofn2::unloadWindow();
        return rows;
    }();
    ASSERT_TRUE(rowsBefore.contains("L300100")) << rowsBefore.join('|').toStdString();

    // The README's deletion of L300102.
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::eydaStofnadriLandeign(*dud));
    ASSERT_EQ(server.requestLines({665}).size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // L300100 opened again and left at once.
    frmLeit::Birta();
    frmLeit::loaded()->txtPLandnr()->selectAll();
    QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("300100"), form));
    server.clearLog();
    boxes->clear();
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmStofn2::loaded(), nullptr);
    EXPECT_TRUE(boxes->texts().isEmpty()) << "nothing typed: no question";
    QStringList rowsAfter;
    for (int r = 1; r <= frmVLand::loaded()->sprLand()->maxRows(); ++r)
        rowsAfter << frmVLand::loaded()->sprLand()->text(4, r);
    EXPECT_EQ(rowsAfter, rowsBefore) << "the row of L300100 stays";
}
