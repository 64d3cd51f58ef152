#include "frmtilkynning.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "frmsiaemnr.h"
#include "frmsiateg.h"
#include "landbeidnir.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "payload.h"
#include "qz.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "textarena.h"
#include "tilkynningar.h"
#include "twips.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

using korvall::fromTwips;
using korvall::toTwips;
using namespace korvall::delivery;

namespace {

QPointer<frmTilkynning> &tilkynningWindow()
{
    static QPointer<frmTilkynning> window;
    return window;
}

template <typename T> T *mainChild(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

struct DalksHaus
{
    const char *heiti;
    double breidd; // characters; -1 the grid's default, 0 hidden
};

const DalksHaus kTilkynningHeads[kTilkynningDalkar] = {
    {"Skráð Dags", 10},   {"Útgáfudagur", 10}, {"Staða", 7.62},  {"Landeign", 7.5},  {"Sveitafélag", 12.87},
    {"Svfn", -1},         {"Emnr", 7.5},       {"Heiti", 15},    {"Teg", 4.5},       {"Skjalnúmer", 14.5},
    {"Notkun", 0},        {"Skýring", 31},     {"", 0},
};

// The design's button height and the room the buttons keep from the edges (twips).
constexpr int kHnappHaed = 375;
constexpr int kHnappBreidd = 1215;

// The small funnel that tells a filter hides rows.
QPixmap siumynd()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::darkBlue, 1));
    g.setBrush(QColor(70, 110, 200));
    const QPointF trekt[] = {{1, 2}, {15, 2}, {9.5, 8}, {9.5, 14}, {6.5, 12}, {6.5, 8}};
    g.drawPolygon(trekt, 6);
    return p;
}

// The choices of the list's own filter dialogs, the notification types, as the filter
// reads them (the dialog loaded from its stored choice when it is not loaded). The
// land-parcel list's parcel types and municipality range are that list's own: chosen
// for delivered data, they hide no notification.
TilkynningaSia lesaSiur()
{
    TilkynningaSia sia;
    sia.tegundir = frmSiaTeg::instance()->tegundir();
    return sia;
}

// The office range; the office dialog is loaded (its list fetched) at the first call.
std::optional<EmbaettaBil> embaettaBil()
{
    return frmSiaEmnr::instance()->bil();
}

// The row heads place every row anew after each row hidden while they update (a long
// list then costs a pass over all rows for each one); held still while many rows are
// hidden or added, they place them once, and the grid lays its rows out after.
class RadhausarKyrrir
{
public:
    explicit RadhausarKyrrir(korvall::SpreadGrid *grid)
        : m_grid(grid), m_uppfaera(grid->verticalHeader()->updatesEnabled())
    {
        m_grid->verticalHeader()->setUpdatesEnabled(false);
    }
    ~RadhausarKyrrir()
    {
        m_grid->verticalHeader()->setUpdatesEnabled(m_uppfaera);
        m_grid->doItemsLayout();
    }
    RadhausarKyrrir(const RadhausarKyrrir &) = delete;
    RadhausarKyrrir &operator=(const RadhausarKyrrir &) = delete;

private:
    korvall::SpreadGrid *m_grid;
    bool m_uppfaera;
};

} // namespace

frmTilkynning *frmTilkynning::instance()
{
    if (tilkynningWindow())
        return tilkynningWindow();
    auto *w = new frmTilkynning;
    tilkynningWindow() = w;
    skraTilkynningaSiu([] {
        if (frmTilkynning *list = frmTilkynning::loaded())
            list->sia();
    });
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                       | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmTilkynningFrame"));
        sub->setWindowTitle(w->windowTitle());
        sub->resize(sub->sizeHint());
        sub->hide();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->SaekjaTilkynningar();
    return w;
}

frmTilkynning *frmTilkynning::loaded()
{
    return tilkynningWindow();
}

void frmTilkynning::unloadWindow()
{
    if (frmTilkynning *w = tilkynningWindow())
        korvall::deleteWithFrame(w);
}

void frmTilkynning::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        korvall::showSubWindow(sub);
    } else {
        show();
        activateWindow();
    }
}

frmTilkynning::frmTilkynning(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTilkynning"));
    setWindowTitle(QStringLiteral("Tilkynning um ESK,  EYL, BYG, FOK & SAF"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    resize(fromTwips(13200), fromTwips(7200));
    setMinimumSize(fromTwips(6000), fromTwips(3000));

    m_label1 = new QLabel(
        QStringLiteral("Dagbókarfærðar eignaskiptayfirlýsingar, stofnskjöl, samrunaskjöl,breytt byggingarstig og eyðing lóðar"),
        this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont feitt = f;
    feitt.setBold(true);
    m_label1->setFont(feitt);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label2 = new QLabel(QStringLiteral("Smelltu á heiti dálka til að raða listanum eftir þeim dálk."), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_imSia = new QLabel(this);
    m_imSia->setObjectName(QStringLiteral("imSia"));
    m_imSia->setPixmap(siumynd());
    m_imSia->setToolTip(QStringLiteral("Sía er virk"));
    m_imSia->setFixedSize(16, 16);
    m_imSia->hide();

    m_grid = new korvall::SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("SprTilkynningar"));
    m_grid->setMaxCols(kTilkynningDalkar);
    m_grid->setMaxRows(0);
    m_grid->setRowHeadWidth(0);
    m_grid->setOperationMode(korvall::SpreadGrid::ReadOnly);
    for (int c = 1; c <= kTilkynningDalkar; ++c) {
        m_grid->setHeadText(c, QString::fromUtf8(kTilkynningHeads[c - 1].heiti));
        if (kTilkynningHeads[c - 1].breidd >= 0)
            m_grid->setColWidth(c, kTilkynningHeads[c - 1].breidd);
    }
    m_grid->setColHidden(Notkun, true);
    m_grid->setColHidden(Landnr, true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { rada(section + 1); });
    connect(m_grid, &korvall::SpreadGrid::dblClick, this, &frmTilkynning::SprTilkynningar_DblClick);
    connect(m_grid, &korvall::SpreadGrid::rightClick, this, &frmTilkynning::sprTilkynningar_RightClick);

    m_saekjaAftur = new QPushButton(QStringLiteral("Sækja aftur"), this);
    m_saekjaAftur->setObjectName(QStringLiteral("cmd_SaekjaAftur"));
    m_saekjaAftur->setAutoDefault(false);
    connect(m_saekjaAftur, &QPushButton::clicked, this, &frmTilkynning::SaekjaTilkynningar);
    m_tilBaka = new QPushButton(QStringLiteral("Til baka"), this);
    m_tilBaka->setObjectName(QStringLiteral("Command1"));
    m_tilBaka->setAutoDefault(false);
    connect(m_tilBaka, &QPushButton::clicked, this, [this] { korvall::closeWithFrame(this); });
    m_velja = new QPushButton(QStringLiteral("Velja"), this);
    m_velja->setObjectName(QStringLiteral("cmd_velja"));
    m_velja->hide();
    for (QPushButton *b : {m_saekjaAftur, m_tilBaka, m_velja})
        b->resize(fromTwips(kHnappBreidd), fromTwips(kHnappHaed));
    stillaStaerd();
}

frmTilkynning::~frmTilkynning()
{
    if (tilkynningWindow() == this) {
        tilkynningWindow() = nullptr;
        skraTilkynningaSiu({});
    }
}

QSize frmTilkynning::sizeHint() const
{
    return QSize(fromTwips(13200), fromTwips(7200));
}

void frmTilkynning::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    stillaStaerd();
}

void frmTilkynning::stillaStaerd()
{
    if (isMinimized())
        return;
    const int breidd = toTwips(width());
    const int haed = toTwips(height());
    const int veljaTop = haed - (kHnappHaed + 80);
    m_label1->setGeometry(fromTwips(60), fromTwips(60), fromTwips(breidd - 120), fromTwips(255));
    m_label2->setGeometry(fromTwips(120), fromTwips(360), fromTwips(breidd - 900), fromTwips(255));
    m_imSia->move(fromTwips(breidd - 480), fromTwips(360));
    const int gridTop = 660;
    m_grid->setGeometry(fromTwips(60), fromTwips(gridTop), fromTwips(0.98 * breidd),
                        std::max(0, fromTwips(veljaTop - 120 - gridTop)));
    m_velja->move(fromTwips(120), fromTwips(veljaTop));
    const int tilBakaLeft = breidd - (kHnappBreidd + 100);
    m_tilBaka->move(fromTwips(tilBakaLeft), fromTwips(veljaTop));
    m_saekjaAftur->move(fromTwips(tilBakaLeft - 100 - kHnappBreidd), fromTwips(veljaTop));
}

void frmTilkynning::SaekjaTilkynningar()
{
    MidjaGlugga(this);
    m_grid->setEnabled(true);
    // The rows of the list before go; their room takes the new ones.
    const int fyrri = m_grid->maxRows();
    korvall::SpreadGridModel::RowBlock rows = m_grid->gridModel()->refillRows();
    // A list fetched again is about as long as before.
    rows.reserveRows(std::max(fyrri, 256));
    m_imSia->hide();
    // The filters read their dialogs; the office dialog is loaded at its first test.
    frmSiaTeg::instance();

    // Each row is judged by the filters as it is read, while its cells are at hand.
    TilkynningaSigti sigti(lesaSiur());
    sigti.reserve(std::max(fyrri, 256));
    int dagsVillur = 0;
    // Off for the reply's reading too, not only for the call.
    korvall::setIdleTimerActive(false);
    // A direct call of the link library: the request frame's own messages do not fit
    // this list's.
    const korvall::DirectCall kall = korvall::sendDirect(LISTA_THINGLYSTAR_TILKYNNINGAR, korvall::Payload().key(1),
                                                         gListaflagg, false);
    if (kall == korvall::DirectCall::LinkFailed) {
        QByteArray text;
        bodQz(text);
        gVilluBod = korvall::fromAnsi(text);
        SynaSkilabod(gVilluBod, 16);
    } else if (kall != korvall::DirectCall::FieldRefused) {
        const QByteArray sql = gSvarstada.Villukodi();
        const double sqlkodi = leadingNumber(sql);
        if (sqlkodi == 0) {
            // The cells are kept in one arena the rows hold: a long list costs no
            // allocation a cell.
            auto arena = std::make_shared<korvall::TextArena>();
            rows.keepTextsAlive(arena);
            QByteArrayView body;
            while (lesaQzView(gTengi, body) == 0) {
                // Cut at its NUL where lesaTilkynningu reads it; the end mark "&&"
                // starts a line whether it is cut there or not.
                const QByteArrayView bytes = korvall::replyLineRoom(body, 1000);
                if (bytes.startsWith("&&"))
                    break;
                QString *c = rows.addRow();
                lesaTilkynningu(bytes, c, &dagsVillur, *arena);
                sigti.baeta({c[Svfn - 1], c[Emnr - 1], c[Teg - 1], c[Notkun - 1]});
            }
        } else if (sqlkodi > 0) {
            SynaSkilabod(QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = ") + QString::fromLatin1(sql), 0);
        }
    }
    korvall::setIdleTimerActive(true);
    // Each date the list could not read costs its box, once the reply is in.
    for (int i = 0; i < dagsVillur; ++i)
        SynaVillu(13, QStringLiteral("Type mismatch"));
    // The rows are hidden before the grid takes them: the same pass as
    // SiaTilkynningar over the same cells, without a copy of each cell read back from
    // the grid. The office dialog is loaded at the first office test.
    std::vector<char> falin;
    const bool einhverFalin = sigti.ljuka(embaettaBil, falin);
    for (int r = 1; r <= rows.rows(); ++r)
        if (falin[size_t(r - 1)])
            rows.setRowHidden(r, true);
    {
        const RadhausarKyrrir kyrrir(m_grid);
        m_grid->appendRows(std::move(rows));
    }
    m_grid->setActiveCell(1, m_grid->maxRows() > 0 ? 1 : 0);
    if (einhverFalin)
        m_imSia->show();
}

void frmTilkynning::rada(int dalkur)
{
    if (dalkur < 1 || dalkur > kTilkynningDalkar)
        return;
    const int stefna = (dalkur == RodunarDalkur && RodunarStefna == 1) ? 2 : 1;
    RodunarDalkur = dalkur;
    RodunarStefna = stefna;
    {
        // The hidden rows move with the sort; the row heads are held still meanwhile.
        const RadhausarKyrrir kyrrir(m_grid);
        m_grid->sort({korvall::SortKey{dalkur, stefna == 1}});
    }
    m_grid->viewport()->update();
}

void frmTilkynning::SprTilkynningar_DblClick(int dalkur, int rod)
{
    Q_UNUSED(dalkur);
    if (rod < 1 || rod > m_grid->maxRows())
        return;
    m_grid->setActiveCell(Landnr, rod);
    SetjaStundaglas(this);
    // The search lists start anew.
    const korvall::worklists::WorklistsDoors &wl = korvall::worklists::doors();
    if (wl.NyLeit)
        wl.NyLeit();
    if (auto *siur = mainChild<QAction>("mnuSiur"))
        siur->setEnabled(false);
    const QString landnr = m_grid->text(Landnr, rod).trimmed();
    if (!landnr.isEmpty())
        korvall::openDoor(wl.LeitaILandeignalista, QStringLiteral("Landeignir"), QString(), landnr, LEITA_NUMERI);
    FelaStundaglas(this);
}

void frmTilkynning::sprTilkynningar_RightClick(int dalkur, int rod, const QPoint &globalPos)
{
    Q_UNUSED(dalkur);
    Q_UNUSED(rod);
    if (auto *menu = mainChild<QMenu>("mnuTilkynningSiur"))
        menu->popup(globalPos);
}

bool frmTilkynning::siaFalin(int rows, const std::function<TilkynningSiuRod(int)> &rod, std::vector<char> &falin)
{
    return siaTilkynningar(rows, rod, lesaSiur(), embaettaBil, falin);
}

void frmTilkynning::sia()
{
    QString svfn, emnr, teg, notkun;
    const auto rod = [&](int r) {
        svfn = m_grid->text(Svfn, r);
        emnr = m_grid->text(Emnr, r);
        teg = m_grid->text(Teg, r);
        notkun = m_grid->text(Notkun, r);
        return TilkynningSiuRod{svfn, emnr, teg, notkun};
    };
    std::vector<char> falin;
    m_grid->setRedraw(false);
    const bool einhverFalin = siaFalin(m_grid->maxRows(), rod, falin);
    {
        const RadhausarKyrrir kyrrir(m_grid);
        for (int r = 1; r <= m_grid->maxRows(); ++r)
            m_grid->setRowHidden(r, falin[size_t(r - 1)]);
    }
    m_grid->setRedraw(true);
    if (einhverFalin)
        m_imSia->show();
}

