/*
 * Shows one part of a building from the live register in a single locked window. opna finds or
 * builds the window, writes the header into its labels and selects the tabs; the tab handlers read
 * the land and part numbers back from those labels and call the loaders. Coming to the front
 * switches the server to the register, and leaving or closing switches it back. m_faerslaBreytt is
 * shared by the tabs, the description fields and two grids: 0 means unchanged, a positive value is
 * the changed column and -1 marks the description. The header must be in place before a tab is
 * selected.
 */
#include "frmnyrein2.h"

#include "databaseowner.h"
#include "activation.h"
#include "colors.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "inputedit.h"
#include "kodalisti.h"
#include "lookups.h"
#include "lysingarreglur.h"
#include "mathead.h"
#include "upphafsstada.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "toflugluggi.h"
#include "transactions.h"
#include "twips.h"
#include "uppgjorsyfirlit.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using korvall::fromTwips;
using korvall::SpreadGrid;
using korvall::toTwips;
namespace bt = korvall::buildingtable;

namespace {

const QString kCaption = QStringLiteral("Byggingahluti");

// The pointer turns null by itself when the window is deleted, so after a close the next
// instance() builds a new one.
QPointer<frmNyRein2> &theWindow()
{
    static QPointer<frmNyRein2> window;
    return window;
}

} // namespace

// ---------------------------------------------------------------- the one window

frmNyRein2 *frmNyRein2::instance()
{
    if (theWindow())
        return theWindow();
    auto *w = new frmNyRein2;
    // Stored before loading, so that a call to instance() or loaded() during Form_Load finds this
    // window and does not build a second.
    theWindow() = w;
    // Loaded as the table's button opens it: its requests read the register.
    const korvall::WindowStep step(w);
    w->Form_Load();
    return w;
}

frmNyRein2 *frmNyRein2::loaded()
{
    return theWindow();
}

void frmNyRein2::unloadWindow()
{
    frmNyRein2 *w = theWindow();
    if (!w)
        return;
    // Once the flag is set, event() ignores activation and Form_Unload returns at once. Deleting
    // the window this way therefore does not reload the hub, as closing it does.
    w->m_afhlodid = true;
    delete w;
}

frmNyRein2::frmNyRein2(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Creates the widgets that the connections and the filters below refer to, and that the resize
    // further down lays out through Form_Resize.
    byggja();
    setAttribute(Qt::WA_DeleteOnClose);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    // The view reads the register whatever window is in front.
    korvall::setWindowDatabase(this, 0);
    resize(fromTwips(bt::kGluggaBreidd), fromTwips(bt::kGluggaHaed));

    connect(c.tabLysing, &QTabWidget::currentChanged, this, &frmNyRein2::tabLysing_Click);
    connect(c.tabEin, &QTabWidget::currentChanged, this, &frmNyRein2::tabEin_Click);
    connect(c.tabBygg, &QTabWidget::currentChanged, this, &frmNyRein2::tabBygg_Click);
    connect(c.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(c.cmdSkrifaExcel, &QPushButton::clicked, this, &frmNyRein2::cmdSkrifaExcel_Click);

    connect(c.sprEignir, &SpreadGrid::dblClick, this, &frmNyRein2::sprEignir_DblClick);
    connect(c.sprEignir, &SpreadGrid::keyPress, this, &frmNyRein2::sprEignir_KeyPress);
    connect(c.sprEignir, &SpreadGrid::gotFocus, this, &frmNyRein2::sprEignir_GotFocus);
    // Keeps the column of the changed comment cell, which sprAth_LeaveCell compares with the
    // column being left.
    connect(c.sprAth, &SpreadGrid::change, this, [this](int col, int) { m_faerslaBreytt = col; });
    connect(c.sprAth, &SpreadGrid::leaveCell, this, &frmNyRein2::sprAth_LeaveCell);
    connect(c.sprAth, &SpreadGrid::advance, this, &frmNyRein2::sprAth_Advance);
    connect(c.sprAth, &SpreadGrid::keyDown, this, &frmNyRein2::sprAth_KeyDown);

    // What the description shows counts as changed as soon as a list is picked or a
    // field written, the loader's own filling included.
    QWidget *lysing = c.tabBygg->widget(1);
    for (QComboBox *listi : lysing->findChildren<QComboBox *>()) {
        if (listi->objectName() == QLatin1String("cmbmBstig"))
            continue;
        connect(listi, &QComboBox::currentIndexChanged, this, [this] { m_faerslaBreytt = -1; });
        listi->installEventFilter(this);
    }
    // The search is recursive and may also find edits inside other controls. Those get the event
    // filter, but a change counts just for fields named with txt.
    for (QLineEdit *reitur : lysing->findChildren<QLineEdit *>()) {
        if (reitur->objectName().startsWith(QLatin1String("txt")))
            connect(reitur, &QLineEdit::textChanged, this, [this] { m_faerslaBreytt = -1; });
        reitur->installEventFilter(this);
    }
    // Lets a right click on these labels raise the building menu through eventFilter.
    for (QLabel *l : c.Label1)
        l->installEventFilter(this);
}

frmNyRein2::~frmNyRein2() = default;

// The loaders take this tag, while the window title uses the label's text, which is the number in
// its displayed form.
QString frmNyRein2::landnr() const
{
    return c.labLandnr->property("tag").toString();
}

QString frmNyRein2::mhlnr() const
{
    return c.labMhlnr->text();
}

// ---------------------------------------------------------------- load, locks

void frmNyRein2::Form_Load()
{
    StillaGlugga(this);
    bt::stillaToflur(c);
    // The user's signs in the floors' volumes and the structures' first row.
    const QChar komma = bt::fyrstiStafur(gDecSign, u',');
    const QChar thusund = bt::fyrstiStafur(gDecSep, u'.');
    {
        // Starts from the column's present format, so that just the two signs change and its other
        // settings stay.
        korvall::CellFormat f = c.sprHaed->gridModel()->format(4, 1);
        f.decimalSign = komma;
        f.thousandsSign = thusund;
        c.sprHaed->setColumnFormat(4, f);
    }
    for (int d = 2; d <= c.sprMannv->maxCols(); ++d) {
        korvall::CellFormat f = c.sprMannv->gridModel()->format(d, 1);
        f.decimalSign = komma;
        f.thousandsSign = thusund;
        c.sprMannv->setCellFormat(d, 1, f);
    }

    bt::undirbuaLysingu(c);
    FyllaKodalista(c.cmbEfnu, Kodatafla::BYGGEFNI, 2, 1);
    FyllaKodalista(c.cmbEfnb, Kodatafla::BYGGEFNI, 2, 1);
    FyllaByggingarstig(c.cmbmBstig);
    FyllaKodalista(c.cmbBstig, Kodatafla::BSTIG2, 2, 1);
    // The blank item alone: no stage came.
    if (c.cmbBstig->count() <= 1)
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja byggingarstig"), 48);
    // No item stands selected until a record is loaded, not even the blank one.
    for (QComboBox *listi : {c.cmbEfnu, c.cmbEfnb, c.cmbBstig, c.cmbmBstig})
        listi->setCurrentIndex(-1);

    // The grids have their columns by now, which the locking counts through. The rights are set
    // afterwards, so laesa does not override them.
    laesa();
    bt::stillaRettindi(c);
    // Filling the lists and clearing their selection can fire the change handlers and leave -1
    // here. Without this reset tabBygg_Click would take the empty description for a changed one
    // and skip loading it.
    m_faerslaBreytt = 0;
}

void frmNyRein2::laesa()
{
    // By the name's prefix, as designed: grids, lists and number fields; the date
    // fields stay usable (nothing typed there is kept).
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString nafn = w->objectName();
        if (nafn.startsWith(QLatin1String("spr"))) {
            if (auto *g = qobject_cast<SpreadGrid *>(w)) {
                // By column, so that the rows a loader brings stay locked too.
                for (int d = 1; d <= g->maxCols(); ++d)
                    g->setColumnLocked(d, true);
                if (g->maxRows() > 0 && g->maxCols() > 0)
                    g->setBlockLocked(1, 1, g->maxCols(), g->maxRows(), true);
            }
        } else if (nafn.startsWith(QLatin1String("cmb"))) {
            // The property has no effect on a combo box by itself; eventFilter reads it and
            // swallows the user's input.
            w->setProperty("locked", true);
        } else if (nafn.startsWith(QLatin1String("txt"))) {
            if (auto *e = qobject_cast<korvall::InputEdit *>(w))
                e->setControlType(korvall::InputEdit::DisplayOnly);
            else if (auto *l = qobject_cast<QLineEdit *>(w))
                l->setReadOnly(true);
        }
    }
}

// Returning true swallows the event and false passes it on. The filter serves the description's
// lists and edits as well as the labels, so the cases test what kind of widget was hit.
bool frmNyRein2::eventFilter(QObject *watched, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // A locked list keeps its selection: no mouse, wheel or key of the user's reaches it
    // but Enter and Tab.
    const bool laestur = w && w->property("locked").toBool();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (laestur)
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        auto *l = qobject_cast<QLabel *>(watched);
        auto *m = static_cast<QMouseEvent *>(e);
        // Tested before the lock, and for labels alone; a right click on a list or an edit does
        // not raise the menu.
        if (l && m->button() == Qt::RightButton) {
            synaByggingarvalmynd(m->globalPosition().toPoint());
            return true;
        }
        if (laestur)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Handled ahead of the lock, so Enter also moves on from a locked list. The next field is
        // found by the current one's name; where there is none the focus stays, but the key is
        // still consumed.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w) {
            const QString naest = bt::naestiLysingarreitur(w->objectName());
            if (QWidget *n = naest.isEmpty() ? nullptr : lysingarreitur(naest))
                n->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (laestur && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- activation

bool frmNyRein2::event(QEvent *e)
{
    // m_aktivur makes each Form_Activate pair with one Form_Deactivate, however many activation
    // events arrive in between.
    if (korvall::broughtToFront(this, e)) {
        if (!m_aktivur && !m_afhlodid) {
            m_aktivur = true;
            Form_Activate();
        }
    } else if (e->type() == QEvent::WindowDeactivate) {
        // Another window of the program took over; a box of its own over the view,
        // or another program, is no leaving.
        QWidget *nyr = QApplication::activeWindow();
        // When another program takes over, the active window is null and m_aktivur stays true, so
        // coming back does not run Form_Activate again. Modal boxes and menus are passed over in
        // the same way.
        if (m_aktivur && !m_afhlodid && nyr && nyr != this && !nyr->isModal() && !qobject_cast<QMenu *>(nyr)) {
            m_aktivur = false;
            Form_Deactivate();
        }
    }
    return QWidget::event(e);
}

// Database 0 is the register and 1 the working database; Form_Deactivate selects the latter.
void frmNyRein2::Form_Activate()
{
    korvall::selectDatabase(0);
}

void frmNyRein2::Form_Deactivate()
{
    korvall::selectDatabase(1);
}

// ---------------------------------------------------------------- opening

frmNyRein2 *frmNyRein2::opna(const korvall::registerview::NyRein2Haus &haus)
{
    // A window that is already open is used again: Form_Load is not repeated, but the header is
    // replaced and the tabs are selected anew.
    frmNyRein2 *w = instance();
    // Opened from the table's press: what the opening reads is the view's.
    const korvall::WindowStep step(w);
    w->c.labHeiti->setText(haus.heiti);
    w->c.labMhlnr->setText(haus.mhlnr);
    w->c.labSveit->setText(haus.sveit);
    w->c.labLandnr->setText(haus.birtLandnr);
    // The tag has to be set before the tabs are selected, because the handlers read it through
    // landnr().
    w->c.labLandnr->setProperty("tag", haus.landnr);
    w->c.datSkranDags->setText(haus.skranDags);
    w->c.labHeinum->setText(haus.heinum);
    w->show();
    w->raise();
    w->activateWindow();
    // Lets the waiting show and activation events run before the tabs start their requests.
    QCoreApplication::processEvents();
    using bt::veljaFlipa;
    // currentChanged stays silent when a tab is already the current one, so the handlers
    // themselves are handed along with the tab number.
    const auto lysing = [w](int t) { w->tabLysing_Click(t); };
    const auto ein = [w](int t) { w->tabEin_Click(t); };
    veljaFlipa(w->c.tabLysing, 0, lysing);
    veljaFlipa(w->c.tabLysing, 2, lysing);
    // The comments are visited first and the units last, so the view ends on the units.
    veljaFlipa(w->c.tabEin, 1, ein);
    veljaFlipa(w->c.tabEin, 0, ein);
    return w;
}

// ---------------------------------------------------------------- tabs

void frmNyRein2::setjaFyrirsogn(const QString &texti)
{
    setWindowTitle(QStringLiteral("LF  ") + c.labLandnr->text() + QLatin1Char('-') + mhlnr() + texti
                   + c.labHeiti->text());
}

void frmNyRein2::heitiUppfaert()
{
    bt::uppfaeraHeiti(c);
}

void frmNyRein2::tabLysing_Click(int tab)
{
    heitiUppfaert();
    const QString lnr = landnr();
    const QString mnr = mhlnr();
    QString texti;
    QWidget *fokus = nullptr;
    switch (tab) {
    case 0:
        LFFaMannvirki(lnr, mnr, false);
        SaekjaUppgjorsyfirlit(this, lnr, mnr);
        // If the inner tabs stood on the description, this runs tabBygg_Click, which sets a focus
        // and a title of its own; the lines after the switch then replace both.
        c.tabBygg->setCurrentIndex(0);
        fokus = c.sprMannv;
        texti = QStringLiteral("Matshluti - mannvirki");
        break;
    case 1:
        LFfaHaedir(lnr, mnr);
        fokus = c.sprHaed;
        texti = QStringLiteral("Hæðir");
        break;
    case 2:
        // Loads nothing directly. tabEin_Click runs if another inner tab was current, and it sets
        // the focus itself, which is why fokus stays null here.
        c.tabEin->setCurrentIndex(0);
        texti = QStringLiteral("Rými - stærðir");
        break;
    case 3:
        LFFaSamSum(lnr, mnr);
        fokus = c.sprSumir;
        texti = QStringLiteral("Sameign sumra");
        break;
    case 4:
        LFSamantekt();
        fokus = c.sprEiningar[1];
        texti = QStringLiteral("Samantekt");
        break;
    case 5:
        LFFaMatseiningar(lnr, mnr, false);
        fokus = c.sprEignir;
        texti = QStringLiteral("Eignarhlutar");
        break;
    default:
        // Also reached with -1, which a tab widget reports when it has no current page; title and
        // focus are then left alone.
        return;
    }
    if (fokus)
        fokus->setFocus(Qt::OtherFocusReason);
    setjaFyrirsogn(QLatin1Char(' ') + texti + QLatin1Char(','));
}

void frmNyRein2::tabEin_Click(int tab)
{
    QString texti;
    SpreadGrid *fokus = nullptr;
    switch (tab) {
    case 0:
        SaekjaEiningar(this, landnr(), mhlnr());
        fokus = c.sprEiningar[0];
        texti = QStringLiteral("Rými - stærðir");
        break;
    case 1:
        LFFaAthugasemdir(landnr(), mhlnr());
        fokus = c.sprAth;
        texti = QStringLiteral("Rými - athugasemdir");
        break;
    case 2:
        LFFaRlys(landnr(), mhlnr());
        fokus = c.sprRlys;
        texti = QStringLiteral("Rými - lýsing");
        break;
    default:
        // Leaving here also keeps the unchecked use of fokus below from meeting a null pointer.
        return;
    }
    fokus->setFocus(Qt::OtherFocusReason);
    setjaFyrirsogn(QLatin1Char(' ') + texti + QLatin1Char(','));
}

void frmNyRein2::tabBygg_Click(int tab)
{
    if (tab == 0) {
        // The structures are read again when nothing is marked as changed. Otherwise the loader is
        // skipped and the focus goes to the overview grid instead.
        if (m_faerslaBreytt == 0) {
            LFFaMannvirki(landnr(), mhlnr(), false);
            c.sprMannv->setFocus(Qt::OtherFocusReason);
        } else {
            c.sprYfirlit->setFocus(Qt::OtherFocusReason);
        }
        setjaFyrirsogn(QStringLiteral(" Matshluti - mannvirki,"));
    } else if (tab == 1) {
        if (m_faerslaBreytt == 0) {
            LFFaByggLys(landnr(), mhlnr(), false);
            // Writing the fields has set the mark to -1. Left so, the next visit to this tab would
            // count as changed and would not read the description again.
            m_faerslaBreytt = 0;
        }
        if (gMaBreytaGognum != 0)
            c.cmbAfst->setFocus(Qt::OtherFocusReason);
        setjaFyrirsogn(QStringLiteral(" Matshluti - lýsing,"));
        update();
    }
}

// ---------------------------------------------------------------- resize, closing

void frmNyRein2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Sizes run from the outside in, since each inner width or height is computed from the container
// just resized. A window 10000 high gives about 8020 for tabLysing, 7420 for tabEin and 6820 for
// the first unit grid; pixel rounding may shift these slightly.
void frmNyRein2::Form_Resize()
{
    const int H = toTwips(height());
    const int W = toTwips(width());
    const auto haed = [](QWidget *w) { return toTwips(w->height()); };
    const auto breidd = [](QWidget *w) { return toTwips(w->width()); };
    const auto setjaHaed = [](QWidget *w, int t) { w->resize(w->width(), fromTwips(std::max(t, 0))); };
    // The clamp matters in narrow windows: at a width of 701 tabLysing gets 481, and sprEignir
    // would come to -2839, so it becomes 0.
    const auto setjaBreidd = [](QWidget *w, int t) { w->resize(fromTwips(std::max(t, 0)), w->height()); };
    if (H > 4000) {
        setjaHaed(c.tabLysing, H - 1980);
        setjaHaed(c.tabEin, haed(c.tabLysing) - 600);
        setjaHaed(c.tabBygg, haed(c.tabLysing) - 600);
        setjaHaed(c.sprEiningar[0], haed(c.tabEin) - 600);
        setjaHaed(c.sprRlys, haed(c.tabEin) - 600);
        setjaHaed(c.sprEiningar[1], haed(c.tabLysing) - 1400);
        setjaHaed(c.sprEignir, haed(c.tabLysing) - 1400);
    }
    if (W > 700) {
        setjaBreidd(c.tabLysing, W - 220);
        setjaBreidd(c.tabEin, breidd(c.tabLysing) - 220);
        setjaBreidd(c.tabBygg, breidd(c.tabLysing) - 220);
        setjaBreidd(c.sprMannv, breidd(c.tabBygg) - 220);
        setjaBreidd(c.sprEiningar[0], breidd(c.tabEin) - 220);
        setjaBreidd(c.sprRlys, breidd(c.tabEin) - 220);
        setjaBreidd(c.sprEiningar[1], breidd(c.tabLysing) - 220);
        setjaBreidd(c.sprEignir, breidd(c.tabLysing) - 220 - 3100);
    }
    // With a window of 12000 by 10000 and a button of 1500 by 400, the button goes to 10270, 9080
    // and m_lbLF to 5860 at the same height. In a window too narrow for this test both stay where
    // they were.
    if (2 * breidd(c.Command2) - 150 < W) {
        const int vinstri = W - breidd(c.Command2) - 230;
        const int efst = H - haed(c.Command2) - 520;
        c.Command2->move(fromTwips(vinstri), fromTwips(efst));
        m_lbLF->move(fromTwips(vinstri - 4410), fromTwips(efst));
    }
}

void frmNyRein2::closeEvent(QCloseEvent *event)
{
    // Runs while the labels still exist, because the unloading reads the land number from them.
    // Accepting the event then lets the window delete itself.
    Form_Unload();
    event->accept();
}

void frmNyRein2::Form_Unload()
{
    if (m_afhlodid)
        return;
    // Set before anything else, so that a deactivation event arriving during the close is ignored
    // by event() and does not switch the database a second time.
    m_afhlodid = true;
    // Closing, the view reads nothing more: what its close sends is the hub's reload,
    // where the deactivation below leaves the link.
    korvall::setWindowDatabase(this, -1);
    // Closed while in front, the view leaves the front as a deactivation does: the
    // server goes back to the working database before the hub is reloaded, or the hub
    // would come back in the register's mode with the server left on the register.
    // Closed from behind, its deactivation has switched back already.
    if (m_aktivur) {
        m_aktivur = false;
        Form_Deactivate();
    }
    korvall::worklists::reloadHubOf(landnr());
}

// ---------------------------------------------------------------- history menu

korvall::main::BuildingHistoryKeys frmNyRein2::buildingHistoryKeys() const
{
    return {gValinLandnr, gValinMhl, gValinHaed, gValinEining};
}

void frmNyRein2::synaByggingarvalmynd(const QPoint &globalPos)
{
    // The whole part: floor and unit two blanks each.
    gValinLandnr = landnr();
    gValinMhl = mhlnr();
    gValinHaed = QStringLiteral("  ");
    gValinEining = QStringLiteral("  ");
    // The menu belongs to the main window. Without that window or that menu nothing is shown,
    // though the four keys have already been set.
    QWidget *adal = korvall::mainWindow();
    auto *menu = adal ? adal->findChild<QMenu *>(QStringLiteral("mnuBygg")) : nullptr;
    if (!menu)
        return;
    // Recorded before popup, which returns without waiting for a choice, so the raiser is known by
    // the time an item is picked.
    korvall::main::contextMenuRaisers().mnuBygg = this;
    menu->popup(globalPos);
}

// ---------------------------------------------------------------- grids' events

void frmNyRein2::sprEignir_DblClick(int col, int)
{
    // Without the right to change data, a double click on Heinum still gets through here but ends
    // at the first test of veljaIEignum.
    if (col == bt::EignCol::Heinum || (col == bt::EignCol::Notk && gMaBreytaGognum != 0))
        veljaIEignum();
}

void frmNyRein2::sprEignir_KeyPress(QChar *ch)
{
    if (*ch != QLatin1Char('?'))
        return;
    *ch = QChar();
    veljaIEignum();
}

// Opens the picker that belongs to the active cell's column, with that cell as the receiver. The
// picker leaves its choice in gValidKodi, and sprEignir_GotFocus then turns a code other than 0
// into a change mark.
void frmNyRein2::veljaIEignum()
{
    if (gMaBreytaGognum == 0)
        return;
    SpreadGrid *g = c.sprEignir;
    const int col = g->activeCol();
    const int row = g->activeRow();
    if (row < 1 || row > g->maxRows())
        return;
    // What a picker writes stays on the screen: the grid saves nothing.
    struct Upptekinn
    {
        bool &f;
        // Raises the flag for as long as the object lives and lowers it on leaving the scope, by
        // whichever way that happens.
        explicit Upptekinn(bool &b) : f(b) { f = true; }
        ~Upptekinn() { f = false; }
    };
    // A pick another window's picker left behind is not taken for this grid's.
    gValidKodi = 0;
    gValidTexti.clear();
    if (col == bt::EignCol::Heinum) {
        if (g->text(bt::EignCol::Heinum, row).trimmed().isEmpty())
            return;
        g->setActiveCell(bt::EignCol::Heinum, row);
        gVidtakandi = PickerTarget::cell(g, bt::EignCol::Heinum, row);
        m_faerslaBreytt = 0;
        // Declared before the picker and so destroyed after it: focus coming back to the grid
        // while the picker closes is still ignored.
        Upptekinn u(m_eignirUpptekinn);
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), landnr());
    } else if (col == bt::EignCol::Notk) {
        bool ok = false;
        const int tala = g->text(bt::EignCol::Notk, row).trimmed().toInt(&ok);
        g->setActiveCell(bt::EignCol::Notk, row);
        gVidtakandi = PickerTarget::cell(g, bt::EignCol::Notk, row);
        m_faerslaBreytt = 0;
        Upptekinn u(m_eignirUpptekinn);
        frmNotk picker(this);
        // A cell reading 640 passes 640; an empty cell or one that holds no whole number passes
        // 200.
        SaekjaNotkunarlista(picker.lstNotk(), ok ? tala : 200, 999, 0);
    } else {
        return;
    }
    // Marks the focus gained from here on as the end of a pick, which sprEignir_GotFocus requires.
    Upptekinn val(m_eignirVal);
    g->setFocus(Qt::OtherFocusReason);
    // Covers the case where setFocus sends no signal, for instance because the grid already had
    // the focus. If the signal did come, gValidKodi is 0 by now and this call does nothing.
    sprEignir_GotFocus();
}

void frmNyRein2::sprEignir_GotFocus()
{
    if (m_eignirUpptekinn || !m_eignirVal || gValidKodi == 0)
        return;
    m_faerslaBreytt = c.sprEignir->activeCol();
    // Code, text and receiver are cleared together, so one pick is taken once and a later focus
    // finds nothing to take.
    gValidKodi = 0;
    gValidTexti.clear();
    gVidtakandi = PickerTarget();
}

void frmNyRein2::sprAth_LeaveCell(int col, int row, int, int, bool *)
{
    // Colours the cell when the column being left is the one that changed; a mark of -1 matches no
    // column.
    if (m_faerslaBreytt != 0 && m_faerslaBreytt == col)
        c.sprAth->setForeColor(col, row, korvall::standardColor(12));
    // The mark is dropped once the row has a comment text. With column 3 changed and the text
    // still blank, it stays 3 and the row goes on counting as changed.
    if (m_faerslaBreytt != 0 && !c.sprAth->text(bt::AthCol::Texti, row).trimmed().isEmpty())
        m_faerslaBreytt = 0;
}

void frmNyRein2::sprAth_Advance(bool forward)
{
    SpreadGrid *g = c.sprAth;
    // A new row is added just when moving forward from the last row with a change pending.
    if (!forward || m_faerslaBreytt == 0 || g->activeRow() != g->maxRows())
        return;
    bool halda = false;
    // Finishes the old row while it is still the active and last one. The pending mark was tested
    // above because this call may clear it.
    sprAth_LeaveCell(g->activeCol(), g->activeRow(), 1, g->maxRows() + 1, &halda);
    g->setMaxRows(g->maxRows() + 1);
    g->setActiveCell(1, g->maxRows());
}

// Writing 0 through the pointer drops the key; 100 is the character code of the lower-case letter
// d.
void frmNyRein2::sprAth_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    // Alt+D deleted a comment in the working table; here it would reach the live
    // register, so the view offers no deletion.
    if ((shift & Qt::AltModifier) && (*key == Qt::Key_D || *key == 100))
        *key = 0;
}

// ---------------------------------------------------------------- the door

namespace korvall::registerview {

// Fills the door without building the window, which is created when the door is first used. The
// pointer opna returns is dropped, since theWindow() keeps track of the window.
void registerFrmNyRein2()
{
    doors().frmNyRein2 = [](const NyRein2Haus &haus) { frmNyRein2::opna(haus); };
}

} // namespace korvall::registerview
