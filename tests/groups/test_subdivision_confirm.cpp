// Confirming new parcels and leaving the subdivision window: the records sent row by
// row, a run stopped by a refusal and resumed, fields checked before anything is sent,
// a failure ending the run with one message or told while the run goes on, as the
// request it came in decides, the name dialog's marker
// never sent, and what "Til baka" registers.
#include "subdivisionfixture.h"

#include "faerslur.h"
#include "frmheiti2.h"
#include "frmstofnalodir2.h"
#include "nyjarlodir.h"
#include "payload.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "whenmodal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using korvall::land::clsHnit;
using korvall::land::gHeitiSafn;
using korvall::land::gHnitSafn;
using subdivision::SubdivisionWindow;

namespace {

// Joins the lines into one text so that a failed comparison prints a line by line difference. An
// empty log gives "", which the tests below compare with to say that nothing was sent.
std::string confirmLines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

// The codes whose lines the full-run tests compare, the checks (171, 860, 293) included. Any other
// request of the window stays out of the comparison; a new request that belongs to the run has to
// be added here to be seen.
const QList<int> kRunCodes{171, 860, 293, 796, 412, 637, 722, 784, 638, 389, 836};

} // namespace

// The complete log of a successful run is compared as one text, so the order counts as much as the
// fields: the checks of both rows, the case, the batch number, then all records of row 3 before
// the first of row 4.
TEST_F(SubdivisionWindow, SubdivisionConfirmCreatesTwoRowsRecordByRecord)
{
    serveConfirmation();
    // This answer gives the origin's street the numeral II, which the rows' names take over and
    // 638 carries near its end ("Innvíkurbraut;II;"). Tests that leave it out expect that field
    // empty ("Innvíkurbraut;;").
    server.on(852, QStringLiteral("9100;01;"))
        .reply({QStringLiteral("7;41;1;Innvíkurbraut;II;;0;Innvíkurbraut;Innvíkurbraut;Innvíkurbrautar;Innvíkurbr;"),
                QStringLiteral("&&&")});
    open();
    enterTwoRows();
    EXPECT_TRUE(messages().isEmpty()) << confirmLines(messages());
    // Opening the window and typing the rows may send requests of their own; only those of the
    // press are compared.
    server.clearLog();
    boxes->clear();
    click("cmdStadfesta");

    // Fields that change between the two stages: the early 293 starts with "0;0;" because the row
    // has no numbers yet, the later one with the land number 637 returned. In 784 the field before
    // the case number is 0 for row 3 and 8001, the group then made, for row 4.
    EXPECT_EQ(confirmLines(server.requestLines(kRunCodes)),
              confirmLines({
                  // The checks of both rows before anything is created.
                  "171\t1\t15;1;", "860\t1\t9100;01;30101;0;", "293\t40\t0;0;910001;;;;;;30101;",
                  "171\t1\t15;1;", "860\t1\t9100;01;30102;0;", "293\t40\t0;0;910001;;;;;;30102;",
                  "796\t1\t13;Stofna nýjar landeignir úr L300100;",
                  // Row 3: the batch number once, the land number, the group, the name
                  // check, the parcel record, the fee decision and the location key.
                  "412\t0\t", "637\t1\t9100;01;30101;2001;300100;77;5130;", "722\t0\t300101;*;Staðfesta;",
                  "784\t0\t300100;300101;2001; ;0;5130;", "293\t40\t300101;;910001;Innvíkurbraut;5;;41;;30101;",
                  "171\t1\t15;1;",
                  "638\t1\t300101;9100;01;30101;15;Íbúðarhúsalóð;L;1;600,00;m²;77;2001;Innvíkurbraut;5;;1;;;;;;;;41;;"
                  "Innvíkurbraut;II;",
                  "389\t0\t300101;00;J;2001;;", "836\t40\t;;5300101;300101;41;5;;;;;;;",
                  // Row 4 joins the group the first call made.
                  "637\t1\t9100;01;30102;2001;300100;77;5130;", "722\t0\t300102;*;Staðfesta;",
                  "784\t0\t300100;300102;2001; ;8001;5130;", "293\t40\t300102;;910001;Innvíkurbraut;7;;41;;30102;",
                  "171\t1\t15;1;",
                  "638\t1\t300102;9100;01;30102;15;Íbúðarhúsalóð;L;1;300,00;m²;77;2001;Innvíkurbraut;7;;1;;;;;;;;41;;"
                  "Innvíkurbraut;II;",
                  "389\t0\t300102;00;J;2001;;", "836\t40\t;;5300102;300102;41;7;;;;;;;",
              }));
    EXPECT_TRUE(messages().isEmpty()) << confirmLines(messages());
    // The first two columns receive the numbers the server gave: the land number from 637, shown
    // with an L, and the name number, which 836 passes on as its third field.
    EXPECT_EQ(row(3).mid(0, 2), QStringList({"L300101", "5300101"}));
    EXPECT_EQ(row(4).mid(0, 2), QStringList({"L300102", "5300102"}));
    // row() is a list counted from 0, so at(13) is grid column 14, the one whose visibility is
    // checked below. It holds the land number without the L.
    EXPECT_EQ(row(4).at(13), "300102");
    EXPECT_FALSE(grid()->isColHidden(2));
    EXPECT_FALSE(grid()->isColHidden(14));
    EXPECT_EQ(window->findChild<QLabel *>("lblMalsnumer")->text(), "5130");
    // boxes->count() includes the summary and messages() leaves it out, so the difference between
    // them is the number of summaries shown.
    EXPECT_EQ(boxes->count() - messages().size(), 1) << "the summary is shown once";
    EXPECT_EQ(window->txtFFlmal(), "100") << "1000 m² less 600 and 300";
    EXPECT_EQ(window->Radnumer(), "77");
}

// The refusal hits row 4 after row 3 has been created in full. What row 3 received has to survive
// in the grid, because the second press decides from it which steps to skip and which numbers to
// send.
TEST_F(SubdivisionWindow, SubdivisionConfirmRefusedSecondRowResumesOnTheNextPress)
{
    // The rule names the whole payload, so only row 4's allocation matches, and once() uses it up:
    // the same request on the second press gets the normal answer.
    server.on(637, QStringLiteral("9100;01;30102;2001;300100;77;5130;")).sql(268).once();
    serveConfirmation();
    open();
    enterTwoRows();
    boxes->clear();
    click("cmdStadfesta");
    // The frame's box tells the refusal; the window's words of it stand on the status line.
    ASSERT_EQ(messages(), QStringList{"sqlvilla 268"});
    EXPECT_EQ(korvall::statusLineText(),
              "Villa: 268 úthluta landeignanúmeri, staðgreinir 9100-01-30102 þegar til í Dirurozi");
    EXPECT_EQ(boxes->count(), messages().size()) << "no summary after a refusal";
    EXPECT_EQ(row(3).mid(0, 2), QStringList({"L300101", "5300101"}));
    EXPECT_EQ(row(4).mid(0, 2), QStringList({"", ""}));
    // The remaining area is lowered only by a run that reaches its end. Although row 3 has taken
    // 600 m², the field still says 1000 here and falls to 100 after the second press.
    EXPECT_EQ(window->txtFFlmal(), "1000") << "the origin's area as it was";

    // The second press: the created row is neither allocated nor numbered again, but
    // registered, checked and saved again; the second row is allocated in its group.
    server.clearLog();
    boxes->clear();
    click("cmdStadfesta");
    // Neither 796 nor 412 is in this list: the case 5130 and the batch number 77 are kept from the
    // first press. Row 3 now identifies itself in its checks, 860 ending in 300101 instead of 0
    // and 293 starting with "300101;5300101;", and its 638 carries the name number 5300101 in a
    // field that was empty the first time.
    EXPECT_EQ(confirmLines(server.requestLines(kRunCodes)),
              confirmLines({
                  "171\t1\t15;1;", "860\t1\t9100;01;30101;300101;", "293\t40\t300101;5300101;910001;;;;;;30101;",
                  "171\t1\t15;1;", "860\t1\t9100;01;30102;0;", "293\t40\t0;0;910001;;;;;;30102;",
                  "722\t0\t300101;*;Staðfesta;", "784\t0\t300100;300101;2001; ;0;5130;",
                  "293\t40\t300101;5300101;910001;Innvíkurbraut;5;;41;;30101;", "171\t1\t15;1;",
                  "638\t1\t300101;9100;01;30101;15;Íbúðarhúsalóð;L;1;600,00;m²;77;2001;Innvíkurbraut;5;;1;;5300101;;;;"
                  ";;41;;Innvíkurbraut;;",
                  "389\t0\t300101;00;J;2001;;", "836\t40\t;;5300101;300101;41;5;;;;;;;",
                  "637\t1\t9100;01;30102;2001;300100;77;5130;", "722\t0\t300102;*;Staðfesta;",
                  "784\t0\t300100;300102;2001; ;8001;5130;", "293\t40\t300102;;910001;Innvíkurbraut;7;;41;;30102;",
                  "171\t1\t15;1;",
                  "638\t1\t300102;9100;01;30102;15;Íbúðarhúsalóð;L;1;300,00;m²;77;2001;Innvíkurbraut;7;;1;;;;;;;;41;;"
                  "Innvíkurbraut;;",
                  "389\t0\t300102;00;J;2001;;", "836\t40\t;;5300102;300102;41;7;;;;;;;",
              }));
    EXPECT_TRUE(messages().isEmpty()) << confirmLines(messages());
    EXPECT_EQ(row(4).mid(0, 2), QStringList({"L300102", "5300102"}));
    EXPECT_EQ(window->txtFFlmal(), "100");
}

// Each case makes 412 or the first 637 fail, which ends the run before row 3 has a land number.
// Then the button is pressed again with the failure used up, to show that the window can go on
// from the state the failure left.
TEST_F(SubdivisionWindow, SubdivisionConfirmStopsAtTheAllocation)
{
    const struct
    {
        const char *name;
        int code412; // 0: the batch number comes
        int code637;
        const char *message;
    } cases[] = {
        {"merger", 0, 99,
         "Villa: 99 landeign L300100 er hluti af samrunavinnslu, ekki hægt að stofna nýja landeign samhliða "
         "samruna."},
        {"in a working database", 0, 239,
         "Villa: 239 úthluta landeignanúmeri, staðgreinir 9100-01-30101 þegar til í vinnugrunni"},
        {"other", 0, 3, "Villa: 3 úthluta landeignanúmeri"},
        {"no batch number", 5, 0, "Villa 5 ekki tókst að fá raðnúmer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        gHeitiSafn().clear();
        // The case number is shared state that outlives the window. Left at 5130 by the case
        // before, it would let this one start with a case already open.
        korvall::test::setShared(gMalsnr, 0);
        server.clearRules();
        server.setDefault("0", "0");
        // once() limits the failure to the first press; the second has to reach the answers that
        // serveConfirmation sets up.
        if (c.code412)
            server.on(412).result(c.code412).once();
        if (c.code637)
            server.on(637).sql(c.code637).once();
        serveConfirmation();
        open();
        enterTwoRows();
        boxes->clear();
        server.clearLog();
        click("cmdStadfesta");
        // Told once: the window's box, or the frame's with the window's words on the
        // status line.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().last() == QString::fromUtf8(c.message)
                    || korvall::statusLineText() == QString::fromUtf8(c.message))
            << messages().last().toStdString() << " / " << korvall::statusLineText().toStdString();
        // These requests all need the land number that 637 returns, so none may go out without it.
        // 796 is not listed, because the case is opened before the allocation.
        EXPECT_TRUE(server.requestLines({722, 784, 638, 389, 836}).isEmpty());
        EXPECT_EQ(row(3).mid(0, 2), QStringList({"", ""}));
        // Column 14 is shown by a run that creates parcels, as the two-row test checks; with
        // nothing created it must stay hidden.
        EXPECT_TRUE(grid()->isColHidden(14));

        // A failed fetch leaves "0" behind: the next press fetches a number again and
        // nothing is allocated under "0".
        server.clearLog();
        boxes->clear();
        click("cmdStadfesta");
        // A batch number that did arrive is kept: after a refused 637 the second press sends no
        // 412 at all and allocates under the same 77. Only the case where 412 itself failed asks
        // for it again.
        EXPECT_EQ(server.requestLines({412}).size(), c.code412 ? 1 : 0);
        // Stops the test here if no allocation was sent, since first() on an empty list is not
        // allowed.
        ASSERT_GE(server.requestLines({637}).size(), 1);
        EXPECT_EQ(server.requestLines({637}).first(), "637\t1\t9100;01;30101;2001;300100;77;5130;");
        EXPECT_EQ(row(3).mid(0, 2), QStringList({"L300101", "5300101"}));
    }
}

// An empty plot number travels in two forms: 637 sends a single blank in its place ("9100;01;
// ;2001;") and 638 an empty field ("9100;01;;15;"). The row also covers an area in hectares and a
// row without a fee.
TEST_F(SubdivisionWindow, SubdivisionConfirmRowWithoutPlotNumber)
{
    serveConfirmation();
    server.on(637, QStringLiteral("9100;01; ;2001;300100;77;5130;")).reply({QStringLiteral("300103;L300103;")});
    // Matched by its start alone, so the answer does not depend on the many fields that follow the
    // land number.
    server.on(638, QStringLiteral("300103;")).prefix().reply({QStringLiteral("5300103;")});
    open();
    typeCell(3, 3, QStringLiteral("9100-01"));
    clickCell(4, 3);
    typeCell(7, 3, QStringLiteral("0,02"));
    grid()->setText(8, 3, QStringLiteral("ha"));
    grid()->setText(12, 3, QStringLiteral("Nei"));
    grid()->setText(13, 3, QStringLiteral("Án gjalds; samkomulag"));
    server.clearLog();
    click("cmdStadfesta");
    EXPECT_TRUE(server.requestLines({860}).isEmpty()) << "an empty plot number is not checked";
    ASSERT_EQ(server.requestLines({637}), QStringList{"637\t1\t9100;01; ;2001;300100;77;5130;"})
        << confirmLines(messages());
    ASSERT_EQ(server.requestLines({638}).size(), 1);
    EXPECT_TRUE(server.requestLines({638}).first().startsWith("638\t1\t300103;9100;01;;15;"));
    // "Nei" in column 12 becomes N where the other tests' rows send J. The semicolon of the
    // explanation would split the field, so it is replaced by a blank; with the blank already
    // after it, two stand between the words.
    EXPECT_EQ(server.requestLines({389}), QStringList{"389\t0\t300103;00;N;2001;Án gjalds  samkomulag;"});
    // 0,02 ha is 200 m², and the origin's 1000 m² less 200 gives 800.
    EXPECT_EQ(window->txtFFlmal(), "800") << "0,02 ha of 1000 m²";
}

// Only a point the user entered is registered on leaving. Row 3's dialog clears the taken-over
// flag and row 4's leaves its record alone, so a single 413 is expected although both rows hold a
// point.
TEST_F(SubdivisionWindow, SubdivisionLeavingRegistersTypedPointsSplitAndLog)
{
    serveConfirmation();
    open();
    enterTwoRows();
    click("cmdStadfesta");
    ASSERT_EQ(row(4).mid(0, 2), QStringList({"L300102", "5300102"}));

    // Row 3 gets a point of its own; row 4 keeps the one it took over.
    pointing = [](clsHnit &h) {
        h.setXHnit(QStringLiteral("355200,5"));
        h.setYHnit(QStringLiteral("401300,25"));
        h.setTegundHnits(2);
        h.setAthugasemd(QStringLiteral("hlið; austur"));
        h.setSjalfgefid(false);
    };
    clickCell(11, 3);
    // Replaces the handler above, which would otherwise turn row 4's point into one of its own as
    // well.
    pointing = [](clsHnit &) {};
    clickCell(11, 4);
    // Makes sure that row 4 has been through the dialog too; otherwise its missing 413 below would
    // prove nothing.
    ASSERT_EQ(pointsOpened, 2);

    const struct
    {
        const char *name;
        int code413;
        const char *made; // the parcels the log names
        QStringList messages;
    } cases[] = {
        {"registered", 0, "L300101,L300102", {}},
        {"refused", 7, "L300101,L300102", {"Villa 7 ekki tókst að skrá hnit fyrir landeign nr L300101"}},
    };
    // Leaving empties the point collection, so the points are copied once and put back at the
    // start of each case. Both cases press the button of the same window, which is not opened
    // again in between.
    const QList<korvall::land::HnitSafn::value_type> points(gHnitSafn().begin(), gHnitSafn().end());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &p : points)
            gHnitSafn()[p.first] = p.second;
        // Result 0 is the success of the first case. Each case sends one 413, which uses up its
        // rule before the next case adds another.
        server.on(413).result(c.code413).once();
        server.clearLog();
        boxes->clear();
        // The user's press: a refused point is one item of its action; the split still
        // goes and the log names every parcel made, the one whose point was refused too.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
        QApplication::processEvents();
        // The log is taken unfiltered, so a 413 for row 4 or any other extra request fails the
        // comparison. The point is sent with decimal points (355200,5 becomes 355200.5) and the
        // semicolon of its remark as a blank.
        EXPECT_EQ(confirmLines(server.requestLines()),
                  confirmLines({"413\t1\t0;5300101;355200.5;401300.25;2;hlið  austur;;", "844\t1\t5130;300100;0;",
                         "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                             + QString::fromUtf8(c.made) + ";RAU;5130;"}));
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(gHeitiSafn().empty());
        EXPECT_TRUE(gHnitSafn().empty());
    }
}

// Without a created parcel there is no split to register and nothing to log, so neither way out
// may send a request, even when a name was entered. The names are dropped with the window.
TEST_F(SubdivisionWindow, SubdivisionLeavingWithNothingCreated)
{
    const struct
    {
        const char *name;
        bool named;  // a name dialog was used
        bool closeBox;
        bool closes;
    } cases[] = {
        {"Til baka after a name", true, false, true},
        {"close box after a name", true, true, true},
        {"close box untouched", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.named)
            clickCell(4, 3);
        // MaLoka turns false as soon as a name record exists and is true again once leaving has
        // emptied the collection.
        EXPECT_EQ(window->MaLoka(), !c.named);
        server.clearLog();
        if (c.closeBox)
            window->close();
        else
            click("cmdTilbaka");
        EXPECT_TRUE(server.requestLines().isEmpty()) << confirmLines(server.requestLines());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->MaLoka());
        EXPECT_TRUE(gHeitiSafn().empty());
        window.reset();
    }
}

// The close box has to do the same as the back button after a confirmation: the split (844) and
// then the log entry (733). No 413 comes first, because no point was entered for either row.
TEST_F(SubdivisionWindow, SubdivisionCloseBoxAfterConfirmingRunsTheExitRoutine)
{
    serveConfirmation();
    open();
    enterTwoRows();
    click("cmdStadfesta");
    server.clearLog();
    window->close();
    EXPECT_EQ(server.requestCodes(), QList<int>({844, 733}));
    EXPECT_FALSE(window->isVisible());
}


namespace {

// The requests a confirmation makes something with, and the server's check of each
// row's name (293 with the row's land number; the earlier checks send "0;0;").
const QList<int> kRunWrites{796, 412, 637, 722, 784, 293, 638, 389, 836};

// Keeps the order of the log and drops the early name checks, recognised by their "0;0;" start.
// That works for a first press only: on a resumed run the early check of a created row starts with
// its land number and would stay in the list.
QStringList runWrites(const korvall::fake::FakeServer &server)
{
    QStringList out;
    for (const QString &line : server.requestLines(kRunWrites))
        if (!line.startsWith(QStringLiteral("293\t40\t0;0;")))
            out << line;
    return out;
}

// A whole two-row confirmation as serveConfirmation answers it, designators without a
// roman numeral.
const QStringList kWholeRun{
    "796\t1\t13;Stofna nýjar landeignir úr L300100;",
    "412\t0\t",
    "637\t1\t9100;01;30101;2001;300100;77;5130;",
    "722\t0\t300101;*;Staðfesta;",
    "784\t0\t300100;300101;2001; ;0;5130;",
    "293\t40\t300101;;910001;Innvíkurbraut;5;;41;;30101;",
    "638\t1\t300101;9100;01;30101;15;Íbúðarhúsalóð;L;1;600,00;m²;77;2001;Innvíkurbraut;5;;1;;;;;;;;41;;"
    "Innvíkurbraut;;",
    "389\t0\t300101;00;J;2001;;",
    "836\t40\t;;5300101;300101;41;5;;;;;;;",
    "637\t1\t9100;01;30102;2001;300100;77;5130;",
    "722\t0\t300102;*;Staðfesta;",
    "784\t0\t300100;300102;2001; ;8001;5130;",
    "293\t40\t300102;;910001;Innvíkurbraut;7;;41;;30102;",
    "638\t1\t300102;9100;01;30102;15;Íbúðarhúsalóð;L;1;300,00;m²;77;2001;Innvíkurbraut;7;;1;;;;;;;;41;;"
    "Innvíkurbraut;;",
    "389\t0\t300102;00;J;2001;;",
    "836\t40\t;;5300102;300102;41;7;;;;;;;",
};

} // namespace

TEST_F(SubdivisionWindow, SubdivisionConfirmRefusedFieldSendsNothing)
{
    // The field is refused in the second row too: nothing of the first row goes out
    // either.
    const struct
    {
        const char *name;
        int row;
        // Changes the record directly in the collection after the rows are entered, so the value
        // does not pass through the name dialog. It is null for the case that spoils a cell
        // instead.
        std::function<void(korvall::land::clsHeiti &)> naming; // the name dialog's record
        int col;                                             // else a cell of the row
        QString cell;
        QString message;
    } cases[] = {
        {"a separator in the roman numeral", 3, [](korvall::land::clsHeiti &h) { h.setRomv("II;"); }, 0, {},
         "Reitur „Rómv.númer“ inniheldur óleyfilegt tákn"},
        {"a tab in the roman numeral", 4, [](korvall::land::clsHeiti &h) { h.setRomv("I\tI"); }, 0, {},
         "Reitur „Rómv.númer“ inniheldur óleyfilegt tákn"},
        {"a separator in the house number", 4, [](korvall::land::clsHeiti &h) { h.setHusnumer("7;"); }, 0, {},
         "Reitur „Húsnúmer“ inniheldur óleyfilegt tákn"},
        {"a letter the register cannot hold in the description", 4, [](korvall::land::clsHeiti &h) { h.setLysing("Łódź"); }, 0,
         {}, korvall::nonAnsiMessage("Lýsing/viðskeyti", "Ł")},
        {"an emoji in the name", 3, [](korvall::land::clsHeiti &h) { h.setHeiti("Innvíkurbraut 😀"); }, 0, {},
         korvall::nonAnsiMessage("Staðvísir", "😀")},
        {"a letter the register cannot hold in the explanation", 4, nullptr, 13, "Łódź",
         korvall::nonAnsiMessage("Skýring", "Ł")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        gHeitiSafn().clear();
        korvall::test::setShared(gMalsnr, 0);
        serveConfirmation();
        open();
        enterTwoRows();
        if (c.naming)
            c.naming(gHeitiSafn().at(korvall::land::safnLykill(c.row)));
        if (c.col)
            grid()->setText(c.col, c.row, c.cell);
        boxes->clear();
        server.clearLog();
        click("cmdStadfesta");
        // The lookups 171 and 860 and the early 293 are not counted by runWrites and may have gone
        // out; what must be absent is anything that creates or changes a record, the case
        // included.
        EXPECT_EQ(confirmLines(runWrites(server)), "");
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(row(3).mid(0, 2), QStringList({"", ""}));
        // The label still shows 0 because no case was opened: the fields of all rows are tested
        // before 796.
        EXPECT_EQ(window->findChild<QLabel *>("lblMalsnumer")->text(), "0");
    }
}

// A refused number, name or parcel ends the run with one message; a refused pending
// confirmation, group, fee decision or location key is told and the run goes on (a row
// left unregistered is registered once more before its parcel is saved), its row
// named on the status line.
TEST_F(SubdivisionWindow, SubdivisionConfirmStopsOrGoesOnAtAServerFailure)
{
    // Three ways to fail: result 7 in the answer, SQL code 239, or an ordinary reply whose first
    // field is V and whose second is the text to show. Where SQL code 239 stops the run, the box
    // reads "sqlvilla 239"; where the run goes on, no box is expected and the status line alone
    // tells it.
    enum class Kind { Result, Sql, Refusal };
    // What a row's second registration sends. If only 722 was refused, 784 has already made or
    // joined the group, so the retry carries 8001. If 784 itself was refused there is no group to
    // name and the retry carries 0, even for the second row, whose first 784 had sent 8001.
    const QStringList retryFirst{"722\t0\t300101;*;Staðfesta;", "784\t0\t300100;300101;2001; ;8001;5130;"};
    const QStringList retryFirstNoGroup{"722\t0\t300101;*;Staðfesta;", "784\t0\t300100;300101;2001; ;0;5130;"};
    const QStringList retrySecond{"722\t0\t300102;*;Staðfesta;", "784\t0\t300100;300102;2001; ;8001;5130;"};
    const QStringList retrySecondNoGroup{"722\t0\t300102;*;Staðfesta;", "784\t0\t300100;300102;2001; ;0;5130;"};
    const struct
    {
        const char *name;
        int code;
        const char *prefix; // the payload's start that picks the row's request
        Kind kind;
        // Decided by 637 alone: a parcel whose name or record was refused afterwards already has
        // its land number and is listed, while one refused at the allocation is not.
        const char *made;   // the parcels named as made when leaving: each with a land number
        QString message;    // the one message box ("" none)
        bool goesOn;
        const char *retryAfter = nullptr; // the row's registration, sent again after it
        QStringList retry = {};
        const char *named = nullptr;      // the row named on the status line
    } cases[] = {
        {"the case", 796, "13;", Kind::Result, "", "Villa fékk ekki nýtt málsnúmer", false},
        {"first allocation", 637, "9100;01;30101;", Kind::Result, "", "Villa: 7 úthluta landeignanúmeri", false},
        {"first pending action", 722, "300101;", Kind::Result, "L300101,L300102", "Beiðni 722 tókst ekki (svar 7)",
         true, "300100;300101;", retryFirst, "L300101"},
        {"first group", 784, "300100;300101;", Kind::Result, "L300101,L300102", "Beiðni 784 tókst ekki (svar 7)", true,
         "300100;300101;", retryFirstNoGroup, "L300101"},
        {"first name refused", 293, "300101;", Kind::Refusal, "L300101", "Staðfang þegar til", false},
        {"first parcel record", 638, "300101;", Kind::Result, "L300101", "Villa: 7 úthluta heitisnúmeri", false},
        {"first parcel record, told by the frame", 638, "300101;", Kind::Sql, "L300101", "sqlvilla 239", false},
        {"first fee decision", 389, "300101;", Kind::Result, "L300101,L300102", "Villa 7 ekki tókst að skrá gjaldtöku", true,
         nullptr, {}, "L300101"},
        {"first location key", 836, ";;5300101;", Kind::Result, "L300101,L300102", "Ekki tókst að skrá/uppfæra staðgreini",
         true, nullptr, {}, "L300101"},
        {"second allocation", 637, "9100;01;30102;", Kind::Result, "L300101", "Villa: 7 úthluta landeignanúmeri", false},
        {"second pending action", 722, "300102;", Kind::Result, "L300101,L300102", "Beiðni 722 tókst ekki (svar 7)",
         true, "300100;300102;", retrySecond, "L300102"},
        {"second group, told by the frame", 784, "300100;300102;", Kind::Sql, "L300101,L300102", "", true,
         "300100;300102;", retrySecondNoGroup, "L300102"},
        {"second name refused", 293, "300102;", Kind::Refusal, "L300101,L300102", "Staðfang þegar til", false},
        {"second parcel record", 638, "300102;", Kind::Result, "L300101,L300102", "Villa: 7 úthluta heitisnúmeri", false},
        {"second fee decision", 389, "300102;", Kind::Result, "L300101,L300102", "Villa 7 ekki tókst að skrá gjaldtöku", true,
         nullptr, {}, "L300102"},
        {"second fee decision, told by the frame", 389, "300102;", Kind::Sql, "L300101,L300102", "", true, nullptr, {},
         "L300102"},
        {"second location key", 836, ";;5300102;", Kind::Result, "L300101,L300102", "Ekki tókst að skrá/uppfæra staðgreini",
         true, nullptr, {}, "L300102"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        gHeitiSafn().clear();
        korvall::test::setShared(gMalsnr, 0);
        server.clearRules();
        server.setDefault("0", "0");
        {
            // Added ahead of the answers of a whole run, when the builder goes.
            auto rule = server.on(c.code, QString::fromUtf8(c.prefix));
            // The prefix ties the failure to one row, and for 293 also to the later check, since
            // the early one starts with "0;0;". once() lets the retry of a registration succeed.
            rule.prefix().once();
            if (c.kind == Kind::Result)
                rule.result(7);
            else if (c.kind == Kind::Sql)
                rule.sql(239);
            else
                rule.reply({QStringLiteral("V;Staðfang þegar til;")});
        }
        serveConfirmation();
        open();
        enterTwoRows();
        boxes->clear();
        server.clearLog();
        click("cmdStadfesta");

        // Everything up to the refused request; where the run goes on, the rest, with
        // the row's registration sent again after its first one.
        QStringList expected;
        bool refused = false;
        // Walks the list of a successful run and alters it as the case requires. "Second
        // allocation" copies the nine lines up to row 3's 836, adds row 4's 637 and stops. "First
        // pending action" marks the refusal at 722, goes on, and inserts the two retry lines after
        // row 3's 784. "First group" does both at that same 784, which is why the retry test
        // stands after the refusal test.
        for (const QString &line : kWholeRun) {
            expected << line;
            if (!refused && line.startsWith(QString::number(c.code) + '\t')
                && line.section('\t', 2).startsWith(QString::fromUtf8(c.prefix))) {
                // Set before the retry test below, so that a refused 784 gets its retry lines in
                // the same turn of the loop.
                refused = true;
                if (!c.goesOn)
                    break;
            }
            if (c.retryAfter && refused && line.startsWith("784\t")
                && line.section('\t', 2).startsWith(QString::fromUtf8(c.retryAfter)))
                expected << c.retry;
        }
        EXPECT_EQ(confirmLines(runWrites(server)), confirmLines(expected));
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(boxes->count() - messages().size(), c.goesOn ? 1 : 0) << "the summary only after a whole run";
        // For a run that goes on, the summary alone would hide the gap, so the status line has to
        // give the parcel and the request, for example L300101 and "(beiðni 722)".
        if (c.named) {
            const QString line = korvall::statusLineText();
            EXPECT_TRUE(line.contains(QStringLiteral("Ekki skráð að fullu: ") + c.named + " (")
                        && line.contains("(beiðni " + QString::number(c.code) + ")"))
                << line.toStdString();
        }

        // Leaving names every parcel that got its land number, whatever of it was refused.
        server.clearLog();
        boxes->clear();
        click("cmdTilbaka");
        // With an empty list nothing was allocated, and leaving sends neither 844 nor 733, even
        // where the case 5130 had been opened before 637 was refused.
        if (*c.made)
            EXPECT_EQ(confirmLines(server.requestLines({844, 733})),
                      confirmLines({"844\t1\t5130;300100;0;",
                                    "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                                        + QString::fromUtf8(c.made) + ";RAU;5130;"}));
        else
            EXPECT_EQ(confirmLines(server.requestLines({844, 733})), "");
        EXPECT_TRUE(messages().isEmpty()) << confirmLines(messages());
    }
}

// A row's registration refused at its first send and at its retry (the server refuses
// it each time): the status line names the row's refusal once.
TEST_F(SubdivisionWindow, SubdivisionConfirmNamesARefusalRefusedAgainOnce)
{
    // Both registration requests are tried, 722 by the land number and 784 by the origin and the
    // land number, as their payloads start differently.
    for (const int code : {722, 784}) {
        SCOPED_TRACE(code);
        window.reset();
        gHeitiSafn().clear();
        korvall::test::setShared(gMalsnr, 0);
        server.clearRules();
        server.setDefault("0", "0");
        // There is no once() here, so the first send and the retry are both refused.
        server.on(code, code == 722 ? QStringLiteral("300101;") : QStringLiteral("300100;300101;")).prefix().result(7);
        serveConfirmation();
        open();
        enterTwoRows();
        boxes->clear();
        server.clearLog();
        click("cmdStadfesta");
        // Row 4 sends the same code for itself; the filter leaves only row 3's two requests.
        EXPECT_EQ(server.requestLines({code}).filter(code == 722 ? "300101;" : "300100;300101;").size(), 2)
            << "sent and sent again";
        const QString line = korvall::statusLineText();
        // The bracket after the number belongs to the entry of a refused row, so counting "L300101
        // (" counts entries: the second refusal must not add another.
        EXPECT_EQ(line.count(QStringLiteral("L300101 (")), 1) << line.toStdString();
        EXPECT_TRUE(line.contains("(beiðni " + QString::number(code) + ")")) << line.toStdString();
        click("cmdTilbaka");
    }
}

// A new name record starts with the description "NÝ", which only marks it as unconfirmed. However
// the dialog ends without a confirmed name, the row counts as unnamed and the check stops it, so
// the marker cannot reach the register as if it were a description.
TEST_F(SubdivisionWindow, SubdivisionConfirmNeverSendsTheNameMarker)
{
    enum class Way { CloseBox, Esc, NotShown };
    const struct
    {
        const char *name;
        Way way;
    } cases[] = {
        {"the name dialog's close box", Way::CloseBox},
        {"Esc in the name dialog", Way::Esc},
        {"a record no dialog confirmed", Way::NotShown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        gHeitiSafn().clear();
        korvall::test::setShared(gMalsnr, 0);
        serveConfirmation();
        // A door that does nothing leaves the new record as the window made it, marker included.
        // The other two ways go through the real dialog.
        if (c.way == Way::NotShown)
            korvall::land::doors().frmHeiti2 = [](int, const QString &) {};
        else
            useTheNameDialog();
        open();
        typeCell(3, 3, QStringLiteral("9100-01"));
        {
            // Has to exist before the click, because the click opens the dialog modally and comes
            // back only when it is closed. The block ends its life right after.
            korvall::test::WhenModal<frmHeiti2> user([&](frmHeiti2 &d) {
                if (c.way == Way::CloseBox)
                    d.close();
                else
                    QTest::keyClick(&d, Qt::Key_Escape);
            });
            clickCell(4, 3);
            // Proves that the case took the way it names: the real dialog came up once, or not at
            // all.
            EXPECT_EQ(user.shown(), c.way == Way::NotShown ? 0 : 1);
        }
        typeCell(7, 3, QStringLiteral("600"));
        typeCell(9, 3, QStringLiteral("30101"));
        // Not asked of the case without a dialog, where the record with the marker is still in the
        // collection.
        if (c.way != Way::NotShown) {
            EXPECT_TRUE(grid()->value(4, 3).isEmpty()) << "the row has no name";
        }
        boxes->clear();
        server.clearLog();
        click("cmdStadfesta");
        // Searches all requests of the press, the checks included, not just those that write.
        EXPECT_FALSE(confirmLines(server.requestLines()).find("NÝ") != std::string::npos)
            << confirmLines(server.requestLines());
        EXPECT_EQ(confirmLines(runWrites(server)), "");
        EXPECT_EQ(messages(), QStringList{"Villa í heiti eða heiti hefur ekki verið skráð"});
    }
}
