#pragma once
// The records of the new parcels of a subdivision: for each row of the subdivision
// window's grid one name record clsHeiti in gHeitiSafn() and one point record clsHnit
// in gHnitSafn(), both under safnLykill(row). The subdivision window makes and drops
// them; the name dialogs and the point dialog (doors frmHeiti2 and frmHnit) edit the
// row's record in place. Header-only, so that the subdivision window holds them
// without linking this subsystem.
#include <QString>
#include <cstdint>
#include <map>

namespace korvall::land {

// lysing of a name record the subdivision window has just made, not yet confirmed.
inline const QString kNyttHeiti = QStringLiteral("NÝ");
// lysing of a new name record whose dialog was cancelled: the window drops the record.
inline const QString kHaettVidHeiti = QStringLiteral("Hætt");

class clsHeiti
{
public:
    QString aukanumer() const { return m_aukanumer; }
    void setAukanumer(const QString &v) { m_aukanumer = v; }
    QString numok() const { return m_numok; }
    void setNumok(const QString &v) { m_numok = v; }
    QString ThNr() const { return m_thnr; }
    void setThNr(const QString &v) { m_thnr = v; }
    QString Husnumer() const { return m_husnumer; }
    void setHusnumer(const QString &v) { m_husnumer = v; }
    QString heiti() const { return m_heiti; }
    void setHeiti(const QString &v) { m_heiti = v; }
    QString Gata() const { return m_gata; }
    void setGata(const QString &v) { m_gata = v; }
    QString lysing() const { return m_lysing; }
    void setLysing(const QString &v) { m_lysing = v; }
    QString Romv() const { return m_romv; }
    void setRomv(const QString &v) { m_romv = v; }

private:
    QString m_aukanumer; // letter after the house number
    QString m_numok;     // one character: designator type "0".."3", or in the older dialog "0", "1", "R"
    QString m_thnr;      // the register keeper's number of the street name
    QString m_husnumer;
    QString m_heiti;     // the name text
    QString m_gata;      // number of the chosen designator; empty when none
    QString m_lysing;    // description or suffix; or kNyttHeiti / kHaettVidHeiti
    QString m_romv;      // roman numeral of the designator
};

class clsHnit
{
public:
    QString stadsetnr() const { return m_stadsetnr; }
    void setStadsetnr(const QString &v) { m_stadsetnr = v; }
    QString athugasemd() const { return m_athugasemd; }
    void setAthugasemd(const QString &v) { m_athugasemd = v; }
    bool sjalfgefid() const { return m_sjalfgefid; }
    void setSjalfgefid(bool v) { m_sjalfgefid = v; }
    bool Stadfest() const { return m_stadfest; }
    void setStadfest(bool v) { m_stadfest = v; }
    int16_t TegundHnits() const { return m_tegund; }
    void setTegundHnits(int16_t v) { m_tegund = v; }
    QString xHnit() const { return m_x; }
    void setXHnit(const QString &v) { m_x = v; }
    QString yHnit() const { return m_y; }
    void setYHnit(const QString &v) { m_y = v; }

private:
    QString m_stadsetnr = QStringLiteral("0"); // the point's number in the address register; "0" when not registered
    QString m_athugasemd;
    bool m_sjalfgefid = false; // taken over from the parent parcel or the row before: not registered for this row
    bool m_stadfest = false;   // registered on the server by the subdivision window
    int16_t m_tegund = 0;      // point type; negative: none
    QString m_x;               // east, as shown (decimal comma) or as the map gave it
    QString m_y;               // north, the same
};

// The key of a grid row's records: the row number followed by "K" ("3K").
inline QString safnLykill(int row)
{
    return QString::number(row) + QLatin1Char('K');
}

// The map keeps a record where it is while others are added or removed, so a dialog
// may hold the one it edits.
using HeitiSafn = std::map<QString, clsHeiti>;
using HnitSafn = std::map<QString, clsHnit>;

// The one set of each for the program (one static, however many libraries include this).
inline HeitiSafn &gHeitiSafn()
{
    static HeitiSafn safn;
    return safn;
}
inline HnitSafn &gHnitSafn()
{
    static HnitSafn safn;
    return safn;
}

} // namespace korvall::land

namespace korvall::land {

// What the subdivision window hands the point dialog of a row (its public members).
struct HnitOpnun
{
    int radnumerHnita = 0; // the grid row, whose record in gHnitSafn() is edited
    QString landnumer;     // land number of the row
    QString heitinr;       // name number of the row
    QString heiti;         // name text of the row: the map's title and the caption's end
    QString sveit;         // municipality number in the first four characters, settlement in the last two
};

} // namespace korvall::land
