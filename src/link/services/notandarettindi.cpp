/*
 * Holds the one shared set of rights flags and finds a flag from the name of a right, so that code
 * reading the server's list can set flags without knowing the fields.
 */
#include "notandarettindi.h"

UserRights Notandarettindi;

int *UserRights::flag(const QString &name)
{
    // Pairs each name with a pointer to member, so one table serves whichever object flag is
    // called on. A new right needs a row here as well as its field.
    const struct
    {
        const char *name;
        int UserRights::*flag;
    } names[] = {
        {"TENGING_EIGNA", &UserRights::TENGING_EIGNA},
        {"STADFESTA_STOFNHLUTA", &UserRights::STADFESTA_STOFNHLUTA},
        {"STADFESTA_MANNVIRKI", &UserRights::STADFESTA_MANNVIRKI},
        {"BREYTA_MANNVIRKI", &UserRights::BREYTA_MANNVIRKI},
        {"BREYTA_STOFNHLUTA", &UserRights::BREYTA_STOFNHLUTA},
        {"AFHENDA_KVD", &UserRights::AFHENDA_KVD},
        {"AFHENDA_SYSLARA", &UserRights::AFHENDA_SYSLARA},
        {"SKRA_GJALDENDUR", &UserRights::SKRA_GJALDENDUR},
        {"UTHL_MATSNR", &UserRights::UTHL_MATSNR},
        {"BREYTA_GJALDENDUM", &UserRights::BREYTA_GJALDENDUM},
        {"SKODA_VINNUGRUNN", &UserRights::SKODA_VINNUGRUNN},
        {"BREYTA_LFLOD", &UserRights::BREYTA_LFLOD},
        {"SKR_SKRANINGARTOFLU", &UserRights::SKR_SKRANINGARTOFLU},
        {"FLYTJA_MILLI_LODA", &UserRights::FLYTJA_MILLI_LODA},
        {"LANDUPPLYSINGAR", &UserRights::LANDUPPLYSINGAR},
        {"GJALDTAKA", &UserRights::GJALDTAKA},
        {"TEIKN", &UserRights::TEIKN},
    };
    // The match is exact and case-sensitive; SaekjaRettindi upper-cases names first.
    for (const auto &n : names)
        if (name == QLatin1String(n.name))
            return &(this->*n.flag);
    return nullptr;
}
