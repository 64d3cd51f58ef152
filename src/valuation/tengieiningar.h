#pragma once
// Link units (tengieiningar) of a valuation unit: other units of the same parcel tied
// to it. The unit window FastMynd lists them, with the unit itself (the main unit),
// in its grid EinSpread; its frame "Tengieiningar" adds one through AddTengi and
// removes the selected one. The server does all the work (176, 177, 571, 574, 575);
// the grid only shows the outcome.
//
// What these routines need of the host window (FastMynd): a korvall::SpreadGrid named
// "EinSpread" and a widget named "FnrTexti" whose "text" property is the unit's
// number. The unit being edited is gValinMhl, gValinHaed, gValinEining (its part,
// floor and unit), which the host sets before it fills the grid.
//
// A grid row is one unit: column 1 its designation "pp  ff uu" (part, two blanks,
// floor, one blank, unit), column 2 its text, column 3 unused. The main unit's row
// is red, every other row magenta; the red text marks the row that may not be
// removed.
#include "payload.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;
namespace korvall {
class SpreadGrid;
}

constexpr int32_t LISTA_TENGIEININGAR = 176;
constexpr int32_t FLETTA_TENGIEININGU = 177;
constexpr int32_t SKRA_TENGIEININGU = 571;
constexpr int32_t BREYTA_TENGIEININGU = 574;
constexpr int32_t FJARLAEGJA_TENGIEININGU = 575;

// Fills the form's EinSpread with the link units of the unit number fnum (176). The
// grid is cleared first, so a window reused for another unit keeps none of the
// previous unit's rows; a refused 176 shows status message 105 and leaves the grid
// empty. Rows are added as the list needs them.
void FyllaTengieiningar(const QString &fnum, QWidget *form);

// Looks the unit up (177), registers it as a link unit of the form's unit (571) and,
// only once the server has taken it, writes it into the first empty row of the
// form's grid and marks it added (574 "+"). Refusals show status message 105 and
// change nothing in the grid. True when 571 went through.
bool BaetaVidTengieiningu(QWidget *form, const QString &landnr, const QString &mhl, const QString &haed,
                          const QString &eining);

// 571 with the record; false after status message 105 when it is refused.
bool SkraTengieiningu(const korvall::Payload &faersla);

// 574, a direct link call: marks a unit added ('+') or removed ('-'). True when the
// server made the change; a refusal shows status message 105, a link failure the
// link library's own text in an information box.
bool BreytaTengieiningu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                        QChar merki);

// 575, a direct link call, then 574 "-"; once 575 went through the form's active grid
// row is deleted (the rows below move up), and status message 111 shown unless 574
// failed (its own message then stands). A refused or failed 575 is shown as for 574
// and leaves the grid as it was. True when 575 went through.
bool EydaTengieiningu(QWidget *form, const QString &landnr, const QString &mhl, const QString &haed,
                      const QString &eining, const QString &fnum);

namespace korvall::valuation {

// The colours of the grid's rows: the main unit and its link units.
QColor adaleiningarlitur();   // red
QColor tengieiningarlitur();  // magenta (palette colour 5)

// Prepares EinSpread as the unit window's load does: heads "Mhl. - ein", "Texti" and
// "Typa", the window's background and text colours, gSkuggalitur on the heads, every
// cell locked, the cursor in row 1.
void undirbuaEinSpread(korvall::SpreadGrid *EinSpread);

// Click of the frame's "&Tengja" (cmdTengja): cursor to row 1, column 1 of the grid,
// AddTengi filled (the parcel, the part of the first listed unit) and shown modally
// over form; a unit confirmed there is added (BaetaVidTengieiningu) once the window
// has closed. Shown only while the host allows it (valuation method 0, the right
// STADFESTA_MANNVIRKI); that check is the host's.
void opnaAddTengi(QWidget *form);

// Click of the frame's "&Eyða" (Command1): the active row's unit, after the checks
// ("Veldu tengi-einingu fyrst", "Það má ekki eyða aðaleiningu") and the question, goes
// to EydaTengieiningu.
void eydaValinniTengieiningu(QWidget *form);

// A unit as the replies of 176 and 177 give it: characters 1-2 part, 3-4 floor, 5-6
// unit (untrimmed), then the text.
struct Tengieining
{
    QString mhl;
    QString haed;
    QString eining;
    QString texti;
};

// Reads a reply line: text from character 7, at most textLength characters (20 for
// 176, 10 for 177).
Tengieining lesaTengieiningu(const QString &line, int textLength);

// Column 1 of a grid row: part, two blanks, floor, one blank, unit.
QString tengiheiti(const Tengieining &e);

// The part, floor and unit of a column-1 designation (characters 1-2, 5-6, 8-9);
// nothing for an empty cell.
std::optional<Tengieining> lesaTengiheiti(const QString &cell);

// Payloads. 177: land number, part, floor and unit run together, trimmed.
korvall::Payload flettingartexti(const QString &landnr, const QString &mhl, const QString &haed,
                                 const QString &eining);
// 571: land number (untrimmed) ";" part ";" floor ";" unit ";R;0;T;0;" unit number ";".
korvall::Payload skraningartexti(const QString &landnr, const Tengieining &e, const QString &fnum);
// 574: land number, part, floor, unit and the sign run together, trimmed.
korvall::Payload breytingartexti(const QString &landnr, const QString &mhl, const QString &haed,
                                 const QString &eining, QChar merki);
// 575: land number, part, floor, unit and the unit number run together, trimmed.
korvall::Payload fjarlaegingartexti(const QString &landnr, const QString &mhl, const QString &haed,
                                    const QString &eining, const QString &fnum);

} // namespace korvall::valuation
