#pragma once
// The two building-stage reports apart from their windows: the requests they send
// (443 the changes of a period, 444 the stages of the live register), what their
// reply lines become in the printed table and in the workbook, and their fixed texts.
#include "payload.h"
#include "reportnotation.h"

#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t SKYRSLA_STIGBREYTINGA = 443;
constexpr int32_t SKYRSLA_BYGGINGARSTIGA = 444;

namespace korvall::reports {

inline const QString kEkkertFannst = QStringLiteral("Ekkert fannst sem passaði við þessi skilyrði");

// -- The changes of a period (443).
inline const QString kBreyttTitill = QStringLiteral("Breytt byggingarstig");
inline const QString kBreyttVerk = QStringLiteral("Byggingarstig");

// The fields the two report windows give their requests: the period's dates of 443
// ("dd/mm/yyyy", as the fields show them) and the building years of 444 (whole
// numbers as typed, an empty or reversed range sent as it stands).
const korvall::RecordField &dagFraField();
const korvall::RecordField &dagTilField();
const korvall::RecordField &arFraField();
const korvall::RecordField &arTilField();

// "user;from;to;" and, read from history records, "2;". A date out of its form is
// refused by its field's name.
korvall::Payload stigbreytingaBeidni(int notandi, const QString &fra, const QString &til, bool saga);

// The table's column format and head: four columns, or five from history records.
QString stigbreytingaSnid(bool saga);
korvall::ReportRow stigbreytingaHaus(bool saga);
// A reply line's row: fields 1 to 4, or 1, 2, 3, 5 and 4 from history records (the
// mark before the stage). Missing fields are empty cells.
korvall::ReportRow stigbreytingaRod(const QString &lina, bool saga);

// -- The stages of the live register (444).
inline const QString kStadaTitill = QStringLiteral("Staða byggingarstigs í LF");
inline const QString kStadaGluggi = QStringLiteral("Staða byggingarstigs");
inline const QString kStadaSnid = QStringLiteral("1200|3000|530|3000|800|800;");
inline const QString kStadaBlad = QStringLiteral("Staðabyggingarstigs");

struct StoduVal
{
    int notandi = 0;
    bool ibudir = true;   // residential, else commercial
    QString svaedi;       // the main window's area key, as it is
    QString arFra, arTil; // building years, as typed
    QString bstig, mstig; // the stage combos' texts
};

// Seven fields joined by ";", none after the last; a stage is its text's first
// character, a blank when the text is empty. A year out of its form or a stage
// holding a separator is refused by its field's name.
korvall::Payload byggingarstigaBeidni(const StoduVal &val);

korvall::ReportRow stoduHaus();
// Fields 1 to 6 of a reply line.
korvall::ReportRow stoduRod(const QString &lina);
// The workbook's head row (A to F) and a reply line's cells A to G (fields 1 to 7).
QStringList stoduBokarHaus();
QStringList stoduBokarRod(const QString &lina);

} // namespace korvall::reports
