#pragma once
// The handlers of the main window's context menus that other windows raise
// ("breyta staðföngum", "BreytaFnum", "Bygging", "Snið", "Síur" of the notification
// list). Each reaches the window that raised its menu through that window's
// interface (contextraisers.h). The forms without an argument find the raiser where
// it named itself (contextMenuRaisers(), gFyrirspurnForm) and do nothing without one.
#include "contextraisers.h"

#include <cstdint>

constexpr int32_t SETJA_HEITI_A_EININGAR = 889;

namespace korvall::main {

// "Breyta staðfangi": the chosen name of the parcel (name picker) is set as the
// address of the selected valuation units, after a question: their keys uploaded
// (787), then 889 with the name number; the unit grid reloaded when it went through.
void mnubreytastadfangi_Click(UnitGridRaiser &raiser);
void mnubreytastadfangi_Click();

// "Skipta út fastanúmeri": the property-number window for the active row of the
// ownership-part grid, refused for a sub-property.
void mnuBreytaFnum_Click(OwnershipGridRaiser &raiser);
void mnuBreytaFnum_Click();

// "Byggingsaga": the building history of the keys the raising window stored.
void mnuBsaga_Click(BuildingRaiser &raiser);
void mnuBsaga_Click();

// "Samtala": asks, then turns the clicked column of the result list green (totalled)
// or back to black.
void mnuSamtala_Click(QueryListRaiser &raiser);
void mnuSamtala_Click();

// "Þúsundir": the clicked column of the result list in thousands format, or back.
void mnuthus_Click(QueryListRaiser &raiser);
void mnuthus_Click();

// "Tegundir" and "Embætti" of the notification list: its type and office filters.
void mnuTegSiur_Click();
void mnuSiaEmnr_Click();

} // namespace korvall::main
