#include "valuationdoors.h"

#include "fastmynd.h"
#include "frmsbygg.h"
#include "frmsmhl.h"

namespace korvall::valuation {

void registerDoors()
{
    // The editing windows register here as they are built.
    doors().OpnaMatshluta = [](const QString &landnr, const QString &mhlnr, int hamur) {
        return ::OpnaMatshluta(landnr, mhlnr, hamur);
    };
    doors().OpnaMannvirki = [](const QString &landnr, const QString &mhlnr, int vistKodi) {
        ::OpnaMannvirki(landnr, mhlnr, int16_t(vistKodi));
    };
    doors().LesaMatseiningu = [](const QString &landnr, const QString &mhlnr, const QString &haed,
                                 const QString &eining, int hamur, bool birta, const QString &fastanr,
                                 const QString &kallari) {
        return ::LesaMatseiningu(landnr, mhlnr, haed, eining, hamur, birta, fastanr, kallari);
    };
    doors().OpnaNyjaMatseiningu = [](const NyMatseining &gildi) { return ::OpnaNyjaMatseiningu(gildi); };
}

} // namespace korvall::valuation
