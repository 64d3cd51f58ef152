#pragma once
// Which editing window a valuation part opens, by its kind letter and division
// method, and the save code the window is handed (the request that updates an
// existing part). The windows belong to other subsystems and are opened through
// their doors; one not yet built says so.
#include <QString>

class QWidget;

namespace korvall::valuation {
struct NyMatseining;
}

namespace korvall::worklists {

enum class MhlGluggi {
    Ekkert,          // a kind no window edits
    Mannvirki,       // "M" with method "0": the building part
    Skraningartafla, // "M" with any other method: the building registration table
    Flotur,          // "P"
    Hlunnindi,       // "O"
    Landrettindi,    // "R"
};

struct MhlOpnun
{
    MhlGluggi gluggi = MhlGluggi::Ekkert;
    // The save code handed to the window; 0 for the registration table, which
    // takes none.
    int vistKodi = 0;
};

// The window and save code for a part of kind teg with division method adferd;
// vistKodi 0 takes the kind's own save code.
MhlOpnun veljaMhlGlugga(const QString &teg, int vistKodi, const QString &adferd);

// Opens the editing window of the part: landnr the part's land number, mhlnr its
// number. The registration table is made view-only while another user's working data
// is viewed (the other windows lock themselves).
void OpnaEftirTegund(const QString &teg, const QString &landnr, const QString &mhlnr, int vistKodi,
                     const QString &adferd);

// What the valuation-unit window gets for a new unit of the parcel's farm record:
// usage code and text, part number and name number from the hub's row, the name of
// that name number, the parcel's displayed and key land numbers, the municipality
// named by the land number and the acting user.
korvall::valuation::NyMatseining nyMatseining(const QString &notkun, const QString &notkunartexti,
                                              const QString &mhlnr, const QString &heinum,
                                              const QString &birtLandnr, const QString &landnr);

} // namespace korvall::worklists
