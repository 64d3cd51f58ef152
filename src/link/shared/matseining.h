#pragma once
// A valuation unit (matseining) as the server reads and saves it: the record of its
// reply line (661), the save record of a new or an existing unit (570, 576), a new
// unit number (166) and a property number (877), and the reasons recorded when a unit
// is deleted (592) or formed (595). The window and its loader LesaMatseiningu are
// FastMynd (fastmynd.h), the reasons dialog frmEydaFast (frmeydafast.h). Nothing here
// touches a widget.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>


constexpr int32_t SAEKJA_MATSEININGU = 661;
constexpr int32_t UPPFAERA_MATSEININGU = 576;
constexpr int32_t NYTT_MATSNUMER = 166;
constexpr int32_t SAEKJA_FASTANUMER_LANDEIGNAR = 877;
constexpr int32_t STOFNA_FASTEIGN = 570;
constexpr int32_t EYDA_MATSEININGU = 592;
constexpr int32_t NYTT_EININGARNUMER = 595;

// The number that marks a unit not yet created.
inline const QString kNyttMatsnumer = QStringLiteral("0000000");

// The record of 570 and 576 by the name its fields are declared under: the unit
// window builds the controls that feed them from the same declarations.
inline const QString kMatseiningarskraning = QStringLiteral("570/576");

// The municipality name of the parcel whose units are opened (the link-record window
// sets it before it opens one); the unit window shows it.
extern QString gSveit;

// The reply line of 661 by its fields, each trimmed. Shares are kept as read; the
// window shows them with a decimal comma.
struct Matseiningarfaersla
{
    QString Fastanr;      // 1: valuation-unit number
    QString Landnr;       // 2: land number (key)
    QString Mhl;          // 3: part
    QString Haed;         // 4: floor
    QString Eining;       // 5: unit within the floor
    QString Heinum;       // 6: name number
    QString NotKodi;      // 7: usage code
    QString NotTexti;     // 8: usage text
    QString Skattflokkur; // 11: "A", "B", "C"; anything else exempt
    QString Gerd;         // 12: type code (MHLGERD)
    QString SkjalNr;      // 13: document of the division agreement
    QString LodPros;      // 14: share in the lot
    QString MhlPros;      // 15: share in the part
    QString Dags;         // 16: inspection date
    int32_t Heimild = 0;  // 17: inspector (numeric value of the field)
    QString Heiti;        // 18, a blank, 19: the unit's name
    QString Epilog;       // 20
    QString Fepilog;      // 35: additional name of the main unit
    QString Skattpr;      // 43: share in tax class C
    int32_t MhlAdferd = 0; // 44: valuation method of the part
    QString HusPros;      // 45: share in the whole building
    QString rLodPros;     // 46: computed shares
    QString rMhlPros;     // 47
    QString rfastpros;    // 48
    QString fastpros;     // 49: share in the property
    QString BirtLandnr;   // 50: land number as displayed
};

// The one record of the run: the loader overwrites it, the window is filled from it.
extern Matseiningarfaersla Matseining;

// The save record of 570 (new unit) and 576 (existing unit), as the window's controls
// hold it at the moment of saving.
struct Matseiningarskraning
{
    QString Fastanr;      // 1: FnrTexti
    QString Landnr;       // 2: tag of Landnr
    QString Mhl;          // 3: fpMMhl
    QString Haed;         // 4: fpMHaed
    QString Eining;       // 5: fpMEin
    QString Epilog;       // 6: txtPEpilog
    QString Heinum;       // 7: labHeinum
    QString NotKodi;      // 8
    QString NotTexti;     // 9
    QString Skattflokkur; // 10: "A", "B", "C" or "0"
    QString Gerd;         // 11: GjaldFl
    QString SkjalNr;      // 12
    QString LodPros;      // 13: as shown (decimal comma)
    QString MhlPros;      // 14
    QString Dags;         // 15: DagsTexti as shown ("dd/mm/yyyy")
    QString Heimild;      // 16: HeimTexti
    QString Skattpr;      // 17: fpSkattpr
    QString HusPros;      // 18
};

// A new valuation-unit number for the name number and the six-character designation
// (part, floor, unit) (166); "" after status message 105 when the request fails.
QString FaNyttMatsnumer(const QString &heinum, const QString &merking);

// A property number for the parcel (877); "" after status message 105 when the request
// fails. Callers read "0" as no number given.
QString FaFastanumer(const QString &landnr);

// Creates the new unit and its property (570, a direct link call, the idle timer off
// for it): status message 120 and true when the server made it; a refusal shows status
// message 105, a link failure the link library's own text, and gives false.
bool StofnaFasteign(const Matseiningarskraning &skraning);

// Saves an existing unit (576): "Færslu breytt" on the status line for 0, the box
// about a sub-property's name for 1, status message 105 otherwise. Returns the result.
int32_t UppfaeraMatseiningu(const Matseiningarskraning &skraning);

namespace korvall::valuation {

// The text of 661: "F", the trimmed land number, the part (trimmed, "*" when blank),
// the first two characters of floor and unit ("* " when blank) and fnum, each
// followed by ";".
korvall::Payload matseiningarlykill(const QString &landnr, const QString &mhl, const QString &haed,
                           const QString &eining, const QString &fnum);

// Reads a reply line of 661 (at most 400 characters).
Matseiningarfaersla lesaMatseiningu(const QString &line);

// The tax-class option of a letter: "A" 0, "B" 1, "C" 2, anything else 3 (exempt);
// and the letter an option saves: "A", "B", "C", else "0".
int skattflokksval(const QString &stafur);
QString skattflokksstafur(int val);

// The 18 fields of 570 and 576, each followed by ";". Only the number is trimmed; part,
// floor and unit are cut to two characters; the Epilog and the usage text are made
// safe for the record (their ";" replaced). The number, the name number, the usage and
// type codes, the shares, the date and the inspector are sent in their declared forms
// (the codes, shares and inspector read as the user typed them, the shares with a
// decimal comma), a value out of its form refusing the record by its caption; the
// other fields are keys named by their captions.
korvall::Payload matseiningarskraning(const Matseiningarskraning &skraning);

// The text of 166: the trimmed name number and the designation (made safe) run together.
korvall::Payload nyttMatsnumerTexti(const QString &heinum, const QString &merking);

// --- Reasons for deleting a unit (592) or forming one (595) ---------------------------

enum class Astaeduhamur {
    Eyding, // deletion
    Myndun, // forming
};

// One reason: the option's caption, and whether the user's free text is sent (and
// required) in its place.
struct Astaeda
{
    QString texti;
    bool skyring = false;
};

// The six reasons of a mode, by their index (the code sent).
const QList<Astaeda> &astaedur(Astaeduhamur hamur);

// What stops a confirmation: a reason that takes a free text without one ("Vantar
// nánari skýringu"), or no reason at all ("Vantar ástæðu").
enum class Astaeduvilla {
    Engin,
    VantarSkyringu,
    VantarAstaedu,
};

// The reason chosen in the dialog: its index (-1 none) and the free text of the mode.
struct Astaeduval
{
    Astaeduhamur hamur = Astaeduhamur::Eyding;
    int val = -1;
    QString skyring;
};

Astaeduvilla athugaAstaedu(const Astaeduval &val);

// The text of 592 (deletion) or 595 (forming, with "N"): the trimmed land number and
// unit number, the index and the reason text (the caption, or the free text trimmed
// and made safe), each followed by ";". Only for a choice athugaAstaedu lets through.
korvall::Payload astaeduTexti(const Astaeduval &val, const QString &landnr, const QString &fnum);

} // namespace korvall::valuation
