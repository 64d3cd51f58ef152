// The texts of a property card's head and owner grids, judged apart from the window:
// the amounts in the pattern "#,###,###" with the user's thousands separator, the sum
// that makes "Fasteignamat:", and the kennitala with its hyphen.
#include "fasteignaspjald_lina.h"
#include "propertyfixture.h"

#include <gtest/gtest.h>

namespace fp = korvall::properties;

TEST(PropertyCardAmounts, FasteignamatAddsTheNumbersTheTwoFieldsBeginWith)
{
    const struct
    {
        const char *name;
        QString mat;   // field 7
        QString lodar; // field 8
        QChar sep;
        QString shown;
    } cases[] = {
        {"grouped by thousands", "41350000", "7150000", u'.', "48.500.000"},
        {"the user's separator", "41350000", "7150000", u',', "48,500,000"},
        {"both zero: empty", "0", "0", u'.', ""},
        {"both empty: empty", "", "", u'.', ""},
        {"a field that begins with a number", "12500kr", "500", u'.', "13.000"},
        {"a field that is no number counts 0", "óþekkt", "1000", u'.', "1.000"},
        {"decimals rounded", "999.6", "0", u'.', "1.000"},
        {"a half rounds away from zero", "2.5", "", u'.', "3"},
        {"rounds to zero: empty", "0.4", "", u'.', ""},
        {"no group below a thousand", "999", "", u'.', "999"},
        {"beyond the pattern's seven digits", "1234567890", "0", u'.', "1.234.567.890"},
        {"a negative sum", "-1500", "500", u'.', "-1.000"},
        {"blanks before the number", "  200", "300", u'.', "500"},
        {"a point alone is no number", ".", "7", u'.', "7"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        fp::Fasteignarhaus f;
        f.matAnLodar = k.mat;
        f.lodarhlutamat = k.lodar;
        EXPECT_EQ(fp::fasteignamatTexti(f, k.sep), k.shown);
    }
}

TEST(PropertyCardAmounts, OneFieldShowsAsAnAmountOrAsReceived)
{
    const struct
    {
        QString field;
        QString shown;
    } cases[] = {
        {"52400000", "52.400.000"}, {"1000", "1.000"}, {"999", "999"},    {"0", ""},
        {"", ""},                   {"   ", ""},       {"7150000.50", "7.150.001"},
        // What is no number is shown as the server sent it, so nothing is hidden.
        {"óskráð", "óskráð"},       {"12500kr", "12500kr"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.field.toStdString());
        EXPECT_EQ(fp::birtUpphaed(k.field, u'.'), k.shown);
    }
}

TEST(PropertyCardAmounts, AKennitalaShowsItsFirstSixAndLastFourAroundAHyphen)
{
    const struct
    {
        QString kennitala;
        QString shown;
    } cases[] = {
        {"1203654329", "120365-4329"},
        {"55016922", "550169-6922"}, // shorter: the parts overlap
        {"1234", "1234-1234"},
        {"", "-"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(fp::birtKennitolu(k.kennitala), k.shown) << k.kennitala.toStdString();
}

// The reader itself, against the server: every line of the reply is read, the
// records before a refusal kept, the rest dropped, and the link left clean for the
// next request.
class PropertyCardReply : public eignir::Properties
{
};

TEST_F(PropertyCardReply, EveryLineIsReadAndARefusalDropsTheRest)
{
    server.on(535, "2301490;")
        .reply({"F;2301490;Hlíðarbrekka 3;Lyngvíkurbær;1;2;3;4;1;1110;Einbýlishús;010101;x;5000210;1;230-1490;",
                "Q;a kind nobody reads;", "M;010101;0101;Íbúð;Íbúð á hæð;1978;7;142.6;m²;4;a;b;Hlíðarbrekka 3;1;5000211;",
                "V;ORA-01403;", "E;1203654329;Jón Brandsson;50%;A;;;"});
    server.on(535, "2301491;").reply({"N;4;39.8;Hlíðarbrekka 3a;Bílskúr;Geymsla;5000212;0201;"});

    const fp::Fasteignasvar a = fp::SaekjaFasteign("2301490");
    EXPECT_FALSE(a.requestFailed);
    EXPECT_TRUE(a.hafnad);
    EXPECT_EQ(a.villa, "ORA-01403");
    ASSERT_EQ(a.faerslur.size(), 2);
    const auto &haus = std::get<fp::Fasteignarhaus>(a.faerslur[0]);
    EXPECT_EQ(QStringList({haus.fastanumer, haus.heinum, haus.stada, haus.birtFastanumer}),
              QStringList({"2301490", "5000210", "1", "230-1490"}));
    const auto &m = std::get<fp::Matseining>(a.faerslur[1]);
    EXPECT_EQ(QStringList({m.matseining, m.stadfang, m.notkunareining, m.heinum}),
              QStringList({"010101", "Hlíðarbrekka 3", "1", "5000211"}));

    const fp::Fasteignasvar b = fp::SaekjaFasteign("2301491");
    EXPECT_FALSE(b.hafnad);
    ASSERT_EQ(b.faerslur.size(), 1);
    const auto &n = std::get<fp::Notkunareining>(b.faerslur[0]);
    EXPECT_EQ(QStringList({n.numer, n.flatarmal, n.stadfang, n.notkun, n.lysing, n.heinum, n.merking}),
              QStringList({"4", "39.8", "Hlíðarbrekka 3a", "Bílskúr", "Geymsla", "5000212", "0201"}));
    EXPECT_EQ(sent({535}), (QStringList{"535\t40\t2301490;", "535\t40\t2301491;"}));
}
