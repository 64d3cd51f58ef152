// "Skoða loftmynd": the name number from the register (654, then 189), the address of
// the photo page, and the page opened in the desktop's browser.
#include "demoroads.h"
#include "aerialphoto.h"
#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "maindoors.h"
#include "urlcatcher.h"

#include <QDir>

using korvall::main::loftmyndaSlod;
using korvall::main::saekjaHeitisnumer;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
using korvall::test::UrlCatcher;

namespace {

// The expected addresses further down repeat this base in full, so a change here has to be made in
// those rows too.
const QString kBase = QStringLiteral("https://kort.example.invalid/loftmyndir?");

// Joins a fake register server, opened through the link, with a photo base and a recorder for
// message boxes, so a test can follow one menu choice from its requests to the page or box it ends
// in.
class AerialPhoto : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The base is a global that the door reads when it is called, so a test may replace it
        // after SetUp, as the last test here does.
        gLoftmyndaSlod = kBase;
    }
    void TearDown() override
    {
        // The global outlives the fixture; left set, it would give the next test a photo base it
        // did not ask for.
        gLoftmyndaSlod.clear();
        LinkTest::TearDown();
    }
    BoxAnswers boxes;
};

} // namespace

TEST(AerialPhotoAddress, BaseAndNameNumberMakeAWebAddressOrNone)
{
    // The first five rows show how the parameters are joined on: after a closing "?" or "&" as it
    // stands, with "&" added after kort=1 and "?" added after a bare path. Spaces round the base
    // are dropped and the scheme comes out in lower case. The ð in staerd is the single Latin-1
    // byte %F0, not the two bytes UTF-8 would give. The last rows are refused for a scheme other
    // than http or https, a missing host, or no scheme at all.
    const struct
    {
        const char *base;
        const char *number;
        const char *address; // "" = refused
    } cases[] = {
        {"https://kort.example.invalid/loftmyndir?", "4455001",
         "https://kort.example.invalid/loftmyndir?heinum=4455001&staerd=me%F0al"},
        {" http://kort.example.invalid/l.asp?kort=1& ", "4455001",
         "http://kort.example.invalid/l.asp?kort=1&heinum=4455001&staerd=me%F0al"},
        {"http://kort.example.invalid/l.asp?kort=1", "4455001",
         "http://kort.example.invalid/l.asp?kort=1&heinum=4455001&staerd=me%F0al"},
        {"https://kort.example.invalid/loftmyndir", "4455001",
         "https://kort.example.invalid/loftmyndir?heinum=4455001&staerd=me%F0al"},
        {"HTTPS://127.0.0.1:8080/a?", "12", "https://127.0.0.1:8080/a?heinum=12&staerd=me%F0al"},
        // What the register sends as a number goes in as a value, never as parameters.
        {"https://kort.example.invalid/loftmyndir?", "1&x=1 #",
         "https://kort.example.invalid/loftmyndir?heinum=1%26x%3D1%20%23&staerd=me%F0al"},
        {"file:///etc/passwd?", "4455001", ""},
        {"javascript:alert(1)//?", "4455001", ""},
        {"ftp://kort.example.invalid/?", "4455001", ""},
        {"https:///loftmyndir?", "4455001", ""},
        {"kort.example.invalid/loftmyndir?", "4455001", ""},
        {"C:\\Program Files\\vafri.exe ", "4455001", ""},
        {"", "4455001", ""},
    };
    for (const auto &c : cases) {
        const QUrl url = loftmyndaSlod(QString::fromUtf8(c.base), QString::fromUtf8(c.number));
        // A refusal is an invalid QUrl, and there is no address to compare, so the row ends here.
        if (!*c.address) {
            EXPECT_FALSE(url.isValid()) << c.base << " gave " << url.toEncoded().constData();
            continue;
        }
        // The encoded form is compared because a decoded one could hide whether a character
        // travels as itself or as its % code.
        EXPECT_EQ(url.toEncoded(), QByteArray(c.address)) << c.base;
    }
}

// As the map openers build theirs: each value a value, whatever it holds.
TEST(AerialPhotoAddress, MapAddressesCarryTheirValuesEncoded)
{
    // The "&" and "=" inside hNum become %26 and %3D, so lNum stays part of that value and does
    // not turn into a parameter of its own. The pairs keep the order they are given in.
    const QUrl url = korvall::main::webAddress(QStringLiteral("https://kort.example.invalid/kortasja?"),
                                               {{"sfNum", "9100"}, {"Xhnit", "356.5"}, {"hNum", "4455&lNum=1"},
                                                {"heiti", "Lyngbrekka 4"}});
    EXPECT_EQ(url.toEncoded(), QByteArray("https://kort.example.invalid/kortasja?sfNum=9100&Xhnit=356.5"
                                          "&hNum=4455%26lNum%3D1&heiti=Lyngbrekka%204"));
    EXPECT_FALSE(korvall::main::webAddress(QStringLiteral("file:///kortasja?"), {{"sfNum", "9100"}}).isValid());
}

TEST_F(AerialPhoto, NameNumberFrom654ElseFrom189)
{
    // Request 654 is asked first and 189 only when 654 gives nothing usable: a 0, an empty first
    // field or a failed result. The first row also shows that the L is dropped from the parcel
    // number before sending, and that 44550019 from 654 comes back as 4455001, while the seven
    // digits from 189 come back whole. When both fail the answer is "0", not an empty string.
    const struct
    {
        const char *rules;
        const char *landnr;
        QStringList requests;
        const char *heitisnumer;
    } cases[] = {
        {"when 654 \"910101;\"\nreply 44550019;Lyngbrekka 4;", "L910101", {"654\t1\t910101;"}, "4455001"},
        {"when 654 \"910101;\"\nreply 0;Lyngbrekka 4;\nwhen 189 \"910101;\"\nreply 4455002;", "910101",
         {"654\t1\t910101;", "189\t1\t910101;"}, "4455002"},
        {"when 654\nstatus result=1\nwhen 189\nreply 4455003;", "910101", {"654\t1\t910101;", "189\t1\t910101;"},
         "4455003"},
        {"when 654\nstatus result=0\nwhen 189\nstatus sql=100", "910101", {"654\t1\t910101;", "189\t1\t910101;"},
         "0"},
        {"when 654\nreply ;x;\nwhen 189\nreply  ;", "910101", {"654\t1\t910101;", "189\t1\t910101;"}, "0"},
    };
    for (const auto &c : cases) {
        // The server is shared by the rows; a rule or a logged request left from the row before
        // would change what this one gets or is compared with.
        server.clearRules();
        server.clearLog();
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules))) << c.rules;
        EXPECT_EQ(saekjaHeitisnumer(QString::fromUtf8(c.landnr)), QString::fromUtf8(c.heitisnumer)) << c.rules;
        EXPECT_EQ(server.requestLines(), c.requests) << c.rules;
    }
    // The lookup stays silent even when it finds no number; telling the user is left to the door,
    // tested next.
    EXPECT_EQ(boxes.count(), 0);
}

// The menu item through its door, on the demo register's parcels.
TEST_F(AerialPhoto, DemoParcelsOpenTheirPhotoPageOrSayThereIsNone)
{
    QString error;
    ASSERT_TRUE(server.loadScenario(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios/demo.scn"), &error)) << error.toStdString();
    // The second row gets its number through 189, the third gets none from either request and ends
    // in a box, and the blank parcel number stops before a request is sent, without a box.
    const struct
    {
        const char *landnr;
        QStringList requests;
        const char *opened; // "" = none
        const char *box;    // "" = none
    } cases[] = {
        {"L910101", {"654\t1\t910101;"}, "https://kort.example.invalid/loftmyndir?heinum=4455001&staerd=me%F0al", ""},
        {"921001", {"654\t1\t921001;", "189\t1\t921001;"},
         "https://kort.example.invalid/loftmyndir?heinum=4455012&staerd=me%F0al", ""},
        {"L932007", {"654\t1\t932007;", "189\t1\t932007;"}, "", "Heitisnúmer finnst ekki"},
        {"  ", {}, "", ""},
    };
    // The parcels the README's parcel menu road names: two with photo pages, one without.
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The parcel menu");
    // Ties the rows above to the written instructions: the parcels in the scenario, the text and
    // this table have to change together.
    EXPECT_TRUE(road.says(QStringLiteral("L910101 and L921001 have photo pages, L932007 none")));
    for (const auto &c : cases) {
        server.clearLog();
        boxes.clear();
        // Made anew for each row and before the door is called, so that it catches the page and
        // starts out with nothing opened.
        UrlCatcher browser;
        korvall::main::doors().SkodaLoftmynd(QString::fromUtf8(c.landnr));
        EXPECT_EQ(server.requestLines(), c.requests) << c.landnr;
        if (*c.opened) {
            // An ASSERT, since first() on an empty list is not allowed.
            ASSERT_EQ(browser.opened.size(), 1) << c.landnr;
            EXPECT_EQ(browser.opened.first().toEncoded(), QByteArray(c.opened));
        } else {
            EXPECT_TRUE(browser.opened.isEmpty()) << c.landnr;
        }
        if (*c.box) {
            ASSERT_EQ(boxes.count(), 1) << c.landnr;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.last().style, 0);
        } else {
            EXPECT_EQ(boxes.count(), 0) << c.landnr;
        }
    }
}

TEST_F(AerialPhoto, ABaseThatIsNoWebAddressOpensNothing)
{
    // The register answers with a good name number, so the base alone decides that nothing opens.
    server.on(654).reply({"4455001;Lyngbrekka 4;"});
    for (const char *base : {"file:///tmp/loftmyndir?", "\"C:\\vafri.exe\" --x ", ""}) {
        boxes.clear();
        gLoftmyndaSlod = QString::fromUtf8(base);
        UrlCatcher browser;
        korvall::main::doors().SkodaLoftmynd(QStringLiteral("910101"));
        EXPECT_TRUE(browser.opened.isEmpty()) << base;
        // Each base gives exactly one box, the empty one included: an unset base is reported, not
        // passed over.
        ASSERT_EQ(boxes.count(), 1) << base;
        // Only the beginning is compared; the rest of the message is left open.
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Slóð loftmynda er ekki vefslóð"))) << base;
    }
}
