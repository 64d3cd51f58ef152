#pragma once
// Storing the rows of the building registration table, without the window: the
// records the grids' rows become and the requests that store them. A grid row goes
// to the server as soon as the user leaves it; the window's row handlers check it
// (rowchecks.h), build its record here and hand it to one of the savers, whose result
// tells whether the server stored the row. A refused row keeps its red cell, so it
// never looks saved.
//
// Every record is built field by field (korvall::Payload): a free text (a name, a
// usage, a comment) is cleaned, so a ";" or a tab in it cannot shift the later fields;
// a key (a number, a code, a space or part number, a size) holding a separator or a
// line end refuses the whole row, which is then not sent and the user is told the
// column. Text put into a grid by code or the workbook import reaches a record without
// passing a cell's own checks.
#include "payload.h"
#include "tofludalkar.h"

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
// hausar: the heads of the grid's columns from column 1, as the grid shows them; a
// refused cell is named by its column's head (by its position when none is given).

// The floors row (4 cells), padded with blank fields when it has fewer.
korvall::Payload haedFaersla(const QStringList &cells, const QStringList &hausar = {});

// The space-size row (18 cells from "Lokun"): the blanks of "Eign" (column 5) are
// removed in cells itself, as the cell is to show it, then the row record.
korvall::Payload einingaFaersla(QStringList &cells, const QStringList &hausar = {});

// The structures row (17 cells) and the text of datSkranDags: the 17 fields, then
// the date.
korvall::Payload mannvirkjaFaersla(const QStringList &cells, const QString &skranDags,
                                   const QStringList &hausar = {});

// The shared-ownership row (its cells from the hidden "Mhlnr"): the part number in
// place of column 1, columns 2 to 8 and two blank fields (the hidden mark's place
// and one more).
korvall::Payload tengiFaersla(const QStringList &cells, const QString &mhlnr, const QStringList &hausar = {});

// The ownership-parts row (16 cells): columns 1 to 15, the part's name number
// (labHeinum), then column 16 ("radnum").
korvall::Payload eignaFaersla(const QStringList &cells, const QString &heinum, const QStringList &hausar = {});

// The space-description row (18 cells from "Rými").
korvall::Payload rlysFaersla(const QStringList &cells, const QStringList &hausar = {});

// The line number a comment row is stored under: its own (column 2) when it has one;
// a line added in the grid gets one more than the highest line number the grid
// holds (numerar: column 2 of every row), so it never takes a stored comment's number.
// Once it is stored the window writes the number into column 2, for the later saves
// and the delete.
QString athLinunumer(const QString &numer, const QStringList &numerar);

// A cell that row of grid g cannot be stored with, found as the row's save finds it:
// the row's record built as the save builds it (a key holding a separator or a control
// character once composed, a character the code page cannot carry, a number out of its
// field's form, a comment's line number among them; the cells' own formats hold the
// same forms, so a number is refused by its cell first). The workbook import refuses a
// workbook holding one before anything is read in.
struct Onothaefur
{
    int dalkur = 0; // the cell's column (from 1); 0 when every cell will do
    // The character the code page cannot carry; empty for a separator or a control
    // character in a key.
    QString stafur;
};
Onothaefur onothaefurReitur(Grid g, const QStringList &cells);

// The comment record: the line number and the text.
korvall::Payload athFaersla(const QString &linunumer, const QString &texti);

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
korvall::Payload lysingarFaersla(const Byggingarlysing &lysing);

// -- Savers -------------------------------------------------------------------------
// Each takes a record as built above, the land number (tag of labLandnr) and the part
// number (caption of labMhlnr), sends one request after the record and the acting
// user's number, and writes "Færsla uppfærð" when the server stored the row. A refused
// record sends nothing (the user has been told which field) and counts as not stored.

// The comment (617). 0 stored; -1 not (message 105 shown unless the record was refused).
int skraAth(const korvall::Payload &faersla, const QString &landnr, const QString &mhlnr);

// 614, 616, 713 or 418 as kodi says; the request's result, 0 stored. 616 refused with
// 1 (a sub-property's name) shows the box about it; other refusals message 105.
int skraEiningar(int32_t kodi, const korvall::Payload &faersla, const QString &landnr, const QString &mhlnr);

// The floor (613). 0 stored; -1 not, without a message (the caller writes its own).
int skraHaed(const korvall::Payload &faersla, const QString &landnr, const QString &mhlnr);

// The space description (419): the floor and unit of the space key (field 1) are sent
// in front of the record. 0 stored; -1 not, silently; a key without floor or unit
// writes "Vantar rými ekki rétt" and sends nothing.
int skraRlys(const korvall::Payload &faersla, const QString &landnr, const QString &mhlnr);

// The shared-ownership share (615). 0 stored, kVistadMedAdvorun stored with a warning,
// -1 not stored (silently; the caller shows message 105).
int skraTengi(const korvall::Payload &faersla, const QString &landnr, const QString &mhlnr);

// The value of a numeric text; 0 when the text is not a number.
double talaP(const QString &texti);

} // namespace korvall::buildingtable
