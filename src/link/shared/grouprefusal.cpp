#include "grouprefusal.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "useraction.h"

QString hopbeidniVilla(int32_t code, int32_t result)
{
    // A request that returns with the link down failed on the link (an answered
    // refusal leaves it open).
    if (!korvall::linkIsOpen(gTengi))
        return korvall::linkFailureText();
    return QStringLiteral("Beiðni %1 tókst ekki (svar %2)").arg(code).arg(result);
}

void synaHopbeidniVillu(int32_t code, int32_t result)
{
    // A request held back by an earlier refusal of the action did not fail: the
    // refusal before it is what the user is told.
    if (korvall::useraction::lastBlocked())
        return;
    gVilluBod = hopbeidniVilla(code, result);
    SynaSkilabod(gVilluBod, 16);
}
