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
#include "takestate.h"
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

// ---------------------------------------------------------------- a parcel the user holds

// "Velja" on a row the user holds already, in each state the server can show it in
// (its pending actions, 721, read with result 0 or 1, both of which carry lines, or
// none found): one whose take stood whole is used as it is held, nothing taken again
// (520, 721, 712, 462 and the reads beside them); one held without its own confirmation, as the parcels taken
// along with a hub's parcel, the targets of unit linking and a group member waiting at
// the district commissioner are held, is taken again only when the user says so,
// asked by name and told what the take registers again; No uses it as it is held. A
// take this run left half is made whole without a question, in this run only: after a
// restart it is asked about as any other. A row whose state cannot be read is refused
// by name.
TEST_F(PickerTakeRefusals, AHeldParcelIsUsedAsItIsHeldOrTakenAgainWhenTheUserSaysSo)
{
    const QStringList whole = {"107 2001;200124;",
                               "723 200124;*;Staðfesta hjá Sýslum;",
                               "722 200124;*;Staðfesta;",
                               "107 2001;200555;",
                               "723 200555;*;Staðfesta hjá Sýslum;",
                               "722 200555;*;Staðfesta;",
                               "741 200124;200555;2001;0;"};
    // The holder (520, its user's name 291), its pending actions, then the merger
    // list's reads (712, 462).
    const QList<int> used = {520, 291, 721, 712, 462};
    const QString refusedRow = QStringLiteral("Landeign L200124 er í vinnugrunni, en ekki tókst að lesa");
    const QString asked = QStringLiteral("Landeign L200124 er í vinnugrunni þínum án aðgerðarinnar Staðfesta");
    const QString removesCommissioner = QStringLiteral("aðgerðin Staðfesta hjá Sýslum fjarlægð");
    enum class Left { Nothing, HalfBy722, HalfBy723, HalfBy722ThenRestart };
    struct Case
    {
        QString name;
        QStringList pending;  // 721's lines for 200124
        int result = 0;       // 721's result (100: an SQL code 100, none found; -1: SQL code 239)
        Left before = Left::Nothing;
        QList<int> answers;   // to the boxes of the pick, in order
        QStringList writes;
        bool added = true;
        QString question{};   // the question's text holds it, when asked
        bool commissioner = false; // the question names the commissioner's action
    };
    QList<Case> cases;
    for (const int result : {0, 1}) {
        const QString r = QStringLiteral(" (721 result %1)").arg(result);
        cases << Case{"taken whole" + r, {"Staðfesta;*;", "Matshlutauppgjör;02;"}, result, Left::Nothing, {}, {}};
        for (const bool yes : {false, true}) {
            const QString a = yes ? QStringLiteral(", Yes") : QStringLiteral(", No");
            const QList<int> answer = yes ? QList<int>{6, 1} : QList<int>{7};
            const QStringList writes = yes ? whole : QStringList{};
            cases << Case{"waiting at the commissioner" + r + a, {"Staðfesta hjá Sýslum;*;"}, result, Left::Nothing,
                          answer, writes, true, asked, true};
            cases << Case{"only a part's confirmation pending" + r + a, {"Staðfesta;01;"}, result, Left::Nothing,
                          answer, writes, true, asked};
            cases << Case{"taken along, none pending, the list empty" + r + a, {}, result, Left::Nothing, answer,
                          writes, true, asked};
        }
        // This run's own take, its 722 refused: made whole, nothing asked.
        cases << Case{"this run's take left half by its 722" + r, {}, result, Left::HalfBy722, {1}, whole};
        cases << Case{"this run's take left half by its 723" + r, {"Staðfesta hjá Sýslum;*;"}, result,
                      Left::HalfBy723, {1}, whole};
        cases << Case{"a take left half before a restart" + r, {}, result, Left::HalfBy722ThenRestart, {7}, {},
                      true, asked};
    }
    cases << Case{"none pending (SQL code 100), No", {}, 100, Left::Nothing, {7}, {}, true, asked};
    cases << Case{"none pending (SQL code 100), Yes", {}, 100, Left::Nothing, {6, 1}, whole, true, asked};
    cases << Case{"its actions unreadable (SQL code)", {}, -1, Left::Nothing, {1}, {}, false, refusedRow};
    cases << Case{"its actions unreadable (result)", {}, 5, Left::Nothing, {1}, {}, false, refusedRow};

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        korvall::worklists::forgetOwnTakes();
        if (c.before != Left::Nothing) {
            // The take as this run made it, of the free parcel, its 722 (the third
            // write) or 723 (the second) refused.
            const Pressed half = pressRefusing(server, *boxes, c.before == Left::HalfBy723 ? 2 : 3, true,
                                               [&] { pressChoose(); });
            ASSERT_EQ(writesOf(half.log).size(), c.before == Left::HalfBy723 ? 2 : 3) << listed(half.log).toStdString();
            if (c.before == Left::HalfBy722ThenRestart)
                korvall::worklists::forgetOwnTakes();
        }
        const auto pending = [&] {
            if (c.result == 100)
                server.on(721, "200124;").sql(100);
            else if (c.result < 0)
                server.on(721, "200124;").sql(239);
            else
                server.on(721, "200124;").result(c.result).reply(c.pending);
        };
        const Pressed p =
            pressRefusing(server, *boxes, 0, true, [&] { pressChoose(QStringLiteral("2001;;B;"), pending, c.answers); });
        EXPECT_EQ(boxes->pending(), 0) << "a box was not shown";
        EXPECT_EQ(writesOf(p.log), c.writes) << listed(p.log).toStdString();
        if (c.writes.isEmpty() && c.added) {
            QList<int> codes;
            for (const LoggedRequest &r : p.log)
                codes << r.code;
            EXPECT_EQ(codes, used) << listed(p.log).toStdString();
        }
        EXPECT_EQ(mergeRows(), c.added ? QStringList{takes::kMergeRow} : QStringList{"||||||"});
        EXPECT_NE(picker->isVisible(), c.added);
        const QStringList texts = told(p);
        const auto question = std::find_if(p.boxes.cbegin(), p.boxes.cend(),
                                           [&](const ShownBox &b) { return b.text.contains(asked); });
        if (c.question == asked) {
            if (question == p.boxes.cend()) {
                ADD_FAILURE() << "not asked: " << texts.join(" | ").toStdString();
                continue;
            }
            EXPECT_EQ(question->style & 7, 4) << "a Yes/No question";
            EXPECT_EQ(question->text.contains(removesCommissioner), c.commissioner) << question->text.toStdString();
            EXPECT_TRUE(question->text.contains(QStringLiteral("aðgerðin Staðfesta skráð"))) << question->text.toStdString();
        } else {
            EXPECT_EQ(question, p.boxes.cend()) << "asked: " << texts.join(" | ").toStdString();
        }
        if (c.question == refusedRow) {
            EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(refusedRow)) << texts.join(" | ").toStdString();
        } else {
            EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(refusedRow));
        }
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
