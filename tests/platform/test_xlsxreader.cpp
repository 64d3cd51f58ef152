/*
 * Checks XlsxReader end to end against real packages on disk, plus its static helpers for number
 * formats and cell references. writeSampleBook has libxlsxwriter write a two-sheet workbook into a
 * temporary folder, and replacePart can then swap one XML part inside that zip before a reader
 * opens it. The tests then compare cells, formulas, dates and range texts with fixed expectations,
 * mostly through expectCells. The order matters: the workbook must be closed and its part replaced
 * before open() is called, and the folder must outlive the reading. Rows and columns count from 0
 * on the writer's side and from 1 on the reader's.
 */
#include "textprinters.h"
#include "xlsxreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <limits>
#include <string>

using namespace korvall;


namespace {

// Replaces (or adds) one part of a written workbook: for what the writer library
// never writes itself (inline strings, shared formulas, 1904 dates, odd packages).
bool replacePart(const QString &path, const char *partName, const QByteArray &content)
{
    int err = 0;
    // Without ZIP_CREATE among the flags a missing file is an error, so a wrong path fails here
    // instead of producing a new archive with one part.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    if (!z)
        return false;
    // libzip reads the buffer as late as zip_close, so the source gets its own copy. The last
    // argument of zip_source_buffer hands that copy over to be released with free(), which is why
    // it comes from malloc and not new.
    void *copy = malloc(size_t(content.size()));
    memcpy(copy, content.constData(), size_t(content.size()));
    zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(content.size()), 1);
    // ZIP_FL_OVERWRITE lets an existing part be replaced; without it, adding a name already in the
    // package fails.
    const bool ok = src && zip_file_add(z, partName, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0;
    // The archive takes the source over only when the add succeeds. After a failed add it still
    // belongs to this function, while freeing it after a successful one would release it twice.
    if (!ok && src)
        zip_source_free(src);
    // The package on disk is rewritten by zip_close, so its result counts as much as that of the
    // add. It stands first in the condition so that it runs even when ok is false.
    return zip_close(z) == 0 && ok;
}

// What one cell should hold. Row and column count from 1, text is what the user sees, raw is the
// stored value before formatting, and formula is without its leading equals sign, empty where the
// cell has none.
struct Expected {
    int row, column;
    XlsxCell::Kind kind;
    const char *text;
    const char *raw;
    bool isDate;
    const char *formula;
};

void expectCells(const XlsxSheet &sheet, const std::vector<Expected> &cases)
{
    for (const auto &e : cases) {
        // Names the failing cell the way a spreadsheet does: column 5, row 8 gives E8.
        SCOPED_TRACE(QStringLiteral("%1%2").arg(XlsxReader::columnName(e.column)).arg(e.row).toStdString());
        const XlsxCell *c = sheet.cell(e.row, e.column);
        // A failed ASSERT leaves this function but not the test that called it: the remaining
        // cases are skipped, and the caller goes on with its next statement.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(int(c->kind), int(e.kind));
        EXPECT_EQ(c->text, QString::fromUtf8(e.text));
        EXPECT_EQ(c->raw, QString::fromUtf8(e.raw));
        EXPECT_EQ(c->isDate, e.isDate);
        EXPECT_EQ(c->formula, QString::fromUtf8(e.formula));
    }
}

// Two sheets with Icelandic names and the kinds of cell a registration workbook holds.
QString writeSampleBook(const QTemporaryDir &dir)
{
    // The file lies in the caller's folder and is deleted with it, so the returned path is good
    // only while dir lives.
    const QString path = dir.filePath("sample.xlsx");
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *cover = workbook_add_worksheet(wb, "Forsíða");
    lxw_worksheet *units = workbook_add_worksheet(wb, "Einingar");
    lxw_format *dmy = workbook_add_format(wb);
    format_set_num_format(dmy, "dd.mm.yyyy");
    lxw_format *shortDate = workbook_add_format(wb);
    // A built-in format is saved by its index alone, with no format code in the file, so the
    // reader has to supply the code itself.
    format_set_num_format_index(shortDate, 14);
    lxw_format *twoDec = workbook_add_format(wb);
    format_set_num_format(twoDec, "0.00");
    lxw_format *thousands = workbook_add_format(wb);
    format_set_num_format(thousands, "#,##0");
    lxw_format *percent = workbook_add_format(wb);
    format_set_num_format(percent, "0%");
    lxw_format *bold = workbook_add_format(wb);
    // The format is here for the blank cell below: libxlsxwriter drops a blank written without a
    // format.
    format_set_bold(bold);

    worksheet_write_string(cover, 7, 4, "L123456", nullptr);          // E8
    worksheet_write_number(cover, 8, 4, 1, nullptr);                  // E9
    worksheet_write_string(cover, 20, 0, "Útgáfa 4.3.1", nullptr);    // A21
    // The saved result differs on purpose from what the formula can yield, so the test can tell
    // that the reader shows the saved text and does not calculate.
    worksheet_write_formula_str(cover, 11, 1, "=IF(A1=\"\",\"Reikningi lokið\",\"\")", nullptr,
                                "Reikningi lokið 3.2.2021");         // B12
    worksheet_write_number(cover, 12, 4, 44260, dmy);                 // E13: 5 March 2021
    worksheet_write_number(cover, 13, 4, 44260.75, shortDate);        // E14
    worksheet_write_blank(cover, 14, 4, bold);                        // E15: styled, no value

    worksheet_write_string(units, 6, 0, "A", nullptr);
    // Written as a string so that the leading zero survives; as a number it would come back as
    // 101.
    worksheet_write_string(units, 6, 1, "0101", nullptr);
    worksheet_write_number(units, 6, 5, 0.25, nullptr);
    worksheet_write_number(units, 6, 6, 12.5, twoDec);
    worksheet_write_number(units, 6, 7, 1234567, thousands);
    worksheet_write_number(units, 6, 8, 0.125, percent);
    worksheet_write_formula_num(units, 6, 9, "=G7*2", nullptr, 25);
    worksheet_write_boolean(units, 6, 10, 1, nullptr);
    worksheet_write_formula(units, 6, 11, "=SUM(G7:J7)", nullptr);  // no result saved
    worksheet_write_number(units, 6, 12, -3, nullptr);
    worksheet_write_number(units, 6, 13, 1.0 / 3, nullptr);
    // libxlsxwriter writes the file and frees the workbook here. Before this call there is no
    // complete package to open, and afterwards wb, the sheets and the formats must not be used.
    workbook_close(wb);
    return path;
}

} // namespace

TEST(XlsxReader, ListsSheetsInOrderAndFindsThemWithoutRegardToCase)
{
    QTemporaryDir dir;
    XlsxReader r;
    ASSERT_TRUE(r.open(writeSampleBook(dir))) << r.errorString().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList({"Forsíða", "Einingar"}));
    EXPECT_TRUE(r.hasSheet("forsíða"));
    EXPECT_FALSE(r.hasSheet("Sameign_sumra"));
    // An unknown name gives an empty optional, so callers have to test the result before using it.
    EXPECT_FALSE(r.sheet("Sameign_sumra").has_value());
    const auto s = r.sheet("EININGAR");
    ASSERT_TRUE(s.has_value());
    // The sheet carries the name as the workbook spells it, not as the caller asked for it.
    EXPECT_EQ(s->name(), "Einingar");
    EXPECT_FALSE(r.uses1904Dates());
    EXPECT_FALSE(r.hasMacros());
    EXPECT_TRUE(r.part("xl/workbook.xml").contains("Einingar"));
}

TEST(XlsxReader, ReadsValuesFormulasAndShownTexts)
{
    QTemporaryDir dir;
    XlsxReader r;
    // The separators affect the shown text but not raw. The range test leaves them unset and gets
    // a decimal point.
    r.setDecimalSeparator(QLatin1Char(','));
    r.setGroupSeparator(QLatin1Char('.'));
    ASSERT_TRUE(r.open(writeSampleBook(dir)));
    using K = XlsxCell::Kind;
    const auto cover = r.sheet("Forsíða");
    ASSERT_TRUE(cover.has_value());
    // Serial 44260 is 5 March 2021 in the 1900 count. The same day shows as 05.03.2021 through the
    // custom format and as 5.3.2021 through built-in format 14, while raw keeps the number.
    expectCells(*cover, {
        {8, 5, K::Text, "L123456", "L123456", false, ""},
        {9, 5, K::Number, "1", "1", false, ""},
        {21, 1, K::Text, "Útgáfa 4.3.1", "Útgáfa 4.3.1", false, ""},
        {12, 2, K::Text, "Reikningi lokið 3.2.2021", "Reikningi lokið 3.2.2021", false,
         "IF(A1=\"\",\"Reikningi lokið\",\"\")"},
        {13, 5, K::Number, "05.03.2021", "44260", true, ""},
        {14, 5, K::Number, "5.3.2021", "44260.75", true, ""},
    });
    EXPECT_EQ(cover->cell(15, 5), nullptr) << "a styled blank holds nothing";
    // The fraction is the part of the day gone by: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(r.toDateTime(cover->cell(14, 5)->number), QDateTime(QDate(2021, 3, 5), QTime(18, 0)));

    const auto units = r.sheet("Einingar");
    ASSERT_TRUE(units.has_value());
    // 0.125 is 12.5 per cent, and the half rounds away from zero to 13%. The third without a
    // format is cut to eleven characters, while raw keeps sixteen digits. Column 12 is left out
    // here and checked on its own below.
    expectCells(*units, {
        {7, 6, K::Number, "0,25", "0.25", false, ""},
        {7, 7, K::Number, "12,50", "12.5", false, ""},
        {7, 8, K::Number, "1.234.567", "1234567", false, ""},
        {7, 9, K::Number, "13%", "0.125", false, ""},
        {7, 10, K::Number, "25", "25", false, "G7*2"},
        {7, 11, K::Boolean, "TRUE", "1", false, ""},
        {7, 13, K::Number, "-3", "-3", false, ""},
        {7, 14, K::Number, "0,333333333", "0.3333333333333333", false, ""},
    });
    const XlsxCell *uncomputed = units->cell(7, 12);
    ASSERT_NE(uncomputed, nullptr);
    EXPECT_EQ(uncomputed->formula, "SUM(G7:J7)");
    // The writer saves a zero result of its own; the cell still names its formula.
    EXPECT_TRUE(uncomputed->hasFormula());
    // The limits are those of the written cells, counted from 1: the writer's row 6 and column 13
    // become 7 and 14.
    EXPECT_EQ(units->lastRow(), 7);
    EXPECT_EQ(units->lastColumn(), 14);
}

TEST(XlsxReader, RangeTextIsShownCellsWithTabsAndCrLfAfterEveryRow)
{
    QTemporaryDir dir;
    XlsxReader r;
    ASSERT_TRUE(r.open(writeSampleBook(dir)));
    const auto units = r.sheet("Einingar");
    ASSERT_TRUE(units.has_value());
    // Columns 3 to 5 are empty but keep their places, so seven columns give six tabs whatever they
    // hold.
    EXPECT_EQ(units->rangeText(7, 1, 7, 7), "A\t0101\t\t\t\t0.25\t12.50\r\n");
    EXPECT_EQ(units->rangeText(6, 1, 6, 3), "\t\t\r\n");
    // Row 8 lies below the last row used and still gives its line end, so the number of lines
    // follows from the range asked for.
    EXPECT_EQ(units->rangeText(7, 2, 8, 2), "0101\r\n\r\n");
    // text() gives an empty string where cell() would give a null pointer, so it can be called for
    // a place that holds nothing.
    EXPECT_EQ(units->text(99, 99), "");
}

TEST(XlsxReader, ReadsInlineStringsSharedFormulasAndUnnumberedCells)
{
    QTemporaryDir dir;
    const QString path = writeSampleBook(dir);
    // The second row has no number and follows row 2, so it is row 3; likewise the cell after A2
    // is B2. The rPh element is a reading aid whose x must stay out of the text. A3 holds the
    // shared formula that B3 and C4 refer to by si, and _x000D_ is the escaped form of a carriage
    // return.
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="2"><c r="A2" t="inlineStr"><is><t xml:space="preserve"> Hæð </t></is></c><c t="inlineStr"><is><r><t>Rík</t></r><r><t>ur</t></r><rPh><t>x</t></rPh></is></c></row>
<row><c r="A3"><f t="shared" ref="A3:C4" si="0">$A$1+B2*2</f><v>4</v></c><c r="B3"><f t="shared" si="0"/><v>5</v></c></row>
<row r="4"><c r="C4"><f t="shared" si="0"/><v>6</v></c><c r="D4" t="e"><v>#N/A</v></c><c r="E4" t="str"><f>"a"&amp;"b"</f><v>Lína_x000D_tvö</v></c><c r="F4"><f>SUM(A1:A2)</f></c><c r="G4" t="d"><v>2021-03-05T12:00:00</v></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="A2:B2"/></mergeCells></worksheet>)";
    // Einingar was added second and so lies in sheet2.xml. The workbook part still points there,
    // so the sheet keeps its name and gets new content.
    ASSERT_TRUE(replacePart(path, "xl/worksheets/sheet2.xml", sheet));
    XlsxReader r;
    ASSERT_TRUE(r.open(path));
    const auto s = r.sheet("Einingar");
    ASSERT_TRUE(s.has_value());
    using K = XlsxCell::Kind;
    // A shared formula moves with its cell: from A3 to C4 is two columns right and one row down,
    // so B2 becomes D3 while $A$1 stays. G4 holds an ISO date, which is turned into serial 44260.5
    // and shown as a date though the cell has no style.
    expectCells(*s, {
        {2, 1, K::Text, " Hæð ", " Hæð ", false, ""},
        {2, 2, K::Text, "Ríkur", "Ríkur", false, ""},
        {3, 1, K::Number, "4", "4", false, "$A$1+B2*2"},
        {3, 2, K::Number, "5", "5", false, "$A$1+C2*2"},
        {4, 3, K::Number, "6", "6", false, "$A$1+D3*2"},
        {4, 4, K::Error, "#N/A", "#N/A", false, ""},
        {4, 5, K::Text, "Lína\rtvö", "Lína\rtvö", false, "\"a\"&\"b\""},
        {4, 7, K::Number, "5.3.2021", "44260.5", true, ""},
    });
    // F4 has a formula but no saved value. The cell must still exist, with the flag set and an
    // empty text, so that it is not taken for a result of zero.
    const XlsxCell *f4 = s->cell(4, 6);
    ASSERT_NE(f4, nullptr);
    EXPECT_TRUE(f4->formulaWithoutResult);
    EXPECT_EQ(f4->text, "");
    EXPECT_EQ(s->mergedRanges(), QStringList{"A2:B2"});
}

TEST(XlsxReader, CountsDatesFrom1904WhenTheWorkbookSaysSo)
{
    QTemporaryDir dir;
    const QString path = writeSampleBook(dir);
    QByteArray wbXml;
    {
        // The first reader lives in its own block, so it is gone before the package is rewritten;
        // only the copied XML leaves the block.
        XlsxReader r;
        ASSERT_TRUE(r.open(path));
        wbXml = r.part("xl/workbook.xml");
    }
    // A replace that finds nothing changes nothing, so the test stops here rather than failing
    // later over a wrong date.
    ASSERT_TRUE(wbXml.contains("<workbookPr"));
    wbXml.replace("<workbookPr", "<workbookPr date1904=\"1\"");
    ASSERT_TRUE(replacePart(path, "xl/workbook.xml", wbXml));
    XlsxReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_TRUE(r.uses1904Dates());
    // The 1904 count starts 1462 days after the 1900 one, so the same serial 44260 moves from 5
    // March 2021 to 6 March 2025.
    EXPECT_EQ(r.sheet("Forsíða")->text(13, 5), "06.03.2025");
}

TEST(XlsxReader, RefusesWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("old.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("\xD0\xCF\x11\xE0 not a zip package");
    // Closing flushes the bytes to disk, so the reader meets them and not an empty file.
    text.close();
    // The zip itself stays sound and only its workbook part is malformed, so this case gets past
    // the unpacking and fails on the XML.
    ASSERT_TRUE(replacePart(writeSampleBook(dir), "xl/workbook.xml", "<broken"));

    struct Case {
        const char *what;
        QString path;
    } cases[] = {
        {"missing file", dir.filePath("none.xlsx")},
        {"binary workbook", text.fileName()},
        {"broken workbook part", dir.filePath("sample.xlsx")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new reader for each case, so that an error text left by one case cannot pass for that
        // of the next.
        XlsxReader r;
        EXPECT_FALSE(r.open(c.path));
        EXPECT_FALSE(r.isOpen());
        EXPECT_FALSE(r.errorString().isEmpty());
        EXPECT_TRUE(r.sheetNames().isEmpty());
    }
}

TEST(XlsxReader, FormatsNumbersAsTheSpreadsheetShowsThem)
{
    // 2.675 is stored slightly below its written value, yet must round up to 2,68. A value that
    // rounds to zero loses its minus. The trailing comma in "#,##0," divides by a thousand, so
    // 1500000 shows as 1.500. Sections run positive, negative, zero, and the negative one replaces
    // the minus with its own signs: -12 gives (12). [h] counts hours beyond a day, so 1.5 days is
    // 36:00.
    struct Case {
        double value;
        const char *code;
        const char *shown;
    } cases[] = {
        {0, "General", "0"},
        {2.675, "0.00", "2,68"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0,00"},
        {1234.5, "#,##0.00", "1.234,50"},
        {0.5, "#.##", ",5"},
        {3, "0.0#", "3,0"},
        {1500000, "#,##0,", "1.500"},
        {-12, "0;(0)", "(12)"},
        {0, "0;-0;\"ekkert\"", "ekkert"},
        {12.5, "0.0\" m²\"", "12,5 m²"},
        {12345.678, "0.00E+00", "1,23E+04"},
        {123456789012.0, "General", "1,23457E+11"},
        {44260, "d. mmmm yyyy", "5. mars 2021"},
        {44260, "dddd", "föstudagur"},
        {44260.5, "yyyy-mm-dd hh:mm:ss", "2021-03-05 12:00:00"},
        {44260.5, "h:mm AM/PM", "12:00 PM"},
        {1.5, "[h]:mm", "36:00"},
        {44260, "[$-40F]d.m.yy;@", "5.3.21"},
        {0.5, "[Red]0%", "50%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        EXPECT_EQ(XlsxReader::formatNumber(c.value, QString::fromUtf8(c.code), QLatin1Char(','), QLatin1Char('.')),
                  QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(XlsxReader::isDateFormat("dd.mm.yyyy"));
    EXPECT_TRUE(XlsxReader::isDateFormat(XlsxReader::builtInFormat(14)));
    // The m stands inside quotes and is literal text, not a month.
    EXPECT_FALSE(XlsxReader::isDateFormat("0.00\" m\""));
    EXPECT_FALSE(XlsxReader::isDateFormat("General"));
}

TEST(XlsxReader, CellReferencesAndColumnNames)
{
    int row = 0, col = 0;
    // The dollar signs are skipped, and AB is 1 * 26 + 2 = 28.
    EXPECT_TRUE(XlsxReader::parseCellReference("$AB$12", &row, &col));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 28);
    EXPECT_FALSE(XlsxReader::parseCellReference("R7C1", &row, &col));
    EXPECT_EQ(XlsxReader::columnName(1), "A");
    EXPECT_EQ(XlsxReader::columnName(702), "ZZ");
    // Column letters have no zero digit: ZZ is 26 * 26 + 26 = 702, and the next name grows a
    // letter.
    EXPECT_EQ(XlsxReader::columnName(703), "AAA");
    EXPECT_EQ(XlsxReader::columnNumber("xfd"), 16384);
}

// Numbers at the ends of a double's range and rows numbered past any sheet are read
// and shown without arithmetic the machine leaves undefined (the checked build of the
// workbook code runs this).
TEST(XlsxReader, NumbersAndRowsAtTheEndsOfTheirRangesAreReadSafely)
{
    // 2958465 is 31 December 9999, the last day a spreadsheet date can show. 2958466 lies past it,
    // and the value just below could be rounded up into it. The loop asks only that some text
    // comes back.
    for (const char *format : {"General", "0.00", "#,##0", "0%", "0.00E+00", "dd.mm.yyyy", "d.m.yyyy h:mm:ss.000",
                               "[h]:mm", "# ?/?"})
        for (const double v : {1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324, 1e20, -1e15, 2958466.0,
                               2958465.9999999995}) {
            SCOPED_TRACE(std::string(format) + " " + std::to_string(v));
            EXPECT_FALSE(XlsxReader::formatNumber(v, QString::fromLatin1(format)).isEmpty());
        }
    EXPECT_EQ(XlsxReader::formatNumber(std::numeric_limits<double>::infinity(), QStringLiteral("0.00")), "#NUM!");
    EXPECT_EQ(XlsxReader::formatNumber(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("General")), "#NUM!");

    QTemporaryDir dir;
    const QString path = writeSampleBook(dir);
    // The second row has the largest int as its number, so the unnumbered row after it has no next
    // number to take. 1e400 is beyond a double and has to be read without stopping the sheet.
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c><v>1.7976931348623157e308</v></c><c><v>-1e308</v></c><c><v>1e400</v></c></row>
<row r="2147483647"><c r="A2147483647"><v>1</v></c></row><row><c><v>2</v></c></row>
</sheetData></worksheet>)";
    ASSERT_TRUE(replacePart(path, "xl/worksheets/sheet2.xml", sheet));
    XlsxReader r;
    ASSERT_TRUE(r.open(path));
    const auto s = r.sheet("Einingar");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->text(1, 1), "1.79769E+308");
    EXPECT_EQ(s->text(1, 2), "-1E+308");
    // The unnumbered row stays at the largest row number, and its 2 replaces the 1 read there
    // before.
    EXPECT_EQ(s->text(2147483647, 1), "2");
}
