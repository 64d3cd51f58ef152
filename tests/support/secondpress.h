#pragma once
// The user's second press while the first still runs. While one lives, every press the
// user makes (a click or a key, as the tests make them; a key that types on is typing,
// no press) is remembered; when the server
// takes a request, it posts to the client's thread a second press of the same kind on
// the same control, which the program gets the next time it runs events: while the
// press that sent the request is still being handled (a processEvents, a box's loop),
// or after it, as the window system hands over what the user did while the program
// waited (through the control's window). Each press the user makes is pressed a second
// time once at most.
//
//     {
//         SecondPress again(server);
//         click(w, "cmdStadfesta");
//         QCoreApplication::processEvents(); // the queue comes in
//     }   // the server's log: one run of the press
#include "fakeserver.h"

#include <QCursor>

#include <memory>

namespace korvall::test {

class SecondPress
{
public:
    explicit SecondPress(fake::FakeServer &server);
    ~SecondPress();
    SecondPress(const SecondPress &) = delete;
    SecondPress &operator=(const SecondPress &) = delete;

    // How many second presses were made, and how many of them the program dispatched to
    // their control (none, when a press runs alone).
    int made() const;
    int taken() const;
    // Of them, how many reached the program (not dropped with a window that was gone).
    int reached() const;
    // True when the status line said, while this lived, that what was done during a
    // wait was not taken.
    bool toldNotTaken() const;
    // The pointer's shape as the first of them was made (Qt::ArrowCursor when none was
    // set over the program).
    Qt::CursorShape pointerThen() const;

    struct State;

private:
    fake::FakeServer &m_server;
    std::shared_ptr<State> m_state;
};

} // namespace korvall::test
