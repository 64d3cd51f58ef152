#pragma once
// Long-text upload, server transactions and the database switch.
#include <QString>

// Uploads a text longer than a payload may carry (request 787, chunks of at most
// 250 characters). True when every chunk was accepted; an SQL error stops it. A
// link failure shows the failure (with the link's own text), rolls back an open
// transaction when the link still stands, and ends the program.
bool skrifalangan(const QString &text);

namespace korvall {
// One chunk of a list uploaded by the caller's own counting: "1;" on the first chunk,
// "0;" on the others, the chunk's length, ";" and the chunk as it stands (a line end
// in it is the user's text). A direct call of the link library, the idle timer off
// meanwhile; > 0 when it went through (the status record tells its outcome).
int16_t sendUploadChunk(bool first, const QString &chunk);
} // namespace korvall

// Kind 1: the second request family (delivery, confirmation, parcel save); any other
// kind the first. An open transaction is reused, not nested.
bool HefjaTransaction(int kind);
bool StadfestaTransaction(int kind);
bool AfturkallaTransaction();

// Selects the register (0) or the working database (1) with request 109. Any answer
// but 0 or 1 is fatal: the box, then the program ends.
void SkiptaUmGrunn(int database);
