/*
 * Reads a parcel's document entries and builds the payloads that save and delete them. Listing
 * sends its request and then takes lines until LesaLinu gives non-zero; deleting goes through
 * sendDirect and turns its outcome into an Eyding. For saving, only the payload is built here.
 */
#include "byggskjol.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "messages.h"
#include "textutils.h"

namespace korvall::reports {

Byggskjal lesaByggskjal(const QString &line)
{
    // Field 2 of the line is not kept.
    Byggskjal s;
    s.radnumer = FaSvid(line, 1);
    s.tegund = FaSvid(line, 3);
    s.dags = FaSvid(line, 4);
    s.notandi = FaSvid(line, 5);
    s.skyring = FaSvid(line, 6);
    return s;
}

QString tegundarkodi(const QString &item)
{
    // "ABC: text" gives "ABC"; an item shorter than three characters comes back whole.
    return item.left(3);
}

Payload vistaPayload(const QString &radnumer, const QString &landnr, const QString &tegund, const QString &dags,
                     int notandanr, const QString &skyring)
{
    return Payload()
        .key(radnumer, kRadnumer)
        .key(landnr)
        .key(tegund, kTegund)
        .key(dags, kDags)
        .key(notandanr)
        .text(skyring);
}

Payload eydaPayload(const QString &radnumer, const QString &landnr)
{
    // Serial 12 and land number 100 go out as "12;100"; key() for the last field would add a ";".
    return Payload().key(radnumer, kRadnumer).fixed(landnr);
}

std::optional<QList<Byggskjal>> saekjaByggskjol(const QString &landnr)
{
    const int32_t result = SendaBeidni(LISTA_BYGGINGARSKJOL, Payload().key(landnr), 0);
    if (result != 0) {
        SynaKodaskilabod(result);
        return std::nullopt;
    }
    // Created only after success, so an empty list means no entries, not a failure.
    QList<Byggskjal> skjol;
    QString line;
    while (LesaLinu(line, 320) == 0)
        skjol << lesaByggskjal(line);
    return skjol;
}

Eyding eydaByggskjali(const QString &radnumer, const QString &landnr)
{
    // The idle timer is off for the call: it would send its pulse into the middle of
    // a call it does not know of.
    switch (korvall::sendDirect(EYDA_BYGGINGARSKJALI, eydaPayload(radnumer, landnr), 0)) {
    case DirectCall::Accepted:
        return Eyding::Eytt;
    case DirectCall::Refused:
        return Eyding::Hafnad;
    case DirectCall::FieldRefused:
        return Eyding::Ekkisent;
    case DirectCall::LinkFailed:
        break;
    }
    // Only a failed link gets here; the other outcomes return above and leave gVilluBod unset by
    // this function.
    gVilluBod = korvall::linkFailureText();
    return Eyding::Tengivilla;
}

} // namespace korvall::reports
