// A copy of a template written cell by cell: the template's sheet parts as spreadsheet
// programs write them (rows left out, rows that close themselves, an empty sheet,
// column formats, formulas with saved results of each type), the cells written, and
// the copy read back both as values and as its XML.
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using namespace korvall;

namespace {

// Six overrides, one for each part below xl/ apart from the relationships. The tests count on the
// number: a copy loses the calculation chain's and must end with five.
const char *const kTplTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)";
const char *const kTplRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// %1 is filled by writeTemplatePackage with the date1904 attribute, leading space included, or
// with nothing. The sheet names are not ASCII, so the text has to be read as UTF-8 before it is
// filled in.
const char *const kTplWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr%1/><sheets><sheet name="Blað" sheetId="1" r:id="rId1"/><sheet name="Tómt" sheetId="2" r:id="rId2"/></sheets><calcPr calcId="191029"/></workbook>)";
// The targets are relative to xl/. The first two ids are the ones the workbook's sheets refer to;
// the last leads to the calculation chain, which a copy must no longer mention.
const char *const kTplWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)";
// Cell formats: 0 General, 1 a percentage, 2 a bold General (font 1).
const char *const kTplStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="11"/></font><font><b/><sz val="11"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="9" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"><alignment wrapText="1"/></xf></cellXfs></styleSheet>)";
// A single string, so A1's saved value 0 in the sheet below is an index that reads as "haus".
const char *const kTplStrings =
    R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="1" uniqueCount="1"><si><t>haus</t></si></sst>)";
// Row 2 is left out, row 3 has a format but no cells, and column D has the percentage format. Row
// 4 holds formulas with a text, a truth value and an error as saved results, then a plain number.
// The span 1:2 and the dimension A1:C4 are there to be outgrown by the cells written.
const char *const kTplSheet =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:C4"/><cols><col min="4" max="4" width="12" style="1" customWidth="1"/></cols><sheetData><row r="1" spans="1:2"><c r="A1" s="2" t="s"><v>0</v></c><c r="B1" s="1"/></row><row r="3" s="2" customFormat="1"/><row r="4"><c r="A4" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="B4" t="b"><f>TRUE()</f><v>1</v></c><c r="C4" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="D4"><v>5</v></c></row></sheetData><mergeCells count="1"><mergeCell ref="A6:B6"/></mergeCells></worksheet>)";
// The cell area exists but closes itself, so the first cell written has to open it.
const char *const kTplEmptySheet =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)";
const char *const kTplCalcChain =
    R"(<?xml version="1.0" encoding="UTF-8"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A4" i="1"/></calcChain>)";

// Writes a nine-part workbook package to path, replacing a file already there. The sheet argument
// stands in for the first sheet only; the styles, the strings and the empty second sheet stay the
// same, so a test can rely on them whatever sheet it brings. Returns false when a libzip call
// fails.
bool writeTemplatePackage(const QString &path, bool date1904, const char *sheet = kTplSheet)
{
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!z)
        return false;
    std::vector<QByteArray> keep;
    const std::pair<const char *, QByteArray> parts[] = {
        {"[Content_Types].xml", kTplTypes},
        {"_rels/.rels", kTplRootRels},
        {"xl/workbook.xml", QString::fromUtf8(kTplWorkbook).arg(date1904 ? " date1904=\"1\"" : "").toUtf8()},
        {"xl/_rels/workbook.xml.rels", kTplWorkbookRels},
        {"xl/styles.xml", kTplStyles},
        {"xl/sharedStrings.xml", kTplStrings},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/worksheets/sheet2.xml", kTplEmptySheet},
        {"xl/calcChain.xml", kTplCalcChain},
    };
    keep.reserve(std::size(parts));
    for (const auto &[name, data] : parts) {
        keep.push_back(data);
        // The last argument 0 leaves the buffer with the caller, and libzip reads it when the
        // archive is closed, not here. The bytes must therefore live until zip_close has returned,
        // which keep sees to.
        zip_source_t *src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8) < 0)
            return false;
    }
    // The archive reaches the disk in this call, so its result decides whether there is a template
    // at all.
    return zip_close(z) == 0;
}

// Opens the package anew on each call, so it sees what is on disk and not a writer's state. An
// empty result can also mean that the package did not open, so a test for a missing part needs
// another check beside it that finds something.
QByteArray packagePart(const QString &path, const char *name)
{
    XlsxReader r;
    return r.open(path) ? r.part(QString::fromUtf8(name)) : QByteArray();
}

} // namespace

TEST(WorkbookWriterTemplateCopy, WritesCellsIntoTheTemplatesSheetsAndKeepsTheRest)
{
    // Both date systems run the same cells. The template differs in one attribute of its workbook
    // part, and the expectations in the date's serial number at the end.
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "1904 dates" : "1900 dates");
        QTemporaryDir dir;
        const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
        ASSERT_TRUE(writeTemplatePackage(snid, date1904));
        // The trailing underscore is there because template is a keyword.
        XlsxReader template_;
        ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
        WorkbookWriter bok;
        ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
        // The copy lists the sheets in the workbook's order, with their non-ASCII names intact.
        EXPECT_EQ(bok.sheetNames(), (QStringList{"Blað", "Tómt"}));
        // Cells are addressed as sheet index, row, column, with rows and columns counted from 1:
        // (1, 2) is B1.
        const int blad = bok.sheetIndex(QStringLiteral("Blað"));
        bok.setNumber(blad, 1, 2, 0.25);                            // a styled empty cell: its percentage
        bok.setText(blad, 1, 3, QStringLiteral("nýtt  "));          // after the row's last cell
        bok.setDate(blad, 2, 1, QDate(2021, 3, 5));                 // a row the template lacks, no format
        bok.setNumber(blad, 3, 4, 7);                               // a row that closes itself; the row's format
        bok.setNumber(blad, 5, 4, 3);                               // a new row; the column's format
        bok.setText(blad, 3, 1, QStringLiteral("a & <b>"));
        bok.clear(blad, 4, 3);                                      // a formula cell without a format: gone
        bok.setNumber(blad, 4, 4, 1.5, QStringLiteral("0.00"));     // a format asked for
        bok.setText(blad, 9, 5, QStringLiteral("neðst"));           // below every row
        bok.setText(bok.sheetIndex(QStringLiteral("Tómt")), 2, 2, QStringLiteral("eitt"));
        // A workbook copied from a template takes no new sheets; -1 is the refusal, and the save
        // after it must still succeed.
        EXPECT_EQ(bok.addSheet(QStringLiteral("Annað")), -1);
        ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();

        XlsxReader r;
        ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
        const XlsxSheet s = *r.sheet(QStringLiteral("Blað"));
        // What a reader shows for each cell, which tells the format it was given. D3's 7 reads "7"
        // because the row's format goes before column D's percentage, which would show "700%". D5
        // lies in a row without a format, so the column's applies and 3 reads "300%". C4 was
        // cleared and reads as empty.
        const struct
        {
            int row, column;
            const char *text;
        } holf[] = {
            {1, 1, "haus"}, {1, 2, "25%"}, {1, 3, "nýtt  "}, {2, 1, "05.03.2021"}, {3, 1, "a & <b>"},
            {3, 4, "7"},    {5, 4, "300%"}, {4, 3, ""},   {4, 4, "1.50"},    {9, 5, "neðst"},
        };
        for (const auto &h : holf)
            EXPECT_EQ(s.text(h.row, h.column), QString::fromUtf8(h.text)) << h.row << ',' << h.column;
        // The cell pointer is tested first, so a missing cell fails the expectation and does not
        // crash the test.
        EXPECT_TRUE(s.cell(2, 1) && s.cell(2, 1)->isDate);
        EXPECT_EQ(r.sheet(QStringLiteral("Tómt"))->text(2, 2), "eitt");
        // Formulas the copy does not compute are left for the reader, types and all.
        for (int d = 1; d <= 2; ++d) {
            // A4 and B4, whose formulas had a text and a truth value saved in the template.
            ASSERT_NE(s.cell(4, d), nullptr);
            EXPECT_TRUE(s.cell(4, d)->formulaWithoutResult) << d;
        }

        const QString xml = QString::fromUtf8(packagePart(ut, "xl/worksheets/sheet1.xml"));
        // The template said A1:C4. The text in row 9, column 5 stretches the range to E9.
        EXPECT_TRUE(xml.contains(QLatin1String("<dimension ref=\"A1:E9\"/>"))) << xml.toStdString();
        // The template's row had spans="1:2", and C1 now lies outside it. The attribute must go,
        // or it would contradict the row's cells.
        EXPECT_TRUE(xml.contains(QLatin1String("<row r=\"1\">"))) << "a span that no longer holds the row";
        // The saved value and the t attribute that gave its type go together: a t="str" left
        // without its value would describe a result that is no longer there.
        EXPECT_TRUE(xml.contains(QLatin1String("<c r=\"A4\"><f>\"a\"&amp;\"b\"</f></c><c r=\"B4\"><f>TRUE()</f></c>")))
            << xml.toStdString();
        // Row 3 closed itself in the template, so it had to be opened to take the cell. The cell
        // names the row's format itself with s="2".
        EXPECT_TRUE(xml.contains(QLatin1String("<c r=\"D3\" s=\"2\"><v>7</v></c>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QLatin1String("<mergeCells count=\"1\"><mergeCell ref=\"A6:B6\"/></mergeCells>")));
        // A cell nobody wrote to is carried over as it was. Its index 0 stays right only as long
        // as the shared strings do, which is checked further down.
        EXPECT_TRUE(xml.contains(QLatin1String("<c r=\"A1\" s=\"2\" t=\"s\"><v>0</v></c>")));
        // The date's cell format: a General cell's own (font and all) with the date format.
        const QString styles = QString::fromUtf8(packagePart(ut, "xl/styles.xml"));
        // The template has no list of number formats, so the copy has to add one. Ids below 164
        // are kept for the built-in formats, which makes 164 the first free one.
        EXPECT_TRUE(styles.contains(QLatin1String("<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts>")))
            << styles.toStdString();
        // The template's three formats and two new ones, for the date and for "0.00".
        EXPECT_TRUE(styles.contains(QLatin1String("<cellXfs count=\"5\">"))) << styles.toStdString();
        // New formats must come after the template's, because cells refer to them by position and
        // inserting one earlier would restyle existing cells. "0.00" is the built-in number format
        // 2, so it needs no entry among the number formats.
        EXPECT_TRUE(styles.endsWith(QLatin1String("</xf><xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/><xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>")))
            << styles.toStdString();
        const QString workbook = QString::fromUtf8(packagePart(ut, "xl/workbook.xml"));
        // The template's calcId stays and one attribute is added, which makes the program compute
        // the formulas when it opens the file.
        EXPECT_TRUE(workbook.contains(QLatin1String("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>")));
        // The program rebuilds its order of computing; nothing still names the part.
        EXPECT_TRUE(packagePart(ut, "xl/calcChain.xml").isEmpty());
        EXPECT_FALSE(packagePart(ut, "[Content_Types].xml").contains("calcChain"));
        EXPECT_FALSE(packagePart(ut, "xl/_rels/workbook.xml.rels").contains("calcChain"));
        // Byte for byte the template's part: the texts written do not go into the shared strings,
        // so no index in the kept cells can shift.
        EXPECT_EQ(packagePart(ut, "xl/sharedStrings.xml"), QByteArray(kTplStrings));
        // A missing cell gives 0, which matches neither of the expected serials.
        const double serial = s.cell(2, 1) ? s.cell(2, 1)->number : 0;
        // 5 March 2021 is day 44260 counted in the 1900 system. The 1904 system starts 1462 days
        // later, so the same date is stored there as 42798.
        EXPECT_EQ(serial, date1904 ? 44260 - 1462 : 44260);
    }
}

// A plain template's copy saved under the macro-enabled name says it is a macro-enabled
// workbook, as a spreadsheet program wants of that name; under the plain name it stays
// plain. Nothing else of the package changes.
TEST(WorkbookWriterTemplateCopy, TheCopysKindFollowsTheNameItIsSavedUnder)
{
    // The type the template itself declares, so the first case expects it unchanged.
    const QByteArray plain = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
    const QByteArray macros = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
    // The last name is in capitals: the ending must be recognised whatever its case.
    const struct
    {
        const char *name;
        QByteArray type;
    } cases[] = {{"ut.xlsx", plain}, {"ut.xlsm", macros}, {"UT.XLSM", macros}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeTemplatePackage(snid, false));
        XlsxReader template_;
        ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
        WorkbookWriter bok;
        ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
        ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();
        const QByteArray types = packagePart(ut, "[Content_Types].xml");
        // The whole element is compared, so the type must have changed on the workbook's own entry
        // and not merely appear somewhere in the part.
        EXPECT_TRUE(types.contains("<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + c.type + "\"/>"))
            << types.toStdString();
        EXPECT_EQ(types.count("<Override"), 5); // the calculation chain dropped as always
        XlsxReader back;
        EXPECT_TRUE(back.open(ut)) << back.errorString().toStdString();
    }
}

// Where the copy knows every value a formula reads, the formula carries the result
// computed from the cells written (a shared formula's cells each their own, a formula
// reading another sheet's cell or another formula's result included); one reading a
// text, or itself, is left without one. The workbook still asks to be computed anew.
TEST(WorkbookWriterTemplateCopy, FormulasOverTheCellsWrittenCarryTheirResults)
{
    // Every element has the prefix x, so the writer must find rows and cells under a prefixed name
    // and give the ones it adds the same prefix. B1 to B3 share one formula, C1 reads the other
    // sheet as well as a cell in a later row, and C2 reads itself.
    const char *const sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row r="1"><x:c r="B1" t="n"><x:f t="shared" ref="B1:B3" si="0">A1*2</x:f><x:v>0</x:v></x:c><x:c r="C1" t="str"><x:f>Tómt!A1+B2+D1</x:f><x:v>x</x:v></x:c><x:c r="D1"><x:v>4</x:v></x:c></x:row>)"
        R"(<x:row r="2"><x:c r="B2"><x:f t="shared" si="0"/><x:v>0</x:v></x:c><x:c r="C2"><x:f>C2+1</x:f><x:v>1</x:v></x:c></x:row>)"
        R"(<x:row r="3"><x:c r="B3"><x:f t="shared" si="0"/></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)";
    QTemporaryDir dir;
    const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
    ASSERT_TRUE(writeTemplatePackage(snid, false, sheet));
    XlsxReader template_;
    ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
    WorkbookWriter bok;
    ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
    const int blad = bok.sheetIndex(QStringLiteral("Blað"));
    // A1 and A2 feed the shared formula with numbers, while A3 gets a text, so one member of the
    // group ends without a result.
    bok.setNumber(blad, 1, 1, 1.5);
    bok.setNumber(blad, 2, 1, 10);
    bok.setText(blad, 3, 1, QStringLiteral("texti"));
    bok.setNumber(bok.sheetIndex(QStringLiteral("Tómt")), 1, 1, 0.25);
    // No result is passed along, so the writer has to compute it from B1 and B2, which are
    // formulas themselves.
    bok.setFormula(blad, 4, 1, QStringLiteral("SUM(B1:B2)"));
    ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();

    const QString xml = QString::fromUtf8(packagePart(ut, "xl/worksheets/sheet1.xml"));
    // B1 is 1.5*2 = 3 and B2 is 10*2 = 20. C1 is 0.25+20+4 = 24.25, so B2's result must be known
    // before C1 is written, although B2 stands in a later row. A4 is 3+20 = 23. C2 and B3 lose
    // their old values and get none. The template's t attributes on B1 and C1 are gone, as the
    // results are plain numbers.
    for (const char *holf : {
             R"(<x:c r="B1"><x:f t="shared" ref="B1:B3" si="0">A1*2</x:f><x:v>3</x:v></x:c>)",
             R"(<x:c r="C1"><x:f>Tómt!A1+B2+D1</x:f><x:v>24.25</x:v></x:c>)",
             R"(<x:c r="B2"><x:f t="shared" si="0"/><x:v>20</x:v></x:c>)",
             R"(<x:c r="C2"><x:f>C2+1</x:f></x:c>)",
             R"(<x:c r="B3"><x:f t="shared" si="0"/></x:c>)",
             R"(<x:c r="A4"><x:f>SUM(B1:B2)</x:f><x:v>23</x:v></x:c>)",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(holf))) << holf << '\n' << xml.toStdString();
    EXPECT_TRUE(packagePart(ut, "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
    XlsxReader r;
    ASSERT_TRUE(r.open(ut));
    EXPECT_EQ(r.sheet(QStringLiteral("Blað"))->text(2, 2), "20");
}

// A column filled down (and a block filled across) holds one shared formula, written in
// its first cell only. Writing over that cell leaves every other cell of it a formula
// of its own, moved to the cell, with its result; a written cell stays written, and a
// shared formula whose first cell is kept stays shared.
TEST(WorkbookWriterTemplateCopy, WritingOverASharedFormulasFirstCellKeepsTheRestOfIt)
{
    // Three shared formulas: group 0 fills column B, group 1 the block D1:E3, group 2 the two
    // cells F1 and F2, which nobody writes to. The members differ on purpose: E2 has an empty
    // element with a closing tag, D3 has no saved value, E3 has a format and B2 a type attribute.
    const char *const sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="B1"><f t="shared" ref="B1:B4" si="0">A1*2</f><v>0</v></c><c r="D1"><f t="shared" ref="D1:E3" si="1">$A1+C1</f><v>0</v></c><c r="E1"><f t="shared" si="1"/><v>0</v></c><c r="F1"><f t="shared" ref="F1:F2" si="2">A1+1</f><v>1</v></c></row>)"
        R"(<row r="2"><c r="B2" t="n"><f t="shared" si="0"/><v>0</v></c><c r="D2"><f t="shared" si="1"/><v>0</v></c><c r="E2"><f t="shared" si="1"></f><v>0</v></c><c r="F2"><f t="shared" si="2"/><v>1</v></c></row>)"
        R"(<row r="3"><c r="B3"><f t="shared" si="0"/><v>0</v></c><c r="D3"><f t="shared" si="1"/></c><c r="E3" s="1"><f t="shared" si="1"/><v>0</v></c></row>)"
        R"(<row r="4"><c r="B4"><f t="shared" si="0"/><v>0</v></c></row>)"
        R"(</sheetData></worksheet>)";
    QTemporaryDir dir;
    const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
    ASSERT_TRUE(writeTemplatePackage(snid, false, sheet));
    XlsxReader template_;
    ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
    WorkbookWriter bok;
    ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
    const int blad = bok.sheetIndex(QStringLiteral("Blað"));
    for (int r = 1; r <= 4; ++r)
        bok.setNumber(blad, r, 1, r);
    // With its first cell goes the only place where the text of group 0's formula stood, so B2 and
    // B4 need it written out in full.
    bok.setNumber(blad, 1, 2, 7);                        // the column's first cell
    // A member that is written over must not be given the moved formula afterwards.
    bok.setText(blad, 3, 2, QStringLiteral("handvirkt")); // and one further down
    bok.setNumber(blad, 1, 4, 10);                       // the block's first cell
    ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();

    XlsxReader r;
    ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
    const XlsxSheet s = *r.sheet(QStringLiteral("Blað"));
    // Moving a formula shifts its relative parts and leaves the $ column alone: $A1+C1 from D1
    // becomes $A3+D3 in E3. Column A holds 1 to 4 and empty C cells count as 0, so D3 is 3+0 = 3
    // and E3 is 3+3 = 6. E1 reads the number written into D1: 1+10 = 11.
    const struct
    {
        int row, column;
        const char *formula;
        double result;
    } holf[] = {
        {2, 2, "A2*2", 4},  {4, 2, "A4*2", 8},  {1, 5, "$A1+D1", 11}, {2, 4, "$A2+C2", 2},
        {2, 5, "$A2+D2", 4}, {3, 4, "$A3+C3", 3}, {3, 5, "$A3+D3", 6}, {1, 6, "A1+1", 2},
        {2, 6, "A2+1", 3},
    };
    for (const auto &h : holf) {
        SCOPED_TRACE(XlsxReader::columnName(h.column).toStdString() + std::to_string(h.row));
        const XlsxCell *c = s.cell(h.row, h.column);
        ASSERT_NE(c, nullptr);
        // For F2 this also checks the reader, since that cell stays shared in the file and its
        // text "A2+1" is worked out from F1's.
        EXPECT_EQ(c->formula, QString::fromLatin1(h.formula));
        EXPECT_FALSE(c->formulaWithoutResult);
        EXPECT_EQ(c->number, h.result);
    }
    EXPECT_EQ(s.text(1, 2), "7");
    EXPECT_EQ(s.text(3, 2), "handvirkt");
    EXPECT_EQ(s.text(1, 4), "10");
    // The number replaces the formula; it is not stored as the formula's result.
    EXPECT_FALSE(s.cell(1, 2)->hasFormula());

    const QString xml = QString::fromUtf8(packagePart(ut, "xl/worksheets/sheet1.xml"));
    // Groups 0 and 1 lost their first cells, so a member that still pointed to them would have no
    // formula text to find.
    EXPECT_FALSE(xml.contains(QLatin1String("si=\"0\""))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QLatin1String("si=\"1\""))) << xml.toStdString();
    // B2 drops its type attribute and E3 keeps its format. Group 2 stays in its shared form, with
    // only the results renewed: 1+1 = 2 and 2+1 = 3.
    for (const char *kept : {R"(<c r="B2"><f>A2*2</f><v>4</v></c>)", R"(<c r="E3" s="1"><f>$A3+D3</f><v>6</v></c>)",
                             R"(<c r="F1"><f t="shared" ref="F1:F2" si="2">A1+1</f><v>2</v></c>)",
                             R"(<c r="F2"><f t="shared" si="2"/><v>3</v></c>)"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(kept))) << kept << '\n' << xml.toStdString();
}

// A template may hold formulas deeper than anyone writes: the copy is written and the
// program lives. What the copy cannot compute is left for the reader, formula and all;
// 0^0 and a division by zero carry the errors spreadsheet programs give them.
TEST(WorkbookWriterTemplateCopy, AFormulaOfAnyDepthIsCopiedAndTheProgramLives)
{
    // The opening text must hold exactly one bracket, as one is closed for each repetition: "SUM("
    // at depth 2 around A1 gives SUM(SUM(A1)).
    const auto nested = [](const char *open, int depth, const char *inner) {
        return QString::fromLatin1(open).repeated(depth) + QString::fromLatin1(inner) + QStringLiteral(")").repeated(depth);
    };
    // A1 is set to 2 further down. The 12,186 minus signs are an even number and cancel out, so
    // that formula gives 2 in spite of its length. The name Samtals is not defined in the
    // template's workbook, so nothing can be computed from it. A1/(A1-2) divides 2 by 0.
    const struct
    {
        const char *name;
        QString formula;
        const char *shown; // the copy's saved result; empty: none
    } cases[] = {
        {"5,000 parentheses", nested("(", 5000, "A1"), ""},
        {"1,844 parentheses", nested("(", 1844, "1"), ""},
        {"5,000 functions", nested("SUM(", 5000, "A1"), ""},
        {"12,186 minus signs", QStringLiteral("-").repeated(12186) + QStringLiteral("A1"), "2"},
        {"a defined name", QStringLiteral("Samtals*A1"), ""},
        {"0^0", QStringLiteral("0^0"), "#NUM!"},
        {"a division by zero", QStringLiteral("A1/(A1-2)"), "#DIV/0!"},
    };
    QString rows;
    // Case i stands in row i+1. The formulas go into the XML as they are, so a new case with & or
    // < would have to be escaped first.
    for (int i = 0; i < int(std::size(cases)); ++i)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"B%1\" t=\"n\"><f>%2</f><v>1</v></c></row>")
                    .arg(i + 1)
                    .arg(cases[i].formula);
    const QByteArray sheet = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                            "<sheetData>%1</sheetData></worksheet>")
                                 .arg(rows)
                                 .toUtf8();
    QTemporaryDir dir;
    const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
    ASSERT_TRUE(writeTemplatePackage(snid, false, sheet.constData()));
    XlsxReader template_;
    ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
    WorkbookWriter bok;
    ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
    const int blad = bok.sheetIndex(QStringLiteral("Blað"));
    bok.setNumber(blad, 1, 1, 2);
    // The same formulas written by the copy itself, in column C.
    for (int i = 0; i < int(std::size(cases)); ++i)
        bok.setFormula(blad, i + 1, 3, cases[i].formula);
    ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();

    XlsxReader r;
    ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
    const XlsxSheet s = *r.sheet(QStringLiteral("Blað"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Column B holds the formulas copied from the template and column C the same ones given to
        // setFormula. Both must come out alike.
        for (const int column : {2, 3}) {
            const XlsxCell *c = s.cell(i + 1, column);
            ASSERT_NE(c, nullptr) << column;
            EXPECT_EQ(c->formula, cases[i].formula) << column;
            EXPECT_EQ(c->formulaWithoutResult, !*cases[i].shown) << column;
            EXPECT_EQ(c->text, QString::fromLatin1(cases[i].shown)) << column;
            // Must hold both ways: a formula that could not be computed is left without a result
            // and must not be shown as an error.
            EXPECT_EQ(c->kind == XlsxCell::Kind::Error, cases[i].shown[0] == '#') << column;
        }
    }
}

// A text cell comes back as it was written: a CR stays a CR (not the line feed XML
// makes of a raw one), and a text that looks like the format's escape of a character
// stays that text.
TEST(WorkbookWriterTemplateCopy, ATextCellReadsBackAsItWasWritten)
{
    // The format writes a character as _x, four hex digits and _, so texts that already look like
    // that must be protected on writing. Among them are lower-case digits, the escaped underscore
    // itself, a form too short to be an escape, and a real CR between two look-alikes. The last
    // text has spaces at both ends, which must survive too.
    const char *const texts[] = {"lína\rtvö", "lína\r\ntvö", "lína\ntvö", "\r", "_x000D_", "a_x0041_b _x005F_ _x00_",
                                 "_x000D_\r_x000d_", "  bil  "};
    QTemporaryDir dir;
    const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
    ASSERT_TRUE(writeTemplatePackage(snid, false));
    XlsxReader template_;
    ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
    WorkbookWriter bok;
    ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
    const int blad = bok.sheetIndex(QStringLiteral("Blað"));
    for (int i = 0; i < int(std::size(texts)); ++i) {
        // Rows from 10 on lie below the template's cells and its merged range in row 6.
        bok.setText(blad, 10 + i, 1, QString::fromUtf8(texts[i]));
        // The result is handed over with the formula and differs from the "x" the formula would
        // give. Reading it back shows that the given result was stored and that it passes through
        // the same escaping as a cell's own text.
        bok.setFormula(blad, 10 + i, 2, QStringLiteral("\"x\""),
                       {FormulaResult::Kind::Text, 0, QString::fromUtf8(texts[i])});
    }
    ASSERT_TRUE(bok.save(ut)) << bok.errorString().toStdString();
    XlsxReader r;
    ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
    const XlsxSheet s = *r.sheet(QStringLiteral("Blað"));
    for (int i = 0; i < int(std::size(texts)); ++i) {
        EXPECT_EQ(s.text(10 + i, 1), QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(s.text(10 + i, 2), QString::fromUtf8(texts[i])) << i << " (a formula's text result)";
    }
}

// A template's sheet without its cell area (no <sheetData>) cannot take the cells
// written into it: the save is refused, naming the sheet, before any file is written,
// and a workbook already at the target stays as it was. Nothing written into that
// sheet, the copy is made; an empty cell area takes its cells.
TEST(WorkbookWriterTemplateCopy, ASheetWithoutACellAreaIsRefusedBeforeAnythingIsWritten)
{
    const char *const head = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    // The refusal needs both a missing cell area and a cell meant for it. The last two cases each
    // take away one of these conditions and must be saved.
    const struct
    {
        const char *name;
        QByteArray sheet;
        bool written; // a cell written into it
        bool saved;
    } cases[] = {
        {"no cell area", QByteArray(head) + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1"/><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)",
         true, false},
        {"no cell area, the names prefixed", QByteArray(head) + R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:dimension ref="A1"/></x:worksheet>)",
         true, false},
        {"a self-closed worksheet", QByteArray(head) + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)",
         true, false},
        {"no cell area, nothing written into it", QByteArray(head) + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)",
         false, true},
        {"an empty cell area", QByteArray(head) + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)",
         true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString snid = dir.filePath(QStringLiteral("snid.xlsx")), ut = dir.filePath(QStringLiteral("ut.xlsx"));
        ASSERT_TRUE(writeTemplatePackage(snid, false, c.sheet.constData()));
        {
            // The inner scope closes the file, so its bytes are on disk before the save gets to
            // the same path.
            QFile before(ut);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("an earlier workbook");
        }
        XlsxReader template_;
        ASSERT_TRUE(template_.open(snid)) << template_.errorString().toStdString();
        WorkbookWriter bok;
        ASSERT_TRUE(bok.copyWorkbook(template_, false)) << bok.errorString().toStdString();
        if (c.written)
            bok.setText(bok.sheetIndex(QStringLiteral("Blað")), 2, 3, QStringLiteral("glatast ekki"));
        // Written in every case. The second sheet could take its cell, yet a refusal over the
        // first must hold for the whole workbook.
        bok.setText(bok.sheetIndex(QStringLiteral("Tómt")), 1, 1, QStringLiteral("eitt"));
        EXPECT_EQ(bok.save(ut), c.saved);
        // Hidden files are listed as well, so a temporary file left in the directory would be
        // noticed, after a refused save and after a successful one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"snid.xlsx", "ut.xlsx"}));
        if (!c.saved) {
            // The whole message is compared, so it must name the sheet and the element it lacks.
            EXPECT_EQ(bok.errorString(),
                      QString::fromUtf8("Blaðið \"Blað\" tekur ekki við reitum: í því er enginn reitahluti (sheetData)"));
            // Opened afresh from disk: a save that truncated the target before refusing would show
            // here.
            QFile after(ut);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), QByteArray("an earlier workbook"));
            // After a refusal the target is still the plain text from above, which is no workbook
            // to read back.
            continue;
        }
        XlsxReader r;
        ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
        // Where nothing was written, the sheet is still there and the cell reads as empty.
        EXPECT_EQ(r.sheet(QStringLiteral("Blað"))->text(2, 3), c.written ? QStringLiteral("glatast ekki") : QString());
        EXPECT_EQ(r.sheet(QStringLiteral("Tómt"))->text(1, 1), QStringLiteral("eitt"));
    }
}
