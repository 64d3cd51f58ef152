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
#include "nothingcut.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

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
    // What the status line says beside each box, as the user reads them together.
    QStringList besideBox;
    const korvall::BoxResponder answers = korvall::setBoxResponder(nullptr);
    korvall::setBoxResponder([&](QDialog &box) {
        besideBox << korvall::statusLineText();
        answers(box);
    });
    QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSkra")), Qt::LeftButton);
    korvall::setBoxResponder(answers);
    settle();
    ASSERT_NE(frmLandRett::loaded(), nullptr);
    EXPECT_EQ(boxes->texts(), QStringList{"Færsla fannst ekki,\nskrá ný landréttindi ?"});
    // No record is the question's own answer: the status line does not call it missing.
    EXPECT_FALSE(besideBox.contains(QStringLiteral("Fann ekki færslu"))) << besideBox.join('|').toStdString();
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The surface, benefits and land-rights parts");
    EXPECT_TRUE(road.says(QStringLiteral("on 05 (R) the land-rights part, which is not there yet: answer Yes to create it")));
    EXPECT_EQ(sent({753}), QStringList{"753\t1\t200102;05;1;"});
    EXPECT_EQ(child<QLineEdit>("txtPLandnr")->text(), "L200102");
    EXPECT_EQ(child<QLineEdit>("txtFFlm")->text(), "0,0");
    // As it opens: every label, field and button whole.
    QWidget *landRett = frmLandRett::loaded();
    korvall::test::expectNothingCut(landRett->parentWidget() ? landRett->parentWidget() : landRett);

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

    // Opened again: the record as the last save left it, nothing asked.
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, kLandRettRow);
    QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSkra")), Qt::LeftButton);
    settle();
    ASSERT_NE(frmLandRett::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(child<QLineEdit>("txtFFlm")->text(), "1250,0");
    EXPECT_EQ(child<QComboBox>("cmbEining")->currentText(), "ha");
}

// The land-rights part confirmed and left open, the hub brought to the front and the
// parcel released ("&Hætta við skráningu", through the group window of 3105): the
// part's working data are gone, and so is its window; it does not come back when the
// hub hands the workspace back.
TEST_F(LandRightsDemo, TheReleaseTakesTheConfirmedPartsWindowAlong)
{
    frmVMhl *hub = frmVMhl::loaded();
    QMdiSubWindow *hubFrame = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
    ASSERT_NE(hubFrame, nullptr);
    dud->mdiArea()->setActiveSubWindow(hubFrame);
    hub->sprVMhl()->setActiveCell(1, kLandRettRow);
    boxes->answer(6);
    QTest::mouseClick(hub->butSkra(), Qt::LeftButton);
    settle();
    ASSERT_NE(frmLandRett::loaded(), nullptr);
    typeSize(QStringLiteral("1200"));
    click("butSam");
    ASSERT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    ASSERT_NE(frmLandRett::loaded(), nullptr);

    // The hub in front, its release: the group window's link undone first.
    dud->mdiArea()->setActiveSubWindow(hubFrame);
    settle();
    server.clearLog();
    boxes->clear();
    const int groupShown = korvall::test::releaseHubParcel(*boxes);
    settle();
    EXPECT_EQ(groupShown, 1);
    EXPECT_EQ(boxes->count(), 3) << boxes->texts().join("\n--\n").toStdString();

    // Released, the server on the register and the hub in its register view; nothing
    // of the land rights is read again or sent.
    const QStringList log = server.requestLines();
    EXPECT_TRUE(log.contains("580\t0\t200102;2001;1;")) << log.join('\n').toStdString();
    EXPECT_EQ(log.value(log.size() - 1), "109\t0\t0");
    EXPECT_EQ(sent({753, 755, 756}), QStringList());
    EXPECT_EQ(gGagnagrunnur, 0);
    ASSERT_EQ(frmVMhl::loaded(), hub);
    EXPECT_TRUE(hub->butVinnug()->isEnabled());
    EXPECT_EQ(frmLandRett::loaded(), nullptr);
    EXPECT_EQ(dud->mdiArea()->activeSubWindow(), hubFrame);

    // "Til baka": the list comes to the front, not the land rights.
    QTest::mouseClick(hub->butTilbaka(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    QStringList frames;
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->isVisible())
            frames << sub->objectName();
    EXPECT_FALSE(frames.contains("frmLandRettFrame")) << frames.join(' ').toStdString();
    EXPECT_EQ(frmLandRett::loaded(), nullptr);
}

} // namespace
