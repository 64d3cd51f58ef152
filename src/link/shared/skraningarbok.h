#pragma once
// The registration workbook as the table writes it: which value of which grid goes to
// which cell of which sheet, with the rules of the floors sheet, and where the
// template's path is kept. Judged apart from the window: each function reads its grid
// (the floors' also empties the zero cells of its total row, as the sheet gets them).
#include "bokardalkar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace korvall {
class SpreadGrid;
class WorkbookWriter;
class XlsxReader;
} // namespace korvall

namespace korvall::buildingtable {

// The sheets the template must hold (kBlad*, bokardalkar.h), by the names the import
// reads back too.
QStringList bladSkraningarbokar();

// Grid row r lands on sheet row r + kFyrstaRod - 1.
constexpr int kFyrstaRod = 8;

// One cell of the workbook as the export sets it: a text, a number (snid: a number
// format of its own, empty keeps the template's), a date, or empty (whatever the
// template held there is gone).
struct Bokarholf
{
    enum class Tegund { Tomt, Texti, Tala, Dags };
    QString blad;
    int rod = 0;
    int dalkur = 0;
    Tegund tegund = Tegund::Tomt;
    QString texti;
    double tala = 0;
    QString snid;
    QDate dags;

    bool operator==(const Bokarholf &o) const = default;
};

// The cover: the part's name, the shown land number, the part number, the register's
// name, the keeper's identity number (left as the template has it when empty) and the
// table's date (its text when it is no date).
struct Forsida
{
    QString heiti, birtLandnr, mhlnr, kennitala;
    QDate dags;
    QString dagsTexti;
};
QList<Bokarholf> forsidufaerslur(const Forsida &f);

// "Matshluti": the sizes of the structures' row 1, columns 2 to 7.
QList<Bokarholf> matshlutafaerslur(const korvall::SpreadGrid &sprMannv);
// "Hæðir": rows 1 to 9, then on up to the first row without a name; the part's total
// row ("Matshluti") has its zero cells emptied, in the grid too; a grid of 7 rows or
// fewer clears the sheet's rows below it down to row 15. allarRadir (the register's
// table): every row of the grid, its zeros as they stand.
QList<Bokarholf> haedafaerslur(korvall::SpreadGrid &sprHaed, bool allarRadir = false);
// Each grid cell below goes in its column's kind (bokardalkar.h), whatever the
// template's formats: a key or a text as text (a key keeps its zeros), a number as a
// number, a share (kept in per cent) as its fraction under a percent format of its own.

// "Sameign_sumra": the rows up to the first without a space number, columns 2 on.
QList<Bokarholf> sameignarfaerslur(const korvall::SpreadGrid &sprSumir);
// "Athugasemdir": the comments up to the first empty one, in column A.
QList<Bokarholf> athugasemdafaerslur(const korvall::SpreadGrid &sprAth);
// "Einingar": the spaces up to the first row without a closure class, every column;
// eftirRod hears each grid row written.
QList<Bokarholf> einingafaerslur(const korvall::SpreadGrid &sprEiningar,
                                 const std::function<void(int rod)> &eftirRod = {});

// -- The template.

// Its path: a table under the stables rule takes dovazu.ini [Almennt] ExcelTemp2;
// another the user's "Almennt"/"ExcelTemp", else dovazu.ini [Almennt] ExcelTemp. Empty
// when none is kept.
QString snidmatsslod(bool hesthus);
// Keeps a chosen template for the next export under the same rule: the stables
// template only as ExcelTemp2, so a table of another rule never takes it. A store
// that does not keep it (the user's own, dovazu.ini) is told, each with its file and why.
void geymaSnidmat(const QString &slod, bool hesthus);
// Keeps the template chosen at slod as lykill of dovazu.ini's [Almennt]. When the file
// will not take it (a path through a folder named in a letter outside the file's code
// page, or longer than the file's reader reads back), the user is told which setting was not kept and why; the template chosen is
// still the one written from this time.
void geymaSnidmatIDovazu(const QString &lykill, const QString &slod);
// The register keeper's identity number for the cover: dovazu.ini [Almennt]
// Kennitala; empty when none is set.
QString kennitalaSkrasetjara();

// The workbook kind a template path gives: an old binary .xls, which cannot be
// copied, or one with macros (.xlsm), whose copy keeps them.
bool gamaltSnid(const QString &slod);
bool medFjolvum(const QString &slod);
// The save dialog's proposed name: the first four letters of the part's name and the
// extension.
QString tillagaAdNafni(const QString &heiti, const QString &endir);

// What the export writes where the template lacks it, so that what it writes the
// import reads back: a data sheet's headings (the layout's names, in row 6 over the
// columns its grid takes) when none of its first kFyrirsagnaleit rows holds one; a
// cover's label beside a value the export writes (column D) when the cover holds it
// nowhere; and the computation state "Reikningi lokið" in B12 when the cover keeps none
// of its own (no state, no label of it, no text of its computing). A sheet that holds
// headings gets the heading of every column its grid takes that it lacks, in its row
// of headings where the cell is empty (the comments' "Númer"). villa, when given, gets
// the cell that keeps a sheet without headings from being headed (another text where a
// heading goes: the import would find none), as the refusal names it.
QList<Bokarholf> vantarISnidmat(const korvall::XlsxReader &snid, QString *villa = nullptr);
// Reads the template snid, checks that it holds every sheet of the table, copies it
// into bok (macros kept for an .xlsm) and writes what it lacks (vantarISnidmat). Empty
// when done, else the message to show.
QString afritaSnidmat(const QString &snid, korvall::WorkbookWriter &bok);
// Writes the cells into the workbook, each into its sheet.
void skrifaHolf(korvall::WorkbookWriter &bok, const QList<Bokarholf> &holf);

// The workbook bok, into which the export wrote the cells holf, read back as the import
// reads it: empty when every record the export wrote is read back as written and
// nothing else is read as a record, else why not, naming the cell: a refusal the import
// would make, a record it would read otherwise, pass over or read beside them, a cover
// value it would read from another cell. What a spreadsheet program computes (the
// formulas the client does not, the units of version 4 on "Samantekt") is its own.
QString lesinAftur(korvall::WorkbookWriter &bok, const QList<Bokarholf> &holf);

} // namespace korvall::buildingtable
