// The report surface: the table notation, the layout into pages, the new-page
// handler, overlays, and the PDF and printer outputs read back with pdftotext.
#include "reportdocument.h"
#include "reportnotation.h"
#include "test_report_helpers.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using korvall::ReportColumn;
using korvall::ReportDocument;
using korvall::ReportFormat;
using korvall::ReportOp;
using korvall::ReportRow;
using korvall::test::pageTexts;
using korvall::test::pdfInfo;
using korvall::test::pdfText;
using korvall::test::textOps;
using Align = ReportColumn::Align;

namespace {

// Shorthand for the expected columns: the defaults stand for an entry that is a bare width, so
// col(1300) is what "1300" must parse to, and col(800, Align::Centre, true) is "+^800".
ReportColumn col(int width, Align align = Align::Default, bool single = false)
{
    return ReportColumn{width, align, single};
}

} // namespace

TEST(ReportNotation, FormatsAsTheReportsWriteThem)
{
    // Each case pairs a notation with the whole list of columns it must give, so a missing or
    // surplus column fails as surely as a wrong mark.
    const struct
    {
        // Read as UTF-8, and printed beside a mismatch to tell which case it was.
        const char *format;
        ReportFormat columns;
    } cases[] = {
        {"1300|2700|+^800|2000|+1650|1040|1240;",
         {col(1300), col(2700), col(800, Align::Centre, true), col(2000), col(1650, Align::Default, true), col(1040),
          col(1240)}},
        {"+1650|+>1050|+>1060|+^1760|+<5200;",
         {col(1650, Align::Default, true), col(1050, Align::Right, true), col(1060, Align::Right, true),
          col(1760, Align::Centre, true), col(5200, Align::Left, true)}},
        {"8500|+>1150|+>1250;", {col(8500), col(1150, Align::Right, true), col(1250, Align::Right, true)}},
        // The last character cut off a "…|" list: no ";" at all.
        {"900|1200|5000|2500|>1500", {col(900), col(1200), col(5000), col(2500), col(1500, Align::Right)}},
        // An empty entry before the ";" adds no column.
        {"11200|;", {col(11200)}},
        {"7000;", {col(7000)}},
        // Marks in either order; blanks ignored.
        {"<+2050| >+ 300;", {col(2050, Align::Left, true), col(300, Align::Right, true)}},
        // What follows the ";" is not the format.
        {"1000|2000;3000|4000", {col(1000), col(2000)}},
        // An entry without digits is a hidden column.
        {"1000||2000;", {col(1000), col(0), col(2000)}},
        {"", {}},
        {";", {}},
    };
    // EXPECT rather than ASSERT, so that one wrong case does not hide the ones after it.
    for (const auto &c : cases)
        EXPECT_EQ(korvall::parseReportFormat(QString::fromUtf8(c.format)), c.columns) << c.format;
}

TEST(ReportNotation, BodiesRowsAndTableStrings)
{
    // A ";" ends a row and opens none, so "a|b;c|d;" is two rows, yet a lone ";" is a row of one
    // empty cell. A "|" at the end does add an empty cell: "Sería|Landeign|" has three. This
    // differs from the column format, where an empty entry at the end is dropped. Blanks stay in
    // the cells.
    const struct
    {
        const char *body;
        QList<ReportRow> rows;
    } cases[] = {
        {"", {}},
        {";", {{""}}},
        {" ;", {{" "}}},
        {"a|b;c|d;", {{"a", "b"}, {"c", "d"}}},
        {"a|b", {{"a", "b"}}},
        {"a;;b", {{"a"}, {""}, {"b"}}},
        {"Sería|Landeign|", {{"Sería", "Landeign", ""}}},
        {"| | 12:30;", {{"", " ", " 12:30"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(korvall::splitReportBody(QString::fromUtf8(c.body)), c.rows) << c.body;

    // The first ";" parts the columns from the rows, the last one only ends the row: three columns
    // and a single row of three cells. The blank after "Síða:" must survive the split.
    const korvall::ReportTableString t =
        korvall::parseReportTableString(QStringLiteral("8500|+>1150|+>1250;Hvelvang|Síða: |3 af 7;"));
    EXPECT_EQ(t.format.size(), 3);
    EXPECT_EQ(t.rows, (QList<ReportRow>{{"Hvelvang", "Síða: ", "3 af 7"}}));
}

namespace {

// Holds one document per test and finds the pieces of text laid out in it. Since the tests compare
// positions, the margins and the font set here are part of their arithmetic.
class ReportLayout : public ::testing::Test
{
protected:
    // The left margin of 400 and the top margin of 1000 return as plain numbers in the tests
    // below, for instance 2400 as the left edge of a second column behind one of 2000. Change them
    // together.
    void SetUp() override
    {
        doc.setMarginLeft(400);
        doc.setMarginTop(1000);
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(10);
    }
    // Gives the one text op with this text on a page counted from 0; the message counts from 1.
    // EXPECT does not leave the function, so the result is null when nothing matched and the first
    // match when there were several. Callers must check for null before they read it.
    const ReportOp *only(int page, const QString &text)
    {
        const auto ops = textOps(doc, page, text);
        EXPECT_EQ(ops.size(), 1) << text.toStdString() << " on page " << page + 1;
        return ops.isEmpty() ? nullptr : ops.first();
    }
    ReportDocument doc;
};

} // namespace

TEST_F(ReportLayout, ColumnMarksPlaceAndCutTheCellTexts)
{
    doc.startDoc();
    doc.setTextAlign(1); // columns without a mark follow it: centred
    const QString longText = QStringLiteral("Veðskuldabréf með sérstöku ákvæði um uppgreiðslu");
    // From the left margin at 400 the column edges fall at 2400, 4400, 6400, 7600 and 8800. The
    // same long text goes into the last two columns, so that only the "+" makes the difference
    // between them.
    doc.printTable(QStringLiteral("2000|<2000|>2000|+1200|1200;"),
                   {{"miðja", "vinstri", "hægri", longText, longText}});
    doc.endDoc();

    const ReportOp *mid = only(0, "miðja");
    const ReportOp *left = only(0, "vinstri");
    const ReportOp *right = only(0, "hægri");
    ASSERT_TRUE(mid && left && right);
    // The first column runs from 400 to 2400, so its middle is 400 + 1000 = 1400.
    EXPECT_NEAR(mid->x + mid->w / 2, 400 + 1000, 1);
    // A cell's text keeps 60 units from the column's edge: the left one starts at 2460, and the
    // right one ends at 6400 - 60 = 6340.
    EXPECT_NEAR(left->x, 2400 + 60, 1);
    EXPECT_NEAR(right->x + right->w, 6400 - 60, 1);

    // "+": one line, cut at the column's edge; no mark: wrapped into the row.
    QStringList cut, wrapped;
    // The ops do not say which column they belong to, so their x tells it: from 6400 up to 7600 is
    // the one-line column, from 7600 on the wrapping one.
    for (const ReportOp &op : doc.page(0).ops) {
        if (op.kind != ReportOp::Kind::Text)
            continue;
        if (op.x >= 6400 && op.x < 7600)
            cut << op.text;
        else if (op.x >= 7600)
            wrapped << op.text;
    }
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(longText.startsWith(cut.first()));
    EXPECT_LT(cut.first().size(), longText.size());
    EXPECT_GT(wrapped.size(), 1);
    // Blanks are left out on both sides because a line break may swallow the blank it falls on;
    // every other character must still be there, in order.
    EXPECT_EQ(wrapped.join(QString()).remove(u' '), QString(longText).remove(u' '));
}

// A column narrower than a word: lines break only at blanks, and a number, a key or
// a word the column cannot hold is set smaller (on the row's line of writing), never
// split between characters. A one-line column keeps whole words and shrinks a short
// text whole. The row's other cells keep their size.
TEST_F(ReportLayout, NarrowColumnsNeverBreakANumberOrAWord)
{
    struct Case
    {
        const char *column; // the first column's entry; a second column of 2000 follows
        const char *text;
        bool allWords;      // every word shows (a one-line column may drop whole words at its end)
    };
    const Case cases[] = {
        {"700", "1.250,75", true},
        {">700", "41.800.000", true},
        {"+>700", "41.800.000", true},
        {"+>1150", "12 af 345", true},
        {"900", "Dálkur10 Dálkur11", true},
        {"1200", "Lyngvíkurvegur 9100-02-0012345", true},
        {"+1200", "Veðskuldabréf með sérstöku ákvæði", false},
        {"500", " 720,0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QString text = QString::fromUtf8(c.text);
        // Starting the document again drops the pages of the case before, so page 0 holds only
        // this case's row.
        doc.startDoc();
        doc.printTable(QString::fromLatin1(c.column) + QStringLiteral("|2000;"), {{text, QStringLiteral("Heiti")}});
        doc.endDoc();
        // Stripping all but the digits leaves the width: "+>1150" gives 1150.
        const double width = QString::fromLatin1(c.column).remove(QRegularExpression("[^0-9]")).toDouble();
        // "Heiti" fits its column of 2000 easily, so it serves as the measure of the normal size
        // and of the row's line of writing.
        const ReportOp *other = only(0, "Heiti");
        ASSERT_TRUE(other);
        const int normalSize = doc.font(other->font).pixelSize();
        // Font size 10 comes out as 200 pixels, that is 20 layout units to the point.
        EXPECT_EQ(normalSize, 200);
        QStringList words;
        for (const ReportOp &op : doc.page(0).ops) {
            if (op.kind != ReportOp::Kind::Text || op.text == u"Heiti")
                continue;
            // The text must stay within the column less 60 units at each side: for a width of 700
            // that is from 460 to 1040, with half a unit allowed for rounding.
            EXPECT_GE(op.x, 400 + 60 - 0.5) << op.text.toStdString();
            EXPECT_LE(op.x + op.w, 400 + width - 60 + 0.5) << op.text.toStdString();
            EXPECT_LE(doc.font(op.font).pixelSize(), normalSize);
            // The smaller text stands on the same line of writing as its neighbour.
            const double base = op.y + QFontMetricsF(doc.font(op.font)).ascent();
            // Only the first op is compared, as further lines of a wrapped cell stand lower. The
            // baseline is y plus the ascent; y alone would differ, since a smaller font has a
            // smaller ascent.
            if (words.isEmpty()) {
                EXPECT_NEAR(base, other->y + QFontMetricsF(doc.font(other->font)).ascent(), 1);
            }
            words << op.text.split(u' ', Qt::SkipEmptyParts);
        }
        const QStringList all = text.split(u' ', Qt::SkipEmptyParts);
        if (c.allWords) {
            // A word split between characters would show up as two entries, so comparing the
            // joined lists catches it as well as a lost word.
            EXPECT_EQ(words.join(u'/'), all.join(u'/'));
        } else {
            // Without this an empty cell would pass, because no words at all are also a beginning
            // of the text.
            ASSERT_FALSE(words.isEmpty());
            // A one-line column may drop words from its end only: what is left must be the first
            // words of the text, each of them whole.
            EXPECT_EQ(words.join(u'/'), all.mid(0, words.size()).join(u'/'));
        }
    }
}

TEST_F(ReportLayout, CellListsKeepBarsAndSemicolonsInTheirCell)
{
    doc.startDoc();
    // Head and rows are given as lists of cells here, not in the table notation, so nothing looks
    // for "|" or ";" inside them. The next call checks the same for printTable.
    doc.addTable(QStringLiteral("3000|3000;"), ReportRow{"Heiti", "Staður"},
                 {{"Hóll | Efri;Neðri", "Vík"}}, QColor(255, 255, 0), std::nullopt, false);
    doc.printTable(QStringLiteral("3000|3000;"), {{"A|B", "C"}});
    doc.endDoc();
    EXPECT_EQ(textOps(doc, 0, "Hóll | Efri;Neðri").size(), 1);
    EXPECT_EQ(textOps(doc, 0, "A|B").size(), 1);
    EXPECT_EQ(textOps(doc, 0, "Vík").size(), 1);
    EXPECT_TRUE(textOps(doc, 0, "Efri").isEmpty());
}

TEST_F(ReportLayout, AppendedRowsJoinTheTableAboveWithoutItsHead)
{
    const QString format = QStringLiteral("4700|1300|>1500;");
    const QString head = QStringLiteral("Heiti landareignar|Landeignarnúmer|Stærð landeignar");
    doc.startDoc();
    doc.setFontSize(8);
    doc.setTableBorder(1);
    // The format ends in its own ";", so the head added to it becomes the table's first row.
    doc.printTable(format + head);
    doc.setFontSize(4);
    doc.setTableBorder(5);
    // The format is that of the table above and append is true, so the head is not printed again.
    // The body " ;" is one row with a blank cell, which leaves just a low black band in the small
    // font.
    doc.addTable(format, head, QStringLiteral(" ;"), QColor(Qt::white), QColor(Qt::black), true);
    doc.setFontSize(10);
    doc.addTable(format, QStringLiteral(" ;"), QStringLiteral("Hóll|123456|2 ha|"), QColor(Qt::white), std::nullopt, true);
    doc.addTable(format, QStringLiteral(" ;"), QStringLiteral("Vík|123457|500 m²|"), QColor(Qt::white), std::nullopt, true);
    // A paragraph ends the table: the next one prints its head again.
    doc.paragraph(QString());
    doc.addTable(format, head, QStringLiteral("Ás|123458|1 ha"), std::nullopt, std::nullopt, true);
    // Without append a table prints its head even after one of its format.
    doc.addTable(format, head, QStringLiteral("Bær|123459|3 ha"), std::nullopt, std::nullopt, false);
    doc.endDoc();

    // One head from printTable, one from the table after the paragraph and one from the table
    // added without append.
    EXPECT_EQ(textOps(doc, 0, "Heiti landareignar").size(), 3);
    // The rows stand one under the other with nothing between them.
    const ReportOp *hol = only(0, "Hóll");
    const ReportOp *vik = only(0, "Vík");
    ASSERT_TRUE(hol && vik);
    EXPECT_GT(vik->y, hol->y);
    // The rows are set in a font of 200 units, so a step below 400 leaves no room for another line
    // of that size between them.
    EXPECT_LT(vik->y - hol->y, 400);
    // The black band under the head: a filled row.
    int black = 0;
    for (const ReportOp &op : doc.page(0).ops)
        if (op.kind == ReportOp::Kind::Fill && op.color == QColor(Qt::black).rgba())
            ++black;
    EXPECT_EQ(black, 1);
}

// Between beginTable and endTable the added tables are gathered into one, and cells can be changed
// after their row was added. The checks look at the result once the whole table is laid out.
TEST_F(ReportLayout, CollectedTableHasOneHeadAndTakesCellSettings)
{
    const QString format = QStringLiteral("1120|3130|1500|6000;");
    const QString head = QStringLiteral("Landeign|Heiti|Dags|Lýsing");
    doc.startDoc();
    doc.beginTable();
    for (int i = 1; i <= 3; ++i) {
        // arg replaces every %1 at once: for i = 2 the row is "L2|H2|02.02.2024|Lýsing 2".
        doc.addTable(format, head, QStringLiteral("L%1|H%1|0%1.02.2024|Lýsing %1").arg(i), QColor(255, 255, 0),
                     std::nullopt, true);
        // Rows and columns count from 1 and the head is not counted, so row i is the one just
        // added and column 3 is its date.
        doc.setTableCell(ReportDocument::CellSetting::Bold, i, 3, true);
    }
    // Row 2 is no longer the last one added: any gathered row can still be changed until endTable.
    doc.setTableCell(ReportDocument::CellSetting::Text, 2, 2, QStringLiteral("Breytt"));
    // Nothing is laid out until the table ends.
    EXPECT_TRUE(textOps(doc, 0, "L1").isEmpty());
    doc.endTable();
    doc.endDoc();
    EXPECT_EQ(textOps(doc, 0, "Landeign").size(), 1);
    EXPECT_EQ(textOps(doc, 0, "L3").size(), 1);
    EXPECT_EQ(textOps(doc, 0, "Breytt").size(), 1);
    EXPECT_TRUE(textOps(doc, 0, "H2").isEmpty());
    const ReportOp *date = only(0, "02.02.2024");
    const ReportOp *name = only(0, "H1");
    ASSERT_TRUE(date && name);
    EXPECT_TRUE(doc.font(date->font).bold());
    EXPECT_FALSE(doc.font(name->font).bold());
}

TEST_F(ReportLayout, NewPageHandlerPrintsIntoEachStartingPage)
{
    QList<int> started;
    // The handler runs when the new page already exists, so the page number it gets, counted from
    // 1, equals pageCount. It is set before startDoc so that the first page gets its heading too.
    doc.setNewPageHandler([&](int page) {
        started << page;
        EXPECT_EQ(doc.pageCount(), page);
        doc.paragraph(QStringLiteral("Haus %1").arg(page));
    });
    doc.startDoc();
    for (int i = 1; i <= 150; ++i)
        doc.printTable(QStringLiteral("3000|3000;"), {{QStringLiteral("Röð %1").arg(i), "x"}});
    doc.endDoc();

    // Three pages mean at least two breaks, and so a page that both follows a break and ends in
    // one.
    ASSERT_GE(doc.pageCount(), 3);
    // One call for each page, the first included: what the handler prints must not set it off
    // again.
    EXPECT_EQ(started.size(), doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = pageTexts(doc, p);
        ASSERT_FALSE(texts.isEmpty());
        // The heading must come before the row that caused the break, though that row was asked
        // for first.
        EXPECT_EQ(texts.first(), QStringLiteral("Haus %1").arg(p + 1));
        // Nothing runs into the bottom margin.
        for (const ReportOp &op : doc.page(p).ops)
            EXPECT_LE(op.y, doc.page(p).height - doc.marginBottom());
    }
    // Rows are neither lost nor doubled across the breaks.
    int rows = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString &t : pageTexts(doc, p))
            rows += t.startsWith(u"Röð ");
    EXPECT_EQ(rows, 150);
}

TEST_F(ReportLayout, ParagraphsTextsAndThePosition)
{
    doc.startDoc();
    EXPECT_DOUBLE_EQ(doc.currentY(), 1000);
    doc.text(QStringLiteral("Titill"));
    // text leaves the position right behind what it wrote: the left margin plus the text's width.
    EXPECT_NEAR(doc.currentX(), 400 + doc.textWidth(QStringLiteral("Titill")), 0.01);
    EXPECT_DOUBLE_EQ(doc.currentY(), 1000); // the line stays open
    doc.paragraph(QString());               // ends it: no empty line of its own
    const double line = doc.currentY() - 1000;
    EXPECT_GT(line, 150);
    doc.paragraph(QString()); // on an empty line: one empty line
    // The first empty paragraph only closed the open line, the second added one of its own: two
    // line heights below the top margin.
    EXPECT_NEAR(doc.currentY(), 1000 + 2 * line, 0.01);
    doc.setCurrentY(5000);
    doc.setCurrentX(3000);
    doc.paragraph(QStringLiteral("Hér"));
    const ReportOp *here = only(0, "Hér");
    ASSERT_TRUE(here);
    EXPECT_DOUBLE_EQ(here->x, 3000);
    EXPECT_DOUBLE_EQ(here->y, 5000);
    // Centred (1) and right (2) within the margins; justified (3) spreads wrapped lines.
    doc.setMarginRight(540);
    doc.setTextAlign(1);
    doc.paragraph(QStringLiteral("Miðja"));
    doc.setTextAlign(2);
    doc.paragraph(QStringLiteral("Hægri"));
    doc.setTextAlign(3);
    // Long enough to wrap, since only a full line is spread out to the margin.
    doc.paragraph(QStringLiteral("Jafnað orð ") .repeated(30));
    doc.endDoc();
    const double right = doc.page(0).width - 540;
    const ReportOp *mid = only(0, "Miðja");
    const ReportOp *rgt = only(0, "Hægri");
    ASSERT_TRUE(mid && rgt);
    EXPECT_NEAR(mid->x + mid->w / 2, (400 + right) / 2, 1);
    EXPECT_NEAR(rgt->x + rgt->w, right, 1);
    // Justified words come as ops of their own, or none would have just "orð" as its text. Lines
    // need not all end in that word and the last one is not spread, so the one reaching farthest
    // right is measured.
    double widest = 0;
    for (const ReportOp &op : doc.page(0).ops)
        if (op.kind == ReportOp::Kind::Text && op.text == u"orð")
            widest = std::max(widest, op.x + op.w);
    EXPECT_NEAR(widest, right, 1);
}

TEST_F(ReportLayout, OverlaysDrawOnFinishedPagesWithoutBreaking)
{
    doc.startDoc();
    for (int i = 0; i < 120; ++i)
        doc.paragraph(QStringLiteral("Lína %1").arg(i));
    doc.endDoc();
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 2);
    // Output after the document ended and outside an overlay goes nowhere.
    doc.paragraph(QStringLiteral("týnt"));
    // Overlays come after endDoc because only then is the total known. startOverlay counts pages
    // from 1, doc.page from 0.
    for (int p = 1; p <= pages; ++p) {
        doc.startOverlay(p);
        doc.setCurrentY(doc.page(p - 1).height - 300);
        doc.paragraph(QStringLiteral("Síða %1 af %2").arg(p).arg(pages));
        doc.paragraph(QStringLiteral("neðst")); // past the bottom: stays on the page
        doc.endOverlay();
    }
    // The text past the bottom would open a new page in ordinary output; in an overlay the count
    // must stay.
    EXPECT_EQ(doc.pageCount(), pages);
    for (int p = 0; p < pages; ++p) {
        EXPECT_EQ(textOps(doc, p, QStringLiteral("Síða %1 af %2").arg(p + 1).arg(pages)).size(), 1);
        EXPECT_EQ(textOps(doc, p, "neðst").size(), 1);
        EXPECT_TRUE(textOps(doc, p, "týnt").isEmpty());
    }
}

TEST_F(ReportLayout, ANewDocumentReplacesTheOld)
{
    doc.startDoc();
    for (int i = 0; i < 120; ++i)
        doc.paragraph(QStringLiteral("Gamalt"));
    doc.endDoc();
    ASSERT_GE(doc.pageCount(), 2);
    // No clearing call is needed in between: startDoc itself discards the finished pages.
    doc.startDoc();
    doc.paragraph(QStringLiteral("Nýtt"));
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(pageTexts(doc, 0), QStringList{"Nýtt"});
}

namespace {

// Gives each test a finished document of two pages in three fonts, with Icelandic letters
// throughout, and a directory for the files written. Tests may start the document anew when they
// need other content.
class ReportOutputs : public ReportLayout
{
protected:
    void SetUp() override
    {
        ReportLayout::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // directory to write to.
        ASSERT_TRUE(dir.isValid());
        doc.setDocName(QStringLiteral("Skjöl"));
        doc.startDoc();
        doc.setFontName(QStringLiteral("Arial Narrow"));
        doc.paragraph(QStringLiteral("Þinglýstir eigendur: Þórður Ægisson, Ösp Ýr Ðalsdóttir"));
        doc.setFontName(QStringLiteral("Courier New"));
        doc.addTable(QStringLiteral("1600|2700|+>1000;"), QStringLiteral("Kennitala|Eigandi|Ehl%"),
                     QStringLiteral("010203-4567|Þórður Ægisson|50,00;"), QColor(255, 255, 0), std::nullopt, false);
        // Makes the second page, which the page counts of the PDF and printer tests rely on.
        doc.newPage();
        doc.setFontName(QStringLiteral("Arial"));
        doc.paragraph(QStringLiteral("Önnur síða"));
        doc.endDoc();
    }
    // Removed with its files when the fixture is destroyed, after each test.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportOutputs, PdfHoldsRealTextPagesAndTitle)
{
    const QString path = dir.filePath("skjol.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(doc.writePdf(&file, QStringLiteral("Þinglýstur eigandi / eigendur")));
    // Closed before it is read back, so that everything written is on disk for the outside tools.
    file.close();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Þinglýstir eigendur: Þórður Ægisson, Ösp Ýr Ðalsdóttir"));
    EXPECT_TRUE(text.contains("010203-4567")) << text.toStdString();
    EXPECT_TRUE(text.contains("Önnur síða"));
    // pdftotext ends each page with a form feed, so two pages give two.
    EXPECT_EQ(text.count(u'\f'), 2);
    // The title passed to writePdf is the one that counts, not the document name set in SetUp.
    EXPECT_EQ(pdfInfo(path, "Title"), "Þinglýstur eigandi / eigendur");
    EXPECT_EQ(pdfInfo(path, "Pages"), "2");
    EXPECT_TRUE(pdfInfo(path, "Page size").contains("(A4)"));
    // The fonts of the reports' names are embedded.
    QProcess fonts;
    // Needs pdffonts on the path. If it cannot start or takes over 30 seconds, the list lacks the
    // names and the checks below fail.
    fonts.start("pdffonts", {path});
    fonts.waitForFinished(30000);
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    // The machine must have the Liberation fonts, which stand in for Arial Narrow and Courier New
    // by the same widths.
    EXPECT_TRUE(list.contains("LiberationSansNarrow")) << list.toStdString();
    EXPECT_TRUE(list.contains("LiberationMono")) << list.toStdString();
}

TEST_F(ReportOutputs, PdfKeepsNumbersAndWordsOfNarrowColumnsWhole)
{
    // Replaces the fixture's two pages, so the words read back are those of this table alone.
    doc.startDoc();
    doc.printTable(QStringLiteral("700|900|+>700;"),
                   {{QStringLiteral("1.250,75"), QStringLiteral("Dálkur10"), QStringLiteral("41.800.000")}});
    doc.endDoc();
    const QString path = dir.filePath("mjoir.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(doc.writePdf(&file, QStringLiteral("Mjóir dálkar")));
    file.close();
    // The pattern takes line breaks and form feeds as well as blanks, so a number broken over two
    // lines would come back as two words.
    const QStringList words = pdfText(path).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    EXPECT_EQ(words.join(u'/'), "1.250,75/Dálkur10/41.800.000");
}

TEST_F(ReportOutputs, PrinterGetsTheSamePages)
{
    const QString path = dir.filePath("prentad.pdf");
    // Printing into a PDF file takes the printer's path through the code without needing a real
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(doc.print(printer));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Þórður Ægisson"));
    EXPECT_TRUE(text.contains("Önnur síða"));
    EXPECT_EQ(text.count(u'\f'), 2);
}

TEST_F(ReportOutputs, LandscapePagesAndAnUnwritableDevice)
{
    // Set before startDoc, so that the new document's pages are laid out sideways from the first.
    doc.setOrientation(1);
    doc.startDoc();
    doc.paragraph(QStringLiteral("Langsum"));
    doc.endDoc();
    EXPECT_GT(doc.page(0).width, doc.page(0).height);
    const QString path = dir.filePath("langsum.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(doc.writePdf(&file, QStringLiteral("Langsum")));
    file.close();
    // A4 lying on its side, in points.
    EXPECT_TRUE(pdfInfo(path, "Page size").contains("842 x 595")) << pdfInfo(path, "Page size").toStdString();

    // filePath only joins names and creates no directories, so this file cannot be opened for
    // writing, and nobody opens it here. writePdf must report that by returning false.
    QFile nowhere(dir.filePath("engin/mappa/x.pdf"));
    EXPECT_FALSE(doc.writePdf(&nowhere, QStringLiteral("x")));
}
