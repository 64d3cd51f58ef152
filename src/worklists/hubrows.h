#pragma once
// The rows of the valuation-part hub's grid sprVMhl, without the window: one reply
// line of the part list (660) turned into the twelve cells of a row, and the marks a
// line sets on the window (the method missing, the parcel's division basis, the
// multi-property image).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "faerslur.h"
#include "payload.h"

namespace korvall::worklists {

constexpr int32_t LISTA_MATSHLUTA = 660;

// The columns of sprVMhl.
namespace HubCol {
enum : int {
    Mhlnr = 1,    // part number, "00" the parcel's own farm record
    Heiti,        // usage or name of the part
    Efj,
    Notkun,       // usage code (hidden)
    Teg,          // kind letter: M building, P surface, O benefits, R land rights
    Dags,         // date
    Landnr,       // the part's land number; the farm record's property number (hidden)
    Heinum,       // name number (hidden)
    Rummal,       // gross volume
    Skiptitala,   // division number, the one editable column
    Hlutfall,     // share of the parcel
    Adferd,       // division method code, "0" none
    Count = Adferd,
};
}

// One part as the grid takes it.
struct MatshlutaRod
{
    // Cell values by column (index 0 is column 1): texts as they are shown; the date
    // as "mmddyyyy" when the field is a date, else as it came; numbers with a point
    // for the decimal sign ("1234.5"), "" when the field holds no number.
    QStringList gildi;
    // The method field reads "0": the part has no division method.
    bool adferdVantar = false;
    // The parcel is divided by division number (field 15 "S"), else by gross volume.
    bool skiptitala = false;
    // Only on the farm record's row ("00"): whether the farm has more property
    // numbers than one (field 17 other than "0").
    std::optional<bool> fjoleign;

    // The value of column dalkur (from 1).
    QString dalkur(int dalkur) const { return gildi.value(dalkur - 1); }
};

// The payload of 660: the mode (1 the working database) and the land number, each
// followed by ";".
korvall::Payload matshlutaGogn(int hamur, const QString &landnr);

// One reply line of 660 (";"-separated, each field trimmed).
MatshlutaRod lesaMatshlutaLinu(const QString &lina);

// Whether the first row is the farm record without a property number: it is shown
// red.
bool jordAnFastanumers(const QString &mhlnr, const QString &landnrDalkur);

} // namespace korvall::worklists
