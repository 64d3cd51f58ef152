#pragma once
// The columns of the grids of the search and work lists, by name.

// Every land-parcel grid: the list window's sprLand and the parcel picker's.
namespace LandCol {
enum Column : int {
    MuniKey = 1,  // "Svfnb": municipality-settlement ("1000-01"); a search row adds its lot
    MuniName,     // "Sveitarfélag"
    Status,       // " ": status icon (work lists) or status code (register searches)
    ShownLandnr,  // "Lnr.": the land number as shown ("L123456")
    Name,         // "Heiti": name and number
    Group,        // "Hópur"
    G,            // "G"
    Area,         // "Flatarmál"
    Unit,         // "Ein"
    Ratio,        // "Nýtingarhlutf": utilisation ratio
    UsageCode,    // "Notk"
    Usage,        // "Notkun"
    Lot,          // "Lóðarnr."
    Dud,          // "Dud"
    Date,         // "Metið", "Afhent" in the work lists
    Category,     // "Fl."
    Comments,     // "Ath": ticked when the parcel has comments
    Landnr,       // "landnr": the land number, the row's key
    Count = Landnr
};
}

// The street-name grid sprHeiti of both street-name lists.
namespace HeitiCol {
enum Column : int {
    Heiti = 1,    // the name, with its house number when it has one
    Sveitarfelag, // municipality
    Landnr,       // "Landeignanr."
    Heinum,       // the name number
    Numer,        // hidden: what a choice sends to the number search
    Count = Numer
};
}
