// The demo register as the demo script loads it (every scenario file, demo.scn first):
// the searches the README's demo section names find what it says they find, and no
// scenario file answers the searches of another.
#include "demoroads.h"
#include "demoscenarios.h"
#include "searchfixture.h"

#include "colors.h"
#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "landlisti.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QLineEdit>
#include <QPushButton>

using korvall::SpreadGrid;
using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;

namespace {

class DemoSearches : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        readme = korvall::test::readmeSection(QStringLiteral("The demo")).simplified();
        ASSERT_FALSE(readme.isEmpty());
        frmLeit::Birta();
        leit = frmLeit::loaded();
    }
    // Types the README's input into a field of the search window and presses Enter;
    // a location key is typed without its dash, which the field's mask puts in.
    void search(korvall::MaskedEdit *field, const QString &asTheReadmeWritesIt)
    {
        ASSERT_FALSE(asTheReadmeWritesIt.isEmpty());
        leit->butHreinsa_Click();
        typeText(field, QString(asTheReadmeWritesIt).remove(QLatin1Char('-')));
        pressEnter(field);
    }
    SpreadGrid *list() const { return frmVLand::loaded()->sprLand(); }
    QStringList parcels() const { return rows(list(), {4, 5}); }

    QString readme;
    frmLeit *leit = nullptr;
};

TEST_F(DemoSearches, TheStreetNameSearchListsFourNamesAndAChoiceShowsItsParcel)
{
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Heiti");
    search(leit->txtHeiti(), road.input(0));
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    const QStringList shown = rows(names->sprHeiti(), {1, 2});
    EXPECT_EQ(shown, (QStringList{"Lyngvíkurvegur 12|Lyngvíkurbær", "Lyngvíkurvegur 14|Lyngvíkurbær",
                                  "Lyngvíkurvegur 16a|Lyngvíkurbær", "Lyngvík|Lyngvíkurbær"}));
    for (const QString &row : shown)
        EXPECT_TRUE(road.says(row.section(u'|', 0, 0))) << row.toStdString();

    names->sprHeiti()->setActiveCell(1, 3);
    QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);
    EXPECT_EQ(parcels(), QStringList{"L200103|Lyngvíkurvegur 16a"});
    EXPECT_EQ(list()->backColor(5, 1), korvall::standardColor(14)) << "yellow";
    EXPECT_TRUE(road.says(QStringLiteral("L200103, a business lot on a yellow background")));

    // "Meira" goes on by location key after this list's own last row, in the same
    // demo data: never a parcel of another scenario file's lists.
    QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton);
    EXPECT_EQ(parcels(), (QStringList{"L200103|Lyngvíkurvegur 16a", "L200110|Fjörustígur 1",
                                      "L200111|Fjörustígur 3"}));
}

TEST_F(DemoSearches, TheNumberSearchesShowTheirParcel)
{
    // The land number and the name number of the same parcel.
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Auðkenni");
    ASSERT_EQ(road.inputs.size(), 2);
    for (const QString &number : road.inputs) {
        SCOPED_TRACE(number.toStdString());
        search(leit->txtPLandnr(), number);
        EXPECT_EQ(parcels(), QStringList{"L200101|Lyngvíkurvegur 12"});
    }
    EXPECT_TRUE(road.says(QStringLiteral("L200101, Lyngvíkurvegur 12")));
}

TEST_F(DemoSearches, TheLocationKeyShowsThreeParcelsAndMeiraTwoMore)
{
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Greinitölur");
    EXPECT_TRUE(road.says(QStringLiteral("the list shows three parcels on Lyngvíkurvegur; **Meira** adds two")));
    search(leit->txtPStadgr(), road.input(0));
    EXPECT_EQ(parcels(), (QStringList{"L200101|Lyngvíkurvegur 12", "L200102|Lyngvíkurvegur 14",
                                      "L200103|Lyngvíkurvegur 16a"}));
    QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton);
    ASSERT_EQ(list()->maxRows(), 5);
    EXPECT_EQ(parcels().mid(3), (QStringList{"L200110|Fjörustígur 1", "L200111|Fjörustígur 3"}));
    EXPECT_EQ(list()->foreColor(5, 4), korvall::standardColor(5)) << "magenta";
    EXPECT_EQ(list()->foreColor(5, 5), korvall::standardColor(12)) << "red";
    EXPECT_EQ(list()->backColor(5, 5), korvall::standardColor(15)) << "on white";
    // The end of the list: no further parcels.
    QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton);
    EXPECT_EQ(list()->maxRows(), 5);
}

// The three searches one after the other in the same search window, each as the README
// writes it: the window keeps what was typed into it, and a street name goes before a
// number, a number before a location key, so each search starts by emptying it.
TEST_F(DemoSearches, TheSearchesInTurnEachFindWhatTheReadmeSays)
{
    const bool clearFirst = readme.contains(QStringLiteral("press **Hreinsa** first"));
    auto searchAsWritten = [&](korvall::MaskedEdit *field, const QString &input) {
        if (clearFirst)
            QTest::mouseClick(leit->findChild<QPushButton *>(QStringLiteral("butHreinsa")), Qt::LeftButton);
        typeText(field, QString(input).remove(QLatin1Char('-')));
        pressEnter(field);
    };
    searchAsWritten(leit->txtHeiti(), korvall::test::demoRoad("Heiti").input(0));
    ASSERT_NE(frmVHeiti::loaded(), nullptr);
    frmVHeiti::loaded()->sprHeiti()->setActiveCell(1, 3);
    QTest::mouseClick(frmVHeiti::loaded()->VeljaCMD(), Qt::LeftButton);
    EXPECT_EQ(parcels(), QStringList{"L200103|Lyngvíkurvegur 16a"});

    const struct
    {
        const char *road;
        korvall::MaskedEdit *field;
        QStringList parcels;
    } cases[] = {
        {"Auðkenni", leit->txtPLandnr(), {"L200101|Lyngvíkurvegur 12"}},
        {"Greinitölur", leit->txtPStadgr(), {"L200101|Lyngvíkurvegur 12", "L200102|Lyngvíkurvegur 14", "L200103|Lyngvíkurvegur 16a"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        server.clearLog();
        searchAsWritten(c.field, korvall::test::demoRoad(c.road).input(0));
        EXPECT_FALSE(requests().join(u'\n').contains(QStringLiteral("659\t"))) << "the street name searched again";
        EXPECT_EQ(parcels(), c.parcels);
    }
}

TEST_F(DemoSearches, WorkingAndDeliveredDataListTheirParcels)
{
    EXPECT_TRUE(readme.contains(QStringLiteral("working data (four parcels)")));
    EXPECT_TRUE(readme.contains(QStringLiteral("five parcels")));
    QTest::mouseClick(leit->butVinnug(0), Qt::LeftButton);
    EXPECT_EQ(list()->maxRows(), 4);
    QTest::mouseClick(leit->butVinnug(1), Qt::LeftButton);
    EXPECT_EQ(list()->maxRows(), 5);
}

// Straight after the login the working data show no "Ný landeign"; after a search the
// list keeps the one the register search offered, greyed on the row the demo data give
// as withdrawn, as the road says.
TEST_F(DemoSearches, AfterASearchTheWorkingDataKeepNewParcelGreyedOnTheWithdrawnRow)
{
    QTest::mouseClick(leit->butVinnug(0), Qt::LeftButton);
    QPushButton *nyLandeign = frmVLand::loaded()->butStofnhl();
    EXPECT_FALSE(nyLandeign->isVisibleTo(frmVLand::loaded())) << "the working data alone";

    search(leit->txtPLandnr(), korvall::test::demoRoad("Auðkenni").input(0));
    QTest::mouseClick(leit->butVinnug(0), Qt::LeftButton);
    ASSERT_EQ(list()->maxRows(), 4);
    EXPECT_TRUE(nyLandeign->isVisibleTo(frmVLand::loaded()));
    QStringList enabled;
    for (int row = 1; row <= list()->maxRows(); ++row) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->cellRect(5, row).center());
        enabled << list()->text(4, row) + u'|' + (nyLandeign->isEnabled() ? u'1' : u'0');
    }
    EXPECT_EQ(enabled, (QStringList{"L910101|1", "L910102|1", "L921001|1", "L932007|0"}));
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Vinnugögn and Afh.gögn");
    EXPECT_TRUE(road.quotes(nyLandeign->text().remove(u'&')));
    EXPECT_TRUE(road.says(QStringLiteral("it works on every row but L932007 (Melabraut 7), which the demo data "
                                         "gives as withdrawn (state W, SAL), so on that row it is greyed")));
}

TEST_F(DemoSearches, ARefreshAfterWorkOnAParcelFindsItsRowByItsLandNumber)
{
    search(leit->txtPStadgr(), korvall::test::demoRoad("Greinitölur").input(0));
    list()->setActiveCell(1, 1);
    server.clearLog();
    // A land number of up to six digits is looked for in the land-number column.
    UppfaeraLandeignalista(QStringLiteral("200102"));
    // Then the selection step for the row found again.
    EXPECT_EQ(requests(), (QStringList{"645\t40\t200102;200102;", "311\t40\t200102;", "346\t0\t0;200102;%;2;",
                                       "351\t0\t200102"}));
    EXPECT_EQ(list()->maxRows(), 3);
    EXPECT_EQ(list()->activeRow(), 2);
}

} // namespace
