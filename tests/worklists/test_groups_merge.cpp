// The parcel picker's merge road with the processing-group routines in its doors: a
// parcel with one linked parcel is taken into the working database together with it,
// each gets its pending actions, and the linked one is tied into the case.
#include "searchfixture.h"

#include "demoscenarios.h"
#include "sharedstate.h"

#include "frmvland2.h"
#include "landbeidnir.h"
#include "opidform.h"
#include "pendingactions.h"
#include "registersearch.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QPushButton>

using korvall::test::SearchTest;

namespace {

QString linkedLine(const QString &landnr, const QString &street)
{
    return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;%2;3;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, street);
}

class LinkedParcelsMergeRoad : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // A case current for another parcel: the picked parcel's links never go under it
        // (the picker reads no case of the parcel's own: they go under none).
        korvall::test::setCase(77, QStringLiteral("320100"));
        merge.setMaxCols(8);
        merge.setMaxRows(1);
        gSamrunaListi = &merge;
        saved = korvall::worklists::doors();
        korvall::worklists::registerDoors();
        server.on(646, QStringLiteral("200123; ;")).reply({linkedLine("200123", "Sandvegur"), linkedLine("200124", "Melabraut")});
        server.on(520, QStringLiteral("200124;")).sql(100);
        server.on(462, QStringLiteral("200124;")).reply({QStringLiteral("3;1;")});
        server.on(712).prefix().result(0);
    }
    void TearDown() override
    {
        korvall::worklists::doors() = saved;
        korvall::test::setShared(gMalsnr, 0);
        SearchTest::TearDown();
    }
    // Chooses 200124 in the picker as the user does.
    void choose()
    {
        leitaILandgrid(picker.sprLand(), QStringLiteral("200123"), LEITA_NUMERI);
        picker.show();
        picker.sprLand()->setActiveCell(4, 2);
        server.clearLog();
        QTest::mouseClick(picker.Command1(), Qt::LeftButton);
    }

    korvall::worklists::WorklistsDoors saved;
    korvall::SpreadGrid merge;
    frmVLand2 picker;
};

TEST_F(LinkedParcelsMergeRoad, TakesTheParcelWithItsLinkedParcelAndRecordsThePendingActions)
{
    server.on(740, QStringLiteral("200124;")).reply({QStringLiteral("200555;0;0;;0;;")});
    server.on(107).prefix().result(0);
    server.on(722).prefix().result(0);
    server.on(723).prefix().result(0);
    server.on(741).prefix().result(0);
    boxes->answer(6).answer(1); // take it; the linked parcel too
    choose();
    ASSERT_EQ(boxes->count(), 2) << boxes->texts().join('/').toStdString();
    EXPECT_EQ(boxes->shown()[1].text,
              QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \nLnr : 200555\n\n"
                             "ATH þessar landeignir verða einnig teknar í þinn vinnugrunn."));
    EXPECT_EQ(requests(), (QStringList{"520\t1\t200124;", "740\t0\t200124;", "107\t0\t2001;200124;",
                                       "723\t0\t200124;*;Staðfesta hjá Sýslum;", "722\t0\t200124;*;Staðfesta;",
                                       "107\t0\t2001;200555;", "723\t0\t200555;*;Staðfesta hjá Sýslum;",
                                       "722\t0\t200555;*;Staðfesta;", "741\t0\t200124;200555;2001;0;", "109\t0\t0",
                                       "712\t0\t200124;", "462\t0\t200124;"}));
    EXPECT_EQ(rows(&merge, {2, 7}), QStringList{"L200124|200124"});
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(LinkedParcelsMergeRoad, ALinkedParcelHeldByAnotherUserStopsTheTake)
{
    server.on(740, QStringLiteral("200124;")).reply({QStringLiteral("200555;1;3002;Jón Jónsson;3002;Jón Jónsson;")});
    boxes->answer(6);
    choose();
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_TRUE(boxes->last().text.endsWith(QStringLiteral("Ekki verður hægt að taka þessar landeignir í vinnugrunn.")));
    EXPECT_EQ(requests(), (QStringList{"520\t1\t200124;", "740\t0\t200124;"}));
    EXPECT_EQ(rows(&merge, {2, 7}), QStringList{"|"});
    EXPECT_TRUE(picker.isVisible());
}

// The demo register's group: the merge road on 200103 takes 200111 with it, and the
// parcel's pending actions are there to check.
TEST_F(LinkedParcelsMergeRoad, OnTheDemoGroup)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    leitaILandgrid(picker.sprLand(), QStringLiteral("200103"), LEITA_NUMERI);
    picker.show();
    picker.sprLand()->setActiveCell(4, 1);
    server.clearLog();
    boxes->answer(6).answer(1);
    QTest::mouseClick(picker.Command1(), Qt::LeftButton);
    EXPECT_EQ(boxes->count(), 2) << boxes->texts().join('/').toStdString();
    const QStringList sent = requests();
    for (const char *r : {"740\t0\t200103;", "107\t0\t2001;200103;", "722\t0\t200103;*;Staðfesta;",
                          "107\t0\t2001;200111;", "722\t0\t200111;*;Staðfesta;", "741\t0\t200103;200111;2001;0;"})
        EXPECT_TRUE(sent.contains(QString::fromUtf8(r))) << r;
    EXPECT_EQ(rows(&merge, {2, 7}), QStringList{"L200103|200103"});
    EXPECT_FALSE(picker.isVisible());

    boxes->clear();
    EXPECT_TRUE(AthugaAdgerdir(QStringLiteral("200103"), false, true));
    EXPECT_EQ(boxes->last().text, QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:\nMatshlutauppgjör fyrir mhl "
                                                 "02\nLandupplýsingadeild\nVinsamlegast klárið þessar aðgerðir áður en "
                                                 "lengra er haldið."));
}

} // namespace
