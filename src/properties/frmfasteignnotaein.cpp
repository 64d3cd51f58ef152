/*
 * Lists a property's usage units and valuation units in a grid and lets the user create, change,
 * delete and fold them. Each edit takes the same path: linur() lifts the grid into a list, the
 * list is altered, and skrifa() writes it back whole, so fold state and hidden keys must survive
 * that round trip. saekjaGognin() instead rebuilds everything from the server's reply. The caller
 * sets fasteignnr before the first read. cNotkunarEining carries a unit's fields into the dialog
 * and back out again.
 */
#include "frmfasteignnotaein.h"
#include "ui_frmfasteignnotaein.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "fasteignaspjald_lina.h"
#include "frame.h"
#include "frmnotkunareining.h"
#include "gridhelpers.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "notkunareiningabeidnir.h"
#include "spreadgrid.h"
#include "synjunarkodi.h"
#include "useraction.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

using korvall::SpreadGrid;
namespace nk = korvall::properties::notkun;
namespace pr = korvall::properties;

namespace {

// Only the first character of the setting is used. The empty case is caught first because at(0)
// needs at least one character.
QChar notaeinThusundir()
{
    return gDecSep.isEmpty() ? QLatin1Char('.') : gDecSep.at(0);
}

// The grid painted again at every return of a fill.
struct Teikning
{
    SpreadGrid *grid;
    // The earlier redraw state is not remembered: the destructor passes true whatever was set
    // before.
    explicit Teikning(SpreadGrid *g) : grid(g) { grid->setRedraw(false); }
    ~Teikning() { grid->setRedraw(true); }
};

} // namespace

FrmFasteignNotaein::FrmFasteignNotaein(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::FrmFasteignNotaein>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    korvall::setCancelButton(ui->cmdTilBaka);
    // Of these three, saekjaGognin() shows only lblthinglyst again, and only when the property's
    // thinglyst field is "0".
    ui->lblstaerd->hide();
    ui->Label7->hide();
    ui->lblthinglyst->hide();
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(24, 24));
    ui->Image1->setCursor(Qt::PointingHandCursor);
    // The picture serves as the reload button; eventFilter() turns a left click on it into a new
    // read.
    ui->Image1->installEventFilter(this);

    m_mnunotaval = new QMenu(QStringLiteral("Notaeiningavinnsla"), this);
    m_mnunotaval->setObjectName(QStringLiteral("mnunotaval"));
    QAction *eyda = m_mnunotaval->addAction(QStringLiteral("Eyða notkunareiningu"));
    eyda->setObjectName(QStringLiteral("mnueydanot"));
    QAction *breyta = m_mnunotaval->addAction(QStringLiteral("Breyta notkunareiningu"));
    breyta->setObjectName(QStringLiteral("mnubreytanotkunareiningu"));
    connect(eyda, &QAction::triggered, this, &FrmFasteignNotaein::mnueydanot_Click);
    connect(breyta, &QAction::triggered, this, &FrmFasteignNotaein::mnubreytanotkunareiningu_Click);

    uppsetningToflu();
    SpreadGrid *grid = ui->vaSpread2;
    connect(grid, &SpreadGrid::dblClick, this, &FrmFasteignNotaein::vaSpread2_DblClick);
    // The section index is dropped, so a double click on any column head folds or opens the whole
    // list.
    connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { haus_DblClick(); });
    tengjaDrag();
    connect(ui->cmdStofna, &QPushButton::clicked, this, &FrmFasteignNotaein::cmdStofna_Click);
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete: the unique_ptr in the header knows it only by a
// forward declaration and could not delete it there.
FrmFasteignNotaein::~FrmFasteignNotaein() = default;

SpreadGrid *FrmFasteignNotaein::vaSpread2() const { return ui->vaSpread2; }
QMenu *FrmFasteignNotaein::mnunotaval() const { return m_mnunotaval; }

void FrmFasteignNotaein::uppsetningToflu()
{
    SpreadGrid *grid = ui->vaSpread2;
    grid->setMaxCols(nk::kDalkar);
    grid->setMaxRows(0);
    grid->setRowHeadWidth(0);
    grid->setOperationMode(SpreadGrid::ReadOnly);
    // A column of width 0 still carries data. Noteinnr and Heinum are read back when a unit is
    // changed, and Noteinnr is the number sent when one is deleted, so these columns must be
    // filled like the visible ones.
    const struct
    {
        int dalkur;
        const char *texti;
        double breidd; // 0 hidden; below 0 the grid's own width
    } dalkar[] = {
        {nk::Matseining, "Matseining", 0},  {nk::Notnum, "Notnum", 9.62},    {nk::Stadfang, "Staðfang", 26.12},
        {nk::Merking, "Merking", 6.75},     {nk::Notkun, "Notkun", 5.5},     {nk::Lysing, "Lýsing", 17.37},
        {nk::Byggar, "Byggár", 4.75},       {nk::Bstig, "Bstig", 4.25},      {nk::Flatarmal, "Flatarmál", -1},
        {nk::Ein, "Ein.", 3.37},            {nk::Mstig, "Mstig", 4.87},      {nk::Noteinnr, "Noteinnr", 0},
        {nk::Heinum, "heinum", 0},
    };
    for (const auto &d : dalkar) {
        if (d.breidd < 0)
            grid->setHeadText(d.dalkur, QString::fromUtf8(d.texti));
        else
            SetjaDalkhaus(grid, QString::fromUtf8(d.texti), d.dalkur, d.breidd);
    }
    // The decimal sign is the first character of gDecSign, or a comma when that is empty.
    korvall::CellFormat flatarmal = korvall::CellFormat::number(2, -99999999.99, 99999999.99);
    flatarmal.decimalSign = gDecSign.isEmpty() ? QLatin1Char(',') : gDecSign.at(0);
    flatarmal.align = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumnFormat(nk::Flatarmal, flatarmal);
}

bool FrmFasteignNotaein::eventFilter(QObject *o, QEvent *e)
{
    // Only a left release on the enabled picture is consumed. The result of the read is not
    // needed, since saekjaGognin() has already told the user of a failure. Everything else goes to
    // the base class.
    if (o == ui->Image1 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && ui->Image1->isEnabled()) {
        saekjaGognin();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- rows

FrmFasteignNotaein::Linur FrmFasteignNotaein::linur() const
{
    const SpreadGrid *grid = ui->vaSpread2;
    Linur l;
    l.reserve(grid->maxRows());
    // Grid rows and columns count from 1 and the list from 0, so grid row r becomes l[r - 1].
    for (int r = 1; r <= grid->maxRows(); ++r) {
        Lina lina;
        // The area column has a number format, so it is read with value() and the other columns
        // with text().
        for (int c = 1; c <= nk::kDalkar; ++c)
            lina[c] = c == nk::Flatarmal ? grid->value(c, r) : grid->text(c, r);
        // The fold state has no variable of its own: italics in Notnum mean collapsed, and a
        // hidden row belongs to something collapsed. Changing either look elsewhere would change
        // what the fold rules see.
        lina.fellt = grid->isItalic(nk::Notnum, r);
        lina.falin = grid->isRowHidden(r);
        l << lina;
    }
    return l;
}

// The counterpart of linur(): whatever that reads from the grid must be written here, or it is
// lost at the next edit.
void FrmFasteignNotaein::skrifaLinu(int row, const Lina &lina)
{
    SpreadGrid *grid = ui->vaSpread2;
    for (int c = 1; c <= nk::kDalkar; ++c)
        grid->setText(c, row, lina[c]);
    // Bold, italics and hiding are set for both outcomes, because a grid row may have held another
    // unit before. When row 3 is deleted, the old row 4 is written into row 3 and must not inherit
    // its look.
    const bool notkunareining = lina.erNotkunareining();
    grid->setBold(nk::Notnum, row, notkunareining);
    grid->setBold(nk::Flatarmal, row, notkunareining);
    grid->setItalic(nk::Notnum, row, lina.fellt);
    grid->setRowHidden(row, lina.falin);
}

void FrmFasteignNotaein::skrifa(const Linur &linur)
{
    SpreadGrid *grid = ui->vaSpread2;
    Teikning teikning(grid);
    if (grid->maxRows() != linur.size())
        grid->setMaxRows(int(linur.size()));
    // Every row is rewritten, not only the changed ones, so callers may insert, remove or reorder
    // freely.
    for (int r = 1; r <= linur.size(); ++r)
        skrifaLinu(r, linur[r - 1]);
}

// ---------------------------------------------------------------- reading

bool FrmFasteignNotaein::saekjaGognin()
{
    // Runs at the first read only, so the title keeps the number the caller supplied, even though
    // the reply may replace fasteignnr below.
    if (!m_hladinn) {
        m_hladinn = true;
        setWindowTitle(QStringLiteral("Fasteign / Notkunareiningar  F") + fasteignnr);
        DragFraLina = 0;
    }
    SpreadGrid *grid = ui->vaSpread2;
    Teikning teikning(grid);
    // The old rows go before the request is sent; if it fails, one blank row is left rather than
    // units from an earlier read.
    grid->setMaxRows(1);
    skrifaLinu(1, Lina());
    ui->lblheiti->clear();

    const pr::Fasteignasvar svar = pr::SaekjaFasteign(fasteignnr);
    if (svar.requestFailed) {
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja gögn"), 16);
        return false;
    }
    Linur linur;
    // Rows keep the order of the reply, which is what places valuation units after their usage
    // unit. The property record fills the labels and adds no row.
    for (const pr::Spjaldfaersla &faersla : svar.faerslur) {
        if (const auto *f = std::get_if<pr::Fasteignarhaus>(&faersla)) {
            ui->lblFasteignarnumer->setText(QLatin1Char('F') + f->fastanumer);
            ui->lblmerking->setText(f->merking);
            ui->lblheiti->setText(f->heiti);
            ui->lblsveit->setText(f->sveitarfelag);
            ui->lblfasteignamat->setText(pr::fasteignamatTexti(*f, notaeinThusundir()));
            ui->lbllodarmat->setText(pr::birtUpphaed(f->lodarhlutamat, notaeinThusundir()));
            ui->lblBrunabotamat->setText(pr::birtUpphaed(f->brunabotamat, notaeinThusundir()));
            ui->lblstaerd->setText(f->birtFlatarmal + QStringLiteral(" m²"));
            ui->lblthinglyst->setVisible(f->thinglyst == QLatin1String("0"));
            ui->lblflokkuntexti->setText(f->ist120 + QStringLiteral("  ") + f->flokkun);
            // Later reads and dialogs use the number the server returned. EignHeinum is kept for
            // cmdStofna_Click(), for units created without a valuation unit as model.
            fasteignnr = f->fastanumer;
            EignHeinum = f->heinum;
        } else if (const auto *n = std::get_if<pr::Notkunareining>(&faersla)) {
            linur << nk::lina(*n);
        } else if (const auto *m = std::get_if<pr::Matseining>(&faersla)) {
            linur << nk::lina(*m);
        }
    }
    skrifa(linur);
    // Unlike a failed request, a refusal is reported only after the records that came with it have
    // been shown.
    if (svar.hafnad) {
        SynaSkilabod(QStringLiteral("Villa ") + svar.villa + QStringLiteral(" við að sækja gögn"), 16);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- create, change, delete

bool FrmFasteignNotaein::fyllaNotkun(frmNotkunareining &d, const QString &kodi)
{
    if (d.fyllaNotkun(kodi))
        return true;
    // The dialog cannot be used without the usage codes: the program ends, as a
    // failed run.
    SynaSkilabod(QStringLiteral("Tókst ekki að setja inn notkun, hætti í kerfi"), 48);
    // The run is marked as failed before the program ends. No value is returned after
    // endProgram(), so this path relies on that call not coming back.
    korvall::markRunFailed();
    korvall::closeMainWindow();
    korvall::endProgram();
}

void FrmFasteignNotaein::cmdStofna_Click()
{
    const int row = ui->vaSpread2->activeRow();
    const Linur allar = linur();
    clsNotkunareining &e = cNotkunarEining;
    // A valuation unit's row gives the new unit its name, label, usage and description.
    const bool forfyllt = row > 0 && row <= allar.size() && !allar[row - 1].erNotkunareining();
    if (forfyllt) {
        const Lina &m = allar[row - 1];
        e.heiti = m[nk::Stadfang];
        e.Merking = m[nk::Merking];
        e.Notkun = m[nk::Notkun];
        e.lysing = m[nk::Lysing];
        e.Heinum = m[nk::Heinum];
    }
    frmNotkunareining d(this);
    d.NyNotkunarEining = true;
    // "0" stands for a unit without a number. If Notnum is still "0" after the dialog, no number
    // was received and no row can be added from it.
    d.NotkunareiningarNumer = QStringLiteral("0");
    e.Notnum = QStringLiteral("0");
    // The member still holds the unit handled last, so its fields are emptied here instead of
    // leaking into the new one.
    if (!forfyllt) {
        e.Heinum = EignHeinum;
        e.lysing.clear();
        e.Notkun.clear();
        e.Merking.clear();
    }
    d.txtmerking()->setText(e.Merking);
    d.lblheinum()->setText(e.Heinum);
    d.lblheiti()->setText(forfyllt ? e.heiti : ui->lblheiti->text());
    d.lblfasteign()->setText(fasteignnr);
    if (!fyllaNotkun(d, e.Notkun))
        return;
    d.txtflokkun()->setText(e.lysing);
    // The dialog works on its own copy, so e must be complete before this line and is fetched back
    // after exec().
    d.cNotkunarEining = e;
    d.exec();
    e = d.cNotkunarEining;
    if (e.Notnum == QLatin1String("0")) {
        // Saved, but the reply gave no number to show it by: the list is read again.
        if (d.vistad())
            saekjaGognin();
        return;
    }
    // The new unit goes on top as row 1 and the others move down by one.
    Linur nyjar = linur();
    nyjar.prepend(nk::nyNotkunareining(e.Notnum, e.heiti, e.Merking, e.Notkun, e.lysing, e.Heinum));
    skrifa(nyjar);
}

void FrmFasteignNotaein::mnubreytanotkunareiningu_Click()
{
    // The row was stored when the menu opened, so it is checked against the present rows, and a
    // valuation unit is turned away.
    const int row = m_valmyndLina;
    Linur allar = linur();
    if (row < 1 || row > allar.size() || !allar[row - 1].erNotkunareining())
        return;
    // A reference into the list: writing to u changes allar, which must not grow or shrink while u
    // is in use.
    Lina &u = allar[row - 1];
    clsNotkunareining &e = cNotkunarEining;
    frmNotkunareining d(this);
    d.NyNotkunarEining = false;
    d.NotkunareiningarNumer = u[nk::Noteinnr];
    e.Notnum = u[nk::Noteinnr];
    const QString gamaltHeiti = u[nk::Stadfang];
    d.lblheiti()->setText(gamaltHeiti);
    e.heiti = gamaltHeiti;
    e.Merking = u[nk::Merking];
    d.txtmerking()->setText(e.Merking);
    d.lblfasteign()->setText(fasteignnr);
    e.Notkun = u[nk::Notkun];
    if (!fyllaNotkun(d, e.Notkun))
        return;
    e.lysing = u[nk::Lysing];
    d.txtflokkun()->setText(e.lysing);
    // The old name and name number are held apart, because e is overwritten by the dialog and
    // lagaNaestuLinu() needs the old pair beside the new number.
    const QString gamaltHeinum = u[nk::Heinum];
    d.lblheinum()->setText(gamaltHeinum);
    e.Heinum = gamaltHeinum;
    d.cNotkunarEining = e;
    d.exec();
    // If the dialog left its copy untouched, the same values are written back and the row stays as
    // it was.
    e = d.cNotkunarEining;
    u[nk::Stadfang] = e.heiti;
    u[nk::Merking] = e.Merking;
    u[nk::Notkun] = e.Notkun;
    u[nk::Lysing] = e.lysing;
    u[nk::Heinum] = e.Heinum;
    nk::lagaNaestuLinu(allar, row, gamaltHeinum, gamaltHeiti, e.Heinum);
    skrifa(allar);
}

void FrmFasteignNotaein::mnueydanot_Click()
{
    const int row = m_valmyndLina;
    SpreadGrid *grid = ui->vaSpread2;
    if (row < 1 || row > grid->maxRows())
        return;
    // The hidden Noteinnr is what identifies the unit to the server, not the Notnum shown in the
    // grid.
    const QString numer = grid->text(nk::Noteinnr, row);
    if (SynaSkilabod(QStringLiteral("Ertu viss um að þú viljir eyða notkunareiningu ") + numer + QLatin1Char('?'), 4)
        != 6)
        return;
    const korvall::Payload texti = nk::eydaTexti(numer);
    // The row is removed only once the server has answered 0. Row 3 is then list index 2, and no
    // new read is made.
    if (SendaBeidni(nk::EYDA_NOTKUNAREININGU, texti, 0) == 0) {
        Linur allar = linur();
        allar.removeAt(row - 1);
        skrifa(allar);
        return;
    }
    // A refused field was named already; one held back by an earlier refusal never went
    // out, and that refusal was told.
    if (texti.isRefused() || korvall::useraction::lastBlocked())
        return;
    // Code 99 has its own explanation, that valuation units are still attached; other codes are
    // shown as they are.
    if (leadingNumber(gSvarstada.Villukodi()) == 99)
        SynaSkilabod(QStringLiteral("Ekki hægt að eyða notkunareiningu þar sem matseiningar tengjast henni"), 48);
    else
        SynaSkilabod(QStringLiteral("Tókst ekki að eyða notkunareiningu ") + pr::synjunarkodi(), 48);
}

// ---------------------------------------------------------------- collapse and expand

void FrmFasteignNotaein::vaSpread2_DblClick(int, int row)
{
    // Rows below 1 are the heads, which haus_DblClick() deals with.
    if (row < 1)
        return;
    Linur allar = linur();
    // The rule only changes flags in the list; skrifa() turns them into italics and hidden rows.
    nk::fellaEdaOpna(allar, row);
    skrifa(allar);
}

void FrmFasteignNotaein::haus_DblClick()
{
    Linur allar = linur();
    nk::fellaEdaOpnaAllt(allar);
    skrifa(allar);
}
