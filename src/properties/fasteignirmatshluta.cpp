/*
 * Chooses which properties of a list to show for a part, and which are selected and focused.
 * Inactive ones are dropped, and those on another parcel start selected.
 */
#include "fasteignirmatshluta.h"

namespace korvall::properties {

FasteignirMatshluta veljaFasteignirMatshluta(const QList<Fasteignalina> &linur, const QString &landnr,
                                             const QString &cmhl, bool allar)
{
    FasteignirMatshluta v;
    // An empty list (no first line) ticks it too.
    v.merkjaAllar = linur.isEmpty() || linur.first().landnr != landnr;
    // The first line decides this even when it is inactive and dropped below.
    const bool synaAllar = allar || v.merkjaAllar;
    for (const Fasteignalina &f : linur) {
        if (f.stada == kOvirk)
            continue;
        if (!synaAllar && f.Merking.left(2) != cmhl)
            continue;
        SyndFasteign s;
        s.lina = f;
        s.valin = f.landnr != landnr;
        // The index the row is about to get; with several such rows the last one keeps the focus.
        if (s.valin)
            v.fokus = int(v.linur.size());
        v.linur << s;
    }
    if (v.linur.isEmpty())
        return v;
    if (v.fokus < 0)
        v.fokus = 0;
    if (v.linur.at(v.fokus).lina.landnr != landnr) {
        v.felaHak = true;
    } else {
        // No row lies on another parcel, so the first alone is selected.
        for (int i = 0; i < v.linur.size(); ++i)
            v.linur[i].valin = i == 0;
    }
    return v;
}

} // namespace korvall::properties
