#pragma once
// The compare mode of the ownership parts: the stored units (the reply lines of 249)
// merged into the ownership parts that a computation has just formed, without the
// window. A stored unit whose code ("Eign", column 3) equals a formed row's gives that
// row its identity and descriptive cells; one that matches none is put in code order,
// into the first empty row, or into a new last row, and marked.
//
// The rows are scanned from the first for every unit, and the scan stops at the first
// row that matches the code, that sorts after it (by the first two and the last two
// characters of the codes) or that is empty. Units that come in the rows' order are
// placed by one pass down the grid; any other is placed by an index of the rows, built
// when the first such unit comes, so a long grid costs no more than its lines.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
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

    // The code of eign(rod) as a view, good until the table next changes.
    virtual QStringView eignSyn(int rod) const
    {
        m_eignAfrit = eign(rod);
        return m_eignAfrit;
    }
    // skrifaAudkenni and lima with the cells moved rather than copied: holf is left with
    // whatever the table gives back.
    virtual void takaAudkenni(int rod, std::span<QString> holf) { skrifaAudkenni(rod, holf); }
    virtual void takaLinu(int rod, std::span<QString> holf) { lima(rod, holf); }

private:
    mutable QString m_eignAfrit;
};

class Eignasamruni
{
public:
    // Works on the table's rows as they stand at each unit.
    explicit Eignasamruni(EignaTafla &tafla);

    // Merges one stored unit: a reply line, its cells separated by tabs (a carriage
    // return counts as one tab).
    void baetaVid(QString lina);
    // The same, the line already split into its cells.
    void baetaVid(std::span<const QString> holf);
    // The same, the cells moved into the table (holf is left as takaAudkenni and
    // takaLinu leave it).
    void takaVid(std::span<QString> holf);

private:
    template <typename Holf>
    void baeta(Holf holf);
    // The unit placed by the pass down the rows in order; false, with nothing changed,
    // when the pass cannot tell its place.
    template <typename Holf>
    bool iRod(Holf holf, QStringView eign, quint64 lykill);
    // Builds the index from the rows as they stand; the units after go by it.
    void byggjaVisi();
    void skrifa(int rod, std::span<const QString> holf) { m_tafla.skrifaAudkenni(rod, holf); }
    void skrifa(int rod, std::span<QString> holf) { m_tafla.takaAudkenni(rod, holf); }
    void lima(int rod, std::span<const QString> holf) { m_tafla.lima(rod, holf); }
    void lima(int rod, std::span<QString> holf) { m_tafla.takaLinu(rod, holf); }

    struct Rod
    {
        QString eign;        // the code as the row holds it
        QStringView snyrt;   // the code trimmed, over eign's characters
        quint64 lykill = 0;  // the code's first two and last two characters, for order
        quint64 merki = 0;   // grows with the row's place: the rows compare by it as they stand
    };

    static quint64 lykillAf(QStringView eign);
    // The row at a position (from 0).
    Rod &rod(int i) { return m_poll[size_t(m_rod[size_t(i)])]; }
    const Rod &rod(int i) const { return m_poll[size_t(m_rod[size_t(i)])]; }
    int fjoldi() const { return int(m_rod.size()); }
    // The first position (from 0) at which er holds, fjoldi() when none: er is false
    // before some position and true from it on. Searched outwards from visir.
    template <typename Er>
    int leita(int visir, Er &&er) const;
    // The position of a row by its id, searched from visir.
    int stadur(int id, int visir) const;
    // The position (from 0) where the scan of a unit stops; fjoldi() when it runs past
    // the last row.
    int stodvun(QStringView snyrt, quint64 lykill);
    void skraKoda(int id);
    void afskraKoda(int id);
    void skraRod(int i, const QString &eign);
    void reiknaHamark(int fra);
    void settuInn(int i, const QString &eign);
    void finnaTomanFra(int fra);
    void endurmerkja();

    EignaTafla &m_tafla;
    // The rows by id, in the order they were made; ids stay while rows move.
    std::vector<Rod> m_poll;
    std::vector<int> m_rod; // position -> id
    // Running maximum of the order keys by position: the first row that sorts after a
    // unit is the first whose running maximum exceeds the unit's key.
    std::vector<quint64> m_hamark;
    // Trimmed code -> the rows that hold it, in open slots found by the code's hash:
    // a slot holds a row id, kLaus when it is free or kFarinn when its row left it.
    // Empty codes are not kept: the first empty row is m_fyrstiTomur.
    struct Kodaholf
    {
        quint32 fingur; // the hash's upper half, to pass other codes by without reading them
        int id;
    };
    static constexpr int kLaus = -1;
    static constexpr int kFarinn = -2;
    static quint64 kodaHash(QStringView snyrt);
    void stillaKoda(size_t staerd);
    // The row with the code that stands first, before the place mark fyrst; -1 if none.
    int fyrstaMedKoda(QStringView snyrt, quint64 fyrst) const;
    std::vector<Kodaholf> m_kodar;
    size_t m_kodarNotud = 0; // slots that are not free
    int m_fyrstiTomur = 0; // first empty row, fjoldi() when none
    int m_visir = 0;       // where the last unit's scan stopped

    // The pass in order: the first m_iRod rows hold codes without blanks around them,
    // none empty, their order keys rising strictly to m_sidastiLykill; so a unit with a
    // higher key passes them all, as the scan would. -1 once the index is built.
    int m_iRod = 0;
    quint64 m_sidastiLykill = 0; // 0: no row yet (a code's key is never 0)
};

template <typename Er>
int Eignasamruni::leita(int visir, Er &&er) const
{
    const int n = fjoldi();
    if (n == 0)
        return 0;
    int lagt = 0; // er is false before lagt
    int hatt = n; // and true at hatt (n: past the last)
    visir = std::clamp(visir, 0, n - 1);
    // Steps doubling away from visir bound the place; halving finds it.
    if (er(visir)) {
        hatt = visir;
        for (int skref = 1; hatt > 0; skref *= 2) {
            const int i = std::max(0, hatt - skref);
            if (!er(i)) {
                lagt = i + 1;
                break;
            }
            hatt = i;
        }
    } else {
        lagt = visir + 1;
        for (int skref = 1; lagt < n; skref *= 2) {
            const int i = std::min(n - 1, lagt + skref - 1);
            if (er(i)) {
                hatt = i;
                break;
            }
            lagt = i + 1;
        }
    }
    while (lagt < hatt) {
        const int midja = lagt + (hatt - lagt) / 2;
        if (er(midja))
            hatt = midja;
        else
            lagt = midja + 1;
    }
    return lagt;
}

} // namespace korvall::buildingtable
