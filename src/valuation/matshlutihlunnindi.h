#pragma once
// The benefits record of a valuation part of kind O (request 663): the record as its
// reply line gives it, a new part's defaults, the save text of 567 and 568 and the
// delete text of 566, both built from the record, which the window keeps as its
// working copy. The window itself is frmSHlun (frmshlun.h).
#include "payload.h"

#include <QChar>
#include <QDate>
#include <QSet>
#include <QString>
#include <cstdint>

constexpr int32_t SAEKJA_HLUNNINDI = 663;
constexpr int32_t EYDA_HLUNNINDUM = 566;
// NYSKRA_HLUNNINDI (567), UPPFAERA_HLUNNINDI (568) and the save code
// gVistunarkodiHlunnindi are declared with the base record (matshlutistofn.h).

// One reply line of 663 by its ten fields, texts trimmed.
struct Hlunnindafaersla
{
    QString Landnr;        // 1: the parcel's land number (key)
    QString Mhl;           // 2: the part number, two characters
    QString Skrad;         // 3: registration date, "dd/mm/yyyy" with the user's date sign
    QString Tegmat;        // 4: valuation method, one letter
    QString Nettotekjur;   // 5: net income
    QString Avoxtun;       // 6: required yield, with a decimal comma
    int16_t Heimild = 0;   // 7: source: the user who registered
    int16_t Matsmadur = 0; // 8: appraiser: the user who valued
    QString Grunnmat;      // 9: base value
    QString Fastanr;       // 10: valuation unit number, "0" when none
    // The figures, by their captions, that hold the user's text as typed because it
    // reads as no number (or as two): the save refuses them with their cause.
    QSet<QString> Olesnir;
};

// The one record of the run: the loader fills it, the window's fields write the user's
// changes into it as they are left, the save sends it.
extern Hlunnindafaersla MatshlutiHlunnindi;

namespace korvall::valuation {

// The record of 567 and 568 by the name its fields are declared under (the part number
// goes in 566 too): the benefits window builds the controls that feed them from the
// same declarations.
inline const QString kHlunnindafaersla = QStringLiteral("567/568");

// Keeps what the user typed into a control in the record's field it feeds: the part
// number as it stands, a figure in the record's form (geymdTala).
void geymaHlunnindareit(Hlunnindafaersla &record, const QString &stjornun, const QString &texti);

// Reads a reply line of 663 into record. Fields 7 and 8 read as their value rounded to
// a whole number; 0 when they hold none.
void lesaHlunnindi(const QString &line, Hlunnindafaersla &record);

// The record of a part the user agreed to create: registered today, net income and
// base value "0", yield "0,0", no method or valuation unit ("0").
Hlunnindafaersla nyHlunnindi(const QString &landnr, const QString &mhl, const QDate &today, QChar dateSign);

// The eight fields of 567 and 568, each followed by ";": the acting user in the
// source's place. The part number and the figures go in their declared forms, a value
// out of its form refusing the save by its caption.
korvall::Payload hlunnindafaersla(const Hlunnindafaersla &record, int notandanr);

// The text of 566: land number and part number (in its declared form), trimmed, each
// followed by ";".
korvall::Payload hlunnindalykill(const QString &landnr, const QString &mhl);

// The save code of a part the server has: the code its opener gave, but never the
// insert code, which would save an existing part as a new one.
int16_t vistunarkodiFundins(int16_t kodi);

} // namespace korvall::valuation
