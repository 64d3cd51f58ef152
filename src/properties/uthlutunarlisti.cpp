/*
 * Supplies the allocated-number list with its data and text: it fetches a property's origins,
 * decides which properties belong on the list and lays out the preview's lines. The opening text
 * and the property lines end without a line break, because the property line and the origins block
 * begin with one. Keep to that when adding a piece, or lines will run together.
 */
#include "uthlutunarlisti.h"

#include "frame.h"
#include "textutils.h"

#include <QLocale>

namespace korvall::properties {

namespace {
constexpr int kLinulengd885 = 200;
const QString kLinuskil = QStringLiteral("\r\n");
} // namespace

// A refused request and a property without origins both give an empty list, so the caller cannot
// tell them apart. If a read fails before the "&&&&" line, the origins read so far are returned.
QList<UpprunaEign> SaekjaUpprunaEignir(const QString &fastanumer)
{
    QList<UpprunaEign> uppruni;
    if (SendaBeidni(LISTA_UPPRUNA_EIGNAR, korvall::Payload().key(fastanumer), 0) != 0)
        return uppruni;
    QString lina;
    while (LesaLinu(lina, kLinulengd885) == 0 && FaSvid(lina, 1) != QLatin1String("&&&&"))
        uppruni.append({FaSvid(lina, 2), FaSvid(lina, 4), FaSvid(lina, 6)});
    return uppruni;
}

bool aListann(const UthlutunarGluggi::Eign &eign, bool baraNy, const QString &mhlSia)
{
    // With baraNy only status kNyStada passes; without it everything but kOvirkStada does.
    if (baraNy ? eign.stada != kNyStada : eign.stada == kOvirkStada)
        return false;
    // Compares the first two characters, so filter "01" takes a merking of "010203". A filter
    // longer than two characters matches nothing.
    return mhlSia.isEmpty() || eign.merking.left(2) == mhlSia;
}

QString uthlutunarDagsetning(const QDateTime &hvenaer)
{
    // The Icelandic short names may end in a full stop, which would spoil the dashed form. 5 March
    // 2024 at 14:07 gives "05-mar-2024 14:07".
    QString manudur = QLocale(QLocale::Icelandic).monthName(hvenaer.date().month(), QLocale::ShortFormat);
    if (manudur.endsWith(QLatin1Char('.')))
        manudur.chop(1);
    return QStringLiteral("%1-%2-%3 %4")
        .arg(hvenaer.date().day(), 2, 10, QLatin1Char('0'))
        .arg(manudur)
        .arg(hvenaer.date().year(), 4, 10, QLatin1Char('0'))
        .arg(hvenaer.time().toString(QStringLiteral("hh:mm")));
}

QString opnunartexti(const UthlutunarHaus &haus)
{
    const QStringList linur = {
        QStringLiteral("Úthlutun fasteignanúmera"),
        QStringLiteral("Dags.: ") + haus.dagsetning,
        QStringLiteral("Afgreitt af ") + haus.notandi,
        QStringLiteral("Úthlutuð fasteignanúmer."),
        QString(),
        QStringLiteral("Ný fasteign er alltaf stofnuð úr annarri eða öðrum fasteignum."),
        QStringLiteral("Nýtt fasteignanúmer hefur því alltaf upprunanúmer, eitt eða fleiri."),
        QStringLiteral("Við gerð eignaskiptayfirlýsingar skal ávallt koma skýrt fram hver er uppruna fasteign "
                       "nýrrar fasteignar."),
        QString(),
        QStringLiteral("Greiða þarf fyrir skráningu fasteigna samkvæmt gjaldskrá Hvelvang."),
        QStringLiteral("Umsókn um skráningu fasteigna er að finna á heimasíðu Hvelvang:"),
        haus.slod,
        QString(),
        QStringLiteral("Greiða þarf fyrir skráningu fasteignanna áður en Hvelvang afhendir þær til staðfestingar "
                       "hjá sýslumanni."),
        QString(),
        QString(),
        QStringLiteral("Landeignanúmer: ") + haus.birtLandnr,
        QStringLiteral("Sveitarfélag: ") + haus.sveitarfelag,
        QStringLiteral("Staðfang: ") + haus.stadfang,
        QString(),
        QStringLiteral("Fasteignanúmer Merking  Heiti "),
    };
    // Empty entries become blank lines. No break follows the last entry, the column heads.
    return linur.join(kLinuskil);
}

// Values are padded but never cut. At width 15, a text of 15 characters comes back unchanged, or
// with one blank after it when adskilja is set, so that the next column does not touch it.
QString fyllt(const QString &gildi, int breidd, bool adskilja)
{
    if (gildi.size() < breidd)
        return gildi.leftJustified(breidd, QLatin1Char(' '));
    return adskilja ? gildi + QLatin1Char(' ') : gildi;
}

QString eignarlina(const UthlutunarGluggi::Eign &eign)
{
    // The two fixed blanks keep the address apart even when merking fills its six places, since
    // that call does not ask for a separator.
    return kLinuskil + fyllt(eign.birtNumer, 15, true) + fyllt(eign.merking, 6) + QStringLiteral("  ")
           + fyllt(eign.stadfang, 30);
}

QString upprunabalkur(const QList<UpprunaEign> &uppruni)
{
    // No heading is written for a property without origins.
    if (uppruni.isEmpty())
        return QString();
    QString texti = kLinuskil + QStringLiteral("\tUppruni   Merking Staðfang") + kLinuskil;
    // Each origin line ends with a break and the next property line starts with one, which leaves
    // a blank line after the block.
    for (const UpprunaEign &u : uppruni)
        texti += QLatin1Char('\t') + u.fastanumer + QStringLiteral("  ") + u.merking + QStringLiteral("  ")
                 + u.stadfang + kLinuskil;
    return texti;
}

} // namespace korvall::properties
