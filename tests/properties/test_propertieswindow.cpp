// The properties of a parcel seen from a valuation part, opened through its door as
// the land-rights window and the building table open it: which rows show and are
// selected, the check box "Sjá allar fasteignir á landeign", and new properties made
// from the selected origins (787, then 886).
#include "frmfasteignir.h"
#include "faerslur.h"
#include "frmfjoldi.h"
#include "frmprentun.h"
#include "inputduringwait.h"
#include "opidform.h"
#include "propertyfixture.h"
#include "uthlutunargluggi.h"
#include "whenmodal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using eignir::Eign;
using eignir::Properties;
using korvall::test::WhenModal;

namespace {

const QString kOnnur = QStringLiteral("100300"); // another parcel, an origin's

class PropertiesWindow : public Properties
{
protected:
    // Opens the window of part mhl through its door and acts in it; the window is
    // closed with "Til baka" when the act leaves it open.
    void open(const std::function<void(frmFasteignir &)> &act, const QString &mhl = "02")
    {
        WhenModal<frmFasteignir> user([&](frmFasteignir &w) {
            act(w);
            if (w.isVisible())
                QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        korvall::properties::doors().frmFasteignir(eignir::kLandnr, eignir::kBirtLandnr, mhl,
                                                   QStringLiteral("Lyngvíkurbær"));
        EXPECT_EQ(user.shown(), 1);
    }
    // Each row: its number, "*" when selected, "<" when focused.
    static QStringList rows(frmFasteignir &w)
    {
        QStringList t;
        QTreeWidget *list = w.lstvFasteignir();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            t << row->text(0) + (row->isSelected() ? "*" : "") + (row == list->currentItem() ? "<" : "");
        }
        return t;
    }
    // Clicks the check box on its box, as the user does.
    static void tick(frmFasteignir &w)
    {
        QCheckBox *box = w.chksjaadramhl();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Clicks the rows as the user does: the first plainly, the others with Ctrl.
    static void select(frmFasteignir &w, const QList<int> &indexes)
    {
        QTreeWidget *list = w.lstvFasteignir();
        bool first = true;
        for (int i : indexes) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            ASSERT_NE(row, nullptr);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              list->visualItemRect(row).center());
            first = false;
        }
    }
};

TEST_F(PropertiesWindow, TheDoorShowsThePartsPropertiesAndHoldsTheWindowInOpidForm)
{
    Eign onnur = Eign::of("2301404", "020002", "1");
    onnur.stadfang = "Sandvellir 1a";
    serveList({Eign::of("2301401", "010001"), Eign::of("2301403", "020001", "0"), onnur,
               Eign::of("2301405", "020003", "2")});
    open([&](frmFasteignir &w) {
        EXPECT_EQ(gOpidForm.data(), &w);
        EXPECT_EQ(w.windowTitle(), "Fasteignir fyrir mhl 02");
        EXPECT_TRUE(w.Label_FraSvfn()->isHidden());
        EXPECT_EQ(rows(w), (QStringList{"F2301403*<", "F2301404"}));
        const QTreeWidgetItem *row = w.lstvFasteignir()->topLevelItem(0);
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << row->text(c);
        EXPECT_EQ(cells, (QStringList{"F2301403", "020001", "Sandvellir 1", "L100200", "1110", "Einbýlishús",
                                      "5000101", "Óstaðfest/Ný", "100200"}));
        EXPECT_FALSE(w.chksjaadramhl()->isChecked());

        // What the allocated-number list reads of it.
        auto *gluggi = dynamic_cast<korvall::properties::UthlutunarGluggi *>(gOpidForm.data());
        ASSERT_NE(gluggi, nullptr);
        EXPECT_EQ(gluggi->birtLandnr(), "L100200");
        EXPECT_EQ(gluggi->sveitarfelag(), "Lyngvíkurbær");
        EXPECT_EQ(gluggi->cmhl(), "02");
        EXPECT_EQ(gluggi->gluggaheiti(), "frmFasteignir");
        const auto eignir = gluggi->fasteignir();
        ASSERT_EQ(eignir.size(), 2);
        EXPECT_EQ((QStringList{eignir[1].birtNumer, eignir[1].fastanumer, eignir[1].merking, eignir[1].stadfang,
                               eignir[1].stada}),
                  (QStringList{"F2301404", "2301404", "020002", "Sandvellir 1a", "Staðfest"}));

        // The whole parcel but its inactive property; Esc goes back.
        tick(w);
        EXPECT_EQ(rows(w), (QStringList{"F2301401*<", "F2301403", "F2301404"}));
        QTest::keyClick(w.lstvFasteignir(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(gOpidForm.data(), nullptr);
    EXPECT_EQ(sent({537}), (QStringList{"537\t0\t100200;2;100200;", "537\t0\t100200;2;100200;"}));
}

TEST_F(PropertiesWindow, TheFillTicksTheBoxForOtherParcelsAndPreselectsTheirOrigins)
{
    const struct
    {
        const char *name;
        QList<Eign> lines;
        QStringList rows;
        bool ticked;
        bool boxShown;
    } cases[] = {
        {"only this parcel", {Eign::of("2301401", "010001"), Eign::of("2301403", "020001")}, {"F2301403*<"}, false,
         true},
        {"beginning on another parcel",
         {Eign::of("2301501", "010001", "1", kOnnur), Eign::of("2301502", "030001", "1", kOnnur),
          Eign::of("2301401", "010001"), Eign::of("2301403", "020001")},
         {"F2301501*", "F2301502*<", "F2301401", "F2301403"},
         true,
         false},
        // An inactive origin does not show, the others do.
        {"an inactive origin",
         {Eign::of("2301501", "010001", "2", kOnnur), Eign::of("2301403", "020001")},
         {"F2301403*<"},
         true,
         true},
        {"no properties", {}, {}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        serveList(c.lines);
        open([&](frmFasteignir &w) {
            EXPECT_EQ(rows(w), c.rows);
            EXPECT_EQ(w.chksjaadramhl()->isChecked(), c.ticked);
            EXPECT_EQ(w.chksjaadramhl()->isVisibleTo(&w), c.boxShown);
        });
        EXPECT_EQ(boxes->texts(), QStringList());
    }
}

// A property the reply lists twice: the rows before it stay, and the box says so in
// the register's words for a duplicate key, naming the property.
TEST_F(PropertiesWindow, APropertyListedTwiceIsNamedInTheRegistersWords)
{
    serveList({Eign::of("2301403", "020001"), Eign::of("2301403", "020001")});
    open([&](frmFasteignir &w) { EXPECT_EQ(rows(w).size(), 1); });
    EXPECT_EQ(boxes->texts(),
              QStringList{"Villa við að sækja lista yfir fasteignir Færsla til með sama lykil: F2301403"});
}

TEST_F(PropertiesWindow, AfterARefusedListTheBoxFillsItAgain)
{
    server.on(537, "100200;2;100200;").once().sql(100);
    serveList({Eign::of("2301401", "010001"), Eign::of("2301403", "020001")});
    open([&](frmFasteignir &w) {
        EXPECT_EQ(rows(w), QStringList());
        EXPECT_FALSE(w.chksjaadramhl()->isChecked());
        tick(w);
        EXPECT_EQ(rows(w), (QStringList{"F2301401*<", "F2301403"}));
    });
    EXPECT_EQ(sent({537}).size(), 2);
}

TEST_F(PropertiesWindow, NewPropertiesFromTheSelectedOrigins)
{
    const QString upload1 = "787\t0\t1;8;2301403#;";
    const QString upload2 = "787\t0\t1;16;2301403#2301404#;";
    const QString upload3 = "787\t0\t1;8;2301501#;";
    const QList<Eign> hluti = {Eign::of("2301403", "020001"), Eign::of("2301404", "020002"),
                               Eign::of("2301406", "020004", "0")};
    const QList<Eign> annad = {Eign::of("2301501", "010001", "1", kOnnur), Eign::of("2301403", "020001")};
    const QString spurt = "Stofna fasteign uppúr eftirfarandi fasteignum ";
    // A class code read with a tab in it: 886 refuses it, and so nothing goes up first.
    QList<Eign> flipi = hluti;
    flipi[0].ist120 = "11\t10";
    const struct
    {
        const char *name;
        QList<Eign> lines;
        QList<int> select; // rows clicked (the first plainly); none: as filled
        QList<int> answers;
        int fjoldi;        // typed into the count dialog; -1 none shown, 0 cancelled there
        int upload;        // SQL code of 787
        int created;       // SQL code of 886
        QStringList requests;
        QStringList boxes;
        bool refilled;
        QStringList rowsAfter = {}; // the rows when the window closes, when given
        int createdResult = 0;      // the result field of 886
    } cases[] = {
        {"one origin, one property", hluti, {0}, {6}, -1, 0, 0,
         {upload1, "886\t0\t0;100200;5000101;2301403;02;1110;Einbýlishús;0; ;NYF;1;"}, {spurt + "F2301403"}, true},
        {"two origins, three properties", hluti, {0, 1}, {7}, 3, 0, 0,
         {upload2, "886\t0\t0;100200;5000101;0;02;1110;Einbýlishús;0; ;NYF;3;"}, {spurt + "F2301403\r\nF2301404"},
         true},
        {"the count dialog cancelled", hluti, {0}, {7}, 0, 0, 0, {}, {spurt + "F2301403"}, false},
        {"the question cancelled", hluti, {0}, {2}, -1, 0, 0, {}, {spurt + "F2301403"}, false},
        // An origin on another parcel: its name number is not this parcel's.
        {"an origin on another parcel", annad, {}, {6}, -1, 0, 0,
         {upload3, "886\t0\t0;100200;  ;2301501;02;1110;Einbýlishús;0; ;NYF;1;"}, {spurt + "F2301501"}, true},
        {"refused", hluti, {0}, {6}, -1, 0, 555, {upload1, "886\t0\t0;100200;5000101;2301403;02;1110;Einbýlishús;0; ;NYF;1;"},
         {spurt + "F2301403", "Tókst ekki að breyta/búa til fasteign 555     "}, false},
        // The SQL code beside a refusal in the result field is 0: told by the result.
        {"refused in the result field", hluti, {0}, {6}, -1, 0, 0,
         {upload1, "886\t0\t0;100200;5000101;2301403;02;1110;Einbýlishús;0; ;NYF;1;"},
         {spurt + "F2301403", "Tókst ekki að breyta/búa til fasteign svarkóði 5"}, false, {}, 5},
        // Refused origins are told as a refused making is, and nothing follows them.
        {"the upload refused", hluti, {0}, {6}, -1, 555, 0, {upload1},
         {spurt + "F2301403", "Tókst ekki að breyta/búa til fasteign 555     "}, false},
        {"a class code no key may hold", flipi, {0}, {6}, -1, 0, 0, {},
         {spurt + "F2301403", "Reitur „Flokkun“ inniheldur óleyfilegt tákn"}, false},
        {"an unconfirmed origin", hluti, {0, 2}, {}, -1, 0, 0, {},
         {"Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign."}, false,
         {"F2301403*", "F2301404", "F2301406<"}},
        {"nothing selected", hluti, {0, 0}, {}, -1, 0, 0, {},
         {"Veldu eina eða fleiri fasteignir sem uppruna fyrir nýju fasteignina"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        serveList(c.lines);
        server.on(787).sql(c.upload);
        server.on(886).prefix().sql(c.created).result(c.createdResult);
        for (int a : c.answers)
            boxes->answer(a);
        open([&](frmFasteignir &w) {
            if (!c.select.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(select(w, c.select));
            }
            WhenModal<frmfjoldi> count([&](frmfjoldi &d) {
                if (c.fjoldi == 0) {
                    QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
                    return;
                }
                d.fpfjoldi()->selectAll();
                QTest::keyClicks(d.fpfjoldi(), QString::number(c.fjoldi));
                QTest::mouseClick(d.OKButton(), Qt::LeftButton);
            });
            QTest::mouseClick(w.cmdNyFasteign(), Qt::LeftButton);
            EXPECT_EQ(count.shown(), c.fjoldi < 0 ? 0 : 1);
            if (!c.rowsAfter.isEmpty()) {
                EXPECT_EQ(rows(w), c.rowsAfter);
            }
        });
        EXPECT_EQ(sent({787, 886}), c.requests);
        EXPECT_EQ(boxes->texts(), c.boxes);
        EXPECT_EQ(sent({537}).size(), c.refilled ? 2 : 1);
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(boxes->shown().first().style, 3);
            EXPECT_EQ(boxes->shown().first().title, "Stofna nýja fasteign");
            EXPECT_TRUE(boxes->shown().first().captions.contains("Stofna fleiri en eina"));
        }
    }
}

// Enter as the window system hands it over: on "Stofna nýja fasteign", reached by Tab,
// it presses that button (its question shows, the window stays); from the list, the
// default "Til baka" closes the window.
TEST_F(PropertiesWindow, EnterPressesTheFocusedButtonAndTheDefaultFromTheList)
{
    const QString spurt = "Stofna fasteign uppúr eftirfarandi fasteignum F2301403";
    const struct
    {
        const char *name;
        const char *tabTo; // Tab from the list until this has the focus; none: the list
        QStringList boxes;
        bool open;
    } cases[] = {
        {"\"Stofna nýja fasteign\" by Tab", "cmdNyFasteign", {spurt}, true},
        {"the list", nullptr, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        boxes->clear();
        serveList({Eign::of("2301403", "020001"), Eign::of("2301404", "020002")});
        boxes->answer(2); // the question cancelled
        bool stillOpen = true;
        open([&](frmFasteignir &w) {
            QApplication::setActiveWindow(&w);
            ASSERT_NO_FATAL_FAILURE(select(w, {0}));
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            for (int i = 0; c.tabTo && i < 6 && QApplication::focusWidget()->objectName() != c.tabTo; ++i)
                QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget()->objectName(), c.tabTo ? c.tabTo : "lstvFasteignir");
            QTest::keyClick(w.windowHandle(), Qt::Key_Return);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            stillOpen = w.isVisible();
        });
        EXPECT_EQ(boxes->texts(), c.boxes);
        EXPECT_EQ(stillOpen, c.open);
    }
}

TEST_F(PropertiesWindow, TheAllocationListShowsTheWindowsPropertiesOnlyNewOnesWhenAsked)
{
    serveList({Eign::of("2301403", "020001"), Eign::of("2301406", "020004", "0")});
    gPrentari = "Prentari";
    const struct
    {
        int answer;
        int baraNy;
        bool confirmedListed;
    } cases[] = {{6, 1, false}, {7, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        boxes->clear();
        boxes->answer(c.answer);
        open([&](frmFasteignir &w) {
            WhenModal<frmPrentun> preview([&](frmPrentun &p) {
                EXPECT_EQ(p.BaraNy, c.baraNy);
                EXPECT_TRUE(p.texti().contains("F2301406"));
                EXPECT_EQ(p.texti().contains("F2301403"), c.confirmedListed);
                p.cmdTilbaka_Click();
            });
            QTest::mouseClick(w.cmdvottord(), Qt::LeftButton);
            EXPECT_EQ(preview.shown(), 1);
            EXPECT_TRUE(w.isVisible());
        });
        ASSERT_GE(boxes->count(), 1);
        EXPECT_EQ(boxes->shown().first().text, "Bara birta nýjar fasteignir ");
        EXPECT_EQ(boxes->shown().first().style, 4);
    }
    gPrentari.clear();
}

} // namespace
