#include "replyrows.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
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

void ReplyRows::append(QByteArrayView bytes, int maxLength)
{
    const QByteArrayView cut = replyLineBytes(bytes, maxLength);
    const qsizetype n = cut.size();
    char16_t *chars = m_arena->room(n);
    m_arena->keep(n);
    const uint32_t firstEnd = uint32_t(m_ends.size());
    // A line has at most one field more than characters: the usual line's field ends
    // are gathered here and added in one step, not grown into the list one by one.
    constexpr qsizetype kGathered = 512;
    if (n < kGathered) {
        uint32_t ends[kGathered];
        uint32_t *end = ends;
        widenAndSplit(cut, m_separatorByte, chars, [&end](qsizetype at) {
            *end++ = uint32_t(at);
            return true;
        });
        *end++ = uint32_t(n);
        m_ends.insert(m_ends.end(), ends, end);
    } else {
        widenAndSplit(cut, m_separatorByte, chars, [this](qsizetype at) {
            m_ends.push_back(uint32_t(at));
            return true;
        });
        m_ends.push_back(uint32_t(n));
    }
    m_lines.push_back(Line{chars, uint32_t(n), firstEnd, uint32_t(m_ends.size()) - firstEnd});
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
