/*
 * Connects the window functions of this subsystem to the door members through which other
 * subsystems call them. registerDoors() must have run before a door is used, since until then the
 * members are empty. Each call goes straight through to a global function with its arguments in
 * the same order, and the doors that hand back a window return what that function returns.
 */
#include "valuationdoors.h"

#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmmhleiningarlf.h"
#include "frmlandrett.h"
#include "frmsbygg.h"
#include "frmshlun.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "matseining.h"
#include "reportsdoors.h"
#include "saekjabsogu.h"

namespace korvall::valuation {

void registerDoors()
{
    // The editing windows register here as they are built.
    doors().OpnaMatshluta = [](const QString &landnr, const QString &mhlnr, int hamur) {
        return ::OpnaMatshluta(landnr, mhlnr, hamur);
    };
    // The door takes the save code as int, the function as int16_t, so a code must stay within
    // 32767; the cast makes the narrowing explicit.
    doors().OpnaMannvirki = [](const QString &landnr, const QString &mhlnr, int vistKodi) {
        ::OpnaMannvirki(landnr, mhlnr, int16_t(vistKodi));
    };
    doors().OpnaFlot = [](const QString &landnr, const QString &mhlnr, int vistKodi) {
        ::OpnaFlot(landnr, mhlnr, int16_t(vistKodi));
    };
    doors().OpnaHlunnindi = [](const QString &landnr, const QString &mhlnr, int vistKodi) {
        ::OpnaHlunnindi(landnr, mhlnr, int16_t(vistKodi));
    };
    doors().OpnaLandrettindi = [](const QString &landnr, const QString &mhlnr, int vistKodi) {
        ::OpnaLandrettindi(landnr, mhlnr, int16_t(vistKodi));
    };
    doors().LesaMatseiningu = [](const QString &landnr, const QString &mhlnr, const QString &haed,
                                 const QString &eining, int hamur, bool birta, const QString &fastanr,
                                 const QString &kallari) {
        return ::LesaMatseiningu(landnr, mhlnr, haed, eining, hamur, birta, fastanr, kallari);
    };
    doors().OpnaNyjaMatseiningu = [](const NyMatseining &gildi) { return ::OpnaNyjaMatseiningu(gildi); };
    doors().FaNyttMatsnumer = [](const QString &heinum, const QString &merking) {
        return ::FaNyttMatsnumer(heinum, merking);
    };
    doors().VeljaAstaedu = [](const QString &fnum, const QString &landnr, const QString &epilog, const QString &heiti,
                              const QString &sveit, const QString &notTexti, const QString &hamur,
                              const QString &birtLandnr, std::function<bool()> verk) {
        ::VeljaAstaedu(fnum, landnr, epilog, heiti, sveit, notTexti, hamur, birtLandnr, std::move(verk));
    };
    doors().FrmMhlEiningarLF = [](const QString &landnr, const QString &heiti, int teg) {
        ::FrmMhlEiningarLF_Opna(landnr, heiti, teg);
    };
    // This door belongs to the reports subsystem's own set; only the function behind it is from
    // here.
    korvall::reports::doors().SaekjaBsogu = &::SaekjaBsogu;
    // Looked up again at each call, so no pointer to a closed window is kept here. The written
    // return type turns the window into its interface.
    doors().SByggOpinn = []() -> BuildingPartWindow * { return frmSBygg::loaded(); };
}

} // namespace korvall::valuation
