#pragma once
// The comments on a parcel (751), as the land-parcel list shows them when a row is
// chosen: "date, user : text. " for each comment.
#include <QString>
#include <optional>

// None when the request failed.
std::optional<QString> SaekjaAthugasemdir(const QString &landnr);
