#pragma once
// What a take into the working database left undone, as the user is told it: the
// parcels not taken and those taken but not tied into the case, each by its land
// number, and why. The hub's take and the parcel picker's say it alike.
#include <QString>
#include <QStringList>

namespace korvall::worklists {

struct TakeShortfall
{
    // Not taken: no take (107) went through for them, or their pending actions were
    // refused after it.
    QStringList notTaken;
    // Taken (107 went through), but their pending actions were refused after it: they
    // are in the user's working database all the same.
    QStringList takenWithoutActions;
    // Taken, but not tied into the case (741).
    QStringList notLinked;
    // Why, on a line of its own: the server's error log of a refused take, else the
    // refusal in the wire's words; empty when nothing was refused.
    QString cause;

    bool isEmpty() const { return notTaken.isEmpty() && takenWithoutActions.isEmpty() && notLinked.isEmpty(); }
    // "Landeign 200101 var ekki tekin í vinnugrunn" or "Landeignir 200101, 200102 voru
    // ekki teknar í vinnugrunn", "... var tekin í vinnugrunn, en aðgerðir hennar voru
    // ekki skráðar" or "... voru teknar í vinnugrunn, en aðgerðir þeirra voru ekki
    // skráðar", "... var ekki tengd málinu" or "... voru ekki tengdar málinu", each on a
    // line, then the cause.
    QString text() const;
};

// Why the take (107) of landnr was refused: the server's error log of it (738), or,
// when the log holds nothing, the refusal in the wire's words. Only for a take that
// went out: a take held back by an earlier refusal has no log.
QString refusedTakeCause(const QString &landnr);

// Shows the shortfall in the message box, critical when a parcel was not taken;
// nothing when nothing was left undone.
void tellShortfall(const TakeShortfall &shortfall);

} // namespace korvall::worklists
