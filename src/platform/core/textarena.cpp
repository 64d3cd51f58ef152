/*
 * Hands out room for texts by moving m_next through the newest block. A caller takes room, writes
 * into it and closes it with keep, which steps past the text and its end mark. Blocks of the usual
 * size outlive their arena in a list that all arenas share without a lock.
 */
#include "textarena.h"

#include <algorithm>

namespace korvall {

TextArena::TextArena(qsizetype blockChars) : m_blockChars(std::max<qsizetype>(blockChars, 16))
{
}

namespace {

// Spare blocks of the usual size, kept for the next arena; at most kSpareMax of them
// (64 MB).
constexpr size_t kSpareMax = 2048;

std::vector<std::unique_ptr<char16_t[]>> &spareBlocks()
{
    static std::vector<std::unique_ptr<char16_t[]>> spare;
    return spare;
}

} // namespace

TextArena::~TextArena()
{
    auto &spare = spareBlocks();
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_pooled[i] && spare.size() < kSpareMax)
            spare.push_back(std::move(m_blocks[i]));
}

char16_t *TextArena::roomInNewBlock(qsizetype n)
{
    // A negative n counts as 0, so even an empty room has space for the '\0'.
    n = std::max<qsizetype>(n, 0);
    // One more for the text's '\0'.
    if (m_end - m_next < n + 1) {
        // A longer text gets a block of its own: 20000 characters take 20001, which is not the
        // usual size, so the destructor frees it instead of pooling it. The rest of the previous
        // block stays unused.
        const qsizetype size = std::max(m_blockChars, n + 1);
        const bool usual = size == kBlockChars;
        auto &spare = spareBlocks();
        if (usual && !spare.empty()) {
            m_blocks.push_back(std::move(spare.back()));
            spare.pop_back();
        } else {
            m_blocks.emplace_back(new char16_t[size_t(size)]);
        }
        m_pooled.push_back(usual);
        m_next = m_blocks.back().get();
        m_end = m_next + size;
    }
    m_roomSize = n;
    return m_next;
}

TextArena::Text TextArena::keep(qsizetype len)
{
    Q_ASSERT(m_roomSize >= 0 && len >= 0 && len <= m_roomSize);
    // Closes the room, so each keep needs a room call before it.
    m_roomSize = -1;
    if (len <= 0)
        return Text();
    m_next[len] = u'\0';
    const Text t{m_next, len};
    m_next += len + 1;
    m_kept += len + 1;
    return t;
}

TextArena::Text TextArena::keep(QStringView text)
{
    if (text.isEmpty())
        return Text();
    char16_t *to = room(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), to);
    return keep(text.size());
}

} // namespace korvall
