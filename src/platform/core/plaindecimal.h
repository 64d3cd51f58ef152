#pragma once
// A plain decimal number read without a general number reading: lists read thousands
// of them.
#include <QStringView>

namespace korvall {

// A sign, at most 15 digits and one point between digits ("." or, with commaToo, ","),
// read to the double a correctly rounding reading gives: its digits and its power of
// ten are exact doubles, so one division rounds as such a reading rounds. False for any
// other text, which the caller's own reading takes.
inline bool plainDecimal(QStringView text, bool commaToo, double *value)
{
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const bool minus = p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+'))
        ++p;
    const char16_t *const start = p;
    const char16_t *point = nullptr;
    unsigned long long digits = 0;
    for (; p < end; ++p) {
        const unsigned d = unsigned(*p) - u'0';
        if (d < 10)
            digits = digits * 10 + d;
        else if ((*p == u'.' || (commaToo && *p == u',')) && !point)
            point = p;
        else
            return false;
    }
    const qsizetype whole = (point ? point : end) - start;
    const qsizetype decimals = point ? end - point - 1 : 0;
    if (whole == 0 || (point && decimals == 0) || whole + decimals > 15)
        return false;
    const double v = double(digits) / kPowers[decimals];
    *value = minus ? -v : v;
    return true;
}

} // namespace korvall
