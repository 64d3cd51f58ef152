/*
 * Copies the result list into a spreadsheet through libxlsxwriter: heads first, then the cells row
 * by row, then the sum formulas. A head's "INT" tag decides whether a column is read as numbers,
 * while cell tags and colours pick the number format and the columns to total. Sums are gathered
 * while the cells are written and stored as the formulas' ready results. The file is saved when
 * the workbook is closed, so success is known only at the end.
 */
#include "fyrirspurnarvinnubok.h"

#include "fyrirspurn.h"
#include "fyrirspurnarlisti.h"

#include <xlsxwriter.h>

namespace korvall::reports {

namespace {

// A column narrower than this in the list was pushed together by the user.
constexpr int kFalinnUndir = 40;

QByteArray utf8(const QString &texti)
{
    return texti.toUtf8();
}

QString dalkstafir(int dalkur)
{
    QString s;
    // Letters have no zero digit, hence the c - 1 in both steps: 26 gives "Z", 27 gives "A" and
    // then c = 1, another "A", so "AA".
    for (int c = dalkur; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

} // namespace

int skrifaFyrirspurnarvinnubok(const QString &slod, const QString &titill, const FyrirspurnarListi &listi,
                               const QList<int> &breiddir, const std::function<void(int)> &framvinda)
{
    lxw_workbook *wb = workbook_new(utf8(slod).constData());
    if (!wb)
        return -1;
    const QByteArray nafn = utf8(titill);
    const bool gildtNafn = !titill.isEmpty() && workbook_validate_sheet_name(wb, nafn.constData()) == LXW_NO_ERROR;
    lxw_worksheet *ws = workbook_add_worksheet(wb, gildtNafn ? nafn.constData() : "sheet1");
    if (!ws) {
        // Closing also frees the workbook, so it is needed on this way out too.
        workbook_close(wb);
        return -1;
    }
    lxw_format *heilt = workbook_add_format(wb);
    format_set_num_format(heilt, "#,##0");
    lxw_format *aukastafir = workbook_add_format(wb);
    format_set_num_format(aukastafir, "#,##0.00#");

    const QList<Dalkhaus> &hausar = listi.hausar();
    const int dalkar = int(hausar.size());
    for (int i = 0; i < dalkar; ++i) {
        worksheet_write_string(ws, 0, lxw_col_t(i), utf8(hausar[i].texti).constData(), nullptr);
        // A column without a given width counts as 1000 and stays visible. A hidden one still gets
        // its cells and its sum.
        if (breiddir.value(i, 1000) < kFalinnUndir) {
            lxw_row_col_options falinn = {1, 0, 0};
            worksheet_set_column_opt(ws, lxw_col_t(i), lxw_col_t(i), 0, nullptr, &falinn);
        }
    }

    const int radir = listi.rowCount();
    std::vector<double> summur(size_t(dalkar), 0.0);
    int sidastaHlutfall = -1;
    for (int r = 0; r < radir; ++r) {
        const lxw_row_t rod = lxw_row_t(r + 2);
        for (int c = 0; c < dalkar; ++c) {
            const QString texti = listi.texti(r, c);
            const bool tala = c > 0 && hausar[c].tag == QLatin1String("INT");
            // The row's own text, and numeric columns, go in unchanged: a number when
            // they read as one. Other columns, and a first column with a comma, as text.
            if (c > 0 && !tala) {
                worksheet_write_string(ws, rod, lxw_col_t(c), utf8(texti).constData(), nullptr);
                continue;
            }
            if (c == 0 && texti.contains(QLatin1Char(','))) {
                worksheet_write_string(ws, rod, 0, utf8(texti).constData(), nullptr);
                continue;
            }
            const std::optional<double> gildi = islenskTala(texti);
            if (!gildi) {
                if (!texti.isEmpty())
                    worksheet_write_string(ws, rod, lxw_col_t(c), utf8(texti).constData(), nullptr);
                continue;
            }
            // The format goes by the text, not the value: a cell tagged "Þ" shows two to three
            // decimals if its text has a comma, otherwise none.
            lxw_format *snid = nullptr;
            if (tala && listi.tag(r, c) == QStringLiteral("Þ"))
                snid = texti.contains(QLatin1Char(',')) ? aukastafir : heilt;
            worksheet_write_number(ws, rod, lxw_col_t(c), *gildi, snid);
            summur[size_t(c)] += *gildi;
        }
        if (framvinda) {
            // Multiplied in 64 bits, as the product could overflow an int in a very long list.
            // Three rows report 33, 66 and 100; a repeated percentage is not reported again, and
            // an empty list reports nothing.
            const int hlutfall = int(qint64(r + 1) * 100 / radir);
            if (hlutfall != sidastaHlutfall) {
                sidastaHlutfall = hlutfall;
                framvinda(hlutfall);
            }
        }
    }

    // Sums under the columns green in the first row, as formulas so that they follow
    // later edits in the sheet.
    if (radir > 0) {
        for (int c = 1; c < dalkar; ++c) {
            if (listi.litur(0, c) != kSamtolulitur)
                continue;
            const QString d = dalkstafir(c + 1);
            // Sheet rows count from 1 here but from 0 in the write call. Five rows fill sheet rows
            // 3 to 7, so column 1 gets "=SUM(B3:B7)" at index 7, which is sheet row 8.
            const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(d).arg(3).arg(radir + 2);
            worksheet_write_formula_num(ws, lxw_row_t(radir + 2), lxw_col_t(c), utf8(formula).constData(), nullptr,
                                        summur[size_t(c)]);
        }
    }
    // The full share has been reported by now, yet saving can still fail, which gives -1.
    return workbook_close(wb) == LXW_NO_ERROR ? radir : -1;
}

} // namespace korvall::reports
