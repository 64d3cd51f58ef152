#pragma once
// What another subsystem asks of the building registration table frmNyRein while it is
// loaded (the door frmNyRein hands it over, or null): the part it shows and its
// ownership parts read again, as the property-number window does after a change.
// Header-only, like the doors.
#include <QString>

#include <cstdint>

namespace korvall::buildingtable {

class BuildingTableWindow
{
public:
    virtual ~BuildingTableWindow() = default;
    // The subject: the tag of labLandnr (the land number itself) and the caption of
    // labMhlnr.
    virtual QString landnr() const = 0;
    virtual QString mhlnr() const = 0;
    // The ownership parts (249) into sprEignir; beraSaman merges the stored units into
    // the formed parts instead of listing them. Gives 0.
    virtual int16_t FaMatseiningar(const QString &lnr, const QString &mnr, bool beraSaman) = 0;
};

} // namespace korvall::buildingtable
