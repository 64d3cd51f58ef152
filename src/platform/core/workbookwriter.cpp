#include "workbookwriter.h"

#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QXmlStreamReader>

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
// The 1904 date system counts 1462 days fewer than the 1900 one this file writes.
constexpr double k1904Shift = 1462;

struct Cell
{
    enum class Kind { Blank, Text, Number, Boolean, Formula } kind = Kind::Blank;
    QString text;   // text, or the formula
    double number = 0;
    QString format; // number format code
    FormulaResult result;
    bool array = false;
};

struct Sheet
{
    QString name;
    QString codeName;
    bool hidden = false;
    std::map<std::pair<int, int>, Cell> cells; // (row, column)
    std::vector<std::array<int, 4>> merged;
    std::map<int, double> columns; // column -> width
};

struct Name
{
    QString name;
    QString refersTo;
    int sheet = -1;
};

// Attributes of the package's XML parts that a copy needs beyond the cells.
struct PackageInfo
{
    QString workbookCodeName;
    QStringList sheetOrder;            // every sheet of workbook.xml, charts included
    QHash<QString, QString> codeNames; // sheet name -> code name
    QList<Name> names;                 // sheet: index into sheetOrder
};

QString partPath(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

PackageInfo readPackageInfo(const XlsxReader &reader)
{
    PackageInfo info;
    QHash<QString, QString> relTargets; // r:id -> part
    {
        QXmlStreamReader x(reader.part(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship"))
                relTargets.insert(x.attributes().value(QLatin1String("Id")).toString(),
                                  partPath(x.attributes().value(QLatin1String("Target")).toString()));
        }
    }
    QHash<QString, QString> sheetParts; // sheet name -> part
    QXmlStreamReader x(reader.part(QStringLiteral("xl/workbook.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QXmlStreamAttributes a = x.attributes();
        if (x.name() == QLatin1String("workbookPr")) {
            info.workbookCodeName = a.value(QLatin1String("codeName")).toString();
        } else if (x.name() == QLatin1String("sheet")) {
            const QString name = a.value(QLatin1String("name")).toString();
            info.sheetOrder << name;
            for (const QXmlStreamAttribute &at : a)
                if (at.name() == QLatin1String("id"))
                    sheetParts.insert(name, relTargets.value(at.value().toString()));
        } else if (x.name() == QLatin1String("definedName")) {
            Name n;
            n.name = a.value(QLatin1String("name")).toString();
            bool ok = false;
            const int local = a.value(QLatin1String("localSheetId")).toInt(&ok);
            n.sheet = ok ? local : -1;
            n.refersTo = x.readElementText();
            info.names << n;
        }
    }
    for (auto it = sheetParts.cbegin(); it != sheetParts.cend(); ++it) {
        QXmlStreamReader s(reader.part(it.value()));
        while (!s.atEnd()) {
            s.readNext();
            if (s.isStartElement() && s.name() == QLatin1String("sheetPr")) {
                info.codeNames.insert(it.key(), s.attributes().value(QLatin1String("codeName")).toString());
                break;
            }
            // sheetPr comes first when it is there at all.
            if (s.isStartElement() && s.name() != QLatin1String("worksheet"))
                break;
        }
    }
    return info;
}

// A cell range "A1:C2" (or one cell) as rows and columns.
bool parseRange(const QString &range, int *r1, int *c1, int *r2, int *c2)
{
    const QStringList ends = range.split(QLatin1Char(':'));
    if (ends.isEmpty() || ends.size() > 2)
        return false;
    if (!XlsxReader::parseCellReference(ends.first(), r1, c1))
        return false;
    if (ends.size() == 1) {
        *r2 = *r1;
        *c2 = *c1;
        return true;
    }
    return XlsxReader::parseCellReference(ends.last(), r2, c2);
}

} // namespace

struct WorkbookWriter::Private
{
    std::vector<Sheet> sheets;
    QList<Name> names;
    QString workbookCodeName;
    QByteArray macros;
    QString error;

    Cell *put(int sheet, int row, int column)
    {
        if (sheet < 0 || sheet >= int(sheets.size()) || row < 1 || column < 1 || row > 1048576 || column > 16384)
            return nullptr;
        // A cell written over keeps its number format, as in the spreadsheet program.
        Cell &c = sheets[size_t(sheet)].cells[{row, column}];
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
    if (name.isEmpty() || sheetIndex(name) >= 0)
        return -1;
    Sheet s;
    s.name = name;
    d->sheets.push_back(std::move(s));
    return int(d->sheets.size()) - 1;
}

int WorkbookWriter::sheetIndex(const QString &name) const
{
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
        c->text = text.left(kMaxText);
    }
}

void WorkbookWriter::setNumber(int sheet, int row, int column, double value, const QString &numberFormat)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Number;
        c->number = value;
        if (!numberFormat.isEmpty())
            c->format = numberFormat;
    }
}

void WorkbookWriter::setBoolean(int sheet, int row, int column, bool value)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Boolean;
        c->number = value ? 1 : 0;
    }
}

void WorkbookWriter::setDate(int sheet, int row, int column, const QDate &date, const QString &fallbackFormat)
{
    if (!date.isValid()) {
        clear(sheet, row, column);
        return;
    }
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Number;
        // Day 0 of the 1900 date system, which counts a 29 February 1900 that never was.
        c->number = double(QDate(1899, 12, 30).daysTo(date));
        if (c->format.isEmpty())
            c->format = fallbackFormat;
    }
}

void WorkbookWriter::setFormula(int sheet, int row, int column, const QString &formula, const FormulaResult &result,
                                const QString &numberFormat, bool array)
{
    if (Cell *c = d->put(sheet, row, column)) {
        c->kind = Cell::Kind::Formula;
        c->text = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
        c->result = result;
        if (!numberFormat.isEmpty())
            c->format = numberFormat;
        c->array = array;
    }
}

void WorkbookWriter::clear(int sheet, int row, int column)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()))
        return;
    auto &cells = d->sheets[size_t(sheet)].cells;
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
    const PackageInfo info = readPackageInfo(reader);
    const bool from1904 = reader.uses1904Dates();
    for (const QString &name : reader.sheetNames()) {
        const std::optional<XlsxSheet> sheet = reader.sheet(name);
        if (!sheet) {
            d->error = QStringLiteral("Blaðið \"%1\" verður ekki lesið").arg(name);
            return false;
        }
        int i = sheetIndex(name);
        if (i < 0 || d->sheets[size_t(i)].name != name)
            i = addSheet(name);
        if (i < 0) {
            d->error = QStringLiteral("Blaðið \"%1\" er tvítekið").arg(name);
            return false;
        }
        setSheetHidden(i, sheet->isHidden());
        if (withMacros)
            setSheetCodeName(i, info.codeNames.value(name));
        for (const XlsxCell &c : sheet->cells()) {
            // Dates keep their day when the workbook counts from 1904.
            const double number = from1904 && c.isDate ? c.number + k1904Shift : c.number;
            const QString format = c.numberFormat == QLatin1String("General") ? QString() : c.numberFormat;
            if (c.hasFormula()) {
                FormulaResult r;
                if (!c.formulaWithoutResult) {
                    switch (c.kind) {
                    case XlsxCell::Kind::Number:
                        r.kind = FormulaResult::Kind::Number;
                        r.number = number;
                        break;
                    case XlsxCell::Kind::Boolean:
                        r.kind = FormulaResult::Kind::Boolean;
                        r.number = c.number;
                        break;
                    case XlsxCell::Kind::Text:
                        r.kind = FormulaResult::Kind::Text;
                        r.text = c.raw;
                        break;
                    default:
                        break;
                    }
                }
                setFormula(i, c.row, c.column, c.formula, r, format, c.isArrayFormula);
                continue;
            }
            switch (c.kind) {
            case XlsxCell::Kind::Number:
                setNumber(i, c.row, c.column, number, format);
                break;
            case XlsxCell::Kind::Boolean:
                setBoolean(i, c.row, c.column, c.number != 0);
                break;
            case XlsxCell::Kind::Text:
            case XlsxCell::Kind::Error:
                setText(i, c.row, c.column, c.raw);
                break;
            case XlsxCell::Kind::Empty:
                break;
            }
        }
        for (const QString &range : sheet->mergedRanges()) {
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (parseRange(range, &r1, &c1, &r2, &c2))
                mergeRange(i, r1, c1, r2, c2);
        }
    }
    for (const Name &n : info.names) {
        // The program's own names (print areas, filters) belong to features not copied.
        if (n.name.startsWith(QLatin1String("_xlnm."), Qt::CaseInsensitive))
            continue;
        const int local = n.sheet >= 0 ? sheetIndex(info.sheetOrder.value(n.sheet)) : -1;
        if (n.sheet >= 0 && local < 0)
            continue;
        defineName(n.name, n.refersTo, local);
    }
    if (withMacros) {
        setMacroProject(reader.part(QStringLiteral("xl/vbaProject.bin")));
        setWorkbookCodeName(info.workbookCodeName);
    }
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
    QString tmpName;
    do {
        tmpName = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                      .arg(target.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(tmpName));
    QTemporaryFile vba;
    if (!d->macros.isEmpty()) {
        if (!vba.open() || vba.write(d->macros) != d->macros.size() || !vba.flush()) {
            d->error = vba.errorString();
            return false;
        }
        vba.close();
    }

    const QByteArray file = QFile::encodeName(tmpName);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        d->error = QStringLiteral("Vinnubókin varð ekki til");
        return false;
    }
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
    const auto check = [&failed](lxw_error e) {
        if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
            failed = e;
    };
    for (const Sheet &s : d->sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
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
        for (const auto &m : s.merged)
            worksheet_merge_range(ws, lxw_row_t(m[0] - 1), lxw_col_t(m[1] - 1), lxw_row_t(m[2] - 1),
                                  lxw_col_t(m[3] - 1), "", nullptr);
        for (const auto &[at, c] : s.cells) {
            const lxw_row_t r = lxw_row_t(at.first - 1);
            const lxw_col_t col = lxw_col_t(at.second - 1);
            lxw_format *f = formatFor(c.format);
            switch (c.kind) {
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
                const double result = c.result.kind == FormulaResult::Kind::None ? 0 : c.result.number;
                if (c.array) {
                    const QByteArray braced = "{=" + formula + "}";
                    check(worksheet_write_array_formula_num(ws, r, col, r, col, braced.constData(), f, result));
                } else if (c.result.kind == FormulaResult::Kind::Text) {
                    check(worksheet_write_formula_str(ws, r, col, formula.constData(), f,
                                                      c.result.text.toUtf8().constData()));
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
    const lxw_error closed = workbook_close(wb);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed == LXW_NO_ERROR
        && std::rename(file.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        d->error = QString::fromLocal8Bit(std::strerror(errno));
    else if (failed != LXW_NO_ERROR)
        d->error = QString::fromUtf8(lxw_strerror(failed));
    if (!d->error.isEmpty()) {
        QFile::remove(tmpName);
        return false;
    }
    return true;
}

} // namespace korvall
