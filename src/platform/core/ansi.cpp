#include "ansi.h"

#include "hotloop.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace korvall {

static bool isAscii(const QChar *p, qsizetype n)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(p);
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i)
        seen |= c[i];
    return seen < 0x80;
}

static bool isAscii(const char *p, qsizetype n)
{
    unsigned char seen = 0;
    for (qsizetype i = 0; i < n; ++i)
        seen |= static_cast<unsigned char>(p[i]);
    return (seen & 0x80) == 0;
}

QByteArray toAnsi(const QString &text)
{
    // Most payloads are plain ASCII; ICU is only asked for the rest.
    if (isAscii(text.constData(), text.size()))
        return text.toLatin1();
    static thread_local QStringEncoder encoder("windows-1252");
    encoder.resetState();
    return encoder.encode(text);
}

// Widens bytes into room for as many characters, each byte to the code page's
// character; with toNul, up to the first NUL byte. The characters widened.
template <bool toNul>
static qsizetype widen(QByteArrayView bytes, char16_t *out)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype n = bytes.size();
    qsizetype i = 0;
    unsigned char seen = 0;
#ifdef __SSE2__
    // Sixteen bytes a step: each widened by interleaving with zeros, the upper half
    // noted on the way.
    const __m128i zero = _mm_setzero_si128();
    __m128i seen16 = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        seen16 = _mm_or_si128(seen16, v);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        // The step's bytes past a NUL are widened too, within the room, and left out.
        if constexpr (toNul) {
            if (const int nul = _mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) {
                n = i + std::countr_zero(unsigned(nul));
                break;
            }
        }
    }
    if (_mm_movemask_epi8(seen16))
        seen = 0x80;
#endif
    for (; i < n; ++i) {
        if (toNul && !s[i]) {
            n = i;
            break;
        }
        seen |= s[i];
        out[i] = s[i];
    }
    if (seen & 0x80) {
        const std::array<char16_t, 128> &upper = ansiUpperHalf();
        for (i = 0; i < n; ++i)
            if (s[i] & 0x80)
                out[i] = upper[s[i] - 0x80];
    }
    return n;
}

QString fromAnsi(QByteArrayView bytes)
{
    if (isAscii(bytes.data(), bytes.size()))
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString out(bytes.size(), Qt::Uninitialized);
    widenAnsi(bytes, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void fromAnsi(QByteArrayView bytes, QString &out)
{
    out.resize(bytes.size());
    widenAnsi(bytes, reinterpret_cast<char16_t *>(out.data()));
}

KORVALL_HOT_LOOP void fromAnsiLine(QByteArrayView bytes, QString &out)
{
    out.resize(bytes.size());
    out.truncate(widen<true>(bytes, reinterpret_cast<char16_t *>(out.data())));
}

// Windows-1252 is one byte a character: the characters of the 128 upper bytes, as
// the code page's decoder gives them (a byte the code page leaves undefined
// included), asked once.
const std::array<char16_t, 128> &ansiUpperHalf()
{
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 128; ++b) {
            const char byte = char(0x80 + b);
            decoder.resetState();
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            t[size_t(b)] = c.size() == 1 ? char16_t(c.at(0).unicode()) : char16_t(0xFFFD);
        }
        return t;
    }();
    return table;
}

bool isAnsiChar(char16_t c)
{
    if (c < 0x80)
        return true;
    if (c <= 0x9F)
        return false;
    static const std::array<char16_t, 128> sorted = [] {
        std::array<char16_t, 128> t = ansiUpperHalf();
        std::sort(t.begin(), t.end());
        return t;
    }();
    return c != 0xFFFD && std::binary_search(sorted.begin(), sorted.end(), c);
}

static bool isMark(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

QString wholeCharacterAt(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return QString();
    // A control character has no face: it is named by its code.
    if (isControlChar(text[at].unicode()))
        return QStringLiteral("U+%1").arg(text[at].unicode(), 4, 16, QLatin1Char('0')).toUpper();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    finder.setPosition(at);
    const qsizetype from = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
    finder.setPosition(at);
    const qsizetype to = finder.toNextBoundary();
    QString whole = text.mid(from, (to < 0 ? text.size() : to) - from).toString();
    // A mark alone shows as nothing: it is shown on the dotted circle, as it is drawn
    // where it has no letter.
    const char32_t first = whole.size() > 1 && whole.at(0).isHighSurrogate()
        ? QChar::surrogateToUcs4(whole.at(0), whole.at(1))
        : char32_t(whole.at(0).unicode());
    if (isMark(first))
        whole.prepend(QChar(0x25CC));
    return whole;
}

QString firstNonAnsi(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] < 0x80 || isAnsiChar(p[i]))
            continue;
        return wholeCharacterAt(text, i);
    }
    return QString();
}

KORVALL_HOT_LOOP void widenAnsi(QByteArrayView bytes, char16_t *out)
{
    widen<false>(bytes, out);
}

} // namespace korvall
