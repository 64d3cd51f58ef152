#include "frmlandrett.h"
#include "ui_frmlandrett.h"

#include "changemark.h"
#include "closing.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "inputstream.h"
#include "lookups.h"
#include "mathead.h"
#include "matshlutilandrettindi.h"
#include "mhlgluggar.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "propertiesdoors.h"
#include "reitastada.h"
#include "requeststatus.h"
#include "stakurgluggi.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <cmath>
#include <iterator>

using korvall::InputEdit;
using korvall::valuation::erFlipastodvun;
using korvall::valuation::setjaBreytanlegt;
namespace vl = korvall::valuation;

namespace {

const QString kLandRettCaption = QStringLiteral("Landréttindi");
const QString kLandRettTag = QStringLiteral("LandRett");
constexpr int kLandRettYes = 6;

using LandRettEini = vl::StakurGluggi<frmLandRett>;

// The usage code of a part's base record, read silently (160), with its usage text.
// A base record that could not be read gives no code, not another part's.
struct Notkun
{
    int kodi = 0;
    QString texti;
};

Notkun FaNotkunMatshluta(const QString &mhl, const QString &landnr)
{
    korvall::askDoor(vl::doors().OpnaMatshluta, static_cast<QWidget *>(nullptr), landnr, mhl, 0);
    if (MatshlutiStofn.Landnr != landnr || MatshlutiStofn.Mhl != mhl)
        return {};
    return {MatshlutiStofn.Notkun, MatshlutiStofn.Texti};
}

} // namespace

// --- The loader ----------------------------------------------------------------------

void OpnaLandrettindi(const QString &landnr, const QString &mhl, int16_t kodi)
{
    // Every caller passes the update code: the save code follows what the server has.
    Q_UNUSED(kodi);
    // Open for a part, the window is filled again once what the user typed there has
    // gone as at its close: a change its question saved holds nothing back, one kept
    // keeps the window as it is.
    if (frmLandRett *w = frmLandRett::loaded(); w && !korvall::mayFillAgain(w) && w->faerslaBreytt() != 0) {
        FelaStundaglas();
        return;
    }
    const bool til = [&] {
        // A part without land rights yet is asked about below: none found is no failure.
        const korvall::NoneFoundIsAnswer kannskiEkki;
        return SendaBeidni(SAEKJA_LANDRETTINDI, vl::landrettindaLykill(landnr, mhl), 1) == 0;
    }();
    // Open for a part before, it works on the database of the road that fills it now.
    if (frmLandRett *w = frmLandRett::loaded())
        korvall::windowFilledAgain(w, landnr);
    if (til) {
        gVistunarkodiLandrettindi = UPPFAERA_LANDRETTINDI;
        QString line;
        if (LesaLinu(line, 180) != 0) {
            FelaStundaglas();
            return;
        }
        MatshlutiLandrettindi = vl::lesaLandrettindi(line);
        QStringList numer;
        while (LesaLinu(line, 180) == 0) {
            numer << FaSvid(line, 1);
            MatshlutiLandrettindi.Matseining = numer.last();
        }
        frmLandRett *w = frmLandRett::instance();
        w->NyLandRett = 0;
        w->setjaMatseiningar(numer);
        BirtaLandrettindi();
        w->setjaBreytt(false);
    } else {
        const QString spurning =
            QStringLiteral("Færsla fannst ekki,") + QChar(10) + QStringLiteral("skrá ný landréttindi ?");
        if (SynaSkilabod(spurning, 4) != kLandRettYes) {
            FelaStundaglas();
            return;
        }
        frmLandRett *w = frmLandRett::instance();
        w->NyLandRett = 1;
        gVistunarkodiLandrettindi = NYSKRA_LANDRETTINDI;
        const QChar sign = gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0);
        MatshlutiLandrettindi = vl::nyLandrettindi(landnr, mhl, QDate::currentDate(), sign);
        // A new part has no units; the list shows none of the part shown before.
        w->setjaMatseiningar({});
        BirtaLandrettindi();
    }
    if (gMaBreytaGognum == 0) {
        if (frmLandRett *w = frmLandRett::loaded())
            LaesaGlugga(w);
    }
    FelaStundaglas();
}

void BirtaLandrettindi()
{
    frmLandRett::instance()->birta();
}

// --- The window ----------------------------------------------------------------------

frmLandRett *frmLandRett::instance()
{
    return LandRettEini::fa([] { return new frmLandRett; }, QStringLiteral("frmLandRettFrame"),
                            &frmLandRett::Form_Activate, &frmLandRett::Form_Load);
}

frmLandRett *frmLandRett::loaded()
{
    return LandRettEini::gluggi();
}

void frmLandRett::unloadWindow()
{
    LandRettEini::fjarlaegja(&frmLandRett::m_afhlodid);
}

frmLandRett::frmLandRett(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmLandRett>())
{
    ui->setupUi(this);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setFixedSize(size());
    korvall::setCancelButton(ui->butTilbaka);
    // The fields the design shows only take no typing.
    for (InputEdit *edit : findChildren<InputEdit *>()) {
        if (edit->isReadOnly())
            edit->setControlType(InputEdit::DisplayOnly);
    }
    vl::byggjaReiti(this, vl::kLandrettindafaersla);
    // The unit list shows "0" while the part has no unit: its text is not an item.
    ui->lstfnum->lineEdit()->setReadOnly(true);
    ui->cmdFasteignir->hide();
    ui->butNy->hide();

    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->datSdags), static_cast<QLineEdit *>(ui->txtFFlm),
                            static_cast<QLineEdit *>(ui->txtIHeimild), static_cast<QLineEdit *>(ui->txtIMmadur)})
        connect(edit, &QLineEdit::textChanged, this, &frmLandRett::merkjaBreytt);
    connect(ui->cmbEining, &QComboBox::currentIndexChanged, this, &frmLandRett::merkjaBreytt);
    connect(ui->butSam, &QPushButton::clicked, this, &frmLandRett::butSam_Click);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmLandRett::butEyda_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmLandRett::butTilbaka_Click);
    // Every road that closes the window asks as "Til baka" does.
    korvall::setClosingStep(this, [this] { return maLoka(); });
    connect(ui->butNy, &QPushButton::clicked, this, &frmLandRett::butNy_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmLandRett::Command1_Click);
    connect(ui->cmdFasteignir, &QPushButton::clicked, this, &frmLandRett::cmdFasteignir_Click);

    // The window sees every key before its controls do; Enter moves the focus on.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    korvall::enterMovesOn(this);
}

frmLandRett::~frmLandRett() = default;

void frmLandRett::Form_Load()
{
    MidjaGlugga(this);
    {
        const QSignalBlocker quiet(ui->cmbEining);
        ui->cmbEining->clear();
        // Every item two characters long: the per-cent sign has a blank after it.
        ui->cmbEining->addItems({QStringLiteral("m2"), QStringLiteral("ha"), QStringLiteral("% ")});
        ui->cmbEining->setCurrentIndex(-1);
    }
    stillaHnappa();
    ui->datSdags->setDateSign(gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0));
    StillaGlugga(this);
    m_upphaf.geyma(this);
}

void frmLandRett::stillaHnappa()
{
    const bool breyta = korvall::databaseOf(this) != 0 && gMaBreyta != 0;
    ui->butEyda->setEnabled(breyta);
    ui->butSam->setEnabled(breyta);
}

void frmLandRett::Form_Activate()
{
    ++m_virkjanir;
    const bool leyft = gMaBreyta != 0 && korvall::databaseOf(this) != 0;
    LeyfaBreytingar(leyft);
    if (!leyft)
        ui->butTilbaka->setFocus();
    if (NyLandRett == 1) {
        ui->Command1->setEnabled(false);
    } else {
        ui->Command1->setEnabled(true);
        ui->cmdFasteignir->show();
    }
    if (ui->lstfnum->count() > 0)
        ui->lstfnum->setCurrentIndex(0);
    ui->butNy->setVisible(korvall::fieldValue(ui->lstfnum->currentText()) > 0);
}

void frmLandRett::LeyfaBreytingar(bool leyft)
{
    setjaBreytanlegt(ui->txtFFlm, leyft);
    setjaBreytanlegt(ui->cmbEining, leyft);
    ui->Command1->setEnabled(leyft);
}

void frmLandRett::setjaMatseiningar(const QStringList &numer)
{
    ui->lstfnum->clear();
    ui->lstfnum->addItems(numer);
    if (numer.isEmpty())
        ui->lstfnum->setEditText(QStringLiteral("0"));
    else
        ui->lstfnum->setCurrentIndex(0);
}

void frmLandRett::birta()
{
    m_faersla = MatshlutiLandrettindi;
    m_vistunarkodi = gVistunarkodiLandrettindi;
    const Landrettindafaersla &r = m_faersla;
    m_malar = true;
    if (m_upphaf.endurstilla())
        stillaHnappa();
    m_heinum = gValidHeitinr;
    ui->txtPlodnafn->setText(FaHeiti(m_heinum));
    ui->txtPLandnr->setFieldText(gBirtLandnr);
    // The field shows the displayed form; its tag keeps the key.
    ui->txtPLandnr->setProperty("tag", r.Landnr);
    ui->txtPMhl->setFieldText(r.Mhl);
    ui->datSdags->setDate(vl::dagsetningTexta(r.Skrad));
    // Shown in the register's form; the tag keeps the server's text, which dates a new unit.
    ui->fpBreytt->setText(shownDate(r.Breytt));
    ui->fpBreytt->setProperty("tag", r.Breytt);
    ui->txtIHeimild->setText(r.Skraningaradili);
    ui->txtIMmadur->setText(r.BreyttAf);

    bool tala = false;
    const double staerd = BreytaKommuIPunkt(r.Staerd).toDouble(&tala);
    if (tala && std::isfinite(staerd))
        ui->txtFFlm->setValue(staerd);
    else
        ui->txtFFlm->clear();

    if (m_vistunarkodi == NYSKRA_LANDRETTINDI)
        ui->cmbEining->setCurrentIndex(0);
    else
        VeljaILista(ui->cmbEining, r.Eining);
    ui->txtFEiningaverd->setText(r.Einingaverd);

    // A part with units keeps them: it is deleted only without any; and only by one who
    // may change the parcel in the working database.
    const double matseining = korvall::fieldValue(r.Matseining);
    ui->butEyda->setEnabled(matseining == 0 && korvall::databaseOf(this) != 0 && gMaBreyta != 0);
    // Properties belong to a part the server has.
    if (NyLandRett == 1)
        ui->cmdFasteignir->hide();
    m_malar = false;
    if (matseining < 0) {
        SynaSkilabod(FaInformixTexta(r.Matseining), 16, QStringLiteral("Sækja matseiningu"));
        SkrifaStodulinu(QStringLiteral("Villa ") + r.Matseining + QStringLiteral(" við að sækja matseiningarnúmer"));
    }
    setjaBreytt(false);

    const int virkjanir = m_virkjanir;
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (sub) {
        if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
            m_opnari = area->activeSubWindow();
    }
    korvall::showWindow(this);
    // Shown again while it is the active window: no activation comes, and the buttons
    // follow the new record all the same.
    if (m_virkjanir == virkjanir && (!sub || (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)))
        Form_Activate();
}

void frmLandRett::merkjaBreytt()
{
    if (!m_malar)
        setjaBreytt(true);
}

void frmLandRett::setjaBreytt(bool breytt)
{
    m_breytt = breytt;
    // Read or stored: what the user changed in the window stands no more.
    if (!breytt)
        korvall::setUnchanged(this);
}

QString frmLandRett::landnr() const
{
    return ui->txtPLandnr->property("tag").toString();
}

// --- Saving, deleting, closing -------------------------------------------------------

bool frmLandRett::vista()
{
    const int16_t kodi = m_vistunarkodi;
    const vl::Landrettindareitir reitir{ui->txtPMhl->text(), ui->txtFFlm->text(), ui->cmbEining->currentText(),
                                        ui->txtFEiningaverd->text()};
    const korvall::Payload texti = vl::landrettindatexti(m_faersla, reitir, kodi, gNotandanr);
    if (vl::beinKallMedSkilabodum(kodi, texti) != vl::Beinkall::Tokst)
        return false;
    NyLandRett = 0;
    setjaBreytt(false);
    ui->Command1->setEnabled(true);
    ui->cmdFasteignir->show();
    // The server's stamps come with the record read again; the save is told after it.
    // The part is the server's now: saved again, it is updated, also when the read
    // fails.
    if (kodi == NYSKRA_LANDRETTINDI) {
        m_vistunarkodi = UPPFAERA_LANDRETTINDI;
        const korvall::ClosingByProgram eigin;
        OpnaLandrettindi(m_faersla.Landnr, m_faersla.Mhl, UPPFAERA_LANDRETTINDI);
    }
    SynaKodaskilabod(106);
    return true;
}

void frmLandRett::butSam_Click()
{
    vista();
}

void frmLandRett::butEyda_Click()
{
    if (vl::beinKallMedSkilabodum(EYDA_LANDRETTINDUM, vl::eydingartexti(landnr(), ui->txtPMhl->text()))
        == vl::Beinkall::Tokst) {
        SynaKodaskilabod(111);
        setjaBreytt(false);
    }
    butTilbaka_Click();
}

void frmLandRett::butTilbaka_Click()
{
    korvall::closeAsked(this);
}

bool frmLandRett::maLoka()
{
    // Only what the save button may send is offered for saving; saved, the window
    // stays open.
    if (gMaBreytaGognum != 0 && (m_breytt || korvall::userChanged(this)) && ui->butSam->isEnabled()
        && SynaSkilabod(QStringLiteral("Færslu breytt, geyma breytingar ?"), 36) == kLandRettYes) {
        vista();
        return false;
    }
    return true;
}

void frmLandRett::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmLandRett::Form_Unload()
{
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    // Opening a part from now on loads the window anew.
    LandRettEini::sleppa(this);
    // Nothing is reloaded here: the window that opened this one is made the active one
    // again, or the workspace would pick another (a search window would close the hub
    // and leave the working database).
    korvall::activateIfShown(qobject_cast<QMdiSubWindow *>(m_opnari.data()));
}

void frmLandRett::changeEvent(QEvent *event)
{
    if (vl::erEiginVirkjun(this, event))
        Form_Activate();
    QWidget::changeEvent(event);
}

// --- Units and properties ------------------------------------------------------------

void frmLandRett::Command1_Click()
{
    const QString fnum = ui->lstfnum->currentText();
    const int rod = QString::compare(fnum, QStringLiteral("0"));
    if (rod > 0) {
        korvall::openWindowDoor(vl::doors().LesaMatseiningu, QStringLiteral("Matseining"), kLandRettCaption, landnr(),
                                ui->txtPMhl->text(), QString(), QString(), 0, true, fnum, kLandRettTag);
    } else if (rod < 0) {
        SynaSkilabod(QStringLiteral("Villa ") + fnum + QStringLiteral(" kom upp við að sækja matseiningar"), 48);
    } else {
        butNy_Click();
    }
    FelaStundaglas(this);
}

void frmLandRett::butNy_Click()
{
    const vl::ValuationDoors &mat = vl::doors();
    // Nothing is looked up for a window that is not there.
    if (!mat.OpnaNyjaMatseiningu) {
        korvall::windowNotYetAvailable(QStringLiteral("Matseining"), kLandRettCaption);
        return;
    }
    const QString mhl = ui->txtPMhl->text();
    const Notkun notkun = FaNotkunMatshluta(mhl, landnr());
    vl::NyMatseining gildi = korvall::askDoor(korvall::worklists::doors().nyMatseining, vl::NyMatseining{},
                                              QString::number(notkun.kodi), notkun.texti, mhl, m_heinum,
                                              ui->txtPLandnr->text(), landnr());
    gildi.tag = kLandRettTag;
    const QString breytt = ui->fpBreytt->property("tag").toString().trimmed();
    const QDate skodun = breytt.isEmpty() ? ui->datSdags->date() : vl::dagsetningTexta(breytt);
    QWidget *eining = mat.OpnaNyjaMatseiningu(gildi);
    if (!eining)
        return;
    if (auto *dags = eining->findChild<korvall::DateEdit *>(QStringLiteral("DagsTexti")))
        dags->setDate(skodun.isValid() ? skodun : ui->datSdags->date());
    if (auto *fepilog = eining->findChild<QLineEdit *>(QStringLiteral("txtPFepilog")))
        fepilog->setText(mhl);
    // A unit is formed only by one who may change the parcel here.
    if (gMaBreytaGognum == 0 || gMaBreyta == 0 || korvall::databaseOf(this) == 0)
        LaesaGlugga(eining);
}

void frmLandRett::cmdFasteignir_Click()
{
    const auto &door = korvall::properties::doors().frmFasteignir;
    if (!door) {
        korvall::windowNotYetAvailable(QStringLiteral("Fasteignir"), kLandRettCaption);
        return;
    }
    door(landnr(), ui->txtPLandnr->text(), ui->txtPMhl->text(), FaSveitarfelag(landnr(), QStringLiteral("L")));
}

// --- Keys ----------------------------------------------------------------------------

void frmLandRett::enterFra(QWidget *focused)
{
    // The fields in tab order, round again after the last; what cannot take the focus
    // is passed over, and with none that can the focus stays.
    QWidget *const rod[] = {ui->lstfnum, ui->txtFFlm, ui->cmbEining, ui->txtFEiningaverd};
    constexpr int n = int(std::size(rod));
    int hja = -1;
    for (int i = 0; i < n; ++i) {
        if (rod[i] == focused || rod[i]->isAncestorOf(focused))
            hja = i;
    }
    if (hja < 0)
        return;
    for (int skref = 1; skref < n; ++skref) {
        QWidget *w = rod[(hja + skref) % n];
        if (erFlipastodvun(w) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool frmLandRett::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focused = QApplication::focusWidget();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Once for the control that has the focus; a command button takes its own Enter.
        if (enter && watched == focused && focused && isAncestorOf(focused) && korvall::enterMovesFrom(focused)) {
            enterFra(focused);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
