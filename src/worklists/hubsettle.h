#pragma once
// Settlement from the hub, without the window: the parcel's settlement ("&Uppgjör"),
// a valuation part's settlement ("U&ppgjör") and the two settlement views ("Sko&ða").
// The server computes a settlement; the client picks the road (equal division, a new
// division by gross volume or division number, the method dialog, a part's own
// recalculation) and opens the view of the owners' subsystem on the result. The hub
// window passes what its controls hold and reloads itself through the hook.
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <functional>

namespace korvall::worklists {

constexpr int32_t REIKNA_SKIPTINGU = 515;
constexpr int32_t REIKNA_SKIPTINGU_MHL = 572;
constexpr int32_t ATHUGA_UPPGJOR = 658;

// The pending action a part's settlement leaves until it is computed.
inline const QString kMatshlutauppgjor = QStringLiteral("Matshlutauppgjör");

// Payload of 658: land number and part number (or "%" for every part), each with ";".
korvall::Payload athugaUppgjorGogn(const QString &landnr, const QString &mhlnr);
// Payload of 515 for the parcel: "landnr;00;L;<basis>;" (basis "R" gross volume, "S"
// division number).
korvall::Payload skiptingLandeignarGogn(const QString &landnr, const QString &grunnur);
// Payload of 515 for a part: "landnr;mhlnr;M;".
korvall::Payload skiptingMatshlutaGogn(const QString &mhlLandnr, const QString &mhlnr);
// Payload of 572: land number and part number written together, nothing else.
korvall::Payload skiptingMhlGogn(const QString &mhlLandnr, const QString &mhlnr);
// The three payloads of 593 (FaMatsadferd): the parcel's equal-division mark (the
// land number alone), the parcel's method ("landnr;L;") and a part's
// ("landnr;M;mhlnr;").
korvall::Payload adferdJofnGogn(const QString &landnr);
korvall::Payload adferdLandeignarGogn(const QString &landnr);
korvall::Payload adferdMatshlutaGogn(const QString &mhlLandnr, const QString &mhlnr);

// The word for the parcel's current method (its first letter) in the dialog's
// question: "handskipt", "flatarmáls skipt", "rúmmáls skipt", "markaðaðferð skipt",
// "með skiptitölu", else "með ómerktri skiptingu".
QString adferdarOrd(const QString &adferd);

// The municipality name of the settlement view: FaSveitarfelag of the location key's
// (txtPStadgr text) first four characters and its sixth and seventh, kind "S".
QString sveitarfelagUppgjors(const QString &stadgreinir);

// 658: true exactly when the server answers 1 (the settlement must be computed).
bool AthugaUppgjor(const QString &landnr, const QString &mhlnr);

// What the hub window does at the turns of a settlement; an unset hook is skipped.
struct UppgjorsKrokar
{
    // A parcel settlement was computed: the hub reloads. gFjoldiMhl is 0 and gLandnr
    // the parcel's land number when it is called; the window runs
    // BirtaMatshluta(gLandnr, gGagnagrunnur, false).
    std::function<void()> endurhlada;
    // Hourglass on the hub (true) and off again (false).
    std::function<void(bool on)> hourglass;
};

// Which of the parcel's division options is selected.
enum class SkiptiGrunnur {
    Ekkert,      // neither
    Bruttorum,   // optTeg(0) "Brúttórúm."
    Skiptitala,  // optTeg(1) "Skiptitala"
};

// The parcel as the hub shows it.
struct LandeignUppgjor
{
    QString landnr;       // the tag of txtPLandnr
    QString heiti;        // txtPLodNafn
    QString stadgreinir;  // the text of txtPStadgr (e.g. "1000-01...")
    SkiptiGrunnur grunnur = SkiptiGrunnur::Ekkert;
};

// The active row of sprVMhl and the parcel it belongs to.
struct MatshlutiUppgjor
{
    QString mhlnr;        // column 1, part number
    QString tegund;       // column 5, kind letter
    QString mhlLandnr;    // column 7, the land number the part is registered under
    QString heinum;       // column 8, name number of the part
    QString adferd;       // column 12, method code ("0" none set)
    QString landnr;       // the parcel's land number (tag of txtPLandnr)
    QString stadgreinir;  // the text of txtPStadgr
};

// butEtengi_Click: the parcel's settlement. Pending part settlements stop it (listed
// to the user); an equally divided parcel is started with "J"; a parcel that must be
// computed, or one divided by division number, is recomputed by 515 (the hub reloads,
// the view opens, "Uppgjöri lokið"); else the method dialog decides. A cancelled or
// missing dialog sends nothing.
void UppgjorLandeignar(const LandeignUppgjor &inn, const UppgjorsKrokar &krokar = {});

// butMUppgj_Click: the settlement of the part in the active row. 515 for a part with
// a method set that is not of kind "O" or "P", else 572 (a hand-divided part asks
// first; cancelled or kept by hand completes its pending settlement and ends; a
// dialog not built yet says so and sends nothing). Any
// non-zero 572 and a negative 515 are failures (critical box, no view); otherwise
// "Uppgjöri lokið" and the part's view.
void UppgjorMatshluta(const MatshlutiUppgjor &inn, const UppgjorsKrokar &krokar = {});

// Command1_Click: the parcel's settlement view, SkodaUppgjor(landnr, "%", heiti,
// municipality name).
void SkodaUppgjorLandeignar(const QString &landnr, const QString &heiti, const QString &stadgreinir,
                            const UppgjorsKrokar &krokar = {});

// butVelja_Click: the part's settlement view, SkodaUppgjor(mhlLandnr, mhlnr,
// FaHeiti(heinum), municipality name); "Engin lína valin" when mhlnr is empty.
void SkodaUppgjorMatshluta(const QString &mhlLandnr, const QString &mhlnr, const QString &heinum,
                           const QString &stadgreinir, const UppgjorsKrokar &krokar = {});

} // namespace korvall::worklists
