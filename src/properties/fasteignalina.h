#pragma once
// The property list of a parcel (request 537) and its line, Fasteignalina: one property
// a line, in any of the three modes of the list. The windows that show the list read
// the record, the status texts and the display form of a number from here.
#include "payload.h"

#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t LISTA_FASTEIGNIR = 537;

namespace korvall::properties {

// The modes of 537: the unit-linking window's list, the all-properties grid, and the
// properties seen from a valuation part.
enum Fasteignahamur : int
{
    HamurTengja = 0,
    HamurAllar = 1,
    HamurMatshluti = 2,
};

// Property status codes.
inline const QString kOstadfest = QStringLiteral("0");
inline const QString kStadfest = QStringLiteral("1");
inline const QString kOvirk = QStringLiteral("2");

// One reply line of 537, its ten fields in order.
struct Fasteignalina
{
    QString stada;          // 1: "0" new, "1" confirmed, "2" inactive
    QString fastanumer;     // 2: the property number, the key
    QString Merking;        // 3: begins with the part number
    QString Stadfang;       // 4: the address text
    QString ist120;         // 5
    QString flokkun;        // 6
    QString heinum;         // 7: the name number
    QString landnr;         // 8: the parcel the property lies on
    QString birtLandnr;     // 9: that land number as shown
    QString birtFastanumer; // 10: the property number as shown
};

Fasteignalina lesaFasteignalinu(const QString &line);

// The end of a list: a line whose first field, trimmed, is "&&&&".
bool erListaLok(const QString &line);

// The text of 537 in a mode: the land number and the mode, and in modes 0 and 2 the
// land number again, each followed by ";".
korvall::Payload fasteignalistaTexti(const QString &landnr, int hamur);

// The status text of a code: in the lists of modes 0 and 2 "Óstaðfest/Ný", "Staðfest",
// "Óvirk" and nothing for another code; in the all-properties grid (mode 1)
// "Óstaðfest", "Staðfest", "Eytt" and "Staðfest" for another code.
QString stoduTexti(const QString &stada, int hamur);

// What a property list says when one property comes twice in the reply: the list's
// failure, with the words the register uses of a duplicate key and the property named.
QString tvitekinFasteign(const QString &birtFastanumer);

// A property number as the client shows it: "F" and the number without leading
// zeros ("F0" for no property).
QString birtFastanumer(const QString &fastanumer);

struct Fasteignalisti
{
    bool requestFailed = false; // the request frame has already said why
    QList<Fasteignalina> linur;
};

// Sends 537 (flag 0) and reads its lines (200 characters) up to the end mark or the
// last line.
Fasteignalisti LesaFasteignalista(const QString &landnr, int hamur);

} // namespace korvall::properties
