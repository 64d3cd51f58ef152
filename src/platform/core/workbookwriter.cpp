/*
 * Gathers sheets, cells, names and macros in memory and writes them out as one file on save. The
 * cell setters get their cell from Private::put, which checks the address and empties what was
 * there, and setTypedText chooses among the setters by the look of the text. copyWorkbook swaps
 * the gathered contents for a template's sheets, so it comes before the cells meant for the copy.
 * save then takes one of two ways: with a template package it hands the package the cells by sheet
 * name, otherwise it replays all it holds through libxlsxwriter. Both ways write a temporary file
 * and end by renaming it over the target.
 */
#include "workbookwriter.h"

#include "templatepackage.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace korvall {

namespace {

// The longest text a cell takes.
constexpr int kMaxText = 32767;

// A cell as the workbook holds it until it is written, into a copy of a template or
// by libxlsxwriter.
using Cell = TemplateCell;

// Rows and columns count from 1 here; save shifts them to the library's count from 0.
struct Sheet
{
    QString name;
    // Written only when the workbook also has a macro project.
    QString codeName;
    bool hidden = false;
    // Ordered by row, then column, and one entry per address, so the last write to a cell wins.
    std::map<std::pair<int, int>, Cell> cells; // (row, column)
    // First row, first column, last row, last column, with the corners already checked by
    // mergeRange.
    std::vector<std::array<int, 4>> merged;
    std::map<int, double> columns; // column -> width
};

struct Name
{
    QString name;
    QString refersTo;
    int sheet = -1;
};

} // namespace

struct WorkbookWriter::Private
{
    std::vector<Sheet> sheets;
    QList<Name> names;
    QString workbookCodeName;
    QByteArray macros;
    QString error;
    // The template a copy is written into; null for a workbook written from nothing.
    std::unique_ptr<TemplatePackage> package;

    // Gives the setters an emptied cell to fill, creating it when absent, or null when the sheet
    // index or the address lies outside the grid. A caller must test for null; a write outside the
    // grid is dropped without an error.
    Cell *put(int sheet, int row, int column)
    {
        if (sheet < 0 || sheet >= int(sheets.size()) || row < 1 || column < 1 || row > 1048576 || column > 16384)
            return nullptr;
        // A cell written over keeps its number format, as in the spreadsheet program.
        Cell &c = sheets[size_t(sheet)].cells[{row, column}];
        // Taken aside because the fresh Cell on the next line wipes everything: text, result,
        // array flag and format. Without that wipe a number written over a formula would still
        // carry parts of the formula.
        const QString format = c.format;
        c = Cell();
        c.format = format;
        return &c;
    }
};

WorkbookWriter::WorkbookWriter()
    : d(std::make_unique<Private>())
{
}

WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString &name)
{
    // sheetIndex also matches without regard to case, so "data" is refused when "Data" exists.
    // With a template package in place no sheet can be added, since the list must stay the same as
    // the package's.
    if (name.isEmpty() || sheetIndex(name) >= 0 || d->package)
        return -1;
    Sheet s;
    s.name = name;
    d->sheets.push_back(std::move(s));
    return int(d->sheets.size()) - 1;
}

int WorkbookWriter::sheetIndex(const QString &name) const
{
    // The whole list is tried for an exact name before case is ignored.
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name == name)
            return int(i);
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList WorkbookWriter::sheetNames() const
{
    QStringList out;
    for (const Sheet &s : d->sheets)
        out << s.name;
    return out;
}

void WorkbookWriter::setSheetHidden(int sheet, bool hidden)
{
    if (sheet >= 0 && sheet < int(d->sheets.size()))
        d->sheets[size_t(sheet)].hidden = hidden;
}

void WorkbookWriter::setSheetCodeName(int sheet, const QString &codeName)
{
    if (sheet >= 0 && sheet < int(d->sheets.size()))
        d->sheets[size_t(sheet)].codeName = codeName;
}

void WorkbookWriter::setWorkbookCodeName(const QString &codeName)
{
    d->workbookCodeName = codeName;
}

void WorkbookWriter::setText(int sheet, int row, int column, const QString &text)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Text;
        // Counted in UTF-16 units: of a text of 40000 units the first 32767 are kept.
        c->text = text.left(kMaxText);
    }
}

void WorkbookWriter::setNumber(int sheet, int row, int column, double value, const QString &numberFormat)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Number;
        c->number = value;
        // Without a format the one put() carried over stays: 5 written over a cell formatted
        // "0.00" still shows as 5.00.
        if (!numberFormat.isEmpty())
            c->format = numberFormat;
    }
}

void WorkbookWriter::setBoolean(int sheet, int row, int column, bool value)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Boolean;
        // Held in the number field as 1 or 0; save turns it back with a test against 0.
        c->number = value ? 1 : 0;
    }
}

void WorkbookWriter::setDate(int sheet, int row, int column, const QDate &date, const QString &fallbackFormat)
{
    // An invalid date empties the cell, so that the value from before does not remain as if it
    // were the new one.
    if (!date.isValid()) {
        clear(sheet, row, column);
        return;
    }
    if (Cell *c = d->put(sheet, row, column)) {
        // A date is a plain number that a date format makes readable: 3 February 2026 is stored as
        // 46056.
        c->kind = Cell::Kind::Number;
        // Day 0 of the 1900 date system, which counts a 29 February 1900 that never was.
        c->number = double(QDate(1899, 12, 30).daysTo(date));
        c->isDate = true;
        // A template's cell is only known when the copy is written.
        if (d->package)
            c->fallbackFormat = fallbackFormat;
        else if (c->format.isEmpty())
            c->format = fallbackFormat;
    }
}

namespace {

// Reads count digits as a number, or gives -1 when one of them is not a digit. The caller must
// know that the text reaches from + count, as nothing is checked here.
int digitsAt(QStringView t, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // isDigit also accepts the digits of other scripts; these lie above '9', so the two tests
        // together leave only 0 to 9.
        if (!t[i].isDigit() || t[i].unicode() > '9')
            return -1;
        v = v * 10 + (t[i].unicode() - '0');
    }
    return v;
}

// "dd.mm.yyyy" as a date; invalid for any other text.
QDate typedDate(QStringView t)
{
    // The length test comes first because the indexing after it, here and in digitsAt, relies on
    // ten characters.
    if (t.size() != 10 || t[2] != u'.' || t[5] != u'.')
        return QDate();
    const int d = digitsAt(t, 0, 2), m = digitsAt(t, 3, 2), y = digitsAt(t, 6, 4);
    // QDate judges the calendar: "31.02.2026" gives 31, 2 and 2026, which is no date, so
    // setTypedText keeps it as text.
    return d < 0 || m < 0 || y < 0 ? QDate() : QDate(y, m, d);
}

// A plain decimal number: a sign, digits (no leading zero but before the point), a
// point with digits.
bool plainNumber(QStringView t)
{
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    const qsizetype wholeDigits = i - whole;
    // "0" and "0.5" pass with a single whole digit, "01" fails with two led by a zero, and ".5"
    // fails with none.
    if (wholeDigits == 0 || (wholeDigits > 1 && t[whole] == u'0'))
        return false;
    if (i == t.size())
        return true;
    // A point must have a digit after it, so "5." is not a number; nor are "1e3" and "1,5", which
    // stop here at another character.
    if (t[i] != u'.' || i + 1 == t.size())
        return false;
    for (++i; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

} // namespace

void WorkbookWriter::setTypedText(int sheet, int row, int column, const QString &text, const QString &dateFormat)
{
    // The number test and the date test cannot both succeed, as a number has at most one point and
    // a date has two.
    if (plainNumber(text)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        // Digits beyond the range of a double make the conversion fail, and the text then goes on
        // to be stored as text.
        if (ok) {
            setNumber(sheet, row, column, v);
            return;
        }
    }
    if (const QDate date = typedDate(text); date.isValid()) {
        setDate(sheet, row, column, date, dateFormat);
        return;
    }
    setText(sheet, row, column, text);
}

void WorkbookWriter::setFormula(int sheet, int row, int column, const QString &formula, const FormulaResult &result,
                                const QString &numberFormat, bool array)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Formula;
        // Kept without the "=", so "=A1+B1" and "A1+B1" are stored alike; save puts the sign back
        // where the library's array call needs it.
        c->text = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
        // The kind tells which of the two result fields below counts; both are copied whatever it
        // is.
        switch (result.kind) {
        case FormulaResult::Kind::None: c->result = Cell::Result::None; break;
        case FormulaResult::Kind::Number: c->result = Cell::Result::Number; break;
        case FormulaResult::Kind::Text: c->result = Cell::Result::Text; break;
        case FormulaResult::Kind::Boolean: c->result = Cell::Result::Boolean; break;
        }
        c->resultNumber = result.number;
        c->resultText = result.text;
        if (!numberFormat.isEmpty())
            c->format = numberFormat;
        c->array = array;
    }
}

void WorkbookWriter::clear(int sheet, int row, int column)
{
    // Checked here as well as in put(), because the next line indexes the list of sheets directly.
    if (sheet < 0 || sheet >= int(d->sheets.size()))
        return;
    auto &cells = d->sheets[size_t(sheet)].cells;
    // A template's cell is emptied in the copy.
    if (d->package) {
        // The emptied entry has to exist, for it is what tells the package to blank the template's
        // cell; erasing it would leave the template's value showing.
        d->put(sheet, row, column);
        return;
    }
    // Looked up without put(), which would create an entry for a cell that was never written.
    const auto it = cells.find({row, column});
    if (it == cells.end())
        return;
    // Emptied as contents only: a number format stays for the next value.
    if (it->second.format.isEmpty())
        cells.erase(it);
    else
        d->put(sheet, row, column);
}

void WorkbookWriter::mergeRange(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (sheet >= 0 && sheet < int(d->sheets.size()) && firstRow >= 1 && firstColumn >= 1 && lastRow >= firstRow
        && lastColumn >= firstColumn)
        d->sheets[size_t(sheet)].merged.push_back({firstRow, firstColumn, lastRow, lastColumn});
}

void WorkbookWriter::setColumnWidth(int sheet, int column, double width)
{
    if (sheet >= 0 && sheet < int(d->sheets.size()) && column >= 1)
        d->sheets[size_t(sheet)].columns[column] = width;
}

void WorkbookWriter::defineName(const QString &name, const QString &refersTo, int sheet)
{
    d->names << Name{name, refersTo, sheet};
}

void WorkbookWriter::setMacroProject(const QByteArray &vbaProject)
{
    d->macros = vbaProject;
}

bool WorkbookWriter::hasMacroProject() const
{
    return !d->macros.isEmpty();
}

bool WorkbookWriter::copyWorkbook(const XlsxReader &reader, bool withMacros)
{
    d->error.clear();
    auto package = std::make_unique<TemplatePackage>();
    // Read before anything is cleared, so that a template that cannot be read leaves the sheets
    // and cells gathered so far as they were.
    if (!package->read(reader.fileName())) {
        d->error = package->errorString();
        return false;
    }
    d->sheets.clear();
    d->names.clear();
    d->workbookCodeName.clear();
    // Must go before the loop, since addSheet refuses new sheets while a package is set.
    d->package.reset();
    for (const QString &name : package->sheetNames()) {
        const int i = addSheet(name);
        // Reached when the package has an empty sheet name or two names that differ only in case;
        // the sheets added so far are dropped again.
        if (i < 0) {
            d->error = QStringLiteral("Blaðið \"%1\" er tvítekið").arg(name);
            d->sheets.clear();
            return false;
        }
        setSheetHidden(i, package->isHidden(name));
    }
    d->macros = withMacros ? package->macroProject() : QByteArray();
    // Set last: from here on addSheet refuses, clear() keeps emptied entries and save writes
    // through the package.
    d->package = std::move(package);
    return true;
}

QString WorkbookWriter::errorString() const
{
    return d->error;
}

bool WorkbookWriter::save(const QString &path)
{
    d->error.clear();
    const QFileInfo target(path);
    // A path with no file name, or one that is a folder, cannot be replaced by a file.
    if (target.fileName().isEmpty() || target.isDir()) {
        d->error = QStringLiteral("Ógilt skráarheiti: %1").arg(path);
        return false;
    }
    // A file the user may not change is not replaced either.
    if (target.exists() && !target.isWritable()) {
        d->error = QStringLiteral("Skráin %1 er læst fyrir breytingum").arg(path);
        return false;
    }
    // Written beside the target and put in its place only when whole, so that a
    // failed write never leaves half a workbook where the old file was.
    const QDir folder = target.absoluteDir();
    // A hidden name in the target's own folder, such as ".bok.xlsx.0000a1b2.tmp", drawn again
    // until no file has it. The same folder matters because a rename cannot cross file systems.
    QString tmpName;
    do {
        tmpName = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                      .arg(target.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(tmpName));
    const QByteArray file = QFile::encodeName(tmpName);
    // The last step of both ways of writing. std::rename replaces an existing file on POSIX
    // systems, where QFile::rename would refuse; errno is read before the clean-up can change it.
    const auto putInPlace = [&] {
        if (std::rename(file.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) == 0)
            return true;
        d->error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tmpName);
        return false;
    };
    if (d->package) {
        // Holds pointers into d->sheets, so the sheets must not change until the package has been
        // written.
        std::map<QString, const TemplateCells *> written;
        for (const Sheet &s : d->sheets)
            written[s.name] = &s.cells;
        // The package is told whether the target's name ends in .xlsm, in either case of letters.
        const bool macroName = target.suffix().compare(QLatin1String("xlsm"), Qt::CaseInsensitive) == 0;
        if (!d->package->write(tmpName, written, d->macros, macroName)) {
            d->error = d->package->errorString();
            QFile::remove(tmpName);
            return false;
        }
        return putInPlace();
    }
    // The library takes the macro project as a file name, so the bytes go through a temporary
    // file. The object must live until workbook_close, when the library copies the file; its
    // destructor removes it.
    QTemporaryFile vba;
    if (!d->macros.isEmpty()) {
        if (!vba.open() || vba.write(d->macros) != d->macros.size() || !vba.flush()) {
            d->error = vba.errorString();
            return false;
        }
        vba.close();
    }

    // From here on each way out has to go through workbook_close, which also frees the workbook
    // with its sheets and formats.
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        d->error = QStringLiteral("Vinnubókin varð ekki til");
        return false;
    }
    // One library format per format code, shared by all sheets. An empty code gives null, the
    // default look.
    QHash<QString, lxw_format *> formats;
    const auto formatFor = [&](const QString &code) -> lxw_format * {
        if (code.isEmpty())
            return nullptr;
        if (lxw_format *f = formats.value(code))
            return f;
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, code.toUtf8().constData());
        formats.insert(code, f);
        return f;
    };
    lxw_error failed = LXW_NO_ERROR;
    // Keeps the first failure and lets the writing go on, so that the workbook is still closed in
    // one place below.
    const auto check = [&failed](lxw_error e) {
        if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
            failed = e;
    };
    for (const Sheet &s : d->sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
        // The library refuses names it finds too long or with characters it does not allow.
        // Closing may still write a file, which is why the temporary one is removed afterwards.
        if (!ws) {
            d->error = QStringLiteral("Ógilt heiti blaðs: %1").arg(s.name);
            workbook_close(wb);
            QFile::remove(tmpName);
            return false;
        }
        if (s.hidden)
            worksheet_hide(ws);
        if (!d->macros.isEmpty() && !s.codeName.isEmpty())
            check(worksheet_set_vba_name(ws, s.codeName.toUtf8().constData()));
        for (const auto &[column, width] : s.columns)
            check(worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr));
        // The merge itself carries no text; what the range shows comes from its first cell,
        // written in the loop below.
        for (const auto &m : s.merged)
            worksheet_merge_range(ws, lxw_row_t(m[0] - 1), lxw_col_t(m[1] - 1), lxw_row_t(m[2] - 1),
                                  lxw_col_t(m[3] - 1), "", nullptr);
        for (const auto &[at, c] : s.cells) {
            const lxw_row_t r = lxw_row_t(at.first - 1);
            const lxw_col_t col = lxw_col_t(at.second - 1);
            lxw_format *f = formatFor(c.format);
            switch (c.kind) {
            // The library ignores a blank without a format, so such a cell leaves nothing in the
            // file.
            case Cell::Kind::Blank:
                worksheet_write_blank(ws, r, col, f);
                break;
            case Cell::Kind::Text:
                if (c.text.isEmpty())
                    worksheet_write_blank(ws, r, col, f);
                else
                    check(worksheet_write_string(ws, r, col, c.text.toUtf8().constData(), f));
                break;
            case Cell::Kind::Number:
                check(worksheet_write_number(ws, r, col, c.number, f));
                break;
            case Cell::Kind::Boolean:
                check(worksheet_write_boolean(ws, r, col, c.number != 0, f));
                break;
            case Cell::Kind::Formula: {
                const QByteArray formula = c.text.toUtf8();
                // A formula without a known result is stored with 0, the library's own default.
                const double result = c.result == Cell::Result::None ? 0 : c.resultNumber;
                // An array formula covers just its own cell, and the library expects it in the
                // form "{=...}".
                if (c.array) {
                    const QByteArray braced = "{=" + formula + "}";
                    check(worksheet_write_array_formula_num(ws, r, col, r, col, braced.constData(), f, result));
                } else if (c.result == Cell::Result::Text) {
                    check(worksheet_write_formula_str(ws, r, col, formula.constData(), f,
                                                      c.resultText.toUtf8().constData()));
                } else {
                    check(worksheet_write_formula_num(ws, r, col, formula.constData(), f, result));
                }
                break;
            }
            }
        }
    }
    for (const Name &n : d->names) {
        QString name = n.name;
        // A name local to a sheet is passed in the library's notation: "Total" on the sheet "Data"
        // becomes 'Data'!Total.
        if (n.sheet >= 0 && n.sheet < int(d->sheets.size()))
            name = QLatin1Char('\'') + d->sheets[size_t(n.sheet)].name + QStringLiteral("'!") + n.name;
        const QString refersTo = n.refersTo.startsWith(QLatin1Char('=')) ? n.refersTo : QLatin1Char('=') + n.refersTo;
        // A name the library refuses is left out; the cells still hold their formulas.
        workbook_define_name(wb, name.toUtf8().constData(), refersTo.toUtf8().constData());
    }
    if (!d->macros.isEmpty()) {
        check(workbook_add_vba_project(wb, QFile::encodeName(vba.fileName()).constData()));
        if (!d->workbookCodeName.isEmpty())
            check(workbook_set_vba_name(wb, d->workbookCodeName.toUtf8().constData()));
    }
    // Writes the file and frees the workbook, so no sheet or format pointer may be used after it.
    // Its error counts only when none came earlier.
    const lxw_error closed = workbook_close(wb);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        d->error = QString::fromUtf8(lxw_strerror(failed));
        QFile::remove(tmpName);
        return false;
    }
    return putInPlace();
}

} // namespace korvall
