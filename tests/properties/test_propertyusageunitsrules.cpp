// The rules of the usage-unit rows without a window: the name rule of the row after a
// changed usage unit, and whose total a moved valuation unit leaves; and the usage
// code and text of a combo item.
#include "notkunareiningabeidnir.h"
#include "notkunareiningalinur.h"
#include "propertyfixture.h"

#include <gtest/gtest.h>

namespace nk = korvall::properties::notkun;

namespace {

// A usage unit ("N12") or a valuation unit ("2301493") of usage unit `nr`, with its
// address text, name number and area.
nk::Lina row(const QString &key, const QString &nr, const QString &stadfang, const QString &heinum,
             const QString &flatarmal = "0")
{
    nk::Lina l;
    if (key.startsWith('N'))
        l[nk::Notnum] = key;
    else
        l[nk::Matseining] = key;
    l[nk::Noteinnr] = nr;
    l[nk::Stadfang] = stadfang;
    l[nk::Heinum] = heinum;
    l[nk::Flatarmal] = flatarmal;
    return l;
}

QStringList texts(const nk::Linur &linur, int col)
{
    QStringList t;
    for (const nk::Lina &l : linur)
        t << l[col];
    return t;
}

TEST(PropertyUsageUnitsRules, TheRowAfterAChangedUsageUnitFollowsItsName)
{
    const struct
    {
        const char *name;
        nk::Lina next;
        QString nyttHeinum;
        QString stadfang; // of the next row afterwards
    } cases[] = {
        {"no text, the old name: it shows the old text", row("2301491", "11", "", "5000190"), "5000191",
         "Lyngás 3"},
        {"no text, another name: left", row("2301491", "11", "", "5000192"), "5000191", ""},
        {"a text, the new name: emptied", row("2301491", "11", "Lyngás 3a", "5000191"), "5000191", ""},
        {"a text, another name: left", row("2301491", "11", "Lyngás 3b", "5000192"), "5000191", "Lyngás 3b"},
        {"the name unchanged: left", row("2301491", "11", "", "5000190"), "5000190", ""},
        {"a usage unit is not touched", row("N12", "12", "", "5000190"), "5000191", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::Linur linur{row("N11", "11", "Lyngás 3", c.nyttHeinum), c.next};
        nk::lagaNaestuLinu(linur, 1, "5000190", "Lyngás 3", c.nyttHeinum);
        EXPECT_EQ(linur[1][nk::Stadfang], c.stadfang);
    }
}

// The unit's old total is the first usage unit above its old place only when the
// unit belonged to it; a unit that stood under another one's rows leaves every
// total alone.
TEST(PropertyUsageUnitsRules, AMovedAreaLeavesOnlyTheUsageUnitItBelongedTo)
{
    const struct
    {
        const char *name;
        nk::Lina moved;
        QStringList totals; // of N11, N12, N13 afterwards
    } cases[] = {
        {"its own usage unit above it", row("2301492", "12", "", "5000190", "10"), {"50.00", "20.00", "5"}},
        {"a usage unit it did not belong to", row("2301492", "", "", "5000190", "10"), {"40", "30", "5"}},
        {"no area", row("2301492", "12", "", "5000190", "0"), {"40", "30", "5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nk::Linur linur{row("N11", "11", "", "5000190", "40"), row("2301491", "11", "", "5000190", "40"),
                        row("N12", "12", "", "5000190", "30"), c.moved, row("N13", "13", "", "5000190", "5")};
        nk::faera(linur, 4, 1, [](const QString &h) { return "heiti " + h; });
        EXPECT_EQ(texts(linur, nk::Matseining), (QStringList{"", "2301492", "2301491", "", ""}));
        EXPECT_EQ(texts(linur, nk::Noteinnr), (QStringList{"11", "11", "11", "12", "13"}));
        EXPECT_EQ((QStringList{linur[0][nk::Flatarmal], linur[3][nk::Flatarmal], linur[4][nk::Flatarmal]}),
                  c.totals);
    }
}

TEST(PropertyUsageUnitsRules, TheCodeAndTextOfAUsageItemAndTheCleanedPayload)
{
    EXPECT_EQ(nk::notkunarkodi(" 1310: Bílskúr"), "1310");
    EXPECT_EQ(nk::notkunartexti("1310: Bílskúr "), "Bílskúr");
    EXPECT_EQ(nk::notkunartexti("1310: Bílskúr: tvöfaldur"), "Bílskúr");
    EXPECT_EQ(nk::notkunarkodi(" "), "");
    QString lysing = "Íbúð; stór;x", merking = "01;01";
    EXPECT_EQ(nk::vistaTexti("0", "2301490", "5000190", "1110", lysing, merking).toString(),
              "0;2301490;5000190;1110;Íbúð  stór,x;01 01;");
    EXPECT_EQ(lysing, "Íbúð  stór,x");
}

} // namespace
