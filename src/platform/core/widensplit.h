#pragma once
// A reply line's bytes widened and split in one pass: every list reads its lines
// through this, sixteen bytes a step where the processor allows.
#include "ansi.h"

#include <QByteArrayView>

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korvall {

// Widens bytes (Windows-1252) into out, room for bytes.size() characters, each byte to
// the character widenAnsi gives it, and hands found(offset) the offset of each sep in
// turn. When found returns false the search ends there: the line is widened up to that
// separator at least, the rest of it neither widened nor searched. The number of
// characters widened (bytes.size() when the search ran to the end). toNul: the bytes
// end at their first NUL, which is found in the same pass: no separator past it is
// handed on, and no number returned goes past it (it is the NUL's offset when the
// search runs to it).
template <bool toNul = false, typename Found>
inline qsizetype widenAndSplit(QByteArrayView bytes, char sep, char16_t *out, Found found)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const std::array<char16_t, 128> &upper = ansiUpperHalf();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i seps = _mm_set1_epi8(sep);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        unsigned high = unsigned(_mm_movemask_epi8(v));
        unsigned at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, seps)));
        // The step's bytes from a NUL on are widened too, within the room, and left out.
        unsigned nul = 0;
        if constexpr (toNul) {
            if ((nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))))) {
                const unsigned before = (nul & (0u - nul)) - 1;
                high &= before;
                at &= before;
            }
        }
        for (; high; high &= high - 1) {
            const qsizetype k = i + std::countr_zero(high);
            out[k] = upper[s[k] - 0x80];
        }
        for (; at; at &= at - 1)
            if (!found(i + std::countr_zero(at)))
                return toNul && nul ? i + std::countr_zero(nul) : i + 16;
        if (toNul && nul)
            return i + std::countr_zero(nul);
    }
#endif
    for (; i < n; ++i) {
        const unsigned char b = s[i];
        if (toNul && b == 0)
            return i;
        out[i] = b < 0x80 ? char16_t(b) : upper[b - 0x80];
        if (b == static_cast<unsigned char>(sep) && !found(i))
            return i + 1;
    }
    return n;
}

} // namespace korvall
