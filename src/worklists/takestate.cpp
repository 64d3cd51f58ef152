#include "takestate.h"

#include "faerslur.h"
#include "pendingactions.h"

#include <QSet>

namespace korvall::worklists {

namespace {

// The answer of a list of pending actions that found none.
constexpr int32_t NONE_FOUND = 100;

QString takeKey(const QString &landnr)
{
    return QString::number(gNotandanr) + QLatin1Char(';') + landnr.trimmed();
}

// The parcels this run's own takes left half, each as its user and land number.
QSet<QString> &leftHalf()
{
    static QSet<QString> parcels;
    return parcels;
}

} // namespace

OwnTake ownTakeState(const QString &landnr)
{
    OwnTake out;
    const BidandiAdgerdir listed = lesaBidandiAdgerdir(bidandiAdgerdirPayload(landnr.trimmed()), true);
    if (listed.result != 0 && listed.result != 1 && listed.result != NONE_FOUND) {
        out.state = leftHalf().contains(takeKey(landnr)) ? TakeState::LeftHalf : TakeState::Unknown;
        return out;
    }
    bool confirmation = false;
    for (const BidandiAdgerd &a : listed.adgerdir) {
        if (a.mhl.trimmed() != QLatin1String("*"))
            continue;
        if (a.heiti == QStringLiteral("Staðfesta"))
            confirmation = true;
        else if (a.heiti == QStringLiteral("Staðfesta hjá Sýslum"))
            out.atCommissioner = true;
    }
    if (confirmation && !out.atCommissioner) {
        // Made whole since, by whatever road.
        leftHalf().remove(takeKey(landnr));
        out.state = TakeState::Whole;
    } else
        out.state = leftHalf().contains(takeKey(landnr)) ? TakeState::LeftHalf : TakeState::NotConfirmed;
    return out;
}

void noteOwnTake(const QString &landnr, bool half)
{
    if (half)
        leftHalf().insert(takeKey(landnr));
    else
        leftHalf().remove(takeKey(landnr));
}

void forgetOwnTakes()
{
    leftHalf().clear();
}

} // namespace korvall::worklists
