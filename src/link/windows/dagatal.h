#pragma once
// The date fields' drop-down calendar as the windows give it: Icelandic day and month
// names.
#include <QStringList>

namespace korvall {

class DateEdit;

// Days 1 to 7 from Sunday: "Sun", "Mán", "Þri", "Mið", "Fim", "Fös", "Lau".
QStringList islenskirDagar();
// Months 1 to 12: "Janúar" to "Desember".
QStringList islenskirManudir();

// Gives the field its drop-down calendar with the Icelandic names.
void setjaIslenskDagatal(DateEdit *field);

} // namespace korvall
