/*
 * Fetches two lists from the server during start-up. Each function sends its request, returns
 * quietly when that fails, and otherwise reads lines until LesaLinu reports the end or a marker
 * line beginning with "&&" arrives. Only the class list is kept, in gIst120Safn.
 */
#include "upphafsgogn.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "textutils.h"
#include "runtimeerror.h"
#include "upphafsstada.h"

#include <climits>
#include <exception>

void SaekjaIst120()
{
    // Cleared before the request, so a failed one leaves the set empty and not stale.
    gIst120Safn.clear();
    if (SendaBeidni(472, korvall::Payload(), 0) != 0)
        return;
    QString line;
    while (LesaLinu(line, 1200) == 0) {
        if (FaSvid(line, 1) == QLatin1String("&&&&"))
            break;
        clsist120 item;
        item.ist120 = FaSvid(line, 1);
        item.heiti = FaSvid(line, 2);
        item.lysing = FaSvid(line, 3);
        item.birtheiti = FaSvid(line, 4);
        if (item.birtheiti.isEmpty())
            item.birtheiti = item.heiti;
        bool ok = false;
        item.leyfd = FaSvid(line, 5).toInt(&ok);
        // An empty field counts as no number too. The throw stops the load midway, with the
        // earlier classes already added.
        if (!ok) {
            const korvall::ConversionFault f = korvall::conversionFault(FaSvid(line, 5), INT_MIN, INT_MAX);
            throw korvall::RunTimeError(f.number, f.description);
        }
        // A class code the server repeats keeps its first entry.
        if (!gIst120Safn.add(QStringLiteral("K") + item.ist120, item))
            SkrifaLog(QStringLiteral("ÍST120 flokkur tvítekinn: ") + item.ist120);
    }
}

void SaekjaUpphafstexta()
{
    if (SendaBeidni(204, korvall::Payload(), gListaflagg) != 0)
        return;
    QString line;
    while (LesaLinu(line, 256) == 0) {
        if (line.startsWith(QLatin1String("&&")))
            break;
    }
}
