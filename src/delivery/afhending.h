#pragma once
// The services of delivering, rejecting and confirming a parcel: the server's
// pre-delivery check, the parcel's kept comment, the fee check, the parcel's open
// notifications, and the texts of the requests the delivery window sends. The window
// itself is frmAfhenda (frmafhenda.h).
#include "payload.h"
#include "wholeaction.h"

#include <QString>

#include <optional>
#include <cstdint>

namespace korvall::delivery {

constexpr int32_t SAEKJA_AFHENDINGARSTODU = 256;
constexpr int32_t AFHENDA_SKRARHALDARA = 257;
constexpr int32_t AFHENDA_TIL_SYSLUMANNS = 642;
constexpr int32_t FRAVISA_GOGNUM = 897;
constexpr int32_t STADFESTA_LANDEIGN = 108;
constexpr int32_t FORPROFUN_AFHENDINGAR = 463;
constexpr int32_t SAEKJA_ATHUGASEMDATEXTA = 762;
constexpr int32_t ATHUGA_GJALDTOKU = 410;
constexpr int32_t LISTA_TILKYNNINGAR_LANDS = 427;
constexpr int32_t EYDA_TILKYNNINGU = 426;
constexpr int32_t LOKA_STODUFAERSLU = 732;
constexpr int32_t SKRA_ATBURD = 733;

// The delivery window's modes.
enum Afhendingarhamur : int {
    TilSyslumanns = 1,
    TilSkrarhaldara = 2,
    Stadfesta = 3,
    Fravisa = 4,
};

// The pending actions of a processing group the delivery window keeps.
inline const QString kAdgerdStadfesta = QStringLiteral("Staðfesta");
inline const QString kAdgerdSyslumadur = QStringLiteral("Staðfesta hjá Sýslum");
inline const QString kAdgerdLandupplysingar = QStringLiteral("Landupplýsingadeild");

// The classification's code: the text before the first ":" of the category text.
QString flokkskodi(const QString &flokkur);

// The categories that go to the district commissioner after a land-information delivery.
bool erSyslumannsflokkur(const QString &kodi);

// The server's pre-check of a parcel (463) before a delivery or confirmation; kind
// "999" before a delivery to the register keeper, "888" before one to the district
// commissioner and before a confirmation. Errors are shown in the error list
// "Villur á L…" and fail; remarks alone in one "ATH" box and pass.
bool ForprofaLandeign(const QString &landnr, const QString &tegund);

// The parcel's case (from the hub or its state record) and what the window says when
// it cannot be read: parcelcase.h, shared with the other windows that carry a case.

// The comment text kept for the parcel (762), trimmed; "" when there is none.
QString SaekjaSkyringartexta(const QString &landnr);

// The fee check of a delivery to the register keeper (410): the fee problems the
// server lists in a "Villa" box, and false. A failed request fails too: the parcel is
// not delivered on an answer nobody read.
bool KannaGjaldtoku(const QString &landnr);

// Asks, one by one, whether each open notification of the parcel (427) has been
// handled, and deletes the handled ones (426).
void AfgreidaOpnarTilkynningar(const QString &landnr);
// Deletes one handled notification (426); a failure is told.
void EydaAfgreiddriTilkynningu(const QString &landnr, const QString &sendandi, const QString &tegund);

// The request texts, each field followed by ";". The comment is free text (trimmed
// and cleaned); the category code is refused when it holds a separator.
// 257 and 642: sender, land number, "0", comment, category, "RAU" (the caller adds
// "1;" while a transaction is open).
korvall::Payload afhendingartexti(const QString &sendandi, const QString &landnr,
                                  const QString &athugasemd, const QString &kodi);
// 897: land number, user, the state record's field 6, category, case number, 1 or 0
// for an open transaction, comment.
korvall::Payload fravisunartexti(const QString &landnr, int notandanr, int stada, const QString &kodi,
                                 int malsnr, bool faerslaOpin, const QString &athugasemd);
// 108: user, land number, category, and "1" while a transaction is open.
korvall::Payload stadfestingartexti(int notandanr, const QString &landnr, const QString &kodi, bool faerslaOpin);
// 732: land number, sender, category, state letter, and "RAU" on the delivery roads.
korvall::Payload stodufaersla(const QString &landnr, const QString &sendandi, const QString &kodi,
                              const QString &stada, bool rau);
// 733: land number, user, empty, user, action, category, comment, "RAU", and the
// case number on the delivery roads (none for a confirmation).
korvall::Payload atburdur(const QString &landnr, int notandanr, int adgerd, const QString &kodi,
                          const QString &athugasemd, bool medMalsnumeri, int malsnr);

// Ends an open transaction of the delivery window: committed when everything went
// through (a failed commit is rolled back), else rolled back. True when the work
// stands; without an open transaction, allt as it is.
bool ljukaFaerslu(bool allt);

// A delivery that did not go through: an open transaction rolled back, then status
// message 128 of the request that failed as synaEkkiSentBod tells it (every request
// clears the status line, so the message comes after the rollback, from the failed
// reply).
void synaEkkiSent();
// The code in the last request's result field when the server refused it there (its
// SQL code 0, which names nothing), else 0: a message names this in place of the SQL
// code.
int32_t svarkodiAnSqlkoda();
// Status message 105 of a refused write: the frame's words for its SQL code, or, when
// it was refused in the result field, that result.
void synaUppfaersluvillu();
// Status message 128 alone, for a request that went out and was refused: its SQL
// code, or "svarkóði" and its result when the server refused it in the result field.
// Nothing for a request held back by an earlier refusal of the action.
void synaEkkiSentBod();

// Sends the text with flag 0: true on result 0.
bool sendaSkra(int32_t beidni, const korvall::Payload &texti);

// A pending-action step (722 registers, 723 removes) of a whole action, for the land
// number and the action name: nothing is sent once the action failed; a refusal is
// told in the group requests' box unless the frame told it. True when it went through.
bool adgerdarskref(korvall::WholeAction &heild, int32_t beidni, const QString &landnr, const QString &heiti);

// Ends a whole action of the window: an open transaction committed when nothing
// failed. Otherwise, or when the commit is refused, the open transaction is rolled
// back and the failure told once (synaOlokid). True when the work stands.
bool ljukaHeild(korvall::WholeAction &heild);

// A whole action that failed: an open transaction rolled back, then the failure told
// once, status message 128 with the failed request's SQL code, unless it was told
// already (a refused field, a pending-action step, a step the caller failed and told).
void synaOlokid(korvall::WholeAction &heild);

} // namespace korvall::delivery

// UndirbuaAfhendingu(land number, name, municipality name, mode, displayed land number):
// prepares the delivery window for the parcel and shows it modally; returns when it
// closes, or at once when the parcel is not in the working database or a group member
// fails the check.
void UndirbuaAfhendingu(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                        const QString &birtLandnr);

// The hub's "&Afhenda" (index 1: to the register keeper) and "Senda á&fram" (index 0:
// the send-on window, offering the previous recipient).
void AfhendaEdaSenda(const QString &svfn, const QString &byggd, const QString &landnr, const QString &heiti,
                     int index, const QString &birtLandnr, const QString &fyrriVidtakandi);
