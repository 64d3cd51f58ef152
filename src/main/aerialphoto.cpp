/*
 * Looks up a parcel's name number in the register and builds web addresses from a server-given
 * base. saekjaHeitisnumer tries up to two requests, and loftmyndaSlod puts such a number into an
 * address through webAddress, which takes only bases that pass isWebAddress. Failure comes back as
 * a value: "0" for no number, an empty QUrl for no address.
 */
#include "aerialphoto.h"

#include "frame.h"
#include "landheiti.h"
#include "textutils.h"

namespace korvall::main {

namespace {

// A reply without a number names no page.
QString eda0(const std::optional<Landheiti> &heiti)
{
    return heiti && !heiti->heinum.isEmpty() ? heiti->heinum : QStringLiteral("0");
}

} // namespace

QString saekjaHeitisnumer(const QString &landnr)
{
    QString number = landnr.trimmed();
    HreinsaNumer(number);
    const Payload payload = Payload().key(number);
    QString heitisnumer = eda0(SaekjaLandheiti(payload));
    // eda0 gives "0" for no reply, for an empty number and for a number that is itself "0", so all
    // three lead to the second request.
    if (heitisnumer == QLatin1String("0"))
        heitisnumer = eda0(SaekjaLandheiti(FLETTA_HEITISNUMERI, payload));
    return heitisnumer;
}

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

QUrl webAddress(const QString &base, const QList<std::pair<QString, QString>> &parameters,
                const QString &encodedTail)
{
    QUrl url(base.trimmed(), QUrl::TolerantMode);
    if (!isWebAddress(url))
        return QUrl();
    QString query = url.query(QUrl::FullyEncoded);
    for (const auto &[name, value] : parameters) {
        // A base ending in "?" or "&" gets no extra separator, while "...?a=1" becomes
        // "...?a=1&heinum=...".
        if (!query.isEmpty() && !query.endsWith(QLatin1Char('&')))
            query += QLatin1Char('&');
        query += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=')
                 + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    query += encodedTail;
    // The query is encoded by now. StrictMode leaves escapes such as %F0 as they stand, and a
    // malformed one makes the address invalid.
    url.setQuery(query, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QUrl loftmyndaSlod(const QString &base, const QString &heitisnumer)
{
    return webAddress(base, {{QStringLiteral("heinum"), heitisnumer}}, QStringLiteral("&staerd=me%F0al"));
}

} // namespace korvall::main
