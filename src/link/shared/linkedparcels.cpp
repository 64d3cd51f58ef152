/*
 * Asks the server which parcels are linked to a given one, lists them to the user in a single box,
 * and ties one parcel to another under a case number. Each reply line becomes a row first; the
 * rows then fill the caller's collection and decide whether the box is a refusal or a question.
 * The return value and the state of the collection have to be read together, since a refusal and a
 * consent can both give true.
 */
#include "linkedparcels.h"

#include "faerslur.h"
#include "frame.h"
#include "grouprefusal.h"
#include "msgbox.h"
#include "statusline.h"
#include "textutils.h"

TengdLandeign TengdLandeign::lesa(const QString &line)
{
    const auto number = [&line](int n) { return int(leadingNumber(FaSvid(line, n).toLatin1())); };
    TengdLandeign r;
    r.landnr = FaSvid(line, 1);
    r.iVinnugrunni = FaSvid(line, 2) == QLatin1String("1");
    r.hafandi = number(3);
    r.hafandiNafn = FaSvid(line, 4);
    r.tokInn = number(5);
    r.tokInnNafn = FaSvid(line, 6);
    return r;
}

bool AthugaTengdarLandeignir(const QString &landnr, ListaSafn &tengdar, int sleppa)
{
    korvall::Payload beidni = korvall::Payload().key(landnr);
    if (sleppa)
        beidni.key(QStringLiteral("1"));
    // The guard lives only inside the lambda, so it covers the 740 request and is gone before the
    // reply lines are read.
    const int32_t code = [&beidni] {
        const korvall::NoneFoundIsAnswer noneLinked;
        return SendaBeidni(LISTA_TENGD_LOND, beidni, 0);
    }();
    bool result = false;
    int blocked = 0;
    if (code != 0)
        return false;
    QString text = QStringLiteral("Það eru aðrar landeignir tengdar þessari landeign\nÞær eru: \n");
    QString line;
    // The first line is a row as it stands; the end marker is looked for after it.
    bool more = LesaLinu(line, 350) == 0;
    for (bool first = true; more && (first || line != QLatin1String("&&&")); first = false) {
        const TengdLandeign row = TengdLandeign::lesa(line);
        // A parcel already in the collection is passed over entirely: not listed, and not counted
        // as blocked even if another user holds it.
        if (row.landnr != QLatin1String("0") && !tengdar.contains(listaLykill(row.landnr))) {
            text += QStringLiteral("Lnr : ") + row.landnr;
            if (row.iVinnugrunni) {
                // Who holds the parcel is tested before who took it. With gNotandanr 12, a row
                // with hafandi 12 and tokInn 30 blocks a release, but when taking parcels it is
                // only listed as the user's own.
                if (row.hafandi != gNotandanr) {
                    text += QStringLiteral(" (Er í vinnugrunni hjá ") + row.hafandiNafn + QLatin1Char(')');
                    ++blocked;
                } else if (sleppa && row.tokInn != gNotandanr) {
                    text += QStringLiteral(" (Var tekin í vinnugrunn af ") + row.tokInnNafn + QLatin1Char(')');
                    ++blocked;
                } else {
                    text += QStringLiteral(" (Er í þínum vinnugrunni)");
                }
            }
            text += QLatin1Char('\n');
            // Blocked parcels are added too, so the collection is not fit for use until the
            // blocked count has been tested after the loop.
            tengdar.addParcel(row.landnr);
            result = true;
        }
        more = LesaLinu(line, 350) == 0;
    }
    text += QLatin1Char('\n');
    const QString title = QStringLiteral("Landeignir tengdar ") + landnr;
    // One blocked parcel refuses them all. The result is true here, because a row that raises the
    // count also sets it.
    if (blocked > 0) {
        tengdar.release();
        text += sleppa ? QStringLiteral("Ekki verður hægt að eyða þessum landeignum úr vinnugrunni.")
                       : QStringLiteral("Ekki verður hægt að taka þessar landeignir í vinnugrunn.");
        SynaSkilabod(text, 0, title);
        return result;
    }
    text += sleppa ? QStringLiteral("ATH hætt verður við breytingar á þessum landeignum einnig.")
                   : QStringLiteral("ATH þessar landeignir verða einnig teknar í þinn vinnugrunn.");
    // The collection is tested, not the result: parcels it held before the call still bring up the
    // question.
    if (tengdar.isEmpty())
        return result;
    if (SynaSkilabod(text, 1, title) == 2) {
        tengdar.release();
        return true;
    }
    return result;
}

bool TengjaVidMal(const QString &landnr, const QString &tengtLandnr, const QString &notandanr)
{
    // The case of the parcel taken, never another parcel's that happens to be current.
    return tieLinkedParcelToCase(landnr, tengtLandnr, notandanr, korvall::malsnrLandeignar(landnr));
}

bool tieLinkedParcelToCase(const QString &landnr, const QString &tengtLandnr, const QString &notandanr, int malsnr)
{
    // Kept in a variable because the record is asked after sending whether it refused a field.
    const korvall::Payload beidni = korvall::Payload().key(landnr).key(tengtLandnr).key(notandanr).key(malsnr);
    const int32_t result = SendaBeidni(TENGJA_I_HOP, beidni, 0);
    if (result == 0)
        return true;
    // A refused field was named already.
    if (!beidni.isRefused())
        synaHopbeidniVillu(TENGJA_I_HOP, result);
    return false;
}
