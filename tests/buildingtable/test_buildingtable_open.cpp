// The table opened from the hub: the header request and the units, the starting tabs,
// each tab's request and caption, the database switch, reopening for another part,
// the view-only table, the register view and closing.
#include "dagatal.h"
#include "sharedstate.h"
#include "tablefixture.h"

#include "dateedit.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "hubopen.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

const QString kOpenLykill = QStringLiteral("100200;01;");

class BuildingTableOpening : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {QStringLiteral("A\t0101\tÍbúð\tN\t0101;95.5\t0\t2.5\t0\t98\t0\t2.4\t2.6\t250;"),
                    QStringLiteral("B\t0102\tGeymsla\tT\t0101;8\t0\t0\t0\t8;")});
        server.on(684, QStringLiteral("5000101;")).reply({QStringLiteral("Sandvellir 1a")});
        serve(619, {QStringLiteral("Matshluti\t40\t160\t120\t30\t165\t12")});
        serve(274, {QStringLiteral("Séreign\t200.5\t0\t0\t0\t200.5")});
    }
};

} // namespace

TEST_F(BuildingTableOpening, AFreshOpeningLoadsTheHeaderTheUnitsAndTheStartingTabs)
{
    frmNyRein *w = open();
    ASSERT_NE(w, nullptr);
    // The header, the description's tables, the units; then the activation's switch
    // and the structures tab (whose inner tab, standing on the description, changes
    // too), then the spaces tab, whose inner tab already shows the sizes.
    EXPECT_EQ(sent({612, 622, 109, 684, 619, 274, 250, 417}),
              (QStringList{"612\t40\t" + kOpenLykill, "622\t40\t" + kOpenLykill, "109\t0\t1", "684\t1\t5000101;",
                           "619\t40\t" + kOpenLykill, "274\t40\t" + kOpenLykill, "619\t40\t" + kOpenLykill}));
    EXPECT_EQ(w->labLandnr()->text(), kBirtLandnr);
    EXPECT_EQ(w->landnr(), kLandnr);
    EXPECT_EQ(w->mhlnr(), "01");
    EXPECT_EQ(w->labHeinum()->text(), "5000101");
    EXPECT_EQ(w->labHeiti()->text(), "Sandvellir 1a");
    EXPECT_EQ(w->labSveit()->text(), "Lyngvíkurbær");
    EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
    // The two dates' calendars name days and months in Icelandic; the stage date's
    // calendar keeps its own names.
    for (const char *name : {"datSkranDags", "datBdags"}) {
        const auto *field = w->findChild<korvall::DateEdit *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->calendarPopup()) << name;
        EXPECT_EQ(field->calendarDayNames(), korvall::islenskirDagar()) << name;
        EXPECT_EQ(field->calendarMonthNames(), korvall::islenskirManudir()) << name;
    }
    const auto *stage = w->findChild<korvall::DateEdit *>(QStringLiteral("datmbdags"));
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->calendarPopup());
    EXPECT_TRUE(stage->calendarDayNames().isEmpty());
    EXPECT_EQ(w->windowTitle(), "L100200-01 Rými - stærðir,Sandvellir 1a");
    EXPECT_EQ(w->tabLysing()->currentIndex(), 2);
    EXPECT_EQ(w->tabEin()->currentIndex(), 0);

    SpreadGrid *ein = w->sprEiningar(0);
    EXPECT_EQ(ein->maxRows(), 3);
    EXPECT_EQ(ein->clipText(1, 1, 18, 1), "A\t0101\tÍbúð\tN\t0101\t95,5\t0,0\t2,5\t0,0\t98,0\t0,0\t2,40\t2,60\t250,0\t\t\t\t\r");
    EXPECT_EQ(ein->text(1, 2) + ein->text(6, 2) + ein->text(10, 2), "B8,08,0");
    EXPECT_EQ(ein->text(2, 3), "");
    EXPECT_EQ(w->sprMannv()->text(2, 1), "40,0");
    EXPECT_EQ(w->sprYfirlit()->text(1, 1), "Séreign");
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

TEST_F(BuildingTableOpening, EachTabLoadsItsListAndNamesTheWindow)
{
    frmNyRein *w = open();
    ASSERT_NE(w, nullptr);
    struct Skref
    {
        const char *flipar;  // the tab control
        int flipi;
        bool skraFyrst;      // the server was left on the register
        QStringList beidnir; // the requests it makes
        const char *fyrirsogn;
    };
    const QString eftir = QStringLiteral("\t40\t") + kOpenLykill;
    const Skref skref[] = {
        {"tabEin", 1, false, {"250" + eftir}, "Rými - athugasemdir"},
        {"tabEin", 2, true, {"109\t0\t1", "417" + eftir}, "Rými - lýsing"},
        {"tabLysing", 1, false, {"253" + eftir}, "Hæðir"},
        {"tabLysing", 2, false, {"622" + eftir}, "Rými - stærðir"},
        {"tabLysing", 3, true, {"109\t0\t1", "254" + eftir}, "Sameign sumra"},
        {"tabLysing", 4, false, {}, "Samantekt"},
        {"tabLysing", 5, false, {"249" + eftir}, "Eignarhlutar"},
        {"tabLysing", 0, false, {"619" + eftir, "274" + eftir}, "Matshluti - mannvirki"},
        {"tabBygg", 1, false, {"252\t1\t" + kOpenLykill}, "Matshluti - lýsing"},
        {"tabBygg", 0, false, {"619" + eftir}, "Matshluti - mannvirki"},
    };
    for (const Skref &s : skref) {
        server.clearLog();
        if (s.skraFyrst)
            korvall::test::setShared(gGagnagrunnur, 0);
        w->findChild<QTabWidget *>(QLatin1String(s.flipar))->setCurrentIndex(s.flipi);
        settle();
        EXPECT_EQ(sent(), s.beidnir) << s.flipar << ' ' << s.flipi;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("L100200-01 ") + QString::fromUtf8(s.fyrirsogn) + ",Sandvellir 1a");
        EXPECT_EQ(gGagnagrunnur, 1);
        // The ownership buttons show on their tab only; "Fasteignir" stays from there
        // until the spaces tab.
        const bool eignir = QLatin1String(s.flipar) == QLatin1String("tabLysing") && s.flipi == 5;
        for (QPushButton *b : {w->butSkoda(), w->butUppgj(), w->butMatsnr()})
            EXPECT_EQ(b->isHidden(), !eignir) << b->objectName().toStdString() << " on " << s.flipar << ' ' << s.flipi;
        if (eignir) {
            EXPECT_FALSE(w->butMatsnr()->isEnabled());
        }
    }
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

TEST_F(BuildingTableOpening, ARefusedHeaderOpensNothingAndAMissingLineEmptiesTheHeader)
{
    refuse(612, 100);
    korvall::worklists::OpnaEftirTegund("M", kLandnr, "01", 0, "1");
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(sent(), QStringList{"612\t40\t" + kOpenLykill});

    server.clearRules();
    server.rules(QStringLiteral("when 612\nwhen 315\nreply 1;x;\nwhen 109\n"));
    frmNyRein *w = open(QStringLiteral("02"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->labHeinum()->text(), "");
    EXPECT_EQ(w->labSveit()->text(), "");
    // No name number, none asked for: the name stays as the header gave it.
    EXPECT_EQ(w->labHeiti()->text(), " ");
    EXPECT_EQ(sent({684}), QStringList());
    EXPECT_EQ(w->windowTitle(), "L100200-02 Rými - stærðir, ");
}

TEST_F(BuildingTableOpening, AnotherPartReusesTheWindowAndEmptiesTheSummary)
{
    frmNyRein *w = open();
    ASSERT_NE(w, nullptr);
    // The summary of part 01, as the computation leaves it.
    SpreadGrid *samantekt = w->sprEiningar(1);
    samantekt->setText(2, 2, QStringLiteral("0101"));
    samantekt->setRowForeColor(2, Qt::red);
    serve(622, {}, QStringLiteral("02"));

    struct Opnun
    {
        const char *mhl;
        bool samantektStendur;
    };
    for (const Opnun &o : {Opnun{"01", true}, Opnun{"02", false}}) {
        server.clearLog();
        EXPECT_EQ(open(QString::fromLatin1(o.mhl), QStringLiteral("5000101;Sandvellir;3;Lyngvíkurbær;01/02/2021;")), w);
        EXPECT_EQ(samantekt->text(2, 2) == QLatin1String("0101"), o.samantektStendur) << o.mhl;
        if (!o.samantektStendur) {
            EXPECT_FALSE(samantekt->foreColor(2, 2) == QColor(Qt::red));
        }
        EXPECT_EQ(w->mhlnr(), QString::fromLatin1(o.mhl));
        // The same name number: the name of the header stands, and none is asked for.
        EXPECT_EQ(w->labHeiti()->text(), "Sandvellir 3");
        EXPECT_EQ(w->datSkranDags()->text(), "01.02.2021");
        const QString lykill = kLandnr + ';' + o.mhl + ';';
        // The window stood on the spaces tab: the structures tab reloads, the spaces
        // keep what the opening loaded.
        EXPECT_EQ(sent({612, 622, 109, 684, 619, 274, 250}),
                  (QStringList{"612\t40\t" + lykill, "622\t40\t" + lykill, "619\t40\t" + lykill,
                               "274\t40\t" + lykill}));
        EXPECT_EQ(w->windowTitle(), "L100200-" + QString::fromLatin1(o.mhl) + " Rými - stærðir,Sandvellir 3");
    }
    EXPECT_EQ(w->sprEiningar(0)->maxRows(), 1);
}

TEST_F(BuildingTableOpening, ViewingAnotherUsersDataLocksTheTableThroughItsReloads)
{
    gMaBreytaGognum = 0;
    serve(253, {QStringLiteral("01\tHæð 1\t100\t250"), QStringLiteral("02\tHæð 2\t90\t230")});
    frmNyRein *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->lysingarreitur("cmbAfst")->isEnabled());
    EXPECT_FALSE(w->skraningILF()->isEnabled());
    EXPECT_TRUE(w->Command2()->isEnabled());
    EXPECT_TRUE(w->sprEiningar(0)->isLocked(2, 3));
    // A tab's reload is locked as the rest.
    w->tabLysing()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w->sprHaed()->text(2, 2), "Hæð 2");
    EXPECT_TRUE(w->sprHaed()->isLocked(2, 2));
    EXPECT_TRUE(w->sprHaed()->isLocked(2, 3));
    w->tabLysing()->setCurrentIndex(2);
    w->tabEin()->setCurrentIndex(1);
    w->tabEin()->setCurrentIndex(0);
    EXPECT_TRUE(w->sprEiningar(0)->isLocked(1, 1));

    // The same window opened for editing is given anew, unlocked.
    gMaBreytaGognum = 1;
    frmNyRein *nyr = open();
    ASSERT_NE(nyr, nullptr);
    EXPECT_TRUE(nyr->lysingarreitur("cmbAfst")->isEnabled());
    EXPECT_FALSE(nyr->sprEiningar(0)->isLocked(2, 3));
    EXPECT_TRUE(nyr->skraningILF()->isEnabled());
}

TEST_F(BuildingTableOpening, TheRightToWriteTheTableShowsItsButtonAndOpensTheDate)
{
    for (const int rett : {-1, 0}) {
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Notandarettindi.SKR_SKRANINGARTOFLU = rett;
        frmNyRein *w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cmdSkrifaExcel()->isHidden(), rett == 0);
        EXPECT_EQ(w->datSkranDags()->controlType() == korvall::InputEdit::Normal, rett != 0);
    }
}

TEST_F(BuildingTableOpening, TheRegisterViewGetsTheHeaderOnTheRegister)
{
    frmNyRein *w = open();
    ASSERT_NE(w, nullptr);

    // Not built yet: said so, and the server stays on the working database.
    server.clearLog();
    QTest::mouseClick(w->skraningILF(), Qt::LeftButton);
    settle();
    EXPECT_EQ(boxes->texts(), QStringList{"Glugginn Fasteignaskrá er ekki enn tiltækur."});
    EXPECT_EQ(sent({109}), QStringList());
    EXPECT_EQ(gGagnagrunnur, 1);

    QStringList handed;
    korvall::registerview::doors().frmNyRein2 = [&handed](const korvall::registerview::NyRein2Haus &h) {
        handed << QStringList{h.heiti, h.mhlnr, h.sveit, h.birtLandnr, h.landnr, h.skranDags, h.heinum}.join('|')
                      + QStringLiteral(" on %1").arg(gGagnagrunnur);
    };
    server.clearLog();
    QTest::mouseClick(w->skraningILF(), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent(), QStringList{"109\t0\t0"});
    EXPECT_EQ(handed, QStringList{"Sandvellir 1a|01|Lyngvíkurbær|L100200|100200|12.06.2020|5000101 on 0"});
}

TEST_F(BuildingTableOpening, ClosingReloadsTheHubInTheDatabaseSelected)
{
    for (const int grunnur : {1, 0}) {
        frmNyRein *w = open();
        ASSERT_NE(w, nullptr);
        hubReloads.clear();
        server.clearLog();
        korvall::test::setShared(gGagnagrunnur, grunnur);
        QTest::mouseClick(w->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(hubReloads, QStringList{QStringLiteral("100200;%1;0").arg(grunnur)});
        // Closing asks nothing and switches no database of its own.
        EXPECT_EQ(sent(), QStringList());
    }
    EXPECT_EQ(boxes->count(), 0);
}
