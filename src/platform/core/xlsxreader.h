#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

// Reads .xlsx and .xlsm workbooks straight from the file (a zip package of XML
// parts), without the spreadsheet program: the sheets by name, each cell's value
// as stored, its formula and the text the program shows for it. Formulas are not
// computed: a formula cell carries the result the program saved with it.
namespace korvall {

// One cell of a worksheet. Only cells that hold a value or a formula are read.
struct XlsxCell {
    enum class Kind { Empty, Number, Text, Boolean, Error };

    int row = 0;    // 1-based sheet row
    int column = 0; // 1-based column, A = 1
    Kind kind = Kind::Empty;

    // The text the spreadsheet program shows: strings as they are, numbers through
    // the cell's number format (General, fixed decimals, percent, thousands, and
    // dates or times from built-in and custom d/m/y/h/s formats), booleans as
    // "TRUE"/"FALSE", errors as their code ("#N/A"). Empty for an empty cell.
    QString text;
    // The value as stored: the number as written in the file ("0.25", "44197"),
    // the string itself, "1"/"0" for booleans, the error code.
    QString raw;
    // The value of a number (or 1/0 of a boolean); 0 otherwise.
    double number = 0;
    // A number whose format shows it as a date or time (see XlsxReader::toDateTime).
    bool isDate = false;

    // The formula without its leading "=", as the file holds it; empty when the
    // cell holds none. A cell of a shared formula gets the formula moved to its
    // own place (relative references shifted), as the program would show it.
    QString formula;
    bool isArrayFormula = false;
    // A formula cell whose file holds no saved result (never computed there).
    bool formulaWithoutResult = false;

    // The number format's code ("General" when the cell has none) and its id.
    QString numberFormat = QStringLiteral("General");
    int numberFormatId = 0;

    bool isNumber() const { return kind == Kind::Number; }
    bool hasFormula() const { return !formula.isEmpty(); }
};

// One worksheet as read.
class XlsxSheet {
public:
    QString name() const { return m_name; }
    bool isHidden() const { return m_hidden; }

    // Every cell read, in row order and column order within a row.
    const QVector<XlsxCell> &cells() const { return m_cells; }
    // The cell at row, column (1-based), or nullptr when the file holds none there.
    const XlsxCell *cell(int row, int column) const;
    // Shown text of a cell; empty for a missing cell.
    QString text(int row, int column) const;
    // The highest row and column holding a cell (0 for an empty sheet).
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    // A formula cell's result as its reader computed it, in place of the one saved:
    // the number and the text shown for it.
    void setResult(int row, int column, double value, const QString &shown);
    // Merged ranges as written in the file ("A1:C2").
    QStringList mergedRanges() const { return m_merged; }
    // Cells stored as numbers whose stored value is no number the file format allows
    // ("95,5", "abc", "1E+400", one past the range of a number): damage, since no
    // spreadsheet program writes one. Each with its stored value in raw; none of them
    // is among cells().
    const QVector<XlsxCell> &damagedCells() const { return m_damaged; }

    // The text of a block of cells as the old spreadsheet link delivered it: each
    // cell's shown text, a tab between the cells of a row, CR LF after every row
    // (also the last). Missing cells give empty fields.
    QString rangeText(int firstRow, int firstColumn, int lastRow, int lastColumn) const;

private:
    friend class XlsxReader;
    QString m_name;
    bool m_hidden = false;
    QVector<XlsxCell> m_cells;
    QHash<quint64, int> m_index; // (row << 32 | column) -> position in m_cells
    int m_lastRow = 0;
    int m_lastColumn = 0;
    QStringList m_merged;
    QVector<XlsxCell> m_damaged;
};

class XlsxReader {
public:
    XlsxReader();
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    // Opens the workbook and reads its sheet list, shared strings and number
    // formats. False, with errorString(), when the file is missing, no zip package
    // or holds no workbook (an old binary .xls included). Opening again closes the
    // previous file first.
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    QString errorString() const;
    QString fileName() const;

    // Sheet names in the workbook's order (worksheets only; chart sheets are left out).
    QStringList sheetNames() const;
    // Exact name first, then without regard to case (as the program matches them).
    bool hasSheet(const QString &name) const;
    // Reads one worksheet; nullopt when there is no such sheet or its part cannot be read.
    std::optional<XlsxSheet> sheet(const QString &name) const;

    // The workbook counts its dates from 1904 rather than 1900.
    bool uses1904Dates() const;
    // The workbook asks its reader to compute every formula again on opening
    // (fullCalcOnLoad): the results saved with its formulas may be stand-ins.
    bool asksToBeComputed() const;
    // The workbook carries a macro project (xl/vbaProject.bin).
    bool hasMacros() const;
    // The raw bytes of one part of the package ("xl/vbaProject.bin"); empty when missing.
    QByteArray part(const QString &partName) const;

    // The decimal sign of shown numbers (default '.'); set it to the user's sign so
    // shown texts match what the program would have shown on the user's machine.
    void setDecimalSeparator(QChar c);
    QChar decimalSeparator() const;
    // The thousands sign of formats that group digits (default ',').
    void setGroupSeparator(QChar c);
    QChar groupSeparator() const;

    // A date serial number of this workbook as a date and time (invalid when out of range).
    QDateTime toDateTime(double serial) const;
    // The same for a workbook of either date system.
    static QDateTime toDateTime(double serial, bool date1904);

    // Column helpers: 1 -> "A", 28 -> "AB"; "AB" -> 28 (0 when not a column name).
    static QString columnName(int column);
    static int columnNumber(const QString &letters);
    // A formula moved by rows and columns as a shared formula is filled from its first
    // cell: its relative references move; texts and quoted sheet names stay; a
    // reference moved off the sheet becomes #REF!.
    static QString moveFormula(const QString &formula, int rows, int columns);
    // "C12" (or "$C$12") -> row 12, column 3; false when it is no cell reference.
    static bool parseCellReference(const QString &reference, int *row, int *column);
    // The shown text of a number under a format code (the rules of XlsxCell::text).
    // date1904 selects the workbook's date system.
    static QString formatNumber(double value, const QString &formatCode, QChar decimalSeparator = QLatin1Char('.'),
                                QChar groupSeparator = QLatin1Char(','), bool date1904 = false);
    // The format code counts as a date or time format.
    static bool isDateFormat(const QString &formatCode);
    // The format shows a number as a percentage (its first section holds a "%" of its own).
    static bool isPercentFormat(const QString &formatCode);
    // The code of a built-in number format id (empty when the id has none).
    static QString builtInFormat(int id);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korvall
