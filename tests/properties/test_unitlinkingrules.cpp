// The unit-linking window's rules without the window: the current property chosen from
// the property list, what an added unit does, the target land number, the unit lines.
#include "propertyfixture.h"
#include "tengjalinur.h"

#include <gtest/gtest.h>

namespace fp = korvall::properties;

namespace {

// The parcel the choice is made for, without the leading "L". A row made with another land number,
// such as "100300" below, counts as lying on another parcel.
const QString kL = QStringLiteral("100220");

// Builds one row of the property list; the defaults give an ordinary row on the own parcel. The
// cases below use stada "0" for a new property and "2" for an inactive one.
fp::Fasteignalina eign(const QString &nr, const QString &stada = "1", const QString &heinum = "5000220",
                       const QString &land = kL)
{
    fp::Fasteignalina f;
    f.stada = stada;
    f.fastanumer = nr;
    f.heinum = heinum;
    f.landnr = land;
    f.birtFastanumer = "F" + nr;
    return f;
}

// The rows shown: number, "*" when selected, "<" the current (kept) one, "^" the
// list's selected item.
QStringList synd(const fp::FasteignaVal &v)
{
    // geymdur and valinn are row indexes, compared with i, so an index that names no row leaves
    // its mark out. "7*^" thus reads: row 7 is selected and is the list's item, but it is not the
    // current property.
    QStringList r;
    for (int i = 0; i < v.linur.size(); ++i)
        r << v.linur[i].lina.fastanumer + (v.linur[i].valin ? "*" : "") + (i == v.geymdur ? "<" : "")
                 + (i == v.valinn ? "^" : "");
    return r;
}

// One call of veljaFasteignir and its expected outcome. matseining is matched against the rows'
// property numbers, whatever its name suggests. sjalfur is true in the cases where the current row
// was found through heinum or taken as the first row, and false where matseining named it or no
// row became current.
struct ValCase
{
    const char *name;
    QList<fp::Fasteignalina> linur;
    QString matseining;
    QString heinum;
    bool ovirkar;
    bool fleirival;
    QStringList synd;
    bool sjalfur;
};

class UnitLinkingChoice : public ::testing::TestWithParam<ValCase>
{};

TEST_P(UnitLinkingChoice, PicksTheCurrentProperty)
{
    const ValCase &c = GetParam();
    // The sixth argument, the type of the parcel, stays false here because these cases look at the
    // rows and not at the buttons.
    const fp::FasteignaVal v = fp::veljaFasteignir(c.linur, kL, c.matseining, c.heinum, c.ovirkar, false, c.fleirival);
    EXPECT_EQ(synd(v), c.synd);
    EXPECT_EQ(v.valinnSjalfur, c.sjalfur);
}

// A row on the own parcel becomes current whether the other parcel's row stands before or after
// it. With inactive rows hidden, row 1 (stada "2") drops out first, so row 2 is then the first one
// left and is taken. The last argument turns each case's name into the test's suffix, so the names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitLinkingChoice,
    ::testing::Values(
        ValCase{"matseining_names_a_row", {eign("1"), eign("2"), eign("3")}, "2", "x", false, true,
                {"1", "2*<^", "3"}, false},
        ValCase{"heinum_picks_the_third", {eign("1", "1", "a"), eign("2", "1", "b"), eign("3", "1", "c")}, "0", "c",
                false, true, {"1", "2", "3*<^"}, true},
        ValCase{"no_match_takes_the_first", {eign("1"), eign("2")}, "9", "zz", false, true, {"1*<^", "2"}, true},
        ValCase{"only_row_on_another_parcel", {eign("7", "1", "a", "100300")}, "0", "a", false, true, {"7*^"},
                false},
        // Both stay selected when the other parcel's row comes last (it is the list's
        // selected item); one selection only before the first activation.
        ValCase{"other_parcel_after_the_current", {eign("1"), eign("7", "1", "a", "100300")}, "1", "x", false, true,
                {"1*<", "7*^"}, false},
        ValCase{"single_selection_keeps_the_last", {eign("1"), eign("7", "1", "a", "100300")}, "1", "x", false,
                false, {"1<", "7*^"}, false},
        ValCase{"other_parcel_first_then_current", {eign("7", "1", "a", "100300"), eign("1")}, "1", "x", false, true,
                {"7", "1*<^"}, false},
        ValCase{"inactive_hidden", {eign("1", "2"), eign("2")}, "0", "x", false, true, {"2*<^"}, true},
        ValCase{"inactive_shown", {eign("1", "2"), eign("2")}, "1", "x", true, true, {"1*<^", "2"}, false},
        ValCase{"empty", {}, "5", "x", false, true, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UnitLinkingChoiceButtons, FollowTheParcelAndTheRows)
{
    const QList<fp::Fasteignalina> baer = {eign("1"), eign("2"), eign("3")};
    // The sixth argument is true here and false in the calls below; felaNyFasteign and cmdSameinaJ
    // are true here and false in the next call.
    fp::FasteignaVal v = fp::veljaFasteignir(baer, kL, "1", "", false, true, true);
    EXPECT_TRUE(v.felaNyFasteign);
    EXPECT_TRUE(v.cmdSameinaJ);
    EXPECT_TRUE(v.cmdSameina);
    EXPECT_TRUE(v.cmdvottord);
    EXPECT_FALSE(v.synaTengjaMarga);

    // Two new properties on a parcel of another type show "++"; one does not.
    v = fp::veljaFasteignir({eign("1", "0"), eign("2", "0")}, kL, "1", "", false, false, true);
    EXPECT_TRUE(v.synaTengjaMarga);
    EXPECT_FALSE(v.cmdSameinaJ);
    EXPECT_FALSE(v.felaNyFasteign);
    // Only row 1 is new here, since row 2 has stada "1".
    v = fp::veljaFasteignir({eign("1", "0"), eign("2", "1")}, kL, "1", "", false, false, true);
    EXPECT_FALSE(v.synaTengjaMarga);

    // Inactive properties of another parcel are not counted.
    v = fp::veljaFasteignir({eign("1", "2"), eign("2", "2"), eign("3", "2", "a", "100300")}, kL, "1", "", false,
                            false, true);
    // Two of the three inactive rows lie on 100220, so the count is 2. The button is offered
    // although the list itself comes out empty.
    EXPECT_TRUE(v.synaOvirkarHnapp);
    EXPECT_EQ(v.ovirkarHer, 2);
    EXPECT_TRUE(v.linur.isEmpty());

    // The selected row on another parcel: no merge, no number list.
    v = fp::veljaFasteignir({eign("1"), eign("7", "1", "a", "100300")}, kL, "1", "", false, false, true);
    // Property "1" is still the current one, but the row of the other parcel comes last and is the
    // list's selected item. The buttons follow that item.
    EXPECT_TRUE(v.valinnAnnarsStadar);
    EXPECT_TRUE(v.synaNyFasteign);
    EXPECT_FALSE(v.cmdSameina);
    EXPECT_FALSE(v.cmdvottord);
}

// texti is the property as shown, tag holds "property;role", and fjoldi is the number of units
// pending before this one is added.
struct VidbotCase
{
    const char *name;
    QString texti;
    QString tag;
    bool erIBid;
    int fjoldi;
    fp::Vidbot vidbot;
};

class UnitLinkingAdd : public ::testing::TestWithParam<VidbotCase>
{};

TEST_P(UnitLinkingAdd, DecidesWhatTheUnitDoes)
{
    const VidbotCase &c = GetParam();
    // The current property is 2320001 in all cases, so a tag with another number belongs to
    // another property, and "0" to none.
    EXPECT_EQ(fp::metaVidbot(c.texti, c.tag, "2320001", c.erIBid, c.fjoldi), c.vidbot);
}

// "2320002;1" is the main unit of another property and asks for a merge, while "0;1" has the same
// role but no property to merge and is simply added. With 26 pending the unit becomes the 27th and
// fits; with 27 pending it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitLinkingAdd,
    ::testing::Values(VidbotCase{"own_property", "F2320001", "2320001;2", false, 0, fp::Vidbot::ErIEigninni},
                      VidbotCase{"main_unit_of_another", "F2320002", "2320002;1", false, 0, fp::Vidbot::Sameina},
                      VidbotCase{"role_0_of_another", "F2320003", "2320003;0", false, 0, fp::Vidbot::Sameina},
                      VidbotCase{"sub_unit_of_another", "F2320002", "2320002;2", false, 0, fp::Vidbot::Baeta},
                      VidbotCase{"no_property_main_role", "F0", "0;1", false, 0, fp::Vidbot::Baeta},
                      VidbotCase{"already_pending", "F0", "0;2", true, 0, fp::Vidbot::ThegarIBid},
                      VidbotCase{"the_27th", "F0", "0;2", false, 26, fp::Vidbot::Baeta},
                      VidbotCase{"the_28th", "F0", "0;2", false, 27, fp::Vidbot::Takmark}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UnitLinkingLandNumber, OnlyALetterAndDigitsReachIt)
{
    struct Case
    {
        QString typed, cleaned, landnr;
        bool isLandnr;
    };
    // "L10;0221" loses its semicolon and becomes "L100221", then its letter, leaving six digits,
    // which is a land number. Five or seven digits are not: "1002211" is kept whole and rejected,
    // not cut to six. Of "LL" one letter remains.
    const QList<Case> cases = {
        {"L100221", "L100221", "100221", true},
        {"100221", "100221", "100221", true},
        {"10022", "10022", "10022", false},
        {"L10;0221", "L100221", "100221", true},
        {"1;00221;", "100221", "100221", true},
        {";L100221", "L100221", "100221", true},
        {"LL100221", "L100221", "100221", true},
        {"1002211", "1002211", "1002211", false},
        {"", "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(fp::hreinsaTilLandnr(c.typed), c.cleaned);
        EXPECT_EQ(fp::innraLandnr(fp::hreinsaTilLandnr(c.typed)), c.landnr);
        EXPECT_EQ(fp::erLandnumer(c.landnr), c.isLandnr);
    }
    // This text is six characters long, so the check must look at the characters and not only at
    // the length.
    EXPECT_FALSE(fp::erLandnumer("10;221"));
}

TEST(UnitLinkingLines, ReadTheUnitListsFields)
{
    // The blanks around some fields test the trimming. heimili is made of two fields, " Sandvík "
    // and " 1 ", trimmed and joined with one space.
    const QString l726 = "0101; 2320001 ;0001;x;Íbúð; Sandvík ; 1 ;2;5000220;y;F2320001;";
    fp::Eining e = fp::lesaEininguHeitis(l726);
    EXPECT_EQ(QStringList({e.eining, e.fastanumer, e.stadsetning, e.notkun, e.heimili, e.hlutverk, e.heinum,
                           e.birtFasteign}),
              QStringList({"0101", "2320001", "0001", "Íbúð", "Sandvík 1", "2", "5000220", "F2320001"}));
    // This line lacks the "y" field, so the shown property stands one place earlier than in the
    // line above; that is why the two lists have separate readers.
    e = fp::lesaEininguLands("0101;2320001;0001;x;Íbúð;Sandvík;1;2;5000220;F2320001;");
    EXPECT_EQ(e.birtFasteign, "F2320001");
    // The same "property;role" form that metaVidbot takes as its tag.
    EXPECT_EQ(fp::einingarTag(e.fastanumer, e.hlutverk), "2320001;2");
    EXPECT_EQ(fp::tagFasteign("2320001;2"), "2320001");
    EXPECT_EQ(fp::tagHlutverk("2320001;2"), "2");
    // Bold: the main unit of a property, or a role "0" unit.
    EXPECT_TRUE(fp::erFeitEining("2320001", "1"));
    // Role "1" counts only together with a property; "0" as the number means there is none. Role
    // "0" is bold even then.
    EXPECT_FALSE(fp::erFeitEining("0", "1"));
    EXPECT_TRUE(fp::erFeitEining("0", "0"));
    EXPECT_FALSE(fp::erFeitEining("2320001", "2"));
    const fp::TengdEining t = fp::lesaTengdaEiningu("0101;00;a; b ;c;1;1;");
    EXPECT_TRUE(t.erAdaleining());
    EXPECT_EQ(t.svid4, "b");
    const fp::Heitislykill h = fp::lesaHeitislykil(" Sandvík ; 1 ; 5000220 ;");
    EXPECT_EQ(h.texti, "Sandvík 1");
    EXPECT_EQ(h.heinum, "5000220");
    // The end mark must stand at the very start of the line: with a blank before it the line does
    // not end the list.
    EXPECT_TRUE(fp::erEiningaListaLok("&;"));
    EXPECT_FALSE(fp::erEiningaListaLok(" &"));
}

} // namespace
