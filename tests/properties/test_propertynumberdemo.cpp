// The demo register (scenarios/*.scn) as a new user walks it to a property number:
// search 200102, its parts, the take into the working database, "&Skráning" on the
// garage, the ownership parts, and there the right-click "Skipta út fastanúmeri"; then
// from the garage's "Fasteignir" the allocated numbers.
#include "buildingtabledoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrfnum.h"
#include "frmfasteignir.h"
#include "frmleit.h"
#include "frmnyrein.h"
#include "frmprentun.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "garagedemo.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "propertiesdoors.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Works the windows with mouse clicks and typed text against the fake server, in two tests that
// both start from the building table openTable() returns. One goes through the grid's menu into
// the number window, is refused once and then succeeds; the other opens the properties window from
// the table and the print preview from there. WhenModal handlers work the modal windows and must
// exist before the click that opens them. Both tests clear the server log once the table is open,
// so the opening's requests stay out of what they check.
constexpr int kEignarhlutar = 5; // the tab of the ownership parts

class PropertyNumberDemo : public GarageTableDemo
{
protected:
    void prepare() override
    {
        korvall::properties::registerDoors();
        // A printer chosen at an earlier run: the list asks for none.
        gPrentari = QStringLiteral("Prentari");
    }
    void restore() override
    {
        // The doors and the printer name are shared by the whole program, so a value left behind
        // would reach later tests.
        korvall::properties::doors() = savedProperties;
        gPrentari.clear();
    }
    // Left alone while a box of the table is up.
    void settle() override
    {
        // Events are handled first so that a window about to open or close has done so before the
        // active window is judged. Taking activation while a modal window is up would pull the
        // focus away from it. The second pass delivers the activation itself.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dud.get() && !QApplication::activeModalWidget()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }

    // Copied while the fixture is constructed, before prepare() replaces the doors; a copy taken
    // later would save the replacements.
    korvall::properties::PropertiesDoors savedProperties = korvall::properties::doors();
};

TEST_F(PropertyNumberDemo, TheGaragesPropertyGetsANewNumberFromTheOwnershipParts)
{
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    QTabBar *flipar = tafla->tabLysing()->tabBar();
    QTest::mouseClick(flipar, Qt::LeftButton, {}, flipar->tabRect(kEignarhlutar).center());
    settle();
    korvall::SpreadGrid *eignir = tafla->sprEignir();
    ASSERT_EQ(eignir->text(1, 1), "2301403");
    server.clearLog();

    // The right-click on the garage's row pops up the menu of the main window.
    const QPoint reitur = eignir->cellRect(1, 1).center();
    QTest::mousePress(eignir->viewport(), Qt::RightButton, {}, reitur);
    QTest::mouseRelease(eignir->viewport(), Qt::RightButton, {}, reitur);
    settle();
    auto *valmynd = dud->findChild<QMenu *>(QStringLiteral("mnuBrFnum"));
    ASSERT_NE(valmynd, nullptr);
    // findChild also finds a hidden menu, so only this shows that the right-click popped it up.
    ASSERT_TRUE(valmynd->isVisible());
    QAction *skipta = nullptr;
    for (QAction *a : valmynd->actions())
        if (a->text() == QStringLiteral("Skipta út fastanúmeri"))
            skipta = a;
    // The entry is found by its text, so a changed caption stops the test here instead of passing
    // a null action to actionGeometry.
    ASSERT_NE(skipta, nullptr);

    korvall::test::WhenModal<frmBrFnum> glugginn([&](frmBrFnum &w) {
        EXPECT_EQ(w.windowTitle(), "Breyta fastanúmeri");
        korvall::test::expectNothingCut(&w);
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtGfnum"))->text(), "2301403");
        auto *astaeda = w.findChild<QListWidget *>(QStringLiteral("lstAstaeda"));
        ASSERT_NE(astaeda->currentItem(), nullptr);
        EXPECT_EQ(astaeda->currentItem()->text(), "Breytt skipting");
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtSkyring"))->text(), "Skilinn frá íbúðarhúsi 2301401");
        auto *nytt = w.findChild<QLineEdit *>(QStringLiteral("txtNfnum"));
        auto *stadfesta = w.findChild<QPushButton *>(QStringLiteral("butStadfesta"));
        // The house's number is taken.
        korvall::test::typeText(nytt, QStringLiteral("2301401"));
        QTest::mouseClick(stadfesta, Qt::LeftButton);
        EXPECT_EQ(boxes->texts(), QStringList{"Fastanúmer 2301401 er þegar til!"});
        // The refusal leaves the window open with the old number in the field. Without the
        // selection the new digits would be added to seven that already fill it.
        nytt->selectAll();
        korvall::test::typeText(nytt, QStringLiteral("2301405"));
        QTest::mouseClick(stadfesta, Qt::LeftButton);
    });
    QTest::mouseClick(valmynd, Qt::LeftButton, {}, valmynd->actionGeometry(skipta).center());
    settle();
    // Without this count the test could pass over a window that never opened, as the handler's
    // checks would not have run.
    EXPECT_EQ(glugginn.shown(), 1);
    // The reason is sent as its row in the list: "Breytt skipting" is row 3, counted from 0, hence
    // 03. The reason is read once, both attempts carry the same explanation, and the single 249
    // shows that the refused attempt did not reload the ownership parts.
    EXPECT_EQ(sent({392, 391, 249}),
              (QStringList{"392\t40\t2301403;", "391\t40\t200102;2301403;2301401;03;Skilinn frá íbúðarhúsi 2301401;",
                           "391\t40\t200102;2301403;2301405;03;Skilinn frá íbúðarhúsi 2301401;",
                           "249\t40\t200102;02;"}));
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
}

TEST_F(PropertyNumberDemo, TheGaragesPropertiesWindowShowsTheAllocatedNumbers)
{
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    server.clearLog();
    QString texti;
    // The preview opens from inside the properties window's handler, so its own handler is set up
    // first. The text is copied out here because the checks run after the window has closed.
    korvall::test::WhenModal<frmPrentun> forskodun([&](frmPrentun &w) {
        texti = w.texti();
        korvall::test::expectNothingCut(&w);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilBaka")), Qt::LeftButton);
    });
    korvall::test::WhenModal<frmFasteignir> fasteignir([&](frmFasteignir &w) {
        // Every property of the garage's part, not only the new ones.
        boxes->answer(7);
        // The preview is opened and closed within this click; only then does reject() close the
        // properties window beneath it.
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdvottord")), Qt::LeftButton);
        w.reject();
    });
    QTest::mouseClick(tafla->buttVott(), Qt::LeftButton);
    settle();
    ASSERT_EQ(fasteignir.shown(), 1);
    ASSERT_EQ(forskodun.shown(), 1);
    const QStringList linur = texti.split(QLatin1Char('\n'));
    EXPECT_TRUE(linur.contains("Landeignanúmer: L200102"));
    EXPECT_TRUE(linur.contains("https://hvelvang.example/umsoknir/ny-fasteign"));
    // The pattern allows any number of padding spaces after the number and at the end of the line,
    // so column widths may change.
    const qsizetype bilskur = linur.indexOf(QRegularExpression(QStringLiteral("^F2301403 +020001  Lyngvíkurvegur 14 *$")));
    // A missing row gives -1, and the check below would then compare the first two lines of the
    // text.
    ASSERT_GE(bilskur, 0) << texti.toStdString();
    EXPECT_EQ(linur.mid(bilskur + 1, 2),
              (QStringList{"\tUppruni   Merking Staðfang", "\t2301401  010001  Lyngvíkurvegur 14"}));
    // Other properties may be asked for too, so the garage's request only has to be among those
    // sent.
    EXPECT_TRUE(sent({885}).contains("885\t0\t2301403;"));
}

} // namespace
