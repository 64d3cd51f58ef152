#pragma once
// Writes a new .xlsx or .xlsm workbook without the spreadsheet program: sheets, cell
// values, formulas, named ranges and a macro project, gathered in memory and written
// as one file on save. Or fills a copy of a template: copyWorkbook takes the
// template's package, the cells written go over the template's, and everything else
// the template holds (formats, widths, validation, charts, notes, macros) is kept.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace korvall {

class XlsxReader;

// The result a formula cell carries until the spreadsheet program computes it again.
struct FormulaResult
{
    enum class Kind { None, Number, Text, Boolean } kind = Kind::None;
    double number = 0;
    QString text;
};

class WorkbookWriter
{
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // -- Sheets, in the order they are added. addSheet gives the new sheet's index,
    // or -1 when the name is empty or already taken.
    int addSheet(const QString &name);
    // Exact name first, then without regard to case; -1 when there is none.
    int sheetIndex(const QString &name) const;
    QStringList sheetNames() const;
    void setSheetHidden(int sheet, bool hidden);
    // The names the macro project knows the workbook and its sheets by.
    void setSheetCodeName(int sheet, const QString &codeName);
    void setWorkbookCodeName(const QString &codeName);

    // -- Cells, 1-based rows and columns; each call replaces what the cell held but
    // its number format (in a copy of a template, its whole cell format), as the
    // spreadsheet program does.
    void setText(int sheet, int row, int column, const QString &text);
    // numberFormat: the format code ("0.00", "dd.mm.yyyy"); empty keeps the cell's.
    void setNumber(int sheet, int row, int column, double value, const QString &numberFormat = QString());
    void setBoolean(int sheet, int row, int column, bool value);
    // A date as its day number; a cell without a format of its own gets fallbackFormat.
    void setDate(int sheet, int row, int column, const QDate &date,
                 const QString &fallbackFormat = QStringLiteral("dd.mm.yyyy"));
    // A text as the spreadsheet program takes one typed into a cell: a plain number
    // ("12", "-3.5"; not one led by a zero such as "01", which is a code) as a number,
    // a date day.month.year ("03.02.2026") as a date in dateFormat, anything else as text.
    void setTypedText(int sheet, int row, int column, const QString &text,
                      const QString &dateFormat = QStringLiteral("dd.mm.yyyy"));
    // A formula (with or without its "="), with the result last computed for it,
    // which a reader sees until the spreadsheet program computes it again.
    void setFormula(int sheet, int row, int column, const QString &formula, const FormulaResult &result = {},
                    const QString &numberFormat = QString(), bool array = false);
    // The cell's contents gone (its number format stays).
    void clear(int sheet, int row, int column);
    void mergeRange(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);
    // A column's width in characters, as the spreadsheet program counts them.
    void setColumnWidth(int sheet, int column, double width);
    // A workbook-wide name (sheet -1) or one local to a sheet; refersTo as "Sheet!$A$1".
    void defineName(const QString &name, const QString &refersTo, int sheet = -1);
    // The macro project (the bytes of a vbaProject.bin); an empty one removes it. A
    // workbook with macros belongs in a file named .xlsm.
    void setMacroProject(const QByteArray &vbaProject);
    bool hasMacroProject() const;

    // Makes this workbook a copy of an open workbook's package, with (withMacros) its
    // macro project; what the writer held before is gone. Its worksheets are the
    // sheets here; the cells written then replace the template's, each keeping the
    // template cell's format, and on save every formula carries the result computed
    // from the copy's cells where the writer knows every value it reads, none
    // otherwise, and the workbook asks its reader to compute them all again. Sheets, widths, merged ranges, hidden marks and names set after
    // the copy are not written: the template's stay. False, with errorString(), when
    // the package cannot be read.
    bool copyWorkbook(const XlsxReader &reader, bool withMacros);

    // Writes the workbook to path, replacing a file there only once the whole
    // workbook is written. False, with errorString(), when it cannot be written.
    bool save(const QString &path);
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korvall
