#include "tilkynningar.h"

#include "ansi.h"
#include "textarena.h"

#include <QDate>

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

// A date field as year, month and day; false when it holds no date the server writes.
bool lesaDags(QStringView field, int &y, int &m, int &d)
{
    QStringView t = field.trimmed();
    // A time after the date is left out.
    if (const qsizetype blank = t.indexOf(u' '); blank > 0)
        t = t.left(blank);
    // Up to three runs of digits with one separator ("-", ".", "/") between them.
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int n = 0;
    QChar separator;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (erTala(c)) {
            if (n == 0)
                n = 1;
            if (lengths[n - 1] >= 8)
                return false;
            parts[n - 1] = parts[n - 1] * 10 + (c.unicode() - '0');
            ++lengths[n - 1];
            continue;
        }
        if (c != u'-' && c != u'.' && c != u'/')
            return false;
        if (n == 0 || lengths[n - 1] == 0 || n == 3 || (!separator.isNull() && c != separator))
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
    return QDate::isValid(y, m, d);
}

// "yyyy/mm/dd" into to[0..10).
void skrifaDags(char16_t *to, int y, int m, int d)
{
    const int digits[] = {y / 1000 % 10, y / 100 % 10, y / 10 % 10, y % 10, -1, m / 10, m % 10, -1, d / 10, d % 10};
    for (int i = 0; i < 10; ++i)
        to[i] = digits[i] < 0 ? u'/' : char16_t(u'0' + digits[i]);
}

} // namespace

std::optional<QString> tilkynningDags(QStringView field)
{
    if (field.trimmed().isEmpty())
        return QString();
    int y = 0, m = 0, d = 0;
    if (!lesaDags(field, y, m, d) || y < 1000)
        return std::nullopt;
    char16_t text[10];
    skrifaDags(text, y, m, d);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

namespace {

void lesaReiti(QStringView kept, QString *cells, int *dagsVillur, korvall::TextArena *arena);

} // namespace

void lesaTilkynningu(QStringView line, QString *cells, int *dagsVillur, korvall::TextArena *arena)
{
    // With an arena the line is kept there once and each cell is a string over its
    // field (TextArena::string over a part of the kept line).
    lesaReiti(arena ? arena->keep(line).view() : line, cells, dagsVillur, arena);
}

void lesaTilkynningu(QByteArrayView line, QString *cells, int *dagsVillur, korvall::TextArena &arena)
{
    // Windows-1252 is Latin-1 but for 0x80-0x9F: a line without those bytes is
    // widened straight into the arena; any other goes through the program's decoder.
    const auto *b = reinterpret_cast<const unsigned char *>(line.data());
    const qsizetype n = line.size();
    bool latin1 = true;
    for (qsizetype i = 0; i < n && latin1; ++i)
        latin1 = b[i] < 0x80 || b[i] >= 0xA0;
    if (!latin1) {
        lesaTilkynningu(QStringView(korvall::fromAnsi(line)), cells, dagsVillur, &arena);
        return;
    }
    char16_t *to = arena.room(n);
    for (qsizetype i = 0; i < n; ++i)
        to[i] = b[i];
    lesaReiti(arena.keep(n).view(), cells, dagsVillur, &arena);
}

namespace {

void lesaReiti(QStringView kept, QString *cells, int *dagsVillur, korvall::TextArena *arena)
{
    const auto geyma = [arena](QStringView text) {
        return arena ? korvall::TextArena::string({text.utf16(), text.size()}) : text.toString();
    };
    // The fields once, in line order.
    std::array<QStringView, kSidastaSvid> svid{};
    qsizetype start = 0;
    for (int f = 0; f < kSidastaSvid && start <= kept.size(); ++f) {
        qsizetype end = kept.indexOf(QChar(u';'), start);
        if (end < 0)
            end = kept.size();
        QStringView field = kept.mid(start, end - start);
        if (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()))
            field = field.trimmed();
        svid[size_t(f)] = field;
        start = end + 1;
    }
    for (int c = 1; c <= kTilkynningDalkar; ++c) {
        const QStringView s = svid[size_t(kSvid[size_t(c - 1)] - 1)];
        QString &cell = cells[c - 1];
        if (c != SkradDags && c != Utgafudagur) {
            cell = geyma(s);
            continue;
        }
        int y = 0, m = 0, d = 0;
        if (s.isEmpty()) {
            cell = QString();
        } else if (lesaDags(s, y, m, d) && y >= 1000) {
            if (arena) {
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
}

} // namespace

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
    if (teg == u"ESK")
        return 0;
    if (teg == u"SAL" || teg == u"EYL")
        return 1;
    if (teg == u"FOK" || teg == u"BYG")
        return 2;
    if (teg == u"MAT")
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

bool felurEmbaetti(QStringView emnr, const EmbaettaBil &bil)
{
    const std::optional<int> n = heiltala(emnr);
    return n && (*n < bil.fra || *n > bil.til);
}

bool siaTilkynningar(int rows, const std::function<TilkynningSiuRod(int row)> &rod, const TilkynningaSia &sia,
                     const std::function<std::optional<EmbaettaBil>()> &embaetti, std::vector<char> &falin)
{
    falin.assign(size_t(std::max(rows, 0)), 0);
    bool spurt = false;
    std::optional<EmbaettaBil> bil;
    bool einhverFalin = false;
    for (int r = 1; r <= rows; ++r) {
        const TilkynningSiuRod cells = rod(r);
        bool fela = felurAnEmbaettis(cells, sia);
        if (!fela) {
            if (!spurt) {
                bil = embaetti();
                spurt = true;
            }
            fela = bil && felurEmbaetti(cells.emnr, *bil);
        }
        falin[size_t(r - 1)] = fela;
        einhverFalin = einhverFalin || fela;
    }
    return einhverFalin;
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
