// The two takes into the working database, the hub's "Vinnugrunnur" and the parcel
// picker's "Velja" for a merger, with their real windows and routines against the fake
// server, each write of the take refused in turn both ways the server refuses (an SQL
// code; a code in the result field with SQL code 0). After a refusal nothing more is
// written, nothing is fetched or told of a request that never went out, each parcel
// the take left undone is named, and nothing is shown as taken that was not: the hub
// keeps its mode when its own parcel is not taken, and the merger list gets no row
// for a parcel that was not taken.
#include "takefixture.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frmvland2.h"
#include "frmvmhl.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "useraction.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using korvall::fake::LoggedRequest;
using korvall::test::BoxAnswers;
using korvall::test::ShownBox;

// What one press of a take left: the server's log, the boxes and the status line.
struct Pressed
{
    QList<LoggedRequest> log;
    QList<ShownBox> boxes;
    QString status;
};

bool counted(int code)
{
    return korvall::isWriteRequest(code) && code != 503;
}

// The press as a user presses it, with the kth write (0: none) refused: by the SQL code
// 239, or by the result 5 with SQL code 0.
Pressed pressRefusing(korvall::fake::FakeServer &server, BoxAnswers &boxes, int k, bool sql,
                      const std::function<void()> &press)
{
    server.clearLog();
    boxes.clear();
    korvall::useraction::reset();
    SkrifaStodulinu(QString());
    server.script().refuseNth(counted, k, sql ? 239 : 0, sql ? 0 : 5);
    press();
    QCoreApplication::processEvents();
    Pressed out{server.requests(), boxes.shown(), korvall::statusLineText()};
    server.script().refuseNth({}, 0, 0, 0);
    return out;
}

QStringList writesOf(const QList<LoggedRequest> &log)
{
    QStringList out;
    for (const LoggedRequest &r : log)
        if (counted(r.code))
            out << QString::number(r.code) + QLatin1Char(' ') + r.payload;
    return out;
}

QString listed(const QList<LoggedRequest> &log)
{
    QStringList out;
    for (const LoggedRequest &r : log)
        out << QString::number(r.code) + QLatin1Char(' ') + r.payload;
    return out.join(QStringLiteral("\n  "));
}

// What the user was told: the boxes' texts and the status line's.
QStringList told(const Pressed &p)
{
    QStringList out;
    for (const ShownBox &b : p.boxes)
        out << b.text;
    out << p.status;
    return out;
}

// What every refused take keeps to, whichever window: k is the refused write, refused
// by an SQL code or in the result field; each line of `undone` is said in a box or on
// the status line.
void expectRefusalKept(const Pressed &p, int k, bool sql, const QStringList &undone)
{
    int at = -1;
    for (int i = 0, seen = 0; i < p.log.size(); ++i)
        if (counted(p.log.at(i).code) && ++seen == k)
            at = i;
    ASSERT_GE(at, 0) << "the press sent fewer writes:\n  " << listed(p.log).toStdString();
    const LoggedRequest &refused = p.log.at(at);

    QStringList after;
    for (int i = at + 1; i < p.log.size(); ++i)
        if (korvall::isWriteRequest(p.log.at(i).code) && p.log.at(i).code != 503)
            after << QString::number(p.log.at(i).code);
    EXPECT_TRUE(after.isEmpty()) << "written after the refused " << refused.code << ": "
                                 << after.join(' ').toStdString() << "\n  " << listed(p.log).toStdString();

    // The server's log of a take is fetched for the take it refused, and for no other.
    const QString refusedTake =
        refused.code == 107 ? refused.payload.section(QLatin1Char(';'), 1, 1) + QStringLiteral(";%;107;") : QString();
    for (const LoggedRequest &r : p.log) {
        if (r.code == 738) {
            EXPECT_EQ(r.payload, refusedTake) << "the error log of a take that was not refused";
        }
    }

    const QStringList texts = told(p);
    for (const ShownBox &b : p.boxes)
        EXPECT_FALSE(b.text.trimmed().isEmpty()) << "an empty box";
    // A request named as failed is the one refused: the others never went out.
    static const QRegularExpression named(QStringLiteral("Beiðni (\\d+) tókst ekki"));
    static const QRegularExpression sqlZero(QStringLiteral("(sql|SQL)[- ]?villa:?=? ?0\\b"));
    for (const QString &t : texts) {
        for (auto it = named.globalMatch(t); it.hasNext();)
            EXPECT_EQ(it.next().captured(1).toInt(), refused.code) << t.toStdString();
        EXPECT_FALSE(t.contains(sqlZero)) << "a refusal told as SQL code 0: " << t.toStdString();
    }
    // A refusal in the result field is told by its result.
    if (!sql) {
        static const QRegularExpression result5(QStringLiteral("svar(kóði)? 5\\b"));
        EXPECT_FALSE(texts.filter(result5).isEmpty()) << texts.join(QStringLiteral(" | ")).toStdString();
    }
    for (const QString &line : undone) {
        bool said = false;
        for (const QString &t : texts)
            said = said || t.contains(line);
        EXPECT_TRUE(said) << "not said: " << line.toStdString() << "\n  told: "
                          << texts.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_FALSE(korvall::useraction::isSuccessText(p.status)) << p.status.toStdString();
}

// ---------------------------------------------------------------- the hub

class HubTakeRefusals : public takes::HubTake
{};

TEST_F(HubTakeRefusals, EachWriteOfTheTakeRefused)
{
    const QStringList accepted = {"107 321;123456;",
                                  "723 123456;*;Staðfesta hjá Sýslum;",
                                  "723 123456;*;Landupplýsingadeild;",
                                  "722 123456;*;Staðfesta;",
                                  "107 321;200001;",
                                  "107 321;200002;",
                                  "741 123456;200001;321;0;",
                                  "741 123456;200002;321;0;"};
    {
        const Pressed p = pressRefusing(server, boxes, 0, true, [&] { pressTake(); });
        ASSERT_EQ(writesOf(p.log), accepted);
        ASSERT_EQ(gGagnagrunnur, 1);
    }

    struct Case
    {
        int write;        // the refused one
        bool hubTaken;    // the hub's own parcel, with its pending actions
        QStringList undone;
    };
    const QString all = QStringLiteral("Landeignir 123456, 200001, 200002 voru ekki teknar í vinnugrunn");
    // The take went through, its actions did not: the parcel is in the working database.
    const QStringList half = {"Landeign 123456 var tekin í vinnugrunn, en aðgerðir hennar voru ekki skráðar",
                              "Landeignir 200001, 200002 voru ekki teknar í vinnugrunn"};
    const Case cases[] = {
        {1, false, {all}},
        {2, false, half},
        {3, false, half},
        {4, false, half},
        {5, true, {"Landeignir 200001, 200002 voru ekki teknar í vinnugrunn"}},
        {6, true, {"Landeign 200002 var ekki tekin í vinnugrunn", "Landeign 200001 var ekki tengd málinu"}},
        {7, true, {"Landeignir 200001, 200002 voru ekki tengdar málinu"}},
        {8, true, {"Landeign 200002 var ekki tengd málinu"}},
    };
    for (const Case &c : cases) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE(QStringLiteral("write %1 (%2), %3")
                             .arg(c.write)
                             .arg(accepted.at(c.write - 1), sql ? QStringLiteral("SQL code") : QStringLiteral("result"))
                             .toStdString());
            const Pressed p = pressRefusing(server, boxes, c.write, sql, [&] { pressTake(); });
            expectRefusalKept(p, c.write, sql, c.undone);
            frmVMhl *w = frmVMhl::loaded();
            ASSERT_NE(w, nullptr);
            if (c.hubTaken) {
                EXPECT_EQ(gGagnagrunnur, 1);
                EXPECT_TRUE(w->butHenda()->isVisible());
                EXPECT_FALSE(w->butVinnug()->isEnabled());
                continue;
            }
            // As it was: the register's view, its buttons and rows, never reloaded in
            // working mode.
            EXPECT_EQ(gGagnagrunnur, 0);
            EXPECT_FALSE(w->butHenda()->isVisible());
            EXPECT_TRUE(w->butVinnug()->isEnabled());
            EXPECT_EQ(panBas->text(), hubBefore.panel);
            EXPECT_EQ(hubRows(w), hubBefore.rows);
            for (const LoggedRequest &r : p.log) {
                EXPECT_FALSE(r.code == 660 && r.payload.startsWith("1;")) << "reloaded in working mode";
            }
            for (const QString &line : c.undone)
                if (line.startsWith(QLatin1String("Landeign 123456 var tekin"))) {
                    EXPECT_FALSE(told(p).join(QLatin1Char('\n')).contains(QLatin1String("123456, 200001")))
                        << "a parcel in the working database told as not taken";
                }
        }
    }
}

// A take that ends with no parcel taken puts back the case it found: the parcel's case,
// read from its state record before the take, is not left for the next road to work
// under.
TEST_F(HubTakeRefusals, ATakeThatTookNothingPutsBackTheCaseItFound)
{
    const QString state = QStringLiteral("A;BSL;;;0;;7777;");
    // The take refused, its first action refused (the take half made), a linked
    // parcel's take refused after the hub's own went through.
    for (const auto &[k, caseAfter] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{5, 7777}}) {
        SCOPED_TRACE(k);
        const Pressed p = pressRefusing(server, boxes, k, true, [&] { pressTake(state); });
        ASSERT_TRUE(std::any_of(p.log.cbegin(), p.log.cend(), [](const LoggedRequest &r) { return r.code == 311; }));
        EXPECT_EQ(gMalsnr, caseAfter) << "the case after a take that took " << (caseAfter ? "its parcel" : "nothing");
    }
    pressRefusing(server, boxes, 0, true, [&] { pressTake(state); });
    EXPECT_EQ(gMalsnr, 7777) << "a take that went through works under the parcel's case";
    korvall::test::setShared(gMalsnr, 0);
}

// ---------------------------------------------------------------- the parcel picker

class PickerTakeRefusals : public takes::PickerTake
{};

TEST_F(PickerTakeRefusals, EachWriteOfTheTakeRefused)
{
    const QStringList accepted = {"107 2001;200124;",
                                  "723 200124;*;Staðfesta hjá Sýslum;",
                                  "722 200124;*;Staðfesta;",
                                  "107 2001;200555;",
                                  "723 200555;*;Staðfesta hjá Sýslum;",
                                  "722 200555;*;Staðfesta;",
                                  "741 200124;200555;2001;0;"};
    {
        const Pressed p = pressRefusing(server, *boxes, 0, true, [&] { pressChoose(); });
        ASSERT_EQ(writesOf(p.log), accepted);
        ASSERT_EQ(mergeRows(), QStringList{takes::kMergeRow});
    }

    struct Case
    {
        int write;
        bool chosenTaken; // 200124, with its pending actions
        QStringList undone;
    };
    const QString both = QStringLiteral("Landeignir 200124, 200555 voru ekki teknar í vinnugrunn");
    const QString linked = QStringLiteral("Landeign 200555 var ekki tekin í vinnugrunn");
    // The take went through, its actions did not: the parcel is in the working database.
    const QStringList half = {"Landeign 200124 var tekin í vinnugrunn, en aðgerðir hennar voru ekki skráðar",
                              linked};
    const QString linkedHalf =
        QStringLiteral("Landeign 200555 var tekin í vinnugrunn, en aðgerðir hennar voru ekki skráðar");
    const Case cases[] = {
        {1, false, {both}},
        {2, false, half},
        {3, false, half},
        {4, true, {linked}},
        {5, true, {linkedHalf}},
        {6, true, {linkedHalf}},
        {7, true, {"Landeign 200555 var ekki tengd málinu"}},
    };
    for (const Case &c : cases) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE(QStringLiteral("write %1 (%2), %3")
                             .arg(c.write)
                             .arg(accepted.at(c.write - 1), sql ? QStringLiteral("SQL code") : QStringLiteral("result"))
                             .toStdString());
            const Pressed p = pressRefusing(server, *boxes, c.write, sql, [&] { pressChoose(); });
            expectRefusalKept(p, c.write, sql, c.undone);
            // The row joins the merger list only for a parcel that was taken; otherwise
            // the picker stays for another choice.
            EXPECT_EQ(mergeRows(), c.chosenTaken ? QStringList{takes::kMergeRow} : QStringList{"||||||"});
            EXPECT_NE(picker->isVisible(), c.chosenTaken);
            // Back in the register either way.
            EXPECT_EQ(gGagnagrunnur, 0);
            if (c.write != 2 && c.write != 3)
                continue;
            // The next "Velja" on the half-taken row, the user now its holder: the take is
            // made whole before the row joins the merger list, never added half-taken.
            const Pressed again = pressRefusing(server, *boxes, 0, true, [&] { pressChoose(QStringLiteral("2001;;B;")); });
            EXPECT_EQ(writesOf(again.log), accepted) << listed(again.log).toStdString();
            EXPECT_EQ(mergeRows(), QStringList{takes::kMergeRow});
        }
    }
}

} // namespace

namespace {

// ---------------------------------------------------------------- a half take, later

// A take whose actions were refused after it leaves the parcel in the user's working
// database without them. The next "Velja" on its row, in a later run (a new picker, no
// memory of the take: only the server's state says what stood), completes the take
// before the row joins the merger list, or refuses the row by name when its state
// cannot be read; a take that stood whole adds the row as it is.
TEST_F(PickerTakeRefusals, AHalfTakeFoundAfterARestartIsCompletedOrItsRowRefusedByName)
{
    const QStringList whole = {"107 2001;200124;",
                               "723 200124;*;Staðfesta hjá Sýslum;",
                               "722 200124;*;Staðfesta;",
                               "107 2001;200555;",
                               "723 200555;*;Staðfesta hjá Sýslum;",
                               "722 200555;*;Staðfesta;",
                               "741 200124;200555;2001;0;"};
    const QString refusedRow = QStringLiteral("Landeign L200124 er í vinnugrunni, en ekki tókst að lesa");
    struct Case
    {
        const char *name;
        std::function<void()> pending; // the server's answer to 721 for 200124
        QStringList writes;
        bool added;
        QString told; // a box that says it, when set
    };
    const Case cases[] = {
        {"taken, no action pending (722 refused)", [&] { server.on(721, "200124;").sql(100); }, whole, true, {}},
        {"taken, no action pending, the list empty", [&] { server.on(721, "200124;"); }, whole, true, {}},
        {"taken, the commissioner's action still pending (723 refused)",
         [&] { server.on(721, "200124;").reply({"Staðfesta hjá Sýslum;*;"}); }, whole, true, {}},
        {"taken, only a part's confirmation pending",
         [&] { server.on(721, "200124;").reply({"Staðfesta;01;"}); }, whole, true, {}},
        {"taken whole", [&] { server.on(721, "200124;").reply({"Staðfesta;*;", "Matshlutauppgjör;02;"}); }, {}, true,
         {}},
        {"its actions unreadable (SQL code)", [&] { server.on(721, "200124;").sql(239); }, {}, false, refusedRow},
        {"its actions unreadable (result)", [&] { server.on(721, "200124;").result(5); }, {}, false, refusedRow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Pressed p =
            pressRefusing(server, *boxes, 0, true, [&] { pressChoose(QStringLiteral("2001;;B;"), c.pending); });
        EXPECT_TRUE(std::any_of(p.log.cbegin(), p.log.cend(),
                                [](const LoggedRequest &r) { return r.code == 721 && r.payload == "200124;"; }))
            << "its state read from the server:\n  " << listed(p.log).toStdString();
        EXPECT_EQ(writesOf(p.log), c.writes) << listed(p.log).toStdString();
        EXPECT_EQ(mergeRows(), c.added ? QStringList{takes::kMergeRow} : QStringList{"||||||"});
        EXPECT_NE(picker->isVisible(), c.added);
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(told(p).join(QLatin1Char('\n')).contains(c.told)) << told(p).join(" | ").toStdString();
        } else {
            EXPECT_FALSE(told(p).join(QLatin1Char('\n')).contains(refusedRow));
        }
        // The take's own switch back: the register, whatever the row's state.
        EXPECT_EQ(gGagnagrunnur, 0);
    }
}

// The hub's take that went through (107) with its actions refused after it: the server
// put the link on the working database, and the take ends as the picker's does, with
// the switch back to the register (109 "0"), unless a window works on the working
// database; a take the server refused (107) left the link where it was.
TEST_F(HubTakeRefusals, AHalfTakeSwitchesTheLinkBackToTheRegisterUnlessAWindowKeepsIt)
{
    QWidget keeper;
    keeper.setWindowTitle(QStringLiteral("Landeign - ný"));
    struct Case
    {
        const char *name;
        int write; // the refused one
        bool sql;
        bool kept; // a window holds the working database
        bool switched;
    };
    const Case cases[] = {
        {"723 refused (SQL code)", 2, true, false, true},
        {"723 refused (result)", 2, false, false, true},
        {"the second 723 refused", 3, true, false, true},
        {"722 refused", 4, true, false, true},
        {"107 refused", 1, true, false, false},
        {"723 refused, a window holding the working database", 2, true, true, false},
        {"722 refused, a window holding the working database", 4, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Pressed p = pressRefusing(server, boxes, c.write, c.sql, [&] {
            pressTake(QString(), [&] {
                if (c.kept) {
                    keeper.show();
                    korvall::workingDatabase::hold(&keeper);
                }
            });
        });
        int refused = -1;
        for (int i = 0, seen = 0; i < p.log.size(); ++i)
            if (counted(p.log.at(i).code) && ++seen == c.write)
                refused = i;
        ASSERT_GE(refused, 0) << listed(p.log).toStdString();
        QStringList switches;
        for (int i = refused + 1; i < p.log.size(); ++i)
            if (p.log.at(i).code == 109)
                switches << QStringLiteral("109 ") + p.log.at(i).payload;
        EXPECT_EQ(switches, c.switched ? QStringList{"109 0"} : QStringList{}) << listed(p.log).toStdString();
        EXPECT_EQ(gGagnagrunnur, c.kept ? 1 : 0);
        EXPECT_EQ(panBas->text(), c.kept       ? QStringLiteral("Vinnugrunnur")
                                  : c.switched ? QStringLiteral("Matsgrunnur")
                                               : hubBefore.panel);
        frmVMhl *w = frmVMhl::loaded();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->butVinnug()->isEnabled()) << "the hub stays in the register's view";
        if (c.kept) {
            korvall::workingDatabase::forgetHolder(&keeper);
            keeper.hide();
        }
    }
}

} // namespace
