#include "frmbrein.h"

#include "closing.h"
#include "databaseowner.h"
#include "breinstjornur.h"

#include "cellformat.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "imagebox.h"
#include "maskededit.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "msgbox.h"
#include "notaeiningar.h"
#include "notyetavailable.h"
#include "numberedit.h"
#include "qz.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "textarena.h"
#include "textutils.h"
#include "useraction.h"
#include "haedasummur.h"
#include "valuationdoors.h"
#include "velmatskonnun.h"
#include "windowhelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <array>
#include <memory>
#include <cmath>
#include <vector>

using korvall::SpreadGrid;
namespace uu = korvall::usageunits;

namespace {

QPointer<frmBRein> &theWindow()
{
    static QPointer<frmBRein> window;
    return window;
}

// A gross figure of the building record in the form the header shows it.
void setjaTolu(korvall::NumberEdit *reitur, const QString &svid)
{
    QString t = svid.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        reitur->setValue(v);
    else
        reitur->setNull();
}

} // namespace

// ---------------------------------------------------------------- the building-part window

namespace korvall::usageunits {

valuation::BuildingPartWindow *byggingarhluti()
{
    return askDoor(valuation::doors().SByggOpinn, static_cast<valuation::BuildingPartWindow *>(nullptr));
}

bool byggingarhlutiOpinn()
{
    return byggingarhluti() != nullptr;
}

Byggingarlysing byggingarlysing()
{
    const valuation::BuildingPartWindow *w = byggingarhluti();
    return w ? w->lysing() : Byggingarlysing{};
}

QString byggingarMatsadferd()
{
    return byggingarlysing().matsadferd;
}

} // namespace korvall::usageunits

// ---------------------------------------------------------------- the one window

frmBRein *frmBRein::instance()
{
    if (theWindow())
        return theWindow();
    auto *w = new frmBRein;
    theWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmBReinFrame"), [w] { w->Form_Activate(); },
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->Form_Load();
    return w;
}

frmBRein *frmBRein::loaded()
{
    return theWindow();
}

void frmBRein::unloadWindow()
{
    frmBRein *w = theWindow();
    if (!w)
        return;
    w->m_afhlodid = true;
    korvall::deleteWithFrame(w);
}

frmBRein::frmBRein(QWidget *parent) : QWidget(parent), c(std::make_unique<BReinStjornur>())
{
    byggja();
    korvall::setWindowTag(this, QStringLiteral("vg"));
    connect(c->tabRein, &QTabWidget::currentChanged, this, &frmBRein::tabRein_Click);
    connect(c->HScroll1, &QScrollBar::valueChanged, this, &frmBRein::HScroll1_Change);
    for (int i = 0; i < 4; ++i)
        connect(c->butAdg[size_t(i)], &QPushButton::clicked, this, [this, i] { butAdg_Click(i); });
}

frmBRein::~frmBRein()
{
    if (velmatIGangi())
        FelaStundaglas();
    if (theWindow() == this)
        theWindow() = nullptr;
}

QString frmBRein::landnr() const
{
    return c->sprHaed->property("tag").toString().right(6);
}

QString frmBRein::mhl() const
{
    return c->txtPStadgr->displayedText().right(2);
}

QChar frmBRein::adferd() const
{
    const QString t = c->txtPTegmat->text();
    return t.isEmpty() ? QChar() : t.at(0);
}

SpreadGrid *frmBRein::sprHaed() const { return c->sprHaed; }
SpreadGrid *frmBRein::sprVNot() const { return c->sprVNot; }
SpreadGrid *frmBRein::sprBMat() const { return c->sprBMat; }
SpreadGrid *frmBRein::sprBSkod() const { return c->sprBSkod; }
QTabWidget *frmBRein::tabRein() const { return c->tabRein; }
QScrollBar *frmBRein::HScroll1() const { return c->HScroll1; }
korvall::MaskedEdit *frmBRein::txtPStadgr() const { return c->txtPStadgr; }
QLabel *frmBRein::txtHeiti() const { return c->txtHeiti; }
QLineEdit *frmBRein::txtPTegmat() const { return c->txtPTegmat; }
QLineEdit *frmBRein::txtPBstig() const { return c->txtPBstig; }
QLineEdit *frmBRein::txtPEfnu() const { return c->txtPEfnu; }
QLineEdit *frmBRein::txtPAfst() const { return c->txtPAfst; }
korvall::NumberEdit *frmBRein::txtFBrm2() const { return c->txtFBrm2; }
korvall::NumberEdit *frmBRein::txtFBrm3() const { return c->txtFBrm3; }
korvall::NumberEdit *frmBRein::txtFEst() const { return c->txtFEst; }
korvall::NumberEdit *frmBRein::txtFAest() const { return c->txtFAest; }
korvall::MaskedEdit *frmBRein::txtPFjHaed() const { return c->txtPFjHaed; }
korvall::MaskedEdit *frmBRein::txtPByggar() const { return c->txtPByggar; }
QPushButton *frmBRein::butAdg(int index) const
{
    return index >= 0 && index < 4 ? c->butAdg[size_t(index)] : nullptr;
}
QPushButton *frmBRein::butNylina() const { return c->butNylina; }
QPushButton *frmBRein::butNyhaed() const { return c->butNyhaed; }
korvall::ImageBox *frmBRein::Image1() const { return c->Image1; }

// ---------------------------------------------------------------- opening

void OpnaNotaeiningar(const QString &landnr, const QString &mhl)
{
    frmBRein *w = frmBRein::instance();
    BReinStjornur &s = *w->c;
    // Filled again while open: the line in hand is left as at a close (stored, or held
    // where it stands).
    if (!w->m_lykill.isEmpty() && !korvall::mayFillAgain(w))
        return;
    // Opened for another building part, the window starts as a new one; for the same
    // part (the button again, a number change) it is refilled in place.
    const QString lykill = landnr.trimmed() + QLatin1Char(';') + mhl.trimmed();
    // Filled again by a road on another database (the building part of the register's
    // view, then of the working data), it starts as a new one on that road's database.
    const bool annarGrunnur = !w->m_lykill.isEmpty() && korvall::sendingDatabase() != w->m_grunnur;
    const bool nyr = !w->m_lykill.isEmpty() && (w->m_lykill != lykill || annarGrunnur);
    // A line change the window holds unstored goes with the lines read over, named once
    // they are in: another part's, every page's; the same part's, the units' lines only,
    // the other pages' lines standing as they are.
    const QString ovistad = w->ovistadarLinur(nyr ? nullptr : s.sprVNot);
    if (nyr)
        w->hreinsaLinur(nullptr);
    if (!w->m_lykill.isEmpty())
        korvall::windowFilledAgain(w, landnr);
    if (nyr)
        w->endurstilla();
    w->m_lykill = lykill;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->setWindowTitle(w->windowTitle());

    // The header is the building part's as its window shows it now; reopened after
    // that window has gone, the window keeps what it showed.
    if (uu::byggingarhlutiOpinn()) {
        const Byggingarlysing bygging = byggingarlysing();
        s.txtPAfst->setText(bygging.afstada.left(20));
        s.txtPEfnu->setText(bygging.efni.left(20));
        s.txtPByggar->setFieldText(bygging.byggingarar);
        s.txtPFjHaed->setFieldText(bygging.fjoldiHaeda);
        setjaTolu(s.txtFBrm2, MatshlutiMannvirki.Brm2);
        setjaTolu(s.txtFBrm3, MatshlutiMannvirki.Brm3);
        setjaTolu(s.txtFEst, MatshlutiMannvirki.Est);
        setjaTolu(s.txtFAest, MatshlutiMannvirki.Aest);
        s.txtPTegmat->setText(bygging.matsadferd.left(20));
        s.txtPBstig->setText(bygging.byggingarstig.left(20));
        w->m_brutto = {bygging.rummal, bygging.flatarmal, bygging.utveggir};
    }

    SpreadGrid *g = s.sprVNot;
    int n = 0;
    bool lesid = false;
    // The figures of the floor sums, taken as the rows are built.
    static std::vector<uu::Einingartolur> tolur;
    if (SendaBeidni(uu::LISTA_NOTKUNAREININGAR, korvall::Payload().fixed(landnr).fixed(mhl), gListaflagg) != 0) {
        SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 64);
        g->setRedraw(false);
    } else {
        // The floors grid is cleared and written again by setjaHaedir below.
        g->setRedraw(false);
        // The rows are built apart and put in at once, over the room of the rows
        // before, with the empty row for a new line; the measure columns read their
        // numbers as the grid reads typing.
        std::array<korvall::CellFormat, frmBRein::VN_DALKAR> snid;
        for (int d = 1; d <= frmBRein::VN_DALKAR; ++d)
            snid[size_t(d - 1)] = g->format(d, 1);
        korvall::SpreadGridModel::RowBlock rodir = g->gridModel()->refillRows();
        // The lines are widened into the arena the cells' texts are kept in, one after
        // another, and the cells are strings over it.
        auto geymsla = std::make_shared<korvall::TextArena>();
        rodir.keepTextsAlive(geymsla);
        tolur.clear();
        uu::Maelingaminni minni;
        QByteArrayView lina;
        while (lesaQzView(gTengi, lina) == 0) {
            QString *rod = rodir.addRow();
            uu::notaeiningarrod(korvall::replyLineBytes(lina, 1000), snid.data(), *geymsla, rod,
                                tolur.emplace_back(), minni);
        }
        gBidTeljari = 0;
        n = rodir.rows();
        rodir.addRow();
        g->appendRows(std::move(rodir));
        lesid = true;
        if (n > 0)
            g->setBlockLocked(frmBRein::VN_RYMI, 1, frmBRein::VN_RYMI, n, true);
    }
    g->setMaxRows(n + 1);
    g->setLocked(frmBRein::VN_RYMI, n + 1, false);
    g->setActiveCell(1, 1);
    g->setTopRow(1);
    g->setLeftCol(1);
    g->setRedraw(true);
    if (lesid) {
        // The floors from the rows as they were read, kept with the grid from now on
        // (the grid's reports of the filling above are behind them).
        uu::Haedasafn &haedir = uu::Haedasafn::festa(
            *g->gridModel(), {frmBRein::VN_RYMI, frmBRein::VN_FLATARMAL, frmBRein::VN_RUMMAL, frmBRein::VN_UTVEGGIR});
        haedir.setja(tolur.data(), n);
        w->setjaHaedir(haedir.haedir());
    }

    // The window's own parcel, the one it was opened on: the selection may move while it
    // is open, and every page reads and saves this one.
    s.sprHaed->setProperty("tag", QStringLiteral("Hæðir   Landnúmer: ") + landnr.trimmed());
    FelaStundaglas();

    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        korvall::showSubWindow(sub);
    else
        w->show();
    w->fokusASidu(false);
    gLinaBreytt = 0;
    w->hreinsaLinur(nyr ? nullptr : s.sprVNot);
    w->nefnaOvistadarLinur(ovistad);
}

// ---------------------------------------------------------------- activation, focus

void frmBRein::Form_Activate()
{
    StillaGlugga(this);
}

void frmBRein::fokusASidu(bool lokaurraedi)
{
    QWidget *til = nullptr;
    switch (c->tabRein->currentIndex()) {
    case 0:
        til = c->sprVNot;
        break;
    case 1:
        til = c->sprBMat;
        break;
    case 2:
        til = c->sprBSkod;
        break;
    default:
        til = lokaurraedi ? c->butAdg[3] : c->butAdg[1];
        break;
    }
    if (til && til->isVisible() && til->isEnabled())
        til->setFocus(Qt::OtherFocusReason);
    else if (lokaurraedi)
        c->butAdg[3]->setFocus(Qt::OtherFocusReason);
}

bool frmBRein::eventFilter(QObject *watched, QEvent *event)
{
    // The description boxes pass the focus on at once: they are never edited.
    if (event->type() == QEvent::FocusIn
        && (watched == c->txtPTegmat || watched == c->txtPBstig || watched == c->txtPEfnu
            || watched == c->txtPAfst)) {
        fokusASidu(true);
        return false;
    }
    // The page goes (a line refused where it stands held it before this, by the guard
    // of every tabbed window): what its lines drop is named.
    if (snyrSidu(watched, event))
        sidaFarin();
    // Enter on the tab strip goes to the page's working control.
    if (watched == c->tabRein->tabBar() && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            fokusASidu(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmBRein::snyrSidu(QObject *watched, QEvent *event) const
{
    QTabBar *strimill = c->tabRein->tabBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (watched != strimill)
            return false;
        const int sida = strimill->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return sida >= 0 && sida != strimill->currentIndex();
    }
    case QEvent::Wheel:
        return watched == strimill;
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (watched == strimill)
            return k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up
                   || k->key() == Qt::Key_Down || k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
        return watched == c->tabRein && (k->modifiers() & Qt::ControlModifier)
               && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp
                   || k->key() == Qt::Key_PageDown);
    }
    default:
        return false;
    }
}

void frmBRein::HScroll1_Change(int value)
{
    c->sprVNot->setLeftCol(value != 0 ? VN_ATHS : VN_RYMI);
}

// ---------------------------------------------------------------- pages

void frmBRein::tabRein_Click(int tab)
{
    BReinStjornur &s = *c;
    switch (tab) {
    case 0:
        s.sprBSkod->hide();
        m_hjalparefni = 55;
        break;
    case 1: {
        m_hjalparefni = 56;
        SpreadGrid *g = s.sprBMat;
        HreinsaToflu(g);
        hreinsaLinur(g);
        QString texti;
        int n = 0;
        if (SendaBeidni(uu::LISTA_NOTKUNAREININGAR, korvall::Payload().fixed(landnr()).fixed(mhl()),
                        gListaflagg) != 0) {
            SynaSkilabod(QStringLiteral("Færsla fannst ekki. SQL-villa:=") + QString::fromLatin1(gSvarstada.Villukodi()),
                         64);
        } else {
            QString lina;
            while (LesaLinu(lina, 1000) == 0) {
                texti += uu::matsgagnarod(lina).join(QLatin1Char('\t')) + QLatin1Char('\r');
                ++n;
            }
        }
        if (n > 0) {
            g->setRedraw(false);
            g->setMaxRows(n + 1);
            const bool opid = adferd() == u'M' || adferd() == u'H';
            if (m_breytanlegt) {
                g->setColumnLocked(BM_AFSKAR, !opid);
                g->setColumnLocked(BM_MATSLEIDR, !opid);
            }
            g->setClipValue(1, 1, BM_DALKAR, n, texti);
            g->setActiveCell(1, 1);
            g->setRedraw(true);
        }
        g->setMaxRows(n + 1);
        break;
    }
    case 2: {
        const QChar a = adferd();
        SpreadGrid *g = s.sprBSkod;
        if (a == u'M' || a == u'H') {
            g->hide();
            korvall::showPlainBox(QStringLiteral("Engin vélmatsgögn fyrir matsaðferð = ") + s.txtPTegmat->text());
            return;
        }
        const bool bilskur = a == u'B';
        g->show();
        m_hjalparefni = bilskur ? 58 : 57;
        g->setRedraw(false);
        HreinsaToflu(g);
        hreinsaLinur(g);
        const int32_t kodi = bilskur ? uu::LISTA_SKODUN_B : uu::LISTA_SKODUN;
        const korvall::Payload lykill = korvall::Payload().fixed(landnr()).fixed(mhl());
        QString texti;
        int n = 0;
        if (SendaBeidni(kodi, lykill, gListaflagg) != 0) {
            SynaSkilabod(QStringLiteral("Færsla fannst ekki. SQL-villa:=") + QString::fromLatin1(gSvarstada.Villukodi()),
                         bilskur ? 0 : 64);
        } else {
            QString lina;
            while (LesaLinu(lina, 1000) == 0) {
                texti += uu::skodunarrod(lina, bilskur).join(QLatin1Char('\t')) + QLatin1Char('\r');
                ++n;
            }
        }
        g->setMaxRows(n + 1);
        if (n > 0) {
            g->setClipText(1, 1, kSkodDalkar, n, texti);
            g->setActiveCell(6, 1);
        }
        g->setRedraw(true);
        break;
    }
    default:
        m_hjalparefni = 59;
        break;
    }
    nefnaSlepptarLinur();
}

// ---------------------------------------------------------------- closing

int16_t frmBRein::UppfaeraFlatarmal(const QString &lnr, const QString &mnr)
{
    if (SendaBeidni(uu::SKRA_EININGASUMMUR, korvall::Payload().key(lnr).key(mnr), 0) != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return -1;
    }
    SynaKodaskilabod(106);
    return 0;
}

void frmBRein::closeEvent(QCloseEvent *event)
{
    // A machine valuation on its way holds the window until it has ended.
    if (velmatIGangi()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmBRein::Form_Unload()
{
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    // A line's change the closing left unsaved (refused where it stands, or below a
    // line put in above it) goes with the window: named after the window's last word.
    const QString ovistad = ovistadarLinur();
    if (gMaBreyta != 1 || m_grunnur != 1 || gVelmatKeyrt != 0) {
        nefnaOvistadarLinur(ovistad);
        return;
    }
    const QString lnr = landnr();
    const QString mnr = mhl();
    if (UppfaeraFlatarmal(lnr, mnr) == -1) {
        // The SQL code only when there is one, of a request that went out.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaSkilabod(QStringLiteral("Tókst ekki að uppfæra flatarmál. SQL-villa:=")
                             + QString::fromLatin1(gSvarstada.Villukodi()),
                         16);
        nefnaOvistadarLinur(ovistad);
        return;
    }
    nefnaOvistadarLinur(ovistad);
    korvall::openDoor(korvall::valuation::doors().OpnaMannvirki, QStringLiteral("Byggingarmatshluti"),
                      windowTitle(), lnr, mnr, int(UPPFAERA_BYGGINGARHLUTA));
}
