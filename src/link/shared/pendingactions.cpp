/*
 * Sends a parcel's pending-action requests and turns the replies into message texts and yes-or-no
 * answers. Adding and removing differ only in the request code and share sendAction. The two
 * checks share lesaBidandiAdgerdir, which sends the listing request and gathers its reply lines,
 * and then filter that list by action name. No list is kept between calls, so each check asks the
 * server again.
 */
#include "pendingactions.h"

#include "frame.h"
#include "grouprefusal.h"
#include "msgbox.h"
#include "statusline.h"
#include "textutils.h"

namespace {

const QString kStadfesta = QStringLiteral("Staðfesta");
const QString kStadfestaHjaSyslum = QStringLiteral("Staðfesta hjá Sýslum");
const QString kEftir = QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:");
const QString kKlarid = QStringLiteral("Vinsamlegast klárið þessar aðgerðir áður en lengra er haldið.");

bool sendAction(int32_t code, const korvall::Payload &lykill, const QString &heiti)
{
    // The name goes onto a copy, so the caller's key can be used again for another action. The
    // payload stays in a local because a failure below must ask it whether a field was refused.
    const korvall::Payload beidni = korvall::Payload(lykill).key(heiti);
    const int32_t result = SendaBeidni(code, beidni, 0);
    if (result == 0)
        return true;
    // A refused field was named already.
    if (!beidni.isRefused())
        synaHopbeidniVillu(code, result);
    return false;
}

} // namespace

BidandiAdgerd BidandiAdgerd::lesa(const QString &line)
{
    return {FaSvid(line, 1), FaSvid(line, 2)};
}

QString BidandiAdgerd::lysing() const
{
    return mhl == QLatin1String("*") ? heiti : heiti + QStringLiteral(" fyrir mhl ") + mhl;
}

korvall::Payload bidandiAdgerdirPayload(const QString &landnr, AdgerdaLandnr snid)
{
    return snid == AdgerdaLandnr::Bert ? korvall::Payload().fixed(landnr) : korvall::Payload().key(landnr);
}

korvall::Payload adgerdarlykill(const QString &landnr, const QString &mhl)
{
    return korvall::Payload().key(landnr).key(mhl);
}

BidandiAdgerdir lesaBidandiAdgerdir(const korvall::Payload &payload, bool einnigNidurstada1)
{
    BidandiAdgerdir out;
    {
        // The inner block limits this guard to the one request; it is gone before the reply lines
        // are read.
        const korvall::NoneFoundIsAnswer nonePending;
        out.result = SendaBeidni(LISTA_BIDANDI_ADGERDIR, payload, 0);
    }
    // Result 1 without the flag comes back with an empty list, so callers must look at the result
    // as well as the list.
    if (out.result != 0 && !(einnigNidurstada1 && out.result == 1))
        return out;
    QString line;
    if (LesaLinu(line, 100) != 0)
        return out;
    out.adgerdir.append(BidandiAdgerd::lesa(line));
    while (LesaLinu(line, 100) == 0 && line != QLatin1String("&&&"))
        out.adgerdir.append(BidandiAdgerd::lesa(line));
    return out;
}

bool SkraAdgerd(const korvall::Payload &lykill, const QString &heiti)
{
    return sendAction(SKRA_BIDANDI_ADGERD, lykill, heiti);
}

bool FjarlaegjaAdgerd(const korvall::Payload &lykill, const QString &heiti)
{
    return sendAction(LJUKA_BIDANDI_ADGERD, lykill, heiti);
}

bool AthugaAdgerdir(const QString &landnr, bool medStadfestingum, bool stoppa)
{
    const BidandiAdgerdir listed = lesaBidandiAdgerdir(bidandiAdgerdirPayload(landnr), true);
    if (listed.result != 0 && listed.result != 1)
        return false;
    QString header = kEftir + QLatin1Char('\n');
    QString list;
    for (const BidandiAdgerd &a : listed.adgerdir) {
        if (!medStadfestingum && a.heiti == kStadfesta)
            continue;
        if (!medStadfestingum && a.heiti == kStadfestaHjaSyslum) {
            // Already confirmed to the district commissioner: that is all the user
            // needs to know, and it is a question, not a stop.
            list = QStringLiteral("Þetta landeignanúmer hefur þegar verið staðfest til sýslumanns\n");
            // The header speaks of unfinished tasks and does not fit this sentence. From here
            // stoppa stays false for the whole box, whatever the caller passed.
            header.clear();
            stoppa = false;
            continue;
        }
        list += a.lysing() + QLatin1Char('\n');
    }
    // Also reached when the skipped confirmations were the only actions.
    if (list.isEmpty())
        return false;
    const QString text = header + list;
    const QString title = QStringLiteral("Aðgerðir á landeign") + landnr;
    if (stoppa) {
        SynaSkilabod(text + kKlarid, 48, title);
        return true;
    }
    // Style 4 offers Yes and No, and 7 is No, so true means "do not go on", as it does after the
    // stop above.
    return SynaSkilabod(text + QStringLiteral("Halda áfram?"), 4, title) == 7;
}

bool EruAdgerdirEftir(const QString &landnr, AdgerdaLandnr snid, const QString &heiti, bool vara)
{
    const BidandiAdgerdir listed = lesaBidandiAdgerdir(bidandiAdgerdirPayload(landnr, snid), false);
    // Result 1 ends here as false, while AthugaAdgerdir goes on to its list.
    if (listed.result != 0)
        return false;
    QString list;
    // The same name on parts 01 and 02 gives two lines, ending in "fyrir mhl 01" and "fyrir mhl
    // 02".
    for (const BidandiAdgerd &a : listed.adgerdir)
        if (a.heiti == heiti)
            list += a.lysing() + QLatin1Char('\n');
    if (list.isEmpty())
        return false;
    if (vara)
        SynaSkilabod(kEftir + QLatin1Char('\n') + list + kKlarid, 48,
                     QStringLiteral("Aðgerðir á landeignanúmer ") + landnr);
    return true;
}
