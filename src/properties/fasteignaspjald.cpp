/*
 * Picks one of two property cards by a global switch, fills it, and shows it modally only if the
 * fill succeeded.
 */
#include "fasteignagluggar.h"

#include "frmfasteign.h"
#include "frmfasteigno.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <memory>

namespace korvall::properties {

bool OpnaFasteignaspjald(QWidget *eigandi, const QString &fasteignnr)
{
    QWidget *parent = eigandi ? eigandi : korvall::mainWindow();
    std::unique_ptr<Fasteignaspjald> spjald;
    if (gRofiF)
        spjald = std::make_unique<FrmFasteign>(parent);
    else
        spjald = std::make_unique<FrmFasteigno>(parent);
    spjald->fasteignnr = fasteignnr;
    // The early return destroys the card unshown; the unique_ptr owns it despite its parent.
    if (!spjald->saekjaGognin())
        return false;
    spjald->exec();
    return true;
}

} // namespace korvall::properties
