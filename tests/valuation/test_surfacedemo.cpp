// The surface and benefits parts on the demo register, as a new user reaches them: from
// the hub of L200102 in the working database, "&Skráning" on part 03 (kind P) opens its
// surface and on part 04 (kind O) its benefits; each is changed and saved with
// "&Staðfesta", which closes it without reloading the hub.
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmleit.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "frmvland.h"
#include "hubdemo.h"
#include "hubdemowalk.h"
#include "frmvmhl.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class SurfaceDemo : public ValuationHubDemo
{
protected:
    void unloadWindows() override
    {
        frmSPlan::unloadWindow();
        frmSHlun::unloadWindow();
    }

    template <typename T = QWidget>
    static T *child(QWidget *top, const char *name)
    {
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Types over a field and leaves it, as the user does.
    void retype(QWidget *top, const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(top, field);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        korvall::test::typeText(edit, text);
        child<QWidget>(top, "butTilbaka")->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // What was sent, but the rights checks (114).
    QStringList sent() const { return server.requestLinesBut({114}); }
};

TEST_F(SurfaceDemo, ANewUserSavesTheSurfaceAndTheBenefits)
{
    // The parking area, valued by its base value only: EST and AEST are not shown.
    openRow(Flotur);
    frmSPlan *flotur = frmSPlan::loaded();
    ASSERT_NE(flotur, nullptr);
    EXPECT_EQ(sent(), QStringList{"662\t1\t200102;03;"});
    EXPECT_EQ(child<QLineEdit>(flotur, "txtFFlm")->text(), "120");
    EXPECT_EQ(child<QComboBox>(flotur, "cmbTegmat")->currentText(), "G: Grunnmat");
    EXPECT_FALSE(child<QWidget>(flotur, "txtFEst")->isVisibleTo(flotur));
    EXPECT_TRUE(child<QPushButton>(flotur, "butSam")->isEnabled());
    server.clearLog();
    retype(flotur, "txtFFlm", QStringLiteral("125"));
    QTest::mouseClick(child<QPushButton>(flotur, "butSam"), Qt::LeftButton);
    settle();
    // Saved and closed; the hub is not reloaded.
    EXPECT_EQ(sent(), QStringList{"583\t0\t200102;03;m2;125;G;0;2001;2001;0;0;450000;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(frmSPlan::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // The fishing right: its yield typed with a decimal point is saved with a comma.
    server.clearLog();
    openRow(Hlunnindi);
    frmSHlun *hlunnindi = frmSHlun::loaded();
    ASSERT_NE(hlunnindi, nullptr);
    EXPECT_EQ(sent(), QStringList{"663\t1\t200102;04;"});
    EXPECT_EQ(child<QComboBox>(hlunnindi, "cmbTegmat")->currentText(), "M: Markaðsaðferð");
    korvall::test::expectNothingCut(hlunnindi->parentWidget() ? hlunnindi->parentWidget() : hlunnindi);
    server.clearLog();
    retype(hlunnindi, "txtFAkrafa", QStringLiteral("0.0700"));
    QTest::mouseClick(child<QPushButton>(hlunnindi, "butSam"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent(), QStringList{"568\t0\t200102;04;M;85000;0,0700;2001;2001;1300000;"});
    EXPECT_EQ(frmSHlun::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 1);
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The surface, benefits and land-rights parts");
    EXPECT_TRUE(road.says(QStringLiteral("\"Skráning\" on part 03 (P) opens the surface part")));
    EXPECT_TRUE(road.says(QStringLiteral("on 04 (O) the benefits part")));
}

// Make docs/surface-part.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_SURFACEPART_SCREENSHOT=$PWD/docs/surface-part.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/valuation/tests_valuation
//   --gtest_filter=SurfaceDemo.SurfacePartScreenshot
TEST_F(SurfaceDemo, SurfacePartScreenshot)
{
    openRow(Flotur);
    ASSERT_NE(frmSPlan::loaded(), nullptr);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frmSPlan::loaded());
    const QString shot = qEnvironmentVariable("KORVALL_SURFACEPART_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frmSPlan::loaded()->grab().save(shot));
}

} // namespace
