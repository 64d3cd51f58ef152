// The butLandnr road against the fake server: which requests go, in which order, and
// what the form is told to do. The form is a plain value the hooks write to, as the
// window does with its controls.
#include "boxes.h"
#include "boxloop.h"
#include "faerslur.h"
#include "landnumber.h"
#include "landrecord.h"
#include "linkfixture.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"
#include "useraction.h"

#include <QStringList>

using korvall::land::butLandnrClick;
using korvall::land::Landeignargogn;
using korvall::land::LandnrHooks;
using korvall::land::LandnrOutcome;
using korvall::land::LandnrState;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

const QString kKey = QStringLiteral("123456");
const QString kShown = QStringLiteral("L123456");

class LandNumber : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        reset();
    }

    // A valid new parcel with no land number, no case and a user without rights; the
    // server without rules.
    void reset()
    {
        server.clearRules();
        boxes.clear();
        events.clear();
        hefurStodu = nyIHopnum = false;
        mergeOk = true;
        form = Landeignargogn();
        state = LandnrState();
        korvall::test::setShared(gMalsnr, 0);
        gFaerslaOpin = 0;
        gZuzeraduraui = 0;
        Notandarettindi = UserRights();
        gSidastaHeiti.clear();
        gSidastiStadgreinir.clear();
        gSidastiEigandi.clear();

        form.svfnb = QStringLiteral("100001");
        form.lodnr = QStringLiteral("12");
        form.notkun = QStringLiteral("10");
        form.texti = QStringLiteral("Íbúðarlóð");
        form.gerd = QStringLiteral("L");
        form.flatarmal = QStringLiteral("500");
        form.eining = QStringLiteral("m²");
        form.notandi = QStringLiteral("7");
        form.notandaheiti = QStringLiteral("Jón");
        form.sveitarfelag = QStringLiteral("Kópavogur");
        form.sveit = QStringLiteral("Kópavogur");
        form.gataTexti = QStringLiteral("Hamraborg");
        form.gataValin = true;
        form.gataNr = 42;
        form.husnr = QStringLiteral("3");

        state.hverfi = QStringLiteral("Miðbær");
        state.svfnbShown = QStringLiteral("1000-01");
        state.heiti = QStringLiteral("Hamraborg 3");
    }

    // A form that already holds its land number, as a confirmation meets it.
    void withLandNumber()
    {
        form.landnrLykill = kKey;
        form.birtLandnr = kShown;
    }

    // Every request answered as it goes well; a case adds its own answers first (the
    // first matching rule answers).
    void scriptServer()
    {
        server.on(109).result(0);
        server.on(171).line(QStringLiteral("Íbúðarhúsalóð"));
        server.on(293).result(0);
        server.on(796).line(QStringLiteral("12;"));
        server.on(637).line(kKey + QLatin1Char(';') + kShown + QLatin1Char(';'));
        server.on(638).line(QStringLiteral("777;"));
        server.on(805).line(QStringLiteral("777;"));
        for (int code : {389, 503, 803, 804, 836, 843})
            server.on(code).result(0);
        server.on(845).line(QStringLiteral("12;"));
        server.on(848).line(QStringLiteral("&&&"));
        server.clearLog();
    }

    LandnrHooks hooks()
    {
        LandnrHooks h;
        h.gogn = [this] { return form; };
        h.setLandnr = [this](const QString &key, const QString &shown) {
            form.landnrLykill = key;
            form.birtLandnr = shown;
            events << QStringLiteral("intLandnr ") + key + QLatin1Char(' ') + shown;
        };
        h.setMalsnr = [this](int32_t m) { events << QStringLiteral("txtMalsnr %1").arg(m); };
        h.setCaption = [this](const QString &c) { events << QStringLiteral("caption ") + c; };
        h.setHeinum = [this](const QString &n) {
            form.heinum = n;
            events << QStringLiteral("txtIHeinum ") + n;
        };
        h.restoreOwnName = [this](const QString &n) {
            form.heinum = n;
            events << QStringLiteral("own name ") + n;
        };
        h.HefurStodu = [this](const QString &landnr) {
            events << QStringLiteral("HefurStodu ") + landnr;
            return hefurStodu;
        };
        h.ErNyLandeignIHopnum = [this](const QString &landnr) {
            events << QStringLiteral("ErNyLandeignIHopnum ") + landnr;
            return nyIHopnum;
        };
        h.mergeNewNumber = [this] {
            events << QStringLiteral("merge new");
            return mergeOk;
        };
        h.mergeKeptNumber = [this](bool begun, int32_t &hopnr) {
            events << QStringLiteral("merge kept %1").arg(begun);
            form.samrunaRadnr = QStringLiteral("31");
            hopnr = 7;
            return mergeOk;
        };
        h.printMergeSummary = [this] { events << QStringLiteral("summary"); };
        h.setListaHamur = [this](int32_t m) { events << QStringLiteral("ListaHamur %1").arg(m); };
        h.unload = [this] { events << QStringLiteral("unload"); };
        return h;
    }

    // The click of butLandnr(index): one user action, as the application holds one
    // around the press of the button.
    LandnrOutcome press(int index)
    {
        const korvall::UserInputScope click(true, nullptr, false);
        return butLandnrClick(index, state, hooks());
    }

    // What the check before saving sends for the form (usage text, name check).
    static QStringList checkLines(const Landeignargogn &f)
    {
        const QString nameCheck = korvall::land::nameCheckRecord(f.landnrLykill, f.heinum, f.svfnb, f.gataTexti,
                                                                 f.husnr, f.aukaHusnr, QString::number(f.gataNr),
                                                                 f.lysing, QString())
                                    .toString();
        return {QStringLiteral("171\t1\t10;1;"), QStringLiteral("293\t40\t") + nameCheck};
    }

    QStringList saveLines(int code, const Landeignargogn &saved) const
    {
        return {QStringLiteral("%1\t1\t").arg(code) + korvall::land::Landeignarskraning(saved).toString()};
    }

    QString locationKeyLine(Landeignargogn saved) const
    {
        saved.heinum = QStringLiteral("777");
        return QStringLiteral("836\t40\t") + korvall::land::locationKeyRecord(saved).toString();
    }

    BoxAnswers boxes;
    korvall::test::BoxesInTheirOwnLoop boxLoop; // after boxes: gone before them
    Landeignargogn form;
    LandnrState state;
    QStringList events;
    bool hefurStodu = false;
    bool nyIHopnum = false;
    bool mergeOk = true;
};

const QString kSwitch = QStringLiteral("109\t0\t1");

} // namespace

TEST_F(LandNumber, AllocationOpensACaseOfTheUsersKindAndWritesTheNumberIntoTheForm)
{
    const struct
    {
        bool right;
        int malsnr;
        QStringList caseLines;
        QString request637;
    } cases[] = {
        {true, 0, {QStringLiteral("796\t1\t17;Stofnuð ný lóð ;")}, QStringLiteral("637\t1\t1000;01;12;7;0;0;12;")},
        {false, 0, {QStringLiteral("796\t1\t13;Stofnuð ný lóð ;")}, QStringLiteral("637\t1\t1000;01;12;7;0;0;12;")},
        {true, 9, {}, QStringLiteral("637\t1\t1000;01;12;7;0;0;9;")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request637.toStdString());
        reset();
        Notandarettindi.STADFESTA_STOFNHLUTA = c.right ? -1 : 0;
        korvall::test::setShared(gMalsnr, c.malsnr);
        scriptServer();
        const Landeignargogn before = form;

        EXPECT_EQ(press(0), LandnrOutcome::Allocated);

        const QStringList expected = QStringList{kSwitch} + checkLines(before) + c.caseLines + QStringList{c.request637};
        EXPECT_EQ(server.requestLines(), expected);
        QStringList shown;
        if (c.malsnr == 0)
            shown << QStringLiteral("txtMalsnr 12");
        shown << QStringLiteral("intLandnr 123456 L123456") << QStringLiteral("caption Ný lóð/jörð L123456");
        EXPECT_EQ(events, shown);
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(LandNumber, RefusedAllocationSaysWhyAndKeepsTheForm)
{
    form.svfnb = QStringLiteral("000001");
    const struct
    {
        int result;
        bool sql; // in the SQL field, else in the result field
        QString text;
    } cases[] = {
        {239, true, QStringLiteral("Villa: 239 úthluta landnúmeri, staðgreinir 0000-01-12 þegar til í vinnugrunni")},
        {268, true, QStringLiteral("Villa: 268 úthluta landnúmeri, staðgreinir 0000-01-12 þegar til í Dirurozi")},
        {5, true, QStringLiteral("Villa: 5 úthluta landnúmeri")},
        {5, false, QStringLiteral("Villa: 5 úthluta landnúmeri")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.result).arg(c.sql ? "sql" : "result").toStdString());
        server.clearRules();
        events.clear();
        boxes.clear();
        korvall::test::setShared(gMalsnr, 12);
        if (c.sql)
            server.on(637).sql(c.result);
        else
            server.on(637).result(c.result);
        scriptServer();

        EXPECT_EQ(press(0), LandnrOutcome::Kept);

        EXPECT_EQ(server.requestCodes(), (QList<int>{109, 171, 293, 637})); // no rollback
        // The refusal is told once: by the frame's box for an SQL code, else by the
        // road's own box. The road's word, which names the designator that exists, is
        // on the status line either way.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.sql ? QStringLiteral("sqlvilla %1").arg(c.result) : c.text);
        EXPECT_EQ(boxes.last().style, c.sql ? 16 : 0);
        EXPECT_EQ(korvall::statusLineText(), c.text);
        EXPECT_TRUE(events.isEmpty());
        EXPECT_EQ(form.landnrLykill, QStringLiteral("0"));
    }
}

TEST_F(LandNumber, ButtonTabAndLandNumberChooseTheRoad)
{
    const struct
    {
        int index;
        int tab;
        bool landNumber;
        QList<int> codes;
        QString message;
    } cases[] = {
        {0, 0, false, {109, 171, 293, 796, 637}, {}},
        {0, 1, false, {109, 171, 293, 638, 836}, {}},
        {1, 0, false, {109, 171, 293, 638, 836}, {}},
        {2, 0, true, {109, 171, 293, 638, 848, 836}, {}},
        // A second allocation meets the check's first rule, on the confirmation road:
        // no rollback follows.
        {0, 0, true, {109}, QStringLiteral("Búið að úthluta landeignanúmeri!!!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.index).arg(c.tab).arg(c.landNumber).toStdString());
        reset();
        if (c.landNumber)
            withLandNumber();
        korvall::test::setShared(gMalsnr, c.landNumber ? 12 : 0);
        state.tab = c.tab;
        scriptServer();
        press(c.index);
        EXPECT_EQ(server.requestCodes(), c.codes);
        EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(LandNumber, FailedCheckRollsBackOnlyOnTheAllocationRoad)
{
    form.texti.clear();
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        server.clearRules();
        boxes.clear();
        scriptServer();
        EXPECT_EQ(press(index), LandnrOutcome::Kept);
        const QList<int> expected = index == 0 ? QList<int>{109, 171, 503} : QList<int>{109, 171};
        EXPECT_EQ(server.requestCodes(), expected);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Vantar skýringartexta með landeign")});
    }
}

TEST_F(LandNumber, ConfirmationSavesFeeAddressAndLocationKeyThenCloses)
{
    withLandNumber();
    korvall::test::setShared(gMalsnr, 12);
    state.feeShown = true;
    state.feeYes = true;
    state.skyring = QStringLiteral("Stofnun; gjald");
    state.ownerRow1 = {QStringLiteral("0101302989"), QStringLiteral("Jón Jónsson"), QString()};
    server.on(848).reply({QStringLiteral("123450;"), kKey + QLatin1Char(';'), QStringLiteral("&&&")});
    scriptServer();
    const Landeignargogn before = form;

    EXPECT_EQ(press(2), LandnrOutcome::Closed);

    const QStringList expected = QStringList{kSwitch} + checkLines(before) + saveLines(638, before)
        + QStringList{QStringLiteral("389\t0\t123456;00;J;105;Stofnun  gjald;"), QStringLiteral("848\t1\t12;"),
                      QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;"), locationKeyLine(before)};
    EXPECT_EQ(server.requestLines(), expected);
    EXPECT_EQ(events, (QStringList{QStringLiteral("txtIHeinum 777"), QStringLiteral("ListaHamur 1"),
                                   QStringLiteral("unload")}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(gSidastaHeiti, QStringLiteral("Hamraborg 3"));
    EXPECT_EQ(gSidastiStadgreinir, QStringLiteral("1000-01"));
    EXPECT_EQ(gSidastiEigandi, QStringLiteral("0101302989;Jón Jónsson;;"));

    // The next confirmation keeps only its own owner row; one with no first owner
    // leaves the kept row as it was.
    const QString owners[] = {QStringLiteral("2202202290"), QString()};
    for (const QString &owner : owners) {
        withLandNumber();
        form.heinum = QStringLiteral("0");
        state.ownerRow1 = {owner, QStringLiteral("Anna")};
        EXPECT_EQ(press(2), LandnrOutcome::Closed);
        EXPECT_EQ(gSidastiEigandi, QStringLiteral("2202202290;Anna;"));
    }
}

TEST_F(LandNumber, AddressRegisterRecordsTheChangeByCaseAndStanding)
{
    const struct
    {
        const char *name;
        int malsnr;
        bool inCase;     // 848 lists the parcel
        bool standing;   // HefurStodu
        bool newInGroup; // ErNyLandeignIHopnum
        bool right;
        QStringList lines;
    } cases[] = {
        {"in the case", 12, true, false, false, false,
         {QStringLiteral("848\t1\t12;"), QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;")}},
        {"standing", 12, false, true, false, false,
         {QStringLiteral("848\t1\t12;"), QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;")}},
        {"neither", 12, false, false, false, true, {QStringLiteral("848\t1\t12;")}},
        {"no case, group with a new parcel", 0, false, true, true, true,
         {QStringLiteral("796\t1\t13;Breyting á lóð L123456;"),
          QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;")}},
        {"no case, right", 0, false, true, false, true,
         {QStringLiteral("796\t1\t17;Breyting á lóð L123456;"),
          QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;")}},
        {"no case, no right", 0, false, true, false, false,
         {QStringLiteral("796\t1\t13;Breyting á lóð L123456;"),
          QStringLiteral("843\t1\t12;123456;123456 uppfærð;Miðbær;")}},
        {"no case, no standing", 0, false, false, false, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        withLandNumber();
        korvall::test::setShared(gMalsnr, c.malsnr);
        hefurStodu = c.standing;
        nyIHopnum = c.newInGroup;
        Notandarettindi.STADFESTA_STOFNHLUTA = c.right ? -1 : 0;
        if (c.inCase)
            server.on(848).reply({kKey + QLatin1Char(';'), QStringLiteral("&&&")});
        scriptServer();
        const Landeignargogn before = form;

        EXPECT_EQ(press(2), LandnrOutcome::Closed);

        const QStringList expected = QStringList{kSwitch} + checkLines(before) + saveLines(638, before) + c.lines
            + QStringList{locationKeyLine(before)};
        EXPECT_EQ(server.requestLines(), expected);
        // 854 is asked only when the case does not already hold the parcel.
        EXPECT_EQ(events.contains(QStringLiteral("HefurStodu 123456")), !c.inCase);
        EXPECT_EQ(events.contains(QStringLiteral("ErNyLandeignIHopnum 123456")), c.malsnr == 0 && c.standing);
    }
}

TEST_F(LandNumber, FeeIsRegisteredOnlyWithItsFrameShown)
{
    const struct
    {
        bool shown;
        bool yes;
        QList<int> codes;
        QString fee;
    } cases[] = {
        {false, true, {109, 171, 293, 638, 836}, {}},
        {true, true, {109, 171, 293, 638, 389, 836}, QStringLiteral("389\t0\t123456;00;J;105;Skýring;")},
        {true, false, {109, 171, 293, 638, 389, 836}, QStringLiteral("389\t0\t123456;00;N;105;Skýring;")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fee.toStdString());
        reset();
        withLandNumber();
        state.feeShown = c.shown;
        state.feeYes = c.yes;
        state.skyring = QStringLiteral("Skýring");
        scriptServer();
        EXPECT_EQ(press(2), LandnrOutcome::Closed);
        EXPECT_EQ(server.requestCodes(), c.codes);
        if (!c.fee.isEmpty()) {
            EXPECT_TRUE(server.requestLines().contains(c.fee));
        }
    }
}

TEST_F(LandNumber, MergeRunsItsStepsInsideATransaction)
{
    // A kept land number: the merge steps at the start of the confirmation, the record
    // (with the serial they obtained) through 805, the commit, the summary, and the
    // merge in the address register with the steps' group number.
    withLandNumber();
    korvall::test::setShared(gMalsnr, 12);
    state.Samruni = true;
    state.Halda = true;
    scriptServer();
    const Landeignargogn before = form;
    Landeignargogn saved = form;
    saved.samrunaRadnr = QStringLiteral("31");

    EXPECT_EQ(press(2), LandnrOutcome::Closed);

    const QStringList expected = QStringList{kSwitch} + checkLines(before) + QStringList{QStringLiteral("803\t0\t")}
        + saveLines(805, saved)
        + QStringList{QStringLiteral("804\t0\t"), QStringLiteral("845\t1\t12;7;123456;"), locationKeyLine(saved)};
    EXPECT_EQ(server.requestLines(), expected);
    EXPECT_EQ(events, (QStringList{QStringLiteral("merge kept 1"), QStringLiteral("txtIHeinum 777"),
                                   QStringLiteral("summary"), QStringLiteral("ListaHamur 1"),
                                   QStringLiteral("unload")}));

    // A new land number: the merge steps right after the allocation, then the commit,
    // or the rollback when a step failed. The form stays open to be filled.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        reset();
        korvall::test::setShared(gMalsnr, 12);
        state.Samruni = true;
        mergeOk = ok;
        scriptServer();
        EXPECT_EQ(press(0), LandnrOutcome::Allocated);
        EXPECT_EQ(server.requestCodes(), (QList<int>{109, 171, 293, 637, 803, ok ? 804 : 503}));
        EXPECT_TRUE(events.contains(QStringLiteral("merge new")));
        EXPECT_FALSE(events.contains(QStringLiteral("unload")));
    }
}

// The merger's record in the address register (845) comes after the commit: when it
// is refused, the user is told once that the merger was stored but not recorded in the
// case, and never "Færsla uppfærð" before it. Nothing is written after it (the
// location key waits); the committed merge cannot be run again, so the form closes.
TEST_F(LandNumber, MergerRecordRefusedAfterTheCommitIsToldAsWhatItIs)
{
    withLandNumber();
    korvall::test::setShared(gMalsnr, 12);
    state.Samruni = true;
    state.Halda = true;
    server.on(845).result(5);
    scriptServer();
    SkrifaStodulinu(QString());

    EXPECT_EQ(press(2), LandnrOutcome::Closed);

    const QString told = QStringLiteral("Sameining landeigna við ") + kShown
        + QStringLiteral(" var vistuð, en skráning hennar í máli 12 í staðfangaskrá tókst ekki");
    EXPECT_EQ(server.requestCodes(), (QList<int>{109, 171, 293, 803, 805, 804, 845}));
    EXPECT_EQ(boxes.texts(), QStringList{told});
    // The box says what stands; the line gives the refusal's cause.
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 845)"));
    EXPECT_TRUE(events.contains(QStringLiteral("summary"))) << "what was stored is shown";
    EXPECT_EQ(gMalsnr, 12);
}

TEST_F(LandNumber, RolledBackConfirmationSaysSoAndKeepsTheForm)
{
    const struct
    {
        const char *name;
        int failing;    // the request the server refuses
        QList<int> codes;
        QStringList texts;
    } cases[] = {
        {"commit", 804, {109, 171, 293, 803, 805, 389, 804, 503},
         {QStringLiteral("Staðfesting tókst ekki, ekkert var vistað.")}},
        // The fee's own box tells the refusal; the word of the rollback after it is
        // not a second box for the same cause.
        {"fee", 389, {109, 171, 293, 803, 805, 389, 503}, {QStringLiteral("Villa 5 ekki tókst að skrá gjaldtöku")}},
        {"save", 805, {109, 171, 293, 803, 805, 503}, {QStringLiteral("Villa: 5 úthluta heitisnúmeri/uppfæra land")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        withLandNumber();
        korvall::test::setShared(gMalsnr, 12);
        state.Samruni = true;
        state.Halda = true;
        state.feeShown = true;
        server.on(c.failing).result(5);
        scriptServer();

        EXPECT_EQ(press(2), LandnrOutcome::Kept);

        EXPECT_EQ(server.requestCodes(), c.codes);
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_FALSE(events.contains(QStringLiteral("ListaHamur 1")));
        EXPECT_FALSE(events.contains(QStringLiteral("unload")));
        EXPECT_FALSE(events.contains(QStringLiteral("summary")));
        EXPECT_EQ(form.heinum, QStringLiteral("0")); // the rolled-back name number is not kept
        EXPECT_EQ(gFaerslaOpin, 0);
    }

    // Outside a transaction a refused fee leaves the parcel saved with the name number
    // the save gave it: the form stays open for another try, without the address
    // register and the location key, and no word of success.
    reset();
    withLandNumber();
    korvall::test::setShared(gMalsnr, 12);
    state.feeShown = true;
    server.on(389).result(5);
    scriptServer();
    SkrifaStodulinu(QString());
    EXPECT_EQ(press(2), LandnrOutcome::Kept);
    EXPECT_EQ(server.requestCodes(), (QList<int>{109, 171, 293, 638, 389}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Villa 5 ekki tókst að skrá gjaldtöku")});
    EXPECT_EQ(events, QStringList{QStringLiteral("txtIHeinum 777")});
    EXPECT_NE(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
}

// Outside a transaction the parcel record stands once 638 went through; a refused
// write after it (the case, its update record, the location key) used to end with
// "Færsla uppfærð", the location key sent all the same and the form closed. The
// refusal is told once, nothing is written after it and the form stays with its input.
TEST_F(LandNumber, ConfirmationOutsideATransactionKeepsTheFormAfterARefusal)
{
    const struct
    {
        const char *name;
        int malsnr;
        bool inCase;   // 848 lists the parcel
        bool standing; // HefurStodu
        int refused;
        QList<int> codes;
        QString box;
    } cases[] = {
        {"update record", 12, true, false, 843, {109, 171, 293, 638, 848, 843},
         QStringLiteral("Ekki tókst að skrá uppfærslu L123456 í máli 12")},
        {"location key", 12, false, false, 836, {109, 171, 293, 638, 848, 836},
         QStringLiteral("Ekki tókst að skrá/uppfæra staðgreini")},
        {"case", 0, false, true, 796, {109, 171, 293, 638, 796}, QStringLiteral("Villa fékk ekki nýtt málsnúmer")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        withLandNumber();
        korvall::test::setShared(gMalsnr, c.malsnr);
        hefurStodu = c.standing;
        if (c.inCase)
            server.on(848).reply({kKey + QLatin1Char(';'), QStringLiteral("&&&")});
        server.on(c.refused).result(5);
        scriptServer();
        SkrifaStodulinu(QString());

        EXPECT_EQ(press(2), LandnrOutcome::Kept);

        const QString cause = QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni %1)").arg(c.refused);
        EXPECT_EQ(server.requestCodes(), c.codes);
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        EXPECT_EQ(korvall::statusLineText(), cause);
        EXPECT_EQ(form.heinum, QStringLiteral("777")) << "the saved parcel's name number stays";
        EXPECT_FALSE(events.contains(QStringLiteral("ListaHamur 1")));
        EXPECT_FALSE(events.contains(QStringLiteral("unload")));
    }
}

// The district number comes from the server (851) into cmbHverfi; one holding a tab
// used to be refused by name only when 843 was built, after the parcel and its fee were
// written. Every record of the confirmation is checked before the first write.
TEST_F(LandNumber, DistrictNumberThatCannotBeSentStopsTheConfirmationBeforeAnyWrite)
{
    withLandNumber();
    korvall::test::setShared(gMalsnr, 12);
    state.feeShown = true;
    state.hverfi = QStringLiteral("01\t01");
    server.on(848).reply({kKey + QLatin1Char(';'), QStringLiteral("&&&")});
    scriptServer();

    EXPECT_EQ(press(2), LandnrOutcome::Kept);

    EXPECT_EQ(server.requestCodes(), QList<int>{109});
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Reitur „Hverfi“ inniheldur óleyfilegt tákn")});
    EXPECT_TRUE(events.isEmpty());

    // With a district number that can be carried, the same press goes through.
    boxes.clear();
    state.hverfi = QStringLiteral("0101");
    EXPECT_EQ(press(2), LandnrOutcome::Closed);
    EXPECT_EQ(server.requestCodes(), (QList<int>{109, 109, 171, 293, 638, 389, 848, 843, 836}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
}

TEST_F(LandNumber, ConfirmationBringsTheParcelsOwnNameBackFirst)
{
    const struct
    {
        QString heinumLodar;
        QString heinum;
        bool restored;
    } cases[] = {
        {QStringLiteral("55"), QStringLiteral("60"), true},
        {QStringLiteral("55"), QStringLiteral("55"), false},
        {QString(), QStringLiteral("60"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.heinumLodar + QLatin1Char('/') + c.heinum).toStdString());
        reset();
        withLandNumber();
        state.HeinumLodar = c.heinumLodar;
        form.heinum = c.heinum;
        scriptServer();
        press(2);
        EXPECT_EQ(events.contains(QStringLiteral("own name 55")), c.restored);
        // The record goes with the name number the form holds after it.
        Landeignargogn saved = form;
        saved.heinum = c.restored ? c.heinumLodar : c.heinum;
        EXPECT_TRUE(server.requestLines().contains(saveLines(638, saved).first()));
    }
}
