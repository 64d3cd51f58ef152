#pragma once
// The road behind the parcel form's buttons butLandnr (0 allocates a land number,
// 1 a name number, 2 "&Staðfesta" confirms): the allocation of a land number, or
// the save of the whole parcel with its fee decision, address-register update and
// location key. No widget here: the form hands over what it shows and what it
// holds, and the hooks do to the form what the road asks of it.
#include "landeignargogn.h"
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What the last confirmation kept for the Alt+U recall of the parcel form; kept for
// the whole run. gSidastiEigandi is row 1 of the owners grid, each cell followed by ";".
extern QString gSidastaHeiti;
extern QString gSidastiStadgreinir;
extern QString gSidastiEigandi;

namespace korvall::land {

// The form's state at the press, besides its fields.
struct LandnrState
{
    bool Samruni = false;      // the form holds the result of a merge
    bool Halda = false;        // the merge keeps one of the merged land numbers
    QString HeinumLodar;       // name number of the parcel's own name; empty when none
    int tab = 0;               // the page of tabStofnhluti showing (0 the parcel data)
    bool feeShown = false;     // frGjaldtaka is visible
    bool feeYes = false;       // opGjald(0) "Já" is chosen
    QString skyring;           // txtSkyring as typed
    QString hverfi;            // the text of cmbHverfi
    QString svfnbShown;        // txtSvfnb as displayed ("0000-00")
    QString heiti;             // txtHeita
    QStringList ownerRow1;     // row 1 of the owners grid, column 1 to the last
};

// What the road does to the form and what it asks of the rest of the program. An
// empty hook is skipped; an empty question answers false (an empty merge step fails).
struct LandnrHooks
{
    // The form's fields as they stand now: read again after each step that changes them.
    std::function<Landeignargogn()> gogn;
    // intLandnr: its tag (the key) and its text (the displayed land number).
    std::function<void(const QString &key, const QString &shown)> setLandnr;
    // txtMalsnr takes the case number; txtMalsnr and lblMalsnr show when it is above 0.
    std::function<void(int32_t malsnr)> setMalsnr;
    // The form's caption.
    std::function<void(const QString &caption)> setCaption;
    // txtIHeinum.
    std::function<void(const QString &heinum)> setHeinum;
    // Brings the parcel's own name back before the save: HeinumLodar into txtIHeinum,
    // no designator chosen, the address fields and special names of that number
    // loaded (652, 834), "Eyða" and "Vista" enabled.
    std::function<void(const QString &heinumLodar)> restoreOwnName;
    // 854: whether the land number has a standing in the address register.
    std::function<bool(const QString &landnr)> HefurStodu;
    // 720: whether the parcel's group holds another new parcel.
    std::function<bool(const QString &landnr)> ErNyLandeignIHopnum;
    // The merge steps, inside the open transaction. With a new land number: true when
    // every step went through. With a kept one: started with whether the transaction
    // was begun; true to go on, and the group number for the address register.
    std::function<bool()> mergeNewNumber;
    std::function<bool(bool begun, int32_t &hopnr)> mergeKeptNumber;
    // Prints the merge summary after a committed merge.
    std::function<void()> printMergeSummary;
    // The land-parcel list's ListaHamur (1: working data).
    std::function<void(int32_t mode)> setListaHamur;
    // Unloads the form.
    std::function<void()> unload;
};

// How the press ended.
enum class LandnrOutcome {
    Kept,      // stopped; the form stays open with its input
    Allocated, // a land number was allocated; the form stays open to be filled
    Closed,    // the list was switched to working data and the form unloaded
};

// The click of butLandnr(index). The window's activation and the subdivision launcher
// call it with index 2 too. It works under the case gMalsnr as the form gives it, and
// opens one (796) where it needs one and none is given: the form keeps a case so
// opened as its own (frmStofn2::butLandnr_Click).
LandnrOutcome butLandnrClick(int index, const LandnrState &state, const LandnrHooks &hooks);

// The payload of 637: municipality, settlement, plot number, registrant, "0", "0" and
// the case number, each followed by ";".
Payload landnrRequest(const Landeignargogn &g, int32_t malsnr);

} // namespace korvall::land
