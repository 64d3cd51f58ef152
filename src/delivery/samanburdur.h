#pragma once
// The comparison of a parcel's properties in the working database and in the register
// (641), laid out for the two grids of frmSamanburdurLFVEignir. The server computes the
// comparison; this reads its reply into rows:
//
//   "V" a row of the working database, "L" a row of the register: field 2 the row key,
//       field 3 the key of the property the row belongs to (a property line when the
//       two are equal), fields 4, 6, 9 and 13 the values shown;
//   any other kind: a difference note on the row last written on the same side.
//
// Column 1 shows the row key on the row that opens a property group, columns 2 and 3
// fields 9 and 13 (fields 4 and 6 when 9 is empty), column 4 the group key, column 5
// the number of notes and columns 6 onward the notes, whole reply lines.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

constexpr int32_t BERA_SAMAN_FASTEIGNIR = 641;

namespace korvall::delivery {

// The group key of a row that belongs to no property group.
inline const QString kEnginnHopur = QStringLiteral("EKKERT");

// One row of either grid.
struct Eignarod
{
    QString lykill;            // column 1: the row key on a group's opening row
    QString gildi;             // column 2
    QString lysing;            // column 3
    QString hopur;             // column 4: the group key; kEnginnHopur outside any group
    QStringList athugasemdir;  // columns 6 on; their number is column 5
    bool rautt = false;        // a note of kind 1 to 11: the row's text in red

    bool operator==(const Eignarod &) const = default;
};

// Reads the reply line by line.
class Eignasamanburdur
{
public:
    // One reply line (the "&&" end is the caller's).
    void lesa(const QString &lina);

    const QList<Eignarod> &vinnugrunnur() const { return m_hlid[0].rows; }
    const QList<Eignarod> &fasteignaskra() const { return m_hlid[1].rows; }
    // Whether a note kind turns its row red.
    static bool rauttAfTegund(const QString &tegund);

private:
    struct Hlid
    {
        QList<Eignarod> rows;
        int row = 0; // the current row, from 1; 0 before the side's first row
    };
    Eignarod &naestaRod(Hlid &h);

    Hlid m_hlid[2];
    int m_hlidNr = -1;               // the side of the last row line: 0 working, 1 register
    std::optional<QString> m_hopur;  // the group key of the side; none until a group opens
};

// Sends 641 for the land number (internal form) and reads the whole reply. tokst is
// false when the request failed; an empty reply gives an empty comparison.
struct SamanburdarSvar
{
    bool tokst = false;
    Eignasamanburdur samanburdur;
};
SamanburdarSvar saekjaEignasamanburd(const QString &landnr);

} // namespace korvall::delivery
