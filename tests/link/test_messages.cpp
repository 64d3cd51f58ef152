/*
 * Checks how result codes turn into what the user meets: a beep, a status line text, a message box
 * or the end of the program. The plain message tests write an SQL code straight into the global
 * answer record and call the routine, with no server involved. The rollback tests send requests to
 * a scripted server, because the order of requests matters there. The answer record, status line,
 * beep counter and last answered request are all shared state, so checks set them beforehand or
 * compare differences. The error list window is tested on its own at the end.
 */
#include "answeredrequest.h"
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "frmvillulisti.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "messages.h"
#include "rawframe.h"
#include "nothingcut.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using korvall::ProgramEnded;
using korvall::statusLineText;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Only the SQL code varies; the other three fields of the answer record stay "0", so that code
// alone accounts for differences between rows.
void setSql(const char *sql)
{
    gSvarstada.set("0", sql, "0", "0");
}

// One SQL code and the effects it must have. A null status and an empty one differ: null means the
// routine left the line alone, "" means it cleared it. The style is compared only when a box is
// expected.
struct Expect
{
    const char *sql;
    bool beep;
    const char *status;    // expected status line (null: unchanged "stale")
    const char *box;       // expected box text (null: no box)
    int style;
};

class Messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        korvall::test::resetRunState();
        // Ending the program becomes an exception, so a routine that ends it fails the test
        // instead of stopping the whole run.
        korvall::setEndProgramHandler([] { throw ProgramEnded(); });
    }
    // The handler is global and would otherwise still throw in tests that run later.
    void TearDown() override { korvall::setEndProgramHandler({}); }

    // Runs one row. The "stale" text must be written and old boxes cleared before the routine is
    // called, or an untouched status line could not be told from a rewritten one. The routine has
    // to return 0 in error cases too.
    void check(const Expect &e, int (*routine)(int), int code)
    {
        SCOPED_TRACE(std::string("sql ") + e.sql);
        setSql(e.sql);
        SkrifaStodulinu(QStringLiteral("stale"));
        boxes.clear();
        const int beeps = korvall::beepCount();
        EXPECT_EQ(routine(code), 0);
        EXPECT_EQ(korvall::beepCount() - beeps, e.beep ? 1 : 0);
        EXPECT_EQ(statusLineText(), QString::fromUtf8(e.status ? e.status : "stale"));
        if (e.box) {
            // ASSERT leaves only this helper, which keeps last() from being called with no box
            // there; the caller's loop goes on with the next row.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(e.box));
            EXPECT_EQ(boxes.last().style, e.style);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }

    BoxAnswers boxes;
};

} // namespace

TEST_F(Messages, CodeMessagesOnTheStatusLine)
{
    struct Case
    {
        int code;
        const char *sql;
        bool beep;
        const char *status;
    };
    // Code 0 clears the status line, while 127 and 130 leave it untouched. Codes 113, 115 and 128
    // put the SQL code into their text, and 128 keeps the spaces between the code and the full
    // stop.
    const Case cases[] = {
        {0, "0", false, ""},
        {101, "0", true, "Ástand ekki rétt"},
        {106, "0", false, "Færsla uppfærð"},
        {109, "0", true, "Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)"},
        {111, "0", true, "Færslu eytt"},
        {113, "-243", true, "Villa eyða úr log-skrá -243"},
        {115, "70000", true, "Villa eyða út matsgrunni 70000"},
        {117, "0", true, "Tókst ekki að skrifa í tengi "},
        {126, "0", true, "Raðnúmer þegar til á hæð"},
        {128, "-391", true, "Villa: -391     . Gögn ekki send"},
        {129, "0", true, "Uppruni brunabótamats ekki réttur"},
        {127, "0", false, nullptr},
        {130, "0", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        check({c.sql, c.beep, c.status, nullptr, 0}, SynaKodaskilabod, c.code);
    }
}

TEST_F(Messages, CodeMessage105ReportsTheSqlCode)
{
    // 273 and 674 open a box; the other codes write to the status line. "273.5" is not taken as
    // 273 but falls to the general text, as does an empty code.
    const Expect cases[] = {
        {"273", true, nullptr, "Ekki 'UPDATE' réttindi á töflu/svið", 16},
        {"674", true, nullptr, "Stefja finnst ekki eða ekki næganleg réttindi", 16},
        {"284", true, "Fleiri en einu gildi skilað í vali", nullptr, 0},
        {"100", true, "Fann ekki færslu", nullptr, 0},
        {"239", true, "Færsla til með sama lykil, sqlvilla: 239", nullptr, 0},
        {"", true, "Tókst ekki að uppfæra færslu, sqlvilla: ", nullptr, 0},
        {"273.5", true, "Tókst ekki að uppfæra færslu, sqlvilla: 273.5", nullptr, 0},
        {"-12345", true, "Tókst ekki að uppfæra færslu, sqlvilla: -12345", nullptr, 0},
    };
    // A record no request answered (set here, as a refused field sets it).
    korvall::noteAnsweredRequest(0);
    for (const Expect &e : cases)
        check(e, SynaKodaskilabod, 105);
}

// The code as the server wrote it, without the field's padding, and the request it
// answered, when one did.
TEST_F(Messages, CodeMessage105NamesTheRequestItAnswers)
{
    // The padding is trimmed, so "-1      " gives "-1 (beiðni 616)". A blank code leaves a single
    // space before the bracket, and request 0 leaves the bracket out.
    const struct
    {
        int request;
        Expect e;
    } cases[] = {
        {616, {"-1      ", true, "Tókst ekki að uppfæra færslu, sqlvilla: -1 (beiðni 616)", nullptr, 0}},
        {546, {"-12345  ", true, "Tókst ekki að uppfæra færslu, sqlvilla: -12345 (beiðni 546)", nullptr, 0}},
        {583, {"        ", true, "Tókst ekki að uppfæra færslu, sqlvilla: (beiðni 583)", nullptr, 0}},
        {0, {"-1      ", true, "Tókst ekki að uppfæra færslu, sqlvilla: -1", nullptr, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        korvall::noteAnsweredRequest(c.request);
        check(c.e, SynaKodaskilabod, 105);
    }
    // The request number is global and would otherwise be added to messages in later tests.
    korvall::noteAnsweredRequest(0);
}

TEST_F(Messages, FrameMessagesBySqlCode)
{
    // 69, 9999 and 555 pass in silence, and 100 writes its text without the beep that
    // SynaKodaskilabod gives. "69.5" does not count as 69 and gets the general box.
    const Expect cases[] = {
        {"69", false, nullptr, nullptr, 0},
        {"9999", false, nullptr, nullptr, 0},
        {"555", false, nullptr, nullptr, 0},
        {"100", false, "Fann ekki færslu", nullptr, 0},
        {"273", true, nullptr, "Ekki 'UPDATE' réttindi í töflu/svið", 0},
        {"951", true, nullptr, "Notandanafn ekki rétt", 0},
        {"952", true, nullptr, "Leyniorð ekki rétt", 16},
        {"255", true, nullptr, "Ekki í transaction", 16},
        {"388", true, nullptr, "Vantar réttindi á aðgerð", 16},
        {"20001", true, "Oracle villa 20001", nullptr, 0},
        {"-1234567", true, nullptr, "sqlvilla -1234567", 16},
        {"69.5", true, nullptr, "sqlvilla 69.5", 16},
    };
    for (const Expect &e : cases)
        check(e, SynaSqlskilabod, 105);
    // With SQL code 0 the routine's argument picks the text. Argument 104 silences even 273, which
    // beeps and opens a box under 105.
    check({"0", false, nullptr, "Færsla uppfærð", 0}, SynaSqlskilabod, 106);
    check({"0", true, nullptr, "Ekki fleiri færslur", 0}, SynaSqlskilabod, 107);
    check({"273", false, nullptr, nullptr, 0}, SynaSqlskilabod, 104);
}

TEST(InformixText, TurnsErrorNumbersIntoText)
{
    // The user number appears in the text for -329, so it needs a known value here.
    gNotandanr = 212;
    // Spaces around " -674 " do not stop the match. Numbers without a text of their own are shown
    // as given, and an empty one leaves the general text with its trailing space.
    const std::pair<const char *, const char *> cases[] = {
        {"-206", "Tafla finnst ekki í gagnagrunn"},
        {"243", "Færsla þegar læst af öðrum"},
        {"-329", "Vantar lesréttindi í gagnagrunn fyrir notanda, 212"},
        {"100", "Fann ekki færslu"},
        {" -674 ", "Gagnagrunnsfall ekki til, eða notandi hefur ekki réttindi til að nota það"},
        {"12.5", "Informix villa 12.5"},
        {"-999", "Informix villa -999"},
        {"", "Informix villa "},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(FaInformixTexta(QString::fromUtf8(number)), QString::fromUtf8(text)) << number;
    gNotandanr = 105;
}

TEST(RunTimeErrorBox, ShowsThePlainBoxWithNumberAndDescription)
{
    BoxAnswers boxes;
    SynaVillu(53, QStringLiteral("Skrá fannst ekki"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, -1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Villa: 53 Skrá fannst ekki"));
    EXPECT_EQ(boxes.last().captions.size(), 1);
}

class SqlRollback : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
    BoxAnswers boxes;
};

TEST_F(SqlRollback, Code1801RollsBackAnOpenTransactionAndEnds)
{
    const QString text = QStringLiteral(
        "Transaction villa, reynt að velja annan grunn meðan transaction er í gangi. Keyrslu verður hætt!");
    // The 1801 answer arrives while gFaerslaOpin is -1, so request 503 goes out with an empty
    // payload, the flag returns to 0, and the box and the end follow.
    server.on(109).sql(1801);
    server.on(503);
    gFaerslaOpin = -1;
    EXPECT_THROW(SendaBeidni(109, QStringLiteral("0"), 0), ProgramEnded);
    EXPECT_EQ(server.requestLines(), (QStringList{"109\t0\t0", "503\t0\t"}));
    EXPECT_EQ(gFaerslaOpin, 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, text);
    EXPECT_EQ(boxes.last().style, 16);

    // Outside a transaction: no rollback, the box, the end.
    server.clearLog();
    // gFaerslaOpin is still 0 from the first round and the 1801 rule still stands, so 109 is the
    // only request.
    EXPECT_THROW(SendaBeidni(109, QStringLiteral("1"), 0), ProgramEnded);
    EXPECT_EQ(server.requestCodes(), QList<int>{109});
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(SqlRollback, ARollbackRefusedWith1801IsNotRepeated)
{
    // The rollback fails with the very code that triggers a rollback. Exactly one 503 in the log
    // shows that its failure does not start another.
    server.on(502).sql(1801);
    server.on(503).sql(1801);
    gFaerslaOpin = -1;
    EXPECT_THROW(SendaBeidni(502, QString(), 0), ProgramEnded);
    EXPECT_EQ(server.requestCodes(), (QList<int>{502, 503}));
}

TEST(ErrorList, ListsLinesAndClosesOnItsButtonOrEsc)
{
    // Each way of closing gets a new window, since the first round leaves its own hidden.
    for (const bool byEsc : {false, true}) {
        frmVillulisti w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Villur"));
        w.lstVillur()->addItems({QStringLiteral("Vantar eiganda"), QStringLiteral("Vantar mat")});
        w.setWindowTitle(QStringLiteral("Villur á L123456"));
        w.show();
        ASSERT_TRUE(w.isVisible());
        // Run after the list is filled and the window shown, so the check sees the layout with its
        // real contents.
        korvall::test::expectNothingCut(&w);
        auto *button = w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QStringLiteral("Til baka"));
        EXPECT_EQ(w.findChild<QListWidget *>(QStringLiteral("lstVillur"))->count(), 2);
        if (byEsc)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
}
