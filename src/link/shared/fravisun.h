#pragma once
// The rejection to the originator, as the hub and the parcel menu start it: who the
// originator is (520), the question when that is the acting user, then the delivery
// window in its rejection mode.
#include <QString>
#include <functional>

// gAfgreitt is cleared before the window opens; true when the window set it (the
// rejection went through). False without the window when the state request failed
// (the origin is then unknown) or the acting user, being the originator, answered No.
// afhenda opens the delivery window (mode 4) for the parcel.
bool FravisaTilUpprunaadila(const QString &landnr, const std::function<void()> &afhenda);
