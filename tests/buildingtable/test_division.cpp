// The buttons of the building table that hand work over: "Skipta" divides a shared-
// ownership label by the chosen rule (630) and reloads the grid; "Uppgjör" settles
// the part (515) and shows the settlement; "Skoða" and "Fasteignir" open the
// settlement view and the properties window through their doors.
#include "frmnyrein.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tablefixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tafla;

namespace {

// The boxes a press showed: these, of which a last one with the wire's words of a
// refusal is the wire's own at the end of the press, which it may have written to
// its log instead.
testing::Matcher<QStringList> toldOnce(const QStringList &kassar)
{
    if (kassar.isEmpty() || !kassar.last().startsWith(QStringLiteral("Tókst ekki að uppfæra færslu, ")))
        return testing::ElementsAreArray(kassar);
    return testing::AnyOf(testing::ElementsAreArray(kassar), testing::ElementsAreArray(kassar.first(kassar.size() - 1)));
}

class BuildingTableDivision : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        savedOwners = korvall::owners::doors();
        savedProperties = korvall::properties::doors();
        korvall::owners::doors().SkodaUppgjor = [this](const QString &l, const QString &m, const QString &h,
                                                       const QString &s) {
            opened << "SkodaUppgjor|" + l + '|' + m + '|' + h + '|' + s;
        };
        korvall::properties::doors().frmFasteignir = [this](const QString &l, const QString &b, const QString &m,
                                                            const QString &s) {
            opened << "frmFasteignir|" + l + '|' + b + '|' + m + '|' + s;
        };
        w = open();
        ASSERT_NE(w, nullptr);
        // "&Reikna" enables these after the computation, which is not built here.
        w->butSkoda()->setEnabled(true);
        w->butUppgj()->setEnabled(true);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
    }
    void TearDown() override
    {
        korvall::owners::doors() = savedOwners;
        korvall::properties::doors() = savedProperties;
        BuildingTable::TearDown();
    }
    // Row 1 of the shared-ownership grid holds this label and is the active row.
    void label(const QString &merking)
    {
        w->sprSumir()->setText(4, 1, merking);
        w->sprSumir()->setActiveCell(4, 1);
    }

    frmNyRein *w = nullptr;
    QStringList opened;
    korvall::owners::OwnersDoors savedOwners;
    korvall::properties::PropertiesDoors savedProperties;
};

TEST_F(BuildingTableDivision, DividingSendsTheLabelAndRuleAndReloadsOnlyWhenDivided)
{
    struct Case
    {
        const char *name;
        int regla; // the option chosen, -1 none
        QString merking;
        int svar; // 630's application result
        QStringList beidnir;
        QString stada;
        QStringList kassar{};
    };
    const QList<Case> cases = {
        {"equal division", 0, " 0101", 0, {"630\t0\t100200;01; 0101;J;", "254\t40\t100200;01;"}, ""},
        {"by hand", 2, "0101", 0, {"630\t0\t100200;01;0101;P;", "254\t40\t100200;01;"}, ""},
        {"no rule chosen", -1, "0101", 0, {"630\t0\t100200;01;0101;;", "254\t40\t100200;01;"}, ""},
        {"label of blanks", 1, "   ", 0, {}, "Vantar sameignar merkingu"},
        // The window says it on the status line only; the refusal's box comes at the
        // end of the press.
        {"refused", 1, "0101", 7, {"630\t0\t100200;01;0101;S;"}, "Villa: (7) reikna skiptingu",
         {"Tókst ekki að uppfæra færslu, svarkóði 7 (beiðni 630)"}},
        // Put into the grid by code, the label has passed no cell check.
        {"a label holding the separator", 0, ";0101", 0, {}, "Reitur „Sam- eign“ inniheldur óleyfilegt tákn",
         {"Reitur „Sam- eign“ inniheldur óleyfilegt tákn"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        server.clearRules();
        server.on(630).prefix().result(c.svar);
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tJ\t50\t\t3"});
        SkrifaStodulinu(QString());
        boxes->clear();
        for (int i = 0; i < 4; ++i)
            w->optRegla(i)->setAutoExclusive(false), w->optRegla(i)->setChecked(i == c.regla),
                w->optRegla(i)->setAutoExclusive(true);
        label(c.merking);
        // Each case is a press of its own, as the user makes it.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("butSkipta")), Qt::LeftButton);
        QStringList log = sent({630, 254});
        EXPECT_EQ(log, c.beidnir);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
        EXPECT_THAT(boxes->texts(), toldOnce(c.kassar));
    }
}

TEST_F(BuildingTableDivision, SettlingShowsTheSettlementOnlyWhenItWentThrough)
{
    server.on(515, QStringLiteral("100200;01;M;")).result(1).once();
    w->findChild<QPushButton *>(QStringLiteral("butUppgj"))->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Villa í uppgjöri, 1"));
    EXPECT_EQ(boxes->last().style, 36);
    EXPECT_TRUE(opened.isEmpty());

    boxes->clear();
    korvall::test::endUserAction(); // the user presses again
    server.on(515, QStringLiteral("100200;01;M;")).result(0);
    w->findChild<QPushButton *>(QStringLiteral("butUppgj"))->click();
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), "SkodaUppgjor|100200|01|" + w->labHeiti()->text() + '|' + w->labSveit()->text());
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Uppgjöri lokið"));
    EXPECT_EQ(sent({515}), (QStringList{"515\t0\t100200;01;M;", "515\t0\t100200;01;M;"}));
}

TEST_F(BuildingTableDivision, ViewAndPropertiesOpenThroughTheirDoorsOrSaySo)
{
    w->findChild<QPushButton *>(QStringLiteral("butSkoda"))->click();
    w->findChild<QPushButton *>(QStringLiteral("buttVott"))->click();
    EXPECT_EQ(opened, (QStringList{"SkodaUppgjor|100200|01|" + w->labHeiti()->text() + '|' + w->labSveit()->text(),
                                   "frmFasteignir|100200|" + w->labLandnr()->text() + "|01|" + w->labSveit()->text()}));
    EXPECT_TRUE(sent().isEmpty());

    // Until the properties window is built, its button says so.
    korvall::properties::doors().frmFasteignir = nullptr;
    w->findChild<QPushButton *>(QStringLiteral("buttVott"))->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("Fasteignir")));
}

} // namespace
