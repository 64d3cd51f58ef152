#pragma once
// The parcel-type dialog frmSiaLod ("Tegund landeigna") of the land-parcel list as
// another subsystem's list reads it (the notification list narrows its rows by the
// same boxes): the four boxes as they stand.
#include "landfilter.h"

namespace korvall::worklists {

class ParcelTypeFilter
{
public:
    virtual ~ParcelTypeFilter() = default;
    virtual korvall::ParcelTypes types() const = 0;
};

} // namespace korvall::worklists
