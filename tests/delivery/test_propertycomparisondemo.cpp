// The property comparison and the receipt list on the demo register, as a new user
// reaches them: the demo user searches L320100, opens its hub ("&Matshlutar"), takes it
// into the working database, opens the link records ("S&kráning"), presses
// "Staðfesting" and, in the error list, "Samanb.stofnhl..". The receipt list follows a
// delivery from the hub's "&Afhenda", which the demo user holds no right to send: that
// test gives the user the right first. Every window is opened through the program's
// own doors.
#include "demoroads.h"
#include "../link/test_report_helpers.h"
#include "boxes.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmleit.h"
#include "frmsamanburdur.h"
#include "frmskyrslur.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "reportfiles.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "typing.h"
#include "whenmodal.h"
#include "workinghubwalk.h"
#include "nothingcut.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

QStringList demoRowsOf(const korvall::SpreadGrid *g)
{
    QStringList out;
    for (int r = 1; r <= g->maxRows(); ++r)
        out << QStringList{g->text(1, r), g->text(2, r), g->text(3, r), g->text(5, r)}.join(u'|');
    return out;
}

class PropertyComparisonDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 800)));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        dud->panVer()->setText(QStringLiteral("2001"));
        dud->panNot()->setText(QStringLiteral("Demó Notandason"));
        previousPrinter = gPrentari;
        previousRights = Notandarettindi;
    }

    void TearDown() override
    {
        gPrentari = previousPrinter;
        Notandarettindi = previousRights;
        // The folder before the test's own, also when none was set (a null text).
        if (previousFolder)
            korvall::setDocumentsFolder(*previousFolder);
        frmSamanburdurLFVEignir::unloadWindow();
        frmVilla::unloadWindow();
        frmFlokkar::unloadWindow();
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        LinkTest::TearDown();
    }

    // Search 320100, "&Matshlutar", "&Vinnugrunnur".
    void openHub()
    {
        ASSERT_NO_FATAL_FAILURE(korvall::test::opnaVinnuhub(korvall::test::demoRoad("The error check").input(0)));
    }

    // On from the hub: "S&kráning", the button with the tick (the picker answered with
    // the parcel's own category), then the error list's "Samanb.stofnhl..".
    void walk()
    {
        ASSERT_NO_FATAL_FAILURE(openHub());
        QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSMat")), Qt::LeftButton);
        ASSERT_NE(frmTengi::existing(), nullptr);
        korvall::test::WhenModal<frmFlokkar> picker(
            [](frmFlokkar &p) { p.findChild<QPushButton *>(QStringLiteral("OKButton"))->click(); });
        QTest::mouseClick(frmTengi::existing()->findChild<QPushButton *>(QStringLiteral("butStadfesting")),
                          Qt::LeftButton);
        ASSERT_EQ(picker.shown(), 1);
        ASSERT_NE(frmVilla::loaded(), nullptr);
        server.clearLog();
        QTest::mouseClick(frmVilla::loaded()->butBod(4), Qt::LeftButton);
        ASSERT_NE(frmSamanburdurLFVEignir::loaded(), nullptr);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    QString previousPrinter;
    std::optional<QString> previousFolder;
    UserRights previousRights;
};

TEST_F(PropertyComparisonDemo, ErrorListComparesTheParcelsProperties)
{
    ASSERT_NO_FATAL_FAILURE(walk());
    EXPECT_EQ(server.requestLines({641}), QStringList{"641\t40\t320100;"});
    frmSamanburdurLFVEignir *w = frmSamanburdurLFVEignir::loaded();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "320100 - Samanburður á eignum í LF og vinnugrunni");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Comparing properties");
    EXPECT_TRUE(road.quotes(w->windowTitle()));
    EXPECT_TRUE(road.quotes(frmVilla::loaded()->butBod(4)->text().remove(u'&')));
    EXPECT_EQ(demoRowsOf(w->sprVinnugr()),
              (QStringList{"2332001|Einbýlishús|Vesturhlíð 7|1", "|010101|Íbúð á 1. hæð, 204,6 m2|2",
                           "2332002|Bílskúr|Vesturhlíð 7|1", "|020101|Bílskúr, 36,0 m2|0"}));
    EXPECT_EQ(demoRowsOf(w->sprLF()),
              (QStringList{"2332001|Einbýlishús|Vesturhlíð 7|0", "|010101|Íbúð á 1. hæð, 198,0 m2|0"}));
    EXPECT_EQ(w->sprVinnugr()->foreColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(w->sprVinnugr()->foreColor(2, 3), QColor(255, 0, 0));
    EXPECT_NE(w->sprVinnugr()->foreColor(2, 1), QColor(255, 0, 0));

    // The changed flat: its two notes under the grids.
    QTest::mouseClick(w->sprVinnugr()->viewport(), Qt::LeftButton, {}, w->sprVinnugr()->cellRect(2, 2).center());
    const korvall::SpreadGrid *notes = w->sprBreytingar();
    ASSERT_EQ(notes->maxRows(), 2);
    EXPECT_EQ(notes->text(3, 1), "Brúttóflatarmál breytt úr 198,0 í 204,6 m2");
    EXPECT_EQ(notes->text(1, 2), "2332001");
    EXPECT_EQ(notes->text(2, 2), "010101");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(u'\n').toStdString();
}

// "Til baka" closes the comparison alone: the error list that opened it comes back to
// the front, and the link records and the hub behind it stay open.
TEST_F(PropertyComparisonDemo, BackClosesTheComparisonAlone)
{
    ASSERT_NO_FATAL_FAILURE(walk());
    QPointer<frmVilla> villa = frmVilla::loaded();
    QPointer<frmTengi> tengi = frmTengi::existing();
    QPointer<frmVMhl> hub = frmVMhl::loaded();
    server.clearLog();
    QTest::mouseClick(frmSamanburdurLFVEignir::loaded()->Command1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSamanburdurLFVEignir::loaded(), nullptr);
    ASSERT_TRUE(villa);
    EXPECT_TRUE(villa->isVisible());
    ASSERT_TRUE(tengi);
    EXPECT_TRUE(tengi->isVisible());
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(frmVMhl::loaded(), hub.data());
    auto *frame = qobject_cast<QMdiSubWindow *>(villa->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame);
    EXPECT_EQ(server.requestLines(), QStringList{}) << server.requestLines().join(u'\n').toStdString();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(u'\n').toStdString();
}

TEST_F(PropertyComparisonDemo, DeliveryWithTheRightPrintsTheReceiptList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    previousFolder = korvall::setDocumentsFolder(dir.path());
    gPrentari = QStringLiteral("Prentari");
    Notandarettindi.AFHENDA_KVD = -1;
    ASSERT_NO_FATAL_FAILURE(openHub());
    boxes->clear();

    QString pdf;
    int previews = 0;
    const korvall::BoxResponder previous = korvall::setBoxResponder([&](QDialog &box) {
        auto *preview = qobject_cast<frmskyrslur *>(&box);
        if (!preview) {
            previous(box);
            return;
        }
        ++previews;
        QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
        const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
        pdf = korvall::test::pdfText(boxes->last().text.mid(prefix.size()), true);
        QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
    });
    korvall::test::WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
        boxes->answer(6);
        w.Command1(1)->click();
    });
    QTest::mouseClick(frmVMhl::loaded()->butSenda(1), Qt::LeftButton);
    korvall::setBoxResponder(previous);
    EXPECT_EQ(afhenda.shown(), 1);
    EXPECT_EQ(server.requestLines({257}).size(), 1);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->shown().at(0).text, "Prenta móttökulista");
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(pdf.contains("Móttökulisti fyrir matsgögn"));
    EXPECT_TRUE(pdf.contains(QRegularExpression("L320100 +Vesturhlíð 7 +Lyngvíkurbær")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("320100 +Vesturhlíð 7 +Einbýlishús +01 +7")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("320100 +Vesturhlíð 7 +Bílskúr +02 +4")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("Viðbygging við einbýlishús;? +bílskúr stækkaður")));
}

// Make docs/property-comparison.png from the demo data: run under Xvfb with the
// variable set to the file to write, e.g. (one command line)
//   KORVALL_PROPERTYCOMPARISON_SCREENSHOT=$PWD/docs/property-comparison.png
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x800x24'
//   build/tests/delivery/tests_delivery --gtest_filter=PropertyComparisonDemo.Screenshot
TEST_F(PropertyComparisonDemo, Screenshot)
{
    ASSERT_NO_FATAL_FAILURE(walk());
    frmSamanburdurLFVEignir *w = frmSamanburdurLFVEignir::loaded();
    QTest::mouseClick(w->sprVinnugr()->viewport(), Qt::LeftButton, {}, w->sprVinnugr()->cellRect(2, 2).center());
    QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frame);
    const QString shot = qEnvironmentVariable("KORVALL_PROPERTYCOMPARISON_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frame->grab().save(shot));
}

} // namespace
