/*
 * Points both doors at global-scope code; frmNyRein asks loaded() at every call, so no window
 * pointer is kept here.
 */
#include "buildingtabledoors.h"

#include "frmnyrein.h"

namespace korvall::buildingtable {

void registerDoors()
{
    doors().OpnaSkraningartoflu = [](const QString &landnr, const QString &mhlnr) {
        return ::OpnaSkraningartoflu(landnr, mhlnr);
    };
    doors().frmNyRein = []() -> BuildingTableWindow * { return ::frmNyRein::loaded(); };
}

} // namespace korvall::buildingtable
