#pragma once
// The building record of a valuation part of kind M (request 290): the record as its
// reply line gives it, the save text of 561 and 422, the delete text of 560, the
// direct link call the building window saves and deletes through, and the three fixed
// code lists (condition, quality, valuation method) that the building, surface and
// benefits windows share. The window itself is frmSBygg (frmsbygg.h).
#include "payload.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

class QComboBox;

constexpr int32_t SAEKJA_BYGGINGARHLUTA = 290;
constexpr int32_t EYDA_BYGGINGARHLUTA = 560;
// NYSKRA_BYGGINGARHLUTA (561), UPPFAERA_BYGGINGARHLUTA (422) and the save code
// gVistunarkodiMannvirki are declared with the base record (matshlutistofn.h).

// One reply line of 290 by its fields. Texts are kept trimmed; the dates 5, 31 and 48
// carry the user's date sign; whole numbers keep their full value (a count or a user
// number past 32767 is not cut or dropped). Fields 57 and 58 (the parcel's name) are
// not kept: the loader joins them for the window.
struct Mannvirkisfaersla
{
    QString Landnr;       // 1: the parcel's land number (key)
    QString Mhlnr;        // 2: the part number, two characters
    QString Breytt;       // 3: last change
    QString Svid4;        // 4: kept, never shown or sent
    QString Bdags;        // 5: building date
    QString Bstig;        // 6: building stage (BSTIG2)
    QString Bsaga;        // 7: "J"/"N" building history
    QString Byggar;       // 8: year of construction
    QString Afstada;      // 9: position
    QString Flk1;         // 10: land valuation "0"/"1"
    QString Flk2;         // 11: upkeep grade
    QString Efnu;         // 12: outer-wall material (BYGGEFNI)
    QString Efnb;         // 13: frame material (BYGGEFNI)
    int32_t Fjhaed = 0;   // 14: floors
    int32_t Fjkjal = 0;   // 15: of which basement floors
    QString Brm2;         // 16: gross area
    QString Kjalm2;       // 17: basement area
    QString Svalm2;       // 18: balcony area
    QString Serm2;        // 19: private area
    QString Samm2;        // 20: common area
    QString Samflm;       // 21: registered floor area, common parts
    QString Skflm;        // 22: registered floor area, total
    int32_t Fjser = 0;    // 23: private units
    int32_t Fjib = 0;     // 24: flats
    QString Brm3;         // 25: gross volume
    QString Serm3;        // 26: volume of the units
    QString Ummal;        // 27: perimeter
    QString Mhaed;        // 28: mean height
    QString Utvm2;        // 29: outer-wall area (perimeter x mean height)
    QString Einkun;       // 30: obsolescence grade
    QString Dags;         // 31: inspection date of the common parts
    int32_t Sheimd = 0;   // 32: inspector's user number
    QString Tskod;        // 33: building type of the inspection (method list)
    QString Utv_f;        // 34: finish of the outer walls
    QString Utv_g;        // 35: quality of the outer walls
    QString Utv_a;        // 36: condition of the outer walls
    QString Upph_v;       // 37: heating source
    QString Upph_k;       // 38: heating system
    QString Thak_g;       // 39: quality of the roof
    QString Thak_a;       // 40: condition of the roof
    int32_t Lyfta = 0;    // 41: lifts
    int32_t Arinn = 0;    // 42: fireplaces
    QString Flokk;        // 43: class, or the digit of an outbuilding's grade
    QString Uhus_g;       // 44: the sign of an outbuilding's grade
    QString Uhus_a;       // 45: condition of the outbuilding
    QString Eirett;       // 46: ownership of the outbuilding
    int32_t Fjgrip = 0;   // 47: animals housed
    QString Mdags;        // 48: valuation date
    QString Tegmat;       // 49: valuation method
    QString Afskr;        // 50: depreciation rate code
    QString Afskar;       // 51: depreciation year
    QString Model;        // 52: machine-valuation model, two characters
    int32_t MMadur = 0;   // 53: valuer's user number
    QString Leidr;        // 54: correction factor
    QString Est;          // 55: EST
    QString Aest;         // 56: AEST
    QString Svid59;       // 59: kept, never shown or sent
    QString Mbdags;       // 60: date of the valuation stage
    QString mBstig;       // 61: valuation stage (TBSTIG); one blank when empty
    QString BirtLandnr;   // 62: the land number as displayed
    // The figures, by their captions, that hold the user's text as typed because it
    // reads as no number (or as two): the save refuses them with their cause.
    QSet<QString> Olesnir;
};

// The one record of the run: the loader overwrites it, the window's field handlers
// write the user's changes into it, the save is built from it.
extern Mannvirkisfaersla MatshlutiMannvirki;

// Stores a reply line of 290 into MatshlutiMannvirki.
void GreinaMannvirki(const QString &line);

// MannvirkisVistun of MatshlutiMannvirki, sent by the acting user gNotandanr.
korvall::Payload SmidaMannvirkisfaerslu();

// The fixed code lists: each appends its items to list (it does not clear it), then
// selects the last item whose first character is code (none when none is).
void FyllaAstandslista(QComboBox *list, const QString &code);
void FyllaGaedalista(QComboBox *list, const QString &code);
void FyllaMatsadferdir(QComboBox *list, const QString &code);

namespace korvall::valuation {

// The record of 561 and 422 by the name its fields are declared under: the building
// window builds the controls that feed them from the same declarations.
inline const QString kMannvirkisfaersla = QStringLiteral("561/422");

// Declares a field of a record (by the name its fields are declared under, "561/422")
// under the caption the user knows it by, fed by the control of that object name.
const korvall::RecordField &lysaReit(const QString &faersla, const char *heiti, const korvall::FieldForm &form,
                                     const char *stjornun);

// A number a control holds as the user typed it, sent in its field's form; a blank goes
// as it stands.
korvall::Payload &slegidTala(korvall::Payload &p, const QString &texti, const korvall::RecordField &f);

// A number the user typed, as a record keeps it: in the form the record sends it
// ("1.234,5" is "1234,5", "40.5" is "40,5"). A text that reads as no number, or as two,
// is kept as typed with its field's caption in olesnir, for the save to refuse it.
QString geymdTala(const QString &texti, const korvall::RecordField &f, QSet<QString> &olesnir);

// Whether a field shows a figure as it was loaded (the record's writing, or its shown
// form "180,4" of "180.4"): a figure left so goes as the record writes it.
bool synirGeymda(const QString &synt, const QString &geymt);

// A figure a field shows sent in its field's form: as the record holds it while the
// field shows it as loaded, as the user typed it otherwise.
korvall::Payload &synduTolu(korvall::Payload &p, const QString &synt, const QString &geymt,
                            const korvall::RecordField &f);

// A number of a record sent in its field's form: as typed, refused with its cause,
// while its caption is in olesnir.
korvall::Payload &talaFaerslu(korvall::Payload &p, const QString &gildi, const korvall::RecordField &f,
                              const QSet<QString> &olesnir);

// The declared field of a record ("561/422"; a field that other requests send too is
// declared under "561/422/560" and found as well) that a control feeds, by the
// control's object name; null for a control that feeds none.
const korvall::RecordField *reiturStjornunar(const QString &faersla, const QString &stjornun);

// A number the user typed, read with "," or "." as its decimal sign.
std::optional<double> talaMedKommu(const QString &text);

// The text of 290: land number and part number, each followed by ";".
korvall::Payload mannvirkisLykill(const QString &landnr, const QString &mhlnr);

// Reads a reply line of 290 into record (fields 57 and 58 excepted). A whole-number
// field that holds no number reads 0, never the previous part's value.
void greinaMannvirki(const QString &line, Mannvirkisfaersla &record);

// The parcel's name of a reply line: fields 57 and 58 trimmed, joined by a blank.
QString mannvirkisHeiti(const QString &line);

// The 57 positions of 561 and 422, each followed by ";": the acting user in 33 and 54
// (not the stored inspector and valuer), a blank in 3. Every position is named by its
// field's caption, so a separator or a line end in one refuses the whole save rather
// than moving the positions after it; the counts, figures and years go in their
// declared forms, a value out of its form refusing the save.
korvall::Payload mannvirkisfaersla(const Mannvirkisfaersla &record, int notandanr);

// The text of 560: land number and part number, trimmed, with nothing between or after.
korvall::Payload eydingartexti(const QString &landnr, const QString &mhlnr);

// The default depreciation item of a wall material: the first character of the item
// of cmbAfskr that the material's code chooses; nothing for a code that chooses none.
QString sjalfgefinAfskrift(const QString &efni);

// The outer-wall area of a perimeter and a mean height as the window shows it (decimal
// comma); nothing when either is no number.
QString utveggjaflotur(const QString &ummal, const QString &medalhaed);

// A date typed as "dd?mm?yyyy" completed the way leaving the field does: missing parts
// from today, the day pulled back into its month. Returns "dd", sign, "mm", sign, "yyyy".
QString fullgeraDagsetningu(const QString &text, QChar sign, const QDate &today = QDate());

// The calendar date of a "dd?mm?yyyy" text as the save's check reads it (days and
// months past their end roll over); invalid when the text holds no year.
QDate dagsetningTexta(const QString &text);

// How a direct link call ended.
enum class Beinkall {
    Tokst,      // the server made the change
    Hafnad,     // the SQL field was not 0
    Tengivilla, // the link failed
    Reitur,     // a field held a forbidden character: nothing was sent, the user was told
};

// Sends one request straight through the link library, not through the request frame
// (korvall::sendDirect): the main window's idle timer off for the call and on again
// after it, whatever the outcome; the idle count is left alone. Shows nothing but the
// refusal of a field, which sends nothing.
Beinkall beinKall(int32_t code, const korvall::Payload &payload);

// beinKall, telling the user how a failure ended: status message 105 for a refusal,
// the link library's own text in a stop box (after a beep) for a link failure; a
// refused field has been named already and brings nothing more.
Beinkall beinKallMedSkilabodum(int32_t code, const korvall::Payload &payload);

} // namespace korvall::valuation
