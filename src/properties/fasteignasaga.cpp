#include "fasteignagluggar.h"

#include "notyetavailable.h"

namespace korvall::properties {

void SynaFasteignasogu(QWidget *, const QString &, const QString &)
{
    windowNotYetAvailable(QStringLiteral("Saga fasteignar"));
}

void SynaAllarFasteignir(QWidget *, const QString &, const QString &)
{
    windowNotYetAvailable(QStringLiteral("Fasteignir á landeign"));
}

} // namespace korvall::properties

void PrentaUpprunaFasteignar(const QString &, const QString &, int)
{
    korvall::windowNotYetAvailable(QStringLiteral("Uppruni fasteignar"));
}
