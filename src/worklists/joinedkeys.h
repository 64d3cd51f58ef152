#pragma once
// A request text that a caller hands over already joined, as the doors of the group
// routines take it ("landnr;1;", "landnr;*;"): its fields become keys, so that the
// request is built and checked like every other.
#include "payload.h"

#include <QString>

namespace korvall::worklists {

// Each field followed by ";" a key; a last piece without ";" a bare key (fixed).
korvall::Payload joinedKeys(const QString &joined, const QString &label = QString());

} // namespace korvall::worklists
