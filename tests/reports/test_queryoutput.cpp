// The query window's outputs of what its list shows: the workbook read back with the
// project's reader, and the printed report written to PDF and read with pdftotext.
#include "test_queryfixture.h"

#include "../link/test_report_helpers.h"
#include "frmskyrslur.h"
#include "fyrirspurnarvinnubok.h"
#include "listformat.h"
#include "reportfiles.h"
#include "xlsxreader.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

using namespace fyr;
using korvall::XlsxReader;

namespace {

// Gives every test a documents folder of its own under the temporary directory, and helpers that
// chain up: run fills the query window's list, green and thousands mark its columns, then exported
// or printed presses the output button and hands back what can be read.
class QueryOutput : public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        // The setter hands back the folder it replaces, which TearDown puts back so that the
        // temporary one does not stay set for the tests that follow.
        oldDocuments = korvall::setDocumentsFolder(tmp.filePath(QStringLiteral("skjol")));
    }
    void TearDown() override
    {
        // The preview is one instance shared by the tests and not owned by the query window, so it
        // is hidden here before the base class takes the main window down.
        frmskyrslur::instance()->hide();
        korvall::setDocumentsFolder(oldDocuments);
        QueryTest::TearDown();
    }

    // A run of query 101 whose reply is these lines, its heads clicked to numbers.
    kr::frmFyrirspurnir *run(const QStringList &lines, const QList<int> &numeric = {},
                             const QStringList &lysing = {}, const QString &heiti = QStringLiteral("Landeignir"),
                             const QStringList &values = {})
    {
        // The order matters: open registers the description reply and builds the Gildi fields,
        // then the fields are filled, and the run's reply is registered before the click that
        // sends the request.
        kr::frmFyrirspurnir *w = open(QStringLiteral("101"), lysing, heiti);
        QString payload = QStringLiteral("101");
        // Each value goes into the expected payload, but only a line edit is filled: a check box
        // parameter is not found as a QLineEdit, so its value must match what the box holds by
        // itself. The values 9100, 2001 and 0 begin the payload "101;9100;2001;0"; with no values
        // it is just "101;".
        for (int i = 0; i < values.size(); ++i) {
            if (auto *box = w->findChild<QLineEdit *>(QStringLiteral("Gildi%1").arg(i + 1)))
                box->setText(values[i]);
            payload += u';' + values[i];
        }
        answer(payload + u';', lines);
        click(w, "cmdSaekja");
        // Done after the run because the columns come from the reply's "D" line. The test's column
        // numbers count from one, the list's from zero.
        for (int c : numeric)
            w->listi()->setjaJofnun(c - 1, true);
        return w;
    }
    static void green(kr::frmFyrirspurnir *w, int column) { korvall::main::toggleTotalled(*w->listi(), column - 1); }
    static void thousands(kr::frmFyrirspurnir *w, int column)
    {
        korvall::main::toggleThousands(*w->listi(), column - 1);
    }
    // The workbook the export asked the desktop to open, read back.
    std::optional<korvall::XlsxSheet> exported(kr::frmFyrirspurnir *w, const QString &sheetName, XlsxReader &reader)
    {
        // Must stand before the click, as it is what catches the file the export hands to the
        // desktop. It lives only as long as this call, so the handler is gone again on return.
        OpenedFiles opened;
        click(w, "Cmdexcel");
        // Exactly one opened file is expected; none, several or an unreadable one gives an empty
        // result. The reader belongs to the caller, who can still ask it for the error text, the
        // sheet names or the raw parts afterwards.
        if (opened.files.size() != 1 || !reader.open(opened.files.first()))
            return std::nullopt;
        return reader.sheet(sheetName);
    }
    // The report printed to PDF: its path.
    QString printed(kr::frmFyrirspurnir *w)
    {
        // The click fills the shared preview, and savePdf then writes what the preview holds, so
        // the two cannot change places.
        click(w, "cmdPrenta");
        return frmskyrslur::instance()->savePdf();
    }

    QString oldDocuments;
};

TEST_F(QueryOutput, AnEmptyListHasNothingToPrintOrExport)
{
    OpenedFiles opened;
    // The reply has the "D" line with two heads but no "x" line, which leaves a list with columns
    // and no rows.
    kr::frmFyrirspurnir *w = run({"D;2;A;B"});
    // Hidden first, so that the visibility check at the end tells only of this test's clicks.
    frmskyrslur::instance()->hide();
    click(w, "Cmdexcel");
    click(w, "cmdPrenta");
    // One box for each button, both with the same words.
    EXPECT_EQ(boxes->texts(), (QStringList{"Ekkert til að prenta", "Ekkert til að prenta"}));
    EXPECT_TRUE(opened.files.isEmpty());
    EXPECT_FALSE(frmskyrslur::instance()->isVisible());
}

TEST_F(QueryOutput, TheWorkbookHoldsCaptionsRowsNumbersAndSums)
{
    // The field before the first ";" of a row line is no cell: after "x" come five values for the
    // five heads. Column 2 gets only the total mark, column 3 only the thousands mark and column 5
    // both, so each mark is seen alone and together.
    kr::frmFyrirspurnir *w = run({"D;5;Heiti;Stærð;Verð;Athugasemd;Fjöldi", "x;Lyngbrekka, efri;12,5;1.234,5;567;1234",
                                  "x;100;3,5;98;1.234;x", "x;Holt;1,25;;;5"},
                                 {2, 3, 5});
    thousands(w, 3);
    thousands(w, 5);
    green(w, 2);
    green(w, 5);
    XlsxReader reader;
    const auto sheet = exported(w, QStringLiteral("Landeignir"), reader);
    ASSERT_TRUE(sheet.has_value()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{"Landeignir"});
    EXPECT_EQ(sheet->rangeText(1, 1, 1, 5), "Heiti\tStærð\tVerð\tAthugasemd\tFjöldi\r\n");
    // Row 2 is left blank between the captions and the data, so the three data rows are 3 to 5 and
    // the sums land in row 6.
    EXPECT_EQ(sheet->rangeText(2, 1, 2, 5), "\t\t\t\t\r\n");
    const struct
    {
        int row, column;
        bool number;
        const char *raw;
        const char *format;
    } cells[] = {
        {3, 1, false, "Lyngbrekka, efri", "General"}, // a comma in the first column: text
        {4, 1, true, "100", "General"},               // else as it reads
        {3, 2, true, "12.5", "General"},              // a numeric column without the mark
        {3, 3, true, "1234.5", "#,##0.00#"},          // thousands with a decimal comma
        {4, 3, true, "98", "#,##0.00#"},
        {3, 5, true, "1234", "#,##0"},                // thousands, whole
        {5, 5, true, "5", "#,##0"},
        {3, 4, false, "567", "General"},              // a text column keeps numbers as text
        {4, 5, false, "x", "General"},                // a numeric column's text stays text
    };
    for (const auto &c : cells) {
        const korvall::XlsxCell *cell = sheet->cell(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.row << ',' << c.column;
        EXPECT_EQ(cell->isNumber(), c.number) << c.row << ',' << c.column;
        // The raw text is the number as the sheet stores it: "1.234,5" loses its thousands dot and
        // gets a decimal point, giving 1234.5.
        EXPECT_EQ(cell->raw, QString::fromUtf8(c.raw)) << c.row << ',' << c.column;
        EXPECT_EQ(cell->numberFormat, QString::fromUtf8(c.format)) << c.row << ',' << c.column;
    }
    // Sums under the green columns, over the data rows.
    const korvall::XlsxCell *sum = sheet->cell(6, 2);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->formula, "SUM(B3:B5)");
    // 12,5 + 3,5 + 1,25.
    EXPECT_DOUBLE_EQ(sum->number, 17.25);
    ASSERT_NE(sheet->cell(6, 5), nullptr);
    EXPECT_EQ(sheet->cell(6, 5)->formula, "SUM(E3:E5)");
    // 1234 + 5: the "x" in row 4 is text, which SUM passes over.
    EXPECT_DOUBLE_EQ(sheet->cell(6, 5)->number, 1239);
    // Column 3 has the thousands mark but no total mark, so nothing is written under it.
    EXPECT_EQ(sheet->cell(6, 3), nullptr);
    EXPECT_EQ(sheet->lastRow(), 6);
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
}

TEST_F(QueryOutput, OneRowWithATotalledSecondColumn)
{
    // The smallest list that can be totalled: its only row is sheet row 3, the sum stands in row
    // 4, and the range begins and ends in the same cell.
    kr::frmFyrirspurnir *w = run({"D;2;Heiti;Stærð", "x;Melur;7"}, {2});
    green(w, 2);
    XlsxReader reader;
    const auto sheet = exported(w, QStringLiteral("Landeignir"), reader);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->text(3, 1), "Melur");
    ASSERT_NE(sheet->cell(4, 2), nullptr);
    EXPECT_EQ(sheet->cell(4, 2)->formula, "SUM(B3:B3)");
}

// A column pushed together to under 40 twips is hidden in the sheet wherever it stands.
TEST_F(QueryOutput, NarrowColumnsAreHiddenInTheSheet)
{
    // Column 2 has a one-letter name in the sheet, while 27 is the first one past Z, named AA.
    for (int narrow : {2, 27}) {
        QStringList heads;
        QStringList row;
        for (int c = 1; c <= 28; ++c) {
            heads << QStringLiteral("H%1").arg(c);
            row << QString::number(c);
        }
        kr::frmFyrirspurnir *w =
            run({QStringLiteral("D;28;") + heads.join(u';'), QStringLiteral("x;") + row.join(u';')});
        // Two pixels are 30 twips at 96 dots to the inch, under the limit of 40. The header view
        // counts from zero, dalkbreidd from one.
        w->lstvutlistunView()->horizontalHeader()->resizeSection(narrow - 1, 2);
        EXPECT_LT(w->dalkbreidd(narrow), 40);
        XlsxReader reader;
        const auto sheet = exported(w, QStringLiteral("Landeignir"), reader);
        ASSERT_TRUE(sheet.has_value()) << narrow;
        const QString xml = QString::fromUtf8(reader.part(QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString col = QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"0\" hidden=\"1\"").arg(narrow);
        EXPECT_TRUE(xml.contains(col)) << narrow << ' ' << xml.left(600).toStdString();
        // Just one hidden mark in the whole sheet means that the other 27 columns stay visible.
        EXPECT_EQ(xml.count(QStringLiteral("hidden=\"1\"")), 1) << narrow;
        w->close();
    }
}

TEST_F(QueryOutput, TheSheetIsNamedAfterTheTitleWhenItCanBe)
{
    // A sheet name may have at most 31 characters and no square brackets. The first title has 27
    // characters and is kept; the second has brackets and the third 49 characters, so both fall
    // back to "sheet1".
    const struct
    {
        const char *title;
        const char *sheet;
    } cases[] = {
        {"Afhendingar síðustu 30 daga", "Afhendingar síðustu 30 daga"},
        {"Landeignir [2024]", "sheet1"},
        {"Mjög langur titill sem er lengri en blað má heita", "sheet1"},
    };
    for (const auto &c : cases) {
        kr::frmFyrirspurnir *w = run({"D;1;A", "x;1"}, {}, {}, QString::fromUtf8(c.title));
        XlsxReader reader;
        const auto sheet = exported(w, QString::fromUtf8(c.sheet), reader);
        EXPECT_TRUE(sheet.has_value()) << c.title;
        EXPECT_EQ(reader.sheetNames(), QStringList{QString::fromUtf8(c.sheet)}) << c.title;
        w->close();
    }
}

// A workbook that nothing on the desktop opens is reported.
TEST_F(QueryOutput, AWorkbookNotOpenedIsReported)
{
    const struct
    {
        const char *name;
        const char *variable;
        QByteArray value;
        const char *message;
    } cases[] = {
        {"no desktop opener", "PATH", "", "Ekki tókst að opna vinnubókina "},
    };
    kr::frmFyrirspurnir *w = run({"D;1;A", "x;1"});
    // Without a handler for file addresses the click reaches the platform's own opener, which is
    // what this test needs to see fail.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    for (const auto &c : cases) {
        boxes->clear();
        // The variable is put back straight after the click and before the checks, because a
        // failed ASSERT leaves the test at once and would leave PATH empty for the rest of the
        // process.
        const QByteArray saved = qgetenv(c.variable);
        qputenv(c.variable, c.value);
        click(w, "Cmdexcel");
        qputenv(c.variable, saved);
        ASSERT_EQ(boxes->count(), 1) << c.name;
        EXPECT_TRUE(boxes->last().text.startsWith(QString::fromUtf8(c.message))) << boxes->last().text.toStdString();
        EXPECT_NE(korvall::statusLineText(), "Prentun lokið") << c.name;
    }
    // A file that cannot be written is no workbook of any rows.
    EXPECT_EQ(kr::skrifaFyrirspurnarvinnubok(QStringLiteral("/dev/null/ekki.xlsx"), "A", *w->listi(), {1000}), -1);
}

TEST_F(QueryOutput, TotalsAgreeOnPaperWithTheParametersTheRunUsed)
{
    // The five parameters cover the cases the paper treats differently: a short text, the user
    // number, an unticked check box and two texts of 70 letters.
    kr::frmFyrirspurnir *w = run({"D;3;Heiti;Stærð;Verð", "x;Lyngbrekka;12,5;1.234", "x;Melur;3,5;567",
                                  "x;Holt;1,25;"},
                                 {2, 3},
                                 {"Sveitarfélag;TEXT;;;", "Notandi;INT;USERID;;", "Virkar;INT;CHECKBOX;;",
                                  "Athugasemd;TEXT;;;", "Skýring;TEXT;;;"},
                                 QStringLiteral("Landeignir"),
                                 {"9100", "2001", "0", QString(70, u'a'), QString(70, u'b')});
    // If the payload built from the five values did not match the one the window sent, the list
    // would have no rows and the checks below would mislead, so the run is checked first.
    ASSERT_EQ(sent(447).size(), 1);
    green(w, 2);
    thousands(w, 3);
    green(w, 3);
    // Another report left its section head, table head and file name in the preview.
    frmskyrslur *preview = frmskyrslur::instance();
    // These values are left in the shared preview on purpose; printing has to replace them all, or
    // the old section head and the file name 77 would show up in the new report.
    preview->sHaus = QStringLiteral("Stofnaðar landeignir");
    preview->sHeader = QStringLiteral("X|Y");
    preview->sFormat = QStringLiteral("500|500;");
    preview->vidbskra = QStringLiteral("77");

    const QString pdf = printed(w);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Landeignir");
    EXPECT_EQ(QFileInfo(pdf).fileName(), "Landeignir.pdf");
    EXPECT_EQ(korvall::test::pdfInfo(pdf, "Title"), "Landeignir") << pdf.toStdString();
    const QString text = korvall::test::pdfText(pdf, true);
    EXPECT_FALSE(text.contains("Stofnaðar")) << text.toStdString();
    const QStringList lines = text.split(u'\n');
    const auto line = [&lines](const QString &start) {
        // Takes the first line that begins with the text, with runs of blanks made single so that
        // column spacing does not matter. When no line does, the result is empty and the caller's
        // check fails.
        for (const QString &l : lines)
            if (l.trimmed().startsWith(start))
                return l.simplified();
        return QString();
    };
    // 12,5 + 3,5 + 1,25 = 17,25, and 1.234 + 567 = 1.801 with the empty price of the third row
    // left out. The dot in the sum comes from the thousands mark on column 3.
    EXPECT_EQ(line("Samtals"), "Samtals 17,25 1.801");
    EXPECT_EQ(line("Heiti"), "Heiti Stærð Verð");
    EXPECT_EQ(line("Melur"), "Melur 3,5 567") << text.toStdString();
    EXPECT_TRUE(text.contains("1 af 1"));
    // The register keeper stands in the block's second row, beside the print date.
    EXPECT_TRUE(line("Hvelvang").contains("Prentað:")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sveitarfélag 9100")) << text.toStdString();
    EXPECT_FALSE(text.contains("2001")) << "the user number is no parameter line";
    EXPECT_FALSE(text.contains("Virkar"));
    // The two long values do not share a line.
    const QString first = line("Sveitarfélag");
    // Twenty letters are enough to tell the two values apart, even if the paper breaks the seventy
    // over several lines.
    EXPECT_TRUE(first.contains(QString(20, u'a'))) << first.toStdString();
    EXPECT_FALSE(first.contains(QString(20, u'b'))) << first.toStdString();
    EXPECT_FALSE(line("Skýring").isEmpty());
    // A4 upright, in points; three columns fit without turning the page.
    EXPECT_TRUE(korvall::test::pdfInfo(pdf, "Page size").startsWith("595 x 842"));

    // The totals row is bold, the heading yellow.
    const korvall::ReportDocument &doc = preview->VSskyrsla();
    const auto samtals = korvall::test::textOps(doc, 0, "Samtals");
    // An ASSERT, since the next line takes the first element and an empty list has none.
    ASSERT_EQ(samtals.size(), 1);
    EXPECT_TRUE(doc.font(samtals.first()->font).bold());
    EXPECT_FALSE(doc.font(korvall::test::textOps(doc, 0, "Melur").first()->font).bold());
    bool yellow = false;
    for (const korvall::ReportOp &op : doc.page(0).ops)
        yellow = yellow || (op.kind == korvall::ReportOp::Kind::Fill && op.color == qRgb(255, 255, 0));
    EXPECT_TRUE(yellow);
    // One sum for each of the two green columns.
    EXPECT_EQ(w->coSundurlidun().count(), 2);
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
}

TEST_F(QueryOutput, AWideListPrintsLandscapeOverPages)
{
    // Twelve columns are meant to be too wide for an upright page and 120 rows too many for a
    // single one, so both the turn and the page break are tested in one print.
    QStringList heads, row;
    for (int c = 1; c <= 12; ++c) {
        heads << QStringLiteral("Dálkur%1").arg(c);
        row << QString::number(c);
    }
    QStringList lines{QStringLiteral("D;12;") + heads.join(u';')};
    for (int r = 0; r < 120; ++r)
        lines << QStringLiteral("x;") + row.join(u';');
    kr::frmFyrirspurnir *w = run(lines, {}, {"Sveitarfélag;TEXT;;;"}, QStringLiteral("Landeignir"), {"9100"});
    const QString pdf = printed(w);
    ASSERT_FALSE(pdf.isEmpty());
    const korvall::ReportDocument &doc = frmskyrslur::instance()->VSskyrsla();
    const int pages = doc.pageCount();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(doc.orientation(), 1);
    const QString size = korvall::test::pdfInfo(pdf, "Page size");
    EXPECT_TRUE(size.startsWith("842 x 595")) << size.toStdString();
    // pdftotext ends each page with a form feed, so item p - 1 is page p. value() gives an empty
    // text for a page that is not there, which fails the check instead of reading past the end.
    const QStringList pageTexts = korvall::test::pdfText(pdf).split(u'\f');
    for (int p = 1; p <= pages; ++p) {
        EXPECT_TRUE(pageTexts.value(p - 1).contains(QStringLiteral("%1 af %2").arg(p).arg(pages))) << p;
        // The parameter line is repeated on every page, not just the first.
        EXPECT_TRUE(pageTexts.value(p - 1).contains("Sveitarfélag 9100")) << p;
    }
    EXPECT_EQ(korvall::test::textOps(doc, 0, "Samtals").size(), 0);
}

TEST_F(QueryOutput, TotalsIgnoreEmptyValuesAndAddDecimals)
{
    kr::frmFyrirspurnir *w = open(QStringLiteral("101"), {});
    // Feeds the totals directly, with no run. The third text is the amount and the fourth the key
    // under which amounts are added up.
    const auto add = [w](const char *value, const char *key) {
        w->Samtolur(clsTeljari{QString(), QString(), QString::fromUtf8(value), QString::fromUtf8(key), QString()});
    };
    add("12,5", "K1");
    add("", "K1");
    add("3,5", "K1");
    add("1,25", "K1");
    add("", "K2");
    add("1.234", "K3");
    add("567", "K3");
    // K2 was given only an empty value and so gets no entry, not a zero.
    ASSERT_EQ(w->coSundurlidun().count(), 2);
    EXPECT_EQ(w->coSundurlidun().find("K1")->Gildi, "17,25");
    // The dot in "1.234" is a thousands mark, so the sum is 1234 + 567; it is kept without the
    // mark, which is added only where the sum is shown.
    EXPECT_EQ(w->coSundurlidun().find("K3")->Gildi, "1801");
}

} // namespace

// A column narrower than its texts wraps them at the blanks between words; only a word
// wider than the whole column is broken.
TEST_F(QueryOutput, NarrowColumnsWrapAtWordsOnPaper)
{
    kr::frmFyrirspurnir *w = run({"D;2;Lýsing;Heiti", "x;Landeign felld niður eftir sameiningu við landið;Melur",
                                  "x;Óvenjulangtsamsettorðsemkemstekkiílínu;Holt"},
                                 {}, {"Sveitarfélag;TEXT;;;"}, QStringLiteral("Landeignir"), {"9100"});
    auto *view = w->findChild<QTableView *>(QStringLiteral("lstvutlistun"));
    ASSERT_NE(view, nullptr);
    // Narrow enough that neither the description nor the long word of the second row fits on one
    // line.
    view->horizontalHeader()->resizeSection(0, 90);
    const QString pdf = printed(w);
    ASSERT_FALSE(pdf.isEmpty());
    const korvall::ReportDocument &doc = frmskyrslur::instance()->VSskyrsla();
    const QStringList texts = korvall::test::pageTexts(doc, 0);
    const QStringList words = QStringLiteral("Landeign felld niður eftir sameiningu við landið").split(u' ');
    QStringList pieces;
    for (const QString &t : texts) {
        const QStringList parts = t.split(u' ');
        // A printed text counts as a piece only when each of its words is a whole word of the
        // description, so a word cut in two would be missing from the joined result below.
        if (!t.isEmpty() && std::all_of(parts.cbegin(), parts.cend(), [&words](const QString &word) {
                return words.contains(word);
            }))
            pieces << t;
    }
    // Every word of the description is printed whole, on more than one line.
    EXPECT_GT(pieces.size(), 1) << texts.join(u'|').toStdString();
    // Joining the pieces in print order must give the sentence back, which shows that no word was
    // lost, repeated or moved.
    EXPECT_EQ(pieces.join(u' '), words.join(u' ')) << texts.join(u'|').toStdString();
    // The word wider than its column is the only one broken: its pieces make it up.
    QString broken;
    // Texts of one or two letters, and empty ones, could be found inside the long word by chance,
    // so they are not taken as pieces of it.
    for (const QString &t : texts)
        if (QStringLiteral("Óvenjulangtsamsettorðsemkemstekkiílínu").contains(t) && t.size() > 2)
            broken += t;
    EXPECT_EQ(broken, "Óvenjulangtsamsettorðsemkemstekkiílínu") << texts.join(u'|').toStdString();
}
