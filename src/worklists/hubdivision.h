#pragma once
// Saving a valuation part's division number from the hub's grid: the one statement
// the client writes itself (611). It is built only from values that cannot carry
// anything but what they are: a whole number, a land number of digits and a part
// number of two digits or letters.
#include <QString>
#include <optional>

namespace korvall::worklists {

// The statement that sets the part's division number, or nothing when a value is
// not of its kind (then nothing may be sent). skiptitala: the cell's value.
std::optional<QString> skiptitoluSkipun(const QString &skiptitala, const QString &landnr, const QString &mhlnr);

// The status-line text when the division number cannot be saved.
QString skiptitalaOvistanleg();

} // namespace korvall::worklists
