#include "rowsaves.h"


#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflureitir.h"
#include "useraction.h"

#include <cmath>

namespace korvall::buildingtable {

using korvall::Payload;

namespace {

// A cell's line ends become a blank each, as the cell shows them: a CR LF pair is one
// line end, a lone CR or LF another; the rest of the cleaning is the payload's.
QString linuskilIBil(QString texti)
{
    texti.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : texti)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return texti;
}

// How a record sends each of its columns, one letter a column: 'L' a key, 'T' a free
// text, 'N' a number in the form its column's field declares (toflureitir.h), refused
// by the field's name out of it. fyrsti: the column (from 0) the first letter stands for.
Payload rod(Rodir g, const QStringList &cells, QLatin1StringView tegundir, const QStringList &hausar, int fyrsti = 0)
{
    Payload p;
    for (qsizetype i = 0; i < tegundir.size(); ++i) {
        // A row shorter than its record gets blank fields, as a copied row has.
        if (i >= cells.size()) {
            p.key(QStringLiteral(" "));
        } else if (tegundir.at(i) == QLatin1Char('T')) {
            p.text(linuskilIBil(cells.at(i)));
        } else if (tegundir.at(i) == QLatin1Char('N')) {
            const korvall::RecordField *reitur = dalkreitur(g, int(fyrsti + i + 1));
            Q_ASSERT(reitur);
            p.number(cells.at(i), *reitur);
        } else {
            p.key(cells.at(i), hausar.value(fyrsti + i));
        }
    }
    return p;
}

// The kinds of the grids' columns, from the first column a record sends.
constexpr QLatin1StringView kHaed("LTNN");                 // floor, name, area, volume
constexpr QLatin1StringView kEiningarDalkar("LLTLLNNNNNNNNNNNNN"); // closure, space, usage, class, part, sizes
constexpr QLatin1StringView kMannv("TNNNNNNNNNNNNNNNN");     // the text, then sizes
// From column 2: space number, its usage, the common space, its usage, rule, share,
// horses.
constexpr QLatin1StringView kTengi("LTLTLNN");
// Number, part, space, name number, name, usage code, usage text, designation, property
// number, tax and fee classes, area, unit, volume, share.
constexpr QLatin1StringView kEignir("NNLNTNTLLLNNLNN");
// Space, area class, text, stages and their dates, ten counts, the hidden stage.
constexpr QLatin1StringView kRlys("LNTLLLLNNNNNNNNNNL");

Payload lykill(const QString &landnr, const QString &mhlnr)
{
    return Payload().key(landnr).key(mhlnr);
}

// The acting user's number ends every record.
Payload medNotanda(const QString &landnr, const QString &mhlnr, const Payload &faersla)
{
    return lykill(landnr, mhlnr).add(faersla).key(gNotandanr);
}

} // namespace

Payload haedFaersla(const QStringList &cells, const QStringList &hausar)
{
    return rod(Rodir::Haed, cells, kHaed, hausar);
}

Payload einingaFaersla(QStringList &cells, const QStringList &hausar)
{
    constexpr int eign = 4; // column 5
    if (cells.size() > eign)
        cells[eign] = FjarlaegjaTakn(cells[eign], QLatin1Char(' '));
    return rod(Rodir::Einingar, cells, kEiningarDalkar, hausar);
}

Payload mannvirkjaFaersla(const QStringList &cells, const QString &skranDags, const QStringList &hausar)
{
    // The table's date as its field shows it.
    return rod(Rodir::Mannv, cells, kMannv, hausar)
        .key(skranDags, QStringLiteral("Dags. skráningartöflu"));
}

Payload tengiFaersla(const QStringList &cells, const QString &mhlnr, const QStringList &hausar)
{
    // The hidden mark is not sent: two blank fields end the record.
    return Payload()
        .key(mhlnr)
        .add(rod(Rodir::Sumir, cells.mid(1, kTengi.size()), kTengi, hausar, 1))
        .key(QStringLiteral(" "))
        .key(QStringLiteral(" "));
}

Payload eignaFaersla(const QStringList &cells, const QString &heinum, const QStringList &hausar)
{
    return rod(Rodir::Eignir, cells.mid(0, 15), kEignir, hausar)
        .key(heinum)
        .key(cells.value(15), hausar.value(15));
}

Payload rlysFaersla(const QStringList &cells, const QStringList &hausar)
{
    return rod(Rodir::Rlys, cells, kRlys, hausar);
}

QString athLinunumer(const QString &numer, const QStringList &numerar)
{
    if (!numer.trimmed().isEmpty())
        return numer.trimmed();
    qlonglong haest = 0;
    for (const QString &n : numerar) {
        bool ok = false;
        const qlonglong v = n.trimmed().toLongLong(&ok);
        if (ok && v > haest)
            haest = v;
    }
    return QString::number(haest + 1);
}

Onothaefur onothaefurReitur(Grid g, const QStringList &cells)
{
    // The record's field d stands for column d of the row (in the shared ownership's,
    // field 1 is the part's number in place of column 1), but in the comments' record:
    // the line number, then the text.
    const auto hafnad = [](const Payload &faersla, int dalkur = 0) {
        if (!faersla.isRefused())
            return Onothaefur{};
        return Onothaefur{dalkur > 0 ? dalkur : faersla.refusedField(), faersla.refusedChar()};
    };
    switch (g) {
    case Grid::Haed:
        return hafnad(haedFaersla(cells));
    case Grid::Einingar: {
        QStringList afrit = cells;
        return hafnad(einingaFaersla(afrit));
    }
    case Grid::Ath: {
        // A line number left blank is given one as it is stored.
        const QString linunumer = athLinunumer(cells.value(AthCol::Numer - 1), {});
        const Payload faersla = athFaersla(linunumer, cells.value(AthCol::Texti - 1));
        return hafnad(faersla, faersla.refusedField() == 1 ? int(AthCol::Numer) : int(AthCol::Texti));
    }
    case Grid::Mannv:
        // The table's date is the window's, never a cell of the row.
        return hafnad(mannvirkjaFaersla(cells, QString()));
    case Grid::Sumir:
        return hafnad(tengiFaersla(cells, QString()));
    }
    return {};
}

Payload athFaersla(const QString &linunumer, const QString &texti)
{
    return Payload().number(linunumer, *dalkreitur(Rodir::Ath, AthCol::Numer)).text(linuskilIBil(texti));
}

Payload lysingarFaersla(const Byggingarlysing &l)
{
    const auto val = [](const QString &listi) { return listi.left(1); };
    const auto reitur = [](const char *stjorn) { return &lysingarreitur(QLatin1String(stjorn)); };
    struct Svid
    {
        QString gildi;
        const char *heiti = nullptr;                // a key's or a list's name
        const korvall::RecordField *tala = nullptr; // a number's field
    };
    const Svid svid[] = {
        {val(l.afst), "Afstaða"},
        {val(l.undir), "Undirstöður"},
        {val(l.botn), "Botnplata"},
        {val(l.milli), "Milliplötur"},
        {val(l.thak), "Þakvirki"},
        {val(l.efnu), "Útveggir"},
        {val(l.efnb), "Burðargrind"},
        {val(l.upph_v), "Upph.veita"},
        {val(l.upph_k), "Upph.kerfi"},
        {val(l.frav), "Fráveita"},
        {l.fjhaed, nullptr, reitur("txtIFjhaed")},
        {l.fjkjal, nullptr, reitur("txtIFjkjal")},
        {l.fjser, nullptr, reitur("txtIFjser")},
        {l.fjib, nullptr, reitur("txtIFjib")},
        {val(l.mBstig), "Matsstig"},
        {l.mBdags, "Dags. matsstigs"},
        {l.byggar, nullptr, reitur("txtPByggar")},
        {l.lyftur, nullptr, reitur("txtILyftur")},
        {QStringLiteral("xxxx")},
        {QStringLiteral("x")},
        {val(l.bstig), "Byggingarstig"},
        {l.bdags, "Dags.  byggingarstigs"},
    };
    Payload faersla;
    for (const Svid &s : svid) {
        if (!s.tala)
            faersla.key(s.gildi, s.heiti ? QString::fromUtf8(s.heiti) : QString());
        // A count as it was typed into its field ("1.200" twelve hundred); the year as
        // its mask holds it.
        else if (s.tala->form.kind() == korvall::FieldForm::Kind::Whole)
            faersla.typedNumber(s.gildi, *s.tala);
        else
            faersla.number(s.gildi, *s.tala);
    }
    return faersla;
}

int skraAth(const Payload &faersla, const QString &landnr, const QString &mhlnr)
{
    // The comment's empty fifth field comes before the user's number.
    const Payload p = lykill(landnr, mhlnr).add(faersla).key(QString()).key(gNotandanr);
    if (SendaBeidni(VISTA_ATHUGASEMD_MHL, p, 0) == 0) {
        SynaKodaskilabod(106);
        return 0;
    }
    // Held back, or refused in the result field: the wire tells the refusal by its
    // cause, never as SQL code -1 or 0.
    if (!p.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
        SynaKodaskilabod(105);
    return -1;
}

int skraEiningar(int32_t kodi, const Payload &faersla, const QString &landnr, const QString &mhlnr)
{
    const Payload p = medNotanda(landnr, mhlnr, faersla);
    const int32_t nidurstada = SendaBeidni(kodi, p, 0);
    if (nidurstada == 0)
        SynaKodaskilabod(106);
    else if (p.isRefused())
        ; // the user has been told which field
    else if (kodi == UPDMATEIN && nidurstada == 1)
        SynaSkilabod(QStringLiteral("Ekki leyfilegt að breyta heiti á undireignum!"), 48);
    else if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
        SynaKodaskilabod(105);
    return nidurstada;
}

int skraHaed(const Payload &faersla, const QString &landnr, const QString &mhlnr)
{
    if (SendaBeidni(VISTA_HAED, medNotanda(landnr, mhlnr, faersla), 0) != 0)
        return -1;
    SynaKodaskilabod(106);
    return 0;
}

int skraRlys(const Payload &faersla, const QString &landnr, const QString &mhlnr)
{
    // The space key is read from the record: a refused one is named as it stands.
    if (faersla.isRefused()) {
        korvall::tellFieldRefused(faersla);
        return -1;
    }
    // Untrimmed: a key that starts with blanks has no floor.
    const QString rymi = FaSvidOsnyrt(faersla.toString(), 1);
    const QString haed = rymi.left(2);
    const QString ein = rymi.mid(2);
    if (haed.trimmed().isEmpty() || ein.trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar rými ekki rétt"));
        return -1;
    }
    const Payload p = lykill(landnr, mhlnr).key(haed).key(ein).add(faersla).key(gNotandanr);
    if (SendaBeidni(VISTA_RYMISLYSINGU, p, 0) != 0)
        return -1;
    SynaKodaskilabod(106);
    return 0;
}

int skraTengi(const Payload &faersla, const QString &landnr, const QString &mhlnr)
{
    // "Stored with a warning" is stored: the row goes on as saved, in red.
    const korvall::WriteAnswer advorun(VISTA_SAMEIGN_SUMRA, {kVistadMedAdvorun});
    const int32_t nidurstada = SendaBeidni(VISTA_SAMEIGN_SUMRA, medNotanda(landnr, mhlnr, faersla).key(1), 0);
    if (nidurstada != 0 && nidurstada != kVistadMedAdvorun)
        return -1;
    SynaKodaskilabod(106);
    return nidurstada;
}

double talaP(const QString &texti)
{
    QString t = texti.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // The user's decimal comma counts as well.
    if (!ok && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace korvall::buildingtable
