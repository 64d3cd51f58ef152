#include "fasteignagluggar.h"

#include "frmfasteignnotaein.h"

namespace korvall::properties {

bool SynaNotkunareiningar(QWidget *eigandi, const QString &fasteignnr)
{
    FrmFasteignNotaein w(eigandi);
    w.fasteignnr = fasteignnr;
    // A window that could not read its property has said why; it is not shown.
    if (!w.saekjaGognin())
        return false;
    w.exec();
    return true;
}

} // namespace korvall::properties
