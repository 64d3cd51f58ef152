/*
 * Fetches everything the property cards show in one request and turns the reply into typed
 * records. The first field of a line names its kind: a refusal is recognised first and stops the
 * collecting, the other known kinds become one alternative of the variant, and unknown kinds are
 * passed over. The remaining functions work on the field texts without touching the link, turning
 * amounts and identity numbers into what is displayed.
 */
#include "fasteignaspjald_lina.h"

#include "faerslur.h"
#include "frame.h"
#include "textutils.h"

#include <cmath>

namespace korvall::properties {

namespace {

// A reply line holds up to 256 characters.
constexpr int kLinulengd = 256;

QString svid(const QString &line, int n)
{
    return FaSvid(line, n);
}

} // namespace

bool erHofnun(const QString &line, QString *villa)
{
    // villa is written only for a refusal; on other lines the caller's text stays as it was.
    if (svid(line, 1) != QLatin1String("V"))
        return false;
    if (villa)
        *villa = svid(line, 2);
    return true;
}

bool lesaSpjaldlinu(const QString &line, Spjaldfaersla *faersla)
{
    const QString tegund = svid(line, 1);
    if (tegund == QLatin1String("F")) {
        Fasteignarhaus f;
        f.fastanumer = svid(line, 2);
        f.heiti = svid(line, 3);
        f.sveitarfelag = svid(line, 4);
        f.brunabotamat = svid(line, 5);
        f.birtFlatarmal = svid(line, 6);
        f.matAnLodar = svid(line, 7);
        f.lodarhlutamat = svid(line, 8);
        f.thinglyst = svid(line, 9);
        f.ist120 = svid(line, 10);
        f.flokkun = svid(line, 11);
        f.merking = svid(line, 12);
        // Field 13 is not read, so the numbering jumps from 12 to 14 here.
        f.heinum = svid(line, 14);
        f.stada = svid(line, 15);
        f.birtFastanumer = svid(line, 16);
        *faersla = f;
    } else if (tegund == QLatin1String("L")) {
        Landeign l;
        l.landnr = svid(line, 2);
        l.tegundTexti = svid(line, 3);
        l.staerd = svid(line, 4);
        l.gerd = svid(line, 5);
        l.birtLandnr = svid(line, 6);
        *faersla = l;
    } else if (tegund == QLatin1String("E") || tegund == QLatin1String("LE")) {
        Eigandi e;
        // Both owner kinds share one layout; this flag alone tells them apart afterwards.
        e.landeigandi = tegund == QLatin1String("LE");
        e.kennitala = svid(line, 2);
        e.nafn = svid(line, 3);
        e.eignarhluti = svid(line, 4);
        e.heimild = svid(line, 5);
        e.kaupdagur = svid(line, 6);
        e.afhent = svid(line, 7);
        *faersla = e;
    } else if (tegund == QLatin1String("M")) {
        Matseining m;
        m.matseining = svid(line, 2);
        m.merking = svid(line, 3);
        m.notkun = svid(line, 4);
        m.lysing = svid(line, 5);
        m.byggar = svid(line, 6);
        m.bstig = svid(line, 7);
        m.flatarmal = svid(line, 8);
        m.einingar = svid(line, 9);
        m.mstig = svid(line, 10);
        // Fields 11 and 12 are not read.
        m.stadfang = svid(line, 13);
        m.notkunareining = svid(line, 14);
        m.heinum = svid(line, 15);
        *faersla = m;
    } else if (tegund == QLatin1String("N")) {
        Notkunareining n;
        n.numer = svid(line, 2);
        n.flatarmal = svid(line, 3);
        n.stadfang = svid(line, 4);
        n.notkun = svid(line, 5);
        n.lysing = svid(line, 6);
        n.heinum = svid(line, 7);
        n.merking = svid(line, 8);
        *faersla = n;
    } else if (tegund == QLatin1String("R")) {
        Rymi r;
        r.audkenni = svid(line, 2);
        r.notkun = svid(line, 3);
        r.eignarhluti = svid(line, 4);
        r.flatarmal = svid(line, 5);
        r.rummal = svid(line, 6);
        r.matseining = svid(line, 7);
        *faersla = r;
    } else {
        // *faersla is left untouched, so the caller must not use it after false.
        return false;
    }
    return true;
}

korvall::Payload fasteignTexti(const QString &fastanumer)
{
    return korvall::Payload().key(fastanumer);
}

Fasteignasvar SaekjaFasteign(const QString &fastanumer)
{
    Fasteignasvar svar;
    if (SendaBeidni(SAEKJA_FASTEIGN, fasteignTexti(fastanumer), gListaflagg) != 0) {
        svar.requestFailed = true;
        return svar;
    }
    // Every line is read, whatever comes, so that the next request finds the link
    // with nothing of this reply left on it.
    QString line;
    while (LesaLinu(line, kLinulengd) == 0) {
        // The lines after a refusal are taken off the link but not parsed, so villa keeps the text
        // of the first one.
        if (svar.hafnad)
            continue;
        if (erHofnun(line, &svar.villa)) {
            svar.hafnad = true;
            continue;
        }
        Spjaldfaersla f;
        if (lesaSpjaldlinu(line, &f))
            svar.faerslur << f;
    }
    return svar;
}

double talaIByrjun(const QString &svid)
{
    const QString t = svid.trimmed();
    qsizetype i = 0;
    // One sign is accepted, and digits must follow it directly.
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    const qsizetype upphaf = i;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the scan to 0 to 9.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    bool tolustafir = i > upphaf;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        const qsizetype punktur = ++i;
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
            ++i;
        // Digits on either side of the point are enough: ".5" counts, a lone "." does not.
        tolustafir = tolustafir || i > punktur;
    }
    if (!tolustafir)
        return 0;
    bool ok = false;
    // Only the scanned part is converted: "-12.5 kr" gives -12.5, and "1e5" gives 1 because the
    // scan stops at the e.
    const double d = t.left(i).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

QString upphaedartexti(double upphaed, QChar thusundir)
{
    if (!std::isfinite(upphaed))
        return QString();
    // Rounding comes before the zero test, so 0.4 and -0.4 both give an empty text and no "-0" can
    // appear.
    const double heil = std::round(upphaed);
    if (heil == 0)
        return QString();
    const QString tolur = QString::number(std::fabs(heil), 'f', 0);
    QString t;
    for (qsizetype i = 0; i < tolur.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: in 1234567 before the
        // 2 (six left) and the 5 (three left). The test on i keeps one from leading a number such
        // as 123456.
        if (i > 0 && (tolur.size() - i) % 3 == 0)
            t += thusundir;
        t += tolur.at(i);
    }
    return heil < 0 ? QLatin1Char('-') + t : t;
}

QString birtUpphaed(const QString &svid, QChar thusundir)
{
    const QString t = svid.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return svid;
    return upphaedartexti(d, thusundir);
}

QString fasteignamatTexti(const Fasteignarhaus &f, QChar thusundir)
{
    // The sum is rounded, not its parts: 10.4 and 10.4 give 21. A field without a leading number
    // adds 0.
    return upphaedartexti(talaIByrjun(f.matAnLodar) + talaIByrjun(f.lodarhlutamat), thusundir);
}

QString birtKennitolu(const QString &kennitala)
{
    // "1234567890" gives "123456-7890"; "12345" gives "12345-2345", and an empty value a lone "-".
    return kennitala.left(6) + QLatin1Char('-') + kennitala.right(4);
}

} // namespace korvall::properties
