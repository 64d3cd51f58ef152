/*
 * Reads the reply lines of 656 into comment records and builds the payloads of 655 and 656. Both
 * payloads pass the land number through the same cleaning, so they name the parcel alike.
 */
#include "athugasemd.h"

#include "frame.h"
#include "requeststatus.h"
#include "textutils.h"

#include <cmath>

namespace korvall::reports {

namespace {

// A whole-number field; text that is no number reads as 0.
int heiltala(const QString &field)
{
    // The range is checked before the cast, since converting a double that int cannot hold is
    // undefined. 2.7 gives 2; 1e9 itself gives 0.
    const double v = korvall::fieldValue(field);
    return std::isfinite(v) && std::abs(v) < 1e9 ? int(v) : 0;
}

QString anBokstafs(const QString &landnr)
{
    QString hreint = landnr;
    return HreinsaNumer(hreint);
}

} // namespace

Athugasemdalina lesaAthugasemd(const QString &line)
{
    Athugasemdalina a;
    // Cell 2 takes field 2, but the record's notandi takes field 5.
    a.reitir = {FaSvid(line, 1), FaSvid(line, 2), FaSvid(line, 3), FaSvid(line, 4)};
    a.skra.dags = FaSvid(line, 1);
    a.skra.notandi = FaSvid(line, 5);
    a.skra.text = FaSvid(line, 3);
    a.skra.stada = heiltala(FaSvid(line, 4));
    a.skra.vaegi = heiltala(FaSvid(line, 6));
    return a;
}

std::optional<QList<Athugasemdalina>> saekjaAthugasemdalinur(const QString &landnr)
{
    if (SendaBeidni(LISTA_ATHUGASEMDIR, Payload().key(anBokstafs(landnr)), 1) != 0)
        return std::nullopt;
    // An empty list therefore means the request succeeded without lines.
    QList<Athugasemdalina> linur;
    QString line;
    while (LesaLinu(line, 350) == 0)
        linur << lesaAthugasemd(line);
    return linur;
}

Payload skraPayload(const QString &landnr, int notandanr, const QString &texti, bool hatt)
{
    return Payload().key(anBokstafs(landnr)).key(notandanr).text(texti).key(hatt ? 1 : 0);
}

} // namespace korvall::reports
