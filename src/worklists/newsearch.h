#pragma once
// What every new search does first, from the search window or from another
// subsystem's list (through the worklists door NyLeit).

// The lists a new search fills start anew: the row counts of the land-parcel list and
// of the street-name list go to 0, on the lists that are loaded.
void nyjarLeitarTeljarar();
