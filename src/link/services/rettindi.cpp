/*
 * Fills the shared flags in Notandarettindi in one of two ways: from a single list of rights, or
 * by asking the server about each right in turn through HefurRettindi. Both ways clear the flags
 * first, so nothing held by an earlier user remains.
 */
#include "rettindi.h"

#include "faerslur.h"
#include "frame.h"
#include "login.h"
#include "requeststatus.h"
#include "textutils.h"

// Assigning a fresh object relies on the defaults in UserRights, so a flag added there with
// default 0 is cleared too.
void HreinsaRettindi()
{
    Notandarettindi = UserRights();
}

bool SaekjaRettindi()
{
    HreinsaRettindi();
    // The flags are already 0 at this point, so leaving early grants nothing.
    if (SendaBeidni(LISTA_RETTINDI, korvall::Payload(), gListaflagg) != 0)
        return true;
    QString line;
    while (LesaLinu(line, 1024) == 0) {
        // Names without a flag give nullptr and are passed over.
        if (int *flag = Notandarettindi.flag(FaSvid(line, 1).toUpper()))
            *flag = -1;
    }
    return true;
}

void SaekjaRettindiStok()
{
    HreinsaRettindi();
    UserRights &r = Notandarettindi;
    // The order the server is asked in; BREYTA_LFLOD is asked by its other name.
    const struct
    {
        const char *name;
        int *flag;
    } asked[] = {
        {"STADFESTA_STOFNHLUTA", &r.STADFESTA_STOFNHLUTA},
        {"TENGING_EIGNA", &r.TENGING_EIGNA},
        {"STADFESTA_MANNVIRKI", &r.STADFESTA_MANNVIRKI},
        {"BREYTA_MANNVIRKI", &r.BREYTA_MANNVIRKI},
        {"BREYTA_STOFNHLUTA", &r.BREYTA_STOFNHLUTA},
        {"AFHENDA_KVD", &r.AFHENDA_KVD},
        {"AFHENDA_SYSLARA", &r.AFHENDA_SYSLARA},
        {"SKRA_GJALDENDUR", &r.SKRA_GJALDENDUR},
        {"UTHL_MATSNR", &r.UTHL_MATSNR},
        {"BREYTA_GJALDENDUM", &r.BREYTA_GJALDENDUM},
        {"BREYTA_LOD", &r.BREYTA_LFLOD},
        {"SKODA_VINNUGRUNN", &r.SKODA_VINNUGRUNN},
        {"SKR_SKRANINGARTOFLU", &r.SKR_SKRANINGARTOFLU},
        {"FLYTJA_MILLI_LODA", &r.FLYTJA_MILLI_LODA},
        {"GJALDTAKA", &r.GJALDTAKA},
        {"LANDUPPLYSINGAR", &r.LANDUPPLYSINGAR},
        {"TEIKN", &r.TEIKN},
    };
    // Any non-zero answer is stored as -1, the value the flags use for a right held.
    for (const auto &a : asked)
        *a.flag = HefurRettindi(int16_t(gNotandanr), QLatin1String(a.name), ATHUGA_RETTINDI, QStringLiteral("0")) != 0
            ? -1
            : 0;
    if (FaNotendahop(QString::number(gNotandanr)) == korvall::buildingOfficialGroup())
        gZuzeraduraui = -1;
}

// The order of the keys is the order in which the request carries them.
int16_t HefurRettindi(int16_t userNumber, const QString &rightName, int16_t requestCode, const QString &lastField)
{
    const korvall::Payload payload = korvall::Payload()
                                         .key(int(userNumber))
                                         .key(QStringLiteral("KORVALL"))
                                         .key(rightName)
                                         .key(QStringLiteral("L"))
                                         .key(lastField);
    const int32_t result = SendaBeidni(requestCode, payload, 0);
    // A failed request is a right not held, never a right held.
    if (korvall::lastRequestFailed())
        return 0;
    return int16_t(result);
}
