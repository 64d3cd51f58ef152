#include "refusalwalk.h"

#include "messages.h"
#include "secondpress.h"
#include "statusline.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace korvall::test {

namespace {

// The server's answers of a refused write: an SQL code, or a code in the result field.
constexpr int kRefusedSql = 239;
constexpr int kRefusedResult = 5;

bool isPlain(const ShownBox &b)
{
    return b.style < 0 || (b.style & 15) == 0;
}

QStringList plainTexts(const QList<ShownBox> &shown)
{
    QStringList out;
    for (const ShownBox &b : shown)
        if (isPlain(b))
            out << b.text;
    return out;
}

QString listed(const QList<fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        out << QString::number(r.code) + QLatin1Char(' ') + r.payload;
    return out.join(QStringLiteral("\n  "));
}

struct Run
{
    QList<fake::LoggedRequest> log;
    QList<ShownBox> boxes;
    QString status;
    int secondPresses = 0;      // made while the press waited
    int secondPressesTaken = 0; // of them, dispatched to their control
    int secondPressesReached = 0; // of them, handed to the program
    bool notTakenTold = false;      // the status line said that they were not taken
};

Run pressOnce(fake::FakeServer &server, BoxAnswers &boxes, const std::function<void()> &press, int refuse, bool sql,
              bool pressTwice = false)
{
    server.clearLog();
    boxes.clear();
    korvall::useraction::reset();
    SkrifaStodulinu(QString());
    // The writes counted as the walk counts them: the rollback is never refused.
    server.script().refuseNth([](int code) { return korvall::isWriteRequest(code) && code != 503; }, refuse,
                              sql ? kRefusedSql : 0, sql ? 0 : kRefusedResult);
    int made = 0;
    int taken = 0;
    int reached = 0;
    bool told = false;
    {
        std::unique_ptr<SecondPress> again = pressTwice ? std::make_unique<SecondPress>(server) : nullptr;
        press();
        // The press has ended: what it tells at its end is told, and what the user did
        // while it waited comes in (and is told).
        QCoreApplication::processEvents();
        for (int turn = 0; turn < 10 && korvall::useraction::takingInWaitedQueue(); ++turn)
            QCoreApplication::processEvents();
        if (again) {
            made = again->made();
            taken = again->taken();
            reached = again->reached();
            told = again->toldNotTaken();
        }
    }
    Run run{server.requests(), boxes.shown(), korvall::statusLineText(), made, taken, reached, told};
    server.script().refuseNth({}, 0, 0, 0);
    return run;
}

// True when text holds n as a number of its own (no digit beside it).
bool holdsNumber(const QString &text, int n)
{
    const QRegularExpression word(QStringLiteral("(?<![0-9-])") + QString::number(n) + QStringLiteral("(?![0-9])"));
    return word.match(text).hasMatch();
}

// True when text names the refusal: the refused request and the server's code, a word of
// the failure with the code, or the server's own words for the SQL code.
bool namesCause(const QString &text, int code, int value)
{
    if (holdsNumber(text, code) && holdsNumber(text, value))
        return true;
    // A word of the failure with the code: "Villa: 239", "Tókst ekki að eyða færslu (5)".
    static const QRegularExpression failure(QStringLiteral("villa|villu|kóði|svar|tókst ekki|mistókst|hafnað"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (holdsNumber(text, value) && failure.match(text).hasMatch())
        return true;
    const QString server = FaInformixTexta(QString::number(value));
    return !server.isEmpty() && text.contains(server);
}

// The words on screen at the end of a press that name the refusal: a box shown for it,
// or the status line.
bool causeOnScreen(const QStringList &boxes, const QString &status, int code, int value)
{
    if (namesCause(status, code, value))
        return true;
    for (const QString &t : boxes)
        if (namesCause(t, code, value))
            return true;
    return false;
}

// A request the walk counts: a write, but the rollback.
bool counted(int code)
{
    return korvall::isWriteRequest(code) && code != 503;
}

// Where the kth counted write stands in the log; -1 when the road sent fewer.
int kthWrite(const QList<fake::LoggedRequest> &log, int k)
{
    int seen = 0;
    for (int i = 0; i < log.size(); ++i)
        if (counted(log.at(i).code) && ++seen == k)
            return i;
    return -1;
}


// The writes sent after the refused request at at, by code: its transaction's rollback
// left out when one was begun before it and not ended (it goes back after it).
QList<int> writtenAfter(const QList<fake::LoggedRequest> &log, int at)
{
    bool begun = false;
    for (int i = 0; i < at; ++i) {
        const int code = log.at(i).code;
        if (code == 501 || code == 803)
            begun = true;
        else if (code == 502 || code == 804)
            begun = false;
    }
    QList<int> after;
    for (int i = at + 1; i < log.size(); ++i) {
        const int code = log.at(i).code;
        if (korvall::isWriteRequest(code) && !(code == 503 && begun))
            after << code;
    }
    return after;
}

} // namespace

QStringList listedWriteActions()
{
    QFile f(QStringLiteral(KORVALL_SOURCE_DIR "/docs/write-actions.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)`"), QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The press with every write accepted, as each walk begins: its action a row of the
// list, and no second press of the user's taken while it ran.
static Run acceptedRun(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                       const std::function<void()> &press, RefusalWalkResult &result)
{
    EXPECT_TRUE(listedWriteActions().contains(QString::fromStdString(action)))
        << action << " is no row of docs/write-actions.md";
    const Run accepted = pressOnce(server, boxes, press, 0, true, true);
    result.secondPresses = accepted.secondPresses;
    EXPECT_GE(accepted.secondPresses, 1) << "no second press was made";
    if (accepted.secondPressesReached > 0) {
        EXPECT_TRUE(accepted.notTakenTold) << "the status line did not say that the second press was not taken";
    }
    EXPECT_EQ(accepted.secondPressesTaken, 0) << "a second press was taken while the first ran:\n  "
                                              << listed(accepted.log).toStdString();
    return accepted;
}

RefusalWalkResult walkRefusals(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                               const std::function<void()> &press)
{
    RefusalWalkResult result;
    SCOPED_TRACE(action);
    const Run accepted = acceptedRun(server, boxes, action, press, result);
    for (const auto &r : accepted.log)
        result.writes += counted(r.code);
    EXPECT_GE(result.writes, 2) << "the press writes less than twice:\n  " << listed(accepted.log).toStdString();
    const QStringList acceptedBoxes = plainTexts(accepted.boxes);

    for (int k = 1; k <= result.writes; ++k) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE("write " + std::to_string(k) + (sql ? ", SQL code" : ", result field"));
            const Run run = pressOnce(server, boxes, press, k, sql);
            ++result.refusals;
            // The refused request: the kth write; a transaction begun before it and not
            // ended goes back after it.
            const int at = kthWrite(run.log, k);
            if (at < 0) {
                // The road went otherwise (an earlier answer changed it): nothing to judge.
                continue;
            }
            QStringList after;
            for (const int code : writtenAfter(run.log, at))
                after << QString::number(code);
            EXPECT_TRUE(after.isEmpty()) << "written after the refused " << run.log.at(at).code << ": "
                                         << after.join(QLatin1Char(' ')).toStdString() << "\n  "
                                         << listed(run.log).toStdString();
            QStringList told = plainTexts(run.boxes);
            for (const QString &t : acceptedBoxes)
                told.removeOne(t);
            EXPECT_LE(told.size(), 1) << "told more than once: " << told.join(QStringLiteral(" | ")).toStdString();
            // Told means its cause on screen: a progress text, a sum or a box that names
            // something else does not tell it.
            const int refusedCode = run.log.at(at).code;
            EXPECT_TRUE(causeOnScreen(told, run.status, refusedCode, sql ? kRefusedSql : kRefusedResult))
                << "the cause of the refused " << refusedCode << " is not on screen; status line: "
                << run.status.toStdString() << "; boxes: " << told.join(QStringLiteral(" | ")).toStdString();
            for (const QString &t : told)
                EXPECT_FALSE(t.trimmed().isEmpty()) << "an empty box";
            EXPECT_FALSE(korvall::useraction::isSuccessText(run.status))
                << "a word of success after the refusal: " << run.status.toStdString();
        }
    }
    return result;
}

RefusalWalkResult walkItemRefusals(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                                   const std::function<void()> &press,
                                   const std::function<QString(const fake::LoggedRequest &)> &itemOf)
{
    RefusalWalkResult result;
    SCOPED_TRACE(action);
    const Run accepted = acceptedRun(server, boxes, action, press, result);
    QStringList items;
    for (const auto &r : accepted.log) {
        result.writes += counted(r.code);
        const QString item = itemOf(r);
        if (!item.isEmpty() && !items.contains(item))
            items << item;
    }
    EXPECT_GE(items.size(), 2) << "the press handles less than two items:\n  " << listed(accepted.log).toStdString();
    for (int k = 1; k <= result.writes; ++k) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE("write " + std::to_string(k) + (sql ? ", SQL code" : ", result field"));
            const Run run = pressOnce(server, boxes, press, k, sql);
            ++result.refusals;
            const int at = kthWrite(run.log, k);
            if (at < 0)
                continue;
            const QString refused = itemOf(run.log.at(at));
            QStringList named;
            QStringList others;
            for (int i = at + 1; i < run.log.size(); ++i) {
                const auto &r = run.log.at(i);
                if (!counted(r.code))
                    continue;
                const QString item = itemOf(r);
                if (!refused.isEmpty() && item == refused)
                    named << QString::number(r.code);
                else if (!item.isEmpty())
                    others << item;
            }
            {
                QStringList shown = plainTexts(run.boxes);
                for (const QString &t : plainTexts(accepted.boxes))
                    shown.removeOne(t);
                const int refusedCode = run.log.at(at).code;
                EXPECT_TRUE(causeOnScreen(shown, run.status, refusedCode, sql ? kRefusedSql : kRefusedResult))
                    << "the cause of the refused " << refusedCode << " (item " << refused.toStdString()
                    << ") is not on screen after the later items; status line: " << run.status.toStdString()
                    << "; boxes: " << shown.join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_TRUE(named.isEmpty()) << "written for the refused item " << refused.toStdString() << " after its refusal: "
                                         << named.join(QLatin1Char(' ')).toStdString() << "\n  "
                                         << listed(run.log).toStdString();
            // The items after the refused one still go.
            const int left = int(items.size()) - int(items.indexOf(refused)) - 1;
            if (!refused.isEmpty() && items.contains(refused) && left > 0) {
                EXPECT_FALSE(others.isEmpty()) << "the items after " << refused.toStdString() << " were not handled";
            }
            EXPECT_FALSE(korvall::useraction::isSuccessText(run.status))
                << "a word of success after the refusal: " << run.status.toStdString();
        }
    }
    return result;
}

RefusalWalkResult walkRefusedWrites(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                                    const std::function<void()> &press, const QList<RefusedWrite> &table)
{
    RefusalWalkResult result;
    SCOPED_TRACE(action);
    const Run accepted = acceptedRun(server, boxes, action, press, result);
    QList<int> writes;
    for (const auto &r : accepted.log)
        if (counted(r.code))
            writes << r.code;
    result.writes = int(writes.size());
    EXPECT_EQ(table.size(), writes.size()) << "the table does not name every write:\n  "
                                           << listed(accepted.log).toStdString();
    const QStringList acceptedBoxes = plainTexts(accepted.boxes);
    for (const RefusedWrite &w : table) {
        if (w.write < 1 || w.write > writes.size() || writes.at(w.write - 1) != w.code) {
            ADD_FAILURE() << "write " << w.write << " of the accepted press is no " << w.code << ":\n  "
                          << listed(accepted.log).toStdString();
            continue;
        }
        for (const bool sql : {true, false}) {
            SCOPED_TRACE("write " + std::to_string(w.write) + " (" + std::to_string(w.code) + ")"
                         + (sql ? ", SQL code" : ", result field"));
            const Run run = pressOnce(server, boxes, press, w.write, sql);
            ++result.refusals;
            const int at = kthWrite(run.log, w.write);
            if (at < 0 || run.log.at(at).code != w.code) {
                ADD_FAILURE() << "the press went otherwise:\n  " << listed(run.log).toStdString();
                continue;
            }
            const QList<int> after = writtenAfter(run.log, at);
            EXPECT_EQ(after, w.after) << "written after the refused " << w.code << ":\n  "
                                      << listed(run.log).toStdString();
            // Every box of the press may say it: an item's is the window's own, of any
            // kind, and the items' list comes at the end.
            QStringList shown;
            for (const ShownBox &b : run.boxes)
                shown << b.text;
            for (const QString &t : acceptedBoxes)
                shown.removeOne(t);
            const int value = sql ? kRefusedSql : kRefusedResult;
            EXPECT_TRUE(causeOnScreen(shown, run.status, w.code, value))
                << "the cause of the refused " << w.code << " is not on screen; status line: "
                << run.status.toStdString() << "; boxes: " << shown.join(QStringLiteral(" | ")).toStdString();
            if (!w.item.isEmpty()) {
                // Named where its cause is told: the status line, or a box.
                bool named = run.status.contains(w.item) && namesCause(run.status, w.code, value);
                for (const QString &t : shown)
                    named = named || (t.contains(w.item) && namesCause(t, w.code, value));
                EXPECT_TRUE(named) << "the refused item " << w.item.toStdString()
                                   << " is not named with its cause; status line: " << run.status.toStdString()
                                   << "; boxes: " << shown.join(QStringLiteral(" | ")).toStdString();
            } else {
                QStringList told = plainTexts(run.boxes);
                for (const QString &t : acceptedBoxes)
                    told.removeOne(t);
                EXPECT_LE(told.size(), 1) << "told more than once: " << told.join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_FALSE(korvall::useraction::isSuccessText(run.status))
                << "a word of success after the refusal: " << run.status.toStdString();
        }
    }
    return result;
}

} // namespace korvall::test
