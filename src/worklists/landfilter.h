#pragma once
// The filters of the land-parcel list as values: which rows a filter hides and how
// the list's headings and labels name it. The dialogs and the list window's status
// boxes hold the user's choice; these routines only judge rows.
// The parcel types and the municipality range are the dialogs' values, which other
// subsystems read through the doors.
#include "municipalityfilter.h"
#include "parceltypefilter.h"

#include <QList>
#include <QString>
#include <optional>

namespace korvall {

// One box of the category dialog: its category code ("ANN" for rows without one;
// empty for no category) and whether it is ticked.
struct CategoryBox
{
    QString tag;
    bool ticked = true;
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

// What the filters judge of a row of the land-parcel grid, as the row shows it: read
// from the line as the row is written, or from the grid's row (landgrid.h).
struct LandFilterRow
{
    QString muniKey;  // column 1 ("1000-01")
    QString icon;     // column 3: the status icon's key, "" without one
    QString usage;    // column 11: the usage code
    QString category; // column 16
    bool magenta = false; // the row's text in the colour of status 5
};

// Whether the filter hides the row.
bool hidesRow(const LandFilterRow &row, const LandFilter &filter);

// Headings and labels that tell which filters are on.
QString categoryHeading(const QList<CategoryBox> &boxes);   // "Fl." / "Fl*"
QString categoryLabel(const QList<CategoryBox> &boxes);     // "Valdir flokkar : ..."
QString usageHeading(const ParcelTypes &types);             // "Notkun" / "Notkun*"
QString typesLabel(const ParcelTypes &types);               // "Valdar landeignir : ..."

// Status icons of the list (column 3 of the work lists).
QString statusIconKey(int status);

} // namespace korvall
