#pragma once
// The window system's clock, as the input rule (inputstream.h) reads it. The window
// system stamps every key and button with the moment the user made it, on a clock of its
// own; the moment a press's wait on the server ended is read on the same clock (one round
// trip to the window system a wait), so that an input is judged by when it was made, not
// by when the program took it in. The offscreen platform stamps an input with the moment
// it hands it over, on no clock a wait's end can be read against: it has none.
#include <QPointer>
#include <QWindow>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QInputEvent;

namespace korvall {

class InputClock
{
public:
    virtual ~InputClock() = default;
    // The window system's time now, asked for as a wait ends: answer is called once with
    // it, at once or when the window system's answer is read in, after every input it
    // queued before it.
    virtual void askNow(std::function<void(quint64 now)> answer) = 0;
    // When the user made an input the window system handed over, on its clock; none for
    // one it did not stamp (one a test or the program made as if the window system had).
    virtual std::optional<quint64> madeAt(const QInputEvent &input) const = 0;
    // The window system's time now as the clock reckons it without asking, from its
    // earlier answers: never earlier than the time the window system would answer (an
    // answer comes late when the window system is busy, never early); none where it
    // cannot reckon.
    virtual std::optional<quint64> reckonNow() const { return std::nullopt; }
    // The time of the key the window system read in last: a letter an input method
    // composes is made with its last key. None before the first.
    virtual std::optional<quint64> lastKeyTime() const = 0;
    // The place of that key among the inputs the window system read in, where it tells
    // the order apart from the stamps: a busy X server stamps keys typed apart with the
    // same millisecond. None where it does not.
    virtual std::optional<quint64> lastKeyOrder() const { return std::nullopt; }
    // The place among the inputs read in of one the window system hands over now (asked
    // once, as the input comes to its window): an input read in after another was made
    // after it, whatever their stamps. None where the window system does not tell.
    virtual std::optional<quint64> readOrder(const QInputEvent & /*input*/) { return std::nullopt; }
    // True where the window system's events are read in ahead of their hand-over (X): a
    // letter composed as they are read in comes before the keys still queued.
    virtual bool readsAhead() const = 0;
    // A press of a mouse button as the window system saw it made, and the window of the
    // program's it was made in.
    struct MadePress
    {
        quint64 time = 0;
        QPointer<QWindow> window;
    };
    // The presses made in the program's windows before the time before that the window
    // system still holds for another client: a window manager that takes a click to move
    // the focus hands it on late, after keys made after it, or keeps it (a move of the
    // window). A press is held only until the window system says where it went: handed to
    // the program (Qt gives it to a widget, or drops it where a box holds its window), or
    // gone to another client for good (another program's menu closed by it, a window
    // manager's move). A press on another program's window or on a window's frame is none
    // of the program's. readAt: the place among the inputs read
    // in of the input being judged (readOrder), where the window system told it: the
    // presses as they stood as it was read in. None where the window system does not tell.
    virtual std::vector<MadePress> pressesHeld(quint64 /*before*/, std::optional<quint64> /*readAt*/) { return {}; }
};

// The clock of the window system the program runs on, or null where it has none (the
// offscreen platform).
std::unique_ptr<InputClock> platformInputClock();

// True when time a came before time b on a window system's clock, which wraps at 32 bits
// (X's milliseconds).
inline bool madeBefore(quint64 a, quint64 b)
{
    return qint32(quint32(a) - quint32(b)) < 0;
}

} // namespace korvall
