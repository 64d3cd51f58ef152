#pragma once
// One press with one of its writes refused, and what the user is told of the writes
// the refusal held back: nothing. A box or the status line may name the refused
// request and its code; none names a request that never went out, says the link
// broke, reads the held-back answer as an SQL code (-1), tells a refusal in the result
// field as SQL code 0, or is empty (a bare "Villa:", a code field with no code). No
// error log is fetched for a request that never went out. A box the wire held back as
// said before, and a text the status line kept out, count as told: they are what the
// user would see but for the wire's rule of telling once.
//
//     const int writes = korvall::test::walkHeldBack(server, boxes, [&] { press(); },
//                                                    {{"Vandmál við fluttning eigenda", 451}});
//     EXPECT_EQ(writes, 9);
#include "ansi.h"
#include "boxes.h"
#include "debuglog.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "linkfixture.h"
#include "statusline.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace korvall::test {

struct RefusedPress
{
    QList<fake::LoggedRequest> log;
    QList<ShownBox> boxes;
    QString status;
    QStringList heldBack{}; // boxes held back as said before, status texts kept out
    int refused = -1; // the refused request's place in the log; -1 when the road sent fewer writes
};

// The press from a fresh action, its kth write (the rollback not counted) refused with
// SQL code 239 (sql) or with the result and SQL code 0.
inline RefusedPress pressRefusing(fake::FakeServer &server, BoxAnswers &boxes, int k, bool sql,
                                  const std::function<void()> &press, int result = 5)
{
    const auto counted = [](int code) { return korvall::isWriteRequest(code) && code != 503; };
    server.clearLog();
    boxes.clear();
    korvall::useraction::reset();
    SkrifaStodulinu(QString());
    server.script().refuseNth(counted, k, sql ? 239 : 0, sql ? 0 : result);
    // The debug log keeps what the wire held back.
    QFile::remove(korvall::debugLogPath());
    const int debug = gRofiDebug;
    gRofiDebug = 1;
    press();
    // What the action tells at its end is told.
    QCoreApplication::processEvents();
    gRofiDebug = debug;
    RefusedPress run{server.requests(), boxes.shown(), korvall::statusLineText()};
    server.script().refuseNth({}, 0, 0, 0);
    QFile log(korvall::debugLogPath());
    if (log.open(QIODevice::ReadOnly))
        for (const QString &line : korvall::fromAnsi(log.readAll()).split(QLatin1Char('\n')))
            for (const QString &mark : {QStringLiteral("Sagt áður: "), QStringLiteral("Stöðulína (haldið): ")})
                if (line.startsWith(mark))
                    run.heldBack << line.mid(mark.size()).section(QLatin1Char('\t'), 0, 0);
    int seen = 0;
    for (int i = 0; i < run.log.size() && run.refused < 0; ++i)
        if (counted(run.log.at(i).code) && ++seen == k)
            run.refused = i;
    return run;
}

// The texts of the boxes and the status line; those of the accepted press's boxes (a
// question, a report's preview) are left out.
inline QStringList toldTexts(const RefusedPress &run, QStringList accepted = {})
{
    QStringList out;
    for (const ShownBox &b : run.boxes)
        if (!accepted.removeOne(b.text))
            out << b.text;
    out << run.heldBack << run.status;
    return out;
}

// owned: words that tell the failure of one request ("Vandmál við fluttning eigenda"
// of 451); a text with them is told only when that request was the refused one.
// accepted: the box texts of the press with every write accepted.
inline void expectNothingOfUnsent(const RefusedPress &run, const QList<std::pair<QString, int>> &owned = {},
                                  const QStringList &accepted = {})
{
    QStringList listed;
    for (const auto &r : run.log)
        listed << QString::number(r.code) + QLatin1Char(' ') + r.payload;
    SCOPED_TRACE("sent:\n  " + listed.join(QStringLiteral("\n  ")).toStdString());
    ASSERT_GE(run.refused, 0) << "the road sent fewer writes";
    const int refusedCode = run.log.at(run.refused).code;
    QList<int> sent;
    for (const auto &r : run.log)
        sent << r.code;

    static const QRegularExpression named(QStringLiteral("[Bb]eiðni[ :]+(\\d+)"));
    static const QRegularExpression bare(QStringLiteral("Villa:?\\s*(\\(|$)"));
    static const QRegularExpression codeOnly(QStringLiteral("^\\s*(0|-1)\\s*$"));
    static const QRegularExpression heldBack(QStringLiteral("sqlvilla:?\\s*-1\\b|SQL-villa:?=?\\s*-1\\b|\\(-1\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlZero(QStringLiteral("(sqlvilla|Villa):?\\s*0\\b|\\(\\s*0\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QStringList told = toldTexts(run, accepted);
    for (qsizetype i = 0; i < told.size() - 1; ++i)
        EXPECT_FALSE(told.at(i).trimmed().isEmpty()) << "an empty box";
    for (const QString &t : told) {
        if (t.trimmed().isEmpty())
            continue;
        SCOPED_TRACE("told: " + t.toStdString());
        for (auto it = named.globalMatch(t); it.hasNext();)
            EXPECT_EQ(it.next().captured(1).toInt(), refusedCode) << "names a request other than the refused one";
        EXPECT_FALSE(t.contains(QStringLiteral("Sambandið við þjóninn rofnaði"))) << "a refusal told as a broken link";
        EXPECT_FALSE(bare.match(t).hasMatch()) << "\"Villa:\" with nothing after it";
        EXPECT_FALSE(codeOnly.match(t).hasMatch()) << "an SQL code field that holds none";
        EXPECT_FALSE(heldBack.match(t).hasMatch()) << "the held-back answer read as SQL code -1";
        EXPECT_FALSE(sqlZero.match(t).hasMatch()) << "a refusal told as SQL code 0";
        for (const auto &[words, code] : owned)
            if (t.contains(words)) {
                EXPECT_EQ(code, refusedCode) << "the failure of a request other than the refused one";
            }
    }
    // 738: the error log of key, pattern, request code.
    for (int i = 0; i < run.log.size(); ++i)
        if (run.log.at(i).code == 738) {
            const int of = run.log.at(i).payload.section(QLatin1Char(';'), 2, 2).toInt();
            EXPECT_TRUE(sent.mid(0, i).contains(of))
                << "the error log of request " << of << ", which never went out";
        }
}

// Each write of the press refused in turn, both ways, until the press has no further
// write to refuse; the number of writes walked.
inline int walkHeldBack(fake::FakeServer &server, BoxAnswers &boxes, const std::function<void()> &press,
                        const QList<std::pair<QString, int>> &owned = {})
{
    QStringList accepted;
    for (const ShownBox &b : pressRefusing(server, boxes, 0, true, press).boxes)
        accepted << b.text;
    int k = 1;
    for (;; ++k) {
        bool walked = false;
        for (const bool sql : {true, false}) {
            SCOPED_TRACE("write " + std::to_string(k) + (sql ? ", SQL code" : ", result field"));
            const RefusedPress run = pressRefusing(server, boxes, k, sql, press);
            if (run.refused < 0)
                continue;
            walked = true;
            expectNothingOfUnsent(run, owned, accepted);
        }
        if (!walked)
            break;
    }
    return k - 1;
}

// A test of what a refusal holds back: the link open to the fake server for user 321,
// every request answered 0 unless the test says otherwise.
class HeldBackTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 321;
        server.setDefault("0", "0");
    }

    BoxAnswers boxes;
};

} // namespace korvall::test
