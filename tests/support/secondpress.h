#pragma once
// The user's second press while the first waits. While one lives, every press the
// user makes (a click or a key, as the tests make them) is remembered; when the server
// takes a request, it posts to the client's thread a second press of the same kind on
// the same control, as the window system queues what the user does while the program
// waits: the program gets it the next time it lets events run, inside the press that
// sent the request (a processEvents, a box's loop) or as it ends, while the program
// takes in what was queued during its wait. Each press the user makes is pressed a
// second time once at most; one whose control the press closed was made all the same
// (and never taken).
//
//     {
//         SecondPress again(server);
//         click(w, "cmdStadfesta");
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

    // How many second presses were made while a press waited, and how many of them the
    // program dispatched to their control (none, when a press runs alone).
    int made() const;
    int taken() const;
    // The pointer's shape as the first of them was made (Qt::ArrowCursor when none was
    // set over the program).
    Qt::CursorShape pointerThen() const;

    struct State;

private:
    fake::FakeServer &m_server;
    std::shared_ptr<State> m_state;
};

} // namespace korvall::test
