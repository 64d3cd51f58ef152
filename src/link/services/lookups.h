#pragma once
// Small lookups: one small piece of server data each.
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJA_NAFN_KENNITOLU = 153;
constexpr int32_t SAEKJA_NOTKUNARTEXTA = 171;
constexpr int32_t SAEKJA_SVEITARFELAGSHEITI = 200;
constexpr int32_t SAEKJA_STILLINGU = 458;
constexpr int32_t SAEKJA_SKIPTIADFERD = 593;
constexpr int32_t SAEKJA_MHL_MERKI = 594;
constexpr int32_t SAEKJA_HEITISTEXTA = 684;
constexpr int32_t SAEKJA_VILLUFAERSLU = 738;
constexpr int32_t ATHUGA_TEIKNINGAR = 351;

// The text of a name number, the reply line as read; "Fannst ekki" on failure.
// label names the field the number was typed in, should it hold what no key may.
QString FaHeiti(const QString &heitinr, const QString &label = QString());

// The marker of a valuation part: the first character of the reply; " " on failure.
QString AthugaNotaeiningu(const QString &landnr, const QString &mhl);

// The division method: the first two characters of the reply; " " when none is read.
QString FaMatsadferd(const korvall::Payload &payload);

// The name of a municipality and settlement (key "1000-01" or "100001"), or with a
// kind other than "S" (callers use "L") of the key itself; "" on failure. label
// names the field the key was typed in.
QString FaSveitarfelag(const QString &key, const std::optional<QString> &kind = std::nullopt,
                       const QString &label = QString());

// The text of a usage code: its first 22 (kind 1), 8 (kind 2) or 21 characters; ""
// on failure. label names the field the code was typed in.
QString FaNotkunartexta(const QString &code, int kind, const QString &label = QString());

// A named setting of the server (a web address), trimmed; "" on failure.
QString FaSlod(const QString &name);

// The name that belongs to a national identity number (ten digits). When it is not
// found the user is told (beep, status line, box) and the result is "". A number
// that no field may hold is not sent: the field (label) is named and the result is "".
QString FaNafnKennitolu(const QString &kennitala, const QString &label = QString());

// The server's error-log entries for a failed request code on key: shown in one
// critical box, or returned as one text.
void SynaVillulog(const QString &key, const QString &pattern, int32_t requestCode);
QString SaekjaVillulog(const QString &key, const QString &pattern, int32_t requestCode);

// Whether drawings or declarations of division are registered for the parcel (351,
// the land number sent as it stands): true when the server answers 99, false for 0.
// Nothing when the request gave any other result, whose status-line message is
// shown: the answer is then unknown.
std::optional<bool> EruTeiknEsk(const QString &landnr);
