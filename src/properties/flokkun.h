#pragma once
// The ÍST 120 class of a property as its dialog shows it ("code:name") and the rules
// for a class typed by hand.
#include <QString>

class Ist120Safn;

namespace korvall::properties {

// The part of a class text before its first ":", trimmed.
QString flokkunarkodi(const QString &text);

// The class text "code:name" of the code's class in the collection; empty when the
// collection has no such class.
QString flokkunarTexti(const Ist120Safn &safn, const QString &kodi);

// A class typed by hand, judged.
struct SleginFlokkun
{
    bool leyfd = false; // false: "Ólögleg flokkun"
    QString texti;      // "code:name"
    QString birtheiti;  // the class's display name, the classification text
};

// Exactly four characters are the code; a longer text whose fifth character is ":"
// gives its part before the first ":"; anything else is refused. The code must be a
// number naming a class of the collection, and a main class (d000) only when it may
// be chosen.
SleginFlokkun metaSleginaFlokkun(const Ist120Safn &safn, const QString &text);

} // namespace korvall::properties
