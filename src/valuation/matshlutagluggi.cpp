#include "matshlutagluggi.h"

#include "changemark.h"
#include "closing.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "inputstream.h"
#include "lookups.h"
#include "mathead.h"
#include "messages.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "reitastada.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "valuationdoors.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace vl = korvall::valuation;

namespace {

constexpr int kYes = 6;

// The hub's columns this window reads.
enum : int { kMhlDalkur = 1, kTegDalkur = 5, kLandnrDalkur = 7, kHeinumDalkur = 8 };

} // namespace

MatshlutaGluggi::MatshlutaGluggi(const Tegund &tegund, QWidget *parent) : QWidget(parent), m_tegund(tegund)
{
}

void MatshlutaGluggi::tengja(const QList<QWidget *> &rod)
{
    m_rod = rod;
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setFixedSize(size());
    m_landnr = findChild<QLineEdit *>(QStringLiteral("txtPLandnr"));
    m_mhl = findChild<QLineEdit *>(QStringLiteral("txtPMhl"));
    m_fnum = findChild<QLineEdit *>(QStringLiteral("fplFnum"));
    m_sam = findChild<QPushButton *>(QStringLiteral("butSam"));
    m_eyda = findChild<QPushButton *>(QStringLiteral("butEyda"));
    auto *tilbaka = findChild<QPushButton *>(QStringLiteral("butTilbaka"));
    korvall::setCancelButton(tilbaka);
    connect(tilbaka, &QPushButton::clicked, this, &MatshlutaGluggi::butTilbaka_Click);
    // Every road that closes the window asks as "Til baka" does.
    korvall::setClosingStep(this, [this] { return maLoka(); });
    connect(findChild<QPushButton *>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &MatshlutaGluggi::Command1_Click);
    // Fields the design shows only take no typing.
    for (korvall::InputEdit *edit : findChildren<korvall::InputEdit *>()) {
        if (edit->isReadOnly())
            edit->setControlType(korvall::InputEdit::DisplayOnly);
    }
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Enter moves the focus on, from a check box too; a command button takes its own.
    korvall::enterMovesOn(this, [](const QWidget *control) {
        return !qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QCheckBox *>(control);
    });
}

void MatshlutaGluggi::reiturUt(QObject *)
{
}

void MatshlutaGluggi::merkjaBreytt()
{
    if (!m_malar)
        setjaBreytt(true);
}

void MatshlutaGluggi::setjaBreytt(bool breytt)
{
    m_breytt = breytt;
    // Read or stored: what the user changed in the window stands no more.
    if (!breytt)
        korvall::setUnchanged(this);
}

void MatshlutaGluggi::geymaReit()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        reiturUt(focused);
}

void MatshlutaGluggi::malaHaus(const QString &landnr, const QString &mhl)
{
    vl::setjaTexta(findChild<QLineEdit *>(QStringLiteral("txtPStadgr")),
                   gSvfnByggd.left(4) + QLatin1Char('-') + gSvfnByggd.mid(4, 2) + QLatin1Char(' ') + gLodarnr);
    vl::setjaTexta(findChild<QLineEdit *>(QStringLiteral("txtPlodnafn")), gLandeignHeiti);
    vl::setjaTexta(m_landnr, gBirtLandnr);
    // The field shows the displayed form; its tag keeps the key.
    m_landnr->setProperty("tag", landnr);
    vl::setjaTexta(m_mhl, mhl);
    m_heinum = gValidHeitinr;
}

void MatshlutaGluggi::stillaHnappa()
{
    const bool breyta = korvall::databaseOf(this) != 0 && gMaBreyta != 0;
    m_sam->setEnabled(breyta);
    m_eyda->setEnabled(breyta);
}

QString MatshlutaGluggi::landnr() const
{
    return m_landnr->property("tag").toString();
}

void MatshlutaGluggi::syna()
{
    if (QMdiArea *area = korvall::mdiArea()) {
        if (QMdiSubWindow *active = area->activeSubWindow(); active && active != parentWidget())
            m_opnari = active;
    }
    korvall::showWindow(this);
    // The focus starts in the first field the user can go to, as Tab would reach it.
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && vl::erFlipastodvun(focused))
        return;
    for (QWidget *w : std::as_const(m_rod)) {
        if (vl::erFlipastodvun(w) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MatshlutaGluggi::loka()
{
    korvall::closeUnasked(this);
}

// --- Closing, the unit, the page keys ------------------------------------------------

void MatshlutaGluggi::butTilbaka_Click()
{
    korvall::closeAsked(this);
}

bool MatshlutaGluggi::maLoka()
{
    geymaReit();
    if (gMaBreytaGognum != 0 && (m_breytt || korvall::userChanged(this))
        && SynaSkilabod(QStringLiteral("Færslu breytt, geyma breytingar ?"), 36) == kYes) {
        // A save that fails leaves the window open with what the user typed.
        return vista();
    }
    return true;
}

void MatshlutaGluggi::lokaEftirEydingu(bool eytt)
{
    if (eytt)
        setjaBreytt(false);
    butTilbaka_Click();
}

void MatshlutaGluggi::Command1_Click()
{
    geymaReit();
    const vl::ValuationDoors &mat = vl::doors();
    const QString fnum = m_fnum->text();
    const QString mhl = m_mhl->text();
    if (QString::compare(fnum, QStringLiteral("0")) <= 0) {
        // The part has no valuation unit yet: one is prepared for it.
        vl::NyMatseining g;
        g.notKodi = QStringLiteral("0");
        g.mhlnr = mhl;
        g.heinum = m_heinum;
        g.heiti = FaHeiti(m_heinum);
        g.birtLandnr = m_landnr->text();
        g.landnr = landnr();
        g.sveit = FaSveitarfelag(m_tegund.sveitAfLykli ? landnr() : m_landnr->text(), QStringLiteral("L"));
        g.notandanr = QString::number(gNotandanr);
        g.tag = m_tegund.kallari;
        QWidget *eining =
            korvall::openWindowDoor(mat.OpnaNyjaMatseiningu, QStringLiteral("Matseining"), m_tegund.heiti, g);
        if (eining) {
            // What the opener's values do not cover: the part in the unit's second
            // designation, and no shares of a link unit.
            if (auto *fepilog = eining->findChild<QLineEdit *>(QStringLiteral("txtPFepilog")))
                vl::setjaTexta(fepilog, mhl);
            for (const char *name : {"rLodPros", "rMhlPros", "cmdsamth", "Label13"}) {
                if (auto *w = eining->findChild<QWidget *>(QLatin1String(name)))
                    w->hide();
            }
        }
    } else {
        korvall::openWindowDoor(mat.LesaMatseiningu, QStringLiteral("Matseining"), m_tegund.heiti, landnr(), mhl,
                                QString(), QString(), 0, true, fnum, m_tegund.kallari);
    }
    FelaStundaglas(this);
}

bool MatshlutaGluggi::maFyllaAftur(MatshlutaGluggi *w, const QString &landnr)
{
    if (!w)
        return true;
    if (!korvall::mayFillAgain(w))
        return false;
    korvall::windowFilledAgain(w, landnr);
    return true;
}

void MatshlutaGluggi::FaraIMatshluta(int skref)
{
    korvall::SpreadGrid *grid = vl::sprVMhl();
    // A part of this kind further on is asked for before the hub's row moves: a change
    // kept keeps the row on the part shown, and one let go is asked about only once.
    for (int r = grid ? grid->activeRow() + skref : 0; r > 0 && !grid->text(kLandnrDalkur, r).trimmed().isEmpty();
         r += skref) {
        if (grid->text(kTegDalkur, r).trimmed() != m_tegund.teg)
            continue;
        if (!korvall::mayFillAgain(this))
            return;
        setjaBreytt(false);
        break;
    }
    int row = grid ? grid->activeRow() + skref : 0;
    // Rows of other kinds become the active row one by one as they are passed.
    while (grid && row > 0 && !grid->text(kLandnrDalkur, row).trimmed().isEmpty()) {
        grid->setActiveCell(kMhlDalkur, row);
        if (grid->text(kTegDalkur, row).trimmed() == m_tegund.teg) {
            // The part paged to is named by its own row's name number, as when the hub
            // opens it: a unit formed for it goes under that number.
            gValidHeitinr = grid->text(kHeinumDalkur, row);
            opnaHluta(grid->text(kLandnrDalkur, row), grid->text(kMhlDalkur, row));
            return;
        }
        row += skref;
    }
    if (grid && row > 0 && m_tegund.hubOfanVid107)
        grid->setActiveCell(kMhlDalkur, row - 1);
    SynaKodaskilabod(107);
}

// --- Keys ------------------------------------------------------------------------------

bool MatshlutaGluggi::keyPress(QWidget *focused, QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        FaraIMatshluta(e->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    if (m_tegund.hreinsaStodu)
        vl::hreinsaStodulinu(focused);
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // A command button takes its own Enter (enterMovesOn, in the constructor).
    if (!korvall::enterMovesFrom(focused))
        return false;
    enterFra(focused);
    return true;
}

void MatshlutaGluggi::enterFra(QWidget *focused)
{
    const int own = int(m_rod.indexOf(focused));
    if (own < 0)
        return;
    int next = (own == m_rod.size() - 1 || focused == sidastiReitur()) ? 1 : own + 1;
    // One turn at most: when nothing else can take the focus, it stays.
    for (int n = 0; n < m_rod.size(); ++n, ++next) {
        if (next >= m_rod.size())
            next = 1;
        QWidget *w = m_rod.at(next);
        if (vl::erFlipastodvun(w) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool MatshlutaGluggi::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only the control that has the focus: a key passed on to its parents is not
        // taken twice.
        if (watched == QApplication::focusWidget() && isAncestorOf(static_cast<QWidget *>(watched))
            && keyPress(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusOut:
        if (!m_afhlodid && !m_malar && vl::erFaersla(static_cast<QFocusEvent *>(event)))
            reiturUt(watched);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MatshlutaGluggi::closeEvent(QCloseEvent *event)
{
    // Nothing to reload: the window only closes.
    m_afhlodid = true;
    korvall::activateIfShown(m_opnari);
    event->accept();
}

void MatshlutaGluggi::changeEvent(QEvent *event)
{
    // Outside the workspace the window's own activation counts.
    if (event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(parentWidget())
        && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}
