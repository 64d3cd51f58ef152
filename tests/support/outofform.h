#pragma once
// Values out of a field's form, generated from the form as the records declare it: what
// a user, a paste, a workbook or a careless reply gives a number, a key of digits or a
// date (a letter, a blank among digits, a lone sign or decimal sign, a fraction,
// full-width digits, grouping written wrongly, a decimal too many, a value past the
// range).
#include "fieldform.h"

#include <QList>
#include <QStringList>

namespace korvall::test {

QStringList outOfForm(const FieldForm &form);

// The declared fields of these records (by the names their fields are declared under).
QList<const RecordField *> fieldsOf(const QStringList &records);

} // namespace korvall::test
