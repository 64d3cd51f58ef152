// The compare mode's merge of the stored units into the formed ownership parts, and the
// reading of the table's reply lines, without the window.
#include "eignasamruni.h"
#include "faerslur.h"
#include "tablefixture.h"
#include "toflugluggi.h"
#include "toflulinur.h"
#include "uppgjorsyfirlit.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace bt = korvall::buildingtable;

namespace {

// The ownership-parts grid as plain rows: 16 cells and whether the row is marked.
class Listi : public bt::EignaTafla
{
public:
    struct Rod
    {
        QStringList holf = QStringList(16, QString());
        bool merkt = false;
    };
    QList<Rod> rodir;

    int fjoldiRada() const override { return int(rodir.size()); }
    QString eign(int rod) const override { return rodir[rod - 1].holf[2]; }
    void skrifaAudkenni(int rod, std::span<const QString> holf) override
    {
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16})
            if (size_t(d) <= holf.size())
                rodir[rod - 1].holf[d - 1] = holf[size_t(d - 1)];
    }
    void lima(int rod, std::span<const QString> holf) override
    {
        for (int d = 1; d <= std::min(16, int(holf.size())); ++d)
            rodir[rod - 1].holf[d - 1] = holf[size_t(d - 1)];
        rodir[rod - 1].merkt = true;
    }
    void skjotaInn(int rod) override { rodir.insert(rod - 1, Rod()); }
};

// A formed part: its code and "formed" in the area column (12).
Listi::Rod myndud(const QString &eign)
{
    Listi::Rod r;
    r.holf[2] = eign;
    if (!eign.trimmed().isEmpty()) {
        r.holf[0] = QStringLiteral("-");
        r.holf[11] = QStringLiteral("myndað");
    }
    return r;
}

// A stored unit's reply line: its number "S<code>", its code, "geymt" in the area.
QString geymd(const QString &eign)
{
    QStringList holf(16, QStringLiteral("x"));
    holf[0] = QStringLiteral("S") + eign.trimmed();
    holf[2] = eign;
    holf[11] = QStringLiteral("geymt");
    return holf.join(u'\t');
}

// A row as the case writes it: code, then "=" for a formed row that took a stored
// unit's identity, "+" for a marked (stored, unformed) row, nothing for a formed row.
QString lysa(const Listi::Rod &r)
{
    const QString eign = r.holf[2].trimmed();
    if (r.merkt)
        return eign + QStringLiteral("+") + (r.holf[11] == QLatin1String("geymt") ? "" : "?");
    if (r.holf[0].startsWith(u'S'))
        return eign + QStringLiteral("=") + (r.holf[11] == QStringLiteral("myndað") ? "" : "?");
    return eign;
}

struct SamrunaTilvik
{
    const char *heiti;
    QStringList myndadar;
    QStringList geymdar;
    QStringList eftir;
};

} // namespace

TEST(BuildingTableMerge, StoredUnitsTakeTheirPlacesAmongTheFormedParts)
{
    const SamrunaTilvik tilvik[] = {
        {"a match keeps the formed area; an unformed unit goes before the next floor",
         {"0101", "0102", "0201", ""}, {"0102", "0103"}, {"0101", "0102=", "0103+", "0201", ""}},
        {"a unit after every formed part takes the first empty row", {"0101", "0201", ""}, {"0301"},
         {"0101", "0201", "0301+"}},
        {"with no empty row left the grid grows", {"0101", "0201"}, {"0301"}, {"0101", "0201", "0301+"}},
        {"codes that differ only in the middle character neither match nor sort apart", {"01A01", ""},
         {"01B01"}, {"01A01", "01B01+"}},
        {"units out of order: each scan starts at the first row", {"0101", "0301", ""}, {"0201", "0101"},
         {"0101=", "0201+", "0301", ""}},
        {"blanks around a code do not keep it from matching", {"0102 "}, {" 0102"}, {"0102="}},
        {"an inserted unit is matched by a later one of the same code", {"0201", ""}, {"0101", "0101"},
         {"0101+", "0201", ""}},
    };
    for (const SamrunaTilvik &t : tilvik) {
        Listi listi;
        for (const QString &e : t.myndadar)
            listi.rodir << myndud(e);
        bt::Eignasamruni samruni(listi);
        for (const QString &e : t.geymdar)
            samruni.baetaVid(geymd(e));
        QStringList eftir;
        for (const Listi::Rod &r : listi.rodir)
            eftir << lysa(r);
        EXPECT_EQ(eftir, t.eftir) << t.heiti << ": " << eftir.join(' ').toStdString();
    }
}

TEST(BuildingTableMerge, ALongMergeAgreesWithTheScanRowByRow)
{
    // The index that finds each unit's place must stop where a scan from the first row
    // would: checked against that scan on a grid of gaps, repeats and unformed units.
    Listi listi;
    Listi skonnun;
    for (int i = 0; i < 120; ++i) {
        const QString e = i % 7 == 3 ? QString() : QStringLiteral("%1%2").arg(i / 10 + 1, 2, 10, QChar(u'0')).arg(i % 10 * 3, 2, 10, QChar(u'0'));
        listi.rodir << myndud(e);
    }
    skonnun.rodir = listi.rodir;
    bt::Eignasamruni samruni(listi);
    for (int i = 0; i < 150; ++i) {
        const QString e = QStringLiteral("%1%2").arg((i * 37) % 15 + 1, 2, 10, QChar(u'0')).arg((i * 11) % 30, 2, 10, QChar(u'0'));
        const QString lina = geymd(e);
        samruni.baetaVid(lina);
        // The scan as the rule reads.
        const QStringList holf = lina.split(u'\t');
        int r = 0;
        for (;; ++r) {
            if (r >= skonnun.rodir.size()) {
                skonnun.skjotaInn(r + 1);
                skonnun.lima(r + 1, std::span<const QString>(holf.constData(), size_t(holf.size())));
                break;
            }
            const QString t = skonnun.rodir[r].holf[2];
            if (t.trimmed() == e.trimmed()) {
                skonnun.skrifaAudkenni(r + 1, std::span<const QString>(holf.constData(), size_t(holf.size())));
                break;
            }
            if ((t.left(2) == e.left(2) && t.right(2) > e.right(2)) || t.left(2) > e.left(2)) {
                skonnun.skjotaInn(r + 1);
                skonnun.lima(r + 1, std::span<const QString>(holf.constData(), size_t(holf.size())));
                break;
            }
            if (t.trimmed().isEmpty()) {
                skonnun.lima(r + 1, std::span<const QString>(holf.constData(), size_t(holf.size())));
                break;
            }
        }
    }
    ASSERT_EQ(listi.rodir.size(), skonnun.rodir.size());
    for (int i = 0; i < listi.rodir.size(); ++i)
        EXPECT_EQ(lysa(listi.rodir[i]), lysa(skonnun.rodir[i])) << "row " << i + 1;
}

namespace {

// The rule as it reads: the unit's line into the first row, scanned from the first,
// that matches its code (blanks around them aside), sorts after it or is empty.
void skanna(Listi &listi, const QString &lina)
{
    const QStringList holf = lina.split(u'\t');
    const std::span<const QString> h(holf.constData(), size_t(holf.size()));
    const QString e = holf.value(2);
    for (int r = 0;; ++r) {
        if (r >= listi.rodir.size()) {
            listi.skjotaInn(r + 1);
            listi.lima(r + 1, h);
            return;
        }
        const QString t = listi.rodir[r].holf[2];
        if (t.trimmed() == e.trimmed()) {
            listi.skrifaAudkenni(r + 1, h);
            return;
        }
        if ((t.left(2) == e.left(2) && t.right(2) > e.right(2)) || t.left(2) > e.left(2)) {
            listi.skjotaInn(r + 1);
            listi.lima(r + 1, h);
            return;
        }
        if (t.trimmed().isEmpty()) {
            listi.lima(r + 1, h);
            return;
        }
    }
}

// Every cell of every row, and its mark.
QStringList allt(const Listi &listi)
{
    QStringList a;
    for (const Listi::Rod &r : listi.rodir)
        a << r.holf.join(u'|') + (r.merkt ? QStringLiteral("+") : QString());
    return a;
}

} // namespace

TEST(BuildingTableMerge, UnitsInTheRowsOrderGoWhereTheScanPutsThemAndTheRestAsBefore)
{
    // Units that follow the rows' order are placed by one pass down the grid; a unit or
    // a row that breaks the order hands the rest to the index. Either way each unit
    // lands where the scan from the first row puts it, whether its cells are copied or
    // moved in.
    struct Tilvik
    {
        const char *heiti;
        QStringList myndadar, geymdar;
    };
    const Tilvik tilvik[] = {
        {"in order: matches, new ones between, into the empty rows and past them",
         {"0101", "0103", "0201", "0203", "", ""},
         {"0100", "0101", "0102", "0103", "0103", "0202", "0204", "0301", "0302", "0303"}},
        {"a unit matches the last one placed again", {"0101", "0102"}, {"0101", "0101", "0102", "0102", "0103"}},
        {"a unit out of order after some in order", {"0101", "0102", "0201", "0202", ""},
         {"0101", "0201", "0102", "0203", "0105"}},
        {"a unit with blanks around its code", {"0101", "0102", "0103", ""}, {"0101", " 0102", "0103 ", "0104"}},
        {"a formed row with blanks around its code, matched and passed", {"0101", " 0102", "0103 ", "0104", ""},
         {"0102", "0104", "0105"}},
        {"a formed row with a blank before its code, passed, then matched", {" 0102", "0200", ""},
         {"0101", "0102", "0201"}},
        {"codes alike but in the middle", {"01A01", "01B01", "0201", ""}, {"01A01", "01C01", "01B01", "0201"}},
        {"formed rows out of order", {"0201", "0101", "0301", ""}, {"0101", "0201", "0301"}},
        {"an empty row between formed ones", {"0101", "", "0201", ""}, {"0101", "0102", "0201", "0202"}},
        {"codes shorter than the order key", {"1", "12", "123", ""}, {"1", "12", "13", "123", "2"}},
        {"a unit without a code", {"0101", "0102", ""}, {"0101", "", "0102"}},
        {"no formed rows", {}, {"0101", "0102", "0101"}},
    };
    for (const Tilvik &t : tilvik) {
        for (const bool taka : {false, true}) {
            Listi listi;
            for (const QString &e : t.myndadar)
                listi.rodir << myndud(e);
            Listi skonnun = listi;
            bt::Eignasamruni samruni(listi);
            for (const QString &e : t.geymdar) {
                const QString lina = geymd(e);
                skanna(skonnun, lina);
                if (taka) {
                    QStringList holf = lina.split(u'\t');
                    samruni.takaVid(std::span<QString>(holf.data(), size_t(holf.size())));
                } else {
                    samruni.baetaVid(lina);
                }
            }
            EXPECT_EQ(allt(listi), allt(skonnun)) << t.heiti << (taka ? " (moved)" : " (copied)");
        }
    }
}

TEST(BuildingTableMerge, LongMergesOfMostlyOrderedUnitsAgreeWithTheScan)
{
    // Formed parts in order with gaps and empty rows at the end; stored units in order
    // with some missing, some repeated and now and then one out of place, so that the
    // pass hands over to the index at different points of the list.
    for (const int utanRodar : {0, 7, 40, 150}) {
        quint32 fraeid = 12345u + quint32(utanRodar);
        const auto naesta = [&fraeid](quint32 n) {
            fraeid = fraeid * 1103515245u + 12345u;
            return (fraeid >> 16) % n;
        };
        const auto kodi = [](int i) {
            return QStringLiteral("%1%2").arg(i / 20 + 1, 2, 10, QChar(u'0')).arg(i % 20, 2, 10, QChar(u'0'));
        };
        Listi listi;
        for (int i = 0; i < 200; ++i)
            if (naesta(4) != 0)
                listi.rodir << myndud(kodi(i));
        for (int i = 0; i < 10; ++i)
            listi.rodir << myndud(QString());
        Listi skonnun = listi;
        bt::Eignasamruni samruni(listi);
        for (int i = 0; i < 220; ++i) {
            if (naesta(10) == 0)
                continue;
            const int k = utanRodar > 0 && i == utanRodar ? int(naesta(200)) : i;
            for (int n = naesta(8) == 0 ? 2 : 1; n > 0; --n) {
                skanna(skonnun, geymd(kodi(k)));
                samruni.baetaVid(geymd(kodi(k)));
            }
        }
        EXPECT_EQ(allt(listi), allt(skonnun)) << "out of place at " << utanRodar;
    }
}

TEST(BuildingTableMerge, ReplyLinesOfTheHeaderAndTheLists)
{
    struct Haus
    {
        QString lina;
        QStringList svid; // name number, name, municipality, date
    };
    const Haus hausar[] = {
        {" 5000101 ; Sandvellir ; 1 ;Lyngvíkurbær; 12/06/2020 ;", {"5000101", "Sandvellir 1", "Lyngvíkurbær", "12/06/2020"}},
        {"5000101;Sandvellir;", {"5000101", "Sandvellir ", "", ""}},
        {"", {"", " ", "", ""}},
    };
    for (const Haus &h : hausar) {
        const bt::Tofluhaus t = bt::lesaTofluhaus(h.lina);
        EXPECT_EQ((QStringList{t.heinum, t.heiti, t.sveit, t.skranDags}), h.svid) << h.lina.toStdString();
    }

    const std::pair<QString, std::optional<int>> reglur[] = {
        {"x\t0101\ty\t0001\tz\tJ\t10\t\t1", 0}, {"x\t0101\ty\t0001\tz\t S \t10", 1},
        {"x\t0101\ty\t0001\tz\tP", 2},         {"x\t0101\ty\t0001\tz\tH", 3},
        {"x\t0101\ty\t0001\tz\tQ", std::nullopt}, {"x\t0101", std::nullopt}};
    for (const auto &[lina, regla] : reglur)
        EXPECT_EQ(bt::skiptiregla(lina), regla) << lina.toStdString();

    gDateSign = QStringLiteral(".");
    const bt::Rymislysingarlina n = bt::lesaRymislysingarlinu(QStringLiteral(" 0101\t80\tStofa\tA\t01/02/2020 ;n;"));
    EXPECT_EQ(n.holf, QStringLiteral("0101\t80\tStofa\tA\t01.02.2020"));
    EXPECT_EQ(n.merki, bt::Rymismerki::Graent);
    EXPECT_EQ(bt::lesaRymislysingarlinu(QStringLiteral("0102;v;")).merki, bt::Rymismerki::Rautt);
    EXPECT_EQ(bt::lesaRymislysingarlinu(QStringLiteral("0103;N;")).merki, bt::Rymismerki::Ekkert);

    // The settlement overview of a part that is not numbered asks for the whole parcel.
    EXPECT_EQ(korvall::owners::uppgjorsyfirlitBeidni("100200", "01").toString(), "100200;01;");
    EXPECT_EQ(korvall::owners::uppgjorsyfirlitBeidni("100200", "0A").toString(), "100200;%;");
    EXPECT_EQ(korvall::owners::uppgjorsyfirlitBeidni("100200", "").toString(), "100200;%;");
}

TEST(BuildingTableMerge, ReplyCellsPartAtTabsUpToTheLastColumn)
{
    // Lines long enough that cells and carriage returns fall inside and across the
    // stretches the split reads at once, and short ones.
    struct Tilvik
    {
        const char *heiti;
        QString texti;
        int fra, dalkar;
        bool fyrstaCr;
        QStringList holf;
    };
    const Tilvik tilvik[] = {
        {"a short line", "a\tb", 1, 5, false, {"a", "b"}},
        {"cells across eight characters", "0101\tÍbúð og geymsla\t\tN\t12345678901\tx", 1, 10, false,
         {"0101", "Íbúð og geymsla", "", "N", "12345678901", "x"}},
        {"the last column's cell ends at the next tab", "a\tbb\tccc\tdddd\teeeee\tf", 2, 4, false, {"a", "bb", "ccc"}},
        {"only the first carriage return parts cells", "abcdef\rgh\r\tij\rkl\tmnopqrstu\rv", 1, 9, true,
         {"abcdef", "gh\r", "ij\rkl", "mnopqrstu\rv"}},
        {"a carriage return is text without the flag", "abcdefgh\rij\tk", 1, 9, false, {"abcdefgh\rij", "k"}},
        {"a carriage return past the first eight", "abcdefghij\rk\tl\rm", 1, 9, true, {"abcdefghij", "k", "l\rm"}},
        {"an empty line", "", 1, 3, false, {""}},
    };
    for (const Tilvik &t : tilvik) {
        QString to[12];
        const int n = bt::holfUrSvari(to, t.fra, t.dalkar, t.texti, t.fyrstaCr);
        QStringList holf;
        for (int i = 0; i < n; ++i)
            holf << to[t.fra - 1 + i];
        EXPECT_EQ(holf, t.holf) << t.heiti;
        // An empty cell is null, as the reply's empty fields are.
        for (const QString &h : holf)
            EXPECT_TRUE(!h.isEmpty() || h.isNull()) << t.heiti;
    }
}
