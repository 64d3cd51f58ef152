/*
 * Requests a parcel's names and turns each reply line into a name and a number. A failed request
 * returns at once with an empty list, while a link that breaks during the reading keeps the names
 * read so far.
 */
#include "heitalisti.h"

#include "faerslur.h"
#include "frame.h"
#include "textutils.h"

#include <cmath>
#include <limits>

namespace korvall {

HeitiLandeignar heitiLandeignar(const QString &line)
{
    HeitiLandeignar h;
    h.heiti = FaSvid(line, 1);
    bool ok = false;
    const double number = FaSvid(line, 2).toDouble(&ok);
    // The range is checked before the cast, because converting an out-of-range double to int32_t
    // is undefined. "12.7" rounds to 13; "abc" and "1e12" leave 0.
    if (ok && std::isfinite(number) && number >= std::numeric_limits<int32_t>::min()
        && number <= std::numeric_limits<int32_t>::max())
        h.heitinr = int32_t(std::nearbyint(number));
    return h;
}

Heitalisti lesaHeitalista(const QString &landnr)
{
    Heitalisti listi;
    if (SendaBeidni(LISTA_HEITI, Payload().key(landnr.trimmed()).key(1), gListaflagg) != 0) {
        listi.requestFailed = true;
        return listi;
    }
    QString line;
    while (LesaLinu(line, 100) == 0)
        listi.heiti.append(heitiLandeignar(line));
    // The reading stops at the end of the reply or when the link fails.
    listi.readFailed = !linkIsOpen(gTengi);
    return listi;
}

} // namespace korvall
