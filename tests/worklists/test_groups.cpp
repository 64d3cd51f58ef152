// The processing-group routines against the fake server: pending actions (721, 722,
// 723), the group log's checks (720, 784), the marks on the move window's lists, the
// linked parcels (740, 741), and the box after a refused request.
#include "boxes.h"
#include "clslisti.h"
#include "faerslur.h"
#include "frmhopur.h"
#include "groupcheck.h"
#include "keyeditems.h"
#include "linkedparcels.h"
#include "linkfixture.h"
#include "pendingactions.h"
#include "sharedstate.h"
#include "statusline.h"
#include "textprinters.h"

#include <QTreeWidget>
#include <memory>

namespace {

// Runs the pending-action, group-log and linked-parcel routines against a fake server that answers
// by request code, and checks what each test names: the request lines sent, the boxes shown, the
// return value and the collections or list marks left behind. The fixture supplies the state those
// routines share, namely an open link, the user's number, the current case number and queued
// answers to boxes. The tables below follow one pattern: set the server's rule, queue an answer if
// a question is due, call the routine, then compare. Server rules and logged requests stay until
// cleared, so a loop that reuses a request code clears its rules before each case.
class GroupTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The routines compare holders with this number: a 740 row naming 2001 is the user's own
        // parcel, and one naming 3002 is another user's.
        gNotandanr = 2001;
        // The case number ends up in payloads: 77 is the last field of the 784 requests and of the
        // 741 request whose case belongs to the parcel.
        korvall::test::setShared(gMalsnr, 77);
        boxes = std::make_unique<korvall::test::BoxAnswers>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the box answers go first, the shared case
        // number returns to 0 so the next test does not inherit 77, and the base closes last.
        boxes.reset();
        korvall::test::setShared(gMalsnr, 0);
        LinkTest::TearDown();
    }
    QStringList requests() const { return server.requestLines(); }
    // The one box shown, or "" when none was.
    QString onlyBox() const
    {
        // An ASSERT needs a function returning void, so a surplus box is recorded with EXPECT and
        // the text of the last one is still returned. The failure message lists the texts of the
        // boxes shown.
        EXPECT_LE(boxes->count(), 1) << boxes->texts().join(QLatin1Char('/')).toStdString();
        return boxes->count() ? boxes->last().text : QString();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

// The suites add nothing to the fixture; their separate names let gtest report and filter each
// subject on its own.
class PendingActions : public GroupTest
{};
class PendingActionRefusal : public GroupTest
{};
class GroupCheck : public GroupTest
{};
class LinkedParcels : public GroupTest
{};

// A group-log row (720) from one parcel to another: parts "01" to "02", group 42,
// display forms "L" + land number; fields 8 and 9 the confirmation states ("0" =
// confirmed).
QString logRow(const QString &fra, const QString &til, int kind, const char *fraStadfest = "0",
               const char *tilStadfest = "0", const QString &mhlFra = QStringLiteral("01"),
               const QString &mhlTil = QStringLiteral("02"))
{
    // Position is what counts here: the kind is field 12 and the display forms are fields 18 and
    // 19. The join puts separators between the fields and one more closes the last, so
    // logRow("200123", "200500", 1) begins 200123;01;200500;02;jon;42; and ends with 200-1235;.
    return QStringList{fra, mhlFra, til, mhlTil, "jon", "42", "Íbúð", fraStadfest, tilStadfest, "1", "2",
                       QString::number(kind), "0101", "2001234", "2001235", "1001001", "1001002", "L" + fra,
                       "L" + til, "200-1234", "200-1235"}
               .join(QLatin1Char(';'))
        + QLatin1Char(';');
}

QStringList parcelsOf(const ListaSafn &s)
{
    // Written as key=value/display in the collection's own order, so one comparison covers content
    // and order together. A null display and an empty one both leave nothing after the slash; a
    // test that must tell them apart checks isNull itself.
    QStringList out;
    for (qsizetype i = 0; i < s.count(); ++i)
        out << s.keyAt(i) + QLatin1Char('=') + s.at(i).Gildi + QLatin1Char('/') + s.at(i).birt;
    return out;
}

// The list's opening serves both forms of the box; the closing sentence below belongs to the form
// that stops the caller, while the asking form ends in "Halda áfram?" instead.
const QString kEftir = QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:\n");
const QString kKlarid = QStringLiteral("Vinsamlegast klárið þessar aðgerðir áður en lengra er haldið.");

// ---- Pending actions ------------------------------------------------------------

TEST_F(PendingActions, TheErrorCheckOnATableOfReplies)
{
    struct Case
    {
        const char *name;
        int result;
        QStringList lines;
        // When false, the two confirmation actions are kept out of the list, so a parcel with
        // nothing but "Staðfesta" pending gives false and no box. When true they are listed like
        // other actions.
        bool confirmations;
        // Chooses between telling and asking: true ends the list with the request to finish the
        // actions, false ends it with a question whose answer decides the result.
        bool stop;
        int answer;      // to a question, 0 none
        // True means the caller must not go on. Answering No (7) gives true and Yes (6) gives
        // false; a list that is told without a question gives true.
        bool expected;
        QString box;     // "" = none
        int style;
    };
    const QString title = QStringLiteral("Aðgerðir á landeign200123");
    // A part of "*" stands for the whole parcel and prints the name alone, while
    // "Matshlutauppgjör;3;" prints "Matshlutauppgjör fyrir mhl 3". With confirmations left out, a
    // commissioner row starts the text afresh: of A, the commissioner row and B, the A disappears
    // and B follows the new opening. That form ends in a question even when stop is true. Results
    // 0 and 1 are both read as lists, result 5 is not, and "&&&" ends the reading, so the B after
    // it is not shown.
    const Case cases[] = {
        {"only Staðfesta", 0, {"Staðfesta;*;"}, false, true, 0, false, "", 0},
        {"a whole parcel and a part", 0, {"Landupplýsingadeild;*;", "Staðfesta;*;", "Matshlutauppgjör;3;"}, false,
         true, 0, true, kEftir + "Landupplýsingadeild\nMatshlutauppgjör fyrir mhl 3\n" + kKlarid, 48},
        {"to the commissioner mid-list, No", 0, {"A;*;", "Staðfesta hjá Sýslum;*;", "B;2;"}, false, true, 7, true,
         "Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\nB fyrir mhl 2\nHalda áfram?", 4},
        {"to the commissioner, Yes", 0, {"Staðfesta hjá Sýslum;*;"}, false, true, 6, false,
         "Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\nHalda áfram?", 4},
        {"confirmations included", 0, {"Staðfesta;*;", "Staðfesta hjá Sýslum;*;"}, true, true, 0, true,
         kEftir + "Staðfesta\nStaðfesta hjá Sýslum\n" + kKlarid, 48},
        {"asked, not stopped", 0, {"A;4;"}, false, false, 7, true, kEftir + "A fyrir mhl 4\nHalda áfram?", 4},
        {"result 1 lists too", 1, {"A;*;"}, false, true, 0, true, kEftir + "A\n" + kKlarid, 48},
        {"the end marker after the first line", 0, {"A;*;", "&&&", "B;*;"}, false, true, 0, true,
         kEftir + "A\n" + kKlarid, 48},
        {"a failed request", 5, {"A;*;"}, false, true, 0, false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the rule and the log must start empty: the same 721 key gets a new reply in each
        // case, and the comparison below expects exactly one request line.
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(721, "200123;").result(c.result).reply(c.lines);
        // An answer is queued just for the cases that ask. The numbers are the message box's
        // button codes: 6 Yes, 7 No, and in later tables 1 OK, 2 Cancel.
        if (c.answer)
            boxes->answer(c.answer);
        EXPECT_EQ(AthugaAdgerdir(QStringLiteral("200123"), c.confirmations, c.stop), c.expected);
        EXPECT_EQ(requests(), QStringList{"721\t0\t200123;"});
        EXPECT_EQ(onlyBox(), c.box);
        if (boxes->count()) {
            EXPECT_EQ(boxes->last().style, c.style);
            EXPECT_EQ(boxes->last().title, title);
        }
    }
}

TEST_F(PendingActions, OneNamedActionWithAndWithoutTheWarning)
{
    struct Case
    {
        const char *name;
        int result;
        QStringList lines;
        bool warn;
        bool expected;
        QString box;
    };
    const QString sysl = QStringLiteral("Staðfesta hjá Sýslum");
    // The name is matched exactly and with case, so "staðfesta hjá sýslum" does not count, and
    // other actions stay out of the box: of the three rows in the first case two are listed.
    // Unlike the error check above, result 1 is not read as a list here. The warning flag changes
    // the box but not the return value.
    const Case cases[] = {
        {"found, warned", 0, {"Staðfesta;*;", "Staðfesta hjá Sýslum;*;", "Staðfesta hjá Sýslum;5;"}, true, true,
         kEftir + "Staðfesta hjá Sýslum\nStaðfesta hjá Sýslum fyrir mhl 5\n" + kKlarid},
        {"found, not warned", 0, {"Staðfesta hjá Sýslum;*;"}, false, true, ""},
        {"another name only", 0, {"Staðfesta;*;", "staðfesta hjá sýslum;*;"}, true, false, ""},
        {"result 1 is no list here", 1, {"Staðfesta hjá Sýslum;*;"}, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        // The delivery window passes the bare land number.
        server.on(721, "200123").result(c.result).reply(c.lines);
        EXPECT_EQ(EruAdgerdirEftir(QStringLiteral("200123"), AdgerdaLandnr::Bert, sysl, c.warn), c.expected);
        // The payload has no separator after the number, whereas AthugaAdgerdir sends "200123;"
        // for the same request code. The two forms must not be merged.
        EXPECT_EQ(requests(), QStringList{"721\t0\t200123"});
        EXPECT_EQ(onlyBox(), c.box);
        if (boxes->count()) {
            EXPECT_EQ(boxes->last().style, 48);
            EXPECT_EQ(boxes->last().title, QStringLiteral("Aðgerðir á landeignanúmer 200123"));
        }
    }
}

TEST_F(PendingActions, RegisteringAndRemovingSendTheKeyAndTheName)
{
    server.on(722).prefix().result(0);
    server.on(723).prefix().result(0);
    // With one argument the key names the whole parcel and its part becomes "*"; with two it
    // carries the given part. The action's name follows as the last field, which gives
    // 200123;*;Staðfesta; and 200123;3;Matshlutauppgjör;.
    EXPECT_TRUE(SkraAdgerd(adgerdarlykill(QStringLiteral("200123")), QStringLiteral("Staðfesta")));
    EXPECT_TRUE(FjarlaegjaAdgerd(adgerdarlykill(QStringLiteral("200123"), QStringLiteral("3")), QStringLiteral("Matshlutauppgjör")));
    EXPECT_EQ(requests(), (QStringList{"722\t0\t200123;*;Staðfesta;", "723\t0\t200123;3;Matshlutauppgjör;"}));
    EXPECT_EQ(boxes->count(), 0);
}

// The box after a refusal tells this request's failure: the link's text only when this
// request broke the link; an answered refusal is named by its own result, not by the
// link's text left from an earlier failure.
TEST_F(PendingActionRefusal, TheBoxTellsThisRequestsFailure)
{
    struct Routine
    {
        const char *name;
        int code;
        std::function<bool()> call; // true when the routine reported success
    };
    const Routine routines[] = {
        {"SkraAdgerd", 722, [] { return SkraAdgerd(adgerdarlykill(QStringLiteral("200123")), QStringLiteral("Staðfesta")); }},
        {"FjarlaegjaAdgerd", 723,
         [] { return FjarlaegjaAdgerd(adgerdarlykill(QStringLiteral("200123")), QStringLiteral("Staðfesta")); }},
        {"BaetaIHop", 784,
         [] {
             // This routine returns the group number, with 0 for failure, so it is compared with 0
             // to fit the table's success flag.
             return BaetaIHop(QStringLiteral("200123"), QStringLiteral("200800"), QStringLiteral("2001"),
                              QStringLiteral(" "), 0)
                 != 0;
         }},
        {"TengjaVidMal", 741,
         [] { return TengjaVidMal(QStringLiteral("200123"), QStringLiteral("200555"), QStringLiteral("2001")); }},
    };
    for (const Routine &r : routines) {
        SCOPED_TRACE(r.name);
        korvall::test::endUserAction(); // each call is an action of its own
        // An earlier failure leaves its text in the link library.
        Svarstada st;
        // A handle no link has (links are numbered from 1 up: 99 is one once enough
        // links were opened before).
        ASSERT_EQ(beidniQz(-1, 1, "", 0, 0, st), 0);
        // From here the request itself is answered, with result 5 and no broken link. A routine
        // that took the stale text from the failed call above would show that text instead of, for
        // instance, "Beiðni 722 tókst ekki (svar 5)".
        server.clearRules();
        server.on(r.code).prefix().result(5);
        boxes->clear();
        EXPECT_FALSE(r.call());
        const QString named = QStringLiteral("Beiðni %1 tókst ekki (svar 5)").arg(r.code);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, named);
        EXPECT_EQ(boxes->last().style, 16);
        // The shared error text must be replaced too, so that a later reader finds this failure
        // and not the earlier one.
        EXPECT_EQ(gVilluBod, named);
    }

    // This request broke the link: the link's own text.
    korvall::test::endUserAction();
    server.clearRules();
    // The rule carries two separate signs of failure: SQL code 239, which comes out in the box,
    // and the link's words, which come out on the status line.
    server.on(722).prefix().linkFail(QStringLiteral("Þjónninn lokaði sambandinu")).sql(239);
    boxes->clear();
    EXPECT_FALSE(SkraAdgerd(adgerdarlykill(QStringLiteral("200123")), QStringLiteral("Staðfesta")));
    // The frame's box told the refusal first: the link's own words stand on the status
    // line in place of a second box.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("sqlvilla 239"));
    EXPECT_EQ(boxes->last().style, 16);
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Þjónninn lokaði sambandinu"));
}

// A land number that holds a separator or a line end is one field the routines refuse
// whole: nothing is sent (the number could not shift into the fields after it), the one
// box names the field, and the routine takes its failure road.
TEST_F(PendingActionRefusal, ALandNumberWithASeparatorSendsNothing)
{
    struct Routine
    {
        const char *name;
        std::function<bool(const QString &landnr)> call; // true when it reported success
    };
    // Routines that also fill a collection or a flag get locals that are thrown away, since the
    // return value, the box and the silence on the link are what is compared. BaetaIHop is again
    // turned from a group number into a success flag.
    const Routine routines[] = {
        {"SkraAdgerd", [](const QString &l) { return SkraAdgerd(adgerdarlykill(l), QStringLiteral("Staðfesta")); }},
        {"FjarlaegjaAdgerd",
         [](const QString &l) { return FjarlaegjaAdgerd(adgerdarlykill(l, QStringLiteral("3")), QStringLiteral("Staðfesta")); }},
        {"AthugaAdgerdir", [](const QString &l) { return AthugaAdgerdir(l, false, true); }},
        {"EruAdgerdirEftir",
         [](const QString &l) { return EruAdgerdirEftir(l, AdgerdaLandnr::Bert, QStringLiteral("Staðfesta"), true); }},
        {"AthugaHop",
         [](const QString &l) {
             int takaInn = 0;
             ListaSafn members;
             return AthugaHop(l, 1, true, takaInn, members);
         }},
        {"AthugaHopHaettVid",
         [](const QString &l) {
             ListaSafn members;
             return AthugaHopHaettVid(l, members, true);
         }},
        {"ErNyLandeignIHopnum", [](const QString &l) { return ErNyLandeignIHopnum(l); }},
        {"BirtaHopvinnslu", [](const QString &l) { return BirtaHopvinnslu(l, 1, false, 0); }},
        {"AthugaTengdarLandeignir",
         [](const QString &l) {
             ListaSafn linked;
             return AthugaTengdarLandeignir(l, linked, 1);
         }},
        {"TengjaVidMal", [](const QString &l) { return TengjaVidMal(l, QStringLiteral("200555"), QStringLiteral("2001")); }},
        {"BaetaIHop",
         [](const QString &l) {
             return BaetaIHop(l, QStringLiteral("200800"), QStringLiteral("2001"), QStringLiteral(" "), 0) != 0;
         }},
    };
    // Every request answered as though the parcel had all it is asked about.
    for (int code : {720, 721, 740})
        server.on(code).prefix().result(code == 720 ? 69 : 0).reply({"200123;01;200500;02;2001;42;;1;1;;;5;;;;;;"});
    // These requests would succeed, and 784 would hand back group 42. A false result from the
    // routines that send them therefore comes from the refused land number and not from the
    // server's answer.
    for (int code : {722, 723, 741, 784})
        server.on(code).prefix().result(0).reply({"42"});
    for (const Routine &r : routines) {
        // The characters are tried one at a time: the field separator, both line-end characters
        // and the null character, which ends a string for readers of C strings.
        for (const QChar bad : {QChar(u';'), QChar(u'\r'), QChar(u'\n'), QChar(u'\0')}) {
            // With the separator this gives "200;123", which, if sent, would read as parcel 200
            // with 123 pushed into the next field.
            const QString landnr = QStringLiteral("200") + bad + QStringLiteral("123");
            SCOPED_TRACE(std::string(r.name) + " with U+" + std::to_string(bad.unicode()));
            korvall::test::endUserAction(); // each call is an action of its own
            server.clearLog();
            boxes->clear();
            EXPECT_FALSE(r.call(landnr));
            EXPECT_TRUE(requests().isEmpty()) << requests().join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(boxes->count(), 1) << boxes->texts().join(QLatin1Char('/')).toStdString();
            // The expected wording is taken from the payload class itself, so the test checks that
            // its refusal is what reaches the user without repeating the sentence.
            EXPECT_EQ(boxes->last().text, korvall::Payload().key(landnr).refusalMessage());
            // A field refused before sending is shown with style 48, unlike the 16 of a request
            // the server refused.
            EXPECT_EQ(boxes->last().style, 48);
        }
    }
}

// ---- Group log checks ---------------------------------------------------------------

// The parcel 200123's group: a move to 200500 and a link back (200500 named twice), a
// row of the parcel alone, and a new parcel 200700 made from 200600, which is not yet
// confirmed.
const QStringList kLog = {logRow("200123", "200500", 1), logRow("200500", "200123", 3),
                          logRow("200123", "200123", 4), logRow("200600", "200700", 5, "1", "0")};
// The 42 is the group number that logRow writes as field 6 of its rows; a change there must be
// made here as well.
const QString kHead = QStringLiteral("Þetta landeignanr er hluti af hópvinnslu nr :42\nÍ þessum hóp eru einnig: \n");

TEST_F(GroupCheck, MembershipOnOneLog)
{
    struct Case
    {
        const char *name;
        bool confirming;
        // This is -1 for a caller that takes parcels into the working database and 0 for one that
        // delivers them. It picks the closing sentence and also decides whether the members
        // survive the call.
        int takeIn;        // the take flag's entry value
        QStringList held;  // land numbers in the collection on entry
        int answer;        // 0 none
        // When asking, OK gives false and Cancel gives true. When confirming, true is returned
        // whether or not others are still unconfirmed, so the caller must read the flag to tell
        // the two apart.
        bool expected;
        // The flag comes back as -1 when confirming and no other member is outstanding, and as 0
        // in the remaining cases, even where it went in as -1.
        int takeOut;
        QString box;       // "" none
        int style;
        QStringList members; // "" = released
    };
    // Worked from kLog: the asked parcel 200123 is left out, 200500 is named by two rows but
    // listed once, and the rest follow in the order the log first names them.
    const QString ask = kHead + "L200500\nL200600\nL200700\n";
    const QString notAll = QStringLiteral("\nATH staðfesting verður ekki að fullu kláruð fyrr en öll landeignanúmer í\n"
                                          "hópnum hafa verið staðfest.");
    const QStringList all = {"K200500=200500/L200500", "K200600=200600/L200600", "K200700=200700/L200700"};
    // In kLog only 200600 has state "1", so it alone lacks the confirmed note and holds the group
    // back. If it is already in the collection on entry it is neither listed nor counted as
    // outstanding, so the group is confirmed together and the flag becomes -1. It then stays
    // first, with its empty display form, and the others are added after it. A flag of 0 on entry
    // releases the members unless it was raised to -1.
    const Case cases[] = {
        {"before a take, OK", false, -1, {}, 1, false, 0,
         ask + "\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.", 1, all},
        {"before a take, Cancel", false, -1, {}, 2, true, 0,
         ask + "\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.", 1, all},
        {"before a delivery, OK", false, 0, {}, 1, false, 0,
         ask + "\nATH að öll landeignanúmer í hópnum verða afhent.", 1, {""}},
        {"confirming, one unconfirmed, delivery caller", true, 0, {}, 0, true, 0,
         kHead + "L200500 (búið að staðfesta)\nL200600\nL200700 (búið að staðfesta)\n" + notAll, 0, {""}},
        {"confirming, one unconfirmed, take caller", true, -1, {}, 0, true, 0,
         kHead + "L200500 (búið að staðfesta)\nL200600\nL200700 (búið að staðfesta)\n" + notAll, 0, all},
        {"confirming, the unconfirmed one held on entry", true, 0, {"200600"}, 0, true, -1,
         kHead + "L200500 (búið að staðfesta)\nL200700 (búið að staðfesta)\n"
             + "\nATH að öll landeignanúmer í hópnum verða nú staðfest saman.",
         0, {"K200600=200600/", "K200500=200500/L200500", "K200700=200700/L200700"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(720, "200123;1;").result(69).reply(kLog);
        ListaSafn members;
        for (const QString &l : c.held)
            members.addParcel(l);
        // The routine writes its answer back through this argument, so it needs a variable of its
        // own and not the constant table entry.
        int takeIn = c.takeIn;
        if (c.answer)
            boxes->answer(c.answer);
        EXPECT_EQ(AthugaHop(QStringLiteral("200123"), 1, c.confirming, takeIn, members), c.expected);
        EXPECT_EQ(requests(), QStringList{"720\t0\t200123;1;"});
        EXPECT_EQ(takeIn, c.takeOut);
        EXPECT_EQ(onlyBox(), c.box);
        if (boxes->count()) {
            EXPECT_EQ(boxes->last().style, c.style);
            EXPECT_EQ(boxes->last().title, QStringLiteral("Hópvinnsla"));
        }
        // A released collection differs from an empty one, so the table marks it with a list
        // holding one empty string. An empty list would mean set but without parcels.
        if (c.members == QStringList{""})
            EXPECT_FALSE(members.isSet());
        else
            EXPECT_EQ(parcelsOf(members), c.members);
    }
}

TEST_F(GroupCheck, MembershipWithoutOtherMembersOrOutsideAnyGroup)
{
    // Rows of the parcel alone: asked all the same, or confirmed without a message.
    server.on(720, "200123;1;").result(69).reply({logRow("200123", "200123", 1)});
    // The same collection serves both calls, and neither can add to it, because the log names no
    // parcel but the asked one.
    ListaSafn members;
    int takeIn = -1;
    boxes->answer(1);
    EXPECT_FALSE(AthugaHop(QStringLiteral("200123"), 1, false, takeIn, members));
    // The head is followed directly by the closing sentence, as there are no member lines to put
    // between them.
    EXPECT_EQ(onlyBox(), kHead + "\nATH að öll landeignanúmer í hópnum verða sett í þinn vinnugrunn.");
    boxes->clear();
    takeIn = 0;
    EXPECT_TRUE(AthugaHop(QStringLiteral("200123"), 1, true, takeIn, members));
    EXPECT_EQ(boxes->count(), 0);
    // With nobody else to wait for, the confirming call raises the flag from 0 to -1 just as a
    // fully confirmed group does, but without a box.
    EXPECT_EQ(takeIn, -1);

    // In no group: result 0 leaves the members; another result releases them for a
    // delivery caller only.
    struct Case
    {
        int result;
        int takeIn;
        bool set;
    };
    for (const Case &c : {Case{0, 0, true}, Case{5, 0, false}, Case{5, -1, true}}) {
        // Both inputs are folded into one number for the trace, so the cases read as 0, 50 and 49.
        SCOPED_TRACE(c.result * 10 + c.takeIn);
        server.clearRules();
        // Log lines are sent although the result is not 69, which shows that they are not read:
        // the held collection gains none of their parcels.
        server.on(720, "200123;1;").result(c.result).reply(kLog);
        ListaSafn held;
        held.addParcel(QStringLiteral("200900"));
        int flag = c.takeIn;
        EXPECT_FALSE(AthugaHop(QStringLiteral("200123"), 1, false, flag, held));
        // The flag is cleared even when it came in as -1, so a caller cannot mistake its own entry
        // value for an answer.
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(held.isSet(), c.set);
        EXPECT_EQ(held.count(), c.set ? 1 : 0);
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GroupCheck, AbandonCheckWithAndWithoutANewParcelAndASnapshot)
{
    // Kinds 1 and 3 alone, with no row of kind 5, which is the kind that marks a new parcel.
    const QStringList noNew = {logRow("200123", "200500", 1), logRow("200600", "200123", 3)};
    const QString text = kHead + "L200500\nL200600\nL200700\n\nATH að hætt verður við allar breytingar á þessum landeignum.";
    struct Case
    {
        const char *name;
        QStringList log; // empty: not in a group
        QStringList held;
        // This is what the caller permits; the field "asked" below is whether a box really
        // appears. A group without a new parcel shows none even when asking is permitted.
        bool ask;
        int answer;
        bool expected;
        bool asked;
        QStringList members;
    };
    // True means the group stands in the way: the user cancelled, or no question was put although
    // there are other members. False means the user agreed, or no other member exists. With a new
    // parcel in the group the members are added behind what was held on entry. Without one, a
    // collection that held something is put back as it was, so 200900 stays alone, while one that
    // was empty keeps the gathered members.
    const Case cases[] = {
        {"a new parcel, Cancel", kLog, {}, true, 2, true, true, {"200500", "200600", "200700"}},
        {"a new parcel, OK", kLog, {"200900"}, true, 1, false, true, {"200900", "200500", "200600", "200700"}},
        {"a new parcel, not asked", kLog, {}, false, 0, true, false, {"200500", "200600", "200700"}},
        {"no new parcel, empty on entry", noNew, {}, true, 0, true, false, {"200500", "200600"}},
        {"no new parcel, put back", noNew, {"200900"}, true, 0, true, false, {"200900"}},
        {"the parcel alone", {logRow("200123", "200123", 5)}, {}, true, 0, false, false, {}},
        {"in no group", {}, {"200900"}, true, 0, false, false, {"200900"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        boxes->clear();
        // An empty log stands for a parcel in no group, which the server tells by result 0; result
        // 69 announces rows to read.
        if (c.log.isEmpty())
            server.on(720, "200123;1;").result(0);
        else
            server.on(720, "200123;1;").result(69).reply(c.log);
        ListaSafn members;
        for (const QString &l : c.held)
            members.addParcel(l);
        if (c.answer)
            boxes->answer(c.answer);
        EXPECT_EQ(AthugaHopHaettVid(QStringLiteral("200123"), members, c.ask), c.expected);
        EXPECT_EQ(onlyBox(), c.asked ? text : QString());
        if (c.asked) {
            EXPECT_EQ(boxes->last().style, 1);
        }
        // The values are compared in order, so parcels held on entry must come before those
        // gathered from the log.
        EXPECT_EQ(members.values(), c.members);
    }
}

TEST_F(GroupCheck, ANewParcelRowNamingAnotherParcel)
{
    struct Case
    {
        const char *name;
        int result;
        QStringList log;
        bool expected;
    };
    // A row of kind 5 counts when it names some parcel other than the asked one, on either side.
    // The row from 200600 to 200700 does not mention 200123 at all and still gives true, while a
    // row from 200123 to itself does not. Under result 0 the rows are ignored.
    const Case cases[] = {
        {"made from this parcel", 69, {logRow("200123", "200700", 5)}, true},
        {"made into this parcel from another", 69, {logRow("200600", "200123", 5)}, true},
        {"this parcel alone", 69, {logRow("200123", "200123", 5)}, false},
        {"a move only", 69, {logRow("200123", "200500", 1)}, false},
        {"after other rows", 69, {logRow("200123", "200500", 1), logRow("200600", "200700", 5)}, true},
        {"in no group", 0, {logRow("200123", "200700", 5)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(720, "200123;1;").result(c.result).reply(c.log);
        EXPECT_EQ(ErNyLandeignIHopnum(QStringLiteral("200123")), c.expected);
    }
}

TEST_F(GroupCheck, AddingANewParcelMakesOrExtendsTheGroup)
{
    server.on(784, "200123;200800;2001; ;0;77;").reply({"555;"});
    server.on(784, "200123;200801;2001; ;555;77;").reply({"555;"});
    // Group 0 asks for a new group, and the number returned has to be passed to the next call for
    // the second parcel to join it. The request lines below show this as 0 in the first payload
    // and 555 in the second, each followed by case 77.
    const int32_t group = BaetaIHop(QStringLiteral("200123"), QStringLiteral("200800"), QStringLiteral("2001"),
                                    QStringLiteral(" "), 0);
    EXPECT_EQ(group, 555);
    EXPECT_EQ(BaetaIHop(QStringLiteral("200123"), QStringLiteral("200801"), QStringLiteral("2001"),
                        QStringLiteral(" "), group),
              555);
    EXPECT_EQ(requests(), (QStringList{"784\t0\t200123;200800;2001; ;0;77;", "784\t0\t200123;200801;2001; ;555;77;"}));
    EXPECT_EQ(boxes->count(), 0);

    // The link breaks before the group number comes: no group, and the link says why.
    server.on(784, "200123;200802;2001; ;555;77;").cut(0);
    EXPECT_EQ(BaetaIHop(QStringLiteral("200123"), QStringLiteral("200802"), QStringLiteral("2001"),
                        QStringLiteral(" "), group),
              0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().style, 16);
    // A text beginning with "Beiðni" would be the message for an answered refusal, which a broken
    // link is not.
    EXPECT_FALSE(boxes->last().text.startsWith(QStringLiteral("Beiðni"))) << boxes->last().text.toStdString();
}

TEST_F(GroupCheck, MovedPartsAreMarkedInTheMoveWindowsList)
{
    // 200123's parts 01 and 03 went to 200500 as its 02 and 04; 200600's part 05 went to
    // 200500 as 06; a move to another parcel and a part not in the list are passed over.
    server.on(720, "200123;1;")
        .result(69)
        .reply({logRow("200123", "200500", 1, "0", "0", "01", "02"), logRow("200123", "200500", 1, "0", "0", "03", "04"),
                logRow("200600", "200500", 1, "0", "0", "05", "06"), logRow("200123", "200900", 1, "0", "0", "07", "02"),
                logRow("200123", "200500", 1, "0", "0", "09", "99")});
    // Three columns are needed because the mark goes into the column with index 2; the keys join
    // the receiving parcel and its part, as in K20050002.
    QTreeWidget list;
    list.setColumnCount(3);
    for (const char *mhl : {"02", "04", "06", "08"})
        korvall::addKeyedItem(&list, "K200500" + QString::fromLatin1(mhl), {QString::fromLatin1(mhl), "x", ""});
    const auto column2 = [&list] {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(2);
        return out;
    };

    // Marks the parts that came from the asked parcel, writing the source part beside the
    // receiving one: 01 to 02 puts "01" on item 02. Item 06 stays blank because its part came from
    // 200600. The move of 07 into part 02 of 200900 must not overwrite the mark on item 02, and
    // part 99 has no item to mark.
    MerkjaFluttMhlIHop(QStringLiteral("200123"), QStringLiteral("200500"), &list);
    EXPECT_EQ(column2(), (QStringList{"01", "03", "", ""}));
    EXPECT_EQ(requests(), QStringList{"720\t0\t200123;1;"});

    // The counterpart for parts that came from other parcels: item 06 is ghosted and its tag names
    // part 05 of 200600, while the parts 200123 itself moved are left untouched.
    MerkjaAdurFluttMhl(QStringLiteral("200123"), QStringLiteral("200500"), &list);
    QStringList marks;
    // Each entry is the item's tag followed by + when it is ghosted and - when it is not, so a tag
    // without ghosting, or the reverse, shows up in the comparison.
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        marks << korvall::itemTag(list.topLevelItem(i)) + (korvall::itemGhosted(list.topLevelItem(i)) ? "+" : "-");
    EXPECT_EQ(marks, (QStringList{"-", "-", "Var áður mhl 05 á landeign:200600+", "-"}));

    // Not in a group: nothing read, nothing marked.
    server.clearRules();
    server.on(720).prefix().result(0);
    MerkjaAdurFluttMhl(QStringLiteral("200600"), QStringLiteral("200500"), &list);
    EXPECT_FALSE(korvall::itemGhosted(list.topLevelItem(0)));
}

TEST_F(GroupCheck, TheKeyedCollection)
{
    // A fresh collection counts as set although it is empty. That is what lets the callers above
    // tell "no parcels" from "released".
    ListaSafn s;
    EXPECT_TRUE(s.isSet());
    EXPECT_TRUE(s.addParcel(QStringLiteral("200500"), QStringLiteral("L200500")));
    EXPECT_TRUE(s.addParcel(QStringLiteral("200100")));
    // A duplicate key is refused and leaves the first entry as it was, including its display form.
    EXPECT_FALSE(s.addParcel(QStringLiteral("200500"), QStringLiteral("other")));
    EXPECT_EQ(parcelsOf(s), (QStringList{"K200500=200500/L200500", "K200100=200100/"}));
    EXPECT_TRUE(ErISafni(QStringLiteral("K200100"), s));
    EXPECT_FALSE(ErISafni(QStringLiteral("200100K"), s));
    // Taking the first entry goes by insertion order and not by number, so 200500 leaves before
    // 200100, and the remaining key must still be found afterwards.
    EXPECT_EQ(s.takeFirst().Gildi, QStringLiteral("200500"));
    EXPECT_EQ(parcelsOf(s), QStringList{"K200100=200100/"});
    EXPECT_TRUE(s.find(QStringLiteral("K200100")));
    s.release();
    EXPECT_FALSE(s.isSet());
    EXPECT_FALSE(ErISafni(QStringLiteral("K200100"), s));
    // Adding after a release makes the collection set again and brings back none of the earlier
    // parcels.
    s.addParcel(QStringLiteral("200200"));
    EXPECT_TRUE(s.isSet());
    EXPECT_EQ(s.values(), QStringList{"200200"});
}

// Parcels added from views of a reply share their characters: each string reads as a
// string of its own, whatever comes after it, is changed or is dropped.
TEST_F(GroupCheck, ParcelsAddedFromViewsAreStringsOfTheirOwn)
{
    struct Case
    {
        const char *landnr;
        const char *shown; // nullptr: a null view
        bool added;
        const char *listed; // key=value/display
        bool shownNull;
    };
    const Case cases[] = {
        {"200500", "L200500", true, "K200500=200500/L200500", false},
        {"200100", nullptr, true, "K200100=200100/", true},
        {"200200", "", true, "K200200=200200/", false},
        {"200500", "other", false, nullptr, false}, // held: the first kept
        {"200300", "Lóð á Ægissíðu", true, "K200300=200300/Lóð á Ægissíðu", false},
    };
    ListaSafn s;
    // Views of one buffer, written over after each add as a reader's line is.
    QString line;
    QStringList expected;
    for (const Case &c : cases) {
        line = QString::fromUtf8(c.landnr) + QLatin1Char(';') + QString::fromUtf8(c.shown ? c.shown : "");
        // The length is counted in bytes, which equals the number of characters because land
        // numbers are plain digits. The display form may hold accented letters, so it is taken as
        // the rest of the line instead of by a byte count.
        const QStringView landnr = QStringView(line).left(qsizetype(qstrlen(c.landnr)));
        // A null pointer gives a null view, whereas "" gives an empty view at the end of the line
        // that is not null. The collection has to keep that difference.
        const QStringView shown = c.shown ? QStringView(line).mid(landnr.size() + 1) : QStringView();
        EXPECT_EQ(s.addParcel(landnr, shown), c.added) << c.landnr;
        line.fill(QLatin1Char('#'));
        if (!c.added)
            continue;
        expected << QString::fromUtf8(c.listed);
        // Checked on the entry just added, because the listing compared after the loop prints null
        // and empty display forms alike.
        EXPECT_EQ(s.at(s.count() - 1).birt.isNull(), c.shownNull) << c.landnr;
    }
    EXPECT_EQ(parcelsOf(s), expected);
    // A key added as a string is held for a view, and the other way.
    EXPECT_FALSE(s.addParcel(QStringLiteral("200100"), QStringLiteral("x")));
    EXPECT_TRUE(s.addParcel(QStringLiteral("200900")));
    EXPECT_FALSE(s.addParcel(QStringView(u"200900"), QStringView(u"y")));
    expected << QStringLiteral("K200900=200900/");
    // Each string ends where it ends, for a reader of its characters.
    for (const clsListi &item : s) {
        // QString promises a null character at index size() of utf16(), so this read is within
        // bounds. With shared characters it shows that a string does not run on into its
        // neighbour, and for the null display form of 200100 it reads index 0.
        EXPECT_EQ(item.key.utf16()[item.key.size()], u'\0');
        EXPECT_EQ(item.Gildi.utf16()[item.Gildi.size()], u'\0');
        EXPECT_EQ(item.birt.utf16()[item.birt.size()], u'\0');
    }

    // A copy grows apart from its source; a string changed is changed alone.
    ListaSafn copy = s;
    EXPECT_TRUE(copy.addParcel(QStringView(u"201000"), QStringView(u"L201000")));
    EXPECT_TRUE(s.addParcel(QStringView(u"202000"), QStringView(u"L202000")));
    EXPECT_EQ(parcelsOf(copy), expected + QStringList{"K201000=201000/L201000"});
    EXPECT_EQ(parcelsOf(s), expected + QStringList{"K202000=202000/L202000"});
    // From "200500", appending 99 gives 20050099 and changing the first character gives 90050099.
    // The key and display form of the same parcel and the key of the next are then read again,
    // since a write through shared characters would show there.
    QString value = s.at(0).Gildi;
    value.append(QStringLiteral("99"));
    value[0] = QLatin1Char('9');
    EXPECT_EQ(value, QStringLiteral("90050099"));
    EXPECT_EQ(s.at(0).key, QStringLiteral("K200500"));
    EXPECT_EQ(s.at(0).birt, QStringLiteral("L200500"));
    EXPECT_EQ(s.at(1).key, QStringLiteral("K200100"));

    // Taken out, removed and found again, across many parcels; strings outlive the
    // collection.
    ListaSafn many;
    // Enough parcels, 300000 to 302999, for the storage and the key lookup to have grown many
    // times before anything is removed.
    for (int i = 0; i < 3000; ++i) {
        const QString landnr = QString::number(300000 + i);
        const QString shown = QLatin1Char('L') + landnr;
        EXPECT_TRUE(many.addParcel(QStringView(landnr), QStringView(shown)));
    }
    EXPECT_FALSE(many.addParcel(QStringView(u"302999"), QStringView()));
    EXPECT_EQ(many.takeFirst().key, QStringLiteral("K300000"));
    EXPECT_TRUE(many.remove(QStringLiteral("K301500")));
    EXPECT_FALSE(many.contains(QStringLiteral("K301500")));
    EXPECT_FALSE(many.contains(QStringLiteral("K300000")));
    ASSERT_TRUE(many.find(QStringLiteral("K302999")));
    EXPECT_EQ(many.find(QStringLiteral("K302999"))->birt, QStringLiteral("L302999"));
    // Of 3000 parcels one was taken from the front and one removed from the middle. Index i now
    // holds 300001 + i up to 1498, which is 301499; 301500 is gone, so index 1499 holds 301501.
    EXPECT_EQ(many.count(), 2998);
    EXPECT_EQ(many.keyAt(1498), QStringLiteral("K301499"));
    EXPECT_EQ(many.keyAt(1499), QStringLiteral("K301501"));
    // Past the removed parcel the offset is one more: 300001 + 2000 + 1 = 302002. The copy is made
    // before the release so that it can be read once the collection has let go of its characters.
    const QString kept = many.at(2000).Gildi;
    many.release();
    EXPECT_FALSE(many.contains(QStringLiteral("K302999")));
    EXPECT_EQ(kept, QStringLiteral("302002"));
    // The same key was refused as a duplicate above; after the release it must be accepted, so the
    // lookup has to be emptied along with the entries.
    EXPECT_TRUE(many.addParcel(QStringView(u"302999"), QStringView()));
}

TEST_F(GroupCheck, KeyedListItemsAreFoundAfterTheListChanges)
{
    QTreeWidget list;
    list.setColumnCount(2);
    QTreeWidgetItem *a = korvall::addKeyedItem(&list, QStringLiteral("Ka"), {"a"}, QStringLiteral("tag a"));
    ASSERT_TRUE(a);
    EXPECT_FALSE(korvall::addKeyedItem(&list, QStringLiteral("Ka"), {"again"})) << "one item per key";
    QTreeWidgetItem *b = korvall::addKeyedItem(&list, QStringLiteral("Kb"), {"b"});
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Kb")), b);
    EXPECT_EQ(korvall::itemTag(a), QStringLiteral("tag a"));

    // Removed behind the index's back, and an item keyed by hand.
    delete list.takeTopLevelItem(0);
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Ka")), nullptr);
    auto *c = new QTreeWidgetItem(&list, QStringList{"c"});
    korvall::setItemKey(c, QStringLiteral("Kc"));
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Kc")), c);
    // Changing a key has two effects to check: the old key stops finding the item and the new one
    // finds it, even though the item never left the list.
    korvall::setItemKey(b, QStringLiteral("Kb2"));
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Kb")), nullptr);
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Kb2")), b);
    // Clearing deletes the items through Qt and not through the keyed functions, so the lookup has
    // to notice that as well.
    list.clear();
    EXPECT_EQ(korvall::findKeyedItem(&list, QStringLiteral("Kc")), nullptr);

    // A ghosted item keeps a text colour of its own (a mark of the move window).
    QTreeWidgetItem *green = korvall::addKeyedItem(&list, QStringLiteral("Kg"), {"g"});
    green->setForeground(0, QColor(0, 0xff, 0));
    korvall::setItemGhosted(green, true);
    EXPECT_TRUE(korvall::itemGhosted(green));
    EXPECT_EQ(green->foreground(0).color(), QColor(0, 0xff, 0));
}

// ---- Linked parcels -------------------------------------------------------------------

TEST_F(LinkedParcels, ListedWithTheirHolders)
{
    struct Case
    {
        const char *name;
        // Selects the payload, with "1;" after the number when releasing and the number alone when
        // taking, and also the wording of the closing sentence.
        int releasing;
        QStringList held; // in the collection on entry
        int result;       // of 740
        QStringList lines;
        int answer;       // 0 none
        // Tells that linked parcels were found, not that the user agreed: OK and Cancel both give
        // true. The caller has to look at the collection, which is filled after OK and released
        // after Cancel.
        bool expected;
        QString box;      // the list part of the text, "" = no box
        QString end;
        int style;
        QStringList linked; // "" = released
    };
    const QString take = QStringLiteral("ATH þessar landeignir verða einnig teknar í þinn vinnugrunn.");
    const QString release = QStringLiteral("ATH hætt verður við breytingar á þessum landeignum einnig.");
    // Rows numbered 0 are passed over. Fields 2 to 4 tell whether and by whom a parcel is held,
    // and the last two who took it, so when releasing, a parcel of user 2001 taken by 3002 blocks
    // the release. A blocked list is told with style 0 and releases the collection; otherwise the
    // user is asked with style 1. A parcel already in the collection adds no line and does not
    // block even when 3002 holds it, and if nothing new was found the result is false despite the
    // box.
    const Case cases[] = {
        {"a row 0 alone", 0, {}, 0, {"0;0;0;;0;;"}, 0, false, "", "", 0, {}},
        {"taking, held by another user", 0, {}, 0,
         {"200555;1;3002;Jón Jónsson   ;3002;Jón Jónsson;", "200556;0;0;;0;;"}, 0, true,
         "Lnr : 200555 (Er í vinnugrunni hjá Jón Jónsson)\nLnr : 200556\n",
         "Ekki verður hægt að taka þessar landeignir í vinnugrunn.", 0, {""}},
        {"releasing, own parcel another user took", 1, {}, 0, {"200555;1;2001;Ég;3002;Jón Jónsson;"}, 0, true,
         "Lnr : 200555 (Var tekin í vinnugrunn af Jón Jónsson)\n",
         "Ekki verður hægt að eyða þessum landeignum úr vinnugrunni.", 0, {""}},
        {"releasing, own parcel the user took, OK", 1, {}, 0, {"200555;1;2001;Ég;2001;Ég;"}, 1, true,
         "Lnr : 200555 (Er í þínum vinnugrunni)\n", release, 1, {"200555"}},
        {"taking, free, OK", 0, {}, 0, {"0;0;0;;0;;", "200555;0;0;;0;;"}, 1, true, "Lnr : 200555\n", take, 1,
         {"200555"}},
        {"taking, free, Cancel", 0, {}, 0, {"200555;0;0;;0;;"}, 2, true, "Lnr : 200555\n", take, 1, {""}},
        {"all held on entry, OK", 0, {"200555"}, 0, {"200555;1;3002;Jón;3002;Jón;"}, 1, false, "\n", take, 1,
         {"200555"}},
        {"the request failed", 0, {}, 5, {"200555;0;0;;0;;"}, 0, false, "", "", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        const QString payload = c.releasing ? QStringLiteral("200123;1;") : QStringLiteral("200123;");
        server.on(740, payload).result(c.result).reply(c.lines);
        ListaSafn linked;
        for (const QString &l : c.held)
            linked.addParcel(l);
        if (c.answer)
            boxes->answer(c.answer);
        EXPECT_EQ(AthugaTengdarLandeignir(QStringLiteral("200123"), linked, c.releasing), c.expected);
        EXPECT_EQ(requests(), QStringList{"740\t0\t" + payload});
        // Two kinds of "nothing" are kept apart in the table: an empty string means no box at all,
        // and a lone line end means a box whose list is empty.
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0);
        } else {
            // A list already held on entry adds nothing between the head and the end.
            const QString list = c.box == QLatin1String("\n") ? QString() : c.box;
            EXPECT_EQ(onlyBox(), QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \n")
                                     + list + "\n" + c.end);
            EXPECT_EQ(boxes->last().style, c.style);
            EXPECT_EQ(boxes->last().title, QStringLiteral("Landeignir tengdar 200123"));
        }
        if (c.linked == QStringList{""}) {
            EXPECT_FALSE(linked.isSet());
        } else {
            EXPECT_EQ(linked.values(), c.linked);
            // The K prefix is checked on parcels held on entry and on those the routine added
            // itself, since later lookups go by that key.
            for (const clsListi &item : linked)
                EXPECT_EQ(item.key, "K" + item.Gildi);
        }
    }
}

// The parcel's own case, read for it; another parcel's current case is never the one a
// linked parcel is tied into (none then).
TEST_F(LinkedParcels, TiedIntoTheCurrentCase)
{
    server.on(741).prefix().result(0);
    // Case 77 first belongs to the parcel the link starts from, so its number is sent; below, the
    // same case is given to 320100 and the last field of the payload becomes 0, while the request
    // still goes out and succeeds.
    korvall::test::setCase(77, QStringLiteral("200123"));
    EXPECT_TRUE(TengjaVidMal(QStringLiteral("200123"), QStringLiteral("200555"), QStringLiteral("2001")));
    korvall::test::setCase(77, QStringLiteral("320100"));
    EXPECT_TRUE(TengjaVidMal(QStringLiteral("200123"), QStringLiteral("200555"), QStringLiteral("2001")));
    EXPECT_EQ(requests(), (QStringList{"741\t0\t200123;200555;2001;77;", "741\t0\t200123;200555;2001;0;"}));
    EXPECT_EQ(boxes->count(), 0);
}

} // namespace
