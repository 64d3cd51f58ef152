#include "hubrelease.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "groupcheck.h"
#include "hubcase.h"
#include "landheiti.h"
#include "lodastada.h"
#include "login.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QWidget>

namespace korvall::worklists {

namespace {

bool adeinsIVinnugrunni(const korvall::Payload &lykill)
{
    return ErAdeinsIVinnugrunni(lykill);
}

void afturkallaOpna()
{
    if (gFaerslaOpin)
        AfturkallaTransaction();
}

// The steps of the release that report nothing to it: the log record, the close of a
// linked parcel's open state, the address register's records and the case's close.
// Their failures do not stop the release: each runs as an item of its own, so that a
// refusal stops only that step (and is told with its parcel), and the release's last
// word says which of them did not stand.
class Aukaskref
{
public:
    // Runs one step for the parcel or case named; hvad is the last word's name of it.
    template <typename Skref>
    void keyra(const QString &lod, const QString &hvad, Skref &&skref)
    {
        korvall::IndependentItems aukaskref("frmVMhl::butHenda_Click");
        aukaskref.nextItem(lod);
        skref();
        if (aukaskref.itemFailed() && !m_ekki.contains(hvad))
            m_ekki << hvad;
    }

    // "Vinnugögnum eytt úr vinnugrunni", with what did not stand after it.
    QString lokaord() const
    {
        return QStringList(QStringList{QStringLiteral("Vinnugögnum eytt úr vinnugrunni")} + m_ekki)
            .join(QStringLiteral("; "));
    }

private:
    QStringList m_ekki;
};

const QString kSkraning = QStringLiteral("skráning í máli tókst ekki");
const QString kLokunStodu = QStringLiteral("lokun stöðufærslu tókst ekki");
const QString kStadfang = QStringLiteral("eyðing hnita og staðgreinis tókst ekki");
const QString kLokunMals = QStringLiteral("lokun máls tókst ekki");
const QString kStadfangaskra = QStringLiteral("skráning í staðfangaskrá tókst ekki");

QString malTexti(int malsnr)
{
    return QStringLiteral("mál ") + QString::number(malsnr);
}

// The case leaves the working database (846) and, before the commit, is closed as
// cancelled (797).
void lokaMali(Aukaskref &aukaskref, int malsnr, bool haettVid)
{
    aukaskref.keyra(malTexti(malsnr), kLokunMals, [malsnr, haettVid] {
        if (land::HendaMaliUrVinnugrunni(malsnr) && haettVid)
            land::BreytaStoduMals(malsnr, QStringLiteral("G"), QStringLiteral("Hætt við"));
    });
}

// The release's case has ended: it is current no more, unless another road has made
// its own current meanwhile.
void maliLokid(int &malsnr)
{
    if (gMalsnr == malsnr)
        korvall::worklists::HubCase::write(0, gMalsnrLandnr);
    malsnr = 0;
}

// A write of the cancellation that the server refused with a result code, in the
// window's words, read from the refused request's status record; an SQL code was told
// in the frame's own message.
void segjaSynjun()
{
    if (leadingNumber(gSvarstada.Villukodi()) != 0)
        return;
    SynaSkilabod(QStringLiteral("Tókst ekki að eyða vinnugögnum, ")
                 + QString::number(int32_t(leadingNumber(gSvarstada.Svarkodi()))));
}

// A parcel that exists only in the working database takes its address with it: the
// coordinate setting and the location-key record of its name number (the first
// seven characters of field 1 of its name record, 654) leave the address register.
// A refusal of either is told by its own message and does not stop the release.
void eydaStadfangi(Aukaskref &aukaskref, const QString &lod, const korvall::Payload &lykill)
{
    aukaskref.keyra(lod, kStadfang, [&lykill] {
        const std::optional<Landheiti> heiti = SaekjaLandheiti(lykill);
        // An empty key would name no address of this parcel: nothing is deleted.
        if (!heiti || heiti->heinum.isEmpty())
            return;
        const QString heitisnr = heiti->heinum;
        if (land::EydaHnitasetningu(heitisnr))
            land::EydaStadgreini(heitisnr);
    });
}

// A new parcel leaves its processing group in a transaction of its own; the
// address register then records the split from the group's origin. False when the
// cancellation ends here.
bool fellaUrHop(Aukaskref &aukaskref, const QString &landnr, const QString &birtLandnr, const QString &svfnByggd,
                const korvall::Payload &lykill, int &malsnr)
{
    // Outside a transaction the steps below could not be undone together.
    if (!HefjaTransaction(1)) {
        segjaSynjun();
        return false;
    }
    QString uppruni;
    if (!MaTakaUrHopi(landnr, uppruni)) {
        afturkallaOpna();
        return false;
    }
    // The address register's steps report nothing to the release: a refusal of one
    // (told by its own message) does not keep the parcel in its group.
    eydaStadfangi(aukaskref, landnr, lykill);
    lokaMali(aukaskref, malsnr, false);
    if (!StadfestaTransaction(0)) {
        // Not out of the group: the split must not be recorded nor announced.
        AfturkallaTransaction();
        SynaSkilabod(QStringLiteral("Ekki var hægt að staðfesta eyðingu á vinnugögnum!!"));
        return false;
    }
    aukaskref.keyra(landnr, kStadfangaskra, [&] {
        if (land::SkraUppskiptingu(malsnr, uppruni, 0)) {
            SynaSkilabod(QStringLiteral("landeign ") + birtLandnr + QStringLiteral(" hefur verið fjarlægð úr hópnum"));
            land::SkraUppfaerslu(malsnr, uppruni, land::SaekjaHverfisnumer(svfnByggd));
        }
    });
    maliLokid(malsnr);
    return true;
}

// Closes the open state record (311, "D" or "W") of a linked parcel or group member
// about to be released.
void lokaStodu(const QString &landnr)
{
    if (SendaBeidni(land::SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(landnr), gListaflagg) != 0)
        return;
    QString line;
    if (LesaLinu(line, 350) != 0)
        return;
    const QString stafur = FaSvid(line, 1);
    if (stafur == QLatin1String("D") || stafur == QLatin1String("W"))
        SendaBeidni(LOKA_STODUFAERSLU, lokaStoduGogn(landnr, gNotandanr, FaSvid(line, 2), stafur), 0);
}

} // namespace

korvall::Payload lausnarlykill(const QString &landnr, int notandanr)
{
    return korvall::Payload().key(landnr).key(notandanr).key(QStringLiteral("1"));
}

korvall::Payload lokaStoduGogn(const QString &landnr, int notandanr, const QString &flokkur, const QString &stafur,
                               bool rau)
{
    korvall::Payload p;
    p.key(landnr).key(notandanr).key(flokkur).key(stafur);
    if (rau)
        p.key(QStringLiteral("RAU"));
    return p;
}

std::optional<QString> SleppaLandeign(const korvall::Payload &lykill, const QString &landnr)
{
    const int32_t result = SendaBeidni(SLEPPA_LANDEIGN, lykill, 0);
    if (result == 0)
        return std::nullopt;
    const QByteArray sql = gSvarstada.Villukodi();
    if (leadingNumber(sql) != 0)
        return QStringLiteral("SQL-villa:= ") + QString::fromLatin1(sql).trimmed();
    if (result == 81)
        return QStringLiteral("Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni");
    if (result == 88) {
        const int holder = AthugaStoduLodar(landnr, 0, true).value_or(0);
        const QString number = QString::number(holder);
        return QStringLiteral("Tókst ekki að eyða vinnugögnum.") + QLatin1Char('\n') + FaNotanda(number)
            + QLatin1Char('(') + number + QStringLiteral(") tók lóðina ") + landnr + QStringLiteral(" í vinnugrunn.");
    }
    return QStringLiteral("Tókst ekki að eyða vinnugögnum, ") + QString::number(result);
}

bool MaTakaUrHopi(const QString &landnr, QString &upprunaLandnr)
{
    const int32_t result = SendaBeidni(MA_TAKA_UR_HOPI, korvall::Payload().key(landnr).key(gNotandanr), 0);
    if (result == 0) {
        QString line;
        LesaLinu(line, 350);
        upprunaLandnr = FaSvid(line, 1);
        return true;
    }
    if (result == 98)
        SynaSkilabod(QStringLiteral("Ekki má eyða sameinaðrilandeign úr hóp"));
    else if (result == 99)
        SynaSkilabod(QStringLiteral("Ekki má eyða út upprunalandeign úr hóp"));
    else
        SynaSkilabod(QStringLiteral("Villa ") + QString::number(result) + QStringLiteral(" kom upp hætt við aðgerð"));
    return false;
}

bool HaettaVidSkraningu(const QString &landnr, const QString &birtLandnr, const QString &svfnByggd, int &malsnr,
                        const LausnarKrokar &krokar)
{
    if (landnr.trimmed().size() != 6) {
        SynaKodaskilabod(121);
        return false;
    }
    if (SynaSkilabod(QStringLiteral("Hætta við breytingar á lóðinni (") + birtLandnr + QStringLiteral(") "), 4,
                     QStringLiteral("Vinnugögn"))
        != 6)
        return false;

    // The release is the working data's, to its end: the hub's reload in the register's
    // view, in the middle of it, reads the register as the hub's own step.
    const korvall::DatabaseStep step("the release of the working data", 1);
    const WorklistsDoors &hopur = doors();
    korvall::Payload lykill = lausnarlykill(landnr, gNotandanr);
    Aukaskref aukaskref;
    if (hopur.frmHopur)
        hopur.frmHopur(3);

    // A new parcel may leave its group first; after a yes here the new land number
    // is known to go, and the question of it is not asked again.
    bool fellt = false;
    if (HefurRettindi(int16_t(gNotandanr), QStringLiteral("FELLAURHOP"), ATHUGA_RETTINDI, landnr) != 0
        && malsnr >= 1 && adeinsIVinnugrunni(lykill)) {
        fellt = SynaSkilabod(QStringLiteral("Hætta við að stofna þessa lóð (") + landnr
                                 + QStringLiteral(") og fella úr hóp?"),
                             4 + 256)
            == 6;
        if (fellt && !askDoor(hopur.BirtaFlutningaIHop, false, landnr)
            && !fellaUrHop(aukaskref, landnr, birtLandnr, svfnByggd, lykill, malsnr))
            return false;
    }

    if (hopur.frmHopur)
        hopur.frmHopur(0);
    if (askDoor(hopur.BirtaHopvinnslu, false, landnr, 0, true, 1)) {
        afturkallaOpna();
        return false;
    }
    if (!fellt && adeinsIVinnugrunni(lykill)
        && SynaSkilabod(QStringLiteral("Með því að hætta við breytingar þá eyðist nýja landnúmerið.\r\n"
                                       "Hætta samt við breytingar?"),
                        4, QStringLiteral("Vinnugögn"))
            != 6) {
        afturkallaOpna();
        return false;
    }

    ListaSafn sleppa;
    if (askDoor(hopur.AthugaTengdarLandeignir, false, landnr, sleppa, 1) && sleppa.isEmpty())
        return false;
    if (AthugaHopHaettVid(landnr, sleppa, true)) {
        afturkallaOpna();
        return false;
    }
    QStringList lausar{landnr};
    for (qsizetype i = 0; i < sleppa.count(); ++i)
        lausar << sleppa.at(i).Gildi;
    if (krokar.adrirGluggar && !krokar.adrirGluggar(lausar)) {
        afturkallaOpna();
        return false;
    }
    if (!HefjaTransaction(1)) {
        segjaSynjun();
        return false;
    }

    QString lod = landnr;
    bool sleppt = false;
    // Every earlier pass is undone with the one that failed (the transaction went back
    // at the refusal): the working data is back, and the window stays in working mode
    // on the working database.
    const auto afturkalla = [&sleppt, &krokar] {
        FelaStundaglas(krokar.gluggi);
        afturkallaOpna();
        if (sleppt)
            SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur"));
    };
    for (;;) {
        SetjaStundaglas(krokar.gluggi);
        // The log record and the address register's records report nothing to the
        // release: a refusal of one does not keep the parcel.
        if (malsnr > 0) {
            if (adeinsIVinnugrunni(lykill))
                eydaStadfangi(aukaskref, lod, lykill);
            else
                aukaskref.keyra(lod, kSkraning, [&lod, malsnr] {
                    SendaBeidni(SKRA_ATBURD, atburdarGogn(haettVidAtburdur(lod, malsnr)), 0);
                });
        }
        const std::optional<QString> synjun = SleppaLandeign(lykill, lod);
        FelaStundaglas(krokar.gluggi);
        if (synjun) {
            afturkalla();
            SynaSkilabod(*synjun);
            return false;
        }
        sleppt = true;
        SynaKodaskilabod(122);
        SkrifaGrunnheiti(QStringLiteral("Matsgrunnur"));
        if (sleppa.isEmpty())
            break;
        lod = sleppa.takeFirst().Gildi;
        korvall::writeStatusProgress(QStringLiteral("Eyða lóð ") + lod + QStringLiteral(" úr vinnugögnum"));
        lykill = lausnarlykill(lod, gNotandanr);
        aukaskref.keyra(lod, kLokunStodu, [&lod] { lokaStodu(lod); });
    }

    // The case leaves the working database as cancelled; a refusal (told by its own
    // message) does not stop the release.
    if (malsnr > 0)
        lokaMali(aukaskref, malsnr, true);
    // Nothing is released until the commit went through: the window shows the register
    // only then, and a refused commit leaves it as it was.
    if (!StadfestaTransaction(0)) {
        // A refused commit's rollback is the caller's to send.
        AfturkallaTransaction();
        afturkalla();
        SynaSkilabod(QStringLiteral("Ekki var hægt að staðfesta eyðingu á vinnugögnum!!"));
        return false;
    }
    // The hub's working data are gone: it lets go of the working database, which goes
    // back to the register unless another window keeps it there (databaseowner.h); the
    // released parcels' own windows close with their data and keep nothing.
    const bool adrirHalda = korvall::workingDatabase::keptByOthers(krokar.gluggi, lausar);
    if (krokar.skraningHaett)
        krokar.skraningHaett();
    if (malsnr > 0)
        lokaMali(aukaskref, malsnr, false);
    // What stood, and which of the steps that report nothing did not.
    SkrifaStodulinu(aukaskref.lokaord());
    maliLokid(malsnr);
    korvall::workingDatabase::forgetHolder(krokar.gluggi);
    if (!adrirHalda)
        korvall::selectDatabase(0);
    else
        SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur"));
    FelaStundaglas(krokar.gluggi);
    return true;
}

} // namespace korvall::worklists
