#pragma once
// What each cell of the registration workbook means: one list of the cover's cells and
// the data sheets' columns, each with its kind. The import reads a cell by its column's
// kind and refuses one that is not of it; both exports write a cell in its kind,
// whatever the template's formats. A column gets its kind by being listed here (and in
// docs/workbook-columns.md, which a test holds to this list).
#include <QList>
#include <QString>
#include <QStringList>

namespace korvall::buildingtable {

// The sheets of the workbook, as the exports write them and the import reads them.
inline const QString kBladForsida = QStringLiteral("Forsíða");
inline const QString kBladMatshluti = QStringLiteral("Matshluti");
inline const QString kBladHaedir = QStringLiteral("Hæðir");
inline const QString kBladSameign = QStringLiteral("Sameign_sumra");
inline const QString kBladAthugasemdir = QStringLiteral("Athugasemdir");
inline const QString kBladEiningar = QStringLiteral("Einingar");

struct Bokardalkur
{
    // Tala: a number (aukastafir: the decimals the grid keeps). Hlutur: a share in per
    // cent, kept in the workbook as a fraction under a percent format. Lykill: a key
    // text of at most breidd characters; a whole number stands for its digits padded
    // with zeros to nullur. Dags: a date. Texti: free text.
    enum class Tegund { Tala, Hlutur, Lykill, Dags, Texti };

    QString blad;
    int rod = 0; // the one row of a cover cell; 0 for a data sheet's column (every data row)
    int dalkur = 0;
    QString heiti;
    Tegund tegund = Tegund::Texti;
    int aukastafir = 0;
    int breidd = 0;
    int nullur = 0;
    // What the column holds that alone makes no row of its sheet, as the import judges
    // a row typed: einnEkkert, any value of its kind (the row's own line number, the
    // part's number, the mark); in a number or share column 0 and forgildi, the values a
    // template fills the column with (its zeros, the division factor 1).
    bool einnEkkert = false;
    double forgildi = 0;
    // The values of a list column (the units' closures), as its grid's cell lists them;
    // a template fills the column with them, so one alone makes no row either.
    QStringList listi = {};
    // The template's own heading of the column where it words it otherwise than heiti
    // ("Notkun" over the common space's usage): either finds the sheet's headings.
    QStringList snidmatsheiti = {};
};

// How far down a sheet its headings are looked for: the template writes them in row 6,
// and a user may delete or insert rows above them.
constexpr int kFyrirsagnaleit = 20;

// How a data sheet is laid out, as the import reads it: each sheet once, here, and on
// the page of columns as a table of its own. Only the columns its grid takes make,
// unmake or name a row; the columns read beyond them (the units' S to U, the
// structures' H to Q) are read for the sheet's end and for their formulas alone.
struct Bladsnid
{
    // What ends the sheet: its second blank row; or a row holding "Athugasemdir" in a
    // column read, else the 8th blank row after the last row taken (the units).
    enum class Lok { AnnadAutt, Athugasemdir };
    // What its rows are: each a record; the part's own row, then the records (the
    // floors); one row alone (the structures).
    enum class Linur { Faerslur, HlutinnFyrst, Ein };

    QString blad;
    int dalkar = 0;    // the columns its grid takes, from A
    int lesnir = 0;    // the columns each row is read across, from A
    QList<int> lyklar; // the key's columns: one typed makes the row a record
    bool samtolur = false; // a row without its key may be a total
    Lok lok = Lok::AnnadAutt;
    Linur linur = Linur::Faerslur;
    // Every column is the row's: a text in any column of it is read (the comments).
    bool allirDalkar = false;
    // The columns whose value the user types: a value computed there (a formula) is
    // refused by its cell, as no key the user gave.
    QList<int> slegnir = {};
    // The sheet's title as the templates write it (the sheet's name among them): only
    // such a text above the headings is the title.
    QStringList titlar = {};
};

// The data sheets' layouts, in the order the import reads them.
const QList<Bladsnid> &bladsnid();
// The sheet's layout (the units of version 4, "Samantekt", by that of "Einingar");
// nullptr for a sheet that is not a data sheet.
const Bladsnid *bladsnid(const QString &blad);
// The layout as its table on the page of columns says it: each row "what|value".
QStringList bladsnidISkra(const Bladsnid &s);
// The column's headings as the sheet may bear them: the layout's name, then the
// template's own where it words it otherwise.
QStringList fyrirsagnir(const Bokardalkur &d);
// The text is one of the sheet's titles, compared as a heading is.
bool erTitill(const Bladsnid &s, const QString &texti);
// The text holds one of the sheet's titles among other words, whole words in any
// letter case: a title retitled ("Athugasemdir við skráningu", "Hæðir hússins").
bool heldurTitli(const Bladsnid &s, const QString &texti);
// The text is one of the column's headings (nullptr: no column): blanks and line ends
// made one blank, letter case and a closing colon aside. The cover's labels are
// compared so too.
bool erFyrirsogn(const Bokardalkur *d, const QString &texti);

// The cover's cells and the columns of the data sheets, sheet by sheet.
const QList<Bokardalkur> &bokardalkar();

// The cell's kind: a cover cell by its row and column, a data sheet's by its column
// (the units of version 4, "Samantekt", by those of "Einingar"); nullptr when the cell
// is not listed.
const Bokardalkur *bokardalkur(const QString &blad, int rod, int dalkur);

// What a cell of the kind holds, as a refusal names it: "tölu", "dagsetningu",
// "texta", "auðkenni með mest 2 stöfum".
QString tegundarheiti(const Bokardalkur &d);
// The kind's name in the list of columns (docs/workbook-columns.md).
QString tegundISkra(Bokardalkur::Tegund t);
// What of the column alone makes no row, as the list of columns says it: "any", the
// template's values ("0", "0, 1", a list's "A, B, C, E"), or nothing for a column whose
// every value is typed.
QString einnEkkertISkra(const Bokardalkur &d);

} // namespace korvall::buildingtable
