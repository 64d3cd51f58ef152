// A registration workbook's spaces (20,000 rows of 18 columns: texts and numbers)
// written into a copy of a template, beside libxlsxwriter writing the same cells into
// a new workbook alone:
//   build/bench/bench_templatecopy
// Goal: the copy at most 1.5 × libxlsxwriter alone. main() prints the median ratio of
// runs taken in turns.
#include "benchtiming.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Times filling a copied template against writing the same cells straight into a new workbook.
// main writes the template and builds the cells once, outside the timed part, then hands both
// writers to medianRatio, the plain one as the baseline. Each timed run saves its file and then
// removes it, and a failed open, copy or save aborts so that no partial run counts.
constexpr int kRows = 20000;
constexpr int kColumns = 18;
constexpr int kFirstRow = 8;
const int kRuns = qEnvironmentVariableIntValue("BOK_RUNS") > 0 ? qEnvironmentVariableIntValue("BOK_RUNS") : 9;

// Text is held both as QString and as UTF-8, so each writer gets the form its call takes with no
// conversion in the timed loop. number tells which members are set: value stays uninitialised in a
// text cell and must not be read there.
struct Cell
{
    bool number;
    double value;
    QString text;
    QByteArray utf8;
};

std::vector<std::vector<Cell>> cells()
{
    static const char *const usage[] = {"Íbúð", "Bílskúr", "Geymsla", "Stigagangur", "Þvottahús"};
    std::vector<std::vector<Cell>> rows(kRows);
    for (int r = 0; r < kRows; ++r) {
        // The unsigned product wraps, which is well defined, and gives the same scattered values
        // on every run. Row r = 1 has h % 9000 = 2761, so its cell at c = 5 holds (2761 + 5) / 10
        // = 276.6.
        const unsigned h = unsigned(r) * 2654435761u;
        for (int c = 0; c < kColumns; ++c) {
            Cell cell;
            cell.number = c >= 5;
            if (cell.number) {
                cell.value = double(h % 9000 + unsigned(c)) / 10.0;
            } else {
                cell.text = c == 2 ? QString::fromUtf8(usage[h % 5])
                                   : QStringLiteral("%1%2").arg(QChar(u'A' + c)).arg(r % 9999, 4, 10, QLatin1Char('0'));
                cell.utf8 = cell.text.toUtf8();
            }
            rows[size_t(r)].push_back(cell);
        }
    }
    return rows;
}

// The template: heads in row 7, a sum beside the rows, formats on the first data row.
void writeTemplate(const QString &path)
{
    korvall::WorkbookWriter t;
    const int s = t.addSheet(QStringLiteral("Einingar"));
    for (int c = 1; c <= kColumns; ++c)
        t.setText(s, 7, c, QStringLiteral("Dálkur %1").arg(c));
    for (int c = 6; c <= kColumns; ++c)
        t.setNumber(s, kFirstRow, c, 0, QStringLiteral("0.0"));
    // Column 20 lies clear of the 18 data columns, so filling the rows leaves the sum alone. The
    // range ends at row 8 + 20,000 - 1 = 20007 and must change along with kRows or kFirstRow.
    t.setFormula(s, kFirstRow, 20, QStringLiteral("SUM(J8:J20007)"));
    t.setColumnWidth(s, 3, 24);
    if (!t.save(path))
        std::abort();
}

void copyIntoTemplate(const QString &snid, const QString &out, const std::vector<std::vector<Cell>> &rows)
{
    korvall::XlsxReader reader;
    if (!reader.open(snid))
        std::abort();
    korvall::WorkbookWriter book;
    if (!book.copyWorkbook(reader, false))
        std::abort();
    const int s = book.sheetIndex(QStringLiteral("Einingar"));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Cell &cell = rows[size_t(r)][size_t(c)];
            if (cell.number)
                book.setNumber(s, kFirstRow + r, c + 1, cell.value);
            else
                book.setText(s, kFirstRow + r, c + 1, cell.text);
        }
    if (!book.save(out))
        std::abort();
    QFile::remove(out);
}

void libxlsxwriterAlone(const QString &out, const std::vector<std::vector<Cell>> &rows)
{
    const QByteArray path = QFile::encodeName(out);
    lxw_workbook *wb = workbook_new(path.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Einingar");
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Cell &cell = rows[size_t(r)][size_t(c)];
            // libxlsxwriter counts rows and columns from 0, the workbook writer from 1: r = 0 goes
            // to row 7 here and to row 8 in the copy, the same place in the sheet.
            const lxw_row_t row = lxw_row_t(kFirstRow - 1 + r);
            if (cell.number)
                worksheet_write_number(ws, row, lxw_col_t(c), cell.value, nullptr);
            else
                worksheet_write_string(ws, row, lxw_col_t(c), cell.utf8.constData(), nullptr);
        }
    // Closing assembles and writes the file and frees the workbook, so it belongs inside the timed
    // part, as save does in the copy.
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
    QFile::remove(out);
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString snid = tmp.filePath(QStringLiteral("snid.xlsx"));
    writeTemplate(snid);
    const auto rows = cells();
    const korvall::bench::Ratio r = korvall::bench::medianRatio(
        [&] { libxlsxwriterAlone(tmp.filePath(QStringLiteral("alone.xlsx")), rows); },
        [&] { copyIntoTemplate(snid, tmp.filePath(QStringLiteral("copy.xlsx")), rows); }, kRuns);
    std::printf("template copy of %d rows x %d columns %.1f ms / libxlsxwriter alone %.1f ms: median ratio %.2f "
                "(goal <= 1.5)\n",
                kRows, kColumns, r.measuredMs, r.baselineMs, r.ratio);
    return 0;
}
