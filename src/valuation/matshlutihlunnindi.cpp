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

Payload hlunnindafaersla(const Hlunnindafaersla &r, int notandanr)
{
    Payload p;
    p.key(r.Landnr, QStringLiteral("Landnúmer"))
        .key(r.Mhl, QStringLiteral("Matshlutanúmer"))
        .key(r.Tegmat, QStringLiteral("Matsaðferð"))
        .key(r.Nettotekjur, QStringLiteral("Nettó tekjur"))
        .key(r.Avoxtun, QStringLiteral("Ávöxtunarkrafa"))
        .key(notandanr)
        .key(int(r.Matsmadur))
        .key(r.Grunnmat, QStringLiteral("Grunnmat"));
    return p;
}

Payload hlunnindalykill(const QString &landnr, const QString &mhl)
{
    return Payload().key(landnr.trimmed()).key(mhl.trimmed(), QStringLiteral("Matshlutanúmer"));
}

int16_t vistunarkodiFundins(int16_t kodi)
{
    return kodi == NYSKRA_HLUNNINDI ? int16_t(UPPFAERA_HLUNNINDI) : kodi;
}

} // namespace korvall::valuation
