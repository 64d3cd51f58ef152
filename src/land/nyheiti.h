#pragma once
// What the name dialogs of a new parcel (frmHeiti2, frmHeiti) make of their fields on
// "Staðfesta": the checks, and the record written only when they pass, so that a
// refused confirmation followed by "Hætta við" leaves the record as it was.
#include "nyjarlodir.h"

#include <QString>
#include <QStringList>

namespace korvall::land {

// The kinds of frmHeiti2's hidden list cmbNumok: position = designator type.
const QStringList &heiti2Tegundir();
// The number kinds of frmHeiti's list cmbNumok.
const QStringList &heitiTegundir();

// The first item that begins with the record's numok; -1 when numok is empty or
// begins none.
int fyrstaTegund(const QStringList &items, const QString &numok);

// frmHeiti2's fields once the designator is settled.
struct Heiti2Reitir
{
    QString heiti;     // txtHeita
    QString husnumer;  // txtIHnum
    QString aukanumer; // txtPAukaHnum
    QString tegund;    // the text of cmbNumok's item ("" with none)
    QString lysing;    // txtLysing
    QString romv;      // txtRomv
    QString gata;      // number of the chosen or found designator; empty when none
    QString gotutexti; // the designator combo's text
};

enum class Heiti2Svar {
    Stadfest,   // the record is written; the dialog closes
    VantarHeiti, // "Vantar heiti!!!"
    VantarGotu,  // "Ekki búið að velja götu eða gata ekki til"
};

// Checks the fields and writes them into the record when they pass. Designator type 0
// names the parcel by the combo's text, a blank and the description.
Heiti2Svar stadfestaHeiti2(clsHeiti &record, const Heiti2Reitir &reitir);

// frmHeiti's fields.
struct HeitiReitir
{
    QString heiti;     // txtHeita
    QString husnumer;  // txtIHnum
    QString aukanumer; // txtPAukaHnum
    QString thnr;      // txtThnr
    QString tegund;    // the text of cmbNumok's item ("" with none)
};

enum class HeitiSvar {
    Stadfest,
    VantarHeiti,    // "Vantar heiti!!!"
    VantarSkyringu, // "Vantar að velja skýringu með húsnúmeri"
    VantarHusnumer, // "Vantar húsnumer"
};

// The same for the older dialog: a name, a kind, and a house number unless the kind
// is "0" (other).
HeitiSvar stadfestaHeiti(clsHeiti &record, const HeitiReitir &reitir);

} // namespace korvall::land
