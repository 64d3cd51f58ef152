#pragma once
// The deletion of a created parcel: what the deletion removes (667), the reasons
// (666), the deletion record that 665, 768 and 685 carry, the notice to the register
// keeper (257), the lineage bookkeeping of a parcel that exists only in the working
// database (785, 546), and which of Delete and Notify the user may take. No widget
// here but the reason combo the list fills.
//
// The reason and its details are free text inside ";"-separated records: they go
// through FjarlaegjaSemikommur as each record is built, so that no ";" of theirs
// shifts the fields after them.
#include "payload.h"

#include <QList>
#include <QString>
#include <cstdint>

class QComboBox;

constexpr int32_t AFHENDA_SKRARHALDARA = 257;
constexpr int32_t LAGA_UPPRUNALAND = 546;
constexpr int32_t EYDA_STOFNHLUTA = 665;
constexpr int32_t LISTA_EYDINGARASTAEDUR = 666;
constexpr int32_t LISTA_EYDINGARAHRIF = 667;
constexpr int32_t MERKJA_LANDEIGN_EYDDA = 685;
constexpr int32_t SKRA_EYDINGARTILKYNNINGU = 768;
constexpr int32_t LISTA_UPPRUNALOND = 785;

namespace korvall::groups {

// One line of 667: a row of what the deletion removes.
struct Eydingarahrif
{
    QString texti;       // the row's cells, separated by tabs
    int litur = 0;       // text colour, 0 to 15
    int bakgrunnur = 15; // background colour, 0 to 15 (not used for a heading row)
    QString tegund;      // "H" heading, "E" blocks the deletion, "V" needs the notice

    static Eydingarahrif lesa(const QString &line);
};

// The parts of a reason item "code:text": the code before the first ":" as it
// stands, the text after it trimmed; an item without ":" is code "99" with the
// whole item, trimmed. tilkynning is the text the notice (257) carries: the second
// ":"-separated field, trimmed; empty for an item without ":".
struct Astaeda
{
    QString kodi;
    QString texti;
    QString tilkynning;

    static Astaeda lesa(const QString &item);
};

// The deletion record: land number, user number, reason code, reason text and
// details (blank between them), each field followed by ";".
korvall::Payload eydingarfaersla(const QString &landnr, int notandanr, const QString &item, const QString &nanar);

// The notice to the register keeper (257): user number, land number, "0", the
// notice's reason text and details, the category "SAL" and a blank code.
korvall::Payload eydingartilkynning(int notandanr, const QString &landnr, const QString &item, const QString &nanar);

// What the preparation lets the user do, from the parcel's holder h (0 free or held
// by the user; the user's own number already turned to 0), the "E" and "V" lines of
// the list and whether the user holds the right to confirm parcels.
struct Eydingarkostir
{
    bool synaGlugga = true;     // false: the refusal, the window not shown
    bool eyda = false;          // Delete enabled
    bool tilkynna = false;      // Notify visible
    bool blSendakvd = false;    // the notice goes to the register keeper (257)
    bool sendaHvelvang = false; // Notify's caption "Senda Hvelvang til eyðingar"
};
Eydingarkostir eydingarkostir(int h, bool E, bool V, bool rettindi);

// Fills the combo with the reasons of the table and kind (666): the item texts with
// their number as data. True in every case.
bool FyllaAstaedulista(QComboBox *combo, const QString &tafla, const QString &tegund);

// The lineage bookkeeping before a parcel that exists only in the working database
// is deleted: the series' parcels (785) are shown; when more than the origin and this
// parcel are in it, the origin's size is checked (546), and fix tells that it must be
// corrected. origin: the series' origin parcel. A refused 546 is told with the origin
// and the deletion it prepares goes on; refused, when given, then holds the origin
// with the refusal's cause, for the deletion's last word.
void YfirfaraUppruna(const QString &landnr, QString &origin, bool &fix, QString *refused = nullptr);

// The origin's pending confirmation after a deletion that leaves its size to be
// corrected (722): origin, "*", "Staðfesta".
korvall::Payload uppruniStadfestingar(const QString &origin);

} // namespace korvall::groups
