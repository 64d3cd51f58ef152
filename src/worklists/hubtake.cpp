#include "hubtake.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "groupcheck.h"
#include "hubcase.h"
#include "linksetup.h"
#include "lodastada.h"
#include "login.h"
#include "lookups.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "takeshortfall.h"
#include "takestate.h"
#include "textutils.h"
#include "useraction.h"
#include "valinlandeign.h"
#include "worklistsdoors.h"

#include <QScopeGuard>
#include <QWidget>

namespace korvall::worklists {

namespace {

constexpr int32_t TAKA_I_VINNUGRUNN = 107;
constexpr int32_t SKODA_ANNAN_VINNUGRUNN = 116;

bool hefur(const QString &right, const QString &lastField)
{
    return HefurRettindi(int16_t(gNotandanr), right, ATHUGA_RETTINDI, lastField) != 0;
}

// A take that did not happen leaves the register's view; the link stays on the working
// database while another window holds it or works there (databaseowner.h).
void ekkiTekin()
{
    korvall::workingDatabase::takeFailed();
}

// Who holds the parcel; a parcel no working database knows (100) is free. Nothing
// when the lookup failed otherwise: the holder is unknown and nothing may be taken.
std::optional<int> hafandi(const QString &landnr, int mask)
{
    std::optional<int> holder = AthugaStoduLodar(landnr, mask);
    if (!holder && leadingNumber(gSvarstada.Villukodi()) == 100)
        holder = 0;
    return holder;
}

// The state record (311): false when the parcel may not be taken (after its
// message); else gMalsnr from the record, 0 without one.
bool stadaLeyfirToku(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(landnr), 1) != 0) {
        korvall::worklists::HubCase::write(0, landnr);
        return true;
    }
    QString line;
    if (LesaLinu(line, 350) != 0)
        return true;
    if (FaSvid(line, 1) == QLatin1String("T")) {
        SynaSkilabod(QStringLiteral("Lóð hefur verið afhent sýslumanni"));
        return false;
    }
    if (FaSvid(line, 5) == QLatin1String("-1") && !Notandarettindi.LANDUPPLYSINGAR) {
        SynaSkilabod(QStringLiteral("Lóðin er hjá landupplýsingadeild!  Þú getur ekki tekið lóðina til þín."), 48);
        return false;
    }
    korvall::worklists::HubCase::write(int(fieldValue(FaSvid(line, 7))), landnr);
    return true;
}

// Haett: not taken; AnAdgerda: taken (107 went through), but its actions were refused.
enum class Umferd { Tekin, Haett, AnAdgerda };

// A write of this press was refused: the take goes no further.
bool hafnad()
{
    return korvall::useraction::failed();
}

// One take (107) and the pending actions of the hub's own parcel. Haett when the
// parcel is not taken, with why in orsok when the server refused it; a refused action
// leaves the hub's parcel as though not taken.
Umferd taka(const QString &landnr, const QString &hubLandnr, QString &orsok)
{
    const int32_t result = SendaBeidni(TAKA_I_VINNUGRUNN, tokuGogn(gNotandanr, landnr), 0);
    // Held back by an earlier refusal: nothing of it to tell, and the server has no log of it.
    if (korvall::useraction::lastBlocked())
        return Umferd::Haett;
    if (result != 0 && result != 100) {
        orsok = refusedTakeCause(landnr);
        return Umferd::Haett;
    }
    const QString sql = QString::fromLatin1(gSvarstada.Villukodi()).trimmed();
    if (result == 100 || leadingNumber(gSvarstada.Villukodi()) != 0) {
        if (leadingNumber(gSvarstada.Villukodi()) != 0)
            SynaSkilabod(QStringLiteral("Villa: ") + sql + QStringLiteral(" flytja landeign í vinnugrunn"));
        orsok = korvall::useraction::refusalCause();
        ekkiTekin();
        return Umferd::Haett;
    }
    if (landnr == hubLandnr) {
        const WorklistsDoors &group = doors();
        const korvall::Payload key = korvall::Payload().key(landnr).key(QStringLiteral("*"));
        // Without its actions the take is not whole: the hub stays in the register's view.
        const auto adgerd = [&](const auto &door, const QString &heiti) {
            askDoor(door, false, key, heiti);
            return !hafnad();
        };
        const bool skrad = adgerd(group.FjarlaegjaAdgerd, QStringLiteral("Staðfesta hjá Sýslum"))
            && (Notandarettindi.LANDUPPLYSINGAR || adgerd(group.FjarlaegjaAdgerd, QStringLiteral("Landupplýsingadeild")))
            && adgerd(group.SkraAdgerd, QStringLiteral("Staðfesta"));
        if (!skrad) {
            // The take itself went through: the server put the link on the working
            // database, and the caller switches it back.
            orsok = korvall::useraction::refusalCause();
            return Umferd::AnAdgerda;
        }
    }
    return Umferd::Tekin;
}

// Says what was left undone when the hub went away in the middle of a take.
void synaRof(const ListaSafn &eftir, const ListaSafn &tengja)
{
    const ListaSafn &ogert = eftir.isEmpty() ? tengja : eftir;
    if (ogert.isEmpty())
        return;
    QStringList numer;
    for (qsizetype i = 0; i < ogert.count(); ++i)
        numer << ogert.at(i).Gildi;
    SynaSkilabod(QStringLiteral("Matshlutalisti landeignar opnaðist ekki í vinnugrunni. ")
                     + (eftir.isEmpty() ? QStringLiteral("Landeignir voru ekki tengdar: ")
                                        : QStringLiteral("Hætt var við að taka í vinnugrunn: "))
                     + numer.join(QStringLiteral(", ")),
                 48);
}

} // namespace

korvall::Payload tokuGogn(int userNumber, const QString &landnr)
{
    return korvall::Payload().key(userNumber).key(landnr);
}

QString landbokarSkilabod()
{
    // The register keeper's addresses for property and for land-parcel changes are
    // the register keeper's own: they come from Tvinnir.ini, never from the program.
    const auto address = [](const char *key) {
        const QString v = LesaIni(QStringLiteral("Tvinnir.ini"), QStringLiteral("KORVALL"), QLatin1String(key));
        return korvall::iniValueKnown(v) ? v : QString();
    };
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Athugið að þessi landeign er ekki staðfest í þinglýsingarbók!") + cr
        + QStringLiteral("Ef breyta á skráningu á fasteign vinsamlegast hafið samband við ")
        + address("NETFANG_FASTEIGNIR") + cr
        + QStringLiteral("Ef breyta á skráningu á landeign vinsamlegast hafið samband við ")
        + address("NETFANG_LANDEIGNIR") + cr;
}

TokuNidurstada TakaIVinnugrunn(const QString &landnr, const TokuKrokar &krokar)
{
    TokuNidurstada out;
    // The parcel's case is read before the take: a take that ends without a parcel taken
    // puts back the case it found, or the next road would work under this parcel's.
    const auto malAftur = qScopeGuard([&out, fyrir = gMalsnr, fyrirLandnr = gMalsnrLandnr] {
        if (out.teknar.isEmpty())
            korvall::worklists::HubCase::write(fyrir, fyrirLandnr);
    });
    if (landnr.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Vantar landnúmer"));
        ekkiTekin();
        return out;
    }
    const WorklistsDoors &group = doors();
    gBodSvar = 6;
    bool maSkoda = hefur(QStringLiteral("SKODA_VINNUGRUNN"), landnr);
    std::optional<int> holder = hafandi(landnr, 0);
    if (!holder)
        return out;

    if (*holder < 0) {
        QString text;
        holder = LysaStoduLodar(landnr, text, true);
        if (!holder)
            return out;
        if (maSkoda) {
            SynaSkilabod(text, 3, QString(), QStringLiteral("&Skoða gögn"), QStringLiteral("&Taka í eigin"));
            if (gBodSvar == 7) {
                gBodSvar = 6;
                maSkoda = false;
            }
        }
    }

    // Another user's copy, for a user who may view it.
    if (*holder != 0 && *holder != gNotandanr && maSkoda) {
        bool spurt = false;
        if (*holder >= 1) {
            SynaSkilabod(QStringLiteral("Notandi ") + FaNotanda(QString::number(*holder))
                             + QStringLiteral(" er með eignina í vinnugrunn, skoða vinnugrunn ?"),
                         4, QStringLiteral("Í vinnugrunni"));
            spurt = true;
        }
        // The link would read, and a window kept open on the user's own working data
        // would write, another user's: such a window is named and nothing is switched.
        const bool skoda = gBodSvar == 6
            && korvall::workingDatabase::mayLeave(qobject_cast<const QWidget *>(krokar.gluggi),
                                                    QStringLiteral("vinnugrunn annars notanda"));
        if (skoda) {
            spurt = true;
            // A refusal leaves the window as it was, without a message.
            if (SendaBeidni(SKODA_ANNAN_VINNUGRUNN, tokuGogn(gNotandanr, landnr), 0) == 0
                && leadingNumber(gSvarstada.Villukodi()) == 0) {
                korvall::workingDatabase::serverSelected(qobject_cast<const QWidget *>(krokar.gluggi));
                gMaBreytaGognum = 0;
                out.utkoma = TokuUtkoma::Vinnuskodun;
                if (krokar.vinnuskodun)
                    krokar.vinnuskodun();
            }
        }
        if (hefur(QStringLiteral("SENDA_NOTENDA"), landnr)) {
            out.bjodaSendingu = true;
            out.sendaTag = QString::number(spurt ? *holder : 0);
        }
        return out;
    }

    if (*holder > 0) {
        if (*holder == gNotandanr) {
            gBodSvar = 6;
        } else {
            holder = hafandi(landnr, -1);
            gBodSvar = 7;
            if (!holder)
                return out;
        }
    }
    if (gBodSvar != 6)
        return out;

    ListaSafn eftir;
    if (*holder < 0 && askDoor(group.BirtaHopvinnslu, false, landnr, 0, false, 0)) {
        int takaInn = 1;
        if (AthugaHop(landnr, 1, false, takaInn, eftir))
            return out;
    }

    if (!stadaLeyfirToku(landnr))
        return out;

    ListaSafn tengja;
    if (eftir.isEmpty()) {
        if (askDoor(group.AthugaTengdarLandeignir, false, landnr, eftir, 0)) {
            if (eftir.isEmpty())
                return out;
            for (qsizetype i = 0; i < eftir.count(); ++i)
                tengja.add(eftir.at(i), eftir.keyAt(i));
        }
    }

    QString parcel = landnr;
    for (;;) {
        if (gZuzeraduraui && *holder != gNotandanr) {
            // Unknown counts as not confirmed: nothing is taken on a failed lookup.
            const std::optional<int> thinglyst = ErIThinglysingarbok(landnr);
            if (!thinglyst)
                return out;
            if (*thinglyst == 0) {
                SynaSkilabod(landbokarSkilabod(), 48);
                return out;
            }
        }
        QString orsok;
        const Umferd umferd = taka(parcel, landnr, orsok);
        if (umferd != Umferd::Tekin) {
            // This parcel is in the working database without its actions, or not taken;
            // those after it are not taken; those taken before it are not tied into the
            // case. The hub stays in the register's view: its next take takes it again.
            TakeShortfall ogert;
            if (umferd == Umferd::AnAdgerda) {
                ogert.takenWithoutActions << parcel;
                noteOwnTake(parcel, true);
                // Its take put the link on the working database: back to the register,
                // as the picker's take ends, unless a window works there.
                korvall::workingDatabase::serverSelected(nullptr);
                if (!korvall::workingDatabase::keptByOthers(qobject_cast<const QWidget *>(krokar.gluggi)))
                    korvall::selectDatabase(0);
                else
                    SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur"));
            } else {
                ogert.notTaken << parcel;
            }
            for (qsizetype i = 0; i < eftir.count(); ++i)
                ogert.notTaken << eftir.at(i).Gildi;
            for (qsizetype i = 0; i < tengja.count(); ++i)
                if (out.teknar.contains(tengja.at(i).Gildi))
                    ogert.notLinked << tengja.at(i).Gildi;
            ogert.cause = orsok;
            tellShortfall(ogert);
            return out;
        }
        // The hub's own parcel is taken with its actions; those taken along have none.
        if (parcel == landnr)
            noteOwnTake(parcel, false);
        out.teknar << parcel;
        out.utkoma = TokuUtkoma::Vinnuhamur;
        korvall::workingDatabase::serverSelected(qobject_cast<const QWidget *>(krokar.gluggi));
        gMaBreytaGognum = 1;
        out.othinglyst = ErIThinglysingarbok(landnr).value_or(-1) == 0;
        if (krokar.tekin)
            krokar.tekin(parcel);
        // A reload that failed has unloaded the hub, and its unload let go of the working
        // database: what is left would be taken, or linked, without a hub.
        if (gGagnagrunnur != 1 || (krokar.gluggi && !korvall::workingDatabase::heldBy(krokar.gluggi))) {
            out.utkoma = TokuUtkoma::Rofin;
            synaRof(eftir, tengja);
            return out;
        }
        if (eftir.isEmpty())
            break;
        parcel = eftir.takeFirst().Gildi;
    }

    for (qsizetype i = 0; i < tengja.count(); ++i) {
        askDoor(group.TengjaVidMal, false, landnr, tengja.at(i).Gildi, QString::number(gNotandanr));
        if (hafnad()) {
            // Its refusal was told; this parcel and those after it stay untied.
            TakeShortfall ogert;
            for (qsizetype j = i; j < tengja.count(); ++j)
                ogert.notLinked << tengja.at(j).Gildi;
            ogert.cause = korvall::useraction::refusalCause();
            tellShortfall(ogert);
            return out;
        }
        if (korvall::malsnrLandeignar(landnr) == 0 && krokar.saekjaMalsnumer)
            korvall::worklists::HubCase::write(int(fieldValue(krokar.saekjaMalsnumer(landnr))), landnr);
    }
    return out;
}

} // namespace korvall::worklists
