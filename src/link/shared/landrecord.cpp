/*
 * Builds the records sent to the server for a parcel, its further address, its location key and
 * its name check, and judges the form's values before they are saved. The field descriptions at
 * the top give the record builders the caption, form and control of each checked field.
 * firstFailingCheck goes through the local checks and ends with SannreynaHeiti, which sends the
 * name check record; checkBeforeSaving shows the text that comes back. Two helpers for a grid's
 * code cell and for sending a record with the user number close the code.
 */
#include "landrecord.h"

#include "ansi.h"
#include "captions.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "textutils.h"

#include <QStringList>

using korvall::Payload;

namespace korvall::land {

namespace {

// These two texts must stand above the declarations that use them: constants of one source file
// are initialised from top to bottom.
const QString kParcel = QStringLiteral("638/805");
const QString kParcelAndNumber = QStringLiteral("638/805/637");
// The control txtSvfnb is declared in three forms: its first four digits, its last two, and all
// six together. The registration sends the two pieces, the address and name check records the
// whole.
const RecordField &kSvfn = declareField(kParcelAndNumber, caption::Svfnb, FieldForm::digits(4),
                                        {QStringLiteral("txtSvfnb")});
const RecordField &kByggd = declareField(kParcelAndNumber, caption::Svfnb, FieldForm::digits(2),
                                         {QStringLiteral("txtSvfnb")});
const RecordField &kSvfnb = declareField(QStringLiteral("649/650/293"), caption::Svfnb, FieldForm::digits(6),
                                         {QStringLiteral("txtSvfnb")});
// The same range, 0 to 99, is tested in firstFailingCheck; change both together.
const RecordField &kNotkun = declareField(kParcel, caption::Notkun, FieldForm::whole(0, 99),
                                          {QStringLiteral("txtINotk")});
const RecordField &kFlatarmal = declareField(kParcel, caption::Flatarmal, FieldForm::number(1, 0, 99999999999.0),
                                             {QStringLiteral("txtFFlmal")});
const RecordField &kNotandi = declareField(kParcelAndNumber, caption::Notandi,
                                           FieldForm::whole(0, 32767), {QStringLiteral("intNotandi")});
const RecordField &kHusnr = declareField(QStringLiteral("638/805/649/650/836"), caption::Husnr,
                                         FieldForm::digits(4, true), {QStringLiteral("txtIHnum")});
// The name check serves the new parcels' names too, whose older dialog takes 5 digits.
const RecordField &kHusnrProfun = declareField(QStringLiteral("293"), caption::Husnr, FieldForm::digits(5, true),
                                               {QStringLiteral("txtIHnum")});
const RecordField &kThjodskrarnr = declareField(QStringLiteral("638/805/649/650"), caption::Thjodskrarnr,
                                                FieldForm::digits(8, true), {QStringLiteral("txtThnr")});
// A name number is up to seven digits.
const RecordField &kHeinum = declareField(QStringLiteral("638/805/649/650/836/293/653/413"), caption::Heinum,
                                          FieldForm::whole(0, 9999999), {QStringLiteral("txtIHeinum")});
const RecordField &kNyting = declareField(kParcel, caption::Nyting, FieldForm::measure(4).decimalSign(u','),
                                          {QStringLiteral("txtFLproc")});

// The area goes with the user's decimal sign, as the form shows it.
RecordField withUsersDecimalSign(const RecordField &f)
{
    // Works on a copy, since the declared field is shared and constant. The sign is read at each
    // call, so a later change of gDecSign takes effect; an empty one gives a comma.
    RecordField shown = f;
    shown.form = f.form.decimalSign(gDecSign.isEmpty() ? QChar(u',') : gDecSign.at(0));
    return shown;
}

// The code of a code list: its first character ("" when nothing is chosen).
QString code(const QString &text)
{
    return text.left(1);
}

} // namespace

namespace field {
// These references are set when this source file's constants are initialised. A static initialiser
// in another source file must not call them, as the order between files is not fixed.
const RecordField &Svfn() { return kSvfn; }
const RecordField &Byggd() { return kByggd; }
const RecordField &Svfnb() { return kSvfnb; }
const RecordField &Notkun() { return kNotkun; }
const RecordField &Flatarmal() { return kFlatarmal; }
const RecordField &Notandi() { return kNotandi; }
const RecordField &Husnr() { return kHusnr; }
const RecordField &HusnrProfun() { return kHusnrProfun; }
const RecordField &Thjodskrarnr() { return kThjodskrarnr; }
const RecordField &Heinum() { return kHeinum; }
const RecordField &Nyting() { return kNyting; }
} // namespace field

// The order of the calls is the order of the fields in the record, so a field added or moved
// shifts those after it. A head "130045" goes as "1300" and "45"; "13004" gives "1300" and "5",
// where the last two characters would have been "04". The street text goes in twice.
Payload Landeignarskraning(const Landeignargogn &g)
{
    Payload p;
    p.key(g.landnrLykill, caption::Landnr)
        .number(g.svfnb.left(4), kSvfn)
        // The head's last two characters when it is whole; what follows the municipality
        // otherwise, so that a head of another length is refused rather than split.
        .number(g.svfnb.mid(4), kByggd)
        .key(g.lodnr, caption::Lodnr)
        .typedNumber(g.notkun, kNotkun)
        .text(g.texti)
        .key(code(g.gerd), caption::Gerd)
        .key(QStringLiteral("0"))
        .typedNumber(g.flatarmal, withUsersDecimalSign(kFlatarmal))
        .key(g.eining)
        .key(g.samrunaRadnr)
        .typedNumber(g.notandi, kNotandi)
        .text(g.gataTexti)
        .number(g.husnr, kHusnr)
        .key(g.aukaHusnr, caption::AukaHusnr)
        .key(code(g.numok), caption::Numok)
        .number(g.thjodskrarnr, kThjodskrarnr)
        .typedNumber(g.heinum, kHeinum)
        .key(code(g.eigul), caption::Eigul)
        .key(code(g.eigul2), caption::Eigul2)
        .key(code(g.eiguj), caption::Eigul)
        .key(code(g.eiguj2), caption::Eiguj2)
        .typedNumber(g.nytingarhlutfall, kNyting)
        .key(g.gataNr)
        .text(g.lysing)
        .text(g.gataTexti)
        .key(g.romv, caption::Romv);
    return p;
}

Payload furtherAddressRecord(const Landeignargogn &g)
{
    // FjarlaegjaSemikommur changes its argument in place, so it gets a copy. The record carries
    // both texts: the one typed, and further on this copy with its ends trimmed.
    QString gata = g.gataTexti;
    FjarlaegjaSemikommur(gata);
    Payload p;
    // Unlike the registration, this record begins with the database number and carries the current
    // user's number; the empty key holds the place of a field without a value here.
    p.key(int(korvall::sendingDatabase()))
        .key(g.landnrLykill, caption::Landnr)
        .typedNumber(g.heinum, kHeinum)
        .number(g.svfnb, kSvfnb)
        .key(QString())
        .text(g.gataTexti)
        .number(g.husnr.trimmed(), kHusnr)
        .key(g.aukaHusnr, caption::AukaHusnr)
        .key(code(g.numok), caption::Numok)
        .number(g.thjodskrarnr, kThjodskrarnr)
        .key(int(gNotandanr))
        .text(gata.trimmed())
        .text(g.lysing)
        .key(g.gataNr)
        .key(g.romv, caption::Romv);
    return p;
}

// The description leads here and the land number comes fourth. The house number is trimmed first,
// as in the further address, while the registration passes it as it stands.
Payload locationKeyRecord(const Landeignargogn &g)
{
    Payload p;
    p.text(g.lysing)
        .key(g.aukaHusnr, caption::AukaHusnr)
        .typedNumber(g.heinum, kHeinum)
        .key(g.landnrLykill, caption::Landnr)
        .key(g.gataNr)
        .number(g.husnr.trimmed(), kHusnr)
        .key(QString())
        .text(g.serNf)
        .text(g.serTo)
        .text(g.serTa)
        .text(g.serEi)
        .key(g.romv, caption::Romv);
    return p;
}

Payload nameCheckRecord(const QString &landnr, const QString &heinum, const QString &svfnb, const QString &gata,
                        const QString &husnr, const QString &aukaHusnr, const QString &gotunr, const QString &lysing,
                        const std::optional<QString> &romv)
{
    Payload p;
    p.key(landnr, caption::Landnr)
        .typedNumber(heinum, kHeinum)
        .number(svfnb, kSvfnb)
        .text(gata)
        .number(husnr, kHusnrProfun)
        .key(aukaHusnr, caption::AukaHusnr)
        .key(gotunr, caption::Stadvisir)
        .text(lysing);
    // Without a value the field is left out and the record ends after eight fields; an empty text
    // still adds a ninth. The two are different records to the receiver.
    if (romv)
        p.key(*romv, caption::Romv);
    return p;
}

// An empty result means nothing was found against the name; any other text is the reason to show.
// The reason can be a refused field, a failed request, or field 2 of the first reply line that has
// "V" in field 1.
QString SannreynaHeiti(const QString &landnr, const QString &heinum, const QString &svfnb,
                       const QString &gata, const QString &husnr, const QString &aukaHusnr,
                       const QString &gotunr, const QString &lysing, const std::optional<QString> &romv)
{
    const Payload faersla = nameCheckRecord(landnr, heinum, svfnb, gata, husnr, aukaHusnr, gotunr, lysing, romv);
    // The caller shows what comes back: a refused field is told there, once.
    if (faersla.isRefused())
        return faersla.refusalMessage();
    SkrifaLog(QStringLiteral("heitivillur = ") + faersla.toString());
    if (SendaBeidni(PROFA_HEITI, faersla, gListaflagg) != 0) {
        // 100: the server found nothing against the name.
        const QByteArray sql = gSvarstada.Villukodi();
        // This failure counts as a pass. Any other code is put into the text that is returned.
        if (leadingNumber(sql) == 100)
            return QString();
        return QStringLiteral("Villa kom upp við athugun á heiti (") + fromAnsi(sql) + QLatin1Char(')');
    }
    QString svar;
    bool found = false;
    QString line;
    // Reads on after the first "V" line, so the reply is taken to its end while only the first
    // reason is kept. A reply without such a line leaves the text empty.
    while (LesaLinu(line, 256) == 0) {
        if (!found && FaSvid(line, 1) == QLatin1String("V")) {
            svar = FaSvid(line, 2);
            found = true;
        }
    }
    return svar;
}

// Returns the text of the first check that fails, or an empty text, so the order decides which
// message the user sees. Button 0 refuses a parcel that already has a land number, button 1 one
// that already has a name number, and values above 0 also require the address tab's municipality
// and a chosen street.
QString firstFailingCheck(const Landeignargogn &g, int button)
{
    const auto value = [](const QString &text) { return fieldValue(text); };
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };

    if (value(g.landnrLykill) != 0 && button == 0)
        return QStringLiteral("Búið að úthluta landeignanúmeri!!!");
    if (g.svfnb.size() != 6)
        return QStringLiteral("Sveitarfélag ekki rétt!!!");
    if (blank(g.sveitarfelag))
        return QStringLiteral("Sveitarfélag ekki til!!!");
    const double notkun = value(g.notkun);
    if (notkun < 0 || notkun > 99)
        return QStringLiteral("Notkunarkódi ekki réttur");
    // Reached only with a code from 0 to 99; this one asks whether the code has a text.
    if (blank(FaNotkunartexta(g.notkun, 1)))
        return QStringLiteral("Notkunarkódi ekki til");
    if (blank(g.texti))
        return QStringLiteral("Vantar skýringartexta með landeign");
    if (blank(g.gerd))
        return QStringLiteral("Vantar gerð landeignar");
    // The length was tested above, so these are characters five and six: "130000" is refused,
    // "130045" passes.
    if (g.svfnb.right(2) == QLatin1String("00"))
        return QStringLiteral("Byggðarnúmer má ekki vera 00");
    // Both are needed: a number without a name beside it is refused like a missing number.
    if (blank(g.notandaheiti) || value(g.notandi) == 0)
        return QStringLiteral("Vantar notandanúmer!!!");
    if (value(g.heinum) != 0 && button == 1)
        return QStringLiteral("Búið að úthluta heiti!!!");
    if (button > 0 && blank(g.sveit))
        return QStringLiteral("Sveitarfélag ekki til!!!");
    if (button > 0 && !g.gataValin)
        return QStringLiteral("Vantar að velja staðvísir/götu");
    if (button > 0 && gZuzeraduraui) {
        // A farm's holder is the farm-user kind, any other parcel's the holder kind.
        const bool jord = code(g.gerd) == QLatin1String("J");
        // Only the first character counts, so a choice whose text begins with a blank is taken as
        // not made.
        if (blank(code(jord ? g.eiguj2 : g.eigul2)))
            return QStringLiteral("ekki búið taka afstöðu til umráðenda landeignar");
    }
    // Comes last, so the server is asked only about values that passed the checks above. The final
    // QString() is a present but empty value, not a missing one, so the name check record gets its
    // ninth field.
    const QString heitivilla = SannreynaHeiti(g.landnrLykill, g.heinum, g.svfnb, g.gataTexti, g.husnr,
                                              g.aukaHusnr, QString::number(g.gataNr), g.lysing, QString());
    if (!blank(heitivilla))
        return heitivilla;
    return QString();
}

// True lets the caller go on; false means the reason has already been shown, so the caller need
// not show it again.
bool checkBeforeSaving(const Landeignargogn &g, int button)
{
    const QString villa = firstFailingCheck(g, button);
    if (villa.isEmpty())
        return true;
    SynaSkilabod(villa, 0);
    return false;
}

} // namespace korvall::land

void VeljaKodaIReit(korvall::SpreadGrid *grid, int row, int column, const QString &prefix)
{
    if (!grid)
        return;
    // The grid takes the column before the row, the reverse of this function's parameters. The
    // cell becomes the active one even when no item matches.
    grid->setActiveCell(column, row);
    const QStringList items = grid->format(column, row).items;
    for (int i = 0; i < items.size(); ++i) {
        // The first match wins: with "1 A", "2 B", "20 C" the prefix "2" picks index 1. An empty
        // prefix matches the first item, and without a match the cell keeps its value.
        if (items.at(i).startsWith(prefix)) {
            grid->setComboIndex(column, row, i);
            return;
        }
    }
}

// Returns true when the request failed and false when it went through, so a caller tests for true
// to stop.
bool SendaMedNotandanumeri(const QString &key, const korvall::Payload &record, int32_t code)
{
    // The caller's record is wrapped: the key goes in front of it and the current user's number
    // behind it, so the record itself must contain neither.
    const korvall::Payload payload = korvall::Payload().key(key).add(record).key(int(gNotandanr));
    const korvall::SendResult svar = SendaBeidni(code, payload, 0);
    if (svar != 0) {
        // A refused field is already on the status line.
        if (!svar.fieldRefused())
            SynaKodaskilabod(105);
        return true;
    }
    SynaKodaskilabod(106);
    return false;
}
