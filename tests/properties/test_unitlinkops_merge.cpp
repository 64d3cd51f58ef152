// Merging, pairing and the main unit apart from the window: which property remains
// and which are merged (and named in the question), the pairs of "++" and its
// refusal, and what "Breyta í aðaleign" does with the pending list.
#include "sameining.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace fp = korvall::properties;

namespace {

// Builds one line of the merge list, with the shown text made from the number by putting "F" in
// front. The parameters are not in the order of the fields: selection comes before status here, so
// that most cases can leave the status at confirmed.
fp::Sameiningarlina mergeEign(const QString &numer, const QString &merking, bool valin = false,
                         const QString &stada = "Staðfest")
{
    return {"F" + numer, numer, merking, stada, valin};
}

// The last 00 remains and all others merge in list order, whether they stand before or after it.
// For 00, 010001, 00 the third remains and the first two are merged. With no 00 both the remaining
// number and the list come back empty, which is how a caller sees that nothing may be merged.
TEST(UnitLinkMerge, MergeAllMergesIntoTheLastPropertyDesignated00)
{
    const struct
    {
        const char *name;
        QList<fp::Sameiningarlina> list;
        QString remains; // empty: none, nothing may be merged
        QStringList merged;
    } cases[] = {
        {"00 in the middle: those before and after it merge",
         {mergeEign("2320001", "010001"), mergeEign("2320002", "00"), mergeEign("2320003", "020001")},
         "2320002",
         {"2320001", "2320003"}},
        // Two designated 00: the first is merged too, and is named like the others.
        {"two designated 00",
         {mergeEign("2320001", "00"), mergeEign("2320002", "010001"), mergeEign("2320003", "00")},
         "2320003",
         {"2320001", "2320002"}},
        {"none designated 00", {mergeEign("2320001", "010001"), mergeEign("2320002", "020001")}, "", {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const fp::Sameining s = fp::sameinaAllar(k.list);
        EXPECT_EQ(s.eftirTag, k.remains);
        EXPECT_EQ(s.eftirTexti, k.remains.isEmpty() ? "" : "F" + k.remains);
        EXPECT_EQ(s.tags, k.merged);
        // The question names exactly what is uploaded.
        QStringList shown;
        for (const QString &n : k.merged)
            shown << "F" + n;
        EXPECT_EQ(s.textar, shown);
    }
    // Each name is followed by a line break, the last one too.
    EXPECT_EQ(fp::sameiningarlisti({"F2320001", "F2320003"}), "F2320001\nF2320003\n");
    EXPECT_EQ(fp::sameiningartexti("2320002", 5).toString(), "2320002;5;");
}

// Here the remaining property is set by the caller, and the selection decides what merges into it.
// Properties 1, 3 and 4 are selected; with 3 remaining, 1 and 4 are left to merge.
TEST(UnitLinkMerge, MergeOfTheSelectedNamesAndUploadsTheSelectedButTheRemainingOne)
{
    const QList<fp::Sameiningarlina> list{mergeEign("2320001", "00", true), mergeEign("2320002", "010001"),
                                          mergeEign("2320003", "00", true), mergeEign("2320004", "020001", true)};
    fp::Sameining s;
    // An index into the list counted from 0, so 2 is property 2320003, the later of the two
    // designated 00.
    ASSERT_EQ(fp::sidastaEftir(list), 2);
    s.eftirTag = "2320003";
    fp::sameinudValdra(list, s);
    EXPECT_EQ(s.tags, (QStringList{"2320001", "2320004"}));
    EXPECT_EQ(s.textar, (QStringList{"F2320001", "F2320004"}));
    // A remaining property that was not selected takes every selected one.
    s.eftirTag = "2320002";
    // Called with the same object on purpose: the lists must be replaced, since adding to them
    // would leave 2320001 and 2320004 in twice.
    fp::sameinudValdra(list, s);
    EXPECT_EQ(s.tags, (QStringList{"2320001", "2320003", "2320004"}));
}

// Refusal takes two things together: an inactive property among the selected and more than one
// selected. An inactive one that is in the list but not selected does not count.
TEST(UnitLinkMerge, InactivePropertiesMergeWithNothing)
{
    const QString ovirk = "Óvirk";
    const struct
    {
        QList<fp::Sameiningarlina> list;
        bool refused;
    } cases[] = {
        {{mergeEign("2320001", "0", true, ovirk), mergeEign("2320002", "0", true)}, true},
        {{mergeEign("2320001", "0", true, ovirk), mergeEign("2320002", "0")}, false}, // one selected: refused later
        {{mergeEign("2320001", "0", false, ovirk), mergeEign("2320002", "0", true), mergeEign("2320003", "0", true)},
         false},
    };
    for (const auto &k : cases)
        EXPECT_EQ(fp::ErOvirkValin(k.list), k.refused);
}

// A unit's second text is its property and a digit, "0" standing for no property. Only a property
// together with digit 1 stops the pairing: "2320009;1" is refused, while "0;1" and "2320009;2" are
// paired. A refusal returns no pairs at all, and when the lists differ in length the shorter one
// sets the number of pairs.
TEST(UnitLinkMerge, PairingGoesInListOrderAndAMainUnitStopsItBeforeAnythingIsSent)
{
    using P = QList<QPair<QString, QString>>;
    const struct
    {
        const char *name;
        QStringList properties;
        QList<fp::Einingarval> units;
        QString refused;
        P pairs;
    } cases[] = {
        {"units without property or sub units pair in order",
         {"2320001", "2320002", "2320003"},
         {{"K1300001", "0;2"}, {"K1300002", "2320009;2"}, {"K1300003", "0;1"}},
         "",
         {{"2320001", "1300001"}, {"2320002", "1300002"}, {"2320003", "1300003"}}},
        // Before, the units gathered before the refusal were dropped and the rest
        // paired with the wrong properties.
        {"a main unit of a property in the middle",
         {"2320001", "2320002", "2320003"},
         {{"K1300001", "0;2"}, {"K1300002", "2320009;1"}, {"K1300003", "0;2"}},
         "Ekki hægt að tengja matseiningu 2320009   K1300002",
         {}},
        {"fewer units than properties", {"2320001", "2320002"}, {{"K1300001", "0;2"}}, "",
         {{"2320001", "1300001"}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const fp::Porun p = fp::paraSaman(k.properties, k.units);
        EXPECT_EQ(p.hafnad, k.refused);
        EXPECT_EQ(p.por, k.pairs);
    }
    EXPECT_EQ(fp::porunartexti(5, "2320001", "1300001").toString(), "5;2320001;1300001;");
}

// A unit counts as linked when its text names the property passed in, so bid2, which names
// 2320009, is pending for 2320001. Linked units need the change sent, pending ones just the mark
// moved, and a mixed list is refused. Nothing happens when the selected unit is the main one
// already or when the selection is -1.
TEST(UnitLinkMerge, TheMainUnitMovesOnlyWhenTheListIsAllPendingOrAllLinked)
{
    using A = fp::Adaleignarbreyting;
    const fp::Tengilina adal{"1000001", "2320001;1", true, false};
    const fp::Tengilina tengd{"1000002", "2320001;2", false, true};
    const fp::Tengilina bid1{"1300001", "0;2", false, false};
    const fp::Tengilina bid2{"1300002", "2320009;2", false, false};
    const struct
    {
        const char *name;
        QList<fp::Tengilina> list;
        int selected;
        A what;
    } cases[] = {
        {"the main unit already", {adal, tengd}, 0, A::Ekkert},
        {"every unit linked", {adal, tengd}, 1, A::MerkiOgSenda},
        {"every unit pending", {bid1, bid2}, 1, A::BaraMerki},
        {"pending and linked mixed", {adal, tengd, bid1}, 1, A::Hafnad},
        {"nothing selected", {adal, tengd}, -1, A::Ekkert},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(fp::adaleignarbreyting(k.list, k.selected, "2320001"), k.what);
    }
}

} // namespace
