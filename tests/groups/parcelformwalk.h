#pragma once
// The demo road to a parcel's form, as a new user walks it: the land number in the
// search window, the parcel's row in the land-parcel list, and "Breyta landeign" on the
// row's parcel menu.
#include <QString>

class Dud;
class frmStofn2;

namespace korvall::test {

// Opens the parcel form of the land number (digits, as typed) and hands it back in form.
// Run it under ASSERT_NO_FATAL_FAILURE: a step that fails ends the test.
void opnaLandeignarform(Dud &dud, const QString &landnr, frmStofn2 *&form);

// The README's deletion of the created parcel L300102: its form from a fresh search,
// "Eyða stofnhluta", reason "02: Tvískráð" with its details, "Eyða". Run it under
// ASSERT_NO_FATAL_FAILURE; the deletion window was shown once when it returns.
void eydaStofnadriLandeign(Dud &dud);

} // namespace korvall::test
