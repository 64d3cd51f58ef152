#include "fasteignagluggar.h"

#include "notyetavailable.h"

namespace korvall::properties {

bool OpnaFasteignaspjald(QWidget *, const QString &)
{
    windowNotYetAvailable(QStringLiteral("Fasteign"));
    return false;
}

} // namespace korvall::properties
