#include "tilkynningar.h"

#include "hotloop.h"
#include "textarena.h"
#include "textutils.h"
#include "widensplit.h"

#include <bit>
#include <limits>
#include <string>


namespace korvall::delivery {

namespace {

// Column c (from 1) is written from field kSvid[c - 1] of the reply line.
constexpr std::array<int, kTilkynningDalkar> kSvid{1, 2, 14, 12, 7, 10, 4, 6, 9, 5, 8, 11, 3};
constexpr int kSidastaSvid = 14;

bool erTala(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

int svidDalks(int dalkur)
{
    return dalkur >= 1 && dalkur <= kTilkynningDalkar ? kSvid[size_t(dalkur - 1)] : 0;
}

namespace {

// Whether year/month/day is a day of the calendar (as QDate::isValid has it for the
// years a date field can hold, 0 to 9999), without a call into the library a date.
bool erDagur(int y, int m, int d)
{
    if (y == 0 || m < 1 || m > 12 || d < 1)
        return false;
    static constexpr int kDagar[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool hlaupar = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDagar[m - 1] + (m == 2 && hlaupar ? 1 : 0);
}

// A date field (trimmed) as year, month and day; false when it holds no date the
// server writes. A time after the date is left out.
bool lesaDags(QStringView t, int &y, int &m, int &d)
{
    // Up to three runs of digits with one separator ("-", ".", "/") between them.
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int n = 0;
    char16_t separator = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (n == 0)
                n = 1;
            if (lengths[n - 1] >= 8)
                return false;
            parts[n - 1] = parts[n - 1] * 10 + (c - u'0');
            ++lengths[n - 1];
            continue;
        }
        if (c == u' ' && i > 0)
            break;
        if (c != u'-' && c != u'.' && c != u'/')
            return false;
        if (n == 0 || lengths[n - 1] == 0 || n == 3 || (separator != 0 && c != separator))
            return false;
        separator = c;
        ++n;
    }
    if (n == 1 && lengths[0] == 8) {
        y = parts[0] / 10000;
        m = parts[0] / 100 % 100;
        d = parts[0] % 100;
    } else if (n == 3 && lengths[0] == 4 && lengths[1] >= 1 && lengths[1] <= 2 && lengths[2] >= 1 && lengths[2] <= 2) {
        y = parts[0];
        m = parts[1];
        d = parts[2];
    } else if (n == 3 && lengths[2] == 4 && lengths[0] <= 2 && lengths[1] >= 1 && lengths[1] <= 2) {
        d = parts[0];
        m = parts[1];
        y = parts[2];
    } else {
        return false;
    }
    return erDagur(y, m, d);
}

int tala2(const char16_t *p)
{
    return (p[0] - u'0') * 10 + (p[1] - u'0');
}

bool erTolur(const char16_t *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < u'0' || p[i] > u'9')
            return false;
    return true;
}

bool erSkil(char16_t c)
{
    return c == u'-' || c == u'.' || c == u'/';
}

// The two ten-character forms the server writes a date in: 1 for year first
// ("2005-03-01"), 2 for day first ("01.03.2005"), with the year, month and day
// lesaDags reads from them; 0 for any other text (lesaDags then reads it).
int lesaDagsTiu(const char16_t *p, int &y, int &m, int &d)
{
    if (erSkil(p[4]) && p[7] == p[4] && erTolur(p, 4) && erTolur(p + 5, 2) && erTolur(p + 8, 2)) {
        y = tala2(p) * 100 + tala2(p + 2);
        m = tala2(p + 5);
        d = tala2(p + 8);
        return 1;
    }
    if (erSkil(p[2]) && p[5] == p[2] && erTolur(p, 2) && erTolur(p + 3, 2) && erTolur(p + 6, 4)) {
        d = tala2(p);
        m = tala2(p + 3);
        y = tala2(p + 6) * 100 + tala2(p + 8);
        return 2;
    }
    return 0;
}

// "yyyy/mm/dd" into to[0..10).
void skrifaDags(char16_t *to, int y, int m, int d)
{
    to[0] = char16_t(u'0' + y / 1000 % 10);
    to[1] = char16_t(u'0' + y / 100 % 10);
    to[2] = char16_t(u'0' + y / 10 % 10);
    to[3] = char16_t(u'0' + y % 10);
    to[4] = u'/';
    to[5] = char16_t(u'0' + m / 10);
    to[6] = char16_t(u'0' + m % 10);
    to[7] = u'/';
    to[8] = char16_t(u'0' + d / 10);
    to[9] = char16_t(u'0' + d % 10);
}

} // namespace

std::optional<QString> tilkynningDags(QStringView field)
{
    const QStringView t = field.trimmed();
    if (t.isEmpty())
        return QString();
    int y = 0, m = 0, d = 0;
    if (!lesaDags(t, y, m, d) || y < 1000)
        return std::nullopt;
    char16_t text[10];
    skrifaDags(text, y, m, d);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

namespace {

// Where the fields of a line end: the places of its first kSidastaSvid semicolons.
struct Skil
{
    std::array<qsizetype, kSidastaSvid> semikomma{};
    int fundin = 0;

    void baeta(qsizetype i)
    {
        if (fundin < kSidastaSvid)
            semikomma[size_t(fundin++)] = i;
    }
};

Skil finnaSkil(QStringView line)
{
    Skil skil;
    for (qsizetype i = 0; i < line.size() && skil.fundin < kSidastaSvid; ++i)
        if (line[i] == u';')
            skil.baeta(i);
    return skil;
}

// A field trimmed as whiteTrimmed trims it, the usual field (no blank at its ends)
// without the call.
Q_ALWAYS_INLINE QStringView snyrtSvid(const char16_t *p, qsizetype n)
{
    if (n == 0 || (!korvall::mayBeWhiteSpace(p[0]) && !korvall::mayBeWhiteSpace(p[n - 1])))
        return QStringView(p, n);
    return korvall::whiteTrimmed(QStringView(p, n));
}

// Field f (from 0) of a line whose fields end as skil says, trimmed; blank when the
// line lacks it.
Q_ALWAYS_INLINE QStringView svidLinu(const char16_t *line, qsizetype n, const Skil &skil, int f)
{
    if (f > skil.fundin)
        return {};
    const qsizetype start = f == 0 ? 0 : skil.semikomma[size_t(f - 1)] + 1;
    const qsizetype end = f < skil.fundin ? skil.semikomma[size_t(f)] : n;
    return snyrtSvid(line + start, end - start);
}

// A date cell from its trimmed field s, which lies in the line the caller may write
// over: a date field ten characters or longer takes its year-first form in place.
// With an arena the cell is a string over the arena's text.
void lesaDagsReit(char16_t *line, QStringView s, QString &cell, int *dagsVillur, korvall::TextArena *arena)
{
    int y = 0, m = 0, d = 0;
    // The usual forms are read, checked and turned in place without the general
    // reading; the year's four digits, the month's and the day's two are the ones
    // skrifaDags would write.
    if (arena && s.size() == 10) {
        char16_t *at = line + (s.utf16() - line);
        if (const int form = lesaDagsTiu(at, y, m, d)) {
            if (y >= 1000 && erDagur(y, m, d)) {
                if (form == 1) {
                    at[4] = u'/';
                    at[7] = u'/';
                } else {
                    const char16_t dm[5] = {at[0], at[1], at[2], at[3], at[4]};
                    std::copy(at + 6, at + 10, at);
                    at[4] = u'/';
                    at[5] = dm[3];
                    at[6] = dm[4];
                    at[7] = u'/';
                    at[8] = dm[0];
                    at[9] = dm[1];
                }
                cell = korvall::TextArena::string({at, 10});
            } else {
                cell = QString();
                if (dagsVillur)
                    ++*dagsVillur;
            }
            return;
        }
    }
    if (s.isEmpty()) {
        cell = QString();
    } else if (lesaDags(s, y, m, d) && y >= 1000) {
        if (arena && s.size() >= 10) {
            char16_t *at = line + (s.utf16() - line);
            skrifaDags(at, y, m, d);
            cell = korvall::TextArena::string({at, 10});
        } else if (arena) {
            char16_t *to = arena->room(10);
            skrifaDags(to, y, m, d);
            cell = korvall::TextArena::string(arena->keep(10));
        } else {
            char16_t text[10];
            skrifaDags(text, y, m, d);
            cell = QStringView(text, 10).toString();
        }
    } else {
        cell = QString();
        if (dagsVillur)
            ++*dagsVillur;
    }
}

// Writes the cells from a line whose fields end as skil says. The line is the
// caller's own to write over (the date cells are turned in place). With an arena the
// line is kept there and each cell is a string over its part of it.
void lesaReiti(char16_t *line, qsizetype n, const Skil &skil, QString *cells, int *dagsVillur, korvall::TextArena *arena)
{
    // Each field is found from its column, no table of fields built first: a long
    // list reads all of them once.
    lesaDagsReit(line, svidLinu(line, n, skil, kSvid[SkradDags - 1] - 1), cells[SkradDags - 1], dagsVillur, arena);
    lesaDagsReit(line, svidLinu(line, n, skil, kSvid[Utgafudagur - 1] - 1), cells[Utgafudagur - 1], dagsVillur,
                 arena);
    static_assert(SkradDags == 1 && Utgafudagur == 2, "the date columns come first");
    if (arena) {
        for (int c = Utgafudagur + 1; c <= kTilkynningDalkar; ++c) {
            const QStringView s = svidLinu(line, n, skil, kSvid[size_t(c - 1)] - 1);
            cells[c - 1] = korvall::TextArena::string({s.utf16(), s.size()});
        }
        return;
    }
    for (int c = Utgafudagur + 1; c <= kTilkynningDalkar; ++c)
        cells[c - 1] = svidLinu(line, n, skil, kSvid[size_t(c - 1)] - 1).toString();
}

} // namespace

void lesaTilkynningu(QStringView line, QString *cells, int *dagsVillur, korvall::TextArena *arena)
{
    const Skil skil = finnaSkil(line);
    if (arena) {
        char16_t *kept = arena->room(line.size());
        std::copy(line.utf16(), line.utf16() + line.size(), kept);
        arena->keep(line.size());
        lesaReiti(kept, line.size(), skil, cells, dagsVillur, arena);
        return;
    }
    std::u16string copy(line.utf16(), size_t(line.size()));
    lesaReiti(copy.data(), line.size(), skil, cells, dagsVillur, nullptr);
}

KORVALL_HOT_LOOP void lesaTilkynningu(QByteArrayView line, QString *cells, int *dagsVillur, korvall::TextArena &arena)
{
    // Widened straight into the arena, its semicolons and its end found on the way;
    // what follows the last field the list takes is neither widened nor kept.
    char16_t *to = arena.room(line.size());
    Skil skil;
    const qsizetype n = korvall::widenAndSplit<true>(line, ';', to, [&skil](qsizetype at) {
        skil.baeta(at);
        return skil.fundin < kSidastaSvid;
    });
    arena.keep(n);
    lesaReiti(to, n, skil, cells, dagsVillur, &arena);
}

std::optional<int> heiltala(QStringView text)
{
    // By hand: the filter reads two cells of every row of a long list.
    QStringView t = text;
    if (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()))
        t = t.trimmed();
    qsizetype i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        minus = t[i] == u'-';
        ++i;
    }
    if (i == t.size() || t.size() - i > 9)
        return std::nullopt;
    int n = 0;
    for (; i < t.size(); ++i) {
        if (!erTala(t[i]))
            return std::nullopt;
        n = n * 10 + (t[i].unicode() - '0');
    }
    return minus ? -n : n;
}

int fremstaTala(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        minus = text[i] == u'-';
        ++i;
    }
    qint64 n = 0;
    while (i < text.size() && erTala(text[i]) && n < 1000000000) {
        n = n * 10 + (text[i].unicode() - '0');
        ++i;
    }
    return int(minus ? -n : n);
}

bool erIbudarnotkun(int notkun)
{
    return (notkun >= 10 && notkun <= 19) || (notkun >= 60 && notkun <= 69);
}

int tegundarhnappur(QStringView teg)
{
    // Three characters compared in place: every row of a long list is asked.
    if (teg.size() != 3)
        return -1;
    const char16_t *t = teg.utf16();
    const auto er = [t](const char16_t (&kodi)[4]) { return t[0] == kodi[0] && t[1] == kodi[1] && t[2] == kodi[2]; };
    if (er(u"ESK"))
        return 0;
    if (er(u"SAL") || er(u"EYL"))
        return 1;
    if (er(u"FOK") || er(u"BYG"))
        return 2;
    if (er(u"MAT"))
        return 3;
    return -1;
}

bool felurAnEmbaettis(const TilkynningSiuRod &rod, const TilkynningaSia &sia)
{
    // Exactly one of the two boxes ticked shows only its group.
    if (sia.ibudir != sia.atvinnu) {
        if (const std::optional<int> notkun = heiltala(rod.notkun)) {
            if (erIbudarnotkun(*notkun) != sia.ibudir)
                return true;
        }
    }
    const int hnappur = tegundarhnappur(rod.teg);
    if (hnappur >= 0 && !sia.tegundir[size_t(hnappur)])
        return true;
    const QStringView svfn = rod.svfn.left(4);
    if (!sia.fraSvfn.isEmpty() && svfn < QStringView(sia.fraSvfn).left(4))
        return true;
    if (!sia.tilSvfn.isEmpty() && svfn > QStringView(sia.tilSvfn).left(4))
        return true;
    return false;
}

namespace {

// Marks in TilkynningaSigti's office numbers: the row is hidden by another test; its
// office cell is not a whole number (the office test hides nothing).
constexpr int kFalin = std::numeric_limits<int>::min();
constexpr int kEkkiTala = kFalin + 1;

} // namespace

void TilkynningaSigti::baeta(const TilkynningSiuRod &rod)
{
    if (felurAnEmbaettis(rod, m_sia)) {
        m_emnr.push_back(kFalin);
        return;
    }
    // heiltala reads at most nine digits: no number meets the marks.
    const std::optional<int> n = heiltala(rod.emnr);
    m_emnr.push_back(n ? *n : kEkkiTala);
}

bool TilkynningaSigti::ljuka(const std::function<std::optional<EmbaettaBil>()> &embaetti, std::vector<char> &falin) const
{
    falin.assign(m_emnr.size(), 0);
    const bool profad = std::any_of(m_emnr.begin(), m_emnr.end(), [](int e) { return e != kFalin; });
    const std::optional<EmbaettaBil> bil = profad ? embaetti() : std::nullopt;
    bool einhverFalin = false;
    for (size_t r = 0; r < m_emnr.size(); ++r) {
        const int e = m_emnr[r];
        const bool fela = e == kFalin || (bil && e != kEkkiTala && (e < bil->fra || e > bil->til));
        falin[r] = fela;
        einhverFalin = einhverFalin || fela;
    }
    return einhverFalin;
}

bool siaTilkynningar(int rows, const std::function<TilkynningSiuRod(int row)> &rod, const TilkynningaSia &sia,
                     const std::function<std::optional<EmbaettaBil>()> &embaetti, std::vector<char> &falin)
{
    TilkynningaSigti sigti(sia);
    sigti.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        sigti.baeta(rod(r));
    return sigti.ljuka(embaetti, falin);
}

namespace {

std::function<void()> &tilkynningaSia()
{
    static std::function<void()> pass;
    return pass;
}

} // namespace

void SiaTilkynningar()
{
    if (const std::function<void()> pass = tilkynningaSia())
        pass();
}

void skraTilkynningaSiu(std::function<void()> pass)
{
    tilkynningaSia() = std::move(pass);
}

} // namespace korvall::delivery
