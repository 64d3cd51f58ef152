#include "yfirlitslina.h"

#include "cellformat.h"
#include "faerslur.h"
#include "hotloop.h"
#include "replyrows.h"
#include "textarena.h"
#include "plaindecimal.h"
#include "textutils.h"
#include "upphafsstada.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

namespace korvall::owners {

namespace {

Q_ALWAYS_INLINE QStringView lastChars(QStringView s, qsizetype n)
{
    return s.size() <= n ? s : s.sliced(s.size() - n);
}

QChar firstOr(const QString &s, QChar fallback)
{
    return s.isEmpty() ? fallback : s.at(0);
}

// Whether a short field is text (a row kind, a unit, a flag).
Q_ALWAYS_INLINE bool sameText(QStringView s, QStringView text)
{
    if (s.size() != text.size())
        return false;
    // A few characters: compared here, not in a call.
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.utf16()[i] != text.utf16()[i])
            return false;
    return true;
}

// Characters written one after another into a buffer; what would not fit is dropped.
class Sink
{
public:
    Sink(char16_t *at, char16_t *end) : m_at(at), m_end(end) {}
    Q_ALWAYS_INLINE void put(char16_t c)
    {
        if (m_at < m_end)
            *m_at++ = c;
    }
    Q_ALWAYS_INLINE void put(QStringView s)
    {
        // Pieces are a few characters: copied here four at a time, not by a call.
        const char16_t *from = s.utf16();
        const qsizetype n = std::min<qsizetype>(s.size(), m_end - m_at);
        char16_t *at = m_at;
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4)
            std::memcpy(at + i, from + i, 4 * sizeof(char16_t));
        for (; i < n; ++i)
            at[i] = from[i];
        m_at = at + n;
    }
    char16_t *at() const { return m_at; }
    // Room for n characters written in place (null when there is none); advance then
    // keeps those of them written.
    char16_t *room(qsizetype n) const { return m_end - m_at >= n ? m_at : nullptr; }
    void advance(qsizetype n) { m_at += n; }

private:
    char16_t *m_at;
    char16_t *m_end;
};

// A display pattern read once (see formatNumber).
struct NumberPattern
{
    QStringView prefix; // the literal characters before the first digit sign
    int decimals = 0;
    bool grouping = false;
    int minWhole = 0;
};

NumberPattern numberPattern(QStringView pattern)
{
    qsizetype first = 0;
    while (first < pattern.size() && pattern[first] != u'#' && pattern[first] != u'0' && pattern[first] != u'.'
           && pattern[first] != u',')
        ++first;
    NumberPattern p;
    p.prefix = pattern.left(first);
    const QStringView body = pattern.sliced(first);
    const qsizetype point = body.indexOf(u'.');
    const QStringView whole = point < 0 ? body : body.left(point);
    p.decimals = point < 0 ? 0 : int(body.size() - point - 1);
    p.grouping = whole.contains(u',');
    p.minWhole = int(whole.count(u'0'));
    return p;
}

// The digits of a number in a display pattern, into out (see formatNumber); sep and
// decSign are the user's thousands and decimal signs.
void formatInto(double value, const NumberPattern &pattern, char16_t sep, char16_t decSign, Sink &out)
{
    out.put(pattern.prefix);
    const int decimals = pattern.decimals;
    const int minWhole = pattern.minWhole;
    const bool grouping = pattern.grouping;

    // Rounded to the decimals shown, halves away from zero, as the display pattern
    // rounds (std::round, taken apart: the whole part and what is left are exact).
    static constexpr double kTiu[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double exact = decimals <= 8 ? std::fabs(value) * kTiu[decimals] : -1;
    if (exact >= 0 && exact < 9e17) {
        unsigned long long n = static_cast<unsigned long long>(exact);
        if (exact - double(n) >= 0.5)
            ++n;
        // The digits written from the last one back: the decimals, then the whole
        // part, whose 0 shows only where the pattern asks for a digit.
        const bool minus = value < 0 && n != 0;
        char16_t buf[48];
        char16_t *const end = buf + std::size(buf);
        char16_t *p = end;
        if (decimals > 0) {
            for (int k = 0; k < decimals; ++k) {
                *--p = char16_t(u'0' + n % 10);
                n /= 10;
            }
            *--p = decSign;
        }
        // Three digits at a time while more come before them (a group's digits apart
        // from one another), then the first one to three.
        int intLen = 0;
        for (; n >= 1000; intLen += 3) {
            const unsigned group = unsigned(n % 1000);
            n /= 1000;
            p[-1] = char16_t(u'0' + group % 10);
            p[-2] = char16_t(u'0' + group / 10 % 10);
            p[-3] = char16_t(u'0' + group / 100);
            p -= 3;
            if (grouping)
                *--p = sep;
        }
        for (unsigned rest = unsigned(n); rest != 0; ++intLen) {
            *--p = char16_t(u'0' + rest % 10);
            rest /= 10;
        }
        if (minus)
            out.put(u'-');
        for (int i = intLen; i < minWhole; ++i)
            out.put(u'0');
        out.put(QStringView(p, end));
        return;
    }

    char digits[64];
    const std::to_chars_result res =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, decimals);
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
    for (int i = 0; i < intLen; ++i) {
        if (grouping && i > 0 && (intLen - i) % 3 == 0)
            out.put(sep);
        out.put(char16_t(intStart[i]));
    }
    if (decimals > 0) {
        out.put(decSign);
        for (const char *p = dot + 1; p < end; ++p)
            out.put(char16_t(*p));
    }
}

// The longest text a number field is read from; a longer one is no number.
constexpr qsizetype kLongestNumberField = 60;

// readNumber of a field already trimmed, a plain number without its general reading.
Q_ALWAYS_INLINE bool fieldNumber(QStringView t, double *value)
{
    return t.size() <= kLongestNumberField && (korvall::plainDecimal(t, true, value) || readNumber(t, value));
}

const NumberPattern kStaerdSnid = numberPattern(u"##,###.0");
const NumberPattern kKronurSnid = numberPattern(u"##,###,###");

// The range of the whole-number totals.
constexpr double kLeastTotal = -0x1p63, kPastTotal = 0x1p63;

// A field that is added to a total: blank adds nothing; anything else that is no
// number adds nothing and is remembered for the fill's error box.
double addend(QStringView text, bool isNumber, double value, OverviewTotals &totals)
{
    if (isNumber)
        return value;
    if (!text.isEmpty() && !totals.villa)
        totals.villa = korvall::conversionFault(text.toString(), kLeastTotal, kPastTotal);
    return 0;
}

// Halves go to the even neighbour (the default rounding mode of the machine). A sum
// past the total's range overflows: the total stays as it was.
qint64 roundedSum(qint64 total, double add, OverviewTotals &totals)
{
    const double sum = std::nearbyint(double(total) + add);
    if (sum >= kLeastTotal && sum < kPastTotal)
        return qint64(sum);
    if (!totals.villa)
        totals.villa = korvall::ConversionFault{6, QStringLiteral("Overflow")};
    return total;
}

// A share field that is a plain number ("33.3333", "-5", "0,5": a sign, whole digits,
// at most four decimals) shown with four decimals after a comma, into out (room for
// kShareRoom characters): the length, or 0 for any other field. Eleven whole digits
// and four decimals are exact in a double, so the digits shown are the field's own,
// as shownNumber would round them.
constexpr qsizetype kShareRoom = 20;
qsizetype plainShareInto(QStringView field, char16_t *out)
{
    const QStringView t = korvall::whiteTrimmed(field);
    // Past the longest number field a text is no number, however many of its leading
    // zeros would go: shown as it stands, as readNumber leaves it.
    if (t.size() > kLongestNumberField)
        return 0;
    const auto digit = [](char16_t c) { return unsigned(c - u'0') < 10; };
    const char16_t *p = t.utf16();
    const char16_t *const end = p + t.size();
    const bool minus = p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+'))
        ++p;
    const char16_t *whole = p;
    while (p < end && digit(*p))
        ++p;
    const char16_t *const wholeEnd = p;
    const char16_t *decimals = p;
    if (p < end && (*p == u'.' || *p == u',')) {
        decimals = ++p;
        while (p < end && digit(*p))
            ++p;
        if (p == decimals)
            return 0;
    }
    const char16_t *const decimalsEnd = p;
    if (p != end || whole == wholeEnd || decimalsEnd - decimals > 4)
        return 0;
    // Leading zeros dropped, one kept for a whole part of 0.
    while (wholeEnd - whole > 1 && *whole == u'0')
        ++whole;
    if (wholeEnd - whole > 11)
        return 0;
    // A few characters each: plain loops, not calls to copy them. The decimals are
    // written over four zeros.
    char16_t *o = out;
    if (minus) {
        bool nonZero = *whole != u'0';
        for (const char16_t *d = decimals; d < decimalsEnd; ++d)
            nonZero = nonZero || *d != u'0';
        if (nonZero)
            *o++ = u'-';
    }
    while (whole < wholeEnd)
        *o++ = *whole++;
    *o++ = u',';
    o[0] = o[1] = o[2] = o[3] = u'0';
    for (qsizetype k = 0; k < decimalsEnd - decimals; ++k)
        o[k] = decimals[k];
    return o + 4 - out;
}

// The cells of one row: a field shown as sent is a string over the reply's text; a
// text put together is written into the row's room in the store.
class OverviewCells
{
public:
    OverviewCells(QString *cells, char16_t *room, qsizetype size, char16_t sep, char16_t decSign)
        : m_cells(cells), m_out(room, room + size), m_room(room), m_sep(sep), m_decSign(decSign)
    {
    }
    Q_ALWAYS_INLINE void field(int col, QStringView v)
    {
        if (!v.isEmpty())
            m_cells[col - 1] = korvall::ReplyRows::text(v);
    }
    Q_ALWAYS_INLINE void text(int col, const QString &s)
    {
        // A copy made in the cell's place: no call to assign a string a cell.
        if (!s.isEmpty()) {
            std::destroy_at(&m_cells[col - 1]);
            std::construct_at(&m_cells[col - 1], s);
        }
    }
    // A text put together: its pieces go into the sink begin() gives, and end()
    // makes them the cell.
    Q_ALWAYS_INLINE Sink &begin()
    {
        m_from = m_out.at();
        return m_out;
    }
    Q_ALWAYS_INLINE void end(int col)
    {
        if (m_out.at() > m_from)
            m_cells[col - 1] = korvall::ReplyRows::text(QStringView(m_from, m_out.at() - m_from));
    }
    void number(int col, double value, const NumberPattern &pattern)
    {
        formatInto(value, pattern, m_sep, m_decSign, begin());
        end(col);
    }
    // The number in the pattern; a text that is no number as it stands.
    void numberOrText(int col, QStringView text, const NumberPattern &pattern)
    {
        double v = 0;
        if (fieldNumber(text, &v))
            number(col, v, pattern);
        else
            field(col, text);
    }
    // A share and a date in the forms the owner dialog writes back into the row.
    // Written in place into the row's room.
    void share(int col, QStringView field)
    {
        char16_t *at = begin().room(kShareRoom);
        if (const qsizetype n = at ? plainShareInto(field, at) : 0) {
            m_out.advance(n);
            end(col);
        } else {
            text(col, shownShare(korvall::ReplyRows::text(field)));
        }
    }
    void date(int col, QStringView field)
    {
        char16_t *at = begin().room(korvall::kShownDateRoom);
        if (const qsizetype n = at ? korvall::shownDateInto(field, at) : 0) {
            m_out.advance(n);
            end(col);
        } else {
            text(col, shownDate(korvall::ReplyRows::text(field)));
        }
    }
    // Cell col shows what cell from shows (a field of the same text, so shown the same).
    Q_ALWAYS_INLINE void same(int col, int from)
    {
        std::destroy_at(&m_cells[col - 1]);
        std::construct_at(&m_cells[col - 1], m_cells[from - 1]);
    }
    qsizetype used() const { return m_out.at() - m_room; }

private:
    QString *m_cells;
    Sink m_out;
    char16_t *m_room;
    const char16_t *m_from = nullptr;
    char16_t m_sep, m_decSign;
};

// The row kinds' column 15.
const QString kKindF = QStringLiteral("F"), kKindN = QStringLiteral("N"), kKindA = QStringLiteral("A"),
              kKindU = QStringLiteral("U"), kKindE = QStringLiteral("E");
Q_ALWAYS_INLINE const QString &kindText(char16_t kind)
{
    switch (kind) {
    case u'F':
        return kKindF;
    case u'N':
        return kKindN;
    case u'A':
        return kKindA;
    case u'U':
        return kKindU;
    default:
        return kKindE;
    }
}

const QString kM2 = QStringLiteral("m²");
Q_ALWAYS_INLINE const QString &m2Text()
{
    return kM2;
}

// A reply field shown in a column as the server sent it (blanks trimmed).
struct FieldCell
{
    int col, field;
};
constexpr FieldCell kEignarsvid[] = {{FastCol::Nafn, 11}, {FastCol::Merking, 3}, {FastCol::Lykill, 2},
                                     {FastCol::Heinum, 5}, {FastCol::Aukalykill, 10}};
constexpr FieldCell kNotkunarsvid[] = {{FastCol::Lykill, 4}, {FastCol::Nafn, 5}, {FastCol::Lysing, 7}};
constexpr FieldCell kTengisvid[] = {{FastCol::Nafn, 25}, {FastCol::Lysing, 8}, {FastCol::Faerslulykill, 2},
                                    {FastCol::Lykill, 21}, {FastCol::Heinum, 22}};
constexpr FieldCell kEigandasvid[] = {{FastCol::Nafn, 4},         {FastCol::Merking, 2},
                                      {FastCol::Heimild, 7},      {FastCol::Tilvisun, 8},
                                      {FastCol::Aukasvid, 10},    {FastCol::Gjaldheimild, 12},
                                      {FastCol::Faerslulykill, 13}};

// The fields of one reply line, the line looked up once: each line kind reads most of
// its fields.
class LineFields
{
public:
    static constexpr int kMost = 25; // the last field any line kind reads
    LineFields(const korvall::ReplyRows &rows, int r) : m_fields(rows.fields(r)) {}
    // Field n as it stands, and with its blanks trimmed; empty past the line's last
    // (or past kMost).
    Q_ALWAYS_INLINE QStringView raw(int n) const { return n <= kMost ? m_fields.field(n) : QStringView(); }
    qsizetype lineSize() const { return m_fields.lineSize(); }
    Q_ALWAYS_INLINE QStringView operator()(int n) const
    {
        // Most fields have no blank at either end: those are taken as they stand here.
        const QStringView v = raw(n);
        if (v.isEmpty() || (v.utf16()[0] != u' ' && v.utf16()[v.size() - 1] != u' '))
            return v;
        return korvall::blankTrimmed(v);
    }

private:
    korvall::ReplyRows::Fields m_fields;
};

// The cells of a line that show fields as sent, in one loop.
Q_ALWAYS_INLINE void fieldCells(const LineFields &f, std::span<const FieldCell> table, QString *cells)
{
    for (const FieldCell &c : table) {
        const QStringView v = f(c.field);
        if (!v.isEmpty())
            cells[c.col - 1] = korvall::ReplyRows::text(v);
    }
}

// A number a text put together holds at most, in characters (see formatInto: up to
// 64 digits, their grouping, a sign and the decimal sign).
constexpr qsizetype kNumberRoom = 128;
// The room taken for the texts of many rows at once, in characters.
constexpr qsizetype kRowsRoom = 4096;

} // namespace

OverviewLineReader::OverviewLineReader(const korvall::ReplyRows &rows, bool buildingOfficial,
                                       korvall::TextArena &store)
    : m_rows(rows), m_store(store), m_buildingOfficial(buildingOfficial),
      m_decSep(firstOr(gDecSep, u'.').unicode()), m_decSign(firstOr(gDecSign, u',').unicode())
{
    for (int i = 0; i < 10; ++i)
        m_kindLetters[size_t(i)] = korvall::TextArena::string(store.keep(gEigandaTegundir[i]));
    m_colours = {overviewRowColours(u"F", u""), overviewRowColours(u"F", u"2"), overviewRowColours(u"N", u""),
                 overviewRowColours(u"A", u""), overviewRowColours(u"U", u""), overviewRowColours(u"E", u"")};
}

OverviewLineReader::~OverviewLineReader()
{
    if (m_roomStart)
        m_store.keep(m_roomAt - m_roomStart);
}

KORVALL_HOT_LOOP void OverviewLineReader::read(int r, QStringView kind, QString *cells, OverviewLook &look,
                                                OverviewTotals &totals)
{
    // Member by member: a whole blank look built and copied in is written in pieces
    // and read back whole, a stall of the processor every line.
    look.kind = QChar();
    look.boldFrom = look.boldTo = 0;
    look.rightAligned = false;
    look.colours = nullptr;
    look.heinum = QStringView();
    look.eigandalykill = QStringView();
    const LineFields f(m_rows, r);
    // The texts put together are pieces of the line (each field at most once) and at
    // most three numbers, or two shares and two dates.
    static_assert(2 * kShareRoom + 2 * korvall::kShownDateRoom <= 3 * kNumberRoom);
    const qsizetype room = f.lineSize() + 2 + 3 * kNumberRoom;
    if (m_roomEnd - m_roomAt < room) {
        if (m_roomStart)
            m_store.keep(m_roomAt - m_roomStart);
        const qsizetype size = std::max(room, kRowsRoom);
        m_roomStart = m_roomAt = m_store.room(size);
        m_roomEnd = m_roomStart + size;
    }
    OverviewCells w(cells, m_roomAt, room, m_decSep, m_decSign);

    if (sameText(kind, u"F0")) {
        // A property.
        ++totals.eignir;
        look.kind = u'F';
        const QStringView numer = f(2);
        Sink &out = w.begin();
        out.put(u'F');
        out.put(numer);
        w.end(FastCol::Numer);
        fieldCells(f, kEignarsvid, cells);
        if (!m_buildingOfficial) {
            Sink &lysing = w.begin();
            lysing.put(f(9));
            lysing.put(u' ');
            lysing.put(f(4));
            w.end(FastCol::Lysing);
        }
        double staerd = 0;
        if (fieldNumber(f(6), &staerd) && staerd > 0) {
            w.number(FastCol::Staerd, staerd, kStaerdSnid);
            w.text(FastCol::Eining, m2Text());
        }
        w.numberOrText(FastCol::Mat, f(8), kKronurSnid);
        w.numberOrText(FastCol::Bruni, f(7), kKronurSnid);
        w.text(FastCol::Tegund, kindText(u'F'));
        look.heinum = f(5);
        look.colours = &m_colours[sameText(look.heinum, u"2") ? 1 : 0];
        look.boldFrom = FastCol::Numer;
        look.boldTo = FastCol::Bruni;
    } else if (sameText(kind, u"N")) {
        // A usage unit.
        look.kind = u'N';
        look.colours = &m_colours[2];
        Sink &out = w.begin();
        out.put(u'N');
        out.put(f(2));
        w.end(FastCol::Numer);
        look.rightAligned = true;
        w.numberOrText(FastCol::Staerd, f(3), kStaerdSnid);
        look.boldFrom = look.boldTo = FastCol::Staerd;
        w.text(FastCol::Tegund, kindText(u'N'));
        fieldCells(f, kNotkunarsvid, cells);
    } else if (sameText(kind, u"F")) {
        // A unit linked to the name number: the main unit (A) or another (U).
        const bool adal = sameText(f(24), u"1");
        look.kind = adal ? u'A' : u'U';
        look.colours = &m_colours[adal ? 3 : 4];
        if (adal)
            look.eigandalykill = f(3);
        const QStringView mat1 = f(18), mat2 = f(19), bruni = f(17);
        double v18 = 0, v19 = 0, v17 = 0;
        const bool n18 = fieldNumber(mat1, &v18), n19 = fieldNumber(mat2, &v19), n17 = fieldNumber(bruni, &v17);
        totals.fasteignamat = roundedSum(totals.fasteignamat, addend(mat1, n18, v18, totals), totals);
        totals.fasteignamat = roundedSum(totals.fasteignamat, addend(mat2, n19, v19, totals), totals);
        totals.brunabotamat = roundedSum(totals.brunabotamat, addend(bruni, n17, v17, totals), totals);

        fieldCells(f, kTengisvid, cells);
        Sink &out = w.begin();
        out.put(f(4));
        out.put(u'-');
        out.put(lastChars(f.raw(7), 4));
        w.end(FastCol::Merking);
        double flatarmal = 0;
        if (fieldNumber(f(11), &flatarmal) && flatarmal > 0) {
            const QStringView eining = f(12);
            w.number(FastCol::Staerd, flatarmal, kStaerdSnid);
            if (sameText(eining, u"m2"))
                w.text(FastCol::Eining, m2Text());
            else
                w.field(FastCol::Eining, eining);
            if (!sameText(eining, u"ha"))
                totals.fermetrar += flatarmal;
        }
        if (n17)
            w.number(FastCol::Bruni, v17, kKronurSnid);
        else
            w.field(FastCol::Bruni, bruni);
        w.text(FastCol::Tegund, kindText(look.kind.unicode()));
    } else {
        // An owner of the unit above.
        look.kind = u'E';
        look.colours = &m_colours[5];
        const QStringView kt = f(3);
        Sink &out = w.begin();
        out.put(kt.left(6));
        out.put(u'-');
        out.put(lastChars(kt, 4));
        w.end(FastCol::Numer);
        fieldCells(f, kEigandasvid, cells);
        // The fee share is mostly the share itself, and the delivery mostly on the day
        // of the purchase: the same text shows as the cell beside it, not read again.
        const QStringView hlutur = f(5), gjaldhlutur = f(6), kaupdagur = f(9), afhent = f(11);
        w.share(FastCol::Staerd, hlutur);
        if (sameText(gjaldhlutur, hlutur))
            w.same(FastCol::Gjaldhlutfall, FastCol::Staerd);
        else
            w.share(FastCol::Gjaldhlutfall, gjaldhlutur);
        w.date(FastCol::Mat, kaupdagur);
        if (sameText(afhent, kaupdagur))
            w.same(FastCol::Bruni, FastCol::Mat);
        else
            w.date(FastCol::Bruni, afhent);
        w.text(FastCol::Tegund, kindText(u'E'));
        const QStringView eigandanr = f(2);
        int digit = 0;
        if (!eigandanr.isEmpty() && eigandanr[0] >= u'0' && eigandanr[0] <= u'9')
            digit = eigandanr[0].unicode() - u'0';
        w.text(FastCol::Lykill, m_kindLetters[size_t(digit)]);
    }
    m_roomAt += w.used();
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
    const auto colours = [](const QColor &fore, const QColor &back) {
        return RowColours{fore, back, fore.rgb(), back.rgb()};
    };
    if (kind == u"E")
        return colours(kDokkblatt, kHvitt);
    if (kind == u"F" && col17 == u"2")
        return colours(kDokkrautt, kGult);
    if (kind == u"F" || kind == u"A" || kind == u"U")
        return colours(kDokkrautt, kHvitt);
    return colours(kSvart, kHvitt);
}

bool readNumber(QStringView text, double *value)
{
    const QStringView t = korvall::blankTrimmed(text);
    if (t.isEmpty() || t.size() > kLongestNumberField)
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
    // As long a text as a row of the overview could hold.
    char16_t buf[4096];
    Sink out(buf, buf + std::size(buf));
    formatInto(value, numberPattern(pattern), firstOr(gDecSep, u'.').unicode(), firstOr(gDecSign, u',').unicode(),
               out);
    return QString(reinterpret_cast<const QChar *>(buf), out.at() - buf);
}

QString shownShare(const QString &text)
{
    char16_t shown[kShareRoom];
    if (const qsizetype n = plainShareInto(text, shown))
        return QString(reinterpret_cast<const QChar *>(shown), n);
    double v = 0;
    return readNumber(text.trimmed(), &v) ? korvall::shownNumber(v, 4) : text;
}

} // namespace korvall::owners
