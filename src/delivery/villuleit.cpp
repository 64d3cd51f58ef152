/*
 * Builds the error list of a parcel and decides which of the list's two confirmation buttons the
 * user may press. The server's findings and then the comparison of valuation parts are gathered as
 * lines in one list, which is copied into the window in two steps. The route follows from that
 * list: errors close both buttons, no change leads to the register, and a change is decided by the
 * registration book. The enabled state of the buttons carries the route from one step to the next,
 * so the order of the steps in the run matters.
 */
#include "villuleit.h"

#include "afhending.h"
#include "faerslur.h"
#include "frame.h"
#include "frmflokkar.h"
#include "frmvilla.h"
#include "lodastada.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "pendingactions.h"
#include "qz.h"
#include "statusline.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace {

constexpr int32_t kStadfestaLandeign = 108; // the confirmation, whose error log 117 points at

const QColor kVilluleitRautt(255, 0, 0);
const QColor kBlatt(0, 0, 255);

QString flipar(QString texti)
{
    // Each tab becomes exactly four blanks wherever it stands; nothing is aligned to tab stops.
    return texti.replace(QLatin1Char('\t'), QStringLiteral("    "));
}

int villukodi()
{
    return int(leadingNumber(gSvarstada.Villukodi()));
}

} // namespace

void Villulisti::baeta(const QString &texti, bool feitt, const QColor &litur)
{
    // The number comes from the size before the append and counts error lines too, so K keys can
    // skip: a remark, an error and a remark get K1, V1 and K3.
    linur.append({QLatin1Char('K') + QString::number(linur.size() + 1), texti, litur, feitt});
}

void Villulisti::baetaFinnslu(const QString &lina)
{
    const QString tegund = FaSvid(lina, 1);
    // The text is taken untrimmed, so leading blanks that indent a finding survive.
    const QString texti = FaSvidOsnyrt(lina, 2);
    if (tegund == QLatin1String("A")) {
        baeta(flipar(texti));
    } else if (tegund == QLatin1String("C")) {
        // The blank line goes through baeta and so uses up a K number of its own: a heading after
        // two lines becomes K4, with the blank as K3.
        if (linur.size() > 1)
            baeta(QStringLiteral(" "));
        baeta(texti, true);
    } else if (tegund == QLatin1String("V")) {
        ++villur;
        // Appended directly because baeta would give a K key. The villur count raised here is also
        // what later closes both confirmation routes.
        linur.append({QLatin1Char('V') + QString::number(villur), flipar(texti), kVilluleitRautt, false});
    } else {
        baeta(texti);
    }
}

bool BeraSamanStofnhluta(Villulisti &listi, const QString &landnr)
{
    const int32_t result = SendaBeidni(BERA_SAMAN_MATSHLUTA, korvall::Payload().key(landnr), gListaflagg);
    // Status 100 is tested before the result, so that "nothing differs" gets its lines in the list
    // whatever the request returned.
    if (villukodi() == 100) {
        listi.baeta(QString());
        listi.baeta(QStringLiteral("Stofnhlutabreytingar"), true);
        listi.baeta(QStringLiteral("Engin breyting á stofnhluta"));
        return false;
    }
    if (result != 0)
        return false;
    QString lina;
    // The first line is read before the heading is written, so a reply without lines leaves no
    // heading standing alone.
    if (LesaLinu(lina, 524) != 0)
        return false;
    listi.baeta(QStringLiteral("Stofnhlutabreytingar"), true);
    bool breyting = false;
    do {
        if (lina.startsWith(QLatin1String("&&")))
            break;
        const bool breytt = leadingNumber(FaSvid(lina, 1).toLatin1()) != 0;
        // A part with 1 in its second field stands at the margin; any other is indented by four
        // blanks below it.
        const bool efst = leadingNumber(FaSvid(lina, 2).toLatin1()) == 1 && !FaSvid(lina, 2).isEmpty();
        const QString texti = FaSvidOsnyrt(lina, 3);
        // An unchanged part is given an invalid QColor, not the black that baeta has as its
        // default.
        listi.baeta(efst ? texti : QStringLiteral("    ") + texti, false, breytt ? kBlatt : QColor());
        breyting = breyting || breytt;
    } while (LesaLinu(lina, 524) == 0);
    return breyting;
}

bool EruStadfestingarLokadar()
{
    if (SendaBeidni(ERU_STADFESTINGAR_LOKADAR, korvall::Payload(), 0) != 0)
        return false;
    QString lina;
    if (LesaLinu(lina, 10) != 0)
        return true;
    return FaSvid(lina, 1) != QLatin1String("0");
}

namespace {

void synaHnapp(QPushButton *b, bool synilegur, bool virkur)
{
    b->setVisible(synilegur);
    b->setEnabled(virkur);
    if (synilegur)
        b->raise();
}

// Ends the wait cursor set when the window was shown. Each way out of the run that still has the
// window must pass through here.
void afVilluglugga(frmVilla *villa)
{
    FelaStundaglas(villa);
}

// Lets the user choose the classification of the work (recorded by the picker):
// the chosen node's text, or empty when the parcel has no category to offer or the
// user backed out of the picker.
// The classification chosen and stored; empty when none was chosen; nullopt when the
// chosen one could not be stored (its cause told).
std::optional<QString> veljaFlokkun(const QString &landnr)
{
    frmFlokkar *velja = frmFlokkar::instance();
    velja->gstLandnr = landnr;
    velja->allir = true;
    velja->Hamur = 0;
    // A picker with an empty tree has no way out: it is never shown.
    if (!velja->SaekjaFlokka())
        return QString();
    // Confirming the picker without a choice beeps and shows it again; the loop ends only with a
    // text, a failed storing or the user backing out.
    for (;;) {
        if (!velja->synaModal())
            return QString();
        QCoreApplication::processEvents();
        const QString texti = velja->valinnTexti();
        if (!texti.isEmpty() && !velja->flokkunSkrad())
            return std::nullopt;
        if (!texti.isEmpty())
            return texti;
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Vantar flokkun á afhendingu"));
    }
}

} // namespace

void KeyraVilluleit(const QString &landnr, const QString &birtLandnr)
{
    korvall::writeStatusProgress(QStringLiteral("Villuleit í gangi...."));
    const int32_t result = SendaBeidni(KEYRA_VILLULEIT, korvall::Payload().key(gNotandanr).key(landnr), gListaflagg);
    // A failed request returns before the window is fetched, so an earlier list stays as it was.
    // The message names the answer code when there is one, otherwise the error code.
    if (result != 0) {
        const int32_t svar = korvall::delivery::svarkodiAnSqlkoda();
        SynaSkilabod(QStringLiteral("Villa: ")
                         + (svar != 0 ? QStringLiteral("svarkóði ") + QString::number(svar) : QString::number(villukodi()))
                         + QStringLiteral(" lesa skýringaskrá"),
                     0);
        return;
    }
    Villulisti listi;
    QString lina;
    while (LesaLinu(lina, 350) == 0 && !lina.startsWith(QLatin1String("&&&")))
        listi.baetaFinnslu(lina);

    frmVilla *villa = frmVilla::instance();
    // The modal steps below let the user close the list under the run.
    const QPointer<frmVilla> gaett(villa);
    villa->setWindowTitle(birtLandnr + QStringLiteral(" - ") + QStringLiteral("Villuleit"));
    villa->tomaLista();
    villa->setjaLandnr(landnr, birtLandnr);
    QPushButton *fasteignaskra = villa->butBod(2);
    QPushButton *syslumadur = villa->butBod(5);
    // Nothing of an earlier run stays: the route below sets both buttons afresh.
    synaHnapp(syslumadur, false, false);
    synaHnapp(fasteignaskra, true, false);
    // Copies the lines from index fra on. With five findings the second call starts at 5, so none
    // of them is shown twice.
    const auto birta = [villa](const Villulisti &l, int fra) {
        for (qsizetype i = fra; i < l.linur.size(); ++i) {
            const Villulina &v = l.linur.at(i);
            villa->baetaVid(v.lykill, v.texti, v.litur, v.feitt);
        }
    };
    birta(listi, 0);

    SkrifaStodulinu(QStringLiteral("Ath. stofnhlutabreytingar"));
    villa->synaGlugga();
    SetjaStundaglas(villa);

    const qsizetype adurSamanburd = listi.linur.size();
    const bool breyting = BeraSamanStofnhluta(listi, landnr);
    // Errors outrank the comparison: with one or more, neither button is enabled, whether or not a
    // part changed.
    if (listi.villur > 0) {
        synaHnapp(fasteignaskra, true, false);
    } else if (!breyting) {
        synaHnapp(fasteignaskra, true, true);
    } else {
        // A missing answer becomes -1 and falls to the last branch, which names the code in the
        // list and enables no button.
        const int thinglyst = ErIThinglysingarbok(landnr).value_or(-1);
        if (thinglyst == 1) {
            synaHnapp(fasteignaskra, true, false);
            synaHnapp(syslumadur, true, true);
        } else if (thinglyst == 0) {
            synaHnapp(fasteignaskra, true, true);
        } else {
            listi.baeta(QStringLiteral("chkThinglyst skilar villu SQLCODE = ") + QString::number(thinglyst));
            synaHnapp(fasteignaskra, true, false);
        }
    }
    // Must follow the choice of route, since that may add a line of its own to the list.
    birta(listi, adurSamanburd);
    villa->repaint();
    SkrifaStodulinu(QString());

    // Enabled here means that the route leads to the register; only then are the closing of
    // confirmations and the classification looked at.
    if (fasteignaskra->isEnabled()) {
        if (EruStadfestingarLokadar()) {
            SkrifaStodulinu(QStringLiteral("Lokað er fyrir staðfestingar sem stendur"));
            fasteignaskra->setEnabled(false);
            afVilluglugga(villa);
            return;
        }
        const std::optional<QString> valin = veljaFlokkun(landnr);
        // The button pointers belong to the window, so they may not be touched once it is gone.
        if (!gaett)
            return;
        if (!valin) {
            // The classification was not stored: the check goes no further, and the
            // refusal's cause stays on the line; no route is offered, nothing recorded.
            fasteignaskra->setEnabled(false);
            afVilluglugga(villa);
            return;
        }
        const QString flokkur = *valin;
        if (flokkur.isEmpty()) {
            // No classification can be given: no confirmation is offered.
            korvall::beep();
            SkrifaStodulinu(QStringLiteral("Vantar flokkun á afhendingu"));
            fasteignaskra->setEnabled(false);
            afVilluglugga(villa);
            return;
        }
        // The first three characters are the code. These three codes move the confirmation from
        // the register to the commissioner, and the block below then runs for them as well.
        const QString kodi = flokkur.left(3);
        if (kodi == QLatin1String("ESK") || kodi == QLatin1String("SAF") || kodi == QLatin1String("NYL")) {
            fasteignaskra->setEnabled(false);
            synaHnapp(syslumadur, true, true);
        }
    }

    // Reached from the registration book or from the classification. The button stays disabled
    // until the server has recorded the check; a refusal shows the log instead.
    if (syslumadur->isEnabled()) {
        syslumadur->setEnabled(false);
        const korvall::Payload faersla = korvall::Payload().key(gNotandanr).key(landnr).key(QStringLiteral("ERR"));
        if (SendaBeidni(SKRA_VILLULEIT, faersla, 0) == 0)
            syslumadur->setEnabled(true);
        else
            SynaVillulog(landnr, QStringLiteral("%"), kStadfestaLandeign);
    }

    // Runs even when the window has been closed meanwhile; only the buttons depend on the window.
    // A true answer takes back whichever route was open.
    const bool adgerdirEftir = AthugaAdgerdir(landnr, false, true);
    if (!gaett)
        return;
    if (adgerdirEftir) {
        syslumadur->setEnabled(false);
        fasteignaskra->setEnabled(false);
    }
    afVilluglugga(villa);
}
