#pragma once
// The compare mode of the ownership parts: the stored units (the reply lines of 249)
// merged into the ownership parts that a computation has just formed, without the
// window. A stored unit whose code ("Eign", column 3) equals a formed row's gives that
// row its identity and descriptive cells; one that matches none is put in code order,
// into the first empty row, or into a new last row, and marked.
//
// The rows are scanned from the first for every unit, and the scan stops at the first
// row that matches the code, that sorts after it (by the first two and the last two
// characters of the codes) or that is empty. That stop is found from an index of the
// rows rather than by the scan, so a long grid costs no more than its lines.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <span>
#include <vector>

namespace korvall::buildingtable {

// The grid the merge works on: rows from 1; column 3 holds the code.
class EignaTafla
{
public:
    virtual ~EignaTafla() = default;
    virtual int fjoldiRada() const = 0;
    // The untrimmed text of column 3.
    virtual QString eign(int rod) const = 0;
    // Writes the stored unit's cells 1 to 11, 13 and 16 into a formed row (the others
    // keep the formed values).
    virtual void skrifaAudkenni(int rod, std::span<const QString> holf) = 0;
    // Pastes the whole line (all its cells) into the row and marks it.
    virtual void lima(int rod, std::span<const QString> holf) = 0;
    // Inserts an empty row before rod (rod = count + 1: a new last row).
    virtual void skjotaInn(int rod) = 0;
};

class Eignasamruni
{
public:
    // Reads the codes of the table's rows as they stand now.
    explicit Eignasamruni(EignaTafla &tafla);

    // Merges one stored unit: a reply line, its cells separated by tabs (a carriage
    // return counts as one tab).
    void baetaVid(QString lina);
    // The same, the line already split into its cells.
    void baetaVid(std::span<const QString> holf);

private:
    struct Rod
    {
        QString snyrt;      // the code trimmed
        quint64 lykill = 0; // the code's first two and last two characters, for order
    };

    static quint64 lykillAf(const QString &eign);
    // The row at a position (from 0).
    Rod &rod(int i) { return m_poll[size_t(m_rod[size_t(i)])]; }
    const Rod &rod(int i) const { return m_poll[size_t(m_rod[size_t(i)])]; }
    int fjoldi() const { return int(m_rod.size()); }
    // The position (from 0) where the scan of a unit stops; fjoldi() when it runs past
    // the last row.
    int stodvun(const QString &snyrt, quint64 lykill) const;
    void skraRod(int i, const QString &eign);
    void reiknaHamark(int fra);
    void settuInn(int i, const QString &eign);
    void finnaTomanFra(int fra);

    EignaTafla &m_tafla;
    // The rows by id, in the order they were made; ids stay while rows move.
    std::vector<Rod> m_poll;
    std::vector<int> m_rod;    // position -> id
    std::vector<int> m_stadur; // id -> position
    // Running maximum of the order keys by position: the first row that sorts after a
    // unit is the first whose running maximum exceeds the unit's key.
    std::vector<quint64> m_hamark;
    QHash<QString, QVarLengthArray<int, 2>> m_kodar; // trimmed code -> row ids
    int m_fyrstiTomur = 0;                           // first empty row, fjoldi() when none
};

} // namespace korvall::buildingtable
