#pragma once
// Small helpers of the lookup services: telling a failed request from an answer,
// and the whole-number conversion of reply fields.
#include "faerslur.h"
#include "messages.h"
#include "textutils.h"

#include <QString>
#include <cmath>
#include <optional>

namespace korvall {

// Whether the last request through the frame failed: its status record carries an
// SQL or server code (the frame has already shown that code's message). A non-zero
// application result with SQL code 0 is an answer, not a failure.
inline bool lastRequestFailed()
{
    return leadingNumber(gSvarstada.Villukodi()) != 0;
}

// A reply field as a 16-bit whole number (rounded), or nothing when it holds no
// number or one out of range.
inline std::optional<int> wholeNumber16(const QString &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return int(r);
}

// The same, showing the run-time error box when the field cannot be converted.
inline std::optional<int> wholeNumber16OrReport(const QString &field)
{
    const std::optional<int> v = wholeNumber16(field);
    if (!v) {
        const ConversionFault fault = conversionFault(field, -32768, 32767);
        SynaVillu(fault.number, fault.description);
    }
    return v;
}

// The numeric value a comparison reads: leading number, empty or text = 0.
inline double fieldValue(const QString &field)
{
    return leadingNumber(field.toLatin1());
}

} // namespace korvall
