#pragma once
// A property as the server describes it in one request, 535: its head (F), its land
// parcel (L), owners of the property (E) and of the parcel (LE), valuation units (M),
// usage units (N), rooms (R), and a refusal (V). The cards and the usage-unit window
// read the same reply; the records keep every field either of them reads. No widget
// here: the amounts and the kennitala are turned into the texts the cards show too.
#include "payload.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>
#include <variant>

constexpr int32_t SAEKJA_FASTEIGN = 535;

namespace korvall::properties {

// F, the head of the property.
struct Fasteignarhaus
{
    QString fastanumer;     // 2: seven digits; becomes the window's fasteignnr
    QString heiti;          // 3: the address text
    QString sveitarfelag;   // 4: the municipality's name
    QString brunabotamat;   // 5: fire-insurance valuation
    QString birtFlatarmal;  // 6
    QString matAnLodar;     // 7: valuation without the land part
    QString lodarhlutamat;  // 8
    QString thinglyst;      // 9: "0" when not confirmed in the deed register
    QString ist120;         // 10: classification code
    QString flokkun;        // 11: classification text
    QString merking;        // 12
    QString heinum;         // 14: name number
    QString stada;          // 15: 0, 1 or 2
    QString birtFastanumer; // 16: the number as shown
};

// L, the land parcel the property stands on.
struct Landeign
{
    QString landnr;      // 2: internal form
    QString tegundTexti; // 3
    QString staerd;      // 4
    QString gerd;        // 5: type code
    QString birtLandnr;  // 6
};

// E or LE: an owner of the property or of its parcel.
struct Eigandi
{
    bool landeigandi = false; // LE
    QString kennitala;        // 2
    QString nafn;             // 3
    QString eignarhluti;      // 4
    QString heimild;          // 5
    QString kaupdagur;        // 6
    QString afhent;           // 7
};

// M, a valuation unit.
struct Matseining
{
    QString matseining;     // 2: the unit's identifier
    QString merking;        // 3
    QString notkun;         // 4
    QString lysing;         // 5
    QString byggar;         // 6
    QString bstig;          // 7
    QString flatarmal;      // 8
    QString einingar;       // 9: unit of measure
    QString mstig;          // 10
    QString stadfang;       // 13
    QString notkunareining; // 14: the usage unit it belongs to
    QString heinum;         // 15
};

// N, a usage unit.
struct Notkunareining
{
    QString numer;     // 2
    QString flatarmal; // 3
    QString stadfang;  // 4
    QString notkun;    // 5
    QString lysing;    // 6
    QString heinum;    // 7
    QString merking;   // 8
};

// R, a room of a valuation unit.
struct Rymi
{
    QString audkenni;    // 2
    QString notkun;      // 3
    QString eignarhluti; // 4: per cent
    QString flatarmal;   // 5
    QString rummal;      // 6
    QString matseining;  // 7: field 2 of its M record
};

using Spjaldfaersla = std::variant<Fasteignarhaus, Landeign, Eigandi, Matseining, Notkunareining, Rymi>;

// One reply line: a record, or false for a kind the reader does not know (skipped) and
// for V (see erHofnun).
bool lesaSpjaldlinu(const QString &line, Spjaldfaersla *faersla);
// A V line, and its field 2: the server's error text or code.
bool erHofnun(const QString &line, QString *villa = nullptr);

struct Fasteignasvar
{
    bool requestFailed = false; // the request frame gave a result other than 0
    bool hafnad = false;        // a V line came; the lines after it were read and dropped
    QString villa;              // field 2 of that V line
    QList<Spjaldfaersla> faerslur; // the records before any V line, in reply order
};

// The text of 535: the property number followed by ";".
korvall::Payload fasteignTexti(const QString &fastanumer);

// Sends 535 with the list flag and reads the reply to its last line (no end mark
// closes it). Shows nothing: the caller words the failure.
Fasteignasvar SaekjaFasteign(const QString &fastanumer);

// -- Texts of the head and the grids.

// The number a field begins with ("12500abc" 12500; none: 0).
double talaIByrjun(const QString &svid);
// An amount in the pattern "#,###,###": thousands grouped with the separator, no
// decimals (rounded half away from zero), nothing for an amount that rounds to 0.
QString upphaedartexti(double upphaed, QChar thusundir);
// A field shown as an amount: a number in the pattern above; an empty field empty; a
// field that is no number as received.
QString birtUpphaed(const QString &svid, QChar thusundir);
// "Fasteignamat:": the numbers that begin fields 7 and 8, added, in the pattern above.
QString fasteignamatTexti(const Fasteignarhaus &f, QChar thusundir);
// The first six characters, "-" and the last four (a shorter value overlaps).
QString birtKennitolu(const QString &kennitala);

} // namespace korvall::properties
