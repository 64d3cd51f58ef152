// The valuation-part hub on the demo register, as the README's demo section walks a
// new user through it: from the list's "&Matshlutar" to the parts of L200102, the
// take with its linked parcel, a division number, the release through the group
// window and "Til &baka"; and the hub reloaded by a part's window, after which nothing
// the user presses writes a division number nobody typed.
#include "demoroads.h"
#include "demoscenarios.h"
#include "searchfixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "colors.h"
#include "frmleit.h"
#include "frmsbygg.h"
#include "frmsmhl.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using korvall::SpreadGrid;
using korvall::test::SearchTest;

namespace {

class HubDemo : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        saved = korvall::worklists::doors();
        savedValuation = korvall::valuation::doors();
        korvall::worklists::registerDoors();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        road = korvall::test::demoRoad("The valuation-part hub");
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        korvall::test::typeText(leit->txtPLandnr(), road.input(0));
        korvall::test::pressEnter(leit->txtPLandnr());
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    }
    void TearDown() override
    {
        frmSMhl::unloadWindow();
        frmSBygg::unloadWindow();
        frmVMhl::unloadWindow();
        korvall::worklists::doors() = saved;
        korvall::valuation::doors() = savedValuation;
        SearchTest::TearDown();
    }
    QPushButton *button(const char *name) const
    {
        return frmVMhl::loaded()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QMdiSubWindow *hubFrame() const
    {
        return qobject_cast<QMdiSubWindow *>(frmVMhl::loaded()->parentWidget());
    }
    // The hub brought to the front, as a click on its frame does.
    void toHub()
    {
        QApplication::processEvents();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        mdi->setActiveSubWindow(hubFrame());
        QApplication::processEvents();
    }
    void clickCell(int col, int row)
    {
        SpreadGrid *grid = frmVMhl::loaded()->sprVMhl();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
        QApplication::processEvents();
    }
    // "&Matshlutar" from the list, then the take ("&Vinnugrunnur", the linked parcel
    // along).
    void takeParcel()
    {
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        boxes->answer(1);
        QTest::mouseClick(button("butVinnug"), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        ASSERT_TRUE(button("butHenda")->isVisible());
        boxes->clear();
    }
    // The windows the hub's buttons opened, closed by their close boxes.
    void closeOtherWindows()
    {
        for (QMdiSubWindow *sub : mdi->subWindowList())
            if (sub->widget() != frmVMhl::loaded() && sub->widget() != frmVLand::loaded())
                sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The rows of the hub shown as saved (blue) or as changed (red).
    static QList<int> markedRows()
    {
        const QColor blue = korvall::standardColor(1), red = korvall::standardColor(12);
        SpreadGrid *grid = frmVMhl::loaded()->sprVMhl();
        QList<int> out;
        for (int r = 1; r <= grid->maxRows(); ++r)
            for (int c = 1; c <= grid->maxCols(); ++c)
                if (grid->foreColor(c, r) == blue || grid->foreColor(c, r) == red) {
                    out << r;
                    break;
                }
        return out;
    }

    korvall::test::DemoRoad road;
    korvall::worklists::WorklistsDoors saved;
    korvall::valuation::ValuationDoors savedValuation;
};

TEST_F(HubDemo, ANewUserTakesChangesReleasesAndLeaves)
{
    server.clearLog();
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    SpreadGrid *grid = hub->sprVMhl();
    EXPECT_EQ(SearchTest::rows(grid, {1, 5}), (QStringList{"00|", "01|M", "02|M", "03|P", "04|O", "05|R", "|"}));
    // The buttons the road names, as the list and the hub show them; the parts' other
    // windows and the settlements are the hub's own buttons too.
    EXPECT_TRUE(road.quotes(frmVLand::loaded()->Command1()->text().remove(u'&')));
    for (const char *named : {"butVinnug", "butHenda", "butTilbaka", "butSkra", "butBreyta", "butEtengi", "Command1"})
        EXPECT_TRUE(road.quotes(button(named)->text().remove(u'&'))) << named;

    server.clearLog();
    boxes->answer(1); // the linked parcel L200101 is taken along
    QTest::mouseClick(button("butVinnug"), Qt::LeftButton);
    const QStringList take = server.requestLines();
    EXPECT_TRUE(take.contains("107\t0\t2001;200102;")) << take.join('\n').toStdString();
    EXPECT_TRUE(take.contains("107\t0\t2001;200101;"));
    EXPECT_TRUE(take.contains("741\t0\t200102;200101;2001;0;"));
    EXPECT_TRUE(button("butHenda")->isVisible());
    EXPECT_EQ(gGagnagrunnur, 1);

    // The house's division number, 10 → 12, saved when the cursor leaves its row.
    server.clearLog();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (QMdiSubWindow *sub : mdi->subWindowList())
        if (sub->widget() == hub)
            mdi->setActiveSubWindow(sub);
    grid->setFocus();
    grid->setActiveCell(10, 2);
    QApplication::processEvents();
    // Typed over and left with the arrow key at once, as users do.
    for (char c : {'1', '2'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(server.requestLines(),
              QStringList{"611\t0\tUpdate tmat:mhl set skm3 = 12 where landnr= 200102 and mhlnr = '01'"});

    // The release: 200102's link in group 3105 is undone in the group window first.
    server.clearLog();
    boxes->answer(6); // "Hætta við breytingar á lóðinni (L200102)"
    korvall::test::WhenModalShows group("frmHopur", [&](QWidget &w) {
        auto *list = w.findChild<QTreeWidget *>(QStringLiteral("lstvHopur"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->topLevelItem(0)->setSelected(true); // the link, the group's one row
        QTest::mouseRelease(list->viewport(), Qt::LeftButton);
        boxes->answer(6); // "Aftengja matseiningu 010101 ..."
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTakaAftur")), Qt::LeftButton);
        boxes->answer(1); // the linked parcel L200101 is released along
    });
    QTest::mouseClick(button("butHenda"), Qt::LeftButton);
    EXPECT_EQ(group.shown(), 1);
    // The hub reloads in register view (114, 660) once the release is committed.
    EXPECT_EQ(server.requestLines(),
              (QStringList{"114\t0\t2001;KORVALL;FELLAURHOP;L;200102;", "720\t0\t200102;0;",
                           "727\t0\t2001;2301601;010101;1;", "720\t0\t200102;1;", "712\t0\t200102;2001;1;",
                           "740\t0\t200102;1;", "720\t0\t200102;1;", "803\t0\t", "580\t0\t200102;2001;1;",
                           "311\t40\t200101;", "580\t0\t200101;2001;1;", "502\t0\t",
                           // The hub's reload in the register's view reads the register.
                           "109\t0\t0", "114\t0\t2001;KORVALL;BREYTA_MANNVIRKI;L;200102;", "660\t40\t0;200102;",
                           "109\t0\t0"}));
    EXPECT_EQ(boxes->count(), 4) << boxes->texts().join("\n--\n").toStdString();
    // The release's first question, as the road quotes it (the program ends it with a
    // blank, which does not show).
    const QString question = QStringLiteral("Hætta við breytingar á lóðinni (L200102)");
    EXPECT_TRUE(boxes->texts().contains(question + u' ')) << boxes->texts().join("\n--\n").toStdString();
    EXPECT_TRUE(road.quotes(question));
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_TRUE(button("butVinnug")->isVisible() && button("butVinnug")->isEnabled());
    EXPECT_FALSE(button("butHenda")->isVisible());

    // "Til &baka": the hub closes and the list shows the parcel again.
    server.clearLog();
    QTest::mouseClick(button("butTilbaka"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(server.requestLines().value(0), "645\t40\t200102;200102;");


}

// The release ends the hub's own case, pressed in the hub: the case the take reads from
// the parcel's state record is the hub's, another road makes another case current
// before "&Hætta við skráningu",
// and the release's log (733), the case's close (846) and its cancellation (797) carry
// the hub's case, not the current one.
TEST_F(HubDemo, TheReleasePressedInTheHubEndsTheHubsOwnCase)
{
    // The parcel's state record names its case, ahead of the demo's own answers; the
    // case's close and cancellation are taken.
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error,
                                                 QStringLiteral("when 311 \"200102;\"\n  reply A;ESK;;;0;;2102;\n"
                                                                "when 846 prefix \"2102;\"\n"
                                                                "when 797 prefix \"2102;\"\n")))
        << error.toStdString();
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    boxes->answer(1); // the linked parcel L200101 is taken along
    QTest::mouseClick(button("butVinnug"), Qt::LeftButton);
    ASSERT_TRUE(server.requestLines().contains("741\t0\t200102;200101;2001;2102;"))
        << server.requestLines().join('\n').toStdString();
    ASSERT_TRUE(button("butHenda")->isVisible());

    // Another road makes another case current.
    korvall::test::setShared(gMalsnr, 4822);
    server.clearLog();
    boxes->answer(6); // "Hætta við breytingar á lóðinni (L200102)"
    korvall::test::WhenModalShows group("frmHopur", [&](QWidget &w) {
        auto *list = w.findChild<QTreeWidget *>(QStringLiteral("lstvHopur"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->topLevelItem(0)->setSelected(true);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton);
        boxes->answer(6); // "Aftengja matseiningu 010101 ..."
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTakaAftur")), Qt::LeftButton);
        boxes->answer(1); // the linked parcel L200101 is released along
    });
    QTest::mouseClick(button("butHenda"), Qt::LeftButton);
    const QStringList sent = server.requestLines({733, 846, 797});
    EXPECT_FALSE(sent.filter("846").isEmpty()) << server.requestLines().join('\n').toStdString();
    EXPECT_FALSE(sent.filter("797").isEmpty()) << server.requestLines().join('\n').toStdString();
    for (const QString &l : sent) {
        const bool hubs = l.startsWith("733") ? l.contains("(2102)") : l.section('\t', 2).startsWith("2102;");
        EXPECT_TRUE(hubs) << "not the hub's case: " << l.toStdString();
    }
    EXPECT_FALSE(button("butHenda")->isVisible());
}

// The part's base record ("S&tofn") changed and left unsaved keeps the shared field
// mark of the open window as it closes and reloads the hub. Back in the hub's grid,
// whatever the user does next (another row, each button, a double click, every road
// out) sends no division number: nobody typed one. Nor does any row look saved or
// changed.
TEST_F(HubDemo, AReloadByAPartsWindowMarksNoRowChanged)
{
    korvall::valuation::registerDoors();
    const auto press = [this](const char *name) {
        return [this, name] {
            QPushButton *b = button(name);
            ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
        };
    };
    struct Act
    {
        const char *name;
        std::function<void()> act;
        bool leaves; // the hub closes
    };
    const Act acts[] = {
        {"another row", [this] { clickCell(1, 3); }, false},
        {"a double click on the row",
         [this] {
             SpreadGrid *grid = frmVMhl::loaded()->sprVMhl();
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
             QApplication::processEvents();
         },
         false},
        {"butSkra", press("butSkra"), false},
        {"butBreyta", press("butBreyta"), false},
        {"butMUppgj", press("butMUppgj"), false},
        {"butVelja", press("butVelja"), false},
        {"butEtengi", press("butEtengi"), false},
        {"Command1", press("Command1"), false},
        {"butSMat", press("butSMat"), false},
        {"butStofnhl", press("butStofnhl"), false},
        {"butSaman", press("butSaman"), false},
        {"butTilbaka", press("butTilbaka"), true},
        {"the close box", [this] { hubFrame()->close(); }, true},
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, true},
    };
    for (const Act &a : acts) {
        SCOPED_TRACE(a.name);
        if (!frmVMhl::loaded()) {
            ASSERT_NO_FATAL_FAILURE(takeParcel());
        }
        // Part 01's base record, a field typed in, "Til baka" and "No" to saving it.
        ASSERT_NO_FATAL_FAILURE(toHub());
        clickCell(1, 2);
        QTest::mouseClick(button("butBreyta"), Qt::LeftButton);
        QApplication::processEvents();
        frmSMhl *part = frmSMhl::loaded();
        ASSERT_NE(part, nullptr);
        auto *skjal = part->findChild<QLineEdit *>(QStringLiteral("txtPSkjal"));
        skjal->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(skjal, '7');
        server.clearLog();
        boxes->answer(7);
        QTest::mouseClick(part->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmSMhl::loaded(), nullptr);
        ASSERT_TRUE(server.requestLines().contains("660\t40\t1;200102;")) << server.requestLines().join('\n').toStdString();

        // Back in the grid, on the same part.
        ASSERT_NO_FATAL_FAILURE(toHub());
        clickCell(1, 2);
        a.act();
        if (!a.leaves) {
            EXPECT_EQ(markedRows(), QList<int>());
        }
        closeOtherWindows();
        EXPECT_EQ(server.requestLines({611}), QStringList());
        EXPECT_EQ(frmVMhl::loaded() == nullptr, a.leaves);
        if (frmVMhl::loaded()) {
            EXPECT_EQ(markedRows(), QList<int>());
        }
        boxes->clear();
    }
}

// Makes docs/hub.png from the demo data: run under Xvfb with KORVALL_HUB_SCREENSHOT
// set to the file to write, e.g. (one command line)
//   KORVALL_HUB_SCREENSHOT=$PWD/docs/hub.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/worklists/tests_worklists
//   --gtest_filter=HubDemo.Screenshot
TEST_F(HubDemo, Screenshot)
{
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    boxes->answer(1);
    QTest::mouseClick(button("butVinnug"), Qt::LeftButton);
    frmVMhl *hub = frmVMhl::loaded();
    hub->sprVMhl()->setActiveCell(1, 2);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(hub);
    const QString shot = qEnvironmentVariable("KORVALL_HUB_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(hub->grab().save(shot));
}

} // namespace
