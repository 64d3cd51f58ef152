#include "fasteignagluggar.h"

#include "notyetavailable.h"

namespace korvall::properties {

bool SynaNotkunareiningar(QWidget *, const QString &)
{
    windowNotYetAvailable(QStringLiteral("Fasteign / Notkunareiningar"));
    return false;
}

} // namespace korvall::properties
