#pragma once
// The plain rules of the unit-linking window: the reply lines of its unit lists (538,
// 726, 729) and of the name keys (730), the tags its list items carry, the choice of
// the current property from the property list, what an added unit may do, and the
// target land number the user types. No window here.
#include "fasteignalina.h"

#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t LISTA_EININGAR_FASTEIGNAR = 538;
constexpr int32_t LISTA_EININGAR_HEITIS = 726;
constexpr int32_t LISTA_EININGAR_LANDS = 729;
constexpr int32_t LISTA_HEITISLYKLA = 730;
constexpr int32_t AFTENGJA_EININGU = 883;

namespace korvall::properties {

// At most this many units wait in the pending list at a time.
constexpr int kHamarkBidandi = 27;

// The unit roles: "1" the main unit of its property; "0" a unit that stands for a
// whole property of its own.
inline const QString kAdaleining = QStringLiteral("1");
inline const QString kHlutverkNull = QStringLiteral("0");

// One unit of the target parcel, a reply line of 726 (under a name key) or 729 (the
// whole parcel); the two differ only in where the property's display text is.
struct Eining
{
    QString eining;       // 1: the unit number
    QString fastanumer;   // 2: its property, "0" for none
    QString stadsetning;  // 3: location
    QString notkun;       // 5: usage
    QString heimili;      // 6 and 7 trimmed, joined by a blank
    QString hlutverk;     // 8: the role
    QString heinum;       // 9: the name number
    QString birtFasteign; // 11 of 726, 10 of 729
};
Eining lesaEininguHeitis(const QString &line);
Eining lesaEininguLands(const QString &line);

// The item's tag: the property number and the role, joined by ";".
QString einingarTag(const QString &fastanumer, const QString &hlutverk);
// Field 1 (the property) and field 2 (the role) of a tag.
QString tagFasteign(const QString &tag);
QString tagHlutverk(const QString &tag);

// A unit that shows its property in bold in the unit list: a main unit of a property,
// or a role "0" unit. The others (sub units) hide the property column.
bool erFeitEining(const QString &fastanumer, const QString &hlutverk);

// One unit linked to a property, a reply line of 538: fields 1 to 7.
struct TengdEining
{
    QString eining;  // 1
    QString svid2;   // 2: "00" on a farm's own units
    QString svid3;   // 3
    QString svid4;   // 4, trimmed
    QString svid5;   // 5
    QString svid6;   // 6: "1" the main unit
    QString svid7;   // 7
    bool erAdaleining() const { return svid6 == kAdaleining; }
};
TengdEining lesaTengdaEiningu(const QString &line);

// One name key of a parcel, a reply line of 730.
struct Heitislykill
{
    QString texti;  // fields 1 and 2 trimmed, joined by a blank
    QString heinum; // field 3 trimmed
};
Heitislykill lesaHeitislykil(const QString &line);

// The end of a unit or name-key list: a line that begins with "&".
bool erEiningaListaLok(const QString &line);

// The property list as the unit-linking window shows it, and its current property.
struct FasteignaVal
{
    struct Rod
    {
        Fasteignalina lina;
        QString stoduTexti;
        bool valin = false;
    };
    QList<Rod> linur;            // the rows shown, in reply order
    int valinn = -1;             // the list's selected item (the last one selected), -1 none
    int geymdur = -1;            // the current property's row, -1 none
    bool valinnSjalfur = false;  // no row named or stood for the current property: geymdur was picked
    bool allarHer = true;        // every shown row lies on the window's parcel
    bool synaOvirkarHnapp = false; // an inactive property of the window's parcel came
    int ovirkarHer = 0;          // inactive properties of the window's parcel
    int nyjar = 0;               // shown rows of status "0"
    bool synaNyFasteign = false; // a row of another parcel came: "Ný fasteign" shows
    bool felaNyFasteign = false; // a farm whose properties all lie on it: it hides
    bool cmdSameinaJ = false;
    bool cmdSameina = false;
    bool cmdvottord = false;
    bool synaTengjaMarga = false;  // "++" shows (the list never hides it)
    bool valinnAnnarsStadar = false; // the selected item lies on another parcel
};

// The rows of 537 (mode 0) the window shows: inactive ones only when synaOvirkar.
// The row of matseining is selected and kept as current; a row of another parcel is
// selected too and counts as the current choice; without either the first row whose
// heinum is heinum, else the first row, is picked. With fleirival off (the list takes
// one selection) a selection drops the one before. When the selected item lies on
// this parcel, every row but the current one is deselected. erBaer: a farm ("J").
FasteignaVal veljaFasteignir(const QList<Fasteignalina> &linur, const QString &landnr, const QString &matseining,
                             const QString &heinum, bool synaOvirkar, bool erBaer, bool fleirival);

// What adding a unit to the pending list does.
enum class Vidbot
{
    ErIEigninni,   // the unit already belongs to the current property: nothing
    Sameina,       // a whole other property: ask for the merge
    ThegarIBid,    // already pending
    Takmark,       // the pending list is full
    Baeta,         // added
};
// texti and tag are the unit list item's; erIBid: the pending list holds its key;
// fjoldiBidandi: the units added since the last execution.
Vidbot metaVidbot(const QString &texti, const QString &tag, const QString &matseining, bool erIBid,
                  int fjoldiBidandi);

// The target parcel as typed: an optional leading letter and digits. The typed text
// filtered to that form (anything else dropped), and the internal land number of such
// a text (its letter dropped).
QString hreinsaTilLandnr(const QString &texti);
QString innraLandnr(const QString &texti);
// An internal land number fit for a request: six digits and nothing else.
bool erLandnumer(const QString &landnr);

// Has the server unlink a unit from its property (883): true when it did. The frame
// reports a failure of the request; a refusal is silent.
bool TakaTilBaka(const QString &eining);

} // namespace korvall::properties
