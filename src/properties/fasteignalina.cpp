/*
 * Fetches the property list of a parcel and turns its reply into records, with the wording that
 * goes with them. The request text depends on the mode, each line is tested for the end mark
 * before it is split into fields, and a failed request yields an empty list with requestFailed
 * set.
 */
#include "fasteignalina.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::properties {

Fasteignalina lesaFasteignalinu(const QString &line)
{
    Fasteignalina f;
    f.stada = FaSvid(line, 1);
    f.fastanumer = FaSvid(line, 2);
    f.Merking = FaSvid(line, 3);
    f.Stadfang = FaSvid(line, 4);
    f.ist120 = FaSvid(line, 5);
    f.flokkun = FaSvid(line, 6);
    f.heinum = FaSvid(line, 7);
    f.landnr = FaSvid(line, 8);
    f.birtLandnr = FaSvid(line, 9);
    f.birtFastanumer = FaSvid(line, 10);
    return f;
}

bool erListaLok(const QString &line)
{
    return FaSvid(line, 1) == QLatin1String("&&&&");
}

korvall::Payload fasteignalistaTexti(const QString &landnr, int hamur)
{
    korvall::Payload t = korvall::Payload().key(landnr).key(hamur);
    // Parcel 77 gives "77;1;" in mode 1 but "77;0;77;" in mode 0.
    if (hamur != HamurAllar)
        t.key(landnr);
    return t;
}

QString tvitekinFasteign(const QString &birtFastanumer)
{
    return QStringLiteral("Villa við að sækja lista yfir fasteignir Færsla til með sama lykil: ") + birtFastanumer;
}

QString stoduTexti(const QString &stada, int hamur)
{
    if (hamur == HamurAllar) {
        if (stada == kOstadfest)
            return QStringLiteral("Óstaðfest");
        if (stada == kOvirk)
            return QStringLiteral("Eytt");
        // A code outside the three known ones ends here as confirmed, while the other modes leave
        // it blank.
        return QStringLiteral("Staðfest");
    }
    if (stada == kOstadfest)
        return QStringLiteral("Óstaðfest/Ný");
    if (stada == kStadfest)
        return QStringLiteral("Staðfest");
    if (stada == kOvirk)
        return QStringLiteral("Óvirk");
    return QString();
}

QString birtFastanumer(const QString &fastanumer)
{
    QString n = fastanumer.trimmed();
    qsizetype i = 0;
    // Stopping one short of the end keeps the last digit, so "0012" becomes F12 and "000" becomes
    // F0.
    while (i < n.size() - 1 && n.at(i) == QLatin1Char('0'))
        ++i;
    n = n.mid(i);
    return QLatin1Char('F') + (n.isEmpty() ? QStringLiteral("0") : n);
}

Fasteignalisti LesaFasteignalista(const QString &landnr, int hamur)
{
    Fasteignalisti listi;
    if (SendaBeidni(LISTA_FASTEIGNIR, fasteignalistaTexti(landnr, hamur), 0) != 0) {
        listi.requestFailed = true;
        return listi;
    }
    QString line;
    while (LesaLinu(line, 200) == 0) {
        // Tested before parsing, otherwise the end mark would become a property row.
        if (erListaLok(line))
            break;
        listi.linur << lesaFasteignalinu(line);
    }
    return listi;
}

} // namespace korvall::properties
