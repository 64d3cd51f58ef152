/*
 * Builds a mailto: address and hands it to the replacement opener when one is set, otherwise to
 * the desktop. The replacement is process-wide state, kept until setjaPostopnara is called again.
 */
#include "postur.h"

#include "desktopopener.h"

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
    // Reducing CR LF to LF first keeps the next replacement from producing CR CR LF.
    linur.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linur.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QUrlQuery fyrirspurn;
    // Encoded beforehand because QUrlQuery would take a typed "&" as the start of another item.
    fyrirspurn.addQueryItem(QStringLiteral("subject"), kodad(efni));
    fyrirspurn.addQueryItem(QStringLiteral("body"), kodad(linur));
    QUrl slod;
    slod.setScheme(QStringLiteral("mailto"));
    // "@" and "," stay as they are: the address and a list of addresses need them.
    slod.setPath(QString::fromLatin1(QUrl::toPercentEncoding(vidtakandi.trimmed(), "@,")), QUrl::TolerantMode);
    slod.setQuery(fyrirspurn);
    return slod;
}

void opnaPost(const QUrl &slod, QObject *samhengi, Postlok lok)
{
    if (opnari()) {
        // On this path lok runs before the function returns, and samhengi is not consulted.
        const bool opnad = opnari()(slod);
        lok(opnad, opnad ? QString() : QStringLiteral("ekkert forrit á tölvunni tók við því"));
        return;
    }
    korvall::handOff(slod, samhengi,
                     [lok = std::move(lok)](const korvall::HandOffEnd &e) { lok(e.handedOn, e.cause); });
}

Postopnari setjaPostopnara(Postopnari nyr)
{
    Postopnari gamall = opnari();
    opnari() = std::move(nyr);
    return gamall;
}

} // namespace korvall::properties
