// The texts of the division declarations that no window decides: the document number
// encoded for the document web service, the column totals as shown, the lines of 849
// and the payloads of 850, 880 and the link-row changes of the settlement table.
#include "test_settlementfixture.h"

#include "eignaskipting.h"
#include "eskivinnslu.h"
#include "frmeignaskipting.h"
#include "uppgjorstafla.h"

#include <gtest/gtest.h>

namespace ow = korvall::owners;

// Calls the text functions directly, with no window opened and no server asked, mostly through
// tables of input and exact expected output. They cover both directions: values written into
// payloads and labels, and server lines read back into fields. Comparisons are exact, so a changed
// separator, padding or letter case in an escape fails here.
TEST(DeclarationText, VarpaRequestEncodesAsTheDocumentServiceReads)
{
    // Letters outside ASCII become their UTF-8 bytes, so é (U+00E9) gives %C3%A9. The slash is
    // written %2f in lower case while the other escapes use capitals, and the comparison tells
    // them apart.
    const struct
    {
        const char *inn, *ut;
    } cases[] = {
        {"á/Þ", "%C3%A1%2f%C3%9E"},
        {"é", "%C3%A9"},
        {"411-A-000123", "411-A-000123"},
        {"aA0zZ9-._~", "aA0zZ9-._~"},
        {"ÁÉÍÓÚÝÐÞÆÖ", "%C3%81%C3%89%C3%8D%C3%93%C3%9A%C3%9D%C3%90%C3%9E%C3%86%C3%96"},
        {"íóúýðþæö", "%C3%AD%C3%B3%C3%BA%C3%BD%C3%B0%C3%BE%C3%A6%C3%B6"},
        // Beyond the table nothing is left for the query to misread.
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"#?%+", "%23%3F%25%2B"},
        {"ë€", "%C3%AB%E2%82%AC"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inn);
        EXPECT_EQ(frmEignaskipting::VarpaRequest(QString::fromUtf8(c.inn)), QString::fromUtf8(c.ut));
    }
}

TEST(DeclarationText, TotalsShowTwoDecimalsWithoutALeadingZero)
{
    // The zero is dropped only when it is the whole integer part: -0.25 gives -.25 but 100 keeps
    // its digits. Rounding comes first, so 99.999 becomes 100.00, and thousands are not grouped.
    const struct
    {
        double samtala;
        const char *merki, *ut;
    } cases[] = {
        {0, ".", ".00"},       {0.5, ".", ".50"},      {100, ".", "100.00"}, {99.999, ".", "100.00"},
        {12.346, ",", "12,35"}, {-0.25, ".", "-.25"},  {-12.5, ",", "-12,50"}, {0, ",", ",00"},
        {1234567.891, ".", "1234567.89"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.samtala);
        EXPECT_EQ(ow::samtalaTexti(c.samtala, QString::fromUtf8(c.merki)), QString::fromUtf8(c.ut));
    }
}

TEST(DeclarationText, TheLinesOf849EndWhereTheyShould)
{
    // An answer lists units first and documents after them. An ESK line therefore ends the units
    // but not the documents, while an empty line or one starting with &&& ends both; two
    // ampersands end neither.
    const struct
    {
        const char *line;
        bool endarEiningar, endarSkjol;
    } cases[] = {
        {"", true, true},
        {"&&&", true, true},
        {"&&&&;", true, true},
        {"ESK;411-A;1/2019;Í vinnslu;1;", true, false},
        {"2301401;2301401;0101;0101;1;1;1;1;1;;;;", false, false},
        {"&&", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ow::endarEiningar(QString::fromUtf8(c.line)), c.endarEiningar);
        EXPECT_EQ(ow::endarSkjol(QString::fromUtf8(c.line)), c.endarSkjol);
    }
    // The number is joined from the second and third fields with a hyphen, each trimmed first. An
    // empty last field, as in the line further down, makes the whole line unreadable.
    const std::optional<clsSkjolEsk> s = ow::lesaSkjal(QStringLiteral("ESK; 411-A ; 000123/2019 ;Í vinnslu; 2 ;"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SkjalNr, "411-A-000123/2019");
    EXPECT_EQ(s->stada, "Í vinnslu");
    EXPECT_EQ(s->skannad, 2);
    EXPECT_FALSE(ow::lesaSkjal(QStringLiteral("ESK;411-A;1/2019;Í vinnslu;;")));
    // Blank text and a single character, even between spaces, are no document number; two
    // characters are enough.
    for (const char *nr : {"", "0", " 7 ", "  "})
        EXPECT_FALSE(ow::erSkjalnumer(QString::fromUtf8(nr))) << nr;
    EXPECT_TRUE(ow::erSkjalnumer(QStringLiteral("41")));
}

TEST(DeclarationText, PayloadsCarryTheirFieldsInPlace)
{
    // The closing semicolon belongs to the format and differs: this payload has none, while those
    // of 850, 880 and 881 end with one.
    EXPECT_EQ(ow::eignaskiptingGogn("100230", "01").toString(), "100230;01");
    EXPECT_EQ(ow::vistunarGogn("2301401", "411-A-1/2019", "60.50", "12.25", "0.00", 5).toString(),
              "2301401;411-A-1/2019;60.50;12.25;0.00;5;");
    EXPECT_EQ(ow::vistunardagur(QDate(2021, 2, 3)), "03/02/2021");
    EXPECT_EQ(ow::eskListaGogn("100230").toString(), "100230;");
    const struct
    {
        // The first four characters are cut off. A number with no more than four leaves an empty
        // field, but its semicolon stays so the fields keep their places.
        const char *skjalnr, *gogn;
    } merkja[] = {{"411-A-000123/2019", "100230;A-000123/2019;"}, {"4110", "100230;;"}, {"41", "100230;;"}};
    for (const auto &m : merkja)
        EXPECT_EQ(ow::eskMerkjaGogn("100230", QString::fromUtf8(m.skjalnr)).toString(), QString::fromUtf8(m.gogn)) << m.skjalnr;
}

TEST(SettlementText, PercentRecordsFitTheirEightCharacters)
{
    // The record has fixed places: 100230, 01, 00, 01 and 2301401, then two shares of eight
    // characters, padded on the left. 100,0000 just fits, an empty share becomes eight spaces, and
    // the nine characters of 1234,5000 or -100,0000 cannot be sent.
    const struct
    {
        const char *ma, *fl;
        const char *faersla; // null: not sent
    } cases[] = {
        {"12,5000", "40,0000", "1002300100012301401 12,5000 40,0000"},
        // A share written from its decimal sign is read as users write it: ",5" is 0,5.
        {"100,0000", ",5000", "1002300100012301401100,0000  0,5000"},
        {"", "", "1002300100012301401                "},
        {"1234,5000", "1", nullptr},
        {"1", "-100,0000", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ma);
        const std::optional<korvall::Payload> f = ow::tengiprosentuFaersla(" 100230 ", "01", "00", "01", "2301401",
                                                                  QString::fromUtf8(c.ma), QString::fromUtf8(c.fl));
        // Either form of refusal counts as not sent: no payload at all, or one marked refused.
        if (c.faersla)
            EXPECT_EQ(f ? f->toString() : QStringLiteral("(none)"), QString::fromUtf8(c.faersla));
        else
            EXPECT_TRUE(!f || f->isRefused());
    }
    // Both point and comma are read as the decimal sign, and text straight after the last number
    // is ignored.
    const ow::Skiptitolur s = ow::Skiptitolur::lesa(QStringLiteral("  1250.5    3,25   7extra"));
    EXPECT_EQ(s.skiptitala, 1250.5);
    EXPECT_EQ(s.onnurTala, 3.25);
    EXPECT_EQ(s.fjoldiSereigna, 7);
    // The parcel number is trimmed, but the second part keeps its trailing space.
    EXPECT_EQ(ow::skiptitoluGogn(" 100230 ", "* ").toString(), "100230* ");
}
