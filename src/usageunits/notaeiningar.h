#pragma once
// The usage units of a building part as the server lists them: the request codes of
// the usage-unit window and the rows its grids take from the reply lines of 342
// (usage units with their valuation data), 343 and 344 (inspection data, general and
// garage layout). No widget here; the cells' formats are the grid's.
#include "cellformat.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <cstdint>

namespace korvall {
class TextArena;
}

namespace korvall::usageunits {

constexpr int32_t LISTA_NOTKUNAREININGAR = 342;
constexpr int32_t LISTA_SKODUN = 343;
constexpr int32_t LISTA_SKODUN_B = 344;
constexpr int32_t SKRA_EININGASUMMUR = 584;
constexpr int32_t HEFJA_VELMAT = 504;
constexpr int32_t SAEKJA_VELMAT = 508;
constexpr int32_t STADA_VELMATS = 509;

// The fields of a reply line, trimmed, numbered from 1; a field beyond the end reads
// empty.
class Svidalina
{
public:
    explicit Svidalina(const QString &line);
    QString operator[](int n) const { return svid(n).toString(); }
    QStringView svid(int n) const;

private:
    // Views into the kept line: a long list is split without a string per field.
    QString m_lina;
    QVarLengthArray<QStringView, 64> m_svid;
};

// The stored value of a number cell for a text as typed, when the text is a plain
// decimal number (digits with at most one "." or ",") with no more places than the
// cell keeps: written as the grid writes it ("012.50" as "12.5"). Empty when the text
// is not so or not in [lagmark, hamark]; the grid's own reading decides those.
QString einfaldTala(QStringView texti, int aukastafir, double lagmark, double hamark);
// The same written to ut (room for texti.size() + 1 characters); its length, or -1.
// With tala, also the number written, as lesaEinfaldaTolu reads it back.
qsizetype einfaldTala(QStringView texti, int aukastafir, double lagmark, double hamark, char16_t *ut,
                      double *tala = nullptr);
// A plain decimal number ("-12.5": digits with at most one "." between them), or
// false; read without the general number reader, which long lists feel.
bool lesaEinfaldaTolu(QStringView texti, double *tala);

// One cell of a usage-unit row: a value the cell stores as it stands, or (komma) a
// reply number whose first "." the grid takes as a decimal comma, read as typed.
struct Reitur
{
    QString gildi;
    bool komma = false;
    // The cell's field as a view into the line (the first form below only).
    QStringView tala;
};

// The 18 cells of a usage-unit row (column c at [c - 1]) from a 342 line: the key is
// floor and unit run together; the measure columns are marked komma. The first form,
// for long lists, gives the key in gildi and every other field in tala, a view valid
// while line lives unchanged; the second gives every cell in gildi.
void notaeiningarrod(const QString &line, Reitur *rod);
QList<Reitur> notaeiningarrod(const QString &line);
// The figures of a usage-unit row that the floor sums take: its key and its area,
// volume and outer-wall area as einingartala reads the cells (NaN: a cell written the
// long way, to be read from the grid).
struct Einingartolur
{
    QStringView rymi;
    double flatarmal = 0;
    double rummal = 0;
    double utveggir = 0;
};

// The 18 cell values of a usage-unit row from a 342 reply line as it came (cut as
// LesaLinu cuts it), column c at rod[c - 1], as the grid stores them when the reply's
// fields are put into cells of these formats (snid[c - 1]): the measure columns read as
// the grid reads typing, their first "." a decimal comma, the rest as they stand. The
// line is widened into geymsla and the cells are strings over it (the numbers written
// and the key are kept there too), valid while it lives; the cells of rod that stay
// empty are left as they are. The row's figures for the floor sums go to tolur.
// A measure the same as the row before's (factors often are) takes that row's cell as
// it was written: minni keeps them from row to row of one reply, over the same arena.
struct Maelingaminni
{
    static constexpr int kDalkar = 18;
    QStringView texti[kDalkar];
    QString gildi[kDalkar];
    double tala[kDalkar] = {};
};
void notaeiningarrod(QByteArrayView lina, const CellFormat *snid, TextArena &geymsla, QString *rod,
                     Einingartolur &tolur, Maelingaminni &minni);
// The 25 cell values of a valuation-data row from a 342 line; dates reordered.
QStringList matsgagnarod(const QString &line);
// The 17 cell texts of an inspection row from a 343 line (bilskur false) or a 344 line
// (true); a unit without inspection data fills columns 1 to 5 only.
QStringList skodunarrod(const QString &line, bool bilskur);

// A reply date, day first ("25.03.2007", any separators), as the value of a date
// cell: month, day, year run together ("03252007"); empty stays empty.
QString dagsetningarreitur(const QString &dags);

} // namespace korvall::usageunits
