// The run's owned values (the link's database, the case, the selected parcel) written
// by someone who does not own them, in every spelling a window might try. Each case is
// built on its own (KORVALL_CASE); every one but Reads must be refused by the compiler.
#include "faerslur.h"
#include "valinlandeign.h"

#include <QString>
#include <utility>

#define SETJA_MAL(n) gMalsnr = (n)

int strayWrite(int x)
{
#if KORVALL_CASE_Reads
    // What everyone may do: read them, and move the selection by the list's own road.
    ValinLandeign valin;
    valin.landnr = QStringLiteral("200101");
    valin.skrifa();
    return gMalsnr + gGagnagrunnur + int(gLandnr.size()) + int(gMalsnrLandnr.size()) + korvall::malsnrLandeignar(gLandnr) + x;
#elif KORVALL_CASE_Assign
    if (x)
        gGagnagrunnur = 0;
#elif KORVALL_CASE_CompoundAssign
    gMalsnr += x;
#elif KORVALL_CASE_Increment
    ++gGagnagrunnur;
#elif KORVALL_CASE_StringMember
    gLandnr.clear();
#elif KORVALL_CASE_Reference
    int &mal = gMalsnr;
    mal = x;
#elif KORVALL_CASE_Pointer
    QString *landnr = &gLandnr;
    *landnr = QString::number(x);
#elif KORVALL_CASE_Swap
    std::swap(gMalsnr, x);
#elif KORVALL_CASE_Exchange
    return std::exchange(gGagnagrunnur, x);
#elif KORVALL_CASE_Macro
    SETJA_MAL(x);
#elif KORVALL_CASE_OwnersSetter
    korvall::SharedRunState::setCase(x, gLandnr);
#elif KORVALL_CASE_CaseParcel
    gMalsnrLandnr.clear();
#elif KORVALL_CASE_SelectionSetter
    ValinLandeign::faera(QString::number(x));
#endif
    return x;
}
