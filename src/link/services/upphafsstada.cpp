/*
 * Defines program-wide starting values and a keyed collection that keeps insertion order.
 */
#include "upphafsstada.h"

int gRofiF = 0;
int gRofiS = -1;
QString gDecSep = QStringLiteral(".");
QString gKodabokstafir[10];
QString gEigandaTegundir[10];
Ist120Safn gIst120Safn;

bool Ist120Safn::add(const QString &key, const clsist120 &item)
{
    // A duplicate key leaves the first item in place.
    if (m_index.contains(key))
        return false;
    // Size before the append equals the new item's position.
    m_index.insert(key, int(m_items.size()));
    m_items.append(item);
    return true;
}

void Ist120Safn::clear()
{
    m_items.clear();
    m_index.clear();
}
