#pragma once
// The query's reply (447) read into heads and rows, the text of its failure, and the
// numbers of a result in the Icelandic form the register writes them in. No widget
// here: the query window and its outputs build on it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace korvall {
class ReplyRows;
}

namespace korvall::reports {

constexpr int KEYRA_FYRIRSPURN = 447;   // run a stored query
constexpr int FYRIRSPURN_BREYTUR = 449; // the query's parameter descriptions
constexpr int kFyrirspurnLinulengd = 512;
constexpr int kBreytuLinulengd = 256;

// A column head of the result list: caption, right alignment and tag ("INT" while a
// head click keeps it right-aligned).
struct Dalkhaus
{
    QString texti;
    bool haegri = false;
    QString tag;
};

// One row: column 1 its own text, then its sub-items; the reply may give fewer. A row
// read by Nidurstada::lesa has its cells in the reply (row lina there, cell k its field
// k + 2, trimmed, for k below fjoldi) and no reitir.
struct Nidurstodurod
{
    QStringList reitir;
    int lina = 0;
    int fjoldi = 0;
};

// The rows and heads a reply builds. A run starts from the heads the list has and no
// rows; each head line replaces the heads (and their alignment and tags) and keeps
// the rows read before it.
struct Nidurstada
{
    QList<Dalkhaus> hausar;
    std::vector<Nidurstodurod> rodir;
    bool nyirHausar = false; // a head line came
    int n = 0;               // columns of the latest head line of this reply, 0 before any

    // The reply the rows read by lesa stand in.
    std::shared_ptr<const korvall::ReplyRows> svar;

    // One line of the reply: "D;n;head 1;…;head n" or "x;column 1;…;column n".
    void lesaLinu(const QString &lina);
    // Every line of a reply read at once, as lesaLinu reads each: the rows keep their
    // place in the reply instead of their cells, and the result keeps the reply (a
    // result reads one reply).
    void lesa(std::shared_ptr<const korvall::ReplyRows> reply);
};

// Cell k (from 0) of a row read by Nidurstada::lesa, as lesaLinu would have read it:
// a string over the reply's text, valid while the reply lives.
QString rodarreitur(const korvall::ReplyRows &svar, const Nidurstodurod &rod, int k);

// The key a row gets: the number of rows before it, then "K".
QString rodarlykill(int rod);

// The message of a failed query: the SQL code field as received (all 8 characters),
// with the reason of codes 100 and 674.
QString fyrirspurnarvilla(const QByteArray &sqlKodi);

// A number written the Icelandic way ("1.234,5": decimal comma, thousands points in
// whole groups, an optional sign); nothing for any other text, dates included.
std::optional<double> islenskTala(const QString &texti);
bool erIslenskTala(const QString &texti);

// A number as text the Icelandic way without grouping, as exact as the sum of a few
// decimals needs ("17,25", "1801").
QString islenskurTexti(double gildi);

// The sum of two texts read as Icelandic numbers (any other text counts 0).
QString islenskSumma(const QString &a, const QString &b);

// A total in thousands form: "#,##0.00#" (two or three decimals) or "#,##0". A text
// that is not a number stays as it is.
QString thusundaform(const QString &texti, bool aukastafir);

} // namespace korvall::reports
