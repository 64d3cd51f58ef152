#pragma once
// The request frame: every read and write of the client goes through here.
#include "payload.h"
#include "sendresult.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Request codes the frame itself knows.
constexpr int32_t FRAMKVAEMA_SQL = 611;

// Sends one request, built field by field, and turns its status record into one
// result: 0 success, else the application result or, when the SQL field is not 0, the
// SQL or server code (kept whole, 32 bits). A link failure with SQL field 0 shows the
// link's failure text and ends the program. A refused field sends nothing: the user is
// told which field, the status record is set to a failure and the result says
// fieldRefused() (a server's code never does).
korvall::SendResult SendaBeidni(int32_t code, const korvall::Payload &payload, int32_t flag);

// SendaBeidni(code, text, 0) for raw SQL commands; a run-time error gives -1 (a
// command longer than a request may carry is one: it is not sent).
int32_t SendaSkipun(int32_t code, const QString &text);

// Reads the next reply line of the last request: 0 when a line was read, non-zero
// when no further line is available.
int LesaLinu(QString &line, int maxLength);

namespace korvall {
// A reply line as LesaLinu reads it from the bytes that came: cut to maxLength bytes
// (at least 256) and at its first NUL.
QByteArrayView replyLineBytes(QByteArrayView body, int maxLength);
// The same cut to maxLength bytes (at least 256) alone, for a reader that cuts at the
// NUL in its own pass.
QByteArrayView replyLineRoom(QByteArrayView body, int maxLength);
} // namespace korvall

namespace korvall {
// The payload as the /debug echo shows it: the password of the login is masked.
QString echoPayload(int32_t code, const QString &text);

// The link library's text of its last failure (bodQz), decoded.
QString linkFailureText();
// A link failure the program cannot go on from: the link's failure text (after
// message and a line break, when one is given) in the message box, also in gVilluBod
// and the debug log, then the end of the program with a failure status.
[[noreturn]] void endOnLinkFailure(const QString &message = QString());
} // namespace korvall
