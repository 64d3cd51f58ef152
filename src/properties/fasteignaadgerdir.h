#pragma once
// The property operations of the unit-linking window that the server carries out: the
// records of 541 for a property made for a unit and for a deactivated property, the
// origins registered again (787, 842, optionally 446, in one transaction), a property
// made for a unit (787, 842, 541, in one transaction), and which entries the property
// menu offers.
#include "fasteignabeidnir.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

constexpr int32_t SKRA_UPPRUNA = 842;
constexpr int32_t ENDURSAEKJA_EIGENDUR = 446;

namespace korvall::properties {

// What the operations read of a property of the list.
struct Eignarval
{
    QString fastanumer; // the Tag
    QString birtNumer;  // the Text
    QString Merking;    // sub item 1
    QString birtLandnr; // sub item 3
    QString ist120;     // sub item 4
    QString flokkun;    // sub item 5
    QString heinum;     // sub item 6
    QString stodutexti; // sub item 7
    QString landnr;     // sub item 8
};

// The record of 541 that makes the property of a unit: the unit's number, the focused
// origin's class, its name number when it lies on landnr (else two blanks), the only
// origin or "0", new.
Fasteignarfaersla einingarfaersla(const QString &numer, const QString &landnr, const QStringList &uppruni,
                                  const Eignarval &fokus);

// The record of 541 that deactivates a property: its number from the shown number,
// a blank origin, its Merking (a blank when empty), status 2.
Fasteignarfaersla ovirkjunarfaersla(const Eignarval &eign, const QString &landnr);

// The texts of 842 and 446.
korvall::Payload upprunaskraningTexti(const QString &fastanumer);
korvall::Payload eigendaTexti(const QString &fastanumer);

// Registers the uploaded origins of a property (842) and, with saekjaEigendur, takes
// its owners from them again (446), in one transaction; both are checked before it
// opens (a refused field is named and nothing is sent); any failure rolls it all
// back after saying why (842 or a refused commit in a box, 446 on the status line
// after a beep). True when committed.
bool SkraUppruna(const QStringList &uppruni, const QString &fastanumer, bool saekjaEigendur);

// Makes the property of a unit in one transaction: the origins uploaded, 842, then
// the record (541). Both records are checked first: a refused field is named and
// nothing is sent. A failure, a refused commit included, is rolled back and then
// told with the SQL code as a whole number; a failed upload says nothing of its own.
// True when committed; nothing is sent when a field is refused or the transaction
// does not begin (hafin false then).
bool StofnaFasteignEiningar(const QStringList &uppruni, const Fasteignarfaersla &faersla, bool *hafin);

// The entries of the property menu for the clicked property.
struct Valmyndarsyn
{
    bool breyta = true;
    bool sameina = false;
    bool ovirkja = false;
    bool uppruni = false;
    bool skodaskannad = true;
    bool skodauppruna = true;
};
struct Valmyndarforsendur
{
    Eignarval eign;
    QString landnr;       // the window's parcel
    QString gerdLands;    // "J" a farm
    int fjoldiFasteigna = 0;
    bool tilTomur = true; // the property has no unit in the pending list
    bool byggingarfulltrui = false;
};
// hefurNylodtakka asks the server for the right NYLODTAKKI; it is asked only when the
// status alone does not offer deactivation.
Valmyndarsyn valmyndarsyn(const Valmyndarforsendur &f, const std::function<bool()> &hefurNylodtakka);

} // namespace korvall::properties
