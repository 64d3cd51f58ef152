/*
 * Sends a request that answers with a name record and splits its single reply line into name
 * number and name, giving nothing when the request or the read fails.
 */
#include "landheiti.h"

#include "frame.h"
#include "textutils.h"

namespace korvall {

Landheiti landheiti(const QString &line)
{
    return {FaSvid(line, 1).left(7), FaSvid(line, 2)};
}

std::optional<Landheiti> SaekjaLandheiti(const korvall::Payload &lykill)
{
    return SaekjaLandheiti(SAEKJA_LANDHEITI, lykill);
}

std::optional<Landheiti> SaekjaLandheiti(int32_t kodi, const korvall::Payload &lykill)
{
    if (SendaBeidni(kodi, lykill, 1) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 220) != 0)
        return std::nullopt;
    return landheiti(line);
}

} // namespace korvall
