// The merger of two parcels on the demo register, as a new user walks it from the
// login: a search for 310300, "Breyta landeign" on the parcel menu of its row,
// "Sa&meina landeignir" on the parcel form, a new line by the Down key, "Velja fleiri"
// for L310301, L310300's box ticked to keep its number, and "&Staðfesta".
#include "demoroads.h"
#include "groupdemowalk.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "parcelformwalk.h"
#include "parcelmergerfixture.h"
#include "whenmodal.h"

#include "doors.h"
#include "dud.h"
#include "frmland.h"
#include "frmleit2.h"
#include "frmsamruni.h"
#include "frmskyrslur.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "rettindi.h"
#include "statusline.h"
#include "nothingcut.h"

#include <optional>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

class ParcelMergerDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void TearDown() override
    {
        search.reset();
        picker.reset();
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        gStofnHamur = 0;
        LinkTest::TearDown();
    }

    // "Velja fleiri": the search window finds 310301 and the list it shows picks it.
    void pickL310301()
    {
        search.emplace("frmLeit2", [](QWidget &w) {
            auto &leit = static_cast<frmLeit2 &>(w);
            korvall::test::typeText(leit.txtPLandnr(), korvall::test::demoRoad("Merging two parcels").input(1));
            QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
        });
        picker.emplace("frmVLand2", [](QWidget &w) {
            auto &p = static_cast<frmVLand2 &>(w);
            korvall::test::expectNothingCut(&p);
            p.sprLand()->setActiveCell(4, 1);
            QTest::mouseClick(p.Command1(), Qt::LeftButton);
        });
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    std::optional<samruni::WhenShown> search;
    std::optional<samruni::WhenShown> picker;
};

} // namespace

TEST_F(ParcelMergerDemo, ParcelMergerDemoMergesTwoParcelsKeepingOneNumber)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, korvall::test::demoRoad("Merging two parcels").input(0), form));
    EXPECT_EQ(form->windowTitle(), "Breyta landeign L310300");

    // The merger: row 1 is L310300; Down gives a new line, the picker fills it, the box
    // of row 1 keeps L310300's number.
    server.clearLog();
    boxes->clear();
    QString caption;
    QStringList before, after;
    pickL310301();
    auto texts = [](korvall::SpreadGrid *g) {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r)
            out << QStringList{g->text(2, r), g->text(3, r), g->text(4, r), g->text(5, r)}.join('|')
                    + (g->isChecked(1, r) ? "*" : "");
        return out;
    };
    korvall::test::WhenModal<frmSamruni> user([&](frmSamruni &w) {
        caption = w.windowTitle();
        korvall::SpreadGrid *g = w.sprSamruni();
        before = texts(g);
        korvall::test::expectNothingCut(&w);
        g->setFocus();
        g->setActiveCell(2, 1);
        QTest::keyClick(g, Qt::Key_Down);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdBaetaVid"), Qt::LeftButton);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 1).center());
        after = texts(g);
        // The picked parcel's number whole beside the first.
        korvall::test::expectNothingCut(&w);
        QTest::mouseClick(w.findChild<QPushButton *>("cmdStadfesta"), Qt::LeftButton);
    });
    auto *sameina = form->findChild<QPushButton *>(QStringLiteral("cmdSameina"));
    ASSERT_NE(sameina, nullptr);
    ASSERT_TRUE(sameina->isVisible());
    EXPECT_EQ(sameina->text(), "Sa&meina landeignir");
    QTest::mouseClick(sameina, Qt::LeftButton);

    ASSERT_EQ(user.shown(), 1);
    EXPECT_EQ(search->shown(), 1);
    EXPECT_EQ(picker->shown(), 1);
    EXPECT_EQ(caption, "Samruni landeigna");
    EXPECT_EQ(before, QStringList{"L310300|Lyngbrekka|900,00|m²"});
    EXPECT_EQ(after, (QStringList{"L310300|Lyngbrekka|900,00|m²*", "L310301|Lyngbrekka 8|450,00|m2"}));
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(server.requestLines({894, 462, 787, 788}),
              QStringList({"894\t40\t310300;", "462\t0\t310300;", "462\t0\t310301;", "787\t0\t1;14;310300#310301#;",
                           "788\t0\t"}));

    // The kept parcel opens in the parcel form, which finishes the merger.
    form = frmStofn2::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Samruni);
    EXPECT_TRUE(form->Halda);
    EXPECT_EQ(form->landnrLykill(), "310300");
    EXPECT_EQ(form->windowTitle(), "Breyta landeign L310300  (Samruni landeigna)");
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("cmdSameina"))->isVisible());
    const QList<QStringList> merged = korvall::groups::doors().SamrunaListi();
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged.at(1).at(5), "310301");
    // The kept parcel has no fee decision stored (390 finds none) and is no new parcel
    // (712): neither is a failure of the merger.
    EXPECT_EQ(korvall::statusLineText(), "");
}

// The form confirms the kept-number merger on its own when it comes to the front. What
// that confirmation refuses it shows once, not again at every answer; "Til baka"
// answered Yes asks once and leaves the form, without confirming on the way out.
TEST_F(ParcelMergerDemo, ParcelMergerDemoFormConfirmsOnceAndCanBeLeft)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, korvall::test::demoRoad("Merging two parcels").input(0), form));
    pickL310301();
    korvall::test::WhenModal<frmSamruni> user([](frmSamruni &w) { korvall::test::confirmMergerDialog(w); });
    // A box that keeps coming back would hold the test for ever: past a few, the form
    // is told its data is saved, which ends its confirming.
    QPointer<frmStofn2> watched;
    QTimer watchdog;
    watchdog.setInterval(5);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (boxes->count() > 6 && watched)
            watched->setProperty("BuidAdVista", true);
    });
    watchdog.start();

    server.clearLog();
    boxes->clear();
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdSameina")), Qt::LeftButton);
    ASSERT_EQ(user.shown(), 1);
    watched = frmStofn2::loaded();
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->windowTitle(), "Breyta landeign L310300  (Samruni landeigna)");

    // The window system hands the main window the activation back, box by box.
    for (int i = 0; i < 3 && watched; ++i) {
        QCoreApplication::processEvents();
        dud->activateWindow();
        (void)QTest::qWaitForWindowActive(dud.get());
    }
    const QStringList shown = boxes->texts();
    EXPECT_LE(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_LE(server.requestLines({109}).size(), 1);

    if (watched && frmStofn2::loaded() == watched) {
        boxes->clear();
        boxes->answer(6);
        QTest::mouseClick(watched->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
        EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the form is left";
    }
    watchdog.stop();
}

// The kept parcel lies in a settlement of Lyngvíkurbær (9100-02), so the form brought
// forward after the merger confirms it through to the end: the merger's steps and the
// record saved in one transaction, the summary shown, the case and location key
// recorded, and the form closes. No box refuses the parcel's settlement.
TEST_F(ParcelMergerDemo, ParcelMergerDemoConfirmsTheKeptParcel)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("310300"), form));
    pickL310301();
    korvall::test::WhenModal<frmSamruni> user([](frmSamruni &w) { korvall::test::confirmMergerDialog(w); });
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdSameina")), Qt::LeftButton);
    ASSERT_EQ(user.shown(), 1);
    QPointer<frmStofn2> kept = frmStofn2::loaded();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->findChild<korvall::MaskedEdit *>(QStringLiteral("txtSvfnb"))->displayedText(), "9100-02");
    EXPECT_EQ(kept->findChild<QLabel *>(QStringLiteral("labSveitarfelag"))->text(), "Lyngvíkurbær");

    // The user turns to the land-parcel list and back to the form, which brings it forward.
    server.clearLog();
    boxes->clear();
    auto *listFrame = qobject_cast<QMdiSubWindow *>(frmVLand::loaded()->parentWidget());
    auto *formFrame = qobject_cast<QMdiSubWindow *>(kept->parentWidget());
    ASSERT_TRUE(listFrame && formFrame);
    dud->mdiArea()->setActiveSubWindow(listFrame);
    dud->mdiArea()->setActiveSubWindow(formFrame);
    QCoreApplication::processEvents();

    QStringList shown;
    for (const auto &b : boxes->shown())
        shown << b.title + '|' + b.text;
    // One window only, the summary's preview: no refusal.
    EXPECT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_FALSE(shown.join('\n').contains("Byggðarnúmer")) << shown.join('\n').toStdString();
    const QStringList summary = korvall::test::pageTexts(frmskyrslur::instance()->VSskyrsla(), 0);
    EXPECT_TRUE(summary.contains("9100-02  Lyngvíkurbær")) << summary.join('\n').toStdString();
    EXPECT_EQ(server.requestLines({803, 796, 784, 722, 451, 685, 733, 805, 804, 503, 845, 836}),
              (QStringList{"803\t0\t", "796\t1\t13;Sameina landeignir við L310300;",
                           "784\t0\t310300;310300;2001; ;0;5150;", "722\t0\t310300;*;Staðfesta;",
                           "451\t1\t310300;310300;310;", "784\t0\t310301;310300;2001; ;8200;5150;",
                           "722\t0\t310301;*;Staðfesta;", "451\t1\t310300;310301;310;",
                           "685\t0\t310301;2001;99;Landeign sameinuð við 310300;-1;1;",
                           "733\t0\t310300;2001;;2001;638;BSL;Sameining lóða 310300,310301;RAU;5150;",
                           "805\t1\t310300;9100;02;L0300;15;Íbúðarhúsalóð;L;0;1350;m²;310;2001;Lyngbrekka;6;;1;;"
                           "5310300;1;9;;;0,3500;51;;Lyngbrekka;;",
                           "804\t0\t", "845\t1\t5150;8200;310300;",
                           "836\t40\t;;5310300;310300;51;6;;Lyngbrekka;Lyngbrekku;Lyngbrekku;Lyngbrekku;;"}));
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
    EXPECT_TRUE(korvall::test::demoRoad("Merging two parcels")
                    .says(QStringLiteral("the form confirms the merged parcel in settlement 9100-02, shows the "
                                         "merger's summary in the preview and closes (\"Færsla uppfærð\")")));
}

// The kept parcel's form switches the link to the working database to confirm the
// merger; when the form has closed, with no hub open, the link is on the register
// again: the list's next "&Skoða" on L310300 shows the register's line of it (287 on
// the register), not "Færsla aðeins til í vinnugrunni" from the working database.
TEST_F(ParcelMergerDemo, ParcelMergerDemoLeavesTheLinkOnTheRegisterForTheListsNextView)
{
    ASSERT_EQ(korvall::test::walkMerger(*dud, [this] { server.clearLog(); }), QString());
    ASSERT_EQ(frmStofn2::loaded(), nullptr) << "the confirmed form closes";
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    // Switched for the confirmation, back when it is over.
    EXPECT_EQ(server.requestLines({109, 804}), (QStringList{"109\t0\t1", "804\t0\t", "109\t0\t0"}));
    EXPECT_EQ(gGagnagrunnur, 0);

    server.clearLog();
    boxes->clear();
    korvall::SpreadGrid *rows = frmVLand::loaded()->sprLand();
    ASSERT_EQ(rows->text(18, 1), "310300");
    rows->setActiveCell(2, 1);
    QTest::mouseClick(frmVLand::loaded()->Command3(), Qt::LeftButton);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(server.requestLines({287}), QStringList{"287\t1\t310300;"});
    frmLand *view = frmLand::loaded();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<QLineEdit *>(QStringLiteral("txtPLandnr"))->text(), "L310300");
    frmLand::unloadWindow();
}
