#pragma once
// Long-text upload, server transactions and the database switch.
#include <QString>

// Uploads a text longer than a payload may carry (request 787, chunks of at most
// 250 bytes, each counted in the bytes it carries). True when every chunk was
// accepted; an SQL error stops it. A character the code page cannot carry refuses the
// text before anything is sent: the user is told the field (label, when given) and the
// character. A link failure shows the failure (with the link's own text), rolls back
// an open transaction when the link still stands, and ends the program.
bool skrifalangan(const QString &text, const QString &label = QString());

namespace korvall {
// A list uploaded by 787 with its own counting: chunks of chunkBytes bytes, "1;" on
// the first and "0;" on the others, the chunk's byte count, ";" and the chunk as it
// stands (a line end in it is the user's text). Accepted when every chunk went
// through; Refused when the server refused one (the status record tells why, and the
// caller says it); NotSent when a character of the list cannot be carried (the user is
// told, nothing sent). A link failure shows the link's text and ends the program.
enum class Upload { Accepted, Refused, NotSent };
Upload uploadList(const QString &list, int chunkBytes, const QString &label = QString());
} // namespace korvall

// Kind 1: the second request family (delivery, confirmation, parcel save); any other
// kind the first. An open transaction is reused, not nested.
bool HefjaTransaction(int kind);
bool StadfestaTransaction(int kind);
bool AfturkallaTransaction();

// Selects the register (0) or the working database (1) with request 109. Any answer
// but 0 or 1 is fatal: the box, then the program ends.
void SkiptaUmGrunn(int database);

namespace korvall {
// The link put on database for the request about to go (the sender's database): 109,
// fatal as SkiptaUmGrunn on any answer but 0 or 1, and nothing else: the user's
// switches alone reset the editing mark (gMaBreytaGognum).
void switchLinkTo(int database);
} // namespace korvall
