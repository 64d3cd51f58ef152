#pragma once
// The requests that fill the building registration table and what their reply lines
// hold, without the window: the header of the table (612) and the lines of each tab's
// list, as the loaders put them into the grids.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace korvall::buildingtable {

constexpr int32_t LISTA_MATSEININGAR_MHL = 249;
constexpr int32_t LISTA_ATHUGASEMDIR_MHL = 250;
constexpr int32_t SAEKJA_BYGGINGARLYSINGU = 252;
constexpr int32_t LISTA_HAEDIR = 253;
constexpr int32_t LISTA_SAMEIGN_SUMRA = 254;
constexpr int32_t LISTA_RYMISLYSINGAR = 417;
constexpr int32_t SAEKJA_TOFLUHAUS = 612;
constexpr int32_t LISTA_STAERDIR = 619;
constexpr int32_t LISTA_EININGAR_TOFLU = 622;

// A text without the blanks at its ends (tabs and other characters stay).
QString snyrta(const QString &texti);
QStringView snyrta(QStringView texti);

// Field n (from 1) of a ";"-separated line, untrimmed; empty when there is none.
QStringView svid(QStringView lina, int n);

// The key every request of the table carries: land number and part number, each
// followed by ";".
korvall::Payload tofluLykill(const QString &landnr, const QString &mhl);

// The header of a table (612): each field trimmed; a missing field is empty.
struct Tofluhaus
{
    QString heinum;    // name number (labHeinum)
    QString heiti;     // the two parts of the name, one blank between (labHeiti)
    QString sveit;     // municipality (labSveit)
    QString skranDags; // registration-table date (datSkranDags)
};
Tofluhaus lesaTofluhaus(const QString &lina);

// A line of the units list (622): the texts of columns 1 to 5 (field 1, untrimmed,
// tab-separated) and the values of columns 6 on (field 2, trimmed of blanks,
// tab-separated); both are views into the line.
struct Einingalina
{
    QStringView textar;
    QStringView gildi;
};
Einingalina lesaEiningalinu(QStringView lina);

// A line of the comments (250): the text and the comment's line number, trimmed.
struct Athugasemdalina
{
    QString texti;
    QString numer;
};
Athugasemdalina lesaAthugasemdalinu(const QString &lina);

// The colour mark of a space description.
enum class Rymismerki { Ekkert, Graent, Rautt };

// A line of the space descriptions (417): the row's tab-separated cells (field 1,
// trimmed, its dates with the user's date sign) and the mark of field 2 ("n" green,
// "v" red).
struct Rymislysingarlina
{
    QString holf;
    Rymismerki merki = Rymismerki::Ekkert;
};
Rymislysingarlina lesaRymislysingarlinu(const QString &lina);

// The division rule of shared ownership that the first line of 254 names (its sixth
// cell, trimmed): 0 "J", 1 "S", 2 "P", 3 "H" (the index of optRegla), else nothing.
std::optional<int> skiptiregla(const QString &fyrstaLina);

// Whether a shared-ownership row shows red: its ninth cell reads as the number 0, or
// as no number at all (the run-time error box is shown for that).
bool sameignRaud(const QString &holf9);

// Whether a line of the ownership parts (249) opens the tax class of its row: its
// second ";"-separated field is "0".
bool opnarSkattflokk(QStringView lina);

} // namespace korvall::buildingtable
