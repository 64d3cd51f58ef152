#include "frmnyrein.h"
#include "databaseowner.h"
#include "frmnyreinstjornur.h"

#include "closing.h"
#include "dateedit.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "kodalisti.h"
#include "lookups.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "registerviewdoors.h"
#include "reikningur.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "tofludalkar.h"
#include "toflugluggi.h"
#include "toflulinur.h"
#include "transactions.h"
#include "twips.h"
#include "uppgjorsyfirlit.h"
#include "upphafsstada.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <functional>

using korvall::fromTwips;
using korvall::SpreadGrid;
using korvall::toTwips;
namespace bt = korvall::buildingtable;

namespace {

const QString kCaption = QStringLiteral("Byggingahluti");

QPointer<frmNyRein> &theWindow()
{
    static QPointer<frmNyRein> window;
    return window;
}

void faraOgHaetta()
{
    // The building stages cannot be done without: the program ends, as a failed
    // run.
    korvall::markRunFailed();
    korvall::closeMainWindow();
    korvall::endProgram();
}

} // namespace

// ---------------------------------------------------------------- the one
// window

frmNyRein *frmNyRein::instance()
{
    if (theWindow())
        return theWindow();
    auto *w = new frmNyRein;
    theWindow() = w;
    // The table works on the working database whatever window is in front.
    korvall::setWindowDatabase(w, 1);
    if (QMdiArea *area = korvall::mdiArea()) {
        // A child the user may size: the grids follow the window's size.
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                       | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmNyReinFrame"));
        sub->setWindowTitle(w->windowTitle());
        sub->hide();
        korvall::onSubWindowActivation(sub, w, [w] { w->Form_Activate(); });
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->Form_Load();
    return w;
}

frmNyRein *frmNyRein::loaded()
{
    return theWindow();
}

void frmNyRein::unloadWindow()
{
    frmNyRein *w = theWindow();
    if (!w)
        return;
    w->m_afhlodid = true;
    korvall::deleteWithFrame(w);
}

frmNyRein::frmNyRein(QWidget *parent)
    : QWidget(parent)
    , c(std::make_unique<Stjornur>())
{
    byggja();
    korvall::setWindowTag(this, QStringLiteral("vg"));
    resize(fromTwips(bt::kGluggaBreidd), fromTwips(bt::kGluggaHaed));

    Stjornur &s = *c;
    connect(s.tabLysing, &QTabWidget::currentChanged, this, &frmNyRein::tabLysing_Click);
    connect(s.tabEin, &QTabWidget::currentChanged, this, &frmNyRein::tabEin_Click);
    connect(s.tabBygg, &QTabWidget::currentChanged, this, &frmNyRein::tabBygg_Click);
    connect(s.Command2, &QPushButton::clicked, this, &frmNyRein::Command2_Click);
    // Every road that closes the table stores the cell or row in hand first (the
    // closing rule takes the focus as "Til baka" takes it), and the description left
    // changed asks its question before anything of the close goes out.
    korvall::setClosingStep(this, [this] {
        spyrjaUmLysingu();
        // The quit takes the status line with the main window: a row change still held
        // is asked about where the user reads it; kept, the table stays open.
        if (korvall::quitting()) {
            if (const QString ovistadar = ovistadarBreytingar(); !ovistadar.isEmpty())
                return SynaSkilabod(ovistadar + QStringLiteral(". Hætta samt?"), 4) == 6;
        }
        return true;
    });
    connect(s.skraningILF, &QPushButton::clicked, this, &frmNyRein::skraningILF_Click);
    connect(s.butMannv, &QPushButton::clicked, this, &frmNyRein::butMannv_Click);
    connect(s.butSkipta, &QPushButton::clicked, this, &frmNyRein::butSkipta_Click);
    connect(s.butSkoda, &QPushButton::clicked, this, &frmNyRein::butSkoda_Click);
    connect(s.butUppgj, &QPushButton::clicked, this, &frmNyRein::butUppgj_Click);
    connect(s.butMatsnr, &QPushButton::clicked, this, &frmNyRein::butMatsnr_Click);
    connect(s.buttVott, &QPushButton::clicked, this, &frmNyRein::buttVott_Click);
    connect(s.Command3, &QPushButton::clicked, this, &frmNyRein::Command3_Click);
    connect(s.cmdSkrifaExcel, &QPushButton::clicked, this, &frmNyRein::cmdSkrifaExcel_Click);
    for (int i = 0; i < 2; ++i)
        connect(s.Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // The grids' handlers, each grid to its own (the two space grids share
    // theirs).
    // A departure the grid reports is the user's own: the row left stores only its own
    // change. A move past the last cell leaves the active row.
    const auto tengja = [this](SpreadGrid *g, auto change, auto leave, auto advance, auto key) {
        connect(g, &SpreadGrid::change, this, change);
        connect(g, &SpreadGrid::leaveCell, this, [this, g, leave](int col, int row, int newCol, int newRow, bool *cancel) {
            RadBrottfor brottfor(this, g, row, cancel, newRow < 0);
            (this->*leave)(col, row, newCol, newRow, cancel);
        });
        connect(g, &SpreadGrid::advance, this, [this, g, advance](bool forward) {
            RadBrottfor brottfor(this, g, g->activeRow(), nullptr);
            (this->*advance)(forward);
        });
        connect(g, &SpreadGrid::keyDown, this, key);
    };
    tengja(s.sprHaed, &frmNyRein::sprHaed_Change, &frmNyRein::sprHaed_LeaveCell, &frmNyRein::sprHaed_Advance,
           &frmNyRein::sprHaed_KeyDown);
    tengja(s.sprAth, &frmNyRein::sprAth_Change, &frmNyRein::sprAth_LeaveCell, &frmNyRein::sprAth_Advance,
           &frmNyRein::sprAth_KeyDown);
    tengja(s.sprMannv, &frmNyRein::sprMannv_Change, &frmNyRein::sprMannv_LeaveCell, &frmNyRein::sprMannv_Advance,
           &frmNyRein::sprMannv_KeyDown);
    tengja(s.sprSumir, &frmNyRein::sprSumir_Change, &frmNyRein::sprSumir_LeaveCell, &frmNyRein::sprSumir_Advance,
           &frmNyRein::sprSumir_KeyDown);
    tengja(s.sprEignir, &frmNyRein::sprEignir_Change, &frmNyRein::sprEignir_LeaveCell, &frmNyRein::sprEignir_Advance,
           &frmNyRein::sprEignir_KeyDown);
    tengja(s.sprRlys, &frmNyRein::sprRlys_Change, &frmNyRein::sprRlys_LeaveCell, &frmNyRein::sprRlys_Advance,
           &frmNyRein::sprRlys_KeyDown);
    for (int i = 0; i < 2; ++i) {
        SpreadGrid *g = s.sprEiningar[size_t(i)];
        connect(g, &SpreadGrid::change, this, [this, i](int col, int row) { sprEiningar_Change(i, col, row); });
        connect(g, &SpreadGrid::leaveCell, this,
                [this, i, g](int col, int row, int newCol, int newRow, bool *cancel) {
                    RadBrottfor brottfor(this, g, row, cancel, newRow < 0);
                    sprEiningar_LeaveCell(i, col, row, newCol, newRow, cancel);
                });
        connect(g, &SpreadGrid::advance, this, [this, i, g](bool forward) {
            RadBrottfor brottfor(this, g, g->activeRow(), nullptr);
            sprEiningar_Advance(i, forward);
        });
        connect(g, &SpreadGrid::keyDown, this,
                [this, i](int *key, Qt::KeyboardModifiers shift) { sprEiningar_KeyDown(i, key, shift); });
    }
    tengjaLysingu();
    tengjaEignir();
    tengjaRlys();
}

void frmNyRein::merkjaBreytingu(SpreadGrid *g, int col, int row)
{
    m_faerslaBreytt = col;
    m_merki.merkja(g, row, col);
}

frmNyRein::RadBrottfor::RadBrottfor(frmNyRein *w, SpreadGrid *g, int row, bool *cancel, bool urGrind)
    : m_w(w)
    , m_g(g)
    , m_row(row)
    , m_cancel(cancel)
    , m_urGrind(urGrind)
    , m_adur(w->m_faerslaBreytt)
    , m_eigid(w->m_merki.dalkur(g, row))
    , m_innan(w->m_brottfarir > 0)
{
    // The row's change is in the handler's hands while it runs: a departure from the
    // same row reported meanwhile (the focus going to a box) finds none.
    w->m_merki.merkja(g, row, 0);
    w->m_faerslaBreytt = m_eigid;
    if (!m_innan)
        w->m_linaHafnad = false;
    ++w->m_brottfarir;
}

frmNyRein::RadBrottfor::~RadBrottfor()
{
    --m_w->m_brottfarir;
    const int eftir = m_w->m_faerslaBreytt;
    m_w->m_merki.merkja(m_g, m_row, eftir);
    // A departure reported while another runs leaves the marker as the one under way
    // has it.
    if (m_innan) {
        m_w->m_faerslaBreytt = m_adur;
        return;
    }
    // A change the departure let go of: refused (the cursor kept in its cell, or a check
    // that let the cursor go on), it stays in the row, not stored, with its refusal's
    // words; otherwise the row was stored or its store told.
    const bool haldid = m_cancel && *m_cancel;
    if (m_eigid != 0 && eftir == 0) {
        if (haldid || m_w->m_linaHafnad)
            m_w->m_merki.refused(m_g, m_row, korvall::statusLineText());
        else
            m_w->m_merki.stored(m_g, m_row);
    }
    m_w->m_linaHafnad = false;
    // The keyboard leaving the grid (a page turned, another window): a row whose change
    // is still pending or was refused stays held, which the departure's cancel tells
    // whoever left it. A refusal told before is told again where nothing is said now.
    if (m_urGrind && m_cancel && (eftir != 0 || m_w->m_merki.erHafnad(m_g, m_row))) {
        *m_cancel = true;
        if (korvall::statusLineText().isEmpty())
            SkrifaStodulinu(m_w->m_merki.hofnun(m_g, m_row));
    }
    // A change of the description (-1) is not a grid row's to drop.
    if (eftir == 0 && m_adur == -1 && m_eigid != -1)
        m_w->m_faerslaBreytt = -1;
}

void frmNyRein::skranDagsFarinn()
{
    SpreadGrid *g = c->sprMannv;
    if (m_faerslaBreytt == -1)
        m_merki.merkja(g, 1, -1);
    if (m_merki.dalkur(g, 1) == 0)
        return;
    bool haett = false;
    RadBrottfor brottfor(this, g, 1, nullptr);
    sprMannv_LeaveCell(1, 1, 2, 2, &haett);
}

frmNyRein::~frmNyRein() = default;

// ---------------------------------------------------------------- controls

SpreadGrid *frmNyRein::sprEiningar(int index) const
{
    return index == 0 || index == 1 ? c->sprEiningar[size_t(index)] : nullptr;
}
SpreadGrid *frmNyRein::sprHaed() const
{
    return c->sprHaed;
}
SpreadGrid *frmNyRein::sprSumir() const
{
    return c->sprSumir;
}
SpreadGrid *frmNyRein::sprRlys() const
{
    return c->sprRlys;
}
SpreadGrid *frmNyRein::sprEignir() const
{
    return c->sprEignir;
}
SpreadGrid *frmNyRein::sprAth() const
{
    return c->sprAth;
}
SpreadGrid *frmNyRein::sprMannv() const
{
    return c->sprMannv;
}
SpreadGrid *frmNyRein::sprYfirlit() const
{
    return c->sprYfirlit;
}
QLabel *frmNyRein::labLandnr() const
{
    return c->labLandnr;
}
QLabel *frmNyRein::labMhlnr() const
{
    return c->labMhlnr;
}
QLabel *frmNyRein::labHeiti() const
{
    return c->labHeiti;
}
QLabel *frmNyRein::labSveit() const
{
    return c->labSveit;
}
QLabel *frmNyRein::labHeinum() const
{
    return c->labHeinum;
}
QLabel *frmNyRein::labHeinum2() const
{
    return c->labHeinum2;
}
korvall::DateEdit *frmNyRein::datSkranDags() const
{
    return c->datSkranDags;
}
QTabWidget *frmNyRein::tabLysing() const
{
    return c->tabLysing;
}
QTabWidget *frmNyRein::tabBygg() const
{
    return c->tabBygg;
}
QTabWidget *frmNyRein::tabEin() const
{
    return c->tabEin;
}
QRadioButton *frmNyRein::optRegla(int index) const
{
    return index >= 0 && index < 4 ? c->optRegla[size_t(index)] : nullptr;
}
QPushButton *frmNyRein::butMannv() const
{
    return c->butMannv;
}
QPushButton *frmNyRein::butSkipta() const
{
    return c->butSkipta;
}
QPushButton *frmNyRein::butSkoda() const
{
    return c->butSkoda;
}
QPushButton *frmNyRein::butUppgj() const
{
    return c->butUppgj;
}
QPushButton *frmNyRein::butMatsnr() const
{
    return c->butMatsnr;
}
QPushButton *frmNyRein::buttVott() const
{
    return c->buttVott;
}
QPushButton *frmNyRein::cmdSkrifaExcel() const
{
    return c->cmdSkrifaExcel;
}
QPushButton *frmNyRein::Command1(int index) const
{
    return index == 0 || index == 1 ? c->Command1[size_t(index)] : nullptr;
}
QPushButton *frmNyRein::Command2() const
{
    return c->Command2;
}
QPushButton *frmNyRein::Command3() const
{
    return c->Command3;
}
QPushButton *frmNyRein::skraningILF() const
{
    return c->skraningILF;
}

QWidget *frmNyRein::lysingarreitur(const QString &name) const
{
    QWidget *sida = c->tabBygg->widget(1);
    return sida ? sida->findChild<QWidget *>(name) : nullptr;
}

QString frmNyRein::landnr() const
{
    return c->labLandnr->property("tag").toString();
}

QString frmNyRein::mhlnr() const
{
    return c->labMhlnr->text();
}

// ---------------------------------------------------------------- load,
// activation, resize

void frmNyRein::Form_Load()
{
    Stjornur &s = *c;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(fromTwips(bt::kGluggaBreidd), fromTwips(bt::kGluggaHaed));
    StillaGlugga(this);
    m_skattflokkurLaestur = true;
    stillaToflur();
    undirbuaLysingu();
    bt::stillaRettindi(s);
}

void frmNyRein::stillaToflur()
{
    Stjornur &s = *c;
    bt::stillaToflur(s);
    const QPalette litir = QApplication::palette();
    s.sprEignir->setGridBackColor(litir.color(QPalette::Base));
    // Locked cells of the ownership parts in the tooltip's colours.
    for (int d : {bt::EignCol::Matsnumer, bt::EignCol::Heinum, bt::EignCol::Heiti, bt::EignCol::Fastanumer,
                  bt::EignCol::Sfl, bt::EignCol::Radnum}) {
        s.sprEignir->gridModel()->setColumnBackColor(d, litir.color(QPalette::ToolTipBase));
        s.sprEignir->gridModel()->setColumnForeColor(d, litir.color(QPalette::ToolTipText));
    }

    // The user's decimal and thousands signs in the number cells.
    const QChar komma = bt::fyrstiStafur(gDecSign, u',');
    const QChar thusund = bt::fyrstiStafur(gDecSep, u'.');
    const auto merki = [komma, thusund](SpreadGrid *g, int fra, int til) {
        for (int d = fra; d <= til; ++d) {
            korvall::CellFormat f = g->gridModel()->format(d, 1);
            f.decimalSign = komma;
            f.thousandsSign = thusund;
            g->setColumnFormat(d, f);
        }
    };
    merki(s.sprHaed, bt::HaedCol::Flotur, bt::HaedCol::Rummal);
    merki(s.sprMannv, 2, bt::MannvCol::Count);

    // The structures: row 1 the part, its estimated values and volumes computed;
    // row 2 locked whole.
    laesaMannvirki(s.sprMannv);
    // The summary's first row is the computation's, and so is every row of it: nothing
    // typed there would be stored by any road, so it takes no typing.
    s.sprEiningar[1]->setBlockLocked(1, 1, bt::EinCol::Count, 1, true);
    s.sprEiningar[1]->setOperationMode(SpreadGrid::ReadOnly);
}

void frmNyRein::laesaMannvirki(SpreadGrid *g)
{
    if (g->maxRows() >= 1) {
        g->setBlockLocked(1, 1, bt::MannvCol::Count, 1, false);
        for (int d : {8, 10, 12, 14, 16, 17})
            g->setLocked(d, 1, true);
    }
    if (g->maxRows() >= 2)
        g->setBlockLocked(1, 2, bt::MannvCol::Count, 2, true);
}

void frmNyRein::undirbuaLysingu()
{
    Stjornur &s = *c;
    bt::undirbuaLysingu(s);

    // The lists of the code tables: the building stages cannot be done without.
    if (!FyllaKodalista(s.cmbEfnu, Kodatafla::BYGGEFNI, 2, 1))
        SynaSkilabod(QStringLiteral("Tókst ekki að setja inn byggingarefni"), 48);
    if (!FyllaKodalista(s.cmbEfnb, Kodatafla::BYGGEFNI, 2, 1))
        SynaSkilabod(QStringLiteral("Tókst ekki að setja inn byggingarefni(2)"), 48);
    SkrifaLog(QStringLiteral("sækja matsstig"));
    FyllaByggingarstig(s.cmbmBstig);
    SkrifaLog(QStringLiteral("sækja byggstig"));
    if (!FyllaKodalista(s.cmbBstig, Kodatafla::BSTIG2, 2, 1)) {
        SynaSkilabod(QStringLiteral("Tókst ekki að setja inn byggingarstig, hætti í kerfi"), 48);
        faraOgHaetta();
    }
    for (QComboBox *listi : {s.cmbEfnu, s.cmbEfnb, s.cmbBstig, s.cmbmBstig})
        listi->setCurrentIndex(-1);
}

void frmNyRein::Form_Activate()
{
    // The window's change mark stays as it is: a change typed and not yet stored is
    // still to be stored or asked about when the user comes back to the table.
    korvall::selectDatabase(1);
}

void frmNyRein::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmNyRein::Form_Resize()
{
    Stjornur &s = *c;
    // The rules count the window's outer size, frame and title included.
    QWidget *ytri = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const int H = toTwips(ytri->height());
    const int W = toTwips(ytri->width());
    const auto haed = [](QWidget *w) { return toTwips(w->height()); };
    const auto breidd = [](QWidget *w) { return toTwips(w->width()); };
    const auto setjaHaed = [](QWidget *w, int t) { w->resize(w->width(), fromTwips(t)); };
    const auto setjaBreidd = [](QWidget *w, int t) { w->resize(fromTwips(t), w->height()); };
    const auto setjaEfst = [](QWidget *w, int t) { w->move(w->x(), fromTwips(t)); };
    const auto setjaVinstri = [](QWidget *w, int t) { w->move(fromTwips(t), w->y()); };

    if (H > 4000) {
        setjaHaed(s.tabLysing, H - 2000);
        setjaHaed(s.tabEin, haed(s.tabLysing) - 600);
        setjaHaed(s.sprEiningar[0], haed(s.tabEin) - 600);
        setjaHaed(s.sprSumir, haed(s.sprEiningar[0]));
        setjaHaed(s.sprRlys, haed(s.tabEin) - 600);
        setjaHaed(s.tabBygg, haed(s.tabLysing) - 600);
        setjaHaed(s.sprAth, haed(s.tabEin) - 600);
        setjaHaed(s.sprEiningar[1], haed(s.tabLysing) - 1400);
        setjaHaed(s.sprEignir, haed(s.tabLysing) - 1400);
        const int efst = toTwips(s.sprEignir->y()) + haed(s.sprEignir) + 300;
        for (QWidget *b : {s.butSkoda, s.butUppgj, s.butMatsnr, s.buttVott})
            setjaEfst(b, efst);
        // The settlement overview takes what the structures leave of their tab.
        setjaHaed(s.sprYfirlit, std::max(600, haed(s.tabBygg) - 600 - toTwips(s.sprYfirlit->y())));
    }
    if (W > 700) {
        setjaBreidd(s.tabLysing, W - 220);
        setjaBreidd(s.tabEin, breidd(s.tabLysing) - 220);
        setjaBreidd(s.tabBygg, breidd(s.tabLysing) - 220);
        setjaBreidd(s.sprMannv, breidd(s.tabBygg) - 220);
        setjaBreidd(s.sprYfirlit, breidd(s.sprMannv));
        for (SpreadGrid *g : {s.sprEiningar[0], s.sprRlys, s.sprAth})
            setjaBreidd(g, breidd(s.tabEin) - 220);
        setjaBreidd(s.sprEiningar[1], breidd(s.tabLysing) - 220);
        setjaBreidd(s.sprEignir, breidd(s.tabLysing) - 220);
        setjaVinstri(s.butMatsnr, breidd(s.sprEignir) - breidd(s.butMatsnr));
        QPushButton *fyrri = s.butMatsnr;
        for (QPushButton *b : {s.butUppgj, s.butSkoda, s.buttVott}) {
            setjaVinstri(b, toTwips(fyrri->x()) - breidd(b) - 100);
            fyrri = b;
        }
    }
    if (2 * breidd(s.Command2) - 150 < W) {
        setjaVinstri(s.Command2, W - (breidd(s.Command2) + 330));
        setjaEfst(s.Command2, H - (haed(s.Command2) + 580));
        setjaVinstri(s.skraningILF, toTwips(s.Command2->x()) - (breidd(s.skraningILF) + 50));
        setjaEfst(s.skraningILF, toTwips(s.Command2->y()));
    }
}

// ---------------------------------------------------------------- opening

QWidget *OpnaSkraningartoflu(const QString &landnr, const QString &mhl)
{
    if (SendaBeidni(bt::SAEKJA_TOFLUHAUS, bt::tofluLykill(landnr, mhl), gListaflagg) != 0)
        return nullptr;
    QString lina;
    if (LesaLinu(lina, 180) != 0)
        lina.clear();
    const bt::Tofluhaus h = bt::lesaTofluhaus(lina);
    const bool skodun = gMaBreytaGognum == 0;
    // A window locked for viewing another user's data is not unlocked in place: a
    // part opened for editing gets the window anew.
    if (frmNyRein *w = frmNyRein::loaded(); w && w->m_skodun && !skodun)
        frmNyRein::unloadWindow();
    frmNyRein *w = frmNyRein::instance();
    w->opna({landnr, gBirtLandnr, mhl, h.heinum, h.heiti, h.sveit, h.skranDags}, skodun);
    return w;
}

void frmNyRein::opna(const Haus &haus, bool skodun)
{
    Stjornur &s = *c;
    // What is typed for the part shown is that part's: the description left changed is
    // asked about (and stored under that part's key) before the window is another
    // part's, and a row change still held is named as not saved before it goes.
    const bool sami = haus.landnr == landnr() && haus.mhlnr == mhlnr();
    if (!sami)
        spyrjaUmLysingu();
    // Another part's rows all go; the same part filled again keeps on the screen what
    // this filling does not read again, and names only the space rows it reads.
    const QString ovistadar = sami ? QString() : ovistadarBreytingar();
    const QList<int> ovistadarEiningar = sami ? m_merki.radir(s.sprEiningar[0]) : QList<int>();
    // The summary and the tax-class flag belong to the part they were made for.
    m_fersk.startFor(haus.landnr + QLatin1Char(';') + haus.mhlnr, [this, &s] {
        bt::taemaToflu(s.sprEiningar[1]);
        s.sprEiningar[1]->setBlockLocked(1, 1, bt::EinCol::Count, 1, true);
        m_skattflokkurLaestur = true;
    });
    // Rows of the table shown before are not these rows.
    if (sami)
        m_merki.hreinsa(s.sprEiningar[0]);
    else
        m_merki.hreinsaAllt();
    s.labLandnr->setText(haus.birtLandnr);
    s.labLandnr->setProperty("tag", haus.landnr);
    s.labMhlnr->setText(haus.mhlnr);
    s.labHeinum->setText(haus.heinum);
    s.labHeiti->setText(haus.heiti);
    s.labSveit->setText(haus.sveit);
    s.datSkranDags->setText(haus.skranDags);
    if (skodun)
        m_skodun = true;

    s.sprEiningar[0]->setRedraw(false);
    SaekjaEiningar(this, haus.landnr, haus.mhlnr);

    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();

    s.tabLysing->setCurrentIndex(0);
    s.tabLysing->setCurrentIndex(2);
    if (m_skodun)
        LaesaGlugga(this);
    s.sprEiningar[0]->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (!ovistadar.isEmpty())
        SkrifaStodulinu(ovistadar);
    else if (!ovistadarEiningar.isEmpty())
        SkrifaStodulinu(bt::ovistadarIToflu(s.labLandnr->text() + QLatin1Char('-') + mhlnr()
                                                + QStringLiteral(" Rými - stærðir"),
                                            ovistadarEiningar));
}

QString frmNyRein::ovistadarBreytingar(const QList<const SpreadGrid *> &adeins) const
{
    const Stjornur &s = *c;
    const struct
    {
        const SpreadGrid *grid;
        const char *tafla;
    } toflur[] = {
        {s.sprMannv, "Matshluti - mannvirki"}, {s.sprHaed, "Hæðir"},
        {s.sprEiningar[0], "Rými - stærðir"},   {s.sprAth, "Rými - athugasemdir"},
        {s.sprRlys, "Rými - lýsing"},           {s.sprSumir, "Sameign sumra"},
        {s.sprEiningar[1], "Samantekt"},        {s.sprEignir, "Eignarhlutar"},
    };
    QStringList texti;
    for (const auto &t : toflur) {
        if (!adeins.isEmpty() && !adeins.contains(t.grid))
            continue;
        const QList<int> radir = m_merki.radir(t.grid);
        if (!radir.isEmpty())
            texti << bt::ovistadarIToflu(s.labLandnr->text() + QLatin1Char('-') + mhlnr() + QLatin1Char(' ')
                                             + QString::fromUtf8(t.tafla),
                                         radir);
    }
    return texti.join(QStringLiteral("; "));
}

// ---------------------------------------------------------------- tabs

void frmNyRein::setjaFyrirsogn(const QString &flipatexti)
{
    setWindowTitle(c->labLandnr->text() + QLatin1Char('-') + mhlnr() + QLatin1Char(' ') + flipatexti + QLatin1Char(',')
                   + c->labHeiti->text());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(windowTitle());
}

void frmNyRein::tabLysing_Click(int tab)
{
    Stjornur &s = *c;
    if (gGagnagrunnur != 1)
        korvall::selectDatabase(1);
    bt::uppfaeraHeiti(s);
    const auto fela = [&s](bool alla) {
        for (QPushButton *b : {s.butSkoda, s.butUppgj, s.butMatsnr})
            b->hide();
        if (alla)
            s.buttVott->hide();
    };
    const QString lnr = landnr();
    const QString mnr = mhlnr();
    QString texti;
    // A row of the grid read again whose change was refused where it stands goes with
    // the reload: named as not saved once the tab is read.
    QList<int> ovistadar;
    const auto endurlesin = [this, &ovistadar](const SpreadGrid *grid) { ovistadar = m_merki.radir(grid); };
    switch (tab) {
    case 0:
        endurlesin(s.sprMannv);
        FaMannvirki(lnr, mnr, false);
        SaekjaUppgjorsyfirlit(this, lnr, mnr);
        laesaEfSkodun(s.sprYfirlit);
        s.tabBygg->setCurrentIndex(0);
        fela(false);
        s.sprMannv->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Matshluti - mannvirki");
        break;
    case 1:
        endurlesin(s.sprHaed);
        faHaedir(lnr, mnr);
        fela(false);
        s.sprHaed->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Hæðir");
        break;
    case 2:
        s.tabEin->setCurrentIndex(0);
        fela(true);
        texti = QStringLiteral("Rými - stærðir");
        break;
    case 3:
        endurlesin(s.sprSumir);
        FaSamSum(lnr, mnr);
        fela(false);
        s.sprSumir->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Sameign sumra");
        break;
    case 4:
        fela(false);
        s.sprEiningar[1]->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Samantekt");
        break;
    case 5:
        s.buttVott->show();
        endurlesin(s.sprEignir);
        FaMatseiningar(lnr, mnr, false);
        s.butMatsnr->setEnabled(false);
        for (QPushButton *b : {s.butSkoda, s.butUppgj, s.butMatsnr})
            b->show();
        s.sprEignir->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Eignarhlutar");
        break;
    default:
        return;
    }
    setjaFyrirsogn(texti);
    if (!ovistadar.isEmpty())
        SkrifaStodulinu(bt::ovistadarIToflu(texti, ovistadar));
}

void frmNyRein::tabEin_Click(int tab)
{
    Stjornur &s = *c;
    if (gGagnagrunnur != 1)
        korvall::selectDatabase(1);
    QString texti;
    QList<int> ovistadar;
    const auto endurlesin = [this, &ovistadar](const SpreadGrid *grid) { ovistadar = m_merki.radir(grid); };
    switch (tab) {
    case 0:
        endurlesin(s.sprEiningar[0]);
        m_merki.hreinsa(s.sprEiningar[0]);
        SaekjaEiningar(this, landnr(), mhlnr());
        laesaEfSkodun(s.sprEiningar[0]);
        s.sprEiningar[0]->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Rými - stærðir");
        break;
    case 1:
        endurlesin(s.sprAth);
        FaAthugasemdir(landnr(), mhlnr());
        s.sprAth->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Rými - athugasemdir");
        break;
    case 2:
        endurlesin(s.sprRlys);
        FaRlys(landnr(), mhlnr());
        s.sprRlys->setFocus(Qt::OtherFocusReason);
        texti = QStringLiteral("Rými - lýsing");
        break;
    default:
        return;
    }
    setjaFyrirsogn(texti);
    if (!ovistadar.isEmpty())
        SkrifaStodulinu(bt::ovistadarIToflu(texti, ovistadar));
}

void frmNyRein::tabBygg_Click(int tab)
{
    Stjornur &s = *c;
    if (tab == 0) {
        if (m_faerslaBreytt == 0) {
            FaMannvirki(landnr(), mhlnr(), false);
            s.sprMannv->setFocus(Qt::OtherFocusReason);
        } else {
            s.sprYfirlit->setFocus(Qt::OtherFocusReason);
        }
        setjaFyrirsogn(QStringLiteral("Matshluti - mannvirki"));
    } else if (tab == 1) {
        if (m_faerslaBreytt == 0) {
            FaByggLys(landnr(), mhlnr(), false);
            // What was just loaded counts as unchanged.
            m_faerslaBreytt = 0;
        }
        if (gMaBreytaGognum != 0 && s.cmbAfst->isEnabled())
            s.cmbAfst->setFocus(Qt::OtherFocusReason);
        setjaFyrirsogn(QStringLiteral("Matshluti - lýsing"));
        update();
    }
}

void frmNyRein::laesaEfSkodun(SpreadGrid *grid)
{
    if (m_skodun && grid->maxRows() > 0 && grid->maxCols() > 0)
        grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), true);
}

// ---------------------------------------------------------------- register
// view, closing

void frmNyRein::skraningILF_Click()
{
    const auto &door = korvall::registerview::doors().frmNyRein2;
    // Without the register view the server stays on the working database: a row
    // saved here must not go to the register.
    if (!door) {
        korvall::windowNotYetAvailable(QStringLiteral("Fasteignaskrá"), kCaption);
        return;
    }
    m_vinnugognIFasteignaskra = gGagnagrunnur == 1;
    korvall::selectDatabase(0);
    Stjornur &s = *c;
    korvall::registerview::NyRein2Haus haus;
    haus.heiti = s.labHeiti->text();
    haus.mhlnr = s.labMhlnr->text();
    haus.sveit = s.labSveit->text();
    haus.birtLandnr = s.labLandnr->text();
    haus.landnr = landnr();
    haus.skranDags = s.datSkranDags->text();
    haus.heinum = s.labHeinum->text();
    door(haus);
}

void frmNyRein::Command2_Click()
{
    korvall::closeWithFrame(this);
}

void frmNyRein::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmNyRein::Form_Unload()
{
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    // A row change still held goes with the window, named as not saved (at the quit the
    // closing step asked about it already).
    if (const QString ovistadar = ovistadarBreytingar(); !ovistadar.isEmpty() && !korvall::quitting())
        korvall::writeStatusUntilUserActs(ovistadar);
    // Closed while its register view holds the server on the register, the table leaves
    // the hub as it is: reloaded now it would come back in the register's mode over the
    // parcel's working data; the view reloads it in the working database as it closes.
    if (m_vinnugognIFasteignaskra && gGagnagrunnur == 0)
        return;
    korvall::worklists::reloadHubOf(landnr());
}
