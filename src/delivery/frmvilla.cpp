/*
 * Builds the single error-list window, fills it row by row and acts on its buttons. Callers get
 * the window from instance(), add findings with baetaVid and, ahead of a confirmation, hold the
 * parcel with setjaLandnr. Every button click passes through butBod_Click, which closes, prints,
 * compares or confirms. The compare and confirm branches read the parcel back through landnr(), so
 * it must be set before either is pressed.
 */
#include "frmvilla.h"

#include "commandbuttons.h"
#include "deliverydoors.h"
#include "lookups.h"
#include "notyetavailable.h"
#include "prentalista.h"
#include "subwindow.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using korvall::fromTwips;

namespace {

// The one reference to the window, shared by instance(), loaded() and the destructor. As a
// QPointer it turns null when the window is deleted, for instance together with its frame, so the
// next instance() builds a new one.
QPointer<frmVilla> &villaWindow()
{
    static QPointer<frmVilla> window;
    return window;
}

const QString kVillaCaption = QStringLiteral("Villulisti");

} // namespace

frmVilla *frmVilla::instance()
{
    if (villaWindow())
        return villaWindow();
    auto *w = new frmVilla;
    // Registered before framing and centring, so loaded() already finds the window while those
    // calls run.
    villaWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmVillaFrame"), [w] { w->Form_Activate(); });
    MidjaGlugga(w);
    return w;
}

frmVilla *frmVilla::loaded()
{
    return villaWindow();
}

void frmVilla::unloadWindow()
{
    if (frmVilla *w = villaWindow())
        korvall::deleteWithFrame(w);
}

frmVilla::frmVilla(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVilla"));
    setWindowTitle(QStringLiteral("Villulisti"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    QFont f = QApplication::font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // Sizes are in twips, 1440 to the inch. The frame ends at 5655 and the buttons start at 5700;
    // the tallest ends at 5700 + 645 = 6345, inside the height of 6450.
    setFixedSize(fromTwips(8955), fromTwips(6450));

    m_rammi = new QGroupBox(QStringLiteral("Villur í villuleit"), this);
    m_rammi->setObjectName(QStringLiteral("Frame1"));
    m_rammi->setGeometry(fromTwips(60), fromTwips(0), fromTwips(8805), fromTwips(5655));
    m_listi = new QListWidget(m_rammi);
    m_listi->setObjectName(QStringLiteral("Lstvilla"));
    m_listi->setGeometry(fromTwips(120), fromTwips(240), fromTwips(8565), fromTwips(5295));

    m_lbLandnr = new QLabel(this);
    m_lbLandnr->setObjectName(QStringLiteral("lbLandnr"));
    m_lbLandnr->hide();

    struct Hnappur
    {
        int index;
        const char *texti;
        int x, y, breidd, haed;
    };
    // 5 and 2 share one place; the error check shows at most one of them over the other.
    const Hnappur hnappar[] = {
        {5, "&Staðfesta til sýslumanns", 60, 5700, 4080, 645},
        {2, "&Staðfesta í fasteignaskrá", 60, 5700, 4080, 645},
        {4, "Samanb.stofnhl..", 4260, 5775, 1440, 345},
        {1, "&Prenta", 6720, 5775, 1020, 345},
        {0, "Til &baka", 7845, 5775, 1020, 345},
    };
    for (const Hnappur &h : hnappar) {
        auto *b = new QPushButton(QString::fromUtf8(h.texti), this);
        b->setObjectName(QStringLiteral("butBod_") + QString::number(h.index));
        b->setGeometry(fromTwips(h.x), fromTwips(h.y), fromTwips(h.breidd), fromTwips(h.haed));
        // With auto-default off, a button that takes the focus does not become the one Enter
        // presses.
        b->setAutoDefault(false);
        const int index = h.index;
        connect(b, &QPushButton::clicked, this, [this, index] { butBod_Click(index); });
        // The slot is the button's index, not its place in the table; no entry has index 3, so
        // m_butBod[3] stays null.
        m_butBod[index] = b;
    }
    m_butBod[5]->hide();
    m_butBod[2]->hide();
    m_butBod[5]->setDefault(true);
    korvall::setCancelButton(m_butBod[0]);
}

frmVilla::~frmVilla()
{
    // The pointer still holds this window here, so it is cleared by hand before the base classes
    // are torn down.
    if (villaWindow() == this)
        villaWindow() = nullptr;
}

void frmVilla::baetaVid(const QString &lykill, const QString &texti, const QColor &litur, bool feitt)
{
    auto *item = new QListWidgetItem(texti, m_listi);
    item->setData(Qt::UserRole, lykill);
    if (litur.isValid())
        item->setForeground(litur);
    QFont f = m_listi->font();
    // The window's font is bold and the list inherits it, so a plain row needs bold switched off
    // explicitly.
    f.setBold(feitt);
    item->setFont(f);
}

int frmVilla::fjoldi() const
{
    return m_listi->count();
}

QString frmVilla::lykill(int i) const
{
    const QListWidgetItem *item = m_listi->item(i);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmVilla::tomaLista()
{
    m_listi->clear();
}

QPushButton *frmVilla::butBod(int index) const
{
    return index >= 0 && index < 6 ? m_butBod[index] : nullptr;
}

void frmVilla::setjaLandnr(const QString &landnr, const QString &birtLandnr)
{
    m_lbLandnr->setProperty("Tag", landnr);
    m_lbLandnr->setText(birtLandnr);
}

QString frmVilla::landnr() const
{
    return m_lbLandnr->property("Tag").toString();
}

void frmVilla::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();
    raise();
}

void frmVilla::Form_Activate()
{
    StillaGlugga(this);
    // The first of these that is visible and enabled takes the focus: the land-register
    // confirmation if offered, otherwise the button that closes.
    for (int index : {2, 0}) {
        QPushButton *b = m_butBod[index];
        if (b->isVisible() && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmVilla::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the default button, "&Staðfesta til sýslumanns", when it is offered.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPushButton *b = m_butBod[5];
        if (b->isVisible() && b->isEnabled())
            b->click();
        // Enter is consumed even when the button is not offered, so it goes no further than this
        // window.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmVilla::butBod_Click(int index)
{
    repaint();
    switch (index) {
    case 0:
        loka();
        break;
    case 1:
        prenta();
        break;
    case 2:
        // Button 2 confirms in mode 3 and button 5 in mode 1; the mode is handed on to the
        // delivery window.
        stadfesta(3);
        break;
    case 4:
        korvall::openDoor(korvall::delivery::doors().BeraSamanEignir, QStringLiteral("Samanburður á eignum"), kVillaCaption,
                          landnr());
        break;
    case 5:
        stadfesta(1);
        break;
    default:
        break;
    }
}

void frmVilla::prenta()
{
    // The list printout takes a list of rows and columns: one column here, each row
    // keyed as in the list so that errors print in bold.
    QTreeWidget listi;
    listi.setColumnCount(1);
    listi.setHeaderLabels({QString()});
    listi.header()->resizeSection(0, m_listi->width());
    for (int i = 0; i < m_listi->count(); ++i) {
        auto *rod = new QTreeWidgetItem(&listi, QStringList{m_listi->item(i)->text()});
        // The tree is local and owns its rows, so they last only until prenta returns.
        rod->setData(0, korvall::ListRowKeyRole, lykill(i));
    }
    PrentaLista(&listi, QStringLiteral("Villur og athugasemdir"));
}

void frmVilla::stadfesta(int hamur)
{
    // Copied before the door opens, because the label holding it may be gone afterwards. The title
    // is cut to seven characters: "Villulisti" gives "Villuli".
    const QString lnr = landnr();
    const QString heiti = FaHeiti(lnr);
    const QString sveitarfelag = FaSveitarfelag(lnr, QStringLiteral("L"));
    QPointer<frmVilla> self(this);
    korvall::openDoor(korvall::delivery::doors().UndirbuaAfhendingu, QStringLiteral("Afhending"), kVillaCaption, lnr,
                      heiti, sveitarfelag, hamur, windowTitle().left(7));
    // The delivery window may have closed this one already.
    if (self)
        self->loka();
}

void frmVilla::loka()
{
    // Inside a frame it is the frame that must close; closing only the inner widget would leave an
    // empty frame behind.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
