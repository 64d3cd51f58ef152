/*
 * Wraps a web view in a dialog whose kind, fixed at construction, decides between a bare page and
 * a fixed-size map with two buttons. The caller sets the address, the title and, where a point is
 * wanted, a receiver, and then calls NavigateAddr, which starts the load and runs the dialog
 * modally. From there the view's signals drive the work: once the first load is over each new
 * title is read into m_point, and cmdHnit_Click hands that point on.
 */
#include "frmbrowser.h"
#include "ui_frmbrowser.h"

#include "aerialphoto.h"
#include "browserviewfactory.h"
#include "faerslur.h"
#include "mappoint.h"
#include "msgbox.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using korvall::fromTwips;

frmBrowser::frmBrowser(int gerd, QWidget *parent) : QDialog(parent), ui(new Ui::frmBrowser), m_gerd(gerd)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_view = korvall::main::makeBrowserView(ui->brwWebBrowser);
    // The view fills the placeholder through a layout without margins, so layoutControls only has
    // to size brwWebBrowser.
    auto *layout = new QVBoxLayout(ui->brwWebBrowser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view->widget());
    connect(m_view, &korvall::main::BrowserView::loadStarted, this, &frmBrowser::onLoadStarted);
    connect(m_view, &korvall::main::BrowserView::loadFinished, this, &frmBrowser::onLoadFinished);
    connect(m_view, &korvall::main::BrowserView::titleChanged, this, &frmBrowser::onTitleChanged);
    connect(ui->cmdHnit, &QPushButton::clicked, this, &frmBrowser::cmdHnit_Click);
    connect(ui->cmdTilbaka, &QPushButton::clicked, this, &frmBrowser::cmdTilbaka_Click);
    // For kind 1 m_firstLoad stays false, so the loading title is not shown there.
    if (isMap()) {
        m_firstLoad = true;
        setFixedSize(fromTwips(16000), fromTwips(10000));
    }
    layoutControls();
}

frmBrowser::~frmBrowser()
{
    delete ui;
}

QPushButton *frmBrowser::cmdHnit() const
{
    return ui->cmdHnit;
}

QPushButton *frmBrowser::cmdTilbaka() const
{
    return ui->cmdTilbaka;
}

void frmBrowser::SetStartAddr(const QUrl &address, const QString &heiti)
{
    m_startingAddress = address;
    m_heiti = heiti;
}

bool frmBrowser::navigate()
{
    setWindowTitle(m_heiti);
    // Nothing but a web page is opened: an address from the server or built from
    // register data could otherwise name a local file or another program's scheme.
    if (!korvall::main::isWebAddress(m_startingAddress)) {
        SynaSkilabod(QStringLiteral("Slóðin \"%1\" er ekki vefslóð og verður ekki opnuð.")
                         .arg(m_startingAddress.toDisplayString()),
                     48);
        return false;
    }
    m_view->load(m_startingAddress);
    layoutControls();
    return true;
}

// A refused address gives the same Rejected as a window the user closed, so the result alone does
// not tell the two apart.
int frmBrowser::NavigateAddr()
{
    if (!navigate())
        return QDialog::Rejected;
    return exec();
}

void frmBrowser::layoutControls()
{
    const int viewWidth = std::max(0, width() - fromTwips(100));
    // A map keeps 800 twips free for the button row. At its height of 10000 the view is 9200 high
    // and ends at 9300, and the buttons start at 9400. The floor of 0 keeps a very small window
    // from giving a negative size.
    const int viewHeight = std::max(0, height() - fromTwips(isMap() ? 800 : 200));
    ui->brwWebBrowser->setGeometry(fromTwips(45), fromTwips(100), viewWidth, viewHeight);
    ui->cmdHnit->setVisible(isMap());
    ui->cmdTilbaka->setVisible(isMap());
    if (!isMap())
        return;
    const int top = viewHeight + fromTwips(200);
    // Both buttons are placed from the right. The width of cmdHnit is counted twice, so the gap of
    // 100 twips between them holds only while the two are equally wide.
    ui->cmdHnit->move(viewWidth - (2 * ui->cmdHnit->width() + fromTwips(200)), top);
    ui->cmdTilbaka->move(viewWidth - (ui->cmdTilbaka->width() + fromTwips(100)), top);
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void frmBrowser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; centring it only the first time leaves it where the
    // user has moved it.
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

void frmBrowser::onLoadStarted()
{
    if (m_firstLoad)
        setWindowTitle(QStringLiteral("Sæki kort..."));
}

void frmBrowser::onLoadFinished(bool ok)
{
    if (!ok)
        m_navigationError = true;
    ui->cmdHnit->setEnabled(!m_navigationError);
    if (!m_firstLoad)
        return;
    // The flag must fall before onTitleChanged is called, which would otherwise drop the title. A
    // failed first page ends the waiting as well.
    m_firstLoad = false;
    setWindowTitle(m_heiti);
    // The title the first page settled on counts as its first choice.
    onTitleChanged(m_view->title());
}

void frmBrowser::onTitleChanged(const QString &title)
{
    // Titles that pass while the first page loads are not points.
    if (m_firstLoad)
        return;
    // The whole point is replaced, so nothing of an earlier title is carried over.
    m_point = korvall::main::readMapTitle(title);
}

void frmBrowser::cmdHnit_Click()
{
    // Closing a visible dialog goes through reject(), so these kinds end as Rejected and the
    // receiver is not called.
    if (m_gerd == 2 || m_gerd == 4) {
        close();
        return;
    }
    // Without both coordinates nothing is written: the opener keeps its own.
    if (!m_point.hasCoordinates()) {
        SynaSkilabod(QStringLiteral("Ekkert hnit hefur verið valið á kortinu; engu var breytt."), 48);
        return;
    }
    // Cleared before the receiver runs, which therefore already finds 0 here, except for kind 5.
    if (m_gerd != 5)
        gSjalfgefidHnit = 0;
    if (m_receiver)
        m_receiver(m_point);
    accept();
}

void frmBrowser::cmdTilbaka_Click()
{
    reject();
}
