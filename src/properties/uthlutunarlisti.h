#pragma once
// The allocated property-number list as data: which of the caller's properties it
// lists, the origins of a property (885), and the list's text as the preview window
// shows and mails it. Lines of the text end in CR LF. Nothing here touches a widget.
#include "uthlutunargluggi.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace korvall::properties {

constexpr int32_t LISTA_UPPRUNA_EIGNAR = 885;

inline const QString kNyStada = QStringLiteral("Óstaðfest/Ný");
inline const QString kOvirkStada = QStringLiteral("Óvirk");

// One origin of a property: fields 2, 4 and 6 of its reply line.
struct UpprunaEign
{
    QString fastanumer;
    QString merking;
    QString stadfang;
};

// 885: the origins of a property, in reply order; none when the request fails.
QList<UpprunaEign> SaekjaUpprunaEignir(const QString &fastanumer);

// Whether the list takes the property: with only-new the new, unconfirmed ones,
// else every one not inactive; with a part filter only those whose Merking begins
// with the part.
bool aListann(const UthlutunarGluggi::Eign &eign, bool baraNy, const QString &mhlSia);

// The date and time as the list shows them: "DD-MMM-YYYY HH:MM", the month by its
// Icelandic short name.
QString uthlutunarDagsetning(const QDateTime &hvenaer);

// What the opening text and the page head show of the parcel and the run.
struct UthlutunarHaus
{
    QString dagsetning;   // uthlutunarDagsetning
    QString notandi;      // the user's name as the main window shows it
    QString slod;         // the web address of the application for new properties
    QString birtLandnr;   // the land number as shown
    QString sveitarfelag; // the municipality's name
    QString stadfang;     // the parcel's name and address
};

// The opening text of the preview, its last line (the column head) unended.
QString opnunartexti(const UthlutunarHaus &haus);
// A property's line: a line break, then the number, Merking and address in their
// columns. A value longer than its column is written whole.
QString eignarlina(const UthlutunarGluggi::Eign &eign);
// The origin block under a property (empty when it has none): the head and one line
// per origin, each line ended.
QString upprunabalkur(const QList<UpprunaEign> &uppruni);

// A value brought to a column's width with blanks; a value as wide or wider stays
// whole, and where a column follows it without a gap (aðskilja) one blank keeps them
// apart.
QString fyllt(const QString &gildi, int breidd, bool adskilja = false);

} // namespace korvall::properties
