#pragma once
// A user's deliveries and confirmations of a period (709) and the category texts
// (746), with the tally and the legend the workbook and the printout of the list
// share. No widget here: the window frmAfhendingar shows and prints what these give.
#include "clslisti.h"
#include "clsteljari.h"
#include "payload.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>


namespace korvall::delivery {

constexpr int16_t LISTA_AFHENDINGAR = 709;
constexpr int16_t LISTA_AFHENDINGAFLOKKA = 746;

// The columns of the list, in the order shown (index 0 is column 1).
enum AfhDalkur : int {
    kLandeign = 0,  // land number
    kHeiti,         // parcel name
    kSvfel,         // municipality "-" settlement
    kDags,          // date of the action
    kLysing,        // description, line breaks as they came
    kFlokkun,       // category code, "van" when none came
    kEfj,           // "Efj."
    kUndirflokkur,  // kind: "A" a delivery, anything else a confirmation
    kDalkafjoldi
};

using AfhendingarRod = std::array<QString, kDalkafjoldi>;

} // namespace korvall::delivery

// Texts only: a list of rows grows by moving its memory, not row by row.
Q_DECLARE_TYPEINFO(korvall::delivery::AfhendingarRod, Q_RELOCATABLE_TYPE);

namespace korvall::delivery {

// The code a row without a category is counted and explained under.
inline const QString kVantar = QStringLiteral("van");
// The text of a code the category list does not hold.
inline const QString kOskilgreint = QStringLiteral("Óskilgreint eða vantar");

// The period of 709: its start and end dates, "dd/mm/yyyy" as the fields show them.
const korvall::RecordField &timabilFraField();
const korvall::RecordField &timabilTilField();

// The payload of 709: user number (trimmed), period start and end as the fields show
// them; a date out of its form is refused by the name of its field.
korvall::Payload afhendingaBeidni(const QString &notandi, const QString &fra, const QString &til);

// A row of a 709 reply as it came: where each cell's characters stand (in the reply,
// or, for the municipality and settlement joined, in texts kept beside it) and the
// row's code and kind, texts of their own that a tally may keep past the list. A few
// bytes a row and no text of its own.
struct SottAfhending
{
    const char16_t *stafir[kDalkafjoldi] = {};
    uint16_t lengd[kDalkafjoldi] = {};
    const QString *flokkur = nullptr; // the code, "van" when none came
    const QString *tegund = nullptr;  // the kind

    QStringView reitur(int dalkur) const
    {
        if (dalkur == kFlokkun)
            return *flokkur;
        if (dalkur == kUndirflokkur)
            return *tegund;
        return QStringView(stafir[dalkur], lengd[dalkur]);
    }
    // The row as a list row: the cells over the characters they stand in.
    AfhendingarRod rod() const;
};

} // namespace korvall::delivery

Q_DECLARE_TYPEINFO(korvall::delivery::SottAfhending, Q_PRIMITIVE_TYPE);

namespace korvall::delivery {

// What fetched rows' cells stand over (the reply's characters, the texts joined from
// them, the codes and kinds): whoever keeps the rows keeps this with them, and a cell
// held past it must first be made a text of its own.
using AfhendingaTextar = std::shared_ptr<const void>;

// A text of its own: a cell's characters copied out of what they stood over, for a
// holder that may keep it past the list's next fetch.
inline QString eiginTexti(const QString &texti)
{
    return texti.isEmpty() ? texti : QString(texti.constData(), texti.size());
}

// Sends 709 and reads its lines to the end (the list has no end mark) into rows (their
// fields trimmed, missing ones empty), and into textar what their cells stand over;
// the result of the request (0 when the rows came).
int SaekjaAfhendingar(const QString &notandi, const QString &fra, const QString &til, QList<SottAfhending> &rows,
                      AfhendingaTextar &textar);

// The category texts of 746 (code in field 1, text in field 2), one item per code
// keyed by the code, Gildi the text. A code already held is reported in the error box
// and skipped. False when the request failed: the collection is then empty.
bool SaekjaFlokkaskyringar(ListaSafn &skyringar);

// The item explaining a code: the list's own, else one saying the code is unknown.
clsListi FaFlokkaskyringu(const ListaSafn &skyringar, const QString &kodi);

// The legend line: the code filled with blanks to five characters, "= ", the text.
QString skyringarlina(const clsListi &skyring);

// The description on one line: every line break (CR LF, a lone CR or LF) one blank.
QString linubrotIBil(const QString &text);

// The description broken into lines of at most `width` characters at blanks: a word
// that reaches the width goes down to the next line, and a run longer than the width
// without a blank is cut at the width. At least one line.
QStringList SkiptaILinur(const QString &text, int width);

// The code column as the outputs show it: the code trimmed ("van" when blank) with
// "*" after a delivery's.
QString flokkurMedMerki(const AfhendingarRod &rod);

// The counts of one output: one tally per code and kind in the order first met, and
// the codes in that order. Counts and sums are 64-bit.
class AfhendingaTalning
{
public:
    // Counts the row: key its code ("van" when blank), SubKey its kind.
    void TeljaFlokk(const AfhendingarRod &rod);
    void clear();

    const TeljaraSafn &Teljarar() const { return m_teljarar; }
    const QStringList &FlokkarIlista() const { return m_flokkar; }

    struct Samtolur
    {
        qint64 allt = 0, afhent = 0, stadfest = 0;
    };
    Samtolur samtolur() const;

private:
    TeljaraSafn m_teljarar;
    QStringList m_flokkar;
    QSet<QString> m_flokkaMengi;
};

// A tally counts deliveries when its kind is "A".
inline bool erAfhending(const QString &undirflokkur)
{
    return undirflokkur.trimmed() == QStringLiteral("A");
}

} // namespace korvall::delivery
