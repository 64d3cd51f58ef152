#include "frmvland.h"

#include "debuglog.h"
#include "colors.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "frmsia.h"
#include "frmsiasvfn.h"
#include "frmsialod.h"
#include "kodalisti.h"
#include "landlisti.h"
#include "linksetup.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "parcelwindows.h"
#include "paths.h"
#include "profile.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "textutils.h"
#include "usersettings.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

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
#include <optional>

using korvall::SpreadGrid;

QPointer<frmVLand> frmVLand::s_instance;

namespace {

const QString kSection = QStringLiteral("Síur");

int px(double twips)
{
    return int(twips / korvall::kTwipsPerPixel + 0.5);
}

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

// The parcel's state record (311): whether it withdraws the right to change the
// parcel and the offer to take it (state "W" in category SAL or EYL). None when the
// request failed: the state is then unknown.
std::optional<bool> stateWithdraws(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, landnr + QLatin1Char(';'), gListaflagg) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 256) != 0)
        return false;
    const QString category = FaSvid(line, 2);
    return FaSvid(line, 1) == QLatin1String("W")
        && (category == QLatin1String("SAL") || category == QLatin1String("EYL"));
}

} // namespace

frmVLand *frmVLand::instance()
{
    if (s_instance)
        return s_instance;
    auto *w = new frmVLand;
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
    w->Form_Unload();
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
}

frmVLand::~frmVLand()
{
    // Torn down with the main window: only the period is stored, the main window's
    // controls may be gone already.
    if (!m_unloaded)
        storePeriod();
    m_unloaded = true;
}

void frmVLand::storePeriod()
{
    const int pos = std::max(0, m_cmbTimabil->currentIndex());
    korvall::writeProfileString(korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("tvinnir.ini")),
                                QStringLiteral("KORVALL"), QStringLiteral("AFHENT_TIMABIL"), QString::number(pos));
}

void frmVLand::buildControls()
{
    auto button = [this](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->resize(px(1215), px(375));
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
    m_command4->setShortcut(QKeySequence(Qt::Key_Escape));
    m_command1->move(px(120), 0);
    m_cmdTeikning->move(px(1440), 0);
    m_command3->move(px(2760), 0);
    m_butStofnhl->move(px(4080), 0);

    m_cmbTimabil = new QComboBox(this);
    m_cmbTimabil->setObjectName(QStringLiteral("CmbTimabil"));
    m_cmbTimabil->setToolTip(QStringLiteral("Til að velja hversu langt aftur í tímann á að sækja færslur."));
    m_cmbTimabil->setGeometry(px(120), px(60), px(2400), px(315));
    m_cmbTimabil->hide();

    auto label = [this](const char *name, const QString &text, bool link) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->hide();
        if (link) {
            l->setCursor(Qt::PointingHandCursor);
            l->setMouseTracking(true);
            l->installEventFilter(this);
        }
        return l;
    };
    m_labAfhent = label("labAfhent", QStringLiteral("Afhent gögn úr sveitarfélögum "), true);
    m_labAfhent->setGeometry(px(2640), px(90), px(2900), px(255));
    m_labSvfn = label("labSvfn", QString(), false);
    m_labSvfn->setGeometry(px(5560), px(90), px(4200), px(255));
    m_lblFlokkar = label("lblFlokkar", QStringLiteral("Valdir flokkar"), true);
    m_lblFlokkar->setGeometry(px(120), px(480), px(4500), px(255));
    m_lblLodir = label("lblLodir", QStringLiteral("Valdar landeignir"), true);
    m_lblLodir->setGeometry(px(4700), px(480), px(5000), px(255));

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
        box->setGeometry(px(90 + i * 1150), px(200), px(1100), px(255));
        connect(box, &QCheckBox::clicked, this, [this, i] { chkstodur_Click(i); });
        m_chkstodur[i] = box;
    }

    m_fpmSkyrr = new QLineEdit(this);
    m_fpmSkyrr->setObjectName(QStringLiteral("fpmSkyrr"));
    m_fpmSkyrr->hide();
    m_fpmSkyrr->setEnabled(false);

    connect(m_command1, &QPushButton::clicked, this, &frmVLand::Command1_Click);
    connect(m_command3, &QPushButton::clicked, this, &frmVLand::Command3_Click);
    connect(m_cmdTeikning, &QPushButton::clicked, this, &frmVLand::cmdTeikning_Click);
    connect(m_butStofnhl, &QPushButton::clicked, this, &frmVLand::butStofnhl_Click);
    connect(m_butMeira, &QPushButton::clicked, this, &frmVLand::butMeira_Click);
    connect(m_command4, &QPushButton::clicked, this, [] { frmVLand::unloadWindow(); });
    connect(m_cmbTimabil, &QComboBox::currentIndexChanged, this, [this] { CmbTimabil_Click(); });
    connect(m_sprLand, &SpreadGrid::leaveRow, this, [this](int row, int newRow, bool *) { veljaRod(row, newRow); });
    connect(m_sprLand, &SpreadGrid::dblClick, this, [this](int, int) { Command1_Click(); });
    connect(m_sprLand, &SpreadGrid::rightClick, this, &frmVLand::sprLand_RightClick);
    m_sprLand->setMouseTracking(true);
    m_sprLand->viewport()->installEventFilter(this);
    setMouseTracking(true);
}

void frmVLand::Form_Load()
{
    m_loading = true;
    SkrifaLog(QStringLiteral("opna frmVLand"));
    frmSia::unloadDialog();
    QAction *siur = mainChild<QAction>("mnuSiur");
    if (!siur)
        if (auto *menu = mainChild<QMenu>("mnuSiur"))
            siur = menu->menuAction();
    m_wide = siur && siur->isEnabled();
    if (m_wide)
        frmSia::instance();
    const int width = px(m_wide ? 14875 : 11900);
    m_designSize = QSize(width, px(6600));
    resize(m_designSize);
    m_sprLand->setGeometry(px(120), px(465), m_wide ? width - px(200) : px(11500), px(5415));
    m_butMeira->move(px(m_wide ? 12000 : 9080), 0);
    m_command4->move(px(m_wide ? 13360 : 10440), 0);
    m_frstodur->setGeometry(width - px(5000), px(0), px(4800), px(500));

    fillPeriods();
    MidjaGlugga(this);

    korvall::setUpLandGrid(m_sprLand);
    m_sprLand->setOperationMode(SpreadGrid::ReadOnly);
    m_sprLand->setShadowColor(gSkuggalitur);
    m_sprLand->setColHidden(10, !m_wide);
    setActionVisible("mnuAth", true);
    m_sprLand->setColHidden(17, false);
    m_loading = false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->adjustSize();
    resizeEvent(nullptr);
}

void frmVLand::fillPeriods()
{
    m_cmbTimabil->clear();
    const korvall::CodeList list = korvall::readCodeList(Kodatafla::TIMABIL, 2, false);
    if (list.requestFailed || list.items.isEmpty() || !list.error.isEmpty()) {
        SynaSkilabod(QStringLiteral("Gat ekki stillt tímabil"), 16);
        m_cmbTimabil->clear();
        return;
    }
    for (const CodeListItem &item : list.items)
        m_cmbTimabil->addItem(item.text.section(u':', 1).trimmed(), item.data);
    const QString stored = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"),
                                   QStringLiteral("AFHENT_TIMABIL"));
    bool ok = false;
    int pos = korvall::iniValueKnown(stored) ? stored.toInt(&ok) : 3;
    if (korvall::iniValueKnown(stored) && !ok)
        pos = 3;
    // The server's table may have become shorter than the stored position.
    if (pos < 0 || pos >= m_cmbTimabil->count())
        pos = std::min(3, m_cmbTimabil->count() - 1);
    m_cmbTimabil->setCurrentIndex(pos);
}

void frmVLand::Form_Activate()
{
    m_sprLand->setRedraw(true);
    // Lost with the focus: "M&eira" of a search and "Afh.gögn" of the delivered data
    // come back; the working data has no further pages.
    if (ListaHamur == 2 || ListaHamur == 3)
        m_butMeira->setEnabled(true);
    StillaGlugga(this);
    LokaVgGluggum(this);
    veljaRod(-2, m_sprLand->activeRow());
}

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
    if (isMinimized())
        return;
    const int inner = height();
    const int top = inner - (m_command4->height() + px(200));
    for (QPushButton *b : {m_command4, m_butMeira, m_command1, m_cmdTeikning, m_command3, m_butStofnhl})
        b->move(b->x(), top);
    m_sprLand->resize(m_sprLand->width(), std::max(0, inner - (m_sprLand->y() + m_command4->height() + px(400))));
}

void frmVLand::setjaToflu(bool withFilters)
{
    m_sprLand->move(m_sprLand->x(), px(withFilters ? 855 : 465));
    m_sprLand->resize(m_sprLand->width(), px(withFilters ? 4915 : 5415));
}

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
        linkLabelHover(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void frmVLand::linkLabelHover(QLabel *label)
{
    for (QLabel *l : {m_labAfhent, m_lblFlokkar, m_lblLodir}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == label ? QColor(Qt::blue) : palette().color(QPalette::ButtonText));
        l->setPalette(p);
    }
}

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
}

void frmVLand::stillaVinnugogn()
{
    for (QWidget *w : {static_cast<QWidget *>(m_labAfhent), static_cast<QWidget *>(m_labSvfn),
                       static_cast<QWidget *>(m_cmbTimabil), static_cast<QWidget *>(m_lblFlokkar),
                       static_cast<QWidget *>(m_lblLodir)})
        w->hide();
    m_butMeira->setText(QStringLiteral("M&eira"));
    m_butMeira->setToolTip(QStringLiteral("Sækja fleiri fæslur"));
    m_fpmSkyrr->setEnabled(false);
}

void frmVLand::stillaAfhentGogn()
{
    m_cmbTimabil->show();
    m_labAfhent->show();
    m_fpmSkyrr->setEnabled(true);
    skrifaLabSvfn();
    m_labSvfn->show();
    m_butMeira->setText(QStringLiteral("Afh.gögn"));
    m_butMeira->setToolTip(QStringLiteral("Lista óstaðfest gögn sem notandi hefur afhent"));
}

void frmVLand::stillaLeit()
{
    stillaVinnugogn();
    m_frstodur->hide();
    m_butMeira->setEnabled(true);
}

void frmVLand::opnaVinnugogn()
{
    ListaHamur = 1;
    stillaVinnugogn();
    SaekjaLandeignalista(m_sprLand, QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
    synaGlugga();
}

void frmVLand::opnaAfhentGogn()
{
    ListaHamur = 2;
    stillaAfhentGogn();
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                         int16_t(m_cmbTimabil->currentData().toInt()));
    // The first delivered-data list stores the default range: the label shows it.
    skrifaLabSvfn();
    synaGlugga();
}

void frmVLand::opnaLeit(const QString &texti, int16_t beidni)
{
    ListaHamur = 3;
    stillaLeit();
    SidaTeljari = 0;
    FyllaLandeignalista(m_sprLand, texti, mainChild<QComboBox>("cmbSveit"), beidni);
    synaGlugga();
    m_butMeira->setEnabled(true);
}

void frmVLand::skrifaLabSvfn()
{
    const QString from = korvall::userSetting(kSection, QStringLiteral("Frá svfn"));
    const QString to = korvall::userSetting(kSection, QStringLiteral("Til svfn"));
    m_labSvfn->setText((from.isEmpty() ? QStringLiteral("0000-00 ") : from) + QStringLiteral(" til og með ")
                       + (to.isEmpty() ? QStringLiteral("8999-99") : to));
}

// ---------------------------------------------------------------- selection and buttons

void frmVLand::veljaRod(int oldRow, int newRow)
{
    if (newRow < 1 || newRow == oldRow)
        return;
    gMaBreyta = 1;
    const QString landnr = m_sprLand->value(18, newRow).trimmed();
    if (!landnr.isEmpty()) {
        gMaBreyta = HefurRettindi(int16_t(gNotandanr), QStringLiteral("BREYTA_STOFNHLUTA"), ATHUGA_RETTINDI, landnr);
        if (gMaBreyta != 0) {
            // An unknown state (the request failed) may not count as a free parcel.
            const std::optional<bool> withdraws = stateWithdraws(landnr);
            if (!withdraws || *withdraws)
                gMaBreyta = 0;
        }
    } else {
        gMaBreyta = 0;
    }
    m_butStofnhl->setEnabled(gMaBreyta != 0);
    if (auto *a = mainChild<QAction>("mnuBreytaLod"))
        a->setEnabled(gMaBreyta != 0);
    if (!landnr.isEmpty()) {
        const bool attachments = AthugaVidhengi(QStringLiteral("0;") + landnr + QStringLiteral(";%;2;"));
        if (auto *pic = mainChild<QWidget>("PicVidhengi"))
            pic->setVisible(attachments);
        if (!Notandarettindi.TEIKN)
            m_cmdTeikning->setVisible(EruTeiknEsk(landnr).value_or(false));
    }
    if (m_fpmSkyrr->isEnabled()) {
        m_sprLand->setToolTip(QString());
        if (!landnr.isEmpty()) {
            if (SendaBeidni(SAEKJA_ATHUGASEMD_LISTA, landnr + QLatin1Char(';'), gListaflagg) != 0) {
                SkrifaStodulinu(QString());
            } else {
                QString text, line;
                while (LesaLinu(line, 1024) == 0)
                    text += FaSvid(line, 1) + QStringLiteral(", ") + FaSvid(line, 2) + QStringLiteral(" : ")
                        + FaSvid(line, 3) + QStringLiteral(". ");
                m_fpmSkyrr->setText(text);
                m_sprLand->setToolTip(text);
            }
        }
    }
}

void frmVLand::Command1_Click()
{
    SetjaStundaglas(this);
    const int row = m_sprLand->activeRow();
    const QString svfnb = m_sprLand->value(1, row);
    if (row < 1 || svfnb.trimmed().isEmpty()) {
        FelaStundaglas(this);
        return;
    }
    gSvfnByggd = svfnb.mid(0, 4) + svfnb.mid(5, 2);
    gLodarnr = m_sprLand->value(13, row);
    gLandeignHeiti = m_sprLand->value(5, row);
    gLandnr = m_sprLand->value(18, row);
    gBirtLandnr = m_sprLand->value(4, row);
    gFjoldiMhl = 0;
    bool notOffered = true;
    if (m_sprLand->backColor(4, row) != korvall::standardColor(14)) {
        // Taking the parcel is offered only when its state is known and allows it.
        const std::optional<bool> withdraws = stateWithdraws(gLandnr);
        notOffered = !withdraws || *withdraws;
    }
    FelaStundaglas(this);
    korvall::openHub(gLandnr, 0, notOffered);
}

void frmVLand::Command3_Click()
{
    const int row = m_sprLand->activeRow();
    const QString svfnb = m_sprLand->value(1, row);
    if (row < 1 || svfnb.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin röð valin"), 0);
        return;
    }
    SetjaStundaglas(this);
    gSvfnByggd = svfnb.mid(0, 4) + svfnb.mid(5, 2);
    gLodarnr = m_sprLand->value(13, row);
    gLandeignHeiti = m_sprLand->value(5, row);
    gLandnr = m_sprLand->value(18, row);
    FelaStundaglas(this);
    korvall::openParcelView(gLandnr, -1);
}

void frmVLand::cmdTeikning_Click()
{
    const int row = m_sprLand->activeRow();
    if (row < 1 || row > m_sprLand->maxRows() || m_sprLand->value(4, row).trimmed().isEmpty())
        return;
    korvall::openDocuments(m_sprLand->value(4, row), m_sprLand->value(18, row), !Notandarettindi.TEIKN);
}

void frmVLand::butStofnhl_Click()
{
    gStofnHamur = -1;
    gMalsnr = 0;
    if (SynaSkilabod(QStringLiteral("Ath að aðeins ætti að nota þessa aðgerð til að stofna óútvísaðar landeignir "
                                    "sem hafa ekkert upprunaland. Ertu viss um að þú viljir halda áfram?"),
                     4, QStringLiteral("Stofnun landeigna"))
        == 7)
        return;
    korvall::openNewParcel();
    gMaBreytaGognum = 1;
}

void frmVLand::butMeira_Click()
{
    if (m_butMeira->text() != QStringLiteral("Afh.gögn")) {
        if (!m_sprLand->value(1, 1).trimmed().isEmpty())
            FyllaLandeignalista(m_sprLand, kMeiraTexti, mainChild<QComboBox>("cmbSveit"), LEITA_STADGREINI);
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(m_cmbTimabil), static_cast<QWidget *>(m_lblLodir),
                       static_cast<QWidget *>(m_lblFlokkar), static_cast<QWidget *>(m_labAfhent),
                       static_cast<QWidget *>(m_labSvfn)})
        w->hide();
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_AFHENT_GOGN, 0);
}

void frmVLand::CmbTimabil_Click()
{
    if (m_loading || m_cmbTimabil->isHidden() || m_cmbTimabil->currentIndex() < 0)
        return;
    SetjaStundaglas(this);
    SaekjaLandeignalista(m_sprLand, QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                         int16_t(m_cmbTimabil->currentData().toInt()));
    FelaStundaglas(this);
    m_sprLand->setFocus();
}

void frmVLand::chkstodur_Click(int)
{
    SiaLandeignalista();
}

// ---------------------------------------------------------------- right button

void frmVLand::sprLand_RightClick(int col, int row, const QPoint &globalPos)
{
    if (row == 0) {
        if (col < 1)
            return;
        if (SynaSkilabod(QStringLiteral("Viltu raða eftir dálk ") + m_sprLand->headText(col) + QLatin1Char('?'), 4)
            != 6)
            return;
        const bool ascending = m_radadDalkur != col;
        m_sprLand->sort({korvall::SortKey{col, ascending}});
        m_radadDalkur = ascending ? col : 0;
        return;
    }
    if (row < 1 || col < 1)
        return;
    showParcelMenu(row, globalPos);
}

void frmVLand::showParcelMenu(int row, const QPoint &globalPos)
{
    for (const char *name : {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig", "mnuMstig", "mnuLoftmynd",
                             "mnuVidhengi", "mnuFravisa", "mnuSkraTeiknESK", "mnuSaekjaTeikn", "mnutekklisti"})
        setActionVisible(name, true);
    if (ListaHamur == 3 && holdsRight(QStringLiteral("SETJAIBIDSKRA")))
        setActionVisible("mnuBaetaIBidskra", true);
    const QString landnr = m_sprLand->value(18, row).trimmed();
    if (landnr.isEmpty())
        return;
    gValmyndListi = 1;
    setActionVisible("mnuVidhengi", holdsRight(QStringLiteral("SKJOL")));
    if (auto *a = mainChild<QAction>("mnuSkraTeiknESK"))
        a->setEnabled(true);
    setActionVisible("mnuSaekjaTeikn", Notandarettindi.STADFESTA_MANNVIRKI != 0);
    const bool iconShown = !m_sprLand->isColHidden(3);
    const QString status = m_sprLand->value(3, row);
    const bool reject = Notandarettindi.STADFESTA_MANNVIRKI != 0
        && ((iconShown && ListaHamur != 1 && status == QLatin1String("kvd")) || ListaHamur == 1
            || (!iconShown && ListaHamur == 3 && status != QLatin1String("9") && status != QLatin1String("8")
                && status != QLatin1String("0")));
    setActionVisible("mnuFravisa", reject);
    if (!Notandarettindi.TEIKN) {
        if (auto *a = mainChild<QAction>("mnuSkraTeiknESK")) {
            a->setText(QStringLiteral("Ath. skráð skjöl"));
            a->setEnabled(EruTeiknEsk(landnr).value_or(false));
        }
    }
    if (auto *menu = mainChild<QMenu>("mnuAfhendingar"))
        menu->popup(globalPos);
}
