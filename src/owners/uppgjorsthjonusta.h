#pragma once
// Starting a settlement of a land parcel (322), its view in frmUppgj (790, 271) and a
// new reference number for an owner record (214). The hub and the building table reach
// the first two through the owners doors.
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace korvall {
class SpreadGrid;
}

constexpr int32_t HEFJA_UPPGJOR = 322;
constexpr int32_t LISTA_UPPGJORSDALKA = 790;
constexpr int32_t SAEKJA_UPPGJORSSYN = 271;
constexpr int32_t NYTT_TILVISUNARNUMER = 214;

namespace korvall::owners {

// The payload of 790 and 271: land number, part ("%" the whole parcel) and view ("L"
// the parcel, "M" one part), each followed by ";".
korvall::Payload uppgjorssynGogn(const QString &landnr, const QString &mhl);

// One value of a 271 line and the column it goes to.
struct Uppgjorsgildi
{
    int dalkur = 0;
    QString gildi;
};

// A 271 line as the view places it: fields 1 and 2, the values by their codes, whether
// the row is struck through (a value written after a "V") and the line's share (the
// last share-code value of the view, 0 when none).
struct Uppgjorsrod
{
    QString svid1;
    QString svid2;
    QList<Uppgjorsgildi> gildi;
    bool yfirstrikud = false;
    double hlutur = 0;
};

// Places one 271 line. hlutiMhl: the view of one part (its shares are "X", "M", "P",
// "O"; the parcel's "L"). dalkurUrLykli gives a unit key's column (0 none: the pair is
// skipped); sidastiDalkur is the column written last, kept from line to line for "Q".
Uppgjorsrod lesaUppgjorslinu(const QString &lina, bool hlutiMhl, const std::function<int(const QString &)> &dalkurUrLykli,
                             int &sidastiDalkur);

} // namespace korvall::owners

// Starts the server's settlement of the parcel by the method letter (322): status 10
// only beeps, any other refusal beeps and shows its SQL text (105).
void HefjaUppgjor(const QString &landnr, const QString &adferd, const QString &heiti, const QString &svfnHeiti);

// The unit columns of frmUppgj's sprSkoda from column 7 (790), headed "Y" and the key.
void SaekjaUppgjorsdalka(const korvall::Payload &gogn);

// The column of sprSkoda headed "Y" followed by the key; 0 when none.
int FinnaUppgjorsdalk(const QString &lykill);

// Fills frmUppgj with the settlement of the parcel (mhl "%") or of one part and shows it
// modally; a refused 271 shows nothing.
void SkodaUppgjor(const QString &landnr, const QString &mhl, const QString &heiti, const QString &svfnHeiti);

// A new reference number for an owner record (214); "000000" when none came.
QString SaekjaTilvisunarnumer(const QString &lykill, const QString &notandanr);
