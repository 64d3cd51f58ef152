#include "frmvland2.h"

#include "commandbuttons.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "landlisti.h"
#include "lodastada.h"
#include "login.h"
#include "lookups.h"
#include "maskededit.h"
#include "msgbox.h"
#include "opidform.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "transactions.h"
#include "windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t TAKA_I_VINNUGRUNN = 107;

int pixels(double twips)
{
    return int(twips / korvall::kTwipsPerPixel);
}

QWidget *mainWindowChild(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

QAction *mainAction(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QAction *>(QString::fromUtf8(name)) : nullptr;
}

// Restores the normal pointer on every way out of a choice.
struct Hourglass
{
    explicit Hourglass(QWidget *w) : m_w(w) { SetjaStundaglas(m_w); }
    ~Hourglass() { FelaStundaglas(m_w); }
    QWidget *m_w;
};

} // namespace

frmVLand2::frmVLand2(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmVLand2"));
    setWindowTitle(QStringLiteral("Landeignir"));
    korvall::setWindowTag(this, QStringLiteral("g"));
    resize(pixels(11000), pixels(6600));

    m_labAfhent = new QLabel(QStringLiteral("Afhent gögn úr sveitarfélögum "), this);
    m_labAfhent->setObjectName(QStringLiteral("labAfhent"));
    m_labAfhent->hide();
    m_labSvfn = new QLabel(this);
    m_labSvfn->setObjectName(QStringLiteral("labSvfn"));
    m_labSvfn->hide();
    m_sprLand = new korvall::SpreadGrid(this);
    m_sprLand->setObjectName(QStringLiteral("sprLand"));
    m_sprLand->setToolTip(QStringLiteral("Lóðir og jarðir"));

    m_command1 = new QPushButton(QStringLiteral("&Velja"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(QStringLiteral("Velur þá landeign sem valin í listanum"));
    m_butMeira = new QPushButton(QStringLiteral("M&eira"), this);
    m_butMeira->setObjectName(QStringLiteral("butMeira"));
    m_butMeira->setToolTip(QStringLiteral("Sækja fleiri fæslur"));
    m_command4 = new QPushButton(QStringLiteral("Til &baka"), this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setToolTip(QStringLiteral("Loka glugga"));
    korvall::setCancelButton(m_command4);
    for (QPushButton *b : {m_command1, m_butMeira, m_command4})
        b->setAutoDefault(false);

    auto *labels = new QHBoxLayout;
    labels->addWidget(m_labAfhent);
    labels->addWidget(m_labSvfn);
    labels->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_butMeira);
    buttons->addStretch(1);
    buttons->addWidget(m_command4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addWidget(m_sprLand, 1);
    layout->addLayout(buttons);

    connect(m_command1, &QPushButton::clicked, this, &frmVLand2::Command1_Click);
    connect(m_command4, &QPushButton::clicked, this, &frmVLand2::Command4_Click);
    connect(m_butMeira, &QPushButton::clicked, this, &frmVLand2::butMeira_Click);
    connect(m_sprLand, &korvall::SpreadGrid::dblClick, this, [this](int, int row) {
        if (row >= 1)
            Command1_Click();
    });
    connect(m_sprLand, &korvall::SpreadGrid::rightClick, this, &frmVLand2::sprLand_RightClick);
    Form_Load();
}

frmVLand2::~frmVLand2() = default;

void frmVLand2::Form_Load()
{
    SkrifaLog(QStringLiteral("opna frmVLand2"));
    korvall::setUpLandGrid(m_sprLand, true);
    m_sprLand->setGridBackColor(QApplication::palette().color(QPalette::Window));
    m_sprLand->setGridForeColor(QApplication::palette().color(QPalette::WindowText));
    if (gSkuggalitur.isValid())
        m_sprLand->setShadowColor(gSkuggalitur);
    for (int col = 1; col <= m_sprLand->maxCols(); ++col)
        m_sprLand->setColumnLocked(col, true);
    MidjaGlugga(this);
}

bool frmVLand2::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_sprLand->setRedraw(true);
        StillaGlugga(this);
        LokaVgGluggum(this);
    }
    return QWidget::event(event);
}

void frmVLand2::butMeira_Click()
{
    if (m_sprLand->maxRows() < 1 || m_sprLand->text(1, 1).trimmed().isEmpty())
        return;
    auto *combo = qobject_cast<QComboBox *>(mainWindowChild("cmbSveit"));
    FyllaLandeignalista(m_sprLand, kMeiraTexti, combo, LEITA_STADGREINI);
}

void frmVLand2::Command4_Click()
{
    close();
}

void frmVLand2::Command1_Click()
{
    Hourglass pointer(this);
    choose();
}

void frmVLand2::choose()
{
    const int row = m_sprLand->activeRow();
    const QString key = row >= 1 && row <= m_sprLand->maxRows() ? m_sprLand->text(18, row) : QString();
    if (key.trimmed().isEmpty()) {
        close();
        return;
    }
    const QString birtLandnr = m_sprLand->text(4, row);
    QString landnr = key.trimmed();
    HreinsaNumer(landnr);

    if (gOpidForm) {
        if (auto *field = gOpidForm->findChild<QLineEdit *>(QStringLiteral("tilLandnr"))) {
            field->setProperty("tag", landnr);
            if (auto *masked = qobject_cast<korvall::MaskedEdit *>(field))
                masked->setFieldText(birtLandnr);
            else
                field->setText(birtLandnr);
        }
        m_chosen = true;
        close();
        return;
    }

    // The merge list. Who holds the parcel decides whether it must be taken first.
    std::optional<int> holder = AthugaStoduLodar(landnr, 0);
    // No working database holds it (not found): it is free. Any other failure
    // leaves the holder unknown, and nothing is taken or written.
    if (!holder && leadingNumber(gSvarstada.Villukodi()) == 100)
        holder = 0;
    if (!holder)
        return;
    if (*holder > 0 && *holder != gNotandanr) {
        SynaSkilabod(QStringLiteral("Notandi ") + FaNotanda(QString::number(*holder))
                         + QStringLiteral(" er með eignina í vinnugrunn"),
                     16, QStringLiteral("Í vinnugrunni"));
        return;
    }
    if (*holder == 0) {
        if (SynaSkilabod(QStringLiteral("Landeign ") + birtLandnr
                             + QStringLiteral(" er ekki í vinnugrunni. Taka lóð í vinnugrunn?"),
                         4 + 32)
            != 6)
            return;
        if (!takeIntoWorkingDatabase(landnr))
            return;
    }
    QString onlyWorking = landnr + QLatin1Char(';');
    if (ErAdeinsIVinnugrunni(onlyWorking)) {
        SynaSkilabod(QStringLiteral("Landnúmer ") + key + QStringLiteral(" er aðeins til í vinnugrunni"), 48);
        return;
    }

    korvall::SpreadGrid *merge = gSamrunaListi.data();
    if (!merge) {
        close();
        return;
    }
    int r = merge->activeRow();
    for (int i = 1; i <= merge->maxRows(); ++i) {
        if (merge->text(7, i).trimmed() == landnr) {
            SynaSkilabod(QStringLiteral("þetta landeignanúmer er þegar í komið í listann"), 0);
            return;
        }
    }
    if (r < 1 || r > merge->maxRows()) {
        if (merge->maxRows() < 1)
            merge->setMaxRows(1);
        r = 1;
    }
    if (!merge->text(7, r).trimmed().isEmpty()) {
        if (SynaSkilabod(QStringLiteral("Á að skrifa yfir núverandi færslu (") + merge->text(7, r)
                             + QLatin1Char(')'),
                         4 + 32)
            != 6) {
            merge->setMaxRows(merge->maxRows() + 1);
            r = merge->maxRows();
        }
    }
    const QString counts = FaFjoldaEigna(landnr);
    merge->setText(2, r, birtLandnr);
    merge->setText(3, r, m_sprLand->text(5, row));
    merge->setText(4, r, m_sprLand->text(8, row));
    merge->setText(5, r, m_sprLand->text(9, row));
    merge->setText(6, r, FaSvid(counts, 1, QStringLiteral("|")));
    merge->setText(7, r, landnr);
    merge->setText(8, r, FaSvid(counts, 2, QStringLiteral("|")));
    SkrifaLog(QStringLiteral("fjoldi eigna ") + counts);
    m_chosen = true;
    close();
}

bool frmVLand2::takeIntoWorkingDatabase(const QString &landnr)
{
    const ParcelGroupServices &group = korvall::parcelGroupServices();
    QStringList linked;
    if (group.athugaTengdarLandeignir && group.athugaTengdarLandeignir(landnr + QLatin1Char(';'), linked, 0)
        && linked.isEmpty())
        return false;
    const QStringList remembered = linked;

    QString parcel = landnr;
    for (;;) {
        const int32_t result = SendaBeidni(TAKA_I_VINNUGRUNN, QString::number(gNotandanr) + QLatin1Char(';')
                                                                  + parcel + QLatin1Char(';'),
                                           0);
        if (result != 0) {
            if (result != 100)
                SynaVillulog(parcel, QStringLiteral("%"), TAKA_I_VINNUGRUNN);
            break;
        }
        const QString key = parcel + QStringLiteral(";*;");
        if (group.fjarlaegjaAdgerd)
            group.fjarlaegjaAdgerd(key, QStringLiteral("Staðfesta hjá Sýslum"));
        if (group.skraAdgerd)
            group.skraAdgerd(key, QStringLiteral("Staðfesta"));
        gGagnagrunnur = 1;
        if (linked.isEmpty()) {
            if (group.tengjaVidMal)
                for (const QString &other : remembered)
                    group.tengjaVidMal(landnr, other, QString::number(gNotandanr));
            break;
        }
        parcel = linked.takeFirst();
    }
    SkiptaUmGrunn(0);
    return true;
}

void frmVLand2::sprLand_RightClick(int col, int row, const QPoint &globalPos)
{
    if (row < 1 || col < 1)
        return;
    m_sprLand->setActiveCell(col, row);
    static const char *const hidden[] = {"mnuRaunbreyting", "mnusamþykkt",   "mnuAfhendingarlisti",
                                         "mnuNyLod",        "mnuBreytaLod",  "mnuBstig",
                                         "mnuMstig",        "mnuLoftmynd",   "mnuVidhengi",
                                         "mnuFravisa",      "mnuSkraTeiknESK", "mnuSaekjaTeikn"};
    for (const char *name : hidden) {
        if (QAction *a = mainAction(name))
            a->setVisible(false);
        else if (QWidget *main = korvall::mainWindow())
            if (auto *menu = main->findChild<QMenu *>(QString::fromUtf8(name)))
                menu->menuAction()->setVisible(false);
    }
    QAction *siur = mainAction("mnuSiur");
    if (siur)
        siur->setEnabled(false);
    if (auto *menu = qobject_cast<QMenu *>(mainWindowChild("mnuAfhendingar")))
        menu->exec(globalPos);
    if (siur)
        siur->setEnabled(true);
}
