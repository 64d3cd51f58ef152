#include "merge.h"

#include "captions.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "groupsdoors.h"
#include "lodastada.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "radnumer.h"
#include "requeststatus.h"
#include "textutils.h"
#include "useraction.h"
#include "worklistsdoors.h"

namespace korvall::land {

namespace {

constexpr int kCritical = 16;
// The log record's text holds at most this much of the member list.
constexpr qsizetype kMestaLengd = 195;

QString notandi()
{
    return QString::number(gNotandanr);
}

// The member's key: column 7. Column 2 is the land number as displayed ("L123456"),
// which the group, the pending action, the owners move and the marking do not take.
QString medlimur(const SamrunaRod &row)
{
    return samrunaReitur(row, SamrunaDalkur::Lykill).trimmed();
}

// Once a write of the action was refused the wire holds back every later one: a step
// that tells its own failure is not asked for one that would never go out.
bool heldBack()
{
    return useraction::failed();
}

int32_t baetaIHop(const QString &member, const QString &key, int32_t hopnr)
{
    if (heldBack())
        return 0;
    return askDoor(worklists::doors().BaetaIHop, int32_t(0), member, key, notandi(), QStringLiteral(" "), hopnr);
}

bool skraStadfestingu(const QString &member)
{
    if (heldBack())
        return false;
    return askDoor(worklists::doors().SkraAdgerd, false, Payload().key(member).key(QStringLiteral("*")),
                   QStringLiteral("Staðfesta"));
}

// 451: the member's owners onto the result. It stands on its own: a refusal stops
// only this move, is told with the member, and the merge goes on.
void flytjaEigendur(const QString &key, const QString &member, const QString &radnr)
{
    IndependentItems eigendur("frmStofn2::butLandnr_Click");
    eigendur.nextItem(member);
    const SendResult r = SendaBeidni(FLYTJA_EIGENDUR, Payload().key(key).key(member, caption::Landnr).key(radnr), 1);
    // A server's code of -1 is a refusal like any other: only a field of our own,
    // refused and told before anything went out, leaves the member unnamed here.
    if (r != 0 && !r.fieldRefused() && !useraction::lastBlocked())
        SynaSkilabod(QStringLiteral("Vandmál við fluttning eigenda á ") + member, kCritical);
}

// 685: the member marked as merged into the result.
bool merkjaSameinada(const QString &member, const QString &key)
{
    const SendResult r = SendaBeidni(MERKJA_LANDEIGN_EYDDA,
                                     Payload()
                                         .key(member, caption::Landnr)
                                         .key(gNotandanr)
                                         .key(QStringLiteral("99"))
                                         .text(QStringLiteral("Landeign sameinuð við ") + key)
                                         .key(QStringLiteral("-1"))
                                         .key(QStringLiteral("1")),
                                     0);
    if (r != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!r.fieldRefused() && !useraction::lastBlocked() && lastRequestFailed())
            SynaKodaskilabod(105);
        return false;
    }
    SynaKodaskilabod(111);
    return true;
}

// The owners move, then the marking of a member other than the result.
bool flytjaOgMerkja(const QString &key, const QString &member, const QString &radnr)
{
    flytjaEigendur(key, member, radnr);
    return member == key || merkjaSameinada(member, key);
}

bool radnumer(QString &radnr)
{
    if (heldBack()) {
        radnr = QStringLiteral("0");
        return false;
    }
    if (FaRadnumer(radnr))
        return true;
    SynaSkilabod(QStringLiteral("tókst ekki að fá raðnúmer"), 0);
    return false;
}

} // namespace

QString samrunaReitur(const SamrunaRod &row, int column)
{
    return row.value(column - SamrunaDalkur::Landnr);
}

QList<SamrunaRod> SamrunaListi()
{
    return askDoor(groups::doors().SamrunaListi, QList<QStringList>());
}

bool mergeWithNewNumber(const QString &key, const QList<SamrunaRod> &listi, QString &radnr)
{
    if (!radnumer(radnr))
        return false;
    int32_t hopnr = 0;
    bool ok = true;
    for (const SamrunaRod &row : listi) {
        const QString member = medlimur(row);
        // Every member is offered to the group, also after one has failed; nothing
        // else is sent once one has.
        hopnr = baetaIHop(member, key, hopnr);
        if (hopnr == 0)
            ok = false;
        if (ok && !skraStadfestingu(member))
            ok = false;
        if (ok && !flytjaOgMerkja(key, member, radnr))
            ok = false;
    }
    return ok;
}

bool mergeKeepingNumber(bool begun, const QString &key, const QString &birtLandnr, const QList<SamrunaRod> &listi,
                        QString &radnr, int32_t &hopnr)
{
    hopnr = 0;
    const bool anMals = gMalsnr == 0 && !heldBack();
    if (anMals)
        StofnaMal(13, QStringLiteral("Sameina landeignir við ") + birtLandnr, key);
    if (!radnumer(radnr))
        return false;
    // No case could be opened (its failure told): the merge records nothing under none.
    if (anMals && gMalsnr == 0)
        return false;
    SkrifaLog(QStringLiteral("setjum þetta í hópvinnslu og fl."));

    // Without the transaction nothing of the merge may be sent.
    bool ok = begun;
    QStringList members;
    for (qsizetype i = 0; ok && i < listi.size(); ++i) {
        const QString member = medlimur(listi.at(i));
        hopnr = baetaIHop(member, key, hopnr);
        ok = hopnr != 0;
        skraStadfestingu(member);
        members << member;
        // A building official's merge is a request: owners and markings stay.
        if (ok && !gZuzeraduraui)
            ok = flytjaOgMerkja(key, member, radnr);
    }

    QString lodir = members.join(QLatin1Char(','));
    SkrifaLog(QStringLiteral("Hreyfing ") + lodir);
    if (lodir.size() > kMestaLengd) {
        lodir = lodir.left(kMestaLengd) + QStringLiteral("..");
        SkrifaLog(QStringLiteral("stytti strenginn"));
    }
    if (!ok) {
        hopnr = 0;
        return false;
    }
    SendaBeidni(SKRA_ATBURD,
                Payload()
                    .key(key)
                    .key(gNotandanr)
                    .key(QString())
                    .key(gNotandanr)
                    .key(QStringLiteral("638"))
                    .key(QStringLiteral("BSL"))
                    .text(QStringLiteral("Sameining lóða ") + lodir)
                    .key(QStringLiteral("RAU"))
                    .key(gMalsnr),
                0);
    return true;
}

bool SameinaLandeignir(const SamrunaUpphaf &parcel, const std::function<void()> &unload)
{
    // A copy: the form it unloads must not take the door with it.
    const auto opna = groups::doors().OpnaSamruna;
    if (!opna) {
        windowNotYetAvailable(QStringLiteral("Sameina landeignir"));
        return false;
    }
    const QString kalladi = QStringLiteral("Nyja");
    SkrifaLog(QStringLiteral("kalla á nýja fallið ") + parcel.landnr);
    SamrunaRod fyrstaRod;
    if (!askDoor(groups::doors().SaekjaSamruna, false, parcel.landnr)) {
        SkrifaLog(QStringLiteral("ekkert gert áður"));
        const QString fjoldi = FaFjoldaEigna(parcel.landnr);
        const QString bar = QStringLiteral("|");
        fyrstaRod = {parcel.birtLandnr,
                     parcel.heiti,
                     parcel.flatarmal,
                     parcel.ha ? QStringLiteral("ha") : QStringLiteral("m²"),
                     FaSvid(fjoldi, 1, bar),
                     parcel.landnr,
                     FaSvid(fjoldi, 2, bar)};
    }
    if (unload)
        unload();
    opna(kalladi, parcel.svfnb, fyrstaRod);
    return true;
}

} // namespace korvall::land
