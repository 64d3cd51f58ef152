/*
 * Lays out a registration workbook of six sheets with fixed labels, column heads and a few sum
 * formulas, then saves it to the given path. One WorkbookWriter does the whole job: addSheet hands
 * back the number by which later calls pick their sheet. Rows and columns count from 1, so column
 * 3 is C in the formula texts. Cell positions and formula ranges are written out separately, so
 * moving a column or a data row means changing the sums that refer to it as well.
 */
#include "demotemplate.h"

#include "workbookwriter.h"

#include <QStringList>

namespace korvall::demo {

namespace {

// Column heads go in sheet row 6, as the import finds each sheet's data below them;
// row 7 is left empty above the first data row (8), where the export writes.
void heads(WorkbookWriter &book, int sheet, int firstColumn, const QStringList &texts)
{
    // Seven texts from firstColumn 2 fill B6 to H6.
    for (int i = 0; i < texts.size(); ++i)
        book.setText(sheet, 6, firstColumn + i, texts[i]);
}

} // namespace

bool writeRegistrationTemplate(const QString &path, QString *error)
{
    WorkbookWriter book;
    const int cover = book.addSheet(QStringLiteral("Forsíða"));
    book.setText(cover, 1, 1, QStringLiteral("Skráningartafla (sýnishorn)"));
    const struct
    {
        int row;
        const char *label;
    } labels[] = {{6, "Heiti"},    {8, "Landeignanúmer"}, {9, "Matshluti"},
                  {11, "Skráð af"}, {12, "Kennitala"},     {13, "Dagsetning töflu"}};
    // The labels are plain char literals in UTF-8, hence fromUtf8, and they land in column D.
    for (const auto &l : labels)
        book.setText(cover, l.row, 4, QString::fromUtf8(l.label));
    // A real template computes these two itself; the import reads them to know the
    // workbook computed and its version (3: the spaces on "Einingar").
    book.setText(cover, 12, 2, QStringLiteral("Reikningi lokið"));
    book.setText(cover, 21, 1, QStringLiteral("Skráningartafla (sýnishorn) útgáfa 3.0"));

    const int part = book.addSheet(QStringLiteral("Matshluti"));
    book.setText(part, 1, 1, QStringLiteral("Matshluti - mannvirki"));
    heads(book, part, 2,
          {QStringLiteral("Botnplata m³"), QStringLiteral("Botnplata m²"), QStringLiteral("Útveggir m²"),
           QStringLiteral("Gluggar og dyraop m²"), QStringLiteral("Þak m²"), QStringLiteral("Þakgluggar og op m²"),
           QStringLiteral("Hjúpfletir alls m²")});
    // H8 sits under the seventh head and adds D to G, from "Útveggir m²" to "Þakgluggar og op m²".
    // The two slab columns, B and C, stay out of the sum.
    book.setFormula(part, 8, 8, QStringLiteral("SUM(D8:G8)"));

    const int floors = book.addSheet(QStringLiteral("Hæðir"));
    book.setText(floors, 1, 1, QStringLiteral("Hæðir"));
    heads(book, floors, 1,
          {QStringLiteral("Hæð"), QStringLiteral("Heiti"), QStringLiteral("Botn flötur m2"),
           QStringLiteral("Brúttó rúmmál m3")});
    // The totals row lies just below the summed rows 9 to 15, so the formulas never include their
    // own cells. A floor written in row 16 or lower would overwrite the totals or go uncounted.
    book.setText(floors, 16, 2, QStringLiteral("Hæðir samtals"));
    book.setFormula(floors, 16, 3, QStringLiteral("SUM(C9:C15)"));
    book.setFormula(floors, 16, 4, QStringLiteral("SUM(D9:D15)"));

    const int shared = book.addSheet(QStringLiteral("Sameign_sumra"));
    book.setText(shared, 1, 1, QStringLiteral("Sameign sumra"));
    heads(book, shared, 2,
          {QStringLiteral("Rýmisnr. eignar"), QStringLiteral("Notkun"), QStringLiteral("Sameign"),
           QStringLiteral("Notkun"), QStringLiteral("Skipti regla"), QStringLiteral("Eignarhlutur"),
           QStringLiteral("Fj. hesta")});
    // The share is a percentage: the table's 100 is written as 1 and shown as 100 %.
    for (int row = 8; row <= 30; ++row) {
        // Column 7 is G, "Eignarhlutur". The 0 is there to bring the percent format to the cell,
        // so the clear has to come after it.
        book.setNumber(shared, row, 7, 0, QStringLiteral("0%"));
        book.clear(shared, row, 7);
    }

    const int comments = book.addSheet(QStringLiteral("Athugasemdir"));
    book.setText(comments, 1, 1, QStringLiteral("Athugasemdir"));
    heads(book, comments, 1, {QStringLiteral("Athugasemd")});

    const int spaces = book.addSheet(QStringLiteral("Einingar"));
    book.setText(spaces, 1, 1, QStringLiteral("Rými - stærðir"));
    // The text ends with a separator, and SkipEmptyParts drops the empty piece after it. That
    // leaves 18 heads, in A to R.
    heads(book, spaces, 1,
          QStringLiteral("Lokun|Rými|Notkun|Fl.|Eign|Botnflötur|Milliflötur|Stigar|Op|Brúttóflötur|Flötur sh<1,8|"
                         "Salarh. min|Salarh. max|Br. rúmmál|Nettóflötur|Birt flatarmál|Reiknitala skiptarrúmm.|"
                         "Skipta- rúmmál|")
              .split(QLatin1Char('|'), Qt::SkipEmptyParts));
    book.setText(spaces, 7, 20, QStringLiteral("Brúttóflötur alls"));
    // T8 adds column J, the tenth head "Brúttóflötur", over 500 rows; a space below row 507 would
    // not be counted.
    book.setFormula(spaces, 8, 20, QStringLiteral("SUM(J8:J507)"));

    if (!book.save(path)) {
        if (error)
            *error = book.errorString();
        return false;
    }
    return true;
}

} // namespace korvall::demo
