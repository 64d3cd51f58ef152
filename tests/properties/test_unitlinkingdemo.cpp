// The unit-linking window on the demo register (scenarios/*.scn), opened through its
// door as the link-record window will open it: the lists of L100220 and of the target
// L100221.
#include "demoscenarios.h"
#include "faerslur.h"
#include "frmtengjafasteign.h"
#include "keyeditems.h"
#include "opidform.h"
#include "propertyfixture.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using korvall::test::WhenModal;

namespace {

class UnitLinkingDemo : public eignir::Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        gNotandanr = 2001;
    }
    // The keys of a list's items without their "K".
    static QStringList keys(const frmTengjaFasteign &w, const char *name)
    {
        QStringList r;
        const auto *t = w.findChild<QTreeWidget *>(QString::fromLatin1(name));
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            r << korvall::itemKey(t->topLevelItem(i)).mid(1);
        return r;
    }
};

// Make docs/unit-linking.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_UNITLINKING_SCREENSHOT=$PWD/docs/unit-linking.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/properties/tests_properties
//   --gtest_filter=UnitLinkingDemo.*
TEST_F(UnitLinkingDemo, TheDoorShowsTheParcelsListsAndTheTargets)
{
    const QString shot = qEnvironmentVariable("KORVALL_UNITLINKING_SCREENSHOT");
    WhenModal<frmTengjaFasteign> user([&](frmTengjaFasteign &w) {
        // The target is taken once the window has been activated.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(gOpidForm.data(), &w);
        EXPECT_EQ(keys(w, "lstvFasteignir"), (QStringList{"2320001", "2320002", "2320003"}));
        EXPECT_EQ(keys(w, "lstvTIL"), (QStringList{"01010001", "01010002"}));
        EXPECT_EQ(keys(w, "lstvFRA"), (QStringList{"01010001", "01010002", "01030001", "02010001"}));
        EXPECT_EQ(w.findChild<QLabel *>("Label_FraSvfn")->text(), "Lyngvíkurbær (Lyngvík)");
        auto *til = w.findChild<QLineEdit *>("tilLandnr");
        til->setFocus();
        til->selectAll();
        QTest::keyClicks(til, "L100221");
        EXPECT_EQ(keys(w, "lstvFRA"), (QStringList{"11010001", "11010002", "11020001"}));
        EXPECT_EQ(w.findChild<QLabel *>("Label_Heiti")->text(), "Sandvík ytra");
        // A unit without property of the target may be added.
        auto *fra = w.findChild<QTreeWidget *>("lstvFRA");
        const QRect r = fra->visualItemRect(fra->topLevelItem(2));
        QTest::mouseClick(fra->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        EXPECT_TRUE(w.findChild<QPushButton *>("cmdBaetaVid")->isEnabled());
        korvall::test::expectNothingCut(&w);
        if (!shot.isEmpty()) {
            QTest::qWait(200);
            EXPECT_TRUE(w.grab().save(shot));
        }
        QTest::mouseClick(w.findChild<QPushButton *>("cmdhaetta"), Qt::LeftButton);
    });
    EXPECT_FALSE(frmTengjaFasteign::Opna(nullptr, "100220", "L100220", "2320001", "5000220"));
    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(gOpidForm.data(), nullptr);
}

} // namespace
