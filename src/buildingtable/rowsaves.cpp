#include "rowsaves.h"

#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "messages.h"
#include "msgbox.h"
#include "statusline.h"
#include "textutils.h"

#include <cmath>

namespace korvall::buildingtable {

namespace {

const QChar kSemi = QLatin1Char(';');

QString notandi()
{
    return QString::number(gNotandanr) + kSemi;
}

QString lykill(const QString &landnr, const QString &mhlnr)
{
    return landnr + kSemi + mhlnr + kSemi;
}

} // namespace

QString cleanCell(const QString &cell)
{
    QString t = cell;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(u'\0'))
            c = QLatin1Char(' ');
    return FjarlaegjaSemikommur(t);
}

QString rowRecord(const QStringList &cells, int fieldCount)
{
    QStringList hreinar;
    hreinar.reserve(cells.size());
    for (const QString &c : cells)
        hreinar << cleanCell(c);
    // The grid's clip text of the row, ended as a copied row is, so that every cell
    // ends in ";".
    QString lina = hreinar.join(QLatin1Char('\t')) + QLatin1Char('\r');
    return BreytaLinuIFaerslu(lina, fieldCount);
}

QString einingaFaersla(QStringList &cells)
{
    constexpr int eign = 4; // column 5
    if (cells.size() > eign)
        cells[eign] = FjarlaegjaTakn(cells[eign], QLatin1Char(' '));
    return rowRecord(cells, 18);
}

QString mannvirkjaFaersla(const QStringList &cells, const QString &skranDags)
{
    return rowRecord(cells, 17) + cleanCell(skranDags) + kSemi;
}

QString tengiFaersla(const QStringList &cells, const QString &mhlnr)
{
    return mhlnr + kSemi + rowRecord(cells.mid(1, 8), 9);
}

QString eignaFaersla(const QStringList &cells, const QString &heinum)
{
    return rowRecord(cells.mid(0, 15), 15) + cleanCell(heinum) + kSemi + cleanCell(cells.value(15)) + kSemi;
}

QString athLinunumer(const QString &numer, const QStringList &numerar)
{
    if (!numer.trimmed().isEmpty())
        return numer.trimmed();
    qlonglong haest = 0;
    for (const QString &n : numerar) {
        bool ok = false;
        const qlonglong v = n.trimmed().toLongLong(&ok);
        if (ok && v > haest)
            haest = v;
    }
    return QString::number(haest + 1);
}

QString athFaersla(const QString &linunumer, const QString &texti)
{
    return linunumer + kSemi + cleanCell(texti) + kSemi;
}

QString lysingarFaersla(const Byggingarlysing &l)
{
    const auto val = [](const QString &listi) { return listi.left(1); };
    const QStringList svid{val(l.afst),   val(l.undir),  val(l.botn),   val(l.milli),  val(l.thak),
                           val(l.efnu),   val(l.efnb),   val(l.upph_v), val(l.upph_k), val(l.frav),
                           l.fjhaed,      l.fjkjal,      l.fjser,       l.fjib,        val(l.mBstig),
                           l.mBdags,      l.byggar,      l.lyftur,      QStringLiteral("xxxx"),
                           QStringLiteral("x"), val(l.bstig), l.bdags};
    QString faersla;
    for (const QString &s : svid)
        faersla += cleanCell(s) + kSemi;
    return faersla;
}

int skraAth(const QString &faersla, const QString &landnr, const QString &mhlnr)
{
    // The comment's empty fifth field comes before the user's number.
    if (SendaBeidni(VISTA_ATHUGASEMD_MHL, lykill(landnr, mhlnr) + faersla + kSemi + notandi(), 0) == 0) {
        SynaKodaskilabod(106);
        return 0;
    }
    SynaKodaskilabod(105);
    return -1;
}

int skraEiningar(int32_t kodi, const QString &faersla, const QString &landnr, const QString &mhlnr)
{
    const int32_t nidurstada = SendaBeidni(kodi, lykill(landnr, mhlnr) + faersla + notandi(), 0);
    if (nidurstada == 0)
        SynaKodaskilabod(106);
    else if (kodi == UPDMATEIN && nidurstada == 1)
        SynaSkilabod(QStringLiteral("Ekki leyfilegt að breyta heiti á undireignum!"), 48);
    else
        SynaKodaskilabod(105);
    return nidurstada;
}

int skraHaed(const QString &faersla, const QString &landnr, const QString &mhlnr)
{
    if (SendaBeidni(VISTA_HAED, lykill(landnr, mhlnr) + faersla + notandi(), 0) != 0)
        return -1;
    SynaKodaskilabod(106);
    return 0;
}

int skraRlys(const QString &faersla, const QString &landnr, const QString &mhlnr)
{
    // Untrimmed: a key that starts with blanks has no floor.
    const QString rymi = FaSvidOsnyrt(faersla, 1);
    const QString haed = rymi.left(2);
    const QString ein = rymi.mid(2);
    if (haed.trimmed().isEmpty() || ein.trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar rými ekki rétt"));
        return -1;
    }
    if (SendaBeidni(VISTA_RYMISLYSINGU, lykill(landnr, mhlnr) + haed + kSemi + ein + kSemi + faersla + notandi(), 0)
        != 0)
        return -1;
    SynaKodaskilabod(106);
    return 0;
}

int skraTengi(const QString &faersla, const QString &landnr, const QString &mhlnr)
{
    const int32_t nidurstada
        = SendaBeidni(VISTA_SAMEIGN_SUMRA, lykill(landnr, mhlnr) + faersla + notandi() + QStringLiteral("1;"), 0);
    if (nidurstada != 0 && nidurstada != kVistadMedAdvorun)
        return -1;
    SynaKodaskilabod(106);
    return nidurstada;
}

double talaP(const QString &texti)
{
    QString t = texti.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // The user's decimal comma counts as well.
    if (!ok && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace korvall::buildingtable
