/*
 * Checks that forbidden characters entered in a field never reach the server raw. The walk enters
 * a text through each row's own action, then judges the round by two records: the requests logged
 * by the fake server and the boxes shown. A row with a label expects a refusal and no request; a
 * row without one expects a single request with the character turned into a space. The checkers
 * return an assertion result that lists what was really shown or sent.
 */
#include "requestfields.h"

#include "boxes.h"
#include "fakeserver.h"
#include "outofform.h"
#include "statusline.h"
#include "typing.h"

#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

namespace korvall::test {

// refusalShown compares this text whole, so a changed quote mark or letter fails the check.
QString refusedFieldMessage(const QString &label)
{
    return QStringLiteral("Reitur „") + label + QStringLiteral("“ inniheldur óleyfilegt tákn");
}

::testing::AssertionResult refusalShown(const BoxAnswers &boxes, const QString &label)
{
    const QString message = refusedFieldMessage(label);
    const auto told = std::find_if(boxes.shown().begin(), boxes.shown().end(),
                                   [&](const ShownBox &b) { return b.text == message; });
    // Only the first box with this text is judged: if it has another style, a later one with style
    // 48 does not count.
    if (told != boxes.shown().end() && told->style == 48)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "no box \"" << message.toStdString() << "\" with style 48 among " << boxes.count() << ":";
    for (const ShownBox &b : boxes.shown())
        failure << "\n  [" << b.style << "] " << b.text.toStdString();
    return failure;
}

::testing::AssertionResult refusedForItsForm(const BoxAnswers &boxes, const QString &label)
{
    // The refusal must be the last box, and the status line must repeat its text exactly. The
    // empty test comes first because last() needs an element.
    const bool told = !boxes.shown().isEmpty() && boxes.shown().last().style == 48
        && boxes.shown().last().text == statusLineText() && formRefusalShown(boxes, label);
    if (told)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "\"Reitur „" << label.toStdString() << "“ …\" not told; status line \""
            << statusLineText().toStdString() << "\", boxes:";
    for (const ShownBox &b : boxes.shown())
        failure << "\n  [" << b.style << "] " << b.text.toStdString();
    return failure;
}

::testing::AssertionResult sentOnce(const QStringList &sent, const QString &expected)
{
    // Comparing whole lists makes a duplicate request fail as surely as a missing one.
    if (sent == QStringList{expected} && fieldCount(sent.first()) == fieldCount(expected))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "expected once, with " << fieldCount(expected) << " fields:\n  " << expected.toStdString()
            << "\nsent " << sent.size() << ":";
    for (const QString &line : sent)
        failure << "\n  " << line.toStdString() << " (" << fieldCount(line) << " fields)";
    return failure;
}

// Keeps everything after the second tab, later tabs included: "a\tb\tc\td" gives "c\td". With
// fewer than two tabs the result is empty.
QString payloadOf(const QString &requestLine)
{
    return requestLine.section(u'\t', 2);
}

void userEnters(QWidget *field, const QString &text)
{
    // A line break is a Return key only in a multi-line edit; elsewhere it is pasted, like the
    // other control characters, since a key press would act on the widget instead of entering the
    // character.
    const bool lines = qobject_cast<QPlainTextEdit *>(field) != nullptr;
    for (const QChar c : text) {
        if (lines && (c == u'\n' || c == u'\r'))
            QTest::keyClick(field, Qt::Key_Return);
        else if (c == u';' || c.unicode() >= u' ')
            typeText(field, QString(c));
        else
            pasteText(field, QString(c));
    }
}

void walkRequestFields(fake::FakeServer &server, BoxAnswers &boxes, const QList<FieldRow> &rows,
                       const QString &before, const QString &after)
{
    for (const FieldRow &row : rows) {
        for (const auto &[c, name] : kForbiddenChars) {
            SCOPED_TRACE(std::string(row.name) + ", " + name);
            // Both records are emptied each round, so an earlier character's box or request cannot
            // satisfy this one.
            server.clearLog();
            boxes.clear();
            row.enterAndSend(before + c + after);
            const QStringList sent = server.requestLines({row.code});
            if (row.label.isEmpty()) {
                // With "ab" before and "cd" after, the payload must hold "ab cd".
                const QString payload = row.payload.arg(before + u' ' + after);
                EXPECT_TRUE(sentOnce(sent, QStringLiteral("%1\t%2").arg(row.code).arg(payload)));
            } else {
                EXPECT_EQ(sent, QStringList());
                EXPECT_TRUE(refusalShown(boxes, row.label));
            }
        }
    }
}

} // namespace korvall::test
