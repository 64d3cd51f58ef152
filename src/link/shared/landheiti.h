#pragma once
// The parcel's name record (654): its name number and name. The base-record window
// takes them for a new part, the hub's cancellation the address of a parcel that
// leaves, the aerial photo the page of the name number.
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJA_LANDHEITI = 654;

namespace korvall {

// The name number (the first 7 characters of field 1) and the name (field 2) of a
// reply line of 654.
struct Landheiti
{
    QString heinum;
    QString heiti;
};
Landheiti landheiti(const QString &line);

// Sends 654 with the caller's key (flag 1) and reads its one line; nothing when the
// request or the line fails. The name number may be empty: the caller says what that
// means.
std::optional<Landheiti> SaekjaLandheiti(const korvall::Payload &lykill);
// The same for another request that answers as 654 does (189 looks the name number up
// by the land number).
std::optional<Landheiti> SaekjaLandheiti(int32_t kodi, const korvall::Payload &lykill);

} // namespace korvall
