#include "landrow.h"

#include "colors.h"
#include "landfilter.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QDate>
#include <QStringView>
#include <array>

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

double numberOr(QStringView s, double fallback)
{
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d : fallback;
}

// The number a cell of a number column stores ("12.5"), from a field with a decimal
// point or comma; the field itself when it is no number.
QString numberValue(QStringView s)
{
    QString v = s.toString();
    const qsizetype comma = v.indexOf(u',');
    if (comma >= 0 && !v.contains(u'.'))
        v[comma] = u'.';
    return v;
}

const QColor kHighlight(206, 254, 255);

} // namespace

LandRowWriter::LandRowWriter(SpreadGrid *grid) : m_grid(grid), m_model(grid->gridModel()) {}

QString LandRowWriter::listDate(const QString &field)
{
    // Digit groups of the date: year first ("2024-03-05", "2024/3/5", "20240305")
    // or last ("05.03.2024"); a time after it is ignored.
    const QString f = field.trimmed();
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
    return QStringLiteral("%1/%2/%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

void LandRowWriter::writeWorkRow(int row, const QString &line)
{
    const Fields f(line);
    SpreadGridModel *m = m_model;
    m->setValue(1, row, f.str(1) + u'-' + f.str(2));
    m->setValue(2, row, f.str(13));
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    m->setValue(3, row, hasStatus ? statusIconKey(status) : QString());
    m->setValue(4, row, f.str(22));
    m->setValue(5, row, f.str(11) + u' ' + f.str(12));
    int group = 0;
    m->setValue(6, row, wholeNumber(f[21], &group) && group != 0 ? f.str(21) : QString());
    m->setValue(7, row, f.str(6));
    m->setValue(8, row, numberValue(f[7]));
    m->setValue(9, row, f.str(8));
    m->setValue(10, row, f.str(20));
    m->setValue(11, row, f.str(17));
    m->setValue(12, row, f.str(5));
    m->setValue(13, row, f.str(3));
    m->setValue(14, row, f.str(10));
    m->setValue(15, row, listDate(f.str(9)));
    m->setValue(16, row, f.str(15));
    m->setValue(17, row, numberOr(f[19], 0) > 0 ? QStringLiteral("1") : QString());
    m->setValue(18, row, f.str(4));
    if (hasStatus && status >= 0 && status <= 15)
        m->setRowForeColor(row, standardColor(status));
    int back = 0;
    if (wholeNumber(f[16], &back) && back > 0 && back <= 15)
        m->setRowBackColor(row, standardColor(back));
    else if (numberOr(f[23], 0) > 0)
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
    m->setValue(5, row, f.str(11) + u' ' + f.str(12));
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
    m->setValue(17, row, numberOr(f[17], 0) > 0 ? QStringLiteral("1") : QString());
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
