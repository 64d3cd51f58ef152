#include "dud.h"

#include "closing.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frmadg.h"
#include "frmskilabod.h"
#include "kvdhaetta.h"
#include "lookups.h"
#include "menufile.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "parcelmenuraiser.h"
#include "prentatoflu.h"
#include "qz.h"
#include "reportsdoors.h"
#include "textorder.h"
#include "textutils.h"
#include "twips.h"
#include "utgafa.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using korvall::fromTwips;

namespace {

// Design places and sizes of the toolbar and status bar, in twips.
constexpr int kToolBarHeight = 555;
constexpr int kStatusBarHeight = 465;
constexpr int kCommandWidth = 615;
constexpr int kLabMidlariWidth = 630;
constexpr int kCmbMidlariWidth = 1935;
constexpr int kLabSveitWidth = 975;
constexpr int kCmbSveitWidth = 2355;
constexpr int kCmbSveitLeft = 9495;
constexpr int kPanBodWidth = 6525;
constexpr int kPanBasWidth = 1575;
constexpr int kPanVerWidth = 735;
constexpr int kPanNotWidth = 2325;
constexpr int kPicLockWidth = 225;

const QColor kLinkHoverColor(0, 0, 255); // &HFF0000

QLabel *makePanel(QWidget *parent, const char *name, const QString &toolTip)
{
    auto *p = new QLabel(parent);
    p->setObjectName(QLatin1String(name));
    p->setToolTip(toolTip);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setTextFormat(Qt::PlainText);
    p->setIndent(4);
    return p;
}

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

} // namespace

Dud::Dud(QWidget *parent) : QMainWindow(parent)
{
    // The main window's own menus, panels and pulse read the register; each window it
    // opens works on its own database.
    korvall::setWindowDatabase(this, 0);
    // Loading the TLS library and setting it up (its ciphers and curves, read into
    // the default configuration, and the certificates Tvinnir.ini trusts) takes a good
    // part of the start-up: it is done beside the building of the windows, before the
    // first link needs it. Nothing of the link's checks is decided here.
    m_tlsReady = std::async(std::launch::async, [] {
        if (QSslSocket::supportsSsl()) {
            QSslConfiguration::defaultConfiguration();
            korvall::prepareLinkSecurity();
        }
    });
    // The system's fonts listed (its font configuration read), the image readers found
    // and the tables of the Icelandic sort order are the rest of what the first texts,
    // pictures and sorted lists wait for: those are made ready beside the building too
    // (each is safe from any thread).
    m_screenReady = std::async(std::launch::async, [] {
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
        korvall::readIcelandicOrderAhead();
    });
    setObjectName(QStringLiteral("Dud"));
    // The build's version, once for the whole program: the splash window shows the
    // application's version, the About window and the version check the same.
    QCoreApplication::setApplicationVersion(korvall::programVersionText());
    m_tag = QStringLiteral("Korvall - Hvelvang");
    setWindowTitle(m_tag);
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setGeometry(fromTwips(750), fromTwips(1395), fromTwips(17205), fromTwips(10530));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_workspaceBrush = m_mdi->background();
    buildStatusBar();
    layout->addWidget(m_toolBar);
    layout->addWidget(m_mdi, 1);
    layout->addWidget(m_statusBar);
    setCentralWidget(central);
    buildMenus();

    // The idle timer runs from the moment the window exists (one tick a minute).
    m_adgerdarleysi.setObjectName(QStringLiteral("adgerdarleysi"));
    m_adgerdarleysi.setInterval(60000);
    connect(&m_adgerdarleysi, &QTimer::timeout, this, &Dud::adgerdarleysi_Timer);
    m_adgerdarleysi.start();

    setMouseTracking(true);
    centralWidget()->setMouseTracking(true);
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);

    korvall::setMainWindowHooks(this);
    korvall::setMdiArea(m_mdi);
    MDIForm_Resize();
}

Dud::~Dud()
{
    if (korvall::mainWindowHooks() == this)
        korvall::setMainWindowHooks(nullptr);
    if (korvall::mdiArea() == m_mdi)
        korvall::setMdiArea(nullptr);
}

void Dud::buildToolBar()
{
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("PicToolBar"));
    m_toolBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_toolBar->setFixedHeight(fromTwips(kToolBarHeight));
    m_toolBar->setAutoFillBackground(true);
    m_toolBar->setMouseTracking(true);
    m_toolBar->installEventFilter(this);

    struct Button
    {
        int index;
        int left;
        int width;
        const char *toolTip;
        QStyle::StandardPixmap icon;
    };
    static const Button buttons[] = {
        {1, 45, 615, "Hjálpartakki.", QStyle::SP_DialogHelpButton},
        {0, 675, 615, "Prenta töflu.", QStyle::SP_FileDialogDetailedView},
        {2, 1290, 615, "Loka glugga", QStyle::SP_DialogCloseButton},
        {3, 1920, 600, "Leitargluggi", QStyle::SP_FileDialogContentsView},
    };
    for (const Button &b : buttons) {
        auto *t = new QToolButton(m_toolBar);
        t->setObjectName(QStringLiteral("Command3D1_%1").arg(b.index));
        t->setToolTip(QString::fromUtf8(b.toolTip));
        t->setIcon(style()->standardIcon(b.icon));
        t->setAutoRaise(false);
        place(t, b.left, 30, b.width, 495);
        const int index = b.index;
        connect(t, &QToolButton::clicked, this, [this, index] { Command3D1_Click(index); });
        m_command3D1[b.index] = t;
    }
    // The ribbon buttons lie below the visible band of the toolbar.
    for (int i = 0; i < 4; ++i) {
        auto *g = new QToolButton(m_toolBar);
        g->setObjectName(QStringLiteral("GroupPush3D1_%1").arg(i));
        g->setCheckable(true);
        place(g, 45 + i * 630, 840, 615, 495);
        connect(g, &QToolButton::released, this, [this, i] { GroupPush3D1_Click(i); });
        m_groupPush3D1[i] = g;
    }

    m_frame1 = new QFrame(m_toolBar);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameStyle(QFrame::NoFrame);
    place(m_frame1, 2910, 15, 315, 510);
    m_picVidhengi = new QLabel(m_frame1);
    m_picVidhengi->setObjectName(QStringLiteral("PicVidhengi"));
    m_picVidhengi->setToolTip(QStringLiteral("Viðhengi"));
    m_picVidhengi->setScaledContents(true);
    // Its picture is read when it first shows (see eventFilter): it shows only for a
    // parcel with attachments, and reading it costs the start-up.
    m_picVidhengi->setGeometry(0, 0, m_frame1->width(), m_frame1->height());
    m_picVidhengi->hide();
    m_picVidhengi->installEventFilter(this);

    m_picVerkefni = new QLabel(m_toolBar);
    m_picVerkefni->setObjectName(QStringLiteral("picVerkefni"));
    m_picVerkefni->setAutoFillBackground(true);
    m_picVerkefni->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24));
    m_picVerkefni->setFocusPolicy(Qt::StrongFocus);
    m_picVerkefni->move(fromTwips(4230), fromTwips(60));
    m_picVerkefni->adjustSize();
    m_picVerkefni->hide();
    m_picVerkefni->installEventFilter(this);

    m_frVinnufj = new QFrame(m_toolBar);
    m_frVinnufj->setObjectName(QStringLiteral("frVinnufj"));
    m_frVinnufj->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_frVinnufj->setAutoFillBackground(true);
    place(m_frVinnufj, 4755, 75, 615, 415);
    m_frVinnufj->hide();
    m_lblVinnLiFj = new QLabel(QStringLiteral("?"), m_frVinnufj);
    m_lblVinnLiFj->setObjectName(QStringLiteral("lblVinnLiFj"));
    m_lblVinnLiFj->setAlignment(Qt::AlignCenter);
    place(m_lblVinnLiFj, 120, 100, 375, 210);
    {
        QPalette pal = m_lblVinnLiFj->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        m_lblVinnLiFj->setPalette(pal);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_picVerkefni), static_cast<QWidget *>(m_frVinnufj)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(0, 0, 255)); // &H00FF0000
        w->setPalette(pal);
    }

    m_lbleidbeiningar = new QLabel(QStringLiteral("Kennslumyndbönd, leiðbeiningar og fleira"), m_toolBar);
    m_lbleidbeiningar->setObjectName(QStringLiteral("lbleidbeiningar"));
    m_lbleidbeiningar->setToolTip(m_lbleidbeiningar->text());
    m_lbleidbeiningar->setAlignment(Qt::AlignCenter);
    m_lbleidbeiningar->setCursor(Qt::PointingHandCursor);
    m_lbleidbeiningar->setMouseTracking(true);
    {
        QFont f = m_lbleidbeiningar->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        m_lbleidbeiningar->setFont(f);
    }
    place(m_lbleidbeiningar, 5550, 150, 5970, 345);
    m_lbleidbeiningar->installEventFilter(this);

    m_labMidlari = new QLabel(QStringLiteral("Miðlari"), m_toolBar);
    m_labMidlari->setObjectName(QStringLiteral("labMidlari"));
    m_labMidlari->hide();
    m_cmbMidlari = new QComboBox(m_toolBar);
    m_cmbMidlari->setObjectName(QStringLiteral("cmbMiðlari"));
    m_cmbMidlari->setEnabled(false);
    m_cmbMidlari->hide();
    m_labSveit = new QLabel(QStringLiteral("Leitarsvæði"), m_toolBar);
    m_labSveit->setObjectName(QStringLiteral("labSveit"));
    m_labSveit->setToolTip(QStringLiteral("Sveitarfélag sem unnið er í"));
    m_cmbSveit = new QComboBox(m_toolBar);
    m_cmbSveit->setObjectName(QStringLiteral("cmbSveit"));
    m_cmbSveit->setToolTip(QStringLiteral("Sveitarfélag sem unnið er í"));
    m_cmbSveit->setEditable(false);
    m_cmbSveit->installEventFilter(this);
    place(m_cmbSveit, kCmbSveitLeft, 120, kCmbSveitWidth, 315);
    place(m_labSveit, kCmbSveitLeft - kLabSveitWidth, 150, kLabSveitWidth, 255);
    m_labSveit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeComboLabel(fromTwips(kCmbSveitLeft - kLabSveitWidth));
    place(m_cmbMidlari, kCmbSveitLeft - kLabSveitWidth - kCmbMidlariWidth - 50, 120, kCmbMidlariWidth, 315);
    place(m_labMidlari, kCmbSveitLeft - kLabSveitWidth - kCmbMidlariWidth - 50 - kLabMidlariWidth + 40, 150,
          kLabMidlariWidth, 255);
}

void Dud::buildStatusBar()
{
    m_statusBar = new QFrame(this);
    m_statusBar->setObjectName(QStringLiteral("Panel3D1"));
    m_statusBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_statusBar->setFixedHeight(fromTwips(kStatusBarHeight));
    m_statusBar->setAutoFillBackground(true);
    m_panBod = makePanel(m_statusBar, "panBod", QStringLiteral("Villuboð og athugasemdir"));
    m_panBas = makePanel(m_statusBar, "panBas", QStringLiteral("Gagnagrunnur"));
    m_panVer = makePanel(m_statusBar, "panVer", QStringLiteral("Notandanúmer skráningaraðila"));
    m_panNot = makePanel(m_statusBar, "panNot", QStringLiteral("Notandi"));
    m_panNot->installEventFilter(this);
    place(m_panBod, 75, 75, kPanBodWidth, 315);
    place(m_panBas, 6630, 75, kPanBasWidth, 315);
    place(m_panVer, 8250, 75, kPanVerWidth, 315);
    place(m_panNot, 9030, 75, kPanNotWidth, 315);
    m_picLock = new QLabel(m_statusBar);
    m_picLock->setObjectName(QStringLiteral("picLock"));
    m_picLock->setToolTip(QStringLiteral("Samskipti dulkóðuð"));
    m_picLock->setScaledContents(true);
    m_picLock->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16));
    place(m_picLock, 11430, 90, kPicLockWidth, 255);
    m_picLock->hide();
}

// --- hooks of the link services ---

void Dud::setStatusText(const QString &text)
{
    m_panBod->setText(text);
}

void Dud::setIdleTimerActive(bool active)
{
    if (!active)
        m_adgerdarleysi.stop();
    else if (!m_adgerdarleysi.isActive())
        m_adgerdarleysi.start();
}

void Dud::setWorkspaceColor(const QBrush &brush)
{
    m_mdi->setBackground(brush);
}

// --- toolbar and ribbon ---

void Dud::showSearchWindow()
{
    korvall::openDoor(korvall::worklists::doors().frmLeit, QStringLiteral("Leit"), {});
}

void Dud::closeActiveWindow()
{
    const auto children = m_mdi->subWindowList();
    if (children.isEmpty()) {
        SynaSkilabod(QStringLiteral("Allir gluggar lokaðir"), 0);
        return;
    }
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    if (!active) {
        // No child window is active: the active window is the main window itself.
        SynaSkilabod(QStringLiteral("Ekki hægt að loka aðalglugga"), 0);
        return;
    }
    active->close();
}

void Dud::unloadChildWindows()
{
    const auto children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->close();
}

void Dud::Command3D1_Click(int index)
{
    switch (index) {
    case 0:
        PrentaToflu(this, gNotandi);
        break;
    case 1:
        if (m_helpFile.isEmpty() || !QFileInfo::exists(m_helpFile))
            SynaSkilabod(QStringLiteral("Engin hjálparskrá er uppsett."), 64);
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile)))
            SynaSkilabod(QStringLiteral("Ekki tókst að opna hjálparskrána ") + m_helpFile, 64);
        break;
    case 2:
        closeActiveWindow();
        break;
    case 3:
        unloadChildWindows();
        showSearchWindow();
        break;
    default:
        break;
    }
}

void Dud::GroupPush3D1_Click(int index)
{
    switch (index) {
    case 0: {
        const int times = int(m_mdi->subWindowList().size());
        for (int i = 0; i < times; ++i) {
            if (QMdiSubWindow *active = m_mdi->activeSubWindow())
                active->close();
        }
        showSearchWindow();
        break;
    }
    case 1:
        Command3D1_Click(1);
        break;
    case 2:
        closeActiveWindow();
        break;
    case 3:
        Command3D1_Click(0);
        break;
    default:
        break;
    }
    if (index >= 0 && index < 4)
        m_groupPush3D1[index]->setChecked(false);
}

void Dud::PicVidhengi_Click()
{
    // "Skoða viðhengi" of the parcel menu, on the land-parcel list's parcel (the
    // picture shows for its selected row), whichever window raised the menu last.
    korvall::main::raiseParcelMenuFrom(nullptr);
    if (QAction *item = menuAction("mnuSkodaVidhengi"))
        item->trigger();
}

void Dud::lbleidbeiningar_Click()
{
    const QString address = FaSlod(QStringLiteral("Leidbeiningar"));
    if (!address.isEmpty())
        korvall::openWebAddress(address);
}

void Dud::panNot_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::RightButton || modifiers != (Qt::ShiftModifier | Qt::AltModifier))
        return;
    frmAdg switcher(this);
    switcher.setMode(frmAdg::Mode::Switch);
    connectLoginWindow(&switcher);
    switcher.exec();
}

void Dud::connectLoginWindow(frmAdg *window)
{
    connect(window, &frmAdg::userNumberShown, this, [this](int n) { m_panVer->setText(QString::number(n)); });
    connect(window, &frmAdg::userNameShown, this, [this](const QString &name) { m_panNot->setText(name); });
    connect(window, &frmAdg::actingUserSwitched, this, [this] {
        setWindowTitle(gZuzeraduraui != 0 ? m_tag + QStringLiteral(" - Byggingarfulltrúar") : m_tag);
    });
}

void Dud::mnuReport_Click(int index)
{
    // The entry's query number and title, from the list the menu was built from, and
    // its description from the server. The query window opens even when the
    // description could not be had (the request frame has said why).
    QString queryNumber, title, description;
    if (index >= 0 && index < m_reports.count()) {
        const QString row = m_reports.Item(index + 1).Gildi();
        queryNumber = FaSvid(row, 1);
        title = FaSvid(row, 2);
        description = korvall::main::reportDescription(queryNumber);
    }
    korvall::openDoor(korvall::reports::doors().frmFyrirspurnir, QStringLiteral("Fyrirspurnir"), {}, queryNumber,
                      title, description);
}

void Dud::showQuitWindow()
{
    // The messages window is a window of its own over the main window, and the quit
    // window in the workspace would lie beneath it: a message typed there is asked
    // about first, and kept, it keeps the quit back with its window in front.
    if (frmSkilabod *skilabod = frmSkilabod::shown(); skilabod && skilabod->holdsUnsentMessage()) {
        if (!korvall::closeAsked(skilabod)) {
            skilabod->raise();
            skilabod->activateWindow();
            return;
        }
    }
    // In the workspace the question lies beneath every window of the program's own
    // (the messages window, the map): while one is shown it is asked in a window of its
    // own over the main window, raised above them all. An open question in the other
    // place is put where it now belongs; it holds nothing to keep.
    const bool overOwnWindow = ownWindowShown();
    if (m_quitWindow && (qobject_cast<QMdiSubWindow *>(m_quitWindow->parentWidget()) == nullptr) != overOwnWindow) {
        QWidget *old = m_quitWindow->isWindow() ? static_cast<QWidget *>(m_quitWindow) : m_quitWindow->parentWidget();
        old->hide();
        delete old;
    }
    if (!m_quitWindow) {
        auto *w = new kvdHaetta(this);
        m_quitWindow = w;
        if (overOwnWindow) {
            // Owned by the main window, so it is not in the task bar and stays with it.
            w->setParent(this, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->adjustSize();
            w->setFixedSize(w->size());
        } else {
            QMdiSubWindow *sub = m_mdi->addSubWindow(w, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setObjectName(QStringLiteral("kvdHaettaFrame"));
            sub->setWindowTitle(w->windowTitle());
            sub->adjustSize();
            sub->setFixedSize(sub->size());
        }
        w->placeOverMainWindow();
    }
    if (overOwnWindow) {
        m_quitWindow->show();
        m_quitWindow->raise();
        m_quitWindow->activateWindow();
    } else {
        QWidget *frame = m_quitWindow->parentWidget();
        frame->show();
        m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frame));
    }
    m_quitWindow->Form_Activate();
}

bool Dud::ownWindowShown() const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || w == m_quitWindow || !w->isVisible())
            continue;
        switch (w->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Tool:
        case Qt::Sheet:
        case Qt::Drawer:
            return true;
        default:
            break; // menus, tool tips, the splash
        }
    }
    return false;
}

// --- mouse, keys and resize ---

bool Dud::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_lbleidbeiningar) {
        if (type == QEvent::MouseMove) {
            QPalette pal = m_lbleidbeiningar->palette();
            pal.setColor(QPalette::WindowText, kLinkHoverColor);
            m_lbleidbeiningar->setPalette(pal);
        } else if (type == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            lbleidbeiningar_Click();
            return true;
        }
    } else if (watched == m_toolBar || (m_mdi && watched == m_mdi->viewport())) {
        if (type == QEvent::MouseMove)
            m_lbleidbeiningar->setPalette(QPalette());
    } else if (watched == m_panNot) {
        if (type == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            panNot_MouseUp(me->button(), me->modifiers());
        }
    } else if (watched == m_picVerkefni) {
        if (type == QEvent::MouseButtonRelease) {
            TeljaVerkefni();
            SkrifaLog(QStringLiteral("pic clik"));
            return true;
        }
        if (type == QEvent::KeyPress) {
            TeljaVerkefni();
            SkrifaLog(QStringLiteral("pic key"));
            return true;
        }
    } else if (watched == m_picVidhengi) {
        if ((type == QEvent::ShowToParent || type == QEvent::Show) && m_picVidhengi->pixmap().isNull())
            m_picVidhengi->setPixmap(style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(32));
        if (type == QEvent::MouseButtonRelease) {
            PicVidhengi_Click();
            return true;
        }
    } else if (watched == m_cmbSveit) {
        if (type == QEvent::FocusOut) {
            cmbSveit_LostFocus();
        } else if (type == QEvent::KeyPress) {
            cmbSveit_KeyDown(static_cast<QKeyEvent *>(event)->key());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Dud::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void Dud::MDIForm_Resize()
{
    const int w = korvall::toTwips(width());
    // Toolbar: the municipality combo and its label keep to the right-hand edge.
    if (4 * kCommandWidth + kLabMidlariWidth + kCmbMidlariWidth + kLabSveitWidth + kCmbSveitWidth + 400 < w) {
        m_cmbSveit->move(fromTwips(w - kCmbSveitWidth - 250), m_cmbSveit->y());
        placeComboLabel(fromTwips(w - kCmbSveitWidth - kLabSveitWidth - 250));
        m_cmbMidlari->move(fromTwips(w - kCmbSveitWidth - kLabSveitWidth - kCmbMidlariWidth - 300),
                           m_cmbMidlari->y());
        m_labMidlari->move(
            fromTwips(w - kCmbSveitWidth - kLabSveitWidth - kCmbMidlariWidth - kLabMidlariWidth - 260),
            m_labMidlari->y());
    }
    // Status bar: the status line takes what the fixed panels leave.
    const int b = kPanBasWidth, v = kPanVerWidth, n = kPanNotWidth, l = kPicLockWidth;
    if (b + v + n + l + 2175 + 160 < w) {
        const int bod = w - b - v - n - l - 440;
        const int basLeft = bod + 80;
        const int verLeft = basLeft + b + 40;
        const int notLeft = verLeft + v + 40;
        const int lockLeft = notLeft + n + 10;
        m_panBod->resize(fromTwips(bod), m_panBod->height());
        m_panBas->move(fromTwips(basLeft), m_panBas->y());
        m_panVer->move(fromTwips(verLeft), m_panVer->y());
        m_panNot->move(fromTwips(notLeft), m_panNot->y());
        m_picLock->move(fromTwips(lockLeft), m_picLock->y());
    }
}

// The label ends where the combo begins; a font wider than the design's takes its
// room to the left rather than being cut.
void Dud::placeComboLabel(int designLeft)
{
    const int right = designLeft + fromTwips(kLabSveitWidth);
    const int width = std::max(fromTwips(kLabSveitWidth), m_labSveit->sizeHint().width());
    m_labSveit->setGeometry(right - width, m_labSveit->y(), width, m_labSveit->height());
}

void Dud::closeEvent(QCloseEvent *event)
{
    // The user's quit closes every open window by the closing rule first (each stores
    // the field in hand and asks its question); one kept open keeps the run going.
    if (!m_unloading && !korvall::closingByProgram() && !korvall::closeOpenWindows()) {
        event->ignore();
        return;
    }
    event->accept();
    MDIForm_Unload();
}

// --- municipality combo ---

void Dud::cmbSveit_LostFocus()
{
    if (m_cmbSveit->currentText().trimmed().isEmpty())
        return;
    gValinSvfn = QString::number(m_cmbSveit->currentData().toLongLong()) + QLatin1Char('*');
}

void Dud::cmbSveit_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Back to the control the user came from in the active child window, if any.
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    if (!active || !active->widget())
        return;
    QWidget *target = active->widget()->focusWidget();
    if (target)
        target->setFocus();
    else
        active->widget()->setFocus();
}
