#include "landtexts.h"

namespace korvall {

QString LandTexts::key(QStringView muni, QStringView settlement)
{
    // Joined in the arena's room; a key seen before gives that room back.
    const qsizetype n = muni.size() + 1 + settlement.size();
    char16_t *to = m_arena.room(n);
    char16_t *at = std::copy(muni.utf16(), muni.utf16() + muni.size(), to);
    *at++ = u'-';
    std::copy(settlement.utf16(), settlement.utf16() + settlement.size(), at);
    const QStringView joined(to, n);
    const std::optional<Text> kept = m_keys.get(joined, [&](QStringView) { return m_arena.keep(n); });
    if (kept)
        return cell(kept->view());
    return cell(m_arena.keep(n).view());
}

} // namespace korvall
