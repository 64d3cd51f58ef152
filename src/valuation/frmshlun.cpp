/*
 * Carries one benefits part from the server to the screen and back. OpnaHlunnindi puts the fetched
 * or newly made record and its save code into the shared MatshlutiHlunnindi and
 * gVistunarkodiHlunnindi, and BirtaHlunnindi then copies both into the window and paints from the
 * copy. From there reiturUt writes edits into the copy, and vista sends it with the window's own
 * code. The shared pair must therefore be set before a paint, and the changed mark after it.
 */
#include "frmshlun.h"
#include "ui_frmshlun.h"

#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "matshlutiflotur.h"
#include "matshlutihlunnindi.h"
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

constexpr int kSHlunYes = 6;

// A QPointer turns null by itself when the window is deleted, so loaded() and unloadWindow() never
// follow a stale address.
QPointer<frmSHlun> &shlunWindow()
{
    static QPointer<frmSHlun> window;
    return window;
}

QChar dagsetningarmerki()
{
    // An empty gDateSign has no first character, and at(0) on it would be out of range; the full
    // stop stands in then.
    return gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0);
}

} // namespace

// --- The loader ----------------------------------------------------------------------

void OpnaHlunnindi(const QString &landnr, const QString &mhl, int16_t kodi)
{
    // Open for a part, the window is filled again once what the user typed there has
    // gone as at its close; a change kept keeps it as it is.
    if (!MatshlutaGluggi::maFyllaAftur(frmSHlun::loaded(), landnr)) {
        // This exit skips the FelaStundaglas at the end of the function, so it needs its own call.
        FelaStundaglas();
        return;
    }
    if (SendaBeidni(SAEKJA_HLUNNINDI, vl::mannvirkisLykill(landnr, mhl), 1) != 0) {
        if (SynaSkilabod(QStringLiteral("Færsla fannst ekki,\nskrá ný hlunnindi ?"), 4) == kSHlunYes) {
            // Code and record are both in place before the paint, because BirtaHlunnindi takes the
            // two together: a new record with an old code would be sent under the wrong request.
            gVistunarkodiHlunnindi = NYSKRA_HLUNNINDI;
            MatshlutiHlunnindi = vl::nyHlunnindi(landnr, mhl, QDate::currentDate(), dagsetningarmerki());
            frmSHlun::instance()->BirtaHlunnindi();
            // Not in the register yet: closing it asks to save it.
            frmSHlun::instance()->setjaBreytt(true);
        }
    } else {
        // This changes the shared code even if the line below cannot be read. A window already
        // open is not touched by that: it saves with m_vistunarkodi, which changes only in
        // BirtaHlunnindi.
        gVistunarkodiHlunnindi = vl::vistunarkodiFundins(kodi);
        QString line;
        if (LesaLinu(line, 190) == 0) {
            vl::lesaHlunnindi(line, MatshlutiHlunnindi);
            frmSHlun::instance()->BirtaHlunnindi();
            // Cleared after the paint, since filling the controls raises the same change signals
            // as typing.
            frmSHlun::instance()->setjaBreytt(false);
            // Has to follow the paint: BirtaHlunnindi sets the controls back to their stored state
            // first, which would undo an earlier locking.
            if (gMaBreytaGognum == 0)
                LaesaGlugga(frmSHlun::loaded());
        }
    }
    FelaStundaglas();
}

// --- The window ----------------------------------------------------------------------

frmSHlun *frmSHlun::instance()
{
    if (frmSHlun *w = loaded())
        return w;
    auto *w = new frmSHlun;
    // Recorded before the frame is added and Form_Load runs, so that a call to loaded() from
    // either finds this window instead of leading to a second one.
    shlunWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmSHlunFrame"), [w] { w->Form_Activate(); });
    w->Form_Load();
    return w;
}

frmSHlun *frmSHlun::loaded()
{
    // A closed window waits for the event loop to go: a part opened before that gets a
    // new one.
    frmSHlun *w = shlunWindow();
    return w && !w->m_afhlodid ? w : nullptr;
}

void frmSHlun::unloadWindow()
{
    frmSHlun *w = shlunWindow();
    if (!w)
        return;
    // Set before the deletion, so that loaded() answers null from here on and an opening makes a
    // new window.
    w->m_afhlodid = true;
    korvall::deleteWithFrame(w);
}

frmSHlun::frmSHlun(QWidget *parent)
    : MatshlutaGluggi({QStringLiteral("O"), QStringLiteral("Hlun"), QStringLiteral("Hlunnindi"), true, false, true},
                      parent),
      ui(std::make_unique<Ui::frmSHlun>())
{
    ui->setupUi(this);
    tengja({ui->txtPLandnr, ui->txtPMhl, ui->cmbTegmat, ui->txtFNettot, ui->txtFAkrafa, ui->txtIHeimd,
            ui->txtIMmadur, ui->txtFGrunmat, ui->butSam, ui->butTilbaka, ui->butEyda, ui->datDags, ui->txtPStadgr,
            ui->txtPlodnafn, ui->fplFnum, ui->Command1});
    // A ";" would break the save's fields.
    ui->txtPMhl->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]{0,2}")), ui->txtPMhl));
    vl::byggjaReiti(this, vl::kHlunnindafaersla);

    connect(ui->butSam, &QPushButton::clicked, this, &frmSHlun::butSam_Click);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmSHlun::butEyda_Click);
    connect(ui->cmbTegmat, &QComboBox::currentIndexChanged, this, [this] { merkjaBreytt(); });
    // Qt sends currentIndexChanged only when the index moves, but activated also when the user
    // picks the item already shown. Picking the same method again thus reaches merkjaBreytt too.
    connect(ui->cmbTegmat, &QComboBox::activated, this, [this] { merkjaBreytt(); });
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->datDags), static_cast<QLineEdit *>(ui->txtFNettot),
                            static_cast<QLineEdit *>(ui->txtFAkrafa), static_cast<QLineEdit *>(ui->txtFGrunmat),
                            static_cast<QLineEdit *>(ui->txtIHeimd), static_cast<QLineEdit *>(ui->txtIMmadur)})
        connect(edit, &QLineEdit::textChanged, this, [this] { merkjaBreytt(); });
}

frmSHlun::~frmSHlun() = default;

void frmSHlun::Form_Load()
{
    MidjaGlugga(this);
    {
        // Filling the list can move its current index, which would call merkjaBreytt before any
        // part is shown.
        const QSignalBlocker quiet(ui->cmbTegmat);
        FyllaMatsadferdir(ui->cmbTegmat, QString());
    }
    ui->datDags->setDateSign(dagsetningarmerki());
    setjaBreytt(false);
    // Stored last, with the list filled and the date sign set, because BirtaHlunnindi returns to
    // this state at each paint.
    m_upphaf.geyma(this);
}

void frmSHlun::Form_Activate()
{
    // The right is read anew at each activation, so a change in gMaBreyta takes effect when the
    // user comes back to the window.
    if (gMaBreyta != 0) {
        LeyfaBreytingar(-1);
    } else {
        LeyfaBreytingar(0);
        ui->butTilbaka->setFocus();
    }
    StillaGlugga(this);
}

// Any nonzero flag opens the fields: -1 gives true, 0 gives false. The part number is left out on
// purpose of this list's rule, as its state depends on the save code and is set in BirtaHlunnindi.
void frmSHlun::LeyfaBreytingar(int flag)
{
    const bool breyta = flag != 0;
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbTegmat), static_cast<QWidget *>(ui->txtFNettot),
                       static_cast<QWidget *>(ui->txtFAkrafa), static_cast<QWidget *>(ui->txtIHeimd),
                       static_cast<QWidget *>(ui->txtIMmadur), static_cast<QWidget *>(ui->txtFGrunmat)})
        vl::setjaBreytanlegt(w, breyta);
}

void frmSHlun::BirtaHlunnindi()
{
    m_faersla = MatshlutiHlunnindi;
    m_vistunarkodi = gVistunarkodiHlunnindi;
    const Hlunnindafaersla &r = m_faersla;
    // The control writes from here to the matching false raise the signals connected in the
    // constructor. A write added for a new field belongs inside this span.
    m_malar = true;
    m_upphaf.endurstilla();
    // At every paint: the page keys and the unit window repaint without a load. Only a
    // new part takes a number; an existing one keeps its own, so that the save and the
    // delete act on the part shown.
    stillaHnappa();
    vl::setjaBreytanlegt(ui->txtPMhl, m_vistunarkodi == NYSKRA_HLUNNINDI);
    malaHaus(r.Landnr, r.Mhl);
    ui->datDags->setDate(vl::dagsetningTexta(r.Skrad));
    VeljaILista(ui->cmbTegmat, r.Tegmat);
    ui->txtFNettot->setText(vl::taltexti(r.Nettotekjur, 0));
    ui->txtFAkrafa->setText(vl::taltexti(r.Avoxtun, 4));
    ui->txtIHeimd->setText(QString::number(r.Heimild));
    ui->txtIMmadur->setText(QString::number(r.Matsmadur));
    ui->txtFGrunmat->setText(vl::taltexti(r.Grunnmat, 0));
    ui->fplFnum->setText(r.Fastanr);
    m_malar = false;
    syna();
}

// --- Fields, keys --------------------------------------------------------------------

void frmSHlun::reiturUt(QObject *field)
{
    Hlunnindafaersla &r = m_faersla;
    // The list is handled apart because its value is the first character of the chosen item, not
    // an edit's text.
    if (field == ui->cmbTegmat) {
        r.Tegmat = vl::fyrstiStafur(ui->cmbTegmat);
        return;
    }
    for (const QLineEdit *edit : std::initializer_list<const QLineEdit *>{ui->txtPMhl, ui->txtFNettot, ui->txtFAkrafa,
                                                                          ui->txtFGrunmat}) {
        // The object name tells geymaHlunnindareit which record field to store, so renaming one of
        // these controls in the form also affects what is saved.
        if (field == edit)
            vl::geymaHlunnindareit(r, edit->objectName(), edit->text());
    }
    // Whoever leaves the base value is its appraiser.
    if (field == ui->txtFGrunmat)
        r.Matsmadur = int16_t(gNotandanr);
}

QWidget *frmSHlun::sidastiReitur() const
{
    return ui->txtFGrunmat;
}

void frmSHlun::opnaHluta(const QString &landnr, const QString &mhl)
{
    // Passes the window's own code, not the shared one, which another opening may have changed.
    OpnaHlunnindi(landnr, mhl, m_vistunarkodi);
}

// --- Saving and deleting ---------------------------------------------------------------

bool frmSHlun::vista()
{
    // A button pressed by its shortcut moves no focus, so the field in hand has to be stored here
    // or its last edit would be missing from the record sent.
    geymaReit();
    if (vl::beinKallMedSkilabodum(m_vistunarkodi, vl::hlunnindafaersla(m_faersla, gNotandanr)) != vl::Beinkall::Tokst)
        return false;
    SynaKodaskilabod(106);
    // Cleared only after a successful call; a failed one returns above with the mark and the edits
    // kept.
    setjaBreytt(false);
    return true;
}

void frmSHlun::butSam_Click()
{
    // A failed save leaves the window open, so the user can correct the part and try again.
    if (vista())
        loka();
}

void frmSHlun::butEyda_Click()
{
    geymaReit();
    const korvall::Payload lykill = vl::hlunnindalykill(landnr(), ui->txtPMhl->text());
    const int32_t svar = SendaBeidni(EYDA_HLUNNINDUM, lykill, 0);
    // A refused field was named to the user and nothing went out: the window stays.
    if (lykill.isRefused())
        return;
    // Answer 99 returns before lokaEftirEydingu, so the part stays on screen while its units are
    // dealt with. Other nonzero answers serve as the message code themselves and go on to
    // lokaEftirEydingu with false.
    if (svar == 99) {
        SynaSkilabod(QStringLiteral("Ath það þarf að eyða matseiningum fyrst!"), 64);
        return;
    }
    if (svar == 0) {
        SynaKodaskilabod(111);
    } else {
        SynaKodaskilabod(svar);
        korvall::beep();
    }
    lokaEftirEydingu(svar == 0);
}
