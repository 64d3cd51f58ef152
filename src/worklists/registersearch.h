#pragma once
// A new register search (645 by location key, 646 by number) into a land-parcel grid,
// as the search windows and the street-name lists start one. The grid is emptied
// first, so that a search that fails or finds nothing never shows the rows of the
// one before it as its result; "Fann ekki færslu" goes on the status line when
// nothing else was said.
#include <QString>
#include <cstdint>

namespace korvall {
class SpreadGrid;
}

// Into the land-parcel list frmVLand in its register-search mode; shows the list.
void leitaILandeignalista(const QString &text, int16_t code);

// Into another land-parcel grid (the parcel picker's).
void leitaILandgrid(korvall::SpreadGrid *grid, const QString &text, int16_t code);
