#pragma once
// The land-rights record of a valuation part of kind R (request 753): the record as its
// first reply line gives it, the record of a part the user creates, and the save text
// of 755 and 756. The window is frmLandRett (frmlandrett.h); it deletes with 754 and
// the text of eydingartexti (matshlutimannvirki.h).
#include "payload.h"

#include <QDate>
#include <QString>
#include <cstdint>

constexpr int32_t SAEKJA_LANDRETTINDI = 753;
constexpr int32_t EYDA_LANDRETTINDUM = 754;
// NYSKRA_LANDRETTINDI (755), UPPFAERA_LANDRETTINDI (756) and the save code
// gVistunarkodiLandrettindi are declared with the base record (matshlutistofn.h).

// Fields 1 to 9 of the first reply line of 753, trimmed, and the last unit read.
struct Landrettindafaersla
{
    QString Landnr;          // 1: the parcel's land number (key)
    QString Mhl;             // 2: the part number
    QString Skrad;           // 3: registered, "dd?mm?yyyy"
    QString Skraningaradili; // 4: registering user, as a whole number
    QString Breytt;          // 5: last changed
    QString BreyttAf;        // 6: last changing user, as a whole number
    QString Staerd;          // 7: size
    QString Eining;          // 8: "m2", "ha" or "%"
    QString Einingaverd;     // 9: unit price
    // The number of the last valuation unit of the reply's following lines; "0" when
    // none follows; a negative one is the server's error number.
    QString Matseining = QStringLiteral("0");
};

// The one record of the run: the loader fills it, the window paints and saves it.
extern Landrettindafaersla MatshlutiLandrettindi;

namespace korvall::valuation {

// The text of 753: land number, ";", part number, ";1;".
korvall::Payload landrettindaLykill(const QString &landnr, const QString &mhl);

// Reads the first reply line of 753 into a record whose Matseining is "0". A user
// field holding no number reads empty, never the previous part's user.
Landrettindafaersla lesaLandrettindi(const QString &line);

// The record of a part the user agreed to create: registered today (day, month and
// year joined by sign), no registering user, changed by "0", size "0,0", price "0".
Landrettindafaersla nyLandrettindi(const QString &landnr, const QString &mhl, const QDate &today, QChar sign);

// The record of 755 and 756 by the name its fields are declared under: the land-rights
// window builds the controls that feed them from the same declarations.
inline const QString kLandrettindafaersla = QStringLiteral("755/756");

// What the save takes from the window as it stands.
struct Landrettindareitir
{
    QString mhl;         // txtPMhl
    QString staerd;      // txtFFlm as shown
    QString eining;      // cmbEining's text
    QString einingaverd; // txtFEiningaverd as shown
};

// The seven fields of 755 (insert) and 756 (update), each followed by ";": an insert
// is registered by the acting user, an update keeps its registrant and is changed by
// the acting user. The part number and the unit are cut to two characters. The users,
// the size (read as the user typed it) and the price go in their declared forms, a
// value out of its form refusing the save by its caption.
korvall::Payload landrettindatexti(const Landrettindafaersla &record, const Landrettindareitir &reitir,
                                   int vistunarkodi, int notandanr);

} // namespace korvall::valuation
