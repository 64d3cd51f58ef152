#pragma once
// The building-part window frmSBygg as the usage-unit window reaches it: the unit
// window's header and its unit-total check read the part as the window shows it now,
// and a machine valuation closes it.
#include <QString>

namespace korvall::valuation {

// What the usage-unit window's header takes of the building part as its window shows
// it now: the texts chosen in the lists and the fields as shown.
struct Byggingarlysing
{
    QString afstada, efni, byggingarar, fjoldiHaeda, matsadferd, byggingarstig;
    QString rummal, flatarmal, utveggir; // gross volume, gross area, outer walls
};

class BuildingPartWindow
{
public:
    virtual ~BuildingPartWindow() = default;

    virtual Byggingarlysing lysing() const = 0;
    // Closes the window (its sub-window in the workspace); its close steps run.
    virtual void lokaGlugga() = 0;
};

} // namespace korvall::valuation
