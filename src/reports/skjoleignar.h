#pragma once
// The report "Skjöl á eign": what the land register book holds on one property or
// parcel (211), section after section in the report preview. What each reply line
// gives and how each section is headed is worked out here apart from the preview;
// PrentaSkjolEignar lays it out and shows it.
#include "reportnotation.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

constexpr int32_t LISTA_SKJOL_EIGNAR = 211;

namespace korvall::reports {

// The title over every page and the name of the saved PDF.
inline const QString kSkjolAEign = QStringLiteral("Skjöl á eign");
// The one-column format of the register book's text, chunk by chunk.
inline const QString kTilgreiningSnid = QStringLiteral("+<5000;");
// The register book's text is printed in chunks of this many characters.
constexpr int kTilgreiningBitur = 60;

// How a section of one tag is headed: its heading (none when empty), column format,
// caption row and whether the preview repeats heading and caption at a page break.
struct Skjalakafli
{
    QString haus;
    QString snid;
    QString dalkaheiti;
    bool endurtaka = false;
};

// The section of a tag; an S section's columns follow whether its first line has a
// stage. Nothing for EI and for tags the report does not know.
std::optional<Skjalakafli> skjalakafli(const QString &merki, bool medStigi);

// Whether an S line has a stage (field 5 not blank).
bool hefurStig(const QString &lina);

// The cells of a reply line's row: by the line's tag, "Villa" for a tag the report
// does not know. fyrstaS: the line is the first of its S section (only that row
// names the subject). EI and T give none: EI only titles the pages, T prints in
// chunks (tilgreiningarbutar).
ReportRow skjalarod(const QString &lina, bool fyrstaS);

// The register book's text cut into chunks of kTilgreiningBitur characters, each
// trimmed; every chunk, however long the text.
QStringList tilgreiningarbutar(const QString &texti);

// A ten-digit identity number as "0#####-####": six digits, a hyphen and four, the
// leading zero kept (also put back when the number came without it). Anything but
// digits is shown as it came.
QString kennitalaSnid(const QString &kennitala);

// The line under the title from an EI line: field 2, " ", field 3, two blanks, field 4.
QString eignarlina(const QString &lina);

} // namespace korvall::reports

// Prints the report of what the register book holds on a property, a valuation unit
// or a land parcel (its number) and shows the preview. A refused 211 shows nothing
// more than the request frame did.
void PrentaSkjolEignar(const QString &numer);
