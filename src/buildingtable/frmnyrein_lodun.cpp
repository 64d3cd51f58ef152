// The loaders of frmNyRein: each tab's request read into its grid or fields.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "colors.h"
#include "dateedit.h"
#include "eignasamruni.h"
#include "faerslur.h"
#include "frame.h"
#include "inputedit.h"
#include "maskededit.h"
#include "messages.h"
#include "spreadgrid.h"
#include "textarena.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflulinur.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <memory>

using korvall::SpreadGrid;
using korvall::SpreadGridModel;
namespace bt = korvall::buildingtable;

namespace korvall::buildingtable {

void taemaToflu(SpreadGrid *grid)
{
    if (!grid)
        return;
    const int rodir = grid->maxRows();
    // Taking the rows out drops their texts with every mark of their cells and rows.
    grid->gridModel()->takeRows();
    grid->setMaxRows(rodir);
}

} // namespace korvall::buildingtable

namespace {

// Makes row exist: a reply longer than the grid grows it rather than lose a line.
void tryggjaRod(SpreadGrid *grid, int rod)
{
    if (grid->maxRows() < rod)
        grid->setMaxRows(rod);
}

// The reply lines of a tab's request into its grid: a row a line, the grid grown as
// needed, and one empty row after them; fyllaRod(i, line) fills row i. False when the
// request failed.
template <typename F>
bool lesaLinurIToflu(SpreadGrid *grid, int32_t kodi, const QString &lykill, int lengd, F &&fyllaRod)
{
    if (SendaBeidni(kodi, lykill, gListaflagg) != 0)
        return false;
    int i = 0;
    QString lina;
    while (LesaLinu(lina, lengd) == 0) {
        ++i;
        tryggjaRod(grid, i);
        fyllaRod(i, lina);
    }
    grid->setMaxRows(i + 1);
    return true;
}

// Cells of a tab-separated text kept in the arena, into to[0 ..] from column fra (at
// most up to column dalkar): the text is kept once, each cell a string over its part,
// so no cell costs an allocation of its own.
void iRod(QString *to, int fra, int dalkar, QStringView texti, korvall::TextArena &arena)
{
    if (texti.isEmpty() || fra > dalkar)
        return;
    const qsizetype n = texti.size();
    char16_t *stafir = arena.room(n);
    std::copy(texti.utf16(), texti.utf16() + n, stafir);
    arena.keep(n);
    const QStringView afrit(stafir, n);
    qsizetype byrjun = 0;
    for (int d = fra; d <= dalkar; ++d) {
        const qsizetype flipi = afrit.indexOf(u'\t', byrjun);
        const qsizetype endir = flipi < 0 ? n : flipi;
        // Each cell ends in a '\0', as a text of the arena does.
        if (flipi >= 0)
            stafir[flipi] = u'\0';
        to[d - 1] = endir > byrjun
                        ? QString::fromRawData(reinterpret_cast<const QChar *>(stafir + byrjun), endir - byrjun)
                        : QString();
        if (flipi < 0)
            break;
        byrjun = flipi + 1;
    }
}

// The ownership parts as the compare mode merges into them: the grid's rows taken out
// with their values and colours, the stored units merged in, and the whole put back in
// one step (a long grid then costs no row insertion of its own for each unit).
class Samrunagrind : public bt::EignaTafla
{
public:
    explicit Samrunagrind(SpreadGrid *grid) : m_grid(grid), m_dalkar(grid->maxCols())
    {
        const int n = grid->maxRows();
        m_holf.reserve(size_t(n + n / 4 + 64) * size_t(m_dalkar));
        m_rod.reserve(size_t(n + n / 4 + 64));
        m_litir.reserve(size_t(n + n / 4 + 64));
        for (int r = 1; r <= n; ++r) {
            m_rod.push_back(nyRod());
            QString *holf = rod(r);
            for (int d = 1; d <= m_dalkar; ++d)
                holf[d - 1] = grid->value(d, r);
            // The row's own colour (the code's column has none of its own).
            m_litir.back() = grid->foreColor(bt::EignCol::Eign, r);
        }
    }
    int fjoldiRada() const override { return int(m_rod.size()); }
    QString eign(int r) const override
    {
        return m_holf[size_t(m_rod[size_t(r - 1)]) * size_t(m_dalkar) + (bt::EignCol::Eign - 1)];
    }
    void skrifaAudkenni(int r, std::span<const QString> holf) override
    {
        QString *til = rod(r);
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16})
            if (size_t(d) <= holf.size() && d <= m_dalkar)
                til[d - 1] = holf[size_t(d - 1)];
    }
    void lima(int r, std::span<const QString> holf) override
    {
        QString *til = rod(r);
        const int n = std::min(m_dalkar, int(holf.size()));
        for (int d = 1; d <= n; ++d)
            til[d - 1] = holf[size_t(d - 1)];
        m_litir[size_t(m_rod[size_t(r - 1)])] = korvall::standardColor(12);
    }
    void skjotaInn(int r) override
    {
        const int nyr = nyRod();
        m_rod.insert(m_rod.begin() + (r - 1), nyr);
    }
    // Puts the rows back into the grid in their new order; the arena keeps the stored
    // units' cells.
    void skila(std::shared_ptr<korvall::TextArena> arena)
    {
        // The rows taken out give their room to the rows put back.
        SpreadGridModel::RowBlock block = m_grid->gridModel()->takeRows();
        block.keepTextsAlive(std::move(arena));
        for (int i : m_rod) {
            QString *til = block.addRow();
            QString *fra = m_holf.data() + size_t(i) * size_t(m_dalkar);
            for (int d = 0; d < m_dalkar; ++d)
                til[d] = std::move(fra[d]);
            if (m_litir[size_t(i)].isValid())
                block.setRowForeColor(block.rows(), m_litir[size_t(i)]);
        }
        m_grid->appendRows(std::move(block));
    }

private:
    int nyRod()
    {
        m_holf.resize(m_holf.size() + size_t(m_dalkar));
        m_litir.emplace_back();
        return int(m_litir.size()) - 1;
    }
    QString *rod(int r) { return m_holf.data() + size_t(m_rod[size_t(r - 1)]) * size_t(m_dalkar); }

    SpreadGrid *m_grid;
    int m_dalkar;
    std::vector<QString> m_holf; // every row's cells, in the order the rows were made
    std::vector<QColor> m_litir;
    std::vector<int> m_rod;      // the rows in grid order
};

} // namespace

int16_t SaekjaEiningar(QWidget *gluggi, const QString &landnr, const QString &mhl)
{
    auto *grid = gluggi ? gluggi->findChild<SpreadGrid *>(QStringLiteral("sprEiningar_0")) : nullptr;
    if (!grid) {
        SynaVillu(340, QStringLiteral("Control array element '0' doesn't exist"));
        return 0;
    }
    // Emptied first; the rows taken out are written over as the new ones come in.
    const int rodir = grid->maxRows();
    SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    const int32_t r = SendaBeidni(bt::LISTA_EININGAR_TOFLU, bt::tofluLykill(landnr, mhl), gListaflagg);
    if (r != 0) {
        block = SpreadGridModel::RowBlock(0);
        grid->setMaxRows(rodir);
        grid->setRedraw(true);
        return int16_t(r);
    }
    const int dalkar = grid->maxCols();
    auto arena = std::make_shared<korvall::TextArena>();
    block.keepTextsAlive(arena);
    QString lina;
    while (LesaLinu(lina, 500) == 0) {
        const bt::Einingalina e = bt::lesaEiningalinu(lina);
        QString *rod = block.addRow();
        iRod(rod, 1, std::min(int(bt::EinCol::Eign), dalkar), e.textar, *arena);
        iRod(rod, bt::EinCol::Botnflotur, dalkar, e.gildi, *arena);
    }
    // One empty row for a new space.
    block.addRow();
    grid->appendRows(std::move(block));
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::FaMannvirki(const QString &lnr, const QString &mnr, bool)
{
    SpreadGrid *grid = c->sprMannv;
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
    // A row without a mark shows black, not the colour its place had in an earlier load.
    bt::taemaToflu(grid);
    int i = 0;
    if (SendaBeidni(bt::LISTA_RYMISLYSINGAR, bt::tofluLykill(lnr, mnr), gListaflagg) == 0) {
        QString lina;
        while (LesaLinu(lina, 220) == 0) {
            ++i;
            tryggjaRod(grid, i + 1);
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
    if (SendaBeidni(bt::SAEKJA_BYGGINGARLYSINGU, bt::tofluLykill(lnr, mnr), 1) != 0)
        return 0;
    // No line empties every field.
    QString lina;
    if (LesaLinu(lina, 200) != 0)
        lina.clear();
    Stjornur &s = *c;
    const auto svid = [&lina](int n) { return FaSvidOsnyrt(lina, n); };
    const std::pair<QComboBox *, int> listar[] = {{s.cmbAfst, 1},   {s.cmbUndir, 2},   {s.cmbBotn, 3},
                                                  {s.cmbMilli, 4},  {s.cmbEfnu, 5},    {s.cmbEfnb, 6},
                                                  {s.cmbThak, 7},   {s.cmbUpph_v, 12}, {s.cmbUpph_k, 13},
                                                  {s.cmbFrav, 14},  {s.cmbBstig, 15},  {s.cmbmBstig, 25}};
    for (const auto &[listi, n] : listar)
        VeljaILista(listi, svid(n));
    const std::pair<QLineEdit *, int> reitir[] = {{s.txtIFjhaed, 8}, {s.txtIFjkjal, 9},  {s.txtIFjser, 10},
                                                  {s.txtIFjib, 11},  {s.txtPByggar, 17}, {s.txtILyftur, 18}};
    for (const auto &[reitur, n] : reitir) {
        const QString gildi = FaSvid(lina, n);
        if (auto *m = qobject_cast<korvall::MaskedEdit *>(reitur))
            m->setFieldText(gildi);
        else
            reitur->setText(gildi);
    }
    s.datBdags->setText(FaSvid(lina, 16));
    s.datmbdags->setText(svid(26));
    return 0;
}

int16_t frmNyRein::FaMatseiningar(const QString &lnr, const QString &mnr, bool beraSaman)
{
    SpreadGrid *grid = c->sprEignir;
    gFaerslaBreytt = 0;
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
    auto arena = std::make_shared<korvall::TextArena>();
    const int dalkar = grid->maxCols();
    QString lina;
    if (beraSaman) {
        Samrunagrind tafla(grid);
        bt::Eignasamruni samruni(tafla);
        QString holf[bt::EignCol::Count];
        while (LesaLinu(lina, 350) == 0) {
            const qsizetype cr = lina.indexOf(u'\r');
            if (cr >= 0)
                lina[cr] = u'\t';
            // As many cells as the line has.
            const int fjoldi = std::min(int(lina.count(u'\t')) + 1, int(bt::EignCol::Count));
            iRod(holf, 1, fjoldi, lina, *arena);
            samruni.baetaVid(std::span<const QString>(holf, size_t(fjoldi)));
        }
        tafla.skila(arena);
    } else {
        block.keepTextsAlive(arena);
        std::vector<int> opnar;
        while (LesaLinu(lina, 350) == 0) {
            iRod(block.addRow(), 1, dalkar, lina, *arena);
            if (bt::opnarSkattflokk(lina))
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
