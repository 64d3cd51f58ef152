/*
 * Runs the modal window that moves parts from one land parcel to another, or merges parts within
 * one. Opna creates it and hands over the parcel, the first show event runs Form_Load, and from
 * then on tilLandnr_LostFocus is the one place that loads both lists and picks the move or merge
 * mode. A land field keeps the number as shown in its text and the number that requests use in its
 * "tag" property. Each list item carries its state in StadaRole, which decides its colour, whether
 * it can be edited and which buttons apply. The flag upptekinn and the text sidastHladid keep the
 * loader from starting itself again or loading the same target twice.
 */
#include "frmfluttmats.h"

#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "flutningsgluggi.h"
#include "flutningur.h"
#include "flutningurritill.h"
#include "frame.h"
#include "keyeditems.h"
#include "lodastada.h"
#include "login.h"
#include "maskededit.h"
#include "messages.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "parcelcase.h"
#include "pendingrow.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

using namespace korvall::groups;
using korvall::fromTwips;

namespace {

// The state of an item, kept beside its colour.
constexpr int StadaRole = Qt::UserRole + 60;

// The caption of the target's land number, which the user types or picks.
const QString kTilLandeign = QStringLiteral("Til landeign");

// Window size in twips, 1440 to the inch; at 15 twips to a pixel it is 632 by 393 pixels.
constexpr int kBreidd = 9480;
constexpr int kHaed = 5895;

using korvall::flutningsgluggi::hnappur;
using korvall::flutningsgluggi::merki;
using korvall::flutningsgluggi::setja;

QCheckBox *hak(const QString &texti, const QString &nafn, QWidget *foreldri)
{
    auto *c = new QCheckBox(texti, foreldri);
    c->setObjectName(nafn);
    return c;
}

// One part at a time; only the pending list edits (its new numbers).
QTreeWidget *listi(const QString &nafn, const QStringList &dalkar, QWidget *foreldri)
{
    QTreeWidget *t = korvall::flutningsgluggi::listi(nafn, dalkar, QAbstractItemView::SingleSelection, foreldri);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// The merge colour is read from the palette at the time of the call, so an item keeps the colour
// it got until setStada runs on it again. States other than a move or a merge give black.
QColor stoduLitur(frmfluttmats::Stada s)
{
    switch (s) {
    case frmfluttmats::Stada::Flutningur:
        return QColor(0, 0xFF, 0);
    case frmfluttmats::Stada::Sameining:
        return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

// Only builds the widgets: Landnr is still unset here, as Opna assigns it after construction, so
// whatever depends on the parcel belongs in Form_Load. The signals are connected at the end, so
// the texts and states set on the way do not run the handlers.
frmfluttmats::frmfluttmats(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmfluttmats"));
    setWindowTitle(QStringLiteral("Flutningur/Sameining á matshlutum"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    korvall::setWindowTag(this, QStringLiteral("vg"));

    pnlFlutningur = new QWidget(this);
    pnlFlutningur->setObjectName(QStringLiteral("pnlFlutningur"));
    QWidget *p = pnlFlutningur;
    lblInfo = merki(QStringLiteral("Flytja matshluta milli eða innan landeigna.  Matshlutar sem hafa verið fluttir "
                                   "eru sýndir í grænum lit."),
                    QStringLiteral("lblInfo"), p);
    lblInfo->setWordWrap(true);
    auto *fra = merki(QStringLiteral("Frá landeign"), QStringLiteral("Label1_0"), p);
    auto *til = merki(QStringLiteral("Til landeign"), QStringLiteral("Label1_1"), p);
    til->setToolTip(QStringLiteral("Landnúmer lóðar"));
    fra->setToolTip(til->toolTip());
    intLandnr = new korvall::MaskedEdit(p);
    intLandnr->setObjectName(QStringLiteral("intLandnr"));
    // Nothing reacts to an edit of the source; its text is compared with the target's.
    intLandnr->setReadOnly(true);
    tilLandnr = new korvall::MaskedEdit(p);
    tilLandnr->setObjectName(QStringLiteral("tilLandnr"));
    // An optional leading letter and digits: the number goes into request texts.
    tilLandnr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\p{L}?[0-9]*")), tilLandnr));
    cmdFinnaLandnr = hnappur(QStringLiteral(".."), QStringLiteral("cmdFinnaLandnr"), p);
    cmdFinnaLandnr->setToolTip(QStringLiteral("Leita að landeignanúmer, eftir heiti eða númeri"));
    Label_FraHeiti = merki(QStringLiteral("Heiti"), QStringLiteral("Label_FraHeiti"), p);
    Label_FraSvfn = merki(QStringLiteral("sveitarfélag"), QStringLiteral("Label_FraSvfn"), p);
    Label_Heiti = merki(QString(), QStringLiteral("Label_Heiti"), p);
    Label_Svfn = merki(QString(), QStringLiteral("Label_Svfn"), p);
    // Both lists have the five columns of MhlDalkur in that order, so FyllaMhlLista can fill
    // either with the same row. Here "auka" and "auka2" hold the places of DVarMhl and DSkjalnr.
    lstvFRA = listi(QStringLiteral("lstvFRA"),
                    {QStringLiteral("Mhl"), QStringLiteral("Notkun"), QStringLiteral("auka"), QStringLiteral("auka2"),
                     QStringLiteral("Aðferð")},
                    p);
    lstvTIL = listi(QStringLiteral("lstvTIL"),
                    {QStringLiteral("Mhl"), QStringLiteral("Notkun"), QStringLiteral("Var mhl"),
                     QStringLiteral("Skjalnr"), QStringLiteral("Aðferð")},
                    p);
    // A click on an item already selected, or the edit key, opens the editor. Which items accept
    // it is decided by the ItemIsEditable flag that setStada sets.
    lstvTIL->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    lstvTIL->setItemDelegate(new FlutningurRitill(
        [this](QTreeWidgetItem *item, const QString &texti) -> std::optional<QString> {
            // Letters and digits only (the number is a field of 707), and no number
            // the target list holds, the item's own included.
            if (stada(item) != Stada::Flutningur || !erLoglegtMhl(texti))
                return QString();
            if (erTilILista(texti))
                return tvitekidMhlTexti(texti, tilLandnr->text());
            return std::nullopt;
        },
        lstvTIL));
    cmdBaetaVid = hnappur(QStringLiteral(">>"), QStringLiteral("cmdBaetaVid"), p);
    cmdTakaAf = hnappur(QStringLiteral("<<"), QStringLiteral("cmdTakaAf"), p);
    chkSameina = hak(QStringLiteral("Sameina mhl"), QStringLiteral("chkSameina"), p);
    chkSameina->setToolTip(QStringLiteral("Setjið hak hér ef það á að sameina mhl"));
    chkHeiti = hak(QStringLiteral("Flytja heiti einnig"), QStringLiteral("chkHeiti"), p);
    chkfasteign = hak(QStringLiteral("Flytja fasteignir"), QStringLiteral("chkfasteign"), p);
    chkfasteign->setToolTip(QStringLiteral("Setjið hak hér ef það á að flytja fasteignir með"));
    auto *ath = merki(QStringLiteral("Ath. að gögnum er ekki breytt fyrr en búið er að smella á \"Framkvæma\" "
                                     "hnappinn."),
                      QStringLiteral("Label2"), p);
    ath->setWordWrap(true);
    cmdAdur = hnappur(QStringLiteral("Áður fra&mkvæmt"), QStringLiteral("cmdAdur"), p);
    cmdAdur->setToolTip(QStringLiteral("Áður framkvæmt í þessari hópvinnslu"));
    // Stays off until Form_Load gets a true answer about earlier group work on the parcel;
    // ekkertAdur turns it off again.
    cmdAdur->setEnabled(false);
    cmdFramkvaema = hnappur(QStringLiteral("&Framkvæma"), QStringLiteral("cmdFramkvaema"), p);
    cmdFramkvaema->setToolTip(QStringLiteral("Framkvæma flutning/sameiningu í vinnugrunni"));
    cmdFramkvaema->setEnabled(false);
    Command4 = hnappur(QStringLiteral("&Hætta við"), QStringLiteral("Command4"), p);

    // Places and sizes are in twips, as left, top, width and height, counted from the corner of
    // the widget's own parent.
    setja(pnlFlutningur, 0, 0, kBreidd, kHaed);
    setja(lblInfo, 120, 60, 9240, 420);
    setja(fra, 120, 555, 1200, 255);
    setja(intLandnr, 1320, 510, 1200, 315);
    setja(Label_FraHeiti, 120, 900, 4260, 255);
    setja(Label_FraSvfn, 120, 1140, 4260, 255);
    setja(til, 5040, 555, 1200, 255);
    setja(tilLandnr, 6240, 510, 1200, 315);
    setja(cmdFinnaLandnr, 7500, 510, 375, 315);
    setja(Label_Heiti, 5040, 900, 4320, 255);
    setja(Label_Svfn, 5040, 1140, 4320, 255);
    setja(lstvFRA, 120, 1440, 4260, 2880);
    setja(cmdBaetaVid, 4440, 2300, 540, 375);
    setja(cmdTakaAf, 4440, 2800, 540, 375);
    setja(lstvTIL, 5040, 1440, 4320, 2880);
    setja(chkSameina, 120, 4410, 1700, 255);
    setja(chkHeiti, 1900, 4410, 2100, 255);
    setja(chkfasteign, 5040, 4410, 2100, 255);
    setja(ath, 120, 4740, 4260, 480);
    setja(cmdAdur, 4440, 5040, 1600, 375);
    setja(cmdFramkvaema, 6120, 5040, 1560, 375);
    setja(Command4, 7800, 5040, 1560, 375);

    // The detail panel, below the visible height until it is opened.
    pnlFlytja = new QFrame(this);
    pnlFlytja->setObjectName(QStringLiteral("pnlFlytja"));
    pnlFlytja->setFrameShape(QFrame::Box);
    pnlFlytja->setAutoFillBackground(true);
    QWidget *f = pnlFlytja;
    lblMhlfra = merki(QStringLiteral("Flytja Mhl:"), QStringLiteral("lblMhlfra"), f);
    lblmhltil = merki(QStringLiteral("Nýtt matshlutanúmer"), QStringLiteral("lblmhltil"), f);
    txtMhl = new QLineEdit(f);
    txtMhl->setObjectName(QStringLiteral("txtMhl"));
    // Letters and digits only: the number is a field of 707, where a ";" would shift
    // the fields after it. Two typed characters at most; "100" may be set.
    txtMhl->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]{0,2}")), txtMhl));
    frGjaldtaka = new QGroupBox(f);
    frGjaldtaka->setObjectName(QStringLiteral("frGjaldtaka"));
    // Disabling the group box also disables the radio buttons inside it.
    frGjaldtaka->setEnabled(false);
    auto *gjald = merki(QStringLiteral("Á matshluti að koma til gjaldtöku?"), QStringLiteral("Label3"), frGjaldtaka);
    // The shared parent makes the two buttons exclude each other. Neither is checked at the start,
    // so a question not yet answered can be told from "Nei".
    opGjald0 = new QRadioButton(QStringLiteral("Já"), frGjaldtaka);
    opGjald0->setObjectName(QStringLiteral("opGjald_0"));
    opGjald1 = new QRadioButton(QStringLiteral("Nei"), frGjaldtaka);
    opGjald1->setObjectName(QStringLiteral("opGjald_1"));
    lblgjald = merki(QStringLiteral("Gjaldtaka þegar framkv."), QStringLiteral("lblgjald"), frGjaldtaka);
    chkRod = hak(QStringLiteral("Öfug röð eignarhaldsnúmera"), QStringLiteral("chkRod"), f);
    chkRod->setToolTip(QStringLiteral("Öfug röð þýðir að einingar teljast frá hæsta matshluta."));
    chkRod->hide();
    lbinfo = merki(QStringLiteral("Öfug röð þýðir að eignarhaldsnúmer teljast frá hæsta matshluta"),
                   QStringLiteral("lbinfo"), f);
    lbinfo->hide();
    lblAth = merki(QStringLiteral("Ath við sameiningu á matshlutum með skráningartöflu þarf að lesa inn nýja töflu "
                                  "eftir sameininguna."),
                   QStringLiteral("lblAth"), f);
    lblAth->setWordWrap(true);
    cmdStadfesta0 = hnappur(QStringLiteral("&Staðfesta"), QStringLiteral("cmdStadfesta_0"), f);
    cmdStadfesta1 = hnappur(QStringLiteral("&Áfram"), QStringLiteral("cmdStadfesta_1"), f);
    cmdStadfesta1->setToolTip(QStringLiteral("Smellið á áfram til að fá yfirlit breytinga"));
    Command2 = hnappur(QStringLiteral("&Hætta við"), QStringLiteral("Command2"), f);
    cobSkjol = new QComboBox(f);
    cobSkjol->setObjectName(QStringLiteral("cobSkjol"));
    cobSkjol->setEditable(true);
    // This text has to stay five characters long: skjalnumer cuts five from the end, so "Skjöl"
    // gives no document number, while a longer caption would leave its first letters as one.
    cobSkjol->setEditText(QStringLiteral("Skjöl"));
    cobSkjol->hide();
    cobSkjol->setEnabled(false);
    lblskjal = merki(QStringLiteral("Skjal sem lýsir flutningnum"), QStringLiteral("lblskjal"), f);
    lblskjal->hide();
    txtAthugasemd = new QTextEdit(f);
    txtAthugasemd->setObjectName(QStringLiteral("txtAthugasemd"));
    txtAthugasemd->hide();
    txtAthugasemd->setEnabled(false);
    Label4 = merki(QStringLiteral("Athugasemd / Lýsing"), QStringLiteral("Label4"), f);
    Label4->hide();
    // The top is at 5995 twips, 100 under the window's opening height, so the panel needs the
    // window made taller as well as show(). Its lower edge is at 8335.
    setja(pnlFlytja, 540, kHaed + 100, 8400, 2340);
    setja(lblMhlfra, 120, 120, 4000, 255);
    setja(lblmhltil, 120, 480, 2000, 255);
    setja(txtMhl, 2200, 450, 600, 315);
    setja(frGjaldtaka, 4300, 60, 3960, 1260);
    // The question, the two answers and lblgjald are children of frGjaldtaka, so their places
    // count from its corner and not from the panel's.
    setja(gjald, 120, 120, 3700, 255);
    setja(opGjald0, 240, 420, 900, 255);
    setja(opGjald1, 1320, 420, 900, 255);
    setja(lblgjald, 120, 780, 3700, 255);
    setja(lblAth, 120, 1380, 8160, 420);
    // Both confirm buttons take the same rectangle. If both were visible, cmdStadfesta1 would
    // cover the other, being the later child, so the panel should show one of them at a time.
    setja(cmdStadfesta0, 4300, 1860, 1500, 375);
    setja(cmdStadfesta1, 4300, 1860, 1500, 375);
    setja(Command2, 5940, 1860, 1500, 375);
    setja(lblskjal, 120, 900, 2000, 255);
    setja(cobSkjol, 2200, 870, 2000, 315);
    setja(Label4, 120, 1200, 2000, 255);
    setja(txtAthugasemd, 2200, 1200, 2000, 600);
    pnlFlytja->hide();

    // The overview of a merge.
    pnlListi = new QFrame(this);
    pnlListi->setObjectName(QStringLiteral("pnlListi"));
    pnlListi->setFrameShape(QFrame::Box);
    pnlListi->setAutoFillBackground(true);
    auto *yfirlit = merki(QStringLiteral("Yfirlit breytinga"), QStringLiteral("Label5"), pnlListi);
    QFont feitt = yfirlit->font();
    feitt.setBold(true);
    yfirlit->setFont(feitt);
    auto *fyrir = merki(QStringLiteral("Fyrir breytingar"), QStringLiteral("Label6"), pnlListi);
    auto *eftir = merki(QStringLiteral("Eftir breytingar"), QStringLiteral("Label7"), pnlListi);
    lblSameinad = merki(QStringLiteral("Sameinað í matshluta"), QStringLiteral("lblSameinad"), pnlListi);
    lblSameinad->setWordWrap(true);
    lstvEiningar = listi(QStringLiteral("lstvEiningar"),
                         {QStringLiteral("Matsnúmer"), QStringLiteral("mhl hæð ein"), QStringLiteral("Eign"),
                          QString(), QString()},
                         pnlListi);
    // The last two columns have no heading and are kept out of sight; texts set in them are still
    // stored with the item.
    lstvEiningar->setColumnHidden(3, true);
    lstvEiningar->setColumnHidden(4, true);
    // Shares its upper left corner with pnlFlytja, so the two panels cannot be read at the same
    // time. This one is taller and ends at 8590 twips.
    setja(pnlListi, 540, kHaed + 100, 8415, 2595);
    setja(yfirlit, 120, 60, 3000, 255);
    setja(fyrir, 120, 360, 3000, 255);
    setja(lstvEiningar, 120, 600, 5000, 1900);
    setja(eftir, 5300, 360, 3000, 255);
    setja(lblSameinad, 5300, 600, 3000, 800);
    pnlListi->hide();

    // Only the width is fixed. The height has to stay free, because the two lower panels come into
    // view when the window grows.
    setFixedWidth(fromTwips(kBreidd));
    resize(fromTwips(kBreidd), fromTwips(kHaed));

    // eventFilter turns the events of this field and the two lists into calls of
    // tilLandnr_LostFocus, lstvFRA_Click and lstvTIL_Click.
    tilLandnr->installEventFilter(this);
    for (QTreeWidget *t : {lstvFRA, lstvTIL})
        korvall::flutningsgluggi::hlustaA(t, this);
    // textChanged also fires when code sets the text. For that reason Form_Load blocks the signal
    // and the loader raises upptekinn, while tilEiginLands counts on the handler running.
    connect(tilLandnr, &QLineEdit::textChanged, this, [this] { tilLandnr_Change(); });
    connect(cmdFinnaLandnr, &QPushButton::clicked, this, [this] { cmdFinnaLandnr_Click(); });
    // toggled also fires on setChecked, which chkSameina_Click needs when it clears the box
    // itself.
    connect(chkSameina, &QCheckBox::toggled, this, [this] { chkSameina_Click(); });
    // clicked fires for the user's action only, so the setChecked(false) calls in Form_Load and
    // tilLandnr_Change do not run AthugaFyrstaFlutning.
    connect(chkfasteign, &QCheckBox::clicked, this, [this] { AthugaFyrstaFlutning(); });
    connect(cmdBaetaVid, &QPushButton::clicked, this, [this] { cmdBaetaVid_Click(); });
    connect(cmdTakaAf, &QPushButton::clicked, this, [this] { cmdTakaAf_Click(); });
    connect(cmdStadfesta0, &QPushButton::clicked, this, [this] { cmdStadfesta0_Click(); });
    connect(cmdStadfesta1, &QPushButton::clicked, this, [this] { cmdStadfesta1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdFramkvaema, &QPushButton::clicked, this, [this] { cmdFramkvaema_Click(); });
    connect(cmdAdur, &QPushButton::clicked, this, [this] { cmdAdur_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { reject(); });
}

frmfluttmats::~frmfluttmats()
{
    SkrifaLog(QStringLiteral("eitthvað klikkaði"));
}

// Landnr must be set before exec, since the first show event loads the window from it. The window
// lives on the stack and is gone when Opna returns, so gOpidForm must not keep pointing to it.
void frmfluttmats::Opna(const QString &landnr)
{
    SetjaStundaglas();
    frmfluttmats w(korvall::mainWindow());
    w.Landnr = landnr;
    // The previous window is held by a QPointer: should it be destroyed while this one is open,
    // null is put back instead of a dangling pointer.
    const QPointer<QWidget> adur = gOpidForm;
    gOpidForm = &w;
    MidjaGlugga(&w);
    w.exec();
    FelaStundaglas();
    gOpidForm = adur;
}

// A null item counts as Engin. The state is read from the role and not from the colour; an item
// that was never given one reads as the value 0.
frmfluttmats::Stada frmfluttmats::stada(const QTreeWidgetItem *item)
{
    return item ? Stada(item->data(0, StadaRole).toInt()) : Stada::Engin;
}

// With flutningar set, only items in the move state count; without it, any row that pendingRow
// reports as pending does. The first hit ends the search, and an empty list gives false.
bool frmfluttmats::erBidandi(bool flutningar) const
{
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstvTIL->topLevelItem(i);
        if (flutningar ? stada(item) == Stada::Flutningur : korvall::pendingRow(item).bidandi())
            return true;
    }
    return false;
}

void frmfluttmats::ekkertAdur()
{
    cmdAdur->setEnabled(false);
}

// State, colour and the editable flag change together here. Setting the role alone would leave a
// pending move that cannot be edited, or a finished item that still can.
void frmfluttmats::setStada(QTreeWidgetItem *item, Stada s)
{
    item->setData(0, StadaRole, int(s));
    const QColor c = stoduLitur(s);
    for (int i = 0; i < item->columnCount(); ++i)
        item->setForeground(i, c);
    // Only the new number of a pending move is edited in the list.
    item->setFlags(s == Stada::Flutningur ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

void frmfluttmats::showEvent(QShowEvent *event)
{
    // A show event can come more than once, for instance after the window was minimised, and a
    // second load would clear the lists. The flag is set before Form_Load, so a show event
    // arriving during the load does not start another.
    if (!m_hladinn) {
        m_hladinn = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// The handlers run before the watched widget handles the event itself. The event then goes on to
// the base class, so the field and the lists still react as usual.
bool frmfluttmats::eventFilter(QObject *watched, QEvent *event)
{
    namespace fg = korvall::flutningsgluggi;
    if (fg::ferUrReit(watched, event, tilLandnr))
        tilLandnr_LostFocus();
    else if (fg::erSmellur(watched, event, lstvFRA))
        lstvFRA_Click();
    else if (fg::erSmellur(watched, event, lstvTIL))
        lstvTIL_Click();
    return QDialog::eventFilter(watched, event);
}

// The number that requests use. It stands apart from the field's text, which FyllaMhlLista
// rewrites to the form the reply shows.
QString frmfluttmats::tilTag() const
{
    return tilLandnr->property("tag").toString();
}

QString frmfluttmats::fraTag() const
{
    return intLandnr->property("tag").toString();
}

// Compares the texts and not the tags, so both fields have to hold the number in the same shown
// form; FyllaMhlLista writes both from the same reply field.
bool frmfluttmats::samaLand() const
{
    return intLandnr->text() == tilLandnr->text();
}

// Fills both land fields with the own parcel, fetches the source's name and loads the lists
// through tilLandnr_LostFocus. Source and target start out equal, so the window opens in move mode
// within one parcel unless chkSameina is checked.
void frmfluttmats::Form_Load()
{
    // The case the window works under is its own parcel's, whatever case another road
    // makes current: the hub's that holds the parcel, else the parcel's state record's.
    {
        const korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
        m_malsnr = korvall::malLandeignar(Landnr, hub ? korvall::HubMal{hub->landnr(), hub->vinnuhamur(), hub->malsnr()}
                                                      : korvall::HubMal{});
    }
    resize(fromTwips(kBreidd), fromTwips(kHaed));
    StillaGlugga(this);
    {
        // The target loader below loads the lists once.
        const QSignalBlocker hljod(tilLandnr);
        for (korvall::MaskedEdit *e : {intLandnr, tilLandnr}) {
            e->setProperty("tag", Landnr);
            e->setText(Landnr);
        }
    }
    gerdLands = FaGerdLandeignar(Landnr);
    // The target is still the own parcel. tilLandnr_Change shows the box once another parcel is
    // accepted and gerdLands is "L".
    chkfasteign->hide();
    chkfasteign->setChecked(false);
    // If nothing is found, the two labels keep the captions from the constructor; the target's
    // labels are cleared in the same case.
    if (const auto h = korvall::flutningsgluggi::saekjaLandhaus(Landnr)) {
        Label_FraHeiti->setText(h->heiti);
        Label_FraSvfn->setText(h->svfn);
    }
    tilLandnr_LostFocus();
    if (korvall::askDoor(korvall::worklists::doors().BirtaHopvinnslu, false, Landnr, 1, false, 0))
        cmdAdur->setEnabled(true);
    virkjaTilLandnr();
}

// Without the right FLYTJA_MILLI_LODA the target stays the own parcel, which still leaves moves
// and merges within it.
void frmfluttmats::virkjaTilLandnr()
{
    const bool ma = Notandarettindi.FLYTJA_MILLI_LODA != 0;
    tilLandnr->setEnabled(ma);
    cmdFinnaLandnr->setEnabled(ma);
}

// Fills one list from request 660 and writes the shown land number into the field that belongs to
// it. For lstvTIL that changes tilLandnr, so the caller must have upptekinn set, or
// tilLandnr_Change would start another load in the middle of this one.
void frmfluttmats::FyllaMhlLista(QTreeWidget *listi, int hamur, const QString &landnr)
{
    const int32_t svar = SendaBeidni(LISTA_MATSHLUTA, mhlListaPayload(hamur, landnr), gListaflagg);
    // Cleared even when the request failed, so rows of an earlier parcel never stay under a new
    // number. On failure the land field keeps its text.
    listi->clear();
    if (svar != 0) {
        SynaKodaskilabod(105);
        korvall::beep();
        return;
    }
    QString lina;
    // The first line is read ahead of the loop because the shown land number is taken from it. A
    // reply without lines empties the field.
    const bool komin = LesaLinu(lina, 220) == 0;
    const QString birt = komin ? MhlLina::lesa(lina).birtLandnr : QString();
    (listi == lstvFRA ? intLandnr : tilLandnr)->setText(birt);
    if (!komin)
        return;
    // The test comes last because the first line is already in lina; reading at the top would skip
    // the first part.
    do {
        const MhlLina m = MhlLina::lesa(lina);
        // The two empty texts fill the columns DVarMhl and DSkjalnr, which keeps the method in
        // column DAdferd.
        korvall::addKeyedItem(listi, mhlLykill(landnr, m.mhl), {m.mhl, m.notkun, QString(), QString(), m.adferd});
    } while (LesaLinu(lina, 220) == 0);
}

// Each call reads its reply to the end before the next request goes out. A failed first request
// for the target leaves its list empty too, and so also leads to the register request.
void frmfluttmats::hladaLista()
{
    FyllaMhlLista(lstvFRA, 1, fraTag());
    FyllaMhlLista(lstvTIL, 1, tilTag());
    // A target outside the working database shows its register parts.
    if (lstvTIL->topLevelItemCount() == 0)
        FyllaMhlLista(lstvTIL, 0, tilTag());
}

// Loads both lists and the target's name, then sets the mode and marks the rows. Besides the loss
// of focus, Form_Load, tilLandnr_Change and cmdFinnaLandnr_Click call it.
void frmfluttmats::tilLandnr_LostFocus()
{
    // A load clears lstvTIL together with its pending rows, so leaving the field with its text
    // unchanged must not reach it.
    if (tilLandnr->text() == sidastHladid)
        return;
    // Has to be set before hladaLista writes to tilLandnr, and is lowered on the last line. A
    // return added between the two would leave tilLandnr_Change switched off for good.
    upptekinn = true;
    SetjaStundaglas(this);
    hladaLista();
    const QString til = tilTag().trimmed();
    if (const auto h = korvall::flutningsgluggi::saekjaLandhaus(til, kTilLandeign)) {
        Label_Heiti->setText(h->heiti);
        Label_Svfn->setText(h->svfn);
    } else {
        Label_Heiti->clear();
        Label_Svfn->clear();
    }
    // Taken after the load, because FyllaMhlLista may have put the number in another form. The
    // text from before the load would differ at the next loss of focus and load everything again.
    sidastHladid = tilLandnr->text();
    // Merging needs both the same parcel and the checked box. The same parcel with the box clear
    // is a move within it, and a different parcel is a move whatever the box says.
    if (!samaLand() || !chkSameina->isChecked()) {
        flutningshamur();
        sameiningarhamurOn = false;
        // The marks go on the rows just loaded, so this has to come after hladaLista.
        MerkjaAdurFluttMhl(Landnr, Landnr, lstvFRA);
        MerkjaFluttMhlIHop(Landnr, tilTag(), lstvTIL);
    } else {
        sameiningarhamur();
        sameiningarhamurOn = true;
        MerkjaAdurFluttMhl(tilTag(), tilTag(), lstvFRA);
        MerkjaAdurFluttMhl(tilTag(), tilTag(), lstvTIL);
    }
    // cmdBaetaVid comes on again with the next selection in lstvFRA, and cmdTakaAf with a fitting
    // row in lstvTIL.
    if (lstvTIL->topLevelItemCount() == 0) {
        cmdBaetaVid->setEnabled(false);
        cmdTakaAf->setEnabled(false);
    }
    // The opener's hourglass goes too.
    FelaStundaglas();
    FelaStundaglas(this);
    upptekinn = false;
}

// Changes texts only, as sameiningarhamur does: the callers set sameiningarhamurOn beside the
// call. The two buttons keep their handlers, and the column DVarMhl changes its heading with the
// mode.
void frmfluttmats::flutningshamur()
{
    lblInfo->setText(QStringLiteral("Hér er hægt að flytja matshluta af einni landeign yfir á aðra og eru mhl sem "
                                    "hafa verið fluttir sýndir í grænum lit."));
    cmdBaetaVid->setText(QStringLiteral(">>"));
    cmdBaetaVid->setToolTip(QStringLiteral("Flytur mhl yfir á til landeignanúmer"));
    cmdTakaAf->setText(QStringLiteral("<<"));
    cmdTakaAf->setToolTip(QStringLiteral("Tekur áður fluttan mhl af og setur í fyrra horf"));
    lstvTIL->headerItem()->setText(DVarMhl, QStringLiteral("Var mhl"));
}

void frmfluttmats::sameiningarhamur()
{
    lblInfo->setText(QStringLiteral("Hér er hægt að sameina matshluta innan sömu landeignar og eru mhl sem hafa "
                                    "verið sameinaðir sýndir í gráum lit."));
    cmdBaetaVid->setText(QStringLiteral("="));
    cmdBaetaVid->setToolTip(QStringLiteral("Sameinar valda matshluta"));
    cmdTakaAf->setText(QStringLiteral("<>"));
    cmdTakaAf->setToolTip(QStringLiteral("Afturkallar sameiningu mhl"));
    lstvTIL->headerItem()->setText(DVarMhl, QStringLiteral("+ Mhl"));
}

// Takes back a refused target. Called from tilLandnr_Change, it runs that handler once more
// through setText; the nested call finds the own number, skips the holder check and so ends the
// recursion.
void frmfluttmats::tilEiginLands()
{
    // The change this makes loads the own parcel again when another was loaded.
    tilLandnr->setText(intLandnr->text());
    // Set explicitly, because setText with an equal text sends no signal and would leave the
    // refused number in the tag.
    tilLandnr->setProperty("tag", Landnr);
}

void frmfluttmats::tilLandnr_Change()
{
    // While the loader writes the shown number, the tag must keep the number that the lists are
    // being loaded for.
    if (upptekinn)
        return;
    const QString texti = tilLandnr->text();
    QString tag = texti;
    HreinsaNumer(tag);
    tilLandnr->setProperty("tag", tag);
    // Nothing is asked while the number is being typed; the check and the load start when the
    // cleaned number has six characters.
    if (tag.size() != 6)
        return;
    if (tag != Landnr) {
        // No value, another user as holder, or 0 for a parcel outside the working database all
        // lead back to the own parcel. The user's own number goes on.
        const std::optional<int> s = korvall::flutningsgluggi::handhafiLodar(tag);
        if (!s) {
            tilEiginLands();
            return;
        }
        if (*s > 0 && *s != gNotandanr) {
            korvall::flutningsgluggi::synaAnnanHandhafa(*s);
            tilEiginLands();
            return;
        }
        if (*s == 0) {
            korvall::flutningsgluggi::synaEkkiIVinnugrunni(texti);
            tilEiginLands();
            return;
        }
        korvall::selectDatabase(1);
        // This is a notice only; the target stays accepted when the two parcels lie in different
        // municipalities.
        if (!korvall::flutningsgluggi::samaSveitarfelag(Landnr, tag))
            SynaSkilabod(QStringLiteral("Ath. landeign ") + texti + QStringLiteral(" og ") + intLandnr->text()
                             + QStringLiteral(" ekki í sama sveitarfélagi og byggð"),
                         64);
        chkfasteign->setVisible(gerdLands == QLatin1String("L"));
    } else {
        chkfasteign->hide();
    }
    // A choice made for the previous target does not carry over to the new one.
    chkfasteign->setChecked(false);
    // Loads at once instead of waiting for the focus to leave; the later loss of focus then finds
    // the text equal to sidastHladid and returns.
    tilLandnr_LostFocus();
}

void frmfluttmats::cmdFinnaLandnr_Click()
{
    // The picker writes its choice into tilLandnr through gOpidForm, which runs the
    // change handler; the search selects the working database again when it ends.
    const QPointer<QWidget> adur = gOpidForm;
    gOpidForm = this;
    if (const auto leit =
            korvall::openWindowDoor(korvall::worklists::doors().frmLeit2, QStringLiteral("Leit"), QString(), this)) {
        leit->setVinnugrunnurAdLokum(true);
        leit->Syna();
    }
    gOpidForm = adur;
    // Does nothing if the change handler has already loaded the choice, or if nothing was chosen.
    tilLandnr_LostFocus();
}

void frmfluttmats::chkSameina_Click()
{
    if (chkSameina->isChecked() && !samaLand()) {
        SynaSkilabod(QStringLiteral("Aðeins er hægt að sameina matshluta innan sömu landeignar"), 64);
        // Cleared again, which runs the cleared branch.
        chkSameina->setChecked(false);
        // The nested call has already run the cleared branch; without this return it would run a
        // second time.
        return;
    }
    // A merge has no fee question and moves no names or properties. The target is locked as well,
    // so the parcel cannot change while merge mode is on.
    if (chkSameina->isChecked()) {
        frGjaldtaka->hide();
        chkHeiti->hide();
        chkfasteign->hide();
        sameiningarhamur();
        cmdFinnaLandnr->setEnabled(false);
        tilLandnr->setEnabled(false);
        sameiningarhamurOn = true;
        return;
    }
    frGjaldtaka->show();
    chkHeiti->show();
    chkfasteign->setVisible(gerdLands == QLatin1String("L"));
    flutningshamur();
    sameiningarhamurOn = false;
    // Goes through the right again instead of simply enabling the field, so a user without it does
    // not gain a free choice of target by checking and clearing the box.
    virkjaTilLandnr();
}

void frmfluttmats::lstvFRA_Click()
{
    if (!lstvFRA->selectedItems().isEmpty())
        cmdBaetaVid->setEnabled(true);
}

void frmfluttmats::lstvTIL_Click()
{
    const QTreeWidgetItem *valinn = korvall::flutningsgluggi::valinnHlutur(lstvTIL);
    if (!valinn)
        return;
    const Stada s = stada(valinn);
    // A merged row can be undone in either mode, a moved row in move mode only. A row in any other
    // state turns the button off.
    cmdTakaAf->setEnabled(s == Stada::Sameining || (s == Stada::Flutningur && !sameiningarhamurOn));
}
