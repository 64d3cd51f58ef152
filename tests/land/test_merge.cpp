// Merging parcels: the steps with a new and with a kept land number against the fake
// server, the same steps run by the parcel form inside its transaction, and the
// hand-over of the parcel to the merger window.
#include "../link/test_report_helpers.h"
#include "sharedstate.h"
#include "test_stofn2_changefixture.h"

#include "boxes.h"
#include "faerslur.h"
#include "groupsdoors.h"
#include "linkfixture.h"
#include "merge.h"
#include "notyetavailable.h"
#include "statusline.h"
#include "typing.h"
#include "worklistsdoors.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using korvall::land::SamrunaRod;

namespace {

const QList<int> kMergeCodes{412, 784, 722, 451, 685, 733, 796, 803, 804, 503};

// A row of the merge list as the merger window holds it: the displayed land number in
// column 2, the key in column 7.
SamrunaRod row(const QString &key, const QString &size = QStringLiteral("800"),
               const QString &unit = QStringLiteral("m²"))
{
    return {QStringLiteral("L") + key, QStringLiteral("Holt ") + key.right(2), size, unit, QStringLiteral("0"), key,
            QStringLiteral("0")};
}

QString sentLine(int code, int flag, const QStringList &fields)
{
    QString payload;
    for (const QString &f : fields)
        payload += f + u';';
    return QStringLiteral("%1\t%2\t").arg(code).arg(flag) + payload;
}

// What the steps send for a member, with user 321.
QString hop(const QString &member, const QString &key, int hopnr, int malsnr)
{
    return sentLine(784, 0, {member, key, "321", " ", QString::number(hopnr), QString::number(malsnr)});
}
QString pending(const QString &member)
{
    return sentLine(722, 0, {member, "*", "Staðfesta"});
}
QString owners(const QString &key, const QString &member, const QString &radnr = QStringLiteral("31"))
{
    return sentLine(451, 1, {key, member, radnr});
}
QString marked(const QString &member, const QString &key)
{
    return sentLine(685, 0, {member, "321", "99", "Landeign sameinuð við " + key, "-1", "1"});
}
QString logged(const QString &key, const QString &members, int malsnr)
{
    return sentLine(733, 0, {key, "321", "", "321", "638", "BSL", "Sameining lóða " + members, "RAU",
                             QString::number(malsnr)});
}

class MergeSteps : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        m_doors = korvall::worklists::doors();
        korvall::worklists::registerDoors();
        gNotandanr = 321;
    }
    void TearDown() override
    {
        korvall::worklists::doors() = m_doors;
        LinkTest::TearDown();
    }
    // Every step goes well unless a case answers first: serial 31, group 77, case 12.
    void baseRules()
    {
        server.setDefault("0", "0");
        server.on(412).line("31;");
        server.on(784).line("77;");
        server.on(796).line("12;");
    }

    korvall::test::BoxAnswers boxes;

private:
    korvall::worklists::WorklistsDoors m_doors;
};

} // namespace

// With a new land number (300000): every member joins the group, gets its pending
// confirmation, its owners move and it is marked, all by its key (column 7), never by
// the land number as listed (column 2).
TEST_F(MergeSteps, MergeWithANewNumber)
{
    const QString key = QStringLiteral("300000");
    const struct
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> rules;
        bool ok;
        const char *radnr;
        QStringList sent;
        QStringList boxes;
    } cases[] = {
        {"every member passes", {}, true, "31",
         {"412\t0\t", hop("200101", key, 0, 0), pending("200101"), owners(key, "200101"), marked("200101", key),
          hop("200102", key, 77, 0), pending("200102"), owners(key, "200102"), marked("200102", key)},
         {}},
        {"the first member gets group 0: the rest only offered to a group",
         [](auto &s) { s.on(784, "200101;").prefix().line("0;"); }, false, "31",
         {"412\t0\t", hop("200101", key, 0, 0), hop("200102", key, 0, 0)}, {}},
        // A refused write stops the merge: nothing of it is written after it.
        {"a failed pending action stops the rest", [](auto &s) { s.on(722, "200101;").prefix().result(5); }, false,
         "31", {"412\t0\t", hop("200101", key, 0, 0), pending("200101")}, {"Beiðni 722 tókst ekki (svar 5)"}},
        // An owners move stands on its own: its failure is told with the member, and the
        // member is still marked and the merge goes on.
        {"a failed owners move is told and the merge goes on",
         [](auto &s) { s.on(451, "300000;200101;").prefix().result(3); }, true, "31",
         {"412\t0\t", hop("200101", key, 0, 0), pending("200101"), owners(key, "200101"), marked("200101", key),
          hop("200102", key, 77, 0), pending("200102"), owners(key, "200102"), marked("200102", key)},
         {"Vandmál við fluttning eigenda á 200101"}},
        {"a serial number without its line is 0", [](auto &s) { s.on(412); }, true, "0",
         {"412\t0\t", hop("200101", key, 0, 0), pending("200101"), owners(key, "200101", "0"),
          marked("200101", key), hop("200102", key, 77, 0), pending("200102"), owners(key, "200102", "0"),
          marked("200102", key)},
         {}},
        {"no serial number: nothing sent", [](auto &s) { s.on(412).result(7); }, false, "0", {"412\t0\t"},
         {"Villa 7 ekki tókst að fá raðnúmer"}}, // told once: the second box's words stand on the line
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        if (c.rules)
            c.rules(server);
        baseRules();
        server.clearLog();
        boxes.clear();
        QString radnr = QStringLiteral("gamalt");
        EXPECT_EQ(korvall::land::mergeWithNewNumber(key, {row("200101"), row("200102")}, radnr), c.ok);
        EXPECT_EQ(radnr, c.radnr);
        EXPECT_EQ(server.requestLines(kMergeCodes), c.sent);
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

// With a kept land number (123456, itself in the list): one case, the members by key,
// a stop at the first member that fails and the log record only when all passed.
TEST_F(MergeSteps, MergeKeepingANumber)
{
    const QString key = QStringLiteral("123456");
    // Sixty six-digit members by a building official: 27 numbers with their commas and
    // the 28th make the 195 characters the log text keeps.
    QList<SamrunaRod> sixty;
    QStringList sixtySent{"412\t0\t"};
    QStringList first28;
    for (int i = 0; i < 60; ++i) {
        const QString member = QString::number(400000 + i);
        sixty << row(member);
        sixtySent << hop(member, key, i == 0 ? 0 : 77, 12) << pending(member);
        if (i < 28)
            first28 << member;
    }
    sixtySent << logged(key, first28.join(u',') + "..", 12);
    const QList<SamrunaRod> withKept{row("200101"), row(key)};

    const struct
    {
        const char *name;
        bool begun;
        int official;
        int malsnr; // the case open before
        QList<SamrunaRod> list;
        std::function<void(korvall::fake::FakeServer &)> rules;
        bool ok;
        int hopnr;
        QStringList sent;
    } cases[] = {
        {"the kept parcel moves its owners onto itself and is not marked", true, 0, 0, withKept, {}, true, 77,
         {sentLine(796, 1, {"13", "Sameina landeignir við L123456"}), "412\t0\t", hop("200101", key, 0, 12),
          pending("200101"), owners(key, "200101"), marked("200101", key), hop(key, key, 77, 12), pending(key),
          owners(key, key), logged(key, "200101,123456", 12)}},
        {"a building official: no owners moved, nothing marked", true, 1, 12, withKept, {}, true, 77,
         {"412\t0\t", hop("200101", key, 0, 12), pending("200101"), hop(key, key, 77, 12), pending(key),
          logged(key, "200101,123456", 12)}},
        {"the first member gets group 0: stop, no log", true, 0, 12, withKept,
         [](auto &s) { s.on(784, "200101;").prefix().line("0;"); }, false, 0,
         {"412\t0\t", hop("200101", key, 0, 12), pending("200101")}},
        {"a failed marking stops at its member", true, 0, 12, {row("200101"), row("200102")},
         [](auto &s) { s.on(685, "200101;").prefix().result(4); }, false, 0,
         {"412\t0\t", hop("200101", key, 0, 12), pending("200101"), owners(key, "200101"), marked("200101", key)}},
        {"a failed owners move is told and the merge goes on to its log", true, 0, 12, withKept,
         [](auto &s) { s.on(451, "123456;200101;").prefix().result(3); }, true, 77,
         {"412\t0\t", hop("200101", key, 0, 12), pending("200101"), owners(key, "200101"), marked("200101", key),
          hop(key, key, 77, 12), pending(key), owners(key, key), logged(key, "200101,123456", 12)}},
        {"the transaction not begun: no member is sent", false, 0, 12, withKept, {}, false, 0, {"412\t0\t"}},
        {"no case number from 796: nothing is recorded under none", true, 0, 0, withKept,
         [](auto &s) { s.on(796).prefix(); }, false, 0,
         {sentLine(796, 1, {"13", "Sameina landeignir við L123456"}), "412\t0\t"}},
        {"sixty members: the log text is cut to 195 characters and \"..\"", true, 1, 12, sixty, {}, true, 77,
         sixtySent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a confirmation of its own: the one before, called directly,
        // ends when control is back in the event loop.
        QCoreApplication::processEvents();
        server.clearRules();
        if (c.rules)
            c.rules(server);
        baseRules();
        server.clearLog();
        boxes.clear();
        korvall::test::setShared(gMalsnr, c.malsnr);
        gZuzeraduraui = c.official;
        QString radnr;
        int32_t hopnr = -1;
        EXPECT_EQ(korvall::land::mergeKeepingNumber(c.begun, key, "L123456", c.list, radnr, hopnr), c.ok);
        EXPECT_EQ(hopnr, c.hopnr);
        EXPECT_EQ(radnr, "31");
        EXPECT_EQ(server.requestLines(kMergeCodes), c.sent);
    }
    gZuzeraduraui = 0;
}

namespace {

// The parcel form in merge mode, its merge list given by the merger window's door.
class MergeForm : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_groups = korvall::groups::doors();
        korvall::groups::doors().SamrunaListi = [this] { return listi; };
    }
    void TearDown() override
    {
        korvall::groups::doors() = m_groups;
        Stofn2ChangeTest::TearDown();
    }

    QList<SamrunaRod> listi;

    // A new parcel of the members 200101 and 200102, typed into the form as the user
    // types it (after the box of the way before), then "Úthluta" pressed on a clean log.
    void allocateMerged();

private:
    korvall::groups::GroupsDoors m_groups;
};

void scriptNewParcel(korvall::fake::FakeServer &server)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(851, "100001;").reply({"5;"});
    server.on(171, "15;1;").reply({"Íbúðarhúsalóð"});
    server.on(796).reply({"4711;"});
    server.on(637).reply({"300000;L300000;"});
    server.on(412).line("31;");
}

} // namespace

void MergeForm::allocateMerged()
{
    scriptNewParcel(server);
    listi = {row("200101"), row("200102")};
    korvall::test::setShared(gMalsnr, 0);
    openNew();
    ASSERT_TRUE(window);
    activateMain();
    window->setProperty("Samruni", true);
    typeInto("txtSvfnb", "100001");
    typeInto("txtLodnr", "12");
    typeInto("txtINotk", "15");
    QTest::keyClick(this->c<QWidget>("txtINotk"), Qt::Key_Return);
    typeInto("txtFFlmal", "812,5");
    server.clearLog();
    boxes.clear();
    this->c<QPushButton>("butLandnr_0")->click();
}

// A new parcel allocated in merge mode: the steps run between 803 and the commit, or the
// rollback when a member fails; the serial number stays with the form for its save.
TEST_F(MergeForm, MergeFormAllocatesAndMergesInOneTransaction)
{
    const struct
    {
        const char *name;
        bool firstFails;
        QStringList tail; // after the first member's group request
    } cases[] = {
        {"every member passes", false,
         {pending("200101"), owners("300000", "200101"), marked("200101", "300000"), hop("200102", "300000", 77, 4711),
          pending("200102"), owners("300000", "200102"), marked("200102", "300000"), "804\t0\t"}},
        {"the first member fails", true, {hop("200102", "300000", 0, 4711), "503\t0\t"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        if (c.firstFails)
            server.on(784, "200101;").prefix().line("0;");
        server.on(784).line("77;");
        ASSERT_NO_FATAL_FAILURE(allocateMerged());
        const QStringList sent = requestsAmong(kMergeCodes);
        QStringList expected{sentLine(796, 1, {"13", "Stofnuð ný lóð "}), "803\t0\t", "412\t0\t",
                             hop("200101", "300000", 0, 4711)};
        expected << c.tail;
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(window->gogn().samrunaRadnr, "31");
        frmStofn2::unloadWindow();
    }
}

// A new parcel allocated in merge mode with the first member's owners move refused, by
// a code in the result field and by SQL code (-1 among them, a server's code like any
// other): the member is still marked, the next member merged and the whole committed;
// the screen names the member and the refused request with its code.
TEST_F(MergeForm, ARefusedOwnersMoveIsToldAndTheMergeGoesOn)
{
    const struct
    {
        const char *name;
        int sql;
        int result;
        const char *cause;
    } cases[] = {
        {"result field", 0, 5, "svarkóði 5 (beiðni 451)"},
        {"SQL code", 239, 0, "sqlvilla 239"},
        {"SQL code -1", -1, 0, "sqlvilla -1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        if (c.sql != 0)
            server.on(451, "300000;200101;").prefix().sql(c.sql);
        else
            server.on(451, "300000;200101;").prefix().result(c.result);
        server.on(784).line("77;");
        ASSERT_NO_FATAL_FAILURE(allocateMerged());
        // The press has ended: what it tells at its end is told.
        QCoreApplication::processEvents();
        const QStringList expected{sentLine(796, 1, {"13", "Stofnuð ný lóð "}),
                                   "803\t0\t",
                                   "412\t0\t",
                                   hop("200101", "300000", 0, 4711),
                                   pending("200101"),
                                   owners("300000", "200101"),
                                   marked("200101", "300000"),
                                   hop("200102", "300000", 77, 4711),
                                   pending("200102"),
                                   owners("300000", "200102"),
                                   marked("200102", "300000"),
                                   "804\t0\t"};
        EXPECT_EQ(requestsAmong(kMergeCodes), expected);
        // The member in the window's words (a box, or the line when the frame's box
        // told the SQL code first), and the cause: the refused request with its code,
        // or the frame's word of the SQL code.
        const QString told = QStringList{korvall::statusLineText(), boxes.texts().join(u'\n')}.join(u'\n');
        EXPECT_TRUE(told.contains("Vandmál við fluttning eigenda á 200101")) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.cause))) << told.toStdString();
        frmStofn2::unloadWindow();
    }
}

// "Sa&meina landeignir": the parcel goes to the merger window as row 1 unless a list
// is pending, the form is unloaded first, and the form the merger window reopens in
// merge mode is captioned as such; without the merger window the form stays.
TEST_F(MergeForm, MergeHandsTheParcelToTheMergerWindow)
{
    const struct
    {
        const char *name;
        bool door;
        bool pendingList;
        QStringList sent;
        SamrunaRod rod1;
    } cases[] = {
        {"no pending list: row 1 from the form", true, false, {"462\t0\t123456;"},
         {"L123456", "Álfhólsvegur", "1500", "ha", "3", "123456", "4"}},
        {"a pending list: row 1 left to it", true, true, {}, {}},
        {"no merger window yet", false, false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openParcel());
        server.on(462, "123456;").reply({"3;4;"});
        QStringList asked;
        bool formLoadedThen = true;
        SamrunaRod given{"ekkert"};
        korvall::groups::doors().SaekjaSamruna = [&](const QString &landnr) {
            asked << landnr;
            return c.pendingList;
        };
        korvall::groups::doors().OpnaSamruna = {};
        if (c.door) {
            korvall::groups::doors().OpnaSamruna = [&](const QString &kalladi, const QString &svfn,
                                                       const QStringList &rod1) {
                EXPECT_EQ(kalladi, "Nyja");
                EXPECT_EQ(svfn, "1000-01");
                given = rod1;
                formLoadedThen = frmStofn2::loaded() != nullptr;
                // The merger window reopens the form for the result.
                frmStofn2 *result = frmStofn2::instance();
                result->setWindowTitle("Breyta landeign L123456");
                result->Samruni = true;
            };
        }
        server.clearLog();
        boxes.clear();
        QPushButton *button = this->c<QPushButton>("cmdSameina");
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(requestsAmong({462, 894}), c.sent);
        if (!c.door) {
            EXPECT_EQ(boxes.texts(), QStringList{korvall::notYetAvailableText("Sameina landeignir")});
            EXPECT_EQ(frmStofn2::loaded(), window) << "the form stays with its input";
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_EQ(window->windowTitle(), "Breyta landeign L123456");
        } else {
            EXPECT_EQ(asked, QStringList{"123456"});
            EXPECT_FALSE(formLoadedThen) << "unloaded before the merger window shows";
            EXPECT_EQ(given, c.rod1);
            ASSERT_TRUE(frmStofn2::loaded());
            EXPECT_EQ(frmStofn2::loaded()->windowTitle(), "Breyta landeign L123456  (Samruni landeigna)");
        }
        frmStofn2::unloadWindow();
    }
}
