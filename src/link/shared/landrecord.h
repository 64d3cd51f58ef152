#pragma once
// What the parcel form sends when it saves: the parcel record (638 / 805), the
// further-address record (649 / 650), the location-key record (836) and the server's
// name check (293); the checks that run before an allocation or a confirmation; and
// two small helpers other windows share. The records are built from the form's values
// read in one go (Landeignargogn), so none of this needs the form.
//
// Free texts the user types (the parcel text, the description, the designator text,
// the special names) are cleaned field by field as a record is built; every other
// field is a key, and a key holding a separator or a line end stops the record: it
// would otherwise shift every later field, the land and user numbers among them.
#include "landeignargogn.h"
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace korvall {
class SpreadGrid;
}

constexpr int32_t PROFA_HEITI = 293;
constexpr int32_t VISTA_LANDEIGN = 638;
constexpr int32_t VISTA_LANDEIGN_I_FAERSLU = 805;
constexpr int32_t NYSKRA_HEITI = 649;
constexpr int32_t UPPFAERA_HEITI = 650;
constexpr int32_t VISTA_STADGREINI = 836;

namespace korvall::land {

// The parcel form's fields that carry a number or a key of digits, each declared once
// with its form: the records refuse a value out of it by the field's caption, and the
// form's fields are built from the same declarations.
namespace field {
const RecordField &Svfn();      // municipality, 4 digits (638, 805, 637)
const RecordField &Byggd();     // settlement, 2 digits (638, 805, 637)
const RecordField &Svfnb();     // municipality and settlement, 6 digits (649, 650, 293)
const RecordField &Notkun();    // usage code, 0 to 99
const RecordField &Flatarmal(); // area, one decimal
const RecordField &Notandi();   // registrant number
const RecordField &Husnr();     // house number, up to 4 digits
const RecordField &HusnrProfun(); // the name check's house number, up to 5 digits
const RecordField &Thjodskrarnr(); // national-register street number, up to 8 digits
const RecordField &Heinum();    // name number
const RecordField &Nyting();    // utilisation ratio, four decimals, decimal comma
} // namespace field

// The 27-field parcel record, each field followed by ";" (sent with flag 1). Field 8
// is always "0"; field 24 is the chosen designator's number as a decimal integer. The
// area goes with the user's decimal sign, the ratio with a decimal comma, each read as
// the user wrote it ("1.234,5").
korvall::Payload Landeignarskraning(const Landeignargogn &g);

// The 15-field further-address record of 649 / 650 (flag 1): the database last
// selected (gGagnagrunnur) first, the user number (gNotandanr) in field 11.
korvall::Payload furtherAddressRecord(const Landeignargogn &g);

// The 12-field location-key record that SkraStadgreini sends (836). The name number
// is g.heinum: build it after the save has written the returned number there.
korvall::Payload locationKeyRecord(const Landeignargogn &g);

// The name-check record of 293: eight fields, and the roman numeral as a ninth only
// when it is given (the parcel form gives an empty one). The designator text and the
// description are free texts, the rest keys, named as the parcel form shows them.
korvall::Payload nameCheckRecord(const QString &landnr, const QString &heinum, const QString &svfnb,
                        const QString &gata, const QString &husnr, const QString &aukaHusnr,
                        const QString &gotunr, const QString &lysing,
                        const std::optional<QString> &romv = std::nullopt);

// The server's check of a name or address (293 with the list flag; the record is
// written to the debug log after "heitivillur = "). Empty when the server accepts it
// (SQL code 100 counts as accepted); else the text to show: field 2 of the first
// reply line whose field 1 is "V", or "Villa kom upp við athugun á heiti (" with the
// eight-character SQL-code field and ")" when the request failed. A field the record
// may not carry sends nothing and gives the message that names it.
QString SannreynaHeiti(const QString &landnr, const QString &heinum, const QString &svfnb,
                       const QString &gata, const QString &husnr, const QString &aukaHusnr,
                       const QString &gotunr, const QString &lysing,
                       const std::optional<QString> &romv = std::nullopt);

// The checks before an allocation or confirmation, in order; button is the index of
// the pressed butLandnr (0 land number, 1 name number, 2 "&Staðfesta"). Returns the
// message of the first rule that fails, empty when all pass. The usage rule asks the
// server (171) and the last rule runs SannreynaHeiti (293); the earlier rules stop
// before those requests are sent.
QString firstFailingCheck(const Landeignargogn &g, int button);

// firstFailingCheck, showing its message in the program's message box ("Í lagi", no
// icon, the program's title). True when every rule passed.
bool checkBeforeSaving(const Landeignargogn &g, int button);

} // namespace korvall::land

// In the combo cell at (row, column) of the grid, whose active cell it makes that one,
// selects the first item whose text begins with prefix (an empty prefix: the first
// item). No match leaves the cell as it was.
void VeljaKodaIReit(korvall::SpreadGrid *grid, int row, int column, const QString &prefix);

// Sends code with key, ";", record and the user number followed by ";" (the user
// number is the record's last field), flag 0. True when it failed (the SQL message of
// 105 on the status line, or the refused field named); on success "Færsla uppfærð"
// (106).
bool SendaMedNotandanumeri(const QString &key, const korvall::Payload &record, int32_t code);
