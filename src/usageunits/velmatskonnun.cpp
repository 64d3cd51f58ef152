/*
 * Judges one status poll: a finished run is fetched even past the limit, an unfinished one at
 * 900000 ms gives up.
 */
#include "velmatskonnun.h"

#include "qz.h"

namespace korvall::usageunits {

Velmatskonnun::Naest Velmatskonnun::eftirKonnun(int32_t nidurstada, const QByteArray &svarkodi, qint64 lidid)
{
    ++m_konnanir;
    if (nidurstada == 0 || leadingNumber(svarkodi) == 0)
        return Naest::Saekja;
    return lidid >= m_mork ? Naest::Timi : Naest::Bida;
}

} // namespace korvall::usageunits
