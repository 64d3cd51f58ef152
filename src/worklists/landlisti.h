#pragma once
// The loaders of the land-parcel grids (the list window's sprLand and the parcel
// picker's): the server's work lists (193, 273, 279), the register search (645,
// 646), the re-application of the list filters and the refresh after work on a
// parcel.
#include <QString>
#include <cstdint>

class QComboBox;
namespace korvall {
class SpreadGrid;
}

constexpr int16_t LISTA_VINNUGOGN = 193;
constexpr int16_t LISTA_SENDINGAR_TIMABILS = 273;
constexpr int16_t LISTA_AFHENT_GOGN = 279;
constexpr int16_t ATHUGA_VIDHENGI = 346;
constexpr int16_t LEITA_STADGREINI = 645;
constexpr int16_t LEITA_NUMERI = 646;
constexpr int16_t LISTA_SVEITARFELOG_NOTANDA = 686;
constexpr int16_t LISTA_FLOKKA = 746;
constexpr int16_t SAEKJA_ATHUGASEMD_LISTA = 751;

// The search text that continues the last location-key search (645) after the
// grid's last row.
inline const QString kMeiraTexti = QStringLiteral("&&&&&&");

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

// Re-applies the category, parcel-type, municipality and status filters to every row
// of the list window's grid (only hides; shows every row first).
void SiaLandeignalista();

// Reloads the list window in its mode and puts the cursor on the parcel's row (a
// register-search list gets the parcel's fresh row in place of its old one).
void UppfaeraLandeignalista(const QString &landnr);

// Whether the parcel has attachments (346 answers 99 in the first status field).
bool AthugaVidhengi(const QString &payload);

namespace korvall {

// Sets up a land-parcel grid: 18 locked columns with the list's headings and kinds,
// no row heads, the status icons. picker: column 4 reads "Landeign" and columns 17
// and 18 have no heading text.
void setUpLandGrid(SpreadGrid *grid, bool picker = false);

} // namespace korvall
