/*
 * Reads the history of a property and lays out the rows of the all-properties grid, so that the
 * windows get finished column texts and a highlight flag.
 */
#include "fasteignasaga.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::properties {

namespace {
constexpr int kSogulinulengd = 500;
}

Sogulina lesaSogulinu(const QString &line)
{
    Sogulina s;
    // Missing fields are appended as well, so the list has thirteen entries and first() below has
    // something to read.
    for (int n = 1; n <= kSoguDalkar; ++n)
        s.reitir << FaSvid(line, n);
    s.merkt = s.reitir.first() == QLatin1String("S") || s.reitir.first() == QLatin1String("V");
    return s;
}

Fasteignasaga LesaFasteignasogu(const QString &fastanumer)
{
    Fasteignasaga saga;
    if (SendaBeidni(SAEKJA_FASTEIGNASOGU, korvall::Payload().key(fastanumer), 0) != 0) {
        saga.requestFailed = true;
        return saga;
    }
    QString line;
    while (LesaLinu(line, kSogulinulengd) == 0 && !erListaLok(line))
        saga.linur << lesaSogulinu(line);
    return saga;
}

Allaeignarod allaeignaRod(const Fasteignalina &f)
{
    Allaeignarod r;
    r.eytt = f.stada == kOvirk;
    // The order must match AllarDalkur, whose values are one higher than the index: AllarStada is
    // 6, its text at [5].
    r.dalkar = QStringList{f.birtFastanumer, f.Merking, f.Stadfang, f.ist120, f.flokkun,
                           stoduTexti(f.stada, HamurAllar), r.eytt ? kEytt : kLifandi, f.fastanumer};
    return r;
}

} // namespace korvall::properties
