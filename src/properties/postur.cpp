#include "postur.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace korvall::properties {

namespace {
Postopnari &opnari()
{
    static Postopnari o;
    return o;
}

QString kodad(const QString &texti)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(texti));
}
} // namespace

QUrl postslod(const QString &vidtakandi, const QString &efni, const QString &texti)
{
    QString linur = texti;
    linur.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linur.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QUrlQuery fyrirspurn;
    fyrirspurn.addQueryItem(QStringLiteral("subject"), kodad(efni));
    fyrirspurn.addQueryItem(QStringLiteral("body"), kodad(linur));
    QUrl slod;
    slod.setScheme(QStringLiteral("mailto"));
    // "@" and "," stay as they are: the address and a list of addresses need them.
    slod.setPath(QString::fromLatin1(QUrl::toPercentEncoding(vidtakandi.trimmed(), "@,")), QUrl::TolerantMode);
    slod.setQuery(fyrirspurn);
    return slod;
}

bool opnaPost(const QUrl &slod)
{
    if (opnari())
        return opnari()(slod);
    return QDesktopServices::openUrl(slod);
}

Postopnari setjaPostopnara(Postopnari nyr)
{
    Postopnari gamall = opnari();
    opnari() = std::move(nyr);
    return gamall;
}

} // namespace korvall::properties
