#pragma once
// The summary of a confirmed merge, printed in the report preview and shown modally:
// the municipality and the new parcel, the merged parcels with their land numbers and
// sizes, the new parcel's size in square metres and its owners.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvall::land {

// What the summary prints, as the parcel form and the merger window hold it.
struct SamrunaYfirlit
{
    QString svfnb;           // txtSvfnb as shown
    QString sveitarfelag;    // labSveitarfelag
    QString birtLandnr;      // the displayed land number
    QString heiti;           // txtHeita
    double flatarmal = 0;    // txtFFlmal's value
    bool ha = false;         // optHa is set: the area is in hectares
    QString gStaerdLodar;    // the merger window's size of the result (a building official's)
    QList<QStringList> samruni;  // the merge list: columns 2 to 8 of sprSamruni
    QList<QStringList> eigendur; // the owners grid: columns 1 to 3 of sprEigendur
};

// The new parcel's size in square metres: the area (hectares times 10000); for a
// building official the merger window's size, in the form's unit.
double staerdNyjuLandeignar(const SamrunaYfirlit &y);

// Lays the summary out in the report preview, heads every page and shows the preview
// modally over owner.
void PrentaSamrunaYfirlit(const SamrunaYfirlit &y, QWidget *owner);

} // namespace korvall::land
