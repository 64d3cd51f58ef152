#pragma once
// The building history of a valuation part, or of one floor or unit of it: request
// 251 read into frmBSaga.
#include <QString>

// Asks for the history of the part (landnr, mhl), floor haed and unit eining; a floor
// or unit blank after trimming asks for any ("%"). The window, opened when it is not
// (an open one is refilled), gets the land number, "mhl haed-eining" and a line a
// stage, up to a line that begins "&&", and is shown with its first line selected. A
// refused request writes "Engin byggingasaga fannst " and the result on the status
// line and shows nothing.
void SaekjaBsogu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining);
