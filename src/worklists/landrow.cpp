#include "landrow.h"

#include "colors.h"
#include "landfilter.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QDate>
#include <QStringView>
#include <array>
#include <unordered_map>

namespace korvall {

namespace {

constexpr int kMaxFields = 24;

// The ";"-separated fields of a line, 1-based; trimmed unless raw is asked for.
class Fields
{
public:
    explicit Fields(const QString &line)
    {
        QStringView rest(line);
        while (m_count < kMaxFields) {
            const qsizetype at = rest.indexOf(u';');
            if (at < 0) {
                m_raw[size_t(m_count++)] = rest;
                break;
            }
            m_raw[size_t(m_count++)] = rest.left(at);
            rest = rest.mid(at + 1);
        }
    }
    QStringView raw(int n) const { return (n >= 1 && n <= m_count) ? m_raw[size_t(n - 1)] : QStringView(); }
    QStringView operator[](int n) const { return raw(n).trimmed(); }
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

// The number a cell of a number column stores ("12.5"), from a field with a decimal
// point or comma; the field itself when it is no number.
QString numberValue(QStringView s)
{
    QString v = s.toString();
    const qsizetype comma = s.indexOf(u',');
    if (comma >= 0 && !s.contains(u'.'))
        v[comma] = u'.';
    return v;
}

struct ViewHash
{
    using is_transparent = void;
    size_t operator()(QStringView v) const { return qHash(v); }
    size_t operator()(const QString &v) const { return qHash(QStringView(v)); }
};

struct ViewEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

// Many cells of a long list repeat a few values (municipality, usage, unit, date):
// a column's values are shared between its cells, so that such a cell costs no
// allocation. Beyond a bound of distinct values a cell gets its own copy.
class ValueCache
{
public:
    // The value for a field; make turns a field not seen before into its value.
    template <typename Make> const QString &get(QStringView field, Make make)
    {
        if (m_last && field == QStringView(m_last->first))
            return m_last->second;
        auto it = m_values.find(field);
        if (it != m_values.end()) {
            m_last = &*it;
            return it->second;
        }
        if (m_values.size() >= kLimit) {
            m_spare = make(field);
            return m_spare;
        }
        auto added = m_values.emplace(field.toString(), make(field)).first;
        m_last = &*added;
        return added->second;
    }
    const QString &get(QStringView field)
    {
        return get(field, [](QStringView v) { return v.toString(); });
    }

private:
    static constexpr size_t kLimit = 1024;
    std::unordered_map<QString, QString, ViewHash, ViewEqual> m_values;
    QString m_spare;
    const std::pair<const QString, QString> *m_last = nullptr;
};

// The same for the municipality-settlement column, joined from two fields.
class KeyCache
{
public:
    const QString &get(QStringView muni, QStringView settlement)
    {
        for (const Entry &e : m_entries)
            if (QStringView(e.muni) == muni && QStringView(e.settlement) == settlement)
                return e.joined;
        if (m_entries.size() >= 8)
            m_entries.pop_back();
        Entry e{muni.toString(), settlement.toString(), QString()};
        e.joined = e.muni + u'-' + e.settlement;
        m_entries.insert(m_entries.begin(), e);
        return m_entries.front().joined;
    }

private:
    struct Entry
    {
        QString muni, settlement, joined;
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

} // namespace

struct LandRowWriter::Caches
{
    ValueCache col[19];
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

QString LandRowWriter::listDate(QStringView field)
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
        return QString();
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
        return QString();
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || !QDate(year, month, day).isValid())
        return QString();
    if (year < 1000 || year > 9999)
        return QString();
    QString out(10, Qt::Uninitialized);
    QChar *p = out.data();
    *p++ = QChar(u'0' + year / 1000);
    *p++ = QChar(u'0' + year / 100 % 10);
    *p++ = QChar(u'0' + year / 10 % 10);
    *p++ = QChar(u'0' + year % 10);
    *p++ = u'/';
    *p++ = QChar(u'0' + month / 10);
    *p++ = QChar(u'0' + month % 10);
    *p++ = u'/';
    *p++ = QChar(u'0' + day / 10);
    *p++ = QChar(u'0' + day % 10);
    return out;
}

void LandRowWriter::writeWorkRow(int row, const QString &line)
{
    const Fields f(line);
    SpreadGridModel *m = m_model;
    ValueCache *c = m_caches->col;
    m->setValue(1, row, m_caches->key.get(f[1], f[2]));
    m->setValue(2, row, c[2].get(f[13]));
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    m->setValue(3, row, hasStatus ? statusIconKey(status) : QString());
    m->setValue(4, row, f.str(22));
    m->setValue(5, row, joinName(f[11], f[12]));
    int group = 0;
    m->setValue(6, row, wholeNumber(f[21], &group) && group != 0 ? c[6].get(f[21]) : QString());
    m->setValue(7, row, c[7].get(f[6]));
    m->setValue(8, row, numberValue(f[7]));
    m->setValue(9, row, c[9].get(f[8]));
    m->setValue(10, row, c[10].get(f[20]));
    m->setValue(11, row, c[11].get(f[17]));
    m->setValue(12, row, c[12].get(f[5]));
    m->setValue(13, row, f.str(3));
    m->setValue(14, row, c[14].get(f[10]));
    m->setValue(15, row, c[15].get(f[9], [](QStringView v) { return listDate(v); }));
    m->setValue(16, row, c[16].get(f[15]));
    m->setValue(17, row, positive(f[19]) ? QStringLiteral("1") : QString());
    m->setValue(18, row, f.str(4));
    if (hasStatus && status >= 0 && status <= 15)
        m->setRowForeColor(row, standardColor(status));
    int back = 0;
    if (wholeNumber(f[16], &back) && back > 0 && back <= 15)
        m->setRowBackColor(row, standardColor(back));
    else if (positive(f[23]))
        m->setRowBackColor(row, kHighlight);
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
