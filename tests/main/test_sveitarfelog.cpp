// The municipality combo: regions and municipalities, the stored index and the
// search area it gives.
#include "mainfixture.h"

#include "sveitarfelog.h"

#include <QComboBox>

using namespace korvall::test;

namespace {

QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return out;
}

const char *const kMunicipalities = "when 664\n"
                                    "reply 9100;00;Lyngvíkurbær;\n"
                                    "reply 9100;01;innri-vík;\n"
                                    "reply 0000;05;Ásgarður;\n"
                                    "reply 9320;02;Ögurvík;\n"
                                    "reply 9210;00;Dalbyggð;\n";

} // namespace

TEST_F(MainTest, ComboHoldsRegionsThenMunicipalitiesInIcelandicOrder)
{
    openLink();
    ASSERT_TRUE(server.rules(QString::fromUtf8(kMunicipalities)));
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 1);
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("664\t40\t")});
    EXPECT_EQ(items(combo), (QStringList{
                                "1  Reykjavík=0", "2  Reykjanes=2", "3  Vesturland=3", "4  Vestfirðir=4",
                                "5  Norðurland=5", "6  Austurland=7", "7  Suðurland=8", "Ásgarður=5",
                                "Dalbyggð=921000", "innri-vík=910001", "Lyngvíkurbær=910000",
                                "Ögurvík=932002"}));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(gValinSvfn, QStringLiteral("2*    "));
}

TEST_F(MainTest, StartupSearchAreaFollowsTheItemData)
{
    const struct
    {
        qlonglong data;
        const char *area;
    } cases[] = {{0, "0*    "}, {7, "7*    "}, {5, "5*    "}, {100000, "1000*"}, {910000, "9100*"},
                 {910001, "910001"}, {932002, "932002"}};
    for (const auto &c : cases)
        EXPECT_EQ(korvall::startupSearchArea(c.data), QString::fromUtf8(c.area)) << c.data;
}

TEST_F(MainTest, StoredIndexSelectsItsItemAndBeyondTheListTakesTheDefault)
{
    openLink();
    ASSERT_TRUE(server.rules(QString::fromUtf8(kMunicipalities)));
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 10); // "Lyngvíkurbær"
    EXPECT_EQ(combo->currentText(), QStringLiteral("Lyngvíkurbær"));
    EXPECT_EQ(gValinSvfn, QStringLiteral("9100*"));

    combo->clear();
    FyllaSveitarfelog(combo, 40);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(gValinSvfn, QStringLiteral("2*    "));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MainTest, FailedListLeavesTheRegions)
{
    openLink();
    server.on(664).sql(-908);
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 5);
    EXPECT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->currentText(), QStringLiteral("6  Austurland"));
    EXPECT_EQ(gValinSvfn, QStringLiteral("7*    "));
}

TEST_F(MainTest, LeavingTheComboSetsTheAreaWithAStar)
{
    openLink();
    ASSERT_TRUE(server.rules(QString::fromUtf8(kMunicipalities)));
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 1);
    dud->show();
    combo->setFocus();
    combo->setCurrentIndex(5); // "6  Austurland"
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("7*"));
    combo->setCurrentIndex(10); // "Lyngvíkurbær"
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("910000*"));
    combo->setCurrentIndex(-1);
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("910000*"));
}
