/*
 * Runs the land-parcel list: one grid that shows the user's working data, delivered data or the
 * result of a search. The opna routines set ListaHamur, arrange the controls through apply(), fill
 * the grid and then run the selection of its active row, which may have to wait until the window
 * is in front. Choices in the three filter dialogs arrive through SiurChoice and hide or show rows
 * already loaded, without fetching them again. The two free functions at the end let other windows
 * filter or refresh the list and do nothing when it is not loaded.
 */
#include "frmvland.h"

#include "databaseowner.h"

#include "changeright.h"
#include "colors.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "hubcase.h"
#include "kodalisti.h"
#include "landdoors.h"
#include "landlisti.h"
#include "landlistpayload.h"
#include "linksetup.h"
#include "listcolumns.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "parcelcomments.h"
#include "parcelmenuraiser.h"
#include "paths.h"
#include "profile.h"
#include "reportsdoors.h"
#include "rettindi.h"
#include "siurchoice.h"
#include "siursettings.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "valinlandeign.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <optional>

using korvall::SpreadGrid;

QPointer<frmVLand> frmVLand::s_instance;

namespace {

// The title of the boxes of windows the list cannot open yet.
const QString kVlandCaption = QStringLiteral("Landeignir");

// Finds a main-window object by its object name. Null when there is no main window or no such
// object of type T, so the callers test the result.
template <typename T> T *mainChild(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

void setActionVisible(const char *name, bool on)
{
    if (auto *a = mainChild<QAction>(name))
        a->setVisible(on);
}

bool holdsRight(const QString &right, const QString &lastField = QStringLiteral("0"))
{
    return HefurRettindi(int16_t(gNotandanr), right, ATHUGA_RETTINDI, lastField) != 0;
}

// A value other than Show or Hide leaves the widget as it is, so a mode can pass over controls it
// has no say in.
void showAs(QWidget *w, LandModeShow::Change change)
{
    if (change == LandModeShow::Show)
        w->show();
    else if (change == LandModeShow::Hide)
        w->hide();
}

} // namespace

frmVLand *frmVLand::instance()
{
    if (s_instance)
        return s_instance;
    auto *w = new frmVLand;
    // Set before Form_Load(), so that a call to instance() or loaded() during the loading finds
    // this window and does not build a second one.
    s_instance = w;
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        sub->setObjectName(QStringLiteral("frmVLandFrame"));
        sub->hide();
        // Another window taking the focus disables "M&eira"; the list's own
        // activation enables it again by the mode.
        korvall::onSubWindowActivation(
            sub, w, [w] { w->Form_Activate(); }, [w] { w->m_butMeira->setEnabled(false); });
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Runs after the window has been put into its frame, because Form_Load() fits the frame to the
    // size it sets.
    w->Form_Load();
    return w;
}

frmVLand *frmVLand::loaded()
{
    return s_instance;
}

void frmVLand::unloadWindow()
{
    frmVLand *w = s_instance;
    if (!w)
        return;
    // Deleting a widget sends it no close event, so the unloading step is run by hand while the
    // main window's controts can still be reached.
    w->Form_Unload();
    // The frame owns the list, so deleting the frame takes the list with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        delete sub;
    else
        delete w;
}

frmVLand::frmVLand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVLand"));
    setWindowTitle(QStringLiteral("Landeignir"));
    korvall::setWindowTag(this, QStringLiteral("g"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    buildControls();
    // Makes this window the one LandGridHost::listWindow() returns; the destructor takes the entry
    // back.
    setListWindow(this);
    SiurChoice *choice = SiurChoice::instance();
    // With this window as the connections' context they end when it is deleted, while the shared
    // SiurChoice lives on.
    connect(choice, &SiurChoice::categoriesChosen, this, [this](const QList<korvall::CategoryBox> &boxes) {
        m_lblFlokkar->setText(korvall::categoryLabel(boxes));
        m_sprLand->setHeadText(LandCol::Category, korvall::categoryHeading(boxes));
        m_sprLand->setRedraw(true);
        SiaLandeignalista();
    });
    // Heading and label by the loader's rule, so that with every box cleared they say
    // that rows are filtered.
    connect(choice, &SiurChoice::typesChosen, this, [this](const korvall::ParcelTypes &types) {
        m_lblLodir->setText(korvall::typesLabel(types));
        m_sprLand->setHeadText(LandCol::Usage, korvall::usageHeading(types));
        m_sprLand->setRedraw(true);
        SiaLandeignalista();
    });
    connect(choice, &SiurChoice::rangeChosen, this, [this](const QString &heading) {
        m_sprLand->setHeadText(LandCol::MuniName, heading);
        m_sprLand->setRedraw(true);
        SiaLandeignalista();
        // Reads the stored range, which frmSiaSvfn has saved by the time it emits the signal.
        skrifaLabSvfn();
    });
}

frmVLand::~frmVLand()
{
    // Cleared only while it still points here, so that a window registered since then keeps its
    // place.
    if (LandGridHost::listWindow() == this)
        setListWindow(nullptr);
    // Torn down with the main window: only the period is stored, the main window's
    // controls may be gone already.
    if (!m_unloaded)
        storePeriod();
    m_unloaded = true;
}

void frmVLand::storePeriod()
{
    // With no period selected the index is -1, and 0 is stored in its place.
    const int pos = std::max(0, m_cmbTimabil->currentIndex());
    korvall::writeProfileString(korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("tvinnir.ini")),
                                QStringLiteral("KORVALL"), QStringLiteral("AFHENT_TIMABIL"), QString::number(pos));
}

// Creates the controls and their connections once, from the constructor. Positions that depend on
// the window's width are set later, in Form_Load().
void frmVLand::buildControls()
{
    auto button = [this](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->resize(korvall::fromTwips(1215), korvall::fromTwips(375));
        return b;
    };
    m_sprLand = new SpreadGrid(this);
    m_sprLand->setObjectName(QStringLiteral("sprLand"));
    m_sprLand->setToolTip(QStringLiteral("Landeignir"));
    m_command1 = button("Command1", QStringLiteral("&Matshlutar"), QStringLiteral("Matshlutar á landeign"));
    m_cmdTeikning = button("cmdTeikning", QStringLiteral("S&kjalaskráning"),
                           QStringLiteral("Skrá skjöl t.d. teikningar og ESK"));
    m_command3 = button("Command3", QStringLiteral("&Skoða"), QStringLiteral("Skoða skráningu landeignar"));
    m_butStofnhl = button("butStofnhl", QStringLiteral("Ný &landeign"), QStringLiteral("Skrá nýja landeign"));
    m_butStofnhl->hide();
    m_butMeira = button("butMeira", QStringLiteral("M&eira"), QStringLiteral("Sækja fleiri fæslur"));
    m_command4 = button("Command4", QStringLiteral("Til &baka"), QStringLiteral("Loka glugga"));
    // Esc works through the button, so it unloads the window just as a click does.
    m_command4->setShortcut(QKeySequence(Qt::Key_Escape));
    // "Skjalaskráning" takes more than the others' width: the buttons after it move
    // along rather than cut it.
    m_cmdTeikning->resize(korvall::fromTwips(1500), m_cmdTeikning->height());
    m_command1->move(korvall::fromTwips(120), 0);
    m_cmdTeikning->move(korvall::fromTwips(1440), 0);
    m_command3->move(korvall::fromTwips(3060), 0);
    m_butStofnhl->move(korvall::fromTwips(4380), 0);

    m_cmbTimabil = new QComboBox(this);
    m_cmbTimabil->setObjectName(QStringLiteral("CmbTimabil"));
    m_cmbTimabil->setToolTip(QStringLiteral("Til að velja hversu langt aftur í tímann á að sækja færslur."));
    m_cmbTimabil->setGeometry(korvall::fromTwips(120), korvall::fromTwips(60), korvall::fromTwips(2400), korvall::fromTwips(315));
    m_cmbTimabil->hide();

    auto label = [this](const char *name, const QString &text, bool link) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->hide();
        if (link) {
            l->setCursor(Qt::PointingHandCursor);
            // A link label is a plain QLabel: its hover colour and its click come from
            // eventFilter(), which needs the mouse tracking to see moves with no button pressed.
            l->setMouseTracking(true);
            l->installEventFilter(this);
        }
        return l;
    };
    m_labAfhent = label("labAfhent", QStringLiteral("Afhent gögn úr sveitarfélögum "), true);
    m_labAfhent->setGeometry(korvall::fromTwips(2640), korvall::fromTwips(90), korvall::fromTwips(2900), korvall::fromTwips(255));
    m_labSvfn = label("labSvfn", QString(), false);
    m_labSvfn->setGeometry(korvall::fromTwips(5560), korvall::fromTwips(90), korvall::fromTwips(4200), korvall::fromTwips(255));
    m_lblFlokkar = label("lblFlokkar", QStringLiteral("Valdir flokkar"), true);
    m_lblFlokkar->setGeometry(korvall::fromTwips(120), korvall::fromTwips(480), korvall::fromTwips(4500), korvall::fromTwips(255));
    m_lblLodir = label("lblLodir", QStringLiteral("Valdar landeignir"), true);
    m_lblLodir->setGeometry(korvall::fromTwips(4700), korvall::fromTwips(480), korvall::fromTwips(5000), korvall::fromTwips(255));

    m_frstodur = new QGroupBox(QStringLiteral("Stöður"), this);
    m_frstodur->setObjectName(QStringLiteral("frstodur"));
    m_frstodur->hide();
    const char *captions[4] = {"Sýslum", "Fráv.", "Landuppl.", "Kvd"};
    const char *tips[4] = {"Í biðskrá hjá sýslumönnum", "Frávísað", "Í biðskrá hjá landupplýsingadeild", ""};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(captions[i]), m_frstodur);
        box->setObjectName(QStringLiteral("chkstodur_%1").arg(i));
        box->setToolTip(QString::fromUtf8(tips[i]));
        box->setChecked(true);
        // Connected to clicked, not toggled: the filter runs for the user's clicks and not for
        // setChecked() in code.
        connect(box, &QCheckBox::clicked, this, [this, i] { chkstodur_Click(i); });
        m_chkstodur[i] = box;
    }

    m_fpmSkyrr = new QLineEdit(this);
    m_fpmSkyrr->setObjectName(QStringLiteral("fpmSkyrr"));
    m_fpmSkyrr->hide();
    // The field stays hidden, but its enabled state is used as a switch: apply() sets it by the
    // mode, and veljaRod() fetches a row's comments only while it is on.
    m_fpmSkyrr->setEnabled(false);

    connect(m_command1, &QPushButton::clicked, this, &frmVLand::Command1_Click);
    connect(m_command3, &QPushButton::clicked, this, &frmVLand::Command3_Click);
    connect(m_cmdTeikning, &QPushButton::clicked, this, &frmVLand::cmdTeikning_Click);
    connect(m_butStofnhl, &QPushButton::clicked, this, &frmVLand::butStofnhl_Click);
    connect(m_butMeira, &QPushButton::clicked, this, &frmVLand::butMeira_Click);
    connect(m_command4, &QPushButton::clicked, this, [] { frmVLand::unloadWindow(); });
    // Also fires while fillPeriods() clears and fills the box; CmbTimabil_Click() turns those
    // calls away by m_loading.
    connect(m_cmbTimabil, &QComboBox::currentIndexChanged, this, [this] { CmbTimabil_Click(); });
    connect(m_sprLand, &SpreadGrid::leaveRow, this, [this](int row, int newRow, bool *) { veljaRod(row, newRow); });
    connect(m_sprLand, &SpreadGrid::dblClick, this, [this](int, int) { Command1_Click(); });
    connect(m_sprLand, &SpreadGrid::rightClick, this, &frmVLand::sprLand_RightClick);
    m_sprLand->setMouseTracking(true);
    // Mouse moves over the grid go to its viewport, not to the grid itself. They are watched so
    // that a link label loses its hover colour once the pointer is over the grid.
    m_sprLand->viewport()->installEventFilter(this);
    setMouseTracking(true);
}

// Fits the window to the user's menu rights and fills the period box. The order matters: the grid
// gets its geometry before placeStatusFrame() measures from it, and m_loading covers the whole of
// the filling.
void frmVLand::Form_Load()
{
    m_loading = true;
    SkrifaLog(QStringLiteral("opna frmVLand"));
    // An earlier category dialog is dropped, so that the next use reads the server's categories
    // and the stored ticks again.
    frmSia::unloadDialog();
    // "mnuSiur" may be an action or a menu. For a menu its menuAction() carries the enabled state
    // that is asked for below.
    QAction *siur = mainChild<QAction>("mnuSiur");
    if (!siur)
        if (auto *menu = mainChild<QMenu>("mnuSiur"))
            siur = menu->menuAction();
    m_wide = siur && siur->isEnabled();
    if (m_wide)
        frmSia::instance();
    // The wide form is for users whose filter menu is enabled. In twips its grid is 14875 less
    // 200, that is 14675, against 11500 in the narrow one, and it also shows the ratio column.
    const int width = korvall::fromTwips(m_wide ? 14875 : 11900);
    m_designSize = QSize(width, korvall::fromTwips(6600));
    resize(m_designSize);
    m_sprLand->setGeometry(korvall::fromTwips(120), korvall::fromTwips(465), m_wide ? width - korvall::fromTwips(200) : korvall::fromTwips(11500), korvall::fromTwips(5415));
    m_butMeira->move(korvall::fromTwips(m_wide ? 12000 : 9080), 0);
    m_command4->move(korvall::fromTwips(m_wide ? 13360 : 10440), 0);
    // The range runs on to the window's edge: its text is the user's choice of
    // municipalities, names and all.
    m_labSvfn->resize(width - korvall::fromTwips(120) - m_labSvfn->x(), m_labSvfn->height());
    placeStatusFrame();

    fillPeriods();
    MidjaGlugga(this);

    korvall::setUpLandGrid(m_sprLand);
    m_sprLand->setOperationMode(SpreadGrid::ReadOnly);
    m_sprLand->setShadowColor(gSkuggalitur);
    m_sprLand->setColHidden(LandCol::Ratio, !m_wide);
    setActionVisible("mnuAth", true);
    m_sprLand->setColHidden(LandCol::Comments, false);
    m_loading = false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->adjustSize();
    // Called with no event just to place the buttons and the grid's foot; resizeEvent() tests for
    // null before it passes the event on.
    resizeEvent(nullptr);
}

// Fills the period box and selects the stored position. If the table can't be read, is empty or
// comes with an error, the user is told and the box stays empty, and its currentData() then reads
// as 0.
void frmVLand::fillPeriods()
{
    m_cmbTimabil->clear();
    const korvall::CodeList list = korvall::readCodeList(Kodatafla::TIMABIL, 2, false);
    if (list.requestFailed || list.items.isEmpty() || !list.error.isEmpty()) {
        SynaSkilabod(QStringLiteral("Gat ekki stillt tímabil"), 16);
        m_cmbTimabil->clear();
        return;
    }
    // The text after the first colon is shown and the code goes along as data: "2: a:b" is listed
    // as "a:b".
    for (const CodeListItem &item : list.items)
        m_cmbTimabil->addItem(item.text.section(u':', 1).trimmed(), item.data);
    const QString stored = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"),
                                   QStringLiteral("AFHENT_TIMABIL"));
    bool ok = false;
    // Positions count from 0, so the default 3 is the fourth period. It is used for a missing
    // value and for one that is no number. A stored 5 in a table of four becomes 3, and in a table
    // of two it becomes 1.
    int pos = korvall::iniValueKnown(stored) ? stored.toInt(&ok) : 3;
    if (korvall::iniValueKnown(stored) && !ok)
        pos = 3;
    // The server's table may have become shorter than the stored position.
    if (pos < 0 || pos >= m_cmbTimabil->count())
        pos = std::min(3, m_cmbTimabil->count() - 1);
    m_cmbTimabil->setCurrentIndex(pos);
}

// Runs when the list comes to the front: the button and the window's place are restored, and the
// active row's selection is run again.
void frmVLand::Form_Activate()
{
    m_sprLand->setRedraw(true);
    // Lost with the focus: "M&eira" of a search and "Afh.gögn" of the delivered data
    // come back; the working data has no further pages.
    if (ListaHamur == kAfhentGogn || ListaHamur == kLeit)
        m_butMeira->setEnabled(true);
    StillaGlugga(this);
    LokaVgGluggum(this);
    // This activation does the waiting selection itself, so the mark goes first; otherwise the
    // timer or synaGlugga() would repeat the row's requests.
    m_valBidur = false;
    // No row has the number -2, so veljaRod() does not take the active row for an unchanged one
    // and skip it.
    veljaRod(-2, m_sprLand->activeRow());
}

// Reached both from a close event and from unloadWindow(). The first call sets m_unloaded, so the
// second and the destructor do not store the period again.
void frmVLand::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    storePeriod();
    if (auto *pic = mainChild<QWidget>("PicVidhengi"))
        pic->hide();
}

void frmVLand::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// Does for a top-level window what the two callbacks given to onSubWindowActivation() in
// instance() do for one in the workspace.
void frmVLand::changeEvent(QEvent *event)
{
    // Without a workspace the window is a top-level one: its own activation counts.
    if (event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (isActiveWindow())
            Form_Activate();
        else
            m_butMeira->setEnabled(false);
    }
    QWidget::changeEvent(event);
}

void frmVLand::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    // A minimized window's height would squash the grid, so the layout is left as it was.
    if (isMinimized())
        return;
    const int inner = height();
    // The buttons hang from the window's foot. In twips, a height of 6600 and buttons of 375 put
    // them at 6600 - 575 = 6025. A grid that starts at 465 gets 6600 - (465 + 375 + 400) = 5360
    // and ends at 5825, which leaves 200 between them.
    const int top = inner - (m_command4->height() + korvall::fromTwips(200));
    for (QPushButton *b : {m_command4, m_butMeira, m_command1, m_cmdTeikning, m_command3, m_butStofnhl})
        b->move(b->x(), top);
    m_sprLand->resize(m_sprLand->width(), std::max(0, inner - (m_sprLand->y() + m_command4->height() + korvall::fromTwips(400))));
}

void frmVLand::placeStatusFrame()
{
    // The boxes in one row, each as wide as its caption; the frame over the grid's right
    // end on the filter labels' line, under the municipality range, which keeps the
    // window's width for its text.
    const QMargins margins = m_frstodur->contentsMargins();
    const int gap = korvall::fromTwips(90);
    int x = margins.left() + gap;
    int rowHeight = 0;
    // Widths come from sizeHint(), so the row follows the font and the captions; x gathers the
    // widths and gaps and so gives the frame's width after the loop.
    for (QCheckBox *box : m_chkstodur) {
        const QSize size = box->sizeHint();
        box->setGeometry(x, margins.top(), size.width(), size.height());
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const int width = x + margins.right();
    const int height = margins.top() + rowHeight + margins.bottom();
    // QRect::right() is the last column inside the rectangle, hence the + 1. A grid from 10 with
    // width 100 has right() 109, and a frame 40 wide then starts at 70 and ends flush with it.
    m_frstodur->setGeometry(m_sprLand->geometry().right() + 1 - width, m_labSvfn->geometry().bottom() + 1, width, height);
}

void frmVLand::setjaToflu(bool withFilters)
{
    // The delivered data's grid stands below its filter labels and the status frame,
    // lower than its design where the frame's font needs it; its foot stays.
    const int top = withFilters ? std::max(korvall::fromTwips(855), m_frstodur->geometry().bottom() + 2)
                                : korvall::fromTwips(465);
    // Worked out from the design figures, 5770 twips with filters and 5880 without, and not from
    // top: a frame that pushes the grid down makes it shorter, not lower at the foot.
    const int bottom = korvall::fromTwips(withFilters ? 855 + 4915 : 465 + 5415);
    m_sprLand->move(m_sprLand->x(), top);
    m_sprLand->resize(m_sprLand->width(), bottom - top);
}

// Watches the three link labels and the grid's viewport. Events are passed on to the base class
// and not swallowed, so the grid still gets its mouse moves.
bool frmVLand::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == m_labAfhent || label == m_lblFlokkar || label == m_lblLodir)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            linkLabelHover(label);
        else if (event->type() == QEvent::MouseButtonRelease
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            linkLabelClicked(label);
    } else if (watched == m_sprLand->viewport() && event->type() == QEvent::MouseMove) {
        // Null matches none of the labels, so all three go back to the normal text colour.
        linkLabelHover(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

// Recolours the three labels together, so the one the pointer came from needs no leave event to
// lose its blue.
void frmVLand::linkLabelHover(QLabel *label)
{
    for (QLabel *l : {m_labAfhent, m_lblFlokkar, m_lblLodir}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == label ? QColor(Qt::blue) : palette().color(QPalette::ButtonText));
        l->setPalette(p);
    }
}

// Opens the label's filter dialog and waits for it. The result is not read here: an accepted
// choice has already come in through SiurChoice.
void frmVLand::linkLabelClicked(QLabel *label)
{
    if (label == m_labAfhent)
        frmSiaSvfn::instance()->synaModal();
    else if (label == m_lblFlokkar)
        frmSia::instance()->synaModal();
    else if (label == m_lblLodir)
        frmSiaLod::instance()->synaModal();
}

// ---------------------------------------------------------------- openers

void frmVLand::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        korvall::showSubWindow(sub);
    } else {
        show();
        activateWindow();
    }
    // Shown without an activation of its own (it was in front already).
    veljaBidandiRod();
}

// Says whether a selection may run now. In the workspace the frame has to be both visible and the
// current one; a top-level window has to be the active one.
bool frmVLand::erFremst() const
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub->isVisible() && sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    return isActiveWindow();
}

void frmVLand::valinEftirFyllingu()
{
    // Marks the selection as due. Whichever comes first, an activation, synaGlugga() or the timer
    // below, clears the mark and runs it, so one filling costs one round of requests for the row.
    m_valBidur = true;
    if (erFremst()) {
        veljaBidandiRod();
        return;
    }
    // A window closing in front of the list (the hub's "Til &baka") hands it the front
    // once the closing is done; the step then runs unless an activation ran it.
    QTimer::singleShot(0, this, [this] {
        if (erFremst())
            veljaBidandiRod();
    });
}

void frmVLand::veljaBidandiRod()
{
    if (!m_valBidur)
        return;
    // Cleared before the call, so that an activation caused by the row's requests does not start
    // the same step again.
    m_valBidur = false;
    veljaRod(-2, m_sprLand->activeRow());
}

// Carries out a mode's table of changes. Parts the mode leaves unset, such as an empty button text
// or no value for comments, keep their present state.
void frmVLand::apply(const LandModeShow &show)
{
    showAs(m_cmbTimabil, show.period);
    showAs(m_labAfhent, show.deliveredLabel);
    // The text is written before the label appears, so that an outdated range does not show.
    if (show.range == LandModeShow::Show)
        skrifaLabSvfn();
    showAs(m_labSvfn, show.range);
    showAs(m_lblFlokkar, show.filterLabels);
    showAs(m_lblLodir, show.filterLabels);
    showAs(m_frstodur, show.statusFrame);
    if (!show.meiraText.isEmpty()) {
        m_butMeira->setText(show.meiraText);
        m_butMeira->setToolTip(show.meiraTip);
    }
    if (show.comments)
        m_fpmSkyrr->setEnabled(*show.comments);
    // This turns the button on but not off; it is disabled when the window loses the front.
    if (show.enableMeira)
        m_butMeira->setEnabled(true);
}

void frmVLand::stillaVinnugogn()
{
    apply(LandModeShow::forMode(kVinnugogn));
}

void frmVLand::stillaAfhentGogn()
{
    apply(LandModeShow::forMode(kAfhentGogn));
}

void frmVLand::stillaLeit()
{
    apply(LandModeShow::forMode(kLeit));
}

void frmVLand::opnaVinnugogn()
{
    // The mode is set before the filling, because Form_Activate() and the parcel menu go by it.
    ListaHamur = kVinnugogn;
    stillaVinnugogn();
    SaekjaLandeignalista(m_sprLand, QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
    valinEftirFyllingu();
    synaGlugga();
}

void frmVLand::opnaAfhentGogn()
{
    ListaHamur = kAfhentGogn;
    stillaAfhentGogn();
    // The period box's data is the code that is sent. With no periods loaded it is an invalid
    // QVariant, which converts to 0.
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                         int16_t(m_cmbTimabil->currentData().toInt()));
    // The first delivered-data list stores the default range: the label shows it.
    skrifaLabSvfn();
    valinEftirFyllingu();
    synaGlugga();
}

void frmVLand::opnaLeit(const QString &texti, int16_t beidni)
{
    ListaHamur = kLeit;
    stillaLeit();
    // A new search sets the counter back before it fills the grid; butMeira_Click() fetches a
    // further page without touching it.
    SidaTeljari = 0;
    FyllaLandeignalista(m_sprLand, texti, mainChild<QComboBox>("cmbSveit"), beidni);
    valinEftirFyllingu();
    synaGlugga();
    // Repeated after the showing: a window that was in front already gets no activation to enable
    // the button.
    m_butMeira->setEnabled(true);
}

void frmVLand::skrifaLabSvfn()
{
    m_labSvfn->setText(SiurSettings::rangeLabel(SiurSettings::fromMuni(), SiurSettings::toMuni()));
}

// ---------------------------------------------------------------- what the loaders ask

void frmVLand::beginWorkList(bool delivered)
{
    // Hidden first for both kinds of list and shown again at the end for delivered data. filter()
    // reads this visibility to decide whether the status boxes count.
    m_frstodur->hide();
    setjaToflu(delivered);
    if (!delivered)
        return;
    // The filter dialogs hold the choice the list is filtered by.
    frmSia::instance();
    frmSiaLod::instance();
    m_lblFlokkar->show();
    m_lblLodir->show();
    m_frstodur->show();
}

// Collects the present choice from the three dialogs. Though const, it loads a dialog that is not
// loaded yet, which can send that dialog's request to the server.
korvall::LandFilter frmVLand::filter(bool withRange) const
{
    korvall::LandFilter f;
    f.categories = frmSia::instance()->boxes();
    f.types = frmSiaLod::instance()->types();
    if (withRange)
        f.range = frmSiaSvfn::instance()->range();
    // isVisibleTo() tells whether the box would show if this window did, so the answer is right
    // while the list is still hidden. With the frame hidden the status part stays unset, which
    // differs from four cleared boxes.
    if (m_chkstodur[0]->isVisibleTo(this)) {
        QList<bool> boxes;
        for (QCheckBox *box : m_chkstodur)
            boxes << box->isChecked();
        f.status = boxes;
    }
    return f;
}

// Leaves out the municipality range, which the server applies to delivered data itself;
// SiaLandeignalista() asks for the filter with it.
std::optional<korvall::LandFilter> frmVLand::deliveredFilter() const
{
    return filter(false);
}

void frmVLand::showFilterMarks(const LandFilterMarks &marks)
{
    m_sprLand->setHeadText(LandCol::Category, marks.categoryHead);
    m_lblFlokkar->setText(marks.categoryLabel);
    m_sprLand->setHeadText(LandCol::Usage, marks.usageHead);
    m_lblLodir->setText(marks.typesLabel);
}

void frmVLand::enableNewParcel(bool on)
{
    m_butStofnhl->setEnabled(on);
}

void frmVLand::offerNewParcel()
{
    m_butStofnhl->setVisible(true);
}

void frmVLand::showDocuments(bool shown)
{
    m_cmdTeikning->setVisible(shown);
}

// ---------------------------------------------------------------- selection and buttons

void frmVLand::veljaRod(int oldRow, int newRow)
{
    // Row 0 is the heading and no row is chosen below it. An unchanged row is skipped to save its
    // requests; callers that want it read again pass -2 as the old row.
    if (newRow < 1 || newRow == oldRow)
        return;
    const QString landnr = m_sprLand->value(LandCol::Landnr, newRow).trimmed();
    // Also run for a row with no parcel number, so that the right found for the row before does
    // not stay in force.
    setjaMaBreyta(ParcelChangeRight::forSelection(landnr), MaBreytaShown::Controls);
    if (!landnr.isEmpty()) {
        const bool attachments = AthugaVidhengi(LandListPayload::attachments(landnr));
        if (auto *pic = mainChild<QWidget>("PicVidhengi"))
            pic->setVisible(attachments);
        // For a user without this right the button depends on the parcel having documents. An
        // answer that could not be read counts as none and hides it.
        if (!Notandarettindi.TEIKN)
            m_cmdTeikning->setVisible(EruTeiknEsk(landnr).value_or(false));
    }
    if (m_fpmSkyrr->isEnabled()) {
        // Emptied first, so that the last row's comments do not stay on a row that has none to
        // show.
        m_sprLand->setToolTip(QString());
        if (!landnr.isEmpty()) {
            if (const std::optional<QString> text = SaekjaAthugasemdir(landnr)) {
                m_fpmSkyrr->setText(*text);
                m_sprLand->setToolTip(*text);
            } else {
                SkrifaStodulinu(QString());
            }
        }
    }
}

// Gathers a row into one value. The order in the braces has to follow ValinLandeign's own, as
// nothing here names the fields.
ValinLandeign frmVLand::rowOf(int row) const
{
    using namespace LandCol;
    return {m_sprLand->value(MuniKey, row), m_sprLand->value(Lot, row), m_sprLand->value(Name, row),
            m_sprLand->value(Landnr, row), m_sprLand->value(ShownLandnr, row)};
}

void frmVLand::Command1_Click()
{
    SetjaStundaglas(this);
    const int row = m_sprLand->activeRow();
    // A row with a blank municipality key holds no parcel. The hourglass is taken off on this way
    // out too, and the user gets no message.
    if (row < 1 || m_sprLand->value(LandCol::MuniKey, row).trimmed().isEmpty()) {
        FelaStundaglas(this);
        return;
    }
    // Written before the rest, because the calls below take gLandnr and gBirtLandnr and not the
    // row.
    rowOf(row).skrifaAllt();
    // The colour of the cell is the one trace of this state in the grid, so it is read back and
    // handed to the rule below.
    const bool yellow = m_sprLand->backColor(LandCol::ShownLandnr, row) == korvall::standardColor(14);
    // A state that could not be read offers no take (it may withdraw it): the list says
    // so, with the server's code, as the hub opens without the offer.
    bool unread = false;
    const bool notOffered = ParcelChangeRight::takingNotOffered(gLandnr, yellow, &unread);
    if (unread)
        SkrifaStodulinu(ParcelChangeRight::stateUnreadText(gBirtLandnr));
    FelaStundaglas(this);
    korvall::openDoor(korvall::worklists::doors().BirtaMatshluta, QStringLiteral("Matshlutar"), kVlandCaption, gLandnr, 0,
                      notOffered);
}

// Like Command1_Click() it needs a row with a municipality key, but here the user is told when
// there is none.
void frmVLand::Command3_Click()
{
    const int row = m_sprLand->activeRow();
    if (row < 1 || m_sprLand->value(LandCol::MuniKey, row).trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin röð valin"), 0);
        return;
    }
    SetjaStundaglas(this);
    rowOf(row).skrifa();
    FelaStundaglas(this);
    korvall::openDoor(korvall::land::doors().SkodaLandeign, QStringLiteral("Landeign"), kVlandCaption, gLandnr, -1);
}

void frmVLand::cmdTeikning_Click()
{
    const int row = m_sprLand->activeRow();
    // Tests the shown parcel number, not the municipality key the other buttons use, since that
    // number is the first value the document window is given.
    if (row < 1 || row > m_sprLand->maxRows() || m_sprLand->value(LandCol::ShownLandnr, row).trimmed().isEmpty())
        return;
    korvall::openDoor(korvall::reports::doors().frmByggSkjol, QStringLiteral("Skjalaskráning"), kVlandCaption,
                      m_sprLand->value(LandCol::ShownLandnr, row), m_sprLand->value(LandCol::Landnr, row),
                      !Notandarettindi.TEIKN);
}

void frmVLand::butStofnhl_Click()
{
    gStofnHamur = -1;
    if (SynaSkilabod(QStringLiteral("Ath að aðeins ætti að nota þessa aðgerð til að stofna óútvísaðar landeignir "
                                    "sem hafa ekkert upprunaland. Ertu viss um að þú viljir halda áfram?"),
                     4, QStringLiteral("Stofnun landeigna"))
        == 7)
        return;
    // The new parcel's road opens a case of its own, under none: answered No, it takes
    // nothing, and a hub left open keeps working under its own.
    korvall::worklists::HubCase::write(0, QStringLiteral("0"));
    korvall::openDoor(korvall::land::doors().frmStofn2, QStringLiteral("Ný landeign"), kVlandCaption);
    gMaBreytaGognum = 1;
}

void frmVLand::butMeira_Click()
{
    // One button with two jobs, told apart by the caption apply() gave it: under "Afh.gögn" it
    // loads the user's own deliveries, otherwise the next page of a search. A change of that
    // caption has to be made here as well.
    if (m_butMeira->text() != QStringLiteral("Afh.gögn")) {
        // An empty first row means there is no search result to go on from, so nothing is
        // requested.
        if (!m_sprLand->value(LandCol::MuniKey, 1).trimmed().isEmpty()) {
            // The next page leaves the cursor where the user had it.
            const int row = m_sprLand->activeRow();
            FyllaLandeignalista(m_sprLand, kMeiraTexti, mainChild<QComboBox>("cmbSveit"), LEITA_STADGREINI);
            // An unmoved cursor is still on a row whose selection has run; a moved one needs the
            // step.
            if (m_sprLand->activeRow() != row)
                valinEftirFyllingu();
        }
        return;
    }
    // Changes the controls before the filling; the caption it sets decides what the next click
    // does.
    apply(LandModeShow::forOwnDeliveries());
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_AFHENT_GOGN, 0);
    valinEftirFyllingu();
}

void frmVLand::CmbTimabil_Click()
{
    // Turns away calls that are no choice by the user: while the periods are filled, while another
    // mode hides the box, and while nothing is selected.
    if (m_loading || m_cmbTimabil->isHidden() || m_cmbTimabil->currentIndex() < 0)
        return;
    SetjaStundaglas(this);
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                         int16_t(m_cmbTimabil->currentData().toInt()));
    FelaStundaglas(this);
    valinEftirFyllingu();
    // Takes the focus off the period box, where an arrow key would choose another period and fetch
    // a whole list again.
    m_sprLand->setFocus();
}

void frmVLand::chkstodur_Click(int)
{
    // The index of the clicked box is not needed: the filter reads the four boxes afresh.
    SiaLandeignalista();
}

// ---------------------------------------------------------------- right button

void frmVLand::sprLand_RightClick(int col, int row, const QPoint &globalPos)
{
    // A right click on the heading offers to sort by that column; on a parcel row it opens the
    // menu.
    if (row == 0) {
        if (col < 1)
            return;
        if (SynaSkilabod(QStringLiteral("Viltu raða eftir dálk ") + m_sprLand->headText(col) + QLatin1Char('?'), 4)
            != 6)
            return;
        // Clicks on the same heading take turns. The first on column 3 sorts ascending and
        // remembers 3, the second sorts descending and remembers 0, and the third is ascending
        // again.
        const bool ascending = m_radadDalkur != col;
        m_sprLand->sort({korvall::SortKey{col, ascending}});
        m_radadDalkur = ascending ? col : 0;
        return;
    }
    if (row < 1 || col < 1)
        return;
    // The clicked row becomes the active one, its selection run: the menu's items act
    // on the row the user pointed at.
    if (row != m_sprLand->activeRow()) {
        // Runs while activeRow() is still the old row, so the two numbers differ and veljaRod()
        // goes through.
        veljaRod(m_sprLand->activeRow(), row);
        m_sprLand->setActiveCell(col, row);
    }
    showParcelMenu(row, globalPos);
}

void frmVLand::showParcelMenu(int row, const QPoint &globalPos)
{
    // The items are shown first and then taken away by right and state, because the menu is shared
    // and keeps what its last opening left.
    for (const char *name : {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig", "mnuMstig", "mnuLoftmynd",
                             "mnuVidhengi", "mnuFravisa", "mnuSkraTeiknESK", "mnuSaekjaTeikn", "mnutekklisti"})
        setActionVisible(name, true);
    if (ListaHamur == kLeit && holdsRight(QStringLiteral("SETJAIBIDSKRA")))
        setActionVisible("mnuBaetaIBidskra", true);
    // "Skrá Esk prósentur" reads the hub's row: the hub's right click shows it, the
    // list's menu never offers it.
    setActionVisible("mnuskraesk", false);
    const QString landnr = m_sprLand->value(LandCol::Landnr, row).trimmed();
    if (landnr.isEmpty())
        return;
    // Set before the menu opens; popup() returns at once, so what an item's action needs has to be
    // in place by then.
    gValmyndListi = 1;
    setActionVisible("mnuVidhengi", holdsRight(QStringLiteral("SKJOL")));
    if (auto *a = mainChild<QAction>("mnuSkraTeiknESK"))
        a->setEnabled(true);
    setActionVisible("mnuSaekjaTeikn", Notandarettindi.STADFESTA_MANNVIRKI != 0);
    const bool iconShown = !m_sprLand->isColHidden(LandCol::Status);
    const QString status = m_sprLand->value(LandCol::Status, row);
    // Rejecting needs the right to confirm and one of three cases: working data; a visible status
    // column with "kvd" outside working data; or a search with that column hidden and a status
    // other than 9, 8 or 0. In such a search "3" offers the item and "8" does not.
    const bool reject = Notandarettindi.STADFESTA_MANNVIRKI != 0
        && ((iconShown && ListaHamur != kVinnugogn && status == QLatin1String("kvd")) || ListaHamur == kVinnugogn
            || (!iconShown && ListaHamur == kLeit && status != QLatin1String("9") && status != QLatin1String("8")
                && status != QLatin1String("0")));
    setActionVisible("mnuFravisa", reject);
    // Without this right the item is for looking: its caption changes, and it is enabled only when
    // the parcel has documents. An unreadable answer disables it.
    if (!Notandarettindi.TEIKN) {
        if (auto *a = mainChild<QAction>("mnuSkraTeiknESK")) {
            a->setText(QStringLiteral("Ath. skráð skjöl"));
            a->setEnabled(EruTeiknEsk(landnr).value_or(false));
        }
    }
    if (auto *menu = mainChild<QMenu>("mnuAfhendingar")) {
        // Has to come before popup(), so that the menu knows this grid as its source when an item
        // is chosen.
        korvall::main::raiseParcelMenuFrom(m_sprLand);
        menu->popup(globalPos);
    }
}

// ---------------------------------------------------------------- the list's routines

void SiaLandeignalista()
{
    frmVLand *w = frmVLand::loaded();
    if (!w)
        return;
    SpreadGrid *grid = w->sprLand();
    // Taken once, before the loop, so that the rows are tested against one and the same choice.
    const korvall::LandFilter filter = w->filter(true);
    // Drawing is held back until the last row is done, since a repaint per hidden row would make a
    // long list flicker.
    grid->setRedraw(false);
    // Covers loaded rows from 1, as row 0 is the heading. Rows are hidden, not removed, so a wider
    // choice brings them back without a request.
    for (int r = 1; r <= grid->maxRows(); ++r)
        grid->setRowHidden(r, korvall::hidesRow(*grid, r, filter));
    grid->setRedraw(true);
}

void UppfaeraLandeignalista(const QString &landnr)
{
    frmVLand *w = frmVLand::loaded();
    if (!w)
        return;
    // The list's own reads, on its own database, whichever window's work asks for them
    // (the hub's rejection or its close, the parcel menu's).
    const korvall::WindowStep step(w);
    const QString key = landnr.trimmed();
    if (w->ListaHamur == kLeit) {
        SkrifaLog(QStringLiteral("dirurozi"));
        // A search result has its one row refreshed, which keeps the pages already fetched; the
        // other modes load their whole list again below.
        refreshLandSearchRow(w->sprLand(), key);
        w->valinEftirFyllingu();
        return;
    }
    // The period box shows in the delivered-data mode, so its being hidden is taken to mean
    // working data. isHidden() goes by the box's own state and holds even while the window is not
    // shown.
    if (w->CmbTimabil()->isHidden()) {
        SkrifaLog(QStringLiteral("vinnugögn"));
        SaekjaLandeignalista(w->sprLand(), QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
        w->labAfhent()->hide();
        w->labSvfn()->hide();
    } else {
        SkrifaLog(QStringLiteral("afhent"));
        SetjaStundaglas(w);
        SaekjaLandeignalista(w->sprLand(), QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                             int16_t(w->CmbTimabil()->currentData().toInt()));
        FelaStundaglas(w);
    }
    SpreadGrid *grid = w->sprLand();
    // The refilled grid may have put the parcel in another row, so it is looked up by number. 0
    // means it is no longer in the list, and the cursor then stays where the filling left it.
    if (const int row = findLandRow(grid, key, grid->maxRows()))
        grid->setActiveCell(LandCol::MuniName, row);
    // Run after the cursor has been placed, so that the rights and attachments belong to the row
    // the user ends on.
    w->valinEftirFyllingu();
}
