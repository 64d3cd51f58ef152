#pragma once
// Pending actions of a parcel: named tasks the server keeps for a parcel ("*") or for
// one valuation part until a later step completes them. The client registers one
// (722), removes one (723) and lists those of a parcel (721) to warn or stop the user.
// An action key is the land number and the part number or "*", each a field
// (adgerdarlykill).
#include "payload.h"

#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t LISTA_BIDANDI_ADGERDIR = 721;
constexpr int32_t SKRA_BIDANDI_ADGERD = 722;
constexpr int32_t LJUKA_BIDANDI_ADGERD = 723;

// One listed action (a reply line of 721): field 1 the action name, field 2 the
// valuation-part number or "*" for the whole parcel.
struct BidandiAdgerd
{
    QString heiti;
    QString mhl;

    static BidandiAdgerd lesa(const QString &line);
    // The action as the lists show it: its name, and " fyrir mhl " and the part for a
    // part's action.
    QString lysing() const;
};

// The pending actions of 721 as the server answered: its result and, for a result
// that announces lines (0, or 1 where the caller accepts it), the listed actions. The
// first line is taken as an action as it stands; the list ends at the line "&&&" or a
// failed read.
struct BidandiAdgerdir
{
    int32_t result = 0;
    QList<BidandiAdgerd> adgerdir;
};
BidandiAdgerdir lesaBidandiAdgerdir(const korvall::Payload &payload, bool einnigNidurstada1);

// How 721 carries the land number: as a field ("landnr;"), or bare, as the delivery
// window has always sent it.
enum class AdgerdaLandnr { Reitur, Bert };
korvall::Payload bidandiAdgerdirPayload(const QString &landnr, AdgerdaLandnr snid = AdgerdaLandnr::Reitur);

// The key of an action: the land number and the part number, or "*" for the parcel.
korvall::Payload adgerdarlykill(const QString &landnr, const QString &mhl = QStringLiteral("*"));

// Registers the action for the key: true when 722 returned 0, else false after the
// critical box that says why.
bool SkraAdgerd(const korvall::Payload &lykill, const QString &heiti);
// Removes (completes) the action: the same with 723.
bool FjarlaegjaAdgerd(const korvall::Payload &lykill, const QString &heiti);

// The check of all pending actions of the parcel (721 with the land number). Lists them ("Staðfesta" only when confirmations are included) and
// either stops the user (true) or asks "Halda áfram?" (true on No). A parcel already
// confirmed to the district commissioner turns the stop into the question. False when
// there is nothing to report or the request failed.
bool AthugaAdgerdir(const QString &landnr, bool medStadfestingum, bool stoppa);

// Whether the parcel has a pending action of that name (721, result 0 only); with
// warn, the matching actions are shown first.
bool EruAdgerdirEftir(const QString &landnr, AdgerdaLandnr snid, const QString &heiti, bool vara);
