#pragma once
// The printed summary of a subdivision, "Yfirlit yfir stofnaðar landeignir": the new
// parcels of the subdivision window with their names, land numbers and areas, the total
// area and the owners of the origin parcel, in the report preview (shown modally).
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvall::groups {

// What the summary reads of the subdivision window when it runs.
struct YfirlitLodaGogn
{
    QString lbSveitarfelag;       // the municipality code, "nnnn-nn"
    QString lblSveitarfelagHeiti; // the municipality name
    QString BirtUpprunaland, HeitiLodar, Husnumer, Upprunaland;
    QString Radnumer;             // the batch serial number, empty until one was fetched
    QList<QStringList> rows;      // sprLodir rows 1 to its row count: columns 1 to 14 (index 0 is column 1)
    int byrjairod = 0;            // the first new row; its name records are in gHeitiSafn()
    QWidget *upprunagluggi = nullptr; // the parcel form whose owners grid sprEigendur is listed
};

// Lays out the summary in the report preview and shows it modally over parent.
void PrentaYfirlitLoda(const YfirlitLodaGogn &gogn, QWidget *parent);

} // namespace korvall::groups
