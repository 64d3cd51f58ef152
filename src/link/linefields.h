#pragma once
// Reading the ";"-separated fields of reply lines in the code-table and picker
// services.
#include <QString>
#include <QStringView>

namespace korvall {

// Field n (from 1) of a reply line, blanks trimmed; empty when the line has fewer.
inline QString lineField(const QString &line, int n, QChar separator = QLatin1Char(';'))
{
    if (n < 1)
        return QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype next = line.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    qsizetype end = line.indexOf(separator, start);
    if (end < 0)
        end = line.size();
    return line.mid(start, end - start).trimmed();
}

} // namespace korvall
