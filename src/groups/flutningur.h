#pragma once
// The plain side of moving and merging valuation parts between and within parcels:
// the requests' payloads, the reading of their reply lines, the new part number and
// the input checks. No widget here; the move window (frmfluttmats) uses these.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall::groups {

constexpr int32_t LISTA_MATSHLUTA = 660;
constexpr int32_t TAKA_I_VINNUGRUNN = 107;
constexpr int32_t FLYTJA_MATSHLUTA = 707;
constexpr int32_t SAMEINA_MATSHLUTA = 629;
constexpr int32_t YFIRLIT_BREYTINGA = 725;
constexpr int32_t LISTA_FASTEIGNIR_MHL = 884;

// The columns of the window's two part lists (lstvFRA, lstvTIL): the part number, its
// usage, the old number of a pending change ("Var mhl" / "+ Mhl"), its document number
// ("Skjalnr") and the registration method.
enum MhlDalkur { DMhl = 0, DNotkun, DVarMhl, DSkjalnr, DAdferd, DFjoldi };

// The key of a part's list item: "K", the land number and the part number.
QString mhlLykill(const QString &landnr, const QString &mhl);

// 660: mode (1 the working database, 0 the register), land number, each followed by ";".
korvall::Payload mhlListaPayload(int mode, const QString &landnr);

// What the window takes of a 660 line.
struct MhlLina
{
    QString mhl;        // field 1
    QString notkun;     // field 5
    QString adferd;     // field 14, the registration method
    QString birtLandnr; // field 18, the land number as shown
    static MhlLina lesa(const QString &line);
};

// The next free part number after the texts of a list: the highest in text order
// (from "00") plus one, with one leading "0" when it has one digit ("01", "10", "100").
QString nyttMhlNumer(const QStringList &texts);

// A part number typed by the user: letters and digits only, not empty (it goes into
// a field of a request, where a ";" would shift the fields after it).
bool erLoglegtMhl(const QString &text);

// What a pending item sends: its old number (the column "Var mhl" / "+ Mhl"), its new
// number (the item's text), its document number and its comment.
struct BidandiAdgerd
{
    QString gamaltMhl;
    QString nyttMhl;
    QString skjalnr;
    QString athugasemd;
};

// The fields that 629 and 707 share: source and target land numbers, old and new part
// numbers, user, document number and comment, each followed by ";".
korvall::Payload adgerdarPayload(const QString &fra, const QString &til, const BidandiAdgerd &a, int notandanr);
// 707: the shared fields, then "1"/"0" for moving the names and for moving the
// properties along.
korvall::Payload flutningsPayload(const QString &fra, const QString &til, const BidandiAdgerd &a, int notandanr,
                                  bool heiti, bool fasteignir);

// 725: land number, merged part, part merged into, order ("1" reversed), each with ";".
korvall::Payload yfirlitsPayload(const QString &landnr, const QString &fra, const QString &til, bool ofugRod);

// The fee record of a move (389): land number, part, "J"/"N", user and one blank as
// the explanation, each followed by ";".
korvall::Payload gjaldtokuPayload(const QString &landnr, const QString &mhl, bool ja, int notandanr);

// The document number of a pending item from the document chooser's text: the text
// without its last five characters ("" for the chooser's design text "Skjöl").
QString skjalnumer(const QString &chooserText);

// The message when a new part number is already on the target.
QString tvitekidMhlTexti(const QString &mhl, const QString &birtTilLandnr);

} // namespace korvall::groups
