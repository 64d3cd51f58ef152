#pragma once
// An action that stops at a refused write but for some steps it does not stand on
// (korvall::IndependentItems around each such step: a log record, an owners move, a
// later delete whose result is not looked at): pressed once with every write accepted,
// then once for each write refused in turn, both ways the server refuses.
//
// stepOf names the step a write belongs to ("" for a write whose refusal stops the
// action). A refused write of a step leaves out only the rest of that step: every other
// write the accepted press sent after it goes out still, in order. Any other refusal
// stops as walkRefusals has it: nothing after it but the rollback of a transaction the
// press began, told once. Either way the refusal's cause (the refused request and the
// code) is on screen when the press ends, and no bare word of success stays.
//
//     walkSteps(server, boxes, "frmVMhl::butHenda_Click", press,
//               [](const LoggedRequest &r) { return r.code == 733 ? "log " + r.payload : ""; });
#include "boxes.h"
#include "fakeserver.h"
#include "messages.h"
#include "refusalwalk.h"
#include "statusline.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace korvall::test {

struct StepWalkResult
{
    int writes = 0;   // of the accepted press
    int goneOn = 0;   // refusals of a step walked (both ways counted)
    int stopped = 0;  // other refusals walked
};

namespace stepwalk {

inline bool counted(int code)
{
    return korvall::isWriteRequest(code) && code != 503;
}

inline QString listed(const QList<fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        out << QString::number(r.code) + QLatin1Char(' ') + r.payload;
    return out.join(QStringLiteral("\n  "));
}

// True when text names the refusal, as the walks read it: the refused request and the
// code, a word of the failure with the code, or the server's own words for the SQL code.
inline bool names(const QString &text, int code, int value)
{
    const auto holds = [&text](int n) {
        return QRegularExpression(QStringLiteral("(?<![0-9-])%1(?![0-9])").arg(n)).match(text).hasMatch();
    };
    static const QRegularExpression failure(QStringLiteral("villa|villu|kóði|svar|tókst ekki|mistókst|hafnað"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString server = FaInformixTexta(QString::number(value));
    return (holds(code) && holds(value)) || (holds(value) && failure.match(text).hasMatch())
        || (!server.isEmpty() && text.contains(server));
}

struct Press
{
    QList<fake::LoggedRequest> log;
    QList<ShownBox> boxes;
    QString status;
    int refused = -1; // the refused request's place in the log; -1 when the road sent fewer writes
};

// The press from a fresh action, its kth write refused with SQL code 239 (sql) or
// result 5; 0 none.
inline Press press(fake::FakeServer &server, BoxAnswers &boxes, int k, bool sql, const std::function<void()> &run)
{
    server.clearLog();
    boxes.clear();
    korvall::useraction::reset();
    SkrifaStodulinu(QString());
    server.script().refuseNth(counted, k, sql ? 239 : 0, sql ? 0 : 5);
    run();
    // What the action tells at its end is told.
    QCoreApplication::processEvents();
    Press p{server.requests(), boxes.shown(), korvall::statusLineText()};
    server.script().refuseNth({}, 0, 0, 0);
    int seen = 0;
    for (int i = 0; i < p.log.size() && p.refused < 0; ++i)
        if (counted(p.log.at(i).code) && ++seen == k)
            p.refused = i;
    return p;
}

} // namespace stepwalk

inline StepWalkResult walkSteps(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                                const std::function<void()> &press,
                                const std::function<QString(const fake::LoggedRequest &)> &stepOf)
{
    using stepwalk::counted;
    StepWalkResult result;
    SCOPED_TRACE(action);
    EXPECT_TRUE(listedWriteActions().contains(QString::fromStdString(action)))
        << action << " is no row of docs/write-actions.md";
    const stepwalk::Press accepted = stepwalk::press(server, boxes, 0, true, press);
    QList<fake::LoggedRequest> writes;
    for (const auto &r : accepted.log)
        if (counted(r.code))
            writes << r;
    result.writes = int(writes.size());
    QStringList acceptedBoxes;
    for (const ShownBox &b : accepted.boxes)
        acceptedBoxes << b.text;

    for (int k = 1; k <= result.writes; ++k) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE("write " + std::to_string(k) + (sql ? ", SQL code" : ", result field"));
            const int value = sql ? 239 : 5;
            const stepwalk::Press run = stepwalk::press(server, boxes, k, sql, press);
            if (run.refused < 0)
                continue; // the road went otherwise: nothing to judge
            const fake::LoggedRequest &refused = run.log.at(run.refused);
            SCOPED_TRACE("refused " + std::to_string(refused.code) + "; sent:\n  "
                         + stepwalk::listed(run.log).toStdString());
            const QString step = stepOf(refused);
            QList<fake::LoggedRequest> after;
            for (int i = run.refused + 1; i < run.log.size(); ++i)
                if (counted(run.log.at(i).code))
                    after << run.log.at(i);
            if (step.isEmpty()) {
                ++result.stopped;
                EXPECT_TRUE(after.isEmpty()) << "written after the refused " << refused.code;
                QStringList told;
                for (const ShownBox &b : run.boxes)
                    told << b.text;
                for (const QString &t : acceptedBoxes)
                    told.removeOne(t);
                EXPECT_LE(told.size(), 1) << "told more than once: " << told.join(" | ").toStdString();
            } else {
                ++result.goneOn;
                // What the accepted press wrote after it, but the rest of the refused step.
                QStringList expected;
                for (int i = k; i < writes.size(); ++i)
                    if (stepOf(writes.at(i)) != step)
                        expected << QString::number(writes.at(i).code) + QLatin1Char(' ') + writes.at(i).payload;
                QStringList sent;
                for (const auto &r : after)
                    if (stepOf(r) != step)
                        sent << QString::number(r.code) + QLatin1Char(' ') + r.payload;
                EXPECT_EQ(sent, expected) << "the action did not go on after the refused step " << step.toStdString();
            }
            bool onScreen = stepwalk::names(run.status, refused.code, value);
            QStringList shown;
            for (const ShownBox &b : run.boxes) {
                onScreen = onScreen || stepwalk::names(b.text, refused.code, value);
                shown << b.text;
            }
            EXPECT_TRUE(onScreen) << "the cause of the refused " << refused.code << " is not on screen; status line: "
                                  << run.status.toStdString() << "; boxes: " << shown.join(" | ").toStdString();
            EXPECT_FALSE(korvall::useraction::isSuccessText(run.status))
                << "a word of success after the refusal: " << run.status.toStdString();
        }
    }
    return result;
}

} // namespace korvall::test
