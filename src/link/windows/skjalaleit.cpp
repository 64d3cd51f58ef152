/*
 * Builds the address of a document's search page from a setting and a document number. The setting
 * is checked and cut down to its base, the number is encoded on its own, and the two are joined as
 * text that is already encoded. An unusable setting gives an empty address, which callers can test
 * for.
 */
#include "skjalaleit.h"

#include <algorithm>
#include <iterator>

namespace korvall {

namespace {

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

QString VarpaRequest(const QString &texti)
{
    QString ut;
    ut.reserve(texti.size() * 3);
    for (const QChar c : texti) {
        const Skipti *s = std::find_if(std::begin(kSkipti), std::end(kSkipti),
                                       [c](const Skipti &k) { return k.stafur == c.unicode(); });
        if (s != std::end(kSkipti)) {
            ut += QLatin1String(s->texti);
        } else if (oskert(c)) {
            ut += c;
        } else {
            // A blank becomes "%20": arg fills "%1" and leaves the first "%" standing. The cast to
            // uchar matters because a signed char above 0x7f would be formatted as a negative
            // number.
            for (const char b : QString(c).toUtf8())
                ut += QStringLiteral("%%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return ut;
}

QUrl skjalaleitarslod(const QString &stilling, const QString &skjalnr)
{
    const QUrl grunnur(stilling.trimmed(), QUrl::StrictMode);
    const QString hattur = grunnur.scheme().toLower();
    // A setting without a scheme, such as "host/path", parses as a bare path with no host and is
    // turned away here.
    if (!grunnur.isValid() || grunnur.host().isEmpty()
        || (hattur != QLatin1String("http") && hattur != QLatin1String("https")))
        return {};
    // The setting may name the search page itself: its path up to the service's
    // folder is the base.
    QString slod = grunnur.path(QUrl::FullyEncoded);
    const qsizetype mappa = slod.indexOf(QLatin1String("/skjalavefur"), 0, Qt::CaseInsensitive);
    // A path "/x/skjalavefur/leita.aspx" is cut to "/x", so the folder is not doubled when it is
    // appended below.
    if (mappa >= 0)
        slod.truncate(mappa);
    while (slod.endsWith(QLatin1Char('/')))
        slod.chop(1);
    const QString texti = hattur + QStringLiteral("://") + grunnur.authority(QUrl::FullyEncoded) + slod
        + QStringLiteral("/skjalavefur/leita.aspx?searchItem=3&searchValue=") + VarpaRequest(skjalnr);
    // The text is parsed as encoded, so the "%XX" sequences are taken as escapes and not encoded a
    // second time.
    const QUrl url = QUrl::fromEncoded(texti.toLatin1(), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

} // namespace korvall
