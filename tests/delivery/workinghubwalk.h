#pragma once
// The demo road to a parcel's valuation-part hub in the working database, as a new
// user walks it: the land number in the search window, the parcel's row in the
// land-parcel list, "&Matshlutar" and "&Vinnugrunnur".
#include <QString>

namespace korvall::test {

// Opens the hub of the land number (digits, as typed) and takes the parcel into the
// working database. Run it under ASSERT_NO_FATAL_FAILURE: a step that fails ends the
// test.
void opnaVinnuhub(const QString &landnr);

} // namespace korvall::test
