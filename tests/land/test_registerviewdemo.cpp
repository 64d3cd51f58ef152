// The register view in the demo: "&Skoða" on L910101 in the land-parcel list's working
// data shows the live register's record of the parcel and, on its owners tab, the
// register's owners.
#include "demoscenarios.h"
#include "stofn2fixture.h"

#include "faerslur.h"
#include "frmland.h"
#include "frmvland.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "nothingcut.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The parcel demo's start (its own suite: a suite keeps one fixture class): the demo
// scenarios, the demo user with his rights and the list on the working data.
class ParcelDemoView : public stofn2::Stofn2Test
{
protected:
    void SetUp() override
    {
        Stofn2Test::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        gNotandanr = 2001;
        gNotandi = QStringLiteral("demo");
        SaekjaRettindi();
        korvall::worklists::registerDoors();
        list = frmVLand::instance();
        list->opnaVinnugogn();
    }
    void TearDown() override
    {
        frmLand::unloadWindow();
        frmVLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gNotandi = QStringLiteral("Gestir");
        Stofn2Test::TearDown();
    }

    // "&Skoða" on the list's row of L910101.
    frmLand *skoda()
    {
        korvall::SpreadGrid *rows = list->sprLand();
        EXPECT_EQ(rows->text(18, 1), "910101");
        rows->setActiveCell(2, 1);
        auto *command3 = list->findChild<QPushButton *>(QStringLiteral("Command3"));
        EXPECT_TRUE(command3);
        EXPECT_EQ(command3->text(), "&Skoða");
        QTest::mouseClick(command3, Qt::LeftButton);
        return frmLand::loaded();
    }
    template <typename T>
    T *v(const char *name) const
    {
        T *found = frmLand::loaded() ? frmLand::loaded()->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }

    frmVLand *list = nullptr;
};

TEST_F(ParcelDemoView, ParcelDemoShowsTheRegisterView)
{
    server.clearLog();
    frmLand *w = skoda();
    ASSERT_TRUE(w);
    EXPECT_EQ(requests().filter(QRegularExpression("^(520|315|287)\t")),
              QStringList({"520\t1\t910101;", "287\t1\t910101;", "315\t40\tTEGLANDMAT;", "315\t40\tGERDLODAR;"}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Lóð/jörð - stofn - " + gLandeignHeiti);
    const struct
    {
        const char *control;
        const char *text;
    } fields[] = {{"txtPStadgr", "9100-02 L0101"}, {"txtPLandnr", "L910101"}, {"txtHTexti", "Íbúðarhúsalóð"},
                  {"txtINotk", "15"},              {"txtFFlmal", "812,5"},    {"txtFLproc", "0,35"},
                  {"txtISkjal", "20200201"},       {"txtIMheim", "2001"}};
    for (const auto &f : fields)
        EXPECT_EQ(v<QLineEdit>(f.control)->text(), QString::fromUtf8(f.text)) << f.control;
    const struct
    {
        const char *control;
        const char *text;
    } lists[] = {{"cmbGerd", "L"},
                 {"cmbLmork", "1: Óumdeild"},
                 {"cmbEigul", "1: Einstaklingur"},
                 {"cmbEigul2", "9: Eigandi"},
                 {"cmbTegmat", "1: Heildarmat"}};
    for (const auto &l : lists)
        EXPECT_EQ(v<QComboBox>(l.control)->currentText(), QString::fromUtf8(l.text)) << l.control;

    server.clearLog();
    v<QTabWidget>("tabLand")->setCurrentIndex(2);
    EXPECT_EQ(requests(), QStringList{"163\t40\t910101;"});
    auto *owners = v<korvall::SpreadGrid>("sprEigendur");
    ASSERT_GE(owners->maxRows(), 3);
    EXPECT_EQ(owners->text(3, 1), "Sigrún Lyngdal");
    EXPECT_EQ(owners->text(3, 3), "Lyngvík ehf");
}

// Makes docs/register-view.png from the demo data: run under Xvfb with
// KORVALL_REGISTER_VIEW_SCREENSHOT set to the file to write, e.g. (one command line)
//   KORVALL_REGISTER_VIEW_SCREENSHOT=$PWD/docs/register-view.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/land/tests_land
//   --gtest_filter=ParcelDemoView.Screenshot
TEST_F(ParcelDemoView, Screenshot)
{
    frmLand *w = skoda();
    ASSERT_TRUE(w);
    QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut((frame ? frame : w));
    const QString shot = qEnvironmentVariable("KORVALL_REGISTER_VIEW_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE((frame ? frame : w)->grab().save(shot));
}

} // namespace
