#pragma once
// The code a refusal is told by in the property windows' messages.
#include "faerslur.h"

#include <QString>
#include <cstdint>

namespace korvall::properties {

// The SQL code field of the last reply as the messages have always shown it, or, when
// the server refused in the result field (the SQL code beside it 0, which names
// nothing), "svarkóði" and the result.
inline QString synjunarkodi()
{
    if (leadingNumber(gSvarstada.Villukodi()) == 0) {
        const auto svar = int32_t(leadingNumber(gSvarstada.Svarkodi()));
        if (svar != 0)
            return QStringLiteral("svarkóði ") + QString::number(svar);
    }
    return QString::fromLatin1(gSvarstada.Villukodi());
}

} // namespace korvall::properties
