#pragma once
// One user action pressed once with every write accepted, then once for each of its
// writes refused, both ways the server refuses (an SQL code and a code in the result
// field). Each refused press must leave nothing written after the refusal but the
// rollback of a transaction the press began, say the refusal once (one plain box at
// most beyond those of the accepted press, or a word on the status line), and leave
// no word of success on the status line. In the accepted press, each of the user's
// presses is pressed a second time while it waits on the server (SecondPress): none of
// them may be taken, so the log the walk counts the writes of holds one run.
//
//     walkRefusals(server, boxes, "frmVMhl::butHenda_Click", [&] {
//         openTheHub();           // from a fresh start each time
//         click(hub, "butHenda");
//     });
//
// The name is the action's row in docs/write-actions.md; a walk of a name that is no
// row there fails.
#include "boxes.h"
#include "fakeserver.h"

#include <functional>
#include <string>

namespace korvall::test {

struct RefusalWalkResult
{
    int writes = 0;   // of the accepted press
    int refusals = 0; // refused presses walked
    int secondPresses = 0; // made while the accepted press waited (none taken)
};

RefusalWalkResult walkRefusals(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                               const std::function<void()> &press);

// An action whose items stand each on its own (korvall::IndependentItems): each write
// refused in turn, both ways; after it no write names the refused item again (itemOf
// says which item a request names, "" none), the action goes on with the other items,
// and no word of success stays on the status line. The items of the accepted press must
// be two or more.
RefusalWalkResult walkItemRefusals(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                                   const std::function<void()> &press,
                                   const std::function<QString(const fake::LoggedRequest &)> &itemOf);

// What follows one write of an action whose writes the server may refuse, some stopping
// it and some letting it go on with the next item: write is the nth write of the
// accepted press (from 1) and code its request; after, the writes the press sends
// after it when it is refused, in order (empty: the action stops there, the rollback of
// its transaction apart); item, the refused item as the user knows it, named on screen
// when the press ends ("" where the action stops).
struct RefusedWrite
{
    int write = 0;
    int code = 0;
    QString item;
    QList<int> after;
};

// Each write of the accepted press refused in turn, both ways, and held to its row of
// table (which must name every write): what is written after it, its cause on screen
// and, for an item, its name beside it; no word of success stays.
RefusalWalkResult walkRefusedWrites(fake::FakeServer &server, BoxAnswers &boxes, const std::string &action,
                                    const std::function<void()> &press, const QList<RefusedWrite> &table);

// The routine names of docs/write-actions.md.
QStringList listedWriteActions();

} // namespace korvall::test
