#include "replyrows.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "qz.h"
#include "textutils.h"

#include <bit>
#include <cstring>

namespace korvall {

namespace {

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
    widenAnsi(cut, chars);
    findSeparators(cut, m_separatorByte, m_ends);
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

QStringView ReplyRows::field(int r, int n) const
{
    if (r < 1 || r > count() || n < 1)
        return {};
    const Line &l = m_lines[size_t(r - 1)];
    if (uint32_t(n) > l.fields)
        return {};
    const uint32_t *ends = m_ends.data() + l.firstEnd;
    const uint32_t from = n == 1 ? 0 : ends[n - 2] + 1;
    return QStringView(l.chars + from, qsizetype(ends[n - 1] - from));
}

QStringView ReplyRows::trimmed(int r, int n) const
{
    return blankTrimmed(field(r, n));
}

} // namespace korvall
