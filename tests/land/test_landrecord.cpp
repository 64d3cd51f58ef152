// The parcel form's records, the checks before an allocation or a confirmation, the
// server's name check, and the two shared helpers (a grid's combo cell by prefix,
// a record sent with the user number).
#include "boxes.h"
#include "boxrunner.h"
#include "cellformat.h"
#include "debuglog.h"
#include "faerslur.h"
#include "landrecord.h"
#include "linkfixture.h"
#include "outofform.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QFile>
#include <functional>

using korvall::land::Landeignargogn;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Pins the exact text of the parcel records, and the messages and requests of the checks, against
// a scripted fake server. The record and check tests start from the form of filled(), change what
// the case is about, and compare the record's fields, the returned message or the request codes.
// Cases run in loops over one fixture, so a loop clears the log, the rules or the globals that an
// earlier case would otherwise leave behind. The boxes member catches message boxes, which lets a
// test show that a function only returned its message.
class LandRecord : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Cleared after the link is open, so that whatever opening it logs stays out of the
        // request lists the tests compare.
        server.clearLog();
    }
    BoxAnswers boxes;
};

// A parcel form ready for its name number: every check passes.
Landeignargogn filled()
{
    Landeignargogn g;
    // A number other than "0" counts as allocated: button 0 refuses it before anything else, so
    // the allocation cases set this back to "0".
    g.landnrLykill = "123456";
    g.birtLandnr = "L123456";
    // The parcel record sends this split as 1000 and 01, the further address record and the name
    // check send it whole. The last two digits may not be 00.
    g.svfnb = "100001";
    g.lodnr = "12";
    g.notkun = "5";
    g.texti = "Lóð við sjó";
    g.gerd = "L";
    g.flatarmal = "1234,5";
    g.eining = "m²";
    g.notandi = "77";
    g.notandaheiti = "Jóna Jónsdóttir";
    g.sveitarfelag = "Reykjavík";
    g.sveit = "Reykjavík";
    // The trailing blank is deliberate input: the parcel record keeps it, while the further
    // address record carries the name twice, as typed in field 6 and trimmed in field 12.
    g.gataTexti = "Aðalgata ";
    g.gataValin = true;
    g.gataNr = 12;
    // The leading blanks show where trimming happens: the parcel record keeps "  4", the further
    // address and location key records send "4".
    g.husnr = "  4";
    g.aukaHusnr = "B";
    // Only the code before the colon is sent, here 1. The same goes for eigul2; eiguj2 holds a
    // bare code, which goes through as it is.
    g.numok = "1: Götuheiti";
    g.thjodskrarnr = "12345678";
    // "0" stands for no name number yet. Button 1 refuses another value such as 7, button 2
    // accepts it.
    g.heinum = "0";
    g.eigul = "3";
    g.eigul2 = "1: Leigjandi einstakl.";
    g.eiguj = "2";
    g.eiguj2 = "1";
    g.nytingarhlutfall = "0,5000";
    g.lysing = "norðurendi";
    g.romv = "II";
    g.serNf = "Höfði";
    g.serTo = "Höfða";
    g.serTa = "Höfða";
    g.serEi = "Höfða";
    g.samrunaRadnr = "88";
    return g;
}

// The fields of a record that ends every field with ";".
QStringList fieldsOf(const QString &record)
{
    EXPECT_TRUE(record.endsWith(';')) << qPrintable(record);
    QStringList f = record.split(';');
    // Splitting "a;b;" gives a, b and an empty piece after the last separator, which is dropped
    // here. Without a closing ";" this would drop a real field, hence the expectation above.
    f.removeLast();
    return f;
}

} // namespace

TEST_F(LandRecord, RecordsFieldByField)
{
    korvall::test::setShared(gGagnagrunnur, 1);
    // The two user numbers differ so that they can be told apart: 42 is expected in field 11 of
    // the further address record, the form's own 77 in field 12 of the parcel record.
    gNotandanr = 42;
    const Landeignargogn g = filled();
    const QStringList parcel{"123456", "1000", "01", "12", "5", "Lóð við sjó", "L", "0", "1234,5", "m²",
                             "88", "77", "Aðalgata ", "  4", "B", "1", "12345678", "0", "3", "1", "2", "1",
                             "0,5000", "12", "norðurendi", "Aðalgata ", "II"};
    const QStringList further{"1", "123456", "0", "100001", "", "Aðalgata ", "4", "B", "1", "12345678",
                              "42", "Aðalgata", "norðurendi", "12", "II"};
    // Field 7 is empty but must still be sent; left out, the names and the roman numeral after it
    // would each move one place forward.
    const QStringList locationKey{"norðurendi", "B", "0", "123456", "12", "4", "", "Höfði", "Höfða", "Höfða",
                                  "Höfða", "II"};
    EXPECT_EQ(fieldsOf(korvall::land::Landeignarskraning(g).toString()), parcel);
    EXPECT_EQ(fieldsOf(korvall::land::furtherAddressRecord(g).toString()), further);
    EXPECT_EQ(fieldsOf(korvall::land::locationKeyRecord(g).toString()), locationKey);
    // The parcel form passes an empty roman numeral; a caller that leaves it out
    // gets eight fields.
    EXPECT_EQ(korvall::land::nameCheckRecord("1", "2", "100001", "Gata", "4", "B", "12", "lýs", QString()).toString(),
              "1;2;100001;Gata;4;B;12;lýs;;");
    EXPECT_EQ(korvall::land::nameCheckRecord("1", "2", "100001", "Gata", "4", "B", "12", "lýs").toString(),
              "1;2;100001;Gata;4;B;12;lýs;");
}

// The keys of digits the parcel's records carry, whatever gave them: a value out of the
// key's form refuses every record that carries it, by the key's caption.
TEST_F(LandRecord, KeysOfDigitsOutOfTheirFormRefuseEveryRecordThatCarriesThem)
{
    using Record = std::function<korvall::Payload(const Landeignargogn &)>;
    const Record parcel = [](const Landeignargogn &g) { return korvall::land::Landeignarskraning(g); };
    const Record further = [](const Landeignargogn &g) { return korvall::land::furtherAddressRecord(g); };
    const Record locationKey = [](const Landeignargogn &g) { return korvall::land::locationKeyRecord(g); };
    // The name check takes single values instead of the form, so this wrapper gives it the same
    // signature as the other three and one loop can run them all.
    const Record nameCheck = [](const Landeignargogn &g) {
        return korvall::land::nameCheckRecord(g.landnrLykill, g.heinum, g.svfnb, g.gataTexti, g.husnr, g.aukaHusnr,
                                              QString::number(g.gataNr), g.lysing, QString());
    };
    namespace field = korvall::land::field;
    using Set = std::function<void(Landeignargogn &, const QString &)>;
    const Set svfnb = [](Landeignargogn &g, const QString &v) { g.svfnb = v; };
    const Set husnr = [](Landeignargogn &g, const QString &v) { g.husnr = v; };
    const struct
    {
        const korvall::RecordField &field;
        Set set;
        // Just the records that carry the key. The house number has two rows because the name
        // check describes it by a field of its own, HusnrProfun, whose label is the one a refusal
        // must give.
        QList<Record> records;
    } keys[] = {
        {field::Svfnb(), svfnb, {parcel, further, nameCheck}},
        {field::Husnr(), husnr, {parcel, further, locationKey}},
        {field::HusnrProfun(), husnr, {nameCheck}},
        {field::Thjodskrarnr(), [](Landeignargogn &g, const QString &v) { g.thjodskrarnr = v; }, {parcel, further}},
        {field::Heinum(), [](Landeignargogn &g, const QString &v) { g.heinum = v; },
         {parcel, further, locationKey, nameCheck}},
    };
    for (const auto &key : keys) {
        // The bad values are derived from the field's own form, so they follow the form the field
        // declares.
        for (const QString &value : korvall::test::outOfFormValues(key.field.form)) {
            // A fresh form for each value keeps a single key out of its form, so the refused label
            // can come from that key alone.
            Landeignargogn g = filled();
            key.set(g, value);
            for (int i = 0; i < key.records.size(); ++i) {
                const korvall::Payload p = key.records.at(i)(g);
                EXPECT_TRUE(p.isRefused()) << key.field.label.toStdString() << " \"" << value.toStdString()
                                           << "\" record " << i;
                EXPECT_EQ(p.refusedLabel(), key.field.label) << value.toStdString() << " record " << i;
            }
        }
    }
}

TEST_F(LandRecord, TypedSemicolonsShiftNoField)
{
    Landeignargogn g = filled();
    // This text follows its own rule: the first ";" becomes a blank and the second a comma, giving
    // "a b,c". The other texts here hold one ";" and get a blank.
    g.texti = "a;b;c";
    g.lysing = "x;y";
    g.gataTexti = "Gata;2";
    g.serNf = "S;1";
    g.serEi = "S;2";
    struct Case
    {
        const char *record;
        QString text;
        int count;
        QList<std::pair<int, QString>> fields; // 1-based number, content
    };
    const Case cases[] = {
        {"parcel", korvall::land::Landeignarskraning(g).toString(), 27,
         {{1, "123456"}, {6, "a b,c"}, {12, "77"}, {13, "Gata 2"}, {24, "12"}, {25, "x y"}, {26, "Gata 2"}, {27, "II"}}},
        {"further address", korvall::land::furtherAddressRecord(g).toString(), 15,
         {{6, "Gata 2"}, {11, QString::number(gNotandanr)}, {12, "Gata 2"}, {13, "x y"}, {14, "12"}}},
        {"location key", korvall::land::locationKeyRecord(g).toString(), 12, {{1, "x y"}, {4, "123456"}, {8, "S 1"}, {11, "S 2"}, {12, "II"}}},
        {"name check", korvall::land::nameCheckRecord("1", "0", "100001", "Gata;2", "4", "B", "12", "x;y", QString()).toString(), 9,
         {{4, "Gata 2"}, {7, "12"}, {8, "x y"}}},
    };
    for (const Case &c : cases) {
        const QStringList f = fieldsOf(c.text);
        // The count reveals a separator that slipped through: an uncleaned "x;y" would make 28
        // fields of the parcel's 27. It is an ASSERT because a record that came out short would be
        // read past its end below.
        ASSERT_EQ(f.size(), c.count) << c.record;
        for (const auto &[n, content] : c.fields)
            EXPECT_EQ(f.at(n - 1), content) << c.record << " field " << n;
    }
}

TEST_F(LandRecord, TheFirstFailingRuleGivesTheMessage)
{
    server.on(171, "5;1;").reply({"Íbúðarhúsalóð"});
    server.on(171, "0;1;").reply({"Óskilgreint"});
    server.on(171, "99;1;").reply({"Annað"});
    // A usage text of blanks only counts as no text, so usage 42 gets the same message as 43, for
    // which the server finds nothing.
    server.on(171, "42;1;").reply({"   "});
    // Matches by the start of the record, so the land number alone picks the refusal, whatever the
    // other name fields hold. The message is taken from the V line, not from the A line before it.
    server.on(293, "999999;").prefix().reply({"A;ekki;", "V;Staðfang þegar til;"});
    // Every other 171 and 293 gets the fake server's default: SQL code 100.

    using Change = std::function<void(Landeignargogn &)>;
    struct Case
    {
        const char *name;
        int button;
        bool official;
        Change change;
        QString message;
        // The requests show how far the check came: none for a rule before the usage lookup, 171
        // for one after it, and 171 with 293 once the form's own rules have passed.
        QList<int> requests;
    };
    const QList<int> none;
    const QList<int> usage{171};
    const QList<int> all{171, 293};
    // The order of the rules is part of what is tested. An empty form with land number 5 breaks
    // many rules, yet gets the message about the allocated number and sends nothing. Usage is
    // accepted from 0 to 99, shown by -1, 0, 99 and 100. For an official, type L needs eigul2 and
    // type J needs eiguj2, but not on button 0.
    const Case cases[] = {
        {"every rule passes", 1, false, [](Landeignargogn &) {}, "", all},
        {"land number not yet allocated", 0, false, [](Landeignargogn &g) { g.landnrLykill = "0"; }, "", all},
        {"allocated, whatever else is missing", 0, false,
         [](Landeignargogn &g) { g = Landeignargogn{}; g.landnrLykill = "5"; },
         "Búið að úthluta landeignanúmeri!!!", none},
        {"head of five digits", 1, false, [](Landeignargogn &g) { g.svfnb = "10000"; }, "Sveitarfélag ekki rétt!!!", none},
        {"no municipality name", 1, false, [](Landeignargogn &g) { g.sveitarfelag = "  "; }, "Sveitarfélag ekki til!!!", none},
        {"usage 100", 1, false, [](Landeignargogn &g) { g.notkun = "100"; }, "Notkunarkódi ekki réttur", none},
        {"usage -1", 1, false, [](Landeignargogn &g) { g.notkun = "-1"; }, "Notkunarkódi ekki réttur", none},
        {"usage 0", 1, false, [](Landeignargogn &g) { g.notkun = "0"; }, "", all},
        {"usage 99", 1, false, [](Landeignargogn &g) { g.notkun = "99"; }, "", all},
        {"usage without text", 1, false, [](Landeignargogn &g) { g.notkun = "42"; }, "Notkunarkódi ekki til", usage},
        {"usage unknown", 1, false, [](Landeignargogn &g) { g.notkun = "43"; }, "Notkunarkódi ekki til", usage},
        {"no text", 1, false, [](Landeignargogn &g) { g.texti = " "; }, "Vantar skýringartexta með landeign", usage},
        {"no type", 1, false, [](Landeignargogn &g) { g.gerd.clear(); }, "Vantar gerð landeignar", usage},
        {"settlement 00", 1, false, [](Landeignargogn &g) { g.svfnb = "100000"; }, "Byggðarnúmer má ekki vera 00", usage},
        {"no registrant name", 1, false, [](Landeignargogn &g) { g.notandaheiti = " "; }, "Vantar notandanúmer!!!", usage},
        {"registrant 0", 1, false, [](Landeignargogn &g) { g.notandi = "0"; }, "Vantar notandanúmer!!!", usage},
        {"name number allocated", 1, false, [](Landeignargogn &g) { g.heinum = "7"; }, "Búið að úthluta heiti!!!", usage},
        {"name number kept on confirming", 2, false, [](Landeignargogn &g) { g.heinum = "7"; }, "", all},
        {"no municipality on the address tab", 1, false, [](Landeignargogn &g) { g.sveit.clear(); },
         "Sveitarfélag ekki til!!!", usage},
        {"address tab not asked when allocating", 0, false,
         [](Landeignargogn &g) { g.landnrLykill = "0"; g.sveit.clear(); g.gataValin = false; }, "", all},
        {"no designator", 2, false, [](Landeignargogn &g) { g.gataValin = false; }, "Vantar að velja staðvísir/götu", usage},
        {"official, plot without holder", 1, true, [](Landeignargogn &g) { g.eigul2.clear(); },
         "ekki búið taka afstöðu til umráðenda landeignar", usage},
        {"official, plot with holder", 1, true, [](Landeignargogn &g) { g.eiguj2.clear(); }, "", all},
        {"official, farm without user", 2, true, [](Landeignargogn &g) { g.gerd = "J"; g.eiguj2.clear(); },
         "ekki búið taka afstöðu til umráðenda landeignar", usage},
        {"official, farm with user", 2, true, [](Landeignargogn &g) { g.gerd = "J"; g.eigul2.clear(); }, "", all},
        {"official allocating", 0, true, [](Landeignargogn &g) { g.landnrLykill = "0"; g.eigul2.clear(); }, "", all},
        {"other user, no holder at all", 2, false, [](Landeignargogn &g) { g.eigul2.clear(); g.eiguj2.clear(); }, "", all},
        {"name refused by the server", 2, false, [](Landeignargogn &g) { g.landnrLykill = "999999"; },
         "Staðfang þegar til", all},
    };
    for (const Case &c : cases) {
        Landeignargogn g = filled();
        c.change(g);
        // Set in every pass, for official and other users alike, so that one case's setting does
        // not reach the next.
        gZuzeraduraui = c.official ? -1 : 0;
        server.clearLog();
        EXPECT_EQ(korvall::land::firstFailingCheck(g, c.button), c.message) << c.name;
        EXPECT_EQ(server.requestCodes(), c.requests) << c.name;
    }
    // firstFailingCheck only returns its message; showing it is the part of checkBeforeSaving.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LandRecord, TheCheckShowsItsMessageInThePlainBox)
{
    Landeignargogn g = filled();
    g.svfnb = "100000";
    // The usage lookup comes before the settlement rule. Without this answer the check would stop
    // at "Notkunarkódi ekki til" and never reach the 00.
    server.on(171, "5;1;").reply({"Íbúðarhúsalóð"});
    EXPECT_FALSE(korvall::land::checkBeforeSaving(g, 1));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Byggðarnúmer má ekki vera 00");
    EXPECT_EQ(boxes.last().captions, QStringList{"Í &lagi"});
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(boxes.last().title, korvall::programTitle());

    boxes.clear();
    EXPECT_TRUE(korvall::land::checkBeforeSaving(filled(), 1));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LandRecord, TheServersNameCheck)
{
    struct Case
    {
        const char *name;
        QStringList reply;
        int sql;
        QString expected;
    };
    // An empty result means the name is accepted. SQL code 100, nothing found, is accepted too;
    // 391 is a failure, and its code is padded with blanks to eight characters in the message.
    const Case cases[] = {
        {"accepted", {}, 0, ""},
        {"the first V line", {"A;annað;", "V;Heiti þegar til;", "V;Annað svar;"}, 0, "Heiti þegar til"},
        {"no V line", {"A;annað;"}, 0, ""},
        {"nothing found counts as accepted", {}, 100, ""},
        {"a failed check", {}, 391, "Villa kom upp við athugun á heiti (391     )"},
    };
    // The log read at the end of the test depends on this being on before the checks run.
    gRofiDebug = 1;
    for (const Case &c : cases) {
        // The first matching rule answers, so a rule left from the previous case would hide the
        // one added below.
        server.clearRules();
        server.clearLog();
        server.on(293).sql(c.sql).reply(c.reply);
        EXPECT_EQ(korvall::land::SannreynaHeiti("123456", "0", "100001", "Gata;1", "4", "B", "12", "lýs", QString()),
                  c.expected)
            << c.name;
        EXPECT_EQ(server.requestLines(), QStringList{"293\t40\t123456;0;100001;Gata 1;4;B;12;lýs;;"}) << c.name;
    }
    QFile log(korvall::debugLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The searched text stops before the "ý" of "lýs", so it is plain ASCII and does not depend on
    // how the log encodes that letter.
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("heitivillur = 123456;0;100001;Gata 1;4;B;12;l"));
}

TEST_F(LandRecord, SendingWithTheUserNumber)
{
    gNotandanr = 42;
    struct Case
    {
        int sql;
        // The function returns true when the sending failed, not when it went well.
        bool failed;
        QString status;
    };
    const Case cases[] = {
        {0, false, "Færsla uppfærð"},
        {391, true, "Vantar gildi í eitthvert sviðið"},
        {555, true, "Tókst ekki að uppfæra færslu, sqlvilla: 555 (beiðni 647)"},
    };
    for (const Case &c : cases) {
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.clearLog();
        server.on(647).sql(c.sql);
        // Emptied first, so that the text compared below was written by this case's call.
        SkrifaStodulinu(QString());
        // The key given first opens the record, the payload's keys follow and the user number
        // closes it: 123456, then 001, 1234567890 and 50, then 42.
        EXPECT_EQ(SendaMedNotandanumeri("123456", korvall::Payload().keys({"001", "1234567890", "50"}), 647), c.failed) << c.sql;
        EXPECT_EQ(server.requestLines(), QStringList{"647\t0\t123456;001;1234567890;50;42;"}) << c.sql;
        EXPECT_EQ(korvall::statusLineText(), c.status) << c.sql;
    }
}

TEST_F(LandRecord, ChoosingAComboCellByPrefix)
{
    korvall::SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(4);
    // "2: Félög" stands before "21: Annað", so the prefix "2" fits both and must choose the first
    // of them, index 1.
    grid.setColumnFormat(2, korvall::CellFormat::combo({"1: Einstaklingur", "2: Félög", "21: Annað"}));
    struct Case
    {
        QString prefix;
        int before;
        int after;
    };
    // The item must begin with the prefix, not the other way round: the last prefix is longer than
    // "1: Einstaklingur", so nothing matches and index 2 stays. The case with -1 comes first,
    // while the shared grid's cell is still unset.
    const Case cases[] = {
        {"2", -1, 1},
        {"21", 0, 2},
        {"", 2, 0}, // an empty prefix: the first item
        {"9", 1, 1}, // no match: as it was
        {"1: Einstaklingur og fleira", 2, 2},
    };
    for (const Case &c : cases) {
        // Moved away before each call, so the check below proves that the call itself activates
        // the cell, even when no item matches.
        grid.setActiveCell(1, 1);
        if (c.before >= 0)
            grid.setComboIndex(2, 3, c.before);
        // The row comes before the column here, the reverse of the grid's own calls: 3, 2 is the
        // cell that comboIndex(2, 3) reads.
        VeljaKodaIReit(&grid, 3, 2, c.prefix);
        EXPECT_EQ(grid.comboIndex(2, 3), c.after) << qPrintable(c.prefix);
        EXPECT_EQ(grid.activeCol(), 2);
        EXPECT_EQ(grid.activeRow(), 3);
    }
}

// The subdivision window fills the name check from its grid: a key cell holding a
// separator or a line end sends nothing, and the caller gets the message that names it
// to show (once); the free texts are cleaned.
TEST_F(LandRecord, NameCheckRefusesAKeyAndCleansTheTexts)
{
    // A separator in the key is refused because replacing it would change which house is meant,
    // while in the street text ";" and tab each become a blank: "Ga;ta\t2" is sent as "Ga ta 2".
    const struct
    {
        const char *husnr;
        const char *gata;
        QStringList requests;
        const char *result;
    } cases[] = {
        {"4;5", "Gata", {}, "Reitur „Húsnúmer“ inniheldur óleyfilegt tákn"},
        {"4\n", "Gata", {}, "Reitur „Húsnúmer“ inniheldur óleyfilegt tákn"},
        {"4", "Ga;ta\t2", {"293\t40\t1;0;100001;Ga ta 2;4;B;12;;"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.husnr);
        server.clearLog();
        boxes.clear();
        // The roman numeral is left out, so the accepted record has eight fields, the last being
        // the empty description. No rule answers 293 here, and the default code 100 counts as
        // accepted.
        const QString svar = korvall::land::SannreynaHeiti("1", "0", "100001", QString::fromUtf8(c.gata),
                                                           QString::fromUtf8(c.husnr), "B", "12", QString());
        EXPECT_EQ(svar, QString::fromUtf8(c.result));
        EXPECT_EQ(server.requestLines(), c.requests);
        // No box even for the refused key: the message is only returned, and a box here as well
        // would tell the user twice.
        EXPECT_EQ(boxes.count(), 0);
    }
}
