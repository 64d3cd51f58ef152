#pragma once
// Short messages between the user and the register keeper: reading them one by one
// (SAEKJA_SKILABOD, 245) and sending one (SENDA_SKILABOD, 248).
#include "payload.h"

#include <QString>
#include <cstdint>

constexpr int32_t SAEKJA_SKILABOD = 245;
constexpr int32_t SENDA_SKILABOD = 248;

namespace korvall::main {

// A message as the reply line gives it.
struct Skilabod
{
    QString texti;
    QString gildirFra; // the two ends of its validity period
    QString gildirTil;
};

struct LesinSkilabod
{
    enum class Kind {
        Message, // the next message follows
        NoMore,  // there is none after the one shown
        Failed,  // the request failed; the frame has said why
    };
    Kind kind = Kind::Failed;
    Skilabod skilabod;
    bool notFound = false; // SQL code 100: paging starts again from the first message
};

// The message after the first n of the acting user's messages (request 245).
LesinSkilabod SaekjaSkilabod(int n);

// The payload of 248: the user name up to its first NUL, and the trimmed text as a
// free text, cleaned so that it stays one field.
Payload skilabodPayload(const QString &user, const QString &text);

struct SendingSkilabods
{
    enum class Kind {
        Sent,       // the server took it (SQL code 0)
        Refused,    // the server refused it: the status record holds its SQL code
        LinkFailed, // the link library failed; failureText says why
        NotSent,    // the user name could not be carried; the user was told
    };
    Kind kind = Kind::LinkFailed;
    QString failureText;
};

// Sends the message straight through the link library (request 248, flag 0). The
// idle timer is neither switched off nor reset.
SendingSkilabods SendaSkilabod(const QString &user, const QString &text);

} // namespace korvall::main
