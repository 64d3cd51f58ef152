/*
 * Fills in what the shared card Fasteignaspjald leaves to its usage-unit variant: captions, grid
 * columns, the texts of the property and its land, and the rows of usage units. The base class
 * supplies the labels, the grid and the button row, and this class adds the history button and
 * overrides the base's hooks. One number, fasteignnr, serves both as the key and as the number
 * shown.
 */
#include "frmfasteign.h"

#include "fasteignagluggar.h"
#include "spreadgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fp = korvall::properties;

namespace {

// Columns of the unit grid: valuation units (M) and usage units (N) in one list.
enum EiningaDalkur { DMatseining = 1, DNotnum, DStadfang, DMerking, DNotkun, DLysing, DByggar, DBstig, DFlatarmal,
              DEiningar, DMstig };

} // namespace

FrmFasteign::FrmFasteign(QWidget *parent)
    : Fasteignaspjald(QStringLiteral("Notkunareiningar"), QStringLiteral("Landnúmer:"),
                      {DMatseining, DMerking, DNotkun, DLysing, DByggar, DBstig, DFlatarmal, DEiningar,
                       DMstig, DStadfang},
                      parent)
{
    setObjectName(QStringLiteral("FrmFasteign"));
    // Captions and widths both follow the column enumeration, from DMatseining to DMstig. A column
    // added there needs an entry at the same place in both lists.
    stillaEiningar({QStringLiteral("Matseining"), QStringLiteral("Notnum"), QStringLiteral("Staðfang"),
                    QStringLiteral("Merking"), QStringLiteral("Notkun"), QStringLiteral("Lýsing"),
                    QStringLiteral("Byggár"), QStringLiteral("Bstig"), QStringLiteral("Flatarmál"),
                    QStringLiteral("Ein."), QStringLiteral("Mstig")},
                   {11, 7, 20, 8, 14, 20, 7, 6, 11, 5, 6});
    // The unit's identifier is kept for the rooms, not shown: the list begins with
    // the usage unit's number.
    m_sprEiningar->setColHidden(DMatseining, true);

    m_cmdSaga = new QPushButton(QStringLiteral("Skoða sögu"), this);
    m_cmdSaga->setObjectName(QStringLiteral("cmdSaga"));
    m_cmdSaga->setAutoDefault(false);
    m_hnappar->insertWidget(0, m_cmdSaga);
    connect(m_cmdSaga, &QPushButton::clicked, this, &FrmFasteign::cmdSaga_Click);
}

void FrmFasteign::Form_Load()
{
    setWindowTitle(QStringLiteral("Fasteign  F") + fasteignnr);
}

QString FrmFasteign::birtNumer() const
{
    return fasteignnr;
}

void FrmFasteign::skrifaNumer(const fp::Fasteignarhaus &f)
{
    m_lblFastnr->setText(QStringLiteral("F") + f.fastanumer);
}

void FrmFasteign::skrifaLand(const fp::Landeign &l)
{
    m_lblLandnr->setText(l.landnr);
    m_lblLtegund->setText(l.tegundTexti);
    m_lblStaerd->setText(l.staerd);
    m_lblGerd->setText(l.gerd);
}

// Reads the label back, so the result depends on skrifaLand having written it.
QString FrmFasteign::landnr() const
{
    return m_lblLandnr->text();
}

// Adds one row for a usage unit, its number prefixed with "N" and set in bold together with the
// area. Columns such as DMatseining and DByggar are not written here.
void FrmFasteign::baetaVidNotkunareiningu(const fp::Notkunareining &n)
{
    korvall::SpreadGrid *g = m_sprEiningar;
    const int row = nyRod(g);
    g->setText(DNotnum, row, QStringLiteral("N") + n.numer);
    g->setText(DFlatarmal, row, n.flatarmal);
    g->setText(DStadfang, row, n.stadfang);
    g->setText(DNotkun, row, n.notkun);
    g->setText(DLysing, row, n.lysing);
    g->setText(DMerking, row, n.merking);
    g->setBold(DNotnum, row, true);
    g->setBold(DFlatarmal, row, true);
}

// The history takes a key and a number to show; this card passes fasteignnr for both.
void FrmFasteign::cmdSaga_Click()
{
    fp::SynaFasteignasogu(this, fasteignnr, fasteignnr);
}
