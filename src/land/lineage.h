#pragma once
// The two lineage reports of a parcel, shown in the report preview (not modal): the
// parcels it was taken from (785) and the parcels taken out of it (786).
#include "reportnotation.h"

#include <QString>

namespace korvall::land {

// One table row of the origin report from a reply line of 785 (the first line only
// titles the report): Sería, Landeign, Staðfang, Staða, Stærð.
ReportRow uppruniRod(const QString &line);
// One table row of the taken-out report from a reply line of 786.
ReportRow urtekidRod(const QString &line);

// The reports, by land number (the key) and the displayed land number.
void PrentaUppruna(const QString &landnr, const QString &birtLandnr);
void PrentaUrtekid(const QString &landnr, const QString &birtLandnr);

} // namespace korvall::land
