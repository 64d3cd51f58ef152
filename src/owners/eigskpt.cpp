#include "eigskpt.h"

void SkraEiganda(const QString &)
{
}

void BreytaEiganda(const QString &)
{
}

int EydaEigendum(const QString &, const QString &, const QString &)
{
    return 0;
}

int FellaBrottEiganda(bool)
{
    return 0;
}

QString SaekjaHlutasummu(const QString &, int)
{
    return QStringLiteral("0,0000");
}

void SkrifaEigandalinu(const QString &)
{
}

int FinnaSidustuLinu(SpreadGrid *, int)
{
    return 1;
}

void HaettaVidEiganda()
{
}
