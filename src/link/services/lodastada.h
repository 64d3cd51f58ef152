#pragma once
// Lookups of a land parcel's state, each one request about the parcel.
//
// The lookups whose failure could be read as an answer return std::optional: no
// value means that the request failed (the request frame has already shown its
// message), and a caller must then not go on as if the check had passed.
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t ATHUGA_THINGLYSINGU = 118;
constexpr int32_t ATHUGA_FASTANUMER = 269;
constexpr int32_t ATHUGA_EIGENDUR_SKRAR = 288;
constexpr int32_t TELJA_FASTEIGNIR = 462;
constexpr int32_t STADA_I_VINNUGRUNNI = 520;
constexpr int32_t ER_NY_LANDEIGN = 712;
constexpr int32_t SAEKJA_LANDGERD = 879;

// Who holds the parcel in a working database and in which state (520): the holder's
// user number, -1 for a state that stops it being taken (delivered, locked, rejected,
// sent for deletion), 0 when it is free or the land number is blank. With
// askToContinue given, the state cases answer the origin user. The state's message
// is shown when (result AND mask) is not 0: a plain box, or with askToContinue
// given a Yes/No box ending "Halda áfram ?" whose answer is left in gBodSvar.
std::optional<int> AthugaStoduLodar(const QString &landnr, int mask,
                                    std::optional<bool> askToContinue = std::nullopt);

// The same request and cases without a message box: the state's message goes into
// message ("" when the request failed; unchanged for a blank land number).
std::optional<int> LysaStoduLodar(const QString &landnr, QString &message,
                                  std::optional<bool> askToContinue = std::nullopt);

// Whether the parcel is confirmed in the land book (118): 0 not confirmed, 1 for the
// server's code 9999, -1 confirmed.
std::optional<int> ErIThinglysingarbok(const QString &landnr);

// The parcel's two property counts joined by "|" (462); "0|0" when it fails.
QString FaFjoldaEigna(const QString &landnr);

// True when the property number's tax class may be entered (269 answers 88). label
// names the field the number was typed in.
bool AthugaFastanumer(const QString &fastanr, const QString &label = QString());

// The parcel's type (879); "" after a message when it fails.
QString FaGerdLandeignar(const QString &landnr);

// The request's result (288): > 0 when owners of the parcel are in the live
// register; -1 without a request while another user's working data is viewed;
// nothing when the request failed (its SQL code is no count of owners).
std::optional<int> EruEigendurILandskra(const QString &landnr, int userNumber);

// True when the parcel exists only in the working database (712 answers 96).
bool ErAdeinsIVinnugrunni(const korvall::Payload &request);
