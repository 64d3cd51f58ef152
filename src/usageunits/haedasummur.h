#pragma once
// The floor sums of a building part's usage units and the check of their totals
// against the part's gross figures, on plain values read from the grids.
#include <QList>
#include <QString>
#include <QStringList>

namespace korvall::usageunits {

// One usage-unit row as the sums read it: the key (floor, then unit) and the area,
// volume and outer-wall area cells as stored.
struct Einingarlina
{
    QString rymi;
    QString flatarmal;
    QString rummal;
    QString utveggir;
};

struct Haed
{
    QString haed;   // floor code: the first two characters of the key
    double flatarmal = 0;
    double rummal = 0;
    double utveggir = 0;
};

// A cell read as a number: the first "." made ",", then read with a decimal comma;
// empty is 0, a value that is no number adds nothing.
double einingartala(const QString &gildi);

// One floor per run of equal floor codes, in the order the runs come; the scan ends
// at the first row with an empty key (a first key of blanks only gives no floors).
QList<Haed> reiknaHaedir(const QList<Einingarlina> &linur);

// The gross figures the totals must not pass, as their fields show them.
struct Bruttotolur
{
    QString rummal;     // gross volume, read as it stands (empty is no number)
    QString flatarmal;  // gross area; empty reads 0
    QString utveggir;   // outer-wall area; empty reads 0
};

// The messages of the totals that pass their gross figures, volume first, then area,
// then outer walls; whole parts are compared. Rows are summed up to the first key
// that is blank.
QStringList athugaEiningasummur(const QList<Einingarlina> &linur, const Bruttotolur &brutto);

// A total as the messages write it: decimal comma, no trailing zeros.
QString summutexti(double tala);

} // namespace korvall::usageunits
