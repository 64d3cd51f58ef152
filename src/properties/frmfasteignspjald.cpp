/*
 * Builds a property card and fills it from one server reply. The constructor makes the widgets but
 * leaves the columns of the unit grid to the derived card, which sets them through stillaEiningar.
 * saekjaGognin empties the grids, asks for fasteignnr and hands each record to the method for its
 * kind; the number, land and usage units go to the card's virtual methods. Each room row carries
 * its unit in a hidden column, so moving between units hides and shows rows without a new request.
 * cmdBreyta_Click gives the change dialog what the last fill left behind, then fills the card
 * again.
 */
#include "frmfasteignspjald.h"

#include "cellformat.h"
#include "commandbuttons.h"
#include "faerslur.h"
#include "frmnyfasteign.h"
#include "gridhelpers.h"
#include "msgbox.h"
#include "spreadgrid.h"
#include "twips.h"
#include "upphafsstada.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

using korvall::CellFormat;
using korvall::SpreadGrid;

namespace korvall::properties {

namespace {

// Columns of the owner grids (owners of the property and of the parcel).
enum Eigendadalkur { EKennitala = 1, ENafn, EEignarhluti, EHeimild, EKaupdagur, EAfhent };
// Columns of the room grid; RMatseining (hidden) holds the unit the room belongs to.
enum Rymisdalkur { RAudkenni = 1, RNotkun, RFlatarmal, RRummal, REign, RMatseining };

// Gives annars for an empty setting, since at(0) needs at least one character: "." with annars ','
// gives '.', an empty text gives ','.
QChar fyrsti(const QString &t, QChar annars)
{
    return t.isEmpty() ? annars : t.at(0);
}

// Areas and volumes: two decimals, at most eight digits before the decimal point.
CellFormat flatarmalsSnid()
{
    CellFormat f = CellFormat::number(2, -99999999.99, 99999999.99);
    f.decimalSign = fyrsti(gDecSign, u',');
    f.thousandsSign = fyrsti(gDecSep, u'.');
    return f;
}

// The amount labels take the same separator and fallback as the area columns, so amounts and areas
// group their digits alike.
QChar spjaldThusundir()
{
    return fyrsti(gDecSep, u'.');
}

// nafn becomes the object name, by which findChild and style sheets reach the label; parent owns
// and deletes it.
QLabel *spjaldMerki(const QString &nafn, QWidget *parent, const QString &texti = QString())
{
    auto *l = new QLabel(texti, parent);
    l->setObjectName(nafn);
    return l;
}

QLabel *haus(const QString &texti, QWidget *parent)
{
    auto *l = new QLabel(texti, parent);
    // font() gives a read-only reference, so a copy is made bold and set back.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *upphaed(const QString &nafn, QWidget *parent)
{
    QLabel *l = spjaldMerki(nafn, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QGroupBox *rammi(const QString &texti, const QString &nafn, QWidget *parent)
{
    auto *g = new QGroupBox(texti, parent);
    g->setObjectName(nafn);
    return g;
}

// The grid starts without rows, and nyRod adds them one at a time during a fill. Its columns are
// set separately by stillaDalka.
SpreadGrid *tafla(const QString &nafn, QWidget *parent)
{
    auto *g = new SpreadGrid(parent);
    g->setObjectName(nafn);
    g->setRowHeadWidth(0);
    g->setShadowColor(gSkuggalitur);
    g->setOperationMode(SpreadGrid::ReadOnly);
    g->setMaxRows(0);
    return g;
}

// Grid columns count from 1 and the lists from 0, hence c - 1. A column without a width in
// breiddir gets 10: with six heads and three widths, columns 4 to 6 are 10 wide.
void stillaDalka(SpreadGrid *g, const QStringList &hausar, const QList<double> &breiddir)
{
    g->setMaxCols(int(hausar.size()));
    for (int c = 1; c <= hausar.size(); ++c) {
        g->setHeadText(c, hausar.at(c - 1));
        g->setColWidth(c, breiddir.value(c - 1, 10));
    }
}

// The width that shows every visible column.
int breiddToflu(SpreadGrid *g)
{
    // Starts from both frame edges and 20 spare pixels. columnWidth counts columns from 0 while
    // isColHidden counts from 1, so column 3 is measured as columnWidth(2).
    int b = 2 * g->frameWidth() + 20;
    for (int c = 1; c <= g->maxCols(); ++c)
        if (!g->isColHidden(c))
            b += g->columnWidth(c - 1);
    return b;
}

} // namespace

// Keeps a copy of dalkar for writing the unit rows later. The card's virtual methods are not
// called here, because a call from a base constructor would not reach the derived class.
Fasteignaspjald::Fasteignaspjald(const QString &midjurammi, const QString &landnrTexti, const Einingadalkar &dalkar,
                                 QWidget *parent)
    : QDialog(parent), m_dalkar(dalkar)
{
    setWindowTitle(QStringLiteral("Fasteign"));
    // Fixed dialog border, no control box: "Til &baka" (or Escape) closes the card.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *frHaus = rammi(QString(), QStringLiteral("frHaus"), this);
    m_lblFastnr = spjaldMerki(QStringLiteral("lblFastnr"), frHaus);
    m_lblMerking = spjaldMerki(QStringLiteral("lblMerking"), frHaus);
    m_lblHeiti = spjaldMerki(QStringLiteral("lblHeiti"), frHaus);
    m_lblSveit = spjaldMerki(QStringLiteral("lblSveit"), frHaus);
    m_lblFmat = upphaed(QStringLiteral("lblFmat"), frHaus);
    m_lblBrmat = upphaed(QStringLiteral("lblBrmat"), frHaus);
    m_lblLhmat = upphaed(QStringLiteral("lblLhmat"), frHaus);
    m_labelFlokkun = haus(QStringLiteral("Flokkun:"), frHaus);
    m_labelFlokkun->setObjectName(QStringLiteral("Label_Flokkun"));
    m_lblFlokkun = spjaldMerki(QStringLiteral("lblFlokkun"), frHaus);
    m_lblThinglyst = spjaldMerki(QStringLiteral("lblThinglyst"), frHaus,
                           QStringLiteral("Fasteign er ekki staðfest í þinglýsingarbók"));
    QFont feitt = m_lblThinglyst->font();
    feitt.setBold(true);
    m_lblThinglyst->setFont(feitt);
    QPalette rautt = m_lblThinglyst->palette();
    rautt.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_lblThinglyst->setPalette(rautt);
    // Hidden until skrifaHaus gets a head whose thinglyst is "0".
    m_lblThinglyst->hide();
    m_cmdBreyta = new QPushButton(QStringLiteral("Breyta &fasteign"), frHaus);
    m_cmdBreyta->setObjectName(QStringLiteral("cmdBreyta"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it.
    m_cmdBreyta->setAutoDefault(false);
    // Offered once a head with a known status has come (see skrifaHaus).
    m_cmdBreyta->setEnabled(false);

    auto *h = new QGridLayout(frHaus);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(2);
    h->addWidget(haus(QStringLiteral("Fasteignanúmer:"), frHaus), 0, 0);
    h->addWidget(m_lblFastnr, 0, 1);
    h->addWidget(haus(QStringLiteral("Merking:"), frHaus), 1, 0);
    h->addWidget(m_lblMerking, 1, 1);
    h->addWidget(m_lblHeiti, 2, 0, 1, 2);
    h->addWidget(m_lblSveit, 3, 0, 1, 2);
    h->addWidget(m_labelFlokkun, 4, 0);
    h->addWidget(m_lblFlokkun, 4, 1);
    h->addWidget(haus(QStringLiteral("Fasteignamat:"), frHaus), 0, 3);
    h->addWidget(m_lblFmat, 0, 4);
    h->addWidget(haus(QStringLiteral("Brunabótamat:"), frHaus), 1, 3);
    h->addWidget(m_lblBrmat, 1, 4);
    h->addWidget(haus(QStringLiteral("Þar af lóðarhlutamat:"), frHaus), 2, 3);
    h->addWidget(m_lblLhmat, 2, 4);
    h->addWidget(m_lblThinglyst, 3, 3, 1, 2);
    h->addWidget(m_cmdBreyta, 4, 4, Qt::AlignRight);
    // Column 2 holds no widget and takes the spare width, which keeps the amounts and the change
    // button at the right edge.
    h->setColumnStretch(2, 1);
    h->setColumnMinimumWidth(1, 260);

    m_frEigendur = rammi(QStringLiteral("Eigendur"), QStringLiteral("frEigendur"), this);
    m_sprEigendur = tafla(QStringLiteral("sprEigendur"), m_frEigendur);
    m_frEiningar = rammi(midjurammi, QStringLiteral("frEiningar"), this);
    m_sprEiningar = tafla(QStringLiteral("sprEiningar"), m_frEiningar);
    m_frRymi = rammi(QStringLiteral("Rými"), QStringLiteral("frRymi"), m_frEiningar);
    m_sprRymi = tafla(QStringLiteral("sprRymi"), m_frRymi);
    m_frLod = rammi(QStringLiteral("Lóð"), QStringLiteral("frLod"), this);
    m_labelLandnr = haus(landnrTexti, m_frLod);
    m_labelLandnr->setObjectName(QStringLiteral("Label_Landnr"));
    m_lblLandnr = spjaldMerki(QStringLiteral("lblLandnr"), m_frLod);
    m_lblLtegund = spjaldMerki(QStringLiteral("lblLtegund"), m_frLod);
    m_lblStaerd = spjaldMerki(QStringLiteral("lblStaerd"), m_frLod);
    m_lblGerd = spjaldMerki(QStringLiteral("lblGerd"), m_frLod);
    m_frLandeigendur = rammi(QStringLiteral("Landeigendur"), QStringLiteral("frLandeigendur"), m_frLod);
    m_sprLandeigendur = tafla(QStringLiteral("sprLandeigendur"), m_frLandeigendur);

    // Both owner grids get the same heads in the order of Eigendadalkur, which lets
    // baetaVidEiganda write either one with the same column numbers. A new column must go into the
    // enum, the heads and the widths together.
    const QStringList eigendur = {QStringLiteral("Kennitala"), QStringLiteral("Nafn"), QStringLiteral("Eignarhluti"),
                                  QStringLiteral("Heimild"), QStringLiteral("Kaupdagur"),
                                  QStringLiteral("Afhent dags")};
    const QList<double> eigendaBreidd = {14, 30, 12, 9, 13, 13};
    stillaDalka(m_sprEigendur, eigendur, eigendaBreidd);
    stillaDalka(m_sprLandeigendur, eigendur, eigendaBreidd);
    stillaDalka(m_sprRymi,
                {QStringLiteral("Auðkenni"), QStringLiteral("Notkun"), QStringLiteral("Flatarmál"),
                 QStringLiteral("Rúmmál"), QStringLiteral("Eign%"), QString()},
                {12, 20, 11, 11, 8, 8});
    m_sprRymi->setColumnFormat(RFlatarmal, flatarmalsSnid());
    m_sprRymi->setColumnFormat(RRummal, flatarmalsSnid());
    m_sprRymi->setColHidden(RMatseining, true);
    // The heights are fixed in twips, 1440 to the inch, so 1700 is about 1.18 inches. Rows added
    // by a fill therefore do not change the height that uppsetning gives the window.
    m_sprEigendur->setFixedHeight(korvall::fromTwips(1700));
    m_sprEiningar->setFixedHeight(korvall::fromTwips(2600));
    m_sprRymi->setFixedHeight(korvall::fromTwips(2300));
    m_sprLandeigendur->setFixedHeight(korvall::fromTwips(1300));

    m_cmdTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
    m_cmdTilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    m_cmdTilbaka->setAutoDefault(false);
    korvall::setCancelButton(m_cmdTilbaka);
    // The row is kept as a member so that the derived card can place its own buttons in it; the
    // stretch in front pushes them to the right.
    m_hnappar = new QHBoxLayout;
    m_hnappar->addStretch();
    m_hnappar->addWidget(m_cmdTilbaka);

    auto *e = new QVBoxLayout(m_frEigendur);
    e->setContentsMargins(4, 2, 4, 4);
    e->addWidget(m_sprEigendur);
    auto *r = new QVBoxLayout(m_frRymi);
    r->setContentsMargins(4, 2, 4, 4);
    r->addWidget(m_sprRymi);
    auto *m = new QHBoxLayout(m_frEiningar);
    m->setContentsMargins(4, 2, 4, 4);
    // The unit grid and the room frame share spare width 3 to 2.
    m->addWidget(m_sprEiningar, 3);
    m->addWidget(m_frRymi, 2);
    auto *le = new QVBoxLayout(m_frLandeigendur);
    le->setContentsMargins(4, 2, 4, 4);
    le->addWidget(m_sprLandeigendur);
    auto *lod = new QGridLayout(m_frLod);
    lod->setContentsMargins(6, 2, 6, 4);
    lod->setVerticalSpacing(2);
    lod->addWidget(m_labelLandnr, 0, 0);
    lod->addWidget(m_lblLandnr, 0, 1);
    lod->addWidget(m_lblLtegund, 0, 2);
    lod->addWidget(haus(QStringLiteral("Stærð:"), m_frLod), 1, 0);
    lod->addWidget(m_lblStaerd, 1, 1);
    lod->addWidget(haus(QStringLiteral("Gerð:"), m_frLod), 2, 0);
    lod->addWidget(m_lblGerd, 2, 1);
    lod->addWidget(m_frLandeigendur, 0, 3, 4, 1);
    lod->setColumnStretch(3, 1);
    lod->setColumnMinimumWidth(1, 90);
    lod->setColumnMinimumWidth(2, 140);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(frHaus);
    layout->addWidget(m_frEigendur);
    layout->addWidget(m_frEiningar);
    layout->addWidget(m_frLod);
    layout->addLayout(m_hnappar);

    connect(m_cmdBreyta, &QPushButton::clicked, this, &Fasteignaspjald::cmdBreyta_Click);
    connect(m_cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
    // The signal's bool pointer is dropped, so the card follows the cursor to the new row and
    // writes no answer back.
    connect(m_sprEiningar, &SpreadGrid::leaveRow, this,
            [this](int row, int newRow, bool *) { sprEiningar_LeaveRow(row, newRow); });
}

void Fasteignaspjald::stillaEiningar(const QStringList &hausar, const QList<double> &breiddir)
{
    // The columns must exist before one of them gets a format, and m_dalkar.flatarmal must lie
    // within 1 and the number of heads.
    stillaDalka(m_sprEiningar, hausar, breiddir);
    m_sprEiningar->setColumnFormat(m_dalkar.flatarmal, flatarmalsSnid());
}

void Fasteignaspjald::uppsetning()
{
    // Sized once the card has hidden its columns and placed its buttons: wide enough
    // for every visible column of the unit and owner grids.
    m_sprEiningar->setMinimumWidth(breiddToflu(m_sprEiningar));
    m_sprRymi->setMinimumWidth(breiddToflu(m_sprRymi));
    // The unit and room grids stand side by side, so their widths add up, while the owner grids
    // are measured alone. With 500 and 300 for units and rooms, 600 for the owners and 600 for the
    // land owners, the three needs are 840, 620 and 930, and the card becomes 930 wide unless the
    // layout asks for more.
    const int einingar = breiddToflu(m_sprEiningar) + breiddToflu(m_sprRymi) + 40;
    const int eigendur = breiddToflu(m_sprEigendur) + 20;
    const int lod = breiddToflu(m_sprLandeigendur) + 330;
    const int breidd = std::max({einingar, eigendur, lod, sizeHint().width()});
    // sizeHint is read after the minimum widths are set, since the layout counts them in.
    setFixedSize(breidd, sizeHint().height());
}

int Fasteignaspjald::nyRod(SpreadGrid *grid)
{
    // Rows count from 1, so the new row count is also the new row's number: an empty grid gives 1,
    // a grid of four rows gives 5.
    const int row = grid->maxRows() + 1;
    grid->setMaxRows(row);
    return row;
}

// nyRod continues from the current row count, so a refill without this would append to the rows of
// the fill before.
void Fasteignaspjald::hreinsa()
{
    for (SpreadGrid *g : {m_sprEigendur, m_sprEiningar, m_sprRymi, m_sprLandeigendur})
        g->setMaxRows(0);
    m_lblHeiti->clear();
}

bool Fasteignaspjald::saekjaGognin()
{
    // Done at the first fill, when the derived class is complete. uppsetning must follow
    // Form_Load, because it measures the columns still visible. The flag is set first, so a fill
    // started from within Form_Load would not run this again.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        uppsetning();
    }
    // Redraw is off while rows are added one by one. Each way out below has to turn it on again,
    // or the grids would stay unpainted.
    const QList<SpreadGrid *> toflur = {m_sprEigendur, m_sprEiningar, m_sprRymi, m_sprLandeigendur};
    for (SpreadGrid *g : toflur)
        g->setRedraw(false);
    hreinsa();
    // Must be emptied before each fill: baetaVidMatseiningu sets it only while it is empty, and a
    // unit left from the fill before would decide which of the new rooms are shown.
    m_fyrstaEining.clear();
    const Fasteignasvar svar = SaekjaFasteign(fasteignnr);
    if (svar.requestFailed) {
        // The grids are already empty here, so after a failed request the card stands without rows
        // behind the message.
        for (SpreadGrid *g : toflur)
            g->setRedraw(true);
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja gögn"), 16);
        return false;
    }
    // Records are written in the order they came. A valuation unit has to come before the rooms,
    // because baetaVidRymi compares each room with the first unit seen so far.
    for (const Spjaldfaersla &f : svar.faerslur) {
        if (const auto *fh = std::get_if<Fasteignarhaus>(&f))
            skrifaHaus(*fh);
        else if (const auto *land = std::get_if<Landeign>(&f))
            skrifaLand(*land);
        else if (const auto *eigandi = std::get_if<Eigandi>(&f))
            baetaVidEiganda(*eigandi);
        else if (const auto *eining = std::get_if<Matseining>(&f))
            baetaVidMatseiningu(*eining);
        else if (const auto *notkun = std::get_if<Notkunareining>(&f))
            baetaVidNotkunareiningu(*notkun);
        else if (const auto *rymi = std::get_if<Rymi>(&f))
            baetaVidRymi(*rymi);
    }
    // The cursor on the first unit, whose rooms are the ones shown, so that the first
    // move to another unit filters the rooms.
    if (m_sprEiningar->maxRows() > 0) {
        // Finds the first visible column: with columns 1 and 2 hidden the cursor goes to column 3.
        // The search stops at the last column even if that one is hidden too.
        int col = 1;
        while (col < m_sprEiningar->maxCols() && m_sprEiningar->isColHidden(col))
            ++col;
        m_sprEiningar->setActiveCell(col, 1);
    }
    // Redraw comes back before the message below, so the grids can paint while its box is open.
    for (SpreadGrid *g : toflur)
        g->setRedraw(true);
    // Checked after the records are written, so those that came with a refusal stay on the card
    // although the result is false.
    if (svar.hafnad) {
        SynaSkilabod(QStringLiteral("Villa ") + svar.villa + QStringLiteral(" við að sækja gögn"), 16);
        return false;
    }
    // Has to come after skrifaHaus, which may just have enabled the change button.
    if (!gMaBreytaGognum)
        LaesaGlugga(this);
    return true;
}

void Fasteignaspjald::skrifaHaus(const Fasteignarhaus &f)
{
    // The number from the head replaces the opener's, and the next fill and the change dialog use
    // it.
    fasteignnr = f.fastanumer;
    skrifaNumer(f);
    m_lblHeiti->setText(f.heiti);
    m_lblSveit->setText(f.sveitarfelag);
    m_lblBrmat->setText(birtUpphaed(f.brunabotamat, spjaldThusundir()));
    m_lblFmat->setText(fasteignamatTexti(f, spjaldThusundir()));
    m_lblLhmat->setText(birtUpphaed(f.lodarhlutamat, spjaldThusundir()));
    // Set for each head, so a refill can take the warning away again. An empty value or anything
    // other than "0" hides it.
    m_lblThinglyst->setVisible(f.thinglyst == QLatin1String("0"));
    m_lblFlokkun->setText(f.ist120 + QStringLiteral("  ") + f.flokkun);
    m_lblMerking->setText(f.merking);
    m_ist120 = f.ist120;
    m_flokkun = f.flokkun;
    m_heinum = f.heinum;
    // toInt gives 0 and ok = false for text that is no whole number: "3" stores 3 and enables the
    // button, while "" or "2a" stores 0 and disables it.
    bool ok = false;
    m_stada = f.stada.toInt(&ok);
    // The change dialog saves the status back as it was given: a status that is no
    // whole number is not saved over the property's own.
    m_cmdBreyta->setEnabled(ok);
}

void Fasteignaspjald::baetaVidEiganda(const Eigandi &e)
{
    // The record itself says which grid it belongs to.
    SpreadGrid *g = e.landeigandi ? m_sprLandeigendur : m_sprEigendur;
    const int row = nyRod(g);
    g->setText(EKennitala, row, birtKennitolu(e.kennitala));
    g->setText(ENafn, row, e.nafn);
    g->setText(EEignarhluti, row, e.eignarhluti);
    g->setText(EHeimild, row, e.heimild);
    g->setText(EKaupdagur, row, e.kaupdagur);
    g->setText(EAfhent, row, e.afhent);
}

// The card decides through m_dalkar where each field goes, so the columns it gave stillaEiningar
// must match those numbers.
void Fasteignaspjald::baetaVidMatseiningu(const Matseining &m)
{
    SpreadGrid *g = m_sprEiningar;
    const int row = nyRod(g);
    g->setText(m_dalkar.matseining, row, m.matseining);
    g->setText(m_dalkar.merking, row, m.merking);
    g->setText(m_dalkar.notkun, row, m.notkun);
    g->setText(m_dalkar.lysing, row, m.lysing);
    g->setText(m_dalkar.byggar, row, m.byggar);
    g->setText(m_dalkar.bstig, row, m.bstig);
    g->setText(m_dalkar.flatarmal, row, m.flatarmal);
    g->setText(m_dalkar.einingar, row, m.einingar);
    g->setText(m_dalkar.mstig, row, m.mstig);
    g->setText(m_dalkar.stadfang, row, m.stadfang);
    // Empty means no unit yet, so with units 01 and 02 it stays 01.
    if (m_fyrstaEining.isEmpty())
        m_fyrstaEining = m.matseining;
}

void Fasteignaspjald::baetaVidRymi(const Rymi &r)
{
    SpreadGrid *g = m_sprRymi;
    const int row = nyRod(g);
    g->setText(RAudkenni, row, r.audkenni);
    g->setText(RNotkun, row, r.notkun);
    g->setText(REign, row, r.eignarhluti);
    g->setText(RFlatarmal, row, r.flatarmal);
    g->setText(RRummal, row, r.rummal);
    g->setText(RMatseining, row, r.matseining);
    // Rooms of other units are kept as hidden rows, not dropped, because synaRymi shows them
    // later. With 01 as the first unit, rooms of 01, 01 and 02 give two visible rows and one
    // hidden.
    if (r.matseining != m_fyrstaEining)
        g->setRowHidden(row, true);
}

void Fasteignaspjald::sprEiningar_LeaveRow(int, int newRow)
{
    // A target outside the rows, such as 0 or one past the last, leaves the rooms as they are.
    // Otherwise the unit is read from the grid, so its column must be filled even when the card
    // hides it.
    if (newRow < 1 || newRow > m_sprEiningar->maxRows())
        return;
    synaRymi(m_sprEiningar->text(m_dalkar.matseining, newRow));
}

// Each row is either shown or hidden again, so the result does not depend on the unit shown
// before. Units are compared as text, "1" and "01" being different; a unit without rooms leaves
// the grid looking empty.
void Fasteignaspjald::synaRymi(const QString &matseining)
{
    for (int row = 1; row <= m_sprRymi->maxRows(); ++row)
        m_sprRymi->setRowHidden(row, m_sprRymi->text(RMatseining, row) != matseining);
}

void Fasteignaspjald::cmdBreyta_Click()
{
    {
        // The inner block destroys the dialog before the card is filled again. Its fields are set
        // before exec, from the head kept by skrifaHaus and the labels now on the card.
        frmNyFasteign d(this);
        d.FasteignBreyta = -1;
        d.Fasteignist120 = m_ist120 + QStringLiteral(": ") + m_flokkun;
        d.setWindowTitle(QStringLiteral("Breyta fasteign"));
        d.OKButton()->setText(QStringLiteral("Staðfesta"));
        d.lbluppruni()->setText(birtNumer());
        // The label shows the number as this card writes it, which may differ from fasteignnr, so
        // the tag carries fasteignnr itself.
        d.lbluppruni()->setProperty("tag", fasteignnr);
        d.lblheiti()->setText(m_lblHeiti->text());
        d.txtflokkun()->setText(m_flokkun);
        d.lblsveit()->setText(m_lblSveit->text());
        d.setFasteignHeinum(m_heinum);
        d.FasteignLandnr = landnr();
        d.txtmerking()->setText(m_lblMerking->text());
        d.FasteignStada = m_stada;
        // The result is not looked at: the refill below also runs after a cancelled dialog.
        d.exec();
    }
    // The dialog saved what it saved; the card shows the property as the server has
    // it now. A failed fill leaves the card open with its message shown.
    saekjaGognin();
}

} // namespace korvall::properties
