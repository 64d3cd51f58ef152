// The land-rights part on the demo register, as a new user reaches it: from the hub of
// L200102 in the working database, "&Skráning" on part 05 (kind R) offers to create its
// record, the first save inserts it and reads it back, the next one updates it, and
// "Til baka" only closes the window.
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmlandrett.h"
#include "frmleit.h"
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

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kLandRettRow = 6; // the hub's rows: 00 to 05

class LandRightsDemo : public ValuationHubDemo
{
protected:
    void unloadWindows() override { frmLandRett::unloadWindow(); }

    template <typename T = QWidget>
    static T *child(const char *name)
    {
        QWidget *top = frmLandRett::loaded();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        settle();
    }
    void typeSize(const QString &size)
    {
        auto *field = child<QLineEdit>("txtFFlm");
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        korvall::test::typeText(field, size);
    }
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }
};

TEST_F(LandRightsDemo, ANewUserCreatesAndSavesThePartsLandRights)
{
    // "&Skráning" on part 05 in the hub: no record yet, Yes creates one.
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud->mdiArea()->setActiveSubWindow(sub);
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, kLandRettRow);
    boxes->answer(6);
    QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSkra")), Qt::LeftButton);
    settle();
    ASSERT_NE(frmLandRett::loaded(), nullptr);
    EXPECT_EQ(boxes->texts(), QStringList{"Færsla fannst ekki,\nskrá ný landréttindi ?"});
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The surface, benefits and land-rights parts");
    EXPECT_TRUE(road.says(QStringLiteral("on 05 (R) the land-rights part, which is not there yet: answer Yes to create it")));
    EXPECT_EQ(sent({753}), QStringList{"753\t1\t200102;05;1;"});
    EXPECT_EQ(child<QLineEdit>("txtPLandnr")->text(), "L200102");
    EXPECT_EQ(child<QLineEdit>("txtFFlm")->text(), "0,0");

    // The size typed and confirmed: inserted, then read back as the server holds it.
    typeSize(QStringLiteral("1200"));
    server.clearLog();
    click("butSam");
    EXPECT_EQ(sent({753, 755, 756}),
              (QStringList{"755\t0\t200102;05;2001;0;1200,0;m2;0;", "753\t1\t200102;05;1;"}));
    EXPECT_EQ(child<QLineEdit>("txtFEiningaverd")->text(), "850");
    EXPECT_EQ(child<QLineEdit>("txtIHeimild")->text(), "2001");
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");

    // Changed again: an update, by the same user.
    typeSize(QStringLiteral("1250"));
    child<QComboBox>("cmbEining")->setCurrentIndex(1);
    server.clearLog();
    click("butSam");
    EXPECT_EQ(sent({753, 755, 756}), QStringList{"756\t0\t200102;05;2001;2001;1250,0;ha;850;"});

    // "Til baka": nothing to ask, the window closes, the hub is not read again.
    server.clearLog();
    click("butTilbaka");
    EXPECT_EQ(frmLandRett::loaded(), nullptr);
    EXPECT_EQ(server.requestLines(), QStringList());
    EXPECT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 1);
}

} // namespace
