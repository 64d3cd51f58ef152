#pragma once
// A land-parcel grid (the list window's sprLand and the parcel picker's): its columns
// with their headings, kinds and status icons, the columns a fill shows, and what the
// filters judge of its rows.
#include "landfilter.h"
#include "landlistshow.h"

namespace korvall {

class SpreadGrid;

// Sets up a land-parcel grid: 18 locked columns with the list's headings and kinds,
// no row heads, the status icons. picker: column 4 reads "Landeign" and columns 17
// and 18 have no heading text.
void setUpLandGrid(SpreadGrid *grid, bool picker = false);

// Shows columns 1-17 as a fill gives them.
void showLandColumns(SpreadGrid *grid, const LandColumnsHidden &hidden);

// What the filters judge of the grid's row (columns 1, 3, 11, 16 and its text colour).
LandFilterRow landFilterRow(const SpreadGrid &grid, int row);
bool hidesRow(const SpreadGrid &grid, int row, const LandFilter &filter);

} // namespace korvall
