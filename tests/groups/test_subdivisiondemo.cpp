// A subdivision on the demo register, as a new user walks it from the login: a search
// for 300100, "Breyta landeign" on the parcel menu of its row, "Stofna landeignir úr
// þessari" on the parcel form, two new rows named in the name dialog, "&Staðfesta"
// with its summary, and "Til baka".
#include "../delivery/deliveryroadwalk.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "groupdemowalk.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "parcelformwalk.h"
#include "parcelmergerfixture.h"
#include "sharedstate.h"
#include "whenmodal.h"

#include "doors.h"
#include "dud.h"
#include "frmadg.h"
#include "frmafgresk.h"
#include "frmafhenda.h"
#include "frmeydastofnhl.h"
#include "frmflokkar.h"
#include "frmheiti2.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmsamruni.h"
#include "frmvland2.h"
#include "frmstofn2.h"
#include "frmstofnalodir2.h"
#include "frmsenda.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "nothingcut.h"
#include "subwindow.h"
#include "typing.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <optional>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

std::string demoLines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

class SubdivisionDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        korvall::test::setShared(gMalsnr, 0);
    }
    void TearDown() override
    {
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        korvall::test::setShared(gMalsnr, 0);
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

// What the event loop does between two of the user's actions, the layout's pass
// among it.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

using korvall::test::nameRow;
using korvall::test::typeCell;

QWidget *focused(QWidget *fallback)
{
    return korvall::test::focusedOr(fallback);
}

} // namespace

// Also makes docs/subdivision.png: run under Xvfb with the variable set to the file to
// write, e.g. (one command line)
//   KORVALL_SUBDIVISION_SCREENSHOT=$PWD/docs/subdivision.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1280x800x24' build/tests/groups/tests_groups
//   --gtest_filter=SubdivisionDemo.*
TEST_F(SubdivisionDemo, SubdivisionDemoCreatesTwoParcelsFromAConfirmedParcel)
{
    frmStofn2 *form = nullptr;
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Subdividing a parcel");
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, road.input(0), form));
    EXPECT_EQ(form->windowTitle(), "Breyta landeign L300100");
    EXPECT_EQ(form->findChild<korvall::MaskedEdit *>(QStringLiteral("txtSvfnb"))->displayedText(), "9100-02");
    EXPECT_TRUE(road.says(QStringLiteral("\"&Staðfesta\" creates L300101 and L300102")));

    // "Stofna landeignir úr þessari": two rows, named, confirmed, and back.
    server.clearLog();
    boxes->clear();
    QString caption, firstName, secondName, area;
    QStringList created;
    bool summaryOffered = false;
    korvall::test::WhenModal<FrmStofnaLodir2> user([&](FrmStofnaLodir2 &w) {
        caption = w.windowTitle();
        auto *g = w.findChild<korvall::SpreadGrid *>(QStringLiteral("sprLodir"));
        typeCell(g, 3, 2, QStringLiteral("9100-02"));
        nameRow(g, 2, QStringLiteral("5"), &firstName);
        typeCell(g, 7, 2, QStringLiteral("600"));
        typeCell(g, 9, 2, QStringLiteral("30101"));
        QApplication::setActiveWindow(&w);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(13, 2);
        QTest::keyClick(focused(g), Qt::Key_Tab);
        QApplication::processEvents();
        nameRow(g, 3, QStringLiteral("7"), &secondName);
        typeCell(g, 7, 3, QStringLiteral("450"));
        typeCell(g, 9, 3, QStringLiteral("30102"));
        area = w.findChild<QLabel *>(QStringLiteral("lblStaerd"))->text();
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
        for (int r = 2; r <= 3; ++r)
            created << g->text(1, r) + '|' + g->text(2, r) + '|' + g->value(4, r);
        w.activateWindow();
        QApplication::processEvents();
        summaryOffered = w.findChild<QPushButton *>(QStringLiteral("cmdPrenta"))->isVisible();
        korvall::test::expectNothingCut(&w);
        const QString shot = qEnvironmentVariable("KORVALL_SUBDIVISION_SCREENSHOT");
        if (!shot.isEmpty()) {
            QTest::qWait(200);
            EXPECT_TRUE(w.grab().save(shot));
        }
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
    });
    auto *stofna = form->findChild<QPushButton *>(QStringLiteral("cmdStofnaLodir"));
    ASSERT_NE(stofna, nullptr);
    QTest::mouseClick(stofna, Qt::LeftButton);

    ASSERT_EQ(user.shown(), 1);
    EXPECT_EQ(caption, "Stofna landeignir úr landeign nr L300100");
    EXPECT_EQ(firstName, "Lyngbrekka|");
    EXPECT_EQ(secondName, "Lyngbrekka|7") << "the row above's number and 2";
    EXPECT_EQ(area, "450 m²");
    EXPECT_EQ(demoLines(created), demoLines({"L300101|5300101|Lyngbrekka 5 ", "L300102|5300102|Lyngbrekka 7 "}));
    EXPECT_TRUE(summaryOffered);
    QStringList titles;
    for (const auto &b : boxes->shown())
        titles << b.title + '|' + b.text;
    EXPECT_TRUE(titles.join('\n').contains("Yfirlit yfir stofnaðar landeignir")) << demoLines(titles);
    EXPECT_FALSE(titles.join('\n').contains("Byggðarnúmer")) << demoLines(titles);
    // Back on the parcel form, the origin is confirmed with its remaining area, its
    // location key recorded, and the form closes.
    EXPECT_EQ(demoLines(server.requestLines({118, 862, 637, 638, 413, 844, 733, 848, 854, 843, 836})),
              demoLines({"118\t1\t300100;", "862\t0\t300100;", "637\t1\t9100;02;30101;2001;300100;310;5140;",
                     "638\t1\t300101;9100;02;30101;15;Íbúðarhúsalóð;L;1;600,00;m²;310;2001;Lyngbrekka;5;;1;;;;;;;;51;;"
                     "Lyngbrekka;;",
                     "836\t40\t;;5300101;300101;51;5;;;;;;;",
                     "637\t1\t9100;02;30102;2001;300100;310;5140;",
                     "638\t1\t300102;9100;02;30102;15;Íbúðarhúsalóð;L;1;450,00;m²;310;2001;Lyngbrekka;7;;1;;;;;;;;51;;"
                     "Lyngbrekka;;",
                     "836\t40\t;;5300102;300102;51;7;;;;;;;",
                     "844\t1\t5140;300100;0;",
                     "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                     "L300101,L300102;RAU;5140;",
                     "638\t1\t300100;9100;02;30100;15;Íbúðarhúsalóð;L;0;450;m²;;2001;Lyngbrekka;3;;1;;5300100;1;9;;;"
                     "0,3500;51;;Lyngbrekka;;",
                     "848\t1\t5140;", "854\t40\t300100;",
                     "836\t40\t;;5300100;300100;51;3;;Lyngbrekka;Lyngbrekku;Lyngbrekku;Lyngbrekku;;"}));
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
    EXPECT_TRUE(road.says(QStringLiteral("confirms L300100 and closes (\"Færsla uppfærð\")")));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtFFlmal"))->text(), "450")
        << "the origin keeps 1500 m² less 1050";
}

// The hint above the grid ("Ýtið á ? til að fá lista yfir …") comes and goes as the
// user moves between columns; the grid stays where it is, so a click aimed at a cell
// before the hint showed lands on that cell and not on the row above.
TEST_F(SubdivisionDemo, TheHintAboveTheGridLeavesTheRowsWhereTheUserAimed)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("300100"), form));
    server.clearLog();
    boxes->clear();
    QString firstName, secondName, hintShown;
    QStringList areas;
    korvall::test::WhenModal<FrmStofnaLodir2> user([&](FrmStofnaLodir2 &w) {
        auto *g = w.findChild<korvall::SpreadGrid *>(QStringLiteral("sprLodir"));
        auto *hint = w.findChild<QLabel *>(QStringLiteral("lblnotkun"));
        typeCell(g, 3, 2, QStringLiteral("9100-02"));
        nameRow(g, 2, QStringLiteral("5"), &firstName);
        typeCell(g, 7, 2, QStringLiteral("600"));
        typeCell(g, 9, 2, QStringLiteral("30101"));
        QApplication::setActiveWindow(&w);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(13, 2);
        QTest::keyClick(focused(g), Qt::Key_Tab);
        QApplication::processEvents();
        nameRow(g, 3, QStringLiteral("7"), &secondName);
        typeCell(g, 9, 3, QStringLiteral("30102"));
        settle();
        EXPECT_FALSE(hint->isVisible());
        // Where the user sees row 3's area, before the hint shows.
        const QPoint aim = g->viewport()->mapTo(&w, g->cellRect(7, 3).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 3).center());
        settle();
        hintShown = hint->isVisible() ? hint->text() : QString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(&w, aim));
        for (QChar ch : QStringLiteral("450"))
            QTest::keyClick(focused(g), ch.toLatin1());
        QTest::keyClick(focused(g), Qt::Key_Return);
        QApplication::processEvents();
        areas << g->text(7, 2) << g->text(7, 3);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
    });
    auto *stofna = form->findChild<QPushButton *>(QStringLiteral("cmdStofnaLodir"));
    ASSERT_NE(stofna, nullptr);
    QTest::mouseClick(stofna, Qt::LeftButton);

    ASSERT_EQ(user.shown(), 1);
    EXPECT_EQ(hintShown, "Ýtið á ? til að fá lista yfir notkunarkóða");
    EXPECT_EQ(areas, (QStringList{"600,00", "450,00"}));
    // The two new parcels; the origin's own save follows when the form confirms it.
    QStringList created = server.requestLines({638});
    created.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("638\t1\t300100;")); });
    ASSERT_EQ(created.size(), 2) << demoLines(created);
    EXPECT_TRUE(created[0].contains(";600,00;m²;")) << demoLines(created);
    EXPECT_TRUE(created[1].contains(";450,00;m²;")) << demoLines(created);
}

namespace {

// A subdivision and then a merger in one program run: a case is the operation's that
// opened it, so the merger after the subdivision behaves as it does alone.
class SubdivisionThenMergerDemo : public SubdivisionDemo
{
protected:
    void TearDown() override
    {
        frmSamruni::unloadWindow();
        SubdivisionDemo::TearDown();
    }

    // The README's subdivision of L300100: two rows, "&Staðfesta" and "Til baka".
    void subdivide()
    {
        ASSERT_NO_FATAL_FAILURE(korvall::test::walkSubdivision(*dud));
        ASSERT_EQ(server.requestLines({844}), QStringList{"844\t1\t5140;300100;0;"});
        ASSERT_EQ(frmStofn2::loaded(), nullptr) << "the origin is confirmed and its form closes";
    }

    // The README's merger of L310300 and L310301, confirmed when the kept parcel's form
    // comes to the front. What the confirmation showed: the boxes' titles and texts.
    QStringList merge()
    {
        const QString failed = korvall::test::walkMerger(*dud, [this] {
            server.clearLog();
            boxes->clear();
        });
        if (!failed.isEmpty())
            return {failed};
        QStringList shown;
        for (const auto &b : boxes->shown())
            shown << b.title + '|' + b.text;
        return shown;
    }
};

} // namespace

// The README's roads in the README's order: the merger after the subdivision opens a
// case of its own (796) and records the merger in it (845), as in a fresh run
// (ParcelMergerDemo.ParcelMergerDemoConfirmsTheKeptParcel): the summary's preview the
// only window, "Færsla uppfærð", the form closed.
TEST_F(SubdivisionThenMergerDemo, AMergerAfterASubdivisionOpensItsOwnCase)
{
    ASSERT_NO_FATAL_FAILURE(subdivide());
    EXPECT_EQ(gMalsnr, 0) << "the subdivision's case ends with it";

    const QStringList shown = merge();
    EXPECT_EQ(demoLines(server.requestLines({796, 784, 733, 805, 804, 503, 845})),
              demoLines({"796\t1\t13;Sameina landeignir við L310300;", "784\t0\t310300;310300;2001; ;0;5150;",
                         "784\t0\t310301;310300;2001; ;8200;5150;",
                         "733\t0\t310300;2001;;2001;638;BSL;Sameining lóða 310300,310301;RAU;5150;",
                         "805\t1\t310300;9100;02;L0300;15;Íbúðarhúsalóð;L;0;1350;m²;310;2001;Lyngbrekka;6;;1;;"
                         "5310300;1;9;;;0,3500;51;;Lyngbrekka;;",
                         "804\t0\t", "845\t1\t5150;8200;310300;"}));
    EXPECT_EQ(shown, QStringList{"Skýrslur|"}) << "the summary's preview, nothing else";
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
    EXPECT_EQ(gMalsnr, 0) << "the merger's case ends with it";
}

namespace {

// One run of the demo, as one user walks the README: each action that leaves run state
// behind (the operation code, the case number, the acting user's rights, a delivery
// gone through), followed by an action that reads it.
class RunStateDemo : public SubdivisionThenMergerDemo
{
protected:
    void TearDown() override
    {
        frmAfgrESK::unloadWindow();
        frmVilla::unloadWindow();
        frmSenda::unloadWindow();
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        frmFlokkar::unloadWindow();
        SubdivisionThenMergerDemo::TearDown();
    }

    // The search window cleared, the land number typed, its row, "&Matshlutar" and
    // "&Vinnugrunnur".
    void openWorkingHub(const QString &landnr, bool linked = false)
    {
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        ASSERT_NE(leit, nullptr);
        leit->txtPLandnr()->setFocus();
        leit->txtPLandnr()->selectAll();
        QTest::keyClick(leit->txtPLandnr(), Qt::Key_Delete);
        korvall::test::typeText(leit->txtPLandnr(), landnr);
        QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
        ASSERT_NE(frmVLand::loaded(), nullptr);
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        if (linked)
            boxes->answer(1); // the linked parcel is taken along
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        ASSERT_EQ(frmVMhl::loaded()->landnr(), landnr);
    }

    // Shift+Alt and a right click on the user panel; the name and number of the
    // commissioner road's registrar, or with `back` the demo user's.
    void switchActingUser(bool back = false)
    {
        const korvall::test::DemoRoad road = korvall::test::demoRoad("Delivering to the district commissioner");
        const int first = back ? 2 : 0;
        ASSERT_NO_FATAL_FAILURE(korvall::test::switchActingUser(*dud, road.input(first), road.input(first + 1)));
        ASSERT_EQ(Notandarettindi.AFHENDA_SYSLARA, back ? 0 : -1);
    }

    // The owners tab of L200102's link records: its rows, and what copying the house's
    // owners onto the garage sends and says.
    QStringList ownersOfTheHouseAndGarage()
    {
        [&] { ASSERT_NO_FATAL_FAILURE(openWorkingHub(QStringLiteral("200102"), true)); }();
        if (!frmVMhl::loaded())
            return {"no hub"};
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        frmTengi *w = frmTengi::existing();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return {"no link records"};
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
        auto *g = w->findChild<korvall::SpreadGrid *>(QStringLiteral("FastSpread"));
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r)
            out << g->text(1, r).trimmed() + '|' + g->text(2, r).trimmed();
        server.clearLog();
        boxes->clear();
        boxes->answer(6);
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(1, 1).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(2, 4).center());
        out << server.requestLines({632}) << boxes->texts() << korvall::statusLineText();
        korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return out;
    }

    // The error check of L320100 classified ESK, and "&Staðfesta til sýslumanns" with
    // the declaration in progress marked processed and no printout.
    void deliverToTheCommissioner()
    {
        ASSERT_NO_FATAL_FAILURE(openWorkingHub(korvall::test::demoRoad("The error check").input(0)));
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        ASSERT_NE(frmTengi::existing(), nullptr);
        korvall::test::WhenModal<frmFlokkar> picker([&](frmFlokkar &p) {
            QTreeWidget *tree = p.Flokkview();
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->text(0) == QStringLiteral("ESK:Eignaskiptayfirlýsing")) {
                    if ((*it)->parent())
                        tree->expandItem((*it)->parent());
                    tree->scrollToItem(*it);
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
                    break;
                }
            // Clicked as the user clicks it: the picker's own press, whose 611 is an action of
            // its own, not the error check's.
            QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QTest::mouseClick(frmTengi::existing()->findChild<QPushButton *>(QStringLiteral("butStadfesting")),
                          Qt::LeftButton);
        ASSERT_EQ(picker.shown(), 1);
        ASSERT_NE(frmVilla::loaded(), nullptr);
        korvall::test::WhenModal<frmAfgrESK> esk([&](frmAfgrESK &w) {
            if (QTreeWidgetItem *selected = w.LstEsk()->currentItem())
                selected->setCheckState(0, Qt::Checked);
            QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
            QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
        });
        korvall::test::WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
            boxes->answer(7); // no printout
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
        });
        server.clearLog();
        QTest::mouseClick(frmVilla::loaded()->butBod(5), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        ASSERT_EQ(server.requestLines({642}).size(), 1);
        ASSERT_EQ(gGagnagrunnur, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // L320100 taken again and its work sent on to user 2046: what the window showed,
    // what went and what was said.
    QStringList sendOn()
    {
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        [&] { ASSERT_NO_FATAL_FAILURE(openWorkingHub(korvall::test::demoRoad("The error check").input(0))); }();
        if (!frmVMhl::loaded() || !frmVMhl::loaded()->butSenda(0)->isVisible())
            return {"no send-on"};
        QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
        frmSenda *w = frmSenda::loaded();
        if (!w)
            return {"no send-on window"};
        QStringList out{w->txtIUppruni()->text(), w->txtPNafnUpp()->text(), w->fpAth()->toPlainText()};
        QTest::mouseClick(w->butLNot(), Qt::LeftButton);
        korvall::test::doubleClickRow(w->lstNot(), 1);
        server.clearLog();
        boxes->clear();
        QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
        out << server.requestLines({507, 109}) << boxes->texts() << QString::number(gGagnagrunnur);
        return out;
    }
};

} // namespace

TEST_F(RunStateDemo, EachActionBehavesAsAloneAfterTheActionsBeforeIt)
{
    // The subdivision, then the merger: the merger's own case (as in
    // SubdivisionThenMergerDemo above and ParcelMergerDemo alone).
    gAdgangsnr = 2001; // the login's user, as the login leaves it
    ASSERT_NO_FATAL_FAILURE(subdivide());
    const QStringList merged = merge();
    EXPECT_EQ(server.requestLines({796}), QStringList{"796\t1\t13;Sameina landeignir við L310300;"});
    EXPECT_EQ(merged, QStringList{"Skýrslur|"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(gMalsnr, 0);

    // The deletion of L300102, then L300100's form from the list left with "Til baka"
    // (nothing typed: no question): the requests of a fresh run, and its row stays
    // (ParcelDeletionDemo).
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::eydaStofnadriLandeign(*dud));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmLeit::Birta();
    frmLeit::loaded()->txtPLandnr()->selectAll();
    QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("300100"), form));
    server.clearLog();
    boxes->clear();
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmStofn2::loaded(), nullptr);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(server.requestLines(), (QStringList{"114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;300100;",
                                                  "311\t40\t300100;", "346\t0\t0;300100;%;2;"}));
    QStringList rows;
    for (int r = 1; r <= frmVLand::loaded()->sprLand()->maxRows(); ++r)
        rows << frmVLand::loaded()->sprLand()->text(4, r);
    EXPECT_TRUE(rows.contains("L300100")) << rows.join('|').toStdString();

    // The acting-user switch to the registrar and back, then the owners of L200102:
    // the demo user's own rights again, and the rows and the owners' copy as the
    // login's user sees and sends them (LinkRecordOwnersDemo alone).
    const QStringList asLoggedIn = korvall::test::rightsHeld();
    ASSERT_NO_FATAL_FAILURE(switchActingUser());
    ASSERT_NO_FATAL_FAILURE(switchActingUser(true));
    EXPECT_EQ(korvall::test::rightsHeld(), asLoggedIn) << korvall::test::rightsHeld().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(gNotandanr, 2001);
    const QStringList owners = ownersOfTheHouseAndGarage();
    EXPECT_EQ(owners.mid(owners.size() - 3),
              (QStringList{"632\t0\t2301401;2301402;", "Afrita eigendur frá 2301401 yfir á eignina 2301402",
                           "eigendur afritaðir"}));
    EXPECT_TRUE(owners.contains("270282-3319|Gunnar Ólafsson") && owners.contains("120375-4409|Anna Pálsdóttir"))
        << owners.join('\n').toStdString();

    // The delivery to the commissioner as the registrar, then, back as the demo user,
    // the send-on of the same parcel: the origin, the comment, the send and its
    // message as SendOnDemo alone.
    ASSERT_NO_FATAL_FAILURE(switchActingUser());
    ASSERT_NO_FATAL_FAILURE(deliverToTheCommissioner());
    ASSERT_NO_FATAL_FAILURE(switchActingUser(true));
    EXPECT_EQ(sendOn(), (QStringList{"2045", "Gróa Mælingadóttir", "Viðbygging við einbýlishús; bílskúr stækkaður",
                                     "507\t0\t2001;320100;2046;Viðbygging við einbýlishús  bílskúr stækkaður;",
                                     "109\t0\t0", "Búið að flytja gögn", "0"}));
}
