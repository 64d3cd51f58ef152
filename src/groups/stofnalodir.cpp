/*
 * Builds the request records that create new parcels from an origin parcel, with the messages and
 * area figures that go with them; nothing is sent from here. The builders take a grid row, some
 * also its name record, and name most fields after the heads in lodirDalkaheiti. radarFaerslur
 * strings a row's records together with 0 standing in for numbers the server has yet to give, so
 * that they can be checked beforehand. The field declarations are made once at start-up and shared
 * by the builders. Areas are summed in square metres and converted last, by iEiningu.
 */
#include "stofnalodir.h"

#include "atburdur.h"
#include "gjaldtaka.h"
#include "groupcheck.h"
#include "landrecord.h"
#include "pendingactions.h"
#include "textutils.h"

namespace korvall::groups {

namespace {

QString dalksheiti(int col)
{
    // Columns count from 1 and the list from 0; a column outside the list gives an empty name. The
    // trim drops the trailing blank that some heads carry, such as "Heiti ".
    return lodirDalkaheiti().value(col - 1).trimmed();
}

// A cell of the row as a key, named by its column's head.
korvall::Payload &dalkurILykil(korvall::Payload &p, const LodarRod &rod, int col)
{
    return p.key(rod.dalkur(col), dalksheiti(col));
}

// The parts of the name record, named as the name dialog names them (the caption of
// a field's label, or its tooltip where the label covers two fields); the number of
// the register keeper comes from the older dialog and the roman numeral from the
// designator register, where each is typed.
const QString kHusnumer = QStringLiteral("Húsnúmer");
const QString kAukanumer = QStringLiteral("Aukanúmer");
const QString kStadvisir = QStringLiteral("Staðvísir");
const QString kLysing = QStringLiteral("Lýsing/viðskeyti");
const QString kGerdHusnumers = QStringLiteral("Gerð húsnúmers");
const QString kThNr = QStringLiteral("Hvelvangnúmer");
const QString kRomv = QStringLiteral("Rómv.númer");

// What a reply allocates, standing in for it while the records are checked.
const QString kStadgengill = QStringLiteral("0");

using korvall::FieldForm;
using korvall::RecordField;

// The number cells of a new row as the records send them, named by their columns'
// heads; the grid's columns are built from them.
const QString kRadarFaerslur = QStringLiteral("637/638/860");
// Four digits and two digits of the same cell, hence one head and one source for both
// declarations. They run as static initialisers in the order written, so kRadarFaerslur has to
// stand above them.
const RecordField &kSveitarfelag = korvall::declareField(kRadarFaerslur, QStringLiteral("Svfn"),
                                                         FieldForm::digits(4), {QStringLiteral("sprLodir:Svfn")});
const RecordField &kByggd = korvall::declareField(kRadarFaerslur, QStringLiteral("Svfn"), FieldForm::digits(2),
                                                  {QStringLiteral("sprLodir:Svfn")});
const RecordField &kNotkun = korvall::declareField(QStringLiteral("638"), QStringLiteral("Notkun"),
                                                   FieldForm::whole(-99999999, 99999999),
                                                   {QStringLiteral("sprLodir:Notkun")});
const RecordField &kFlatarmal = korvall::declareField(QStringLiteral("638"), QStringLiteral("Flatarmál"),
                                                      FieldForm::number(2, -99999999.99, 99999999.99),
                                                      {QStringLiteral("sprLodir:Flatarmál")});
const RecordField &kNytingarhlutfall = korvall::declareField(QStringLiteral("638"), QStringLiteral("Nýtingarhlutf."),
                                                             FieldForm::number(4, -99.9999, 99.9999),
                                                             {QStringLiteral("sprLodir:Nýtingarhlutf.")});
// The point of a row's address, east and north, with a decimal point.
const RecordField &kAustur = korvall::declareField(QStringLiteral("413"), QStringLiteral("Hnit staðfangs"),
                                                   FieldForm::sum().decimalSign(u'.'), {QStringLiteral("frmHnit:txtXhnit")});
const RecordField &kNordur = korvall::declareField(QStringLiteral("413"), QStringLiteral("Hnit staðfangs"),
                                                   FieldForm::sum().decimalSign(u'.'), {QStringLiteral("frmHnit:txtYhnit")});

} // namespace

// These hand out the very declarations the payloads below use. They are bound during static
// initialisation, so another file must not call them from its own static initialisers.
const RecordField &notkunField() { return kNotkun; }
const RecordField &flatarmalField() { return kFlatarmal; }
const RecordField &nytingarhlutfallField() { return kNytingarhlutfall; }

QStringList lodirDalkaheiti()
{
    // The position in this list is the column number that dalksheiti looks up, so a column added
    // in the middle moves every later name. The first and last heads are both "Lnr", so the name
    // alone does not tell those two columns apart.
    return {QStringLiteral("Lnr"),        QStringLiteral("Heinum"),          QStringLiteral("Svfn"),
            QStringLiteral("Heiti "),     QStringLiteral("Notkun"),          QStringLiteral("Gerð"),
            QStringLiteral("Flatarmál"),  QStringLiteral("Eining"),          QStringLiteral("Lóðarnúmer"),
            QStringLiteral("Nýtingarhlutf."), QStringLiteral("Hnit staðfangs "), QStringLiteral("Gjaldtaka"),
            QStringLiteral("Skýring"),    QStringLiteral("Lnr")};
}

korvall::Payload lodarnumerGogn(const QString &svfnbyggd, const QString &lodarnumer, const QString &landnr)
{
    // The code is cut from both ends, so "1234-56" and "123456" both give 1234 and 56; a leading
    // blank would spoil the left cut, which is not trimmed. A row without a land number is sent as
    // 0.
    return korvall::Payload()
        .number(svfnbyggd.left(4), kSveitarfelag)
        .number(svfnbyggd.trimmed().right(2), kByggd)
        .key(lodarnumer, dalksheiti(Lodir::Lodnr))
        .key(landnr.isEmpty() ? QStringLiteral("0") : landnr, dalksheiti(Lodir::Landnr));
}

korvall::Payload uthlutunarGogn(const LodarRod &rod, int notandanr, const QString &upprunaland,
                                const QString &radnumer, int malsnr)
{
    const QString lodnr = rod.dalkur(Lodir::Lodnr);
    // An empty plot number goes out as one blank here, whereas landeignarGogn sends the cell as it
    // stands.
    return korvall::Payload()
        .number(rod.svfn(), kSveitarfelag)
        .number(rod.byggd(), kByggd)
        .key(lodnr.isEmpty() ? QStringLiteral(" ") : lodnr, dalksheiti(Lodir::Lodnr))
        .key(notandanr)
        .key(upprunaland)
        .key(radnumer)
        .key(malsnr);
}

korvall::Payload landeignarGogn(const LodarRod &rod, const land::clsHeiti &heiti, const QString &notkunartexti,
                                const QString &radnumer, int notandanr)
{
    using namespace Lodir;
    // The name from heiti goes in twice, before the house number and again after the description.
    // Of the Gerð cell just the first character is sent.
    korvall::Payload p;
    dalkurILykil(p, rod, Landnr).number(rod.svfn(), kSveitarfelag).number(rod.byggd(), kByggd);
    dalkurILykil(p, rod, Lodnr);
    p.number(rod.dalkur(Notkun), kNotkun)
        .text(notkunartexti, dalksheiti(Notkun))
        .key(rod.dalkur(Gerd).left(1), dalksheiti(Gerd))
        .key(1)
        .number(rod.dalkur(Flatarmal), kFlatarmal);
    dalkurILykil(p, rod, Eining)
        .key(radnumer)
        .key(notandanr)
        .text(heiti.heiti(), kStadvisir)
        .key(heiti.Husnumer(), kHusnumer)
        .key(heiti.aukanumer(), kAukanumer)
        .key(heiti.numok(), kGerdHusnumers)
        .key(heiti.ThNr(), kThNr);
    dalkurILykil(p, rod, Heinum).key(QString()).key(QString()).key(QString()).key(QString());
    p.number(rod.dalkur(Nytingarhlutfall), kNytingarhlutfall)
        .key(heiti.Gata(), kStadvisir)
        .text(heiti.lysing(), kLysing)
        .text(heiti.heiti(), kStadvisir)
        .key(heiti.Romv(), kRomv);
    return p;
}

korvall::Payload gjaldtokuGogn(const LodarRod &rod, int notandanr)
{
    // The flag is true only when the Gjaldtaka cell starts with a capital J; an empty cell or a
    // small j gives false.
    return korvall::gjaldtokuBeidni(rod.dalkur(Lodir::Landnr), QStringLiteral("00"),
                                     rod.dalkur(Lodir::Gjaldtaka).startsWith(QLatin1Char('J')), notandanr,
                                     rod.dalkur(Lodir::Skyring), dalksheiti(Lodir::Skyring));
}

korvall::Payload stadgreinisGogn(const LodarRod &rod, const land::clsHeiti &heiti)
{
    korvall::Payload p;
    p.text(heiti.lysing(), kLysing).key(heiti.aukanumer(), kAukanumer);
    dalkurILykil(p, rod, Lodir::Heinum);
    dalkurILykil(p, rod, Lodir::Landnr).key(heiti.Gata(), kStadvisir).key(heiti.Husnumer(), kHusnumer);
    for (int i = 0; i < 6; ++i)
        p.key(QString());
    return p;
}

QList<korvall::Payload> radarFaerslur(const LodarRod &rod, const land::clsHeiti &heiti, bool uthluta, int notandanr,
                                      const QString &upprunaland, const QString &radnumer, int malsnr)
{
    LodarRod r = rod;
    auto standaIn = [&r](int col) {
        if (r.dalkar.size() < col)
            r.dalkar.resize(col);
        if (r.dalkar[col - 1].isEmpty())
            r.dalkar[col - 1] = kStadgengill;
    };
    standaIn(Lodir::Landnr);
    const QString rnr = radnumer.isEmpty() ? kStadgengill : radnumer;
    const QString landnr = r.dalkur(Lodir::Landnr);
    QList<korvall::Payload> faerslur;
    if (uthluta)
        faerslur << uthlutunarGogn(r, notandanr, upprunaland, rnr, malsnr);
    faerslur << korvall::Payload(adgerdarlykill(landnr)).key(QStringLiteral("Staðfesta"))
             << baetaIHopBeidni(upprunaland, landnr, QString::number(notandanr), QStringLiteral(" "), 0)
             // The usage code's description is the server's text: its record is checked
             // with it left empty.
             << landeignarGogn(r, heiti, QString(), rnr, notandanr) << gjaldtokuGogn(r, notandanr);
    // The name number comes back with the parcel record.
    standaIn(Lodir::Heinum);
    faerslur << stadgreinisGogn(r, heiti);
    const QString svfnb = r.dalkur(Lodir::Svfnb);
    faerslur << land::nameCheckRecord(landnr, r.dalkur(Lodir::Heinum), svfnb.left(4) + svfnb.right(2), heiti.heiti(),
                                      heiti.Husnumer(), heiti.aukanumer(), heiti.Gata(), heiti.lysing(),
                                      r.dalkur(Lodir::Lodnr));
    return faerslur;
}

korvall::Payload hnitGogn(const land::clsHnit &hnit, const QString &heinum)
{
    const QString hnitDalks = dalksheiti(Lodir::Hnit);
    return korvall::Payload()
        .key(hnit.stadsetnr(), hnitDalks)
        .key(heinum, dalksheiti(Lodir::Heinum))
        .number(BreytaKommuIPunkt(hnit.xHnit()), kAustur)
        .number(BreytaKommuIPunkt(hnit.yHnit()), kNordur)
        .key(hnit.TegundHnits())
        .text(hnit.athugasemd())
        .key(QString());
}

QString stofnadarTexti(const QStringList &birtLandnumer)
{
    return QStringLiteral("Eftirfarandi landeignir voru stofnaðar: ") + birtLandnumer.join(QLatin1Char(','));
}

korvall::Payload atburdarGogn(const QString &upprunaland, const QStringList &birtLandnumer, int malsnr)
{
    return korvall::atburdarGogn(
        korvall::uppskiptingarAtburdur(upprunaland, stofnadarTexti(birtLandnumer), malsnr));
}

QString uthlutunarVilla(int32_t kodi, const LodarRod &rod, const QString &birtUpprunaland)
{
    const QString n = QString::number(kodi);
    const QString stadur = QStringLiteral(" úthluta landeignanúmeri, staðgreinir ") + rod.dalkur(Lodir::Svfnb)
        + QLatin1Char('-') + rod.dalkur(Lodir::Lodnr);
    // Codes 239 and 268 name the new row's location, 99 names the origin. Other codes, 0 included,
    // give the general message, so call this only once a request has been refused.
    switch (kodi) {
    case 239:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í vinnugrunni");
    case 268:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í Dirurozi");
    case 99:
        return QStringLiteral("Villa: 99 landeign ") + birtUpprunaland
            + QStringLiteral(" er hluti af samrunavinnslu, ekki hægt að stofna nýja landeign samhliða samruna.");
    default:
        return QStringLiteral("Villa: ") + n + QStringLiteral(" úthluta landeignanúmeri");
    }
}

QString lodarnumersVilla(int32_t kodi, const QString &svfnbyggd, const QString &lodarnumer)
{
    const QString n = QString::number(kodi);
    const QString stadur = QStringLiteral(" staðgreinir ") + svfnbyggd + QLatin1Char('-') + lodarnumer;
    // Unlike in uthlutunarVilla, 99 has no text of its own here and gets the general message.
    switch (kodi) {
    case 239:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í vinnugrunni");
    case 268:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í Dirurozi");
    default:
        return QStringLiteral("Villa: ") + n + QStringLiteral(" úthluta landeignanúmeri");
    }
}

QString heitiRadar(const land::clsHeiti &heiti)
{
    // Type "R" leaves out the house number but keeps the rest. The separating blanks stay even
    // when a part is empty: Holt, 4 and A without a description give "Holt 4A ", and under R "Holt
    // A ".
    const QString numer = heiti.numok() == QLatin1String("R") ? QString() : heiti.Husnumer();
    return heiti.heiti() + QLatin1Char(' ') + numer + heiti.aukanumer() + QLatin1Char(' ') + heiti.lysing();
}

QString naestaHusnumer(const QString &husnumer)
{
    bool ok = false;
    const qlonglong n = husnumer.trimmed().toLongLong(&ok);
    // Steps by two, so odd stays odd and even stays even: 7 gives 9. Text that is not a whole
    // number, such as "7A" or an empty one, gives an empty string.
    return ok ? QString::number(n + 2) : QString();
}

std::optional<double> tala(const QString &texti)
{
    QString t = texti.trimmed();
    // Both "1,5" and "1.5" read as 1.5. There is no thousands mark: "1.234,5" ends up with two
    // points and gives no value, which callers can tell from a real 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString talaSemTexti(double gildi)
{
    QString t = QString::number(gildi, 'f', 6);
    // The test for a point ends the loop once the point itself is cut, which keeps the zeros of a
    // whole number: 1500.000000 becomes 1500, and 0.250000 becomes 0,25.
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double samtalsFermetrar(const QList<LodarRod> &radir)
{
    double samtals = 0;
    for (const LodarRod &rod : radir) {
        // The sum reads flatarmalGildi, not the Flatarmál cell, and leaves out a row whose value
        // cannot be read. Rows of 1,5 ha and 300 m² make 15300.
        const std::optional<double> v = tala(rod.flatarmalGildi);
        if (!v)
            continue;
        samtals += rod.dalkur(Lodir::Eining) == QLatin1String("ha") ? *v * 10000 : *v;
    }
    return samtals;
}

double iEiningu(double fermetrar, const QString &eining)
{
    // Undoes the factor used in samtalsFermetrar: 15300 gives 1.53 for "ha" and stays 15300 for
    // any other unit, an empty one included.
    return eining == QLatin1String("ha") ? fermetrar / 10000 : fermetrar;
}

} // namespace korvall::groups
