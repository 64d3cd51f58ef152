#pragma once
// The request frame's send of a text as it stands, for the wire's own use (raw SQL
// commands) and for tests and benches of the frame itself. Everything else builds its
// requests with korvall::Payload (frame.h); a check in the tests keeps it so.
#include "sendresult.h"

#include <QString>
#include <cstdint>

// Sends text as it stands, with the frame's handling of SendaBeidni. A CR, LF or NUL
// in it, or a character the code page cannot carry, sends nothing: a field refusal,
// and the user is told.
korvall::SendResult SendaBeidni(int32_t code, const QString &text, int32_t flag);
