#pragma once
// The rules of the properties-and-owners tab of the link-record window, on the
// overview grid alone: which owner buttons a row allows (288 for every owner or
// main-unit row), the owner marks and their deletion, refetching a property's owners
// (446), copying owners between properties (632) and a property's ÍST 120 class (878).
// The window wires its controls to these; the messages and requests are the tab's.
#include <QString>
#include <functional>

namespace korvall {
class SpreadGrid;
}

namespace korvall::owners {

// The two rights the tab reads.
struct Eigandarettindi
{
    bool skra = false;      // SKRA_GJALDENDUR: may register owners
    bool stadfesta = false; // STADFESTA_STOFNHLUTA: may touch category "E" owners and main units
    static Eigandarettindi nuna();
};

// What a row allows.
struct Eigandahnappar
{
    bool breytaEyda = false;  // "Bre&yta" and "Ey&ða" enabled
    bool endursaekja = false; // "Endursækja" visible
};

// The row rule for a row entered (one 288 for an owner or main-unit row).
Eigandahnappar linuregla(const SpreadGrid *grid, int rod, Eigandarettindi r);
// The judgement of row 1 when the tab loads (the rights alone decide, no holder rule).
Eigandahnappar fyrstaLina(const SpreadGrid *grid, Eigandarettindi r);
// The judgement of the row at the current position after a deletion.
bool eftirEydingu(const SpreadGrid *grid, int rod, Eigandarettindi r);

// The cell an operation on the row needs: column 16 of a main unit, 14 of an owner, 1
// of any other; and the property number: column 14 of an owner, 16 of any other.
QString athugunarreitur(const SpreadGrid *grid, int rod);
QString fastanumerLinu(const SpreadGrid *grid, int rod);

// The owner marks. An owner row may be marked with both rights when its property's
// owners are not in the register; marking again unmarks. True when the mark changed.
bool merkjaEiganda(SpreadGrid *grid, int rod, Eigandarettindi r, int &merktir);
bool erMerkt(const SpreadGrid *grid, int rod);
// Every mark (and the yellow of a property row) cleared.
void hreinsaMerki(SpreadGrid *grid);
// Deletes the marked owners one at a time, each without a question, scanning from the
// top; an owner the server refused keeps its mark and is passed over. The rows deleted.
int eydaMerktum(SpreadGrid *grid);
// The owner rows marked now: after a delete the server refused in part, the count the
// button and the next mark go on from.
int merktirEigendur(const SpreadGrid *grid);
// The delete button's caption for the count of marks.
QString eydaTexti(int merktir);

// "Endursækja" on the row: asks, sends 446; true when the tab must load again.
bool endursaekjaEigendur(const SpreadGrid *grid, int rod);

// The outcome of the checks of a drop, in the order they are made.
enum class Afritun {
    Leyft,          // asked and may be sent
    EkkiFasteign,   // the source is no property
    EkkiMilliEigna, // the target is no property
    ISkra,          // the target's owners are in the register
    Thogn,          // the target's working data may not be edited: nothing said
    EkkiRettindi,   // the user may not register owners
    SamaEign,       // source and target the same property
};
Afritun athugaAfritun(const SpreadGrid *grid, int fra, int til, Eigandarettindi r);
// The drop of row fra on row til: the checks with their messages, the question and
// 632; on success endurhlada runs and the status line says so. True when copied.
bool afritaEigendur(const SpreadGrid *grid, int fra, int til, Eigandarettindi r,
                    const std::function<void()> &endurhlada);

// A property row's ÍST 120 class after the picker: valid is what the picker left in
// the target field, gamalt column 4's text before. A new code is written into column
// 4 (code, a blank, its display name) and sent (878); a refusal puts the old text
// back. Returns column 4's text as it now stands.
QString vistaIst120(SpreadGrid *grid, int rod, const QString &gamalt, const QString &valid);

} // namespace korvall::owners
