#pragma once
// Changing a property number (fastanúmer): the reasons a property is formed, the
// reason recorded for a property (392), the checks made before the change and the
// change itself (391) with what its result means. The window is frmBrFnum
// (frmbrfnum.h); nothing here touches a widget.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace korvall::properties {

constexpr int32_t BREYTA_FASTANUMERI = 391;
constexpr int32_t SAEKJA_MYNDUNARASTAEDU = 392;

// The reasons in list order: a reason's number is its place in the list.
QStringList myndunarastaedur();
// Reasons from this number on need an explanation.
constexpr int kFyrstaMedSkyringu = 3;

// The reason recorded for a property.
struct SkradAstaeda
{
    int numer = -1;
    QString skyring;
};

// 392 with the current number: nothing when the server has no reason or no line.
std::optional<SkradAstaeda> SaekjaAstaedu(const QString &fastanumer);

// What the user has filled in, as the change sends it.
struct Numerabreyting
{
    QString landnr;  // bLandnr
    QString gamalt;  // txtGfnum
    QString nytt;    // txtNfnum
    int astaeda = -1; // the chosen reason; -1 none
    QString skyring; // txtSkyring
};

// The checks in the order they are made; the first that fails stops the change.
enum class Breytingarvilla {
    Engin,
    GamaltRangt,     // the current number is short
    VantarSkyringu,  // a reason that needs an explanation has none
    NyttRangt,       // the new number is short
    SamaNumer,       // the number does not change
};

// The typed texts cleaned of ";" (they travel in a ";"-separated payload), as both the
// checks and the payload see them.
Numerabreyting hreinsad(Numerabreyting b);

Breytingarvilla athugaBreytingu(const Numerabreyting &b);
// The refusal's message and its box style (icon).
QString villutexti(Breytingarvilla villa);
int villustill(Breytingarvilla villa);

// The payload of 391: land number, current and new number, the reason's number in two
// digits ("-01" for none), and the explanation (reasons that need one) or the reason's
// own text. The current number is the register's, a key refused under the caption of
// its box ("Var"); the new one is a property number, seven digits ("Verður").
korvall::Payload breytingarbeidni(const Numerabreyting &b);
// The new property number of 391, as its box "Verður" takes it.
const korvall::RecordField &nyttFastanumerField();

// The message of a refusal of 391 (78, 88, 97, 98); empty for any other result.
QString nidurstodutexti(int32_t nidurstada, const Numerabreyting &b);

} // namespace korvall::properties
