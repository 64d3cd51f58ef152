#pragma once
// The serial number that ties a merge or a subdivision's new parcels together (412):
// the parcel form's merge and the subdivision window each fetch one before their
// first land number is allocated or their first member joins.
#include <QString>
#include <cstdint>

namespace korvall::land {

constexpr int32_t NYTT_RADNUMER = 412;

// 412: a new serial number into radnr ("0" until one comes). False after the message
// when the request failed; an answer without a line leaves "0".
bool FaRadnumer(QString &radnr);

} // namespace korvall::land
