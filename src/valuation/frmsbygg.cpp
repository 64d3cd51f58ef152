/*
 * Fetches one building part of a parcel from the server and paints it in a single window with
 * three tabs, an area frame and a few command buttons. OpnaMannvirki is the way in: it reads the
 * record into the shared MatshlutiMannvirki, and birta then copies it to the window and fills the
 * controls. The code lists must be loaded before birta chooses among their items, and the global
 * rights flags decide which controls take changes. An event filter on the child widgets handles
 * Enter, Page Up and Page Down, focus moves and right clicks, while the flags m_malar and
 * m_afhlodid keep it quiet during painting and after unloading.
 */
#include "frmsbygg.h"
#include "databaseowner.h"
#include "cellformat.h"
#include "ui_frmsbygg.h"

#include "closing.h"
#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "inputstream.h"
#include "kodalisti.h"
#include "lookups.h"
#include "mainhooks.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "numberedit.h"
#include "mhlgluggar.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "reitastada.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "stakurgluggi.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "valinlandeign.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>

using korvall::InputEdit;
using korvall::SpreadGrid;
using korvall::valuation::erFlipastodvun;
using korvall::valuation::setjaBreytanlegt;
using korvall::valuation::setjaTexta;
using korvall::valuation::sprVMhl;
namespace vl = korvall::valuation;

namespace {

const QString kSByggCaption = QStringLiteral("Byggingarmatshluti");

using SByggEini = vl::StakurGluggi<frmSBygg>;

// The fixed items of a list of the window, by the list's name.
QStringList fastirListar(const QString &n)
{
    if (n == QLatin1String("cmbFlk2"))
        return {QStringLiteral("1. Fullkomið viðhald"), QStringLiteral("2. Gott viðhald"),
                QStringLiteral("3. Eðlilegt viðhald"), QStringLiteral("4. Lítið viðhald"),
                QStringLiteral("5. Ekkert viðhald")};
    if (n == QLatin1String("cmbEinkun"))
        return {QStringLiteral("1. Góð"), QStringLiteral("2. Viðunandi"), QStringLiteral("3. Ófullkomin"),
                QStringLiteral("4. Úrelt"), QStringLiteral("5. Ónothæft")};
    if (n == QLatin1String("cmbEirett"))
        return {QStringLiteral("1: Jarðeigandi"), QStringLiteral("2: Ábúandi"),
                QStringLiteral("3: Jarðeigandi og ábúandi"), QStringLiteral("4: Aðrir"), QStringLiteral(" ")};
    if (n == QLatin1String("cmbAfskr"))
        return {QStringLiteral("1: 0,67%"), QStringLiteral("2: 1,00%"), QStringLiteral("3: 1,33%"),
                QStringLiteral("4: 2,00%"), QStringLiteral("5: 2,85%"), QStringLiteral("6: 4,00%"),
                QStringLiteral("7: 5,00%"), QStringLiteral("8: 6,67%"), QStringLiteral("9: 8,35%"),
                QStringLiteral("0: Annað"), QStringLiteral(" ")};
    if (n == QLatin1String("cmbUpph_v"))
        return {QStringLiteral("1: Hitaveita"), QStringLiteral("2: Olíukynding"), QStringLiteral("3: Rafmagnskynding"),
                QStringLiteral("4: Fjarhitun"), QStringLiteral(" ")};
    if (n == QLatin1String("cmbUpph_k"))
        return {QStringLiteral("1: Miðstöð"), QStringLiteral("2: Lofthitun"), QStringLiteral("3: Geislahitun"),
                QStringLiteral("4: Þilofnar"), QStringLiteral(" ")};
    if (n == QLatin1String("cmbUtv_f"))
        return {QStringLiteral("1: Múrhúðað"), QStringLiteral("2: Timbur"), QStringLiteral("3: Bárujárn"),
                QStringLiteral("4: Ál"), QStringLiteral("5: Plast"), QStringLiteral("6: Eir"), QStringLiteral(" ")};
    if (n == QLatin1String("cmbAfst"))
        return {QStringLiteral("1: Sérstætt/Einb."), QStringLiteral("2: Miðja/Parh."), QStringLiteral("3: Endi/Raðhús"),
                QStringLiteral(" ")};
    if (n == QLatin1String("cmbModel"))
        return {QStringLiteral("01: Fjölbýlishúsamódel"), QStringLiteral("11: Einbýlishúsamódel"),
                QStringLiteral("21: Bílskúrsmódel"), QStringLiteral("   ")};
    if (n == QLatin1String("cmbUhus_g"))
        return {QStringLiteral("1+  Mjög, sérstaklega vandað"),
                QStringLiteral("1   Mjög vandað"),
                QStringLiteral("1-  Vandað"),
                QStringLiteral("2+  Mjög, sæmilegt"),
                QStringLiteral("2   Sæmilegt"),
                QStringLiteral("2-  Nokkuð sæmilegt"),
                QStringLiteral("3+  Þokkalega byggt úr gömlu"),
                QStringLiteral("3   Óvandað byggt úr gömlu"),
                QStringLiteral("3-  Illa byggt úr gömlu"),
                QStringLiteral("4+  Lélegt, byggt úr torfi/grjóti"),
                QStringLiteral("4   Slæmt, byggt úr torfi/grjóti"),
                QStringLiteral("4-  Ónýtt, byggt úr torfi/grjóti")};
    if (n == QLatin1String("cmbUhus_a"))
        return {QStringLiteral("A. Vel viðhaldið"), QStringLiteral("B. Snáð, en nothæft"),
                QStringLiteral("C. Lélegt, en nothæft"), QStringLiteral("D. Ónýtt hús")};
    if (n == QLatin1String("cmbflk1"))
        return {QStringLiteral("0: Með lóðarmat"), QStringLiteral("1: Án lóðarmats")};
    // A name that is not found gives an empty list, so the box that asked ends up cleared with no
    // items to choose.
    return {};
}

} // namespace

// --- The loader ----------------------------------------------------------------------

void OpnaMannvirki(const QString &landnr, const QString &mhlnr, int16_t vistKodi)
{
    // A return other than 0 means failure. The function then leaves before anything shared is
    // changed, so a part already open in the window stays as it was.
    if (SendaBeidni(SAEKJA_BYGGINGARHLUTA, vl::mannvirkisLykill(landnr, mhlnr), 1) != 0) {
        // A part the server does not have is formed only through the registration table.
        if (leadingNumber(gSvarstada.Villukodi()) == 100)
            SynaSkilabod(
                QStringLiteral("Færsla fannst ekki, aðeins hægt að stofna nýjan matshluta með skráningartöflu."), 0);
        else
            SynaSkilabod(QStringLiteral("Villa: leita að færslu"), 0);
        FelaStundaglas();
        return;
    }
    // Set ahead of the painting, because birta copies it into m_vistunarkodi, which Page Up and
    // Page Down later pass on to the next part.
    gVistunarkodiMannvirki = vistKodi;
    QString line;
    if (LesaLinu(line, 350) == 0) {
        // Open for a part before, it works on the database of the road that fills it now,
        // and what the user typed there is painted over: named once the part is in, where
        // the user reads it, as the window has no question to ask.
        QString ovistad;
        // The window's unsaved work has to be asked for here, before BirtaMannvirki: the painting
        // clears m_slegid and writes over the fields. When no window is loaded the text stays
        // empty.
        if (frmSBygg *w = frmSBygg::loaded()) {
            ovistad = w->ovistad();
            korvall::windowFilledAgain(w, landnr);
        }
        // The line is parsed before the window is asked for. A new window's Form_Load already
        // reads MatshlutiMannvirki to fill some of its lists, and birta copies the same record.
        GreinaMannvirki(line);
        BirtaMannvirki(vl::mannvirkisHeiti(line));
        korvall::nameNotSaved(ovistad);
    }
    // The locking comes after the painting, since birta itself enables or disables controls by the
    // user's rights and the valuation method, and would undo a lock set earlier.
    if (gMaBreytaGognum == 0) {
        if (frmSBygg *w = frmSBygg::loaded())
            w->laesa();
    }
    FelaStundaglas();
}

void BirtaMannvirki(const QString &heiti)
{
    // Makes the window if there is none, otherwise paints the new part into the one that is open.
    // What is painted comes from the shared record; only the heading is passed in.
    frmSBygg::instance()->birta(heiti);
}

// --- The window ----------------------------------------------------------------------

frmSBygg *frmSBygg::instance()
{
    return SByggEini::fa([] { return new frmSBygg; }, QStringLiteral("frmSByggFrame"), &frmSBygg::Form_Activate,
                         &frmSBygg::Form_Load);
}

frmSBygg *frmSBygg::loaded()
{
    return SByggEini::gluggi();
}

void frmSBygg::unloadWindow()
{
    SByggEini::fjarlaegja(&frmSBygg::m_afhlodid);
}

frmSBygg::frmSBygg(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmSBygg>())
{
    ui->setupUi(this);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setFixedSize(size());
    korvall::setCancelButton(ui->butTilbaka);
    ui->txtPByggar->setMask(QStringLiteral("9999"));
    vl::byggjaReiti(this, vl::kMannvirkisfaersla);
    // Fields that the design shows only (the header, the key, the figures the usage
    // units give) take no typing.
    for (InputEdit *edit : findChildren<InputEdit *>()) {
        if (edit->isReadOnly())
            edit->setControlType(InputEdit::DisplayOnly);
    }

    // The order in which Enter walks through the window; enterFra looks up the control in hand and
    // starts from the next position, so from cmbAfst it tries cmbEfnu first. A new control must be
    // put where the walk should reach it. From a control that is not listed, and has no rule of
    // its own in enterFra, Enter moves nowhere. The last entry also has its own rule, so adding
    // after it changes which control that is.
    m_rod = {ui->txtPStadgr, ui->datDags1_1, ui->txtPBreytt, ui->butEyda, ui->butRein, ui->butBreyta,
             ui->butTilbaka, ui->tabBygg,
             // "&Lýsing"
             ui->txtPLandNr, ui->txtPMhlnr, ui->cmbAfst, ui->cmbEfnu, ui->cmbEfnb, ui->cmbTskod, ui->cmbflk1,
             ui->txtIFjhaed, ui->txtIFjkjal, ui->txtIFjser, ui->txtIFjib, ui->cmbBstig, ui->datBdags, ui->cmbmBstig,
             ui->datMbdags, ui->txtPByggar, ui->chkBsaga, ui->txtIFlk2, ui->txtPEinkun,
             // "S&koðun"
             ui->datDags, ui->txtISheimd, ui->datDags1_0, ui->cmbThak_g, ui->cmbThak_a, ui->cmbUpph_v,
             ui->cmbUpph_k, ui->cmbUtv_g, ui->cmbUtv_a, ui->cmbUtv_f, ui->txtILyfta, ui->txtIArinn, ui->txtIFlokk,
             ui->cmbUhus_g, ui->cmbUhus_a, ui->cmbEirett, ui->txtIFjgrip,
             // "&Dud"
             ui->cmbTegmat, ui->cmbModel, ui->cmbFlk2, ui->cmbEinkun, ui->txtIAfskar, ui->datMdags, ui->txtFEst,
             ui->txtIMMadur, ui->txtFLeidr, ui->txtFAest, ui->cmbAfskr,
             // the area and volume frame
             ui->txtFBrm2, ui->txtFKjalm2, ui->txtFSvalm2, ui->txtFSerm2, ui->txtFSamm2, ui->txtFSamflm,
             ui->txtFBrm3, ui->txtFSerm3, ui->txtFUmmal, ui->txtFMhaed, ui->txtFUtvm2, ui->txtFSkflm};

    // What the user types or chooses is the window's change until it is saved or the
    // part painted again.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, [this] { m_slegid = true; });
    // Like textEdited above and clicked below, activated is sent for the user's own action and not
    // when code sets the value. Painting a part therefore does not mark the window as changed.
    for (QComboBox *list : findChildren<QComboBox *>())
        connect(list, &QComboBox::activated, this, [this] { m_slegid = true; });
    connect(ui->chkBsaga, &QCheckBox::clicked, this, [this] { m_slegid = true; });
    connect(ui->tabBygg, &QTabWidget::currentChanged, this, &frmSBygg::tabBygg_Click);
    connect(ui->butBreyta, &QPushButton::clicked, this, &frmSBygg::butBreyta_Click);
    connect(ui->butEyda, &QPushButton::clicked, this, &frmSBygg::butEyda_Click);
    connect(ui->butRein, &QPushButton::clicked, this, &frmSBygg::butRein_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmSBygg::butTilbaka_Click);
    // Every road that closes the window stores the field in hand first, as "Til baka" does.
    korvall::setClosingStep(this, [this] {
        // The answer is true whatever geymaReit does, so this step never holds back the closing.
        geymaReit();
        return true;
    });
    tengjaReiti();

    // The window sees every key, focus move and right click before its controls do;
    // Enter moves the focus on, from a check box too; a command button takes its own.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    korvall::enterMovesOn(this, [](const QWidget *control) {
        return !qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QCheckBox *>(control);
    });
}

frmSBygg::~frmSBygg() = default;

void frmSBygg::Form_Load()
{
    MidjaGlugga(this);
    // The lists of methods, grades and conditions below are filled with the record's own codes at
    // hand, so the shared record must be filled before the window is first loaded.
    const Mannvirkisfaersla &r = MatshlutiMannvirki;
    // Signals are blocked while the items are replaced, so nothing reacts to the passing
    // selections. Index -1 leaves nothing chosen until birta picks the record's item.
    auto fastur = [this](QComboBox *list) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(fastirListar(list->objectName()));
        list->setCurrentIndex(-1);
    };
    // The object name of each box is the key to its items in fastirListar, so a box renamed in the
    // design would come up empty.
    for (QComboBox *list : {ui->cmbFlk2, ui->cmbEinkun, ui->cmbEirett, ui->cmbAfskr, ui->cmbUpph_v, ui->cmbUpph_k,
                            ui->cmbUtv_f, ui->cmbAfst})
        fastur(list);
    FyllaKodalista(ui->cmbEfnu, Kodatafla::BYGGEFNI, 2, 1);
    FyllaKodalista(ui->cmbEfnb, Kodatafla::BYGGEFNI, 2, 1);
    FyllaMatsadferdir(ui->cmbTskod, r.Tskod);
    // A failed fetch is told to the user, but the loading goes on and the window opens without
    // these items.
    if (!FyllaKodalista(ui->cmbBstig, Kodatafla::BSTIG2, 2, 1))
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja byggingarstig"), 48);
    FyllaByggingarstig(ui->cmbmBstig);
    for (QComboBox *list : {ui->cmbModel, ui->cmbUhus_g, ui->cmbUhus_a, ui->cmbflk1})
        fastur(list);
    FyllaGaedalista(ui->cmbUtv_g, r.Utv_g);
    FyllaAstandslista(ui->cmbUtv_a, r.Utv_a);
    FyllaGaedalista(ui->cmbThak_g, r.Thak_g);
    FyllaAstandslista(ui->cmbThak_a, r.Thak_a);
    FyllaMatsadferdir(ui->cmbTegmat, r.Tegmat);

    stillaHnappa();

    // A full stop stands in when no date sign is set. With it the mask becomes 99.99.9999, and
    // with a hyphen 99-99-9999; only the first character of the setting counts.
    const QChar sign = gDateSign.isEmpty() ? QLatin1Char('.') : gDateSign.at(0);
    const QString mask = QStringLiteral("99") + sign + QStringLiteral("99") + sign + QStringLiteral("9999");
    for (korvall::MaskedEdit *date : {ui->datBdags, ui->datDags, ui->datMdags})
        date->setMask(mask);
    ui->datDags1_1->setDateSign(sign);
    ui->datDags1_0->setDateSign(sign);
    // Kept last, when the lists, the masks and the buttons are in place. birta calls endurstilla
    // on the same object before it paints, and sets the buttons again when that returns true.
    m_upphaf.geyma(this);
    FelaStundaglas();
}

// Hides the two buttons that alter the part from a user who may not change it. Called when the
// window loads and again from birta, since the right may differ from one parcel to the next.
void frmSBygg::stillaHnappa()
{
    ui->butEyda->setVisible(gMaBreyta != 0);
    ui->butBreyta->setVisible(gMaBreyta != 0);
}

void frmSBygg::Form_Activate()
{
    // Goes by gMaBreyta as it stands now, because changeEvent runs this again when the window is
    // activated. Without the right to change, the fields are locked and the focus goes to the
    // button that leaves the window.
    if (gMaBreyta != 0) {
        LeyfaBreytingar(-1);
    } else {
        LeyfaBreytingar(0);
        ui->butTilbaka->setFocus();
    }
    StillaGlugga(this);
}

void frmSBygg::LeyfaBreytingar(int flag)
{
    // Any number but 0 opens the fields; the caller's -1 counts as yes.
    const bool breyta = flag != 0;
    // Controls left out of this list keep the state they have. Among them are cmbFlk2, cmbEinkun,
    // cmbmBstig, datMbdags and datMdags; the last is governed by matsgildi.
    const std::initializer_list<QWidget *> controls{
        ui->cmbAfst,    ui->cmbEfnu,    ui->cmbEfnb,    ui->cmbTskod,   ui->cmbflk1,    ui->txtIFlk2,
        ui->txtIFjhaed, ui->txtIFjkjal, ui->txtIFjser,  ui->txtIFjib,   ui->cmbBstig,   ui->datBdags,
        ui->txtPByggar, ui->txtPEinkun, ui->chkBsaga,   ui->txtFBrm2,   ui->txtFKjalm2, ui->txtFBrm3,
        ui->txtFUmmal,  ui->txtFMhaed,  ui->datDags,    ui->txtISheimd, ui->cmbThak_g,  ui->cmbThak_a,
        ui->cmbUpph_v,  ui->cmbUpph_k,  ui->cmbUtv_g,   ui->cmbUtv_a,   ui->cmbUtv_f,   ui->txtILyfta,
        ui->txtIArinn,  ui->txtIFlokk,  ui->cmbUhus_g,  ui->cmbUhus_a,  ui->cmbEirett,  ui->txtIFjgrip,
        ui->cmbTegmat,  ui->cmbModel,   ui->cmbAfskr,   ui->txtIAfskar, ui->txtIMMadur, ui->txtFLeidr,
        ui->txtFEst,    ui->txtFAest};
    for (QWidget *w : controls)
        setjaBreytanlegt(w, breyta);
}

void frmSBygg::laesa()
{
    LaesaGlugga(this);
    // Must follow LaesaGlugga: butRein is to answer in a window that is otherwise read only.
    ui->butRein->setEnabled(true);
}

bool frmSBygg::erAdferd(const QString &stafir) const
{
    const QString stafur = ui->cmbTegmat->currentText().left(1);
    // Compares only the first letter of the chosen method, so "HU" fits an item that begins with H
    // or with U. The test for an empty letter is needed because an empty string is contained in
    // every string, and no choice would then count as a match.
    return !stafur.isEmpty() && stafir.contains(stafur);
}

void frmSBygg::matsgildi(bool breyta, bool medDags)
{
    setjaBreytanlegt(ui->txtFEst, breyta);
    setjaBreytanlegt(ui->txtFAest, breyta);
    // With medDags false the date keeps the state it had, so a caller can switch the two amounts
    // alone.
    if (medDags)
        setjaBreytanlegt(ui->datMdags, breyta);
}

void frmSBygg::birta(const QString &heiti)
{
    // The window keeps its own copy of the record and paints from that, and the code for saving is
    // kept in the same way. The change mark is cleared because the fields are about to show the
    // record again.
    m_faersla = MatshlutiMannvirki;
    m_vistunarkodi = gVistunarkodiMannvirki;
    m_slegid = false;
    const Mannvirkisfaersla &r = m_faersla;
    // While this is set the event filter ignores focus moves, so fields being filled or disabled
    // do not run the steps for entering and leaving a field.
    m_malar = true;
    if (m_upphaf.endurstilla())
        stillaHnappa();
    // Each control on its own: one that cannot take its value leaves the others painted.
    ui->txtPStadgr->setFieldText(gSvfnByggd.left(4) + QLatin1Char('-') + gSvfnByggd.mid(4, 2) + QLatin1Char(' ')
                                 + gLodarnr.left(8) + QLatin1Char('-') + r.Mhlnr.left(2));
    ui->txtPLodNafn->setText(heiti);
    setWindowTitle(QStringLiteral("Byggingarmatshluti ") + r.Mhlnr + QStringLiteral(", ") + heiti);
    // Inside the workspace the title bar belongs to the subwindow, which would otherwise go on
    // showing the part painted before.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(windowTitle());
    setjaTexta(ui->txtPLandNr, r.BirtLandnr);
    // The field shows the displayed form; its tag keeps the key.
    ui->txtPLandNr->setProperty("tag", r.Landnr);
    setjaTexta(ui->txtPMhlnr, r.Mhlnr);
    // Chosen early, because the test for an outbuilding further down reads this box's text and not
    // the record.
    VeljaILista(ui->cmbTskod, r.Tskod);
    // The answer "1" for this part closes the button; any other answer, an empty one included,
    // leaves it open.
    ui->butRein->setEnabled(AthugaNotaeiningu(r.Landnr, r.Mhlnr) != QLatin1String("1"));

    VeljaILista(ui->cmbAfst, r.Afstada);
    VeljaILista(ui->cmbEfnu, r.Efnu);
    VeljaILista(ui->cmbEfnb, r.Efnb);
    VeljaILista(ui->cmbBstig, r.Bstig);
    VeljaILista(ui->cmbmBstig, r.mBstig);
    // Only "N" clears the box. An empty or unknown value shows it ticked.
    ui->chkBsaga->setChecked(r.Bsaga != QLatin1String("N"));
    VeljaILista(ui->cmbflk1, r.Flk1);
    VeljaILista(ui->cmbFlk2, r.Flk2);

    ui->txtIFjhaed->setText(QString::number(r.Fjhaed));
    ui->txtIFjkjal->setText(QString::number(r.Fjkjal));
    ui->txtIFjser->setText(QString::number(r.Fjser));
    ui->txtIFjib->setText(QString::number(r.Fjib));
    setjaTexta(ui->txtPByggar, r.Byggar);
    setjaTexta(ui->datDags, r.Dags);
    ui->datDags1_1->setDate(vl::dagsetningTexta(r.Dags));
    setjaTexta(ui->txtPBreytt, r.Breytt);
    setjaTexta(ui->datBdags, r.Bdags);
    setjaTexta(ui->datMbdags, r.Mbdags);
    VeljaILista(ui->cmbEinkun, r.Einkun);

    const std::pair<QLineEdit *, QString> flotur[] = {
        {ui->txtFBrm2, r.Brm2},   {ui->txtFKjalm2, r.Kjalm2}, {ui->txtFSvalm2, r.Svalm2}, {ui->txtFSerm2, r.Serm2},
        {ui->txtFSamm2, r.Samm2}, {ui->txtFSamflm, r.Samflm}, {ui->txtFSkflm, r.Skflm},   {ui->txtFBrm3, r.Brm3},
        {ui->txtFSerm3, r.Serm3}, {ui->txtFUmmal, r.Ummal},   {ui->txtFMhaed, r.Mhaed},   {ui->txtFUtvm2, r.Utvm2}};
    for (const auto &[edit, gildi] : flotur)
        setjaTexta(edit, korvall::shownNumber(gildi));

    VeljaILista(ui->cmbThak_g, r.Thak_g);
    VeljaILista(ui->cmbThak_a, r.Thak_a);
    // The method must be chosen before matsgildi below, since erAdferd reads the box and would
    // otherwise judge by the previous part's method.
    VeljaILista(ui->cmbTegmat, r.Tegmat);
    // Only a hand or outbuilding valuation is typed in; and only by one who may change
    // the parcel.
    matsgildi(gMaBreyta != 0 && erAdferd(QStringLiteral("HU")), true);
    ui->txtIFlokk->setText(r.Flokk);

    // The two frames take turns: a method beginning with U shows frm10 and hides frm5, any other
    // shows frm5.
    const bool utihus = ui->cmbTskod->currentText().startsWith(QLatin1Char('U'));
    ui->frm5->setVisible(!utihus);
    ui->frm10->setVisible(utihus);
    // The grade items are a digit, then a sign or a blank: a grade without a sign is
    // the digit and a blank, not the first item of the digit.
    if (utihus)
        VeljaILista(ui->cmbUhus_g, r.Flokk + (r.Uhus_g.isEmpty() ? QStringLiteral(" ") : r.Uhus_g));
    else
        VeljaILista(ui->cmbUhus_g, r.Uhus_g);

    VeljaILista(ui->cmbUhus_a, r.Uhus_a);
    VeljaILista(ui->cmbUtv_f, r.Utv_f);
    VeljaILista(ui->cmbUtv_a, r.Utv_a);
    VeljaILista(ui->cmbUtv_g, r.Utv_g);
    VeljaILista(ui->cmbUpph_v, r.Upph_v);
    VeljaILista(ui->cmbUpph_k, r.Upph_k);
    VeljaILista(ui->cmbEirett, r.Eirett);
    setjaTexta(ui->datMdags, r.Mdags);
    VeljaILista(ui->cmbAfskr, r.Afskr);

    ui->txtISheimd->setText(QString::number(r.Sheimd));
    ui->txtIMMadur->setText(QString::number(r.MMadur));
    ui->txtILyfta->setText(QString::number(r.Lyfta));
    ui->txtIArinn->setText(QString::number(r.Arinn));
    ui->txtIFjgrip->setText(QString::number(r.Fjgrip));
    // The cast cuts off decimals and does not round, so a value of 12.7 is shown as 12.
    ui->txtIAfskar->setText(QString::number(qint64(korvall::fieldValue(r.Afskar))));
    VeljaILista(ui->cmbModel, r.Model);
    setjaTexta(ui->txtFLeidr, korvall::shownNumber(r.Leidr));
    setjaTexta(ui->txtFEst, korvall::shownNumber(r.Est));
    setjaTexta(ui->txtFAest, r.Aest);
    DagsBreytt = 0;
    // Lowered before the window is shown, so that a focus move caused by the showing is handled as
    // an ordinary one.
    m_malar = false;

    korvall::showWindow(this);
}

// --- Tabs and keys -------------------------------------------------------------------

QWidget *frmSBygg::fyrstiReitur() const
{
    // The cases follow the order of the tabs in the design; moving a tab means changing them here.
    // Index 0, and -1 when no tab is current, give the first field of the description.
    switch (ui->tabBygg->currentIndex()) {
    case 1:
        return ui->datDags;
    case 2:
        return ui->cmbTegmat;
    default:
        return ui->cmbAfst;
    }
}

void frmSBygg::tabBygg_Click(int tab)
{
    // Kept within 50 to 52: tab 1 gives 51, and an index of -1 is held at 50.
    m_hjalparefni = 50 + qBound(0, tab, 2);
    if (tab == 1) {
        // The choice of frame is made again here because the user may have picked another method
        // in cmbTskod since birta painted the part.
        const bool utihus = ui->cmbTskod->currentText().startsWith(QLatin1Char('U'));
        ui->frm10->setVisible(utihus);
        ui->frm5->setVisible(!utihus);
    }
    QWidget *fyrsti = fyrstiReitur();
    if (fyrsti->isEnabled())
        fyrsti->setFocus(Qt::OtherFocusReason);
    // The method may have been changed since the painting, so the two amounts are opened or locked
    // anew. The date is left as it is.
    if (tab == 2 && gMaBreyta == 1)
        matsgildi(erAdferd(QStringLiteral("MH")), false);
}

bool frmSBygg::keyPress(QWidget *focused, QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        // Page Down goes to the next part and Page Up to the one before. The key counts as used
        // even when there is no such part, so the control in hand never sees it.
        FaraIMatshluta(e->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // A command button takes its own Enter (enterMovesOn, in the constructor).
    if (!korvall::enterMovesFrom(focused))
        return false;
    enterFra(focused);
    return true;
}

void frmSBygg::enterFra(QWidget *focused)
{
    if (focused == ui->tabBygg || focused == ui->tabBygg->tabBar()) {
        // The tab's first field, when it can take the focus; else the focus stays.
        QWidget *fyrsti = fyrstiReitur();
        if (fyrsti->isEnabled())
            fyrsti->setFocus(Qt::TabFocusReason);
        return;
    }
    // Gives -1 for a control that is not in the walk, and the chain below then leaves the focus
    // alone.
    const auto stadur = [this](QWidget *w) { return int(m_rod.indexOf(w)); };
    // The exceptions come first: they send the walk back to the start of its own group instead of
    // to the next entry. From txtPEinkun it returns to cmbAfst, from txtFMhaed to txtFBrm2. Other
    // listed controls simply try the position after their own.
    int target = 0;
    if (focused == ui->txtPEinkun)
        target = stadur(ui->cmbAfst);
    else if (focused == ui->txtFMhaed || focused == m_rod.last())
        target = stadur(ui->txtFBrm2);
    else if (focused == ui->txtIFlokk || focused == ui->txtIFjgrip)
        target = stadur(ui->datDags);
    else if (focused == ui->txtFAest)
        target = stadur(ui->cmbTegmat);
    else if (const int own = stadur(focused); own >= 0)
        target = own + 1;
    else
        return;
    // Past the last control the walk goes on at the area frame; when nothing can take
    // the focus, it stays where it is.
    for (int n = 0; n < 2 * m_rod.size(); ++n) {
        // The limit of twice the list's length gives room to run to the end and then through the
        // area frame. It also stops the loop when nothing can take the focus, as each redirect
        // counts as a turn too.
        if (target >= m_rod.size())
            target = stadur(ui->txtFBrm2);
        QWidget *w = m_rod.at(target);
        // When this amount cannot be stopped at, the walk returns to the top of the valuation tab
        // and does not go on to cmbAfskr, the next entry in the list.
        if (w == ui->txtFAest && !erFlipastodvun(w)) {
            target = stadur(ui->cmbTegmat);
            continue;
        }
        // Visibility is asked relative to the window, so controls on the tabs behind are passed
        // over and the walk stays on the tab in front or in the area frame.
        if (erFlipastodvun(w) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        ++target;
    }
}

void frmSBygg::FaraIMatshluta(int skref)
{
    // The hub's grid of parts decides what is next: column 7 holds the land number, column 5 the
    // kind and column 1 the part number. Without a grid only the closing message is given.
    SpreadGrid *grid = sprVMhl();
    if (grid) {
        // Parts of other kinds are passed over; the hub's row moves only to the part
        // that opens, so that it always marks the part shown.
        for (int row = grid->activeRow() + skref; row > 0 && row <= grid->maxRows(); row += skref) {
            // A row without a land number ends the search. With row 3 active and a step of 1, a
            // row 4 of another kind is skipped and row 5 opens if its kind is M; if row 4 were
            // blank, row 5 would not be looked at.
            if (grid->text(7, row).trimmed().isEmpty())
                break;
            if (grid->text(5, row).trimmed() != QLatin1String("M"))
                continue;
            const QString landnr = grid->text(7, row);
            const QString mhlnr = grid->text(1, row);
            grid->setActiveCell(1, row);
            // The same code for saving goes along, so moving between parts keeps the mode in which
            // the first one was opened.
            OpnaMannvirki(landnr, mhlnr, m_vistunarkodi);
            return;
        }
    }
    // Reached when no part of this kind lies in that direction, or when there is no grid; the part
    // shown stays.
    SynaKodaskilabod(107);
}

bool frmSBygg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only the control that has the focus: a key passed on to its parents is not
        // taken twice.
        if (watched == QApplication::focusWidget() && isAncestorOf(static_cast<QWidget *>(watched))
            && keyPress(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A window or a popup taking the activation for a while is no move of the user's.
        if (m_afhlodid || m_malar || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusOut)
            reiturUt(watched);
        else
            reiturInn(watched);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons go on to the control as usual.
        if (mouse->button() != Qt::RightButton)
            break;
        // Found by the start of the object name, so a label in the design has to keep that prefix
        // to bring up the menu.
        const bool merki = watched->objectName().startsWith(QLatin1String("Label1_"));
        // A label takes its press too, so that it reaches no tab behind it.
        if (merki && event->type() == QEvent::MouseButtonPress)
            return true;
        const bool flipi = watched == ui->tabBygg && event->type() == QEvent::MouseButtonPress;
        // A label opens the menu on release, its press having been taken above, while the tab
        // widget opens it on the press. Each right click therefore raises the menu once.
        if (merki || flipi) {
            synaByggingarvalmynd(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- History, usage units, closing ----------------------------------------------------

QString frmSBygg::landnr() const
{
    // Read from the tag and not from the text, because the field shows a display form that would
    // not do as a key. It is empty until birta has painted a part.
    return ui->txtPLandNr->property("tag").toString();
}

vl::Byggingarlysing frmSBygg::lysing() const
{
    // Taken from the controls and not from m_faersla, so that changes not yet saved are part of
    // the description.
    vl::Byggingarlysing l;
    l.afstada = ui->cmbAfst->currentText();
    l.efni = ui->cmbEfnu->currentText();
    l.byggingarar = ui->txtPByggar->displayedText();
    l.fjoldiHaeda = ui->txtIFjhaed->displayedText();
    l.matsadferd = ui->cmbTegmat->currentText();
    l.byggingarstig = ui->cmbBstig->currentText();
    l.rummal = ui->txtFBrm3->displayedText();
    l.flatarmal = ui->txtFBrm2->displayedText();
    l.utveggir = ui->txtFUtvm2->displayedText();
    return l;
}

korvall::main::BuildingHistoryKeys frmSBygg::buildingHistoryKeys() const
{
    // Returns the shared selection and not the window's own fields; synaByggingarvalmynd must have
    // set it for this part before the menu asks.
    return {gValinLandnr, gValinMhl, gValinHaed, gValinEining};
}

void frmSBygg::synaByggingarvalmynd(const QPoint &globalPos)
{
    // The whole part: floor and unit blank.
    gValinLandnr = landnr();
    gValinMhl = ui->txtPMhlnr->text();
    gValinHaed = QStringLiteral("  ");
    gValinEining = QStringLiteral("  ");
    QWidget *main = korvall::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuBygg")) : nullptr;
    if (!menu)
        return;
    // The window is entered as the one that raised the menu before popup, which returns at once;
    // the choice is made later and has to find its way back here.
    korvall::main::contextMenuRaisers().mnuBygg = this;
    menu->popup(globalPos);
}

void frmSBygg::closeEvent(QCloseEvent *event)
{
    // The unloading steps run first, and the close is then accepted without a question.
    Form_Unload();
    event->accept();
}

void frmSBygg::changeEvent(QEvent *event)
{
    // Only the window's own activation sets the rights again; the event goes on to the base class
    // in either case.
    if (vl::erEiginVirkjun(this, event))
        Form_Activate();
    QWidget::changeEvent(event);
}

void frmSBygg::Form_Unload()
{
    // A second close does nothing, so the hub is reloaded once. The flag is raised before the
    // reload, and from then on the event filter leaves focus moves alone.
    if (m_afhlodid)
        return;
    m_afhlodid = true;
    korvall::worklists::reloadHubOf(landnr());
}

void frmSBygg::lokaGlugga()
{
    korvall::closeUnasked(this);
}
