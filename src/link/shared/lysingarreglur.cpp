/*
 * Works out the keyboard path, the completed stage date and the checks before confirmation from
 * values the caller passes in. The functions hand back a field name, a text or flags and leave
 * acting on them to the caller.
 */
#include "lysingarreglur.h"

#include "textutils.h"

#include <QStringList>

namespace korvall::buildingtable {

QString naestiLysingarreitur(const QString &reitur)
{
    static const QStringList leid{
        QStringLiteral("cmbAfst"),    QStringLiteral("cmbUndir"),   QStringLiteral("cmbBotn"),
        QStringLiteral("cmbMilli"),   QStringLiteral("cmbThak"),    QStringLiteral("cmbEfnu"),
        QStringLiteral("cmbEfnb"),    QStringLiteral("cmbUpph_v"),  QStringLiteral("cmbUpph_k"),
        QStringLiteral("cmbFrav"),    QStringLiteral("txtIFjhaed"), QStringLiteral("txtIFjkjal"),
        QStringLiteral("txtIFjser"),  QStringLiteral("txtIFjib"),   QStringLiteral("cmbBstig"),
        QStringLiteral("datBdags"),   QStringLiteral("txtPByggar"), QStringLiteral("txtILyftur")};
    const qsizetype i = leid.indexOf(reitur);
    // The modulo closes the circle: the last of the 18 names has index 17, and (17 + 1) % 18 gives
    // 0, the first name.
    return i < 0 ? QString() : leid.at((i + 1) % leid.size());
}

QString fullgeraByggingardags(const QString &synt, QChar merki, const QDate &idag)
{
    const QString r = SmidaDagsetningu(synt.mid(0, 2), synt.mid(3, 2), synt.mid(6, 4), idag);
    // The completed date comes back without signs and month first, so its first two pairs are
    // swapped: "05.03.2020" gives "03052020", shown again as "05.03.2020".
    return r.mid(2, 2) + merki + r.mid(0, 2) + merki + r.mid(4, 4);
}

bool skranDagsLeyfd(const QDate &dags, const QDate &idag)
{
    return dags.isValid() && dags <= idag;
}

bool stigKrefstArs(const QString &stigsstafur)
{
    // The size test comes first, so an empty text never reaches at(0), and a longer one such as
    // "45" is no stage.
    return stigsstafur.size() == 1 && stigsstafur.at(0) >= QLatin1Char('4') && stigsstafur.at(0) <= QLatin1Char('7');
}

bool arOsett(const QString &byggar)
{
    const QString ar = byggar.trimmed();
    return ar.isEmpty() || ar == QLatin1String("0");
}

Stadfestingarathugun athugaStadfestingu(const QString &stigsstafur, const QString &byggar, int iAr)
{
    Stadfestingarathugun a;
    a.spyrjaUmStig = stigsstafur.isEmpty();
    // Compared as numbers: a short year ("205") is no year of the future.
    bool tala = false;
    const int ar = byggar.trimmed().toInt(&tala);
    a.arFramITimann = tala && ar > iAr;
    // Stage "5" with the year "0" sets this flag, stage "3" does not. It cannot be set together
    // with arFramITimann for a real current year, since an empty or zero year is not later than
    // it.
    a.vantarAr = stigKrefstArs(stigsstafur) && arOsett(byggar);
    return a;
}

} // namespace korvall::buildingtable
