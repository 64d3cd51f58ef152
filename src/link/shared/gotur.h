#pragma once
// The street and place designators of one settlement: the record clsgotur, its keyed
// collection colGotur, the shared instance gGotur for the settlement being edited,
// and the loaders that rebuild it from the server (852).
#include "payload.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QWidget;

constexpr int32_t LISTA_STADVISA = 852;

namespace korvall::land {

// Designator types.
namespace GotuTegund {
constexpr int16_t Oskilgreint = 0;
constexpr int16_t Gotuheiti = 1;
constexpr int16_t Baejarheiti = 2;
constexpr int16_t Stadarheiti = 3;
} // namespace GotuTegund

class clsgotur
{
public:
    QString romversk() const { return m_romversk; }
    void setRomversk(const QString &v) { m_romversk = v; }
    int16_t Tegund() const { return m_tegund; }
    void setTegund(int16_t v) { m_tegund = v; }
    QString audkenni() const { return m_audkenni; }
    void setAudkenni(const QString &v) { m_audkenni = v; }

private:
    QString m_romversk; // roman-numeral suffix (II, IV, ...), empty when none
    int16_t m_tegund = 0;
    QString m_audkenni; // the number the server gave the designator
};

// The key a designator is stored under: its number followed by "K" ("12K").
QString gotuLykill(const QString &audkenni);

// A record handed out stays where it is until it is removed or the collection is
// replaced.
class colGotur
{
public:
    // Stores a new record under sKey (unkeyed at the end when sKey is empty) and
    // returns it; nullptr, and nothing stored, when sKey is already taken.
    clsgotur *Add(const QString &audkenni, int16_t Tegund, const QString &romversk,
                  const QString &sKey = QString());
    // By position from 1, or by key; nullptr when there is none.
    clsgotur *Item(int position);
    clsgotur *Item(const QString &key);
    const clsgotur *Item(int position) const;
    const clsgotur *Item(const QString &key) const;
    bool Contains(const QString &key) const;
    int count() const { return int(m_items.size()); }
    void Remove(int position);
    void Remove(const QString &key);

private:
    struct Entry
    {
        QString key;
        std::unique_ptr<clsgotur> record;
    };
    int indexOf(const QString &key) const;
    std::vector<Entry> m_items;
};

// One reply line of 852, each field trimmed.
struct Stadvisisfaersla
{
    QString hverfi;     // 1: district of the settlement
    QString audkenni;   // 2: designator number
    QString tegund;     // 3: type 0..3
    QString nafn;       // 4: name, nominative
    QString romversk;   // 5: roman numeral
    QString vidskeyti;  // 6: suffix
    QString fjoldi;     // 7: addresses registered with it
    QString tholfall;   // 8: accusative
    QString thagufall;  // 9: dative
    QString eignarfall; // 10: genitive
    QString stuttnefni; // 11: short name, nominative
};
Stadvisisfaersla stadvisisfaersla(const QString &line);

// The combo item text of a designator: the name, then the roman numeral and the
// suffix, each after a blank when there is one.
QString gotuTexti(const Stadvisisfaersla &f);

} // namespace korvall::land

// The designators of the settlement being edited; each load replaces it wholesale.
extern korvall::land::colGotur gGotur;

// The request of a settlement's designators: its municipality and settlement numbers.
korvall::Payload gotulistaBeidni(const QString &sveit, const QString &byggd);
// The same from a location key as shown ("1000-01"): its first four and last two
// characters.
korvall::Payload gotulistaBeidni(const QString &svfnb);

// Refills cboGotur (items with the designator number as item data) and gGotur with the
// designators of a settlement; val is gotulistaBeidni's. The earlier choice (the chosen item's number, else the combo's
// "tag" property) is chosen again when its number is still there, and only that
// selection raises the combo's signals (currentIndexChanged), as a choice made by code;
// otherwise the combo is left with nothing chosen. A failed request leaves both empty.
void FyllaGotulista(QComboBox *cboGotur, const korvall::Payload &val);
// The same on the window's child combo named "cboGotur".
void FyllaGotulista(QWidget *window, const korvall::Payload &val);
// The designator number chosen in the window's designator combo (the chosen item's
// data); none while nothing is chosen or the window has no such combo. The
// subdivision window takes the parcel form's street this way.
std::optional<int> ValinGata(QWidget *window);

// Refills gGotur only.
void SaekjaGotur(const korvall::Payload &val);
