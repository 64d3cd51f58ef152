/*
 * Runs the entry form for a land parcel: one window with tabs for the parcel, its addresses and
 * its owners, filled again for the next parcel rather than rebuilt. A road into the form calls
 * beginOpening first, which resets an open form and fixes its case number, and then sets the
 * parcel key that is kept as a tag on intLandnr. Tab changes go through tabStofnhluti_Click and
 * applyTabRules, which decide which allocation and paging buttons can be used. Allocation and
 * confirmation pack the controls into a LandnrState and a set of hooks for butLandnrClick. The
 * current case lives in globals shared with other windows, so the form notes what it found there
 * and puts it back.
 */
#include "frmstofn2.h"
#include "activation.h"
#include "changemark.h"
#include "closing.h"
#include "databaseowner.h"
#include "parcelformcase.h"
#include "subwindow.h"
#include "ui_frmstofn2.h"

#include "eigendur.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frmgotur.h"
#include "gotur.h"
#include "gridhelpers.h"
#include "groupsdoors.h"
#include "hnit.h"
#include "inputedit.h"
#include "kodalisti.h"
#include "landdoors.h"
#include "landnumber.h"
#include "landrecord.h"
#include "lodastada.h"
#include "login.h"
#include "lookups.h"
#include "merge.h"
#include "mergesummary.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "qz.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "transactions.h"
#include "twips.h"
#include "upphafsstada.h"
#include "windowhelpers.h"
#include "windowrefs.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using korvall::CellFormat;
using korvall::SpreadGrid;
namespace HnitCol = korvall::land::HnitDalkur;

namespace {

// The one loaded form. QPointer turns null by itself when the window is destroyed, and Form_Unload
// clears it earlier, so a form on its way out is no longer found by loaded().
QPointer<frmStofn2> &stofn2Window()
{
    static QPointer<frmStofn2> window;
    return window;
}

// The answer from SynaSkilabod that lets maLoka close the form; any other answer keeps it open.
constexpr int kStofnJa = 6;

// Owners grid columns.
namespace EigCol {
// Numbered from 1 as the grid counts. Count equals the last column, 11, and goes straight into
// setMaxCols, so a column added at the end must also become the value of Count.
enum { Eignr = 1, Kennitala, Nafn, Eignahlf, Heim, Tilv, Skattahlf, HeimSkatt, Kaupdags, Flutndags, Skrandags, Count = Skrandags };
}
// Address list columns.
namespace StadCol {
// Count is again the last column, here 3.
enum { Merki = 1, Audkenni, Stadfang, Count = Stadfang };
}

// Guards text.at(0) against an empty setting: an empty gDecSign with the fallback ',' gives a
// comma.
QChar firstOr(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

// The position in selected counts from 0 and has nothing to do with the code written in the item's
// text.
void fill(QComboBox *combo, const QStringList &items, int selected)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(selected);
}

// The code of a coded list is the character before the colon: "3: Sveitarfélög" gives "3". With
// nothing selected the result is empty, which is how gogn() reports a list that does not apply.
QString firstCharacter(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentText().left(1);
}

// Empty or non-numeric text gives 0, so a blank key or address number counts as not yet allocated
// in the tab rules and in maLoka.
qlonglong numberOf(const QString &text)
{
    return text.trimmed().toLongLong();
}

} // namespace

// ------------------------------------------------------------------ the one window

frmStofn2 *frmStofn2::instance()
{
    // A form already loaded is handed back as it stands; emptying it for another parcel is
    // beginOpening's work.
    if (stofn2Window())
        return stofn2Window();
    auto *w = new frmStofn2;
    // Registered before Form_Load, so that loaded() already finds this form while the load steps
    // run and instance() does not build a second one.
    stofn2Window() = w;
    w->m_sub = korvall::addFixedSubWindow(w, QStringLiteral("frmStofn2Frame"), [w] { w->Form_Activate(); },
                                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->Form_Load();
    return w;
}

frmStofn2 *frmStofn2::loaded()
{
    return stofn2Window();
}

void frmStofn2::unloadWindow()
{
    // Does nothing when no form is loaded.
    if (frmStofn2 *w = stofn2Window())
        w->unload();
}

void frmStofn2::opnaNyjaLandeign()
{
    // A refusal from beginOpening means the user kept his unsaved changes, so the form is left
    // untouched and is not brought forward.
    frmStofn2 *w = instance();
    // A new parcel's road comes with no case: its allocation opens one of its own.
    if (!w->beginOpening(QStringLiteral("0")))
        return;
    w->synaGlugga();
    // The key 0 marks a parcel without a number: tabStofnhluti_Click sends the user back to the
    // first tab until one is allocated, and applyTabRules shows the allocation button there.
    w->ui->intLandnr->setProperty("tag", QStringLiteral("0"));
    w->setUpForNewParcel();
    w->ui->txtSvfnb->setEnabled(true);
}

bool frmStofn2::beginOpening(const QString &landnr)
{
    // The first opening uses the form as Form_Load left it; later ones reset it. False is returned
    // only when the user chooses to keep his changes, and the caller must then stop.
    if (m_opened) {
        // Filled again while open: what the user typed for the parcel it shows is asked
        // about as at a close, and a change kept keeps the form as it is.
        if (!m_unloaded && !korvall::mayFillAgain(this))
            return false;
        // Has to run before the case is taken below, because it sets m_afhentMal to 0 and would
        // wipe out the new parcel's case.
        startAfresh();
        // It works on the database of the road that fills it now.
        korvall::windowFilledAgain(this, landnr);
    }
    m_opened = true;
    // The case of the parcel the road opens the form for (the hub's, when it is the
    // hub's parcel), taken now: another parcel's case is never the form's, nor one
    // another road makes current while the form is open.
    m_afhentMal = korvall::malsnrLandeignar(landnr);
    ui->txtMalsnr->setText(QString::number(m_afhentMal));
    // With no case the number would read 0, so both the field and its label are hidden.
    ui->txtMalsnr->setVisible(m_afhentMal > 0);
    ui->lblMalsnr->setVisible(m_afhentMal > 0);
    return true;
}

void frmStofn2::setUpForNewParcel()
{
    // An address number of 0 stands for an address not yet allocated. The fee frame shown here is
    // what butLandnr_Click later reports as feeShown.
    ui->txtIHeinum->setText(QStringLiteral("0"));
    butLandnr(0)->setEnabled(true);
    ui->butNext->setEnabled(true);
    ui->frGjaldtaka->show();
}

void frmStofn2::synaSemNyjaSamrunalandeign()
{
    // The merger closed the form it started from: the one it hands over is new, with
    // nothing typed to ask about.
    beginOpening(QStringLiteral("0"));
    synaGlugga();
    setjaLandnr(QStringLiteral("0"), QStringLiteral("0"));
    setUpForNewParcel();
}

void frmStofn2::felaSkiptinguOgSamruna()
{
    // The buttons stay hidden until startAfresh shows them for the next parcel, which it does when
    // gStofnHamur is 0.
    ui->cmdSameina->hide();
    ui->cmdStofnaLodir->hide();
}

bool frmStofn2::flatarmalIHekturum() const
{
    return ui->optHa->isChecked();
}

void frmStofn2::setjaFlatarmal(const QString &text)
{
    ui->txtFFlmal->setText(text);
}

void frmStofn2::setjaStadgreini(const QString &head)
{
    // Written as a field text, so txtSvfnb_Change runs on it as it does for typed input.
    ui->txtSvfnb->setFieldText(head);
}

void frmStofn2::stillaSamruna(bool halda)
{
    // With halda true these three values together meet the condition in Form_Activate, and the
    // merger confirms itself the next time the form comes to the front. With halda false it waits
    // for the user to press the button. Samruni also makes malVegarins leave out the case the form
    // was opened with.
    Halda = halda;
    BuidAdVista = false;
    Samruni = true;
}

frmStofn2::frmStofn2(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmStofn2>())
{
    ui->setupUi(this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(size());

    ui->frGjaldtaka->setQuestion(QStringLiteral("Á landeign að koma til gjaldtöku?"));
    ui->intLandnr->setMask(QStringLiteral("XXXXXXX"));
    ui->intLandnr->setProperty("tag", QStringLiteral("0"));
    // The fields that feed the parcel's records take what the records declare.
    namespace field = korvall::land::field;
    // One 9 for each declared place: a width of 4 gives the mask "9999". Taking the width from the
    // record keeps the field from accepting more than the record holds.
    const auto digitPlaces = [](const korvall::RecordField &f) { return QString(f.form.width(), u'9'); };
    ui->txtSvfnb->setMask(digitPlaces(field::Svfn()) + u'-' + digitPlaces(field::Byggd()));
    // Accepts up to eight digits or spaces, and an empty field too.
    ui->txtLodnr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,8}")), ui->txtLodnr));
    // Written out for the list of number fields, which reads it; a test holds it to
    // the house number's declared width.
    ui->txtIHnum->setMask(QStringLiteral("9999"));
    ui->txtPAukaHnum->setMask(QStringLiteral("U"));
    ui->txtLysing->setMaxLength(40);
    ui->txtThnr->setMask(digitPlaces(field::Thjodskrarnr()));

    ui->txtINotk->setForm(field::Notkun().form);
    ui->intNotandi->setForm(field::Notandi().form);
    ui->txtIHeinum->setForm(field::Heinum().form);
    for (korvall::NumberEdit *whole : {ui->intHeim, ui->intBreytt})
        whole->setKind(korvall::NumberEdit::Integer);
    ui->txtFFlmal->setForm(field::Flatarmal().form);
    // The area is typed with the decimal sign in gDecSign, or a comma when that is empty, while
    // the percentage field below keeps the sign of its own record form. The two can differ, so
    // text from one must not be read with the sign of the other.
    ui->txtFFlmal->setDecimalSign(firstOr(gDecSign, u','));
    ui->txtFLproc->setForm(field::Nyting().form);
    ui->txtFLproc->setDecimalSign(field::Nyting().form.wireDecimalSign());

    // gogn() reads the unit from these tags, so they are data and not just captions.
    ui->optM2->setProperty("tag", QStringLiteral("m²"));
    ui->optHa->setProperty("tag", QStringLiteral("ha"));

    for (QWidget *page : {ui->tabLandeign, ui->tabHeiti, ui->tabEigendur})
        page->setMouseTracking(true);
    ui->tabStofnhluti->tabBar()->setMouseTracking(true);

    // The window sees keys before its controls, and the focus leaving some of them.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    declareEnterOrder();
    // Connected after the masks, forms and tags are set, so that setting them up does not run the
    // change handlers.
    connectControls();
}

// Defined here because unique_ptr needs the complete Ui::frmStofn2 to delete it, and the type is
// complete only where ui_frmstofn2.h is included.
frmStofn2::~frmStofn2() = default;

// Button 0 allocates the parcel number, button 1 the address number, and button 2 confirms. Any
// index other than 0 and 1 gives button 2.
QPushButton *frmStofn2::butLandnr(int index) const
{
    switch (index) {
    case 0:
        return ui->butLandnr_0;
    case 1:
        return ui->butLandnr_1;
    default:
        return ui->butLandnr_2;
    }
}

void frmStofn2::synaGlugga()
{
    // Without a workspace frame the form is a window of its own and must be raised and activated
    // by hand.
    if (!m_sub) {
        show();
        raise();
        activateWindow();
        return;
    }
    korvall::showSubWindow(m_sub);
}

void frmStofn2::unload()
{
    korvall::closeUnasked(this);
}

QString frmStofn2::landnrLykill() const
{
    // The key can differ from the number shown in the field, so requests and comparisons use this
    // value and the displayed text is passed separately.
    return ui->intLandnr->property("tag").toString();
}

void frmStofn2::setjaLandnr(const QString &key, const QString &shown)
{
    // The key first: the field's change handling reads it.
    ui->intLandnr->setProperty("tag", key);
    ui->intLandnr->setFieldText(shown);
}

korvall::land::Landeignargogn frmStofn2::gogn() const
{
    // Takes a snapshot of the fields as they stand, mostly as raw text: nothing is checked here,
    // and later edits do not reach a copy already taken. butLandnrClick gets it through a hook, so
    // it is read at the moment it is needed, after numbers set during the same click.
    korvall::land::Landeignargogn g;
    g.landnrLykill = landnrLykill();
    g.birtLandnr = ui->intLandnr->displayedText();
    g.svfnb = ui->txtSvfnb->unformattedText();
    g.lodnr = ui->txtLodnr->text();
    g.notkun = ui->txtINotk->text();
    g.texti = ui->txtHTexti->text();
    g.gerd = firstCharacter(ui->cmbGerd);
    g.flatarmal = ui->txtFFlmal->text();
    g.eining = (ui->optHa->isChecked() ? ui->optHa : ui->optM2)->property("tag").toString();
    g.notandi = ui->intNotandi->text();
    g.notandaheiti = ui->labNotandi->text();
    g.sveitarfelag = ui->labSveitarfelag->text();
    g.sveit = ui->labsveit->text();
    g.gataTexti = ui->cboGotur->currentText();
    g.gataValin = ui->cboGotur->currentIndex() >= 0;
    // With nothing picked the number is 0 and gataValin is false, while gataTexti still carries
    // the text in the box. The flag tells that case apart from a picked entry.
    g.gataNr = g.gataValin ? ui->cboGotur->currentData().toInt() : 0;
    g.husnr = ui->txtIHnum->displayedText();
    g.aukaHusnr = ui->txtPAukaHnum->displayedText();
    g.numok = firstCharacter(ui->cmbNumok);
    g.thjodskrarnr = ui->txtThnr->displayedText();
    g.heinum = ui->txtIHeinum->text();
    g.eigul = firstCharacter(ui->cmbEigul);
    g.eigul2 = firstCharacter(ui->cmbEigul2);
    g.eiguj = firstCharacter(ui->cmbEiguj);
    g.eiguj2 = firstCharacter(ui->cmbEiguj2);
    g.nytingarhlutfall = ui->txtFLproc->text();
    g.lysing = ui->txtLysing->text();
    g.romv = ui->txtRomv->text();
    g.serNf = ui->txtSerNf->text();
    g.serTo = ui->txtSerTo->text();
    g.serTa = ui->txtSerTa->text();
    g.serEi = ui->txtSerEi->text();
    g.samrunaRadnr = m_samrunaRadnr;
    return g;
}

// ------------------------------------------------------------------ load

void frmStofn2::connectControls()
{
    // currentChanged reports only the new tab, so m_tab remembers the one left. It is updated
    // before the handler runs because the handler may turn the tab back, which enters this lambda
    // again: going from 0 to 1 without a parcel number gives a nested call with previous 1 and
    // m_tab 0.
    connect(ui->tabStofnhluti, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_tab;
        m_tab = index;
        tabStofnhluti_Click(previous);
    });
    for (int i = 0; i < 3; ++i)
        connect(butLandnr(i), &QPushButton::clicked, this, [this, i] { butLandnr_Click(i); });
    connect(ui->butFyrri, &QPushButton::clicked, this, &frmStofn2::butFyrri_Click);
    connect(ui->butNext, &QPushButton::clicked, this, &frmStofn2::butNext_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmStofn2::butTilbaka_Click);
    // The close box, Ctrl+F4, the frame's menu and the main window's quit ask as
    // "Til baka" does.
    korvall::setClosingStep(this, [this] { return maLoka(); });
    connect(ui->butLNotk, &QPushButton::clicked, this, &frmStofn2::butLNotk_Click);
    connect(ui->cmdsveitarfelog, &QPushButton::clicked, this, &frmStofn2::cmdsveitarfelog_Click);

    connect(ui->txtSvfnb, &QLineEdit::textChanged, this, &frmStofn2::txtSvfnb_Change);
    connect(ui->txtINotk, &QLineEdit::textChanged, this, &frmStofn2::txtINotk_Change);
    connect(ui->intLandnr, &QLineEdit::textChanged, this, &frmStofn2::intLandnr_Change);
    connect(ui->txtPAukaHnum, &QLineEdit::textChanged, this, &frmStofn2::txtPAukaHnum_Change);
    for (QLineEdit *parcel : std::initializer_list<QLineEdit *>{ui->intNotandi, ui->txtLodnr, ui->txtHTexti,
                                                              ui->txtFFlmal, ui->txtFLproc})
        connect(parcel, &QLineEdit::textChanged, this, &frmStofn2::parcelField_Change);
    for (QLineEdit *address : std::initializer_list<QLineEdit *>{ui->txtIHnum, ui->txtLysing, ui->txtThnr,
                                                               ui->txtSerNf, ui->txtSerTo, ui->txtSerTa,
                                                               ui->txtSerEi})
        connect(address, &QLineEdit::textChanged, this, &frmStofn2::addressField_Change);
    // Clearing the list or deselecting reports index -1, which is not a pick and must not run
    // cboGotur_Click.
    connect(ui->cboGotur, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboGotur_Click();
    });

    connectAddressTab();
    connect(ui->cmdGotur, &QPushButton::clicked, this, [this] {
        frmGotur::opnaFraStofn2(ui->cboGotur, ui->txtsveitarfelag->text(), ui->txtHverfi->text());
        const QString head = ui->txtSvfnb->displayedText();
        FyllaGotulista(ui->cboGotur, gotulistaBeidni(head));
        // A designator renamed in the register renames the addresses that use it.
        const QString shown = ui->txtIHeinum->text();
        // Marks the refetch as filling by the program, as Form_Load and startAfresh do.
        m_hledst = true;
        SaekjaStadfangalista(landnrLykill(), HeinumLodar, shown);
        // An address not yet saved has no stored name to read back: the name typed
        // for it stays.
        if (numberOf(shown) != 0)
            ui->txtHeita->setText(FaHeiti(shown).trimmed());
        m_hledst = false;
    });
    connect(ui->cmdStofnaLodir, &QPushButton::clicked, this, &frmStofn2::cmdStofnaLodir_Click);
    connect(ui->cmdSameina, &QPushButton::clicked, this, [this] {
        korvall::land::SamrunaUpphaf parcel;
        parcel.landnr = landnrLykill();
        parcel.birtLandnr = ui->intLandnr->displayedText();
        parcel.heiti = ui->txtHeita->text();
        parcel.flatarmal = ui->txtFFlmal->text();
        parcel.ha = ui->optHa->isChecked();
        parcel.svfnb = ui->txtSvfnb->displayedText();
        // The callback may unload this form before the call returns, so the members must not be
        // used afterwards. loaded() is static and looks the window up again, which is why the code
        // below goes through it.
        const bool handedOver = korvall::land::SameinaLandeignir(parcel, [this] {
            // No longer the result of a merge: its unload leaves the merger window be.
            Samruni = false;
            unload();
        });
        // The merger window reopens the form in merge mode for the result.
        frmStofn2 *result = loaded();
        // Samruni tells the form reopened for the merged parcel from one that is merely still
        // loaded; only the former gets the longer title.
        if (handedOver && result && result->Samruni)
            result->setWindowTitle(result->windowTitle() + QStringLiteral("  (Samruni landeigna)"));
    });
    connect(ui->butEydaStofnhl, &QPushButton::clicked, this, &frmStofn2::butEydaStofnhl_Click);
    setUpOwners();
    connect(ui->cmdStofn, &QPushButton::clicked, this, [this] {
        korvall::openDoor(korvall::land::doors().PrentaUppruna, QStringLiteral("Uppruni"), QString(),
                          landnrLykill(), ui->intLandnr->displayedText());
    });
    connect(ui->cmdAdurStofnad, &QPushButton::clicked, this, [this] {
        korvall::openDoor(korvall::land::doors().PrentaUrtekid, QStringLiteral("Úrtekið"), QString(),
                          landnrLykill(), ui->intLandnr->displayedText());
    });
}

void frmStofn2::Form_Load()
{
    MidjaGlugga(this);
    breytthnit = false;
    // Stays set through loading and opening until Form_Activate clears it at its end, so that
    // values the program fills in are kept apart from the user's typing.
    m_hledst = true;
    // In a non-zero mode the parcel's user is fixed to the logged-in user, and splitting and
    // merging are not offered. startAfresh repeats this for a form that is filled again.
    if (gStofnHamur != 0) {
        ui->intNotandi->setText(QString::number(gNotandanr));
        ui->labNotandi->setText(FaNotanda(QString::number(gNotandanr)));
        ui->cmdStofnaLodir->hide();
        ui->cmdSameina->hide();
    }
    const bool filled = FyllaKodalista(ui->cmbGerd, Kodatafla::GERDLODAR, 2, 0);
    ui->cmbGerd->setCurrentIndex(-1);
    // Without the list no type is selected, so gogn() reports an empty type. A filled list needs
    // at least two entries before index 1 can be picked as the starting choice, after which the
    // plot type is looked up by its text.
    if (!filled) {
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja gerð landeignar"), 16);
    } else if (ui->cmbGerd->count() > 1) {
        ui->cmbGerd->setCurrentIndex(1);
        VeljaILista(ui->cmbGerd, QStringLiteral("L: Lóð"));
    }
    ui->txtMalsnr->setText(QString::number(gMalsnr));
    // The coordinates are globals that outlive the form, so the last parcel's values would
    // otherwise still be there.
    gXhnit.clear();
    gYhnit.clear();
    fillFixedLists();
    setUpGrids();
    butLandnr(0)->setText(QStringLiteral("Úthluta(0)"));
    butLandnr(1)->setText(QStringLiteral("Úthluta(1)"));
    // maLoka takes values above 0 as edited owners; printMergeSummary sets 0 once it has fetched
    // the list.
    m_reitBreytt = -1;
    // The tab comes before the buttons: if it changes, its handler rearranges the same buttons
    // that showButtonsAsLoaded then sets.
    ui->tabStofnhluti->setCurrentIndex(0);
    showButtonsAsLoaded();
    ui->optM2->setChecked(true);
    // True means there is nothing unsaved: the address tab can be left and maLoka has no reason to
    // ask on this account.
    BuidAdVista = true;
    // In this mode the merge button files a request instead, and it is made 100 twips wider than
    // the split button to hold the longer caption.
    if (gZuzeraduraui) {
        ui->cmdSameina->resize(ui->cmdStofnaLodir->width() + korvall::fromTwips(100), ui->cmdSameina->height());
        ui->cmdSameina->setText(QStringLiteral("Beiðni um sa&mruna landeigna"));
        ui->cmdSameina->setToolTip(
            QStringLiteral("Til að búa til beiðni um að sameina þessa landeign við aðrar og búa til nýja"));
    }
    m_feeTitle = ui->frGjaldtaka->title();
    // Runs last, so that the record holds each control as the finished load leaves it; startAfresh
    // returns the form to exactly this.
    rememberLoadLocks();
}

void frmStofn2::rememberLoadLocks()
{
    m_loadLocks.clear();
    for (QWidget *w : findChildren<QWidget *>()) {
        LoadLock lock;
        lock.control = w;
        // Reads the control's own flag rather than isEnabled(), which is also false for a control
        // inside a disabled parent. Such a child is recorded as enabled and comes back with its
        // parent, where isEnabled() would leave it disabled for good.
        lock.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        // An input field and a grid keep their locks in different properties, so at most one of
        // the two is recorded for a control.
        if (auto *edit = qobject_cast<korvall::InputEdit *>(w))
            lock.inputType = edit->controlType();
        else if (auto *grid = qobject_cast<SpreadGrid *>(w))
            lock.gridMode = grid->operationMode();
        m_loadLocks << lock;
    }
}

void frmStofn2::restoreLoadLocks()
{
    for (const LoadLock &lock : std::as_const(m_loadLocks)) {
        QWidget *w = lock.control;
        if (!w)
            continue;
        w->setEnabled(lock.enabled);
        // The casts hold because a value was recorded only after qobject_cast had confirmed the
        // type in rememberLoadLocks.
        if (lock.inputType >= 0)
            static_cast<korvall::InputEdit *>(w)->setControlType(korvall::InputEdit::ControlType(lock.inputType));
        else if (lock.gridMode >= 0)
            static_cast<SpreadGrid *>(w)->setOperationMode(SpreadGrid::OperationMode(lock.gridMode));
    }
    // The cell locks go with the grids' set-up.
    for (SpreadGrid *grid : {ui->sprEigendur, ui->sprStadfong, ui->sprHnit}) {
        grid->setColumnLocked(-1, false);
        grid->setMaxRows(1);
        HreinsaToflu(grid);
    }
    // Has to follow the unlocking above: it locks the Audkenni and Stadfang columns again, and an
    // unlock after it would open them for typing.
    setUpGrids();
}

void frmStofn2::startAfresh()
{
    // The parcel the window held is done with, and the case its road opened; the
    // opening that follows takes its own parcel's case.
    lokaEiginMali();
    m_afhentMal = 0;
    // Emptying the fields is no change of the user's and asks the server nothing.
    const int hamur = gStofnHamur;
    const bool hledst = m_hledst;
    // A global and a member are changed for the length of this method and put back in its last two
    // lines. A return added in between would leave gStofnHamur at 0 for the rest of the program,
    // so the mode is read from hamur below.
    gStofnHamur = 0;
    m_hledst = true;

    restoreLoadLocks();
    m_eigendur->gleyma();
    setWindowTitle(QStringLiteral("Ný landeign"));
    // The key goes to 0 and the shown number to empty, so from here the form counts as unnumbered.
    setjaLandnr(QStringLiteral("0"), QString());

    for (korvall::MaskedEdit *field : {ui->txtSvfnb, ui->txtIHnum, ui->txtPAukaHnum, ui->txtLysing, ui->txtThnr})
        field->setFieldText(QString());
    for (QLineEdit *field : std::initializer_list<QLineEdit *>{
             ui->txtLodnr, ui->txtINotk, ui->txtHTexti, ui->txtFFlmal, ui->txtFLproc, ui->intNotandi, ui->intHeim,
             ui->intBreytt, ui->txtBreytt, ui->datSdag, ui->txtsveitarfelag, ui->txtIHeinum, ui->txtHeita,
             ui->txtRomv, ui->txtSerNf, ui->txtSerTo, ui->txtSerTa, ui->txtSerEi})
        field->clear();
    for (QLabel *label : {ui->labSveitarfelag, ui->labsveit, ui->labNotkun, ui->labNotandi})
        label->clear();
    ui->cmbHverfi->clear();
    ui->cmbHverfi->setEditText(QString());
    ui->txtHverfi->setText(QStringLiteral("0"));
    // The designators of the last parcel's settlement are not this one's.
    ui->cboGotur->clear();
    ui->cboGotur->setProperty("tag", QVariant());

    // The entries fetched by Form_Load are kept, and only the choice goes back to the starting
    // one, so no request is needed.
    ui->cmbGerd->setCurrentIndex(-1);
    if (ui->cmbGerd->count() > 1) {
        ui->cmbGerd->setCurrentIndex(1);
        VeljaILista(ui->cmbGerd, QStringLiteral("L: Lóð"));
    }
    fillFixedLists();
    ui->optM2->setChecked(true);
    // The frame starts hidden with the yes answer chosen; setUpForNewParcel shows it for a parcel
    // that is to be allocated.
    ui->frGjaldtaka->hide();
    ui->frGjaldtaka->setTitle(m_feeTitle);
    ui->frGjaldtaka->opGjald(0)->setChecked(true);
    ui->frGjaldtaka->txtSkyring()->clear();

    // Both case numbers were cleared above, so this gives 0 unless m_iSkiptingu is set.
    // beginOpening writes the new parcel's case right afterwards.
    ui->txtMalsnr->setText(QString::number(malVegarins()));
    ui->txtMalsnr->setVisible(malVegarins() > 0);
    ui->lblMalsnr->setVisible(malVegarins() > 0);
    gXhnit.clear();
    gYhnit.clear();

    {
        // Back on the first tab as loaded, not as the user leaves a tab.
        const QSignalBlocker quiet(ui->tabStofnhluti);
        ui->tabStofnhluti->setCurrentIndex(0);
    }
    // The blocked signal did not reach the lambda that keeps m_tab, so it is set by hand.
    // Otherwise the next tab change would be checked as if the user had left the last parcel's
    // tab.
    m_tab = 0;
    showButtonsAsLoaded();
    ui->butHenda->show();
    ui->lbleyda->hide();
    ui->cmdStofnaLodir->setVisible(hamur == 0);
    ui->cmdSameina->setVisible(hamur == 0);
    if (hamur != 0) {
        ui->intNotandi->setText(QString::number(gNotandanr));
        ui->labNotandi->setText(FaNotanda(QString::number(gNotandanr)));
    }

    Samruni = false;
    Halda = false;
    BuidAdVista = true;
    HeinumLodar.clear();
    breytthnit = false;
    m_samrunaRadnr.clear();
    // Comes after the fields have been rewritten, so that none of it counts as the user's change
    // when maLoka asks.
    korvall::setUnchanged(this);
    m_vistunarkodi = 0;
    m_reitBreytt = -1;
    gStofnHamur = hamur;
    m_hledst = hledst;
}

void frmStofn2::fillFixedLists()
{
    // The last argument is a position and not a code. In cmbEigul the 2 selects "3: Sveitarfélög",
    // which gogn() reports as "3", and in cmbEiguj the code 0 stands last, at position 9. Since
    // the character before the colon is what gets saved, the texts may be reworded but their first
    // character may not change.
    fill(ui->cmbNumok,
         {QStringLiteral("0: Óskilgreint"), QStringLiteral("1: Götuheiti"), QStringLiteral("2: Bæjarheiti"),
          QStringLiteral("3: Staðarheiti")},
         1);
    fill(ui->cmbEigul,
         {QStringLiteral("1: Einstaklingur"), QStringLiteral("2: Félög,sjóðir,stofnanir"),
          QStringLiteral("3: Sveitarfélög"), QStringLiteral("4: Stofn.sveitarf"), QStringLiteral("5: Ríkissjóður"),
          QStringLiteral("6: Ríkisstofnanir"), QStringLiteral("7: Ýmsir eigendur"),
          QStringLiteral("8: Óviss eignarréttur")},
         2);
    fill(ui->cmbEigul2,
         {QStringLiteral("1: Leigjandi einstakl."), QStringLiteral("2: Leigjandi fél.,sj.,st"),
          QStringLiteral("3: Leigjandi sveitarfél."), QStringLiteral("4: Leigjandi st.sveitarf."),
          QStringLiteral("5: Leigjandi ríkissjóður"), QStringLiteral("6: Leigjandi ríkiststofn."),
          QStringLiteral("7: Leigjandi ýmsir umráðendur"), QStringLiteral("8: Leigjandi umdeildur,óviss"),
          QStringLiteral("9: Eigandi")},
         0);
    fill(ui->cmbEiguj,
         {QStringLiteral("1: Óðalsjörð"), QStringLiteral("2: Í einkaeign"), QStringLiteral("3: Þjóðarjörð"),
          QStringLiteral("4: Jarðeignasj.ríkisins"), QStringLiteral("5: Landnámssjóður"),
          QStringLiteral("6: Landgræðsla ríkisins"), QStringLiteral("7: Kirkjujörð"),
          QStringLiteral("8: Eign sýslu/sveitarf"), QStringLiteral("9: Eign stofana/sjóða"),
          QStringLiteral("0: Önnur eignarheimild")},
         1);
    fill(ui->cmbEiguj2,
         {QStringLiteral("1: Eiganda"), QStringLiteral("2: Eiganda ofl."), QStringLiteral("3: Erfðaábúð"),
          QStringLiteral("4: Öðrum innan hrepps"), QStringLiteral("5: Öðrum utan hrepps"),
          QStringLiteral("6: Bæði 5 og 6")},
         0);
}

void frmStofn2::setUpGrids()
{
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    // Called by Form_Load and again each time the form is reset, so everything set here must bear
    // being set twice.
    for (SpreadGrid *grid : {ui->sprEigendur, ui->sprStadfong, ui->sprHnit}) {
        grid->setGridBackColor(base);
        grid->setGridForeColor(text);
        grid->setShadowColor(gSkuggalitur);
        grid->setRowHeadWidth(0);
    }

    SpreadGrid *eig = ui->sprEigendur;
    eig->setMaxCols(EigCol::Count);
    eig->setMaxRows(1);
    const QChar decSign = firstOr(gDecSign, u',');
    const QChar thousands = firstOr(gDecSep, u'.');
    // The share columns differ in their limit alone: 9999999999 for Eignahlf and 999 for
    // Skattahlf. Both take the user's signs, or a comma for decimals and a dot for thousands when
    // the settings are empty.
    const auto number = [&](double maximum) {
        CellFormat f = CellFormat::number(4, 0, maximum, true);
        f.decimalSign = decSign;
        f.thousandsSign = thousands;
        return f;
    };
    CellFormat date = CellFormat::date();
    date.dateSign = u'/';
    // The limits are written month first: 12312100 is 31 December 2100.
    date.minDate = QStringLiteral("01011800");
    date.maxDate = QStringLiteral("12312100");
    const struct
    {
        int col;
        const char *head;
        CellFormat format;
        double width;
    } owners[] = {
        {EigCol::Eignr, "Eignr.", CellFormat::masked(QStringLiteral("XXX")), 5},
        {EigCol::Kennitala, "Kennitala", CellFormat::masked(QStringLiteral("XXXXXX-XXXX")), 11},
        {EigCol::Nafn, "Nafn", CellFormat::text(30), 22},
        {EigCol::Eignahlf, "Eignahlf.", number(9999999999.0), 9},
        {EigCol::Heim, "Heim", CellFormat::text(2), 4},
        {EigCol::Tilv, "Tilv.", CellFormat::text(6), 6},
        {EigCol::Skattahlf, "Skattahlf", number(999), 9},
        {EigCol::HeimSkatt, "Heim.", CellFormat::text(2), 4},
        {EigCol::Kaupdags, "Kaupdags.", date, 10},
        {EigCol::Flutndags, "Flutn.dags.", date, 10},
        {EigCol::Skrandags, "Skrán.dags.", date, 10},
    };
    for (const auto &c : owners) {
        // The headings are narrow literals with Icelandic letters, so they must be read as UTF-8.
        eig->setHeadText(c.col, QString::fromUtf8(c.head));
        eig->setColumnFormat(c.col, c.format);
        eig->setColWidth(c.col, c.width);
    }

    SpreadGrid *stad = ui->sprStadfong;
    stad->setMaxCols(StadCol::Count);
    stad->setMaxRows(1);
    stad->setColumnFormat(StadCol::Merki, CellFormat::check());
    stad->setColWidth(StadCol::Merki, 3);
    stad->setHeadText(StadCol::Audkenni, QStringLiteral("Auðkenni"));
    stad->setColWidth(StadCol::Audkenni, 8);
    stad->setHeadText(StadCol::Stadfang, QStringLiteral("Staðfang"));
    stad->setColWidth(StadCol::Stadfang, 24);
    // Leaves the check mark as the one column of the address list that the user can change.
    stad->setColumnLocked(StadCol::Audkenni, true);
    stad->setColumnLocked(StadCol::Stadfang, true);

    SpreadGrid *hnit = ui->sprHnit;
    // Athugasemd is the last column, so its number serves as the column count.
    hnit->setMaxCols(HnitCol::Athugasemd);
    hnit->setMaxRows(1);
    hnit->setHeadText(HnitCol::Stadnr, QStringLiteral("stadnr"));
    hnit->setHeadText(HnitCol::Austur, korvall::land::field::Austur().label);
    hnit->setHeadText(HnitCol::Nordur, korvall::land::field::Nordur().label);
    hnit->setHeadText(HnitCol::Tegund, QStringLiteral("Tegund"));
    hnit->setHeadText(HnitCol::Kort, QStringLiteral("Kort"));
    hnit->setHeadText(HnitCol::Athugasemd, QStringLiteral("Athugasemd"));
    hnit->setColumnFormat(HnitCol::Tegund,
                          CellFormat::combo({QStringLiteral("Óskilgreint"), QStringLiteral("Miðpunktur mannvirkis"),
                                             QStringLiteral("Inngangur mannvirkis"),
                                             QStringLiteral("Aðkoma landeignar"),
                                             QStringLiteral("Innan afmörkunar landeignar"),
                                             QStringLiteral("Innan áætlaðs byggingarreits")}));
    hnit->setColumnFormat(HnitCol::Kort, CellFormat::button(QStringLiteral("Opna")));
}

// ------------------------------------------------------------------ activation and unload

bool frmStofn2::event(QEvent *event)
{
    // Outside a workspace the window's own activation runs the activation step.
    if (!m_sub && korvall::broughtToFront(this, event))
        Form_Activate();
    return QWidget::event(event);
}

// The allocation, paging and back buttons as a freshly loaded form shows them.
void frmStofn2::showButtonsAsLoaded()
{
    butLandnr(1)->hide();
    butLandnr(0)->show();
    butLandnr(2)->show();
    butLandnr(2)->setEnabled(true);
    // Paging starts switched off. setUpForNewParcel turns on butNext for a new parcel, and
    // applyTabRules takes over once the user moves between tabs.
    for (QPushButton *page : {ui->butFyrri, ui->butNext}) {
        page->show();
        page->setEnabled(false);
    }
    ui->butTilbaka->show();
    ui->butTilbaka->setEnabled(true);
}

void frmStofn2::Form_Activate()
{
    // An activation can still arrive while the form is closing, and it must not fetch lists or
    // confirm a merger then.
    if (m_unloaded)
        return;
    const QString head = ui->txtSvfnb->displayedText();
    // Fetched once the settlement is known and only while the list is empty, so bringing the form
    // forward again does not ask the server each time or lose the choice.
    if (ui->cboGotur->count() == 0 && !head.isEmpty())
        FyllaGotulista(ui->cboGotur, gotulistaBeidni(head));
    // The merger confirms itself when the user brings the form forward; not while a box
    // or dialog is open over the program (its own refusal, "Hætta við breytingar ?"),
    // when the window system may hand the workspace back without the user's doing, and
    // not inside a confirmation already running: each would stack another box.
    if (Halda && Samruni && !BuidAdVista && !m_sjalfstadfesting && !QApplication::activeModalWidget()) {
        m_sjalfstadfesting = true;
        // The confirmation may close and destroy the form. The guarded pointer shows whether it is
        // still there before m_sjalfstadfesting or any other member is touched.
        const QPointer<frmStofn2> self(this);
        butLandnr_Click(2);
        if (!self)
            return;
        m_sjalfstadfesting = false;
        if (m_unloaded)
            return;
    }
    const int malsnr = malVegarins();
    ui->txtMalsnr->setText(QString::number(malsnr));
    // The field is shown here when there is a case but not hidden when there is none; beginOpening
    // decides that for each parcel.
    if (malsnr > 0) {
        ui->txtMalsnr->show();
        ui->lblMalsnr->show();
    }
    m_hledst = false;
}

void frmStofn2::closeEvent(QCloseEvent *event)
{
    // The question about unsaved changes belongs to the closing step maLoka, so by now the close
    // is accepted without conditions.
    Form_Unload();
    event->accept();
}

void frmStofn2::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the rest, so that a call coming back into the form from the steps below, such as
    // an activation or a second close, ends at once.
    m_unloaded = true;
    // However the form closes, it lets go of the working database it switched to; the
    // last window to let go switches the link back to the register, so the list's next
    // view and search read the register. A link already gone holds no selection to
    // switch.
    if (korvall::linkIsOpen(gTengi))
        korvall::workingDatabase::release(this);
    else
        korvall::workingDatabase::forgetHolder(this);
    if (gAdgerdKodi == 665) {
        // The parcel was deleted from the working database: its row leaves the list.
        if (const auto &door = korvall::worklists::doors().FjarlaegjaLandeignUrLista)
            door(ui->intLandnr->displayedText());
    }
    if (Samruni) {
        // The merge window that handed the parcel over goes with the form: it watches
        // the form's end (frmSamruni).
        Halda = false;
        Samruni = false;
        BuidAdVista = false;
    }
    // The road ends here, whatever came of it: a case it opened (a new parcel's, a
    // merger's, a change's) is not carried into the next one.
    lokaEiginMali();
    // Cleared only if it still points here, so that a form loaded in the meantime is not lost.
    if (stofn2Window() == this)
        stofn2Window() = nullptr;
}

// ------------------------------------------------------------------ tabs

void frmStofn2::tabStofnhluti_Click(int previous)
{
    // The tab has already changed when this runs, so a refusal turns it back with setCurrentIndex.
    // That runs the handler again, nested, before the lines after it.
    const QString key = landnrLykill();
    const qlonglong n = numberOf(ui->txtIHeinum->text());
    const bool e = gMaBreytaGognum != 0;
    // Leaving the first tab without a parcel number: the nested call applies the first tab's
    // rules, and the two lines after it then put the parcel's allocation button in place.
    if (key == QLatin1String("0") && previous == 0) {
        SynaSkilabod(QStringLiteral("Vantar að úthluta landnúmeri"), 0);
        ui->tabStofnhluti->setCurrentIndex(0);
        butLandnr(1)->hide();
        butLandnr(0)->show();
        return;
    }
    // The parcel has a number but no address of its own yet, so the address tab is held until
    // button 1 has allocated one. Only a user who may change data is shown that button.
    if (numberOf(key) > 0 && n == 0 && HeinumLodar.isEmpty() && previous == 1) {
        SynaSkilabod(QStringLiteral("Vantar að úthluta heitisnúmeri"), 0);
        ui->tabStofnhluti->setCurrentIndex(1);
        if (e) {
            butLandnr(1)->show();
            butLandnr(0)->hide();
        }
        return;
    }
    // The parcel has its own address, so a 0 here means a further one. Unlike the two cases above
    // there is no return: saving is the way on, not allocating, and the tab rules are applied
    // again at the end.
    if (numberOf(key) > 0 && n == 0 && !HeinumLodar.isEmpty() && previous == 1) {
        // A new further address was typed and not saved.
        SynaSkilabod(QStringLiteral("Nýtt staðfang hefur ekki verið vistað"), 0);
        ui->tabStofnhluti->setCurrentIndex(1);
        ui->cmdVista->setFocus();
    } else if (previous == 1 && !BuidAdVista
               && (HeinumLodar.trimmed().isEmpty() || numberOf(HeinumLodar) != n)) {
        // Changes of the parcel's own name are saved with the parcel; those of another
        // address are not.
        SynaSkilabod(QStringLiteral("Ekki búið að vista breytingar á staðfangi"), 0);
        // With unsaved changes, HeinumLodar 12 and the field at 12 let the user pass, while 15 in
        // the field, or an empty HeinumLodar, sends him back to save first.
        ui->tabStofnhluti->setCurrentIndex(1);
        ui->cmdVista->setFocus();
    }
    // Reads the tab that is current now, which after a refusal is the one turned back to.
    applyTabRules();
}

void frmStofn2::applyTabRules()
{
    const qlonglong key = numberOf(landnrLykill());
    const qlonglong n = numberOf(ui->txtIHeinum->text());
    const bool e = gMaBreytaGognum != 0;
    switch (ui->tabStofnhluti->currentIndex()) {
    case 0:
        // Offered only while the parcel has no number, and only to a user who may change data.
        butLandnr(0)->setVisible(key == 0 && e);
        if (e) {
            butLandnr(1)->hide();
            // The confirm button is switched off on the first two tabs and on again at the owners,
            // so a user who may change data has to pass through all three tabs before confirming.
            butLandnr(2)->setEnabled(false);
        }
        ui->butFyrri->setEnabled(false);
        break;
    case 1:
        // Before the first address is allocated there is nothing to delete, save or place on the
        // map, so those controls wait for button 1.
        if (n == 0 && HeinumLodar.isEmpty() && e) {
            butLandnr(1)->show();
            ui->cmdEyda->setEnabled(false);
            ui->cmdVista->setEnabled(false);
            ui->frhnit->setEnabled(false);
        } else {
            butLandnr(1)->hide();
            // For a further address not yet saved, where the number is 0 but HeinumLodar is not
            // empty, the coordinates frame is left as it was.
            if (n > 0)
                ui->frhnit->setEnabled(true);
        }
        butLandnr(0)->hide();
        if (e)
            butLandnr(2)->setEnabled(false);
        ui->butFyrri->setEnabled(true);
        ui->butNext->setEnabled(true);
        break;
    case 2: {
        // The rows must be in place before decideOwnersGridEditing, since LaesaToflu locks the
        // block the grid has at that moment.
        loadOwners();
        butLandnr(0)->hide();
        butLandnr(1)->hide();
        if (e)
            butLandnr(2)->setEnabled(true);
        const bool official = gZuzeraduraui != 0;
        for (QWidget *holder : {static_cast<QWidget *>(ui->labEiguj2), static_cast<QWidget *>(ui->labEigul2),
                                static_cast<QWidget *>(ui->cmbEigul2), static_cast<QWidget *>(ui->cmbEiguj2)})
            holder->setVisible(official);
        // Decides whether the owners can be typed into; arrangeCategoryLists after it has the last
        // word on the category lists shown just above.
        decideOwnersGridEditing();
        arrangeCategoryLists();
        ui->butNext->setEnabled(false);
        ui->butFyrri->setEnabled(true);
        ui->sprEigendur->setFocus();
        break;
    }
    default:
        break;
    }
}

void frmStofn2::decideOwnersGridEditing()
{
    const QString key = landnrLykill();
    bool editable = HefurRettindi(int16_t(gNotandanr), QStringLiteral("NYLODTAKKI"), ATHUGA_RETTINDI,
                                  QStringLiteral("0"))
        != 0;
    // The conditions run from local to costly: the register is asked only when the user has the
    // right and the parcel is not a new one in the group.
    editable = editable
        && !korvall::askDoor(korvall::worklists::doors().ErNyLandeignIHopnum, false, key);
    if (editable) {
        // -1 while working data is only viewed; a failed request is no answer either.
        const std::optional<int> inRegister = EruEigendurILandskra(key, gNotandanr);
        // Only an answer of 0 owners in the register opens the grid. An answer of 3, the -1 for
        // viewed data and a failed request all leave it locked.
        editable = inRegister && *inRegister == 0;
    }
    ui->butHenda->setVisible(editable);
    LaesaToflu(ui->sprEigendur, !editable);
}

void frmStofn2::arrangeCategoryLists()
{
    // The type is recognised by its code letter, the first character of the list text. A farm uses
    // the cmbEiguj lists and other types the cmbEigul lists, and the farm lists are moved onto the
    // place of the others.
    const bool farm = ui->cmbGerd->currentText().startsWith(QLatin1Char('J'));
    const bool official = gZuzeraduraui != 0;
    if (farm) {
        ui->labEiguj->move(ui->labEigul->pos());
        ui->cmbEiguj->move(ui->cmbEigul->pos());
        ui->labEiguj->show();
        ui->cmbEiguj->show();
        ui->labEigul->hide();
        ui->cmbEigul->hide();
        // The hidden list is deselected so that gogn() sends an empty code for it; otherwise a
        // category that does not fit the type would be saved with the parcel.
        ui->cmbEigul->setCurrentIndex(-1);
        if (official) {
            ui->labEiguj2->move(ui->labEigul2->pos());
            ui->cmbEiguj2->move(ui->cmbEigul2->pos());
        }
        ui->labEiguj2->setVisible(official);
        ui->cmbEiguj2->setVisible(official);
        ui->labEigul2->hide();
        ui->cmbEigul2->hide();
        ui->cmbEigul2->setCurrentIndex(-1);
    } else {
        ui->labEigul->show();
        ui->cmbEigul->show();
        ui->labEiguj->hide();
        ui->cmbEiguj->hide();
        // The same the other way round: a farm's category must not follow a parcel of another
        // type.
        ui->cmbEiguj->setCurrentIndex(-1);
        ui->labEigul2->setVisible(official);
        ui->cmbEigul2->setVisible(official);
        ui->labEiguj2->hide();
        ui->cmbEiguj2->hide();
        ui->cmbEiguj2->setCurrentIndex(-1);
    }
}

// ------------------------------------------------------------------ buttons

void frmStofn2::butFyrri_Click()
{
    const bool e = gMaBreytaGognum != 0;
    switch (ui->tabStofnhluti->currentIndex()) {
    case 0:
        SynaSkilabod(QStringLiteral("Engar fleiri myndir í þessa átt!"), 0);
        ui->butFyrri->setEnabled(false);
        break;
    case 1:
        ui->tabStofnhluti->setCurrentIndex(0);
        break;
    case 2:
        ui->tabStofnhluti->setCurrentIndex(1);
        // setCurrentIndex has already run the tab rules, so this line has the last word: the
        // allocation button shows only when the parcel has no address of its own and the user may
        // change data.
        butLandnr(1)->setVisible(HeinumLodar.isEmpty() && e);
        butLandnr(0)->hide();
        ui->butNext->setEnabled(true);
        break;
    default:
        break;
    }
}

void frmStofn2::butNext_Click()
{
    switch (ui->tabStofnhluti->currentIndex()) {
    case 0:
        // Here the buttons are set before the tab changes, so the tab handler has the last word.
        // Without a parcel number it turns back to the first tab and shows button 0 again.
        if (gMaBreytaGognum != 0) {
            butLandnr(1)->show();
            butLandnr(0)->hide();
        }
        ui->tabStofnhluti->setCurrentIndex(1);
        break;
    case 1:
        // The checks on unsaved or unallocated addresses run in tabStofnhluti_Click, which may
        // turn the tab back to the addresses.
        ui->tabStofnhluti->setCurrentIndex(2);
        break;
    case 2:
        SynaSkilabod(QStringLiteral("Engar fleiri myndir í þessa átt!"), 0);
        ui->butNext->setEnabled(false);
        ui->butFyrri->setEnabled(true);
        break;
    default:
        break;
    }
}

void frmStofn2::butTilbaka_Click()
{
    korvall::closeAsked(this);
}

bool frmStofn2::maLoka()
{
    bool close = true;
    // A numbered parcel is asked about only if something is unsaved. With m_reitBreytt at 0, no
    // user change, BuidAdVista true and breytthnit false the form closes without a question.
    const bool numbered = numberOf(landnrLykill()) != 0;
    // A new parcel not yet numbered goes unasked on the user's own cancel; filled again
    // by another window's press, what the user typed into it is asked about all the same.
    if ((numbered && gAdgerdKodi != -1 && (m_reitBreytt > 0 || korvall::userChanged(this) || !BuidAdVista || breytthnit))
        || (!numbered && korvall::fillingAgain() && korvall::userChanged(this)))
        close = SynaSkilabod(QStringLiteral("Hætta við breytingar ?"), 4) == kStofnJa;
    if (gStofnFormid)
        gStofnFormid = nullptr;
    return close;
}

void frmStofn2::butLandnr_Click(int index)
{
    using namespace korvall::land;
    // The allocation steps in butLandnrClick know nothing of this form: they read the values
    // copied into state and act on the form through the hooks. What may change during the click,
    // such as the field contents, goes through a hook instead of the copy.
    LandnrState state;
    state.Samruni = Samruni;
    state.Halda = Halda;
    state.HeinumLodar = HeinumLodar;
    state.tab = ui->tabStofnhluti->currentIndex();
    // The frame's own flag: it stands on the first tab, shown or not.
    state.feeShown = !ui->frGjaldtaka->isHidden();
    state.feeYes = ui->frGjaldtaka->opGjald(0)->isChecked();
    state.skyring = ui->frGjaldtaka->txtSkyring()->text();
    state.hverfi = ui->cmbHverfi->currentText();
    state.svfnbShown = ui->txtSvfnb->displayedText();
    state.heiti = ui->txtHeita->text();
    // The grid counts columns from 1 and the list from 0, so the owner number in column 1 ends up
    // at ownerRow1[0].
    for (int c = 1; c <= ui->sprEigendur->maxCols(); ++c)
        state.ownerRow1 << ui->sprEigendur->text(c, 1);

    // The hook just notes the wish to close. The hooks hold pointers to this form and
    // butLandnrClick is still running, so the unload has to wait until it has returned.
    bool unloadAfter = false;
    LandnrHooks hooks;
    hooks.gogn = [this] { return gogn(); };
    hooks.setLandnr = [this](const QString &key, const QString &shown) { setjaLandnr(key, shown); };
    hooks.setMalsnr = [this](int32_t malsnr) {
        ui->txtMalsnr->setText(QString::number(malsnr));
        if (malsnr > 0) {
            ui->txtMalsnr->show();
            ui->lblMalsnr->show();
        }
    };
    hooks.setCaption = [this](const QString &caption) { setWindowTitle(caption); };
    hooks.setHeinum = [this](const QString &heinum) { ui->txtIHeinum->setText(heinum); };
    hooks.restoreOwnName = [this](const QString &heinumLodar) {
        ui->txtIHeinum->setText(heinumLodar);
        // Deselecting gives index -1, which the connection filters out, so cboGotur_Click does not
        // run on the address being replaced.
        ui->cboGotur->setCurrentIndex(-1);
        // The record is saved from the fields: they must hold the parcel's own address,
        // not the further one shown.
        LesaStadfang(heinumLodar);
        LesaStadfangaskra(this, heinumLodar);
        ui->cmdEyda->setEnabled(true);
        ui->cmdVista->setEnabled(true);
    };
    hooks.HefurStodu = [](const QString &landnr) { return HefurStodu(landnr); };
    hooks.ErNyLandeignIHopnum = [](const QString &landnr) {
        return korvall::askDoor(korvall::worklists::doors().ErNyLandeignIHopnum, false, landnr);
    };
    hooks.setListaHamur = [](int32_t mode) {
        if (const auto &door = korvall::worklists::doors().ListaHamur)
            door(mode);
    };
    hooks.mergeNewNumber = [this] {
        return mergeWithNewNumber(landnrLykill(), SamrunaListi(), m_samrunaRadnr);
    };
    hooks.mergeKeptNumber = [this](bool begun, int32_t &hopnr) {
        return mergeKeepingNumber(begun, landnrLykill(), ui->intLandnr->displayedText(), SamrunaListi(),
                                  m_samrunaRadnr, hopnr);
    };
    hooks.printMergeSummary = [this] {
        korvall::SpreadGrid *owners = ui->sprEigendur;
        // An empty first cell means the owners have not been loaded, as when the merger is
        // confirmed without a visit to the owners tab. They are fetched first, and m_reitBreytt
        // goes to 0 because fetched rows are not the user's edits.
        if (owners->text(1, 1).isEmpty()) {
            SaekjaEigendalista(landnrLykill(), LISTA_EIGENDUR_LANDS, this);
            m_reitBreytt = 0;
        }
        SamrunaYfirlit y;
        y.svfnb = ui->txtSvfnb->displayedText();
        y.sveitarfelag = ui->labSveitarfelag->text();
        y.birtLandnr = ui->intLandnr->displayedText();
        y.heiti = ui->txtHeita->text();
        y.flatarmal = ui->txtFFlmal->value();
        y.ha = ui->optHa->isChecked();
        y.gStaerdLodar = korvall::askDoor(korvall::groups::doors().gStaerdLodar, QString());
        y.samruni = SamrunaListi();
        // The grid takes the column first and then the row, both from 1.
        for (int r = 1; r <= owners->maxRows(); ++r)
            y.eigendur << QStringList{owners->text(1, r), owners->text(2, r), owners->text(3, r)};
        PrentaSamrunaYfirlit(y, this);
    };
    hooks.unload = [&unloadAfter] { unloadAfter = true; };
    // The case current before the click, together with its parcel, so that eftirMalsnumeri can put
    // it back or keep it for lokaEiginMali.
    const int fundid = gMalsnr;
    const QString fundidLandnr = gMalsnrLandnr;
    const int undir = malVegarins();
    // For the length of the click the form's own case is the current one, whatever another window
    // had made current.
    korvall::land::ParcelFormCase::write(undir, landnrLykill());
    // The allocation or confirmation works on the working database (its requests go
    // there); a form opened on the register holds it from now on while it is open (the
    // next confirmation works on it) and lets go as it closes.
    const bool opnadAMatsgrunni = korvall::databaseOf(this) != 1;
    if (opnadAMatsgrunni)
        korvall::setWindowDatabase(this, 1);
    butLandnrClick(index, state, hooks);
    // Must come before the unload below, because closing ends the case through lokaEiginMali,
    // which needs m_eigidMal to be settled.
    eftirMalsnumeri(fundid, fundidLandnr, undir);
    if (opnadAMatsgrunni)
        korvall::workingDatabase::hold(this);
    // Last of all: the form may be gone after this, and nothing here may touch a member again.
    // Form_Activate guards its own call for the same reason.
    if (unloadAfter)
        unload();
}

int frmStofn2::malVegarins() const
{
    // A case the form opened itself comes first. A merger gives 0 until then, so a form handed
    // case 120 still confirms a merger under none; once case 131 has been opened for it, 131 is
    // the answer.
    if (m_eigidMal != 0)
        return m_eigidMal;
    if (m_iSkiptingu)
        return korvall::malsnrLandeignar(landnrLykill());
    return Samruni ? 0 : m_afhentMal;
}

void frmStofn2::eftirMalsnumeri(int fundid, const QString &fundidLandnr, int undir)
{
    // The road opens a case (796) only under none, and 845 answers with one then.
    if (gMalsnr != 0 && gMalsnr != undir) {
        // The case is the parcel's the form shows now: a new parcel's number was
        // allocated under it.
        korvall::land::ParcelFormCase::write(gMalsnr, landnrLykill());
        // A change of the hub's parcel is part of the hub's work on it: the case is the
        // hub's from here (its delivery and its cancellation go under it), and the hub
        // ends it as it closes.
        korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
        // A merger's case is not given to the hub, even when the hub shows the same parcel.
        if (!Samruni && hub && hub->landnr() == landnrLykill()) {
            hub->takaVidMali(gMalsnr);
            // Kept as a handed-over case and not as the form's own, so lokaEiginMali does not end
            // it when the form closes. The return leaves it current for the hub.
            m_afhentMal = gMalsnr;
            return;
        }
        m_eigidMal = gMalsnr;
    }
    // No case of its own came out of the click, so what was current before goes back in place.
    if (m_eigidMal == 0) {
        korvall::land::ParcelFormCase::write(fundid, fundidLandnr);
    } else if (fundid != m_eigidMal) {
        // Remembered for lokaEiginMali: with 120 current before and 131 opened, 120 comes back
        // when the form is done. On a second confirmation 131 is itself the case found, and the
        // test above keeps it from replacing 120.
        m_malsnrAdur = fundid;
        m_malsnrAdurLandnr = fundidLandnr;
    }
}

void frmStofn2::lokaEiginMali()
{
    // Puts the earlier case back only while the form's own is still current; if another window has
    // set a different one since, that one stays.
    if (m_eigidMal != 0 && gMalsnr == m_eigidMal)
        korvall::land::ParcelFormCase::write(m_malsnrAdur, m_malsnrAdurLandnr);
    // Cleared so that a second call does nothing, since both startAfresh and Form_Unload end the
    // road.
    m_eigidMal = 0;
    m_malsnrAdur = 0;
    m_malsnrAdurLandnr.clear();
}

// ------------------------------------------------------------------ shared helpers

void LaesaToflu(SpreadGrid *grid, bool laesa)
{
    // A missing or empty grid has no block from cell 1,1 to lock, so it is passed over.
    if (!grid || grid->maxCols() < 1 || grid->maxRows() < 1)
        return;
    grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), laesa);
}
