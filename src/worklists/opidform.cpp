/*
 * Holds the picker's targets, which turn null when their widget is destroyed, and one service set
 * that each registration replaces whole.
 */
#include "opidform.h"

#include "spreadgrid.h"

QPointer<QWidget> gOpidForm;
QPointer<korvall::SpreadGrid> gSamrunaListi;

namespace korvall {

namespace {
ParcelGroupServices &services()
{
    static ParcelGroupServices s;
    return s;
}
} // namespace

void setParcelGroupServices(const ParcelGroupServices &s)
{
    services() = s;
}

const ParcelGroupServices &parcelGroupServices()
{
    return services();
}

} // namespace korvall
