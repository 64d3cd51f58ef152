#pragma once
// The register searches of the search windows: which search a set of fields asks for,
// the street-name request (659) and its list filler, and the start key of its next
// batch. No widget is built here; the filler writes into the window it is given.
#include "landlisti.h"

#include <QString>
#include <cstdint>

class StreetNameList;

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
QString leitaGotuPayload(const QString &area, const QString &text, const QString &start);

// Start key of the next street-name batch, from the name of the list's last row: a
// numeric house number after the first blank is counted on by one ("Laugavegur 13"
// gives "Laugavegur 14"); anything else is sent again as it stands.
QString naestiUpphafslykill(const QString &lastName);

// Fills the street-name grid sprHeiti of window (frmVHeiti or frmVHeiti2) from 659
// and writes the search text into its field txtHeiti (unless it begins with "&&").
// The window's own row count HeitaTeljari 0 starts the list anew; otherwise the batch
// is appended, leaving out every name the list already holds (same land number and
// name number). A new search that fails or finds nothing empties the list and says
// so on the status line. Returns the request's result (0 success).
int32_t FyllaHeitalista(StreetNameList &window, const QString &text, const QString &start);
