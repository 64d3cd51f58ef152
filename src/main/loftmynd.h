#pragma once
// "Skoða loftmynd" of the parcel menu: the parcel's aerial photo in the desktop's
// web browser.
#include <QString>

namespace korvall::main {

// landnr: the land number as column 18 of the land-parcel list holds it (blank: the
// item does nothing). "Heitisnúmer finnst ekki" when the register has no name number
// for it; "Ekki tókst að finna vafra" when the desktop opens no browser.
void mnuLoftmynd_Click(const QString &landnr);

} // namespace korvall::main
