/*
 * Requests a parcel's comments and joins fields 1 to 3 of each line read; a success without lines
 * gives an empty text, a failed request nullopt.
 */
#include "parcelcomments.h"

#include "faerslur.h"
#include "frame.h"
#include "landbeidnir.h"
#include "landlistpayload.h"
#include "textutils.h"

std::optional<QString> SaekjaAthugasemdir(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_ATHUGASEMD_LISTA, LandListPayload::parcel(landnr), gListaflagg) != 0)
        return std::nullopt;
    QString text, line;
    while (LesaLinu(line, 1024) == 0)
        text += FaSvid(line, 1) + QStringLiteral(", ") + FaSvid(line, 2) + QStringLiteral(" : ") + FaSvid(line, 3)
            + QStringLiteral(". ");
    return text;
}
