#pragma once
// A move of the focus, the current cell or a selection that must wait until the
// handler that asks for it has returned (a grid puts its cursor where the key left it
// once the key is handled, a field takes its focus after its window's own focus
// change). A zero-time timer alone would let keys and clicks the user has already
// made reach the old place first and have the move land after them: a key typed right
// after Tab would be lost or go to another cell. A deferred move runs once control is
// back in the event loop, or before the next key or mouse press, whichever comes
// first, so input always lands where the move puts it.
#include <functional>

class QObject;

namespace korvall {

// Runs move as said above; nothing when context is gone by then. Moves run in the
// order they were asked for.
void deferMove(QObject *context, std::function<void()> move);

// Runs every pending move now (the filter does this before user input).
void runDeferredMoves();

// How a move is run for its context: the layer above makes it an event of the
// context's own (so that what it sends belongs to the context's window); without one,
// the move runs as it is.
using MoveRunner = void (*)(QObject *context, const std::function<void()> &move);
void setMoveRunner(MoveRunner runner);

} // namespace korvall
