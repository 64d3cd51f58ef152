#include "replyrows.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "hotloop.h"
#include "qz.h"
#include "textutils.h"
#include "widensplit.h"


namespace korvall {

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

bool ReplyRows::readNext(int maxLength)
{
    QByteArrayView body;
    if (lesaQzView(gTengi, body) != 0) {
        gBidTeljari = 0;
        return false;
    }
    append(body, maxLength);
    return true;
}

KORVALL_HOT_LOOP void ReplyRows::append(QByteArrayView bytes, int maxLength)
{
    // Cut to the list's length here, and at a NUL in the pass that widens and splits.
    const QByteArrayView room = replyLineRoom(bytes, maxLength);
    char16_t *chars = m_arena->room(room.size());
    // A line has at most one field more than characters.
    uint32_t *const ends = endsRoom(room.size() + 1);
    uint32_t *end = ends;
    const qsizetype n = widenAndSplit<true>(room, m_separatorByte, chars, [&end](qsizetype at) {
        *end++ = uint32_t(at);
        return true;
    });
    *end++ = uint32_t(n);
    m_endsAt = end;
    m_arena->keep(n);
    m_lines.push_back(Line{chars, ends, uint32_t(n), uint32_t(end - ends)});
}

uint32_t *ReplyRows::endsRoom(qsizetype n)
{
    if (m_endsEnd - m_endsAt < n) {
        // A block holds the ends of many lines; a line longer than that has its own.
        constexpr qsizetype kBlockEnds = 16384;
        const qsizetype size = std::max(n, kBlockEnds);
        m_endBlocks.push_back(std::make_unique_for_overwrite<uint32_t[]>(size_t(size)));
        m_endsAt = m_endBlocks.back().get();
        m_endsEnd = m_endsAt + size;
    }
    return m_endsAt;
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

} // namespace korvall
