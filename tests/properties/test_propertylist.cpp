// The property list of a parcel (537): its line, its three modes on the wire, where a
// list ends, the status texts of each mode and the shown form of a number.
#include "fasteignalina.h"
#include "propertyfixture.h"

#include <gtest/gtest.h>

namespace fp = korvall::properties;
using eignir::Eign;
using eignir::Properties;

namespace {

// Checks both halves of reading a property list. The plain tests hand lines, codes and numbers
// straight to the parsing and text functions, with no server. The PropertyList tests script
// replies to request 537 and read them through LesaFasteignalista, which asks, collects lines and
// reports failure in requestFailed. The class adds nothing to its base: it gives these tests a
// suite name of their own, since GoogleTest does not let TEST and TEST_F share one.
class PropertyList : public Properties
{
};

TEST(PropertyListLine, TenFieldsInOrder)
{
    Eign e = Eign::of("2301403", "020001", "0", "100300");
    // With this set, all ten expected values differ, so two swapped columns cannot pass unnoticed.
    e.heinum = "5000102";
    const fp::Fasteignalina f = fp::lesaFasteignalinu(e.line());
    EXPECT_EQ((QStringList{f.stada, f.fastanumer, f.Merking, f.Stadfang, f.ist120, f.flokkun, f.heinum, f.landnr,
                           f.birtLandnr, f.birtFastanumer}),
              (QStringList{"0", "2301403", "020001", "Sandvellir 1", "1110", "Einbýlishús", "5000102", "100300",
                           "L100300", "F2301403"}));
    // A short line leaves the missing fields empty.
    EXPECT_EQ(fp::lesaFasteignalinu("1;2301403;").birtFastanumer, "");
}

TEST(PropertyListLine, StatusTextsOfEachMode)
{
    // An unknown or empty code gives no text in modes 0 and 2, while mode 1 shows it as confirmed:
    // "7" gives "" there and "Staðfest" here.
    const struct
    {
        QString stada;
        QString hluti;  // modes 0 and 2
        QString allar;  // mode 1
    } cases[] = {
        {"0", "Óstaðfest/Ný", "Óstaðfest"},
        {"1", "Staðfest", "Staðfest"},
        {"2", "Óvirk", "Eytt"},
        {"7", "", "Staðfest"},
        {"", "", "Staðfest"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stada.toStdString());
        EXPECT_EQ(fp::stoduTexti(c.stada, fp::HamurTengja), c.hluti);
        EXPECT_EQ(fp::stoduTexti(c.stada, fp::HamurMatshluti), c.hluti);
        EXPECT_EQ(fp::stoduTexti(c.stada, fp::HamurAllar), c.allar);
    }
}

TEST(PropertyListLine, ANumberShowsAsFWithoutLeadingZeros)
{
    // The empty string counts as zero and gives "F0". A short line's birtFastanumer stays empty
    // instead, even when its number is present.
    const struct
    {
        QString numer;
        QString birt;
    } cases[] = {{"2301403", "F2301403"}, {"0002301403", "F2301403"}, {"0", "F0"}, {"000", "F0"}, {"", "F0"},
                 {" 1203 ", "F1203"}};
    for (const auto &c : cases)
        EXPECT_EQ(fp::birtFastanumer(c.numer), c.birt) << c.numer.toStdString();
}

TEST_F(PropertyList, EachModeAsksForItsTextAndReadsUpToTheEndMark)
{
    const struct
    {
        int hamur;
        QString texti;
        // Spaces around the mark and a missing semicolon must not hide it.
        QString lok; // the end line the server sends
    } cases[] = {
        {fp::HamurTengja, "100200;0;100200;", "&&&&;"},
        {fp::HamurAllar, "100200;1;", " &&&& ;"},
        {fp::HamurMatshluti, "100200;2;100200;", " &&&& "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hamur);
        server.clearRules();
        server.clearLog();
        // The line after the end mark must be ignored, so four reply lines give two properties.
        server.on(537, c.texti).reply({Eign::of("2301401", "010001").line(), Eign::of("2301403", "020001").line(), c.lok,
                                       Eign::of("2301499", "990001").line()});
        const fp::Fasteignalisti listi = fp::LesaFasteignalista(eignir::kLandnr, c.hamur);
        EXPECT_FALSE(listi.requestFailed);
        ASSERT_EQ(listi.linur.size(), 2);
        EXPECT_EQ(listi.linur.at(1).fastanumer, "2301403");
        EXPECT_EQ(sent({537}), QStringList{"537\t0\t" + c.texti});
    }
}

TEST_F(PropertyList, AListWithoutEndMarkEndsWithItsLastLineAndARefusalIsNoList)
{
    // once() uses this rule up on the first request, leaving the second, identical request to the
    // refusal below.
    server.on(537, "100200;2;100200;").once().reply({Eign::of("2301401", "010001").line()});
    fp::Fasteignalisti listi = fp::LesaFasteignalista(eignir::kLandnr, fp::HamurMatshluti);
    EXPECT_FALSE(listi.requestFailed);
    EXPECT_EQ(listi.linur.size(), 1);

    // The refusal carries a line as well, which must not end up in the list.
    server.on(537, "100200;2;100200;").sql(100).reply({Eign::of("2301401", "010001").line()});
    listi = fp::LesaFasteignalista(eignir::kLandnr, fp::HamurMatshluti);
    EXPECT_TRUE(listi.requestFailed);
    EXPECT_TRUE(listi.linur.isEmpty());
}

} // namespace
