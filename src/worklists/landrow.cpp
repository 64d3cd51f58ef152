#include "landrow.h"

#include "colors.h"
#include "landfilter.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QDate>
#include <QStringView>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korvall {

namespace {

constexpr int kMaxFields = 24;

// A field without blanks at its ends, cheaply for the common field that has none.
QStringView trimmedField(QStringView v)
{
    if (v.isEmpty())
        return v;
    auto plain = [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; };
    if (plain(v.front()) && plain(v.back()))
        return v;
    return v.trimmed();
}

// The ";"-separated fields of a line, 1-based; trimmed unless raw is asked for.
// Split eight characters at a time where the processor allows: a long list is
// mostly this scan.
class Fields
{
public:
    explicit Fields(const QString &line)
    {
        const char16_t *d = reinterpret_cast<const char16_t *>(line.constData());
        const qsizetype n = line.size();
        qsizetype start = 0, i = 0;
#ifdef __SSE2__
        const __m128i semicolon = _mm_set1_epi16(u';');
        for (; i + 8 <= n && m_count < kMaxFields; i += 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            uint mask = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(chars, semicolon)));
            while (mask != 0 && m_count < kMaxFields) {
                const uint bit = qCountTrailingZeroBits(mask); // two bits a character
                const qsizetype at = i + bit / 2;
                m_raw[size_t(m_count++)] = QStringView(d + start, at - start);
                start = at + 1;
                mask &= ~(3u << bit);
            }
        }
#endif
        for (; i < n && m_count < kMaxFields; ++i)
            if (d[i] == u';') {
                m_raw[size_t(m_count++)] = QStringView(d + start, i - start);
                start = i + 1;
            }
        if (m_count < kMaxFields)
            m_raw[size_t(m_count++)] = QStringView(d + start, n - start);
    }
    QStringView raw(int n) const { return (n >= 1 && n <= m_count) ? m_raw[size_t(n - 1)] : QStringView(); }
    QStringView operator[](int n) const { return trimmedField(raw(n)); }
    QString str(int n) const { return (*this)[n].toString(); }

private:
    std::array<QStringView, kMaxFields> m_raw{};
    int m_count = 0;
};

bool wholeNumber(QStringView s, int *value)
{
    // Plain digits are the rule; anything else goes through the full parser.
    if (!s.isEmpty() && s.size() <= 9) {
        int v = 0;
        bool digits = true;
        for (QChar c : s) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            *value = v;
            return true;
        }
    }
    bool ok = false;
    *value = s.toInt(&ok);
    if (ok)
        return true;
    const double d = s.toDouble(&ok);
    if (ok && d >= -2e9 && d <= 2e9) {
        *value = int(d);
        return true;
    }
    return false;
}

// Whether the field is a number greater than 0.
bool positive(QStringView s)
{
    if (s.isEmpty())
        return false;
    int whole = 0;
    if (s.size() <= 9 && wholeNumber(s, &whole))
        return whole > 0;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d > 0;
}

// The texts of a long list are written one after another into blocks, each cell a
// QString over its part of a block: a row costs no allocation, and clearing the list
// frees a block at a time instead of several texts a row. Qt's strings allow a text
// to begin inside its block (their room before the text works so) and copy
// themselves before a change while the block is shared; each text ends in a '\0' as
// constData() promises. A block takes its references in batches, so that handing a
// text to a cell costs no atomic operation (the rows would otherwise wait on one for
// nearly every cell); the arena gives back what it did not hand out when it goes.
class TextArena
{
public:
    // A text kept in the arena.
    struct Text
    {
        const char16_t *ptr = nullptr;
        qsizetype size = 0;
        int block = -1;
        QStringView view() const { return QStringView(ptr, size); }
    };

    TextArena() = default;
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;
    ~TextArena()
    {
        for (Block &b : m_blocks)
            if (b.spare > 0)
                b.hold.d_ptr()->ref_.fetchAndSubOrdered(int(b.spare));
    }

    // Room for up to n characters; keep(len) then keeps the first len of them.
    char16_t *room(qsizetype n)
    {
        if (m_end - m_next < n + 1) {
            const qsizetype size = std::max<qsizetype>(kBlockChars, n + 1);
            Block b;
            b.hold = QString::DataPointer(QTypedArrayData<char16_t>::allocate(size));
            m_next = b.hold.data();
            m_end = m_next + size;
            m_blocks.push_back(std::move(b));
        }
        return m_next;
    }
    Text keep(qsizetype len)
    {
        if (len == 0)
            return Text();
        m_next[len] = u'\0';
        const Text t{m_next, len, int(m_blocks.size() - 1)};
        m_next += len + 1;
        return t;
    }
    Text keep(QStringView v)
    {
        char16_t *to = room(v.size());
        std::copy(v.utf16(), v.utf16() + v.size(), to);
        return keep(v.size());
    }
    // A string over the text, sharing its block.
    QString string(const Text &t)
    {
        if (t.size == 0)
            return QString();
        Block &b = m_blocks[size_t(t.block)];
        if (b.spare == 0) {
            b.hold.d_ptr()->ref_.fetchAndAddOrdered(int(kBatch));
            b.spare = kBatch;
        }
        --b.spare;
        return QString(QString::DataPointer(b.hold.d_ptr(), const_cast<char16_t *>(t.ptr), t.size));
    }

private:
    static constexpr qsizetype kBlockChars = 16384;
    static constexpr qsizetype kBatch = 65536;
    struct Block
    {
        QString::DataPointer hold; // the arena's own reference
        qsizetype spare = 0;       // references taken and not yet handed out
    };
    std::vector<Block> m_blocks;
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
};

using Text = TextArena::Text;

// Many cells of a long list repeat a few values (municipality, usage, unit, date):
// a column's values are kept once and shared between its cells. Beyond a bound of
// distinct values a cell gets its own copy. The table and the fields it knows are
// kept small and apart from the rows' texts, so that a look-up stays in the cache
// while the rows stream past.
class ValueCache
{
public:
    explicit ValueCache(size_t limit = 4096)
        : m_limit(limit)
    {
    }

    // The value for a field; make turns a field not seen before into its value.
    template <typename Make> Text get(QStringView field, Make make)
    {
        // Small whole numbers (codes, counts) are found by their value.
        const int number = smallNumber(field);
        if (number >= 0) {
            if (m_numbers.empty())
                m_numbers.resize(kSmallNumbers);
            Text &t = m_numbers[size_t(number)];
            if (t.size == 0)
                t = make(field);
            return t;
        }
        if (m_last >= 0 && same(field, keyOf(m_entries[size_t(m_last)])))
            return m_entries[size_t(m_last)].value;
        if (m_slots.empty())
            m_slots.resize(64);
        const quint32 h = hashOf(field);
        size_t mask = m_slots.size() - 1;
        size_t i = h & mask;
        for (; m_slots[i].index != 0; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.hash == h && same(keyOf(m_entries[slot.index - 1]), field)) {
                m_last = int(slot.index - 1);
                return m_entries[slot.index - 1].value;
            }
        }
        if (m_entries.size() >= m_limit)
            return make(field);
        if ((m_entries.size() + 1) * 2 > m_slots.size()) {
            grow();
            mask = m_slots.size() - 1;
            for (i = h & mask; m_slots[i].index != 0;)
                i = (i + 1) & mask;
        }
        Entry e{m_keys.size(), field.size(), make(field)};
        m_keys.insert(m_keys.end(), field.utf16(), field.utf16() + field.size());
        m_entries.push_back(e);
        m_slots[i] = {h, quint32(m_entries.size())};
        m_last = int(m_entries.size() - 1);
        return e.value;
    }
    // The value is the field itself.
    Text get(TextArena &arena, QStringView field)
    {
        return get(field, [&arena](QStringView v) { return arena.keep(v); });
    }

private:
    struct Slot
    {
        quint32 hash = 0;
        quint32 index = 0; // into m_entries, 1-based; 0 = free
    };
    struct Entry
    {
        size_t key;      // into m_keys
        qsizetype size;
        Text value;
    };
    static constexpr int kSmallNumbers = 1000;
    // The number a field of one to three digits writes as such ("0", "7", "815"), or -1.
    static int smallNumber(QStringView v)
    {
        const qsizetype n = v.size();
        if (n < 1 || n > 3 || (n > 1 && v[0] == u'0'))
            return -1;
        int value = 0;
        for (QChar c : v) {
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    }
    QStringView keyOf(const Entry &e) const { return QStringView(m_keys.data() + e.key, e.size); }
    // The fields are short: their first, middle and last four characters make the hash.
    static quint32 hashOf(QStringView v)
    {
        const char16_t *p = v.utf16();
        const qsizetype n = v.size();
        quint64 a = 0, b = 0, c = 0;
        if (n >= 4) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 4, 8);
            std::memcpy(&c, p + n / 2 - 2, 8);
        } else {
            for (qsizetype k = 0; k < n; ++k)
                a |= quint64(p[k]) << (16 * k);
        }
        quint64 h = a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full ^ c * 0x165667B19E3779F9ull ^ quint64(n);
        h ^= h >> 29;
        return quint32(h) ^ quint32(h >> 32);
    }
    static bool same(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
    }
    void grow()
    {
        std::vector<Slot> table(m_slots.size() * 2);
        const size_t mask = table.size() - 1;
        for (const Slot &s : m_slots)
            if (s.index != 0) {
                size_t i = s.hash & mask;
                while (table[i].index != 0)
                    i = (i + 1) & mask;
                table[i] = s;
            }
        m_slots.swap(table);
    }

    size_t m_limit;
    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
    std::vector<char16_t> m_keys;
    std::vector<Text> m_numbers;
    int m_last = -1;
};

// The same for the municipality-settlement column, joined from two fields.
class KeyCache
{
public:
    Text get(TextArena &arena, QStringView muni, QStringView settlement)
    {
        for (const Entry &e : m_entries)
            if (e.muni.view() == muni && e.settlement.view() == settlement)
                return e.joined;
        if (m_entries.size() >= 8)
            m_entries.pop_back();
        Entry e{arena.keep(muni), arena.keep(settlement), Text()};
        char16_t *to = arena.room(muni.size() + 1 + settlement.size());
        to = std::copy(muni.utf16(), muni.utf16() + muni.size(), to);
        *to++ = u'-';
        std::copy(settlement.utf16(), settlement.utf16() + settlement.size(), to);
        e.joined = arena.keep(muni.size() + 1 + settlement.size());
        m_entries.insert(m_entries.begin(), e);
        return m_entries.front().joined;
    }

private:
    struct Entry
    {
        Text muni, settlement, joined;
    };
    std::vector<Entry> m_entries;
};

const QColor kHighlight(206, 254, 255);

// The parcel's name: its name field, one blank and its number field.
QString joinName(QStringView name, QStringView number)
{
    QString out;
    out.reserve(name.size() + 1 + number.size());
    out.append(name).append(u' ').append(number);
    return out;
}

Text joinName(TextArena &arena, QStringView name, QStringView number)
{
    char16_t *to = arena.room(name.size() + 1 + number.size());
    to = std::copy(name.utf16(), name.utf16() + name.size(), to);
    *to++ = u' ';
    std::copy(number.utf16(), number.utf16() + number.size(), to);
    return arena.keep(name.size() + 1 + number.size());
}

// The number a cell of a number column stores ("12.5"), from a field with a decimal
// point or comma; the field itself when it is no number. Written to `to` (room for
// the field's length).
void writeNumberValue(QStringView s, char16_t *to)
{
    std::copy(s.utf16(), s.utf16() + s.size(), to);
    qsizetype comma = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'.')
            return;
        if (s[i] == u',' && comma < 0)
            comma = i;
    }
    if (comma >= 0)
        to[comma] = u'.';
}

QString numberValue(QStringView s)
{
    QString v(s.size(), Qt::Uninitialized);
    writeNumberValue(s, reinterpret_cast<char16_t *>(v.data()));
    return v;
}

Text numberValue(TextArena &arena, QStringView s)
{
    writeNumberValue(s, arena.room(s.size()));
    return arena.keep(s.size());
}

} // namespace

struct LandRowWriter::Caches
{
    TextArena texts;
    ValueCache col[19];
    ValueCache dates{16384}; // the dates of a long list span a few thousand days
    KeyCache key;
};

LandRowWriter::LandRowWriter(SpreadGrid *grid)
    : m_caches(std::make_shared<Caches>()), m_grid(grid), m_model(grid->gridModel())
{
}

QString LandRowWriter::listDate(const QString &field)
{
    return listDate(QStringView(field));
}

qsizetype LandRowWriter::writeListDate(QStringView field, char16_t *out)
{
    // Digit groups of the date: year first ("2024-03-05", "2024/3/5", "20240305")
    // or last ("05.03.2024"); a time after it is ignored.
    const QStringView f = field.trimmed();
    int groups[3] = {0, 0, 0};
    int lens[3] = {0, 0, 0};
    int g = 0;
    qsizetype i = 0;
    if (f.size() >= 8 && f.left(8).toInt() > 0 && (f.size() == 8 || !f.at(8).isDigit())) {
        groups[0] = f.left(4).toInt();
        groups[1] = f.mid(4, 2).toInt();
        groups[2] = f.mid(6, 2).toInt();
        lens[0] = 4;
        g = 3;
    } else {
        while (i < f.size() && g < 3) {
            if (!f.at(i).isDigit())
                break;
            int v = 0, len = 0;
            while (i < f.size() && f.at(i).isDigit() && len < 5) {
                v = v * 10 + f.at(i).digitValue();
                ++i;
                ++len;
            }
            groups[g] = v;
            lens[g] = len;
            ++g;
            if (g < 3) {
                if (i >= f.size() || !(f.at(i) == u'-' || f.at(i) == u'.' || f.at(i) == u'/'))
                    break;
                ++i;
            }
        }
    }
    if (g != 3)
        return 0;
    int year, month, day;
    if (lens[0] == 4) {
        year = groups[0];
        month = groups[1];
        day = groups[2];
    } else if (lens[2] == 4) {
        day = groups[0];
        month = groups[1];
        year = groups[2];
    } else {
        return 0;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || !QDate(year, month, day).isValid())
        return 0;
    if (year < 1000 || year > 9999)
        return 0;
    char16_t *p = out;
    *p++ = char16_t(u'0' + year / 1000);
    *p++ = char16_t(u'0' + year / 100 % 10);
    *p++ = char16_t(u'0' + year / 10 % 10);
    *p++ = char16_t(u'0' + year % 10);
    *p++ = u'/';
    *p++ = char16_t(u'0' + month / 10);
    *p++ = char16_t(u'0' + month % 10);
    *p++ = u'/';
    *p++ = char16_t(u'0' + day / 10);
    *p++ = char16_t(u'0' + day % 10);
    return 10;
}

QString LandRowWriter::listDate(QStringView field)
{
    char16_t text[10];
    const qsizetype n = writeListDate(field, text);
    return n ? QString(reinterpret_cast<const QChar *>(text), n) : QString();
}

void LandRowWriter::workCells(const QString &line, QString *cells, QColor *fore, QColor *back)
{
    const Fields f(line);
    ValueCache *c = m_caches->col;
    TextArena &texts = m_caches->texts;
    // Empty values leave the cell null, as a cell never written is.
    auto put = [&texts](QString &cell, const Text &t) {
        if (t.size > 0)
            cell = texts.string(t);
    };
    put(cells[0], m_caches->key.get(texts, f[1], f[2]));
    put(cells[1], c[2].get(texts, f[13]));
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    if (hasStatus)
        cells[2] = statusIconKey(status);
    put(cells[3], texts.keep(f[22]));
    put(cells[4], joinName(texts, f[11], f[12]));
    int group = 0;
    if (wholeNumber(f[21], &group) && group != 0)
        put(cells[5], c[6].get(texts, f[21]));
    put(cells[6], c[7].get(texts, f[6]));
    put(cells[7], numberValue(texts, f[7]));
    put(cells[8], c[9].get(texts, f[8]));
    // Number cells hold the value with a decimal point, made once per distinct field.
    const auto number = [&texts](QStringView field) { return numberValue(texts, field); };
    put(cells[9], c[10].get(f[20], number));
    put(cells[10], c[11].get(texts, f[17]));
    put(cells[11], c[12].get(texts, f[5]));
    put(cells[12], texts.keep(f[3]));
    put(cells[13], c[14].get(f[10], number));
    put(cells[14], m_caches->dates.get(f[9], [&texts](QStringView field) {
        return texts.keep(writeListDate(field, texts.room(10)));
    }));
    put(cells[15], c[16].get(texts, f[15]));
    if (positive(f[19]))
        cells[16] = QStringLiteral("1");
    put(cells[17], texts.keep(f[4]));
    if (hasStatus && status >= 0 && status <= 15)
        *fore = standardColor(status);
    int backNumber = 0;
    if (wholeNumber(f[16], &backNumber) && backNumber > 0 && backNumber <= 15)
        *back = standardColor(backNumber);
    else if (positive(f[23]))
        *back = kHighlight;
}

void LandRowWriter::writeWorkRow(int row, const QString &line)
{
    QString cells[kWorkColumns];
    QColor fore, back;
    workCells(line, cells, &fore, &back);
    SpreadGridModel *m = m_model;
    for (int col = 1; col <= kWorkColumns; ++col)
        m->setValue(col, row, cells[col - 1]);
    if (fore.isValid())
        m->setRowForeColor(row, fore);
    if (back.isValid())
        m->setRowBackColor(row, back);
}

void LandRowWriter::addWorkRow(SpreadGridModel::RowBlock &block, const QString &line)
{
    QColor fore, back;
    if (block.cols() >= kWorkColumns) {
        workCells(line, block.addRow(), &fore, &back);
    } else {
        QString cells[kWorkColumns];
        workCells(line, cells, &fore, &back);
        QString *to = block.addRow();
        for (int c = 0; c < block.cols(); ++c)
            to[c] = std::move(cells[c]);
    }
    if (fore.isValid())
        block.setRowForeColor(block.rows(), fore);
    if (back.isValid())
        block.setRowBackColor(block.rows(), back);
}

QString LandRowWriter::searchKey(const QString &line)
{
    const Fields f(line);
    return f.str(1) + u'-' + f.str(2) + u' ' + f.raw(3).toString();
}

void LandRowWriter::writeSearchRow(int row, const QString &line, const QString &name)
{
    const Fields f(line);
    SpreadGridModel *m = m_model;
    const QString muni = f.str(1);
    if (!m_hasRun || muni != m_runMuni) {
        m_hasRun = true;
        m_runMuni = muni;
        m_runName = f.str(13);
    }
    m->setValue(1, row, muni + u'-' + f.str(2) + u' ' + f.raw(3).toString());
    m->setValue(2, row, name.isNull() ? m_runName : name);
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    m->setValue(3, row, hasStatus ? QString::number(status) : QString());
    m->setValue(4, row, f.str(18));
    m->setValue(5, row, joinName(f[11], f[12]));
    m->setValue(7, row, f.str(6));
    m->setValue(8, row, numberValue(f[7]));
    m->setValue(9, row, f.str(8));
    m->setValue(12, row, f.str(5));
    m->setValue(13, row, f.str(3));
    if (f[10].isEmpty()) {
        m->setValue(14, row, QString());
    } else {
        bool ok = false;
        const double v = f[10].toDouble(&ok);
        if (ok)
            m->setValue(14, row, QString::number(v, 'g', 15));
        else
            SynaVillu(13, QStringLiteral("Type mismatch"));
    }
    m->setValue(15, row, f.str(9));
    m->setValue(17, row, positive(f[17]) ? QStringLiteral("1") : QString());
    m->setValue(18, row, f.str(4));
    if (!hasStatus)
        return;
    if (status < 0 || status > 15) {
        SynaVillu(9, QStringLiteral("Subscript out of range"));
    } else {
        m->setRowForeColor(row, standardColor(status));
    }
    int back = 0;
    if (wholeNumber(f[15], &back) && back > 0) {
        if (back <= 15)
            m->setRowBackColor(row, standardColor(back));
        else
            SynaVillu(9, QStringLiteral("Subscript out of range"));
    }
}

} // namespace korvall
