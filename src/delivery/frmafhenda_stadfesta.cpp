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
#include "hubafterwork.h"
#include "lookups.h"
#include "matsgrunnur.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "pendingactions.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "valinlandeign.h"
#include "wholeaction.h"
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
    // The server's check and the confirmation read the working data as they stand: the
    // windows that show them store or ask first (the link-record window goes with the
    // work, its linking panel open or not); one kept open keeps the confirmation back.
    dl::lokaTengiglugga();
    if (!korvall::worklists::closeWorkingDataWindowsBeforeWork(this))
        return;
    if (!dl::ForprofaLandeign(land, QStringLiteral("888")))
        return;

    korvall::Payload texti = dl::stadfestingartexti(gNotandanr, land, kodi, false);
    SetjaStundaglas(this);
    frmFlokkar::unloadWindow();

    int saman = 0;
    ListaSafn medlimir;
    const bool iHop = AthugaHop(land, 1, true, saman, medlimir);
    const bool allirSaman = iHop && saman != 0;
    // The group goes together or not at all: no member is confirmed alone. A member
    // confirmed before the rest of its group gives up its pending action and is kept as
    // the group's pending step in one transaction, so a refusal leaves it waiting.
    const bool iFaersluHops = allirSaman ? !medlimir.isEmpty() : iHop;
    auto heild = std::make_unique<korvall::WholeAction>(iFaersluHops ? korvall::WholeAction::Transaction::Second
                                                                     : korvall::WholeAction::Transaction::None);
    // Every request the confirmation may send is checked before the first goes out; a
    // member's category comes from the server later, a blank stands in for it.
    const QString notandi = QString::number(gNotandanr);
    heild->check(dl::stadfestingartexti(gNotandanr, land, kodi, true))
        .check(korvall::Payload(adgerdarlykill(land)).key(dl::kAdgerdStadfesta))
        .check(dl::stodufaersla(land, notandi, kodi, QStringLiteral("F"), false))
        .check(dl::atburdur(land, gNotandanr, dl::STADFESTA_LANDEIGN, kodi, athugasemd(), false, 0));
    for (const clsListi &medlimur : medlimir)
        heild->check(dl::stadfestingartexti(gNotandanr, medlimur.Gildi, QStringLiteral(" "), true))
            .check(korvall::Payload(adgerdarlykill(medlimur.Gildi)).key(dl::kAdgerdStadfesta));
    if (!heild->passes()) {
        FelaStundaglas(this);
        return;
    }

    if (iHop) {
        if (!heild->begin()) {
            FelaStundaglas(this);
            dl::synaOlokid(*heild);
            return;
        }
        if (!dl::adgerdarskref(*heild, LJUKA_BIDANDI_ADGERD, land, dl::kAdgerdStadfesta)) {
            FelaStundaglas(this);
            dl::synaOlokid(*heild);
            return;
        }
        if (!allirSaman) {
            geymaStadfestingu(*heild, kodi);
            return;
        }
    }

    SetjaStundaglas();
    if (allirSaman) {
        if (afhendaMedlimTilSyslumanns(heild, medlimir, kodi))
            return;
    }

    korvall::WholeAction &a = *heild;
    QString nuna = land;
    while (true) {
        if (allirSaman)
            SkrifaStodulinu(QStringLiteral("Staðfesta landnr ") + nuna);
        if (!dl::adgerdarskref(a, LJUKA_BIDANDI_ADGERD, nuna, dl::kAdgerdStadfesta)) {
            FelaStundaglas();
            FelaStundaglas(this);
            dl::synaOlokid(a);
            return;
        }
        dl::AfgreidaOpnarTilkynningar(nuna);
        if (!dl::ForprofaLandeign(nuna, QStringLiteral("888"))) {
            // The check has shown its errors.
            a.fail();
            if (gFaerslaOpin)
                AfturkallaTransaction();
            FelaStundaglas();
            FelaStundaglas(this);
            return;
        }
        korvall::Payload beidni = texti;
        if (gFaerslaOpin)
            beidni.key(1);
        const korvall::SendResult svar = a.send(dl::STADFESTA_LANDEIGN, beidni, 0);
        if (svar != 0) {
            FelaStundaglas();
            if (svar.fieldRefused() && beidni.isRefused()) {
                // The frame named the field.
                if (gFaerslaOpin)
                    AfturkallaTransaction();
                FelaStundaglas(this);
                return;
            }
            // The error log says why the register refused the confirmation: it is read
            // once, inside the transaction before it goes back, whatever code the
            // refusal came with, but for the valuation date, which has its own words.
            // After the frame's own box for the code it is not a second box of the same
            // refusal.
            const QString villulog = svar == 9999
                ? QString()
                : SaekjaVillulog(nuna, QStringLiteral("%"), dl::STADFESTA_LANDEIGN);
            if (gFaerslaOpin)
                AfturkallaTransaction();
            FelaStundaglas(this);
            if (svar == 9999)
                SynaSkilabod(QStringLiteral("Villa: Gildisdagsetning fasteignamats röng.\n"
                                            "Þ.e.a.s. dagsetning myndi setja færsluna framar í biðröð."),
                             16);
            else if (!villulog.isEmpty())
                SynaSkilabod(villulog, 16);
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
        a.fail();
        if (gFaerslaOpin)
            AfturkallaTransaction();
    }
    a.send(dl::SKRA_ATBURD, dl::atburdur(land, gNotandanr, dl::STADFESTA_LANDEIGN, kodi, athugasemd(), false, 0), 0);
    bool tokst = !a.failed();
    bool sagt = !tokst && korvall::lastRequestFailed();
    if (gFaerslaOpin) {
        tokst = tokst && StadfestaTransaction(1);
        sagt = sagt || (!tokst && korvall::lastRequestFailed());
        if (!tokst)
            AfturkallaTransaction();
    }
    if (iFaerslu && !tokst) {
        // Rolled back: nothing of the group reached the register, so the window stays
        // on the working data for another try. After the frame's own message for the
        // refused request, the rollback is said on the status line.
        FelaStundaglas();
        FelaStundaglas(this);
        const QString bod = QStringLiteral("Staðfesting tókst ekki og var afturkölluð.");
        if (sagt)
            SkrifaStodulinu(bod);
        else
            SynaSkilabod(bod, 16);
        return;
    }
    // The confirmation went through (108) and stands: the window stays, as after any
    // confirmation, but it is not offered again. What failed after it (the check, the
    // log record) is told apart from it.
    m_Command1[3]->setEnabled(false);
    if (!tokst) {
        const QString bod = QStringLiteral("Staðfesting tókst, en atburður var ekki skráður.");
        FelaStundaglas(this);
        if (sagt)
            SkrifaStodulinu(bod);
        else
            SynaSkilabod(bod, 48);
    }
    synaFasteignaskra(tokst);
}

// A member confirmed before the rest of its group: the confirmation waits as the
// group's pending step, and the window closes. A step refused leaves the window as it
// was, the refusal told once.
void frmAfhenda::geymaStadfestingu(korvall::WholeAction &heild, const QString &kodi)
{
    const QString land = landnr();
    const int adgerd = EruAdgerdirEftir(land, AdgerdaLandnr::Bert, dl::kAdgerdSyslumadur, false) ? dl::AFHENDA_TIL_SYSLUMANNS
                                                                             : dl::STADFESTA_LANDEIGN;
    heild.send(dl::LOKA_STODUFAERSLU, dl::stodufaersla(land, QString::number(gNotandanr), kodi, QStringLiteral("F"), false),
               0);
    heild.send(dl::SKRA_ATBURD, dl::atburdur(land, gNotandanr, adgerd, kodi, athugasemd(), false, 0), 0);
    FelaStundaglas(this);
    if (!dl::ljukaHeild(heild))
        return;
    frmVilla::unloadWindow();
    done(QDialog::Accepted);
}

// The group's last member: a member that still waits for the district commissioner
// goes there first, the window set up in place as its delivery with the transaction
// kept open. True when the confirmation stops there. The member is looked up in the
// working database before anything is recorded for it: a member that is not there
// ends the confirmation as if it had not been pressed, and says which member it was.
bool frmAfhenda::afhendaMedlimTilSyslumanns(std::unique_ptr<korvall::WholeAction> &heild, const ListaSafn &medlimir,
                                            const QString &kodi)
{
    const QString land = landnr();
    korvall::WholeAction &a = *heild;
    for (const clsListi &medlimur : medlimir) {
        if (!EruAdgerdirEftir(medlimur.Gildi, AdgerdaLandnr::Bert, dl::kAdgerdSyslumadur, true))
            continue;
        Vinnugogn gogn;
        if (!finna(medlimur.Gildi, gogn)) {
            a.fail();
            if (gFaerslaOpin)
                AfturkallaTransaction();
            FelaStundaglas();
            FelaStundaglas(this);
            const QString bod = QStringLiteral("Landeign fannst ekki vinnugrunni: ") + medlimur.birt;
            SkrifaStodulinu(bod);
            SynaSkilabod(bod, 48);
            return true;
        }
        if (medlimur.Gildi != land) {
            a.send(dl::LOKA_STODUFAERSLU,
                   dl::stodufaersla(land, QString::number(gNotandanr), kodi, QStringLiteral("F"), false), 0);
            a.send(dl::SKRA_ATBURD,
                   dl::atburdur(land, gNotandanr, dl::AFHENDA_TIL_SYSLUMANNS, kodi, athugasemd(), false, 0), 0);
        }
        FelaStundaglas();
        if (a.failed()) {
            FelaStundaglas(this);
            dl::synaOlokid(a);
            return true;
        }
        m_stadfesting = Stadfesting{land, birtLandnr(), m_txtPHeiti->text(), m_labSveit->text(), athugasemd(),
                                    m_fpFlokkur->text()};
        stilla(medlimur.Gildi, FaHeiti(medlimur.Gildi), FaSveitarfelag(medlimur.Gildi, QStringLiteral("L")),
               dl::TilSyslumanns, medlimur.birt, gogn);
        // The member's delivery commits the transaction, or "Til baka" rolls it back.
        m_opinHeild = std::move(heild);
        FelaStundaglas(this);
        return true;
    }
    return false;
}

void frmAfhenda::stadfestinguAftur()
{
    const Stadfesting s = *m_stadfesting;
    const QString medlimur = birtLandnr();
    m_stadfesting.reset();
    m_opinHeild.reset();
    QString bod = QStringLiteral("Staðfesting landeignar ") + s.birtLandnr
        + QStringLiteral(" var afturkölluð með afhendingu ") + medlimur + QStringLiteral(" til sýslumanns");
    // The line keeps the refusal's cause with it: it is what the user reads of both.
    const QString orsok = korvall::useraction::refusalCause();
    Vinnugogn gogn;
    if (!finna(s.landnr, gogn) || !stilla(s.landnr, s.heiti, s.sveit, dl::Stadfesta, s.birtLandnr, gogn)) {
        SkrifaStodulinu(bod + (orsok.isEmpty() ? QString() : QStringLiteral("; ") + orsok));
        frmVilla::unloadWindow();
        done(QDialog::Rejected);
        return;
    }
    m_fpAth->setPlainText(s.athugasemd);
    m_fpFlokkur->setText(s.flokkur);
    bod += QStringLiteral("; staðfestið aftur");
    SkrifaStodulinu(bod + (orsok.isEmpty() ? QString() : QStringLiteral(" (") + orsok + QLatin1Char(')')));
}

// After a confirmation: the register selected, the hub showing the confirmed parcel.
// The register is selected once: a confirmation that went through switches with the
// checked switch (a refused switch ends the program), any other outcome just asks.
void frmAfhenda::synaFasteignaskra(bool tokst)
{
    const QString land = landnr();
    // Only a hub that shows the confirmed parcel showed its working data: one moved
    // meanwhile to another parcel taken into the working database keeps that parcel,
    // and the link stays there with it.
    if (!dl::annarHubTekinn(land))
        SkiptaIMatsgrunn(tokst);
    ValinLandeign::faera(land);
    const bool eiginn = dl::birtaEiginHub(land, QStringLiteral("Afhending gagna"));
    FelaStundaglas();
    frmVilla::unloadWindow();
    // Confirmed, the parcel's working data are the register's now: the windows that
    // showed them go, but the hub, which shows the register if it showed this parcel.
    korvall::worklists::closeWorkingDataWindowsButHub(this);
    if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub(); eiginn && hub)
        hub->setStadfest(true);
    const korvall::groups::Eydingarstada &eyding = korvall::groups::gEydingarstada();
    if (eyding.hladinn && eyding.VerdurAdStadfesta)
        done(QDialog::Accepted);
}
