#include "frmmhleiningarlf.h"
#include "ui_frmmhleiningarlf.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "frmbstig.h"
#include "kodalisti.h"
#include "lodastada.h"
#include "mathead.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "stakurgluggi.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QAction>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidgetItem>

namespace vl = korvall::valuation;

namespace {

constexpr int kLykill = Qt::UserRole;   // "K" and the node's number
constexpr int kMerki = Qt::UserRole + 1; // building stage ";" valuation stage

constexpr int kJa = 6;

QPointer<FrmMhlEiningarLF> &mhlEiningarWindow()
{
    static QPointer<FrmMhlEiningarLF> window;
    return window;
}

bool spyrja(const QString &text)
{
    return SynaSkilabod(text, 4) == kJa;
}

void setjaFeitt(QTreeWidgetItem *item, bool feitt)
{
    QFont f = item->font(0);
    f.setBold(feitt);
    item->setFont(0, f);
}

vl::StigHnutur hnutur(const QTreeWidgetItem *item)
{
    vl::StigHnutur n;
    n.numer = item->data(0, kLykill).toString().mid(1);
    const QString merki = item->data(0, kMerki).toString();
    n.bstig = FaSvid(merki, 1);
    n.mstig = FaSvid(merki, 2);
    n.hakad = item->checkState(0) == Qt::Checked;
    n.feitt = item->font(0).bold();
    return n;
}

void merkja(QTreeWidgetItem *item, const vl::StigHnutur &n)
{
    item->setCheckState(0, n.hakad ? Qt::Checked : Qt::Unchecked);
    setjaFeitt(item, n.feitt);
}

} // namespace

FrmMhlEiningarLF *FrmMhlEiningarLF::instance()
{
    if (mhlEiningarWindow())
        return mhlEiningarWindow();
    auto *w = new FrmMhlEiningarLF;
    mhlEiningarWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("FrmMhlEiningarLFFrame"), [w] { StillaGlugga(w); },
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return w;
}

FrmMhlEiningarLF *FrmMhlEiningarLF::loaded()
{
    return mhlEiningarWindow();
}

void FrmMhlEiningarLF::unloadWindow()
{
    if (FrmMhlEiningarLF *w = mhlEiningarWindow())
        korvall::deleteWithFrame(w);
}

FrmMhlEiningarLF::FrmMhlEiningarLF(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::FrmMhlEiningarLF>())
{
    ui->setupUi(this);
    setFixedSize(size());
    m_skyring = ui->lblSkyring->text();
    // The descriptions are padded to one width so that the stages line up.
    ui->trvListi->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    korvall::setCancelButton(ui->cmdTilbaka);

    mnuval = new QMenu(this);
    mnuval->setObjectName(QStringLiteral("mnuval"));
    const auto atridi = [this](const char *name, const QString &text, void (FrmMhlEiningarLF::*handler)()) {
        QAction *a = mnuval->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    atridi("mnuBreytaBstig", QStringLiteral("Breyta byggingarstigi"), &FrmMhlEiningarLF::mnuBreytaBstig_Click);
    atridi("mnuVeljaAlltImhl", QStringLiteral("Velja allt í matshluta"), &FrmMhlEiningarLF::mnuVeljaAlltImhl_Click);
    atridi("mnuTakaHakidAf", QStringLiteral("Taka hakið af öllu í matshluta"),
           &FrmMhlEiningarLF::mnuTakaHakidAf_Click);
    atridi("mnuBeidni", QStringLiteral("Beiðni um breytt matsstig"), &FrmMhlEiningarLF::cmdBeidni_Click)
        ->setVisible(false);

    connect(ui->cmdBstig, &QPushButton::clicked, this, &FrmMhlEiningarLF::mnuBreytaBstig_Click);
    connect(ui->cmdBeidni, &QPushButton::clicked, this, &FrmMhlEiningarLF::cmdBeidni_Click);
    connect(ui->cmdTilbaka, &QPushButton::clicked, this, &FrmMhlEiningarLF::cmdTilbaka_Click);
    ui->trvListi->viewport()->installEventFilter(this);
}

FrmMhlEiningarLF::~FrmMhlEiningarLF() = default;

void FrmMhlEiningarLF::Form_Load()
{
    ui->Label1->setText(MLandnr + QLatin1Char(' ') + mHeiti);
    // One window serves both menu items: the layout follows the mode of each opening.
    const bool beidni = Teg == 2;
    ui->cmdBeidni->setVisible(beidni);
    ui->cmdBstig->setVisible(!beidni);
    mnuval->findChild<QAction *>(QStringLiteral("mnuBeidni"))->setVisible(beidni);
    mnuval->findChild<QAction *>(QStringLiteral("mnuBreytaBstig"))->setVisible(!beidni);
    ui->lblSkyring->setText(beidni ? QStringLiteral("Hakaðu við þá mhl eða matseiningar sem þú vilt fá endurmetið")
                                   : m_skyring);
}

void FrmMhlEiningarLF::synaGlugga()
{
    korvall::showWindow(this);
}

bool FrmMhlEiningarLF::SaekjMhlogEiningar()
{
    if (SendaBeidni(LISTA_STIG_LANDEIGNAR, korvall::Payload().key(MLandnr), gListaflagg) != 0) {
        SynaSkilabod(QStringLiteral("Ekki tókst að sækja upplýsingar um mhl og matseiningar"), 0);
        return false;
    }
    ui->trvListi->clear();
    QTreeWidgetItem *hluti = nullptr;
    QString line;
    while (LesaLinu(line, 250) == 0) {
        const std::optional<vl::StigLina> l = vl::lesaStigLinu(line);
        // A unit belongs to the part listed last before it; one before any part has none.
        if (!l || (!l->hluti && !hluti))
            continue;
        auto *item = l->hluti ? new QTreeWidgetItem(ui->trvListi) : new QTreeWidgetItem(hluti);
        if (l->hluti)
            hluti = item;
        item->setText(0, vl::stigTexti(*l));
        item->setData(0, kLykill, QStringLiteral("K") + l->numer);
        item->setData(0, kMerki, l->bstig + QLatin1Char(';') + l->mstig);
        item->setFont(0, ui->trvListi->font());
        item->setCheckState(0, Qt::Unchecked);
        if (l->bstig != l->mstig)
            item->setBackground(0, QColor(Qt::yellow));
    }
    return true;
}

vl::StigTre FrmMhlEiningarLF::lesaTre() const
{
    vl::StigTre tre;
    for (int p = 0; p < ui->trvListi->topLevelItemCount(); ++p) {
        const QTreeWidgetItem *item = ui->trvListi->topLevelItem(p);
        vl::StigHluti h;
        h.hluti = hnutur(item);
        for (int u = 0; u < item->childCount(); ++u)
            h.einingar << hnutur(item->child(u));
        tre << h;
    }
    return tre;
}

void FrmMhlEiningarLF::skrifaMerki(const vl::StigTre &tre)
{
    for (int p = 0; p < tre.size() && p < ui->trvListi->topLevelItemCount(); ++p) {
        QTreeWidgetItem *item = ui->trvListi->topLevelItem(p);
        merkja(item, tre[p].hluti);
        for (int u = 0; u < tre[p].einingar.size() && u < item->childCount(); ++u)
            merkja(item->child(u), tre[p].einingar[u]);
    }
}

void FrmMhlEiningarLF::veljaStig(const QString &tafla)
{
    const bool matsstig = tafla == Kodatafla::BSTIG;
    frmBstig picker(this);
    if (matsstig)
        picker.setWindowTitle(QStringLiteral("Veldu það matsstig sem óskað er eftir"));
    if (!FyllaKodalista(picker.lstBstig(), tafla, 2, 1))
        SynaSkilabod(matsstig ? QStringLiteral("Tókst ekki að sækja matsstig")
                              : QStringLiteral("Tókst ekki að sækja byggingarstig"),
                     48);
    gVidtakandi = PickerTarget::control(ui->txtGeymsla);
    picker.exec();
    gVidtakandi = PickerTarget();
    // The pick is told by txtGeymsla: a field of another window must not take it later
    // for a pick of its own (a unit's usage code would become 1).
    gValidKodi = 0;
}

void FrmMhlEiningarLF::mnuBreytaBstig_Click()
{
    for (;;) {
        ui->txtGeymsla->clear();
        veljaStig(Kodatafla::BSTIG2);
        if (!ui->txtGeymsla->text().isEmpty())
            break;
        if (spyrja(QStringLiteral("Ekkert byggingarstig valið er það rétt? (Ath. tvísmellið á byggingarstig til að "
                                  "velja)")))
            return;
    }
    const QString kodi = ui->txtGeymsla->text();
    bool tala = false;
    const int e = kodi.toInt(&tala);
    if (!tala) {
        // The picker's blank first line is no stage.
        SynaSkilabod(QStringLiteral("Villa 13 kom upp við breytingu á byggingarstigi"), 16, QStringLiteral("Villa"));
        return;
    }

    const vl::StigTre adur = lesaTre();
    vl::StigTre tre = adur;
    const vl::Stigmerking m = vl::merkjaByggingarstig(tre, e);
    skrifaMerki(tre);
    // A change the user ends here takes the walk's marks back with it: left on the
    // tree they would make a later change send whole parts it would not.
    if (!m.breytt && !spyrja(QStringLiteral("Engin breyting gerð á byggingarstigi. Halda samt áfram?"))) {
        skrifaMerki(adur);
        return;
    }
    std::optional<int> stada = AthugaStoduLodar(MLandnr, 0, false);
    // A parcel no working database knows (100) is free; any other failure leaves it
    // unknown, and the user is asked as when it is held.
    if (!stada && leadingNumber(gSvarstada.Villukodi()) == 100)
        stada = 0;
    if ((!stada || *stada != 0)
        && !spyrja(QStringLiteral("ATH Þessi landeign er líka í vinnugrunni. Halda samt áfram?"))) {
        skrifaMerki(adur);
        return;
    }

    // Each node's stage stands on its own: a refused one is named at the end, and the
    // nodes after it are still sent.
    korvall::IndependentItems hnutar("FrmMhlEiningarLF::mnuBreytaBstig_Click");
    QStringList mistokst;
    for (const vl::Stigsending &s : vl::stigsendingar(tre)) {
        hnutar.nextItem(s.heiti());
        const korvall::Payload breyting = vl::byggingarstigsTexti(s, MLandnr, kodi, gNotandanr, m.matsflagg);
        if (SendaBeidni(BREYTA_BYGGINGARSTIGI, breyting, 0) == 0) {
            SynaKodaskilabod(106);
        } else {
            // A refused field was named to the user already. Held back, or refused in
            // the result field: the wire tells the refusal by its cause, never as SQL
            // code -1 or 0.
            if (!breyting.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
                SynaKodaskilabod(105);
            mistokst << s.heiti();
        }
    }
    SaekjMhlogEiningar();
    // The status line of each request gives way to the next one's: a failure must
    // not end hidden behind a later "Færsla uppfærð".
    if (!mistokst.isEmpty()) {
        const QString texti = QStringLiteral("Ekki tókst að breyta byggingarstigi: ") + mistokst.join(QStringLiteral(", "));
        SkrifaStodulinu(texti);
        SynaSkilabod(texti, 48);
    }
}

void FrmMhlEiningarLF::merkjaHluta(bool hakad)
{
    QTreeWidgetItem *valinn = ui->trvListi->currentItem();
    if (!valinn || !valinn->isSelected())
        return;
    QTreeWidgetItem *hluti = valinn->parent() ? valinn->parent() : valinn;
    const Qt::CheckState stada = hakad ? Qt::Checked : Qt::Unchecked;
    hluti->setCheckState(0, stada);
    hluti->setExpanded(true);
    for (int u = 0; u < hluti->childCount(); ++u)
        hluti->child(u)->setCheckState(0, stada);
}

void FrmMhlEiningarLF::mnuVeljaAlltImhl_Click()
{
    merkjaHluta(true);
}

void FrmMhlEiningarLF::mnuTakaHakidAf_Click()
{
    merkjaHluta(false);
}

void FrmMhlEiningarLF::cmdBeidni_Click()
{
    vl::StigTre tre = lesaTre();
    vl::fullkomnaVal(tre);
    skrifaMerki(tre);
    const QString listi = vl::beidnalisti(tre);
    if (listi.isEmpty())
        return;
    QString texti;
    for (;;) {
        // Emptied before each pick: a picker closed without a choice must not send a
        // stage chosen for an earlier request.
        ui->txtGeymsla->clear();
        veljaStig(Kodatafla::BSTIG);
        const QString kodi = ui->txtGeymsla->text().trimmed();
        if (!kodi.isEmpty()) {
            texti = listi + QStringLiteral(". ") + QStringLiteral("Óskað eftir matstigi ") + kodi;
            break;
        }
        if (spyrja(QStringLiteral("Ekkert matsstig valið er það rétt? (Ath. tvísmellið á matsstig til að velja)"))) {
            texti = listi;
            break;
        }
    }
    if (vl::SkraMatsstigsbeidni(MLandnr, texti, QStringLiteral("MAT"))) {
        for (vl::StigHluti &h : tre) {
            h.hluti.hakad = false;
            for (vl::StigHnutur &n : h.einingar)
                n.hakad = false;
        }
        skrifaMerki(tre);
    } else {
        SynaSkilabod(QStringLiteral("Ekki tókst að skrá beiðni eða beiðni þegar til á þetta landnúmer"), 0);
    }
}

void FrmMhlEiningarLF::cmdTilbaka_Click()
{
    korvall::closeWithFrame(this);
}

bool FrmMhlEiningarLF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->trvListi->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && ui->trvListi->topLevelItemCount() > 0)
            mnuval->popup(mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMhlEiningarLF_Opna(const QString &landnr, const QString &heiti, int teg)
{
    FrmMhlEiningarLF *w = FrmMhlEiningarLF::instance();
    QString nr = landnr;
    w->MLandnr = HreinsaNumer(nr);
    w->mHeiti = heiti;
    w->Teg = teg;
    w->Form_Load();
    w->synaGlugga();
    MidjaGlugga(w);
    if (!w->SaekjMhlogEiningar())
        w->cmdTilbaka_Click();
}
