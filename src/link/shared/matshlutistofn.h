#pragma once
// The base record of a valuation part (request 160) and what the base-record window
// frmSMhl sends of it: the key of the fetch, the record read from its reply line, a
// new part's number and defaults, the save and conversion texts, the checks the window
// makes and how it reads a save's outcome. Nothing here touches a widget.
#include "payload.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t SAEKJA_MATSHLUTA = 160;
constexpr int32_t NYSKRA_MATSHLUTA = 558;
constexpr int32_t UPPFAERA_MATSHLUTA = 559;
constexpr int32_t BREYTA_I_LANDRETTINDI = 534;
constexpr int32_t NYSKRA_BYGGINGARHLUTA = 561;
constexpr int32_t UPPFAERA_BYGGINGARHLUTA = 422;
constexpr int32_t NYSKRA_HLUNNINDI = 567;
constexpr int32_t UPPFAERA_HLUNNINDI = 568;
constexpr int32_t NYSKRA_RAEKTUN = 582;
constexpr int32_t UPPFAERA_RAEKTUN = 583;
constexpr int32_t NYSKRA_LANDRETTINDI = 755;
constexpr int32_t UPPFAERA_LANDRETTINDI = 756;

// The request code each kind's window saves its record with: set by the kind's loader
// to the insert or the update code, switched to the update code after an insert.
extern int16_t gVistunarkodiStofn;
extern int16_t gVistunarkodiMannvirki;
extern int16_t gVistunarkodiHlunnindi;
extern int16_t gVistunarkodiFlotur;
extern int16_t gVistunarkodiLandrettindi;

// The record of 558 and 559 by the name its fields are declared under (the part
// number goes in 534 too): the base-record window builds the controls that feed them
// from the same declarations.
inline const QString kMatshlutastofn = QStringLiteral("558/559");

// One reply line of 160, by its fields (16 is not read).
struct Matshlutastofn
{
    QString Landnr;            // 1
    QString Mhl;               // 2: "01" to "99"
    QString Breytt;            // 3: as "DD/MM/YYYY HH:MM"
    QString Heinum;            // 4: name number
    int16_t FjoldiEigna = 0;   // 5: properties in the part
    QString Rymi;              // 6: "1" no usage units, "2" usage units
    QString Uppruni;           // 7: "AM", "JU", "JL", "JN" or "SV"
    QString Tegund;            // 8: "M", "O", "P" or "R"
    int16_t Gerd = 0;          // 9: type code (MHLGERD)
    int16_t Notkun = 0;        // 10: usage code
    QString Texti;             // 11
    int16_t Skraningaradili = 0; // 12: registrant's user number
    int16_t Skjalanumer = 0;   // 13
    QString Skrad;             // 14: first registration
    QString Heiti;             // 15
    QString Skraningaradferd;  // 17: "0" no registration table, "1" registration table
    QString Svid18;            // 18 and 19: kept, not used
    QString Svid19;
};

// The one record of the run: its loader overwrites it, the window reads it.
extern Matshlutastofn MatshlutiStofn;

// The text of a type code in the table MHLGERD (315); "" when the request fails or no
// line holds the code.
QString FaGerdartexta(int kodi);

namespace korvall::valuation {

// The text of 160 and 654: the land number and the part number written together, a
// blank first or second character of the part number sent as "*", then ";1;".
korvall::Payload matshlutaLykill(const QString &landnr, const QString &mhl);

// Reads a reply line of 160 into record: every field trimmed, the time of change
// reformatted, number fields that hold no whole number read as 0 (never as the value
// of the part read before). Fields 18 and 19 are taken too.
void lesaMatshlutaStofn(const QString &line, Matshlutastofn &record);

// A time of change as "DD/MM/YYYY HH:MM"; a text that is no date and time is kept.
QString breyttTimi(const QString &text);

// The number of a part made after the hub's last one: its numeric value plus one in two
// digits ("09" gives "10"); nothing when that passes 99, as no two-digit number is left.
std::optional<QString> naestaMatshlutanumer(const QString &sidastaMhl);

// The record of a part the user creates: kind M, origin "SV", usage units "2",
// registration table "1", the acting user as registrant, today's date. Fields 18 and
// 19 keep what the record held.
void nyrMatshluti(Matshlutastofn &record, const QString &landnr, const QString &mhl, const QString &heinum,
                  const QString &heiti, int notandanr, const QDate &today);

// The check on leaving the part-number field: two characters once trimmed, or a
// number below 10 written with a leading "0", or a number from 11 to 99.
bool erGiltMatshlutanumer(const QString &texti);

// The usage codes the usage picker lists for a kind (the first letter of the kind
// list's text): from the key "?" in the usage field (byHnapp false) with the field's
// code, or from the picker button. Nothing when that kind has no list.
struct Notkunarbil
{
    int fra = 0;
    int til = 0;
};
std::optional<Notkunarbil> notkunarbil(const QString &tegund, bool byHnapp, const QString &kodi);

// What the save text is built from, as the window's controls hold it.
struct Vistunarsvid
{
    QString landnr;    // gLandnr
    QString mhl;       // txtPMhl, untrimmed
    QString heinum;    // txtPHeinum
    QString fjoldi;    // txtIEfjold
    QString rymi;      // cmbTypa's text
    QString uppruni;   // cmbUpphaf's text
    QString tegund;    // cmbTegund's text
    QString gerd;      // txtIGerd
    QString notkun;    // txtPNotk
    QString texti;     // txtTexti, free text
    int notandanr = 0; // the acting user
    QString skjal;     // txtPSkjal
    QString adferd;    // cmbAdferd's text
};

// The 13 fields of 558 and 559, each followed by ";". The free text is made safe for
// the record (its ";" replaced); the part number, the name number, the count, the type
// and usage codes and the document number go in their declared forms, read as the user
// typed them, a value out of its form refusing the record by its caption; the lists'
// codes are keys named by their captions.
korvall::Payload vistunartexti(const Vistunarsvid &svid);

// The text of 534: land number, part number (in its declared form) and acting user,
// each followed by ";".
korvall::Payload umbreytingartexti(const QString &landnr, const QString &mhl, int notandanr);

// Whether a save changes a stored building part into land rights first: the kind list
// shows R, the part exists (559) and its stored kind is M.
bool erUmbreytingILandrettindi(const QString &tegundTexti, int vistunarkodi, const QString &geymdTegund);

// How the window reads the outcome of its save request.
enum class Vistunarsvar {
    Vistad,       // 0: saved
    Notaeiningar, // an application result n above 0: the part has n usage units
    Tengivilla,   // below 0: the link library's failure
    SqlVilla,     // the SQL field was not 0: the request frame has shown its message
};
Vistunarsvar vistunarsvar(int32_t result, bool sqlFailed);

// "Færslu ekki breytt. Matshluti er með n notaeiningar".
QString notaeiningaTexti(int32_t n);

} // namespace korvall::valuation
