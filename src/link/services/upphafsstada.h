#pragma once
// Shared state that start-up sets for the rest of the run (FAERSLUR and MATHEAD
// members that only start-up writes).
#include "clsist120.h"

#include <QList>
#include <QMap>
#include <QString>

extern int gRofiF;            // the /f switch (read by the property and link-record windows)
extern int gRofiS;            // the /s switch; true from the start
extern QString gDecSep;       // thousands separator of the user's settings
extern QString gKodabokstafir[10]; // owner-grid letters by digit 0 to 9
extern QString gEigandaTegundir[10]; // owner-kind letter by the first digit of an owner number

// The ÍST 120 classes, keyed "K" followed by the class code, in the order the server
// sent them.
class Ist120Safn
{
public:
    // False when the key is already there (the first one is kept).
    bool add(const QString &key, const clsist120 &item);
    bool contains(const QString &key) const { return m_index.contains(key); }
    const clsist120 &item(const QString &key) const { return m_items.at(m_index.value(key)); }
    const QList<clsist120> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    void clear();

private:
    QList<clsist120> m_items;
    QMap<QString, int> m_index;
};

extern Ist120Safn gIst120Safn;
