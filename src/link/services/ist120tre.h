#pragma once
// The ÍST 120 classes as the two-level tree of the class picker: main classes
// (codes d000) as roots keyed "K" and their first digit, the classes that may be
// chosen under the root of their first digit, keyed "K" and their code.
#include <QList>
#include <QString>

class Ist120Safn;

struct Ist120Hnutur
{
    QString key;       // "K1" for a main class, "K1110" for a class
    QString parentKey; // empty for a main class
    QString text;      // code, ":" and name
    QString lysing;    // the description, the node's tag
    bool red = false;  // a main class that may not be chosen
};

namespace korvall {

// The nodes in the collection's order, main classes first so that every class
// finds its parent whatever the order of the collection. A class that may not be
// chosen is left out; so is one whose code is no number or whose main class is
// missing, and its code goes into *leftOut.
QList<Ist120Hnutur> ist120Hnutar(const Ist120Safn &safn, QStringList *leftOut = nullptr);

} // namespace korvall
