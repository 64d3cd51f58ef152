// The deliveries of frmAfhenda: to the register keeper (257) and to the district
// commissioner (642), with the processing-group steps that may defer them.
#include "frmafhenda.h"

#include "afhending.h"
#include "debuglog.h"
#include "deliverydoors.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "groupcheck.h"
#include "hubafterwork.h"
#include "matsgrunnur.h"
#include "messages.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "pendingactions.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "usersettings.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>

namespace dl = korvall::delivery;

namespace {

const QString kAfhendaDoorCaption = QStringLiteral("Afhending gagna");

} // namespace

void frmAfhenda::afhenda(int index)
{
    // A member's delivery that carries a confirmation: when its transaction goes back
    // without the delivery (a refused step, the checklist's cancel), the confirmation
    // went back with it.
    const bool berStadfestingu = m_opinHeild && m_stadfesting;
    const auto stadfestingFor = qScopeGuard([this, berStadfestingu] {
        if (berStadfestingu && gFaerslaOpin == 0 && isVisible() && m_stadfesting)
            stadfestinguAftur();
    });
    const int adgerd = index == 2 ? dl::AFHENDA_TIL_SYSLUMANNS : dl::AFHENDA_SKRARHALDARA;
    const QString kodi = this->kodi();
    if (kodi.isEmpty()) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Vantar flokkun á afhendingu"));
        return;
    }
    if (kodi == QLatin1String("GEY")) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Ekki leyfilegur flokkur til afhendingar"));
        return;
    }
    if (!eftirlitTiltaekt(adgerd))
        return;
    const QString land = landnr();
    korvall::Payload texti = dl::afhendingartexti(m_txtINotId->text(), land, athugasemd(), kodi);
    // Every request the delivery may send is checked before the first goes out (the
    // checklist's confirmations included); on the land-information road the state
    // record's letter and category come from the server, the window's stand in.
    korvall::WholeAction heild(korvall::WholeAction::Transaction::Second);
    heild.check(texti)
        .check(korvall::Payload(adgerdarlykill(land)).key(dl::kAdgerdSyslumadur))
        .check(dl::stodufaersla(land, m_txtINotId->text(), kodi, QStringLiteral("F"), true))
        .check(dl::atburdur(land, gNotandanr, adgerd, kodi, athugasemd(), true, m_malsnr.value_or(0)));
    if (!heild.passes())
        return;
    // The delivery takes the working data as they stand on the server: the windows
    // that show them store or ask first (the link-record window goes with the work,
    // its linking panel open or not); one kept open keeps the delivery back.
    dl::lokaTengiglugga();
    if (!korvall::worklists::closeWorkingDataWindowsBeforeWork(this))
        return;

    bool landupplysingar = false;
    if (adgerd == dl::AFHENDA_TIL_SYSLUMANNS) {
        if (!dl::ForprofaLandeign(land, QStringLiteral("888"))) {
            m_Command1[2]->setEnabled(false);
            return;
        }
        korvall::openDoor(korvall::owners::doors().SaekjaESK, QStringLiteral("Eignaskiptayfirlýsingar"), kAfhendaDoorCaption,
                          land);
    } else {
        if (gZuzeraduraui != 0) {
            const int haettVid = dl::doors().TekklistiSvar(land, 0);
            if (haettVid != 0) {
                if (gFaerslaOpin)
                    AfturkallaTransaction();
                return;
            }
        }
        if (Notandarettindi.GJALDTAKA != 0 && !dl::KannaGjaldtoku(land)) {
            SynaSkilabod(QStringLiteral("Ekki hægt að afhenda nema að taka afstöðu til gjaldtöku á landeign/mhl"), 0,
                         QStringLiteral("Villa"));
            return;
        }
        if (Notandarettindi.LANDUPPLYSINGAR != 0) {
            landupplysingar = true;
            bool afram = true;
            landupplysingaskref(heild, kodi, afram);
            // A refused step was told and rolled back; the window stays for another try.
            if (heild.failed() || !afram)
                return;
        }
    }

    QApplication::processEvents();
    if (!landupplysingar) {
        // The commissioner's open notifications are handled (426) once the group's step
        // has found what it needs: a member whose case cannot be found deletes none.
        const Hopskref skref = hopskref(heild, adgerd, kodi);
        if (skref == Hopskref::Mistokst)
            return;
        if (skref == Hopskref::Lokid) {
            lokaEftirAfhendingu(true);
            return;
        }
    }
    // (A member recorded as a pending step handled them in its step.)
    if (adgerd == dl::AFHENDA_TIL_SYSLUMANNS)
        dl::AfgreidaOpnarTilkynningar(birtLandnr());
    // The commissioner's delivery and the pending-action steps after it stand or go
    // back together, for a parcel alone as for a group: a refused step leaves no
    // delivery behind that the next press would send again.
    if (adgerd == dl::AFHENDA_TIL_SYSLUMANNS && !heild.begin()) {
        dl::synaOlokid(heild);
        return;
    }

    if (gFaerslaOpin)
        texti.key(1);
    if (heild.send(adgerd, texti, 1) != 0) {
        dl::synaOlokid(heild);
        return;
    }
    ljukaAfhendingu(heild, adgerd, kodi, landupplysingar);
}

// The checklist of a building official's delivery and the processing-group check are
// gates: when the window of one is not built the delivery would go out unchecked, so
// it does not go at all. Says which window is missing; the delivery window stays open.
bool frmAfhenda::eftirlitTiltaekt(int adgerd) const
{
    const bool skrarhaldari = adgerd == dl::AFHENDA_SKRARHALDARA;
    if (skrarhaldari && gZuzeraduraui != 0 && !dl::doors().TekklistiSvar) {
        korvall::windowNotYetAvailable(QStringLiteral("Tékklisti"), kAfhendaDoorCaption);
        return false;
    }
    // The land-information path asks its group itself, through AthugaHop.
    const bool hopur = !skrarhaldari || Notandarettindi.LANDUPPLYSINGAR == 0;
    if (hopur && !korvall::worklists::doors().BirtaHopvinnslu) {
        korvall::windowNotYetAvailable(QStringLiteral("Hópvinnsla"), kAfhendaDoorCaption);
        return false;
    }
    return true;
}

// The register keeper's delivery with the right LANDUPPLYSINGAR: the parcel's own
// pending actions are done, and a group member whose group is not complete is recorded
// as a pending step of the group instead of being sent (afram false, window closed).
// The transaction begins before the first pending action is removed and holds the
// delivery too: a step refused leaves the parcel's pending actions as they were (told,
// rolled back). A case that could not be read stops it before anything goes (afram
// false, told, the window open).
void frmAfhenda::landupplysingaskref(korvall::WholeAction &heild, const QString &kodi, bool &afram)
{
    const QString land = landnr();
    // Its group step is logged under the parcel's case: unread, nothing of it goes.
    const std::optional<int> mal = malsnr();
    if (!mal) {
        afram = false;
        return;
    }
    if (!heild.begin() || !dl::adgerdarskref(heild, LJUKA_BIDANDI_ADGERD, land, dl::kAdgerdLandupplysingar)
        || !dl::adgerdarskref(heild, LJUKA_BIDANDI_ADGERD, land, dl::kAdgerdStadfesta)) {
        dl::synaOlokid(heild);
        return;
    }
    int saman = 0;
    ListaSafn medlimir;
    if (!AthugaHop(land, 3, true, saman, medlimir) || saman != 0)
        return;

    QString stada;
    QString hopflokkur = kodi;
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(land), gListaflagg) == 0) {
        QString line;
        if (LesaLinu(line, 256) == 0) {
            stada = FaSvid(line, 1);
            hopflokkur = FaSvid(line, 2);
        }
    }
    const QString heiti = stada == QLatin1String("W") && dl::erSyslumannsflokkur(hopflokkur) ? dl::kAdgerdSyslumadur
                                                                                             : dl::kAdgerdStadfesta;
    dl::adgerdarskref(heild, SKRA_BIDANDI_ADGERD, land, heiti);
    heild.send(dl::LOKA_STODUFAERSLU, dl::stodufaersla(land, m_txtINotId->text(), hopflokkur, stada, true), 0);
    heild.send(dl::SKRA_ATBURD,
               dl::atburdur(land, gNotandanr, dl::AFHENDA_SKRARHALDARA, hopflokkur, athugasemd(), true, *mal), 0);
    if (!dl::ljukaHeild(heild))
        return;
    done(QDialog::Accepted);
    dl::lokaTengiglugga();
    afram = false;
}

// The processing group of the parcel before its delivery: Lokid when the delivery is
// not to be sent now (the user cancelled the group question, or the commissioner's
// delivery of a member whose group is not complete was recorded as a pending step),
// Mistokst when a step was refused (told, the window stays as it was).
frmAfhenda::Hopskref frmAfhenda::hopskref(korvall::WholeAction &heild, int adgerd, const QString &kodi)
{
    const QString land = landnr();
    if (!korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, land, 0, false, 0))
        return Hopskref::Afram;
    const bool syslumadur = adgerd == dl::AFHENDA_TIL_SYSLUMANNS;
    int saman = 0;
    ListaSafn medlimir;
    const bool svar = AthugaHop(land, 1, syslumadur, saman, medlimir);
    if (!syslumadur)
        return svar ? Hopskref::Lokid : Hopskref::Afram; // true from the question: Cancel
    if (!svar)
        return Hopskref::Afram;
    if (saman != 0) {
        // The group is delivered together or not at all.
        if (!medlimir.isEmpty() && !heild.begin()) {
            dl::synaOlokid(heild);
            return Hopskref::Mistokst;
        }
        return Hopskref::Afram;
    }
    // The member's pending action is moved to the commissioner in one transaction: a
    // refusal leaves it waiting for its confirmation, as it was. Its log goes under the
    // parcel's case: unread, nothing of it goes.
    const std::optional<int> mal = malsnr();
    if (!mal)
        return Hopskref::Mistokst;
    dl::AfgreidaOpnarTilkynningar(birtLandnr());
    if (!heild.begin()) {
        dl::synaOlokid(heild);
        return Hopskref::Mistokst;
    }
    dl::adgerdarskref(heild, LJUKA_BIDANDI_ADGERD, land, dl::kAdgerdStadfesta);
    dl::adgerdarskref(heild, SKRA_BIDANDI_ADGERD, land, dl::kAdgerdSyslumadur);
    heild.send(dl::LOKA_STODUFAERSLU, dl::stodufaersla(land, m_txtINotId->text(), kodi, QStringLiteral("F"), true), 0);
    heild.send(dl::SKRA_ATBURD,
               dl::atburdur(land, gNotandanr, dl::AFHENDA_TIL_SYSLUMANNS, kodi, athugasemd(), true, *mal), 0);
    return dl::ljukaHeild(heild) ? Hopskref::Lokid : Hopskref::Mistokst;
}

// After a delivery request that went through: the group's pending actions, the end of
// the transaction, the receipt list, the register shown again.
void frmAfhenda::ljukaAfhendingu(korvall::WholeAction &heild, int adgerd, const QString &kodi, bool landupplysingar)
{
    const QString land = landnr();
    QString spurning;
    if (adgerd == dl::AFHENDA_TIL_SYSLUMANNS) {
        dl::adgerdarskref(heild, LJUKA_BIDANDI_ADGERD, land, dl::kAdgerdStadfesta);
        dl::adgerdarskref(heild, SKRA_BIDANDI_ADGERD, land, dl::kAdgerdSyslumadur);
        spurning = QStringLiteral("Prenta afhendingarlista fyrir sýslumann");
    } else {
        spurning = QStringLiteral("Prenta móttökulista");
        if (landupplysingar)
            dl::adgerdarskref(heild, SKRA_BIDANDI_ADGERD, land,
                              dl::erSyslumannsflokkur(kodi) ? dl::kAdgerdSyslumadur : dl::kAdgerdStadfesta);
    }
    // The delivery stands only once its steps went through and its transaction is
    // committed: a refused step (its transaction already rolled back) or a rolled back
    // commit was never made, and the window stays for another try.
    const bool stendur = dl::ljukaHeild(heild);
    m_opinHeild.reset();
    if (!stendur)
        return;
    SkrifaStodulinu(QStringLiteral("Búið að flytja gögn"));

    if (spyrjaUmMottokulista(spurning))
        korvall::openDoor(dl::doors().PrentaMottokulista, QStringLiteral("Móttökulisti"), kAfhendaDoorCaption,
                          static_cast<QWidget *>(this), adgerd);

    QApplication::processEvents();
    // Only a hub that shows the delivered parcel showed its working data: one moved
    // meanwhile to another parcel taken into the working database keeps that parcel,
    // and the link stays there with it.
    if (!dl::annarHubTekinn(land))
        SkiptaIMatsgrunn();
    // The parcel's working data have left with the delivery: so go the windows that
    // showed them, but the hub, which shows the register next if it showed this parcel.
    korvall::worklists::closeWorkingDataWindowsButHub(this);
    dl::birtaEiginHub(land, kAfhendaDoorCaption);
    if (adgerd == dl::AFHENDA_TIL_SYSLUMANNS) {
        lokaEftirAfhendingu(false);
    } else {
        done(QDialog::Accepted);
    }
}

// The receipt-list question, its default the user's last answer (Spurningar /
// Móttökulisti, 6 Yes, 7 No); the answer is kept, or the store that did not keep it
// told. True on Yes.
bool frmAfhenda::spyrjaUmMottokulista(const QString &spurning)
{
    const QString kafli = QStringLiteral("Spurningar");
    const QString lykill = QStringLiteral("Móttökulisti");
    const bool jaFyrst = korvall::userSetting(kafli, lykill, QStringLiteral("6")).trimmed() == QLatin1String("6");
    const int svar = SynaSkilabod(spurning, 4 + 32 + (jaFyrst ? 0 : 256));
    // The default is read from the store at the next question: an answer it did not
    // keep holds not even for this run, so the box says no more than where and why.
    if (QString why; !korvall::saveUserSetting(kafli, lykill, QString::number(svar), &why))
        SynaSkilabod(korvall::userSettingNotKept(QStringLiteral("Stillingin"), kafli, lykill, why), 48);
    return svar == 6;
}
