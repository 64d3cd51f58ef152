/*
 * Checks a parcel before delivery, builds the request records of the delivery, and ends the work
 * in a commit or a rollback. A check sends its request and, on result 0, reads the reply with
 * LesaLinu up to an end mark. The functions that end the work share gFaerslaOpin, nonzero while a
 * transaction is open, and gSvarstada, the status of the last reply, from which failures are
 * worded. A failed reply must therefore be kept or told before another request replaces it. A
 * WholeAction passes through adgerdarskref step by step and is closed by ljukaHeild, which hands a
 * failure to synaOlokid.
 */
#include "afhending.h"

#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "frmvillulisti.h"
#include "grouprefusal.h"
#include "messages.h"
#include "msgbox.h"
#include "pendingactions.h"
#include "requeststatus.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QListWidget>
#include <QStringList>

namespace korvall::delivery {

namespace {

// The category as the window's "Flokkun" field shows it.
const QString kFlokkunSvid = QStringLiteral("Flokkun");
const QString kAthugasemdSvid = QStringLiteral("Skýringar / Athugasemdir");

} // namespace

// "EYL:abc" gives "EYL", and a text without ":" comes back whole. Blanks are kept, so "EYL :abc"
// gives "EYL " and would not match in erSyslumannsflokkur.
QString flokkskodi(const QString &flokkur)
{
    return flokkur.section(QLatin1Char(':'), 0, 0);
}

bool erSyslumannsflokkur(const QString &kodi)
{
    return kodi == QLatin1String("EYL") || kodi == QLatin1String("SAL");
}

bool ForprofaLandeign(const QString &landnr, const QString &tegund)
{
    // A nonzero result decides alone: positive passes, negative fails, and no lines are read. Only
    // 0 means that a list of findings follows.
    const int32_t r = SendaBeidni(FORPROFUN_AFHENDINGAR, Payload().key(landnr).key(tegund), 0);
    if (r != 0)
        return r > 0;
    QStringList villur;
    QString athugasemdir;
    QString skyringar;
    QString line;
    while (LesaLinu(line, 200) == 0) {
        const QString tegundLinu = FaSvid(line, 1);
        if (tegundLinu == QLatin1String("&&&&&&&"))
            break;
        const QString texti = FaSvid(line, 3);
        // Field 1 sorts the line: "V" is an error, "A" a remark, and any other kind counts as an
        // explanation.
        if (tegundLinu == QLatin1String("V"))
            villur << texti;
        else if (tegundLinu == QLatin1String("A"))
            athugasemdir += texti + QLatin1Char('\n');
        else
            skyringar += texti + QLatin1Char('\n');
    }
    // One error is enough to fail the parcel, and the remarks and explanations read with it are
    // then not shown.
    if (!villur.isEmpty()) {
        frmVillulisti listi(korvall::mainWindow());
        listi.lstVillur()->addItems(villur);
        listi.setWindowTitle(QStringLiteral("Villur á L") + landnr);
        listi.exec();
        return false;
    }
    if (skyringar.isEmpty() && athugasemdir.isEmpty())
        return true;
    SynaSkilabod(skyringar + athugasemdir, 64, QStringLiteral("ATH"));
    return true;
}

QString SaekjaSkyringartexta(const QString &landnr)
{
    // A failed request, a failed read and a blank comment all give an empty text, so the caller
    // cannot tell them apart.
    if (SendaBeidni(SAEKJA_ATHUGASEMDATEXTA, Payload().key(landnr), 1) != 0)
        return QString();
    QString line;
    if (LesaLinu(line, 300) != 0)
        return QString();
    return line.trimmed();
}

bool KannaGjaldtoku(const QString &landnr)
{
    const int32_t r = SendaBeidni(ATHUGA_GJALDTOKU, Payload().key(landnr), 0);
    // A positive result is the server's "nothing stands in the way"; a negative one
    // is a failed request and must not let the delivery through.
    if (r > 0)
        return true;
    if (r < 0)
        return false;
    QString texti;
    QString line;
    // The end mark is compared with the whole line here, while ForprofaLandeign looks for its own
    // in field 1. The wording of a problem is in field 3.
    while (LesaLinu(line, 80) == 0 && line != QLatin1String("&&&&"))
        texti += FaSvid(line, 3) + QStringLiteral("\r\n");
    SynaSkilabod(texti, 16, QStringLiteral("Villa"));
    return false;
}

void AfgreidaOpnarTilkynningar(const QString &landnr)
{
    if (SendaBeidni(LISTA_TILKYNNINGAR_LANDS, Payload().key(landnr), 0) != 0)
        return;
    // The list is read to its end before the first question, because a handled notification sends
    // a delete request of its own and LesaLinu is not tied to a particular request.
    QStringList linur;
    QString line;
    while (LesaLinu(line, 200) == 0 && line != QLatin1String("&&&"))
        linur << line;
    // Each notification stands on its own: one that could not be deleted stays open
    // (told), and neither the next one nor the work that asked waits on it.
    korvall::IndependentItems tilkynningar("Afgreiða opnar tilkynningar");
    for (const QString &lina : std::as_const(linur)) {
        const QString sendandi = FaSvid(lina, 1);
        const QString texti = FaSvid(lina, 2);
        const QString tegund = FaSvid(lina, 3);
        tilkynningar.nextItem(tegund + QStringLiteral(" frá ") + sendandi);
        // A kind other than these three keeps an empty prefix, and the question then shows just
        // the sender and the text.
        QString forskeyti;
        if (tegund == QLatin1String("BYG"))
            forskeyti = QStringLiteral("Breytt byggingarstig: ");
        else if (tegund == QLatin1String("FOK"))
            forskeyti = QStringLiteral("Fokheldis tilkynning: ");
        else if (tegund == QLatin1String("MAT"))
            forskeyti = QStringLiteral("Beiðni um nýtt matsstig: ");
        const QString spurning = sendandi + QLatin1Char(' ') + forskeyti + QLatin1Char(' ') + texti;
        // Only the answer 6 deletes; with any other answer the notification stays open.
        if (SynaSkilabod(spurning, 4 + 256, QStringLiteral("Er búið að afgreiða þessa beiðni")) == 6)
            EydaAfgreiddriTilkynningu(landnr, sendandi, tegund);
    }
}

void EydaAfgreiddriTilkynningu(const QString &landnr, const QString &sendandi, const QString &tegund)
{
    // The record takes the kind before the sender, the reverse of the parameter order.
    if (SendaBeidni(EYDA_TILKYNNINGU, Payload().key(landnr).key(tegund).key(sendandi), 0) == 0)
        return;
    SynaSkilabod(QStringLiteral("Ekki tókst að eyða tilkynningu ") + tegund + QStringLiteral(" frá ") + sendandi
                     + QStringLiteral(" fyrir landeign nr ") + landnr,
                 0);
}

Payload afhendingartexti(const QString &sendandi, const QString &landnr, const QString &athugasemd,
                         const QString &kodi)
{
    // Fields are known by position, so their order must stay. Sender 7, land number 123, comment "
    // ok " and code EYL give "7;123;0;ok;EYL;RAU;".
    return Payload()
        .key(sendandi)
        .key(landnr)
        .key(QStringLiteral("0"))
        .text(athugasemd.trimmed(), kAthugasemdSvid)
        .key(kodi, kFlokkunSvid)
        .key(QStringLiteral("RAU"));
}

Payload fravisunartexti(const QString &landnr, int notandanr, int stada, const QString &kodi, int malsnr,
                        bool faerslaOpin, const QString &athugasemd)
{
    return Payload()
        .key(landnr)
        .key(notandanr)
        .key(stada)
        .key(kodi, kFlokkunSvid)
        .key(malsnr)
        .key(faerslaOpin ? 1 : 0)
        .text(athugasemd.trimmed(), kAthugasemdSvid);
}

Payload stadfestingartexti(int notandanr, const QString &landnr, const QString &kodi, bool faerslaOpin)
{
    Payload texti;
    texti.key(notandanr).key(landnr).key(kodi, kFlokkunSvid);
    // Without a transaction the field is left out, not sent as 0: "9;123;EYL;" against
    // "9;123;EYL;1;". fravisunartexti always sends its flag.
    if (faerslaOpin)
        texti.key(1);
    return texti;
}

Payload stodufaersla(const QString &landnr, const QString &sendandi, const QString &kodi, const QString &stada,
                     bool rau)
{
    Payload texti;
    texti.key(landnr).key(sendandi).key(kodi, kFlokkunSvid).key(stada);
    if (rau)
        texti.key(QStringLiteral("RAU"));
    return texti;
}

Payload atburdur(const QString &landnr, int notandanr, int adgerd, const QString &kodi, const QString &athugasemd,
                 bool medMalsnumeri, int malsnr)
{
    Payload texti;
    // The empty third field holds its place between the two user numbers; without it the action
    // and all that follows would move one field forward.
    texti.key(landnr)
        .key(notandanr)
        .key(QString())
        .key(notandanr)
        .key(adgerd)
        .key(kodi, kFlokkunSvid)
        .text(athugasemd.trimmed(), kAthugasemdSvid)
        .key(QStringLiteral("RAU"));
    if (medMalsnumeri)
        texti.key(malsnr);
    return texti;
}

bool ljukaFaerslu(bool allt)
{
    if (!gFaerslaOpin)
        return allt;
    if (allt && StadfestaTransaction(1))
        return true;
    // Reached both when allt is false, with no commit tried, and when the commit failed.
    AfturkallaTransaction();
    return false;
}

int32_t svarkodiAnSqlkoda()
{
    // An SQL code takes precedence: SQL code 0 with result 3 gives 3, but a nonzero SQL code with
    // result 3 gives 0, and the callers then show their numbered message.
    if (leadingNumber(gSvarstada.Villukodi()) != 0)
        return 0;
    return int32_t(leadingNumber(gSvarstada.Svarkodi()));
}

void synaUppfaersluvillu()
{
    const int32_t svar = svarkodiAnSqlkoda();
    if (svar == 0) {
        SynaKodaskilabod(105);
        return;
    }
    korvall::beep();
    SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði ") + QString::number(svar));
}

namespace {

// Does not test whether the request was held back; both callers do that first.
void bodEkkiSent()
{
    const int32_t svar = svarkodiAnSqlkoda();
    if (svar == 0) {
        SynaKodaskilabod(128);
        return;
    }
    korvall::beep();
    SkrifaStodulinu(QStringLiteral("Villa: svarkóði ") + QString::number(svar) + QStringLiteral(" . Gögn ekki send"));
}

} // namespace

void synaEkkiSentBod()
{
    if (!korvall::useraction::lastBlocked())
        bodEkkiSent();
}

void synaEkkiSent()
{
    // A request held back by an earlier refusal never went out: that refusal is told
    // where it came, as the wire tells it.
    const bool haldid = korvall::useraction::lastBlocked();
    // The rollback is a request too and would leave its own reply in gSvarstada. The failed reply
    // is copied before it and put back after, so the message names the request that was refused.
    const Svarstada svar = gSvarstada;
    if (gFaerslaOpin)
        AfturkallaTransaction();
    gSvarstada = svar;
    if (!haldid)
        bodEkkiSent();
}

bool sendaSkra(int32_t beidni, const Payload &texti)
{
    // Any nonzero result is a failure here, a positive one too, unlike in ForprofaLandeign and
    // KannaGjaldtoku.
    return SendaBeidni(beidni, texti, 0) == 0;
}

bool adgerdarskref(WholeAction &heild, int32_t beidni, const QString &landnr, const QString &heiti)
{
    // Steps can thus be called in a row without a test between them; those after a failure just
    // return false.
    if (heild.failed())
        return false;
    const Payload texti = Payload(adgerdarlykill(landnr)).key(heiti);
    const int32_t svar = heild.send(beidni, texti, 0);
    if (svar == 0)
        return true;
    // A refused field, or the SQL code of a refused request, was told by the frame.
    if (!texti.isRefused() && !korvall::lastRequestFailed())
        synaHopbeidniVillu(beidni, svar);
    return false;
}

bool ljukaHeild(WholeAction &heild)
{
    if (!heild.failed()) {
        // A write of the action refused before, and told there, holds the commit back
        // (the transaction is rolled back in its place): nothing more is said of it.
        const bool haldid = korvall::useraction::failed();
        // With no open transaction there is nothing to commit and the work stands. haldid is read
        // before this call, so it speaks of earlier writes and not of the commit's own refusal.
        if (!gFaerslaOpin || StadfestaTransaction(1))
            return true;
        heild.fail();
        if (haldid)
            return false;
        // The commit was refused: what it would have made stands nowhere.
        gFaerslaOpin = -1;
        // synaEkkiSent rolls back only when the flag is nonzero, so it is set here whatever the
        // refused commit left in it.
        synaEkkiSent();
        return false;
    }
    synaOlokid(heild);
    return false;
}

void synaOlokid(WholeAction &heild)
{
    const int32_t beidni = heild.failedRequest();
    if (beidni == LJUKA_BIDANDI_ADGERD || beidni == SKRA_BIDANDI_ADGERD || beidni == 0) {
        // Told already, by the pending-action step, by the check or by the caller.
        if (gFaerslaOpin)
            AfturkallaTransaction();
        heild.rollBack();
        return;
    }
    // Comes before heild.rollBack(), since its message is worded from the failed reply still held
    // in gSvarstada.
    synaEkkiSent();
    heild.rollBack();
}

} // namespace korvall::delivery
