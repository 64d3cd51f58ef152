#pragma once
// Values out of a declared field's form, of the kinds users, files and the program's
// own roads bring (letters, blanks, a lone sign or decimal sign, fractions, full-width
// digits, too many decimals, past the range, grouping written wrongly), and the
// judgement of what a request carried in such a field.
#include "boxes.h"
#include "fieldform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvall::test {

struct OutOfForm
{
    QString value;
    const char *kind;
};

// Every kind of value the form does not hold.
QList<OutOfForm> outOfForm(const korvall::FieldForm &f);
// The same values alone.
QStringList outOfFormValues(const korvall::FieldForm &f);

// The declared fields of these records (by the names their fields are declared under).
QList<const RecordField *> fieldsOf(const QStringList &records);

// Whether the box of a refused request names the field: "Reitur „label“ tekur aðeins
// …", "Reitur „label“: …" (a cause in words of its own), or a character the wire cannot
// carry ("Reitur „label“ inniheldur …").
::testing::AssertionResult formRefusalShown(const BoxAnswers &boxes, const QString &label);

// Whether a field as a request carried it is in its form.
::testing::AssertionResult inForm(const QString &sent, const korvall::FieldForm &f);

} // namespace korvall::test
