#include "yfirlitslina.h"

#include "faerslur.h"
#include "replyrows.h"
#include "textutils.h"
#include "upphafsstada.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvall::owners {

namespace {

QStringView lastChars(QStringView s, qsizetype n)
{
    return s.size() <= n ? s : s.sliced(s.size() - n);
}

QChar firstOr(const QString &s, QChar fallback)
{
    return s.isEmpty() ? fallback : s.at(0);
}

// The fields of a reply line, split once (or as the reply's reader found them):
// field(n) trimmed, raw(n) as sent; "" past the last field.
class Fields
{
public:
    explicit Fields(QStringView line)
    {
        // Fields are short: a plain walk beats a search call per field.
        const char16_t *p = line.utf16();
        const char16_t *end = p + line.size();
        const char16_t *start = p;
        for (; p < end; ++p)
            if (*p == u';') {
                m_parts.append(QStringView(start, p));
                start = p + 1;
            }
        m_parts.append(QStringView(start, end));
    }
    // Row r of a reply, whose fields were found as it was read.
    Fields(const korvall::ReplyRows &rows, int r) : m_rows(&rows), m_row(r) {}
    QStringView raw(int n) const
    {
        if (m_rows)
            return m_rows->field(m_row, n);
        return n >= 1 && n <= m_parts.size() ? m_parts[n - 1] : QStringView();
    }
    QStringView field(int n) const { return korvall::blankTrimmed(raw(n)); }

private:
    QVarLengthArray<QStringView, 32> m_parts;
    const korvall::ReplyRows *m_rows = nullptr;
    int m_row = 0;
};

// Characters written one after another into a row's buffer; what would not fit is
// dropped.
class Sink
{
public:
    explicit Sink(OverviewRow &row) : m_row(row) {}
    void put(char16_t c)
    {
        if (m_row.size < OverviewRow::kRoom)
            m_row.chars[size_t(m_row.size++)] = c;
    }
    void put(QStringView s)
    {
        const qsizetype n = std::min<qsizetype>(s.size(), OverviewRow::kRoom - m_row.size);
        std::copy(s.utf16(), s.utf16() + n, m_row.chars.data() + m_row.size);
        m_row.size += int(n);
    }

private:
    OverviewRow &m_row;
};

void formatInto(double value, QStringView pattern, Sink &out);

// Writes the cells of a row into its buffer, each from pieces.
class CellWriter
{
public:
    explicit CellWriter(OverviewRow &row) : m_row(row), m_sink(row) {}
    // Starts cell col (cells are written at most once, in any order).
    CellWriter &cell(int col)
    {
        m_col = col;
        m_row.start[size_t(col - 1)] = m_row.size;
        return *this;
    }
    CellWriter &operator<<(QStringView piece)
    {
        m_sink.put(piece);
        return end();
    }
    CellWriter &operator<<(QChar c)
    {
        m_sink.put(c.unicode());
        return end();
    }
    // The number in the pattern (formatNumber); a text that is no number as it stands.
    CellWriter &number(QStringView text, QStringView pattern)
    {
        double v = 0;
        if (readNumber(text, &v))
            return appendNumber(v, pattern);
        return *this << text;
    }
    CellWriter &appendNumber(double value, QStringView pattern)
    {
        formatInto(value, pattern, m_sink);
        return end();
    }

private:
    CellWriter &end()
    {
        m_row.length[size_t(m_col - 1)] = m_row.size - m_row.start[size_t(m_col - 1)];
        return *this;
    }
    OverviewRow &m_row;
    Sink m_sink;
    int m_col = 1;
};

// A field that is added to a total: blank adds nothing; anything else that is no
// number adds nothing and is remembered for the fill's error box.
double addend(QStringView text, OverviewTotals &totals)
{
    double v = 0;
    if (readNumber(text, &v))
        return v;
    if (!text.isEmpty() && totals.villa.isEmpty())
        totals.villa = text.toString();
    return 0;
}

// Halves go to the even neighbour (the default rounding mode of the machine).
qint64 roundedSum(qint64 total, double add)
{
    return qint64(std::nearbyint(double(total) + add));
}

constexpr QStringView kM2 = u"m²";
constexpr QStringView kStaerdSnid = u"##,###.0";
constexpr QStringView kKronurSnid = u"##,###,###";

void readProperty(const Fields &f, bool buildingOfficial, CellWriter &w, OverviewRow &row, OverviewTotals &totals)
{
    ++totals.eignir;
    row.kind = u'F';
    w.cell(FastCol::Numer) << u'F' << f.field(2);
    w.cell(FastCol::Nafn) << f.field(11);
    w.cell(FastCol::Merking) << f.field(3);
    if (!buildingOfficial)
        w.cell(FastCol::Lysing) << f.field(9) << u' ' << f.field(4);
    double staerd = 0;
    if (readNumber(f.field(6), &staerd) && staerd > 0) {
        w.cell(FastCol::Staerd).appendNumber(staerd, kStaerdSnid);
        w.cell(FastCol::Eining) << kM2;
    }
    w.cell(FastCol::Mat).number(f.field(8), kKronurSnid);
    w.cell(FastCol::Bruni).number(f.field(7), kKronurSnid);
    w.cell(FastCol::Tegund) << u'F';
    w.cell(FastCol::Lykill) << f.field(2);
    w.cell(FastCol::Heinum) << f.field(5);
    w.cell(FastCol::Aukalykill) << f.field(10);
    row.boldFrom = FastCol::Numer;
    row.boldTo = FastCol::Bruni;
    row.heinum = f.field(5);
}

void readUsageUnit(const Fields &f, CellWriter &w, OverviewRow &row)
{
    row.kind = u'N';
    w.cell(FastCol::Numer) << u'N' << f.field(2);
    row.rightAligned = true;
    w.cell(FastCol::Staerd).number(f.field(3), kStaerdSnid);
    row.boldFrom = row.boldTo = FastCol::Staerd;
    w.cell(FastCol::Tegund) << u'N';
    w.cell(FastCol::Lykill) << f.field(4);
    w.cell(FastCol::Nafn) << f.field(5);
    w.cell(FastCol::Lysing) << f.field(7);
}

void readLink(const Fields &f, CellWriter &w, OverviewRow &row, OverviewTotals &totals)
{
    const bool adal = f.field(24) == u"1";
    row.kind = adal ? u'A' : u'U';
    if (adal)
        row.eigandalykill = f.field(3);
    totals.fasteignamat = roundedSum(totals.fasteignamat, addend(f.field(18), totals));
    totals.fasteignamat = roundedSum(totals.fasteignamat, addend(f.field(19), totals));
    totals.brunabotamat = roundedSum(totals.brunabotamat, addend(f.field(17), totals));

    w.cell(FastCol::Nafn) << f.field(25);
    w.cell(FastCol::Merking) << f.field(4) << u'-' << lastChars(f.raw(7), 4);
    w.cell(FastCol::Lysing) << f.field(8);
    double flatarmal = 0;
    if (readNumber(f.field(11), &flatarmal) && flatarmal > 0) {
        const QStringView eining = f.field(12);
        w.cell(FastCol::Staerd).appendNumber(flatarmal, kStaerdSnid);
        w.cell(FastCol::Eining) << (eining == u"m2" ? kM2 : eining);
        if (eining != u"ha")
            totals.fermetrar += flatarmal;
    }
    w.cell(FastCol::Bruni).number(f.field(17), kKronurSnid);
    w.cell(FastCol::Faerslulykill) << f.field(2);
    w.cell(FastCol::Tegund) << row.kind;
    w.cell(FastCol::Lykill) << f.field(21);
    w.cell(FastCol::Heinum) << f.field(22);
}

void readOwner(const Fields &f, CellWriter &w, OverviewRow &row)
{
    row.kind = u'E';
    const QStringView kt = f.field(3);
    w.cell(FastCol::Numer) << kt.left(6) << u'-' << lastChars(kt, 4);
    w.cell(FastCol::Nafn) << f.field(4);
    w.cell(FastCol::Merking) << f.field(2);
    w.cell(FastCol::Staerd) << f.field(5);
    w.cell(FastCol::Mat) << f.field(9);
    w.cell(FastCol::Bruni) << f.field(11);
    w.cell(FastCol::Heimild) << f.field(7);
    w.cell(FastCol::Tilvisun) << f.field(8);
    w.cell(FastCol::Aukasvid) << f.field(10);
    w.cell(FastCol::Gjaldhlutfall) << f.field(6);
    w.cell(FastCol::Gjaldheimild) << f.field(12);
    w.cell(FastCol::Faerslulykill) << f.field(13);
    w.cell(FastCol::Tegund) << u'E';
    w.cell(FastCol::Lykill) << ownerKindLetter(f.field(2));
}

// The digits of a number in a display pattern, into out (see formatNumber).
void formatInto(double value, QStringView pattern, Sink &out)
{
    qsizetype first = 0;
    while (first < pattern.size() && pattern[first] != u'#' && pattern[first] != u'0' && pattern[first] != u'.'
           && pattern[first] != u',')
        ++first;
    out.put(pattern.left(first));
    const QStringView body = pattern.sliced(first);
    const qsizetype point = body.indexOf(u'.');
    const QStringView whole = point < 0 ? body : body.left(point);
    const int decimals = point < 0 ? 0 : int(body.size() - point - 1);
    const bool grouping = whole.contains(u',');
    const int minWhole = int(whole.count(u'0'));

    // Rounded to the decimals shown, halves away from zero, as the display pattern
    // rounds.
    static constexpr double kTiu[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    char digits[64];
    std::to_chars_result res{digits, std::errc::value_too_large};
    const double scaled = decimals <= 8 ? std::round(std::fabs(value) * kTiu[decimals]) : -1;
    if (scaled >= 0 && scaled < 9e17) {
        char whole[24];
        const auto w = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(scaled));
        qsizetype len = w.ptr - whole;
        char *p = digits;
        for (qsizetype pad = len; pad <= decimals; ++pad)
            *p++ = '0'; // at least one whole digit before the point
        std::copy(whole, w.ptr, p);
        p += len;
        if (decimals > 0) {
            std::copy_backward(p - decimals, p, p + 1);
            *(p - decimals) = '.';
            ++p;
        }
        res = {p, std::errc()};
    } else {
        res = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, decimals);
    }
    const char *end = res.ptr;
    const char *dot = std::find(static_cast<const char *>(digits), end, '.');
    const char *intStart = digits;
    if (dot - intStart == 1 && *intStart == '0')
        ++intStart; // a whole part of 0 shows only where the pattern asks for a digit
    bool zero = true;
    for (const char *p = digits; p < end; ++p)
        zero = zero && (*p == '0' || *p == '.');
    if (value < 0 && !zero)
        out.put(u'-');
    const int intLen = int(dot - intStart);
    for (int i = intLen; i < minWhole; ++i)
        out.put(u'0');
    const char16_t sep = firstOr(gDecSep, u'.').unicode();
    for (int i = 0; i < intLen; ++i) {
        if (grouping && i > 0 && (intLen - i) % 3 == 0)
            out.put(sep);
        out.put(char16_t(intStart[i]));
    }
    if (decimals > 0) {
        out.put(firstOr(gDecSign, u',').unicode());
        for (const char *p = dot + 1; p < end; ++p)
            out.put(char16_t(*p));
    }
}

// One reply line into row, from its fields.
void readFields(const Fields &f, bool buildingOfficial, OverviewRow &row, OverviewTotals &totals)
{
    row.size = 0;
    row.start.fill(0);
    row.length.fill(0);
    row.boldFrom = row.boldTo = 0;
    row.rightAligned = false;
    row.heinum = QStringView();
    row.eigandalykill = QStringView();
    CellWriter w(row);
    const QStringView kind = f.field(1);
    if (kind == u"F0")
        readProperty(f, buildingOfficial, w, row, totals);
    else if (kind == u"N")
        readUsageUnit(f, w, row);
    else if (kind == u"F")
        readLink(f, w, row, totals);
    else
        readOwner(f, w, row);
}

} // namespace

void readOverviewLine(QStringView line, bool buildingOfficial, OverviewRow &row, OverviewTotals &totals)
{
    readFields(Fields(line), buildingOfficial, row, totals);
}

void readOverviewLine(const korvall::ReplyRows &rows, int r, bool buildingOfficial, OverviewRow &row,
                      OverviewTotals &totals)
{
    readFields(Fields(rows, r), buildingOfficial, row, totals);
}

QString ownerKindLetter(QStringView eigandanr)
{
    int digit = 0;
    if (!eigandanr.isEmpty() && eigandanr[0] >= u'0' && eigandanr[0] <= u'9')
        digit = eigandanr[0].unicode() - u'0';
    return gEigandaTegundir[digit];
}

RowColours overviewRowColours(QStringView kind, QStringView col17)
{
    if (kind == u"E")
        return {kDokkblatt, kHvitt};
    if (kind == u"F" && col17 == u"2")
        return {kDokkrautt, kGult};
    if (kind == u"F" || kind == u"A" || kind == u"U")
        return {kDokkrautt, kHvitt};
    return {kSvart, kHvitt};
}

bool readNumber(QStringView text, double *value)
{
    const QStringView t = korvall::blankTrimmed(text);
    if (t.isEmpty() || t.size() > 60)
        return false;
    // Digits, a sign and one decimal point ("." or ","), nothing else.
    char buf[64];
    qsizetype n = 0;
    bool point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buf[n++] = char(c);
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
            buf[n++] = '.';
        } else if ((c == u'-' || c == u'+') && i == 0) {
            if (c == u'-')
                buf[n++] = '-';
        } else {
            return false;
        }
    }
    double v = 0;
    const auto res = std::from_chars(buf, buf + n, v);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString formatNumber(double value, QStringView pattern)
{
    OverviewRow row;
    Sink out(row);
    formatInto(value, pattern, out);
    return row.text().toString();
}

} // namespace korvall::owners
