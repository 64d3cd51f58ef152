#pragma once
// The aerial photo of a land parcel: its name number from the register, and the
// address of its photo page. Nothing here shows anything.
#include <QList>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <utility>

constexpr int32_t FLETTA_HEITISNUMERI = 189;

namespace korvall::main {

// The parcel's name number (the first seven characters of field 1 of the reply):
// request 654 and, when it gives none, 189, each with the land number less a leading
// non-digit, ";" and flag 1. "0" when neither has one (an empty field is none).
QString saekjaHeitisnumer(const QString &landnr);

// An address the program opens at all: http or https, with a host.
bool isWebAddress(const QUrl &address);

// A page of a server-given base address (which ends where the page's parameters begin,
// "...?" or "...&") with parameters name=value, each value encoded, then encodedTail
// as it stands. Invalid when the base is not a web address. The map openers build
// their addresses so.
QUrl webAddress(const QString &base, const QList<std::pair<QString, QString>> &parameters,
                const QString &encodedTail = QString());

// The photo page of a name number: the base address (gLoftmyndaSlod, which ends where
// the page's parameters begin) with "heinum=" & the number, encoded, and
// "&staerd=me%F0al" (the page's own Latin-1 escape, kept as it is). Invalid when the
// base is not a web address.
QUrl loftmyndaSlod(const QString &base, const QString &heitisnumer);

} // namespace korvall::main
