#include "takestate.h"

#include "pendingactions.h"

namespace korvall::worklists {

namespace {

// The answer of a list of pending actions that found none.
constexpr int32_t NONE_FOUND = 100;

} // namespace

TakeState ownTakeState(const QString &landnr)
{
    const BidandiAdgerdir listed = lesaBidandiAdgerdir(bidandiAdgerdirPayload(landnr.trimmed()), false);
    if (listed.result != 0 && listed.result != NONE_FOUND)
        return TakeState::Unknown;
    bool confirmation = false;
    bool atCommissioner = false;
    for (const BidandiAdgerd &a : listed.adgerdir) {
        if (a.mhl.trimmed() != QLatin1String("*"))
            continue;
        if (a.heiti == QStringLiteral("Staðfesta"))
            confirmation = true;
        else if (a.heiti == QStringLiteral("Staðfesta hjá Sýslum"))
            atCommissioner = true;
    }
    return confirmation && !atCommissioner ? TakeState::Whole : TakeState::WithoutActions;
}

} // namespace korvall::worklists
