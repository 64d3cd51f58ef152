/*
 * Turns the text notation of tables into columns and rows. A table string is cut at its first ";":
 * the left part becomes the format, the rest goes through the body splitter and then the row
 * splitter. Nothing is rejected: odd input gives zero widths, ignored characters or empty lists.
 */
#include "reportnotation.h"

namespace korvall {

namespace {

ReportColumn parseEntry(QStringView entry)
{
    ReportColumn column;
    qint64 width = 0;
    bool digits = false;
    for (const QChar c : entry) {
        // Digits of other scripts also pass isDigit, but subtracting '0' from them would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            // The cap keeps a long run of digits from overflowing; "1300" grows as 1, 13, 130,
            // 1300.
            width = std::min<qint64>(width * 10 + (c.unicode() - '0'), 1000000);
        } else if (digits) {
            break; // the width ends the entry
        } else if (c == u'+') {
            column.single = true;
        } else if (c == u'<') {
            column.align = ReportColumn::Align::Left;
        } else if (c == u'^') {
            column.align = ReportColumn::Align::Centre;
        } else if (c == u'>') {
            column.align = ReportColumn::Align::Right;
        }
    }
    column.width = int(width);
    return column;
}

} // namespace

ReportFormat parseReportFormat(const QString &format)
{
    QStringView text(format);
    if (const qsizetype end = text.indexOf(u';'); end >= 0)
        text = text.left(end);
    QList<QStringView> entries = text.split(u'|');
    // Drops empty entries at the end only; one in the middle stays as a column of width 0, so
    // later columns keep their places.
    while (!entries.isEmpty() && entries.last().trimmed().isEmpty())
        entries.removeLast();
    ReportFormat out;
    out.reserve(entries.size());
    for (QStringView e : entries)
        out << parseEntry(e);
    return out;
}

ReportRow splitReportRow(const QString &row)
{
    return row.split(u'|');
}

QList<ReportRow> splitReportBody(const QString &body)
{
    QList<ReportRow> rows;
    if (body.isEmpty())
        return rows;
    QStringList pieces = body.split(u';');
    // ";" splits into two empty pieces; one goes, leaving a row with one empty cell.
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    rows.reserve(pieces.size());
    for (const QString &p : pieces)
        rows << splitReportRow(p);
    return rows;
}

ReportTableString parseReportTableString(const QString &table)
{
    ReportTableString out;
    const qsizetype end = table.indexOf(u';');
    if (end < 0) {
        out.format = parseReportFormat(table);
        return out;
    }
    out.format = parseReportFormat(table.left(end));
    out.rows = splitReportBody(table.mid(end + 1));
    return out;
}

} // namespace korvall
