/*
 * Fills the log records of 733 and turns one into its payload. The four builders take the parcel
 * and the case from the caller, add gNotandanr as it stands at the moment of the call and return a
 * plain Atburdur, which atburdarGogn then lays out field by field.
 */
#include "atburdur.h"

#include "faerslur.h"

namespace korvall {

namespace {

QString malsnrTexti(int malsnr)
{
    return QString::number(malsnr);
}

} // namespace

// Fields count by position: the empty third one still takes its place between the two copies of
// the user number, and without it every later field would move up one.
korvall::Payload atburdarGogn(const Atburdur &a)
{
    // The text is free: it is cleaned so that it stays one field.
    return korvall::Payload()
        .key(a.landnr)
        .key(a.notandanr)
        .key(QString())
        .key(a.notandanr)
        .key(a.adgerd)
        .key(a.flokkur)
        .text(a.texti)
        .key(QStringLiteral("RAU"))
        .key(a.malsnr);
}

Atburdur haettVidAtburdur(const QString &landnr, int malsnr)
{
    return {landnr, gNotandanr, QStringLiteral("-638"), QStringLiteral("XXX"),
            QStringLiteral("Hætt við aðgerð í máli (") + malsnrTexti(malsnr) + QLatin1Char(')'), QString()};
}

Atburdur sameiningarAtburdur(const QString &landnr, const QString &lodir, int malsnr)
{
    return {landnr, gNotandanr, QStringLiteral("638"), QStringLiteral("BSL"), QStringLiteral("Sameining lóða ") + lodir,
            malsnrTexti(malsnr)};
}

Atburdur uppskiptingarAtburdur(const QString &upprunaLandnr, const QString &texti, int malsnr)
{
    return {upprunaLandnr, gNotandanr, QStringLiteral("638"), QStringLiteral("BSL"), texti, malsnrTexti(malsnr)};
}

Atburdur afhendingarAtburdur(const QString &landnr, int32_t kodi, const QString &flokkur, const QString &athugasemd,
                             int malsnr)
{
    return {landnr, gNotandanr, QString::number(kodi), flokkur, athugasemd.trimmed(), malsnrTexti(malsnr)};
}

} // namespace korvall
