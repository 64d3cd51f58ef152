/*
 * Fetches, shows, saves and deletes one surface part in a single reused window. OpnaFlot first
 * settles a pending change in an open window, then puts the part, read or newly made, into the
 * shared MatshlutiFlotur, from which BirtaFlot paints the controls. A save goes the other way:
 * SmidaFlotfaerslu gathers the control texts and vista sends them under gVistunarkodiFlotur, the
 * code OpnaFlot chose. MatshlutiFlotur stays in use after the paint, as the appraiser and the
 * loaded EST and AEST come from it, so it must go on describing the part shown.
 */
#include "frmsplan.h"
#include "ui_frmsplan.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "matshlutiflotur.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "numberedit.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "reitastada.h"
#include "subwindow.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QPointer>
#include <QRegularExpressionValidator>

namespace vl = korvall::valuation;

namespace {

constexpr int kSPlanYes = 6;

QPointer<frmSPlan> &splanWindow()
{
    static QPointer<frmSPlan> window;
    return window;
}

// Falls back to a full stop when gDateSign is empty, since an empty string has no character 0 to
// take.
QChar planDagsetningarmerki()
{
    return gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0);
}

} // namespace

// --- The loader ----------------------------------------------------------------------

void OpnaFlot(const QString &landnr, const QString &mhl, int16_t kodi)
{
    // Open for a part, the window is filled again once what the user typed there has
    // gone as at its close; a change kept keeps it as it is.
    if (!MatshlutaGluggi::maFyllaAftur(frmSPlan::loaded(), landnr)) {
        // The user kept the change, so nothing is fetched: the record and the save code must still
        // fit the part shown.
        FelaStundaglas();
        return;
    }
    // A part that is found is an existing one, whatever its opener passed.
    Q_UNUSED(kodi);
    if (SendaBeidni(SAEKJA_RAEKTUN, vl::mannvirkisLykill(landnr, mhl), 1) != 0) {
        if (SynaSkilabod(QStringLiteral("Færsla fannst ekki,\nskrá nýjan flöt ?"), 4) == kSPlanYes) {
            gVistunarkodiFlotur = NYSKRA_RAEKTUN;
            MatshlutiFlotur = vl::nyrFlotur(gLandnr, mhl, QDate::currentDate(), planDagsetningarmerki());
            frmSPlan::instance()->BirtaFlot();
            // Not in the register yet: closing it asks to save it.
            frmSPlan::instance()->setjaBreytt(true);
        }
    } else {
        gVistunarkodiFlotur = UPPFAERA_RAEKTUN;
        QString line;
        if (LesaLinu(line, 80) == 0) {
            vl::lesaFlot(line, MatshlutiFlotur);
            frmSPlan::instance()->BirtaFlot();
            frmSPlan::instance()->setjaBreytt(false);
        }
    }
    // Not instance(): when the user declines a new part, no window is made just to be locked. The
    // lock comes after the paint, because endurstilla may enable controls there.
    frmSPlan *w = frmSPlan::loaded();
    if (w && gMaBreytaGognum == 0)
        LaesaGlugga(w);
    FelaStundaglas(w);
}

// --- The window ----------------------------------------------------------------------

frmSPlan *frmSPlan::instance()
{
    if (frmSPlan *w = loaded())
        return w;
    auto *w = new frmSPlan;
    splanWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmSPlanFrame"), [w] { w->Form_Activate(); });
    w->Form_Load();
    return w;
}

frmSPlan *frmSPlan::loaded()
{
    // A closed window waits for the event loop to go: a part opened before that gets a
    // new one.
    frmSPlan *w = splanWindow();
    return w && !w->m_afhlodid ? w : nullptr;
}

void frmSPlan::unloadWindow()
{
    // Read directly, not through loaded(), so that a closed window still waiting for its deletion
    // is found too.
    frmSPlan *w = splanWindow();
    if (!w)
        return;
    // From here loaded() gives null and eventFilter no longer passes focus losses to reiturUt
    // while the window goes.
    w->m_afhlodid = true;
    korvall::deleteWithFrame(w);
}

frmSPlan::frmSPlan(QWidget *parent)
    : MatshlutaGluggi({QStringLiteral("P"), QStringLiteral("Plan"), QStringLiteral("Flötur/ræktun"), false, true,
                       false},
                      parent),
      ui(std::make_unique<Ui::frmSPlan>())
{
    ui->setupUi(this);
    // Enter walks this list. From the last field it starts again at index 1, txtPMhl, and takes
    // the first control that is a tab stop, visible and enabled.
    tengja({ui->txtPLandnr, ui->txtPMhl, ui->fplFnum, ui->txtFFlm, ui->cmbEining, ui->cmbTegmat, ui->txtIAfsk,
            ui->txtFGrunnmat, ui->txtFEst, ui->txtFAest, ui->txtIHeimild, ui->txtIMmadur, ui->butSam,
            ui->butTilbaka, ui->butEyda, ui->datSdags, ui->txtPStadgr, ui->txtPlodnafn, ui->Command1});
    vl::byggjaReiti(this, vl::kFlotfaersla);

    connect(ui->butSam, &QPushButton::clicked, this, &frmSPlan::butSam_Click);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmSPlan::butEyda_Click);
    for (QComboBox *list : {ui->cmbEining, ui->cmbTegmat})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { merkjaBreytt(); });
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->datSdags), static_cast<QLineEdit *>(ui->txtFFlm),
                            static_cast<QLineEdit *>(ui->txtIAfsk), static_cast<QLineEdit *>(ui->txtFEst),
                            static_cast<QLineEdit *>(ui->txtFAest), static_cast<QLineEdit *>(ui->txtIHeimild),
                            static_cast<QLineEdit *>(ui->txtIMmadur)})
        connect(edit, &QLineEdit::textChanged, this, [this] { merkjaBreytt(); });
    connect(ui->txtFGrunnmat, &QLineEdit::textChanged, this, [this] {
        // The guard must cover the appraiser too: painting the base value would otherwise put the
        // current user in place of the record's own appraiser.
        if (m_malar)
            return;
        merkjaBreytt();
        // Whoever sets the base value is its appraiser.
        MatshlutiFlotur.Matsmadur = int16_t(gNotandanr);
    });
}

frmSPlan::~frmSPlan() = default;

void frmSPlan::Form_Load()
{
    MidjaGlugga(this);
    {
        // The change handlers are connected already, so without the blocker filling the list would
        // mark a fresh window as changed.
        const QSignalBlocker quiet(ui->cmbEining);
        ui->cmbEining->addItems({QStringLiteral("m2"), QStringLiteral("ha")});
        // Qt makes the first entry current when an empty box is filled; -1 takes that choice away
        // again.
        ui->cmbEining->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(ui->cmbTegmat);
        FyllaMatsadferdir(ui->cmbTegmat, QStringLiteral("G"));
    }
    ui->datSdags->setDateSign(planDagsetningarmerki());
    StillaGlugga(this);
    // Taken last, so that the state endurstilla returns to includes what the steps above set.
    m_upphaf.geyma(this);
}

void frmSPlan::Form_Activate()
{
    if (gMaBreyta != 0 && korvall::databaseOf(this) != 0) {
        LeyfaBreytingar(-1);
    } else {
        LeyfaBreytingar(0);
        ui->butTilbaka->setFocus();
    }
}

// Any nonzero flag unlocks. The save and delete buttons are not handled here; stillaHnappa sets
// them at each paint.
void frmSPlan::LeyfaBreytingar(int flag)
{
    const bool breyta = flag != 0;
    for (QWidget *w : {static_cast<QWidget *>(ui->txtFFlm), static_cast<QWidget *>(ui->txtIAfsk),
                       static_cast<QWidget *>(ui->txtFGrunnmat), static_cast<QWidget *>(ui->txtFEst),
                       static_cast<QWidget *>(ui->txtFAest), static_cast<QWidget *>(ui->cmbEining),
                       static_cast<QWidget *>(ui->cmbTegmat)})
        vl::setjaBreytanlegt(w, breyta);
    ui->Command1->setEnabled(breyta);
}

void frmSPlan::synaMatsgildi(bool syna)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->txtFEst), static_cast<QWidget *>(ui->txtFAest),
                       static_cast<QWidget *>(ui->Label8), static_cast<QWidget *>(ui->Label7)})
        w->setVisible(syna);
}

void frmSPlan::BirtaFlot()
{
    const Flotfaersla &r = MatshlutiFlotur;
    // Set before the first control changes and cleared after the last, so that the handlers ignore
    // the filling. It matters doubly here, as r refers to the global record that the base value's
    // handler writes to.
    m_malar = true;
    // Must come before stillaHnappa: it can enable the buttons again, and they are then set by the
    // present rights.
    m_upphaf.endurstilla();
    // At every paint: the page keys and the unit window repaint without a load.
    stillaHnappa();
    malaHaus(r.Landnr, r.Mhl);
    VeljaILista(ui->cmbEining, r.Eining);
    ui->txtFFlm->setText(vl::taltexti(r.Flatarmal, 1));
    ui->datSdags->setDate(vl::dagsetningTexta(r.Skrad));
    VeljaILista(ui->cmbTegmat, r.Tegmat);
    ui->txtIAfsk->setText(r.Afskrift);
    ui->txtIHeimild->setText(QString::number(r.Heimild));
    ui->txtIMmadur->setText(QString::number(r.Matsmadur));
    ui->txtFEst->setText(r.Est);
    ui->txtFAest->setText(r.Aest);
    ui->txtFGrunnmat->setText(vl::taltexti(r.Grunnmat, 0));
    ui->fplFnum->setText(r.Fastanr);
    synaMatsgildi(r.Tegmat != QLatin1String("G"));
    m_malar = false;
    syna();
}

// --- Fields, keys --------------------------------------------------------------------

void frmSPlan::reiturUt(QObject *field)
{
    // Runs as the focus leaves the list, not at each choice. Only the first character counts, so
    // an entry that begins with "G" hides EST and AEST.
    if (field == ui->cmbTegmat)
        synaMatsgildi(ui->cmbTegmat->currentText().left(1) != QLatin1String("G"));
}

QWidget *frmSPlan::sidastiReitur() const
{
    // With method "G" AEST is hidden, so Enter turns back at the base value; otherwise it goes on
    // through EST to AEST.
    return ui->txtFAest->isVisibleTo(const_cast<frmSPlan *>(this)) ? static_cast<QWidget *>(ui->txtFAest)
                                                                   : static_cast<QWidget *>(ui->txtFGrunnmat);
}

void frmSPlan::opnaHluta(const QString &landnr, const QString &mhl)
{
    OpnaFlot(landnr, mhl, gVistunarkodiFlotur);
}

// --- Saving and deleting ---------------------------------------------------------------

korvall::Payload frmSPlan::SmidaFlotfaerslu() const
{
    vl::Flotsvid s;
    s.landnr = landnr();
    s.mhl = ui->txtPMhl->text();
    s.eining = ui->cmbEining->currentText();
    s.flatarmal = ui->txtFFlm->text();
    s.tegmat = ui->cmbTegmat->currentText();
    s.afskrift = ui->txtIAfsk->text();
    s.est = ui->txtFEst->text();
    s.aest = ui->txtFAest->text();
    s.grunnmat = ui->txtFGrunnmat->text();
    // EST and AEST go along twice, as the controls show them and as the record holds them.
    s.estHladid = MatshlutiFlotur.Est;
    s.aestHladid = MatshlutiFlotur.Aest;
    return vl::flotfaersla(s, gNotandanr, MatshlutiFlotur.Matsmadur);
}

bool frmSPlan::vista()
{
    geymaReit();
    // Must precede SmidaFlotfaerslu, which reads Matsmadur. The text handler watches the base
    // value only; this check is also given EST and AEST.
    if (vl::matsgildiBreytt(MatshlutiFlotur, ui->txtFGrunnmat->text(), ui->txtFEst->text(), ui->txtFAest->text()))
        MatshlutiFlotur.Matsmadur = int16_t(gNotandanr);
    // Any other outcome leaves the change mark as it was, and the false result keeps the window
    // open, from the save button and from the closing question alike.
    if (vl::beinKallMedSkilabodum(gVistunarkodiFlotur, SmidaFlotfaerslu()) != vl::Beinkall::Tokst)
        return false;
    SynaKodaskilabod(106);
    setjaBreytt(false);
    return true;
}

void frmSPlan::butSam_Click()
{
    if (vista())
        loka();
}

void frmSPlan::butEyda_Click()
{
    geymaReit();
    const korvall::Payload texti = vl::eydingartexti(landnr(), ui->txtPMhl->text());
    const vl::Beinkall svar = vl::beinKallMedSkilabodum(EYDA_RAEKTUN, texti);
    // The link reports any completed exchange alike: the server's refusal while the part
    // has valuation units is its application result.
    if (svar == vl::Beinkall::Hafnad && leadingNumber(gSvarstada.Villukodi()) == 0
        && leadingNumber(gSvarstada.Svarkodi()) == 99) {
        SynaSkilabod(QStringLiteral("Ath það þarf að eyða matseiningum fyrst!"), 64);
        // Returns before the close routine, so the window stays on the part while its units are
        // dealt with.
        return;
    }
    if (svar == vl::Beinkall::Tokst)
        SynaKodaskilabod(111);
    // After a delete the mark is cleared first, so no save is offered for a part that is gone;
    // after a failure a pending change is still asked about.
    lokaEftirEydingu(svar == vl::Beinkall::Tokst);
}
