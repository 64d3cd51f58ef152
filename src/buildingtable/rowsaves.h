#pragma once
// Storing the rows of the building registration table, without the window: the
// records the grids' rows become and the requests that store them. A grid row goes
// to the server as soon as the user leaves it; the window's row handlers check it
// (rowchecks.h), build its record here and hand it to one of the savers, whose result
// tells whether the server stored the row. A refused row keeps its red cell, so it
// never looks saved.
//
// Every record cleans its cells as it is built: a ";" or a tab typed into a cell
// would shift every later field of the request, the acting user's number included.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall::buildingtable {

constexpr int32_t VISTA_BYGGINGARLYSINGU = 418;
constexpr int32_t VISTA_RYMISLYSINGU = 419;
constexpr int32_t VISTA_HAED = 613;
constexpr int32_t VISTA_RYMISSTAERD = 614;
constexpr int32_t VISTA_SAMEIGN_SUMRA = 615;
constexpr int32_t UPDMATEIN = 616;
constexpr int32_t VISTA_ATHUGASEMD_MHL = 617;
constexpr int32_t VISTA_STAERD = 713;

// skraTengi's result for a row stored with a warning (shown red).
constexpr int kVistadMedAdvorun = 99;

// -- Records ----------------------------------------------------------------------

// A cell's text made safe for a record: tabs, line breaks and NULs become blanks and
// the ";" are replaced (FjarlaegjaSemikommur).
QString cleanCell(const QString &cell);

// The cells in order, each cleaned and followed by ";", padded with " ;" up to
// fieldCount fields. The floors (4), space sizes (18) and space descriptions (18)
// rows are sent so.
QString rowRecord(const QStringList &cells, int fieldCount);

// The space-size row (18 cells from "Lokun"): the blanks of "Eign" (column 5) are
// removed in cells itself, as the cell is to show it, then the row record.
QString einingaFaersla(QStringList &cells);

// The structures row (17 cells) and the text of datSkranDags: the 17 fields, then
// the date.
QString mannvirkjaFaersla(const QStringList &cells, const QString &skranDags);

// The shared-ownership row (its 9 cells from the hidden "Mhlnr"): the part number in
// place of column 1, columns 2 to 9 and one blank field.
QString tengiFaersla(const QStringList &cells, const QString &mhlnr);

// The ownership-parts row (16 cells): columns 1 to 15, the part's name number
// (labHeinum), then column 16 ("radnum").
QString eignaFaersla(const QStringList &cells, const QString &heinum);

// The line number a comment row is stored under: its own (column 2) when it has one;
// a line added in the grid gets one more than the highest line number the grid
// holds (numerar: column 2 of every row), so it never takes a stored comment's number.
// Once it is stored the window writes the number into column 2, for the later saves
// and the delete.
QString athLinunumer(const QString &numer, const QStringList &numerar);

// The comment record: the line number and the text, each followed by ";".
QString athFaersla(const QString &linunumer, const QString &texti);

// The building description of the tab "&Lýsing" as its controls show it. A list gives
// the first character of its text (" " the blank item, "" no selection); the other
// fields are sent as shown.
struct Byggingarlysing
{
    QString afst, undir, botn, milli, thak, efnu, efnb, upph_v, upph_k, frav; // the ten lists
    QString fjhaed, fjkjal, fjser, fjib;                                       // counts
    QString mBstig, mBdags;                                                    // valuation stage and its date
    QString byggar, lyftur;                                                    // building year, lifts
    QString bstig, bdags;                                                      // building stage and its date
};

// The 22 fields of 418, the constant "xxxx" and "x" as fields 19 and 20.
QString lysingarFaersla(const Byggingarlysing &lysing);

// -- Savers -------------------------------------------------------------------------
// Each takes a record as built above, the land number (tag of labLandnr) and the part
// number (caption of labMhlnr), sends one request after the record and the acting
// user's number, and writes "Færsla uppfærð" when the server stored the row.

// The comment (617). 0 stored; -1 not (message 105 shown).
int skraAth(const QString &faersla, const QString &landnr, const QString &mhlnr);

// 614, 616, 713 or 418 as kodi says; the request's result, 0 stored. 616 refused with
// 1 (a sub-property's name) shows the box about it; other refusals message 105.
int skraEiningar(int32_t kodi, const QString &faersla, const QString &landnr, const QString &mhlnr);

// The floor (613). 0 stored; -1 not, without a message (the caller writes its own).
int skraHaed(const QString &faersla, const QString &landnr, const QString &mhlnr);

// The space description (419): the floor and unit of the space key (field 1) are sent
// in front of the record. 0 stored; -1 not, silently; a key without floor or unit
// writes "Vantar rými ekki rétt" and sends nothing.
int skraRlys(const QString &faersla, const QString &landnr, const QString &mhlnr);

// The shared-ownership share (615). 0 stored, kVistadMedAdvorun stored with a warning,
// -1 not stored (silently; the caller shows message 105).
int skraTengi(const QString &faersla, const QString &landnr, const QString &mhlnr);

// The value of a numeric text; 0 when the text is not a number.
double talaP(const QString &texti);

} // namespace korvall::buildingtable
