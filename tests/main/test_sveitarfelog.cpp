// The municipality combo: regions and municipalities, the stored index and the
// search area it gives.
#include "mainfixture.h"

#include "sveitarfelog.h"

#include <QCollator>
#include <QComboBox>
#include <QHash>
#include <QLocale>

using namespace korvall::test;

namespace {

// Gives each item as text=data, so that one list comparison checks order, caption and item data
// together.
QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return out;
}

// The rows come unsorted on purpose. The item data is the first two fields read as one number:
// 9100 and 01 give 910001, while 0000 and 05 give 5, the same data as the region "5  Norðurland".
const char *const kMunicipalities = "when 664\n"
                                    "reply 9100;00;Lyngvíkurbær;\n"
                                    "reply 9100;01;innri-vík;\n"
                                    "reply 0000;05;Ásgarður;\n"
                                    "reply 9320;02;Ögurvík;\n"
                                    "reply 9210;00;Dalbyggð;\n";

} // namespace

// The seven regions keep their fixed order at the top and just the rows from the server are
// sorted. Case does not count, so "innri-vík" stands between "Dalbyggð" and "Lyngvíkurbær", and
// "Ö" sorts last.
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

// One digit gives the digit, a star and four blanks, six characters in all. A six-digit number
// ending in 00 is cut to its first four digits and a star, 910000 to "9100*". Other six-digit
// numbers stay whole, as 910001 does.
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
    // Seven regions take the indexes 0 to 6, then come Ásgarður 7, Dalbyggð 8 and innri-vík 9,
    // which puts this one at 10.
    FyllaSveitarfelog(combo, 10); // "Lyngvíkurbær"
    EXPECT_EQ(combo->currentText(), QStringLiteral("Lyngvíkurbær"));
    EXPECT_EQ(gValinSvfn, QStringLiteral("9100*"));

    // Emptied so that the second fill starts from nothing. The list then has 12 items, and index
    // 40 lies far outside it.
    combo->clear();
    FyllaSveitarfelog(combo, 40);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(gValinSvfn, QStringLiteral("2*    "));
    EXPECT_EQ(boxes->count(), 0);
}

// The stored index still holds when the server's list fails, as long as it falls within the seven
// regions: index 5 has item data 7, hence the area "7*    ". No municipality is added.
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

// On leaving, the area is the plain item data and a star, neither padded nor shortened: 910000
// gives "910000*", where start-up gives "9100*".
TEST_F(MainTest, LeavingTheComboSetsTheAreaWithAStar)
{
    openLink();
    ASSERT_TRUE(server.rules(QString::fromUtf8(kMunicipalities)));
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 1);
    dud->show();
    combo->setFocus();
    combo->setCurrentIndex(5); // "6  Austurland"
    // The event is sent straight to the combo, so its handler runs at a known moment without the
    // keyboard having to move to another widget.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("7*"));
    combo->setCurrentIndex(10); // "Lyngvíkurbær"
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("910000*"));
    // With nothing chosen there is no item data to read, and the area from the last choice must
    // stay.
    combo->setCurrentIndex(-1);
    QCoreApplication::sendEvent(combo, &out);
    EXPECT_EQ(gValinSvfn, QStringLiteral("910000*"));
}

// A national list far longer than the real one, with names that differ only in
// case or accents and names that repeat: every line is in the combo once, in
// Icelandic order, and lines whose names sort equal keep the order of the list.
TEST_F(MainTest, LongListIsSortedWholeAndKeepsTheListOrderOfEqualNames)
{
    static const char *const parts[] = {"Á", "a", "Að", "ð", "Ð", "e", "é", "É", "þ", "Þ", "æ", "Æ", "ö", "Ö", "o",
                                        "vík", "Vík", "bær", "dalur", "ey", "Hóll", "hóll", "z", "Ý", "y"};
    constexpr int count = 200000;
    QStringList lines;
    lines.reserve(count);
    QHash<qlonglong, QString> sent; // item data -> name
    // A fixed seed gives the same names on each run, so a failure can be repeated.
    quint32 seed = 12345;
    auto next = [&seed](int n) {
        // The product wraps at 32 bits, which is well defined for an unsigned type. The upper 16
        // bits are then used, giving a value from 0 to n - 1.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int k = next(3) + 1; k > 0; --k)
            name += QString::fromUtf8(parts[next(int(std::size(parts)))]);
        // Item data 100000 + i: unique and rising with the place in the list.
        lines << QStringLiteral("%1;%2;%3;").arg(1000 + i / 100).arg(i % 100, 2, 10, QLatin1Char('0')).arg(name);
        sent.insert(100000 + i, name);
    }
    openLink();
    server.on(664).reply(lines);
    QComboBox *combo = dud->cmbSveit();
    FyllaSveitarfelog(combo, 1);

    ASSERT_EQ(combo->count(), 7 + count);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("1  Reykjavík"));
    EXPECT_EQ(combo->itemText(6), QStringLiteral("7  Suðurland"));
    QCollator icelandic{QLocale(QLocale::Icelandic, QLocale::Iceland)};
    icelandic.setCaseSensitivity(Qt::CaseInsensitive);
    int equalNeighbours = 0;
    for (int i = 7; i < combo->count(); ++i) {
        const qlonglong data = combo->itemData(i).toLongLong();
        // Taking the entry out makes a second item with the same data fail: the name would then
        // come back empty, and each sent name has at least one part.
        ASSERT_EQ(sent.take(data), combo->itemText(i)) << i; // each line once, with its own text
        // The item before this one is the last region, which is not part of the sorted run.
        if (i == 7)
            continue;
        const int order = icelandic.compare(combo->itemText(i - 1), combo->itemText(i));
        ASSERT_LE(order, 0) << i << " " << combo->itemText(i - 1).toStdString() << " / "
                            << combo->itemText(i).toStdString();
        if (order == 0) {
            ++equalNeighbours;
            // Item data rises with the place in the sent list, so a smaller number first among
            // equal names means that the sort is stable.
            ASSERT_LT(combo->itemData(i - 1).toLongLong(), data) << i;
        }
    }
    EXPECT_TRUE(sent.isEmpty());
    // Without a pair of equal names the check of their order would never have run.
    EXPECT_GT(equalNeighbours, 0);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(gValinSvfn, QStringLiteral("2*    "));
    EXPECT_EQ(boxes->count(), 0);
}
