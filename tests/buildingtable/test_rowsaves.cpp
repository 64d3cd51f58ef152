// Storing the building table's rows: the records the rows become, the requests that
// carry them and what each saver's result means. Acting user 5, part 01 of 125200.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "rowchecks.h"
#include "rowsaves.h"
#include "rowsdelete.h"
#include "statusline.h"
#include "textprinters.h"

#include <QCoreApplication>

#include <functional>
#include <ostream>

using namespace korvall::buildingtable;

namespace {

// Land and part are handed to every saver in this file and come out as the first two fields of
// each record, "125200;01;", ahead of the row's own cells.
const QString kSaveLand = QStringLiteral("125200");
const QString kSaveMhl = QStringLiteral("01");
// What the status line keeps of a refusal the saver writes no words of its own for, and
// of one without an SQL code (never "sqlvilla: 0").
QString orsok(int result, int code)
{
    // A floor (request 613) refused with result 3 reads "svarkóði 3 (beiðni 613)". The result
    // fills %1 and the request code %2, so swapping the two arg calls would swap the numbers.
    return QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði %1 (beiðni %2)").arg(result).arg(code);
}

// Opens the link and fixes the acting user, so that each test can compare whole request lines,
// user number included.
class BuildingTableRows : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // This number is the "5;" near the end of each expected record; change it and the expected
        // lines have to change too.
        gNotandanr = 5;
        // Cleared after openLink, so that the log holds just what the test's own savers send.
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    // Collects the message boxes shown during a test. The count grows over the whole test, so a
    // loop has to compare it with the count before its own step.
    korvall::test::BoxAnswers boxes;
};

// A space-size row: closure, space, usage, class, ownership part, then sizes.
QStringList rymi(const QString &notkun, const QString &eign)
{
    // Eighteen cells, of which just the usage (index 2) and the ownership part (index 4) vary,
    // because those are the two the tests clean or reshape.
    return {"A", "0101", notkun, "N", eign, "80", "0", "2.5", "0", "82.5", "0", "2.4", "2.6", "198", "75", "80", "1",
            "198"};
}

// A record given field by field as its text reads, each field a key.
korvall::Payload rec(const QString &texti)
{
    // The text has to end in ";": the split then leaves an empty last piece, which is dropped.
    // "2001234;" gives one key and "02; ; ; ;" gives four, three of them a blank. Without the
    // closing ";" the last real field would be lost.
    QStringList svid = texti.split(';');
    svid.removeLast();
    return korvall::Payload().keys(svid);
}

// List cells hold "code: text" and the record takes the first character, so "2: Sambyggt" goes out
// as 2 and "ST: Steinsteypa" as S. Dates, years and counts go whole. The "xxxx;x;" expected
// between the lift count and the final stage comes from none of the fields set here.
Byggingarlysing lysing()
{
    Byggingarlysing l;
    l.afst = "2: Sambyggt";
    l.undir = "3: Staurar";
    // A blank and an empty cell stay different in the record: this one is sent as " ;", the empty
    // one after it as ";" alone.
    l.botn = " ";
    l.milli = "";
    l.thak = "9: Annað";
    l.efnu = "ST: Steinsteypa"; // a code-table code: its first character
    l.efnb = "T: Timbur";
    l.upph_v = "1: Hitaveita";
    l.upph_k = "2: Ofnar";
    l.frav = "7: Annað";
    l.fjhaed = "3";
    l.fjkjal = "1";
    l.fjser = "4";
    l.fjib = "4";
    l.mBstig = "4: Fokhelt";
    l.mBdags = "01.03.2021";
    l.byggar = "2021";
    l.lyftur = "0";
    l.bstig = "7: Fullgert";
    l.bdags = "15.06.2022";
    return l;
}

} // namespace

// Compares each record character by character, because the fields are known by position alone: one
// field too many or too few would move all that follow it.
TEST_F(BuildingTableRows, EachSaverSendsItsRecordAfterTheKeyAndBeforeTheUser)
{
    server.on(VISTA_HAED).result(0);
    server.on(VISTA_RYMISSTAERD).result(0);
    server.on(VISTA_STAERD).result(0);
    server.on(UPDMATEIN).result(0);
    server.on(VISTA_BYGGINGARLYSINGU).result(0);
    server.on(VISTA_ATHUGASEMD_MHL).result(0);
    server.on(VISTA_RYMISLYSINGU).result(0);
    server.on(VISTA_SAMEIGN_SUMRA).result(0);
    const struct
    {
        const char *name;
        std::function<int()> save;
        // The whole request line: code, tab, 0, tab, record. Cells a row lacks are sent as a
        // blank, not left out: the floor "03;Ris" gets two " ;" for its sizes, and the space
        // description with three cells gets fifteen.
        QString sent;
    } cases[] = {
        {"floor", [] { return skraHaed(haedFaersla({"02", "Efri hæð", "120.5", "361"}), kSaveLand, kSaveMhl); },
         "613\t0\t125200;01;02;Efri hæð;120.5;361;5;"},
        {"floor without its sizes yet", [] { return skraHaed(haedFaersla({"03", "Ris"}), kSaveLand, kSaveMhl); },
         "613\t0\t125200;01;03;Ris; ; ;5;"},
        {"space size",
         [] {
             // A named list is needed, since einingaFaersla writes the cleaned ownership part back
             // into it.
             QStringList c = rymi("Íbúð", "01");
             return skraEiningar(VISTA_RYMISSTAERD, einingaFaersla(c), kSaveLand, kSaveMhl);
         },
         "614\t0\t125200;01;A;0101;Íbúð;N;01;80;0;2.5;0;82.5;0;2.4;2.6;198;75;80;1;198;5;"},
        {"structures with the table's date",
         [] {
             // Seventeen cells go out in their own order; the date is no cell of the row but the
             // builder's second argument, and lands between the last cell and the user.
             const QStringList c{"Matshluti", "310", "120", "250", "30", "130", "4", "0", "120", "0", "0", "0", "0", "0",
                                 "46", "1010", "1010"};
             return skraEiningar(VISTA_STAERD, mannvirkjaFaersla(c, "12.06.2020"), kSaveLand, kSaveMhl);
         },
         "713\t0\t125200;01;Matshluti;310;120;250;30;130;4;0;120;0;0;0;0;0;46;1010;1010;12.06.2020;5;"},
        {"ownership part, name number before radnum",
         [] {
             // The builder's second argument is put before the last cell: 55.2, then 5000101, then
             // 3.
             const QStringList c{"2001234", "01", "0101", "4711", "Íbúð", "1", "", "", "2001234", "A", "1", "82.5",
                                 "m2", "198", "55.2", "3"};
             return skraEiningar(UPDMATEIN, eignaFaersla(c, "5000101"), kSaveLand, kSaveMhl);
         },
         "616\t0\t125200;01;2001234;01;0101;4711;Íbúð;1;;;2001234;A;1;82.5;m2;198;55.2;5000101;3;5;"},
        {"building description",
         [] { return skraEiningar(VISTA_BYGGINGARLYSINGU, lysingarFaersla(lysing()), kSaveLand, kSaveMhl); },
         "418\t0\t125200;01;2;3; ;;9;S;T;1;2;7;3;1;4;4;4;01.03.2021;2021;0;xxxx;x;7;15.06.2022;5;"},
        {"comment, its empty fifth field",
         [] { return skraAth(athFaersla("3", "Þakkantur endurnýjaður"), kSaveLand, kSaveMhl); },
         "617\t0\t125200;01;3;Þakkantur endurnýjaður;;5;"},
        {"space description: floor and unit of its key in front",
         [] { return skraRlys(rlysFaersla({"01001", "80", "Stofa"}), kSaveLand, kSaveMhl); },
         "419\t0\t125200;01;01;001;01001;80;Stofa;" + QString(" ;").repeated(15) + "5;"},
        {"share of a common space: the part in front, two blank fields",
         [] {
             // The empty first cell is not sent; the part given to tengiFaersla stands in its
             // place. This record also differs at its end, where a "1;" follows the user's number.
             const QStringList c{"", "0101", "Íbúð", "0001", "Stigahús", "A", "12", "0"};
             return skraTengi(tengiFaersla(c, kSaveMhl), kSaveLand, kSaveMhl);
         },
         "615\t0\t125200;01;01;0101;Íbúð;0001;Stigahús;A;12;0; ; ;5;1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Log and status line are emptied for each case, or a saver that wrote nothing could pass
        // on the "Færsla uppfærð" of the case before.
        server.clearLog();
        SkrifaStodulinu(QString());
        EXPECT_EQ(c.save(), 0);
        // Comparing with a list of one also proves that the saver sent a single request.
        EXPECT_EQ(server.requestLines(), QStringList{c.sent});
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Refusals come back in two ways: skraEiningar returns the request's own result (4 stays 4), while
// the floor, comment, share and space description savers return -1. Result 99 from the share
// request is no refusal: it is returned as 99 and the row is reported stored.
TEST_F(BuildingTableRows, ARefusedRowIsNeverReportedStored)
{
    const struct
    {
        const char *name;
        int code;
        int result;
        std::function<int()> save;
        int returned;
        // False where the saver stops before sending: a space key needs both a floor (its first
        // two characters) and a unit (the rest). "01" has no unit and "  001" has a blank floor.
        bool sent;
        QString status;
        // Empty means that no box may appear. Just result 1 of the ownership request has one;
        // result 2 of the same request leaves its cause to the status line.
        QString box;
    } cases[] = {
        {"share stored with a warning", VISTA_SAMEIGN_SUMRA, 99,
         [] { return skraTengi(rec("01;0101; ; ; ; ; ; ; ;"), kSaveLand, kSaveMhl); }, 99, true, "Færsla uppfærð", ""},
        {"share refused", VISTA_SAMEIGN_SUMRA, 1, [] { return skraTengi(rec("01;0101; ; ; ; ; ; ; ;"), kSaveLand, kSaveMhl); },
         -1, true, orsok(1, VISTA_SAMEIGN_SUMRA), ""},
        {"floor refused: the saver says nothing of its own", VISTA_HAED, 3,
         [] { return skraHaed(rec("02; ; ; ;"), kSaveLand, kSaveMhl); }, -1, true, orsok(3, VISTA_HAED), ""},
        {"space size refused: the request's own result", VISTA_RYMISSTAERD, 4,
         [] { return skraEiningar(VISTA_RYMISSTAERD, rec("A;0101;"), kSaveLand, kSaveMhl); }, 4, true,
         orsok(4, VISTA_RYMISSTAERD), ""},
        {"a sub-property's name", UPDMATEIN, 1, [] { return skraEiningar(UPDMATEIN, rec("2001234;"), kSaveLand, kSaveMhl); }, 1,
         true, orsok(1, UPDMATEIN), "Ekki leyfilegt að breyta heiti á undireignum!"},
        {"ownership part refused otherwise", UPDMATEIN, 2,
         [] { return skraEiningar(UPDMATEIN, rec("2001234;"), kSaveLand, kSaveMhl); }, 2, true,
         orsok(2, UPDMATEIN), ""},
        {"comment refused", VISTA_ATHUGASEMD_MHL, 1, [] { return skraAth(rec("3;Texti;"), kSaveLand, kSaveMhl); }, -1, true,
         orsok(1, VISTA_ATHUGASEMD_MHL), ""},
        {"space description refused", VISTA_RYMISLYSINGU, 1, [] { return skraRlys(rec("01001;"), kSaveLand, kSaveMhl); }, -1,
         true, orsok(1, VISTA_RYMISLYSINGU), ""},
        {"space key of a floor alone", VISTA_RYMISLYSINGU, 0, [] { return skraRlys(rec("01; ;"), kSaveLand, kSaveMhl); }, -1,
         false, "Vantar rými ekki rétt", ""},
        {"space key without a floor", VISTA_RYMISLYSINGU, 0, [] { return skraRlys(rec("  001; ;"), kSaveLand, kSaveMhl); }, -1,
         false, "Vantar rými ekki rétt", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row's store is an action of its own: the one before ends here.
        QCoreApplication::processEvents();
        // Several cases answer the same request differently, such as UPDMATEIN with 1 and then 2,
        // so the rule of the case before has to go first.
        server.clearRules();
        server.on(c.code).result(c.result);
        server.clearLog();
        SkrifaStodulinu(QString());
        // Boxes of earlier cases are still counted, so the check below is for one more than this,
        // or for no change.
        const int shown = boxes.count();
        EXPECT_EQ(c.save(), c.returned);
        EXPECT_EQ(server.requestCodes().size(), c.sent ? 1 : 0);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), shown);
        } else {
            // An assertion that ends the test, because last() below needs a box to read.
            ASSERT_EQ(boxes.count(), shown + 1);
            EXPECT_EQ(boxes.last().text, c.box);
            EXPECT_EQ(boxes.last().style, 48);
        }
    }
}

// A ";" or a tab typed into a cell would shift every later field up to the user's
// number: each record cleans its cells as it is built. Line ends become blanks.
TEST_F(BuildingTableRows, TextCellsCannotShiftTheFields)
{
    server.on(VISTA_HAED).result(0);
    server.on(VISTA_ATHUGASEMD_MHL).result(0);
    server.on(VISTA_RYMISSTAERD).result(0);
    server.on(VISTA_SAMEIGN_SUMRA).result(0);
    const struct
    {
        const char *name;
        std::function<int()> save;
        // In these lines the first ";" of a cell becomes a blank and the second a comma, so
        // "Hæð;5;ris" goes out as "Hæð 5,ris"; a tab becomes a blank. The number of fields stays
        // that of a clean row.
        QString sent;
    } cases[] = {
        {"floor name", [] { return skraHaed(haedFaersla({"02", "Hæð;5;ris", "1", "2"}), kSaveLand, kSaveMhl); },
         "613\t0\t125200;01;02;Hæð 5,ris;1;2;5;"},
        // A CR LF pair is one line end, one blank; a lone CR or LF is one too.
        {"comment", [] { return skraAth(athFaersla("4", "a;b;c\td\r\ne\nf\rg\r\n\r\nh"), kSaveLand, kSaveMhl); },
         "617\t0\t125200;01;4;a b,c d e f g  h;;5;"},
        {"space usage, and blanks out of its ownership part",
         [] {
             // Blanks inside the part go as well as those at its ends: "0 1 " is sent as "01". In
             // the usage, the tab and the ";" each leave a blank of their own, hence two before
             // the 9.
             QStringList c = rymi("Íbúð\t;9", "0 1 ");
             return skraEiningar(VISTA_RYMISSTAERD, einingaFaersla(c), kSaveLand, kSaveMhl);
         },
         "614\t0\t125200;01;A;0101;Íbúð  9;N;01;80;0;2.5;0;82.5;0;2.4;2.6;198;75;80;1;198;5;"},
        {"usage of a common space",
         [] {
             const QStringList c{"", "0101", "Íbúð", "0001", "Stiga;hús", "A", "12", "0"};
             return skraTengi(tengiFaersla(c, kSaveMhl), kSaveLand, kSaveMhl);
         },
         "615\t0\t125200;01;01;0101;Íbúð;0001;Stiga hús;A;12;0; ; ;5;1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        EXPECT_EQ(c.save(), 0);
        EXPECT_EQ(server.requestLines(), QStringList{c.sent});
    }
}

TEST_F(BuildingTableRows, OwnershipPartIsShownAsSaved)
{
    // The returned record is ignored on purpose: what counts is the change made in the list passed
    // in, which lets the grid show the same "0102" that was sent.
    QStringList c = rymi("Íbúð", " 01 02 ");
    einingaFaersla(c);
    EXPECT_EQ(c.at(4), "0102");
}

// A comment added in the grid once went out under its grid row number: after a delete
// that could be another stored comment's number, and its own delete had no number.
TEST_F(BuildingTableRows, NewCommentTakesTheNextLineNumberAndKeepsIt)
{
    // A row with a number keeps it, even below the highest. A row without one, blank included,
    // gets the highest number plus one: 1 and 3 give 4, where counting rows would give 3 again.
    // Text that is no number is passed over, so 12, "x" and 5 give 13, and a grid with no numbers
    // starts at 1.
    const struct
    {
        QString numer;
        QStringList numerar;
        QString linunumer;
    } cases[] = {
        {"7", {"2", "7", "9", ""}, "7"},
        {"", {"1", "3", ""}, "4"}, // grid row 3 after line 2 was deleted
        {" ", {"", ""}, "1"},
        {"", {"12", "x", "5", ""}, "13"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numerar.join(",").toStdString());
        EXPECT_EQ(athLinunumer(c.numer, c.numerar), c.linunumer);
    }

    // Saved, the number goes into column 2; the delete then names that line.
    server.on(VISTA_ATHUGASEMD_MHL).result(0);
    server.on(FRAMKVAEMA_SQL).result(0);
    const QString linunumer = athLinunumer("", {"1", "3", ""});
    ASSERT_EQ(skraAth(athFaersla(linunumer, "Nýtt þak"), kSaveLand, kSaveMhl), 0);
    // After a stored comment the grid is told to write the number into the row; without it the
    // row's later delete would find no line number.
    EXPECT_TRUE(eftirVistun(Grid::Ath, 0).skrifaNumer);
    // The cells are given in grid order, text and then number, so the number is the second one.
    EXPECT_TRUE(eydaLinu(Grid::Ath, kSaveLand, kSaveMhl, {"Nýtt þak", linunumer}));
    EXPECT_EQ(server.requestLines(),
              (QStringList{"617\t0\t125200;01;4;Nýtt þak;;5;",
                           "611\t0\tDelete from einath  Where landnr = 125200 and mhlnr = '01' and lina = 4"}));
}

TEST(BuildingTableRowsNumbers, TalaP)
{
    // Comma and point both serve as the decimal sign and outer blanks are ignored. What doesn't
    // read as one number, such as "1,2,3", gives 0 and not its leading part.
    const struct
    {
        QString text;
        double value;
    } cases[] = {{"12", 12}, {" 12.5 ", 12.5}, {"2,5", 2.5}, {"", 0}, {"  ", 0}, {"tólf", 0}, {"1,2,3", 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(talaP(c.text), c.value) << c.text.toStdString();
}
