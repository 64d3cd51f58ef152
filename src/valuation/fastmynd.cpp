/*
 * Shows one valuation unit for editing, or a form for a new one, and sends it to be stored. A
 * reply line is parsed into the shared record Matseining, from which birta() fills the controls;
 * nyEining() fills them from the caller's values instead. vista() gathers the controls into a save
 * record, takes a number first when the unit is new, and marks m_faerslaBreytt, which
 * Form_Unload() reads at close to decide whether the window named by m_kallari is reloaded or
 * reopened. Pickers hand their choice back through the globals gVidtakandi, gValidKodi and
 * gValidTexti.
 */
#include "fastmynd.h"
#include "ui_fastmynd.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "frmeydafast.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "gridhelpers.h"
#include "inputstream.h"
#include "lodastada.h"
#include "lookups.h"
#include "mathead.h"
#include "matseining.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "requeststatus.h"
#include "stakurgluggi.h"
#include "statusline.h"
#include "subwindow.h"
#include "tengieiningar.h"
#include "textutils.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vl = korvall::valuation;

namespace {

const QString kBreyta = QStringLiteral("Breyta matseiningu");
// The title is also state: vista() forms a new unit only under this one, and birta() sets the
// other.
const QString kMynda = QStringLiteral("Mynda matseiningu");
constexpr int kMyndYes = 6;

using Eini = vl::StakurGluggi<FastMynd>;

} // namespace

// --- Loading and showing -------------------------------------------------------------

QWidget *LesaMatseiningu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                         int readOnly, bool byNumber, const QString &fnum, const QString &kallari)
{
    // Every caller reads one unit by its number, for editing.
    Q_UNUSED(byNumber);
    // On 0 the unit's reply line is still unread, and BirtaMatseiningu() must be the next to read
    // it. A failure opens no window and goes to the status line.
    const int32_t result = SendaBeidni(SAEKJA_MATSEININGU, vl::matseiningarlykill(landnr, mhl, haed, eining, fnum), 1);
    if (result != 0) {
        SkrifaStodulinu(QStringLiteral("Villa: (%1) lesa faste").arg(result));
        return nullptr;
    }
    return BirtaMatseiningu(readOnly, kallari);
}

QWidget *BirtaMatseiningu(int readOnly, const QString &kallari)
{
    SetjaStundaglas();
    QString line;
    if (LesaLinu(line, 400) != 0) {
        FelaStundaglas();
        return nullptr;
    }
    // Parsed before the window is made, because birta() reads the shared record and takes no unit
    // as argument. When the read above fails, the record and a window already open stay as they
    // were.
    Matseining = vl::lesaMatseiningu(line);
    FastMynd *w = FastMynd::nyrGluggi();
    w->birta(readOnly, kallari);
    FelaStundaglas();
    return w;
}

QWidget *OpnaNyjaMatseiningu(const vl::NyMatseining &gildi)
{
    FastMynd *w = FastMynd::nyrGluggi();
    w->nyEining(gildi);
    return w;
}

FastMynd *FastMynd::nyrGluggi()
{
    // A window made view-only, or holding another unit's values, is not reused.
    unloadWindow();
    auto *w = new FastMynd;
    // Noted before the new window is taken up, while the opener is still the active one;
    // Form_Unload() brings it to the front again.
    if (QMdiArea *area = korvall::mdiArea())
        w->m_opnari = area->activeSubWindow();
    return Eini::taka(w, QStringLiteral("FastMyndFrame"), &FastMynd::Form_Activate, &FastMynd::Form_Load);
}

FastMynd *FastMynd::loaded()
{
    return Eini::gluggi();
}

void FastMynd::unloadWindow()
{
    // Form_Unload() tests this member: in a window where it is already set, closing neither
    // activates the opener nor reloads anything.
    Eini::fjarlaegja(&FastMynd::m_afhlodid);
}

FastMynd::FastMynd(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::FastMynd>())
{
    ui->setupUi(this);
    ui->labGerd->setObjectName(QStringLiteral("labGerð"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    // Takes the size that setupUi() has just given, so it must come after it.
    setFixedSize(size());
    korvall::setCancelButton(ui->HaettaCMD);
    ui->DagsTexti->setDateSign(QLatin1Char('/'));
    // The shares, codes and inspector take what the unit's record takes.
    vl::byggjaReiti(this, kMatseiningarskraning);

    // Typing a code shows its usage text, cut to 21 characters. While m_malar is set, birta() or
    // nyEining() brings the text itself and the lookup is skipped.
    connect(ui->NotKodi, &QLineEdit::textChanged, this, [this] {
        if (m_malar)
            return;
        setjaTexta(ui->NotTexti, FaNotkunartexta(ui->NotKodi->text().trimmed(), 3).left(21));
    });
    // The class text follows the typed class in the same way, with the same pause while the window
    // is being filled.
    connect(ui->GjaldFl, &QLineEdit::textChanged, this, [this] {
        if (m_malar)
            return;
        ui->labGerd->setText(FaGerdartexta(int(korvall::fieldValue(ui->GjaldFl->text().trimmed()))));
    });
    connect(ui->OkCMD, &QPushButton::clicked, this, &FastMynd::OkCMD_Click);
    connect(ui->HaettaCMD, &QPushButton::clicked, this, &FastMynd::HaettaCMD_Click);
    connect(ui->EheitiCMD, &QPushButton::clicked, this, &FastMynd::EheitiCMD_Click);
    connect(ui->DelFasteCMD, &QPushButton::clicked, this, &FastMynd::DelFasteCMD_Click);
    connect(ui->cmdTengja, &QPushButton::clicked, this, [this] { vl::opnaAddTengi(this); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { vl::eydaValinniTengieiningu(this); });

    // The window sees every key before its controls do; Enter moves the focus on, from
    // every control, its buttons too.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    korvall::enterMovesOn(this, [](const QWidget *) { return true; });
}

FastMynd::~FastMynd() = default;

void FastMynd::Form_Load()
{
    MidjaGlugga(this);
    vl::undirbuaEinSpread(ui->EinSpread);
    // Starts at "nothing changed", so a window closed without a save, name change or deletion
    // reloads nothing.
    m_faerslaBreytt = 0;
}

void FastMynd::Form_Activate()
{
    // Judged anew at each activation, since the part's method and the user's rights are shared
    // values that may change while another window is in front.
    ui->cmdTengja->setVisible(MhlAdferd == 0 && Notandarettindi.STADFESTA_MANNVIRKI != 0);
    StillaGlugga(this);
}

void FastMynd::changeEvent(QEvent *event)
{
    if (vl::erEiginVirkjun(this, event))
        Form_Activate();
    QWidget::changeEvent(event);
}

// Serves line edits and labels alike, so the caller need not know which of them the form uses.
// Another kind of widget, or null, is passed over without a word.
void FastMynd::setjaTexta(QWidget *w, const QString &texti)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(texti);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(texti);
}

// The field itself tells a new unit from a stored one: vista() compares its text with the same
// kNyttMatsnumer, and puts it back when the forming fails so that the next try asks for a number
// again.
void FastMynd::setjaMatsnumer(const QString &fnum)
{
    ui->FnrTexti->setText(fnum);
    if (fnum == kNyttMatsnumer)
        ui->OkCMD->setText(QStringLiteral("Nýtt matsnr"));
}

void FastMynd::setjaFyrirsogn(const QString &fyrirsogn)
{
    setWindowTitle(fyrirsogn);
    // Inside the workspace the frame carries a title of its own, which has to follow. Without such
    // a parent the cast gives null and only the window's title is set.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(fyrirsogn);
}

QString FastMynd::dagsetning() const
{
    // 5 March 2007 becomes "05/03/2007"; a missing or invalid date goes into the record as an
    // empty text.
    const QDate d = ui->DagsTexti->date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

int FastMynd::skattflokkur() const
{
    // The fourth button is not asked: 3 is the answer both when SkattFl_3 is checked and when none
    // is.
    const QRadioButton *val[] = {ui->SkattFl_0, ui->SkattFl_1, ui->SkattFl_2};
    for (int i = 0; i < 3; ++i) {
        if (val[i]->isChecked())
            return i;
    }
    return 3;
}

void FastMynd::birta(int readOnly, const QString &tag)
{
    // Every caller opens the unit for editing; the view-only state follows the data.
    Q_UNUSED(readOnly);
    // A reference to the shared record, not a copy: nothing run during the fill may read another
    // unit into Matseining.
    const Matseiningarfaersla &r = Matseining;
    ui->BrTengi->show();
    ui->DelFasteCMD->show();
    setjaFyrirsogn(kBreyta);
    ui->EheitiCMD->show();
    QRadioButton *val[] = {ui->SkattFl_0, ui->SkattFl_1, ui->SkattFl_2, ui->SkattFl_3};
    // The value indexes the array above, so skattflokksval() must give 0 to 3 for whatever the
    // record holds.
    val[vl::skattflokksval(r.Skattflokkur)]->setChecked(true);
    m_kallari = tag;

    // Holds back the two textChanged handlers until the fill is done; an early return added before
    // the reset below would leave them dead.
    m_malar = true;
    setjaMatsnumer(r.Fastanr);
    // The tag keeps the land number as the key and the caption shows it for reading. Saving,
    // deletion and the reload at close take the key from the tag.
    ui->Landnr->setProperty("tag", r.Landnr);
    ui->Landnr->setText(r.BirtLandnr);
    ui->fpMMhl->setText(r.Mhl);
    ui->fpMHaed->setText(r.Haed);
    ui->fpMEin->setText(r.Eining);
    // The unit the link-unit list and the building history mark.
    gValinMhl = r.Mhl;
    gValinHaed = r.Haed;
    gValinEining = r.Eining;
    ui->labHeinum->setText(r.Heinum);
    ui->NotKodi->setText(r.NotKodi);
    ui->NotTexti->setText(r.NotTexti);
    ui->GjaldFl->setText(r.Gerd);
    ui->labGerd->setText(FaGerdartexta(int(korvall::fieldValue(r.Gerd))));
    ui->SkjalNr->setText(r.SkjalNr);
    // vista() hands the share texts on just as they stand in the fields, with no conversion back
    // in this window.
    ui->LodPros->setText(BreytaPunktiIKommu(r.LodPros));
    ui->MhlPros->setText(BreytaPunktiIKommu(r.MhlPros));
    ui->DagsTexti->setDate(lesaDagsetningu(r.Dags));
    ui->HeimTexti->setText(QString::number(r.Heimild));
    ui->HeTexti->setText(r.Heiti);
    ui->txtPEpilog->setText(r.Epilog);
    ui->txtPFepilog->setText(r.Fepilog);
    ui->fpSkattpr->setText(BreytaPunktiIKommu(r.Skattpr));
    // Form_Activate() reads this for the link button, so it must be set before the window is
    // shown.
    MhlAdferd = r.MhlAdferd;
    ui->HusPros->setText(BreytaPunktiIKommu(r.HusPros));
    // This share and the next three are for display only; vista() does not gather them.
    ui->rLodPros->setText(BreytaPunktiIKommu(r.rLodPros));
    ui->rMhlPros->setText(BreytaPunktiIKommu(r.rMhlPros));
    ui->rfastpros->setText(BreytaPunktiIKommu(r.rfastpros));
    ui->fastpros->setText(BreytaPunktiIKommu(r.fastpros));
    ui->sveit->setText(gSveit);
    m_malar = false;

    // Comes after the gValin values are set, since the list marks the unit they name.
    FyllaTengieiningar(r.Fastanr, this);
    // This flag, not the readOnly argument, decides: with changes allowed only Frame3 depends on
    // the check of the number, otherwise the whole window is locked.
    if (gMaBreytaGognum != 0)
        ui->Frame3->setEnabled(AthugaFastanumer(r.Fastanr));
    else
        LaesaGlugga(this);
    korvall::showWindow(this);
}

void FastMynd::nyEining(const vl::NyMatseining &g)
{
    m_malar = true;
    ui->NotKodi->setText(g.notKodi);
    ui->NotTexti->setText(g.notTexti);
    ui->txtPEpilog->setText(g.mhlnr);
    // The part number goes into both the designation and the part field; floor and unit start
    // empty, to be typed.
    ui->fpMMhl->setText(g.mhlnr);
    ui->fpMHaed->clear();
    ui->fpMEin->clear();
    ui->labHeinum->setText(g.heinum);
    gValidHeitinr = g.heinum;
    ui->HeTexti->setText(g.heiti);
    ui->Landnr->setText(g.birtLandnr);
    ui->Landnr->setProperty("tag", g.landnr);
    ui->sveit->setText(g.sveit);
    ui->HeimTexti->setText(g.notandanr);
    setjaMatsnumer(g.fastanr);
    // The group of link units is hidden for a unit not yet formed; birta() shows it again for a
    // stored one.
    ui->BrTengi->hide();
    ui->SkattFl_0->setChecked(true);
    ui->GjaldFl->setText(QStringLiteral(" "));
    ui->labGerd->setText(QStringLiteral(" "));
    m_malar = false;
    // With the default tag "Matshlutar", a close after a save reloads the hub of the parcel.
    m_kallari = g.tag;
    korvall::showWindow(this);
}

// --- Closing ---------------------------------------------------------------------------

void FastMynd::HaettaCMD_Click()
{
    korvall::closeWithFrame(this);
}

void FastMynd::closeEvent(QCloseEvent *event)
{
    // Runs while the controls still exist, because it reads the part, the title and the land
    // number from them.
    Form_Unload();
    event->accept();
}

void FastMynd::Form_Unload()
{
    // A second close of the same window must not activate the opener or reopen windows again.
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    Eini::sleppa(this);
    korvall::activateIfShown(qobject_cast<QMdiSubWindow *>(m_opnari.data()));
    // The opener is already active again by now; only the reload depends on a change.
    if (m_faerslaBreytt == 0)
        return;
    const QString mhl = ui->fpMMhl->text();
    const QString caption = windowTitle();
    // The opener of the unit's own parcel: the selection may have moved on since.
    const QString landnr = ui->Landnr->property("tag").toString();
    vl::ValuationDoors &mat = vl::doors();
    // The opener's tag picks what is refreshed: "Plan", for instance, opens the surface window
    // anew for the same parcel and part with the save code UPPFAERA_RAEKTUN. A tag not listed
    // reloads nothing.
    if (m_kallari == QLatin1String("Matshlutar"))
        korvall::worklists::reloadHubOf(landnr);
    else if (m_kallari == QLatin1String("Plan"))
        korvall::openDoor(mat.OpnaFlot, QStringLiteral("Flötur"), caption, landnr, mhl, int(UPPFAERA_RAEKTUN));
    else if (m_kallari == QLatin1String("LandRett"))
        korvall::openDoor(mat.OpnaLandrettindi, QStringLiteral("Landréttindi"), caption, landnr, mhl,
                          int(UPPFAERA_LANDRETTINDI));
    else if (m_kallari == QLatin1String("Hlun"))
        korvall::openDoor(mat.OpnaHlunnindi, QStringLiteral("Hlunnindi"), caption, landnr, mhl,
                          int(UPPFAERA_HLUNNINDI));
    else if (m_kallari == QLatin1String("Yfirlit"))
        korvall::openDoor(korvall::owners::doors().SaekjaFasteignayfirlit, QStringLiteral("Tengifærslur"), caption,
                          landnr);
}

// --- Saving ------------------------------------------------------------------------------

void FastMynd::OkCMD_Click()
{
    // A failed save leaves the window open with the typed values. After a good one it closes by
    // the same path as the cancel button, and m_faerslaBreytt makes the difference there.
    if (vista())
        HaettaCMD_Click();
}

// The order matters: the usage code is checked, the fields are gathered, the record is tried, and
// only then is a number taken and the unit created or updated. The early returns leave
// m_faerslaBreytt alone; once creating or updating has been attempted it is set whatever the
// outcome.
bool FastMynd::vista()
{
    const QString kodi = ui->NotKodi->text().trimmed();
    if (FaNotkunartexta(kodi, 3).trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Notkunarkódi ") + kodi + QStringLiteral(" ekki til"), 16);
        return false;
    }
    Matseiningarskraning s;
    s.Fastanr = ui->FnrTexti->text();
    s.Landnr = ui->Landnr->property("tag").toString();
    s.Mhl = ui->fpMMhl->text();
    s.Haed = ui->fpMHaed->text();
    s.Eining = ui->fpMEin->text();
    s.Epilog = ui->txtPEpilog->text();
    s.Heinum = ui->labHeinum->text();
    s.NotKodi = ui->NotKodi->text();
    s.NotTexti = ui->NotTexti->text();
    s.Skattflokkur = vl::skattflokksstafur(skattflokkur());
    s.Gerd = ui->GjaldFl->text();
    s.SkjalNr = ui->SkjalNr->text();
    s.LodPros = ui->LodPros->text();
    s.MhlPros = ui->MhlPros->text();
    s.Dags = dagsetning();
    s.Heimild = ui->HeimTexti->text();
    s.Skattpr = ui->fpSkattpr->text();
    s.HusPros = ui->HusPros->text();
    // A field the record cannot carry stops the save before a new unit number is
    // taken for it.
    if (const korvall::Payload skraning = vl::matseiningarskraning(s); skraning.isRefused()) {
        korvall::tellFieldRefused(skraning);
        return false;
    }
    // Both conditions are needed: a unit opened through birta() has the title kBreyta and is
    // therefore updated, whatever its number field holds.
    const bool ny = ui->FnrTexti->text() == kNyttMatsnumer && windowTitle() == kMynda;
    if (ny) {
        const QString fnum = FaNyttMatsnumer(ui->labHeinum->text(), ui->txtPEpilog->text());
        // Without a number nothing can be created: the window stays as it was.
        if (fnum.trimmed().isEmpty())
            return false;
        setjaMatsnumer(fnum);
        SkrifaStodulinu(QStringLiteral("Nýtt matseiningarnúmer ") + fnum);
        // The record was gathered while the field still held kNyttMatsnumer; without this the unit
        // would be formed under that instead of the number just taken.
        s.Fastanr = ui->FnrTexti->text();
    }

    // Stays false when the reasons dialog is backed out of, as the callback then does not run. The
    // callback refers to this variable and to s by reference, so it must not be kept after
    // VeljaAstaedu() returns.
    bool tokst = false;
    if (ny) {
        // The unit is formed only once its reason is confirmed: backing out of the
        // reasons dialog forms nothing.
        VeljaAstaedu(s.Fastanr, s.Landnr, s.Epilog, ui->HeTexti->text(), ui->sveit->text(), s.NotTexti,
                     QStringLiteral("S"), ui->Landnr->text(), [&tokst, &s] {
                         tokst = StofnaFasteign(s);
                         return tokst;
                     });
        // Not created: confirming again asks for a number again.
        if (!tokst)
            setjaMatsnumer(kNyttMatsnumer);
    } else {
        // The update reports success as 0, while StofnaFasteign() above reports it as true.
        tokst = UppfaeraMatseiningu(s) == 0;
    }
    // A refusal keeps what was typed; the opener is reloaded at close all the same.
    m_faerslaBreytt = -1;
    return tokst;
}

// --- Name, usage, deletion ---------------------------------------------------------------

void FastMynd::EheitiCMD_Click()
{
    gVidtakandi = PickerTarget::control(ui->labHeinum);
    {
        // The inner block ends the picker's life before its choice is read from the globals.
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), ui->Landnr->property("tag").toString());
    }
    if (gValidKodi <= 0)
        return;
    // The choice is moved into the window and the globals are emptied, so that a later picker does
    // not find it there.
    gValidHeitinr = QString::number(gValidKodi);
    ui->labHeinum->setText(gValidHeitinr);
    gValidKodi = 0;
    ui->HeTexti->setText(gValidTexti);
    gValidTexti.clear();
    // The name alone counts as a change: the opener is reloaded at close even if the unit is not
    // saved.
    m_faerslaBreytt = -1;
}

void FastMynd::notkunVelja()
{
    const QString kodi = ui->NotKodi->text().trimmed();
    // The list starts at the code already typed and runs to 999: "250" gives 250 to 999, an empty
    // field 100 to 999.
    const int fra = kodi.isEmpty() ? 100 : int(korvall::fieldValue(kodi));
    // The field takes its own picker's pick here, as the picker closes. Leaving the field
    // takes none: what another window's picker left behind (the class picker leaves
    // gValidKodi at 1) would become this unit's usage code.
    gValidKodi = 0;
    gValidTexti.clear();
    gVidtakandi = PickerTarget::control(ui->NotKodi);
    {
        frmNotk picker(this);
        SaekjaNotkunarlista(picker.lstNotk(), fra, 999, 0);
    }
    // The target is dropped whether or not something was picked, so a later picker cannot write
    // into this field.
    gVidtakandi = PickerTarget();
    if (gValidKodi == 0)
        return;
    // Setting the code fires its textChanged handler, which looks up the usage text; the picker's
    // own text is therefore not needed and is cleared.
    ui->NotKodi->setText(QString::number(gValidKodi));
    gValidKodi = 0;
    gValidTexti.clear();
}

void FastMynd::DelFasteCMD_Click()
{
    // An answer other than yes leaves the unit and the change mark untouched.
    if (SynaSkilabod(QStringLiteral("Eyða matseiningu"), 36) != kMyndYes)
        return;
    // Set before the outcome is known, because show() below does not wait for the dialog; the
    // opener is reloaded at close even if the deletion was given up.
    m_faerslaBreytt = -1;
    // Made without a parent, so it can outlive this window; WA_DeleteOnClose frees it, and it gets
    // the unit as texts.
    auto *dialog = new frmEydaFast;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setjaEiningu({ui->FnrTexti->text().trimmed(), ui->Landnr->property("tag").toString(),
                          ui->Landnr->text().trimmed(), ui->txtPEpilog->text().trimmed(),
                          ui->HeTexti->text().trimmed(), ui->NotTexti->text().trimmed(),
                          ui->sveit->text().trimmed()});
    dialog->show();
}

// --- Keys ---------------------------------------------------------------------------------

void FastMynd::naestiReitur()
{
    // The tab positions of the window's controls; labels and frames take the others.
    const struct
    {
        // Positions have gaps, such as 20 to 41, which the search below steps over.
        int stada;
        QWidget *w;
    } rod[] = {
        {0, ui->HeimTexti},   {1, ui->DagsTexti},   {2, ui->NotKodi},    {3, ui->NotTexti},     {4, ui->fpMMhl},
        {5, ui->fpMHaed},     {6, ui->fpMEin},      {7, ui->txtPEpilog}, {8, ui->txtPFepilog},  {9, ui->LodPros},
        {10, ui->MhlPros},    {11, ui->HusPros},    {12, ui->rLodPros},  {13, ui->rMhlPros},    {14, ui->GjaldFl},
        {15, ui->OkCMD},      {16, ui->HaettaCMD},  {17, ui->DelFasteCMD}, {18, ui->EheitiCMD}, {19, ui->EinSpread},
        {42, ui->Command1},   {43, ui->cmdTengja},  {45, ui->fpSkattpr}, {46, ui->SkattFl_2},   {47, ui->SkattFl_3},
        {48, ui->SkattFl_1},  {49, ui->SkattFl_0},  {54, ui->SkjalNr},   {55, ui->fastpros},
    };
    // Must equal the highest position in the table, as both the wrap to 0 and the number of tries
    // depend on it.
    constexpr int sidasta = 55;
    const auto stadaVid = [&rod](int stada) -> QWidget * {
        for (const auto &r : rod) {
            if (r.stada == stada)
                return r.w;
        }
        return nullptr;
    };
    QWidget *virkur = QApplication::focusWidget();
    int nu = -1;
    // The focus may sit in an inner widget of a control, such as a cell editor in the grid, so
    // ancestors count as well.
    for (const auto &r : rod) {
        if (virkur && (r.w == virkur || r.w->isAncestorOf(virkur)))
            nu = r.stada;
    }
    // From NotTexti at 3 the search starts at 4. From GjaldFl at 14 it starts over at 0, so Enter
    // does not run on from the last entry field to the save button; the same holds when the focus
    // is on no listed control.
    int naest = (nu == sidasta || virkur == ui->GjaldFl || nu < 0) ? 0 : nu + 1;
    // One try for each position from 0 to 55, so the search ends even when no control can take the
    // focus, which then stays where it is.
    for (int i = 0; i <= sidasta; ++i) {
        // Enter does not lead to the delete button at 17: from the cancel button at 16 it goes
        // back to the top.
        if (naest == 17)
            naest = 0;
        QWidget *w = stadaVid(naest);
        // A radio button is a stop only when checked, so the tax class group is entered at its
        // chosen button.
        auto *val = qobject_cast<QRadioButton *>(w);
        if (w && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && (!val || val->isChecked())) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        naest = naest >= sidasta ? 0 : naest + 1;
    }
}

bool FastMynd::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Consumed here, so Enter on a focused button moves on instead of pressing it.
            naestiReitur();
            return true;
        }
        // The "?" asks for the usage list and is swallowed even when the field is read-only, so it
        // does not end up in the code.
        if (watched == ui->NotKodi && k->text() == QLatin1String("?")) {
            if (!ui->NotKodi->isReadOnly())
                notkunVelja();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
