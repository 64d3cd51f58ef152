#pragma once
// The register searches of the search windows: which search a set of fields asks for,
// the street-name request (659) with its lines as records, and the start key of its
// next batch. No widget here: the street-name lists write the records
// (FyllaHeitalista, streetnamelist.h).
#include "heitalina.h"
#include "payload.h"

#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>

constexpr int16_t LEITA_GOTU = 659;

// The search the three fields of a search window ask for. The street name goes
// first, then the number, then the location key; a refused search carries the
// message the window shows.
struct SearchChoice
{
    enum Kind { Refused, StreetName, Number, LocationKey };
    Kind kind = Refused;
    QString text;    // what the search sends: street text, number, or key ("*" appended)
    QString refusal; // "Ekki rétt númer" or "Vantar skilyrði" when refused
};

// street: the street field's text; number: the number field's text; locationKey: the
// location key without its hyphens. Free text is cleaned of ";" (the system's rule)
// before it is measured, so a ";" can never shift the fields of a payload.
SearchChoice chooseSearch(const QString &street, const QString &number, const QString &locationKey);

// Payload of 659: the search area, the search text and the start key (both trimmed,
// cleaned of ";") and "1", each followed by ";".
korvall::Payload leitaGotuPayload(const QString &area, const QString &text, const QString &start);

// Start key of the next street-name batch, from the name of the list's last row: a
// numeric house number after the first blank is counted on by one ("Laugavegur 13"
// gives "Laugavegur 14"); anything else is sent again as it stands.
QString naestiUpphafslykill(const QString &lastName);

// The street-name search (659) in the chosen search area gValinSvfn: the request's
// result (0 success) and, on success, its lines.
struct GotuSvar
{
    int32_t result = 0;
    QList<Heitalina> lines;
};
GotuSvar leitaGotu(const QString &text, const QString &start);

// The key a list knows a name by: its land number and name number.
QString heitiLykill(const QString &landnr, const QString &heinum);
// The lines of a batch that a list holding the names of held does not hold yet, in
// their order; the server may send a name again with the next batch (its start key
// does not move past a name without a house number). held gets them too.
QList<Heitalina> nyHeiti(const QList<Heitalina> &lines, QSet<QString> &held);
