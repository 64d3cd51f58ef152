// The loaders of frmNyRein: each tab's request read into its grid or fields.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "colors.h"
#include "eignasamruni.h"
#include "faerslur.h"
#include "frame.h"
#include "replyrows.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflugluggi.h"
#include "toflulinur.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using korvall::SpreadGrid;
using korvall::SpreadGridModel;
namespace bt = korvall::buildingtable;

namespace {

// The reply lines of a tab's request into its grid: a row a line, the grid grown as
// needed, and one empty row after them; fyllaRod(i, line) fills row i. False when the
// request failed.
template <typename F>
bool lesaLinurIToflu(SpreadGrid *grid, int32_t kodi, const korvall::Payload &lykill, int lengd, F &&fyllaRod)
{
    return bt::lesaLinur(grid, kodi, lykill, lengd, [&](int i, const QString &lina) {
        bt::tryggjaRod(grid, i);
        fyllaRod(i, lina);
        return true;
    });
}

// The ownership parts as the compare mode merges into them: the grid's rows taken out
// whole (values moved, not copied), the stored units merged in, new rows kept apart
// until the end and the whole put back in its order in one step.
class Samrunagrind : public bt::EignaTafla
{
public:
    explicit Samrunagrind(SpreadGrid *grid)
        : m_grid(grid), m_dalkar(grid->maxCols()), m_litir(litir(grid)),
          m_rodir(grid->gridModel()->takeRowsWithValues()), m_gamlar(m_rodir.rows())
    {
        const int n = m_gamlar;
        m_rod.reserve(size_t(n + n / 4 + 64));
        for (int r = 1; r <= n; ++r)
            m_rod.push_back(r);
    }
    int fjoldiRada() const override { return int(m_rod.size()); }
    QString eign(int r) const override { return holf(r)[bt::EignCol::Eign - 1]; }
    QStringView eignSyn(int r) const override { return holf(r)[bt::EignCol::Eign - 1]; }
    void skrifaAudkenni(int r, std::span<const QString> holf) override { skrifa(r, holf); }
    void takaAudkenni(int r, std::span<QString> holf) override { skrifa(r, holf); }
    void lima(int r, std::span<const QString> holf) override { limaInn(r, holf); }
    void takaLinu(int r, std::span<QString> holf) override { limaInn(r, holf); }
    void skjotaInn(int r) override
    {
        m_nyjar.push_back(std::make_unique<QString[]>(size_t(m_dalkar)));
        m_litir.emplace_back();
        m_rod.insert(m_rod.begin() + (r - 1), -++m_fjoldiNyrra);
    }
    // Puts the rows back into the grid in their new order, each in its colour; the
    // arena keeps the stored units' cells.
    void skila(std::shared_ptr<korvall::TextArena> arena)
    {
        const int alls = fjoldiRada();
        if (m_fjoldiNyrra > 0)
            m_rodir.reserveRows(alls);
        for (int k = 0; k < m_fjoldiNyrra; ++k)
            m_rodir.addRow();
        // From the last place back: a row of the block only moves down (rows come in
        // before it, none leaves), so each lands where a row has already moved from.
        // The cells are relocated as bytes, as Qt's own lists move strings: the block's
        // rows between two new ones in one step. Each place is written once, over cells
        // already moved out or never used (the added rows' null strings); a new row's
        // own cells are left null.
        static_assert(QTypeInfo<QString>::isRelocatable);
        const size_t rodBaeti = size_t(m_dalkar) * sizeof(QString);
        for (int r = alls; r >= 1;) {
            const int rod = m_rod[size_t(r - 1)];
            if (rod < 0) {
                QString *fra = holf(r);
                std::memcpy(static_cast<void *>(m_rodir.row(r)), fra, rodBaeti);
                for (int d = 0; d < m_dalkar; ++d)
                    new (fra + d) QString();
                --r;
                continue;
            }
            int fyrsta = r;
            while (fyrsta > 1 && m_rod[size_t(fyrsta - 2)] == m_rod[size_t(fyrsta - 1)] - 1)
                --fyrsta;
            if (rod != r)
                std::memmove(static_cast<void *>(m_rodir.row(fyrsta)), m_rodir.row(m_rod[size_t(fyrsta - 1)]),
                             size_t(r - fyrsta + 1) * rodBaeti);
            r = fyrsta - 1;
        }
        for (int r = 1; r <= alls; ++r) {
            m_rodir.setRowForeColor(r, m_litir[size_t(litur(m_rod[size_t(r - 1)]))]);
            m_rodir.setRowBackColor(r, QColor());
            m_rodir.setRowHidden(r, false);
        }
        m_rodir.keepTextsAlive(std::move(arena));
        m_grid->appendRows(std::move(m_rodir));
    }

private:
    // A cell taken from a line the merge hands over, or copied from one it keeps.
    static void setja(QString &til, QString &fra) { til.swap(fra); }
    static void setja(QString &til, const QString &fra) { til = fra; }
    template <typename Holf>
    void skrifa(int r, std::span<Holf> holf)
    {
        QString *til = this->holf(r);
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16})
            if (size_t(d) <= holf.size() && d <= m_dalkar)
                setja(til[d - 1], holf[size_t(d - 1)]);
    }
    template <typename Holf>
    void limaInn(int r, std::span<Holf> holf)
    {
        QString *til = this->holf(r);
        const int n = std::min(m_dalkar, int(holf.size()));
        for (int d = 1; d <= n; ++d)
            setja(til[d - 1], holf[size_t(d - 1)]);
        m_litir[size_t(litur(m_rod[size_t(r - 1)]))] = korvall::standardColor(12);
    }
    // Each row's own colour (the code's column has none of its own).
    static std::vector<QColor> litir(SpreadGrid *grid)
    {
        const int n = grid->maxRows();
        std::vector<QColor> l;
        l.reserve(size_t(n + n / 4 + 64));
        for (int r = 1; r <= n; ++r)
            l.push_back(grid->foreColor(bt::EignCol::Eign, r));
        return l;
    }
    // The cells of the row at place r: a row of the block, or a new one (-1, -2, ...).
    QString *holf(int r)
    {
        const int rod = m_rod[size_t(r - 1)];
        return rod > 0 ? m_rodir.row(rod) : m_nyjar[size_t(-rod - 1)].get();
    }
    const QString *holf(int r) const { return const_cast<Samrunagrind *>(this)->holf(r); }
    // The place of a row's colour in m_litir: the block's rows, then the new ones.
    int litur(int rod) const { return rod > 0 ? rod - 1 : m_gamlar - rod - 1; }

    SpreadGrid *m_grid;
    int m_dalkar;
    std::vector<QColor> m_litir; // by row of the block, then by new row
    SpreadGridModel::RowBlock m_rodir;
    int m_gamlar; // the block's rows as taken from the grid
    // The new rows' cells, m_dalkar a row: each row apart, so that none moves as more come.
    std::vector<std::unique_ptr<QString[]>> m_nyjar;
    int m_fjoldiNyrra = 0;
    std::vector<int> m_rod; // the rows in grid order: the block's from 1, the new ones from -1
};

} // namespace

int16_t frmNyRein::FaMannvirki(const QString &lnr, const QString &mnr, bool)
{
    SpreadGrid *grid = c->sprMannv;
    m_merki.hreinsa(grid);
    bt::taemaToflu(grid);
    laesaMannvirki(grid);
    if (!lesaLinurIToflu(grid, bt::LISTA_STAERDIR, bt::tofluLykill(lnr, mnr), 300,
                         [grid](int i, const QString &lina) { grid->setClipText(1, i, grid->maxCols(), i, lina); }))
        return 0;
    laesaMannvirki(grid);
    laesaEfSkodun(grid);
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::faHaedir(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c->sprHaed;
    m_merki.hreinsa(grid);
    bt::taemaToflu(grid);
    const bool lesid = lesaLinurIToflu(grid, bt::LISTA_HAEDIR, bt::tofluLykill(lnr, mnr), 80,
                                       [grid](int i, const QString &lina) {
                                           grid->setClipText(1, i, grid->maxCols(), i, bt::snyrta(lina));
                                           // A stored floor keeps its code; a new row's code can be typed.
                                           grid->setLocked(bt::HaedCol::Haed, i, true);
                                       });
    if (!lesid)
        return 0;
    laesaEfSkodun(grid);
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::FaSamSum(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c->sprSumir;
    m_merki.hreinsa(grid);
    bt::taemaToflu(grid);
    const bool lesid = lesaLinurIToflu(
        grid, bt::LISTA_SAMEIGN_SUMRA, bt::tofluLykill(lnr, mnr), 180, [this, grid](int i, const QString &lina) {
            if (i == 1) {
                if (const std::optional<int> regla = bt::skiptiregla(lina))
                    c->optRegla[size_t(*regla)]->setChecked(true);
            }
            grid->setClipText(1, i, grid->maxCols(), i, bt::snyrta(lina));
            grid->setLocked(bt::SumCol::Rymisnr, i, true);
            const bool raud = bt::sameignRaud(grid->text(bt::SumCol::Merki, i));
            grid->setRowForeColor(i, korvall::standardColor(raud ? 12 : 0));
        });
    if (!lesid)
        return 0;
    laesaEfSkodun(grid);
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::FaAthugasemdir(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c->sprAth;
    m_merki.hreinsa(grid);
    bt::taemaToflu(grid);
    const bool lesid = lesaLinurIToflu(grid, bt::LISTA_ATHUGASEMDIR_MHL, bt::tofluLykill(lnr, mnr), 300,
                                       [grid](int i, const QString &lina) {
                                           const bt::Athugasemdalina a = bt::lesaAthugasemdalinu(lina);
                                           grid->setText(bt::AthCol::Texti, i, a.texti);
                                           grid->setText(bt::AthCol::Numer, i, a.numer);
                                       });
    if (!lesid)
        return 0;
    laesaEfSkodun(grid);
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::FaRlys(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c->sprRlys;
    m_merki.hreinsa(grid);
    // A row without a mark shows black, not the colour its place had in an earlier load.
    bt::taemaToflu(grid);
    int i = 0;
    if (SendaBeidni(bt::LISTA_RYMISLYSINGAR, bt::tofluLykill(lnr, mnr), gListaflagg) == 0) {
        korvall::ReplyRows linur;
        linur.readAll(220);
        // Room for every line and the empty row after them, made at once.
        bt::tryggjaRod(grid, linur.count() + 1);
        QString lina;
        for (int n = 1; n <= linur.count(); ++n) {
            const QStringView v = linur.line(n);
            lina.resize(v.size());
            std::copy(v.begin(), v.end(), lina.begin());
            ++i;
            const bt::Rymislysingarlina r = bt::lesaRymislysingarlinu(lina);
            grid->setClipText(1, i, grid->maxCols(), i, r.holf);
            if (r.merki == bt::Rymismerki::Graent)
                grid->setRowForeColor(i, QColor(0, 128, 0));
            else if (r.merki == bt::Rymismerki::Rautt)
                grid->setRowForeColor(i, QColor(255, 0, 0));
        }
    }
    grid->setMaxRows(i + 1);
    laesaEfSkodun(grid);
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::FaByggLys(const QString &lnr, const QString &mnr, bool)
{
    bt::lesaByggingarlysingu(*c, lnr, mnr);
    return 0;
}

int16_t frmNyRein::FaMatseiningar(const QString &lnr, const QString &mnr, bool beraSaman)
{
    SpreadGrid *grid = c->sprEignir;
    m_merki.hreinsa(grid);
    // A column's mark goes with the grid filled again; the description's (-1) is not
    // this fetch's: it stays to be stored or asked about.
    if (m_faerslaBreytt != -1)
        m_faerslaBreytt = 0;
    // A listing empties the grid first; its rows taken out are written over as the
    // units come in.
    const int rodir = grid->maxRows();
    SpreadGridModel::RowBlock block(0);
    if (!beraSaman)
        block = grid->gridModel()->takeRows();
    if (SendaBeidni(bt::LISTA_MATSEININGAR_MHL, bt::tofluLykill(lnr, mnr), gListaflagg) != 0) {
        if (!beraSaman)
            grid->setMaxRows(rodir);
        return 0;
    }
    grid->setRedraw(false);
    korvall::ReplyRows linur;
    linur.readAll(350);
    const int dalkar = grid->maxCols();
    // A listing starts from the locked tax class: a row of the part listed before that
    // opened it says nothing of these rows.
    if (!beraSaman)
        m_skattflokkurLaestur = true;
    if (beraSaman) {
        Samrunagrind tafla(grid);
        bt::Eignasamruni samruni(tafla);
        QString holf[bt::EignCol::Count];
        for (int r = 1; r <= linur.count(); ++r) {
            // As many cells as the line has; a carriage return parts two as a tab does.
            const int fjoldi = bt::holfUrSvari(holf, 1, bt::EignCol::Count, linur.line(r), true);
            samruni.takaVid(std::span<QString>(holf, size_t(fjoldi)));
        }
        tafla.skila(linur.arena());
    } else {
        block.reserveRows(linur.count());
        block.keepTextsAlive(linur.arena());
        std::vector<int> opnar;
        for (int r = 1; r <= linur.count(); ++r) {
            bt::holfUrSvari(block.addRow(), 1, dalkar, linur.line(r));
            if (bt::opnarSkattflokk(linur.line(r)))
                opnar.push_back(block.rows());
        }
        grid->appendRows(std::move(block));
        for (int rod : opnar) {
            grid->setLocked(bt::EignCol::Sfl, rod, false);
            m_skattflokkurLaestur = false;
        }
    }
    c->labHeinum2->setText(grid->text(bt::EignCol::Heinum, 1));
    laesaEfSkodun(grid);
    if (grid->maxRows() >= 1)
        grid->setActiveCell(1, 1);
    grid->setRedraw(true);
    return 0;
}
