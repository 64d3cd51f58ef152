/*
 * Writes a filled-in registration workbook with libxlsxwriter from a table held in the code. The
 * table lists the sheets in tab order, and one loop turns it into cells, choosing number or text
 * by the type of each value. The figures are plain constants with no formulas behind them, so a
 * change on one sheet has to be carried to the others by hand: the volumes 88.6 and 11.5 on
 * "Samantekt" make the 100.1 on "Hæðir".
 */
#include "demoworkbook.h"

#include <QFile>
#include <QVariant>

#include <xlsxwriter.h>

namespace korvall::demo {

namespace {

// It must stay a double: the writing loop knows numbers by that type and finds the date by this
// very value.
constexpr double kFimmtandiSeptember2020 = 44089; // the table's date, as the workbook counts days

// One sheet: its tab name, the title for A1, and its rows as pairs of row number and cells from
// column A on.
struct Blad
{
    const char *nafn;
    const char *fyrirsogn;
    QList<QPair<int, QVariantList>> linur; // sheet rows from 1; heads in row 6, data from row 7
};

} // namespace

bool writeRegistrationWorkbook(const QString &path, QString *error)
{
    // A value's place in its list is its column, so empty strings hold places open: three of them
    // put "Landeignanúmer" in D and its value in E. Codes such as "02" are strings to keep their
    // leading zero, while amounts are written as 100.0, since an int would end up as text.
    const QList<Blad> blod = {
        {"Forsíða",
         "Skráningartafla - Lyngvíkurvegur 14, bílskúr",
         {{8, {"", "", "", "Landeignanúmer", "L200102"}},
          {9, {"", "", "", "Matshluti", "02"}},
          {11, {"", "", "", "Skráð af", "Sýnishorn"}},
          {12, {"Staða", "Reikningi lokið 15.09.2020"}},
          {13, {"", "", "", "Dagsetning töflu", kFimmtandiSeptember2020}},
          {21, {"Skráningartafla útgáfa 4.1"}}}},
        {"Samantekt",
         "Rými - stærðir",
         {{6, {"Lokun", "Rými", "Notkun", "Fl.", "Eign", "Botnflötur", "Milliflötur", "Stigar", "Op", "Brúttóflötur",
               "Flötur sh<1,8", "Salarh. min", "Salarh. max", "Br. rúmmál", "Nettóflötur", "Birt flatarmál",
               "Reiknitala", "Skiptarúmmál"}},
          {7, {"A", "0101", "Bílskúr", "N", "0101", 30.4, 0.0, 0.0, 0.0, 32.7, 0.0, 2.6, 2.8, 88.6, 30.4, 30.4, 1.0,
               88.6}},
          {8, {"B", "0102", "Geymsla", "T", "0101", 4.5, 0.0, 0.0, 0.0, 4.8, 0.0, 2.4, 2.4, 11.5, 4.5, 4.5, 1.0,
               11.5}}}},
        {"Sameign_sumra",
         "Sameign sumra",
         {{6, {"Mhl.", "Rýmisnr. eignar", "Notkun", "Sameign", "Notkun", "Skipti regla", "Eignarhlutur", "Fj. hesta"}},
          {7, {"02", "0101", "Bílskúr", "00102", "Geymsla", "J", 100.0, "", "1"}}}},
        {"Hæðir",
         "Hæðir",
         {{6, {"Hæð", "Heiti", "Botn flötur m2", "Brúttó rúmmál m3"}},
          {7, {"", "Matshluti", 35.0, 100.1}},
          {8, {"01", "Jarðhæð", 35.0, 100.1}}}},
        {"Athugasemdir",
         "Athugasemdir",
         {{6, {"Athugasemd", "Lína"}},
          {7, {"Bílskúr byggður 2020.", 1.0}},
          {8, {"Geymsla innangengt úr bílskúr.", 2.0}},
          {9, {"Mælt upp í september 2020.", 3.0}}}},
        {"Matshluti",
         "Matshluti - mannvirki",
         {{6, {"", "Botnplata m³", "Botnplata m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²",
               "Þakgluggar og op m²"}},
          {7, {"Matshluti", 10.5, 35.0, 62.4, 8.5, 38.2, 0.0}}}},
    };

    lxw_workbook *bok = workbook_new(QFile::encodeName(path).constData());
    if (!bok) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    lxw_format *dags = workbook_add_format(bok);
    format_set_num_format(dags, "dd.mm.yyyy");
    for (const Blad &b : blod) {
        lxw_worksheet *s = workbook_add_worksheet(bok, b.nafn);
        worksheet_write_string(s, 0, 0, b.fyrirsogn, nullptr);
        for (const auto &[rod, holf] : b.linur) {
            for (int d = 0; d < holf.size(); ++d) {
                const QVariant &v = holf.at(d);
                // The table counts rows from 1 and the library from 0, so row 8 becomes 7; d
                // already starts at 0.
                const auto r = lxw_row_t(rod - 1);
                const auto c = lxw_col_t(d);
                // Any other cell holding exactly 44089 would be shown as a date too. Empty strings
                // match neither branch and leave the cell unwritten.
                if (v.typeId() == QMetaType::Double)
                    worksheet_write_number(s, r, c, v.toDouble(), v.toDouble() == kFimmtandiSeptember2020 ? dags : nullptr);
                else if (!v.toString().isEmpty())
                    worksheet_write_string(s, r, c, v.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    // The library puts the file together here, so a path that cannot be written shows up now and
    // not at workbook_new. The call also frees the workbook with its sheets and formats, so bok
    // and dags must not be used afterwards.
    const lxw_error e = workbook_close(bok);
    if (e != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

} // namespace korvall::demo
