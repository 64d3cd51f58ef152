/*
 * Turns typed owner numbers and share sums into what the dialog may accept. Only the register
 * query asks outside its arguments; its optional answer is what the permission check takes, where
 * an empty one refuses right 1.
 */
#include "eigandanumer.h"

#include "faerslur.h"
#include "lodastada.h"
#include "yfirlitslina.h"

namespace korvall::owners {

std::optional<int> eigendurILandskra(const QString &lykill)
{
    return EruEigendurILandskra(lykill, gAdgangsnr);
}

bool maSkraEigendur(int rettindi, const std::optional<int> &eigendurISkra)
{
    if (rettindi == 0)
        return false;
    if (rettindi != 1)
        return true;
    // An unanswered 288 leaves the register's owners unknown: holders only then.
    return eigendurISkra.has_value() && *eigendurISkra <= 0;
}

Eigandanumer metaEigandanumer(const QString &slegid, bool rettur)
{
    const QString s = slegid.trimmed();
    Eigandanumer n{false, s};
    if (s.isEmpty() || s.size() > 3)
        return n;
    int gildi = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return n;
        // Cannot overflow: at most three digits get here.
        gildi = gildi * 10 + (c.unicode() - u'0');
    }
    if (gildi == 0)
        return n;
    if (s.size() < 3) {
        // The prefix is cut to the missing length: "12" becomes "012" with the right, "212"
        // without it.
        n.numer = (rettur ? QStringLiteral("00") : QStringLiteral("20")).left(3 - int(s.size())) + s;
        n.gilt = true;
        return n;
    }
    n.gilt = rettur || s.startsWith(u'2');
    return n;
}

double tillagaAdHlut(const QString &summa)
{
    double s = 0;
    if (!readNumber(summa, &s))
        s = 0;
    const double hlutur = 100.0 - s;
    // Shares summing to 120 would give -20, so 0 is offered.
    return hlutur < 0 ? 0.0 : hlutur;
}

} // namespace korvall::owners
