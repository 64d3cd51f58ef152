#pragma once
// Login and the acting user: the login request and two user lookups.
#include "payload.h"

#include <QString>
#include <cstdint>

constexpr int32_t SKRA_INN = 111;
constexpr int32_t SAEKJA_NOTANDANAFN = 291;
constexpr int32_t SAEKJA_NOTENDAHOP = 861;

extern QString gStofnunNafn; // organisation name of the login reply, for report footers

// Logs in with name and password as typed. True when the server answered
// "tengdur": gAdgangsnr and gStofnunNafn are then set. A refusal shows the
// server's word as a message; a link that fails during the login shows the link's
// failure text and ends the program. A name or password that no field may hold is
// never sent: the field is named to the user and the result is false.
bool SkraInn(const QString &userName, const QString &password);

// Display name of a user number; "Fannst ekki" when the request fails.
QString FaNotanda(const QString &number);
// The same for the fields that name the user (the switch of the acting user sends
// number;name; and an empty field): they are followed by the current user name.
QString FaNotanda(const korvall::Payload &who);

// Group of a user number; "Fannst ekki" when the request fails.
QString FaNotendahop(const QString &number);

namespace korvall {
// The captions of the login window's two fields, which name a refused field.
inline QString userNameLabel()
{
    return QStringLiteral("Notandi");
}
inline QString passwordLabel()
{
    return QStringLiteral("Aðgangsorð");
}
// The payload of 111: the user name and the password exactly as typed. A password
// is never cleaned (that would change it); one holding a separator or a line end
// would shift the fields the server reads, so either field holding one is refused.
Payload loginPayload(const QString &userName, const QString &password);
// The group of building officials.
inline QString buildingOfficialGroup()
{
    return QStringLiteral("Zuzeradura");
}
} // namespace korvall
