#pragma once
// The floor sums of a building part's usage units and the check of their totals
// against the part's gross figures, on plain values read from the grids; and the
// floor sums kept with the usage-unit grid between its changes.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace korvall {
class SpreadGridModel;
}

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

struct Einingartolur; // notaeiningar.h

// The floor sums of the usage-unit grid kept with it: each row's figures are read once
// and kept, and read again only after the grid reports the row changed (typed, written,
// rows put in or taken out, the grid reloaded). The sums are added up from the kept
// figures in row order, as reiknaHaedir adds them, so that they agree with a full count
// to the last digit; when only figures changed (no key), only the floors of the changed
// rows are added up again. A saved line costs the reading of that line and the adding
// of its floor, not of every line.
class Haedasafn : public QObject
{
    Q_OBJECT
public:
    // The columns of the key (floor and unit), the area, the volume and the outer walls.
    struct Dalkar
    {
        int rymi, flatarmal, rummal, utveggir;
    };
    // The sums kept on the grid's model (made on the first call, a child of the model).
    static Haedasafn &festa(SpreadGridModel &model, Dalkar dalkar);
    // The sums kept on the model, or null when none were made.
    static Haedasafn *af(const SpreadGridModel &model);

    // The figures of rows 1 to n as they were just written into the grid (linur[i] for
    // row i + 1), taken without reading the grid again; the rows after them, and a row
    // with a figure left open (NaN), are read from the grid when the sums need them.
    void setja(const Einingartolur *linur, int n);
    // The floors of the grid's rows as they stand, as reiknaHaedir gives them.
    QList<Haed> haedir();

private:
    struct Tolur
    {
        quint64 haed = 0; // the floor code's characters and length
        double flatarmal = 0, rummal = 0, utveggir = 0;
        bool tomur = false; // the key is empty: the floors end here
        bool audur = false; // the key is blanks only
        bool lesin = false; // the figures are the grid's as it stands
    };

    Haedasafn(SpreadGridModel &model, Dalkar dalkar);
    static Tolur tolur(const Einingarlina &lina);
    // Reads row i + 1 from the grid.
    void lesa(int i);
    void ollOlesin();
    void olesnar(int fra, int til);
    // The kept floors brought up to date from the rows changed since; false (a full
    // count needed) when a changed row's key changed.
    bool uppfaera();

    const SpreadGridModel &m_model;
    Dalkar m_dalkar;
    std::vector<Tolur> m_linur; // row i + 1 at [i]
    // The floors as last counted: each one's first row (from 0), and the rows the count
    // went over (those before the first empty key).
    QList<Haed> m_haedir;
    std::vector<int> m_byrjun;
    int m_taldar = 0;
    bool m_allt = true;           // the floors are to be counted in full
    std::vector<int> m_breyttar;  // rows changed since the count, when not m_allt
};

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

// A sum as the floors grid stores it (QString::number(tala, 'g', 15)); the figures
// written before are remembered, not formatted again.
QString summugildi(double tala);

// A total as the messages write it: decimal comma, no trailing zeros.
QString summutexti(double tala);

} // namespace korvall::usageunits
