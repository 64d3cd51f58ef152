// The result an action writes on the status line stands when the action ends, though
// the action goes on to send further requests after writing it (a list read again,
// the hub reloaded, the buttons judged again): each row runs one such action in its
// window against the fake server, as the user does.
#include "resultrows.h"

#include <gtest/gtest.h>

using resultrows::Row;

TEST(ResultMessages, EachActionsResultStandsThroughItsFollowUpRequests)
{
    const Row rows[] = {
        {"building document saved, list read again", resultrows::buildingDocumentSaved, "Færsla uppfærð"},
        {"property number changed, building table read again", resultrows::propertyNumberChanged,
         "Færsla uppfærð"},
        {"building part deleted, hub read again", resultrows::buildingPartDeleted, "Færslu eytt"},
        {"owner deleted, buttons judged again", resultrows::ownerDeleted, "Samtals 1 eiganda(um) eytt"},
        {"link record of a parcel not found, rights checked", resultrows::linkRecordParcelNotFound, "Fann ekki lóð"},
        {"link record without records, rights checked", resultrows::linkRecordWithoutRecords, "Fann engin tengi"},
        {"delivery rejected, register database back", resultrows::deliveryRejected, "L320100 frávísað"},
        {"machine valuation run, hub read again", resultrows::machineValuationRun, "Vélmat 25.400.000"},
        {"parcel deletion notified, register database back", resultrows::parcelDeletionNotified, "Færslu eytt"},
        {"new valuation-unit number, its reasons recorded", resultrows::buildingTableNewNumber, "Færsla uppfærð"},
        {"valuation unit deleted, its opener read again", resultrows::valuationUnitDeleted, "Fasteign var eytt"},
        {"valuation unit saved, its opener read again", resultrows::valuationUnitSaved, "Færslu breytt"},
        {"parcel address deleted, addresses read again", resultrows::parcelAddressDeleted, "Færslu eytt"},
        {"usage unit renumbered, usage units read again", resultrows::usageUnitRenumbered, "Færsla uppfærð"},
        {"owner of a new parcel deleted, owners read again", resultrows::parcelOwnerDeleted, "Færslu eytt"},
        {"owners copied to another property, the tab read again", resultrows::ownersCopied, "eigendur afritaðir"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Named in full: the closing roads' Outcome may stand beside it in one unit.
        const resultrows::Outcome out = r.run();
        EXPECT_FALSE(out.followUps.isEmpty()) << "no follow-up request";
        EXPECT_EQ(out.status.toStdString(), r.status);
    }
}
