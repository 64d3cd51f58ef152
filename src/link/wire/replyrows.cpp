#include "replyrows.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "qz.h"
#include "textutils.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korvall {

namespace {

#ifndef __SSE2__
// Appends to ends the offset of every sep in bytes. Eight bytes at a time: a line of
// long fields costs a few steps a field, one of short fields no call a field.
void findSeparators(QByteArrayView bytes, char sep, std::vector<uint32_t> &ends)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(sep);
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, s + i, 8);
            const uint64_t x = word ^ pattern;
            // The high bit of each byte of x that is zero, exactly (no borrow between
            // bytes).
            uint64_t found = ~(((x & kLow7) + kLow7) | x | kLow7);
            while (found) {
                ends.push_back(uint32_t(i + std::countr_zero(found) / 8));
                found &= found - 1;
            }
        }
    }
    for (; i < n; ++i)
        if (s[i] == static_cast<unsigned char>(sep))
            ends.push_back(uint32_t(i));
}

void widenAndSplit(QByteArrayView bytes, char sep, char16_t *out, std::vector<uint32_t> &ends)
{
    widenAnsi(bytes, out);
    findSeparators(bytes, sep, ends);
}
#else
// Widens bytes into out and appends to ends the offset of every sep, in one pass of
// sixteen bytes a step; the upper half's characters are put in afterwards, only where
// a byte of it stands.
void widenAndSplit(QByteArrayView bytes, char sep, char16_t *out, std::vector<uint32_t> &ends)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const __m128i zero = _mm_setzero_si128();
    const __m128i seps = _mm_set1_epi8(sep);
    __m128i seen = zero;
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        seen = _mm_or_si128(seen, v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, seps)));
        while (found) {
            ends.push_back(uint32_t(i + std::countr_zero(found)));
            found &= found - 1;
        }
    }
    unsigned char tail = 0;
    for (qsizetype j = i; j < n; ++j) {
        tail |= s[j];
        out[j] = s[j];
        if (s[j] == static_cast<unsigned char>(sep))
            ends.push_back(uint32_t(j));
    }
    if (!_mm_movemask_epi8(seen) && !(tail & 0x80))
        return;
    const std::array<char16_t, 128> &upper = ansiUpperHalf();
    for (qsizetype j = 0; j < n; ++j)
        if (s[j] & 0x80)
            out[j] = upper[s[j] - 0x80];
}
#endif

} // namespace

ReplyRows::ReplyRows(char16_t separator)
    : m_separatorByte(char(separator)), m_arena(std::make_shared<TextArena>())
{
    Q_ASSERT(separator < 0x80);
}

int ReplyRows::readAll(int maxLength)
{
    return readAll(maxLength, maxLength);
}

int ReplyRows::readAll(int firstMaxLength, int maxLength)
{
    const int before = count();
    QByteArrayView body;
    while (lesaQzView(gTengi, body) == 0)
        append(body, count() == before ? firstMaxLength : maxLength);
    gBidTeljari = 0;
    return count() - before;
}

void ReplyRows::append(QByteArrayView bytes, int maxLength)
{
    const QByteArrayView cut = replyLineBytes(bytes, maxLength);
    const qsizetype n = cut.size();
    char16_t *chars = m_arena->room(n);
    m_arena->keep(n);
    Line l{chars, uint32_t(n), uint32_t(m_ends.size()), 0};
    widenAndSplit(cut, m_separatorByte, chars, m_ends);
    m_ends.push_back(uint32_t(n));
    l.fields = uint32_t(m_ends.size()) - l.firstEnd;
    m_lines.push_back(l);
}

QStringView ReplyRows::line(int r) const
{
    if (r < 1 || r > count())
        return {};
    const Line &l = m_lines[size_t(r - 1)];
    return QStringView(l.chars, l.size);
}

int ReplyRows::fieldCount(int r) const
{
    return r < 1 || r > count() ? 0 : int(m_lines[size_t(r - 1)].fields);
}

QStringView ReplyRows::trimmed(int r, int n) const
{
    return blankTrimmed(field(r, n));
}

} // namespace korvall
