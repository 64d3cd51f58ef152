// Taking the hub's parcel into the working database, against the fake server: who
// holds it, its state record, its linked parcels and the takes, asserted on the
// requests sent and the boxes shown.
#include "atburdur.h"
#include "boxes.h"
#include "faerslur.h"
#include "groupcheck.h"
#include "hubrelease.h"
#include "hubtake.h"
#include "linkedparcels.h"
#include "linkfixture.h"
#include "notandarettindi.h"
#include "pendingactions.h"
#include "sharedstate.h"
#include "statusline.h"
#include "textprinters.h"
#include "valinlandeign.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QCoreApplication>
#include <QWidget>
#include <QRegularExpression>

using korvall::worklists::TakaIVinnugrunn;
using korvall::worklists::TokuKrokar;
using korvall::worklists::TokuNidurstada;
using korvall::worklists::TokuUtkoma;

namespace {

// The expected request lines below spell this number out as 123456, so a change here must be
// carried into each of them.
const QString kTakeLand = QStringLiteral("123456");

// Runs the take as user 321 with no rights, no case and the link marked as on the register
// (gGagnagrunnur 0). Tests add server rules and queued box answers, call TakaIVinnugrunn, then
// compare sent(), the boxes, the returned result and the shared globals.
class HubTake : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // This number is part of the 114, 107 and 116 payloads. A 520 reply that starts with it
        // means the user already holds the parcel.
        gNotandanr = 321;
        korvall::test::setShared(gMalsnr, 0);
        korvall::test::setShared(gGagnagrunnur, 0);
        gMaBreytaGognum = 0;
        gZuzeraduraui = 0;
        korvall::test::setShared(gLandnr, kTakeLand);
        Notandarettindi = UserRights();
        // Copied before the doors below are replaced, so that TearDown can put the earlier ones
        // back.
        saved = korvall::worklists::doors();
        auto &d = korvall::worklists::doors();
        // The doors lead to the real global functions, so what those functions send lands in the
        // server's log and can be asserted along with the take's own requests.
        d.AthugaTengdarLandeignir = [](const QString &p, ListaSafn &l, int r) {
            return ::AthugaTengdarLandeignir(p, l, r);
        };
        d.TengjaVidMal = [](const QString &a, const QString &b, const QString &u) { return ::TengjaVidMal(a, b, u); };
        d.SkraAdgerd = [](const korvall::Payload &k, const QString &a) { return ::SkraAdgerd(k, a); };
        d.FjarlaegjaAdgerd = [](const korvall::Payload &k, const QString &a) { return ::FjarlaegjaAdgerd(k, a); };
        // In no group: the membership test answers 0.
        d.BirtaHopvinnslu = [](const QString &, int, bool, int) { return false; };
        // Answers each request that has no rule of its own. A right asked with 114 is therefore
        // refused until a test gives that exact payload result 1.
        server.setDefault("0", "0");
        server.on(291).reply({"Anna Jónsdóttir"});
        // The log is emptied last, so that requests sent while the link was opened do not count in
        // sent().
        server.clearLog();
    }
    void TearDown() override
    {
        // The doors and the globals are shared by the whole program, so values left behind here
        // would reach the tests that run afterwards.
        korvall::worklists::doors() = saved;
        korvall::test::setShared(gLandnr, QString());
        korvall::test::setShared(gMalsnr, 0);
        korvall::test::setShared(gGagnagrunnur, 0);
        gMaBreytaGognum = 0;
        gZuzeraduraui = 0;
        Notandarettindi = UserRights();
        LinkTest::TearDown();
    }

    // 520's line for a parcel held by user.
    void heldBy(int user) { server.on(520).reply({QString::number(user) + ";x;V;0;0;"}); }
    // The requests sent, without the user-name lookups.
    QStringList sent() const
    {
        QStringList out;
        // The tab is part of the prefix, so the comparison is with the whole request number and
        // not with its first digits.
        for (const QString &l : server.requestLines())
            if (!l.startsWith(QLatin1String("291\t")))
                out << l;
        return out;
    }

    korvall::test::BoxAnswers boxes;
    // Holds the doors between SetUp and TearDown.
    korvall::worklists::WorklistsDoors saved;
};

// A log line is the request number, a second field and the payload, parted by tabs; the payload
// ends each of its fields with a semicolon. This one asks whether user 321 may view another's
// working data on the parcel.
const QString k114View = QStringLiteral("114\t0\t321;KORVALL;SKODA_VINNUGRUNN;L;123456;");
// Asked when the run ends without a take of a parcel that is with someone else; its answer decides
// whether sending on is offered.
const QString k114Send = QStringLiteral("114\t0\t321;KORVALL;SENDA_NOTENDA;L;123456;");
const QString k520 = QStringLiteral("520\t1\t123456;");
const QString k311 = QStringLiteral("311\t1\t123456;");
const QString kTake740 = QStringLiteral("740\t0\t123456;");
// The take itself. Its presence or absence in the log is what the tests use to tell whether a
// parcel was taken.
const QString k107 = QStringLiteral("107\t0\t321;123456;");
const QString k118 = QStringLiteral("118\t1\t123456;");
// The pending actions of the hub's own parcel after its take, for a user without
// the land-information right.
const QStringList kActions = {QStringLiteral("723\t0\t123456;*;Staðfesta hjá Sýslum;"),
                              QStringLiteral("723\t0\t123456;*;Landupplýsingadeild;"),
                              QStringLiteral("722\t0\t123456;*;Staðfesta;")};

// A parcel the user already holds goes through the full take again, without a question: rights,
// holder, state record, linked parcels, take, actions and last the land book.
TEST_F(HubTake, OwnParcelIsTakenAgainWithItsActionsAndCaseNumber)
{
    heldBy(321);
    // The fifth field, 0, says the parcel is not at land information. The seventh, 55, is the case
    // number that must end up in gMalsnr.
    server.on(311).reply({"V;x;x;x;0;x;55;"});
    QStringList reloads;
    // The three callbacks are, in order: called when viewing starts, called with the land number
    // after a take, and asked for a case number. An empty one may be passed, as here for the first
    // and third.
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand, {{}, [&](const QString &l) { reloads << l; }, {}});
    // The whole list is compared, so order counts: the actions change after 107 has succeeded, and
    // 118 comes last.
    EXPECT_EQ(sent(), QStringList({k114View, k520, k311, kTake740, k107}) + kActions + QStringList{k118});
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('/').toStdString();
    EXPECT_EQ(r.utkoma, TokuUtkoma::Vinnuhamur);
    EXPECT_EQ(r.teknar, QStringList{kTakeLand});
    EXPECT_EQ(reloads, QStringList{kTakeLand});
    EXPECT_TRUE(r.othinglyst); // 118 answered 0
    EXPECT_FALSE(r.bjodaSendingu);
    EXPECT_EQ(gMalsnr, 55);
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(gMaBreytaGognum, 1);
}

// The parcel is the user's own in each case, so the outcome rests on 311's reply and the
// land-information right. State T stops the take even with the right; -1 in the fifth field stops
// it only without the right.
TEST_F(HubTake, TheStateRecordDecides)
{
    struct Case
    {
        const char *name;
        QString line;
        bool landInfoRight;
        QString box; // "" none
        int style;
        bool taken;
    };
    const Case cases[] = {
        {"delivered to the commissioner", "T;x;x;x;0;x;55;", true, "Lóð hefur verið afhent sýslumanni", 0, false},
        {"at land information, without the right", "V;x;x;x;-1;x;55;", false,
         "Lóðin er hjá landupplýsingadeild!  Þú getur ekki tekið lóðina til þín.", 48, false},
        {"at land information, with the right", "V;x;x;x;-1;x;55;", true, "", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rules from the case before would otherwise still answer. Clearing them drops the default
        // too, so it is set again.
        server.clearRules();
        server.setDefault("0", "0");
        server.clearLog();
        heldBy(321);
        server.on(311).reply({c.line});
        // These rights are held as -1 for yes and 0 for no.
        Notandarettindi.LANDUPPLYSINGAR = c.landInfoRight ? -1 : 0;
        // The boxes are not cleared between cases, so each case counts from where the last one
        // ended.
        const int before = boxes.count();
        const TokuNidurstada r = TakaIVinnugrunn(kTakeLand);
        EXPECT_EQ(sent().contains(k107), c.taken);
        EXPECT_EQ(r.utkoma == TokuUtkoma::Vinnuhamur, c.taken);
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), before);
        } else {
            ASSERT_EQ(boxes.count(), before + 1);
            EXPECT_EQ(boxes.last().text, c.box);
            EXPECT_EQ(boxes.last().style, c.style);
        }
        if (c.taken) { // with the right, the land-information action is left alone
            EXPECT_FALSE(sent().contains(kActions.at(1)));
        }
    }
}

// User 400 holds the parcel, so nothing is taken whatever the answer. The viewing right decides
// whether a question or a plain notice is shown, and sending on is checked separately, also after
// a No or a refused 116.
TEST_F(HubTake, AnotherUsersParcel)
{
    struct Case
    {
        const char *name;
        bool mayView;
        bool maySend;
        int answer;          // to the viewing question, 0 none asked
        bool viewRefused;    // 116 refused
        QStringList expected;
        TokuUtkoma utkoma;
        QString tag;         // butSenda(0)'s tag, "" not offered
    };
    const QString k116 = QStringLiteral("116\t0\t321;123456;");
    // The same text as k520, named apart to mark the second holder lookup, which in these cases
    // goes out only when the viewing right is missing.
    const QString k520Shown = QStringLiteral("520\t1\t123456;");
    const Case cases[] = {
        {"no view right: who holds it, nothing else", false, false, 0, false, {k114View, k520, k520Shown},
         TokuUtkoma::Obreytt, ""},
        {"view right, Yes", true, false, 6, false, {k114View, k520, k116, k114Send}, TokuUtkoma::Vinnuskodun, ""},
        {"view right, Yes, may send", true, true, 6, false, {k114View, k520, k116, k114Send},
         TokuUtkoma::Vinnuskodun, "400"},
        {"view right, No, may send", true, true, 7, false, {k114View, k520, k114Send}, TokuUtkoma::Obreytt, "400"},
        {"view right, Yes, refused", true, false, 6, true, {k114View, k520, k116, k114Send}, TokuUtkoma::Obreytt,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(291).reply({"Anna Jónsdóttir"});
        heldBy(400);
        // The rule names the full payload, so it grants the viewing right and leaves the sending
        // right to its own rule below.
        if (c.mayView)
            server.on(114, "321;KORVALL;SKODA_VINNUGRUNN;L;123456;").result(1);
        if (c.maySend)
            server.on(114, "321;KORVALL;SENDA_NOTENDA;L;123456;").result(1);
        if (c.viewRefused)
            server.on(116).result(5);
        server.clearLog();
        korvall::test::setShared(gGagnagrunnur, 0);
        // Starts at 1 so that the change to 0 made by viewing can be seen, and so that the other
        // outcomes can be shown to leave it alone.
        gMaBreytaGognum = 1;
        const int before = boxes.count();
        // Without the viewing right the box asks nothing, so no answer is queued; one left over
        // would be taken by a later case.
        if (c.answer)
            boxes.answer(c.answer);
        int views = 0;
        const TokuNidurstada r = TakaIVinnugrunn(kTakeLand, {[&] { ++views; }, {}, {}});
        EXPECT_EQ(sent(), c.expected);
        // Exactly one box in each case: a refused 116 adds none of its own here.
        ASSERT_EQ(boxes.count(), before + 1);
        if (c.mayView) {
            EXPECT_EQ(boxes.last().text,
                      "Notandi Anna Jónsdóttir er með eignina í vinnugrunn, skoða vinnugrunn ?");
            EXPECT_EQ(boxes.last().title, "Í vinnugrunni");
        } else {
            EXPECT_EQ(boxes.last().text, "Notandi Anna Jónsdóttir er með lóðina í vinngrunn");
        }
        EXPECT_EQ(r.utkoma, c.utkoma);
        EXPECT_EQ(views, c.utkoma == TokuUtkoma::Vinnuskodun ? 1 : 0);
        EXPECT_EQ(gMaBreytaGognum, c.utkoma == TokuUtkoma::Vinnuskodun ? 0 : 1);
        EXPECT_EQ(r.bjodaSendingu, !c.tag.isEmpty());
        // The tag is the holder's number, 400, which is the receiver offered when the parcel is
        // sent on.
        EXPECT_EQ(r.sendaTag, c.tag);
        EXPECT_TRUE(r.teknar.isEmpty());
    }
}

// Another user's working data is not opened under a window kept open on the user's
// own: the link would read theirs, and the window's save write there. The box names
// the window, no 116 goes, and the user may still send on.
TEST_F(HubTake, AnotherUsersDataIsNotViewedUnderAWindowKeptOnTheUsersOwn)
{
    server.clearRules();
    server.setDefault("0", "0");
    server.on(291).reply({"Anna Jónsdóttir"});
    heldBy(400);
    server.on(114, "321;KORVALL;SKODA_VINNUGRUNN;L;123456;").result(1);
    // Set before the window is shown, because the case needs a window that was opened while the
    // link was on the working database.
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreytaGognum = 1;
    QWidget kept;
    kept.setWindowTitle(QStringLiteral("Matshluti - stofn"));
    korvall::setWindowTag(&kept, QStringLiteral("vg"));
    kept.show();
    server.clearLog();
    boxes.clear();
    // Yes to the viewing question. The notice about the open window comes after it, which is why
    // the text is looked for at index 1 below.
    boxes.answer(6);
    int views = 0;
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand, {[&] { ++views; }, {}, {}});
    // Neither 116 nor anything after it is sent, but the sending right is still asked.
    EXPECT_EQ(sent(), QStringList({k114View, k520, k114Send}));
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Glugginn „Matshluti - stofn“ er opinn á vinnugrunni. Ljúktu "
                                                     "við hann eða lokaðu honum áður en skipt er yfir í vinnugrunn "
                                                     "annars notanda."))
        << boxes.texts().join('/').toStdString();
    EXPECT_EQ(r.utkoma, TokuUtkoma::Obreytt);
    EXPECT_EQ(views, 0);
    EXPECT_EQ(gMaBreytaGognum, 1);
    korvall::test::setShared(gGagnagrunnur, 0);
}

// Nobody holds the parcel, but it has been delivered and came from user 400. One box offers
// viewing (6), taking (7) or cancelling (2). The sending right is asked after viewing and
// cancelling, not after a take.
TEST_F(HubTake, ADeliveredParcelAndTheThreeAnswers)
{
    struct Case
    {
        const char *name;
        int answer;
        QStringList expected;
        TokuUtkoma utkoma;
    };
    const QString k116 = QStringLiteral("116\t0\t321;123456;");
    const Case cases[] = {
        {"&Skoða gögn", 6, {k114View, k520, k520, k116, k114Send}, TokuUtkoma::Vinnuskodun},
        {"&Taka í eigin", 7, QStringList{k114View, k520, k520, k311, kTake740, k107} + kActions + QStringList{k118},
         TokuUtkoma::Vinnuhamur},
        {"cancel", 2, {k114View, k520, k520, k114Send}, TokuUtkoma::Obreytt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(291).reply({"Anna Jónsdóttir"});
        // The first field, 0, is the holder: none. The fourth, 400, is the origin, whose name 291
        // supplies for the box.
        server.on(520).reply({"0;x;B;400;0;"});
        // Given in all three cases, so the answer alone makes the difference between them.
        server.on(114, "321;KORVALL;SKODA_VINNUGRUNN;L;123456;").result(1);
        server.clearLog();
        const int before = boxes.count();
        boxes.answer(c.answer);
        const TokuNidurstada r = TakaIVinnugrunn(kTakeLand);
        EXPECT_EQ(sent(), c.expected);
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.shown().at(before).text, "Lóð afhent Hvelvang, uppruni Anna Jónsdóttir");
        // Only the first two captions are compared; the third button is left unchecked.
        EXPECT_EQ(boxes.shown().at(before).captions.mid(0, 2), QStringList({"&Skoða gögn", "&Taka í eigin"}));
        EXPECT_EQ(r.utkoma, c.utkoma);
    }
}

// The hub's own parcel is taken first, then the linked ones in the order 740 listed them. Each
// linked parcel is then tied to the case with 741.
TEST_F(HubTake, TwoLinkedParcelsAreTakenThenLinkedToTheCase)
{
    server.on(520).sql(100); // in no working database: free
    // The zeros say that nobody holds the linked parcels. Compare the next test, where the second
    // field is 1 and 400 is named as holder.
    server.on(740).reply({"200001;0;0;;0;;", "200002;0;0;;0;;"});
    QStringList asked;
    // The case number is asked for only when none is known. It must be asked once, for the hub's
    // own parcel, and the 88 returned must then serve the links that follow.
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand, {{}, {}, [&](const QString &l) {
                                                        asked << l;
                                                        return QStringLiteral("88");
                                                    }});
    const QStringList all = sent();
    QStringList takes, links;
    for (const QString &l : all) {
        if (l.startsWith("107\t"))
            takes << l;
        if (l.startsWith("741\t"))
            links << l;
    }
    EXPECT_EQ(takes, QStringList({k107, "107\t0\t321;200001;", "107\t0\t321;200002;"}));
    // The first link finds no case and looks it up; the second uses it.
    EXPECT_EQ(links, QStringList({"741\t0\t123456;200001;321;0;", "741\t0\t123456;200002;321;88;"}));
    EXPECT_EQ(asked, QStringList{kTakeLand});
    EXPECT_EQ(r.teknar, QStringList({kTakeLand, "200001", "200002"}));
    // Only the hub's own parcel gets its actions changed.
    EXPECT_EQ(all.filter(QRegularExpression("^72[23]\t")), kActions);
    // No answer was queued for this question, and the take goes on all the same.
    ASSERT_EQ(boxes.count(), 1); // the linked-parcel question
    EXPECT_TRUE(boxes.last().text.endsWith("ATH þessar landeignir verða einnig teknar í þinn vinnugrunn."));
}

// The linked parcels are checked before the first 107, so one held by user 400 stops the whole run
// and leaves no parcel half taken along with the others.
TEST_F(HubTake, ALinkedParcelHeldElsewhereStopsBeforeAnyTake)
{
    server.on(520).sql(100);
    server.on(740).reply({"200001;1;400;Anna;400;Anna;"});
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand);
    EXPECT_FALSE(sent().join('\n').contains("107\t"));
    EXPECT_EQ(r.utkoma, TokuUtkoma::Obreytt);
}

// With gZuzeraduraui at -1 the land book is asked before the take, and 107 goes only if 118
// answers 1. A failed lookup blocks the take just as an answer of 0 does.
TEST_F(HubTake, ABuildingOfficialNeedsTheLandBook)
{
    struct Case
    {
        const char *name;
        QString result118; // result of 118; "sql" = the lookup failed
        bool taken;
        bool message;
    };
    const Case cases[] = {
        {"not confirmed", "0", false, true},
        {"lookup failed", "sql", false, false},
        {"confirmed", "1", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(520).sql(100);
        if (c.result118 == "sql")
            server.on(118).sql(5);
        else
            server.on(118).result(c.result118);
        server.clearLog();
        gZuzeraduraui = -1;
        const int before = boxes.count();
        TakaIVinnugrunn(kTakeLand);
        EXPECT_EQ(sent().contains(k107), c.taken);
        // A case with message false skips these checks; it does not assert that no box appeared.
        if (c.message) {
            ASSERT_EQ(boxes.count(), before + 1);
            EXPECT_EQ(boxes.last().text, korvall::worklists::landbokarSkilabod());
            EXPECT_EQ(boxes.last().style, 48);
            // The check above compares the box with the function that makes the text. This one
            // pins the wording itself, so a change inside that function is noticed.
            EXPECT_TRUE(boxes.last().text.startsWith("Athugið að þessi landeign er ekki staðfest í þinglýsingarbók!\r"
                                                     "Ef breyta á skráningu á fasteign vinsamlegast hafið samband við "));
        }
    }
}

// A take that fails on the hub's own parcel changes no actions, reloads nothing and leaves the
// outcome unchanged. A refusal by the server also fetches the error log with 738, while "not
// found" shows a box of its own.
TEST_F(HubTake, AFailedTakeEndsTheRun)
{
    struct Case
    {
        const char *name;
        int result;
        int sql;
        int gagnagrunnur; // after
        bool errorLog;    // 738 asked and shown
        QString box;      // a box shown, "" none besides the error log
    };
    // The frame hands back an SQL code as the result: only "not found" (100) is
    // this run's own failure; any other code is the server's refusal.
    const Case cases[] = {
        {"refused: the error log", 5, 0, 7, true, ""},
        {"an SQL code: the error log", 0, 1205, 7, true, ""},
        {"not found", 0, 100, 0, false, "Villa: 100 flytja landeign í vinnugrunn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.setDefault("0", "0");
        server.on(520).sql(100);
        server.on(107).result(c.result).sql(c.sql);
        server.on(738).reply({"1;0;Villa í töku;"});
        server.clearLog();
        // 7 is a marker. If it is still there afterwards, the run did not touch the value; the
        // "not found" case must have set it to 0.
        korvall::test::setShared(gGagnagrunnur, 7);
        boxes.clear();
        QStringList reloads;
        const TokuNidurstada r = TakaIVinnugrunn(kTakeLand, {{}, [&](const QString &l) { reloads << l; }, {}});
        const QStringList all = sent();
        // The leading newline works as a line start because the first request of a run is not a
        // 722 or 723.
        EXPECT_FALSE(all.join('\n').contains(QRegularExpression("\n72[23]\t")));
        // The payload asks for the parcel's errors from request 107; the middle field follows
        // gListaflagg, so it is read here and not written out.
        EXPECT_EQ(all.filter(QRegularExpression("^738\t")),
                  c.errorLog ? QStringList{"738\t" + QString::number(gListaflagg) + "\t123456;%;107;"} : QStringList());
        // The error log is told in a box, or on the status line when the frame's box
        // told the refusal before it.
        EXPECT_EQ(boxes.texts().join('/').contains("Villa í töku")
                      || korvall::statusLineText().contains("Villa í töku"),
                  c.errorLog);
        EXPECT_TRUE(reloads.isEmpty());
        EXPECT_EQ(r.utkoma, TokuUtkoma::Obreytt);
        EXPECT_EQ(gGagnagrunnur, c.gagnagrunnur);
        if (!c.box.isEmpty()) {
            EXPECT_TRUE(boxes.texts().contains(c.box)) << boxes.texts().join('/').toStdString();
        }
    }
}

// When a linked parcel's take is refused, the hub's own stays taken: the result is still working
// mode, the link stays on the working database, and the failed parcel is missing from teknar.
TEST_F(HubTake, ASecondPassFailingKeepsTheFirstTake)
{
    server.on(520).sql(100);
    server.on(740).reply({"200001;0;0;;0;;"});
    // Only the linked parcel's payload is refused; the hub's own 107 falls to the default answer,
    // 0.
    server.on(107, "321;200001;").result(5);
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand);
    EXPECT_EQ(r.teknar, QStringList{kTakeLand});
    EXPECT_EQ(r.utkoma, TokuUtkoma::Vinnuhamur);
    // The linking comes after the takes, so a parcel that was not taken is not tied to the case.
    EXPECT_FALSE(sent().join('\n').contains("741\t"));
    EXPECT_EQ(gGagnagrunnur, 1);
}

TEST_F(HubTake, StopsBeforeAnythingIsAsked)
{
    // No land number: a message, nothing sent.
    korvall::test::setShared(gGagnagrunnur, 1);
    // Blanks alone count as no land number. The database flag was set to 1 just before, so the
    // reset to 0 is seen even on this early way out.
    TakaIVinnugrunn(QStringLiteral("  "));
    EXPECT_TRUE(sent().isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Vantar landnúmer");
    EXPECT_EQ(gGagnagrunnur, 0);

    // A failed holder lookup: the holder is unknown, nothing more is asked.
    server.on(520).sql(5);
    server.clearLog();
    const TokuNidurstada r = TakaIVinnugrunn(kTakeLand);
    // SQL code 5 is a failed lookup, unlike 100, which means that no working database holds the
    // parcel and lets the take go on.
    EXPECT_EQ(sent(), QStringList({k114View, k520}));
    EXPECT_EQ(r.utkoma, TokuUtkoma::Obreytt);
}

} // namespace

namespace {

using namespace korvall::worklists;
using korvall::afhendingarAtburdur;
using korvall::Atburdur;
using korvall::haettVidAtburdur;
using korvall::sameiningarAtburdur;
using korvall::uppskiptingarAtburdur;

// Reuses the take's set-up, user 321 included, and gives the release tests a suite name of their
// own.
class HubRelease : public HubTake
{};

// Checks the payload builders alone, without any request. A semicolon ends a field, so one inside
// free text must not survive: "  Afhent; með athugasemd  " becomes "Afhent  með athugasemd",
// trimmed and with a space in its place. An empty text still keeps its field.
TEST_F(HubRelease, TheLogRecordOfEachSender)
{
    struct Case
    {
        const char *name;
        Atburdur record;
        QString payload;
    };
    // The cancellation differs from the rest: its code is negative, -638, and case 42 stands in
    // the text while the last field stays empty.
    const Case cases[] = {
        {"the hub's cancellation", haettVidAtburdur(kTakeLand, 42),
         "123456;321;;321;-638;XXX;Hætt við aðgerð í máli (42);RAU;;"},
        {"a merge, its list made safe", sameiningarAtburdur(kTakeLand, "200001; 200002; 200003", 42),
         "123456;321;;321;638;BSL;Sameining lóða 200001  200002, 200003;RAU;42;"},
        {"a subdivision's back-out", uppskiptingarAtburdur("200009", "Uppskipting; bakfærð", 7),
         "200009;321;;321;638;BSL;Uppskipting  bakfærð;RAU;7;"},
        {"a delivery", afhendingarAtburdur(kTakeLand, 257, "AFH", "  Afhent; með athugasemd  ", 42),
         "123456;321;;321;257;AFH;Afhent  með athugasemd;RAU;42;"},
        {"to the district commissioner", afhendingarAtburdur(kTakeLand, 642, "SYS", "", 42),
         "123456;321;;321;642;SYS;;RAU;42;"},
        {"a confirmation", afhendingarAtburdur(kTakeLand, 108, "STD", "Staðfest", 42),
         "123456;321;;321;108;STD;Staðfest;RAU;42;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(atburdarGogn(c.record).toString(), c.payload);
    }
    EXPECT_EQ(lausnarlykill(kTakeLand, 321).toString(), "123456;321;1;");
    EXPECT_EQ(lokaStoduGogn(kTakeLand, 321, "BSL", "D").toString(), "123456;321;BSL;D;");
    // The last argument adds a fifth field, RAU; without it the payload ends after the fourth.
    EXPECT_EQ(lokaStoduGogn(kTakeLand, 500, "BSL", "F", true).toString(), "123456;500;BSL;F;RAU;");
}

// SleppaLandeign hands back the text to show, or nothing when the release went through. Results 81
// and 88 have their own texts; other results and SQL codes are named by number.
TEST_F(HubRelease, TheReleaseAndItsRefusals)
{
    struct Case
    {
        const char *name;
        int result;
        int sql;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"released", 0, 0, std::nullopt},
        {"valuation numbers allotted", 81, 0, "Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni"},
        {"taken by another user", 88, 0,
         "Tókst ekki að eyða vinnugögnum.\nAnna Jónsdóttir(400) tók lóðina 123456 í vinnugrunn."},
        {"another refusal", 12, 0, "Tókst ekki að eyða vinnugögnum, 12"},
        {"an SQL code", 0, 1205, "SQL-villa:= 1205"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        // Matches on the start of the payload, since the name is looked up for user 400 when
        // result 88 says that someone else took the parcel.
        server.on(291, "400;").prefix().reply({"Anna Jónsdóttir"});
        server.on(520).reply({"400;x;V;400;0;"}); // field 4: who took it
        server.on(580).result(c.result).sql(c.sql);
        server.clearLog();
        // Both sides turn "no text" into the word "released", so a success and a message can be
        // compared as plain strings.
        EXPECT_EQ(SleppaLandeign(lausnarlykill(kTakeLand, 321), kTakeLand).value_or("released"), c.text.value_or("released"));
        // Only the first request is compared, because a refusal may be followed by lookups for its
        // text.
        EXPECT_EQ(sent().value(0), "580\t0\t123456;321;1;");
        // Each case is a user action of its own: a refused release stops only its own.
        QCoreApplication::processEvents();
    }
}

// Result 0 allows the removal and gives the origin parcel from the first field of the reply,
// "200001;x;" giving 200001. Any other result here refuses with one box and leaves the origin
// empty.
TEST_F(HubRelease, MayANewParcelLeaveItsGroup)
{
    struct Case
    {
        const char *name;
        int result;
        bool allowed;
        QString box;
    };
    const Case cases[] = {
        {"allowed", 0, true, ""},
        {"a merged parcel", 98, false, "Ekki má eyða sameinaðrilandeign úr hóp"},
        {"the origin", 99, false, "Ekki má eyða út upprunalandeign úr hóp"},
        {"another result", 7, false, "Villa 7 kom upp hætt við aðgerð"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        // The line is sent with the refusals too, so an empty origin there shows that the result
        // was looked at and not just that a line was lacking.
        server.on(874, "123456;321;").result(c.result).reply({"200001;x;"});
        server.clearLog();
        boxes.clear();
        QString origin;
        EXPECT_EQ(MaTakaUrHopi(kTakeLand, origin), c.allowed);
        EXPECT_EQ(origin, c.allowed ? "200001" : "");
        EXPECT_EQ(sent(), QStringList{"874\t0\t123456;321;"});
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
    }
}

} // namespace
