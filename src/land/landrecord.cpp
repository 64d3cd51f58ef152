/*
 * Builds the semicolon-ended records that the parcel form sends, checks the form's values before a
 * save and asks the server about a parcel's name. The record builders choose their own fields and
 * order and pass them to one joiner, so a field is known only by its position. The save check runs
 * the local rules first and the name request last, and shows the first message that comes back.
 * Two helpers outside the namespace preselect a code in a grid cell and send a record with the
 * user number added.
 */
#include "landrecord.h"

#include "ansi.h"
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

namespace korvall::land {

namespace {

// A typed free text as one field: a ";" in it must not split the record.
QString freeText(const QString &text)
{
    // FjarlaegjaSemikommur changes its argument in place, which nameCheckRecord relies on, so the
    // copy keeps the form's own text as typed.
    QString t = text;
    return FjarlaegjaSemikommur(t);
}

// The code of a code list: its first character ("" when nothing is chosen).
QString code(const QString &text)
{
    return text.left(1);
}

// Every field gets its own ";", the last one too: "a", "" and "b" give "a;;b;". An empty field
// therefore still holds its place. A ";" inside a field is not removed here, so typed text has to
// be cleaned before it is passed in.
QString record(const QStringList &fields)
{
    QString r;
    for (const QString &f : fields)
        r += f + QLatin1Char(';');
    return r;
}

} // namespace

// The municipality number goes out in two parts: "123456" becomes "1234" and "56". With five
// characters the parts would overlap; the six-character rule in firstFailingCheck excludes that.
QString Landeignarskraning(const Landeignargogn &g)
{
    return record({
        g.landnrLykill,
        g.svfnb.left(4),
        g.svfnb.right(2),
        g.lodnr,
        g.notkun,
        freeText(g.texti),
        code(g.gerd),
        QStringLiteral("0"),
        g.flatarmal,
        g.eining,
        g.samrunaRadnr,
        g.notandi,
        freeText(g.gataTexti),
        g.husnr,
        g.aukaHusnr,
        code(g.numok),
        g.thjodskrarnr,
        g.heinum,
        code(g.eigul),
        code(g.eigul2),
        code(g.eiguj),
        code(g.eiguj2),
        g.nytingarhlutfall,
        QString::number(g.gataNr),
        freeText(g.lysing),
        freeText(g.gataTexti),
        g.romv,
    });
}

// Here the municipality number stays whole, and the user number comes from gNotandanr instead of
// the form. The empty field must stay, or all fields after it would move up one place.
QString furtherAddressRecord(const Landeignargogn &g)
{
    return record({
        QString::number(gGagnagrunnur),
        g.landnrLykill,
        g.heinum,
        g.svfnb,
        QString(),
        freeText(g.gataTexti),
        g.husnr.trimmed(),
        g.aukaHusnr,
        code(g.numok),
        g.thjodskrarnr,
        QString::number(gNotandanr),
        freeText(g.gataTexti).trimmed(),
        freeText(g.lysing),
        QString::number(g.gataNr),
        g.romv,
    });
}

QString locationKeyRecord(const Landeignargogn &g)
{
    return record({
        freeText(g.lysing),
        g.aukaHusnr,
        g.heinum,
        g.landnrLykill,
        QString::number(g.gataNr),
        g.husnr.trimmed(),
        QString(),
        freeText(g.serNf),
        freeText(g.serTo),
        freeText(g.serTa),
        freeText(g.serEi),
        g.romv,
    });
}

QString nameCheckRecord(const QString &landnr, const QString &heinum, const QString &svfnb,
                        const QString &gata, const QString &husnr, const QString &aukaHusnr,
                        const QString &gotunr, const QString &lysing, const std::optional<QString> &romv)
{
    // The subdivision window fills these from grid cells the user types in, so every
    // field is taken as free text.
    QStringList fields{landnr, heinum, svfnb, gata, husnr, aukaHusnr, gotunr, lysing};
    // Without a value the record ends after eight fields; an empty string still adds a ninth, seen
    // as one more ";" at the end.
    if (romv)
        fields.append(*romv);
    for (QString &f : fields)
        FjarlaegjaSemikommur(f);
    return record(fields);
}

// An empty result means no objection to the name. A failed request other than code 100 returns a
// text as well, so a caller that tests for blank also stops when the check could not be made.
QString SannreynaHeiti(const QString &landnr, const QString &heinum, const QString &svfnb,
                       const QString &gata, const QString &husnr, const QString &aukaHusnr,
                       const QString &gotunr, const QString &lysing, const std::optional<QString> &romv)
{
    const QString faersla = nameCheckRecord(landnr, heinum, svfnb, gata, husnr, aukaHusnr, gotunr, lysing, romv);
    SkrifaLog(QStringLiteral("heitivillur = ") + faersla);
    if (SendaBeidni(PROFA_HEITI, faersla, gListaflagg) != 0) {
        // 100: the server found nothing against the name.
        const QByteArray sql = gSvarstada.Villukodi();
        if (leadingNumber(sql) == 100)
            return QString();
        return QStringLiteral("Villa kom upp við athugun á heiti (") + fromAnsi(sql) + QLatin1Char(')');
    }
    QString svar;
    bool found = false;
    QString line;
    // The first line marked "V" supplies the answer, and later ones do not replace it. The loop
    // still reads on until LesaLinu reports the end.
    while (LesaLinu(line, 256) == 0) {
        if (!found && FaSvid(line, 1) == QLatin1String("V")) {
            svar = FaSvid(line, 2);
            found = true;
        }
    }
    return svar;
}

// Returns the message of the first rule broken, or an empty string. Button 0 requires that no land
// number is allocated yet, button 1 that no name is; a button above 0 also needs a municipality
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
    // Both ends of the range pass, 0 and 99. A code within it must also have a text in the lookup,
    // so 100 stops here and an unlisted 50 at the next rule.
    const double notkun = value(g.notkun);
    if (notkun < 0 || notkun > 99)
        return QStringLiteral("Notkunarkódi ekki réttur");
    if (blank(FaNotkunartexta(g.notkun, 1)))
        return QStringLiteral("Notkunarkódi ekki til");
    if (blank(g.texti))
        return QStringLiteral("Vantar skýringartexta með landeign");
    if (blank(g.gerd))
        return QStringLiteral("Vantar gerð landeignar");
    if (g.svfnb.right(2) == QLatin1String("00"))
        return QStringLiteral("Byggðarnúmer má ekki vera 00");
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
        if (blank(code(jord ? g.eiguj2 : g.eigul2)))
            return QStringLiteral("ekki búið taka afstöðu til umráðenda landeignar");
    }
    // Last, because it sends a request: a form that breaks a local rule never reaches the server.
    // The QString() at the end is a present but empty value, so the record has nine fields.
    const QString heitivilla = SannreynaHeiti(g.landnrLykill, g.heinum, g.svfnb, g.gataTexti, g.husnr,
                                              g.aukaHusnr, QString::number(g.gataNr), g.lysing, QString());
    if (!blank(heitivilla))
        return heitivilla;
    return QString();
}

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
    // The grid takes the column before the row, the reverse of this function's own parameters. The
    // cell becomes active even when no item matches the prefix.
    grid->setActiveCell(column, row);
    const QStringList items = grid->format(column, row).items;
    for (int i = 0; i < items.size(); ++i) {
        // The first match wins, and an empty prefix matches the first item.
        if (items.at(i).startsWith(prefix)) {
            grid->setComboIndex(column, row, i);
            return;
        }
    }
}

// The record must already end in ";", since the user number follows it directly: key "5", record
// "a;b;" and user 12 give "5;a;b;12;". The result is true when the request failed and false when
// it went through.
bool SendaMedNotandanumeri(const QString &key, const QString &record, int32_t code)
{
    const QString payload = key + QLatin1Char(';') + record + QString::number(gNotandanr) + QLatin1Char(';');
    if (SendaBeidni(code, payload, 0) != 0) {
        SynaKodaskilabod(105);
        return true;
    }
    SynaKodaskilabod(106);
    return false;
}
