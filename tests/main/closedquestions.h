#pragma once
// Questions that guard a write, each asked by its real window against the fake server
// of its own tests' fixture: the user's act raises the question, answered as the test
// says (a button, its close box, Esc); each row tells what the action then showed, sent
// and left in its window.
#include "boxes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace closedquestions {

// How the question is answered: queued on the fixture's box answers just before the act.
using Answer = std::function<void(korvall::test::BoxAnswers &)>;

struct Outcome
{
    QList<korvall::test::ShownBox> boxes; // the boxes the action showed, the question first
    QStringList requests;                 // "code<TAB>flag<TAB>payload" the action sent
    QString window;                       // what its window shows once the action ended
};

Outcome rejection(const Answer &answer);       // the parcel menu's rejection by its originator
Outcome addressDeletion(const Answer &answer); // a parcel's address deleted
Outcome ownerDeletion(const Answer &answer);   // an owner of a link record deleted
Outcome benefitsSave(const Answer &answer);    // the benefits part closed with a change
Outcome newProperty(const Answer &answer);     // a property made from origins
Outcome mergeAll(const Answer &answer);        // a farm's properties merged into its "00"

} // namespace closedquestions
