#pragma once
// The comments of a land parcel: the lines of 656 and the payload of 655, which
// registers a new one. frmAthugasemd shows and registers them.
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace korvall::reports {

constexpr int32_t SKRA_ATHUGASEMD = 655;
constexpr int32_t LISTA_ATHUGASEMDIR = 656;

// One comment as the window keeps it.
struct clsAthugasemd
{
    QString dags;
    QString notandi;
    QString text;
    int stada = 0; // 0 current, any other value an older comment
    int vaegi = 0; // 0 normal, above 0 high
};

// A reply line of 656: the grid's four cells (date, registered by, text, status as
// received) and the record (fields 1, 5, 3, 4, 6).
struct Athugasemdalina
{
    QStringList reitir;
    clsAthugasemd skra;
};

Athugasemdalina lesaAthugasemd(const QString &line);

// The parcel's comments (656, the land number without a leading letter); nothing
// when the request failed.
std::optional<QList<Athugasemdalina>> saekjaAthugasemdalinur(const QString &landnr);

// 655: land number (no leading letter), the acting user, the text cleaned of ";" and
// line ends (they would add fields or lines), weight "1" high or "0" normal, each
// followed by ";".
korvall::Payload skraPayload(const QString &landnr, int notandanr, const QString &texti, bool hatt);

} // namespace korvall::reports
