#pragma once
// The filters of the land-parcel list as values: which rows a filter hides and how
// the list's headings and labels name it. The dialogs and the list window's status
// boxes hold the user's choice; these routines only judge rows.
#include <QList>
#include <QString>
#include <optional>

namespace korvall {

class SpreadGrid;

// One box of the category dialog: its category code ("ANN" for rows without one;
// empty for no category) and whether it is ticked.
struct CategoryBox
{
    QString tag;
    bool ticked = true;
};

// The four parcel-type boxes.
struct ParcelTypes
{
    bool ibudir = true;  // residential, usage 10-19
    bool idnadur = true; // commercial, 20-59
    bool sumar = true;   // summer houses, 60-69
    bool jardir = true;  // farms, every other number
    bool allTicked() const { return ibudir && idnadur && sumar && jardir; }
};

// A municipality range by the first four characters of the bounds; an empty bound
// does not narrow.
struct MunicipalityRange
{
    QString from;
    QString to;
};

struct LandFilter
{
    QList<CategoryBox> categories;
    ParcelTypes types;
    std::optional<MunicipalityRange> range;  // re-application only
    std::optional<QList<bool>> status;       // the four status boxes, while they are shown
};

// The parcel type of a usage code: 1 residential, 2 commercial, 3 summer houses,
// 4 farms; 0 when the code is not a number (never filtered). Fractions round half
// to even.
int parcelTypeOf(const QString &usage);

// Whether the filter hides the row of the land-parcel grid (columns 1, 3, 11, 16 and
// the row's text colour).
bool hidesRow(const SpreadGrid &grid, int row, const LandFilter &filter);

// Headings and labels that tell which filters are on.
QString categoryHeading(const QList<CategoryBox> &boxes);   // "Fl." / "Fl*"
QString categoryLabel(const QList<CategoryBox> &boxes);     // "Valdir flokkar : ..."
QString usageHeading(const ParcelTypes &types);             // "Notkun" / "Notkun*"
QString typesLabel(const ParcelTypes &types);               // "Valdar landeignir : ..."

// Status icons of the list (column 3 of the work lists).
QString statusIconKey(int status);

} // namespace korvall
