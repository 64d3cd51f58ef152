#pragma once
// Merging properties (199), pairing properties with units one to one (296) and making
// a unit the main unit of its property (540): the rules of the unit-linking window,
// judged on what the window's lists hold.
#include "payload.h"

#include "tengjaframkvaemd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t SAMEINA_I_EINA_FASTEIGN = 199;
constexpr int32_t TENGJA_EIGNIR_PORUM = 296;
constexpr int32_t GERA_AD_AEDALEININGU = 540;

namespace korvall::properties {

// A property of the list as a merge reads it.
struct Sameiningarlina
{
    QString texti;      // the shown number
    QString tag;        // the number
    QString Merking;
    QString stodutexti;
    bool valin = false;
};

// A merge: the property that remains and those merged into it. The question names
// exactly the properties uploaded.
struct Sameining
{
    QString eftirTexti; // the remaining property; both empty when there is none
    QString eftirTag;
    QStringList textar; // the merged properties, shown
    QStringList tags;   // and their numbers, uploaded
};

// The designation that marks the property the others merge into.
inline const QString kMerkingEftir = QStringLiteral("00");

// Every property merged into the last one designated "00". eftirTag is empty when
// the list has no such property: nothing can be merged then.
Sameining sameinaAllar(const QList<Sameiningarlina> &listi);

// The merged properties of a merge of the selected ones into eftirTag: every selected
// property but that one, in list order.
void sameinudValdra(const QList<Sameiningarlina> &listi, Sameining &s);

// The last property designated "00" of the list (its index), or -1.
int sidastaEftir(const QList<Sameiningarlina> &listi);

// True when an inactive property is selected and the number of selected ones is not 1.
bool ErOvirkValin(const QList<Sameiningarlina> &listi);

// The list text of a merge question: every text followed by a line feed.
QString sameiningarlisti(const QStringList &textar);

// The text of 199: the remaining property and the user, each followed by ";".
korvall::Payload sameiningartexti(const QString &eftir, int notandanr);

// A selected unit of the target parcel in "++".
struct Einingarval
{
    QString lykill; // the item's Key: "K" and the unit number
    QString tag;    // "property;role"
};

// The pairs of "++": selected properties and selected units one to one in list order.
// A unit that is the main unit of a property cannot be paired: the first such unit
// stops the pairing before anything is sent, named in hafnad.
struct Porun
{
    QString hafnad;                        // the refusal's message; empty when accepted
    QList<QPair<QString, QString>> por;    // property number, unit number
};
Porun paraSaman(const QStringList &fasteignir, const QList<Einingarval> &einingar);

// The text of 296: the user, the property, the unit, each followed by ";".
korvall::Payload porunartexti(int notandanr, const QString &fastanumer, const QString &eining);

// What "Breyta í aðaleign" does with the pending list's selected item.
enum class Adaleignarbreyting {
    Ekkert,       // it is the main unit already
    BaraMerki,    // every unit is pending: only the bold mark moves
    Hafnad,       // pending and linked units mixed
    MerkiOgSenda, // every unit is linked: the mark moves and 540 tells the server
};
Adaleignarbreyting adaleignarbreyting(const QList<Tengilina> &listi, int valin, const QString &matseining);

} // namespace korvall::properties
