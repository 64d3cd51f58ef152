#include "aerialphoto.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::main {

namespace {

QString askNameNumber(int32_t code, const Payload &payload)
{
    if (SendaBeidni(code, payload, 1) != 0)
        return QStringLiteral("0");
    QString line;
    if (LesaLinu(line, 220) != 0)
        return QStringLiteral("0");
    const QString number = FaSvid(line, 1).left(7);
    // A reply without a number names no page.
    return number.isEmpty() ? QStringLiteral("0") : number;
}

} // namespace

QString saekjaHeitisnumer(const QString &landnr)
{
    QString number = landnr.trimmed();
    HreinsaNumer(number);
    const Payload payload = Payload().key(number);
    QString heitisnumer = askNameNumber(SAEKJA_LANDHEITI, payload);
    if (heitisnumer == QLatin1String("0"))
        heitisnumer = askNameNumber(FLETTA_HEITISNUMERI, payload);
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
        if (!query.isEmpty() && !query.endsWith(QLatin1Char('&')))
            query += QLatin1Char('&');
        query += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=')
                 + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    query += encodedTail;
    url.setQuery(query, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QUrl loftmyndaSlod(const QString &base, const QString &heitisnumer)
{
    return webAddress(base, {{QStringLiteral("heinum"), heitisnumer}}, QStringLiteral("&staerd=me%F0al"));
}

} // namespace korvall::main
