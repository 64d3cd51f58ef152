#include "eignaskipting.h"

#include "textutils.h"

#include <algorithm>
#include <cmath>

namespace korvall::owners {

namespace {

const QChar kSemi = QLatin1Char(';');

struct Skipti
{
    char16_t stafur;
    const char *texti;
};

// The service's own table: its letters go as their UTF-8 bytes, the slash lower case.
constexpr Skipti kSkipti[] = {
    {u'/', "%2f"},        {u'á', "%C3%A1"}, {u'Á', "%C3%81"}, {u'é', "%C3%A9"}, {u'É', "%C3%89"},
    {u'í', "%C3%AD"},     {u'Í', "%C3%8D"}, {u'ó', "%C3%B3"}, {u'Ó', "%C3%93"}, {u'ú', "%C3%BA"},
    {u'Ú', "%C3%9A"},     {u'ý', "%C3%BD"}, {u'Ý', "%C3%9D"}, {u'ð', "%C3%B0"}, {u'Ð', "%C3%90"},
    {u'þ', "%C3%BE"},     {u'Þ', "%C3%9E"}, {u'æ', "%C3%A6"}, {u'Æ', "%C3%86"}, {u'ö', "%C3%B6"},
    {u'Ö', "%C3%96"},
};

bool oskert(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
        || c == u'.' || c == u'_' || c == u'~';
}

} // namespace

QString eignaskiptingGogn(const QString &landnr, const QString &mhlnr)
{
    return landnr + kSemi + mhlnr;
}

bool erSkjalnumer(const QString &skjalnr)
{
    return skjalnr.trimmed().size() > 1;
}

bool endarEiningar(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1String("&&&")) || line.startsWith(QLatin1String("ESK"));
}

bool endarSkjol(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1String("&&&"));
}

QStringList einingarsvid(const QString &line)
{
    QStringList svid;
    for (int i = 1; i <= EskCol::Count; ++i)
        svid << FaSvid(line, i);
    return svid;
}

std::optional<clsSkjolEsk> lesaSkjal(const QString &line)
{
    bool ok = false;
    const int skannad = FaSvid(line, 5).toInt(&ok);
    if (!ok)
        return std::nullopt;
    clsSkjolEsk s;
    s.SkjalNr = FaSvid(line, 2) + QLatin1Char('-') + FaSvid(line, 3);
    s.stada = FaSvid(line, 4);
    s.skannad = skannad;
    return s;
}

QString samtalaTexti(double samtala, const QString &tugabrotsmerki)
{
    const double hundrudustu = std::round(std::fabs(samtala) * 100.0);
    const qint64 heild = qint64(hundrudustu) / 100;
    const int brot = int(qint64(hundrudustu) % 100);
    const QString merki = tugabrotsmerki.isEmpty() ? QStringLiteral(",") : tugabrotsmerki.left(1);
    QString texti = heild > 0 ? QString::number(heild) : QString();
    texti += merki + QStringLiteral("%1").arg(brot, 2, 10, QLatin1Char('0'));
    return (samtala < 0 && hundrudustu > 0 ? QStringLiteral("-") : QString()) + texti;
}

QString vistunarGogn(const QString &matsnr, const QString &skjalnr, const QString &mhl, const QString &lod,
                     const QString &hus, int notandanr)
{
    return QStringList{matsnr, skjalnr, mhl, lod, hus, QString::number(notandanr)}.join(kSemi) + kSemi;
}

QString vistunardagur(const QDate &dagur)
{
    return dagur.toString(QStringLiteral("dd/MM/yyyy"));
}

QString VarpaRequest(const QString &pSstr)
{
    QString ut;
    for (const QChar c : pSstr) {
        const Skipti *s = std::find_if(std::begin(kSkipti), std::end(kSkipti),
                                       [c](const Skipti &k) { return k.stafur == c.unicode(); });
        if (s != std::end(kSkipti)) {
            ut += QLatin1String(s->texti);
        } else if (oskert(c)) {
            ut += c;
        } else {
            for (const char b : QString(c).toUtf8())
                ut += QStringLiteral("%%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return ut;
}

QUrl skjalaslod(const QString &stilling, const QString &skjalnr)
{
    const QUrl grunnur(stilling.trimmed(), QUrl::StrictMode);
    const QString hattur = grunnur.scheme().toLower();
    if (!grunnur.isValid() || grunnur.host().isEmpty()
        || (hattur != QLatin1String("http") && hattur != QLatin1String("https")))
        return {};
    // The setting may name the search page itself: its path up to the service's
    // folder is the base.
    QString slod = grunnur.path(QUrl::FullyEncoded);
    const qsizetype mappa = slod.indexOf(QLatin1String("/skjalavefur"), 0, Qt::CaseInsensitive);
    if (mappa >= 0)
        slod.truncate(mappa);
    while (slod.endsWith(QLatin1Char('/')))
        slod.chop(1);
    const QString texti = hattur + QStringLiteral("://") + grunnur.authority(QUrl::FullyEncoded) + slod
        + QStringLiteral("/skjalavefur/leita.aspx?searchItem=3&searchValue=") + VarpaRequest(skjalnr);
    const QUrl url = QUrl::fromEncoded(texti.toLatin1(), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

} // namespace korvall::owners
