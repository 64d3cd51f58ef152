#include "skraningarbok.h"

#include "bokardalkar.h"
#include "cellformat.h"
#include "linksetup.h"
#include "msgbox.h"
#include "paths.h"
#include "profile.h"
#include "skraningarlestur.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "usersettings.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>

namespace korvall::buildingtable {

namespace {

const QString kAlmennt = QStringLiteral("Almennt");
const QString kDovazu = QStringLiteral("dovazu.ini");

// Column E of the cover.
constexpr int kForsiduDalkur = 5;
// The floors sheet has room for grid rows down to this row.
constexpr int kSidastaHaedarrod = 15;
// Rows of the floors grid written whether named or not.
constexpr int kHaedirAlltaf = 9;

Bokarholf holf(const QString &blad, int rod, int dalkur)
{
    Bokarholf h;
    h.blad = blad;
    h.rod = rod;
    h.dalkur = dalkur;
    return h;
}

Bokarholf textaholf(const QString &blad, int rod, int dalkur, const QString &t)
{
    Bokarholf h = holf(blad, rod, dalkur);
    if (!t.isEmpty()) {
        h.tegund = Bokarholf::Tegund::Texti;
        h.texti = t;
    }
    return h;
}

Bokarholf talnaholf(const QString &blad, int rod, int dalkur, double t)
{
    Bokarholf h = holf(blad, rod, dalkur);
    h.tegund = Bokarholf::Tegund::Tala;
    h.tala = t;
    return h;
}

bool taludalkur(const SpreadGrid &grid, int dalkur, int rod)
{
    const CellKind k = grid.format(dalkur, rod).kind;
    return k == CellKind::Number || k == CellKind::Integer;
}

// The number a cell of a number column holds, with either decimal sign.
std::optional<double> talaIHolfi(const SpreadGrid &grid, int dalkur, int rod)
{
    if (!taludalkur(grid, dalkur, rod))
        return std::nullopt;
    bool ok = false;
    const QString t = korvall::cell::canonicalNumber(grid.format(dalkur, rod), grid.value(dalkur, rod), &ok);
    if (!ok || t.isEmpty())
        return std::nullopt;
    return t.toDouble();
}

// The share's own look in the workbook: the fraction shown in per cent.
const QString kHlutarsnid = QStringLiteral("0.00%");

// A cell in its column's kind: a number or a share by the grid's value (a share, kept
// in per cent, as its fraction), a key or a text as the grid shows it, trimmed (a key
// keeps its leading zeros); an empty cell empties the sheet's. A number column's cell
// that holds no number goes as the text it holds, for the import to name.
Bokarholf gildi(const SpreadGrid &grid, int dalkur, int rod, const QString &blad, int bladrod)
{
    const Bokardalkur *k = bokardalkur(blad, bladrod, dalkur);
    const bool tala = k ? k->tegund == Bokardalkur::Tegund::Tala || k->tegund == Bokardalkur::Tegund::Hlutur
                        : taludalkur(grid, dalkur, rod);
    if (!tala)
        return textaholf(blad, bladrod, dalkur, grid.text(dalkur, rod).trimmed());
    if (const std::optional<double> t = talaIHolfi(grid, dalkur, rod)) {
        if (k && k->tegund == Bokardalkur::Tegund::Hlutur) {
            Bokarholf h = talnaholf(blad, bladrod, dalkur, *t / 100);
            h.snid = kHlutarsnid;
            return h;
        }
        return talnaholf(blad, bladrod, dalkur, *t);
    }
    const QString t = taludalkur(grid, dalkur, rod) ? grid.value(dalkur, rod) : grid.text(dalkur, rod);
    return textaholf(blad, bladrod, dalkur, t.trimmed());
}

QString thekkt(const QString &v)
{
    const QString t = v.trimmed();
    return korvall::iniValueKnown(t) ? t : QString();
}

QString dovazu()
{
    return korvall::findFileNoCase(FaWindowsMoppu(), kDovazu);
}

} // namespace

QStringList bladSkraningarbokar()
{
    return {kBladForsida, kBladMatshluti, kBladHaedir, kBladSameign, kBladAthugasemdir, kBladEiningar};
}

QList<Bokarholf> forsidufaerslur(const Forsida &f)
{
    QList<Bokarholf> out;
    out << textaholf(kBladForsida, 6, kForsiduDalkur, f.heiti) << textaholf(kBladForsida, 8, kForsiduDalkur, f.birtLandnr)
        << textaholf(kBladForsida, 9, kForsiduDalkur, f.mhlnr)
        << textaholf(kBladForsida, 11, kForsiduDalkur, QStringLiteral("Landsskrá fasteigna"));
    if (!f.kennitala.isEmpty())
        out << textaholf(kBladForsida, 12, kForsiduDalkur, f.kennitala);
    if (f.dags.isValid()) {
        Bokarholf d = holf(kBladForsida, 13, kForsiduDalkur);
        d.tegund = Bokarholf::Tegund::Dags;
        d.dags = f.dags;
        out << d;
    } else {
        out << textaholf(kBladForsida, 13, kForsiduDalkur, f.dagsTexti.trimmed());
    }
    return out;
}

QList<Bokarholf> matshlutafaerslur(const SpreadGrid &sprMannv)
{
    QList<Bokarholf> out;
    if (sprMannv.maxRows() < 1)
        return out;
    for (int d = 2; d <= 7 && d <= sprMannv.maxCols(); ++d)
        out << gildi(sprMannv, d, 1, kBladMatshluti, kFyrstaRod);
    return out;
}

QList<Bokarholf> haedafaerslur(SpreadGrid &sprHaed, bool allarRadir)
{
    QList<Bokarholf> out;
    const int rodir = sprHaed.maxRows();
    const int dalkar = sprHaed.maxCols();
    for (int r = 1; r <= rodir; ++r) {
        if (!allarRadir && r > kHaedirAlltaf && sprHaed.text(HaedCol::Heiti, r).isEmpty())
            break;
        // The part's total row shows no zeros: the sheet computes them itself.
        if (!allarRadir && sprHaed.text(HaedCol::Heiti, r).trimmed() == QLatin1String("Matshluti")) {
            for (int d = HaedCol::Flotur; d <= dalkar; ++d) {
                const std::optional<double> t = talaIHolfi(sprHaed, d, r);
                if (t && *t == 0)
                    sprHaed.setValue(d, r, QString());
            }
        }
        for (int d = 1; d <= dalkar; ++d)
            out << gildi(sprHaed, d, r, kBladHaedir, r + kFyrstaRod - 1);
    }
    // A short grid leaves no rows of an earlier table on the sheet (the heads above
    // row 8 are never touched).
    if (rodir <= 7) {
        for (int r = std::max(rodir + kFyrstaRod - 1, kFyrstaRod); r <= kSidastaHaedarrod; ++r)
            for (int d = 1; d <= dalkar; ++d)
                out << holf(kBladHaedir, r, d);
    }
    return out;
}

QList<Bokarholf> sameignarfaerslur(const SpreadGrid &sprSumir)
{
    QList<Bokarholf> out;
    for (int r = 1; r <= sprSumir.maxRows() && !sprSumir.text(SumCol::Rymisnr, r).isEmpty(); ++r) {
        const int rod = r + kFyrstaRod - 1;
        for (int d = SumCol::Rymisnr; d <= sprSumir.maxCols(); ++d)
            out << gildi(sprSumir, d, r, kBladSameign, rod);
    }
    return out;
}

QList<Bokarholf> athugasemdafaerslur(const SpreadGrid &sprAth)
{
    QList<Bokarholf> out;
    for (int r = 1; r <= sprAth.maxRows() && !sprAth.text(AthCol::Texti, r).isEmpty(); ++r) {
        // The line number goes with its text, under "Númer": read back, each comment
        // is stored on its own line, never again on the next free one.
        out << gildi(sprAth, AthCol::Texti, r, kBladAthugasemdir, r + kFyrstaRod - 1)
            << gildi(sprAth, AthCol::Numer, r, kBladAthugasemdir, r + kFyrstaRod - 1);
    }
    return out;
}

QList<Bokarholf> einingafaerslur(const SpreadGrid &sprEiningar, const std::function<void(int rod)> &eftirRod)
{
    QList<Bokarholf> out;
    for (int r = 1; r <= sprEiningar.maxRows() && !sprEiningar.text(EinCol::Lokun, r).isEmpty(); ++r) {
        for (int d = 1; d <= sprEiningar.maxCols(); ++d)
            out << gildi(sprEiningar, d, r, kBladEiningar, r + kFyrstaRod - 1);
        if (eftirRod)
            eftirRod(r);
    }
    return out;
}

QString snidmatsslod(bool hesthus)
{
    if (hesthus)
        return thekkt(LesaIni(kDovazu, kAlmennt, QStringLiteral("ExcelTemp2")));
    QString slod = thekkt(korvall::userSetting(kAlmennt, QStringLiteral("ExcelTemp")));
    if (slod.isEmpty())
        slod = thekkt(LesaIni(kDovazu, kAlmennt, QStringLiteral("ExcelTemp")));
    return slod;
}

void geymaSnidmat(const QString &slod, bool hesthus)
{
    if (hesthus) {
        geymaSnidmatIDovazu(QStringLiteral("ExcelTemp2"), slod);
        return;
    }
    // The user's own store is read first: a choice it did not keep leaves the template
    // kept before in its place, whatever dovazu.ini now holds.
    const QString lykill = QStringLiteral("ExcelTemp");
    QString astaeda;
    if (!korvall::saveUserSetting(kAlmennt, lykill, slod, &astaeda))
        SynaSkilabod(korvall::userSettingNotKept(QStringLiteral("Skráningartaflan %1").arg(slod), kAlmennt, lykill,
                                                 astaeda)
                         + QStringLiteral(" Hún er notuð í þetta sinn."),
                     48);
    geymaSnidmatIDovazu(lykill, slod);
}

void geymaSnidmatIDovazu(const QString &lykill, const QString &slod)
{
    const QString skra = dovazu();
    QString astaeda;
    // The file's reader takes a value no longer than this; a longer path would be read
    // back cut, name no file, and have the template asked for at every export.
    if (slod.size() > korvall::kIniValueMax)
        astaeda = QStringLiteral("slóðin er %1 stafir en stillingin er lesin í mesta lagi %2 stafir")
                      .arg(slod.size())
                      .arg(korvall::kIniValueMax);
    else if (korvall::writeProfileString(skra, kAlmennt, lykill, slod, &astaeda))
        return;
    // Told where it was chosen; the template itself is fine and is written from now.
    SynaSkilabod(QStringLiteral("Skráningartaflan %1 var ekki geymd í %2 ([%3] %4): %5. Hún er notuð í þetta sinn.")
                     .arg(slod, skra, kAlmennt, lykill, astaeda),
                 48);
}

QString kennitalaSkrasetjara()
{
    return thekkt(LesaIni(kDovazu, kAlmennt, QStringLiteral("Kennitala")));
}

bool gamaltSnid(const QString &slod)
{
    return QFileInfo(slod).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
}

bool medFjolvum(const QString &slod)
{
    return QFileInfo(slod).suffix().compare(QLatin1String("xlsm"), Qt::CaseInsensitive) == 0;
}

QString tillagaAdNafni(const QString &heiti, const QString &endir)
{
    QString nafn = heiti.left(4);
    // A name is no path.
    nafn.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return nafn + endir;
}

QList<Bokarholf> vantarISnidmat(const korvall::XlsxReader &snid, QString *villa)
{
    QList<Bokarholf> out;
    const auto synir = [](const korvall::XlsxCell *c) {
        return c && (c->hasFormula() || !c->text.trimmed().isEmpty());
    };
    const auto texti = [](const korvall::XlsxCell &c) { return c.kind == korvall::XlsxCell::Kind::Text; };
    // Each data sheet's headings, over the columns its grid takes.
    for (const Bladsnid &b : bladsnid()) {
        const std::optional<korvall::XlsxSheet> s = snid.sheet(b.blad);
        if (!s)
            continue;
        // A heading of any of its columns, over whichever: the template's own headings.
        const auto fyrirsogn = [&](const korvall::XlsxCell &c) {
            if (c.row > kFyrirsagnaleit || c.column > b.dalkar || !texti(c))
                return false;
            for (int d = 1; d <= b.dalkar; ++d)
                if (erFyrirsogn(bokardalkur(b.blad, c.row, d), c.text))
                    return true;
            return false;
        };
        // The cells merged over others: a heading's cell covered by a caption is the
        // caption's.
        QList<std::array<int, 4>> svid;
        for (const QString &m : s->mergedRanges()) {
            std::array<int, 4> a{};
            if (korvall::XlsxReader::parseCellReference(m.section(QLatin1Char(':'), 0, 0), &a[0], &a[1])
                && korvall::XlsxReader::parseCellReference(m.section(QLatin1Char(':'), 1, 1), &a[2], &a[3]))
                svid << a;
        }
        const auto hulinn = [&](int r, int d) {
            return std::any_of(svid.cbegin(), svid.cend(), [&](const std::array<int, 4> &a) {
                return r >= a[0] && r <= a[2] && d >= a[1] && d <= a[3] && !(r == a[0] && d == a[1]);
            });
        };
        // The row the template heads its columns in: the first holding a heading; the
        // layout's row where it holds none.
        int rod = 0;
        for (const korvall::XlsxCell &c : s->cells())
            if (fyrirsogn(c) && (rod == 0 || c.row < rod))
                rod = c.row;
        const bool aFyrirsagnir = rod > 0;
        // Without headings they go in row 6, over the template's empty row 7, unless row
        // 7 holds something (the sheet's title there): then in row 7, beside it, never
        // above it, where the import would read the title as a row below the headings.
        if (!aFyrirsagnir) {
            rod = kFyrstaRod - 2;
            for (int d = 1; d <= s->lastColumn() && rod == kFyrstaRod - 2; ++d)
                if (synir(s->cell(kFyrstaRod - 1, d)))
                    rod = kFyrstaRod - 1;
        }
        // Every column its grid takes gets its heading where the template leaves the
        // cell empty: what the user sees over a column is what the import reads there
        // (the comments' number too). A heading of it on the template's rows of headings
        // (two rows under a group caption) is the template's own.
        int skrifadar = 0;
        QString fyrstaTekna;
        for (int d = 1; d <= b.dalkar; ++d) {
            const Bokardalkur *k = bokardalkur(b.blad, 0, d);
            bool hefur = false;
            for (int r = rod; r <= rod + 2 && !hefur; ++r)
                if (const korvall::XlsxCell *c = s->cell(r, d); c && texti(*c) && erFyrirsogn(k, c->text))
                    hefur = true;
            if (hefur)
                continue;
            if (!synir(s->cell(rod, d)) && !hulinn(rod, d)) {
                out << textaholf(b.blad, rod, d, k->heiti);
                ++skrifadar;
            } else if (fyrstaTekna.isEmpty() && synir(s->cell(rod, d))) {
                fyrstaTekna = QStringLiteral("„%1“ í reitnum „%2!%3%4“, þar sem fyrirsögnin „%5“ á að standa")
                                  .arg(s->cell(rod, d)->text, b.blad, korvall::XlsxReader::columnName(d))
                                  .arg(rod)
                                  .arg(k->heiti);
            }
        }
        // A sheet the import would find no headings on is not read back.
        if (!aFyrirsagnir && skrifadar == 0 && villa && villa->isEmpty())
            *villa = fyrstaTekna.isEmpty() ? QStringLiteral("engin fyrirsögn á blaðinu „%1“").arg(b.blad) : fyrstaTekna;
    }
    const std::optional<korvall::XlsxSheet> f = snid.sheet(kBladForsida);
    if (!f)
        return out;
    const auto merkt = [&](const Bokardalkur *k) {
        return std::any_of(f->cells().cbegin(), f->cells().cend(),
                           [&](const korvall::XlsxCell &c) { return texti(c) && erFyrirsogn(k, c.text); });
    };
    // The labels of the cover's values the export writes, beside them.
    for (const int rod : {6, 8, 9, 11, 12, 13}) {
        const Bokardalkur *k = bokardalkur(kBladForsida, rod, kForsiduDalkur);
        if (k && !merkt(k) && !synir(f->cell(rod, kForsiduDalkur - 1)))
            out << textaholf(kBladForsida, rod, kForsiduDalkur - 1, k->heiti);
    }
    // A template that keeps no computation state of its own has nothing of its own to
    // compute: what the export writes it has computed.
    const Bokardalkur *stada = bokardalkur(kBladForsida, 12, 2);
    const bool stadaTil = merkt(stada) || synir(f->cell(stada->rod, stada->dalkur))
        || std::any_of(f->cells().cbegin(), f->cells().cend(), [&](const korvall::XlsxCell &c) {
               return texti(c) && c.text.trimmed().startsWith(QStringLiteral("Reikn"), Qt::CaseInsensitive);
           });
    if (!stadaTil)
        out << textaholf(kBladForsida, stada->rod, stada->dalkur, QStringLiteral("Reikningi lokið"));
    return out;
}

QString afritaSnidmat(const QString &snid, korvall::WorkbookWriter &bok)
{
    korvall::XlsxReader lesari;
    if (!lesari.open(snid))
        return QStringLiteral("Skráningartaflan %1 verður ekki lesin: %2").arg(snid, lesari.errorString());
    for (const QString &blad : bladSkraningarbokar()) {
        if (!lesari.hasSheet(blad))
            return QStringLiteral("Blaðið \"%1\" vantar í skráningartöfluna %2").arg(blad, snid);
    }
    if (!bok.copyWorkbook(lesari, medFjolvum(snid)))
        return QStringLiteral("Skráningartaflan %1 verður ekki lesin: %2").arg(snid, bok.errorString());
    QString villa;
    const QList<Bokarholf> vantar = vantarISnidmat(lesari, &villa);
    if (!villa.isEmpty())
        return QStringLiteral("Í skráningartöflunni %1 er %2, og engin fyrirsögn blaðsins finnst: skráningin yrði ekki "
                              "lesin aftur inn. Ekkert var skrifað.")
            .arg(snid, villa);
    skrifaHolf(bok, vantar);
    return QString();
}

void skrifaHolf(korvall::WorkbookWriter &bok, const QList<Bokarholf> &holf)
{
    for (const Bokarholf &h : holf) {
        const int blad = bok.sheetIndex(h.blad);
        switch (h.tegund) {
        case Bokarholf::Tegund::Tomt:
            bok.clear(blad, h.rod, h.dalkur);
            break;
        case Bokarholf::Tegund::Texti:
            bok.setText(blad, h.rod, h.dalkur, h.texti);
            break;
        case Bokarholf::Tegund::Tala:
            bok.setNumber(blad, h.rod, h.dalkur, h.tala, h.snid);
            break;
        case Bokarholf::Tegund::Dags:
            bok.setDate(blad, h.rod, h.dalkur, h.dags);
            break;
        }
    }
}

namespace {

// A written cell as its value shows in a message.
QString skrifadGildi(const Bokarholf &h)
{
    switch (h.tegund) {
    case Bokarholf::Tegund::Texti:
        return h.texti;
    case Bokarholf::Tegund::Tala:
        return QString::number(h.snid == kHlutarsnid ? h.tala * 100 : h.tala, 'g', 15).replace(QLatin1Char('.'),
                                                                                             QLatin1Char(','));
    case Bokarholf::Tegund::Dags:
        return h.dags.toString(QStringLiteral("dd.MM.yyyy"));
    case Bokarholf::Tegund::Tomt:
        break;
    }
    return QString();
}

// The field the import reads is the value written: a number by its value (a share as the
// per cent its fraction shows), a text or a key as written; an empty cell as nothing.
bool samaGildi(const Bokarholf &h, const QString &lesid)
{
    if (h.tegund != Bokarholf::Tegund::Tala)
        return lesid == skrifadGildi(h);
    bool ok = false;
    const double v = QString(lesid).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const double vaent = h.snid == kHlutarsnid ? h.tala * 100 : h.tala;
    return ok && std::fabs(v - vaent) <= 1e-9 * std::max(1.0, std::fabs(vaent));
}

// The words a cover value is named by where its cell is told.
QString forsiduord(Forsidugildi g)
{
    switch (g) {
    case Forsidugildi::Landnumer: return QStringLiteral("landeignanúmerið");
    case Forsidugildi::Matshluti: return QStringLiteral("matshlutinn");
    case Forsidugildi::Dagsetning: return QStringLiteral("dagsetning töflunnar");
    case Forsidugildi::Utgafa:
    case Forsidugildi::Reikningur: break;
    }
    return QString();
}

} // namespace

QString lesinAftur(korvall::WorkbookWriter &bok, const QList<Bokarholf> &holf)
{
    // A workbook that cannot be saved is told so where it is saved, as ever.
    QTemporaryDir mappa;
    const QString slod = mappa.filePath(QStringLiteral("lesin.xlsx"));
    if (!mappa.isValid() || !bok.save(slod))
        return QString();
    Skraningarbok lesin;
    if (lesin.lesa(slod, QLatin1Char(',')) != Skraningarbok::Lestur::Lesin)
        return QStringLiteral("Skráningin varð ekki lesin aftur.");
    // The cells written, by sheet and row.
    QHash<QString, QMap<int, QMap<int, Bokarholf>>> skrifad;
    for (const Bokarholf &h : holf)
        skrifad[h.blad][h.rod][h.dalkur] = h;

    // The cover: each value the export writes is read where the import finds it, by its
    // label or its place.
    const struct
    {
        Forsidugildi g;
        int rod;
    } forsidan[] = {{Forsidugildi::Landnumer, 8}, {Forsidugildi::Matshluti, 9}, {Forsidugildi::Dagsetning, 13}};
    for (const auto &f : forsidan) {
        const Bokarholf h = skrifad.value(kBladForsida).value(f.rod).value(kForsiduDalkur);
        const Skraningarbok::Reitur r = lesin.forsidureitur(f.g);
        if (skrifadGildi(h).isEmpty() || (r.r == f.rod && r.dalkur == kForsiduDalkur))
            continue;
        return QStringLiteral("Reitur „%1“ við merkið „%2“ yrði lesinn sem %3, en það er skrifað í reitinn „%4“.")
            .arg(lesin.reitur(kForsida, r.r, r.dalkur), bokardalkur(kBladForsida, f.rod, kForsiduDalkur)->heiti,
                 forsiduord(f.g), lesin.reitur(kForsida, f.rod, kForsiduDalkur));
    }

    // The data sheets, as the import reads them; the units of version 4 are computed on
    // "Samantekt" by the spreadsheet program from what is written on "Einingar".
    const bool samantekt = utgafaSkjals(lesin.forsida(Forsidugildi::Utgafa)) == 4;
    for (const QString &sida : {kEiningar, kSameignSumra, kHaedir, kAthugasemdir, kMatshluti}) {
        if (sida == kEiningar && samantekt)
            continue;
        const Bladsnid &snid = *bladsnid(sida);
        QString annars;
        if (lesin.fyrirsagnir(sida, &annars) == 0)
            return QStringLiteral("Fyrirsagnir blaðsins „%1“ finnast ekki í %2 efstu línum þess.")
                .arg(sida)
                .arg(kFyrirsagnaleit);
        if (!annars.isEmpty())
            return annars;
        if (sida == kAthugasemdir)
            if (const QString h = lesin.utanAthugasemda(); !h.isEmpty())
                return h;
        QList<int> radir;
        Ulesid ulesid;
        const Linulestur linulestur = lesin.linulestur(sida);
        const QList<QStringList> linur = sida == kEiningar ? lesaEiningar(linulestur, &radir, &ulesid)
                                                            : lesaSidu(linulestur, snid, &radir, &ulesid);
        const Bokardalkur *lokun = bokardalkur(kEiningar, 0, 1);
        const QString lokunTekur = QStringLiteral("gildi af listanum %1").arg(lokun->listi.join(QStringLiteral(", ")));
        if (const QString h = lesin.ulesin(sida, ulesid, lokunTekur); !h.isEmpty())
            return h;
        if (const QString h = lesin.reiknadirLyklar(sida); !h.isEmpty())
            return h;
        if (const QString h = lesin.tvitekinnLykill(sida, linur, radir); !h.isEmpty())
            return h;
        for (qsizetype i = 0; i < radir.size(); ++i)
            if (const QString h = lesin.hafnadur(sida, radir.at(i), 1, int(linur.at(i).size())); !h.isEmpty())
                return h;
        // The records written: the rows holding a value; of the structures, only a row
        // of sizes other than zero, as the import stores no structures of zeros.
        const QMap<int, QMap<int, Bokarholf>> blad = skrifad.value(sida);
        QList<int> skrifadar;
        for (const auto &[rod, dalkar] : blad.asKeyValueRange()) {
            const bool gildi = std::any_of(dalkar.cbegin(), dalkar.cend(), [&](const Bokarholf &h) {
                if (snid.linur == Bladsnid::Linur::Ein)
                    return h.tegund == Bokarholf::Tegund::Tala && h.tala != 0;
                return h.tegund == Bokarholf::Tegund::Tala
                    || (h.tegund == Bokarholf::Tegund::Texti && !h.texti.trimmed().isEmpty());
            });
            if (gildi)
                skrifadar << rod;
        }
        for (qsizetype i = 0; i < radir.size(); ++i) {
            const int r = radir.at(i);
            if (!skrifadar.contains(r)) {
                const int d = lesin.gogn(sida, r).dalkur;
                return QStringLiteral("Reitur „%1“ inniheldur „%2“, sem yrði lesið inn sem lína blaðsins, en skráin "
                                      "geymir hana ekki.")
                    .arg(lesin.reitur(sida, r, std::max(d, 1)), lesin.synt(sida, r, std::max(d, 1)));
            }
            for (const Bokarholf &h : blad.value(r)) {
                if (h.dalkur > snid.dalkar)
                    continue;
                const int d = lesin.dalkurReits(sida, r, h.dalkur);
                const QString lesid = linur.at(i).value(h.dalkur - 1);
                if (!samaGildi(h, lesid))
                    return QStringLiteral("Reitur „%1“ yrði lesinn inn sem „%2“, en skráin geymir þar „%3“.")
                        .arg(lesin.reitur(sida, r, d), lesid, skrifadGildi(h));
            }
        }
        for (const int r : skrifadar)
            if (!radir.contains(r)) {
                const int d = blad.value(r).firstKey();
                return QStringLiteral("Línan sem skráin geymir í reitnum „%1“ yrði ekki lesin inn.")
                    .arg(lesin.reitur(sida, r, d));
            }
    }
    return QString();
}

} // namespace korvall::buildingtable
