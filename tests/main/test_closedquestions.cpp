// A question that guards a write, closed by its close box (the close event a window
// manager sends the box's window) or by Esc, answers as its safe button does: the
// action sends what that button lets it send, none of its writes, and leaves its window
// as that button leaves it. Its yes, for each row, shows the writes the row guards.
#include "closedquestions.h"

#include "faerslur.h"

#include <gtest/gtest.h>

using closedquestions::Answer;
using closedquestions::Outcome;

namespace {

struct Row
{
    const char *name;
    std::function<Outcome(const Answer &)> run;
    QString question;
    int yes;              // the answer of the button that goes on
    int safe;             // the answer of the safe button
    QList<int> goingOn;   // requests the action sends only when it goes on
};

QList<int> codesAmong(const QStringList &requests, const QList<int> &codes)
{
    QList<int> found;
    for (const QString &r : requests) {
        const int code = r.section(u'\t', 0, 0).toInt();
        if (codes.contains(code) && !found.contains(code))
            found << code;
    }
    return found;
}

} // namespace

TEST(ClosedQuestions, AQuestionClosedWithoutAButtonGoesTheSafeWay)
{
    const Row rows[] = {
        {"the rejection by the originator (Já/Nei)", closedquestions::rejection,
         "Þú ert upprunaaðli ætlar þú samt að frávísa?", 6, 7, {256, 311}},
        {"a parcel's address deleted (Já/Nei)", closedquestions::addressDeletion,
         "Eyða staðfangi, 4455202, Hvammur", 6, 7, {653}},
        {"an owner of a link record deleted (Já/Nei)", closedquestions::ownerDeletion,
         "Staðfesta brottfellingu eiganda", 6, 7, {551}},
        {"a changed benefits part saved on closing (Já/Nei)", closedquestions::benefitsSave,
         "Færslu breytt, geyma breytingar ?", 6, 7, {568}},
        {"a new property from its origin (Já/Nei/Hætta við)", closedquestions::newProperty,
         "Stofna fasteign uppúr eftirfarandi fasteignum F2320001", 6, 2, {787, 886}},
        {"a farm's properties merged (Í lagi/Hætta við)", closedquestions::mergeAll,
         "Sameina fasteign F2320001\nF2320003\n Við F2320002", 1, 2, {787, 199}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome yes = row.run([&row](korvall::test::BoxAnswers &b) { b.answer(row.yes); });
        ASSERT_FALSE(yes.boxes.isEmpty());
        EXPECT_EQ(yes.boxes.first().text, row.question);
        EXPECT_EQ(codesAmong(yes.requests, row.goingOn), row.goingOn) << "the yes does not go on";

        const Outcome safe = row.run([&row](korvall::test::BoxAnswers &b) { b.answer(row.safe); });
        EXPECT_EQ(codesAmong(safe.requests, row.goingOn), QList<int>());

        // The box before the question was answered yes: a closed question may not take
        // that answer for its own.
        const struct
        {
            const char *name;
            Answer close;
        } ways[] = {
            {"closed by its close box",
             [&row](korvall::test::BoxAnswers &b) {
                 gBodSvar = row.yes;
                 b.closeBox();
             }},
            {"closed by Esc",
             [&row](korvall::test::BoxAnswers &b) {
                 gBodSvar = row.yes;
                 b.key(Qt::Key_Escape);
             }},
        };
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            const Outcome closed = row.run(way.close);
            ASSERT_FALSE(closed.boxes.isEmpty());
            EXPECT_EQ(closed.boxes.first().text, row.question);
            EXPECT_EQ(closed.boxes.first().result, row.safe);
            EXPECT_EQ(codesAmong(closed.requests, row.goingOn), QList<int>());
            EXPECT_EQ(closed.requests, safe.requests);
            EXPECT_EQ(closed.window.toStdString(), safe.window.toStdString());
            QStringList boxesAfter, safeBoxesAfter;
            for (qsizetype i = 1; i < closed.boxes.size(); ++i)
                boxesAfter << closed.boxes.at(i).text;
            for (qsizetype i = 1; i < safe.boxes.size(); ++i)
                safeBoxesAfter << safe.boxes.at(i).text;
            EXPECT_EQ(boxesAfter, safeBoxesAfter);
        }
    }
}
