// The demo register (scenarios/*.scn) through the building table as a new user reaches
// it: search 200102, its parts, the take into the working database, "&Skráning" on the
// garage (part 02, whose row carries the table flag), then every tab of the table.
#include "demoroads.h"
#include "tablefixture.h"
#include "garagedemo.h"

#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmleit.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "frmvmhl.h"
#include "buildingtabledoors.h"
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
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>

#include <functional>

using korvall::SpreadGrid;

namespace {

class BuildingTableDemo : public GarageTableDemo
{
protected:
    // A tab clicked as the user clicks it.
    void click(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
};

} // namespace

TEST_F(BuildingTableDemo, ANewUserOpensTheGaragesTableAndVisitsEveryTab)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QString lykill = QStringLiteral("\t40\t200102;02;");
    EXPECT_EQ(sent({612, 622, 109, 684, 619, 274}),
              (QStringList{"612" + lykill, "622" + lykill, "109\t0\t1", "684\t1\t4455014;", "619" + lykill,
                           "274" + lykill, "619" + lykill}));
    EXPECT_EQ(w->windowTitle(), "L200102-02 Rými - stærðir,Lyngvíkurvegur 14");
    EXPECT_EQ(w->labSveit()->text(), "Lyngvíkurbær");
    EXPECT_EQ(w->sprEiningar(0)->text(3, 1) + '|' + w->sprEiningar(0)->text(3, 2), "Bílskúr|Geymsla");
    EXPECT_EQ(w->sprMannv()->text(16, 1), "99,5");
    EXPECT_EQ(w->sprYfirlit()->text(1, 2), "Alls");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The building registration table");
    EXPECT_TRUE(road.says(QStringLiteral("select the garage (02) and press \"Skráning\": its table opens")));

    struct Flipi
    {
        const char *flipar;
        int numer;
        int beidni;
        const char *fyrirsogn;
        std::function<QString(frmNyRein *)> synir;
        const char *vaent;
    };
    const Flipi flipar[] = {
        {"tabEin", 1, 250, "Rými - athugasemdir", [](frmNyRein *f) { return f->sprAth()->text(1, 2); },
         "Geymsla innangengt úr bílskúr."},
        {"tabEin", 2, 417, "Rými - lýsing", [](frmNyRein *f) { return f->sprRlys()->text(7, 1); }, "01.08.2020"},
        {"tabLysing", 1, 253, "Hæðir", [](frmNyRein *f) { return f->sprHaed()->text(2, 2); }, "Jarðhæð"},
        {"tabLysing", 3, 254, "Sameign sumra", [](frmNyRein *f) { return f->sprSumir()->text(4, 1); }, "00102"},
        {"tabLysing", 4, 0, "Samantekt", [](frmNyRein *f) { return f->sprEiningar(1)->text(2, 1); }, ""},
        {"tabLysing", 5, 249, "Eignarhlutar", [](frmNyRein *f) { return f->sprEignir()->text(1, 1); }, "2301403"},
        {"tabLysing", 0, 619, "Matshluti - mannvirki", [](frmNyRein *f) { return f->sprMannv()->text(1, 1); },
         "Matshluti"},
        {"tabBygg", 1, 252, "Matshluti - lýsing",
         [](frmNyRein *f) { return qobject_cast<QComboBox *>(f->lysingarreitur("cmbBstig"))->currentText(); },
         "7: Fullgert"},
    };
    for (const Flipi &f : flipar) {
        server.clearLog();
        click(w->findChild<QTabWidget *>(QLatin1String(f.flipar)), f.numer);
        if (f.beidni != 0) {
            EXPECT_EQ(sent({f.beidni}).value(0).section('\t', 0, 0), QString::number(f.beidni)) << f.fyrirsogn;
        }
        EXPECT_EQ(w->windowTitle(), QStringLiteral("L200102-02 ") + QString::fromUtf8(f.fyrirsogn)
                                        + QStringLiteral(",Lyngvíkurvegur 14"));
        EXPECT_EQ(f.synir(w), QString::fromUtf8(f.vaent)) << f.fyrirsogn;
    }
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // "Til &baka": the hub of the parcel again, in the working database.
    server.clearLog();
    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmNyRein::loaded(), nullptr);
    EXPECT_EQ(sent({660}), QStringList{"660\t40\t1;200102;"});
}

// The comment the road types on "Rými" -> "Athugasemdir" is stored as the third line,
// and the table opened again reads it back from the register with the two before it.
TEST_F(BuildingTableDemo, TheCommentTheRoadTypesIsReadBackWithTheTable)
{
    const QString comment = korvall::test::demoRoad("The building registration table").input(0);
    ASSERT_FALSE(comment.isEmpty());
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    click(w->tabEin(), 1);
    SpreadGrid *g = w->sprAth();
    ASSERT_EQ(g->maxRows(), 3);
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(1, 3);
    korvall::test::typeText(g, comment.left(1));
    korvall::test::typeText(QApplication::focusWidget(), comment.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(sent({617}), QStringList{"617\t0\t200102;02;3;" + comment + ";;2001;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");

    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmNyRein::loaded(), nullptr);
    w = openTable();
    ASSERT_NE(w, nullptr);
    server.clearLog();
    click(w->tabEin(), 1);
    EXPECT_EQ(sent({250}), QStringList{"250\t40\t200102;02;"});
    g = w->sprAth();
    QStringList lines;
    for (int r = 1; r <= g->maxRows(); ++r)
        lines << g->text(2, r) + ' ' + g->text(1, r);
    EXPECT_EQ(lines, (QStringList{"1 Bílskúr byggður 2020.", "2 Geymsla innangengt úr bílskúr.", "3 " + comment, " "}));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// Make docs/building-table.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_BUILDINGTABLE_SCREENSHOT=$PWD/docs/building-table.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/buildingtable/tests_buildingtable
//   --gtest_filter=BuildingTableDemo.Screenshot
TEST_F(BuildingTableDemo, Screenshot)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
    // As it opens: no key, label or date cut, every button inside the window.
    // The registration date ends at its frame's edge, and the frame at its neighbour's.
    korvall::test::expectNothingCut(frame);
    // Each page as the user opens it by its tab: the floors' and the ownership parts'
    // headings, two lines high, hold their words whole too.
    QTabBar *tabs = w->tabLysing()->tabBar();
    for (int page = 1; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_EQ(w->tabLysing()->currentIndex(), page);
        korvall::test::expectNothingCut(frame);
    }
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    const QString shot = qEnvironmentVariable("KORVALL_BUILDINGTABLE_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frame->grab().save(shot));
}
