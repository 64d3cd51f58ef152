#pragma once
// The municipality dialog frmSiaSvfn of the land-parcel list as another subsystem's
// list reads it (the notification list narrows its rows by the same range): the range
// its two lists choose as they stand.
#include <QString>

#include <optional>

namespace korvall {

// A municipality range by the first four characters of the bounds; an empty bound
// does not narrow.
struct MunicipalityRange
{
    QString from;
    QString to;
};

} // namespace korvall

namespace korvall::worklists {

class MunicipalityFilter
{
public:
    virtual ~MunicipalityFilter() = default;
    // None when the municipality list could not be read.
    virtual std::optional<korvall::MunicipalityRange> range() const = 0;
};

} // namespace korvall::worklists
