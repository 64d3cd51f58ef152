// The parcel picker's road into the merger window's list: who holds the parcel, taking
// it into the working database (with the processing-group routines as stand-ins that
// record their calls), the parcel that exists only in the working database, and the
// row the choice is written into.
#include "searchfixture.h"

#include "frmvland2.h"
#include "landlisti.h"
#include "opidform.h"
#include "registersearch.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QPushButton>

using korvall::SpreadGrid;
using korvall::test::SearchTest;

namespace {

QString mergeParcelLine(const QString &landnr, const QString &street)
{
    return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;%2;3;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, street);
}

class MergeRoad : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        gOpidForm = nullptr;
        merge.setMaxCols(8);
        merge.setMaxRows(1);
        gSamrunaListi = &merge;
        addRules();
        korvall::worklists::WorklistsDoors &group = korvall::worklists::doors();
        group.AthugaTengdarLandeignir = [this](const QString &landnr, ListaSafn &linked, int releasing) {
            calls << QStringLiteral("740 %1 %2").arg(korvall::Payload().key(landnr).toString()).arg(releasing);
            for (const QString &landnr : linkedAnswer)
                linked.addParcel(landnr);
            // Found and none handed back: cancelled.
            if (linkedFound && linkedAnswer.isEmpty())
                linked.release();
            return linkedFound;
        };
        group.TengjaVidMal = [this](const QString &landnr, const QString &other, const QString &user) {
            calls << QStringLiteral("741 %1 %2 %3").arg(landnr, other, user);
            return true;
        };
        group.SkraAdgerd = [this](const korvall::Payload &key, const QString &action) {
            calls << QStringLiteral("722 %1 %2").arg(key.toString(), action);
            return true;
        };
        group.FjarlaegjaAdgerd = [this](const korvall::Payload &key, const QString &action) {
            calls << QStringLiteral("723 %1 %2").arg(key.toString(), action);
            return true;
        };
    }
    void TearDown() override
    {
        korvall::worklists::WorklistsDoors &group = korvall::worklists::doors();
        group.AthugaTengdarLandeignir = {};
        group.TengjaVidMal = {};
        group.SkraAdgerd = {};
        group.FjarlaegjaAdgerd = {};
        SearchTest::TearDown();
    }
    // The search, the counts, the user's name, the error log; the database switch
    // and the rights as the register answers them.
    void addRules()
    {
        server.on(109).prefix().result(0);
        server.on(114).prefix().result(1);
        server.on(646, QStringLiteral("200123; ;"))
            .reply({mergeParcelLine("200123", "Sandvegur"), mergeParcelLine("200124", "Melabraut")});
        server.on(462, QStringLiteral("200124;")).reply({QStringLiteral("3;1;")});
        server.on(291).prefix().reply({QStringLiteral("Fimm Fimmsson")});
        server.on(738).prefix().reply({QStringLiteral("1;0;Lóðin er læst;")});
        // Held by the user, it was taken whole: it waits for its confirmation.
        server.on(721, QStringLiteral("200124;")).reply({QStringLiteral("Staðfesta;*;")});
    }
    // Chooses the second parcel (200124) in a picker as the user does.
    void choose()
    {
        leitaILandgrid(picker.sprLand(), QStringLiteral("200123"), LEITA_NUMERI);
        picker.show();
        picker.sprLand()->setActiveCell(4, 2);
        server.clearLog();
        QTest::mouseClick(picker.Command1(), Qt::LeftButton);
    }
    QStringList mergeRows() const { return rows(&merge, {2, 3, 4, 5, 6, 7, 8}); }

    SpreadGrid merge;
    frmVLand2 picker;
    QStringList calls;
    QStringList linkedAnswer;
    bool linkedFound = false;
};

const QString kWritten = QStringLiteral("L200124|Melabraut 3|800,0|m2|3|200124|1");

TEST_F(MergeRoad, AFreeParcelIsTakenIntoTheWorkingDatabaseWhenTheUserSaysYes)
{
    server.on(520, QStringLiteral("200124;")).sql(100);
    server.on(107).prefix().result(0);
    boxes->answer(6);
    choose();
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("Landeign L200124 er ekki í vinnugrunni. Taka lóð í vinnugrunn?"));
    EXPECT_EQ(requests(), (QStringList{"520\t1\t200124;", "107\t0\t2001;200124;", "109\t0\t0", "712\t0\t200124;",
                                       "462\t0\t200124;"}));
    EXPECT_EQ(calls, (QStringList{"740 200124; 0", "723 200124;*; Staðfesta hjá Sýslum", "722 200124;*; Staðfesta"}));
    EXPECT_EQ(gGagnagrunnur, 0) << "back in the register";
    EXPECT_EQ(mergeRows(), QStringList{kWritten});
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(MergeRoad, LinkedParcelsAreTakenAfterTheChosenOneAndLinkedToIt)
{
    server.on(520, QStringLiteral("200124;")).sql(100);
    server.on(107).prefix().result(0);
    linkedFound = true;
    linkedAnswer = QStringList{QStringLiteral("200555")};
    boxes->answer(6);
    choose();
    EXPECT_EQ(requests().mid(1, 3), (QStringList{"107\t0\t2001;200124;", "107\t0\t2001;200555;", "109\t0\t0"}));
    EXPECT_EQ(calls.last(), QStringLiteral("741 200124 200555 2001"));
    EXPECT_EQ(mergeRows(), QStringList{kWritten});

    // Cancelled at the linked parcels (an empty list): nothing is taken, the picker stays.
    merge.setMaxRows(0);
    merge.setMaxRows(1);
    picker.show();
    linkedAnswer.clear();
    calls.clear();
    boxes->answer(6);
    server.clearLog();
    QTest::mouseClick(picker.Command1(), Qt::LeftButton);
    EXPECT_EQ(requests(), QStringList{"520\t1\t200124;"});
    EXPECT_EQ(calls, QStringList{"740 200124; 0"});
    EXPECT_EQ(mergeRows(), QStringList{"||||||"});
    EXPECT_TRUE(picker.isVisible());
}

TEST_F(MergeRoad, WhatStopsTheChoiceAndWhatGoesOn)
{
    struct Case
    {
        const char *name;
        const char *state;  // the 520 reply line; "" = not found in any working database
        int answer;         // to the taking question, 0 = none asked
        int take;           // result of 107
        int takeSql;        // its SQL code
        int onlyWorking;    // result of 712
        const char *box;    // the first box, "" none
        int style;
        bool written;       // the merge list got the parcel (and the picker closed)
        bool taken;         // 107 was sent
    };
    const char *const ask = "Landeign L200124 er ekki í vinnugrunni. Taka lóð í vinnugrunn?";
    const Case cases[] = {
        {"free, No", "", 7, 0, 0, 0, ask, 36, false, false},
        // A parcel that was not taken joins no merger list: the picker stays.
        {"free, take fails", "", 6, 5, 0, 0, ask, 36, false, true},
        {"free, take refused by the database", "", 6, 0, 239, 0, ask, 36, false, true},
        {"free, nothing to take", "", 6, 0, 100, 0, ask, 36, false, true},
        {"another user holds it", "5;x;A;4;;", 0, 0, 0, 0, "Notandi Fimm Fimmsson er með eignina í vinnugrunn", 16,
         false, false},
        {"the user holds it", "2001;x;A;4;;", 0, 0, 0, 0, "", 0, true, false},
        {"delivered", "0;x;B;4;;", 0, 0, 0, 0, "", 0, true, false},
        {"only in the working database", "2001;x;A;4;;", 0, 0, 0, 96, "Landnúmer 200124 er aðeins til í vinnugrunni",
         48, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        addRules();
        if (*c.state)
            server.on(520, QStringLiteral("200124;")).reply({QString::fromUtf8(c.state)});
        else
            server.on(520, QStringLiteral("200124;")).sql(100);
        server.on(107).prefix().result(c.take).sql(c.takeSql);
        server.on(712).prefix().result(c.onlyWorking);
        merge.setMaxRows(0);
        merge.setMaxRows(1);
        boxes->clear();
        if (c.answer)
            boxes->answer(c.answer);
        choose();
        if (*c.box) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown()[0].text, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes->shown()[0].style, c.style);
        } else {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('/').toStdString();
        }
        EXPECT_EQ(mergeRows(), c.written ? QStringList{kWritten} : QStringList{"||||||"});
        EXPECT_NE(picker.isVisible(), c.written);
        EXPECT_EQ(requests().contains(QStringLiteral("107\t0\t2001;200124;")), c.taken);
        const bool logShown = requests().contains(QStringLiteral("738\t40\t200124;%;107;"));
        // The server's error log is shown for a failed take unless nothing was found.
        EXPECT_EQ(logShown, c.taken && (c.take != 0 || c.takeSql != 0) && c.takeSql != 100);
        if (logShown) {
            // Then the register again.
            EXPECT_EQ(boxes->shown().value(1).style, 16);
            EXPECT_TRUE(requests().contains(QStringLiteral("109\t0\t0")));
            EXPECT_FALSE(calls.contains(QStringLiteral("722 200124;*; Staðfesta")));
        }
        picker.close();
        calls.clear();
    }
}

TEST_F(MergeRoad, AnOccupiedRowIsOverwrittenOnYesAndKeptOnNo)
{
    server.on(520, QStringLiteral("200124;")).reply({QStringLiteral("2001;x;A;4;;")});
    const QString other = QStringLiteral("L300001|Annað 1|500,0|m2|1|300001|0");
    for (int answer : {6, 7}) {
        SCOPED_TRACE(answer == 6 ? "Yes" : "No");
        merge.setMaxRows(0);
        merge.setMaxRows(1);
        const QStringList parts = other.split(u'|');
        for (int col = 2; col <= 8; ++col)
            merge.setText(col, 1, parts[col - 2]);
        merge.setActiveCell(2, 1);
        boxes->clear();
        boxes->answer(answer);
        choose();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Á að skrifa yfir núverandi færslu (300001)"));
        EXPECT_EQ(mergeRows(), answer == 6 ? QStringList{kWritten} : (QStringList{other, kWritten}));
        EXPECT_FALSE(picker.isVisible());
    }
}

} // namespace
