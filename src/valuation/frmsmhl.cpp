#include "frmsmhl.h"
#include "ui_frmsmhl.h"

#include "changemark.h"
#include "closing.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "dateedit.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frame.h"
#include "frmeydamhl.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "gjaldtaka.h"
#include "inputstream.h"
#include "kodalisti.h"
#include "landheiti.h"
#include "lookups.h"
#include "maskededit.h"
#include "mathead.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "numberedit.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "stakurgluggi.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "valinlandeign.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using korvall::InputEdit;
using korvall::SpreadGrid;
namespace vl = korvall::valuation;
using vl::erFaersla;
using vl::sprVMhl;

namespace {

const QString kCaption = QStringLiteral("Matshluti - stofn");
constexpr int kSMhlYes = 6;

using SMhlEini = vl::StakurGluggi<frmSMhl>;

// The part number in the hub's last part row.
QString sidastiMatshluti()
{
    SpreadGrid *grid = sprVMhl();
    if (!grid || gFjoldiMhl < 1)
        return QString();
    return grid->text(1, gFjoldiMhl);
}

void hreinsaVal()
{
    gValidKodi = 0;
    gValidTexti.clear();
    gVidtakandi = PickerTarget();
}

// A registration date as the record or a new part gives it. Eight digits alone are read
// month first ("mmddyyyy", the way a date field holds its value); every other form as
// the common reader takes it.
QDate lesaSkraningardag(const QString &text)
{
    const QString t = text.trimmed();
    const bool attaTolustafir =
        t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (attaTolustafir)
        return QDate::fromString(t, QStringLiteral("MMddyyyy"));
    return lesaDagsetningu(t);
}

void setjaReitBreytanlegt(InputEdit *edit, bool breyta)
{
    edit->setControlType(breyta ? InputEdit::Normal : InputEdit::DisplayOnly);
    edit->setFocusPolicy(breyta ? Qt::StrongFocus : Qt::ClickFocus);
}

bool erEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// --- The loader --------------------------------------------------------------------

namespace {

frmSMhl *stofnaMatshluta(const QString &landnr, const korvall::Payload &lykill)
{
    // Numbers stop at 99: past the last one no part is formed and nothing is sent.
    const std::optional<QString> mhl = vl::naestaMatshlutanumer(sidastiMatshluti());
    if (!mhl) {
        SynaSkilabod(QStringLiteral("Ekkert matshlutanúmer er laust: síðasti matshluti er 99."), 48, kCaption);
        return nullptr;
    }
    QString heinum = QStringLiteral("0");
    gLandeignHeiti = QStringLiteral("Fannst ekki");
    if (const std::optional<korvall::Landheiti> heiti = korvall::SaekjaLandheiti(lykill)) {
        heinum = heiti->heinum;
        gLandeignHeiti = heiti->heiti;
    }
    gVistunarkodiStofn = NYSKRA_MATSHLUTA;
    vl::nyrMatshluti(MatshlutiStofn, landnr, *mhl, heinum, gLandeignHeiti, gNotandanr, QDate::currentDate());
    SynaMatshlutaStofn();
    korvall::setWindowParcel(frmSMhl::loaded(), landnr);
    // A new part is changed from the start, so that closing it asks to save it.
    if (frmSMhl *w = frmSMhl::loaded())
        w->setFaerslaBreytt(-1);
    return frmSMhl::loaded();
}

} // namespace

QWidget *OpnaMatshluta(const QString &landnr, const QString &mhlnr, int hamur)
{
    const bool gluggi = hamur == -1;
    // Open for a part, the window is filled again once what the user typed there has
    // gone as at its close (saved or let go on its question); a change kept keeps it.
    if (frmSMhl *w = gluggi ? frmSMhl::loaded() : nullptr; w && !korvall::mayFillAgain(w))
        return nullptr;
    const korvall::Payload lykill = vl::matshlutaLykill(landnr, mhlnr);
    if (SendaBeidni(SAEKJA_MATSHLUTA, lykill, 1) == 0) {
        if (gluggi)
            gVistunarkodiStofn = UPPFAERA_MATSHLUTA;
        QString line;
        if (LesaLinu(line, 300) != 0)
            return nullptr;
        vl::lesaMatshlutaStofn(line, MatshlutiStofn);
        QWidget *shown = nullptr;
        if (gluggi) {
            // Open for a part before, it works on the database of the road that fills it now.
            if (frmSMhl *w = frmSMhl::loaded())
                korvall::windowFilledAgain(w, landnr);
            SynaMatshlutaStofn();
            shown = frmSMhl::loaded();
            // The window works on this part of this parcel until another is opened in it.
            korvall::setWindowParcel(shown, landnr);
            // What the window shows is the part as read: nothing of it is pending. A
            // read into the record alone (no window) leaves the window's mark alone.
            if (frmSMhl *w = frmSMhl::loaded())
                w->setFaerslaBreytt(0);
        }
        return shown;
    }
    if (!gluggi || leadingNumber(gSvarstada.Villukodi()) != 100)
        return nullptr;
    if (korvall::sendingDatabase() == 1 && gMaBreyta != 0) {
        if (SynaSkilabod(QStringLiteral("Færsla fannst ekki,\nskrá nýjan matshluta ?"), 4) != kSMhlYes)
            return nullptr;
        return stofnaMatshluta(landnr, lykill);
    }
    SynaSkilabod(QStringLiteral("Færsla fannst ekki"), 0);
    return nullptr;
}

void SynaMatshlutaStofn()
{
    frmSMhl::instance()->synaStofn();
}

// --- The window ----------------------------------------------------------------------

frmSMhl *frmSMhl::instance()
{
    return SMhlEini::fa([] { return new frmSMhl; }, QStringLiteral("frmSMhlFrame"), &frmSMhl::Form_Activate,
                        &frmSMhl::Form_Load);
}

frmSMhl *frmSMhl::loaded()
{
    return SMhlEini::gluggi();
}

void frmSMhl::unloadWindow()
{
    SMhlEini::fjarlaegja(&frmSMhl::m_afhlodid);
}

frmSMhl::frmSMhl(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmSMhl>())
{
    ui->setupUi(this);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setFixedSize(size());
    korvall::setCancelButton(ui->butTilbaka);
    ui->frGjaldtaka->setQuestion(QStringLiteral("Á matshluti að koma til gjaldtöku?"));
    m_gerdStadur = ui->txtIGerd->pos();
    m_gerdMerkiStadur = ui->lblGerd->pos();
    // The number fields take what the part's record takes.
    vl::byggjaReiti(this, kMatshlutastofn);

    connect(ui->txtPMhl, &QLineEdit::textChanged, this, [this] { merkjaBreytt(); });
    connect(ui->txtPMhl, &InputEdit::validate, this, [this](bool *keepFocus) {
        if (vl::erGiltMatshlutanumer(ui->txtPMhl->text()))
            return;
        SynaKodaskilabod(109);
        *keepFocus = true;
    });
    connect(ui->txtPHeinum, &QLineEdit::textChanged, this, [this] {
        if (m_skrifar)
            return;
        merkjaBreytt();
        if (!m_malar && gValidKodi > 0)
            heitiFokus();
    });
    connect(ui->txtIGerd, &QLineEdit::textChanged, this, [this] { gerdBreytt(); });
    connect(ui->txtPNotk, &QLineEdit::textChanged, this, [this] {
        if (m_skrifar)
            return;
        merkjaBreytt();
        if (!m_malar && m_notkunVal && gValidKodi > 0)
            notkunFokus();
    });
    connect(ui->txtPSkjal, &QLineEdit::textChanged, this, [this] { merkjaBreytt(); });
    connect(ui->cmbTegund, &QComboBox::currentIndexChanged, this, [this] { merkjaBreytt(); });
    connect(ui->cmbAdferd, &QComboBox::currentIndexChanged, this, [this] { merkjaBreytt(); });
    connect(ui->cmbTypa, &QComboBox::currentIndexChanged, this, [this] {
        merkjaBreytt();
        skiptaGerdNotkun(ui->cmbTypa->currentText().startsWith(QLatin1Char('1')));
    });
    connect(ui->butLheiti, &QPushButton::clicked, this, &frmSMhl::butLheiti_Click);
    connect(ui->butLgerd, &QPushButton::clicked, this, &frmSMhl::butLgerd_Click);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmSMhl::butEyda_Click);
    connect(ui->butNyskra, &QPushButton::clicked, this, &frmSMhl::butNyskra_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmSMhl::butTilbaka_Click);
    // Every road that closes the window runs the fee check and the question of "Til baka".
    korvall::setClosingStep(this, [this] { return maLoka(); });

    // The window sees every key before its fields do; Enter moves the focus on along
    // the fields' chain.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->window() == window())
            w->installEventFilter(this);
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->txtPMhl), static_cast<QWidget *>(ui->txtPHeinum),
                       static_cast<QWidget *>(ui->txtIGerd), static_cast<QWidget *>(ui->txtPNotk),
                       static_cast<QWidget *>(ui->txtPSkjal), static_cast<QWidget *>(ui->txtTexti),
                       static_cast<QWidget *>(ui->cmbTegund), static_cast<QWidget *>(ui->cmbTypa),
                       static_cast<QWidget *>(ui->cmbAdferd)})
        korvall::enterMovesOn(w);
}

frmSMhl::~frmSMhl() = default;

void frmSMhl::Form_Load()
{
    MidjaGlugga(this);
    const struct
    {
        QComboBox *list;
        QStringList items;
    } lists[] = {
        {ui->cmbUpphaf,
         {QStringLiteral("AM: Mannvirki"), QStringLiteral("JU: Útihús"), QStringLiteral("JL: Ræktað land"),
          QStringLiteral("JN: Hlunnindi"), QStringLiteral("SV: Sívinnsla")}},
        {ui->cmbTegund,
         {QStringLiteral("M:Bygging"), QStringLiteral("O:Hlunnindi"), QStringLiteral("P:Flötur"),
          QStringLiteral("R:Landréttindi")}},
        {ui->cmbTypa, {QStringLiteral("1: Engin notarými"), QStringLiteral("2: Notarými"), QStringLiteral(" ")}},
        {ui->cmbAdferd, {QStringLiteral("0: Engin skráningartafla"), QStringLiteral("1: Skráningartafla")}},
    };
    for (const auto &l : lists) {
        const QSignalBlocker quiet(l.list);
        l.list->clear();
        l.list->addItems(l.items);
        l.list->setCurrentIndex(-1);
    }
    skiptaGerdNotkun(false);
    ui->cmbUpphaf->setEnabled(false);
    ui->cmbUpphaf->setFocusPolicy(Qt::NoFocus);
    ui->datDags->setDateSign(gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0));
    stillaMatshlutanumer();
    stillaHnappa();
    setFaerslaBreytt(0);
    ui->frGjaldtaka->setEnabled(Notandarettindi.GJALDTAKA != 0);
    m_upphaf.geyma(this);
    FelaStundaglas();
}

void frmSMhl::stillaHnappa()
{
    const bool breyta = korvall::databaseOf(this) != 0 && gMaBreyta != 0;
    ui->butEyda->setEnabled(breyta);
    ui->butNyskra->setEnabled(breyta);
}

void frmSMhl::Form_Activate()
{
    const bool breyta = gMaBreyta != 0 && korvall::databaseOf(this) != 0;
    const std::initializer_list<InputEdit *> edits{ui->txtPSkjal, ui->txtPHeinum, ui->txtIGerd, ui->txtPNotk};
    for (InputEdit *edit : edits)
        setjaReitBreytanlegt(edit, breyta);
    for (QComboBox *list : {ui->cmbTegund, ui->cmbTypa}) {
        list->setEnabled(breyta);
        list->setFocusPolicy(breyta ? Qt::StrongFocus : Qt::NoFocus);
    }
    ui->txtTexti->setEnabled(breyta);
    // A field that takes no typing takes no pick either.
    ui->butLheiti->setEnabled(breyta);
    ui->butLgerd->setEnabled(breyta);
    if (!breyta)
        ui->butTilbaka->setFocus();
    StillaGlugga(this);
}

void frmSMhl::Form_Unload()
{
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    // Opening a part from now on loads the window anew.
    SMhlEini::sleppa(this);
    gFjoldiMhl = 0;
    if (gVidtakandi.isNone()) {
        gValidKodi = 0;
        gValidTexti.clear();
    }
    if (m_gerdir)
        m_gerdir->close();
    // The hub of the window's own parcel, and only while it shows that parcel.
    korvall::worklists::reloadHubOf(korvall::windowParcel(this));
}

void frmSMhl::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmSMhl::mousePressEvent(QMouseEvent *event)
{
    SkrifaStodulinu(QString());
    QWidget::mousePressEvent(event);
}

void frmSMhl::changeEvent(QEvent *event)
{
    if (vl::erEiginVirkjun(this, event))
        Form_Activate();
    QWidget::changeEvent(event);
}

void frmSMhl::setFaerslaBreytt(int merki)
{
    m_faerslaBreytt = merki;
    if (merki == 0)
        korvall::setUnchanged(this);
}

void frmSMhl::merkjaBreytt()
{
    m_faerslaBreytt = -1;
}

void frmSMhl::skiptaGerdNotkun(bool notkun)
{
    if (notkun) {
        ui->lblNotkun->move(m_gerdMerkiStadur);
        ui->txtPNotk->move(m_gerdStadur);
    }
    ui->lblNotkun->setVisible(notkun);
    ui->txtPNotk->setVisible(notkun);
    ui->lblGerd->setVisible(!notkun);
    ui->txtIGerd->setVisible(!notkun);
}

void frmSMhl::stillaMatshlutanumer()
{
    // Only a part not yet saved takes a number; an existing one keeps its own, or a
    // save (559) would overwrite another part.
    setjaReitBreytanlegt(ui->txtPMhl, m_vistunarkodi == NYSKRA_MATSHLUTA);
}

void frmSMhl::hreinsaGjaldtoku()
{
    FeeFrame *frame = ui->frGjaldtaka;
    frame->hide();
    frame->setTitle(QString());
    frame->opGjald(0)->setChecked(true);
    frame->txtSkyring()->clear();
}

bool frmSMhl::gjaldtakaVirk() const
{
    return ui->frGjaldtaka->isVisibleTo(const_cast<frmSMhl *>(this)) && ui->frGjaldtaka->isEnabled();
}

void frmSMhl::setjaTexta(QWidget *w, const QString &texti)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(texti);
}

void frmSMhl::synaStofn()
{
    // The window works on its own copy of the part it shows: a later read of another
    // part (the land rights' lookup) or opening leaves what it saves as it was.
    m_stofn = MatshlutiStofn;
    m_vistunarkodi = gVistunarkodiStofn;
    const Matshlutastofn &r = m_stofn;
    m_malar = true;
    if (m_upphaf.endurstilla())
        stillaHnappa();
    // Each field on its own: one that cannot take its value leaves the others painted.
    setjaTexta(ui->txtPStadgr, gSvfnByggd.left(4) + QLatin1Char('-') + gSvfnByggd.mid(4, 2) + QLatin1Char(' ')
                                    + gLodarnr);
    setjaTexta(ui->txtPLodNafn, gLandeignHeiti);
    VeljaILista(ui->cmbTypa, r.Rymi);
    ui->cmbUpphaf->setCurrentIndex(-1);
    for (int i = 0; i < ui->cmbUpphaf->count(); ++i) {
        if (ui->cmbUpphaf->itemText(i).left(2) == r.Uppruni) {
            ui->cmbUpphaf->setCurrentIndex(i);
            break;
        }
    }
    skiptaGerdNotkun(r.Rymi.startsWith(QLatin1Char('1')));
    ui->cmbTegund->setCurrentIndex(-1);
    for (int i = 0; i < ui->cmbTegund->count(); ++i) {
        if (!r.Tegund.isEmpty() && ui->cmbTegund->itemText(i).left(1) == r.Tegund.left(1)) {
            ui->cmbTegund->setCurrentIndex(i);
            break;
        }
    }
    setjaTexta(ui->txtPLandnr, gBirtLandnr);
    setjaTexta(ui->txtPMhl, r.Mhl);
    setjaTexta(ui->txtPHeinum, r.Heinum);
    setjaTexta(ui->txtHeiti, r.Heiti.trimmed());
    setjaTexta(ui->txtPNotk, QString::number(r.Notkun));
    setjaTexta(ui->txtTexti, r.Texti.trimmed());
    setjaTexta(ui->txtIEfjold, QString::number(r.FjoldiEigna));
    setjaTexta(ui->txtIGerd, QString::number(r.Gerd));
    VeljaILista(ui->cmbAdferd, r.Skraningaradferd);
    ui->datDags->setDate(lesaSkraningardag(r.Skrad));
    setjaTexta(ui->txtPBreytt, r.Breytt);
    setjaTexta(ui->txtPSkjal, QString::number(r.Skjalanumer));
    setjaTexta(ui->txtPHeim, QString::number(r.Skraningaradili));
    // Set at every paint: the page keys fill the window without its load step.
    stillaMatshlutanumer();
    hreinsaGjaldtoku();
    if (m_vistunarkodi == NYSKRA_MATSHLUTA)
        ui->frGjaldtaka->show();
    else
        SaekjaGjaldtoku(this, korvall::Payload().key(r.Landnr).key(r.Mhl));
    m_malar = false;

    korvall::showWindow(this);
    ui->txtPHeinum->setFocus();
}

// --- Name number ---------------------------------------------------------------------

void frmSMhl::heitiFokus()
{
    if (gValidKodi <= 0)
        return;
    if (gVidtakandi.widget() != ui->txtPHeinum) {
        hreinsaVal();
        return;
    }
    const QString kodi = QString::number(gValidKodi).trimmed();
    const QString texti = gValidTexti;
    hreinsaVal();
    m_skrifar = true;
    setjaTexta(ui->txtPHeinum, kodi);
    m_skrifar = false;
    setjaTexta(ui->txtPLodNafn, texti);
    setjaTexta(ui->txtHeiti, texti);
}

void frmSMhl::heitiUt()
{
    if (gValidKodi > 0) {
        heitiFokus();
        return;
    }
    const QString texti = ui->txtPHeinum->text();
    if (texti == m_stofn.Heinum)
        return;
    const QString heiti = FaHeiti(texti);
    setjaTexta(ui->txtPLodNafn, heiti);
    setjaTexta(ui->txtHeiti, heiti);
    m_stofn.Heinum = texti;
    birtaStofn();
}

void frmSMhl::heitiVelja()
{
    if (ui->txtPHeinum->isReadOnly())
        return;
    gVidtakandi = PickerTarget::control(ui->txtPHeinum);
    {
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), eiginLandnr());
    }
    // The number already in the field raised no change: the pick is taken here.
    if (gValidKodi > 0 && gVidtakandi.widget() == ui->txtPHeinum)
        heitiFokus();
}

void frmSMhl::butLheiti_Click()
{
    heitiVelja();
}

// --- Type code -----------------------------------------------------------------------

void frmSMhl::gerdFokus()
{
    if (gValidKodi <= 0) {
        m_upphafsgildi = ui->txtIGerd->text();
        return;
    }
    if (gVidtakandi.widget() == ui->txtIGerd)
        setjaTexta(ui->txtTexti, gValidTexti);
    hreinsaVal();
}

void frmSMhl::gerdBreytt()
{
    merkjaBreytt();
    if (!m_malar && gValidKodi > 0)
        gerdFokus();
}

void frmSMhl::gerdEnter()
{
    const QString kodi = ui->txtIGerd->text();
    if (kodi != m_upphafsgildi) {
        // A field that holds no whole number has no type text to look up.
        if (const std::optional<int> gerd = korvall::wholeNumber16(kodi))
            setjaTexta(ui->txtTexti, FaGerdartexta(*gerd));
    }
    ui->txtTexti->setFocus();
}

void frmSMhl::gerdVelja()
{
    if (ui->txtIGerd->isReadOnly())
        return;
    gVidtakandi = PickerTarget::control(ui->txtIGerd);
    if (!m_gerdir)
        m_gerdir = new frmNotk(this);
    if (!FyllaKodalista(m_gerdir->lstNotk(), Kodatafla::MHLGERD, 2, 0))
        return;
    m_gerdir->butMeira()->setEnabled(false);
    m_gerdir->show();
    m_gerdir->raise();
    m_gerdir->activateWindow();
}

// --- Usage code ----------------------------------------------------------------------

void frmSMhl::notkunFokus()
{
    if (!m_notkunVal || gValidKodi <= 0) {
        m_upphafsgildi = ui->txtPNotk->text();
        return;
    }
    if (!gVidtakandi.isNone() && gVidtakandi.widget() != ui->txtPNotk) {
        hreinsaVal();
        m_notkunVal = false;
        return;
    }
    // The pick stays pending until the field is left.
    m_skrifar = true;
    setjaTexta(ui->txtPNotk, QString::number(gValidKodi).trimmed());
    m_skrifar = false;
    setjaTexta(ui->txtTexti, gValidTexti);
    gVidtakandi = PickerTarget();
}

void frmSMhl::notkunUt()
{
    // The field's own pick ends as it is left.
    const bool eigidVal = m_notkunVal;
    m_notkunVal = false;
    if (eigidVal && gValidKodi > 0) {
        const bool okkar = gVidtakandi.isNone() || gVidtakandi.widget() == ui->txtPNotk;
        if (okkar && ui->txtPNotk->text() != m_upphafsgildi)
            setjaTexta(ui->txtTexti, gValidTexti.left(20).trimmed());
        hreinsaVal();
        return;
    }
    const QString kodi = ui->txtPNotk->text().trimmed();
    if (kodi.isEmpty()) {
        m_stofn.Notkun = 0;
        birtaStofn();
        return;
    }
    // Text that is no whole number is no usage code: nothing to look up.
    const std::optional<int> notkun = korvall::wholeNumber16(kodi);
    if (!notkun || *notkun == m_stofn.Notkun)
        return;
    m_stofn.Notkun = int16_t(*notkun);
    birtaStofn();
    setjaTexta(ui->txtTexti, FaNotkunartexta(kodi, 1).trimmed());
}

void frmSMhl::notkunVelja(bool byHnapp)
{
    if (ui->txtPNotk->isReadOnly())
        return;
    const std::optional<vl::Notkunarbil> bil =
        vl::notkunarbil(ui->cmbTegund->currentText(), byHnapp, ui->txtPNotk->text());
    if (!bil)
        return;
    // A pick another window's picker left behind is not taken for this one's.
    hreinsaVal();
    m_notkunVal = true;
    gVidtakandi = PickerTarget::control(ui->txtPNotk);
    {
        frmNotk picker(this);
        SaekjaNotkunarlista(picker.lstNotk(), bil->fra, bil->til, 0);
    }
    if (gValidKodi <= 0) {
        m_notkunVal = false;
        return;
    }
    // The code already in the field raised no change: the pick is taken here.
    if (gVidtakandi.widget() == ui->txtPNotk)
        notkunFokus();
    // From the button the field is not left later: the pick ends now.
    if (byHnapp)
        notkunUt();
}

void frmSMhl::butLgerd_Click()
{
    gVidtakandi = PickerTarget();
    if (ui->txtIGerd->isVisibleTo(this))
        gerdVelja();
    else if (ui->txtPNotk->isVisibleTo(this))
        notkunVelja(true);
}

// --- Keys and focus ------------------------------------------------------------------

bool frmSMhl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyPress(watched, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        if (!erFaersla(static_cast<QFocusEvent *>(event)))
            break;
        if (watched == ui->txtPHeinum)
            heitiFokus();
        else if (watched == ui->txtIGerd)
            gerdFokus();
        else if (watched == ui->txtPNotk)
            notkunFokus();
        else if (watched == ui->cmbUpphaf)
            ui->cmbTegund->setFocus();
        break;
    case QEvent::FocusOut:
        if (!erFaersla(static_cast<QFocusEvent *>(event)) || m_afhlodid)
            break;
        if (watched == ui->txtPHeinum)
            heitiUt();
        else if (watched == ui->txtPNotk)
            notkunUt();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmSMhl::keyPress(QObject *watched, QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        FlettaMatshluta(e->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    vl::hreinsaStodulinu(qobject_cast<QWidget *>(watched));
    const bool enter = erEnter(e);
    // "?" asks for a list; it never lands in the field.
    const bool spurning = e->text() == QLatin1String("?");
    if (watched == ui->txtPMhl && enter) {
        ui->txtPHeinum->setFocus();
        return true;
    }
    if (watched == ui->txtPHeinum) {
        if (spurning) {
            if (gMaBreytaGognum != 0)
                heitiVelja();
            return true;
        }
        if (enter) {
            ui->cmbTegund->setFocus();
            return true;
        }
    }
    if (watched == ui->txtIGerd) {
        if (spurning) {
            if (gMaBreytaGognum != 0)
                gerdVelja();
            return true;
        }
        if (enter || (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier)) {
            gerdEnter();
            return true;
        }
    }
    if (watched == ui->txtPNotk) {
        if (spurning) {
            if (gMaBreytaGognum != 0)
                notkunVelja(false);
            return true;
        }
        if (enter) {
            ui->txtTexti->setFocus();
            return true;
        }
    }
    if (watched == ui->txtPSkjal && enter) {
        if (ui->txtPMhl->focusPolicy() & Qt::TabFocus)
            ui->txtPMhl->setFocus();
        else
            ui->txtPHeinum->setFocus();
        return true;
    }
    if (watched == ui->txtTexti) {
        merkjaBreytt();
        if (enter) {
            ui->cmbAdferd->setFocus();
            return true;
        }
    }
    if (watched == ui->cmbTegund && enter) {
        ui->cmbTypa->setFocus();
        return true;
    }
    if (watched == ui->cmbTypa && enter) {
        if (ui->cmbTypa->currentText().startsWith(QLatin1Char('1')))
            ui->txtPNotk->setFocus();
        else
            ui->txtIGerd->setFocus();
        return true;
    }
    if (watched == ui->cmbAdferd && enter) {
        ui->txtPSkjal->setFocus();
        return true;
    }
    return false;
}

// --- Paging, saving, closing ---------------------------------------------------------

void frmSMhl::FlettaMatshluta(int skref)
{
    SpreadGrid *grid = sprVMhl();
    const int row = grid ? grid->activeRow() + skref : 0;
    if (grid && row > 0 && row <= grid->maxRows() && !grid->text(7, row).trimmed().isEmpty()) {
        // Asked before the hub's row moves: a change kept keeps the row on the part shown.
        if (!korvall::mayFillAgain(this))
            return;
        // Answered: the part's change has gone, and the filling asks nothing more.
        setFaerslaBreytt(0);
        const QString landnr = grid->text(7, row);
        const QString mhl = grid->text(1, row);
        grid->setActiveCell(1, row);
        OpnaMatshluta(landnr, mhl, -1);
        return;
    }
    SynaKodaskilabod(107);
}

void frmSMhl::birtaStofn() const
{
    // The shared record says what the window holds, for those who read the part opened
    // last; the window saves from its own.
    MatshlutiStofn = m_stofn;
    gVistunarkodiStofn = m_vistunarkodi;
}

QString frmSMhl::eiginLandnr() const
{
    // The parcel the window was opened on; the list's selection may have moved since.
    const QString own = korvall::windowParcel(this);
    return own.isEmpty() ? gLandnr : own;
}

vl::Vistunarsvid frmSMhl::vistunarsvid() const
{
    vl::Vistunarsvid svid;
    svid.landnr = eiginLandnr();
    svid.mhl = ui->txtPMhl->text();
    svid.heinum = ui->txtPHeinum->text();
    svid.fjoldi = ui->txtIEfjold->text();
    svid.rymi = ui->cmbTypa->currentText();
    svid.uppruni = ui->cmbUpphaf->currentText();
    svid.tegund = ui->cmbTegund->currentText();
    svid.gerd = ui->txtIGerd->text();
    svid.notkun = ui->txtPNotk->text();
    svid.texti = ui->txtTexti->text();
    svid.notandanr = gNotandanr;
    svid.skjal = ui->txtPSkjal->text();
    svid.adferd = ui->cmbAdferd->currentText();
    return svid;
}

void frmSMhl::SmidaVistunartexta(korvall::Payload &texti) const
{
    texti = vl::vistunartexti(vistunarsvid());
}

bool frmSMhl::vista()
{
    if (ui->txtPMhl->text().trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar mathlutanúmer"));
        return false;
    }
    if (ui->txtPHeinum->text().trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar heiti"));
        return false;
    }
    const bool umbreyta =
        vl::erUmbreytingILandrettindi(ui->cmbTegund->currentText(), m_vistunarkodi, m_stofn.Tegund);
    // Every request of the save is built before the first goes: a conversion made
    // and then a record refused would leave the part half changed. After a conversion
    // the record goes without usage space and without a registration table.
    vl::Vistunarsvid svid = vistunarsvid();
    if (umbreyta) {
        svid.rymi = ui->cmbTypa->itemText(0);
        svid.adferd = ui->cmbAdferd->itemText(0);
    }
    const korvall::Payload umbreyting = vl::umbreytingartexti(eiginLandnr(), ui->txtPMhl->text(), gNotandanr);
    const korvall::Payload texti = vl::vistunartexti(svid);
    // A conversion and the record stand together or not at all: the record refused
    // takes the conversion back with it.
    korvall::WholeAction vistun(umbreyta ? korvall::WholeAction::Transaction::First
                                         : korvall::WholeAction::Transaction::None);
    if (umbreyta)
        vistun.check(umbreyting);
    vistun.check(texti);
    if (gjaldtakaVirk() && ui->frGjaldtaka->decided())
        vistun.check(ui->frGjaldtaka->faersla(eiginLandnr(), ui->txtPMhl->text()));
    if (!vistun.passes())
        return false;
    if (umbreyta) {
        if (SynaSkilabod(QStringLiteral("Breyta mannvirki í lóðarréttindi og eyða undirfærslum?"), 4,
                         QStringLiteral("Breyta tegund matshluta"))
            != kSMhlYes)
            return false;
        // A refused begin or conversion leaves the part as it was. The frame's message
        // tells it (for a refused result the wire's, at the end of the press); the
        // explanation in the refused conversion's reply is not read, as the rollback
        // at the refusal has gone out before it.
        if (!vistun.begin() || vistun.send(BREYTA_I_LANDRETTINDI, umbreyting, 0) != 0)
            return false;
    }
    const int32_t result = vistun.send(m_vistunarkodi, texti, 0);
    switch (vl::vistunarsvar(result, korvall::lastRequestFailed())) {
    case vl::Vistunarsvar::SqlVilla:
        // The request frame has shown the server's message.
        return false;
    case vl::Vistunarsvar::Tengivilla:
        // A negative result with the link open is the server's refusal, told by the
        // wire: only a link that broke has the link library's text.
        if (korvall::linkIsOpen(gTengi))
            return false;
        korvall::beep();
        gVilluBod = korvall::linkFailureText();
        SynaSkilabod(gVilluBod, 16);
        return false;
    case vl::Vistunarsvar::Notaeiningar:
        korvall::beep();
        SynaSkilabod(vl::notaeiningaTexti(result), 16);
        return false;
    case vl::Vistunarsvar::Vistad:
        break;
    }
    if (!vistun.commit())
        return false;
    if (umbreyta) {
        // The server holds land rights now: a second save must not convert again.
        m_stofn.Tegund = QStringLiteral("R");
        birtaStofn();
        ui->cmbTypa->setCurrentIndex(0);
        ui->cmbAdferd->setCurrentIndex(0);
    }
    if (m_vistunarkodi == NYSKRA_MATSHLUTA)
        m_vistunarkodi = UPPFAERA_MATSHLUTA;
    birtaStofn();
    stillaMatshlutanumer();
    SynaKodaskilabod(106);
    setFaerslaBreytt(0);
    if (gjaldtakaVirk()) {
        if (!ui->frGjaldtaka->decided()) {
            SynaSkilabod(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), 0);
            return false;
        }
        // Its outcome does not keep the window open.
        SkraGjaldtoku(ui->frGjaldtaka->faersla(eiginLandnr(), ui->txtPMhl->text()));
    }
    return true;
}

void frmSMhl::butNyskra_Click()
{
    if (vista())
        butTilbaka_Click();
}

void frmSMhl::butTilbaka_Click()
{
    korvall::closeAsked(this);
}

bool frmSMhl::maLoka()
{
    if (gjaldtakaVirk() && !ui->frGjaldtaka->decided()) {
        SynaSkilabod(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), 0);
        return false;
    }
    // The record's own mark, or any value the user changed in the window (the fee
    // frame's explanation too).
    if (gMaBreytaGognum != 0 && (m_faerslaBreytt == -1 || korvall::userChanged(this))
        && SynaSkilabod(QStringLiteral("Færslu hefur verið breytt, geyma breytingar ?"), 36) == kSMhlYes) {
        // A save stopped or refused keeps the window open with the user's edits.
        return vista();
    }
    return true;
}

void frmSMhl::butEyda_Click()
{
    // The part's units go first, then the part; the hub is reloaded either way.
    {
        frmEydaMhl eyda(this);
        eyda.Mhlnr = ui->txtPMhl->text();
        eyda.Landnr = eiginLandnr();
        eyda.BirtLandnr = ui->txtPLandnr->text();
        eyda.heiti = ui->txtHeiti->text();
        eyda.exec();
    }
    loka();
}

void frmSMhl::loka()
{
    korvall::closeUnasked(this);
}
