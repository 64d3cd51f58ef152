#pragma once
// The table notation of the report surface (docs/report-notation.md):
//   format        entries separated by "|", ended by ";": "1300|+^800|>1500;"
//   entry         an optional "+", an optional alignment mark ("<" left, "^" centred,
//                 ">" right) and the column width in twips
//   row           cell texts separated by "|"
//   body          rows separated by ";"
//   table string  a format, ";", then rows: "8500|+>1150|+>1250;Hvelvang|Síða: |3 af 7;"
#include <QList>
#include <QString>
#include <QStringList>

namespace korvall {

struct ReportColumn
{
    enum class Align { Default, Left, Centre, Right };
    int width = 0;              // twips
    Align align = Align::Default; // Default: the text alignment in force
    bool single = false;        // "+": the cell keeps to one line, whole words only

    bool operator==(const ReportColumn &) const = default;
};

using ReportFormat = QList<ReportColumn>;
using ReportRow = QStringList;

// Parses a column format. A ";" ends it (anything after it is not read); entries
// left empty at the end ("11200|;", "…|1700|") add no column; an entry without
// digits is a column of width 0. Characters other than the marks, blanks and the
// digits are ignored.
ReportFormat parseReportFormat(const QString &format);

// Cells of one row (no cell is dropped; the table pads or cuts to its columns).
ReportRow splitReportRow(const QString &row);

// Rows of a body: pieces between ";" (the empty piece after a final ";" is no row).
// "" gives no row, ";" and " ;" one row.
QList<ReportRow> splitReportBody(const QString &body);

struct ReportTableString
{
    ReportFormat format;
    QList<ReportRow> rows;
};

// A table string: the format up to the first ";", the rest its rows.
ReportTableString parseReportTableString(const QString &table);

} // namespace korvall
