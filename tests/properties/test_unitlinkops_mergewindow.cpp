// Merging, pairing and the main unit in the unit-linking window, driven as the user
// drives them on the fixture's parcel: "Sameina allar" and "Sameina fasteignir"
// (787, 199), "++" (296 per pair) and "Breyta í aðaleign" (540).
#include "unitlinkingfixture.h"

#include "boxloop.h"
#include "faerslur.h"
#include "frmvelja.h"
#include "whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using korvall::test::WhenModal;
using tengja::UnitLinking;

namespace {

const QString kList = "537\t0\t100220;0;100220;";

class UnitLinkMergeWindow : public UnitLinking
{
protected:
    void selectProperties(const QList<int> &rows)
    {
        bool first = true;
        for (int r : rows) {
            click(list("lstvFasteignir"), r, !first);
            first = false;
        }
    }
    void selectUnits(const QStringList &units)
    {
        QTreeWidget *fra = list("lstvFRA");
        bool first = true;
        for (const QString &u : units) {
            click(fra, row(fra, u), !first);
            first = false;
        }
    }
    // The requests after the pending-free reload of a merge or a pairing.
    QStringList mergeLog() const { return server.requestLines({787, 199, 296, 540, 537, 538}); }
};

// "Sameina allar" on a farm: every property into the one designated "00".
struct MergeAllCase
{
    const char *name;
    QStringList merkingar; // of the three properties
    QString question;      // empty: refused with a message, nothing asked
    QStringList requests;
};

class UnitLinkMergeAll : public UnitLinkMergeWindow, public ::testing::WithParamInterface<MergeAllCase>
{
};

TEST_P(UnitLinkMergeAll, MergesOnlyIntoA00Property)
{
    const MergeAllCase &k = GetParam();
    gerd = "J";
    for (int i = 0; i < 3; ++i)
        fasteignir[i].merking = k.merkingar.at(i);
    server.on(787).prefix();
    server.on(199).prefix();
    open();
    ASSERT_TRUE(button("cmdSameinaJ")->isVisible());
    press(button("cmdSameinaJ"));
    ASSERT_EQ(boxes->count(), 1);
    if (k.question.isEmpty()) {
        EXPECT_EQ(boxes->last().text, "Engin fasteign er merkt 00, ekki hægt að sameina allar");
    } else {
        EXPECT_EQ(boxes->last().text, k.question);
        EXPECT_EQ(boxes->last().title, "Sameining");
    }
    EXPECT_EQ(mergeLog(), k.requests);
}

INSTANTIATE_TEST_SUITE_P(
    UnitLinkMerge, UnitLinkMergeAll,
    ::testing::Values(
        MergeAllCase{"the middle one",
                     {"010101", "00", "010103"},
                     "Sameina fasteign F2320001\nF2320003\n Við F2320002",
                     {"787\t0\t1;16;2320001#2320003#;", "199\t0\t2320002;5;", kList, "538\t40\t2320002;"}},
        // The first "00" is merged as well, and named with the others.
        MergeAllCase{"two designated 00",
                     {"00", "010102", "00"},
                     "Sameina fasteign F2320001\nF2320002\n Við F2320003",
                     {"787\t0\t1;16;2320001#2320002#;", "199\t0\t2320003;5;", kList, "538\t40\t2320003;"}},
        MergeAllCase{"none designated 00", {"010101", "010102", "010103"}, "", {}}),
    [](const ::testing::TestParamInfo<MergeAllCase> &i) {
        return QString::fromUtf8(i.param.name).replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

TEST_F(UnitLinkMergeWindow, MergingTheSelectedIntoThe00PropertyOrTheOneChosen)
{
    fasteignir[1].merking = "00";
    fasteignir << eignir::Eign::of("2320004", "010104", "1", tengja::kLandnr);
    server.on(787).prefix();
    server.on(199).prefix();
    open();
    selectProperties({0, 3});
    server.clearLog();
    boxes->clear();
    press(button("cmdSameina"));
    EXPECT_EQ(boxes->texts(), QStringList{"Sameina fasteignir F2320001\nF2320004\n Við F2320002"});
    EXPECT_EQ(mergeLog(), (QStringList{"787\t0\t1;16;2320001#2320004#;", "199\t0\t2320002;5;", kList,
                                       "538\t40\t2320002;"}));
    EXPECT_EQ(rows(list("lstvFasteignir")), (QStringList{"F2320001", "F2320002*", "F2320003", "F2320004"}));
}

TEST_F(UnitLinkMergeWindow, WithoutA00PropertyTheUserChoosesTheOneThatRemains)
{
    server.on(787).prefix();
    server.on(199).prefix();
    open();
    const struct
    {
        const char *name;
        int choice; // row of the picker; -1 cancelled
        QStringList requests;
    } cases[] = {
        {"the second chosen", 1, {"787\t0\t1;8;2320001#;", "199\t0\t2320002;5;", kList, "538\t40\t2320002;"}},
        // Nothing is merged, though the merge before chose a property.
        {"cancelled", -1, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        selectProperties({0, 1});
        server.clearLog();
        WhenModal<frmVelja> picker([&](frmVelja &p) {
            EXPECT_EQ(p.windowTitle(), "Veldu þá fasteign sem á að standa eftir");
            QTreeWidget *l = p.lstListi();
            ASSERT_EQ(l->topLevelItemCount(), 2);
            EXPECT_EQ(l->topLevelItem(1)->text(1), "010102 Sandvík 2");
            if (k.choice < 0) {
                QTest::mouseClick(p.cmdHaetta(), Qt::LeftButton);
                return;
            }
            l->setCurrentItem(l->topLevelItem(k.choice));
            QTest::mouseClick(p.cmdVelja(), Qt::LeftButton);
        });
        press(button("cmdSameina"));
        EXPECT_EQ(picker.shown(), 1);
        EXPECT_EQ(mergeLog(), k.requests);
    }
}

TEST_F(UnitLinkMergeWindow, MergesThatAreRefused)
{
    fasteignir << eignir::Eign::of("2320004", "010104", "2", tengja::kLandnr)
               << eignir::Eign::of("2320005", "010105", "0", tengja::kLandnr);
    fasteignir[1].merking = "00";
    open();
    child<QCheckBox>("chkSynaOvirkar")->click();
    const struct
    {
        const char *name;
        QList<int> selected;
        QString message;
    } cases[] = {
        {"an inactive one", {0, 3}, "Ekki hægt að sameina óvirkar fasteignir"},
        {"one selected", {0}, "Veljið tvær eða fleiri fasteignir til að sameina. Haldið niðri ctrl eða shift meðan "
                              "smellt er á fasteignir til að velja fleiri en eina"},
        {"two unconfirmed", {2, 4}, "Ekki hægt að sameina óstaðfestar fasteignir"},
        {"an unconfirmed one that would not remain", {0, 2}, "Ekki hægt að sameina óstaðfesta nýja fasteign (F2320003) við aðra"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        selectProperties(k.selected);
        server.clearLog();
        boxes->clear();
        press(button("cmdSameina"));
        EXPECT_EQ(boxes->texts().constLast(), k.message);
        EXPECT_EQ(mergeLog(), QStringList());
    }
}

// ">>" on the main unit of another property merges that property into the current one
// (after its number was uploaded): 199, then the lists as after any merge.
TEST_F(UnitLinkMergeWindow, AddingAnotherPropertysMainUnitMergesIt)
{
    const struct
    {
        int sql; // of 199
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {0, {"787\t0\t1;8;2320002#;", "199\t0\t2320001;5;", kList, "538\t40\t2320001;"}, {}},
        // The refusal is told once, by the frame's box.
        {244, {"787\t0\t1;8;2320002#;", "199\t0\t2320001;5;"}, {"sqlvilla 244"}},
    };
    server.on(787).prefix();
    // The answer to a box comes from the box's own loop, as in the program.
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.sql);
        server.on(199, "2320001;5;").sql(k.sql).once();
        open();
        // Every unit of the parcel, the other property's main unit among them.
        QComboBox *cmb = child<QComboBox>("cmbheiti");
        cmb->setCurrentIndex(0);
        emit cmb->activated(0);
        QTreeWidget *fra = list("lstvFRA");
        click(fra, row(fra, "01020001"));
        server.clearLog();
        boxes->clear();
        boxes->answer(6);
        press(button("cmdBaetaVid"));
        EXPECT_EQ(mergeLog(), k.requests);
        EXPECT_EQ(boxes->texts().mid(1), k.boxes);
    }
}

// "++": the first click enters the mode, the second pairs the selected properties with
// the selected units in list order.
TEST_F(UnitLinkMergeWindow, PairingPropertiesWithUnits)
{
    fasteignir[1].stada = "0"; // two new properties: "++" shows
    server.on(296).prefix();
    open();
    QPushButton *pp = button("cmdTengjaMarga");
    ASSERT_TRUE(pp->isVisible());
    const bool search = button("cmdFinnaLandnr")->isVisible();
    press(pp);
    EXPECT_EQ(boxes->texts(), QStringList{"Veldu þær fasteignir og matseiningar sem þú villt tengja saman og ýttu "
                                          "síðan aftur á þennan takka"});
    EXPECT_FALSE(button("cmdBaetaVid")->isVisible());
    EXPECT_FALSE(button("cmdFinnaLandnr")->isVisible());
    EXPECT_TRUE(child<QLabel>("lblvaldarfasteignir")->isVisible());

    const struct
    {
        const char *name;
        QStringList units;
        QList<int> properties;
        QString message; // empty: paired
        QStringList requests;
    } cases[] = {
        {"not the same count", {"01010002"}, {1, 2}, "Ekki sami fjöldi", {}},
        // A main unit of a property stops the pairing before anything is sent.
        {"a main unit among them",
         {"01010001", "01010002"},
         {1, 2},
         "Ekki hægt að tengja matseiningu 2320001   K01010001",
         {}},
        {"paired in list order",
         {"01010002", "01030001"},
         {1, 2},
         "",
         {"296\t0\t5;2320002;01010002;", "296\t0\t5;2320003;01030001;", "538\t40\t2320003;", kList}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        selectUnits(k.units);
        selectProperties(k.properties);
        server.clearLog();
        boxes->clear();
        press(pp);
        EXPECT_EQ(boxes->texts(), k.message.isEmpty() ? QStringList() : QStringList{k.message});
        EXPECT_EQ(mergeLog(), k.requests);
        // The mode stays on after a refusal.
        EXPECT_EQ(button("cmdBaetaVid")->isVisible(), k.message.isEmpty());
    }
    EXPECT_EQ(button("cmdFinnaLandnr")->isVisible(), search);
    EXPECT_FALSE(child<QLabel>("lblvaldarfasteignir")->isVisible());
    EXPECT_TRUE(list("lstvFRA")->selectedItems().isEmpty());
}

// A pair the server refuses stops the pairing; the next "++" sends only the pairs not
// linked yet.
TEST_F(UnitLinkMergeWindow, PairingAgainSendsOnlyThePairsNotLinkedYet)
{
    fasteignir[1].stada = "0";
    server.on(296, "5;2320002;01010002;").prefix();
    server.on(296, "5;2320003;01030001;").once().result(1);
    server.on(296, "5;2320003;01030001;").prefix();
    open();
    QPushButton *pp = button("cmdTengjaMarga");
    press(pp);
    selectUnits({"01010002", "01030001"});
    selectProperties({1, 2});
    QCoreApplication::processEvents();
    server.clearLog();
    boxes->clear();
    press(pp);
    EXPECT_EQ(boxes->texts(), QStringList{"Villa"});
    EXPECT_EQ(mergeLog(), (QStringList{"296\t0\t5;2320002;01010002;", "296\t0\t5;2320003;01030001;"}));
    EXPECT_FALSE(button("cmdBaetaVid")->isVisible());
    QCoreApplication::processEvents();

    server.clearLog();
    boxes->clear();
    press(pp);
    EXPECT_TRUE(boxes->texts().isEmpty());
    EXPECT_EQ(mergeLog(), (QStringList{"296\t0\t5;2320003;01030001;", "538\t40\t2320003;", kList}));
    EXPECT_TRUE(button("cmdBaetaVid")->isVisible());
}

// "Breyta í aðaleign" on a linked sub unit: 540, and the lists as the server has them
// after any answer.
TEST_F(UnitLinkMergeWindow, MakingALinkedUnitTheMainUnit)
{
    const struct
    {
        int result;
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {0, {"540\t0\t01010002;", kList, "538\t40\t2320001;"}, {}},
        // Before, the moved marks stayed: the old main unit read as a pending link.
        {-1, {"540\t0\t01010002;", "538\t40\t2320001;"}, {"Færsla fannst ekki"}},
        {81, {"540\t0\t01010002;", kList, "538\t40\t2320001;"}, {"Ekki hægt að breyta aðaleign á jörðum"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.result);
        server.on(540, "01010002;").result(k.result).once();
        open();
        boxes->clear();
        QTreeWidget *til = list("lstvTIL");
        click(til, 1);
        rightClick(til, 1);
        child<QMenu>("mnuadaleign")->hide();
        child<QAction>("mnuBreyaIadal")->trigger();
        EXPECT_EQ(mergeLog(), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        // As the server has them (the fixture's server keeps its main unit).
        QStringList marks = rows(til);
        marks.replaceInStrings("*", "");
        EXPECT_EQ(marks, (QStringList{"01010001b", "01010002g"}));
    }
}

TEST_F(UnitLinkMergeWindow, TheMainUnitOfAPendingListMovesWithoutARequest)
{
    server.on(520, "100220;").reply({"5;;W;5;0;"});
    server.on(727).prefix();
    server.on(728).prefix();
    open("2320003");
    QTreeWidget *fra = list("lstvFRA");
    for (const QString u : {"01010002", "01030001"}) {
        click(fra, row(fra, u));
        press(button("cmdBaetaVid"));
    }
    QTreeWidget *til = list("lstvTIL");
    ASSERT_EQ(rows(til).size(), 2);
    server.clearLog();
    click(til, 1);
    rightClick(til, 1);
    child<QMenu>("mnuadaleign")->hide();
    child<QAction>("mnuBreyaIadal")->trigger();
    EXPECT_TRUE(server.requestLines().isEmpty());
    QStringList marks = rows(til);
    marks.replaceInStrings("*", "");
    EXPECT_EQ(marks, (QStringList{"01010002", "01030001b"}));
    press(button("cmdFramkvaema"));
    EXPECT_EQ(server.requestLines({727}), QStringList{"727\t0\t5;2320003;01030001;1;01010002;"});
}

TEST_F(UnitLinkMergeWindow, TheMainUnitStaysWhilePendingAndLinkedUnitsAreMixed)
{
    open();
    QTreeWidget *fra = list("lstvFRA");
    click(fra, row(fra, "01030001"));
    press(button("cmdBaetaVid"));
    QTreeWidget *til = list("lstvTIL");
    server.clearLog();
    click(til, 1);
    rightClick(til, 1);
    child<QMenu>("mnuadaleign")->hide();
    child<QAction>("mnuBreyaIadal")->trigger();
    EXPECT_EQ(boxes->texts().constLast(), "Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst");
    EXPECT_TRUE(server.requestLines().isEmpty());
    QStringList marks = rows(til);
    marks.replaceInStrings("*", "");
    EXPECT_EQ(marks, (QStringList{"01010001b", "01010002g", "01030001"}));
}

} // namespace
