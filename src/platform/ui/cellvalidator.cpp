#include "cellvalidator.h"

namespace korvall {

CellValidator::CellValidator(const CellFormat &format, QObject *parent)
    : QValidator(parent), format_(format)
{
}

QValidator::State CellValidator::validate(QString &input, int &pos) const
{
    // Only Invalid and Acceptable: the editor must always let Enter and Tab through,
    // the cell itself refuses a value that is incomplete or out of range.
    return check(input, pos) == Invalid ? Invalid : Acceptable;
}

QValidator::State CellValidator::check(QString &input, int &) const
{
    QString v;
    // Numbers are checked by their shape first, so a decimal too many is refused as
    // it is typed rather than rounded away.
    const bool number = format_.kind == CellKind::Integer || format_.kind == CellKind::Number;
    if (!number && cell::parseInput(format_, input, &v))
        return Acceptable;
    switch (format_.kind) {
    case CellKind::Text:
        if (format_.upperCase)
            input = input.toUpper();
        return cell::parseInput(format_, input, &v) ? Acceptable : Invalid;
    case CellKind::Integer:
    case CellKind::Number: {
        // A text that can still become a number as users write them ("1.234,5"); the
        // range is checked when the cell is left.
        qsizetype at = 0;
        return typedPrefixFault(input, typedNumberForm(format_, false), &at) ? Invalid : Intermediate;
    }
    case CellKind::Date: {
        if (input.size() > 10)
            return Invalid;
        for (QChar c : input)
            if (!c.isDigit() && c != format_.dateSign && c != u'.' && c != u'/' && c != u'-')
                return Invalid;
        return Intermediate;
    }
    case CellKind::Masked: {
        // Typed characters must fit their positions; literals are put in as typed.
        QString raw = cell::maskStrip(format_.mask, input);
        int k = 0;
        for (QChar m : format_.mask) {
            if (!cell::isMaskInputChar(m))
                continue;
            if (k >= raw.size())
                break;
            if (!cell::maskAccepts(m, raw[k]))
                return Invalid;
            ++k;
        }
        return k < raw.size() ? Invalid : Intermediate;
    }
    case CellKind::Combo:
        for (const QString &item : format_.items)
            if (item.startsWith(input))
                return Intermediate;
        return format_.comboEditable ? Intermediate : Invalid;
    default:
        return Intermediate;
    }
}

} // namespace korvall
