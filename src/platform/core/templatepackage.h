#pragma once
// A workbook package (.xlsx, .xlsm) held part by part, written again as a copy with
// some cells changed. Only the sheets that hold a changed cell or a formula, the
// workbook part, and the styles when a written cell needs a number format the template
// lacks are rewritten; every other part goes into the copy as the template has it.
// Within a rewritten part only the changed elements are replaced, so whatever a
// spreadsheet program keeps there (widths, validation, notes, links) stays too.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace korvall {

// One cell as the copy writes it.
struct TemplateCell
{
    enum class Kind { Blank, Text, Number, Boolean, Formula } kind = Kind::Blank;
    QString text;          // the text, or the formula without its "="
    double number = 0;     // a number, a date's day number (1900 system), a boolean's 1/0
    bool isDate = false;   // number counts days: moved when the workbook counts from 1904
    QString format;        // a number format the cell must show; empty keeps the template's
    QString fallbackFormat; // a number format only for a cell whose own is General
    bool array = false;
    // The result of a formula when the writer knows it; None leaves it to the reader.
    enum class Result { None, Number, Text, Boolean } result = Result::None;
    double resultNumber = 0;
    QString resultText;
};

using TemplateCells = std::map<std::pair<int, int>, TemplateCell>; // (row, column)

class TemplatePackage
{
public:
    TemplatePackage();
    ~TemplatePackage();
    TemplatePackage(const TemplatePackage &) = delete;
    TemplatePackage &operator=(const TemplatePackage &) = delete;

    // Reads every part of the package at path. False, with errorString(), when it is no
    // workbook package.
    bool read(const QString &path);
    QString errorString() const;

    // The worksheets in the workbook's order, and which of them are hidden.
    QStringList sheetNames() const;
    bool isHidden(const QString &sheet) const;
    bool uses1904Dates() const;
    bool hasMacroProject() const;
    QByteArray macroProject() const;

    // Writes the copy to path: cells (by sheet name) written over the template's,
    // each formula with the result (or the error) computed from the copy's cells where
    // every value it reads is known (FormulaEvaluator) and without a saved result
    // otherwise, a shared formula's cells each with a formula of its own where its
    // first cell is written over, and the workbook asking its reader to compute them
    // again; the macro project kept (replaced by macros when they differ) or, when
    // macros is empty, removed so the copy is a plain workbook. A copy that
    // carries the macro-enabled name (macroEnabledName, ".xlsm") says it is one, macros
    // or none: a spreadsheet program refuses a workbook whose name and kind disagree.
    // False, with errorString() naming the sheet, before anything is written when a
    // sheet cells are written into has no cell area (<sheetData>) to take them.
    bool write(const QString &path, const std::map<QString, const TemplateCells *> &cells, const QByteArray &macros,
               bool macroEnabledName = false);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korvall
