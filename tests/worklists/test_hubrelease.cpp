// Cancelling the work on the hub's parcel, against the fake server: the questions,
// a new parcel leaving its group, the passes over linked parcels, refusals and the
// commit, asserted on the requests sent, the boxes and the database panel.
#include "boxes.h"
#include "faerslur.h"
#include "hubrelease.h"
#include "linkedparcels.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "sharedstate.h"
#include "statusline.h"
#include "textprinters.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

using korvall::worklists::HaettaVidSkraningu;
using korvall::worklists::LausnarKrokar;

namespace {

const QString kReleaseLand = QStringLiteral("123456");
const QString kReleaseBirt = QStringLiteral("12-345-6");
const QString kSvfnByggd = QStringLiteral("000012");

// The texts the status line showed, in order (the frame clears it at every request).
class StatusLog : public MainWindowHooks
{
public:
    void setStatusText(const QString &text) override
    {
        if (!text.isEmpty())
            texts << text;
    }
    void setIdleTimerActive(bool) override {}
    QStringList texts;
};

class HubReleaseRun : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        korvall::test::setShared(gMalsnr, 0);
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreytaGognum = 1;
        gFaerslaOpin = 0;
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        panel = new QLabel(QStringLiteral("Vinnugrunnur"), &main);
        panel->setObjectName(QStringLiteral("panBas"));
        korvall::setMdiArea(area);
        previousHooks = korvall::mainWindowHooks();
        korvall::setMainWindowHooks(&status);
        saved = korvall::worklists::doors();
        auto &d = korvall::worklists::doors();
        d.frmHopur = [this](int mode) { modes << mode; };
        // No open group work to show; the moves of a new parcel as the row says.
        d.BirtaHopvinnslu = [](const QString &, int, bool, int) { return false; };
        d.BirtaFlutningaIHop = [this](const QString &) { return flutningar; };
        d.AthugaTengdarLandeignir = [](const QString &p, ListaSafn &l, int r) {
            return ::AthugaTengdarLandeignir(p, l, r);
        };
        server.setDefault("0", "0");
        server.on(291).reply({"Anna Jónsdóttir"});
        server.clearLog();
    }
    void TearDown() override
    {
        korvall::worklists::doors() = saved;
        korvall::setMdiArea(nullptr);
        korvall::setMainWindowHooks(previousHooks);
        korvall::test::setShared(gMalsnr, 0);
        korvall::test::setShared(gGagnagrunnur, 0);
        gFaerslaOpin = 0;
        LinkTest::TearDown();
    }

    // Runs the cancellation; the reload hook notes what had been sent and shown by then.
    bool run(const QString &landnr = kReleaseLand)
    {
        LausnarKrokar krokar;
        krokar.skraningHaett = [this] {
            ++reloads;
            sentAtReload = sent().size();
            gagnagrunnurAtReload = gGagnagrunnur;
        };
        // The hub's case is the one current as the test sets it.
        int malsnr = gMalsnr;
        return HaettaVidSkraningu(landnr, kReleaseBirt, kSvfnByggd, malsnr, krokar);
    }

    // A call made straight from the test is a user action of its own: it ends when
    // control is back in the event loop, where a refusal nobody told is told.
    static void endAction() { QCoreApplication::processEvents(); }

    // The requests sent, without the user-name lookups.
    QStringList sent() const
    {
        QStringList out;
        for (const QString &l : server.requestLines())
            if (!l.startsWith(QLatin1String("291\t")))
                out << l;
        return out;
    }
    QString panelText() const { return panel->text(); }

    korvall::test::BoxAnswers boxes;
    korvall::worklists::WorklistsDoors saved;
    StatusLog status;
    MainWindowHooks *previousHooks = nullptr;
    QMainWindow main;
    QMdiArea *area = nullptr;
    QLabel *panel = nullptr;
    QList<int> modes;
    bool flutningar = false;
    int reloads = 0;
    qsizetype sentAtReload = -1;
    int gagnagrunnurAtReload = -1;
};

const QString kQuestion = QStringLiteral("Hætta við breytingar á lóðinni (12-345-6) ");
const QString kNewNumber = QStringLiteral("Með því að hætta við breytingar þá eyðist nýja landnúmerið.\r\n"
                                          "Hætta samt við breytingar?");
const QString kFella = QStringLiteral("Hætta við að stofna þessa lóð (123456) og fella úr hóp?");
const QString kReleased = QStringLiteral("Færslum eytt úr vinnugrunni");
const QString kDone = QStringLiteral("Vinnugögnum eytt úr vinnugrunni");
const QString k114 = QStringLiteral("114\t0\t321;KORVALL;FELLAURHOP;L;123456;");
const QString k712 = QStringLiteral("712\t0\t123456;321;1;");
const QString k740 = QStringLiteral("740\t0\t123456;1;");
const QString k720 = QStringLiteral("720\t0\t123456;1;");
const QString k580 = QStringLiteral("580\t0\t123456;321;1;");
const QString k654 = QStringLiteral("654\t1\t123456;321;1;");
const QString k733 = QStringLiteral("733\t0\t123456;321;;321;-638;XXX;Hætt við aðgerð í máli (42);RAU;;");
const QString k109 = QStringLiteral("109\t0\t0");
const QString k503 = QStringLiteral("503\t0\t");
// The cause of a refusal, which the status line keeps.
QString cause(int code, int result)
{
    return QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði %1 (beiðni %2)").arg(result).arg(code);
}
// The window's own words for a refused write of the cancellation.
const QString kNotReleased5 = QStringLiteral("Tókst ekki að eyða vinnugögnum, 5");
// The address register forgets the name number 1234567.
const QStringList kDeletes = {QStringLiteral("416\t1\t1234567;"), QStringLiteral("837\t40\t1234567")};
// The case is dropped and closed as cancelled, the release committed, then dropped again.
const QStringList kCaseClosed = {QStringLiteral("846\t1\t42;"), QStringLiteral("797\t1\t42;Hætt við;G;"),
                                 QStringLiteral("502\t0\t"), QStringLiteral("846\t1\t42;")};
const QStringList kCommitted = {QStringLiteral("502\t0\t"), k109};
// Before the passes: the right to drop a new parcel from its group, the new-number
// test, linked parcels, the group, the transaction.
const QStringList kChecks = {k114, k712, k740, k720, QStringLiteral("803\t0\t")};

TEST_F(HubReleaseRun, EndsBeforeTheRelease)
{
    struct Case
    {
        const char *name;
        QString landnr;
        int answer;           // to the first question, 0 none asked
        bool refuse803;
        QStringList expected;
        QString status;       // the status line after
        QString told;         // the box that tells a refusal
    };
    // The refused begin was the action's only write: the window tells it once, and the
    // status line keeps its cause.
    const Case cases[] = {
        {"five characters", "12345", 0, false, {}, "Vantar landnúmer", ""},
        {"seven characters", "1234567", 0, false, {}, "Vantar landnúmer", ""},
        {"blank", "      ", 0, false, {}, "Vantar landnúmer", ""},
        {"No to the question", kReleaseLand, 7, false, {}, "", ""},
        {"the transaction cannot be opened", kReleaseLand, 6, true, kChecks, cause(803, 5), kNotReleased5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        if (c.refuse803)
            server.on(803).result(5);
        boxes.clear();
        modes.clear();
        status.texts.clear();
        if (c.answer)
            boxes.answer(c.answer);
        if (!c.told.isEmpty())
            boxes.answer(1);
        EXPECT_FALSE(run(c.landnr));
        endAction();
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(status.texts, c.status.isEmpty() ? QStringList() : QStringList{c.status});
        if (c.answer) {
            ASSERT_EQ(boxes.count(), c.told.isEmpty() ? 1 : 2);
            EXPECT_EQ(boxes.shown().first().text, kQuestion);
            EXPECT_EQ(boxes.shown().first().title, "Vinnugögn");
            EXPECT_EQ(boxes.shown().first().style, 4);
            if (!c.told.isEmpty()) {
                EXPECT_EQ(boxes.last().text, c.told);
            }
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        // The window stays in working mode, the server on the working database.
        EXPECT_EQ(modes, c.refuse803 ? QList<int>({3, 0}) : QList<int>());
        EXPECT_EQ(reloads, 0);
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(gFaerslaOpin, 0);
        EXPECT_EQ(panelText(), "Vinnugrunnur");
    }
}

TEST_F(HubReleaseRun, ReleasedWithAndWithoutACase)
{
    struct Case
    {
        const char *name;
        int malsnr;
        bool onlyInWorkingDatabase;
        QStringList pass; // between 803 and 580
        QStringList after;
    };
    const Case cases[] = {
        {"no case: no log, no address register", 0, false, {}, kCommitted},
        {"a case: the cancellation is logged", 42, false, {k712, k733}, kCaseClosed + QStringList{k109}},
        {"a case, a new parcel: its address goes", 42, true, QStringList{k712, k654} + kDeletes,
         kCaseClosed + QStringList{k109}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        if (c.onlyInWorkingDatabase)
            server.on(712).result(96);
        server.on(654).reply({"1234567890;Heiti;"});
        server.clearLog();
        korvall::test::setShared(gMalsnr, c.malsnr);
        korvall::test::setShared(gGagnagrunnur, 1);
        panel->setText(QStringLiteral("Vinnugrunnur"));
        boxes.clear();
        modes.clear();
        status.texts.clear();
        reloads = 0;
        // Yes to the first question; a new parcel also gets the new-number question.
        EXPECT_TRUE(run());
        const QStringList expected = kChecks + c.pass + QStringList{k580} + c.after;
        EXPECT_EQ(sent(), expected);
        EXPECT_EQ(modes, QList<int>({3, 0}));
        EXPECT_EQ(boxes.texts(), c.onlyInWorkingDatabase ? QStringList({kQuestion, kNewNumber})
                                                         : QStringList{kQuestion});
        // Reloaded in register view once the release is committed, before the case
        // leaves the working database and the server goes back to the register.
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(sentAtReload, expected.indexOf(QStringLiteral("502\t0\t")) + 1);
        // The link is still on the working database then: the mirror says so until
        // the switch back goes.
        EXPECT_EQ(gagnagrunnurAtReload, 1);
        EXPECT_EQ(status.texts, QStringList({kReleased, kDone}));
        EXPECT_EQ(panelText(), "Matsgrunnur");
        EXPECT_EQ(gMalsnr, 0);
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(gMaBreytaGognum, 1);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// The release ends the hub's own case, whatever case another window made current
// since: its log, the case's drop and close carry the hub's case, and the current one
// stays current.
TEST_F(HubReleaseRun, TheReleaseEndsTheHubsOwnCaseNotTheCurrentOne)
{
    for (const int current : {0, 77}) {
        SCOPED_TRACE(current);
        server.clearLog();
        boxes.clear();
        korvall::test::setShared(gMalsnr, current);
        korvall::test::setShared(gGagnagrunnur, 1);
        LausnarKrokar krokar;
        int hubCase = 42;
        EXPECT_TRUE(HaettaVidSkraningu(kReleaseLand, kReleaseBirt, kSvfnByggd, hubCase, krokar));
        const QStringList expected = kChecks + QStringList{k712, k733, k580} + kCaseClosed + QStringList{k109};
        EXPECT_EQ(sent(), expected);
        EXPECT_EQ(gMalsnr, current);
        EXPECT_EQ(hubCase, 0);
    }
}

TEST_F(HubReleaseRun, ANewParcelLeavesItsGroup)
{
    struct Case
    {
        const char *name;
        int answer;        // to the question of leaving the group
        bool movesOpen;    // the group window kept it in the group
        int result803;     // of the group's own transaction
        int result874;
        int result502;     // of the group's own commit
        QStringList road;  // after 114 and 712
        QStringList boxes; // after the first question
        bool released;
    };
    const QString k874 = QStringLiteral("874\t0\t123456;321;");
    const QString k803 = QStringLiteral("803\t0\t");
    const QString k503 = QStringLiteral("503\t0\t");
    const QString k502 = QStringLiteral("502\t0\t");
    const QStringList out = QStringList{k803, k874, k654} + kDeletes
        + QStringList{QStringLiteral("846\t1\t42;"), k502};
    const QStringList recorded = {QStringLiteral("844\t1\t42;200001;0;"), QStringLiteral("851\t1\t000012;"),
                                  QStringLiteral("843\t1\t42;200001;200001 uppfærð;5;")};
    // After leaving the group the case is closed: the parcel goes alone, nothing logged.
    const QStringList thenReleased = {k740, k720, k803, k580, k502, k109};
    // Still in the case: its address goes in the pass, the case is closed after it.
    const QStringList releasedInCase = QStringList{k740, k720, k803, k712, k654} + kDeletes
        + QStringList{k580} + kCaseClosed + QStringList{k109};
    const QString moved = QStringLiteral("landeign 12-345-6 hefur verið fjarlægð úr hópnum");
    const Case cases[] = {
        {"Yes: out of the group, then released", 6, false, 0, 0, 0, out + recorded + thenReleased,
         {kFella, moved}, true},
        {"No: the new-number question instead", 7, false, 0, 0, 0, QStringList{k712} + releasedInCase,
         {kFella, kNewNumber}, true},
        {"Yes, but moves of it stay open", 6, true, 0, 0, 0, releasedInCase, {kFella}, true},
        {"its transaction cannot be opened", 6, false, 5, 0, 0, {k803}, {kFella, kNotReleased5}, false},
        {"the origin may not leave", 6, false, 0, 99, 0, {k803, k874, k503},
         {kFella, "Ekki má eyða út upprunalandeign úr hóp"}, false},
        {"its commit fails", 6, false, 0, 0, 5, out + QStringList{k503},
         {kFella, "Ekki var hægt að staðfesta eyðingu á vinnugögnum!!"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(114, "321;KORVALL;FELLAURHOP;L;123456;").result(1);
        server.on(712).result(96);
        server.on(803).result(c.result803);
        server.on(874).result(c.result874).reply({"200001;"});
        server.on(654).reply({"1234567890;Heiti;"});
        server.on(844).reply({"77;"});
        server.on(851).reply({"5;"});
        server.on(502).result(c.result502);
        server.clearLog();
        korvall::test::setShared(gMalsnr, 42);
        korvall::test::setShared(gGagnagrunnur, 1);
        flutningar = c.movesOpen;
        boxes.clear();
        boxes.answer(6).answer(c.answer);
        for (qsizetype more = 1; more < c.boxes.size(); ++more)
            boxes.answer(c.boxes.at(more) == kNewNumber ? 6 : 1);
        modes.clear();
        EXPECT_EQ(run(), c.released);
        endAction();
        EXPECT_EQ(sent(), QStringList({k114, k712}) + c.road);
        EXPECT_EQ(boxes.texts(), QStringList{kQuestion} + c.boxes);
        ASSERT_GE(boxes.count(), 2);
        EXPECT_EQ(boxes.shown().at(1).style, 4 + 256); // No is the default
        EXPECT_EQ(modes, c.released ? QList<int>({3, 0}) : QList<int>{3});
        EXPECT_EQ(gFaerslaOpin, 0);
        // Leaving the group ends the case; otherwise it is ended by the release.
        EXPECT_EQ(gMalsnr, c.released ? 0 : 42);
        EXPECT_EQ(gGagnagrunnur, c.released ? 0 : 1);
    }
}

TEST_F(HubReleaseRun, ARefusalUndoesEveryPass)
{
    struct Case
    {
        const char *name;
        QString refused; // the release key refused
        int result;
        QString box;
        QStringList passes; // up to the refused release
        QStringList reads;  // after the rollback the refusal brought at once
    };
    const QString k580b = QStringLiteral("580\t0\t200001;321;1;");
    const QStringList linkedPass = {k580, QStringLiteral("311\t40\t200001;"), k580b};
    const Case cases[] = {
        {"valuation numbers allotted", "123456;321;1;", 81,
         "Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni", {k580}, {}},
        // Who holds it is read for the message once the refused release is rolled back.
        {"another user took it", "123456;321;1;", 88,
         "Tókst ekki að eyða vinnugögnum.\nAnna Jónsdóttir(400) tók lóðina 123456 í vinnugrunn.", {k580},
         {QStringLiteral("520\t1\t123456;")}},
        {"another result", "123456;321;1;", 12, "Tókst ekki að eyða vinnugögnum, 12", {k580}, {}},
        // The panel said "Matsgrunnur" after the first pass; all is back in the working database.
        {"the linked parcel's pass", "200001;321;1;", 81,
         "Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni", linkedPass, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(291, "400;").prefix().reply({"Anna Jónsdóttir"});
        server.on(520).reply({"400;x;V;400;0;"});
        server.on(740).reply({"200001;1;321;Ég;321;Ég;"});
        server.on(580, c.refused).result(c.result);
        server.clearLog();
        boxes.clear();
        // The question, the linked parcel's notice, then the refusal told once, by the
        // window.
        boxes.answer(6).answer(1).answer(1);
        reloads = 0;
        panel->setText(QStringLiteral("Vinnugrunnur"));
        korvall::test::setShared(gGagnagrunnur, 1);
        EXPECT_FALSE(run());
        endAction();
        // What the window reads of the refusal comes before the rollback, which goes at
        // the end of the action.
        const QStringList expected = kChecks + c.passes + c.reads + QStringList{k503};
        EXPECT_EQ(sent(), expected);
        ASSERT_EQ(boxes.count(), 3) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(boxes.last().text, c.box);
        EXPECT_EQ(status.texts.value(status.texts.size() - 1), cause(580, c.result));
        EXPECT_EQ(panelText(), "Vinnugrunnur");
        EXPECT_EQ(reloads, 0);
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

TEST_F(HubReleaseRun, LinkedParcelsCloseOnlyAnOpenState)
{
    server.on(740).reply({"200001;1;321;Ég;321;Ég;", "200002;1;321;Ég;321;Ég;", "200003;0;0;;0;;"});
    server.on(311, "200001;").reply({"F;BSL;x;"});
    server.on(311, "200002;").reply({"D;BSL;x;"});
    server.on(311, "200003;").reply({"W;SAL;x;"});
    EXPECT_TRUE(run());
    const QStringList passes = {k580,
                                "311\t40\t200001;",
                                "580\t0\t200001;321;1;",
                                "311\t40\t200002;",
                                "732\t0\t200002;321;BSL;D;",
                                "580\t0\t200002;321;1;",
                                "311\t40\t200003;",
                                "732\t0\t200003;321;SAL;W;",
                                "580\t0\t200003;321;1;"};
    EXPECT_EQ(sent(), kChecks + passes + kCommitted);
    EXPECT_EQ(status.texts, QStringList({kReleased, "Eyða lóð 200001 úr vinnugögnum", kReleased,
                                         "Eyða lóð 200002 úr vinnugögnum", kReleased,
                                         "Eyða lóð 200003 úr vinnugögnum", kReleased, kDone}));
    // The user was told of the linked parcels (OK).
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.endsWith("ATH hætt verður við breytingar á þessum landeignum einnig."));
    EXPECT_EQ(reloads, 1);
}

// A refused commit releases nothing: the hub is not reloaded in register view, the
// server stays on the working database, the case stays open, and the window's message
// tells it under the cause on the status line.
TEST_F(HubReleaseRun, ARefusedCommitLeavesTheHubAsItWas)
{
    korvall::test::setShared(gMalsnr, 42);
    server.on(502).result(5);
    boxes.answer(6).answer(1);
    EXPECT_FALSE(run());
    endAction();
    const QStringList after = {k712, k733, k580, "846\t1\t42;", "797\t1\t42;Hætt við;G;", "502\t0\t", k503};
    EXPECT_EQ(sent(), kChecks + after);
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "Ekki var hægt að staðfesta eyðingu á vinnugögnum!!");
    EXPECT_EQ(status.texts, QStringList({kReleased, cause(502, 5)}));
    EXPECT_EQ(panelText(), "Vinnugrunnur");
    EXPECT_EQ(gMalsnr, 42);
    EXPECT_EQ(gGagnagrunnur, 1);
    EXPECT_EQ(gFaerslaOpin, 0);
}

// The steps that report nothing to the hub (the log record, the close of a linked
// parcel's open state, the address register's records of a new parcel, the case's
// close) refused, in the result field and by SQL code: the release goes on to its
// commit, the hub goes to register view, and the last word says what stood and what
// did not, naming the refused request and its code.
TEST_F(HubReleaseRun, ARefusedStepThatReportsNothingDoesNotStopTheRelease)
{
    struct Case
    {
        const char *name;
        bool newParcel;  // only in the working database: its address goes in the pass
        bool linked;     // a linked parcel whose open state is closed before its own pass
        int malsnr;
        int refused;     // the request the server refuses
        int nth;         // which of them (the case is dropped twice)
        QStringList sent; // after the checks
        QString words;   // what did not stand, in the last word
        QString box;     // the step's own box, if it has one
    };
    const QString k311 = QStringLiteral("311\t40\t200001;");
    const QString k732 = QStringLiteral("732\t0\t200001;321;BSL;D;");
    const QString k580b = QStringLiteral("580\t0\t200001;321;1;");
    const QString k846 = QStringLiteral("846\t1\t42;");
    const QString k797 = QStringLiteral("797\t1\t42;Hætt við;G;");
    const QString k502 = QStringLiteral("502\t0\t");
    const QString logged = QStringLiteral("skráning í máli tókst ekki");
    const QString address = QStringLiteral("eyðing hnita og staðgreinis tókst ekki");
    const QString closed = QStringLiteral("lokun stöðufærslu tókst ekki");
    const QString caseClosed = QStringLiteral("lokun máls tókst ekki");
    const Case cases[] = {
        {"the log record", false, false, 42, 733, 1, QStringList{k712, k733, k580} + kCaseClosed + QStringList{k109},
         logged, ""},
        // The location key goes with the points: one step.
        {"the new parcel's points", true, false, 42, 416, 1,
         QStringList{k712, k654, kDeletes.at(0), k580} + kCaseClosed + QStringList{k109}, address,
         "Villa gat ekki eytt hnitasetningu"},
        {"the new parcel's location key", true, false, 42, 837, 1,
         QStringList{k712, k654} + kDeletes + QStringList{k580} + kCaseClosed + QStringList{k109}, address,
         "Ekki tókst að eyða staðgreini"},
        {"the linked parcel's open state", false, true, 0, 732, 1, QStringList{k580, k311, k732, k580b} + kCommitted,
         closed, ""},
        {"the case's drop", false, false, 42, 846, 1, {k712, k733, k580, k846, k502, k846, k109}, caseClosed,
         "Ekki tókst að henda úr vinnugrunni"},
        {"the case's state", false, false, 42, 797, 1, QStringList{k712, k733, k580} + kCaseClosed + QStringList{k109},
         caseClosed, "Gat ekki breytt stöðu máls "},
        {"the case's drop after the commit", false, false, 42, 846, 2,
         QStringList{k712, k733, k580} + kCaseClosed + QStringList{k109}, caseClosed,
         "Ekki tókst að henda úr vinnugrunni"},
    };
    for (const Case &c : cases) {
        for (const bool sql : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (sql ? ", SQL code" : ", result field"));
            const int value = sql ? 239 : 5;
            server.clearRules();
            server.setDefault("0", "0");
            if (c.newParcel)
                server.on(712).result(96);
            server.on(654).reply({"1234567890;Heiti;"});
            if (c.linked) {
                server.on(740).reply({"200001;1;321;Ég;321;Ég;"});
                server.on(311, "200001;").reply({"D;BSL;x;"});
            }
            for (int before = 1; before < c.nth; ++before)
                server.on(c.refused).once();
            if (sql)
                server.on(c.refused).sql(value).once();
            else
                server.on(c.refused).result(value).once();
            server.clearLog();
            korvall::test::setShared(gMalsnr, c.malsnr);
            korvall::test::setShared(gGagnagrunnur, 1);
            panel->setText(QStringLiteral("Vinnugrunnur"));
            boxes.clear();
            boxes.answer(6);
            if (c.newParcel)
                boxes.answer(6); // the new number goes
            if (c.linked)
                boxes.answer(1); // the linked parcel goes along
            status.texts.clear();
            reloads = 0;
            EXPECT_TRUE(run());
            endAction();
            EXPECT_EQ(sent(), kChecks + c.sent);
            // What stood and what did not, and the cause: a code in the result field on
            // the line with its parcel and request after the step's own box; an SQL code
            // the same, in one box.
            const QString last = korvall::statusLineText();
            EXPECT_TRUE(last.startsWith(kDone + QStringLiteral("; ") + c.words)) << last.toStdString();
            if (sql) {
                // One box of it (the step's own, or the wire's naming the item); the line
                // names the item and the cause.
                EXPECT_TRUE(last.endsWith(QStringLiteral(": Tókst ekki að uppfæra færslu, sqlvilla: 239 (beiðni %1)")
                                              .arg(c.refused)))
                    << last.toStdString();
                int told = 0;
                for (const auto &b : boxes.shown())
                    told += b.style == -1 || (b.style & 15) == 0 ? 1 : 0;
                EXPECT_EQ(told, 1) << boxes.texts().join('\n').toStdString();
            } else {
                EXPECT_TRUE(last.endsWith(QStringLiteral(": Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni %1)")
                                              .arg(c.refused)))
                    << last.toStdString();
                if (!c.box.isEmpty()) {
                    EXPECT_TRUE(boxes.texts().contains(c.box)) << boxes.texts().join('\n').toStdString();
                }
            }
            EXPECT_FALSE(boxes.texts().contains(kNotReleased5));
            EXPECT_EQ(reloads, 1);
            EXPECT_EQ(panelText(), "Matsgrunnur");
            EXPECT_EQ(gMalsnr, 0);
            EXPECT_EQ(gGagnagrunnur, 0);
            EXPECT_EQ(gFaerslaOpin, 0);
        }
    }
}

// A new parcel leaving its group: a refused address step (its points, its location
// key, the case's drop, the split and the update the address register records after
// the group's commit) does not stop it, nor the release after it.
TEST_F(HubReleaseRun, ARefusedAddressStepLeavingTheGroupDoesNotStopIt)
{
    struct Case
    {
        const char *name;
        int refused;
        QStringList road; // after 114 and 712
        QString words;
    };
    const QString k803 = QStringLiteral("803\t0\t");
    const QString k874 = QStringLiteral("874\t0\t123456;321;");
    const QString k846 = QStringLiteral("846\t1\t42;");
    const QString k502 = QStringLiteral("502\t0\t");
    const QString k844 = QStringLiteral("844\t1\t42;200001;0;");
    const QString k851 = QStringLiteral("851\t1\t000012;");
    const QString k843 = QStringLiteral("843\t1\t42;200001;200001 uppfærð;5;");
    const QStringList thenReleased = {k740, k720, k803, k580, k502, k109};
    const QString address = QStringLiteral("eyðing hnita og staðgreinis tókst ekki");
    const QString recorded = QStringLiteral("skráning í staðfangaskrá tókst ekki");
    const Case cases[] = {
        {"its points", 416, QStringList{k803, k874, k654, kDeletes.at(0), k846, k502, k844, k851, k843} + thenReleased,
         address},
        {"its location key", 837, QStringList{k803, k874, k654} + kDeletes + QStringList{k846, k502, k844, k851, k843}
                                      + thenReleased,
         address},
        {"the case's drop", 846, QStringList{k803, k874, k654} + kDeletes + QStringList{k846, k502, k844, k851, k843}
                                     + thenReleased,
         QStringLiteral("lokun máls tókst ekki")},
        // The update is recorded only after the split was.
        {"the split", 844, QStringList{k803, k874, k654} + kDeletes + QStringList{k846, k502, k844} + thenReleased,
         recorded},
        {"the update", 843, QStringList{k803, k874, k654} + kDeletes + QStringList{k846, k502, k844, k851, k843}
                                + thenReleased,
         recorded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(114, "321;KORVALL;FELLAURHOP;L;123456;").result(1);
        server.on(712).result(96);
        server.on(874).reply({"200001;"});
        server.on(654).reply({"1234567890;Heiti;"});
        server.on(c.refused).result(5).once();
        server.on(844).reply({"77;"});
        server.on(851).reply({"5;"});
        server.clearLog();
        korvall::test::setShared(gMalsnr, 42);
        korvall::test::setShared(gGagnagrunnur, 1);
        flutningar = false;
        boxes.clear();
        boxes.answer(6).answer(6);
        EXPECT_TRUE(run());
        endAction();
        EXPECT_EQ(sent(), QStringList({k114, k712}) + c.road);
        const QString last = korvall::statusLineText();
        EXPECT_TRUE(last.startsWith(kDone + QStringLiteral("; ") + c.words)) << last.toStdString();
        EXPECT_TRUE(last.contains(QStringLiteral("svarkóði 5 (beiðni %1)").arg(c.refused))) << last.toStdString();
        EXPECT_EQ(gMalsnr, 0);
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

} // namespace
