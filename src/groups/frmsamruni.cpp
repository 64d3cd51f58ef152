/*
 * Runs the modal window where parcels are gathered in a grid, at most one is marked as kept, and
 * the whole is confirmed as one merger. Rows come from the caller, from a saved request read off
 * the server, or from the picker, which writes through gSamrunaListi. The keep mark lives in the
 * text colour of the shown number, and the check box follows it. Confirming reads the rows once,
 * checks each record, and only then sends: removals, the uploaded list, the confirmation, and the
 * registrations when gZuzeraduraui is set. After that the window hides but lives on until the
 * parcel form it opened is destroyed.
 */
#include "frmsamruni.h"

#include "colors.h"
#include "debuglog.h"
#include "deferredmove.h"
#include "faerslur.h"
#include "frame.h"
#include "landdoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "valinlandeign.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "windowrefs.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using korvall::CellFormat;
using korvall::SpreadGrid;
using namespace korvall::groups;
namespace Col = korvall::groups::SamruniDalkur;

namespace {

// The answer to a question box that lets the action go ahead; any other value leaves things as
// they were.
constexpr int kJa = 6;
// More than decoration: haldinRod and radir find the kept row by comparing a cell's colour with
// this one, so nothing else may paint the shown number with it.
constexpr int kRautt = 12;
constexpr int kSamruniSvart = 0;
// The server's answer to the merger's confirmation that ends it.
constexpr int32_t kSamrunaHafnad = 99;

// Returned by reference so that callers can empty or refill the slot. The QPointer also turns null
// by itself when the window is destroyed.
QPointer<frmSamruni> &theWindow()
{
    static QPointer<frmSamruni> window;
    return window;
}

// The constructor's text; Form_Load replaces it when gZuzeraduraui is set.
const QString kTextiStarfsmanna = QStringLiteral(
    "Þær landeignir sem ekki á að halda verða merktar til eyðingar. Ath að eignir sem eru á lóðum sem á að eyða "
    "þurfa að flytjast eða eyðast áður en þessi aðgerð er framkvæmd.  Til að fá nýja línu ýtið á píla niður eða "
    "tab út línuna.");
// Asks for a decision on the properties, so it is shown together with the enabled m_chk.
const QString kTextiFulltrua = QStringLiteral(
    "Þær landeignir sem ekki á að halda verða merktar til eyðingar. Taka verður afstöðu til þess hvort "
    "fasteignirnar á hinni sameinuðu lóð eigi að sameinast eða ekki.  Til að fá nýja línu ýtið á píla niður eða "
    "tab út línuna.");

} // namespace

// ------------------------------------------------------------------ the one window

frmSamruni *frmSamruni::instance()
{
    frmSamruni *w = theWindow();
    if (w && w->m_stadfest) {
        // A confirmed merger's window waits for its parcel form; a new merger does not.
        w->deleteLater();
        // deleteLater acts only once the event loop runs again, so the slot is emptied by hand for
        // the new window to be made at once.
        theWindow() = nullptr;
        w = nullptr;
    }
    if (!w) {
        // Created without a parent, so the window is freed only through its own deleteLater calls.
        w = new frmSamruni;
        theWindow() = w;
        w->Form_Load();
    }
    return w;
}

// Creates nothing: null when no merger window stands.
frmSamruni *frmSamruni::loaded()
{
    return theWindow();
}

// The slot is emptied before the window is hidden, so Opna, which goes on when hiding ends its
// exec, finds another value there and does not unload twice. Deletion is deferred because the call
// can come from a slot of the window's own button.
void frmSamruni::unloadWindow()
{
    if (frmSamruni *w = theWindow()) {
        theWindow() = nullptr;
        w->hide();
        w->deleteLater();
    }
}

frmSamruni::frmSamruni(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSamruni"));
    setWindowTitle(QStringLiteral("Samruni landeigna"));
    // Members left from an earlier merger would otherwise be compared with this window's rows at
    // confirmation.
    gsamrunicol.release();

    auto *layout = new QVBoxLayout(this);
    auto *velja = new QLabel(QStringLiteral("Veljið þær landeignir sem sameina á"), this);
    velja->setObjectName(QStringLiteral("lblVelja"));
    layout->addWidget(velja);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("sprSamruni"));
    m_grid->setMaxCols(Col::Fasteignir);
    m_grid->setMaxRows(1);
    m_grid->setColumnFormat(Col::Halda, CellFormat::check());
    m_grid->setColumnFormat(Col::Staerd, CellFormat::number(2, -99999999.99, 99999999.99));
    m_grid->setColumnFormat(Col::Eining, CellFormat::combo({QStringLiteral("m²"), QStringLiteral("ha")}));
    const struct
    {
        int col;
        const char *head;
        double width;
    } heads[] = {{Col::Halda, "Stendur eftir", 8}, {Col::BirtLandnr, "Lnr", 10}, {Col::Heiti, "Heiti", 24},
                 {Col::Staerd, "Stærð", 12},       {Col::Eining, "Eining", 7},     {Col::Landnr, "lnr", 8}};
    for (const auto &h : heads) {
        m_grid->setHeadText(h.col, QString::fromUtf8(h.head));
        m_grid->setColWidth(h.col, h.width);
    }
    // The counts and the key come from the picker and the saved request, not the user.
    for (int col : {int(Col::Eignir), int(Col::Landnr), int(Col::Fasteignir)})
        m_grid->setColHidden(col, true);
    // The first row starts with a unit; Ctrl+D gives it the same one when it empties the last row.
    m_grid->setText(Col::Eining, 1, QStringLiteral("m²"));
    layout->addWidget(m_grid, 1);

    m_texti = new QLabel(kTextiStarfsmanna, this);
    m_texti->setObjectName(QStringLiteral("lblSkyring"));
    m_texti->setWordWrap(true);
    layout->addWidget(m_texti);

    m_chk = new QCheckBox(QStringLiteral("Allar fasteignir munu sameinast"), this);
    m_chk->setObjectName(QStringLiteral("ChkSameinafasteignir"));
    m_chk->setToolTip(QStringLiteral("Hakaðu við hér ef allar fasteignirnar eiga að sameinast"));
    // Stays off unless Form_Load finds gZuzeraduraui set. SaekjaSamruna can still tick it, but the
    // confirmation reads it only under that same flag.
    m_chk->setEnabled(false);
    layout->addWidget(m_chk);

    auto *buttons = new QHBoxLayout;
    m_baetaVid = new QPushButton(QStringLiteral("Velja fleiri"), this);
    m_baetaVid->setObjectName(QStringLiteral("cmdBaetaVid"));
    m_baetaVid->setToolTip(QStringLiteral("Velja þær lóðir sem á að sameigna"));
    m_stadfesta = new QPushButton(QStringLiteral("&Staðfesta"), this);
    m_stadfesta->setObjectName(QStringLiteral("cmdStadfesta"));
    m_stadfesta->setToolTip(QStringLiteral("Stofnar lóðir og heiti"));
    m_tilbaka = new QPushButton(QStringLiteral("Til baka"), this);
    m_tilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    for (QPushButton *b : {m_baetaVid, m_stadfesta, m_tilbaka}) {
        // In a dialog an auto-default button is pressed by Enter, which here could confirm the
        // merger while the user is typing in the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(640, 360);

    m_mnuHalda = new QMenu(QStringLiteral("Halda land"), this);
    m_mnuHalda->setObjectName(QStringLiteral("mnuHalda"));
    m_haldanumeri = m_mnuHalda->addAction(QStringLiteral("Halda landnúmeri"));
    m_haldanumeri->setObjectName(QStringLiteral("mnuHaldanumeri"));

    connect(m_baetaVid, &QPushButton::clicked, this, &frmSamruni::cmdBaetaVid_Click);
    connect(m_stadfesta, &QPushButton::clicked, this, &frmSamruni::cmdStadfesta_Click);
    connect(m_tilbaka, &QPushButton::clicked, this, &frmSamruni::cmdTilbaka_Click);
    connect(m_haldanumeri, &QAction::triggered, this, &frmSamruni::mnuHaldanumeri_Click);
    connect(m_grid, &SpreadGrid::advance, this, &frmSamruni::sprSamruni_Advance);
    connect(m_grid, &SpreadGrid::buttonClicked, this,
            [this](int col, int row, int) { sprSamruni_ButtonClicked(col, row); });
    connect(m_grid, &SpreadGrid::keyDown, this, &frmSamruni::sprSamruni_KeyDown);
    connect(m_grid, &SpreadGrid::rightClick, this, &frmSamruni::sprSamruni_RightClick);

    // The parcel picker writes its choice into this grid while the window stands.
    gSamrunaListi = m_grid;
}

frmSamruni::~frmSamruni()
{
    // When instance() replaces a confirmed window, the new one has already registered its grid by
    // the time the old one is destroyed; the comparison keeps that registration.
    if (gSamrunaListi == m_grid)
        gSamrunaListi = nullptr;
}

// Called by instance() right after construction; switches the title, the text and the check box to
// the request form of the window.
void frmSamruni::Form_Load()
{
    if (!gZuzeraduraui)
        return;
    setWindowTitle(QStringLiteral("Beiðni um samruna landeigna"));
    m_chk->setEnabled(true);
    m_texti->setText(kTextiFulltrua);
}

// ------------------------------------------------------------------ loading

bool frmSamruni::SaekjaSamruna(const QString &landnr)
{
    SkrifaLog(QStringLiteral("sækja samruna"));
    // Emptied first because the loop below fills it with one member per line read;
    // cmdStadfesta_Click later compares these members with the rows.
    gsamrunicol.release();
    const int32_t svar = SendaBeidni(SAEKJA_SAMRUNALISTA, samrunaBeidni(landnr), gListaflagg);
    QString line;
    if (svar != 0) {
        FelaStundaglas();
        // Answer 100 also returns false, but without a message.
        if (svar != 100)
            SynaSkilabod(QStringLiteral("Gat ekki sótt gögn!"), 0, QStringLiteral("Villa"));
        LesaLinu(line, 256);
        return false;
    }
    int i = 0;
    while (LesaLinu(line, 256) == 0 && erSamrunalina(line)) {
        ++i;
        const SamrunaLina l = lesaSamrunalinu(line);
        if (m_grid->maxRows() < i)
            m_grid->setMaxRows(i);
        // The first field belongs to BirtLandnr, hence the subtraction. value() gives an empty
        // text past the end, so a short line leaves its last cells blank.
        for (int col = Col::BirtLandnr; col <= Col::Fasteignir; ++col)
            m_grid->setText(col, i, l.dalkar.value(col - Col::BirtLandnr));
        m_grid->setActiveCell(Col::Halda, i);
        if (l.haldid()) {
            // Ticking the box is a click on it: the keep command marks the row.
            m_grid->setChecked(Col::Halda, i, true);
            // With no row kept yet this marks the row without asking. If a second line were also
            // marked as kept, the user would get the question about replacing the first.
            sprSamruni_ButtonClicked(Col::Halda, i);
        }
        clsListi medlimur;
        medlimur.Gildi = l.merki;
        medlimur.key = l.landnr();
        gsamrunicol.add(medlimur, listaLykill(l.landnr()));
        // Set anew for each line, so the last line read decides.
        m_chk->setChecked(l.sameinaFasteignir);
    }
    // False also when the server accepted the request but sent no merger line.
    return i > 0;
}

// Blocks until the window is hidden, whether by confirming, cancelling or closing. svfn is kept
// for the parcel form, and fyrstaRod fills row 1 in the column order that listi() returns.
void frmSamruni::Opna(const QString &kalladi, const QString &svfn, const QStringList &fyrstaRod)
{
    gfrmKalladi = kalladi;
    sveitarfelag = svfn;
    if (!fyrstaRod.isEmpty()) {
        for (int col = Col::BirtLandnr; col <= Col::Fasteignir; ++col)
            m_grid->setText(col, 1, fyrstaRod.value(col - Col::BirtLandnr));
    }
    MidjaGlugga(this);
    setWindowModality(Qt::ApplicationModal);
    exec();
    // Closed by its frame or Esc: as "Til baka", nothing of it stays.
    if (!m_stadfest && theWindow() == this)
        unloadWindow();
}

// Returns every row, blank ones included, from BirtLandnr to Fasteignir. The keep mark is not
// among the fields; radir() carries it.
QList<QStringList> frmSamruni::listi() const
{
    QList<QStringList> out;
    for (int r = 1; r <= m_grid->maxRows(); ++r) {
        QStringList row;
        for (int col = Col::BirtLandnr; col <= Col::Fasteignir; ++col)
            row << m_grid->text(col, r);
        out << row;
    }
    return out;
}

// ------------------------------------------------------------------ the keep mark

int frmSamruni::haldinRod() const
{
    // The colour is read rather than the check box, because a click has already changed the box
    // when its handler runs. Rows count from 1, so 0 can mean that none is kept.
    const QColor rautt = korvall::standardColor(kRautt);
    for (int r = 1; r <= m_grid->maxRows(); ++r)
        if (m_grid->foreColor(Col::BirtLandnr, r) == rautt)
            return r;
    return 0;
}

// Colour and check box are changed together here; setting only one would make the grid show
// something other than what radir() reports.
void frmSamruni::merkja(int row, bool haldid)
{
    m_grid->setForeColor(Col::BirtLandnr, row, korvall::standardColor(haldid ? kRautt : kSamruniSvart));
    m_grid->setChecked(Col::Halda, row, haldid);
}

// Toggles the keep mark on the active row and holds it to one row at most. Say row 2 is kept and
// row 4 is active: on yes, row 2 is cleared and row 4 marked; on no, row 2 stays. If row 2 itself
// is active, yes leaves no row kept. With none kept, the active row is marked without a question.
void frmSamruni::mnuHaldanumeri_Click()
{
    // Clicks that arrive while a question is open, or while merkja sets a box, must not start a
    // second round.
    if (m_haldaVirk)
        return;
    m_haldaVirk = true;
    const int a = m_grid->activeRow();
    const QString nytt = m_grid->text(Col::BirtLandnr, a);
    const int k = haldinRod();
    if (a < 1 || a > m_grid->maxRows()) {
        // No row to act on.
    } else if (a == k) {
        if (SynaSkilabod(QStringLiteral("Hætta við að halda landeignanúmeri ") + m_grid->text(Col::BirtLandnr, k), 4)
            == kJa)
            merkja(k, false);
        else
            merkja(k, true); // a click on its box cleared it: the mark stays whole
    } else if (k > 0) {
        if (SynaSkilabod(QStringLiteral("Hætta við að halda landeignanúmeri ") + m_grid->text(Col::BirtLandnr, k)
                             + QStringLiteral(" og setja ") + nytt + QStringLiteral(" í staðinn"),
                         4)
            == kJa) {
            merkja(k, false);
            merkja(a, true);
        } else if (m_grid->isChecked(Col::Halda, a)) {
            // A click has already ticked this box and the user declined, so the tick is undone.
            // From the menu or Ctrl+H the box was never ticked, hence the test.
            m_grid->setChecked(Col::Halda, a, false);
        }
    } else {
        merkja(a, true);
    }
    m_haldaVirk = false;
}

// ------------------------------------------------------------------ grid events

void frmSamruni::sprSamruni_Advance(bool forward)
{
    if (!forward)
        return;
    const int r = m_grid->activeRow();
    // Only a filled last row gets a successor, so repeated Tab or Down does not pile up empty
    // rows.
    if (m_grid->text(Col::BirtLandnr, r).isEmpty() || r != m_grid->maxRows())
        return;
    m_grid->setMaxRows(r + 1);
    m_grid->setActiveCell(Col::BirtLandnr, r + 1);
    // Tab puts the cursor back where the grid's advance began once this returns: the
    // new row's cell is made active again after that.
    QPointer<SpreadGrid> grid = m_grid;
    korvall::deferMove(this, [grid, r] {
        // By the time this runs the grid may be gone or the row deleted again.
        if (grid && grid->maxRows() >= r + 1)
            grid->setActiveCell(Col::BirtLandnr, r + 1);
    });
}

// Turns a click on the keep box into the keep command. That command works on the active row, so
// the clicked row is made active first; m_hakVirk ignores clicks raised meanwhile.
void frmSamruni::sprSamruni_ButtonClicked(int col, int row)
{
    if (col != Col::Halda || m_hakVirk || row < 1)
        return;
    m_hakVirk = true;
    m_grid->setActiveCell(Col::Halda, row);
    mnuHaldanumeri_Click();
    m_hakVirk = false;
}

// The key comes by pointer, and setting it to 0 tells the grid that it has been used up. Keys not
// handled here are left as they are.
void frmSamruni::sprSamruni_KeyDown(int *key, Qt::KeyboardModifiers modifiers)
{
    // Down on the last row advances as Tab past its last cell does.
    if (*key == Qt::Key_Down && modifiers == Qt::NoModifier && m_grid->activeRow() == m_grid->maxRows()) {
        sprSamruni_Advance(true);
        *key = 0;
        return;
    }
    // Ctrl must be the only modifier; Ctrl+Shift+D, for one, is left to the grid.
    if (modifiers != Qt::ControlModifier)
        return;
    const int a = m_grid->activeRow();
    // Removes the row from the grid only. If it was a member of the saved request,
    // cmdStadfesta_Click takes it out there.
    if (*key == Qt::Key_D) {
        *key = 0;
        if (a < 1 || a > m_grid->maxRows())
            return;
        if (SynaSkilabod(QStringLiteral("Viltu eyða þessari línu (lnr ") + m_grid->text(Col::BirtLandnr, a)
                             + QLatin1Char(')'),
                         4)
            != kJa)
            return;
        // One row fewer, never none: the last row left is emptied instead.
        m_grid->deleteRows(a, 1);
        if (m_grid->maxRows() < 1) {
            m_grid->setMaxRows(1);
            m_grid->setText(Col::Eining, 1, QStringLiteral("m²"));
        }
        // The cursor stays at the same position, or moves to the new last row: deleting row 3 of 3
        // lands on row 2.
        m_grid->setActiveCell(Col::BirtLandnr, qMin(a, m_grid->maxRows()));
    } else if (*key == Qt::Key_H) {
        // Swallowed: in a cell's editor Ctrl+H would erase a character of the name.
        *key = 0;
        const bool heiti = m_grid->activeCol() == Col::Heiti;
        const QString geymt = heiti ? m_grid->text(Col::Heiti, a) : QString();
        mnuHaldanumeri_Click();
        if (heiti)
            m_grid->setText(Col::Heiti, a, geymt);
    }
}

// The menu's command acts on the active row, so the clicked row is made active before the menu
// opens. Clicks on the headers are ignored.
void frmSamruni::sprSamruni_RightClick(int col, int row, const QPoint &globalPos)
{
    if (row < 1 || col < 1)
        return;
    m_grid->setActiveCell(Col::BirtLandnr, row);
    m_haldanumeri->setText(QStringLiteral("Halda landeignanúmeri ") + m_grid->text(Col::BirtLandnr, row));
    m_mnuHalda->popup(globalPos);
}

// ------------------------------------------------------------------ buttons

void frmSamruni::cmdBaetaVid_Click()
{
    // The picker writes into this grid while no sub-window is registered.
    QPointer<QWidget> adur = gOpidForm;
    gOpidForm = nullptr;
    // Set again although the constructor did so, since the picker must write into this window's
    // grid whatever the pointer has been given since.
    gSamrunaListi = m_grid;
    if (const auto leit =
            korvall::openWindowDoor(korvall::worklists::doors().frmLeit2, QStringLiteral("Leit"), QString(), this)) {
        leit->setVinnugrunnurAdLokum(false);
        leit->Syna();
    }
    // Restored also when no picker could be opened. If the earlier window was destroyed meanwhile,
    // the QPointer yields null instead of a dangling pointer.
    gOpidForm = adur;
}

void frmSamruni::cmdTilbaka_Click()
{
    unloadWindow();
}

// A snapshot of all rows, blank ones included, so element 0 is grid row 1. The checks, the search
// for dropped members and the total area all work from one such reading.
QList<SamrunaRad> frmSamruni::radir() const
{
    const QColor rautt = korvall::standardColor(kRautt);
    QList<SamrunaRad> out;
    for (int r = 1; r <= m_grid->maxRows(); ++r) {
        SamrunaRad rad;
        rad.haldid = m_grid->foreColor(Col::BirtLandnr, r) == rautt;
        rad.birtLandnr = m_grid->text(Col::BirtLandnr, r);
        rad.heiti = m_grid->text(Col::Heiti, r);
        rad.staerd = m_grid->text(Col::Staerd, r);
        rad.eining = m_grid->text(Col::Eining, r);
        rad.eignir = m_grid->text(Col::Eignir, r);
        rad.landnr = m_grid->text(Col::Landnr, r).trimmed();
        rad.fasteignir = m_grid->text(Col::Fasteignir, r);
        out << rad;
    }
    return out;
}

// Shares its name with the function in korvall::groups that builds the record, so that one has to
// be called with its full qualification.
bool frmSamruni::takaUrSamruna(const QString &landnr)
{
    if (SendaBeidni(SKRA_SAMRUNALAND, korvall::groups::takaUrSamruna(landnr), 1) == 0)
        return true;
    SynaSkilabod(QStringLiteral("Tókst ekki að taka til í samruna"), 16);
    return false;
}

// Stops at the first refusal; rows registered before it stay registered. Rows without a land
// number are skipped. The records must be built just as in the checking loop of
// cmdStadfesta_Click, or something unchecked would be sent.
bool frmSamruni::SkraSamrunalond(const QString &haldid)
{
    for (int i = 1; i <= m_grid->maxRows(); ++i) {
        const QString landnr = m_grid->text(Col::Landnr, i).trimmed();
        if (landnr.isEmpty())
            continue;
        if (SendaBeidni(SKRA_SAMRUNALAND, skraSamrunaland(haldid, landnr, m_chk->isChecked(), i == 1), 1) != 0) {
            SynaSkilabod(QStringLiteral("Tókst ekki að skrá samruna"), 16);
            return false;
        }
    }
    return true;
}

void frmSamruni::cmdStadfesta_Click()
{
    const QList<SamrunaRad> rows = radir();
    const SamrunaKonnun k = konnunSamruna(rows, gZuzeraduraui != 0);
    // Logged before the error test, so a rejected attempt leaves its lines in the log too.
    for (const QString &line : k.log)
        SkrifaLog(line);
    if (!k.villa.isEmpty()) {
        SynaSkilabod(k.villa, k.villustill);
        return;
    }
    // Empty when no parcel is kept; the merger then ends in a new parcel instead of an existing
    // one.
    const QString haldid = k.haldid;
    // Land numbers in the saved request that no longer stand in any row, for instance after
    // Ctrl+D.
    const QStringList ofaugir = ofaugirMedlimir(rows, gsamrunicol);

    // Every record the confirmation may send is checked before the first goes: the
    // land numbers came from the server or the picker, and the upload carries them
    // bare, so a "#" in one would split the list.
    korvall::WholeAction samruni;
    for (const QString &landnr : ofaugir)
        samruni.check(korvall::groups::takaUrSamruna(landnr));
    for (int i = 1; i <= m_grid->maxRows(); ++i) {
        const QString landnr = m_grid->text(Col::Landnr, i).trimmed();
        if (landnr.isEmpty())
            continue;
        samruni.check(samrunaland(landnr));
        // A number such as 12#34 would arrive as two entries, 12 and 34. refuse() makes passes()
        // fail, so the whole merger stops before anything is sent.
        if (landnr.contains(kListaskil))
            samruni.refuse(listaskilVilla());
        if (gZuzeraduraui)
            samruni.check(skraSamrunaland(haldid, landnr, m_chk->isChecked(), i == 1));
    }
    // The same three conditions guard the sending of this remark further down; the two tests have
    // to stay alike.
    if (gZuzeraduraui && !haldid.isEmpty() && m_chk->isChecked())
        samruni.check(athugasemdSamruna(haldid, gNotandanr, k.sameinud));
    if (!samruni.passes())
        return;

    // Members of the saved request that no row holds are taken out of it.
    for (const QString &landnr : ofaugir)
        if (!takaUrSamruna(landnr))
            return;

    // The confirmation below has an empty payload and names no parcels, so the list must have gone
    // up before it.
    if (!skrifalangan(k.listi)) {
        SynaSkilabod(QStringLiteral("Tókst ekki að skrá samruna"), 16);
        return;
    }
    // The server's confirmation stands on its own: a refusal other than 99 is told and
    // the merger goes on (its members registered, the parcel form opened); 99 stops it.
    int32_t svar = 0;
    bool heldBack = false;
    {
        korvall::IndependentItems stadfesting("frmSamruni::cmdStadfesta_Click");
        stadfesting.nextItem(QStringLiteral("Staðfesta samruna"));
        svar = SendaBeidni(STADFESTA_SAMRUNA, korvall::Payload(), 0);
        SkrifaLog(QStringLiteral("staðfesta athsamruna b=") + QString::number(svar));
        if (svar != 0) {
            // A confirmation held back by an earlier refusal is nobody's failure; a
            // refusal without the server's words is told by its cause.
            heldBack = korvall::useraction::lastBlocked();
            QString line;
            LesaLinu(line, 80);
            // Done for every non-zero answer, including those after which the merger goes on, and
            // before the user is told.
            if (gFaerslaOpin)
                AfturkallaTransaction();
            if (!heldBack) {
                const QString texti = line.trimmed().isEmpty()
                    ? korvall::useraction::refusalCause()
                    : QStringLiteral("Villa: ") + line + QStringLiteral(" (") + QString::number(svar)
                        + QLatin1Char(')');
                SkrifaStodulinu(texti);
                SynaSkilabod(texti, 0);
            }
        }
    }
    // Only these two cases stop here, with the window still open and its rows intact. Any other
    // refusal has been told above and falls through.
    if (svar == kSamrunaHafnad || heldBack) {
        FelaStundaglas(this);
        return;
    }

    // Comes after the confirmation, so a refusal here leaves the window open with the confirmation
    // already sent.
    if (gZuzeraduraui) {
        if (!SkraSamrunalond(haldid))
            return;
        // The result is not looked at: a refused remark does not stop the merger.
        if (!haldid.isEmpty() && m_chk->isChecked())
            SendaBeidni(SKRA_ATHUGASEMD, athugasemdSamruna(haldid, gNotandanr, k.sameinud), 1);
    }

    gStofnHamur = -1;
    // Tells Opna not to unload the window once hiding has ended its exec, and tells instance()
    // that a new merger needs a new window. Hiding also lifts the modality that would block the
    // parcel form.
    m_stadfest = true;
    hide();
    korvall::land::ParcelFormWindow *form =
        korvall::openWindowDoor(korvall::land::doors().Stofn2Gluggi, QStringLiteral("Ný landeign"), QString());
    // Without a form there is no clean-up connection; the hidden window then stays until
    // instance() or unloadWindow() removes it.
    if (!form)
        return;
    gStofnFormid = form->gluggi();
    // The merger's rows stay for the parcel form until it goes.
    connect(form->gluggi(), &QObject::destroyed, this, [this] {
        // A newer merger may have taken the slot by now, and its window must not be forgotten.
        // With this window as context, the connection ends if it is destroyed first.
        if (theWindow() == this)
            theWindow() = nullptr;
        deleteLater();
    });

    // A kept parcel is selected and opened in the form; otherwise the form is set up for a new
    // merged parcel.
    if (!haldid.isEmpty()) {
        ValinLandeign::faera(haldid);
        korvall::openDoor(korvall::land::doors().SkodaLandeign, QStringLiteral("Landeign"), QString(), haldid, 565);
        form->felaSkiptinguOgSamruna();
    } else {
        form->synaSemNyjaSamrunalandeign();
    }

    const double staerd = heildarstaerd(rows, form->flatarmalIHekturum());
    // Under gZuzeraduraui the total goes to the global and the form's area field is left alone.
    if (gZuzeraduraui) {
        gStaerdLodar = staerdSemTexti(staerd);
    } else {
        // As the total is: the field's own rounding would change a hectare area.
        const QChar komma = gDecSign.isEmpty() ? QChar(u',') : gDecSign.at(0);
        // The text is written with a point, which becomes the user's decimal sign: 1.5 turns into
        // 1,5 when gDecSign is a comma or empty.
        form->setjaFlatarmal(staerdSemTexti(staerd).replace(QLatin1Char('.'), komma));
    }
    form->setjaStadgreini(sveitarfelag);
    form->stillaSamruna(!haldid.isEmpty());
    gMaBreytaGognum = 1;
    // Released only on the full path. The earlier returns that leave the window open keep the
    // members, so another attempt can still find those to take out.
    gsamrunicol.release();
}
