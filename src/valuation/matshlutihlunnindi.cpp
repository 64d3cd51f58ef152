#include "matshlutihlunnindi.h"

#include "matshlutiflotur.h"
#include "matshlutistofn.h"
#include "requeststatus.h"
#include "textutils.h"

#include <QStringList>

Hlunnindafaersla MatshlutiHlunnindi;

namespace korvall::valuation {

void lesaHlunnindi(const QString &line, Hlunnindafaersla &r)
{
    auto t = [&line](int n) { return FaSvid(line, n); };
    auto i = [&t](int n) { return int16_t(wholeNumber16(t(n)).value_or(0)); };
    r.Landnr = t(1);
    r.Mhl = t(2);
    r.Skrad = t(3);
    r.Tegmat = t(4);
    r.Nettotekjur = t(5);
    r.Avoxtun = t(6);
    r.Heimild = i(7);
    r.Matsmadur = i(8);
    r.Grunnmat = t(9);
    r.Fastanr = t(10);
}

Hlunnindafaersla nyHlunnindi(const QString &landnr, const QString &mhl, const QDate &today, QChar dateSign)
{
    Hlunnindafaersla r;
    r.Landnr = landnr;
    r.Mhl = mhl;
    r.Skrad = skraningardagur(today, dateSign);
    r.Nettotekjur = QStringLiteral("0");
    r.Avoxtun = QStringLiteral("0,0");
    r.Grunnmat = QStringLiteral("0");
    r.Fastanr = QStringLiteral("0");
    return r;
}

QString hlunnindafaersla(const Hlunnindafaersla &r, int notandanr)
{
    const QStringList p{r.Landnr,      r.Mhl,   r.Tegmat, r.Nettotekjur, r.Avoxtun, QString::number(notandanr),
                        QString::number(r.Matsmadur), r.Grunnmat};
    return p.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString hlunnindalykill(const QString &landnr, const QString &mhl)
{
    return landnr.trimmed() + QLatin1Char(';') + mhl.trimmed() + QLatin1Char(';');
}

int16_t vistunarkodiFundins(int16_t kodi)
{
    return kodi == NYSKRA_HLUNNINDI ? int16_t(UPPFAERA_HLUNNINDI) : kodi;
}

} // namespace korvall::valuation
