// The computation of the building table, "&Reikna": the server computes the part's
// units (512), forms the summary (513) and the ownership parts (514); the stored units
// are merged into the parts, every numbered part is stored again (616) and the units
// grid is refilled (622). Each stage is reported on the status line, and the first
// refused computation or forming ends the chain (a refused forming stores nothing); each
// part is stored on its own, and one not stored is counted and named at the end.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "colors.h"
#include "faerslur.h"
#include "frame.h"
#include "notandarettindi.h"
#include "reikningur.h"
#include "rowsaves.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "toflulinur.h"
#include "toflureitir.h"
#include "useraction.h"
#include "wholeaction.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <limits>

using korvall::SpreadGrid;
using korvall::SpreadGridModel;
namespace bt = korvall::buildingtable;

namespace {

// The main window's database panel shows the computation as busy while it runs, and
// has its caption back whatever step ends it.
class UpptekinnGrunnur
{
public:
    UpptekinnGrunnur()
    {
        if (QWidget *main = korvall::mainWindow())
            m_panBas = main->findChild<QWidget *>(QStringLiteral("panBas"));
        if (!m_panBas)
            return;
        m_texti = m_panBas->property("text").toString();
        m_panBas->setProperty("upptekinn", 1);
        m_panBas->setEnabled(false);
    }
    ~UpptekinnGrunnur()
    {
        if (!m_panBas)
            return;
        m_panBas->setProperty("upptekinn", 0);
        m_panBas->setEnabled(true);
        m_panBas->setProperty("text", m_texti);
    }
    UpptekinnGrunnur(const UpptekinnGrunnur &) = delete;
    UpptekinnGrunnur &operator=(const UpptekinnGrunnur &) = delete;

private:
    QPointer<QWidget> m_panBas;
    QString m_texti;
};

// A request's result as the steps give it: a code too wide for it must still read as
// a refusal.
int16_t stuttNidurstada(int32_t nidurstada)
{
    if (nidurstada > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (nidurstada < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(nidurstada);
}

// A reply line's tab-separated cells into a row from column 1; cells past the last
// column are dropped.
void iRod(QString *rod, int dalkar, const QString &lina)
{
    qsizetype byrjun = 0;
    for (int d = 0; d < dalkar; ++d) {
        const qsizetype flipi = lina.indexOf(QLatin1Char('\t'), byrjun);
        rod[d] = lina.mid(byrjun, flipi < 0 ? -1 : flipi - byrjun);
        if (flipi < 0)
            break;
        byrjun = flipi + 1;
    }
}

} // namespace

void frmNyRein::Command3_Click()
{
    Stjornur &s = *c;
    // A window that only shows another user's data computes nothing into it.
    if (!maBreytaGognum())
        return;
    // A description typed and not stored is asked about first, as leaving its page
    // asks: the computation's reloads do not pass it by.
    spyrjaUmLysingu();
    s.tabLysing->setCurrentIndex(5);
    Reikna();
    s.sprEignir->setActiveCell(1, 1);
    stillaMatsnr(1);
    const bool rettur = Notandarettindi.UTHL_MATSNR != 0;
    s.butSkoda->setEnabled(rettur);
    s.butUppgj->setEnabled(rettur);
}

void frmNyRein::Reikna()
{
    // The key of every request of the chain, checked before the first goes.
    korvall::WholeAction lykill;
    if (!lykill.check(bt::tofluLykill(landnr(), mhlnr())).passes())
        return;
    SkrifaStodulinu(QStringLiteral("Er að reikna"));
    UpptekinnGrunnur upptekinn;
    korvall::writeStatusProgress(QStringLiteral("Reikna einingar."));
    m_oskradarEignir = 0;
    m_eignirHafnadar.clear();
    if (Einingar() != 0) {
        SkrifaStodulinu(bt::stodvunartexti(bt::Reikningsskref::Einingar));
        return;
    }
    if (Samantekt() != 0) {
        SkrifaStodulinu(bt::stodvunartexti(bt::Reikningsskref::Samantekt));
        return;
    }
    // A grid the chain fills again loses a change typed in it and not stored (refused
    // where it stands): it is named as not saved, with its table, after the chain's word.
    const QString tafla = c->labLandnr->text() + QLatin1Char('-') + mhlnr() + QLatin1Char(' ');
    const auto medOvistudum = [&tafla](QString ord, const char *heiti, const QList<int> &radir) {
        if (!radir.isEmpty())
            ord += QStringLiteral("; ") + bt::ovistadarIToflu(tafla + QString::fromUtf8(heiti), radir);
        return ord;
    };
    // The ownership grid is filled again whatever the forming answers.
    const QList<int> ovistadar = m_merki.radir(c->sprEignir);
    m_merki.hreinsa(c->sprEignir);
    if (Eignir() != 0) {
        SkrifaStodulinu(medOvistudum(bt::stodvunartexti(bt::Reikningsskref::Eignir), "Eignarhlutar", ovistadar));
        return;
    }
    // Parts not stored are counted in the last word; the units are fetched all the same,
    // and what the grid held before is the server's now: no row of it is pending, and a
    // space row refused where it stands goes with the read.
    const QList<int> ovistadarEiningar = m_merki.radir(c->sprEiningar[0]);
    m_merki.hreinsa(c->sprEiningar[0]);
    const int16_t einingar = SaekjaEiningar(this, landnr(), mhlnr());
    QString ord = bt::lokatexti(einingar, m_oskradarEignir);
    if (!m_eignirHafnadar.isEmpty())
        ord += QStringLiteral("; ") + m_eignirHafnadar;
    SkrifaStodulinu(medOvistudum(medOvistudum(ord, "Eignarhlutar", ovistadar), "Rými - stærðir", ovistadarEiningar));
}

int16_t frmNyRein::Einingar()
{
    return stuttNidurstada(SendaBeidni(bt::REIKNA_EININGAR, bt::tofluLykill(landnr(), mhlnr()), 0));
}

int16_t frmNyRein::Samantekt()
{
    SpreadGrid *grid = c->sprEiningar[1];
    korvall::writeStatusProgress(QStringLiteral("Hreinsa til."));
    if (grid->maxRows() > 0)
        grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
    const int32_t nidurstada = SendaBeidni(bt::SAEKJA_SAMANTEKT, bt::tofluLykill(landnr(), mhlnr()), gListaflagg);
    if (nidurstada != 0)
        return stuttNidurstada(nidurstada);
    grid->setRedraw(false);
    // Row 1 is the grid's own; the summary starts on row 2.
    int rod = 1;
    QString lina;
    while (LesaLinu(lina, bt::kSamantektarlina) == 0) {
        ++rod;
        // A summary longer than the grid grows it rather than lose a line.
        if (rod > grid->maxRows())
            grid->setMaxRows(rod);
        grid->setClipValue(1, rod, grid->maxCols(), rod, lina);
    }
    grid->setRedraw(true);
    return 0;
}

int16_t frmNyRein::Eignir()
{
    Stjornur &s = *c;
    SpreadGrid *grid = s.sprEignir;
    SkrifaStodulinu(QStringLiteral("Mynda eignir."));
    const QString lnr = landnr();
    const QString mnr = mhlnr();
    // Emptied whole, with the units grid's row count; the rows taken out are written
    // over as the formed parts come in.
    const int rodir = s.sprEiningar[0]->maxRows();
    grid->setRedraw(false);
    SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    const int32_t nidurstada = SendaBeidni(bt::MYNDA_EIGNARHLUTA, bt::tofluLykill(lnr, mnr), gListaflagg);
    if (nidurstada == 0) {
        const int dalkar = grid->maxCols();
        QString lina;
        while (LesaLinu(lina, bt::kEignalina) == 0)
            iRod(block.addRow(), dalkar, lina);
        // One empty row below the parts.
        block.addRow();
        grid->appendRows(std::move(block));
    } else {
        block = SpreadGridModel::RowBlock(0);
        grid->setMaxRows(rodir);
    }
    grid->setRedraw(true);

    // The stored units into the formed parts; what no longer forms shows red. After a
    // refused forming the grid shows the stored parts only, and nothing is stored.
    FaMatseiningar(lnr, mnr, true);
    if (nidurstada == 0)
        m_oskradarEignir = skraEignir();
    return stuttNidurstada(nidurstada);
}

int frmNyRein::skraEignir()
{
    SpreadGrid *grid = c->sprEignir;
    const QString lnr = landnr();
    const QString mnr = mhlnr();
    const QString heinum = c->labHeinum->text();
    QStringList holf, hausar;
    for (int d = 1; d <= bt::EignCol::Count; ++d)
        hausar << grid->headText(d);
    // Every record is built and checked before the first is stored: a refused field
    // stores none of them. Every row with a number, the last one too: a merged unit
    // may stand there.
    QList<int> rodir;
    QList<korvall::Payload> faerslur;
    korvall::WholeAction geymsla;
    for (int r = 1; r <= grid->maxRows(); ++r) {
        if (!bt::faerEignSkraningu(grid->text(bt::EignCol::Matsnumer, r)))
            continue;
        holf.clear();
        for (int d = 1; d <= bt::EignCol::Count; ++d)
            holf << bt::faersluTexti(grid, d, r);
        rodir << r;
        faerslur << bt::eignaFaersla(holf, heinum, hausar);
        geymsla.check(faerslur.last());
        if (faerslur.last().isRefused() && m_eignirHafnadar.isEmpty())
            m_eignirHafnadar = faerslur.last().refusalMessage();
    }
    if (!geymsla.passes())
        return int(rodir.size());
    // Each part is stored on its own and its result is not looked at: a refused one is
    // named by its valuation number with the items' list, and the next is still stored.
    korvall::IndependentItems eignir("frmNyRein::Command3_Click");
    int oskradar = 0;
    for (qsizetype i = 0; i < rodir.size(); ++i) {
        eignir.nextItem(grid->text(bt::EignCol::Matsnumer, rodir[i]).trimmed());
        if (bt::skraEiningar(bt::UPDMATEIN, faerslur[i], lnr, mnr) != 0) {
            // A part the server did not store must not look stored.
            grid->setRowForeColor(rodir[i], korvall::standardColor(12));
            ++oskradar;
        }
    }
    return oskradar;
}

bool frmNyRein::Villutekk(int haed, int haedS)
{
    Stjornur &s = *c;
    SpreadGrid *haedir = s.sprHaed;
    SpreadGrid *samantekt = s.sprEiningar[1];
    bool munur = false;
    constexpr int kBrRummal = 14; // the summary's "Br. rúmmál"
    const std::pair<int, int> totur[] = {{bt::HaedCol::Flotur, bt::EinCol::Botnflotur},
                                         {bt::HaedCol::Rummal, kBrRummal}};
    for (const auto &[hd, sd] : totur) {
        const std::optional<bool> m = bt::munurATolum(haedir->value(hd, haed), samantekt->value(sd, haedS));
        if (!m)
            continue;
        haedir->setForeColor(hd, haed, *m ? QColor(255, 0, 0) : QColor(0, 0, 0));
        munur = munur || *m;
    }
    return munur;
}

void frmNyRein::Flytja_línu(int, int, int)
{
}
