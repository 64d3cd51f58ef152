#pragma once
// Login and the acting user: the login request and two user lookups.
#include <QString>
#include <cstdint>

constexpr int32_t SKRA_INN = 111;
constexpr int32_t SAEKJA_NOTANDANAFN = 291;
constexpr int32_t SAEKJA_NOTENDAHOP = 861;

extern QString gStofnunNafn; // organisation name of the login reply, for report footers

// Logs in with name and password as typed. True when the server answered
// "tengdur": gAdgangsnr and gStofnunNafn are then set. A refusal shows the
// server's word as a message; a link that fails during the login shows the link's
// failure text and ends the program. A name or password with ";" is never sent (the
// fields of the request would shift): false without a request.
bool SkraInn(const QString &userName, const QString &password);

// Display name of a user number; "Fannst ekki" when the request fails.
QString FaNotanda(const QString &number);

// Group of a user number; "Fannst ekki" when the request fails.
QString FaNotendahop(const QString &number);

namespace korvall {
// The field separator of requests, which the login fields may not hold.
inline bool holdsFieldSeparator(const QString &text)
{
    return text.contains(QLatin1Char(';'));
}
// The message for a login field that holds the separator.
QString fieldSeparatorMessage();
// The group of building officials.
inline QString buildingOfficialGroup()
{
    return QStringLiteral("Zuzeradura");
}
} // namespace korvall
