#pragma once
// One item of a code list as the combos, list boxes and grid combo cells show it.
#include <QString>
#include <cstdint>

struct CodeListItem
{
    QString text;     // "code: text", or the code alone
    int32_t data = 0; // the numeric code, or the item's running count
};
