#pragma once
// The requests of the usage-unit window's lines: saving a usage-unit or valuation-data
// line (421), an inspection line (587, 590 under method "B"), deleting a usage-unit
// line (579), changing a floor-unit number (190) and the key filter of the building
// stage (315). The savers show their outcome on the status line (105 or 106).
#include "payload.h"
#include "sendresult.h"

#include <QString>
#include <cstdint>

namespace korvall::usageunits {

constexpr int32_t BREYTA_HAEDARNUMERI = 190;
constexpr int32_t VISTA_EININGALINU = 421;
constexpr int32_t EYDA_EININGALINU = 579;
constexpr int32_t VISTA_SKODUNARLINU = 587;
constexpr int32_t VISTA_SKODUNARLINU_B = 590;

} // namespace korvall::usageunits

// 421 with kind ("0" usage unit, "1" valuation data), landnr, mhl, the line's record
// and the acting user: true when the save failed (105 shown; a refused field is named
// in a box first and nothing is sent), false when it went through (106 shown).
bool VistaEiningalinu(const korvall::Payload &record, const QString &kind, const QString &landnr,
                      const QString &mhl);
// 587 and 590 the same way, without a kind.
bool VistaSkodunarlinu(const korvall::Payload &record, const QString &landnr, const QString &mhl);
bool VistaSkodunarlinuB(const korvall::Payload &record, const QString &landnr, const QString &mhl);

// Whether text is a code of the building stages (BSTIG2, one request per call);
// false when the table cannot be read.
bool ErByggingarstig(const QString &text);

namespace korvall::usageunits {

// The caption of the floor-unit column, as the refusal of a key names it.
inline const QString kRymiHeiti = QStringLiteral("Rými");

// The text of 579: the land number (6), the part number (2) and the floor-unit value
// (4) run together. The floor-unit value is the key the line was saved under, refused
// as the save refuses it, so that a line once saved can always be deleted.
korvall::Payload eydingartexti(const QString &landnr, const QString &mhl, const QString &rymi);
// Sends 579; the request's result (fieldRefused() when the key was refused).
korvall::SendResult EydaEiningalinu(const QString &landnr, const QString &mhl, const QString &rymi);

// The text of 190 from the floor-unit numbers as the dialog shows them ("X9-99"):
// land number, part, old floor, old unit, new floor, new unit, each followed by ";".
// The labels name the dialog's fields.
korvall::Payload haedarnumerTexti(const QString &landnr, const QString &mhl, const QString &gamalt,
                                  const QString &nytt);

} // namespace korvall::usageunits
