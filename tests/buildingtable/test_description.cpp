// The description tab of the building table as the user works it: the lists and
// their codes, "Stað&festa" and the record it sends (418) with its checks, what marks
// the description changed and the question on leaving it, the Enter path, the
// building stage's defaults, the stage date completed, the registration-table date's
// check and save, and the building menu.
#include "tablefixture.h"

#include "dateedit.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "hubopen.h"
#include "lysingarreglur.h"
#include "maskededit.h"
#include "messages.h"
#include "notandarettindi.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "inputduringwait.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <functional>

using korvall::DateEdit;
using korvall::MaskedEdit;
using namespace tafla;

namespace {

// 252: position, foundations, floor slab, intermediate slabs, walls, frame, roof;
// floors, basements, units, dwellings; heating supply and system, sewage; building
// stage and its date; year; lifts; six unused; valuation stage and its date.
const QString kLysing = QStringLiteral("1;3;2;4;1;2;6;2;0;1;1;1;2;7;7;01/08/2020;2020;0;;;;;;;2;15/09/2020;");
// The description's 22 fields as loaded, then the acting user.
const QString kFaersla = QStringLiteral("1;3;2;4;6;1;2;1;2;7;2;0;1;1;2;15.09.2020;2020;0;xxxx;x;7;01.08.2020;5;");
const QString kLysLykill = QStringLiteral("100200;01;");

QString idag()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

class BuildingTableDescription : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(252, {kLysing});
        serve(619, {QStringLiteral("Matshluti\t40\t160")});
        server.on(684, QStringLiteral("5000101;")).reply({QStringLiteral("Sandvellir 1a")});
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    }

    // The table opened, then "&Matshluti" and "&Lýsing" clicked.
    frmNyRein *openDescription()
    {
        frmNyRein *w = open();
        if (!w)
            return nullptr;
        click(w->tabLysing(), 0);
        click(w->tabBygg(), 1);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        return w;
    }
    void click(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    template <typename T = QWidget> T *field(const char *name) const
    {
        return qobject_cast<T *>(window()->lysingarreitur(QLatin1String(name)));
    }
    // Types into a field that has the focus first.
    void type(QWidget *w, const QString &text)
    {
        w->setFocus(Qt::MouseFocusReason);
        korvall::test::typeText(w, text);
    }
    void enter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    // The computation's requests answered with nothing to compute.
    void serveComputation()
    {
        serve(512, {});
        serve(513, {});
        serve(514, {});
        serve(249, {});
        serve(622, {});
        server.on(616, kLysLykill).prefix();
    }
    // The table opened afresh on its description and "3" typed into "Íbúðir", the
    // focus left in the field; the log and the boxes cleared. The window, or null.
    frmNyRein *typedDwellings()
    {
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmNyRein *w = openDescription();
        if (!w)
            return nullptr;
        field<QLineEdit>("txtIFjib")->clear();
        type(field("txtIFjib"), QStringLiteral("3"));
        if (!korvall::test::waitForTheQueue())
            return nullptr;
        server.clearLog();
        boxes->clear();
        return w;
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

} // namespace

TEST_F(BuildingTableDescription, TheListsHoldTheirCodesAndTheTables)
{
    ASSERT_NE(openDescription(), nullptr);
    const struct
    {
        const char *list;
        QStringList items;
    } cases[] = {
        {"cmbUndir", {"1: Steyptir sökklar", "2: Steyptar súlur", "3: Staurar", "4: Annað", "5: Engar ", " "}},
        {"cmbAfst", {"1: Sérstætt/Einb.", "2: Miðja/Parh.", "3: Endi/Raðhús", " "}},
        {"cmbEfnu", {" ", "1: Steinsteypa", "2: Timbur"}},
        {"cmbBstig", {" ", "3: Fokhelt", "7: Fullgert"}},
        {"cmbmBstig", {"1: Áætlað", "2: Metið", ""}},
    };
    for (const auto &c : cases) {
        auto *list = field<QComboBox>(c.list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, c.items) << c.list;
    }
    EXPECT_EQ(field<QComboBox>("cmbUndir")->currentText(), "3: Staurar");
    EXPECT_FALSE(field<QComboBox>("cmbmBstig")->isEnabled());
}

TEST_F(BuildingTableDescription, ConfirmingSendsTheTwentyTwoFieldsAfterItsChecks)
{
    server.on(418, kLysLykill).prefix();
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    const QString nextYear = QString::number(QDate::currentDate().year() + 1);
    const QString saved = "418\t0\t" + kLysLykill + kFaersla;
    const auto record = [&](const QString &byggar, const QString &stig) {
        QString r = saved;
        return r.replace(";2020;0;xxxx;x;7;", ';' + byggar + ";0;xxxx;x;" + stig + ';');
    };
    const struct
    {
        const char *name;
        int stage;             // item of cmbBstig: -1 none, 0 the blank, 2 "7: Fullgert"
        QString year;
        QList<int> answers;    // to the boxes, in turn
        QStringList boxTexts;
        QString sent;          // the 418 request, or none
        int marker;            // the window's change mark after
        const char *status;
    } cases[] = {
        {"as loaded", 2, "2020", {}, {}, saved, 0, "Færsla uppfærð"},
        {"no stage, not meant", -1, "2020", {7}, {"Er ætlunin að hafa ekkert byggingarstig?"}, {}, -1, ""},
        {"no stage, meant", -1, "2020", {6}, {"Er ætlunin að hafa ekkert byggingarstig?"}, record("2020", ""), 0,
         "Færsla uppfærð"},
        {"the blank stage is a stage", 0, "2020", {}, {}, record("2020", " "), 0, "Færsla uppfærð"},
        {"stage 7 without a year", 2, "", {}, {"Byggingarár verður að vera sett ef byggingarstig orðið >=4"},
         record("", "7"), 0, "Færsla uppfærð"},
        {"a year to come", 2, nextYear, {}, {"Byggingarár getur ekki verið fram í tímann!"}, {}, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        field<QComboBox>("cmbBstig")->setCurrentIndex(c.stage);
        field<MaskedEdit>("txtPByggar")->setFieldText(c.year);
        frmNyRein::loaded()->setFaerslaBreytt(-1);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        for (int a : c.answers)
            boxes->answer(a);
        QTest::mouseClick(w->butMannv(), Qt::LeftButton);
        settle();
        EXPECT_EQ(boxes->texts(), c.boxTexts);
        EXPECT_EQ(sent({418}), c.sent.isEmpty() ? QStringList() : QStringList{c.sent});
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), c.marker);
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.status));
    }
    // The year refused: the focus is on it.
    EXPECT_EQ(focused(), "txtPByggar");
    EXPECT_EQ(boxes->last().style, 16);
}

TEST_F(BuildingTableDescription, ARefusedDescriptionSaysSoAndCountsAsDone)
{
    server.on(418, kLysLykill).prefix().sql(-803);
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    frmNyRein::loaded()->setFaerslaBreytt(-1);
    QTest::mouseClick(w->butMannv(), Qt::LeftButton);
    EXPECT_EQ(sent({418}), QStringList{"418\t0\t" + kLysLykill + kFaersla});
    EXPECT_EQ(korvall::statusLineText(), "Villa: skrá lýsingu");
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
}

TEST_F(BuildingTableDescription, LeavingTheTabStripWithChangesAsksToSaveThem)
{
    server.on(418, kLysLykill).prefix();
    const struct
    {
        const char *name;
        bool viewOnly;
        const char *typedInto; // the field typed into (emptied first)
        const char *typed;
        int answer;            // to the question; 0 none asked
    } cases[] = {
        {"a count changed, not saved", false, "txtIFjib", "3", 7},
        {"a count changed, saved", false, "txtIFjib", "3", 6},
        {"the stage date alone marks nothing", false, "datBdags", "02082020", 0},
        {"viewing another user's data", true, nullptr, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gMaBreytaGognum = c.viewOnly ? 0 : 1;
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmNyRein *w = openDescription();
        ASSERT_NE(w, nullptr);
        // The activation's database switch gave the right back; taken away again.
        gMaBreytaGognum = c.viewOnly ? 0 : 1;
        if (c.typedInto) {
            field<QLineEdit>(c.typedInto)->clear();
            type(field(c.typedInto), QString::fromLatin1(c.typed));
        } else {
            frmNyRein::loaded()->setFaerslaBreytt(-1);
        }
        if (c.answer)
            boxes->answer(c.answer);
        click(w->tabBygg(), 0);

        if (c.viewOnly) {
            // Nothing reloads while the marker stands, and nothing is asked.
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(sent({418, 619}), QStringList());
            continue;
        }
        if (c.answer) {
            EXPECT_EQ(boxes->texts(), QStringList{"Færslu breytt, geyma breytingar ?"});
            EXPECT_EQ(boxes->last().style, 4);
            // Back on the description, the typed value kept, nothing reloaded.
            EXPECT_EQ(w->tabBygg()->currentIndex(), 1);
            EXPECT_EQ(w->windowTitle(), "L100200-01 Matshluti - lýsing,Sandvellir 1a");
            EXPECT_EQ(field<QLineEdit>(c.typedInto)->text(), QString::fromLatin1(c.typed));
            const QString typed = "418\t0\t" + kLysLykill + QString(kFaersla).replace(";2;0;1;1;2;", ";2;0;1;3;2;");
            EXPECT_EQ(sent({418, 619, 252}), c.answer == 6 ? QStringList{typed} : QStringList());
            EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
            // Picked again, the structures reload without a question.
            server.clearLog();
            click(w->tabBygg(), 0);
        }
        EXPECT_EQ(boxes->count(), c.answer ? 1 : 0);
        EXPECT_EQ(w->tabBygg()->currentIndex(), 0);
        EXPECT_EQ(sent({418, 619}), QStringList{"619\t40\t" + kLysLykill});
    }
}

// "Mann&virki" taken by its access key from a changed description asks as the click
// on its tab asks, both as the window system hands them over.
TEST_F(BuildingTableDescription, TheStructuresTabsKeyAsksAsItsClickDoes)
{
    const struct
    {
        const char *name;
        bool byKey;
    } ways[] = {{"a click on \"Mannvirki\"", false}, {"Alt+V", true}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmNyRein *w = openDescription();
        ASSERT_NE(w, nullptr);
        gMaBreytaGognum = 1;
        field<QLineEdit>("txtIFjib")->clear();
        type(field("txtIFjib"), QStringLiteral("3"));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        boxes->clear();
        boxes->answer(7);
        if (way.byKey)
            korvall::test::windowAltKey(w, Qt::Key_V);
        else
            korvall::test::windowClickTab(w->tabBygg()->tabBar(), 0);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        settle();
        EXPECT_EQ(boxes->texts(), QStringList{"Færslu breytt, geyma breytingar ?"});
        EXPECT_EQ(w->tabBygg()->currentIndex(), 1);
        EXPECT_EQ(field<QLineEdit>("txtIFjib")->text(), "3");
        EXPECT_EQ(sent({418, 619, 252}), QStringList());
    }
}

TEST_F(BuildingTableDescription, EnterWalksTheFieldsAndMarksNothing)
{
    ASSERT_NE(openDescription(), nullptr);
    field("cmbAfst")->setFocus(Qt::MouseFocusReason);
    QStringList path;
    for (int i = 0; i < 18; ++i) {
        enter();
        path << focused();
    }
    EXPECT_EQ(path, (QStringList{"cmbUndir", "cmbBotn", "cmbMilli", "cmbThak", "cmbEfnu", "cmbEfnb", "cmbUpph_v",
                                 "cmbUpph_k", "cmbFrav", "txtIFjhaed", "txtIFjkjal", "txtIFjser", "txtIFjib",
                                 "cmbBstig", "datBdags", "txtPByggar", "txtILyftur", "cmbAfst"}));
    // Walking through changes nothing: the stage's date and the year stay.
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    EXPECT_EQ(field<DateEdit>("datBdags")->text(), "01.08.2020");
    EXPECT_EQ(field<MaskedEdit>("txtPByggar")->displayedText(), "2020");
    EXPECT_EQ(sent(), QStringList());
}

TEST_F(BuildingTableDescription, ChangingTheStageGivesItsDateAndYear)
{
    ASSERT_NE(openDescription(), nullptr);
    const QString thisYear = QString::number(QDate::currentDate().year());
    const struct
    {
        const char *name;
        int from;        // item of cmbBstig as the list takes the focus
        int key;         // pressed in the list; 0 none
        QString year;    // before
        QString date;    // of the stage after
        QString yearAfter;
    } cases[] = {
        {"3 to 7 without a year", 1, Qt::Key_Down, "", idag(), thisYear},
        {"3 to 7 with a year", 1, Qt::Key_Down, "1999", idag(), "1999"},
        {"3 to 7 with the year 0", 1, Qt::Key_Down, "0", idag(), thisYear},
        {"7 to 3 without a year", 2, Qt::Key_Up, "", idag(), ""},
        {"left unchanged", 1, 0, "", "01.08.2020", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        field("cmbAfst")->setFocus(Qt::MouseFocusReason);
        field<QComboBox>("cmbBstig")->setCurrentIndex(c.from);
        field<MaskedEdit>("txtPByggar")->setFieldText(c.year);
        field<DateEdit>("datBdags")->setText(QStringLiteral("01.08.2020"));
        frmNyRein::loaded()->setFaerslaBreytt(0);
        field("cmbBstig")->setFocus(Qt::MouseFocusReason);
        if (c.key)
            QTest::keyClick(field("cmbBstig"), Qt::Key(c.key));
        enter();
        EXPECT_EQ(focused(), "datBdags");
        EXPECT_EQ(field<DateEdit>("datBdags")->text(), c.date);
        EXPECT_EQ(field<MaskedEdit>("txtPByggar")->displayedText(), c.yearAfter);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), c.key ? -1 : 0);
    }
}

TEST_F(BuildingTableDescription, TheStageDateIsCompletedWhenAChangeIsPending)
{
    ASSERT_NE(openDescription(), nullptr);
    const struct
    {
        const char *typed;
        bool changed; // a count was changed first
        const char *shown;
    } cases[] = {
        {"31042021", true, "30.04.2021"},
        {"30022024", true, "29.02.2024"},
        {"30022023", true, "28.02.2023"},
        {"15062021", false, "15.06.2021"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        frmNyRein::loaded()->setFaerslaBreytt(0);
        if (c.changed)
            type(field("txtILyftur"), QStringLiteral("1"));
        auto *dags = field<DateEdit>("datBdags");
        dags->clear();
        type(dags, QString::fromLatin1(c.typed));
        enter();
        EXPECT_EQ(focused(), "txtPByggar");
        EXPECT_EQ(dags->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(BuildingTableDescriptionRules, AStageDateTakesWhatItLacksFromToday)
{
    const QDate today(2022, 6, 15);
    const struct
    {
        const char *shown;
        const char *completed;
    } cases[] = {
        {"3 .04.2021", "03.04.2021"},
        {"  .  .2020", "15.06.2020"},
        {"31.  .    ", "30.06.2022"},
        {"31.12.21  ", "31.12.2022"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(korvall::buildingtable::fullgeraByggingardags(QString::fromLatin1(c.shown), u'.', today),
                  QString::fromLatin1(c.completed))
            << c.shown;
}

TEST_F(BuildingTableDescription, TheTableDateMustBeADateNotAfterTodayAndIsSavedWithTheStructures)
{
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    server.on(713, kLysLykill).prefix();
    DateEdit *dags = w->datSkranDags();
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy"));
    const struct
    {
        QString typed;
        bool refused;
    } cases[] = {
        {tomorrow, true},
        {QStringLiteral("31022020"), true},
        {QStringLiteral("1206"), true},
        {QDate::currentDate().toString(QStringLiteral("ddMMyyyy")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        server.clearLog();
        boxes->clear();
        dags->clear();
        type(dags, c.typed);
        field("cmbAfst")->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(boxes->texts(), c.refused ? QStringList{"Villa í dagsetningu"} : QStringList());
        EXPECT_EQ(focused(), c.refused ? "datSkranDags" : "cmbAfst");
        // Saved with row 1 of the structures, the date last.
        const QStringList saved = sent({713});
        ASSERT_EQ(saved.size(), c.refused ? 0 : 1);
        if (!c.refused) {
            EXPECT_TRUE(saved[0].startsWith("713\t0\t" + kLysLykill + "Matshluti;40,0;160,0;")) << saved[0].toStdString();
            EXPECT_TRUE(saved[0].endsWith(';' + idag() + ";5;")) << saved[0].toStdString();
        }
    }
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
}

// A tab page hidden with the focus in it passes the focus through the window's first
// field, the table date: that is no visit of the user's, to check or to save. The
// description typed is asked about as its page is left, and that is the only box.
TEST_F(BuildingTableDescription, TheFocusPassingThroughTheTableDateChecksAndSavesNothing)
{
    server.on(713, kLysLykill).prefix();
    frmNyRein *w = open(QStringLiteral("01"), QStringLiteral("5000101;Sandvellir;1;Lyngvíkurbær;;"));
    ASSERT_NE(w, nullptr);
    click(w->tabLysing(), 0);
    click(w->tabBygg(), 1);
    type(field("txtIFjib"), QStringLiteral("3"));
    server.clearLog();
    click(w->tabLysing(), 1);
    click(w->tabLysing(), 3);
    EXPECT_EQ(sent({713}), QStringList());
    EXPECT_EQ(boxes->texts(), QStringList{"Færslu breytt, geyma breytingar ?"});
    EXPECT_EQ(focused(), "sprSumir");
}

TEST_F(BuildingTableDescription, WithoutTheRightTheTableDateSavesNothing)
{
    Notandarettindi.SKR_SKRANINGARTOFLU = 0;
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    server.on(713, kLysLykill).prefix();
    // A grid change pending: leaving the date does not save it.
    frmNyRein::loaded()->setFaerslaBreytt(3);
    w->datSkranDags()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->datSkranDags(), QStringLiteral("01"));
    field("cmbAfst")->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(BuildingTableDescription, ARightClickRaisesTheBuildingMenuForThePart)
{
    QStringList histories;
    korvall::reports::doors().SaekjaBsogu = [&histories](const QString &l, const QString &m, const QString &h,
                                                          const QString &e) {
        histories << QStringList{l, m, h, e}.join(QLatin1Char('|'));
    };
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg"));
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char *name;
        std::function<void()> click;
    } cases[] = {
        {"the label of the lifts", [this] { QTest::mouseRelease(field<QLabel>("Label1_17"), Qt::RightButton); }},
        {"the tab control", [w] { QTest::mousePress(w->tabBygg()->tabBar(), Qt::RightButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        histories.clear();
        gValinLandnr = gValinMhl = gValinHaed = gValinEining = QStringLiteral("x");
        c.click();
        EXPECT_TRUE(menu->isVisible());
        dud->menuAction("mnuBsaga")->trigger();
        menu->hide();
        EXPECT_EQ(histories, QStringList{"100200|01|  |  "});
    }
    EXPECT_EQ(boxes->count(), 0);
}

// The counts of the description are whole numbers. Each character a whole number has
// no place for (a letter, a sign, a blank, a fraction, a decimal sign), typed, pasted
// or dropped into each count, is refused as it comes and named on the status line with
// the field; "Stað&festa" then sends the count as the field holds it, never what it
// refused.
TEST_F(BuildingTableDescription, TheCountsTakeWholeNumbersOnlyByEveryRoad)
{
    using korvall::test::Entry;
    server.on(418, kLysLykill).prefix();
    frmNyRein *w = openDescription();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *name;
        const char *caption;
        int at; // its field of the record 418 sends
    } counts[] = {{"txtIFjhaed", "Heildarfjöldi hæða", 10},
                  {"txtIFjkjal", "Þar af fjöldi kjallarahæða", 11},
                  {"txtIFjser", "Fj.séreigna", 12},
                  {"txtIFjib", "Fj.íbúða", 13},
                  {"txtILyftur", "Lyftur", 17}};
    const QString noPlace[] = {QStringLiteral("x"), QStringLiteral("Þ"), QStringLiteral("-"),
                               QStringLiteral("+"), QStringLiteral(" "), QStringLiteral("\u00a0"),
                               QStringLiteral("½"), QStringLiteral("²"), QStringLiteral(","),
                               QStringLiteral(".")};
    const QStringList loaded = kFaersla.split(u';');
    for (const auto &count : counts) {
        for (const QString &c : noPlace) {
            for (const Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
                SCOPED_TRACE(std::string(count.name) + ", " + korvall::test::entryName(how) + ", U+"
                             + QString::number(c.at(0).unicode(), 16).toStdString());
                auto *e = field<QLineEdit>(count.name);
                ASSERT_NE(e, nullptr);
                e->setFocus(Qt::MouseFocusReason);
                e->selectAll();
                korvall::test::typeText(e, QStringLiteral("4"));
                SkrifaStodulinu(QString());
                const int beeps = korvall::beepCount();
                korvall::test::enterText(e, QStringLiteral("2") + c + QStringLiteral("3"), how);
                if (c == QStringLiteral(".")) {
                    // A "." may group thousands as the number goes on ("42.300"): it stands,
                    // and the description's request refuses the count that is none, by name.
                    // (A drop puts it where it falls: before the "4".)
                    const QString stendur = e->text();
                    EXPECT_EQ(stendur, how == Entry::Dropped ? QStringLiteral("2.34") : QStringLiteral("42.3"));
                    server.clearLog();
                    boxes->clear();
                    frmNyRein::loaded()->setFaerslaBreytt(-1);
                    QTest::mouseClick(w->butMannv(), Qt::LeftButton);
                    settle();
                    EXPECT_EQ(sent({418}), QStringList{});
                    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Reitur „") + QString::fromUtf8(count.caption)
                                                          + QStringLiteral("“ tekur aðeins heila tölu, ekki „")
                                                          + stendur + QStringLiteral("“")});
                    e->setText(loaded.at(count.at));
                    continue;
                }
                // Typed, the digits go in and the character alone is refused; a paste or a
                // drop that holds it is refused whole.
                const QString held = how == Entry::Typed ? QStringLiteral("423") : QStringLiteral("4");
                EXPECT_EQ(e->text(), held);
                EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Reitur „") + QString::fromUtf8(count.caption)
                                                         + QStringLiteral("“ tekur aðeins heila tölu, ekki „") + c
                                                         + QStringLiteral("“"));
                EXPECT_GT(korvall::beepCount(), beeps);
                server.clearLog();
                frmNyRein::loaded()->setFaerslaBreytt(-1);
                QTest::mouseClick(w->butMannv(), Qt::LeftButton);
                settle();
                QStringList record = loaded;
                record[count.at] = held;
                EXPECT_EQ(sent({418}), QStringList{"418\t0\t" + kLysLykill + record.join(u';')});
                e->setText(loaded.at(count.at));
            }
        }
    }
    // A whole number within what the field holds reaches the register as typed.
    auto *lifts = field<QLineEdit>("txtILyftur");
    lifts->setFocus(Qt::MouseFocusReason);
    lifts->selectAll();
    korvall::test::pasteText(lifts, QStringLiteral("12"));
    korvall::test::typeText(lifts, QStringLiteral("0"));
    EXPECT_EQ(lifts->text(), QStringLiteral("120"));
}

TEST_F(BuildingTableDescription, TheDemoGaragesDescriptionIsStored)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    gBirtLandnr = QStringLiteral("L200102");
    korvall::worklists::OpnaEftirTegund(QStringLiteral("M"), QStringLiteral("200102"), QStringLiteral("02"), 0,
                                        QStringLiteral("1"));
    settle();
    frmNyRein *w = window();
    ASSERT_NE(w, nullptr);
    click(w->tabLysing(), 0);
    click(w->tabBygg(), 1);
    server.clearLog();
    QTest::mouseClick(w->butMannv(), Qt::LeftButton);
    EXPECT_EQ(sent({418}), QStringList{"418\t0\t200102;02;1;1;1;4;6;2;2;1;1;1;1;0;1;0;2;15.09.2020;2020;0;xxxx;x;7;"
                                       "01.08.2020;5;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// "Íbúðir" typed with the focus in it, then "&Reikna" by a click or by Alt+R through
// the window system, or a click on the tab "&Hæðir" first: the description's page is
// left, so the question comes (once, before the computation's reloads could pass it
// by), and "&Já" stores the typed value (418); "Til &baka" then has nothing to ask.
TEST_F(BuildingTableDescription, ComputingOverATypedDescriptionAsksFirst)
{
    server.on(418, kLysLykill).prefix();
    serveComputation();
    enum class Road { Click, AltR, TabThenClick };
    const struct
    {
        const char *name;
        Road road;
    } cases[] = {{"Reikna clicked", Road::Click},
                 {"Alt+R", Road::AltR},
                 {"the tab Hæðir, then Reikna", Road::TabThenClick}};
    const QString typed = "418\t0\t" + kLysLykill + QString(kFaersla).replace(";2;0;1;1;2;", ";2;0;1;3;2;");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmNyRein *w = openDescription();
        ASSERT_NE(w, nullptr);
        field<QLineEdit>("txtIFjib")->clear();
        type(field("txtIFjib"), QStringLiteral("3"));
        ASSERT_EQ(frmNyRein::loaded()->faerslaBreytt(), -1);
        boxes->answer(6);
        if (c.road == Road::TabThenClick)
            click(w->tabLysing(), 1);
        if (c.road == Road::AltR) {
            QWindow *gluggi = w->window()->windowHandle();
            ASSERT_NE(gluggi, nullptr);
            QTest::keyClick(gluggi, Qt::Key_R, Qt::AltModifier);
        } else {
            QTest::mouseClick(w->Command3(), Qt::LeftButton);
        }
        settle();
        // A press the question stopped is pressed again, once what was queued while it
        // waited has come in.
        if (sent({512}).isEmpty()) {
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            QTest::mouseClick(w->Command3(), Qt::LeftButton);
            settle();
        }
        EXPECT_EQ(boxes->texts().filter("Færslu breytt"), QStringList{"Færslu breytt, geyma breytingar ?"});
        EXPECT_EQ(sent({418}), QStringList{typed});
        EXPECT_EQ(sent({512}).size(), 1);

        boxes->clear();
        QTest::mouseClick(w->Command2(), Qt::LeftButton);
        settle();
        EXPECT_EQ(boxes->texts().filter("Færslu breytt"), QStringList());
        EXPECT_EQ(sent({418}), QStringList{typed});
    }
}

// "Íbúðir" typed with the focus in it, then the tab "&Hæðir" by a click or by Alt+H
// through the window system: the description's page is left, so the question comes at
// the tab, before anything else goes out; "&Já" stores the typed value (418), "&Nei"
// stores nothing, and either way the floors are shown and "Til &baka" asks no more.
TEST_F(BuildingTableDescription, TheFloorsTabTakenFromATypedDescriptionAsks)
{
    server.on(418, kLysLykill).prefix();
    serve(253, {QStringLiteral("\tMatshluti\t300\t800")});
    const QString typed = "418\t0\t" + kLysLykill + QString(kFaersla).replace(";2;0;1;1;2;", ";2;0;1;3;2;");
    for (const bool byKey : {false, true}) {
        for (const int answer : {6, 7}) {
            SCOPED_TRACE(byKey ? "Alt+H" : "a click on \"Hæðir\"");
            SCOPED_TRACE(answer);
            frmNyRein *w = typedDwellings();
            ASSERT_NE(w, nullptr);
            boxes->answer(answer);
            if (byKey)
                korvall::test::windowAltKey(w, Qt::Key_H);
            else
                korvall::test::windowClickTab(w->tabLysing()->tabBar(), 1);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            settle();
            EXPECT_EQ(boxes->texts(), QStringList{"Færslu breytt, geyma breytingar ?"});
            EXPECT_EQ(sent({418}), answer == 6 ? QStringList{typed} : QStringList());
            EXPECT_EQ(w->tabLysing()->currentIndex(), 1);
            EXPECT_EQ(sent({253}).size(), 1);

            boxes->clear();
            server.clearLog();
            QTest::mouseClick(w->Command2(), Qt::LeftButton);
            settle();
            EXPECT_EQ(boxes->texts(), QStringList());
            EXPECT_EQ(sent({418}), QStringList());
        }
    }
}

// After the description's question, answered "&Já" or "&Nei", the press that raised it
// goes on, by a click as by its access key: "&Reikna" computes, "Til &baka" closes
// the table.
TEST_F(BuildingTableDescription, ThePressThatRaisedTheQuestionGoesOnAfterIt)
{
    server.on(418, kLysLykill).prefix();
    serveComputation();
    const struct
    {
        const char *name;
        bool reikna;
        bool byKey;
    } presses[] = {{"Reikna clicked", true, false},
                   {"Alt+R", true, true},
                   {"Til baka clicked", false, false},
                   {"Alt+B", false, true}};
    for (const auto &p : presses) {
        for (const int answer : {6, 7}) {
            SCOPED_TRACE(p.name);
            SCOPED_TRACE(answer);
            hubReloads.clear();
            frmNyRein *w = typedDwellings();
            ASSERT_NE(w, nullptr);
            boxes->answer(answer);
            QPushButton *button = p.reikna ? w->Command3() : w->Command2();
            if (p.byKey)
                korvall::test::windowAltKey(w, p.reikna ? Qt::Key_R : Qt::Key_B);
            else
                korvall::test::windowClick(button);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            settle();
            EXPECT_EQ(boxes->texts().filter("Færslu breytt"), QStringList{"Færslu breytt, geyma breytingar ?"});
            EXPECT_EQ(sent({418}).size(), answer == 6 ? 1 : 0);
            if (p.reikna) {
                EXPECT_EQ(sent({512}).size(), 1);
            } else {
                EXPECT_EQ(hubReloads.size(), 1);
                frmNyRein *now = frmNyRein::loaded();
                EXPECT_FALSE(now && now->isVisible());
            }
        }
    }
}
