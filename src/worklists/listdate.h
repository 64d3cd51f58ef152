#pragma once
// The date column of the work lists: a date field as the list shows it ("2024/03/05").
#include <QString>
#include <QStringView>

namespace korvall {

// "" when the field is no date. Year first ("2024-03-05", "2024/3/5", "20240305") or
// last ("05.03.2024"); a time after the date is ignored.
QString listDate(QStringView field);
// The same written to out (room for 10 characters): its length, 0 for no date.
qsizetype writeListDate(QStringView field, char16_t *out);

} // namespace korvall
