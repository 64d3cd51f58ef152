#pragma once
// The actions that write their result on the status line and then send further
// requests (a list reloaded, the hub reloaded, the buttons judged again). Each row
// sets up its window against its own fake server, runs the action as the user does,
// and tells what followed and what the status line showed after it.
#include <QString>
#include <QStringList>
#include <functional>

namespace resultrows {

struct Outcome
{
    QStringList followUps; // the follow-up requests (or reloads) the action made
    QString status;        // the status line once the action has ended
};

struct Row
{
    const char *name;
    std::function<Outcome()> run;
    const char *status; // the result the action must leave on the status line
};

Outcome buildingDocumentSaved();
Outcome propertyNumberChanged();
Outcome buildingPartDeleted();
Outcome ownerDeleted();
Outcome linkRecordParcelNotFound();
Outcome linkRecordWithoutRecords();
Outcome deliveryRejected();
Outcome machineValuationRun();
Outcome parcelDeletionNotified();
Outcome buildingTableNewNumber();
Outcome valuationUnitDeleted();
Outcome valuationUnitSaved();
Outcome parcelAddressDeleted();
Outcome usageUnitRenumbered();
Outcome parcelOwnerDeleted();
Outcome ownersCopied();

} // namespace resultrows
