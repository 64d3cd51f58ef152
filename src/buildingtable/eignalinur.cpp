/*
 * Decides from its arguments alone and keeps no state; numbers and codes are trimmed before they
 * are tested.
 */
#include "eignalinur.h"

namespace korvall::buildingtable {

bool erGiltMatsnumer(const QString &matsnumer)
{
    const QString t = matsnumer.trimmed();
    if (t.isEmpty())
        return false;
    // Tested before the conversion, which would accept a sign: "+2000000" is refused here.
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    // Too many digits for 64 bits leave ok false, so the number is refused.
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok && n >= kLaegstaMatsnumer;
}

bool maFaNyttMatsnumer(const QString &matsnumer, const QString &eign, bool rettur, bool maBreyta)
{
    const QString n = matsnumer.trimmed();
    if (!(n.isEmpty() || n == QLatin1String("0")) || eign.trimmed().isEmpty())
        return false;
    return rettur && maBreyta;
}

QString notkunEkkiTil(const QString &kodi)
{
    return QStringLiteral("Notkunarkódi ") + kodi + QStringLiteral(" ekki til");
}

int fyrstaNotkun(const QString &kodi)
{
    bool ok = false;
    const int n = kodi.trimmed().toInt(&ok);
    // Only text that fails to convert gives 200; "0" gives 0.
    return ok ? n : 200;
}

EftirEignavistun eftirEignavistun(int nidurstada)
{
    // A result other than 0 or 1 leaves both flags false.
    EftirEignavistun e;
    e.svartur = nidurstada == 0;
    e.endurhlada = nidurstada == 1;
    return e;
}

} // namespace korvall::buildingtable
