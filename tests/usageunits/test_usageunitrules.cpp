// The rules of the usage-unit window judged apart from it: the rows its grids take
// from the reply lines, the floor sums and unit-total checks, and the polling of a
// machine valuation.
#include "haedasummur.h"
#include "notaeiningar.h"
#include "spreadgridmodel.h"
#include "velmatskonnun.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace uu = korvall::usageunits;

namespace {

// A ";" line with these fields set (n from 1), the others empty, 45 in all.
QString lina(std::initializer_list<std::pair<int, const char *>> svid)
{
    // The list starts as 45 empty strings, so the join gives 44 semicolons however few fields are
    // set. The index n - 1 is used unchecked, so a caller must keep n between 1 and 45.
    QStringList f(45);
    for (const auto &[n, v] : svid)
        f[n - 1] = QString::fromUtf8(v);
    return f.join(QLatin1Char(';'));
}

// No two fields of the line hold the same text, so a column that reads the wrong field shows up as
// a wrong value and not as a lucky match.
TEST(UsageUnitsRows, TakeTheirColumnsFromTheReplyFields)
{
    const QString l = lina({{3, "01"}, {4, "02"}, {6, "1"}, {12, "12.50"}, {15, "25/03/2007"}, {18, " 80.5 "},
                            {26, "95.25"}, {29, "2"}, {38, "x"}, {43, "1990"}, {44, "01-02-2003"}, {45, "B"}});
    const QList<uu::Reitur> v = uu::notaeiningarrod(l);
    ASSERT_EQ(v.size(), 18);
    // The key joins fields 3 and 4, "01" and "02", into "0102". The floor sums later group on its
    // first two characters.
    EXPECT_EQ(v[0].gildi, QStringLiteral("0102"));
    EXPECT_EQ(v[1].gildi, QStringLiteral("1"));
    EXPECT_EQ(v[6].gildi, QStringLiteral("12.50"));
    // The value keeps the point it came with and only carries a mark asking for a comma; the same
    // field reads 12,50 in the opened window's grid.
    EXPECT_TRUE(v[6].komma);
    EXPECT_FALSE(v[1].komma);
    EXPECT_EQ(v[7].gildi, QStringLiteral("80.5"));
    EXPECT_EQ(v[17].gildi, QStringLiteral("95.25"));

    // The valuation row starts with the same joined key. Its dates lose their separators, slash or
    // hyphen alike, and have day and month swapped, so 25/03/2007 becomes 03252007.
    const QStringList m = uu::matsgagnarod(l);
    ASSERT_EQ(m.size(), 25);
    EXPECT_EQ(m[0], QStringLiteral("0102"));
    EXPECT_EQ(m[6], QStringLiteral("B"));           // 7 valuation stage, field 45
    EXPECT_EQ(m[7], QStringLiteral("02012003"));    // 8 its date, field 44, month first
    EXPECT_EQ(m[9], QStringLiteral("03252007"));    // 10 building-stage date, field 15
    EXPECT_EQ(m[11], QStringLiteral("2"));          // 12 floors, field 29
    EXPECT_EQ(m[20], QStringLiteral("x"));          // 21 depreciation mark, field 38
    EXPECT_EQ(m[21], QStringLiteral("1990"));       // 22 depreciation year, field 43

    // A line that ends after field 20 leaves the later columns empty.
    const QList<uu::Reitur> stutt = uu::notaeiningarrod(QStringLiteral("x;x;01;01;x;1;x;x;310;Íbúð;3;1;;0;;;;50;5;12"));
    // Column 12 takes field 20, the last one this line has, while column 18 takes field 26, six
    // fields past the end. A missing field gives an empty text, and QString() compares equal to
    // any empty string.
    EXPECT_EQ(stutt[11].gildi, QStringLiteral("12"));
    EXPECT_EQ(stutt[9].gildi, QString());
    EXPECT_EQ(stutt[17].gildi, QString());
}

// einfaldTala writes a number in its shortest form with a point: "012,0" loses its leading zero,
// its comma and its empty decimal and becomes "12". When the text is not plain enough for that it
// answers with an empty string, which is a signal to the caller and not a value to store.
TEST(UsageUnitsRows, PlainNumbersAreWrittenAsTheGridStoresThem)
{
    struct Case
    {
        const char *texti;
        int aukastafir;
        const char *gildi; // empty: left to the grid's own reading
    } cases[] = {
        {"12.50", 2, "12.5"}, {"012,0", 1, "12"}, {"-0.0", 1, "0"}, {" 7 ", 0, "7"}, {"1.00", 2, "1"},
        {"1.25", 1, ""},      // more places than the cell keeps: rounded by the grid
        {"1.000.5", 1, ""},   {".5", 1, ""}, {"5.", 1, ""}, {"x", 1, ""}, {"1000000", 1, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.texti);
        // The last two arguments are the cell's range, -1 to 999999.9. That is why "1000000" is
        // declined although it is a plain whole number.
        EXPECT_EQ(uu::einfaldTala(QString::fromUtf8(k.texti), k.aukastafir, 0 - 1, 999999.9),
                  QString::fromUtf8(k.gildi));
    }
}

// The two layouts fill the same columns from different fields: column 6 comes from field 11 in the
// general one and from field 6 for a garage, while column 7 comes from field 12 in both. A "&&"
// means that there is no inspection data. The garage line without data still has "6" in its field
// 12, so column 7 would show it if the mark were overlooked.
TEST(UsageUnitsRows, InspectionRowsByLayout)
{
    struct Case
    {
        const char *name;
        QString line;
        bool bilskur;
        QString col6, col7;
    } cases[] = {
        {"general", lina({{1, "0101"}, {11, "01/09/2020"}, {12, "7"}, {13, "+A"}}), false,
         QStringLiteral("01/09/2020"), QStringLiteral("7")},
        {"general without data", QStringLiteral("0101;1;0101;310;Íbúð;") + QString(29, u' ') + QStringLiteral("&&;9;9"),
         false, QString(), QString()},
        {"garage", lina({{1, "0101"}, {6, "1987"}, {12, "01/09/2020"}}), true, QStringLiteral("1987"),
         QStringLiteral("01/09/2020")},
        {"garage without data", QStringLiteral("0101;1;0101;330;Bílskúr;&&x;1;2;3;4;5;6"), true, QString(), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList r = uu::skodunarrod(k.line, k.bilskur);
        ASSERT_EQ(r.size(), 17);
        EXPECT_EQ(r[0], QStringLiteral("0101"));
        EXPECT_EQ(r[5], k.col6);
        EXPECT_EQ(r[6], k.col7);
    }
}

// The order is key, area, volume, outer walls. Figures left out are empty texts, which the sums
// count as zero.
uu::Einingarlina e(const char *rymi, const char *flatarmal, const char *rummal = "", const char *utveggir = "")
{
    return {QString::fromUtf8(rymi), QString::fromUtf8(flatarmal), QString::fromUtf8(rummal),
            QString::fromUtf8(utveggir)};
}

// A floor is a run of neighbouring rows whose keys start with the same two characters, so a code
// that returns later opens a new floor. Here 0101 and 0102 give floor 01 with 10.5, as the empty
// area and the volume "x" add nothing; 0201 gives 02, and 0103 a second 01 with 1. The empty key
// stops the count before 0301.
TEST(UsageUnitsSums, FloorsAreRunsOfFloorCodesEndingAtAnEmptyKey)
{
    const QList<uu::Haed> h = uu::reiknaHaedir(
        {e("0101", "10.5", "30"), e("0102", "", "x"), e("0201", "7"), e("0103", "1"), e("", "99"), e("0301", "5")});
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].haed, QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(h[0].flatarmal, 10.5);
    EXPECT_DOUBLE_EQ(h[0].rummal, 30);
    EXPECT_EQ(h[1].haed, QStringLiteral("02"));
    EXPECT_EQ(h[2].haed, QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(h[2].flatarmal, 1);
    // A key of blanks ends the count just as an empty one does, so a list that begins with it has
    // no floors.
    EXPECT_TRUE(uu::reiknaHaedir({e("    ", "5")}).isEmpty());
    EXPECT_TRUE(uu::reiknaHaedir({}).isEmpty());
}

TEST(UsageUnitsSums, KeptFloorSumsAgreeWithAFullCountAfterEachChange)
{
    // Areas whose sums depend on the order they are added in, so that a floor added up
    // any other way than a full count does it shows in the last digit.
    korvall::SpreadGridModel m;
    m.setMaxCols(4);
    // The runs are rows 1 to 3, 4 to 5 and 6 to 7. The empty key in row 8 keeps row 9 out until a
    // later step fills it.
    const QStringList rymi{"0101", "0102", "0103", "0201", "0202", "0104", "0105", "", "0301"};
    m.setMaxRows(int(rymi.size()));
    for (int r = 1; r <= rymi.size(); ++r) {
        m.setValue(1, r, rymi[r - 1]);
        m.setValue(2, r, QString::number(0.1 * r, 'g', 15));
        m.setValue(3, r, QString::number(0.7 / r, 'g', 15));
        m.setValue(4, r, QStringLiteral("0.3"));
    }
    uu::Haedasafn &safn = uu::Haedasafn::festa(m, {1, 2, 3, 4});
    // The reference count reads all rows from the model anew on each call, so it holds no state
    // that could go stale along with the kept sums.
    const auto talning = [&m] {
        QList<uu::Einingarlina> linur;
        for (int r = 1; r <= m.maxRows(); ++r)
            linur.append({m.value(1, r), m.value(2, r), m.value(3, r), m.value(4, r)});
        return uu::reiknaHaedir(linur);
    };
    // Seventeen significant digits tell any two different doubles apart, so comparing the texts
    // demands equal bits in the last place and not mere closeness.
    const auto lysa = [](const QList<uu::Haed> &haedir) {
        QStringList l;
        for (const uu::Haed &h : haedir)
            l << QStringLiteral("%1|%2|%3|%4")
                     .arg(h.haed, QString::number(h.flatarmal, 'g', 17), QString::number(h.rummal, 'g', 17),
                          QString::number(h.utveggir, 'g', 17));
        return l;
    };
    struct Skref
    {
        const char *heiti;
        std::function<void()> breyta;
    };
    // The steps build on one another in the same model and must stay in this order. Changing the
    // key of row 2 to 0201, for example, turns three floors into five, and the next step joins
    // them again. Near the end a figure changes while a blank first key leaves no floors, and the
    // last step must still pick that figure up.
    const Skref skref[] = {
        {"as filled", [] {}},
        {"an area in the first floor", [&] { m.setValue(2, 2, QStringLiteral("0.35")); }},
        {"the first and last rows of a floor and a row of another", [&] {
             m.setValue(2, 1, QStringLiteral("1.1"));
             m.setValue(3, 3, QStringLiteral("0.15"));
             m.setValue(4, 5, QStringLiteral("2.2"));
         }},
        {"the same row twice", [&] {
             m.setValue(2, 6, QStringLiteral("3"));
             m.setValue(2, 6, QStringLiteral("0.45"));
         }},
        {"a floor code changed parts a floor", [&] { m.setValue(1, 2, QStringLiteral("0201")); }},
        {"and back", [&] { m.setValue(1, 2, QStringLiteral("0102")); }},
        {"a row past the empty key", [&] { m.setValue(2, 9, QStringLiteral("5")); }},
        {"the empty key filled", [&] { m.setValue(1, 8, QStringLiteral("0106")); }},
        {"a figure of the row after it", [&] { m.setValue(3, 9, QStringLiteral("0.9")); }},
        {"a row put in", [&] {
             m.insertRows(3, 1);
             m.setValue(1, 3, QStringLiteral("0102"));
             m.setValue(2, 3, QStringLiteral("0.05"));
         }},
        {"a row taken out", [&] { m.deleteRows(1, 1); }},
        {"a figure that is not a number", [&] { m.setValue(2, 4, QStringLiteral("x")); }},
        {"the first key blanks", [&] { m.setValue(1, 1, QStringLiteral("  ")); }},
        {"a figure then", [&] { m.setValue(2, 2, QStringLiteral("0.6")); }},
        {"the first key again", [&] { m.setValue(1, 1, QStringLiteral("0101")); }},
    };
    // The kept sums are asked for after every step, so each change meets sums that were already
    // worked out. Asking only at the end would let a missed update be hidden by a later one.
    for (const Skref &s : skref) {
        s.breyta();
        EXPECT_EQ(lysa(safn.haedir()), lysa(talning())) << s.heiti;
    }
}

// Both sides are cut to whole numbers before they are compared: 100.9 against 100,2 passes as 100
// against 100, while 60.25 against 59,9 fails as 60 against 59. The messages still show the uncut
// figures, with a comma.
TEST(UsageUnitsSums, ChecksCompareWholeParts)
{
    // The gross figures are given as volume, area, outer walls, but a unit line gives its area
    // before its volume. Mixing up the two orders compares the wrong pairs.
    struct Case
    {
        const char *name;
        QList<uu::Einingarlina> linur;
        uu::Bruttotolur brutto;
        QStringList skilabod;
    } cases[] = {
        {"equal whole parts pass", {e("0101", "100.9", "100.9", "100.9")},
         {QStringLiteral("100,2"), QStringLiteral("100.2"), QStringLiteral("100.2")}, {}},
        {"a whole more fails, volume first",
         {e("0101", "101", "60.25", "101")},
         {QStringLiteral("59,9"), QStringLiteral("100.9"), QStringLiteral("100.9")},
         {QStringLiteral("Einingarúmmál 60,25 stærra en brúttórúmmál 59,9"),
          QStringLiteral("Einingaflatarmál 101 stærra en brúttóflatarmál 100,9"),
          QStringLiteral("Einingaútveggjaflatarmál 101 stærra en brúttóútveggjaflatarmál 100,9")}},
        {"no units: an empty volume is no number", {e(" ", "5")},
         {QString(), QString(), QString()},
         {QStringLiteral("Einingarúmmál 0 stærra en brúttórúmmál ")}},
        {"a blank key ends the sum", {e("0101", "1"), e("  ", "500"), e("0102", "500")},
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(uu::athugaEiningasummur(k.linur, k.brutto), k.skilabod);
    }
}

// A blank answer code counts as zero, and either zero ends the waiting. With both answers nonzero
// the elapsed time decides: 999 still waits, and 1000 gives up because the limit itself is already
// too late.
TEST(UsageUnitsPoll, EndsWhenEitherAnswerIsZeroAndGivesUpPastTheLimit)
{
    struct Case
    {
        int nidurstada;
        const char *svarkodi;
        qint64 lidid;
        uu::Velmatskonnun::Naest naest;
    } cases[] = {
        {0, " 1", 10, uu::Velmatskonnun::Naest::Saekja},
        {1, " 0", 10, uu::Velmatskonnun::Naest::Saekja},
        {1, "  ", 10, uu::Velmatskonnun::Naest::Saekja},
        {1, " 1", 10, uu::Velmatskonnun::Naest::Bida},
        {100, "12", 999, uu::Velmatskonnun::Naest::Bida},
        {1, " 1", 1000, uu::Velmatskonnun::Naest::Timi},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.svarkodi);
        uu::Velmatskonnun konnun(50, 1000);
        EXPECT_EQ(konnun.eftirKonnun(k.nidurstada, QByteArray(k.svarkodi), k.lidid), k.naest);
    }
}

} // namespace
