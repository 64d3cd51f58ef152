#pragma once
// The fee decision (gjaldtaka) of a parcel or a valuation part: registering one
// (request 389) and reading the registered one (request 390).
#include "payload.h"

#include <QString>
#include <cstdint>
#include <optional>

constexpr int32_t SKRA_GJALDTOKU = 389;
constexpr int32_t SAEKJA_GJALDTOKU = 390;

// The registered decision, as the reply line of 390 gives it.
struct Gjaldtokusvar
{
    QString akvordun;  // field 1: "J" or "N"
    QString stada;     // field 2: the decision is shown only when it is "N"
    QString skyring;   // field 3: the explanation
    QString notandi;   // field 4 as sent
    int notandanr = 0; // field 4 as a number; 0 when it holds none
};

namespace korvall {

// The record of 389: land number, part number ("00" for the parcel itself), "J" or
// "N", the user number and the explanation, each followed by ";". The explanation
// is free text, cleaned so that it stays one field; skyringHeiti names it when it is
// refused (the caption of the field the user typed it in).
Payload gjaldtokuBeidni(const QString &landnr, const QString &mhl, bool ja, int notandanr,
                        const QString &skyring, const QString &skyringHeiti = QString());

// The key of 390: land number and part number ("00" for the parcel), each followed by ";".
Payload gjaldtokuLykilBeidni(const QString &landnr, const QString &mhl);

// One reply line of 390 as a record.
Gjaldtokusvar gjaldtokusvar(const QString &line);

// Sends 390 with the key and reads its one line; nothing when the request fails
// (the request frame has shown its message) or no line comes.
std::optional<Gjaldtokusvar> saekjaGjaldtokusvar(const Payload &key);

} // namespace korvall

// The message of a refused decision record: "Villa " n " ekki tókst að skrá gjaldtöku".
QString gjaldtokuVilla(int32_t result);

// Registers a decision record as the caller built it; true when the server took it.
// A refusal is shown: "Villa " n " ekki tókst að skrá gjaldtöku".
bool SkraGjaldtoku(const korvall::Payload &record);
