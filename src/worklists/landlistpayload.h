#pragma once
// The payloads the land-parcel lists send, each field followed by ";".
#include "payload.h"

#include <QString>
#include <cstdint>

// The search windows' keys as the register searches take them: the number (646; a
// land, name, property or valuation number: up to 8 characters, the first of any kind,
// the others digits) and the location key (645: municipality 4 digits, settlement 2
// digits and plot number up to 8 characters, without the hyphens the field shows).
const korvall::RecordField &audkenniField();
const korvall::RecordField &greinitolurField();

struct LandListPayload
{
    // A work list (193 working data, 279 own deliveries): the first field and the user
    // number. Delivered data (273) adds the stored municipality bounds (their part
    // before ":"), the stored category marks and the period.
    static korvall::Payload workList(const QString &texti, int user);
    static korvall::Payload deliveredData(const QString &texti, int user, const QString &fromMuni, const QString &toMuni,
                                 const QString &categoryMarks, int16_t timabil);
    // A register search: 645 by location key (the key twice; the continuation mark
    // "&&&..." with the key of the grid's last row instead), 646 by number (trimmed,
    // then " "). A key or number out of its form refuses the request by the field's
    // caption; the "*" after a key short of its 14 characters is the search's own.
    static korvall::Payload search(const QString &texti, int16_t beidni, const QString &lastKey);
    // The parcel's state record (311) and comments (751): the land number.
    static korvall::Payload parcel(const QString &landnr);
    // Whether the parcel has attachments (346).
    static korvall::Payload attachments(const QString &landnr);
};
