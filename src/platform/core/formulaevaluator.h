#pragma once
// Computes the formulas of a workbook the client writes, where it knows every value
// they read, so that a reader that computes nothing still finds their results. Only
// the plain arithmetic a registration template holds: numbers, + - * / ^, a sign, a
// per cent, comparisons, parentheses, references to cells, ranges and columns (on the
// formula's sheet or another, 'Sheet name'!A1), and SUM, MIN, MAX, ROUND and IF; DATE
// too once it is told the workbook's date system.
// A division by zero and 0^0 give the errors a spreadsheet program gives (#DIV/0!,
// #NUM!). Anything else (another function, a name, a text's contents, an error read
// from a cell, a cycle, parentheses and functions nested more than 100 deep) leaves
// the formula without a result, for the spreadsheet program to compute. However long
// or deep a formula is, it is read and computed without running the stack out.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace korvall {

// A cell as the formulas read it.
struct FormulaInput
{
    // Formula: a cell holding one of the formulas given to the evaluator. Unknown: a
    // value the evaluator cannot read (an error, a formula it was not given).
    enum class Kind { Blank, Number, Text, Boolean, Formula, Unknown } kind = Kind::Blank;
    double number = 0; // a number, a boolean's 1/0
};

// The cells of the workbook, sheets numbered as the evaluator was given their names.
class FormulaInputs
{
public:
    virtual ~FormulaInputs() = default;
    virtual FormulaInput at(int sheet, int row, int column) const = 0;
    // Every cell of the block that holds something (blank cells may be left out).
    virtual void visit(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                       const std::function<void(int row, int column, const FormulaInput &)> &cell) const = 0;
};

class FormulaEvaluator
{
public:
    explicit FormulaEvaluator(const QStringList &sheetNames);
    ~FormulaEvaluator();
    FormulaEvaluator(const FormulaEvaluator &) = delete;
    FormulaEvaluator &operator=(const FormulaEvaluator &) = delete;

    // The workbook counts its days from 1 January 1904 (else from 1900, as the
    // spreadsheet program does, 29 February 1900 included). Told before the formulas
    // are added, it lets DATE be computed; untold, DATE is left to the program.
    void setDateSystem(bool date1904);
    // The formula (without its "=") of a cell. A cell of a shared formula gives the
    // formula as written in the cell it was written for (originRow, originColumn): its
    // relative references move with the cell.
    void addFormula(int sheet, int row, int column, const QString &formula, int originRow = 0, int originColumn = 0);
    // Computes every formula it can, each after the formulas it reads.
    void compute(const FormulaInputs &inputs);
    // The number the formula of the cell gives, when it was computed.
    std::optional<double> result(int sheet, int row, int column) const;
    // The error the formula of the cell gives ("#DIV/0!"), when it was computed to one;
    // empty otherwise.
    QString error(int sheet, int row, int column) const;
    // Why the formula of the cell has no result, when a function the evaluator does not
    // compute is why: its name ("INDIRECT"), in the formula itself or in a formula whose
    // missing result it reads. Empty otherwise.
    QString missingFunction(int sheet, int row, int column) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korvall
