#pragma once
// The building documents of a land parcel: the entries of 348, the payloads of 347
// (save) and 349 (delete), and the delete itself, which goes straight through the
// link library. frmByggSkjol shows and edits them.
#include "payload.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace korvall::reports {

constexpr int32_t VISTA_BYGGINGARSKJAL = 347;
constexpr int32_t LISTA_BYGGINGARSKJOL = 348;
constexpr int32_t EYDA_BYGGINGARSKJALI = 349;

// One document entry, a reply line of 348, each field trimmed.
struct Byggskjal
{
    QString radnumer;  // serial number; the list row's key is "K" and it
    QString tegund;    // type code (three characters of the type items)
    QString dags;      // date as the server gives it
    QString notandi;   // the registrant's user number
    QString skyring;   // explanation

    QString lykill() const { return QStringLiteral("K") + radnumer; }
};

Byggskjal lesaByggskjal(const QString &line);

// The type code of an item of the type combo ("ABC: text"): its first three characters.
QString tegundarkodi(const QString &item);

// The fields of the entry form as the window names them.
inline const QString kRadnumer = QStringLiteral("Raðnúmer");
inline const QString kDags = QStringLiteral("Dagsetning");
inline const QString kTegund = QStringLiteral("Tegund");

// 347: serial ("0" new), land number, type code, date, the acting user, explanation,
// each followed by ";". The explanation is the last field: a ";" or a line end in it
// would add a field, so it goes out cleaned as every free text does; a key holding
// one is refused by its field's name.
korvall::Payload vistaPayload(const QString &radnumer, const QString &landnr, const QString &tegund,
                              const QString &dags, int notandanr, const QString &skyring);

// 349: serial and land number, with no ";" after the last.
korvall::Payload eydaPayload(const QString &radnumer, const QString &landnr);

// The entries of a parcel (348); nothing when the request failed (its status-line
// message is shown).
std::optional<QList<Byggskjal>> saekjaByggskjol(const QString &landnr);

// How a delete went: deleted, refused by the server (its SQL code in the status
// record), not sent for a serial holding a separator (the user was told), or the
// link failed (the library's text in gVilluBod).
enum class Eyding { Eytt, Hafnad, Ekkisent, Tengivilla };

// Sends 349 straight through the link library with the idle timer off for the call.
Eyding eydaByggskjali(const QString &radnumer, const QString &landnr);

} // namespace korvall::reports
