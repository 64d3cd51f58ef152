#include "skraningarlestur.h"

#include "formulaevaluator.h"
#include "textutils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvall::buildingtable {

namespace {

constexpr int kEiningadalkar = 18;
constexpr int kAuttEiningar = 8;

// A row's text without the line end it was delivered with, split at the tabs.
QStringList svid(QString texti)
{
    if (texti.endsWith(QLatin1String("\r\n")))
        texti.chop(2);
    return texti.split(QLatin1Char('\t'));
}

bool byrjarA(const QString &slod, const QByteArray &merki)
{
    QFile f(slod);
    return f.open(QIODevice::ReadOnly) && f.read(merki.size()) == merki;
}

bool erZipPakki(const QString &slod)
{
    return byrjarA(slod, QByteArrayLiteral("PK\x03\x04"));
}

// A number in full (up to the 15 digits a workbook keeps), without exponent or
// grouping, with the decimal sign given.
QString talaIFullu(double tala, QChar komma)
{
    if (tala == 0)
        return QStringLiteral("0");
    QString t = QString::number(tala, 'g', 15);
    if (t.contains(QLatin1Char('e'))) {
        t = QString::number(tala, 'f', 15);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), komma);
}

// The digits a format made only of zeros ("00", "0000") pads a whole number to; 0
// for any other format.
int nulluthofn(const QString &snid)
{
    static const QRegularExpression nullur(QStringLiteral("^0{2,}$"));
    const QString fremst = snid.section(QLatin1Char(';'), 0, 0);
    return nullur.match(fremst).hasMatch() ? int(fremst.size()) : 0;
}

// A date format shows a day or a year; one that shows neither shows a time of day
// or a length of time.
bool synirDag(const QString &snid)
{
    static const QRegularExpression utanVid(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\."));
    const QString fremst = QString(snid.section(QLatin1Char(';'), 0, 0)).remove(utanVid).toLower();
    return fremst.contains(QLatin1Char('d')) || fremst.contains(QLatin1Char('y'));
}

quint64 reitslykill(int r, int dalkur)
{
    return quint64(quint32(r)) << 32 | quint32(dalkur);
}

// The column a cell is read by: on the comments' sheet a text beyond the line number's
// column is read as the comment's text, but only a text typed is: a number or a
// formula's result there is a value the user computed beside the comment (its length,
// say), read by no column. The line number's column is the number's alone: a text or a
// formula there is refused by its cell, never glued onto the comment. Else the cell's
// own column, or none beside the columns listed.
const Bokardalkur *lesinnDalkur(const QString &sida, const korvall::XlsxCell *c, int r, int dalkur)
{
    const Bladsnid *snid = bladsnid(sida);
    if (snid && snid->allirDalkar && dalkur > snid->dalkar) {
        const bool texti = c && c->kind == korvall::XlsxCell::Kind::Text;
        return !c || (texti && !c->hasFormula()) ? bokardalkur(sida, r, 1) : nullptr;
    }
    return bokardalkur(sida, r, dalkur);
}

// A day or a time of day: a number under a date's or a time's format.
bool erDags(const korvall::XlsxCell *c)
{
    return c && c->kind == korvall::XlsxCell::Kind::Number && c->isDate;
}

// The cell shows something: a value, or a formula.
bool synir(const korvall::XlsxCell *c)
{
    return c && (c->hasFormula() || !c->text.trimmed().isEmpty());
}

// A sheet's merged range, by its first and last rows and columns.
struct Svid
{
    int r1 = 0, d1 = 0, r2 = 0, d2 = 0;
};

QList<Svid> svidSidu(const korvall::XlsxSheet &sida)
{
    QList<Svid> svid;
    for (const QString &m : sida.mergedRanges()) {
        Svid s;
        if (korvall::XlsxReader::parseCellReference(m.section(QLatin1Char(':'), 0, 0), &s.r1, &s.d1)
            && korvall::XlsxReader::parseCellReference(m.section(QLatin1Char(':'), 1, 1), &s.r2, &s.d2))
            svid << s;
    }
    return svid;
}

// The workbook's cells as its formulas read them, sheets numbered in the workbook's
// order; the formula cells given to the evaluator are those of formulur.
class BokarInntak : public korvall::FormulaInputs
{
public:
    explicit BokarInntak(const QList<const korvall::XlsxSheet *> &sidur) : m_sidur(sidur) {}
    korvall::FormulaInput at(int sheet, int row, int column) const override
    {
        const korvall::XlsxCell *c = sheet >= 0 && sheet < m_sidur.size() ? m_sidur.at(sheet)->cell(row, column) : nullptr;
        return c ? inntak(*c) : korvall::FormulaInput{};
    }
    void visit(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
               const std::function<void(int, int, const korvall::FormulaInput &)> &cell) const override
    {
        if (sheet < 0 || sheet >= m_sidur.size())
            return;
        for (const korvall::XlsxCell &c : m_sidur.at(sheet)->cells())
            if (c.row >= firstRow && c.row <= lastRow && c.column >= firstColumn && c.column <= lastColumn)
                cell(c.row, c.column, inntak(c));
    }

private:
    static korvall::FormulaInput inntak(const korvall::XlsxCell &c)
    {
        using K = korvall::FormulaInput::Kind;
        if (c.hasFormula())
            return {c.isArrayFormula ? K::Unknown : K::Formula};
        switch (c.kind) {
        case korvall::XlsxCell::Kind::Number:
            return {K::Number, c.number};
        case korvall::XlsxCell::Kind::Text:
            return {K::Text};
        case korvall::XlsxCell::Kind::Boolean:
            return {K::Boolean, c.number};
        case korvall::XlsxCell::Kind::Error:
            return {K::Unknown};
        case korvall::XlsxCell::Kind::Empty:
            break;
        }
        return {};
    }
    QList<const korvall::XlsxSheet *> m_sidur;
};

} // namespace

QString gildiReits(const korvall::XlsxCell &reitur, bool dagar1904, QChar komma)
{
    if (reitur.kind != korvall::XlsxCell::Kind::Number)
        return reitur.text;
    const double tala = reitur.number;
    if (reitur.isDate) {
        // A time of day alone has no date to give.
        const QDateTime t = korvall::XlsxReader::toDateTime(tala, dagar1904);
        if (tala >= 1 && t.isValid() && synirDag(reitur.numberFormat))
            return t.date().toString(QStringLiteral("dd.MM.yyyy"));
        return reitur.text;
    }
    if (korvall::XlsxReader::isPercentFormat(reitur.numberFormat))
        return talaIFullu(tala * 100, komma);
    if (const int n = nulluthofn(reitur.numberFormat); n > 0 && tala >= 0 && tala == std::floor(tala)
        && tala < 1e15)
        return QStringLiteral("%1").arg(qlonglong(tala), n, 10, QLatin1Char('0'));
    return talaIFullu(tala, komma);
}

Reitsgildi lesaReit(const korvall::XlsxCell *reitur, const Bokardalkur &dalkur, bool dagar1904, QChar komma)
{
    using T = Bokardalkur::Tegund;
    using K = korvall::XlsxCell::Kind;
    if (!reitur || reitur->kind == K::Empty)
        return {};
    // An error result or a boolean is no value of any column.
    if (reitur->kind == K::Error || reitur->kind == K::Boolean)
        return {QString(), true, reitur->text};
    const bool tala = reitur->kind == K::Number;
    const double v = reitur->number;
    // A day or a time of day is no size, share or key, as the grid refuses a date typed
    // (an is-IS "5.3" typed for 5,3 becomes one); its serial would go for it.
    if (tala && reitur->isDate && dalkur.tegund != T::Dags && dalkur.tegund != T::Texti)
        return {QString(), true, reitur->text};
    switch (dalkur.tegund) {
    case T::Tala:
    case T::Hlutur:
        if (!tala)
            return reitur->text.trimmed().isEmpty() ? Reitsgildi{} : Reitsgildi{QString(), true, reitur->text};
        if (dalkur.tegund == T::Hlutur && korvall::XlsxReader::isPercentFormat(reitur->numberFormat))
            return {talaIFullu(v * 100, komma), false, {}};
        return {talaIFullu(v, komma), false, {}};
    case T::Lykill: {
        QString t = reitur->text;
        // Blanks alone are an empty cell, as in a number column: a key not typed.
        if (!tala && t.trimmed().isEmpty())
            return {};
        if (tala) {
            if (v != std::floor(v) || std::fabs(v) >= 1e15)
                return {QString(), true, reitur->text};
            // A negative number is its sign and digits, as typed into the grid (-1 for a
            // floor below ground); its sign keeps its place among the key's digits.
            t = v < 0 ? QLatin1Char('-')
                    + QStringLiteral("%1").arg(qlonglong(-v), std::max(dalkur.nullur - 1, 0), 10, QLatin1Char('0'))
                      : QStringLiteral("%1").arg(qlonglong(v), dalkur.nullur, 10, QLatin1Char('0'));
        }
        // A key is sent as it is read: a blank or a control character in it (a leading
        // or trailing blank, a no-break blank, a line feed) is refused, never trimmed or
        // cut after the check.
        for (const QChar ch : t)
            if (ch.isSpace() && (ch != u' ' || t.front() == u' ' || t.back() == u' '))
                return {QString(), true, reitur->text};
        for (const QChar ch : t)
            if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F))
                return {QString(), true, reitur->text};
        if (dalkur.breidd > 0 && t.size() > dalkur.breidd)
            return {QString(), true, reitur->text};
        return {t, false, {}};
    }
    case T::Dags:
        if (tala) {
            // A day before the first (0, or a formula pointing at an empty cell) is no date.
            if (v >= 1)
                if (const QDateTime t = korvall::XlsxReader::toDateTime(v, dagar1904); t.isValid())
                    return {t.date().toString(QStringLiteral("dd.MM.yyyy")), false, {}};
            // Named by the number it holds: the date its format shows for it (1 January
            // 1904 for 0 in that system) would read as a date refused for being one.
            return {QString(), true, talaIFullu(v, komma)};
        }
        return {reitur->text, false, {}};
    case T::Texti:
        break;
    }
    return {gildiReits(*reitur, dagar1904, komma), false, {}};
}

bool erGamaltXls(const QString &slod)
{
    QFile f(slod);
    if (!f.open(QIODevice::ReadOnly))
        return QFileInfo(slod).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    return f.read(8) == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

bool erOds(const QString &slod)
{
    QFile f(slod);
    if (!f.open(QIODevice::ReadOnly))
        return QFileInfo(slod).suffix().compare(QLatin1String("ods"), Qt::CaseInsensitive) == 0;
    // The package's first part, stored as it is, names what the package holds.
    const QByteArray upphaf = f.read(30 + 8 + 46);
    return upphaf.startsWith("PK\x03\x04")
        && upphaf.mid(30).startsWith("mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
}

Skraningarbok::Lestur Skraningarbok::lesa(const QString &slod, QChar tugabrotskommu)
{
    m_sidur.clear();
    m_fyrirsagnir.clear();
    m_forsida.clear();
    m_utgafur.clear();
    m_vidMerki.clear();
    m_ovissar.clear();
    m_skemmdSida.clear();
    m_skemmdurReitur.clear();
    m_skemmtGildi.clear();
    m_komma = tugabrotskommu;
    if (erGamaltXls(slod))
        return Lestur::GamaltSnid;
    if (erOds(slod))
        return Lestur::OdsSnid;
    korvall::XlsxReader bok;
    bok.setDecimalSeparator(tugabrotskommu);
    bok.setGroupSeparator(tugabrotskommu == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    if (!bok.open(slod))
        return erZipPakki(slod) ? Lestur::Skemmd : Lestur::EkkiBok;
    m_dagar1904 = bok.uses1904Dates();
    // Every sheet the workbook lists is read: one that cannot be read is damage, not
    // absence, and a workbook read in part is not read at all.
    QHash<QString, korvall::XlsxSheet> sidur;
    const QStringList nofn = bok.sheetNames();
    for (const QString &nafn : nofn) {
        std::optional<korvall::XlsxSheet> sida = bok.sheet(nafn);
        if (!sida) {
            m_skemmdSida = nafn;
            return Lestur::Skemmd;
        }
        if (!sida->damagedCells().isEmpty()) {
            const korvall::XlsxCell &c = sida->damagedCells().constFirst();
            m_skemmdSida = nafn;
            m_skemmdurReitur = reitarheiti(nafn, c.row, c.column);
            m_skemmtGildi = c.raw;
            return Lestur::Skemmd;
        }
        sidur.insert(nafn, std::move(*sida));
    }
    if (bok.asksToBeComputed())
        reiknaFormulur(nofn, sidur);
    for (const QString &nafn :
         {kForsida, kSamantekt, kEiningar, kSameignSumra, kHaedir, kAthugasemdir, kMatshluti}) {
        // By its exact name first, then regardless of case, as the reader finds sheets.
        QString skrad = nofn.contains(nafn) ? nafn : QString();
        for (qsizetype i = 0; skrad.isEmpty() && i < nofn.size(); ++i)
            if (nofn.at(i).compare(nafn, Qt::CaseInsensitive) == 0)
                skrad = nofn.at(i);
        if (!skrad.isEmpty()) {
            m_sidur.insert(nafn, sidur.value(skrad));
            if (const auto o = m_ovissar.constFind(skrad); o != m_ovissar.constEnd() && skrad != nafn)
                m_ovissar.insert(nafn, *o);
        }
    }
    if (!m_sidur.contains(kForsida)) {
        m_sidur.clear();
        return Lestur::EkkiBok;
    }
    for (const QString &nafn : {kSamantekt, kEiningar, kSameignSumra, kHaedir, kAthugasemdir, kMatshluti})
        if (m_sidur.contains(nafn))
            m_fyrirsagnir.insert(nafn, finnaFyrirsagnir(nafn));
    finnaForsidu();
    return Lestur::Lesin;
}

void Skraningarbok::reiknaFormulur(const QStringList &nofn, QHash<QString, korvall::XlsxSheet> &sidur)
{
    QList<const korvall::XlsxSheet *> iRod;
    for (const QString &nafn : nofn)
        iRod << &sidur[nafn];
    korvall::FormulaEvaluator formulur(nofn);
    formulur.setDateSystem(m_dagar1904);
    for (int i = 0; i < iRod.size(); ++i)
        for (const korvall::XlsxCell &c : iRod.at(i)->cells())
            if (c.hasFormula() && !c.isArrayFormula)
                formulur.addFormula(i, c.row, c.column, c.formula);
    formulur.compute(BokarInntak(iRod));
    // What the client computed stands in for the saved result; the rest is not known.
    const QChar thusundir = m_komma == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    for (int i = 0; i < nofn.size(); ++i) {
        korvall::XlsxSheet &sida = sidur[nofn.at(i)];
        QHash<quint64, QString> ovissar;
        QList<std::tuple<int, int, double, QString>> reiknadar;
        for (const korvall::XlsxCell &c : sida.cells()) {
            if (!c.hasFormula() || c.formulaWithoutResult)
                continue;
            if (const std::optional<double> nidurstada = formulur.result(i, c.row, c.column))
                reiknadar.append({c.row, c.column, *nidurstada,
                                  korvall::XlsxReader::formatNumber(*nidurstada, c.numberFormat, m_komma, thusundir,
                                                                    m_dagar1904)});
            else
                ovissar.insert(reitslykill(c.row, c.column), formulur.missingFunction(i, c.row, c.column));
        }
        for (const auto &[r, d, tala, synt] : reiknadar)
            sida.setResult(r, d, tala, synt);
        if (!ovissar.isEmpty())
            m_ovissar.insert(nofn.at(i), ovissar);
    }
}

QString Skraningarbok::oreiknadur(const QString &sida, int r, int fyrstiDalkur, int sidastiDalkur,
                                 QString *hvad) const
{
    const auto it = m_sidur.constFind(sida);
    if (it == m_sidur.constEnd())
        return QString();
    const auto ovissar = m_ovissar.constFind(sida);
    for (int d = fyrstiDalkur; d <= sidastiDalkur; ++d) {
        const korvall::XlsxCell *c = it->cell(r, d);
        if (!c)
            continue;
        if (c->formulaWithoutResult) {
            if (hvad)
                *hvad = QStringLiteral("formúla án niðurstöðu");
            return reitarheiti(it->name(), r, d);
        }
        if (ovissar == m_ovissar.constEnd())
            continue;
        if (const auto o = ovissar->constFind(reitslykill(r, d)); o != ovissar->constEnd()) {
            // It has a saved result; what stands in the way is the client's own computing.
            if (hvad)
                *hvad = o->isEmpty() ? QStringLiteral("formúla sem forritið getur ekki reiknað sjálft")
                                     : QStringLiteral("fallið %1, sem forritið reiknar ekki sjálft").arg(*o);
            return reitarheiti(it->name(), r, d);
        }
    }
    return QString();
}

QString Skraningarbok::hafnadur(const QString &sida, int r, int fyrstiDalkur, int sidastiDalkur) const
{
    const auto it = m_sidur.constFind(sida);
    if (it == m_sidur.constEnd())
        return QString();
    const Bladsnid *snid = bladsnid(sida);
    if (snid && snid->allirDalkar && sidastiDalkur >= snid->dalkar)
        sidastiDalkur = std::max(sidastiDalkur, it->lastColumn());
    for (int d = fyrstiDalkur; d <= sidastiDalkur; ++d) {
        const korvall::XlsxCell *c = it->cell(r, d);
        const Bokardalkur *k = lesinnDalkur(sida, c, r, d);
        if (!k)
            continue;
        if (const QString h = reiknadurLykill(sida, c); !h.isEmpty())
            return h;
        const Reitsgildi g = lesaReit(c, *k, m_dagar1904, m_komma);
        if (!g.hafnad)
            continue;
        // A number column is named by its heading: a sheet may head it in words the
        // user does not know for a number's (the comments' "Númer").
        if (k->tegund == Bokardalkur::Tegund::Tala || k->tegund == Bokardalkur::Tegund::Hlutur)
            return QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki %3 í dálkinum „%4“.")
                .arg(reitarheiti(it->name(), r, d), g.synt, tegundarheiti(*k), k->heiti);
        return QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki %3.")
            .arg(reitarheiti(it->name(), r, d), g.synt, tegundarheiti(*k));
    }
    return QString();
}

QString Skraningarbok::reiknadurLykill(const QString &sida, const korvall::XlsxCell *c) const
{
    const Bladsnid *snid = bladsnid(sida);
    const auto it = m_sidur.constFind(sida);
    if (!c || !c->hasFormula() || !snid || it == m_sidur.constEnd() || !snid->slegnir.contains(c->column))
        return QString();
    const Bokardalkur *k = bokardalkur(sida, c->row, c->column);
    return QStringLiteral("Reitur „%1“ inniheldur formúluna =%2, en dálkurinn „%3“ tekur aðeins það sem slegið er "
                          "inn.")
        .arg(reitarheiti(it->name(), c->row, c->column), c->formula, k ? k->heiti : QString());
}

QString Skraningarbok::reiknadirLyklar(const QString &sida) const
{
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    if (it == m_sidur.constEnd() || !snid || snid->slegnir.isEmpty())
        return QString();
    const Fyrirsagnir f = m_fyrirsagnir.value(sida);
    for (const korvall::XlsxCell &c : it->cells())
        if (!(c.row >= f.rod && c.row <= std::max(f.lok, f.rod)))
            if (const QString h = reiknadurLykill(sida, &c); !h.isEmpty())
                return h;
    return QString();
}

namespace {

// A column of sizes: a number's or a share's.
bool staerdarDalkur(const Bokardalkur *k)
{
    return k && (k->tegund == Bokardalkur::Tegund::Tala || k->tegund == Bokardalkur::Tegund::Hlutur);
}

// The formula sums its own column (dalkur) over rows above row r, two or more of them
// (SUM(C9:C15), SUBTOTAL(9,C9:C15)): a total by its place, the template's totals row
// whatever its caption says.
bool summaOfan(const QString &formula, int dalkur, int r)
{
    static const QRegularExpression summa(
        QStringLiteral("^=?\\s*(?:SUM\\s*\\(|SUBTOTAL\\s*\\(\\s*(?:9|109)\\s*,)\\s*\\$?([A-Z]{1,3})\\$?(\\d+)\\s*:"
                       "\\s*\\$?([A-Z]{1,3})\\$?(\\d+)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = summa.match(formula);
    if (!m.hasMatch())
        return false;
    const int fyrsta = m.captured(2).toInt(), sidasta = m.captured(4).toInt();
    return korvall::XlsxReader::columnNumber(m.captured(1).toUpper()) == dalkur
        && korvall::XlsxReader::columnNumber(m.captured(3).toUpper()) == dalkur && fyrsta < sidasta && sidasta < r;
}

// The row is a total, on a sheet that has them: among the columns its grid takes, a
// total's caption (typed, or a formula's text) beside a value (a number, a formula, or
// what stands in a number's place, a dash); or, whatever its caption says, its values
// all sums of their own columns over the rows above it, as the template's totals row
// holds them. Values alone, typed or computed otherwise, make no total, nor does a
// text other than a total's caption beside them.
bool samtala(const korvall::XlsxSheet &sida, const QString &nafn, const Bladsnid &snid, int r)
{
    bool ord = false, annad = false;
    int gildi = 0, summur = 0;
    for (int d = 1; d <= snid.dalkar; ++d) {
        const korvall::XlsxCell *c = sida.cell(r, d);
        if (!synir(c))
            continue;
        const bool staerd = staerdarDalkur(bokardalkur(nafn, r, d));
        if (c->kind == korvall::XlsxCell::Kind::Text) {
            if (samtoluheiti(c->text)) {
                ord = true;
                continue;
            }
            if (!staerd)
                continue;
        }
        ++gildi;
        const Bokardalkur *k = bokardalkur(nafn, r, d);
        if (staerd && c->hasFormula() && summaOfan(c->formula, d, r))
            ++summur;
        else if (!(staerd && !c->hasFormula() && c->kind == korvall::XlsxCell::Kind::Number
                   && (c->number == 0 || c->number == k->forgildi)))
            annad = true; // a value other than the template's zeros
    }
    return (ord && gildi > 0) || (summur > 0 && !annad);
}

} // namespace

Skraningarbok::Gogn Skraningarbok::gogn(const QString &sida, int r) const
{
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    if (it == m_sidur.constEnd() || !snid)
        return {};
    const bool einingar = snid->lok == Bladsnid::Lok::Athugasemdir;
    // Typed: the cell shows something, and not its column's own heading; on the units'
    // sheet "Athugasemdir" heads the comments, in whatever column.
    const auto slegid = [&](const korvall::XlsxCell *c, int d) {
        if (!c)
            return false;
        const QString t = c->text.trimmed();
        if (t.isEmpty())
            return false;
        if (einingar && t.contains(kAthugasemdir, Qt::CaseInsensitive))
            return false;
        return !erFyrirsogn(bokardalkur(sida, r, d), t);
    };
    const auto afTegund = [&](const korvall::XlsxCell *c, const Bokardalkur *k) {
        return k && !lesaReit(c, *k, m_dagar1904, m_komma).hafnad;
    };
    Gogn g;
    if (snid->allirDalkar) {
        // The comments: any text of the row is its comment's, and makes it one; the line
        // number alone makes none.
        const int sidasti = std::max(snid->dalkar, it->lastColumn());
        for (int d = 1; d <= sidasti; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!slegid(c, d))
                continue;
            const Bokardalkur *k = lesinnDalkur(sida, c, r, d);
            if (!k || (k->einnEkkert && afTegund(c, k)))
                continue;
            g.dalkur = d;
            g.lykill = true;
            return g;
        }
        return g;
    }
    // A key typed makes the row data, whatever else it holds; on a sheet with totals a
    // caption in its cell is no key, nor is a text its kind refuses (a note there).
    for (const int d : snid->lyklar)
        if (const korvall::XlsxCell *c = it->cell(r, d); slegid(c, d)
            && !(snid->samtolur && samtoluheiti(c->text)) && afTegund(c, bokardalkur(sida, r, d))) {
            g.dalkur = d;
            g.lykill = true;
            return g;
        }
    // A date is no size, wherever it was typed: beside a note's text it is its date.
    for (int d = 1; d <= snid->dalkar && !g.staerdir; ++d)
        g.staerdir = staerdarDalkur(bokardalkur(sida, r, d)) && slegid(it->cell(r, d), d) && !erDags(it->cell(r, d));
    if (snid->samtolur && samtala(*it, sida, *snid, r)) {
        g.samtala = true;
        return g;
    }
    bool texti = false, listi = false, gildi = false;
    int textar = 0, fyrstiTexti = 0;
    const bool ein = snid->linur == Bladsnid::Linur::Ein;
    for (int d = 1; d <= snid->dalkar; ++d) {
        const korvall::XlsxCell *c = it->cell(r, d);
        if (!slegid(c, d))
            continue;
        const Bokardalkur *k = bokardalkur(sida, r, d);
        const bool tala = c->kind == korvall::XlsxCell::Kind::Number;
        // A value of the column that alone makes no row; one not of its kind (a comment
        // typed into the line number's column) is typed, and refused by its kind.
        if (k && k->einnEkkert && afTegund(c, k))
            continue;
        // A template's closure: beside a value it still says what the row is, a unit.
        if (k && !tala && k->listi.contains(c->text.trimmed())) {
            listi = true;
            continue;
        }
        if (tala && staerdarDalkur(k) && (c->number == 0 || c->number == k->forgildi))
            continue;
        if (g.dalkur == 0)
            g.dalkur = d;
        if (c->kind == korvall::XlsxCell::Kind::Text && !staerdarDalkur(k)) {
            if (++textar == 1)
                fyrstiTexti = d;
        } else if (!erDags(c)) {
            gildi = true;
        }
        if (!tala)
            texti = true;
        else if (g.tala == 0)
            g.tala = d;
    }
    if (texti || listi || !snid->samtolur)
        g.tala = 0;
    g.textar = textar > 0 && !gildi && !listi;
    // On the structures' sheet a row without sizes stores nothing, whatever it holds (a
    // caption, a source, a number alone in the text's column): a note. A text beside
    // zeros is their text: the zeros are sizes.
    if (ein) {
        if (!g.staerdir && g.dalkur > 0) {
            g.nefnd = g.dalkur;
            g.dalkur = 0;
            g.tala = 0;
        }
        return g;
    }
    // A text at the row's start (column A, or the sheet's first headed column where a
    // template leaves A to the program) with only texts and dates beside it, no key of its
    // kind, no value or closure: a note, a caption or a signature ("Skráð af:" with the
    // name in the next cell, or with its date), which stores nothing. A text alone
    // elsewhere is a name (a floor's, a unit's usage) and its row data.
    if (g.textar && g.dalkur == fyrstiTexti && fyrstiTexti <= upphaf(sida)) {
        g.nefnd = g.dalkur;
        g.dalkur = 0;
    }
    return g;
}

QString Skraningarbok::slegin(const QString &sida, int r, int sidastiDalkur) const
{
    const auto it = m_sidur.constFind(sida);
    return it == m_sidur.constEnd() ? QString() : it->rangeText(r, 1, r, sidastiDalkur);
}

QString Skraningarbok::ulesin(const QString &sida, const Ulesid &ulesid, const QString &lokunTekur) const
{
    const auto it = m_sidur.constFind(sida);
    if (it == m_sidur.constEnd())
        return QString();
    const Bladsnid *snid = bladsnid(sida);
    if (!snid)
        return QString();
    const bool einingar = snid->lok == Bladsnid::Lok::Athugasemdir;
    const QString ekkiLesin = QStringLiteral("línan yrði ekki lesin inn.");
    // A sheet of one row holding two that could be it: which is meant is the user's to say.
    // A row captioned as a total is named by its first cell that shows anything.
    const auto fyrstiReitur = [&](int r) {
        if (const int d = gogn(sida, r).dalkur; d > 0)
            return d;
        int d = 1;
        while (d < snid->dalkar && synt(sida, r, d).trimmed().isEmpty())
            ++d;
        return d;
    };
    if (ulesid.ein > 0 && ulesid.onnur > 0)
        return QStringLiteral("Reitirnir „%1“ og „%2“ eru hvor í sinni línu, en mannvirkin eru ein lína: eyddu þeirri "
                              "sem ekki á við.")
            .arg(reitarheiti(it->name(), ulesid.ein, fyrstiReitur(ulesid.ein)),
                 reitarheiti(it->name(), ulesid.onnur, fyrstiReitur(ulesid.onnur)));
    // A units' row passed over for its first field: its closure is why. A row of texts
    // alone below the last unit is a caption or a signature, named.
    for (const int r : ulesid.framhja) {
        const Gogn g = gogn(sida, r);
        if (g.dalkur == 0 || (g.textar && ulesid.sidastiLykill > 0 && r > ulesid.sidastiLykill))
            continue;
        const QString reitur = reitarheiti(it->name(), r, 1);
        const QString lokun = synt(sida, r, 1);
        if (g.tala > 0)
            return QStringLiteral("Reitur „%1“ inniheldur „%2“ í línu án skýringar: Vantar lokun, og %3 %4")
                .arg(reitarheiti(it->name(), r, g.tala), synt(sida, r, g.tala), ekkiLesin, samtoluRad());
        return lokun.trimmed().isEmpty()
            ? QStringLiteral("Reitur „%1“ er auður: Vantar lokun, og %2").arg(reitur, ekkiLesin)
            : QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki %3, og %4").arg(reitur, lokun, lokunTekur, ekkiLesin);
    }
    if (ulesid.lok == 0)
        return QString();
    // The units end at the row holding "Athugasemdir", in any letter case, in any
    // column read: what stands from it down is the comments it heads, unless a closure
    // of the list and a space number make it a unit's row, which would be lost.
    const auto athugasemdir = [&](int r) {
        int d = 1;
        while (d <= snid->lesnir && !synt(sida, r, d).contains(kAthugasemdir, Qt::CaseInsensitive))
            ++d;
        return d <= snid->lesnir ? d : 0;
    };
    const Bokardalkur *lokunK = bokardalkur(sida, 0, 1), *rymiK = bokardalkur(sida, 0, 2);
    const auto eining = [&](int r) {
        const korvall::XlsxCell *lokun = it->cell(r, 1), *rymi = it->cell(r, 2);
        if (!lokunK || !rymiK || !lokun || !rymi || !lokunK->listi.contains(lokun->text.trimmed())
            || erFyrirsogn(rymiK, rymi->text) || samtoluheiti(rymi->text))
            return false;
        const Reitsgildi g = lesaReit(rymi, *rymiK, m_dagar1904, m_komma);
        return !g.hafnad && !g.gildi.isEmpty();
    };
    int athRod = 0, athDalkur = 0;
    const auto vidAthugasemdir = [&](int r, int d) -> QString {
        athRod = r;
        athDalkur = d;
        if (!eining(r))
            return QString();
        return QStringLiteral("Reitur „%1“ inniheldur „%2“, og „%3“ lýkur einingunum: %4")
            .arg(reitarheiti(it->name(), r, d), synt(sida, r, d), kAthugasemdir, ekkiLesin);
    };
    if (einingar && ulesid.stopptexti)
        if (const QString h = vidAthugasemdir(ulesid.lok, athugasemdir(ulesid.lok)); !h.isEmpty())
            return h;
    // Below the end, row by row: the first row of data named by the cell that makes it
    // one (a total's number, when it holds typed numbers alone).
    const QVector<korvall::XlsxCell> &reitir = it->cells();
    auto c = std::upper_bound(reitir.cbegin(), reitir.cend(), ulesid.lok,
                              [](int r, const korvall::XlsxCell &k) { return r < k.row; });
    for (int sidasta = 0; c != reitir.cend(); ++c) {
        if (c->row == sidasta)
            continue;
        const int r = sidasta = c->row;
        if (einingar && athRod == 0)
            if (const int d = athugasemdir(r)) {
                if (const QString h = vidAthugasemdir(r, d); !h.isEmpty())
                    return h;
                continue;
            }
        if (athRod > 0) {
            if (eining(r))
                return QStringLiteral("Reitur „%1“ inniheldur „%2“ neðan við „%3“ í reitnum „%4“, þar sem einingunum "
                                      "lýkur: %5 Færðu línuna upp fyrir „%3“ eigi hún að lesast inn, annars eyddu "
                                      "henni.")
                    .arg(reitarheiti(it->name(), r, 2), synt(sida, r, 2), kAthugasemdir,
                         reitarheiti(it->name(), athRod, athDalkur), ekkiLesin);
            continue;
        }
        // Below the end a row of texts alone is a caption or a signature, named.
        const Gogn g = gogn(sida, r);
        if (g.dalkur == 0 || g.textar)
            continue;
        const int d = g.tala > 0 ? g.tala : g.dalkur;
        const QString hvar = !einingar
            ? QStringLiteral("neðan við aðra auðu línu blaðsins (línu %1), þar sem því lýkur").arg(ulesid.lok)
            : QStringLiteral("neðan við áttundu auðu línuna (línu %1), þar sem einingunum lýkur").arg(ulesid.lok);
        // Followed, either way the sheet reads as meant: the row inside the data, or gone.
        const QString rad = !einingar
            ? QStringLiteral("Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni.")
            : QStringLiteral("Eyddu auðu línunum ofan við hana eigi línan að lesast inn, annars línunni.");
        QString h = QStringLiteral("Reitur „%1“ inniheldur „%2“ %3: %4 %5")
                        .arg(reitarheiti(it->name(), r, d), synt(sida, r, d), hvar, ekkiLesin, rad);
        if (g.tala > 0)
            h += QLatin1Char(' ') + samtoluRad();
        return h;
    }
    return QString();
}

QString Skraningarbok::gildi(const korvall::XlsxSheet &sida, const QString &nafn, int r, int dalkur) const
{
    const korvall::XlsxCell *c = sida.cell(r, dalkur);
    if (!c)
        return QString();
    if (const Bokardalkur *k = bokardalkur(nafn, r, dalkur))
        return lesaReit(c, *k, m_dagar1904, m_komma).gildi;
    return gildiReits(*c, m_dagar1904, m_komma);
}

QString Skraningarbok::mannvirkiEkkiGeymd(const Ulesid &ulesid) const
{
    if (ulesid.nullur > 0)
        return QStringLiteral("Mannvirki ekki geymd: í „%1:%2%3“ eru stærðirnar allar 0.")
            .arg(reitur(kMatshluti, ulesid.nullur, 2), korvall::XlsxReader::columnName(bladsnid(kMatshluti)->dalkar))
            .arg(ulesid.nullur);
    return QStringLiteral("Mannvirki ekki geymd: engar stærðir eru á blaðinu „%1“.")
        .arg(reitur(kMatshluti, 1, 1).section(QLatin1Char('!'), 0, 0));
}

Fyrirsagnir Skraningarbok::finnaFyrirsagnir(const QString &sida) const
{
    Fyrirsagnir f;
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    if (it == m_sidur.constEnd() || !snid)
        return f;
    const QList<Svid> svid = svidSidu(*it);
    // The range merged from the cell: a group caption over several columns.
    const auto svidFra = [&svid](int r, int d) -> const Svid * {
        for (const Svid &s : svid)
            if (s.r1 == r && s.d1 == d)
                return &s;
        return nullptr;
    };
    for (int r = 1; r <= std::min(kFyrirsagnaleit, it->lastRow()) && f.rod == 0; ++r) {
        int eigin = 0, adrar = 0, fyrsti = 0;
        QString annars;
        for (int d = 1; d <= snid->dalkar; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!c || c->kind != korvall::XlsxCell::Kind::Text || c->text.trimmed().isEmpty())
                continue;
            const Svid *s = svidFra(r, d);
            bool sinn = erFyrirsogn(bokardalkur(sida, r, d), c->text);
            int annar = 0;
            for (int e = 1; e <= snid->dalkar && !sinn; ++e) {
                if (e == d || !erFyrirsogn(bokardalkur(sida, r, e), c->text))
                    continue;
                // A caption merged across the column it heads stands over it.
                if (s && e >= s->d1 && e <= s->d2)
                    sinn = true;
                else if (annar == 0)
                    annar = e;
            }
            if (sinn) {
                ++eigin;
                if (fyrsti == 0)
                    fyrsti = d;
            } else if (annar > 0) {
                // Another column's heading: the columns were moved, and none is where it
                // belongs any more.
                ++adrar;
                if (annars.isEmpty())
                    annars = QStringLiteral("Reitur „%1“ inniheldur fyrirsögnina „%2“, sem á heima yfir dálki %3: "
                                            "dálkar blaðsins hafa færst til.")
                                 .arg(reitarheiti(it->name(), r, d), c->text, korvall::XlsxReader::columnName(annar));
            }
        }
        // One heading over its own column makes the row the headings; another column's
        // heading alone does not (a title "Rými" above the units), two do.
        if (eigin > 0 || adrar > 1) {
            f.rod = r;
            f.annarsStadar = annars;
            f.upphaf = fyrsti > 0 ? fyrsti : 1;
        }
    }
    if (f.rod == 0)
        return f;
    // A second row of headings: texts alone, carrying the first on (a cell merged down
    // from it, or a heading), as a group caption over two columns leaves them.
    f.lok = f.rod;
    for (int r = f.rod + 1; r <= f.rod + 2; ++r) {
        bool eitthvad = false, textar = true, framhald = false;
        for (int d = 1; d <= snid->dalkar && textar; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!synir(c))
                continue;
            eitthvad = true;
            textar = c->kind == korvall::XlsxCell::Kind::Text && !c->hasFormula();
            for (int e = 1; e <= snid->dalkar && textar && !framhald; ++e)
                framhald = erFyrirsogn(bokardalkur(sida, r, e), c->text);
        }
        for (const Svid &s : svid)
            framhald = framhald || (s.r1 <= f.lok && s.r2 >= r && s.d1 <= snid->dalkar);
        if (!eitthvad || !textar || !framhald)
            break;
        f.lok = r;
    }
    // Group captions right above the heading row: each a text merged across two or more
    // of the columns its grid takes, nothing else in the row.
    for (int r = f.rod - 1; r >= 1; --r) {
        bool eitthvad = false, yfirskrift = true;
        for (int d = 1; d <= it->lastColumn() && yfirskrift; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!synir(c))
                continue;
            eitthvad = true;
            const Svid *s = svidFra(r, d);
            yfirskrift = c->kind == korvall::XlsxCell::Kind::Text && !c->hasFormula() && s && s->r1 == s->r2
                && s->d2 > s->d1 && s->d2 <= snid->dalkar;
        }
        if (!eitthvad || !yfirskrift)
            break;
        f.yfir = r;
    }
    // The title: the first row holding anything above the headings, a cell of it a
    // text the layout knows as the sheet's title (after a logo's text, say), else one
    // that holds such a title among other words (retitled).
    for (int r = 1; r < (f.yfir > 0 ? f.yfir : f.rod); ++r) {
        bool eitthvad = false;
        const korvall::XlsxCell *titill = nullptr, *endurnefndur = nullptr;
        for (int d = 1; d <= it->lastColumn() && !titill; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!synir(c))
                continue;
            eitthvad = true;
            if (c->kind != korvall::XlsxCell::Kind::Text || c->hasFormula())
                continue;
            if (erTitill(*snid, c->text))
                titill = c;
            else if (!endurnefndur && heldurTitli(*snid, c->text))
                endurnefndur = c;
        }
        if (!eitthvad)
            continue;
        if (const korvall::XlsxCell *t = titill ? titill : endurnefndur) {
            f.titill = r;
            f.titilsDalkur = t->column;
            f.endurnefndur = !titill;
        }
        break;
    }
    return f;
}

int Skraningarbok::fyrirsagnir(const QString &sida, QString *annarsStadar) const
{
    const Fyrirsagnir f = m_fyrirsagnir.value(sida);
    if (annarsStadar)
        *annarsStadar = f.annarsStadar;
    return f.rod;
}

Fyrirsagnir Skraningarbok::fyrirsagnaLina(const QString &sida) const
{
    return m_fyrirsagnir.value(sida);
}

int Skraningarbok::upphaf(const QString &sida) const
{
    const auto f = m_fyrirsagnir.constFind(sida);
    return f == m_fyrirsagnir.constEnd() ? 1 : f->upphaf;
}

Linulestur Skraningarbok::linulestur(const QString &sida, std::function<void(int r)> hverLina) const
{
    const int b = breidd(sida);
    const Fyrirsagnir f = m_fyrirsagnir.value(sida);
    return {[this, sida, b, hverLina](int r) {
                if (hverLina)
                    hverLina(r);
                return slegin(sida, r, b);
            },
            [this, sida](int r) { return gogn(sida, r); },
            [this, sida, b](int r) { return lina(sida, r, b); },
            f.rod,
            sidastaLina(sida),
            std::max(f.lok, f.rod),
            [this, sida](int r) { return titill(sida, r); }};
}

bool Skraningarbok::titill(const QString &sida, int r) const
{
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    const Fyrirsagnir f = m_fyrirsagnir.value(sida);
    if (it == m_sidur.constEnd() || !snid || r >= f.rod)
        return false;
    if (r == f.titill || (f.yfir > 0 && r >= f.yfir))
        return true;
    // Above the comments' headings nothing but the title is read: a row there is refused
    // (utanAthugasemda()).
    if (snid->allirDalkar)
        return true;
    int fjoldi = 0;
    const korvall::XlsxCell *eini = nullptr;
    for (int d = 1; d <= it->lastColumn() && fjoldi < 2; ++d)
        if (const korvall::XlsxCell *c = it->cell(r, d); synir(c)) {
            ++fjoldi;
            eini = c;
        }
    return fjoldi == 1 && eini->kind == korvall::XlsxCell::Kind::Text && !gogn(sida, r).lykill;
}

QStringList Skraningarbok::ekkiLesnir(const QString &sida, const QList<int> &teknar) const
{
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    const Fyrirsagnir f = m_fyrirsagnir.value(sida);
    if (it == m_sidur.constEnd() || !snid || f.rod == 0)
        return {};
    // The title, the headings and the group captions over them are the template's;
    // every other cell of the title's row is named.
    const auto snidmats = [&](int r) { return (r >= f.rod && r <= f.lok) || (f.yfir > 0 && r >= f.yfir && r < f.rod); };
    // The template's title is not named; a retitled one is.
    const auto titilsins = [&](const korvall::XlsxCell &c) {
        return c.row == f.titill && c.column == f.titilsDalkur && !f.endurnefndur;
    };
    QStringList nefndir;
    if (snid->allirDalkar) {
        // Every text is a comment; a number or a formula's result beside the comments is
        // a value computed there, named, a run of them down a column together.
        struct Runa
        {
            int d, r1, r2;
            QString fyrsta, sidasta;
        };
        QList<Runa> runur;
        for (const korvall::XlsxCell &c : it->cells()) {
            if (c.row == f.titill && !titilsins(c) && synir(&c)) {
                nefndir << QStringLiteral("„%1“ (%2)").arg(reitarheiti(it->name(), c.row, c.column), c.text);
                continue;
            }
            if (snidmats(c.row) || c.row < f.rod || c.column <= snid->dalkar || !synir(&c)
                || lesinnDalkur(sida, &c, c.row, c.column))
                continue;
            Runa *fyrri = nullptr;
            for (Runa &u : runur)
                if (u.d == c.column && u.r2 == c.row - 1)
                    fyrri = &u;
            if (fyrri) {
                fyrri->r2 = c.row;
                fyrri->sidasta = c.text;
            } else {
                runur << Runa{c.column, c.row, c.row, c.text, c.text};
            }
        }
        std::stable_sort(runur.begin(), runur.end(), [](const Runa &a, const Runa &b) { return a.r1 < b.r1; });
        for (const Runa &u : runur)
            nefndir << (u.r1 == u.r2
                            ? QStringLiteral("„%1“ (%2)").arg(reitarheiti(it->name(), u.r1, u.d), u.fyrsta)
                            : QStringLiteral("„%1:%2%3“ (%4 … %5)")
                                  .arg(reitarheiti(it->name(), u.r1, u.d), korvall::XlsxReader::columnName(u.d))
                                  .arg(u.r2)
                                  .arg(u.fyrsta, u.sidasta));
        return nefndir;
    }
    const bool einingar = snid->lok == Bladsnid::Lok::Athugasemdir;
    const QSet<int> tekin(teknar.cbegin(), teknar.cend());
    int gognRod = 0;
    Gogn g;
    for (const korvall::XlsxCell &c : it->cells()) {
        if (snidmats(c.row) || titilsins(c) || c.text.trimmed().isEmpty())
            continue;
        const bool tekinn = tekin.contains(c.row);
        if (c.row != gognRod && !tekinn && c.column <= snid->dalkar) {
            gognRod = c.row;
            g = gogn(sida, c.row);
        }
        const bool iRod = !tekinn && c.column <= snid->dalkar && gognRod == c.row;
        if (c.kind != korvall::XlsxCell::Kind::Text) {
            // A note's date, or a number that is the note itself (on the structures'
            // sheet, alone in the text's column), goes with it.
            if ((iRod && (g.nefnd > 0 || g.textar) && (erDags(&c) || c.column == g.nefnd)) || c.row == f.titill)
                nefndir << QStringLiteral("„%1“ (%2)").arg(reitarheiti(it->name(), c.row, c.column), c.text);
            continue;
        }
        if (c.column <= snid->dalkar && tekinn)
            continue;
        // A total's caption beside the columns its grid takes (the template's own); a
        // total's row goes with its caption. A caption alone is a note like any other.
        if (c.column > snid->dalkar ? samtoluheiti(c.text) : iRod && g.samtala)
            continue;
        if (einingar && c.text.contains(kAthugasemdir, Qt::CaseInsensitive))
            continue;
        if (const Bokardalkur *k = c.column <= snid->dalkar ? bokardalkur(sida, c.row, c.column) : nullptr;
            k
            && (erFyrirsogn(k, c.text) || k->listi.contains(c.text.trimmed())
                || (k->einnEkkert && !lesaReit(&c, *k, m_dagar1904, m_komma).hafnad)))
            continue;
        nefndir << QStringLiteral("„%1“ (%2)").arg(reitarheiti(it->name(), c.row, c.column), c.text);
    }
    return nefndir;
}

int Skraningarbok::dalkurReits(const QString &sida, int r, int dalkur) const
{
    const auto it = m_sidur.constFind(sida);
    const Bladsnid *snid = bladsnid(sida);
    if (it == m_sidur.constEnd() || !snid || !snid->allirDalkar || dalkur != 1)
        return dalkur;
    const int sidasti = std::max(snid->dalkar, it->lastColumn());
    for (int d = 1; d <= sidasti; ++d) {
        const korvall::XlsxCell *c = it->cell(r, d);
        const Bokardalkur *k = lesinnDalkur(sida, c, r, d);
        if (c && k && k->dalkur == 1 && !c->text.trimmed().isEmpty())
            return d;
    }
    return dalkur;
}

int Skraningarbok::breidd(const QString &sida) const
{
    const Bladsnid *snid = bladsnid(sida);
    if (!snid)
        return 0;
    const auto it = m_sidur.constFind(sida);
    return snid->allirDalkar && it != m_sidur.constEnd() ? std::max(snid->lesnir, it->lastColumn()) : snid->lesnir;
}

QString Skraningarbok::reitur(const QString &sida, int r, int dalkur) const
{
    const auto it = m_sidur.constFind(sida);
    return reitarheiti(it == m_sidur.constEnd() ? sida : it->name(), r, dalkur);
}

QString Skraningarbok::synt(const QString &sida, int r, int dalkur) const
{
    const auto it = m_sidur.constFind(sida);
    if (it == m_sidur.constEnd())
        return QString();
    const korvall::XlsxCell *c = it->cell(r, dalkur);
    return c ? c->text : QString();
}

bool Skraningarbok::hefurSidu(const QString &sida) const
{
    return m_sidur.contains(sida);
}

QString Skraningarbok::lina(const QString &sida, int r, int sidastiDalkur) const
{
    const auto it = m_sidur.constFind(sida);
    if (it == m_sidur.constEnd())
        return QString();
    if (const Bladsnid *snid = bladsnid(sida); snid && snid->allirDalkar) {
        // A comment: its one text (a second is refused, utanAthugasemda()), the line number its own.
        QStringList textar;
        QString numer;
        const int sidasti = std::max(sidastiDalkur, it->lastColumn());
        for (int d = 1; d <= sidasti; ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            const Bokardalkur *k = lesinnDalkur(sida, c, r, d);
            if (!c || !k)
                continue;
            // The comment is the text its cell shows: a number under a format ("50%",
            // "05.03.2021 14:30", "1.500 kr.") goes as it shows, never as its value.
            const QString g = k->dalkur == 1 && c->kind == korvall::XlsxCell::Kind::Number
                ? c->text
                : lesaReit(c, *k, m_dagar1904, m_komma).gildi;
            if (k->dalkur != 1)
                numer = g;
            else if (!g.trimmed().isEmpty() && !erFyrirsogn(bokardalkur(sida, r, d), g))
                textar << g;
        }
        return textar.join(QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' ')) + QLatin1Char('\t') + numer
            + QLatin1String("\r\n");
    }
    QString texti;
    for (int d = 1; d <= sidastiDalkur; ++d) {
        if (d > 1)
            texti += QLatin1Char('\t');
        texti += gildi(*it, sida, r, d).replace(QLatin1Char('\t'), QLatin1Char(' '));
    }
    return texti + QLatin1String("\r\n");
}

int Skraningarbok::sidastaLina(const QString &sida) const
{
    const auto it = m_sidur.constFind(sida);
    return it == m_sidur.constEnd() ? 0 : it->lastRow();
}

namespace {

// Where the template keeps each value of the cover, and the list of columns' entry for
// it (its kind, and its label as its heading).
const Bokardalkur *forsidudalkur(Forsidugildi g)
{
    switch (g) {
    case Forsidugildi::Landnumer: return bokardalkur(kForsida, 8, 5);
    case Forsidugildi::Matshluti: return bokardalkur(kForsida, 9, 5);
    case Forsidugildi::Utgafa: return bokardalkur(kForsida, 21, 1);
    case Forsidugildi::Reikningur: return bokardalkur(kForsida, 12, 2);
    case Forsidugildi::Dagsetning: return bokardalkur(kForsida, 13, 5);
    }
    return nullptr;
}

// The version's text: the word "útgáfa" and a number ("Skráningartafla útgáfa 4.1").
bool utgafutexti(const QString &texti)
{
    static const QRegularExpression ord(QStringLiteral("(?<!\\w)útgáfa(?!\\w)"),
                                        QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::UseUnicodePropertiesOption);
    return std::any_of(texti.cbegin(), texti.cend(), [](QChar c) { return c.isDigit(); }) && ord.match(texti).hasMatch();
}

} // namespace

void Skraningarbok::finnaForsidu()
{
    const auto it = m_sidur.constFind(kForsida);
    if (it == m_sidur.constEnd())
        return;
    const korvall::XlsxSheet &s = *it;
    const QList<Svid> svid = svidSidu(s);
    // The value beside its label: the first cell right of it (and of the range it is
    // merged across) that holds anything, else the one next to it.
    const auto vidMerki = [&](const Bokardalkur *k) -> Reitur {
        for (const korvall::XlsxCell &c : s.cells()) {
            if (c.kind != korvall::XlsxCell::Kind::Text || !erFyrirsogn(k, c.text))
                continue;
            int aftast = c.column;
            for (const Svid &m : svid)
                if (m.r1 <= c.row && m.r2 >= c.row && m.d1 == c.column)
                    aftast = std::max(aftast, m.d2);
            for (int d = aftast + 1; d <= s.lastColumn(); ++d)
                if (synir(s.cell(c.row, d)))
                    return {c.row, d};
            return {c.row, aftast + 1};
        }
        return {};
    };
    const auto textinn = [&](const std::function<bool(const QString &)> &er) -> Reitur {
        for (const korvall::XlsxCell &c : s.cells())
            if (c.kind == korvall::XlsxCell::Kind::Text && er(c.text))
                return {c.row, c.column};
        return {};
    };
    for (const Forsidugildi g : {Forsidugildi::Landnumer, Forsidugildi::Matshluti, Forsidugildi::Utgafa,
                                 Forsidugildi::Reikningur, Forsidugildi::Dagsetning}) {
        const Bokardalkur *k = forsidudalkur(g);
        Reitur r;
        if (g == Forsidugildi::Utgafa) {
            // Where the template keeps it first; else the one text that reads as a
            // version. A note naming a version ("Leiðrétt útgáfa 14.4.2021") beside
            // another such text leaves the version unknown: both are named.
            if (const korvall::XlsxCell *c = s.cell(k->rod, k->dalkur);
                c && c->kind == korvall::XlsxCell::Kind::Text && utgafutexti(c->text)) {
                r = {k->rod, k->dalkur};
            } else {
                QList<Reitur> utgafur;
                for (const korvall::XlsxCell &c : s.cells())
                    if (c.kind == korvall::XlsxCell::Kind::Text && utgafutexti(c.text))
                        utgafur.append({c.row, c.column});
                if (!utgafur.isEmpty())
                    r = utgafur.constFirst();
                if (utgafur.size() > 1)
                    m_utgafur = utgafur;
            }
        } else if (g == Forsidugildi::Reikningur)
            r = textinn(reikningiLokid);
        if (r.r == 0 && g != Forsidugildi::Utgafa) {
            r = vidMerki(k);
            if (r.r > 0)
                m_vidMerki.insert(int(g));
        }
        if (r.r == 0)
            r = {k->rod, k->dalkur};
        m_forsida.insert(int(g), r);
    }
}

QString Skraningarbok::tvitekinnLykill(const QString &sida, const QList<QStringList> &linur,
                                       const QList<int> &radir) const
{
    const Bladsnid *snid = bladsnid(sida);
    if (!snid)
        return QString();
    // The comments are keyed by their number; a comment without one gets the next.
    const QList<int> dalkar = snid->allirDalkar ? QList<int>{2} : snid->lyklar;
    if (dalkar.isEmpty())
        return QString();
    QHash<QString, int> sed;
    for (qsizetype i = 0; i < linur.size() && i < radir.size(); ++i) {
        QStringList lykill;
        bool tomur = false;
        for (const int d : dalkar) {
            lykill << linur.at(i).value(d - 1);
            tomur = tomur || lykill.last().trimmed().isEmpty();
        }
        // A row without its key (the part's own) is refused or kept by its own rule.
        if (tomur)
            continue;
        const QString k = lykill.join(QLatin1Char(';'));
        if (const auto fyrri = sed.constFind(k); fyrri != sed.constEnd())
            return QStringLiteral("Reitirnir „%1“ og „%2“ hafa sama lykil, „%3“, en hann má aðeins standa einu sinni á "
                                  "blaðinu.")
                .arg(reitur(sida, *fyrri, dalkar.first()), reitur(sida, radir.at(i), dalkar.first()),
                     lykill.join(QStringLiteral(", ")));
        sed.insert(k, radir.at(i));
    }
    return QString();
}

QString Skraningarbok::landnumerHafnad() const
{
    const QString t = forsida(Forsidugildi::Landnumer).trimmed();
    if (!t.isEmpty() && landnumerForsidu(t))
        return QString();
    const Reitur r = forsidureitur(Forsidugildi::Landnumer);
    const QString reitur = this->reitur(kForsida, r.r, r.dalkur);
    const QString synt = this->synt(kForsida, r.r, r.dalkur);
    const QString hvad = synt.trimmed().isEmpty()
        ? QStringLiteral("Reitur „%1“ er auður").arg(reitur)
        : QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki landeignanúmer").arg(reitur, synt);
    if (vidMerki(Forsidugildi::Landnumer))
        return hvad + QLatin1Char('.');
    // Read where the template keeps it, for want of its label: either the number typed
    // there, or the label typed beside the number where it stands, reads it.
    const QString merki = forsidudalkur(Forsidugildi::Landnumer)->heiti;
    return QStringLiteral("%1, og merkið „%2“, sem segir hvar það stendur, finnst ekki á forsíðunni: skrifaðu "
                          "landeignanúmerið í reitinn „%3“, eða „%2“ vinstra megin við það.")
        .arg(hvad, merki, reitur);
}

Skraningarbok::Athugasemdalinur Skraningarbok::athugasemdalinur(const QList<QStringList> &linur,
                                                               const QList<int> &radir,
                                                               const QList<SkradAthugasemd> &skradar) const
{
    Athugasemdalinur a;
    // The texts as they are sent: separators made blanks, blanks at the ends gone.
    const auto sent = [](QString t) { return FjarlaegjaSemikommur(t).trimmed(); };
    qlonglong haest = 0;
    QHash<QString, qsizetype> numerud; // a number typed, by the comment it stands beside
    for (qsizetype i = 0; i < linur.size(); ++i) {
        const QString n = linur.at(i).value(1).trimmed();
        a.numer << n;
        if (n.isEmpty())
            continue;
        numerud.insert(n, i);
        haest = std::max(haest, n.toLongLong());
    }
    for (const SkradAthugasemd &s : skradar)
        haest = std::max(haest, s.numer.trimmed().toLongLong());
    QList<bool> tekin(skradar.size(), false);
    for (qsizetype i = 0; i < linur.size(); ++i) {
        if (!a.numer.at(i).isEmpty())
            continue;
        const QString texti = sent(linur.at(i).value(0));
        for (qsizetype j = 0; j < skradar.size() && a.numer.at(i).isEmpty(); ++j) {
            const QString n = skradar.at(j).numer.trimmed();
            if (tekin.at(j) || sent(skradar.at(j).texti) != texti)
                continue;
            tekin[j] = true;
            const auto numerad = numerud.constFind(n);
            if (numerad == numerud.constEnd()) {
                a.numer[i] = n;
                continue;
            }
            // The line holds this text, and the sheet numbers another comment for it: a
            // new comment given a stored one's number, or the stored one's text replaced
            // and its old row left. Which, the user knows.
            if (sent(linur.at(*numerad).value(0)) != texti) {
                const QString nytt = linur.at(*numerad).value(0).trimmed();
                const QString nyrReitur = reitur(kAthugasemdir, radir.value(*numerad), 2);
                const QString gamall = reitur(kAthugasemdir, radir.value(i), dalkurReits(kAthugasemdir, radir.value(i), 1));
                a.hafnad = QStringLiteral("Reitirnir „%1“ og „%2“ eiga báðir við línu %3: „%2“ er athugasemdin sem þar "
                                          "stendur. Sé „%4“ ný athugasemd, gefðu henni annað númer; eigi hún að koma í "
                                          "stað hinnar, eyddu línu hinnar.")
                               .arg(nyrReitur, gamall, n, nytt);
                return a;
            }
        }
        if (a.numer.at(i).isEmpty()) {
            a.numer[i] = QString::number(++haest);
            a.nyjar << int(i);
        }
    }
    return a;
}

QString Skraningarbok::utgafuvafi() const
{
    if (m_utgafur.size() < 2)
        return QString();
    const Bokardalkur *k = forsidudalkur(Forsidugildi::Utgafa);
    return QStringLiteral("Reitirnir „%1“ og „%2“ geta hvor verið útgáfa skjalsins: eyddu þeim sem ekki á við eða "
                          "færðu útgáfuna í reitinn „%3“.")
        .arg(reitur(kForsida, m_utgafur.at(0).r, m_utgafur.at(0).dalkur),
             reitur(kForsida, m_utgafur.at(1).r, m_utgafur.at(1).dalkur), reitur(kForsida, k->rod, k->dalkur));
}

QString Skraningarbok::utanAthugasemda() const
{
    const auto it = m_sidur.constFind(kAthugasemdir);
    const Bladsnid *snid = bladsnid(kAthugasemdir);
    const Fyrirsagnir f = m_fyrirsagnir.value(kAthugasemdir);
    if (it == m_sidur.constEnd() || !snid || f.rod == 0)
        return QString();
    const auto fyrsti = [&](int r) -> const korvall::XlsxCell * {
        for (int d = 1; d <= it->lastColumn(); ++d)
            if (const korvall::XlsxCell *c = it->cell(r, d); synir(c))
                return c;
        return nullptr;
    };
    // Above the headings: the title alone, and group captions over them.
    for (int r = 1; r < (f.yfir > 0 ? f.yfir : f.rod); ++r) {
        const korvall::XlsxCell *c = r == f.titill ? nullptr : fyrsti(r);
        if (c)
            return QStringLiteral("Reitur „%1“ inniheldur „%2“ ofan við fyrirsagnir blaðsins, þar sem aðeins titill "
                                  "þess, „%3“, stendur: athugasemd á heima neðan við fyrirsagnirnar.")
                .arg(reitarheiti(it->name(), r, c->column), c->text, snid->titlar.value(0));
    }
    // Below them, down to the sheet's end: its second blank row, counted from its first
    // row of data (the headings again or a line number alone above it begin nothing), so
    // that one blank row between comments is inside the data. The title sorted down is
    // refused there.
    const int breidd = this->breidd(kAthugasemdir);
    int autt = 0;
    bool byrjad = false;
    for (int r = std::max(f.lok, f.rod) + 1; r <= it->lastRow(); ++r) {
        if (!InniheldurTexta(slegin(kAthugasemdir, r, breidd))) {
            if (!byrjad)
                continue;
            if (autt > 0)
                break;
            autt = r;
            continue;
        }
        if (!byrjad && gogn(kAthugasemdir, r).ekkert())
            continue;
        byrjad = true;
        for (int d = 1; d <= it->lastColumn(); ++d)
            if (const korvall::XlsxCell *c = it->cell(r, d);
                c && c->kind == korvall::XlsxCell::Kind::Text && erTitill(*snid, c->text))
                return QStringLiteral("Reitur „%1“ inniheldur titil blaðsins, „%2“, neðan við fyrirsagnir þess: eyddu "
                                      "honum þar eða færðu hann upp fyrir þær.")
                    .arg(reitarheiti(it->name(), r, d), c->text);
        // A comment is one cell's text: a second text in the row (beside it, or a
        // comment typed on in the next column, or a signature's date) is never glued
        // onto the first, nor taken for a comment of its own unasked.
        const korvall::XlsxCell *fyrri = nullptr;
        for (int d = 1; d <= it->lastColumn(); ++d) {
            const korvall::XlsxCell *c = it->cell(r, d);
            if (!c || c->kind != korvall::XlsxCell::Kind::Text || c->text.trimmed().isEmpty()
                || lesinnDalkur(kAthugasemdir, c, r, d) != bokardalkur(kAthugasemdir, r, 1))
                continue;
            if (fyrri)
                return QStringLiteral("Reitur „%1“ inniheldur „%2“ í sömu línu og athugasemdin í reitnum „%3“: "
                                      "athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; "
                                      "annars eyddu honum.")
                    .arg(reitarheiti(it->name(), r, d), c->text, reitarheiti(it->name(), r, fyrri->column));
            fyrri = c;
        }
    }
    return QString();
}

Skraningarbok::Reitur Skraningarbok::forsidureitur(Forsidugildi g) const
{
    if (const auto r = m_forsida.constFind(int(g)); r != m_forsida.constEnd())
        return *r;
    const Bokardalkur *k = forsidudalkur(g);
    return {k->rod, k->dalkur};
}

QString Skraningarbok::forsida(Forsidugildi g) const
{
    const auto it = m_sidur.constFind(kForsida);
    if (it == m_sidur.constEnd())
        return QString();
    const Reitur r = forsidureitur(g);
    const korvall::XlsxCell *c = it->cell(r.r, r.dalkur);
    return (c ? lesaReit(c, *forsidudalkur(g), m_dagar1904, m_komma).gildi : QString()) + QLatin1String("\r\n");
}

QString Skraningarbok::hafnadurForsidu(Forsidugildi g) const
{
    const auto it = m_sidur.constFind(kForsida);
    if (it == m_sidur.constEnd())
        return QString();
    const Reitur r = forsidureitur(g);
    const Bokardalkur *k = forsidudalkur(g);
    const Reitsgildi v = lesaReit(it->cell(r.r, r.dalkur), *k, m_dagar1904, m_komma);
    if (!v.hafnad)
        return QString();
    return QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki %3.")
        .arg(reitarheiti(it->name(), r.r, r.dalkur), v.synt, tegundarheiti(*k));
}

bool samtoluheiti(const QString &texti)
{
    // Most texts hold neither word: the expression is spared them.
    if (!texti.contains(QLatin1String("alls"), Qt::CaseInsensitive)
        && !texti.contains(QLatin1String("samtal"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression ord(QStringLiteral("(?<!\\w)(?:samtals|samtala|alls)(?!\\w)"),
                                        QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::UseUnicodePropertiesOption);
    return ord.match(texti).hasMatch();
}

QString samtoluRad()
{
    return QStringLiteral("Sé línan samtala má eyða henni eða merkja hana „Samtals“.");
}

bool InniheldurTexta(const QString &texti)
{
    for (qsizetype i = 0; i + 1 < texti.size(); ++i) {
        const char16_t k = texti.at(i).unicode();
        // Characters outside the code page reach it as "?".
        if ((k >= 33 && k <= 254) || k > 255)
            return true;
    }
    return false;
}

std::optional<qint32> landnumerForsidu(const QString &texti, korvall::ConversionFault *villa)
{
    QString t = texti.trimmed();
    HreinsaNumer(t);
    bool ok = false;
    const qint32 n = t.trimmed().toInt(&ok);
    if (!ok && villa)
        *villa = korvall::conversionFault(t, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

int utgafaSkjals(const QString &texti)
{
    if (texti.contains(QLatin1String("3.")))
        return 3;
    if (texti.contains(QLatin1String("4.")))
        return 4;
    return 0;
}

bool reikningiLokid(const QString &texti)
{
    return texti.trimmed().left(15) == QStringLiteral("Reikningi lokið");
}

std::optional<QDate> dagsetningForsidu(const QString &texti)
{
    static const QRegularExpression dagurFremst(
        QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression arFremst(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    const QString t = texti.trimmed();
    QDate d;
    if (const auto m = dagurFremst.match(t); m.hasMatch()) {
        int ar = m.captured(4).toInt();
        if (m.captured(4).size() == 2)
            ar += ar < 30 ? 2000 : 1900;
        d = QDate(ar, m.captured(3).toInt(), m.captured(1).toInt());
    } else if (const auto m = arFremst.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString breikkaB(const QString &gildi)
{
    const QString t = gildi.trimmed();
    if (t.size() == 2 && t.startsWith(QLatin1Char('B')))
        return t.left(1) + QLatin1Char('0') + t.right(1);
    return gildi;
}

namespace {

// A row as typed across the columns read, cut to the first dalkar of them: what the
// columns its grid takes show.
QString innan(const QString &slegin, int dalkar)
{
    qsizetype i = -1;
    for (int n = 0; n < dalkar; ++n)
        if ((i = slegin.indexOf(QLatin1Char('\t'), i + 1)) < 0)
            return slegin;
    return slegin.left(i) + QLatin1String("\r\n");
}

} // namespace

QList<QStringList> lesaEiningar(const Linulestur &lina, QList<int> *sidulinur, Ulesid *ulesid)
{
    const Bladsnid &snid = *bladsnid(kEiningar);
    QList<QStringList> linur;
    int autt = 0;
    bool byrjad = false;
    // A key is taken as it stands, as on every sheet: one holding a blank at either end
    // is refused by its column's kind, never trimmed into another key.
    static const std::array<bool, kEiningadalkar> lykill = [] {
        std::array<bool, kEiningadalkar> l{};
        for (int d = 0; d < kEiningadalkar; ++d) {
            const Bokardalkur *k = bokardalkur(kEiningar, 0, d + 1);
            l[size_t(d)] = k && k->tegund == Bokardalkur::Tegund::Lykill;
        }
        return l;
    }();
    // A row holding anything, taken for its first field, else passed over.
    const auto taka = [&](int r, const QString &slegin) {
        const QString fyrsta = slegin.section(QLatin1Char('\t'), 0, 0).trimmed();
        const bool lokun = fyrsta == QLatin1String("A") || fyrsta.startsWith(QLatin1Char('B'))
            || fyrsta.startsWith(QLatin1Char('C')) || fyrsta.startsWith(QLatin1Char('E'))
            || fyrsta.startsWith(QLatin1Char('S'));
        // A row with text that is no unit's (a total, a template's zeros, a row whose
        // closure is missing, which is refused by name) leaves the blank count as it was.
        const Linugerd g = lokun ? lina.gogn(r) : Linugerd{};
        if (!lokun || g.dalkur == 0) {
            if (ulesid)
                ulesid->framhja << r;
            return;
        }
        autt = 0;
        const QStringList reitir = svid(lina.gildi(r));
        QStringList holf;
        holf.reserve(kEiningadalkar);
        for (int d = 0; d < kEiningadalkar; ++d)
            holf << (lykill[size_t(d)] ? reitir.value(d) : reitir.value(d).trimmed());
        holf[1] = breikkaB(holf[1]);
        holf[4] = breikkaB(holf[4]);
        linur << holf;
        if (sidulinur)
            *sidulinur << r;
        if (ulesid && g.lykill)
            ulesid->sidastiLykill = r;
    };
    // Above the headings every row but the title is read as a row below them is: a
    // sort that took the heading row along, a row moved up.
    for (int r = 1; r < lina.fyrirsagnir; ++r)
        if (const QString slegin = lina.slegin(r); !lina.titill(r) && InniheldurTexta(innan(slegin, snid.dalkar)))
            taka(r, slegin);
    for (int r = std::max(lina.fyrirsagnaLok, lina.fyrirsagnir) + 1; autt < kAuttEiningar; ++r) {
        const QString slegin = lina.slegin(r);
        if (slegin.contains(kAthugasemdir, Qt::CaseInsensitive)) {
            if (ulesid) {
                ulesid->lok = r;
                ulesid->stopptexti = true;
            }
            break;
        }
        if (!InniheldurTexta(innan(slegin, snid.dalkar))) {
            // Blank rows between the headings and the first row holding anything are the
            // template's space, however many the user left there.
            if (!byrjad && r <= lina.sidasta)
                continue;
            if (++autt == kAuttEiningar && ulesid)
                ulesid->lok = r;
            continue;
        }
        // Nor does a row that is nothing the reading takes (the headings again) begin
        // the data: the blank rows count from the first row that is.
        if (!byrjad && lina.gogn(r).ekkert())
            continue;
        byrjad = true;
        taka(r, slegin);
    }
    if (ulesid)
        ulesid->lesnar = int(linur.size());
    return linur;
}

QList<QStringList> lesaSidu(const Linulestur &lina, const Bladsnid &snid, QList<int> *sidulinur, Ulesid *ulesid)
{
    // The rows that hold anything down to the sheet's second blank row, as typed; what
    // each is decides which the sheet's grid takes.
    struct Lina
    {
        int r;
        Linugerd g;
    };
    QList<Lina> radir;
    Ulesid lok;
    bool auttSed = false, byrjad = false;
    const int dalkar = snid.allirDalkar ? std::numeric_limits<int>::max() : snid.dalkar;
    const auto autt = [&](int r) { return !InniheldurTexta(innan(lina.slegin(r), dalkar)); };
    // Above the headings every row but the title is read as a row below them is: a
    // sort that took the heading row along, a row moved up.
    for (int r = 1; r < lina.fyrirsagnir; ++r)
        if (!lina.titill(r) && !autt(r))
            radir << Lina{r, lina.gogn(r)};
    const qsizetype ofan = radir.size();
    for (int r = std::max(lina.fyrirsagnaLok, lina.fyrirsagnir) + 1;; ++r) {
        if (autt(r)) {
            // Blank rows between the headings and the first row holding anything are the
            // template's space: the second blank row counts from the first data row.
            if (!byrjad && r <= lina.sidasta)
                continue;
            if (auttSed) {
                lok.lok = r;
                break;
            }
            auttSed = true;
            continue;
        }
        const Linugerd g = lina.gogn(r);
        // Nor does a row that is nothing the reading takes (the headings again, a line
        // number alone) begin it.
        if (!byrjad && g.ekkert())
            continue;
        byrjad = true;
        radir << Lina{r, g};
    }
    // Below the last row whose key is typed, a row of texts alone is a caption or a
    // signature below the data, passed over and named.
    qsizetype sidastiLykill = -1;
    for (qsizetype i = 0; i < radir.size(); ++i)
        if (radir.at(i).g.lykill)
            sidastiLykill = i;
    if (sidastiLykill >= 0)
        lok.sidastiLykill = radir.at(sidastiLykill).r;
    QList<int> teknar;
    const auto gogn = [&](qsizetype i) {
        const Linugerd &g = radir.at(i).g;
        return g.dalkur > 0 && !(sidastiLykill >= 0 && i > sidastiLykill && g.textar);
    };
    switch (snid.linur) {
    case Bladsnid::Linur::Faerslur:
        for (qsizetype i = 0; i < radir.size(); ++i)
            if (gogn(i))
                teknar << radir.at(i).r;
        break;
    case Bladsnid::Linur::HlutinnFyrst: {
        // The part's row among the rows [fra, til) is the first row of data above the
        // first floor; with none, the template's own above it (its sizes computed from
        // the floors, or zeros, or captioned as a total): a total or a note above the
        // part's row is passed over. -1 for none; fyrsta gets where the rows read begin:
        // below the part's row, or at the first floor.
        const auto hlutinn = [&](qsizetype fra, qsizetype til, qsizetype *fyrsta) -> qsizetype {
            qsizetype haed = fra;
            while (haed < til && !radir.at(haed).g.lykill)
                ++haed;
            qsizetype hluti = fra;
            while (hluti < haed && !gogn(hluti))
                ++hluti;
            if (hluti == haed && haed < til)
                for (qsizetype i = haed - 1; i >= fra && hluti == haed; --i)
                    if (radir.at(i).g.staerdir)
                        hluti = i;
            const bool fundinn = hluti < til && hluti != haed;
            *fyrsta = fundinn ? hluti + 1 : haed;
            return fundinn ? hluti : -1;
        };
        // Below the headings first, where the template keeps it; then above them. The
        // rows of data above the headings are floors read after it.
        qsizetype nedan = 0, ofar = 0;
        qsizetype hluti = hlutinn(ofan, radir.size(), &nedan);
        if (hluti < 0)
            hluti = hlutinn(0, ofan, &ofar);
        if (hluti >= 0)
            teknar << radir.at(hluti).r;
        for (qsizetype i = ofar; i < ofan; ++i)
            if (i != hluti && gogn(i))
                teknar << radir.at(i).r;
        for (qsizetype i = nedan; i < radir.size(); ++i)
            if (gogn(i))
                teknar << radir.at(i).r;
        break;
    }
    case Bladsnid::Linur::Ein: {
        // The row with sizes; a text without sizes is a note (a caption above it, a
        // source below it). A row captioned as a total beside another with sizes is a
        // total; one alone is the structures, its caption their text. Two rows of sizes
        // could either be them.
        QList<int> staerdir, samtolur;
        for (const Lina &l : radir) {
            if (!l.g.staerdir)
                continue;
            if (l.g.dalkur > 0)
                staerdir << l.r;
            else if (l.g.samtala)
                samtolur << l.r;
        }
        QList<int> ein = staerdir.isEmpty() ? samtolur : staerdir;
        // A row with sizes above the headings (sorted or moved up there) leaves a row
        // captioned as a total below them unknown: either could be the structures.
        if (!staerdir.isEmpty() && staerdir.constFirst() < lina.fyrirsagnir && !samtolur.isEmpty()) {
            ein = staerdir + samtolur;
            std::sort(ein.begin(), ein.end());
        }
        lok.ein = ein.value(0);
        lok.onnur = ein.value(1);
        for (const Lina &l : radir)
            if (lok.nullur == 0 && l.g.dalkur == 0 && l.g.staerdir && !l.g.samtala)
                lok.nullur = l.r;
        if (lok.ein > 0)
            teknar << lok.ein;
        break;
    }
    }
    QList<QStringList> linur;
    for (const int r : teknar) {
        QStringList holf = svid(lina.gildi(r)).mid(0, snid.dalkar);
        while (holf.size() < snid.dalkar)
            holf << QString();
        if (snid.dalkar >= 2)
            holf[1] = breikkaB(holf[1]);
        linur << holf;
    }
    if (sidulinur)
        *sidulinur << teknar;
    lok.lesnar = int(linur.size());
    if (ulesid)
        *ulesid = lok;
    return linur;
}

QString reitarheiti(const QString &sida, int r, int dalkur)
{
    return sida + QLatin1Char('!') + korvall::XlsxReader::columnName(dalkur) + QString::number(r);
}

QList<Tengilykill> tenglarTilEydingar(const QList<QStringList> &linur)
{
    QList<Tengilykill> tenglar;
    for (const QStringList &holf : linur) {
        const QString rymi = holf.value(1);
        if (rymi.trimmed().isEmpty())
            continue;
        tenglar << Tengilykill{rymi.left(2), rymi.right(2), holf.value(3).trimmed()};
    }
    return tenglar;
}

} // namespace korvall::buildingtable
