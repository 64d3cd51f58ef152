/*
 * Cuts a line of ";"-separated text into at most kMaxFields views and parses single fields as
 * numbers. One constructor works on UTF-16 text, the other widens bytes into the caller's buffer
 * while it splits. Neither copies the fields, so the line or that buffer must outlive the views.
 */
#include "landlinefields.h"

#include "textutils.h"
#include "widensplit.h"

#include <QtAlgorithms>

#include <array>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korvall {

LandLineFields::LandLineFields(QStringView line)
{
    const char16_t *d = line.utf16();
    const qsizetype n = line.size();
    qsizetype start = 0, i = 0;
#ifdef __SSE2__
    const __m128i semicolon = _mm_set1_epi16(u';');
    for (; i + 8 <= n && m_count < kMaxFields; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        uint mask = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(chars, semicolon)));
        while (mask != 0 && m_count < kMaxFields) {
            // A match sets two mask bits: a ";" at position 3 of the block gives bits 6 and 7, so
            // bit is 6, at is i + 3, and clearing 3 << 6 uncovers the next match.
            const uint bit = qCountTrailingZeroBits(mask); // two bits a character
            const qsizetype at = i + bit / 2;
            m_raw[size_t(m_count++)] = QStringView(d + start, at - start);
            start = at + 1;
            mask &= ~(3u << bit);
        }
    }
#endif
    // Takes the last characters that do not fill a block of eight, or the whole line without SSE2.
    for (; i < n && m_count < kMaxFields; ++i)
        if (d[i] == u';') {
            m_raw[size_t(m_count++)] = QStringView(d + start, i - start);
            start = i + 1;
        }
    // The text after the last ";" is a field too, even when empty; once kMaxFields is reached the
    // rest of the line is dropped.
    if (m_count < kMaxFields)
        m_raw[size_t(m_count++)] = QStringView(d + start, n - start);
}

LandLineFields::LandLineFields(QByteArrayView bytes, char16_t *out)
{
    qsizetype start = 0;
    const qsizetype widened = widenAndSplit(bytes, ';', out, [&](qsizetype at) {
        m_raw[size_t(m_count++)] = QStringView(out + start, at - start);
        start = at + 1;
        return m_count < kMaxFields;
    });
    if (m_count < kMaxFields)
        m_raw[size_t(m_count++)] = QStringView(out + start, widened - start);
}

QStringView LandLineFields::trimmed(QStringView v)
{
    return whiteTrimmed(v);
}

QString LandLineFields::blankTrimmed(int n) const
{
    QStringView v = raw(n);
    while (!v.isEmpty() && v.front() == u' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == u' ')
        v.chop(1);
    return v.toString();
}

bool wholeNumber(QStringView s, int *value)
{
    // An empty field is no number; plain digits are the rule; anything else goes
    // through the full parser.
    if (s.isEmpty()) {
        *value = 0;
        return false;
    }
    // Nine digits reach at most 999999999, so the sum cannot overflow an int.
    if (s.size() <= 9) {
        int v = 0;
        bool digits = true;
        for (QChar c : s) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            *value = v;
            return true;
        }
    }
    bool ok = false;
    *value = s.toInt(&ok);
    if (ok)
        return true;
    // Takes decimals that toInt refuses and cuts the fraction off: "12.7" gives 12. The bounds
    // keep the conversion within an int.
    const double d = s.toDouble(&ok);
    if (ok && d >= -2e9 && d <= 2e9) {
        *value = int(d);
        return true;
    }
    return false;
}

bool positiveNumber(QStringView s)
{
    if (s.isEmpty())
        return false;
    int whole = 0;
    if (s.size() <= 9 && wholeNumber(s, &whole))
        return whole > 0;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d > 0;
}

} // namespace korvall
