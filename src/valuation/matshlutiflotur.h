#pragma once
// The surface record of a valuation part of kind P (request 662): the record as its
// reply line gives it, a new part's defaults, the save text of 582 and 583 (built from
// what the window's controls show), the appraiser rule of the save, and how the window
// shows a figure. The delete text of 581 is eydingartexti (matshlutimannvirki.h). The
// window itself is frmSPlan (frmsplan.h).
#include "payload.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <cstdint>

constexpr int32_t SAEKJA_RAEKTUN = 662;
constexpr int32_t EYDA_RAEKTUN = 581;
// NYSKRA_RAEKTUN (582), UPPFAERA_RAEKTUN (583) and the save code gVistunarkodiFlotur
// are declared with the base record (matshlutistofn.h).

// One reply line of 662 by its thirteen fields, texts trimmed.
struct Flotfaersla
{
    QString Landnr;        // 1: the parcel's land number (key)
    QString Mhl;           // 2: the part number, two characters
    QString Eining;        // 3: unit of the area, "m2" or "ha"
    QString Flatarmal;     // 4: area
    QString Skrad;         // 5: registration date, "dd/mm/yyyy" with the user's date sign
    QString Tegmat;        // 6: valuation method, one letter
    QString Afskrift;      // 7: depreciation
    int16_t Heimild = 0;   // 8: source: the user who registered
    int16_t Matsmadur = 0; // 9: appraiser: the user who valued
    QString Est;           // 10
    QString Aest;          // 11
    QString Grunnmat;      // 12: base value
    QString Fastanr;       // 13: valuation unit number, "0" when none
};

// The one record of the run: the loader fills it, the window paints it, the save reads
// only its appraiser.
extern Flotfaersla MatshlutiFlotur;

namespace korvall::valuation {

// Reads a reply line of 662 into record. Fields 8 and 9 that hold no whole number read 0.
void lesaFlot(const QString &line, Flotfaersla &record);

// The record of a part the user agreed to create: registered today, area "0,0", the
// figures "0", no unit, method or valuation unit ("0").
Flotfaersla nyrFlotur(const QString &landnr, const QString &mhl, const QDate &today, QChar dateSign);

// Today as a new part's registration date: "dd", sign, "mm", sign, "yyyy".
QString skraningardagur(const QDate &today, QChar dateSign);

// The record of 582 and 583 by the name its fields are declared under: the surface
// window builds the controls that feed them from the same declarations.
inline const QString kFlotfaersla = QStringLiteral("582/583");

// What the save text is built from, as the window's controls show it.
struct Flotsvid
{
    QString landnr;    // the tag of txtPLandnr
    QString mhl;       // txtPMhl
    QString eining;    // cmbEining's text
    QString flatarmal; // txtFFlm
    QString tegmat;    // cmbTegmat's text
    QString afskrift;  // txtIAfsk
    QString est;       // txtFEst
    QString aest;      // txtFAest
    QString grunnmat;  // txtFGrunnmat
    QString estHladid;  // EST and AEST as the record holds them: shown as loaded,
    QString aestHladid; // they go as the register wrote them
};

// The eleven fields of 582 and 583, each followed by ";": the acting user in the
// source's place and the record's appraiser. The area, the depreciation and the values
// go in their declared forms, read as the user typed them, a value out of its form
// refusing the save by its caption.
korvall::Payload flotfaersla(const Flotsvid &svid, int notandanr, int matsmadur);

// The appraiser rule of the save: whether base value, EST or AEST as the window shows
// them differ from the values as the window showed them when loaded.
bool matsgildiBreytt(const Flotfaersla &record, const QString &grunnmat, const QString &est, const QString &aest);

// A figure as a field with at most that many decimals shows it: rounded, with a decimal
// comma and without trailing zeros ("2.50" with one decimal is "2,5", "1500" with none
// is "1500"). A text that is no number stands as it is.
QString taltexti(const QString &gildi, int aukastafir);

} // namespace korvall::valuation
