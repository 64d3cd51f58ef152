#pragma once
// The history of a property (536) and the rows of all properties of a parcel (537 in
// mode 1) as data: what each grid row holds and whether it is highlighted. The windows
// frmFasteignSaga and frmAllarFasteignir only write these into their grids.
#include "fasteignalina.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t SAEKJA_FASTEIGNASOGU = 536;

namespace korvall::properties {

// The history grid's thirteen columns, one field of the line each.
constexpr int kSoguDalkar = 13;

// One reply line of 536: its first thirteen fields, trimmed ("" for missing ones).
struct Sogulina
{
    QStringList reitir;      // columns 1 to 13 at [0] to [12]
    bool merkt = false;      // field 1 "S" or "V": shown in the information colour
};

Sogulina lesaSogulinu(const QString &line);

struct Fasteignasaga
{
    bool requestFailed = false; // the request frame has already said why
    QList<Sogulina> linur;
};

// Sends 536 (the number and ";", flag 0) and reads its lines (500 characters) up to
// the end mark or the last line.
Fasteignasaga LesaFasteignasogu(const QString &fastanumer);

// Columns of the all-properties grid sprFasteignir.
enum AllarDalkur : int
{
    AllarFastnr = 1,   // the number as shown
    AllarMerking,
    AllarHeiti,
    AllarFlokkun,      // the class code: hidden for building officials
    AllarTexti,
    AllarStada,
    AllarLifandi,      // hidden: "V" live, "E" deleted
    AllarFastanumer,   // hidden: the number itself
    AllarDalkar = AllarFastanumer,
};

inline const QString kLifandi = QStringLiteral("V");
inline const QString kEytt = QStringLiteral("E");

// One row of the all-properties grid.
struct Allaeignarod
{
    QStringList dalkar;      // columns 1 to 8 at [0] to [7]
    bool eytt = false;       // status "2": highlighted, opens its history
};

Allaeignarod allaeignaRod(const Fasteignalina &f);

} // namespace korvall::properties
