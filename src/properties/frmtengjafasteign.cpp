/*
 * Builds the window that links the units of a target parcel (left, lstvFRA) to the properties of
 * the window's own parcel (right, lstvFasteignir), with the units of the chosen property in
 * lstvTIL below them. Opna sets the parcel, property and name number and runs the window modally;
 * the first show loads the lists through Form_Load. matseining, the current property, steers the
 * rest: a click on a property sets it and fetches lstvTIL, and the unit lists mark its units.
 * Pending units live as rows of lstvTIL, and the caption of cmdhaetta tells whether there are such
 * units, so a fetch that clears the list must be followed by a reset of the pending marks.
 */
#include "frmtengjafasteign.h"

#include "activation.h"
#include "debuglog.h"
#include "faerslur.h"
#include "fasteignalina.h"
#include "flutningsgluggi.h"
#include "frame.h"
#include "keyeditems.h"
#include "lodastada.h"
#include "login.h"
#include "maskededit.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "pendingrow.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "tengjalinur.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTreeWidget>

#include <cmath>

namespace fp = korvall::properties;
using korvall::fromTwips;
using korvall::toTwips;

namespace {

// Columns of lstvFasteignir: the text and sub items 1 to 8.
enum FasteignDalkur { FdFasteign = 0, FdMerking, FdStadfang, FdLandnr, FdIst120, FdFlokkun, FdHeinum, FdStada,
                      // FdLandnrInnra is sub item 8 and holds the parcel number requests use,
                      // while FdLandnr holds the one shown. FdFjoldi comes last so that it equals
                      // the number of columns, 9 here.
                      FdLandnrInnra, FdFjoldi };
// Columns of lstvFRA and lstvTIL: the text (the property in lstvFRA, the unit in
// lstvTIL) and sub items 1 to 6.
enum EiningDalkur { EdTexti = 0, Ed1, Ed2, Ed3, Ed4, Ed5, Ed6, EdFjoldi };

// The caption is also the test: the handlers compare the combo's text with this constant to choose
// between all units of the parcel and those of one name, so the item must be added with exactly
// this text.
const QString kOllHeiti = QStringLiteral("Öll heiti");
const QString kTengjaTilBaka = QStringLiteral("Til &baka");
// While cmdhaetta carries this caption there are pending units; with kTengjaTilBaka there are
// none. The handlers compare the button's text with it, so the ampersand belongs to the comparison
// and the two captions must differ.
const QString kTengjaHaettaVid = QStringLiteral("&Hætta við");

// The design's sizes, in twips.
constexpr int kTengjaBreidd = 14070;
// The width is fixed and only the height may grow, so this lower limit is the one size the layout
// in Form_Resize has to fit.
constexpr int kTengjaLagmarkshaed = 8715;
constexpr int kPanelTop = 675;
// Frame2 ends at 120 + 5655 = 5775 and Frame1 begins at 6510. The three buttons between them stand
// at 5835 and are 615 wide, so they end at 6450, 60 short of Frame1. A change to a frame's width
// must keep that gap.
constexpr int kFrame2Vinstri = 120, kFrame2Breidd = 5655;
constexpr int kFrame1Vinstri = 6510, kFrame1Breidd = 7440;
constexpr int kListiFasteignaTop = 300;
constexpr int kHnappHaed = 375;
constexpr int kHnappBreidd = 1600;      // the right column of property buttons
constexpr int kBreidurHnappur = 2200;  // the left one
constexpr int kLinuHaed = 255;

using korvall::flutningsgluggi::hnappur;
using korvall::flutningsgluggi::merki;
using korvall::flutningsgluggi::setja;
using korvall::flutningsgluggi::valinnHlutur;

// Several rows of a list may be selected.
QTreeWidget *listi(const QString &nafn, const QStringList &dalkar, QWidget *foreldri)
{
    return korvall::flutningsgluggi::listi(nafn, dalkar, QAbstractItemView::ExtendedSelection, foreldri);
}

void feitletra(QTreeWidgetItem *item, bool feitt)
{
    // font() gives a copy, so the changed font has to be set back on the item. Only the first
    // column is affected; the others keep their weight.
    QFont f = item->font(0);
    f.setBold(feitt);
    item->setFont(0, f);
}

// A sub unit hides its property: the text of the first column in the list's
// background colour.
void felaTexta(QTreeWidgetItem *item)
{
    // The colour is asked of the list the item sits in, so the item must have been added to a tree
    // first: treeWidget() of a loose item is null. The text itself stays in the item, and
    // comparisons with EdTexti still see it.
    item->setForeground(0, item->treeWidget()->palette().color(QPalette::Base));
}

double talnagildi(const QString &texti)
{
    return korvall::fieldValue(texti);
}

} // namespace

frmTengjaFasteign::frmTengjaFasteign(QWidget *parent)
    : QDialog(parent)
{
    // gluggaheiti() returns this object name, so it is more than a label for the style or for
    // lookups.
    setObjectName(QStringLiteral("frmTengjaFasteign"));
    setWindowTitle(QStringLiteral("Tengja matseiningar og fasteignir"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    lblInfo = merki(QString(), QStringLiteral("lblInfo"), this);
    lblInfo->setWordWrap(true);
    pnlFlutningur = new QWidget(this);
    pnlFlutningur->setObjectName(QStringLiteral("pnlFlutningur"));

    // The target parcel (left).
    Frame2 = new QFrame(pnlFlutningur);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    Label1_3 = merki(QStringLiteral("Landeignanúmer til að tengja"), QStringLiteral("Label1_3"), Frame2);
    auto *til = new korvall::MaskedEdit(Frame2);
    til->setObjectName(QStringLiteral("tilLandnr"));
    // An optional leading letter and digits: the number goes into request texts.
    til->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\p{L}?[0-9]*")), til));
    tilLandnr = til;
    cmdFinnaLandnr = hnappur(QStringLiteral(".."), QStringLiteral("cmdFinnaLandnr"), Frame2);
    cmdFinnaLandnr->setToolTip(QStringLiteral("Leita að landnúmer eftir heiti eða númeri"));
    Label5 = merki(QStringLiteral("Sýna"), QStringLiteral("Label5"), Frame2);
    cmbheiti = new QComboBox(Frame2);
    cmbheiti->setObjectName(QStringLiteral("cmbheiti"));
    Label_Heiti = merki(QString(), QStringLiteral("Label_Heiti"), Frame2);
    Label_Svfn = merki(QString(), QStringLiteral("Label_Svfn"), Frame2);
    Label3 = merki(QString(), QStringLiteral("Label3"), Frame2);
    lstvFRA = listi(QStringLiteral("lstvFRA"),
                    {QStringLiteral("Fasteign"), QStringLiteral("Staðsetn."), QStringLiteral("Staðfang"),
                     QStringLiteral("Notkun"), QStringLiteral("Landnr"), QStringLiteral("heinum")},
                    Frame2);

    // Between the frames.
    cmdTengjaMarga = hnappur(QStringLiteral("++"), QStringLiteral("cmdTengjaMarga"), pnlFlutningur);
    cmdBaetaVid = hnappur(QStringLiteral(">>"), QStringLiteral("cmdBaetaVid"), pnlFlutningur);
    cmdTakaAf = hnappur(QStringLiteral("<<"), QStringLiteral("cmdTakaAf"), pnlFlutningur);

    // The window's own parcel (right).
    Frame1 = new QFrame(pnlFlutningur);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Label4 = merki(QStringLiteral("Fasteignir"), QStringLiteral("Label4"), Frame1);
    chkSynaOvirkar = new QCheckBox(QStringLiteral("Sýna óvirkar"), Frame1);
    chkSynaOvirkar->setObjectName(QStringLiteral("chkSynaOvirkar"));
    lstvFasteignir = listi(QStringLiteral("lstvFasteignir"),
                           {QStringLiteral("Fasteign"), QStringLiteral("Merking"), QStringLiteral("Staðfang"),
                            QStringLiteral("Landnr"), QStringLiteral("ist120"), QStringLiteral("flokkun"),
                            QStringLiteral("heinum"), QStringLiteral("Staða"), QStringLiteral("landnr")},
                           Frame1);
    // One property at a time until the window has been activated once.
    lstvFasteignir->setSelectionMode(QAbstractItemView::SingleSelection);
    // A header emits sectionClicked only when its sections are clickable. The sorting is then done
    // by lstvFasteignir_ColumnClick, which also remembers the column for the next fetch.
    lstvFasteignir->header()->setSectionsClickable(true);
    Label1_0 = merki(QStringLiteral("Landeignanúmer fasteignar"), QStringLiteral("Label1_0"), Frame1);
    intLandnr = merki(QString(), QStringLiteral("intLandnr"), Frame1);
    Label_FraHeiti = merki(QString(), QStringLiteral("Label_FraHeiti"), Frame1);
    Label_FraSvfn = merki(QString(), QStringLiteral("Label_FraSvfn"), Frame1);
    cmdNyFasteign = hnappur(QStringLiteral("Ný fasteign"), QStringLiteral("cmdNyFasteign"), Frame1);
    cmdNyAnUppruna = hnappur(QStringLiteral("Ný fasteign án uppruna"), QStringLiteral("cmdNyAnUppruna"), Frame1);
    cmdSameina = hnappur(QStringLiteral("Sameina fasteignir"), QStringLiteral("cmdSameina"), Frame1);
    cmdSameinaJ = hnappur(QStringLiteral("Sameina allar"), QStringLiteral("cmdSameinaJ"), Frame1);
    cmdBreyta = hnappur(QStringLiteral("Breyta  fasteign"), QStringLiteral("cmdBreyta"), Frame1);
    lbmatseining = merki(QStringLiteral("Fasteign :"), QStringLiteral("lbmatseining"), Frame1);
    // Seven untitled columns, EdTexti to Ed6, one more than lstvFRA has. The last one must exist:
    // lstvTIL_MouseDown reads Ed6 to decide whether the menu may open.
    lstvTIL = listi(QStringLiteral("lstvTIL"), {QString(), QString(), QString(), QString(), QString(), QString(),
                                                QString()},
                    Frame1);
    lstvTIL->setHeaderHidden(true);

    // The bottom row.
    Label2 = merki(QStringLiteral("Engar breytingar eru gerðar fyrr en ýtt er á \"Framkvæma\""),
                   QStringLiteral("Label2"), pnlFlutningur);
    Label2->setWordWrap(true);
    lblvaldarfasteignir = merki(QString(), QStringLiteral("lblvaldarfasteignir"), pnlFlutningur);
    lbvaldarmatseiningar = merki(QString(), QStringLiteral("lbvaldarmatseiningar"), pnlFlutningur);
    cmdAdur = hnappur(QStringLiteral("Áður fra&mkvæmt"), QStringLiteral("cmdAdur"), pnlFlutningur);
    // Stays off until Form_Load has asked BirtaHopvinnslu and got a yes for this parcel.
    cmdAdur->setEnabled(false);
    cmdFramkvaema = hnappur(QStringLiteral("&Framkvæma"), QStringLiteral("cmdFramkvaema"), pnlFlutningur);
    cmdvottord = hnappur(QStringLiteral("Fasteignanr. listi"), QStringLiteral("cmdvottord"), pnlFlutningur);
    cmdhaetta = hnappur(kTengjaTilBaka, QStringLiteral("cmdhaetta"), pnlFlutningur);

    // Pop-up menus of the unit lists; the property menu is built with the operations.
    mnuadaleign = new QMenu(this);
    mnuadaleign->setObjectName(QStringLiteral("mnuadaleign"));
    mnuBreyaIadal = mnuadaleign->addAction(QStringLiteral("Breyta í aðaleign"));
    mnuBreyaIadal->setObjectName(QStringLiteral("mnuBreyaIadal"));
    mnuStofna = new QMenu(this);
    mnuStofna->setObjectName(QStringLiteral("mnuStofna"));
    mnuStofnaFast = mnuStofna->addAction(QStringLiteral("Stofna fasteign"));
    mnuStofnaFast->setObjectName(QStringLiteral("mnuStofnaFast"));
    byggjaFasteignavalmynd();

    // The fixed places of the design; Form_Resize moves what follows the height.
    setja(lblInfo, 120, 60, 13830, 600);
    setja(Label1_3, 120, 150, 2780, kLinuHaed);
    setja(tilLandnr, 2940, 120, 1200, 315);
    setja(cmdFinnaLandnr, 4200, 120, 375, 315);
    setja(Label5, 120, 540, 600, kLinuHaed);
    setja(cmbheiti, 780, 510, 4755, 315);
    setja(Label_Heiti, 120, 900, 5400, kLinuHaed);
    setja(Label_Svfn, 120, 1155, 5400, kLinuHaed);
    setja(Label3, 120, 1410, 5400, kLinuHaed);
    setja(cmdTengjaMarga, 5835, 1650, 615, kHnappHaed);
    setja(cmdBaetaVid, 5835, 2550, 615, kHnappHaed);
    setja(cmdTakaAf, 5835, 3045, 615, kHnappHaed);
    setja(Label4, 120, 60, 1500, 225);
    setja(chkSynaOvirkar, 5000, 30, 2300, kLinuHaed);

    const int minH = fromTwips(kTengjaLagmarkshaed);
    // The minimum and maximum widths are equal, so the user can change only the height.
    setMinimumSize(fromTwips(kTengjaBreidd), minH);
    setMaximumWidth(fromTwips(kTengjaBreidd));
    resize(fromTwips(kTengjaBreidd), minH);
    // Called directly because a hidden window gets its resize event first when it is shown;
    // without this the controls that follow the height would have no place until then.
    Form_Resize();

    // Clicks, key releases and right clicks of the lists reach their handlers here.
    for (QTreeWidget *t : {lstvFasteignir, lstvFRA, lstvTIL})
        korvall::flutningsgluggi::hlustaA(t, this);
    Frame1->installEventFilter(this);
    Frame2->installEventFilter(this);
    tilLandnr->installEventFilter(this);

    connect(lstvFasteignir->header(), &QHeaderView::sectionClicked, this,
            &frmTengjaFasteign::lstvFasteignir_ColumnClick);
    connect(lstvFRA, &QTreeWidget::itemDoubleClicked, this, [this] { cmdBaetaVid_Click(); });
    // activated comes only from the user's choice. SaekjaHeitislykla clears, fills and sets the
    // combo by code without starting a fetch for each step, and calls cmbheiti_Click itself once
    // at the end. With currentIndexChanged the units would be fetched several times.
    connect(cmbheiti, &QComboBox::activated, this, [this] { cmbheiti_Click(); });
    // clicked, not toggled: SaekjaFasteignir may uncheck the box itself, and that must not start
    // SaekjaFasteignir again.
    connect(chkSynaOvirkar, &QCheckBox::clicked, this, [this] { chkSynaOvirkar_Click(); });
    // textChanged comes for setText too, and tilEiginLands depends on that to load the own parcel
    // again. During Form_Load the same signal is held off by fyrstaVirkjun.
    connect(tilLandnr, &QLineEdit::textChanged, this, [this] { tilLandnr_Change(); });
    connect(cmdFinnaLandnr, &QPushButton::clicked, this, [this] { cmdFinnaLandnr_Click(); });
    connect(cmdAdur, &QPushButton::clicked, this, [this] { cmdAdur_Click(); });
    connect(cmdBaetaVid, &QPushButton::clicked, this, [this] { cmdBaetaVid_Click(); });
    connect(cmdTakaAf, &QPushButton::clicked, this, [this] { cmdTakaAf_Click(); });
    connect(cmdhaetta, &QPushButton::clicked, this, [this] { cmdhaetta_Click(); });
    connect(cmdFramkvaema, &QPushButton::clicked, this, [this] { cmdFramkvaema_Click(); });
    connect(cmdNyFasteign, &QPushButton::clicked, this, [this] { cmdNyFasteign_Click(); });
    connect(cmdNyAnUppruna, &QPushButton::clicked, this, [this] { cmdNyAnUppruna_Click(); });
    connect(cmdBreyta, &QPushButton::clicked, this, [this] { cmdBreyta_Click(); });
    connect(cmdSameina, &QPushButton::clicked, this, [this] { cmdSameina_Click(); });
    connect(cmdSameinaJ, &QPushButton::clicked, this, [this] { cmdSameinaJ_Click(); });
    connect(cmdTengjaMarga, &QPushButton::clicked, this, [this] { cmdTengjaMarga_Click(); });
    connect(cmdvottord, &QPushButton::clicked, this, [this] { cmdvottord_Click(); });
    connect(mnuStofnaFast, &QAction::triggered, this, [this] { mnuStofnaFast_Click(); });
    connect(mnuBreyaIadal, &QAction::triggered, this, [this] { mnuBreyaIadal_Click(); });
}

frmTengjaFasteign::~frmTengjaFasteign() = default;

// Runs the window modally and answers with its change mark. The members must be set before exec(),
// since the first show starts Form_Load, which reads them. The window lives on the stack and is
// gone when the call returns, so gOpidForm is put back before that.
bool frmTengjaFasteign::Opna(QWidget *eigandi, const QString &landnr, const QString &birtLandnr,
                             const QString &matseining, const QString &heinum)
{
    frmTengjaFasteign w(eigandi ? eigandi : korvall::mainWindow());
    w.Landnr = landnr;
    w.BirtLandnr = birtLandnr;
    w.matseining = matseining;
    w.Heinum = heinum;
    // A QPointer turns null if the earlier window is destroyed while this one is open, so what is
    // put back in gOpidForm is either a living window or null.
    QPointer<QWidget> adur = gOpidForm;
    gOpidForm = &w;
    MidjaGlugga(&w);
    w.exec();
    gOpidForm = adur;
    return w.m_breytt;
}

// A copy of the rows as they stand now, in the order shown. Inactive properties are in it only if
// the list shows them.
QList<fp::UthlutunarGluggi::Eign> frmTengjaFasteign::fasteignir() const
{
    QList<Eign> eignir;
    for (int i = 0; i < lstvFasteignir->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lstvFasteignir->topLevelItem(i);
        Eign e;
        e.birtNumer = row->text(FdFasteign);
        // The tag holds the property's number as requests need it; the first column holds only the
        // form shown to the user.
        e.fastanumer = korvall::itemTag(row);
        e.merking = row->text(FdMerking);
        e.stadfang = row->text(FdStadfang);
        e.stada = row->text(FdStada);
        eignir << e;
    }
    return eignir;
}

QString frmTengjaFasteign::birtLandnr() const
{
    return BirtLandnr;
}

// Read from the label Form_Load filled; it is empty when the parcel's heading could not be
// fetched.
QString frmTengjaFasteign::sveitarfelag() const
{
    return Label_FraSvfn->text();
}

QString frmTengjaFasteign::cmhl() const
{
    // The whole parcel: no valuation part.
    return QString();
}

QString frmTengjaFasteign::gluggaheiti() const
{
    return objectName();
}

void frmTengjaFasteign::showEvent(QShowEvent *event)
{
    // A window can be shown more than once, for instance after being minimised. The flag keeps the
    // load to the first time, so a later show does not throw away pending units.
    if (!m_hladinn) {
        m_hladinn = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool frmTengjaFasteign::event(QEvent *event)
{
    // Activation counts only after Form_Load has run: Form_Activate looks at lists the load fills,
    // and it ends the first-activation state for good.
    if (m_hladinn && korvall::broughtToFront(this, event))
        Form_Activate();
    return QDialog::event(event);
}

void frmTengjaFasteign::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool frmTengjaFasteign::eventFilter(QObject *watched, QEvent *event)
{
    namespace fg = korvall::flutningsgluggi;
    const QEvent::Type t = event->type();
    if (fg::ferUrReit(watched, event, tilLandnr)) {
        // A refused target is not loaded while its message shows.
        tilLandnr_LostFocus();
    } else if ((watched == Frame1 || watched == Frame2) && t == QEvent::MouseButtonDblClick) {
        // A double click takes the frame's border away.
        static_cast<QFrame *>(watched)->setFrameShape(QFrame::NoFrame);
    } else if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The filter runs before the list handles the press itself, so the MouseDown handlers see
        // the selection from before this click. The position is relative to the viewport, which is
        // what itemAt() and the menus' mapToGlobal() expect.
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == lstvFasteignir->viewport())
            lstvFasteignir_MouseDown(2, pos);
        else if (watched == lstvFRA->viewport())
            lstvFRA_MouseDown(pos);
        else if (watched == lstvTIL->viewport())
            lstvTIL_MouseDown(pos);
    } else if (fg::erSmellur(watched, event, lstvFasteignir)) {
        lstvFasteignir_Click();
    } else if (fg::erSmellur(watched, event, lstvFRA)) {
        lstvFRA_Click();
    } else if (fg::erSmellur(watched, event, lstvTIL)) {
        lstvTIL_Click();
    }
    // None of the branches swallows its event: after the handler it goes on, so the lists still
    // select rows and the field still loses focus as usual.
    return QDialog::eventFilter(watched, event);
}

QString frmTengjaFasteign::tilLandnrTag() const
{
    // The picker writes the tag directly: only digits go on into a request.
    return fp::innraLandnr(fp::hreinsaTilLandnr(tilLandnr->property("tag").toString()));
}

void frmTengjaFasteign::setTilLandnrTag(const QString &landnr)
{
    tilLandnr->setProperty("tag", landnr);
}

// Loads everything for the parcel, in an order that matters: the parcel's type first, then the
// properties, which settle matseining, then the names and units, which mark the rows of
// matseining, and last the target's labels and the linked units.
void frmTengjaFasteign::Form_Load()
{
    tengjaMargaHamur = false;
    cmdTengjaMarga->hide();
    lblvaldarfasteignir->hide();
    lbvaldarmatseiningar->hide();
    lblvaldarfasteignir->clear();
    lbvaldarmatseiningar->clear();
    StillaGlugga(this);
    // SaekjaFasteignir and Form_Resize both test this for "J", so it has to be known before either
    // of them is called below.
    gerdLands = FaGerdLandeignar(Landnr);
    cmdNyFasteign->setVisible(gerdLands != QLatin1String("J"));
    cmdBreyta->setVisible(!gZuzeraduraui);
    lblInfo->setText(QStringLiteral(
        "Tengja saman matseiningar. Matseiningar sem hafa feitletrað matseiningarnúmer eru aðaleiningar.  Ef breyta "
        "á undireign í aðaleign er hægrismellt á undireignina í neðri glugganum hægra meginn og valið breyta í "
        "aðaleign."));
    Label3->setText(QStringLiteral("Veldu matseiningu til að tengja við fasteign"));
    // Must be set before tilLandnr gets its text: tilLandnr_Change returns at once while it is
    // true. Otherwise the setText below would already fetch names and units, before the properties
    // are known.
    fyrstaVirkjun = true;
    intLandnr->setText(BirtLandnr);
    tilLandnr->setText(BirtLandnr);
    setTilLandnrTag(Landnr);
    // The opener's number is kept apart because SaekjaFasteignir may replace matseining with a
    // property it selects itself. Form_Activate compares the two and looks for a unit with the
    // original number.
    upphafsnumer = matseining;
    lbmatseining->setText(QStringLiteral("Fasteign :") + matseining);

    if (const auto h = korvall::flutningsgluggi::saekjaLandhaus(Landnr)) {
        Label_FraHeiti->setText(h->heiti);
        Label_FraSvfn->setText(h->svfn);
    }

    // Before the units: the fetches of the units select the rows whose property equals matseining,
    // and this call may change it.
    SaekjaFasteignir();
    SaekjaHeitislykla(Landnr);
    // Fills the target's name and municipality and, through BirtaFasteign, lstvTIL. It works
    // because the text just set differs from sidastaTilLandnr; with equal texts it returns at
    // once.
    tilLandnr_LostFocus();

    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
        cmdAdur->setEnabled(true);
    cmdFramkvaema->setEnabled(false);
    if (mnuBreytaFast)
        mnuBreytaFast->setEnabled(!gZuzeraduraui);
    // Asked after SaekjaFasteignir because the answer depends on the list: the button shows only
    // to a user with the right and only while the parcel lists no property.
    if (HefurRettindi(int16_t(gNotandanr), QStringLiteral("NYLODTAKKI"), ATHUGA_RETTINDI, QStringLiteral("0")) != 0)
        cmdNyAnUppruna->setVisible(lstvFasteignir->topLevelItemCount() == 0);
    else
        cmdNyAnUppruna->hide();
    // The buttons under the property list stand as the parcel's type has them.
    Form_Resize();
}

void frmTengjaFasteign::Form_Activate()
{
    // Only at the first activation, and only when the load moved matseining away from the opener's
    // number or found no property. Then the number may be that of a unit, for example 1234 under
    // the key "K1234" in lstvFRA, and that row is selected and brought into view.
    if (fyrstaVirkjun && lstvFRA->topLevelItemCount() > 0
        && (matseining != upphafsnumer || lstvFasteignir->topLevelItemCount() == 0)) {
        // The number the opener passed names a unit of the target.
        if (QTreeWidgetItem *e = korvall::findKeyedItem(lstvFRA, QLatin1Char('K') + upphafsnumer)) {
            e->setSelected(true);
            // NoUpdate moves the current row without touching the selection, so units already
            // selected by the fetch stay selected beside this one.
            lstvFRA->setCurrentItem(e, 0, QItemSelectionModel::NoUpdate);
            lstvFRA->scrollToItem(e);
        }
    }
    // From here on several properties can be selected. SaekjaFasteignir reads this same mode and
    // passes it to veljaFasteignir, so the first load and later ones may choose rows differently.
    lstvFasteignir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // From now on a change in tilLandnr is taken as the user's and is checked and loaded.
    fyrstaVirkjun = false;
}

void frmTengjaFasteign::Form_Resize()
{
    // Guards against a resize that comes before the constructor has made the controls.
    if (!lbmatseining)
        return;
    const int breidd = fromTwips(kTengjaBreidd), lagmark = fromTwips(kTengjaLagmarkshaed);
    // A wrong size is corrected first and nothing is placed: the corrected size comes back here
    // through resizeEvent, and the layout is then done once, with the right numbers.
    if (width() != breidd || height() < lagmark) {
        resize(breidd, qMax(height(), lagmark));
        return;
    }
    const double H = toTwips(height());
    const double panel = H - kPanelTop;
    setja(pnlFlutningur, 0, kPanelTop, kTengjaBreidd, panel);
    const double adurTop = panel - 675;
    setja(Label2, 120, panel - 735, 4200, 600);
    setja(cmdAdur, kFrame1Vinstri, adurTop, 1700, kHnappHaed);
    setja(cmdFramkvaema, 8290, adurTop, 1500, kHnappHaed);
    setja(cmdvottord, 9870, adurTop, 1800, kHnappHaed);
    setja(cmdhaetta, 11750, adurTop, 2200, kHnappHaed);

    // At the least height of 8715 the panel is 8715 - 675 = 8040 high and the frames 8040 - 1410 =
    // 6630. They end 675 above the bottom row's first control, which starts at panel - 735.
    const double ramma = panel - 1410;
    setja(Frame2, kFrame2Vinstri, 0, kFrame2Breidd, ramma);
    setja(Frame1, kFrame1Vinstri, 0, kFrame1Breidd, ramma);
    setja(lstvFRA, 60, 1650, kFrame2Breidd - 120, ramma - 1740);

    // The two lists of the property side share its height in fixed proportions; what
    // is left at the bottom goes to the property list.
    double fastHaed = 0.4673 * ramma;
    // The 1125 between the lists hold the labels and buttons: lbmatseining starts 75 + 780 below
    // the property list and is 255 high, so it ends at 1110. Another line there needs a larger
    // gap.
    double tilTop = kListiFasteignaTop + fastHaed + 1125;
    const double tilHaed = 0.292 * ramma;
    // With frames 6630 high the property list gets about 3098 and lstvTIL about 1936, starting at
    // 4523. That leaves 6630 - 6459 - 90, rounded to 81, which is added both to the property list
    // and to the start of lstvTIL. 90 then stay free at the bottom. When nothing is left over, the
    // proportions stand as they are.
    const double afgangur = std::round(ramma - (tilTop + tilHaed) - 90);
    if (afgangur > 0) {
        tilTop += afgangur;
        fastHaed += afgangur;
    }
    setja(lstvFasteignir, 60, kListiFasteignaTop, kFrame1Breidd - 120, fastHaed);
    setja(lstvTIL, 60, tilTop, kFrame1Breidd - 120, tilHaed);

    const double lblTop = kListiFasteignaTop + fastHaed + 75;
    setja(Label1_0, 120, lblTop, 2580, kLinuHaed);
    setja(intLandnr, 2700, lblTop + 15, 800, kLinuHaed);
    setja(Label_FraHeiti, 120, lblTop + 255, 3400, kLinuHaed);
    setja(Label_FraSvfn, 120, lblTop + 255 + 225, 3400, kLinuHaed);
    setja(lbmatseining, 120, lblTop + 255 + 225 + 300, kFrame1Breidd - 240, kLinuHaed);
    // The second row of buttons ends at lblTop + 395 + 375 = lblTop + 770, just above lbmatseining
    // at lblTop + 780.
    const double rod2 = lblTop + kHnappHaed + 20;
    constexpr double haegri = kFrame1Breidd - 60 - kHnappBreidd;
    // haegri is 7440 - 60 - 1600 = 5780 and vinstri 5780 - 20 - 2200 = 3560, so the two columns
    // are 20 apart. The farm branch reaches the same 3560 by its own sum.
    constexpr double vinstri = haegri - 20 - kBreidurHnappur;
    if (gerdLands == QLatin1String("J")) {
        // A farm: "Breyta" where "Ný fasteign" (hidden there) stands, "Sameina allar"
        // left of it, "Sameina fasteignir" under that.
        setja(cmdNyFasteign, haegri, lblTop, kHnappBreidd, kHnappHaed);
        setja(cmdBreyta, haegri, lblTop, kHnappBreidd, kHnappHaed);
        setja(cmdSameinaJ, haegri - (kBreidurHnappur + 20), lblTop, kBreidurHnappur, kHnappHaed);
        setja(cmdNyAnUppruna, vinstri, rod2, kBreidurHnappur, kHnappHaed);
        setja(cmdSameina, haegri - (kBreidurHnappur + 20), rod2, kBreidurHnappur, kHnappHaed);
    } else {
        setja(cmdNyFasteign, haegri, lblTop, kHnappBreidd, kHnappHaed);
        // cmdSameina and cmdSameinaJ get the same place here. Which one the user sees is settled
        // by the visibility SaekjaFasteignir gives them.
        setja(cmdSameina, vinstri, lblTop, kBreidurHnappur, kHnappHaed);
        setja(cmdSameinaJ, vinstri, lblTop, kBreidurHnappur, kHnappHaed);
        setja(cmdBreyta, haegri, rod2, kHnappBreidd, kHnappHaed);
        setja(cmdNyAnUppruna, vinstri, rod2, kBreidurHnappur, kHnappHaed);
    }

    const double valdarTop = panel - 735;
    setja(lblvaldarfasteignir, 4440, valdarTop, 1900, 225);
    setja(lbvaldarmatseiningar, 4440, valdarTop + 225 + 50, 1900, 225);
}

// Fetches the own parcel's properties and lets veljaFasteignir decide which rows to show, which to
// select and which buttons fit; this method only carries the answer out. matseining and
// birtFasteign may change here, so a caller that needs the linked units fetches them afterwards.
void frmTengjaFasteign::SaekjaFasteignir()
{
    chkSynaOvirkar->hide();
    lstvFasteignir->clear();
    // When the request fails the list stays empty and the check box hidden, and the buttons keep
    // the state they had.
    const fp::Fasteignalisti listi = fp::LesaFasteignalista(Landnr, fp::HamurTengja);
    if (listi.requestFailed)
        return;
    const bool fleirival = lstvFasteignir->selectionMode() != QAbstractItemView::SingleSelection;
    const fp::FasteignaVal val = fp::veljaFasteignir(listi.linur, Landnr, matseining, Heinum,
                                                     chkSynaOvirkar->isChecked(), gerdLands == QLatin1String("J"),
                                                     fleirival);
    if (val.synaOvirkarHnapp && !gZuzeraduraui)
        chkSynaOvirkar->show();
    // radir[i] is the row made from val.linur[i]. The positions geymdur and valinn in val count in
    // this order and are negative when there is no such row, so a row must not be skipped while
    // the list is filled.
    QList<QTreeWidgetItem *> radir;
    for (const fp::FasteignaVal::Rod &r : val.linur) {
        const fp::Fasteignalina &f = r.lina;
        QTreeWidgetItem *row = korvall::addKeyedItem(
            lstvFasteignir, QLatin1Char('K') + f.fastanumer,
            {f.birtFastanumer, f.Merking, f.Stadfang, f.birtLandnr, f.ist120, f.flokkun, f.heinum, r.stoduTexti,
             f.landnr},
            f.fastanumer);
        if (!row) {
            // A row that could not be added is told and ends the fill: the rows already added
            // stay, but none is selected and the buttons are not set anew.
            SynaSkilabod(fp::tvitekinFasteign(f.birtFastanumer), 48);
            return;
        }
        radir << row;
    }
    for (int i = 0; i < radir.size(); ++i)
        radir[i]->setSelected(val.linur[i].valin);
    if (val.geymdur >= 0) {
        QTreeWidgetItem *g = radir[val.geymdur];
        birtFasteign = g->text(FdFasteign);
        // The property was chosen by the selection rules and not by the caller, so it becomes the
        // current one, and the label must follow it.
        if (val.valinnSjalfur) {
            matseining = korvall::itemTag(g);
            lbmatseining->setText(QStringLiteral("Fasteign :") + g->text(FdFasteign) + QStringLiteral("  ")
                                  + g->text(FdMerking) + QStringLiteral("  ") + g->text(FdStadfang)
                                  + QStringLiteral("  ") + g->text(FdLandnr));
        }
    }
    // Two answers and not one: when neither is given the button stays as Form_Load set it from the
    // parcel's type.
    if (val.synaNyFasteign)
        cmdNyFasteign->show();
    if (val.felaNyFasteign)
        cmdNyFasteign->hide();
    cmdSameinaJ->setVisible(val.cmdSameinaJ);
    cmdSameina->setVisible(val.cmdSameina);
    cmdvottord->setVisible(val.cmdvottord);
    if (val.synaTengjaMarga)
        cmdTengjaMarga->show();
    if (val.valinn >= 0) {
        QTreeWidgetItem *v = radir[val.valinn];
        lstvFasteignir->setCurrentItem(v, 0, QItemSelectionModel::NoUpdate);
        lstvFasteignir->scrollToItem(v);
        if (val.valinnAnnarsStadar)
            cmdBreyta->hide();
        else
            cmdBreyta->setVisible(!gZuzeraduraui);
    }
    // A fetch brings the rows in the server's order; the user's last sort is laid over it again.
    // Until a header has been clicked the column is negative and the order is left alone.
    if (m_rodunDalkur >= 0)
        lstvFasteignir->sortItems(m_rodunDalkur, m_rodun);
    if (val.ovirkarHer == 0)
        chkSynaOvirkar->setChecked(false);
    chkSynaOvirkar->setText(QStringLiteral("Sýna óvirkar(") + QString::number(val.ovirkarHer) + QLatin1Char(')'));
    cmdBreyta->setEnabled(lstvFasteignir->topLevelItemCount() > 0);
}

// The label needs a number other than 0 and a selected row; the fetch of the linked units needs
// only a number above 0. With 0 both are skipped and lstvTIL keeps its rows, so a caller that
// wants it empty must clear it.
void frmTengjaFasteign::BirtaFasteign()
{
    if (talnagildi(matseining) != 0 && lstvFasteignir->topLevelItemCount() > 0) {
        if (const QTreeWidgetItem *v = valinnHlutur(lstvFasteignir))
            lbmatseining->setText(QStringLiteral("Fasteign: ") + v->text(FdFasteign) + QStringLiteral("  ")
                                  + v->text(FdMerking) + QStringLiteral("  ") + v->text(FdStadfang));
    }
    if (talnagildi(matseining) > 0)
        SaekjaTengdarEiningar();
}

// Replaces lstvTIL with the units linked on the server. Pending rows go with the clear, so the
// marks for them must be reset by the caller, as lstvFasteignir_Click and tilLandnr_LostFocus do
// with hendaBidandi.
void frmTengjaFasteign::SaekjaTengdarEiningar()
{
    lstvTIL->clear();
    if (SendaBeidni(LISTA_EININGAR_FASTEIGNAR, korvall::Payload().key(matseining.trimmed()), gListaflagg) == 0) {
        QString lina;
        // Reading ends at the list's closing line or at the first line that cannot be read,
        // whichever comes first.
        while (LesaLinu(lina, 220) == 0 && !fp::erEiningaListaLok(lina)) {
            const fp::TengdEining t = fp::lesaTengdaEiningu(lina);
            // svid4 stands before svid3 in the columns, while the rest follow their numbers. Ed1
            // gets svid2 and Ed6 gets svid7, the two columns lstvTIL_MouseDown tests.
            QTreeWidgetItem *item = korvall::addKeyedItem(
                lstvTIL, QLatin1Char('K') + t.eining, {t.eining, t.svid2, t.svid4, t.svid3, t.svid5, t.svid6, t.svid7},
                fp::einingarTag(matseining, t.svid6));
            if (!item)
                continue;
            if (t.erAdaleining())
                korvall::setPendingMain(item, true);
            else
                korvall::setPendingLinked(item, true);
        }
    }
    FelaStundaglas();
}

// Fills a unit list with the units under one name key. False means the request was refused, and
// the list is then empty, not left with its old rows.
bool frmTengjaFasteign::SaekjaEiningarHeitis(QTreeWidget *listi, const QString &heitislykill)
{
    listi->clear();
    if (SendaBeidni(LISTA_EININGAR_HEITIS, korvall::Payload().key(heitislykill.trimmed()), gListaflagg) != 0) {
        FelaStundaglas();
        return false;
    }
    QString lina;
    while (LesaLinu(lina, 220) == 0 && !fp::erEiningaListaLok(lina)) {
        const fp::Eining e = fp::lesaEininguHeitis(lina);
        // Users with gZuzeraduraui set do not see units with this role; the same test stands in
        // SaekjaEiningarLands, and the two must agree.
        if (e.hlutverk == fp::kHlutverkNull && gZuzeraduraui)
            continue;
        QTreeWidgetItem *item = korvall::addKeyedItem(
            listi, QLatin1Char('K') + e.eining,
            {e.birtFasteign, e.stadsetning, e.heimili, e.notkun, tilLandnrTag(), e.heinum},
            fp::einingarTag(e.fastanumer, e.hlutverk));
        if (!item)
            continue;
        if (fp::erFeitEining(e.fastanumer, e.hlutverk))
            feitletra(item, true);
        // Several main units can belong to the current property; each one is selected, and the
        // view ends at the last of them.
        if (e.hlutverk == fp::kAdaleining && e.fastanumer == matseining) {
            item->setSelected(true);
            listi->scrollToItem(item);
        }
        if (e.hlutverk != fp::kAdaleining && e.hlutverk != fp::kHlutverkNull)
            felaTexta(item);
    }
    FelaStundaglas();
    return true;
}

// Fills a unit list with all units of a parcel. It differs from the list by name in two ways: the
// Landnr column stays empty, and the property's text is hidden for every unit that is not bold.
void frmTengjaFasteign::SaekjaEiningarLands(QTreeWidget *listi, const QString &landnr)
{
    listi->clear();
    SkrifaLog(QStringLiteral("HeitiUpplLand fyrir ") + landnr);
    if (SendaBeidni(LISTA_EININGAR_LANDS, korvall::Payload().key(landnr.trimmed()), gListaflagg) != 0) {
        SkrifaLog(QStringLiteral("fann ekki heiti (öll)"));
        FelaStundaglas();
        return;
    }
    SkrifaLog(QStringLiteral("sækja buf "));
    QString lina;
    bool fyrsta = true;
    while (LesaLinu(lina, 250) == 0 && !fp::erEiningaListaLok(lina)) {
        SkrifaLog((fyrsta ? QStringLiteral("buf =") : QStringLiteral("2buf = ")) + lina);
        fyrsta = false;
        const fp::Eining e = fp::lesaEininguLands(lina);
        if (e.hlutverk == fp::kHlutverkNull && gZuzeraduraui)
            continue;
        QTreeWidgetItem *item = korvall::addKeyedItem(
            listi, QLatin1Char('K') + e.eining, {e.birtFasteign, e.stadsetning, e.heimili, e.notkun, QString(), e.heinum},
            fp::einingarTag(e.fastanumer, e.hlutverk));
        if (!item)
            continue;
        if (fp::erFeitEining(e.fastanumer, e.hlutverk)) {
            feitletra(item, true);
            if (e.fastanumer == matseining) {
                item->setSelected(true);
                listi->scrollToItem(item);
            }
        } else {
            felaTexta(item);
        }
    }
    FelaStundaglas();
}

// Fills the name combo for a parcel and then fetches the units through cmbheiti_Click, so a caller
// gets new names and new units in one call.
void frmTengjaFasteign::SaekjaHeitislykla(const QString &landnr)
{
    cmbheiti->clear();
    cmbheiti->addItem(kOllHeiti);
    SkrifaLog(QStringLiteral("SækjaHeiti fyrir landnr ") + landnr);
    // Item 0 is the one for all names, and it stays chosen when the request fails or when no name
    // has the number Heinum.
    int valid = 0;
    if (SendaBeidni(LISTA_HEITISLYKLA, korvall::Payload().fixed(landnr.trimmed()), gListaflagg) != 0) {
        SkrifaLog(QStringLiteral("Fann ekki heiti fyrir landnr ") + landnr);
    } else {
        QString lina;
        while (LesaLinu(lina, 200) == 0 && !fp::erEiningaListaLok(lina)) {
            const fp::Heitislykill h = fp::lesaHeitislykil(lina);
            // The name number is kept as an integer, so 12 comes back from
            // currentData().toString() as "12", the form cmbheiti_Click sends as the key.
            cmbheiti->addItem(h.texti, QVariant(qlonglong(talnagildi(h.heinum))));
            if (h.heinum == Heinum)
                valid = cmbheiti->count() - 1;
        }
    }
    cmbheiti->setCurrentIndex(valid);
    cmbheiti_Click();
    FelaStundaglas();
}

// lykill is the whole key, with the leading "K" the rows were added under.
bool frmTengjaFasteign::ErILista(const QString &lykill, QTreeWidget *listi) const
{
    return korvall::findKeyedItem(listi, lykill) != nullptr;
}

void frmTengjaFasteign::cmbheiti_Click()
{
    if (cmbheiti->currentText() != kOllHeiti)
        SaekjaEiningarHeitis(lstvFRA, cmbheiti->currentData().toString());
    else
        SaekjaEiningarLands(lstvFRA, tilLandnrTag());
}

void frmTengjaFasteign::chkSynaOvirkar_Click()
{
    SaekjaFasteignir();
}

void frmTengjaFasteign::cmdAdur_Click()
{
    m_breytt = false;
    // The group window reaches this window through gOpidForm.
    QPointer<QWidget> adur = gOpidForm;
    gOpidForm = this;
    const korvall::worklists::WorklistsDoors &wl = korvall::worklists::doors();
    if (korvall::worklists::GroupWindow *hopur =
            korvall::openWindowDoor(wl.HopurGluggi, QStringLiteral("Hópvinnsla"), QString()))
        hopur->setHamur(2);
    korvall::askDoor(wl.BirtaHopvinnslu, false, Landnr, 1, true, 0);
    gOpidForm = adur;
    // Without a change reported nothing is fetched again, so the pending units in lstvTIL survive
    // a mere look at earlier work.
    if (!m_breytt)
        return;
    if (cmbheiti->currentText() != kOllHeiti) {
        // The units under the name key the combo shows (not the property's number).
        SaekjaEiningarHeitis(lstvFRA, cmbheiti->currentData().toString());
    } else {
        SaekjaEiningarLands(lstvFRA, tilLandnrTag());
    }
    // Before the linked units, because this fetch may choose another property as matseining, and
    // the next line asks for the units of that one.
    SaekjaFasteignir();
    SaekjaTengdarEiningar();
    if (cmdhaetta->text() == kTengjaHaettaVid) {
        // The user went on knowing the pending units would be dropped: they are gone
        // from lstvTIL, so nothing is left to execute or count.
        cmdFramkvaema->setEnabled(false);
        cmdhaetta->setText(kTengjaTilBaka);
        fjoldiBidandi = 0;
    }
    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
        cmdAdur->setEnabled(true);
}

void frmTengjaFasteign::lstvFasteignir_Click()
{
    fjoldiValdraFasteigna = 0;
    const QTreeWidgetItem *v = valinnHlutur(lstvFasteignir);
    if (!v)
        return;
    // Set before BirtaFasteign, which fetches the units of matseining, and before cmbheiti_Click,
    // which selects the units of matseining in lstvFRA.
    matseining = korvall::itemTag(v);
    birtFasteign = v->text(FdFasteign);
    BirtaFasteign();
    if (cmdhaetta->text() == kTengjaHaettaVid) {
        // The pending units are dropped: they go back to the unit list, and the count
        // of pending units with them.
        cmbheiti_Click();
        hendaBidandi();
    }
    // Asked only now: cmbheiti_Click above may have cleared lstvFRA, which deletes its items, so
    // an item fetched earlier could be gone.
    const QTreeWidgetItem *e = valinnHlutur(lstvFRA);
    if (!e)
        return;
    cmdBaetaVid->setEnabled(e->text(EdTexti) != birtFasteign);
    const int n = int(lstvFasteignir->selectedItems().size());
    lblvaldarfasteignir->setText(QStringLiteral("Valdar fasteignir ") + QString::number(n));
    fjoldiValdraFasteigna = n;
    lstvTIL_Click();
}

void frmTengjaFasteign::lstvFasteignir_ColumnClick(int dalkur)
{
    // The direction turns at each click, whichever column is clicked: after one column was sorted
    // ascending, a click on another sorts that one descending.
    m_rodun = m_rodun == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_rodunDalkur = dalkur;
    lstvFasteignir->header()->setSortIndicatorShown(true);
    lstvFasteignir->header()->setSortIndicator(dalkur, m_rodun);
    lstvFasteignir->sortItems(dalkur, m_rodun);
}

void frmTengjaFasteign::lstvFRA_Click()
{
    fjoldiValdraEininga = 0;
    const QTreeWidgetItem *e = valinnHlutur(lstvFRA);
    if (!e)
        return;
    // A unit of the current property cannot be added again.
    cmdBaetaVid->setEnabled(e->text(EdTexti) != birtFasteign);
    const int n = int(lstvFRA->selectedItems().size());
    lbvaldarmatseiningar->setText(QStringLiteral("Valdar matseiningar ") + QString::number(n));
    fjoldiValdraEininga = n;
    // Green tells that the units and the properties can be paired: with three properties counted,
    // the button turns green at the third selected unit and loses the colour at the fourth.
    // Outside this mode it keeps the application's own button colour.
    QPalette p = cmdTengjaMarga->palette();
    p.setColor(QPalette::Button, tengjaMargaHamur && n == fjoldiValdraFasteigna
                                     ? QColor(Qt::green)
                                     : QApplication::palette().color(QPalette::Button));
    cmdTengjaMarga->setPalette(p);
}

void frmTengjaFasteign::lstvFRA_MouseDown(const QPoint &pos)
{
    // The menu needs a row that was already selected when the right button went down; a right
    // click on an unselected row only passes on to the list.
    const QTreeWidgetItem *e = lstvFRA->itemAt(pos);
    if (!e || !e->isSelected() || e->text(EdTexti) != QLatin1String("F0"))
        return;
    if (HefurRettindi(int16_t(gNotandanr), QStringLiteral("FASTEIGNURFNUM"), ATHUGA_RETTINDI, QStringLiteral("0"))
        == 0)
        return;
    // The key without its first letter is the unit's number: "K1234" gives "1234" in the menu
    // text.
    mnuStofnaFast->setText(QStringLiteral("Stofna fasteign fyrir (") + korvall::itemKey(e).mid(1)
                           + QStringLiteral(" - ") + e->text(Ed1) + QStringLiteral(" - ") + e->text(Ed3)
                           + QStringLiteral(") og breyta í aðaleign"));
    mnuStofna->popup(lstvFRA->viewport()->mapToGlobal(pos));
}

void frmTengjaFasteign::lstvTIL_MouseDown(const QPoint &pos)
{
    // The menu concerns the selected row, not the one under the pointer, and its text names that
    // row's unit.
    const QTreeWidgetItem *t = valinnHlutur(lstvTIL);
    if (!t)
        return;
    // On a farm only a unit of the parcel's own ("00") that is no main unit.
    if (gerdLands == QLatin1String("J")
        && (t->text(Ed6) == QLatin1String("1") || t->text(Ed1) != QLatin1String("00")))
        return;
    mnuBreyaIadal->setText(QStringLiteral("Breyta ") + t->text(EdTexti) + QStringLiteral(" í aðaleign"));
    mnuadaleign->popup(lstvTIL->viewport()->mapToGlobal(pos));
}

void frmTengjaFasteign::tilEiginLands()
{
    // Set by hand because setText gives no signal when the field already holds BirtLandnr, and the
    // tag would then keep the refused parcel.
    setTilLandnrTag(Landnr);
    // The change this makes loads the own parcel again when another was loaded.
    tilLandnr->setText(BirtLandnr);
}

// Judges a changed target number: the own parcel is taken at once, another must lie in the same
// municipality and be free or held by this user. A refused one sends the field back to the own
// parcel through tilEiginLands, which calls this method again by way of the text.
void frmTengjaFasteign::tilLandnr_Change()
{
    if (fyrstaVirkjun)
        return;
    const QString texti = tilLandnr->text();
    const QString tag = fp::innraLandnr(fp::hreinsaTilLandnr(texti));
    setTilLandnrTag(tag);
    // A number still being typed goes no further, so nothing is fetched for half a number; the tag
    // has already followed the text.
    if (!fp::erLandnumer(tag))
        return;
    if (tag == Landnr) {
        SaekjaHeitislykla(tag);
        tilLandnr_LostFocus();
        return;
    }
    if (!korvall::flutningsgluggi::samaSveitarfelag(Landnr, tag)) {
        SynaSkilabod(QStringLiteral("Landeign ") + texti + QStringLiteral(" og ") + BirtLandnr
                         + QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                     48);
        tilEiginLands();
        return;
    }
    // No answer at all returns to the own parcel without a message from here. 0 gives the message
    // about the working database, a negative number or the user's own is accepted, and any other
    // is the holder named in the message: for user 12, an answer of 12 is accepted and 7 refused.
    const std::optional<int> handhafi = korvall::flutningsgluggi::handhafiLodar(tag);
    if (!handhafi) {
        tilEiginLands();
        return;
    }
    if (*handhafi == 0) {
        korvall::flutningsgluggi::synaEkkiIVinnugrunni(texti);
        tilEiginLands();
    } else if (*handhafi < 0 || *handhafi == gNotandanr) {
        SaekjaHeitislykla(tag);
        tilLandnr_LostFocus();
    } else {
        korvall::flutningsgluggi::synaAnnanHandhafa(*handhafi);
        tilEiginLands();
    }
}

void frmTengjaFasteign::tilLandnr_LostFocus()
{
    const QString texti = tilLandnr->text();
    // The text last loaded is remembered, so leaving the field without a change costs no request,
    // and the method can be called freely after the picker or a change of text.
    if (texti == sidastaTilLandnr)
        return;
    const QString tag = fp::innraLandnr(fp::hreinsaTilLandnr(texti));
    setTilLandnrTag(tag);
    SkrifaLog(QStringLiteral("Sækja eftir ") + cmbheiti->currentText());
    if (cmbheiti->currentText() != kOllHeiti)
        SaekjaEiningarHeitis(lstvFRA, Heinum);
    else
        SaekjaEiningarLands(lstvFRA, tag);
    SetjaStundaglas(this);
    SkrifaLog(QStringLiteral("Fá sveitarfélagsheiti"));
    if (const auto h = korvall::flutningsgluggi::saekjaLandhaus(tag)) {
        Label_Heiti->setText(h->heiti);
        Label_Svfn->setText(h->svfn);
    } else {
        Label_Svfn->clear();
        Label_Heiti->clear();
    }
    sidastaTilLandnr = texti;
    if (lstvTIL->topLevelItemCount() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    BirtaFasteign();
    // The pending units belonged to the parcel left: the lists now show the new
    // target and the units linked on the server, as after a property click.
    if (cmdhaetta->text() == kTengjaHaettaVid) {
        // BirtaFasteign fetched lstvTIL anew only for a property number above 0. Without one the
        // pending rows would still stand there, so they are cleared here before their marks are
        // reset.
        if (talnagildi(matseining) <= 0)
            lstvTIL->clear();
        hendaBidandi();
    }
    FelaStundaglas(this);
}

// Resets the three signs of pending units together: the button that carries them out, the caption
// of cmdhaetta and the count. It does not touch lstvTIL, so the rows must already have been
// replaced or cleared.
void frmTengjaFasteign::hendaBidandi()
{
    cmdFramkvaema->setEnabled(false);
    cmdhaetta->setText(kTengjaTilBaka);
    fjoldiBidandi = 0;
}

void frmTengjaFasteign::cmdFinnaLandnr_Click()
{
    // The picker writes its choice into tilLandnr through gOpidForm; the search
    // selects the working database again when it ends.
    QPointer<QWidget> adur = gOpidForm;
    gOpidForm = this;
    if (const auto leit =
            korvall::openWindowDoor(korvall::worklists::doors().frmLeit2, QStringLiteral("Leit"), QString(), this))
        leit->Syna();
    gOpidForm = adur;
    // Fetches the names and units for whatever number the field holds after the search. The labels
    // and linked units follow in tilLandnr_LostFocus, which does nothing if the text is the one
    // already loaded.
    SaekjaHeitislykla(tilLandnrTag());
    tilLandnr_LostFocus();
}

// Tells whether lstvTIL holds a pending row; the first one found settles it. Asked with flutningar
// true, the answer is no whatever the list holds.
bool frmTengjaFasteign::erBidandi(bool flutningar) const
{
    if (flutningar)
        return false;
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i)
        if (korvall::pendingRow(lstvTIL->topLevelItem(i)).bidandi())
            return true;
    return false;
}

void frmTengjaFasteign::ekkertAdur()
{
    // Not final: cmdAdur_Click enables the button again when BirtaHopvinnslu answers yes after a
    // change.
    cmdAdur->setEnabled(false);
}
