// The confirmation of frmAfhenda (108): one parcel, or a whole processing group inside
// one transaction once its last member is confirmed; a member confirmed before the
// rest of its group is kept as a pending step.
#include "frmafhenda.h"

#include "afhending.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "frmflokkar.h"
#include "frmvilla.h"
#include "groupcheck.h"
#include "groupsdoors.h"
#include "lookups.h"
#include "matsgrunnur.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "pendingactions.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace dl = korvall::delivery;

namespace {

QString medBili(const QString &kodi)
{
    return kodi.isEmpty() ? QStringLiteral(" ") : kodi;
}

} // namespace

void frmAfhenda::stadfesta()
{
    const QString land = landnr();
    if (!dl::ForprofaLandeign(land, QStringLiteral("888")))
        return;
    if (athugasemd().trimmed().isEmpty()) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Vantar skýringar með staðfestingu"));
        return;
    }
    if (m_fpFlokkur->text().isEmpty()) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Vantar flokkun á staðfestingu"));
        return;
    }
    const QString kodi = medBili(this->kodi());
    if (kodi == QLatin1String("GEY")) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Ekki leyfilegur flokkur til staðfestingar"));
        return;
    }

    korvall::Payload texti = dl::stadfestingartexti(gNotandanr, land, kodi, false);
    SetjaStundaglas(this);
    dl::lokaTengiglugga();
    frmFlokkar::unloadWindow();

    bool tokst = true;
    int saman = 0;
    ListaSafn medlimir;
    const bool iHop = AthugaHop(land, 1, true, saman, medlimir);
    const bool allirSaman = iHop && saman != 0;
    if (iHop) {
        if (allirSaman && !medlimir.isEmpty() && !HefjaTransaction(1)) {
            // The group goes together or not at all: no member is confirmed alone.
            FelaStundaglas(this);
            dl::synaEkkiSent();
            return;
        }
        tokst = FjarlaegjaAdgerd(adgerdarlykill(land), dl::kAdgerdStadfesta);
        if (!allirSaman && tokst) {
            geymaStadfestingu(kodi);
            return;
        }
    }

    SetjaStundaglas();
    if (allirSaman) {
        if (afhendaMedlimTilSyslumanns(medlimir, kodi, tokst))
            return;
    }

    QString nuna = land;
    while (true) {
        if (allirSaman)
            SkrifaStodulinu(QStringLiteral("Staðfesta landnr ") + nuna);
        tokst = FjarlaegjaAdgerd(adgerdarlykill(nuna), dl::kAdgerdStadfesta);
        dl::AfgreidaOpnarTilkynningar(nuna);
        if (!dl::ForprofaLandeign(nuna, QStringLiteral("888"))) {
            tokst = false;
            if (gFaerslaOpin)
                AfturkallaTransaction();
        }
        if (!tokst) {
            if (gFaerslaOpin)
                AfturkallaTransaction();
            FelaStundaglas();
            return;
        }
        const bool iFaerslu = gFaerslaOpin != 0;
        korvall::Payload beidni = texti;
        if (iFaerslu)
            beidni.key(1);
        const int32_t svar = SendaBeidni(dl::STADFESTA_LANDEIGN, beidni, 0);
        if (svar != 0) {
            FelaStundaglas();
            QString villulog;
            if (gFaerslaOpin) {
                villulog = SaekjaVillulog(nuna, QStringLiteral("%"), dl::STADFESTA_LANDEIGN);
                AfturkallaTransaction();
            }
            FelaStundaglas(this);
            if (svar == 9999)
                SynaSkilabod(QStringLiteral("Villa: Gildisdagsetning fasteignamats röng.\n"
                                            "Þ.e.a.s. dagsetning myndi setja færsluna framar í biðröð."),
                             16);
            else if (!villulog.isEmpty())
                SynaSkilabod(villulog, 16);
            else
                SynaVillulog(nuna, QStringLiteral("%"), dl::STADFESTA_LANDEIGN);
            return;
        }
        if (!allirSaman || medlimir.isEmpty())
            break;
        const clsListi medlimur = medlimir.takeFirst();
        QString medlimsKodi;
        if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(medlimur.Gildi), gListaflagg) == 0) {
            QString line;
            if (LesaLinu(line, 256) == 0)
                medlimsKodi = FaSvid(line, 2);
        }
        texti = dl::stadfestingartexti(gNotandanr, medlimur.Gildi, medBili(medlimsKodi), false);
        nuna = medlimur.Gildi;
    }

    const bool iFaerslu = gFaerslaOpin != 0;
    if (!dl::ForprofaLandeign(land, QStringLiteral("888"))) {
        tokst = false;
        if (gFaerslaOpin)
            AfturkallaTransaction();
    }
    if (tokst)
        tokst = dl::sendaSkra(dl::SKRA_ATBURD,
                              dl::atburdur(land, gNotandanr, dl::STADFESTA_LANDEIGN, kodi, athugasemd(), false, 0));
    tokst = dl::ljukaFaerslu(tokst);
    if (iFaerslu && !tokst) {
        // Rolled back: nothing of the group reached the register, so the window stays
        // on the working data for another try.
        FelaStundaglas();
        FelaStundaglas(this);
        SynaSkilabod(QStringLiteral("Staðfesting tókst ekki og var afturkölluð."), 16);
        return;
    }
    synaFasteignaskra(tokst);
}

// A member confirmed before the rest of its group: the confirmation waits as the
// group's pending step, and the window closes.
void frmAfhenda::geymaStadfestingu(const QString &kodi)
{
    const QString land = landnr();
    const int adgerd = EruAdgerdirEftir(land, AdgerdaLandnr::Bert, dl::kAdgerdSyslumadur, false) ? dl::AFHENDA_TIL_SYSLUMANNS
                                                                             : dl::STADFESTA_LANDEIGN;
    bool allt = dl::sendaSkra(dl::LOKA_STODUFAERSLU,
                              dl::stodufaersla(land, QString::number(gNotandanr), kodi, QStringLiteral("F"), false));
    allt = allt
        && dl::sendaSkra(dl::SKRA_ATBURD, dl::atburdur(land, gNotandanr, adgerd, kodi, athugasemd(), false, 0));
    FelaStundaglas(this);
    dl::ljukaFaerslu(allt);
    frmVilla::unloadWindow();
    done(QDialog::Accepted);
}

// The group's last member: a member that still waits for the district commissioner
// goes there first, the window set up in place as its delivery with the transaction
// kept open. True when the confirmation stops there.
bool frmAfhenda::afhendaMedlimTilSyslumanns(const ListaSafn &medlimir, const QString &kodi, bool tokst)
{
    const QString land = landnr();
    for (const clsListi &medlimur : medlimir) {
        if (!EruAdgerdirEftir(medlimur.Gildi, AdgerdaLandnr::Bert, dl::kAdgerdSyslumadur, true))
            continue;
        if (medlimur.Gildi != land
            && dl::sendaSkra(dl::LOKA_STODUFAERSLU, dl::stodufaersla(land, QString::number(gNotandanr), kodi,
                                                                     QStringLiteral("F"), false)))
            dl::sendaSkra(dl::SKRA_ATBURD,
                          dl::atburdur(land, gNotandanr, dl::AFHENDA_TIL_SYSLUMANNS, kodi, athugasemd(), false, 0));
        FelaStundaglas();
        if (tokst)
            undirbua(medlimur.Gildi, FaHeiti(medlimur.Gildi), FaSveitarfelag(medlimur.Gildi, QStringLiteral("L")),
                     dl::TilSyslumanns, medlimur.birt);
        else if (gFaerslaOpin)
            AfturkallaTransaction();
        FelaStundaglas(this);
        return true;
    }
    return false;
}

// After a confirmation: the register selected, the hub showing the confirmed parcel.
// The register is selected once: a confirmation that went through switches with the
// checked switch (a refused switch ends the program), any other outcome just asks.
void frmAfhenda::synaFasteignaskra(bool tokst)
{
    SkiptaIMatsgrunn(tokst);
    gLandnr = landnr();
    gFjoldiMhl = 0;
    korvall::openDoor(korvall::worklists::doors().BirtaMatshluta, QStringLiteral("Matshlutar"),
                      QStringLiteral("Afhending gagna"), gLandnr, 0, false);
    FelaStundaglas();
    frmVilla::unloadWindow();
    // Confirmed, the parcel's working data are the register's now: the windows that
    // showed them go, but the hub, which shows the register.
    korvall::worklists::closeWorkingDataWindowsButHub(this);
    if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub())
        hub->setStadfest(true);
    const korvall::groups::Eydingarstada &eyding = korvall::groups::gEydingarstada();
    if (eyding.hladinn && eyding.VerdurAdStadfesta)
        done(QDialog::Accepted);
}
