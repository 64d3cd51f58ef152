/*
 * Runs the modal window through which one parcel's working data are delivered, confirmed or
 * rejected. UndirbuaAfhendingu builds the window and calls undirbua, where finna looks the parcel
 * up on the server, stilla fills the controls and velja brings out the button of the mode; the
 * window is shown only when that preparation gives true. The buttons then go through
 * Command1_Click to the step that does the work. The land number, the mode and the case number are
 * fixed during preparation, and the later steps depend on them. The open transaction and the
 * outcome are kept in the globals gFaerslaOpin and gAfgreitt, which these steps share with the
 * rest of the program.
 */
#include "frmafhenda.h"

#include "databaseowner.h"
#include "afhending.h"
#include "closing.h"
#include "debuglog.h"
#include "deliverydoors.h"
#include "faerslur.h"
#include "flokkatre.h"
#include "frame.h"
#include "frmflokkar.h"
#include "frmvilla.h"
#include "groupcheck.h"
#include "groupsdoors.h"
#include "hubafterwork.h"
#include "lodastada.h"
#include "lookups.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "parcelcase.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using korvall::fromTwips;
namespace dl = korvall::delivery;

namespace {

const QString kAfhendaCaption = QStringLiteral("Afhending gagna");

// Reads the "text" property of a named child of the main window through Qt's property system, so
// the panel's class need not be known here. Without a main window, such a child or such a property
// the result is an empty string.
QString afhendaPanelText(const char *name)
{
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

// Positions are written in twips, 1440 to the inch, and each of the four values is converted on
// its own. A pixel value passed here would come out at the wrong size.
void placeAfhenda(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

QLineEdit *afhendaField(QWidget *parent, const char *name, const QString &tip, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(tip);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

// A QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// clear and loaded() never gives a dangling pointer. A second window would take the place of the
// first here.
QPointer<frmAfhenda> frmAfhenda::s_loaded;

frmAfhenda *frmAfhenda::loaded()
{
    return s_loaded;
}

frmAfhenda::frmAfhenda(QWidget *parent) : QDialog(parent)
{
    s_loaded = this;
    setObjectName(QStringLiteral("frmAfhenda"));
    setWindowTitle(kAfhendaCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    // The delivery, the confirmation and the rejection work on the user's working data,
    // whichever window opened them (the hub, the error list, the list's parcel menu).
    korvall::setWindowDatabase(this, 1);
    setModal(true);
    setFixedSize(fromTwips(8520 - 120), fromTwips(6735));

    m_labSveit = new QLabel(this);
    m_labSveit->setObjectName(QStringLiteral("labSveit"));
    m_labSveit->setToolTip(QStringLiteral("Sveitarfélag lóðar"));
    placeAfhenda(m_labSveit, 435, 75, 7890, 255);

    // The parcel and the sender are shown, never typed: the sender's number goes out
    // as the first field of the delivery.
    m_txtPLandnr = afhendaField(this, "txtPLandnr", QStringLiteral("Landeignanúmer lóðar"), true);
    placeAfhenda(m_txtPLandnr, 420, 480, 1155, 360);
    m_txtPHeiti = afhendaField(this, "txtPHeiti", QString(), true);
    placeAfhenda(m_txtPHeiti, 1800, 480, 6525, 375);
    m_txtINotId = afhendaField(this, "txtINotId", QStringLiteral("Notandanúmer sendanda"), true);
    placeAfhenda(m_txtINotId, 420, 900, 1155, 360);
    m_txtPNafnNot = afhendaField(this, "txtPNafnNot", QStringLiteral("Notandanafn sendanda"), true);
    placeAfhenda(m_txtPNafnNot, 1800, 900, 6525, 360);

    m_sprVinnugr = new korvall::SpreadGrid(this);
    m_sprVinnugr->setObjectName(QStringLiteral("sprVinnugr"));
    m_sprVinnugr->setToolTip(QStringLiteral("Eignir á lóðinni"));
    m_sprVinnugr->setMaxCols(5);
    m_sprVinnugr->setMaxRows(0);
    const QStringList heads = {QStringLiteral("Landnr"), QStringLiteral("Heiti"), QStringLiteral("Tegund"),
                               QStringLiteral("Mhl"), QStringLiteral("Byggingarstig")};
    // Matched to the headings by position: the loop runs over the headings and reads a width for
    // each, so a heading added without a width would read past the array. Grid columns count from
    // 1 and both lists from 0, hence c - 1.
    const double widths[] = {9, 22, 16, 5, 14};
    for (int c = 1; c <= heads.size(); ++c) {
        m_sprVinnugr->setHeadText(c, heads.at(c - 1));
        m_sprVinnugr->setColWidth(c, widths[c - 1]);
    }
    m_sprVinnugr->setGridBackColor(palette().color(QPalette::Base));
    m_sprVinnugr->setGridForeColor(palette().color(QPalette::Text));
    m_sprVinnugr->setShadowColor(gSkuggalitur);
    placeAfhenda(m_sprVinnugr, 120, 1545, 8205, 2175);

    auto *label1 = new QLabel(QStringLiteral("Skýringar / Athugasemdir"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    placeAfhenda(label1, 180, 3840, 5415, 255);
    m_fpAth = new QPlainTextEdit(this);
    m_fpAth->setObjectName(QStringLiteral("fpAth"));
    placeAfhenda(m_fpAth, 120, 4080, 8190, 1035);

    auto *label2 = new QLabel(QStringLiteral("Flokkun"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    placeAfhenda(label2, 3960, 5235, 975, 255);
    // Filled by the preselection or the picker only: the code goes out with the action.
    m_fpFlokkur = afhendaField(this, "fpFlokkur", QString(), true);
    placeAfhenda(m_fpFlokkur, 3960, 5520, 3765, 420);
    m_Command2 = new QPushButton(QStringLiteral("..."), this);
    m_Command2->setObjectName(QStringLiteral("Command2"));
    QFont bold = m_Command2->font();
    bold.setBold(true);
    bold.setPointSize(12);
    m_Command2->setFont(bold);
    m_Command2->setAutoDefault(false);
    placeAfhenda(m_Command2, 7800, 5520, 420, 390);
    connect(m_Command2, &QPushButton::clicked, this, &frmAfhenda::Command2_Click);

    m_labSkyring = new QLabel(this);
    m_labSkyring->setObjectName(QStringLiteral("labSkyring"));
    placeAfhenda(m_labSkyring, 180, 6135, 3855, 195);

    // The position in this list is the button's identity: Command1_Click switches on it, velja
    // names buttons by it and the object name carries it. Reordering the texts would tie a caption
    // to another action.
    const QString texts[5] = {QStringLiteral("Til &baka"), QStringLiteral("&Afhenda gögn"),
                              QStringLiteral("&Afhenda sýslumanni."), QStringLiteral("&Staðfesta í Fasteignaskrá"),
                              QStringLiteral("&Frávísa")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(texts[i], this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
        // line fields could then press one of them. With this off, an action starts only from its
        // own button.
        b->setAutoDefault(false);
        // "Til baka" has a place of its own; the four action buttons lie on top of each other at
        // the same spot, which works because velja leaves at most one of them visible.
        if (i == 0)
            placeAfhenda(b, 6960, 6120, 1300, 465);
        else
            placeAfhenda(b, 5600, 6120, 1300, 465);
        // Until velja has run no action can be pressed: buttons 1 and 2 are visible but disabled,
        // 3 and 4 are hidden as well.
        if (i > 0) {
            b->setEnabled(false);
            b->setVisible(i < 3);
        }
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        m_Command1[i] = b;
    }
    m_Command1[1]->setToolTip(QStringLiteral("Afhenda til Hvelvang"));

    StillaGlugga(this);
}

frmAfhenda::~frmAfhenda() = default;

QPushButton *frmAfhenda::Command1(int index) const
{
    return index >= 0 && index < 5 ? m_Command1[index] : nullptr;
}

QString frmAfhenda::landnr() const
{
    // Set by stilla together with the displayed number. Before the preparation the tag is unset
    // and the result is empty.
    return m_txtPLandnr->property("tag").toString();
}

QString frmAfhenda::birtLandnr() const
{
    return m_txtPLandnr->text();
}

QString frmAfhenda::athugasemd() const
{
    return m_fpAth->toPlainText();
}

QString frmAfhenda::kodi() const
{
    return dl::flokkskodi(m_fpFlokkur->text());
}

// ---------------------------------------------------------------- preparation

void frmAfhenda::velja(int hamur)
{
    struct Hamur
    {
        const char *skyring;
        int hnappur;
    };
    // Rows stand in the order of the modes, which count from 1, while hnappur is the index into
    // m_Command1. Mode 1 thus reads row 0 and shows button 2, and mode 2 reads row 1 and shows
    // button 1: the mode and its button are not the same number.
    static const Hamur hamir[] = {
        {"Afhenda landeign til sýslumanns", 2},
        {"Afhenda landeign til Hvelvang", 1},
        {"Staðfesta í Fasteignaskrá", 3},
        {"Frávísa til upprunaaðila", 4},
    };
    const Hamur &h = hamir[hamur - 1];
    bool leyfi = true;
    // Only the two deliveries depend on a user right, which is also left in gMaBreyta. Without it
    // leyfi is false and no action button shows at all; confirmation and rejection keep leyfi true
    // and do not touch gMaBreyta.
    if (hamur == dl::TilSyslumanns || hamur == dl::TilSkrarhaldara) {
        gMaBreyta = hamur == dl::TilSyslumanns ? Notandarettindi.AFHENDA_SYSLARA : Notandarettindi.AFHENDA_KVD;
        leyfi = gMaBreyta != 0;
    }
    m_labSkyring->setText(QString::fromUtf8(h.skyring));
    setWindowTitle(hamur == dl::TilSkrarhaldara ? kAfhendaCaption : QString::fromUtf8(h.skyring));
    for (int i = 1; i < 5; ++i) {
        const bool hans = i == h.hnappur;
        m_Command1[i]->setVisible(hans && leyfi);
        m_Command1[i]->setEnabled(hans && leyfi);
    }
}

std::optional<int> frmAfhenda::malLandeignar(const QString &landnr)
{
    // The hub holds the case of the parcel it took as its own; a hub that holds none
    // leaves it to the state record.
    const korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    return korvall::malLandeignar(landnr, hub ? korvall::HubMal{hub->landnr(), hub->vinnuhamur(), hub->malsnr()}
                                              : korvall::HubMal{});
}

std::optional<int> frmAfhenda::malsnr()
{
    // Tests whether a number is held, not its value: a case number of 0 that was read would count
    // as read. The message comes at each call, so callers just stop when nothing is returned.
    if (!m_malsnr)
        SynaSkilabod(korvall::malsnumerOlesid(birtLandnr()), 48);
    return m_malsnr;
}

bool frmAfhenda::undirbua(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                          const QString &birtLandnr)
{
    // velja indexes its table with the mode, so a mode outside the table must end here, before any
    // request is sent.
    if (hamur < dl::TilSyslumanns || hamur > dl::Fravisa)
        return false;
    Vinnugogn gogn;
    if (!finna(landnr, gogn)) {
        SkrifaStodulinu(QStringLiteral("Landeign fannst ekki vinnugrunni"));
        FelaStundaglas();
        return false;
    }
    return stilla(landnr, heiti, sveit, hamur, birtLandnr, gogn);
}

// Asks for the delivery state first, where 0 means found and the rows follow. On 100, a user with
// the right LANDUPPLYSINGAR gets a second chance through the state record: the parcel counts as
// found when field 1 is "W" and field 2 is a commissioner's category. In that case flokkur is
// filled and linur stays empty. Any other answer means not found.
bool frmAfhenda::finna(const QString &landnr, Vinnugogn &gogn)
{
    const int32_t stada = SendaBeidni(dl::SAEKJA_AFHENDINGARSTODU,
                                      korvall::Payload().key(landnr).key(gNotandanr), gListaflagg);
    bool fannst = stada == 0;
    if (stada == 100 && Notandarettindi.LANDUPPLYSINGAR != 0) {
        gogn.landupplysingar = true;
        if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(landnr), gListaflagg) == 0) {
            QString line;
            if (LesaLinu(line, 256) == 0) {
                gogn.flokkur = FaSvid(line, 2);
                fannst = FaSvid(line, 1) == QLatin1String("W") && dl::erSyslumannsflokkur(gogn.flokkur);
            }
        }
    }
    if (!fannst)
        return false;
    // The rows belong to the reply of the first request, so they are read only when no second
    // request was sent. Reading ends at the first non-zero result.
    if (!gogn.landupplysingar) {
        QString line;
        while (LesaLinu(line, 380) == 0)
            gogn.linur << line;
    }
    return true;
}

bool frmAfhenda::stilla(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                        const QString &birtLandnr, const Vinnugogn &gogn)
{
    const bool landupplysingar = gogn.landupplysingar;
    QString flokkur = gogn.flokkur;
    SkrifaLog(QStringLiteral("Stilla afhenda mynd fyrir landeign ") + birtLandnr);

    m_txtPLandnr->setText(birtLandnr);
    // The visible text and the tag may differ: messages use the text, while landnr() gives the
    // requests the tag. Both must be set together.
    m_txtPLandnr->setProperty("tag", landnr);
    m_txtPHeiti->setText(heiti);
    m_txtINotId->setText(afhendaPanelText("panVer").trimmed());
    m_txtPNafnNot->setText(afhendaPanelText("panNot"));
    m_labSveit->setText(sveit);

    // Starts from no rows, so nothing of an earlier fill remains; each line then adds one row and
    // is laid across all its columns. The cells are locked after the last row is in.
    m_sprVinnugr->setMaxRows(0);
    int rod = 0;
    for (const QString &line : gogn.linur) {
        ++rod;
        m_sprVinnugr->setMaxRows(rod);
        m_sprVinnugr->setClipText(1, rod, m_sprVinnugr->maxCols(), rod, line);
    }
    m_sprVinnugr->setBlockLocked(1, 1, m_sprVinnugr->maxCols(), m_sprVinnugr->maxRows(), true);

    if (hamur == dl::Stadfesta) {
        // The land number goes bare, as this window has always sent it.
        if (ErAdeinsIVinnugrunni(korvall::Payload().fixed(landnr)))
            hamur = dl::TilSyslumanns;
    }
    // Stored only after the confirmation of a parcel found solely in the working database has
    // become a delivery to the commissioner. The rights check, the button, the picker's range and
    // Command2_Click all go by the changed mode.
    m_hamur = hamur;
    velja(hamur);

    // The check counts here only when gZuzeraduraui is set. A parcel that fails it, and was not
    // found through the state record, still gets its window, but with the delivery button
    // disabled. Otherwise the members of its group are checked, and the first one to fail stops
    // the preparation, so the window is not shown.
    if (hamur == dl::TilSkrarhaldara) {
        const bool stenst = dl::ForprofaLandeign(landnr, QStringLiteral("999"));
        if (!stenst && gZuzeraduraui != 0 && !landupplysingar) {
            m_Command1[1]->setEnabled(false);
        } else if (gZuzeraduraui != 0) {
            ListaSafn medlimir;
            if (AthugaHopHaettVid(landnr, medlimir, false)) {
                for (const clsListi &medlimur : medlimir) {
                    if (!dl::ForprofaLandeign(medlimur.Gildi, QStringLiteral("999"))) {
                        m_Command1[1]->setEnabled(false);
                        return false;
                    }
                }
            }
        }
    }

    m_fpAth->setPlainText(dl::SaekjaSkyringartexta(landnr));
    m_malsnr = malLandeignar(landnr);

    // The picker stays loaded behind the window: "..." shows it, and its tree holds the
    // category the parcel is preselected with.
    frmFlokkar *flokkar = frmFlokkar::instance();
    // The picker's parcel, range and mode are set before SaekjaFlokka fetches its tree. Without a
    // tree the category field stays empty, and Command2_Click can try the fetch again.
    flokkar->gstLandnr = landnr;
    flokkar->allir = hamur == dl::TilSyslumanns || hamur == dl::Stadfesta;
    flokkar->Hamur = 0;
    QTreeWidget *tre = flokkar->SaekjaFlokka() ? flokkar->Flokkview() : nullptr;

    // Asked here for every parcel, this time with the user's number too. A category read now
    // replaces the one finna brought; if the request or the reading fails, that one stands.
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(landnr).key(gNotandanr), gListaflagg) == 0) {
        QString line;
        if (LesaLinu(line, 256) == 0)
            flokkur = FaSvid(line, 2);
    }

    m_fpFlokkur->clear();
    if (tre && flokkur.isEmpty()) {
        tre->setCurrentItem(nullptr);
        tre->clearSelection();
    } else if (tre) {
        // A node that already carries the category is kept; otherwise VeljaHnut looks for one. In
        // Qt an item can be current without being selected, so both are tested. If no node
        // matches, the field stays empty and a delivery is refused until the user picks a
        // category.
        QTreeWidgetItem *valinn = tre->currentItem();
        if (valinn && valinn->isSelected() && dl::flokkskodi(valinn->text(0)) == flokkur)
            m_fpFlokkur->setText(valinn->text(0));
        else if (VeljaHnut(tre, flokkur))
            m_fpFlokkur->setText(tre->currentItem()->text(0));
    }
    return true;
}

// ---------------------------------------------------------------- the buttons

void frmAfhenda::Command1_Click(int index)
{
    // The comment goes out as fields of a request: its separators may not split it.
    QString texti = m_fpAth->toPlainText();
    FjarlaegjaSemikommur(texti);
    // The cleaned text must be back in the field, since athugasemd() reads it from there when the
    // request is built. It is set only when it changed, because setPlainText resets the cursor and
    // the undo history.
    if (texti != m_fpAth->toPlainText())
        m_fpAth->setPlainText(texti);
    QApplication::processEvents();
    switch (index) {
    case 0:
        tilBaka();
        break;
    case 1:
    case 2:
        afhenda(index);
        break;
    case 3:
        stadfesta();
        break;
    case 4:
        fravisa();
        break;
    default:
        break;
    }
}

void frmAfhenda::reject()
{
    // Goes through the button's own path so that Esc and the close box also ask about an open
    // transaction. If the user declines, the window simply stays open.
    Command1_Click(0);
}

void frmAfhenda::Command2_Click()
{
    // The picker prepared by stilla is normally still loaded, and its tree and selection are used
    // as they are.
    frmFlokkar *flokkar = frmFlokkar::loaded();
    if (!flokkar) {
        // Unloaded when its tree stayed empty: an empty picker is never shown.
        flokkar = frmFlokkar::instance();
        flokkar->gstLandnr = landnr();
        flokkar->allir = m_hamur == dl::TilSyslumanns || m_hamur == dl::Stadfesta;
        flokkar->Hamur = 0;
        if (!flokkar->SaekjaFlokka())
            return;
    }
    flokkar->synaModal();
    // Empty when nothing was chosen; the category already shown is then kept.
    const QString valinn = flokkar->valinnTexti();
    if (!valinn.isEmpty())
        m_fpFlokkur->setText(valinn);
}

void frmAfhenda::tilBaka()
{
    korvall::groups::Eydingarstada &eyding = korvall::groups::gEydingarstada();
    if (eyding.hladinn)
        eyding.VerdurAdStadfesta = false;
    // Type 4 is a Yes/No box and 6 is Yes. Any other answer leaves both the window and the
    // transaction open; on Yes the transaction is rolled back before the objects that refer to it
    // are dropped.
    if (gFaerslaOpin) {
        if (SynaSkilabod(QStringLiteral("Hætta við staðfestingu/afhendingu?"), 4) != 6)
            return;
        AfturkallaTransaction();
    }
    m_opinHeild.reset();
    m_stadfesting.reset();
    frmFlokkar::unloadWindow();
    // Closes with done, not reject: reject is overridden to press "Til baka" and would lead
    // straight back here.
    done(QDialog::Rejected);
}

void frmAfhenda::fravisa()
{
    // The rejected work goes back with its working data as they stand on the server:
    // the windows that show them store or ask first; one kept open keeps it back.
    if (!korvall::worklists::closeWorkingDataWindowsBeforeWork(this))
        return;
    // Read before the transaction begins, so a missing case number leaves nothing to roll back.
    const std::optional<int> mal = malsnr();
    if (!mal)
        return;
    if (!HefjaTransaction(1))
        return;
    QString kodi = this->kodi();
    // A rejection may go out without a category, unlike a delivery; one blank then stands in its
    // place.
    if (kodi.isEmpty())
        kodi = QStringLiteral(" ");
    const QString land = landnr();
    // Stays 0 when the state record cannot be read or when its field 6 is not a number.
    int stada = 0;
    if (SendaBeidni(SAEKJA_STODU_LANDEIGNAR, korvall::Payload().key(land), gListaflagg) == 0) {
        QString line;
        if (LesaLinu(line, 256) == 0)
            stada = FaSvid(line, 6).toInt();
    }
    const bool sent = dl::sendaSkra(dl::FRAVISA_GOGNUM,
                                    dl::fravisunartexti(land, gNotandanr, stada, kodi, *mal, gFaerslaOpin != 0,
                                                        athugasemd()));
    // The commit is tried only after the request was accepted. If either fails, the transaction is
    // rolled back and gAfgreitt becomes 0, which also holds back the status line at the end.
    if (sent && StadfestaTransaction(1)) {
        gAfgreitt = -1;
    } else {
        AfturkallaTransaction();
        gAfgreitt = 0;
        SynaSkilabod(QStringLiteral("Tókst ekki að staðfesta frávísun!!"), 0);
    }
    // A transaction still open at this point was closed neither by the commit nor by the rollback
    // above, so the rejection counts as failed even if gAfgreitt was just set to -1.
    if (gFaerslaOpin) {
        AfturkallaTransaction();
        gAfgreitt = 0;
        SynaSkilabod(QStringLiteral("villa kom upp við frávísun!!"));
    }
    // The window closes with Accepted whether the rejection succeeded or not; the outcome is in
    // gAfgreitt, not in the dialog's result.
    done(QDialog::Accepted);
    // A hub moved meanwhile to another parcel taken into the working database keeps
    // that parcel's working data, and the link with them.
    if (!dl::annarHubTekinn(land))
        korvall::selectDatabase(0);
    // Told once the register database is back, as the last step of the rejection.
    if (gAfgreitt != 0)
        SkrifaStodulinu(birtLandnr() + QStringLiteral(" frávísað"));
}

// The delivery window closes first, then the link-record window. The error list is unloaded only
// on request, after pending events have been handled.
void frmAfhenda::lokaEftirAfhendingu(bool medVillulista)
{
    SkrifaLog(QStringLiteral("Loka formi ") + objectName());
    done(QDialog::Accepted);
    SkrifaLog(QStringLiteral("Loka formi frmtengi"));
    dl::lokaTengiglugga();
    if (!medVillulista)
        return;
    QApplication::processEvents();
    SkrifaLog(QStringLiteral("Loka formi frmvilla"));
    frmVilla::unloadWindow();
    SkrifaLog(QStringLiteral("Búið"));
}

namespace korvall::delivery {

void lokaTengiglugga()
{
    // The window is found by its object name, as its class is not known here. The search must end
    // at the first match: closing may destroy widgets, and the list being walked would still hold
    // their pointers.
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("frmTengi")) {
            // The work goes on to its delivery or confirmation: the window goes, its
            // linking panel open or not.
            korvall::closeUnasked(w);
            return;
        }
    }
}

} // namespace korvall::delivery

// ---------------------------------------------------------------- the openers

void UndirbuaAfhendingu(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                        const QString &birtLandnr)
{
    // Held by a QPointer because the window can be destroyed while its preparation or its own
    // event loop runs. It is therefore tested again before exec, and deleting it at the end does
    // nothing if it is already gone.
    QPointer<frmAfhenda> w = new frmAfhenda(korvall::mainWindow());
    {
        // Its preparation reads as the window's own.
        const korvall::WindowStep step(w.data());
        if (w->undirbua(landnr, heiti, sveit, hamur, birtLandnr) && w)
            w->exec();
    }
    // Reached whether or not the window was shown, so a preparation that stopped halfway leaves no
    // wait cursor behind.
    FelaStundaglas();
    delete w.data();
    // The picker lived behind the window only.
    frmFlokkar::unloadWindow();
}

void AfhendaEdaSenda(const QString &svfn, const QString &byggd, const QString &landnr, const QString &heiti,
                     int index, const QString &birtLandnr, const QString &fyrriVidtakandi)
{
    // Any index but 0 opens the delivery to the register keeper, with the municipality looked up
    // from svfn and byggd joined into one key. Index 0 opens the forwarding window instead, and
    // only there is fyrriVidtakandi used.
    if (index != 0) {
        UndirbuaAfhendingu(landnr, heiti, FaSveitarfelag(svfn + byggd, QStringLiteral("S")), dl::TilSkrarhaldara,
                           birtLandnr);
        return;
    }
    korvall::openDoor(dl::doors().frmSenda, QStringLiteral("Senda gögn áfram"), QStringLiteral("Matshlutar"),
                      landnr, heiti, birtLandnr, fyrriVidtakandi);
}
