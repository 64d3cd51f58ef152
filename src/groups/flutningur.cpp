/*
 * Builds the request payloads for listing, moving and merging parts of a land parcel, reads a
 * reply line into a record, and works out and checks part numbers. The functions keep no state and
 * send nothing; a caller hands the payload to a request. The fields are positional, so the order
 * of the key and text calls is the message format, and flutningsPayload extends the fields of
 * adgerdarPayload at the end.
 */
#include "flutningur.h"

#include "gjaldtaka.h"
#include "textutils.h"

namespace korvall::groups {

namespace {
// The captions a pending item's fields are entered under.
const QString kVarMhl = QStringLiteral("Var mhl");
const QString kNyttMhl = QStringLiteral("Nýtt matshlutanúmer");
const QString kSkjal = QStringLiteral("Skjal sem lýsir flutningnum");
const QString kMhl = QStringLiteral("Mhl");
const QString kAthugasemd = QStringLiteral("Athugasemd / Lýsing");
}

QString mhlLykill(const QString &landnr, const QString &mhl)
{
    // The parts are joined without a separator: land 123456 and part 01 give K12345601.
    return QLatin1Char('K') + landnr + mhl;
}

korvall::Payload mhlListaPayload(int mode, const QString &landnr)
{
    return korvall::Payload().key(mode).key(landnr);
}

MhlLina MhlLina::lesa(const QString &line)
{
    MhlLina m;
    m.mhl = FaSvid(line, 1);
    m.notkun = FaSvid(line, 5);
    m.adferd = FaSvid(line, 14);
    m.birtLandnr = FaSvid(line, 18);
    return m;
}

QString nyttMhlNumer(const QStringList &texts)
{
    QString haest = QStringLiteral("00");
    for (const QString &t : texts)
        if (t > haest)
            haest = t;
    // The numeric value of the highest text (its leading digits; none is 0).
    qint64 gildi = 0;
    for (const QChar c : haest) {
        if (!c.isDigit())
            break;
        // The limit ends the loop on a long row of digits, well before gildi could overflow.
        gildi = gildi * 10 + c.digitValue();
        if (gildi > 1000000000)
            break;
    }
    // Leading zeros are lost in the number and one is put back for a single digit: 04 gives 05, 09
    // gives 10 and 99 gives 100.
    const QString nytt = QString::number(gildi + 1);
    return nytt.size() == 1 ? QLatin1Char('0') + nytt : nytt;
}

bool erLoglegtMhl(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Letters and digits are judged by Unicode, so "Á1" passes while a blank or ";" does not.
    for (const QChar c : text)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

korvall::Payload adgerdarPayload(const QString &fra, const QString &til, const BidandiAdgerd &a, int notandanr)
{
    // The comment is free text (a multi-line field): cleaned, it stays one field.
    return korvall::Payload()
        .key(fra.trimmed())
        .key(til.trimmed())
        .key(a.gamaltMhl.trimmed(), kVarMhl)
        .key(a.nyttMhl.trimmed(), kNyttMhl)
        .key(notandanr)
        .key(a.skjalnr, kSkjal)
        .text(a.athugasemd, kAthugasemd);
}

korvall::Payload flutningsPayload(const QString &fra, const QString &til, const BidandiAdgerd &a, int notandanr,
                                  bool heiti, bool fasteignir)
{
    return adgerdarPayload(fra, til, a, notandanr).key(heiti ? 1 : 0).key(fasteignir ? 1 : 0);
}

korvall::Payload yfirlitsPayload(const QString &landnr, const QString &fra, const QString &til, bool ofugRod)
{
    return korvall::Payload().key(landnr).key(fra, kMhl).key(til, kNyttMhl).key(ofugRod ? 1 : 0);
}

korvall::Payload gjaldtokuPayload(const QString &landnr, const QString &mhl, bool ja, int notandanr)
{
    return korvall::gjaldtokuBeidni(landnr, mhl, ja, notandanr, QStringLiteral(" "));
}

QString skjalnumer(const QString &chooserText)
{
    // The lower limit matters for texts under five characters: QString::left with a negative count
    // returns the whole string, not an empty one.
    return chooserText.left(qMax(0, chooserText.size() - 5));
}

QString tvitekidMhlTexti(const QString &mhl, const QString &birtTilLandnr)
{
    return QStringLiteral("Mhl númer ") + mhl + QStringLiteral(" er til fyrir á landeign nr:") + birtTilLandnr
           + QStringLiteral(" vinsamlegast leiðréttið");
}

} // namespace korvall::groups
