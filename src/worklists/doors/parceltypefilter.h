#pragma once
// The parcel-type dialog frmSiaLod ("Tegund landeigna") of the land-parcel list as
// another subsystem's list reads it (the notification list narrows its rows by the
// same boxes): the four boxes as they stand.

namespace korvall {

// The four parcel-type boxes.
struct ParcelTypes
{
    bool ibudir = true;  // residential, usage 10-19
    bool idnadur = true; // commercial, 20-59
    bool sumar = true;   // summer houses, 60-69
    bool jardir = true;  // farms, every other number
    bool allTicked() const { return ibudir && idnadur && sumar && jardir; }
};

} // namespace korvall

namespace korvall::worklists {

class ParcelTypeFilter
{
public:
    virtual ~ParcelTypeFilter() = default;
    virtual korvall::ParcelTypes types() const = 0;
};

} // namespace korvall::worklists
