// The loaders of the register view: each tab's request, read from the register while
// the view is in front, into its grid or the description's fields. They only read.
#include "frmnyrein2.h"

#include "colors.h"
#include "faerslur.h"
#include "frame.h"
#include "frmnyreinstjornur.h"
#include "gridhelpers.h"
#include "replygrid.h"
#include "replyrows.h"
#include "upphafsstada.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflugluggi.h"
#include "toflulinur.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

// A row line pasted into row r: cell k into column k, cells beyond the last column
// dropped.
void lima(SpreadGrid *grid, int rod, const QString &lina)
{
    bt::tryggjaRod(grid, rod);
    grid->setClipText(1, rod, grid->maxCols(), rod, lina);
}

} // namespace

int16_t frmNyRein2::LFFaMannvirki(const QString &lnr, const QString &mnr, bool)
{
    SpreadGrid *grid = c.sprMannv;
    bt::taemaToflu(grid);
    bt::lesaLinur(grid, bt::LISTA_STAERDIR, bt::tofluLykill(lnr, mnr), 300, [grid](int rod, const QString &lina) {
        lima(grid, rod, lina);
        return true;
    });
    // Row 1 shows the user's signs again: emptying took its cells' own formats.
    const QChar komma = gDecSign.isEmpty() ? QChar(u',') : gDecSign.at(0);
    const QChar thusund = gDecSep.isEmpty() ? QChar(u'.') : gDecSep.at(0);
    for (int d = 2; d <= grid->maxCols() && grid->maxRows() >= 1; ++d) {
        korvall::CellFormat f = grid->gridModel()->format(d, 1);
        f.decimalSign = komma;
        f.thousandsSign = thusund;
        grid->setCellFormat(d, 1, f);
    }
    return 0;
}

int16_t frmNyRein2::LFfaHaedir(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c.sprHaed;
    HreinsaToflu(grid);
    bt::lesaLinur(grid, bt::LISTA_HAEDIR, bt::tofluLykill(lnr, mnr), 80, [grid](int rod, const QString &lina) {
        lima(grid, rod, bt::snyrta(lina));
        grid->setLocked(bt::HaedCol::Haed, rod, true);
        return true;
    });
    return 0;
}

int16_t frmNyRein2::LFFaAthugasemdir(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c.sprAth;
    HreinsaToflu(grid);
    bt::lesaLinur(grid, bt::LISTA_ATHUGASEMDIR_MHL, bt::tofluLykill(lnr, mnr), 300,
              [grid](int rod, const QString &lina) {
                  const bt::Athugasemdalina a = bt::lesaAthugasemdalinu(lina);
                  bt::tryggjaRod(grid, rod);
                  grid->setText(bt::AthCol::Texti, rod, a.texti);
                  grid->setText(bt::AthCol::Numer, rod, a.numer);
                  return true;
              });
    return 0;
}

int16_t frmNyRein2::LFFaRlys(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c.sprRlys;
    HreinsaToflu(grid);
    const QColor svart = korvall::standardColor(0);
    const QColor ljosraudur = korvall::standardColor(12);
    bt::lesaLinur(grid, bt::LISTA_RYMISLYSINGAR, bt::tofluLykill(lnr, mnr), 220,
              [&](int rod, const QString &lina) {
                  const bt::Rymislysingarlina r = bt::lesaRymislysingarlinu(lina);
                  // "n": not the register's to show.
                  if (r.merki == bt::Rymismerki::Graent)
                      return false;
                  lima(grid, rod, r.holf);
                  // Black first: a row whose place was red in the last load is not red now.
                  grid->setRowForeColor(rod, r.merki == bt::Rymismerki::Rautt ? ljosraudur : svart);
                  return true;
              });
    return 0;
}

int16_t frmNyRein2::LFFaSamSum(const QString &lnr, const QString &mnr)
{
    SpreadGrid *grid = c.sprSumir;
    HreinsaToflu(grid);
    bt::lesaLinur(grid, bt::LISTA_SAMEIGN_SUMRA, bt::tofluLykill(lnr, mnr), 180, [this, grid](int rod, const QString &lina) {
        if (rod == 1) {
            // The part's division rule on the ownership tab; "H" and any other marks none.
            if (const std::optional<int> regla = bt::skiptiregla(lina); regla && *regla <= 2)
                c.optRegla[size_t(*regla)]->setChecked(true);
        }
        lima(grid, rod, bt::snyrta(lina));
        grid->setLocked(2, rod, true);
        return true;
    });
    return 0;
}

int16_t frmNyRein2::LFFaMatseiningar(const QString &lnr, const QString &mnr, bool)
{
    SpreadGrid *grid = c.sprEignir;
    m_faerslaBreytt = 0;
    // Emptied, colours black again, before the request: a refused one leaves it so.
    grid->gridModel()->takeRows();
    if (SendaBeidni(bt::LISTA_MATSEININGAR_MHL, bt::tofluLykill(lnr, mnr), gListaflagg) != 0)
        return 0;
    korvall::ReplyRows linur;
    linur.readAll(350);
    const int dalkar = grid->maxCols();
    korvall::fillGridFromReply(grid, linur, [&](int r, QString *holf, korvall::ReplyRowLook &) {
        bt::holfUrSvari(holf, 1, dalkar, linur.line(r));
    });
    c.labHeinum2->setText(grid->maxRows() >= 1 ? grid->text(bt::EignCol::Heinum, 1) : QString());
    if (grid->maxRows() >= 1)
        grid->setActiveCell(1, 1);
    return 0;
}

int16_t frmNyRein2::LFSamantekt()
{
    korvall::writeStatusProgress(QStringLiteral("Hreinsa til."));
    SpreadGrid *grid = c.sprEiningar[1];
    HreinsaToflu(grid);
    const int32_t r = SendaBeidni(513, bt::tofluLykill(landnr(), mhlnr()).key(0), gListaflagg);
    if (r != 0)
        return int16_t(r);
    // From row 2: row 1 is the computation's own, empty here. The row count stays
    // unless the lines need more.
    int rod = 1;
    QString lina;
    while (LesaLinu(lina, 255) == 0)
        lima(grid, ++rod, lina);
    return 0;
}

int16_t frmNyRein2::LFFaByggLys(const QString &lnr, const QString &mnr, bool)
{
    bt::lesaByggingarlysingu(c, lnr, mnr);
    return 0;
}
