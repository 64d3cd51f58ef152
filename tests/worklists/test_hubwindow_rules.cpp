// The hub's rules without its window: a part-list line as a grid row, the division
// number's statement and which editing window each kind of part opens.
#include "hubfixture.h"

#include "faerslur.h"
#include "hubdivision.h"
#include "hubopen.h"
#include "hubrows.h"
#include "notyetavailable.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace korvall::worklists;

namespace {

// Each case sends its part through line() and lesaMatshlutaLinu() and compares the whole row. The
// parts differ from a default hub::Part only in the fields set below, so a changed default in the
// fixture changes the expected cells of several cases at once.
TEST(HubRows, ALineBecomesTheCellsOfARow)
{
    struct Case
    {
        const char *name;
        hub::Part part;
        QStringList cells;       // columns 1 to 12
        bool adferdVantar;
        bool skiptitala;
        // Three answers: no value for parts other than the farm record, true for a farm sent with
        // fjoleign "2", and false for one sent with "0".
        std::optional<bool> fjoleign;
    };
    hub::Part address;
    address.heinum = "4456"; // not the parcel's own name: its address shows
    address.gata = "Sandvellir";
    address.husnr = "3a";
    hub::Part farm;
    farm.mhl = "00";
    farm.landnr = "2001234";
    farm.fjoleign = "2";
    farm.grunnur = "S";
    farm.adferd = "0";
    // A field that can't be read as a number gives an empty cell: "1,2.3" holds both a comma and a
    // point and is refused, while "12,5" becomes "12.5". The date cell differs, as text that is no
    // date is shown as sent.
    hub::Part oddNumbers;
    oddNumbers.rummal = "12,5";   // a comma is a decimal sign too
    oddNumbers.skiptitala = "x";  // no number: an empty cell, not a made-up one
    oddNumbers.hlutfall = "1,2.3";
    oddNumbers.dags = "ekki dags";
    // Copied after the farm's fields are set, so the two farm cases differ in fjoleign alone and
    // must give the same twelve cells.
    hub::Part farmAlone = farm;
    farmAlone.fjoleign = "0";
    const Case cases[] = {
        {"a part under the parcel's name", hub::Part(),
         {"01", "Íbúðarhús", "1", "310", "M", "03052024", "123456", "4455", "1234.5", "12", "33.3333", "1"}, false,
         false, std::nullopt},
        {"a part with an address of its own", address,
         {"01", "Sandvellir 3a", "1", "310", "M", "03052024", "123456", "4456", "1234.5", "12", "33.3333", "1"},
         false, false, std::nullopt},
        {"the farm record of a farm with more property numbers", farm,
         {"00", "Íbúðarhús", "1", "310", "M", "03052024", "2001234", "4455", "1234.5", "12", "33.3333", "0"}, true,
         true, true},
        {"the farm record of a farm with one", farmAlone,
         {"00", "Íbúðarhús", "1", "310", "M", "03052024", "2001234", "4455", "1234.5", "12", "33.3333", "0"}, true,
         true, false},
        {"fields that are no numbers or date", oddNumbers,
         {"01", "Íbúðarhús", "1", "310", "M", "ekki dags", "123456", "4455", "12.5", "", "", "1"}, false, false,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MatshlutaRod rod = lesaMatshlutaLinu(c.part.line());
        EXPECT_EQ(rod.gildi, c.cells);
        EXPECT_EQ(rod.adferdVantar, c.adferdVantar);
        EXPECT_EQ(rod.skiptitala, c.skiptitala);
        EXPECT_EQ(rod.fjoleign, c.fjoleign);
    }
    EXPECT_EQ(matshlutaGogn(1, "123456").toString(), "1;123456;");
}

// Red needs both conditions: mhl "00", and a landnr that is empty or zero once trimmed. Part "01"
// with landnr "0" therefore stays unmarked.
TEST(HubRows, TheFarmRecordWithoutAPropertyNumberIsMarked)
{
    struct Case
    {
        QString mhl, landnr;
        bool red;
    };
    const Case cases[] = {
        {"00", "0", true}, {"00", "", true}, {"00", " 0 ", true}, {"00", "2001234", false}, {"01", "0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mhl + "/" + c.landnr).toStdString());
        EXPECT_EQ(jordAnFastanumers(c.mhl, c.landnr), c.red);
    }
}

// The value must be a whole number and is written back as one, so "007" becomes 7, while a
// ten-digit value is refused. The landnr stands unquoted in the statement, so anything but digits
// would change its condition. The mhlnr must be exactly two plain letters or digits and keeps its
// case; "Þ1" and "1" both fail.
TEST(HubDivision, TheStatementIsWrittenOnlyFromSafeValues)
{
    struct Case
    {
        QString value, landnr, mhlnr;
        QString statement; // "" nothing may be sent
    };
    const Case cases[] = {
        {"1234", "123456", "01", "Update tmat:mhl set skm3 = 1234 where landnr= 123456 and mhlnr = '01'"},
        {"0", "123456", "A1", "Update tmat:mhl set skm3 = 0 where landnr= 123456 and mhlnr = 'A1'"},
        {"007", "123456", "b2", "Update tmat:mhl set skm3 = 7 where landnr= 123456 and mhlnr = 'b2'"},
        {"", "123456", "01", ""},
        {"12.5", "123456", "01", ""},
        {"1 or 1=1", "123456", "01", ""},
        {"1234567890", "123456", "01", ""},
        {"12", "", "01", ""},
        {"12", "123456 or 1=1", "01", ""},
        {"12", "12345a", "01", ""},
        {"12", "123456", "0'", ""},
        {"12", "123456", "001", ""},
        {"12", "123456", "1", ""},
        {"12", "123456", "Þ1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.value + "/" + c.landnr + "/" + c.mhlnr).toStdString());
        // A refusal comes back without a value; value_or() turns it into an empty text so that it
        // compares equal to the "" of the table.
        EXPECT_EQ(skiptitoluSkipun(c.value, c.landnr, c.mhlnr).value_or(QString()), c.statement);
    }
}

// The dispatcher against stand-in openers.
class HubOpen : public hub::HubTest
{};

TEST_F(HubOpen, EachKindOpensItsWindowWithItsSaveCode)
{
    QWidget table;
    auto *save = new QPushButton(QStringLiteral("Vista"), &table);
    auto &mat = korvall::valuation::doors();
    // Builds a recorder for one opener. It keeps the save code as the last argument, so a call
    // reads like "OpnaFlot(200001|01|583)" and a wrong window or a wrong code both show in the
    // text.
    const auto opener = [this](const char *name) {
        return [this, name](const QString &l, const QString &m, int k) {
            record(name, {l, m, QString::number(k)});
        };
    };
    mat.OpnaMannvirki = opener("OpnaMannvirki");
    mat.OpnaFlot = opener("OpnaFlot");
    mat.OpnaHlunnindi = opener("OpnaHlunnindi");
    mat.OpnaLandrettindi = opener("OpnaLandrettindi");
    korvall::buildingtable::doors().OpnaSkraningartoflu = [&](const QString &l, const QString &m) -> QWidget * {
        record("OpnaSkraningartoflu", {l, m});
        return &table;
    };
    struct Case
    {
        QString teg, adferd;
        // Zero lets the kind's own code stand: 422 for M, 583 for P, 568 for O and 756 for R.
        // Another number is passed on, as 559 for M and 7 for R show.
        int vistKodi;
        int maBreytaGognum;
        QString call; // "" none
        // Follows maBreytaGognum 0, but only where the registration table opens. The R case with 0
        // leaves the button alone.
        bool locked;  // the registration table view-only
    };
    const Case cases[] = {
        {"M", "0", 0, 1, "OpnaMannvirki(200001|01|422)", false},
        {"M", "0", 559, 1, "OpnaMannvirki(200001|01|559)", false},
        {"M", "1", 0, 1, "OpnaSkraningartoflu(200001|01)", false},
        {"M", "", 0, 0, "OpnaSkraningartoflu(200001|01)", true},
        {"P", "1", 0, 1, "OpnaFlot(200001|01|583)", false},
        {"O", "0", 0, 1, "OpnaHlunnindi(200001|01|568)", false},
        {"R", "0", 0, 0, "OpnaLandrettindi(200001|01|756)", false},
        {"R", "0", 7, 1, "OpnaLandrettindi(200001|01|7)", false},
        {"X", "0", 0, 1, "", false},
        {"", "1", 0, 1, "", false},
        {"m", "0", 0, 1, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.teg + "/" + c.adferd + "/" + QString::number(c.vistKodi)).toStdString());
        // Both the log and the button carry over between cases. Without the reset, the button
        // locked by the M case with empty adferd would still be disabled when the P case expects
        // it enabled.
        calls.clear();
        save->setEnabled(true);
        gMaBreytaGognum = c.maBreytaGognum;
        OpnaEftirTegund(c.teg, "200001", "01", c.vistKodi, c.adferd);
        EXPECT_EQ(calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        EXPECT_EQ(save->isEnabled(), !c.locked);
    }
    // Covers the whole table, including the kinds "X", "" and "m": an unknown kind, or one in the
    // wrong letter case, opens nothing, shows no message and sends nothing.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(sent().isEmpty());

    // Not built yet: the window says so.
    mat.OpnaFlot = {};
    OpnaEftirTegund("P", "200001", "01", 0, "1");
    // An assertion that stops the test, because last() below needs at least one box in the list.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, korvall::notYetAvailableText("Flötur"));
}

} // namespace
