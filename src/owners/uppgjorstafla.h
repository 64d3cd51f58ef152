#pragma once
// The settlement table of a parcel and the changes made on single link rows: the
// division totals (174), the table's fixed-width lines (180), a row's new valuation and
// area percentages (578) and the deletion of a link row (611). The payloads and line
// layouts are plain functions; the two direct link calls follow them.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJA_SKIPTINGU_SAMTALS = 174;
constexpr int32_t SAEKJA_UPPGJORSTOFLU = 180;
constexpr int32_t BREYTA_TENGIHLUTFOLLUM = 578;

namespace korvall::owners {

// Columns of the settlement table LodSpread.
namespace LodCol {
enum : int { MhlHaedEin = 1, Typa, Dud, Skipt, Flmal, Matsnr, Efjold, SkptFl, Count = SkptFl };
}

// One line of 180 as a row of the table: the eight cells as they are shown.
struct Uppgjorslina
{
    QStringList dalkar; // LodCol::Count cells, column 1 first
    QChar tegund;       // the row type (character 7): 'R', 'M' or another

    // A line of at most 85 characters: 1-2 part, 3-4 floor, 5-6 unit, 7 type, 8-15
    // valuation percentage, 16 division mark, 17-24 area percentage, 25-31 unit number,
    // 32-34 and 35-42 two figures shown only on rows of type "R".
    static Uppgjorslina lesa(const QString &line);
};

// The one line of 174 (20 characters): 1-8 the division total, 9-16 a second total
// (both 0 when blank), 17-20 the number of private units.
struct Skiptitolur
{
    double skiptitala = 0;
    double onnurTala = 0;
    int fjoldiSereigna = 0;

    static Skiptitolur lesa(const QString &line);
};

// The payload of 174: the trimmed land number followed directly by the part field
// (callers pass "* ": every part).
korvall::Payload skiptitoluGogn(const QString &landnr, const QString &hluti);

// The record of 578, fixed width without separators: the trimmed land number, part,
// floor and unit, the unit number, then both percentages right-aligned in eight
// characters. Nothing when a percentage (trimmed) does not fit its eight characters:
// a longer one would push the other fields out of place. The pieces come from the
// table's fixed-width line: one holding a separator or a line end is refused.
// The two percentages of 578, as tengiPros builds its fields from them.
const korvall::RecordField &matsprosentaField();
const korvall::RecordField &flatarmalsprosentaField();
std::optional<korvall::Payload> tengiprosentuFaersla(const QString &landnr, const QString &mhl, const QString &haed,
                                            const QString &ein, const QString &fastanumer, const QString &mapros,
                                            const QString &flpros);

// The statement of 611 that deletes one link row: land number and unit number
// unquoted, the part, floor and unit (characters 1-2, 4-5 and 6 on of the position
// text) in quotes. Nothing unless the land and unit numbers are digits and the three
// position values letters and digits: the statement is sent as it stands.
std::optional<QString> eydaTengiSkipun(const QString &landnr, const QString &fnum, const QString &stada);

} // namespace korvall::owners

// Division totals of a parcel (174, straight through the link library with the idle
// timer off): true with the three figures taken from the reply line. A refusal shows
// the server's message on the status line and gives a division total of 0; a link
// failure, or a reply without its line, shows the link's text in the message box.
bool SaekjaSkiptitolu(const QString &landnr, const QString &hluti, double &skiptitala, double &onnurTala,
                      int &fjoldiSereigna);

// Sends a link row's two percentages (578, straight through the link library) for the
// unit (part, floor, unit, property number) of the parcel landnr: true
// and "Færsla uppfærð" when the server took them. A refusal shows the server's
// message on the status line; a link failure the link's text in the message box. A
// percentage too long for its place is not sent: the status line says so; nor is a
// record with a piece holding a separator or a line end: the box names the field.
bool BreytaTengiprosentum(const QString &landnr, const QString &mhl, const QString &haed, const QString &ein,
                          const QString &fastanr, const QString &mapros, const QString &flpros);
