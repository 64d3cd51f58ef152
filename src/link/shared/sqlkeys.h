#pragma once
// The key values that the statements the client writes itself (611) may carry. The
// values go into the statement as they stand, so each must be of its own form and
// nothing else: a land or line number of digits, a part number of two letters or
// digits, a short key (floor, unit, class) of letters, digits and blanks.
#include <QString>

namespace korvall::worklists {

// One or more digits 0-9, nothing else.
bool erTolustafir(const QString &texti);

// Two characters, each an ASCII letter or a digit.
bool erMhlnumer(const QString &texti);

// At most maxLengd characters, each a letter (the Icelandic ones included), a digit or
// a blank; the empty text is one.
bool erStuttLykill(const QString &texti, int maxLengd);

} // namespace korvall::worklists
