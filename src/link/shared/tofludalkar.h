#pragma once
// The columns of the building table's grids, by name.

namespace korvall::buildingtable {

// The grids edited row by row (sprEiningar element 0 only: the summary, element 1,
// does nothing in any handler).
enum class Grid {
    Haed,      // sprHaed, floors (613)
    Einingar,  // sprEiningar(0), space sizes (614)
    Ath,       // sprAth, comments (617)
    Mannv,     // sprMannv, structures (713)
    Sumir,     // sprSumir, shared ownership of some (615)
};


// sprEiningar (both elements): the spaces and their sizes.
namespace EinCol {
enum : int {
    Lokun = 1, // closure class
    Rymi,      // space number
    Notkun,
    Fl,        // main area class
    Eign,      // ownership part
    Botnflotur, // the first size; sizes go on to the last column
    Count = 18,
};
}

// sprEignir: the ownership parts.
namespace EignCol {
enum : int {
    Matsnumer = 1,
    Mhl,
    Eign,
    Heinum,
    Heiti,
    Notk,
    Texti,
    Epilog,
    Fastanumer,
    Sfl,        // tax class
    Gfl,        // fee class
    Flatarmal,
    Eining,
    Rummal,
    Hlutfall,
    Radnum,
    Count = Radnum,
};
}

// sprSumir: shared ownership of some.
namespace SumCol {
enum : int {
    Mhlnr = 1,
    Rymisnr,
    Notkun,
    Sameign,
    SameignNotkun,
    Regla,
    Hlutur,
    Hestar,
    Merki, // hidden: 0 shows the row red
    Count = Merki,
};
}

// sprHaed: the floors.
namespace HaedCol {
enum : int { Haed = 1, Heiti, Flotur, Rummal, Count = Rummal };
}

// sprAth: the comments.
namespace AthCol {
enum : int { Texti = 1, Numer, Count = Numer };
}

// sprRlys: the space descriptions.
namespace RlysCol {
enum : int { Rymi = 1, Ibflm, Texti, Mstig, MstigDags, Bstig, BstigDags, Ubstig = 18, Count = Ubstig };
}

// sprMannv: the structures, two rows (row 1 the part).
namespace MannvCol {
enum : int { Texti = 1, Skipti = 17, Count = Skipti };
}

// sprYfirlit: the settlement overview.
namespace YfirlitCol {
enum : int { Yfirlit = 1, Alls = 6, Count = Alls };
}

} // namespace korvall::buildingtable
