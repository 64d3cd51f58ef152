#pragma once
// The loaders of the land-parcel grids (the list window's sprLand and the parcel
// picker's): the server's work lists (193, 273, 279) and the register search (645,
// 646). They send the request, write the rows and the globals, and leave the
// window's own parts to the grid's host (landgridhost.h); what to send and to show
// comes from the rules beneath (landlistpayload.h, landlistshow.h, changeright.h).
// The list window's own routines (SiaLandeignalista, UppfaeraLandeignalista) are in
// frmvland.h.
#include "landbeidnir.h"
#include "landgrid.h"
#include "payload.h"

#include <QString>
#include <cstdint>

class QComboBox;
namespace korvall {
class SpreadGrid;
}

// The page count of a land-parcel grid: the rows the fills of its present list have
// read, 0 before a new search. Each grid keeps its own (the list window's and each
// parcel picker's hold it as their SidaTeljari), so that the paging of one list never
// moves another's.
int &sidaTeljari(korvall::SpreadGrid *grid);

// Fills a land-parcel grid from the user's working data (193, text = the user
// number), the data delivered by municipalities in a period (273, text "0") or the
// user's delivered, unconfirmed data (279, text "0"). Resets the grid's page count
// and counts the rows read into it. On the list window it also places the grid, shows or hides
// the filter labels and the status frame, filters a 273 list as it fills and writes
// the heading marks and labels.
void SaekjaLandeignalista(korvall::SpreadGrid *grid, const QString &texti, int16_t beidni, int16_t timabil);

// Fills a land-parcel grid from a register search: 645 (location key; kMeiraTexti
// continues after the last row) or 646 (number). Appends after the rows the grid's
// page count says were read: a new search sets it to 0 before it calls (the cells are
// then cleared first); "more" and the refresh leave it. The combo is not read.
// Afterwards sets gMaBreyta for row 1 and enables the list window's "Ný &landeign"
// and the main window's "Breyta landeign" accordingly.
void FyllaLandeignalista(korvall::SpreadGrid *grid, const QString &texti, QComboBox *sveit, int16_t beidni);

// The refresh of a register-search list after work on a parcel: the parcel's fresh
// row (645 by its land number) in place of its old one, or after the rows read when
// the list did not hold it; the other rows stay as they are. gMaBreyta follows the
// fresh row, and its cell becomes the current one. Nothing changes when the request
// fails or does not return the parcel.
void refreshLandSearchRow(korvall::SpreadGrid *grid, const QString &landnr);

// The first of rows 1..lastRow whose key holds the land number (column 18 for a land
// number of up to six characters, else column 1, without a leading non-digit); 0
// when none does.
int findLandRow(const korvall::SpreadGrid *grid, const QString &landnr, int lastRow);

// Whether the parcel has attachments (346 answers 99 in the first status field).
bool AthugaVidhengi(const korvall::Payload &payload);

// gMaBreyta, written here only. Global: the value alone (a work list's first row, a
// new search). Controls: also the list window's "Ný &landeign" and the main window's
// "Breyta landeign" enabled by it. Offer: those, and "Ný &landeign" shown to holders
// of NYLODTAKKI (a register search filled or refreshed).
enum class MaBreytaShown { Global, Controls, Offer };
void setjaMaBreyta(int16_t value, MaBreytaShown shown);
