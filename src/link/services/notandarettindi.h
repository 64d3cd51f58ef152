#pragma once
// The user's rights as flags (-1 held, 0 not held), filled at login from the list of
// the user's rights and at every switch of the acting user right by right.

#include <QString>

struct UserRights
{
    int TENGING_EIGNA = 0;
    int STADFESTA_STOFNHLUTA = 0;
    int STADFESTA_MANNVIRKI = 0;
    int BREYTA_MANNVIRKI = 0;
    int BREYTA_STOFNHLUTA = 0;
    int AFHENDA_KVD = 0;
    int AFHENDA_SYSLARA = 0;
    int SKRA_GJALDENDUR = 0;
    int UTHL_MATSNR = 0;
    int BREYTA_GJALDENDUM = 0;
    int SKODA_VINNUGRUNN = 0;
    int BREYTA_LFLOD = 0;
    int SKR_SKRANINGARTOFLU = 0;
    int FLYTJA_MILLI_LODA = 0;
    int LANDUPPLYSINGAR = 0;
    int GJALDTAKA = 0;
    int TEIKN = 0;

    // The flag of a right by its name as the rights list spells it; nullptr for a
    // name the client keeps no flag for.
    int *flag(const QString &name);
};

extern UserRights Notandarettindi;
