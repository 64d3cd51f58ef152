// The properties-and-owners tab: FastSpread filled by Leit_faste, the owner buttons
// and the grid's mouse and keys. The rules themselves are in eigendaflipi.cpp.
#include "frmtengi.h"

#include "eigendaflipi.h"
#include "eigendastada.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "frmist120.h"
#include "inseig.h"
#include "leitfaste.h"
#include "lookups.h"
#include "maskededit.h"
#include "mathead.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "pickertarget.h"
#include "propertiesdoors.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace korvall::owners;

namespace {

// Text colour that Command4_Click gives the row whose unit number it hands to the linking window.
const QColor kLjosrautt(255, 0, 0);

// Ctrl+left-button release over the grid: the mark of an owner row.
class MerkjaSia : public QObject
{
public:
    // The grid becomes the filter's parent, so the filter lives exactly as long as the grid it
    // points to and nobody else has to delete it.
    MerkjaSia(SpreadGrid *grid, std::function<void(int rod)> merkja)
        : QObject(grid)
        , m_grid(grid)
        , m_merkja(std::move(merkja))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The mark is made on release, not on press. The modifiers must equal Ctrl exactly, so
        // Ctrl+Shift with the left button marks nothing.
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton || me->modifiers() != Qt::ControlModifier)
            return false;
        int col = 0, rod = 0;
        // cellAt gets the position as the event carries it, in viewport coordinates, which fits
        // because the filter is installed on the viewport. Rows below 1 are passed over.
        if (m_grid->cellAt(me->position().toPoint(), &col, &rod) && rod >= 1)
            m_merkja(rod);
        // False even after a mark, so the grid still gets the release and finishes its own mouse
        // handling.
        return false;
    }

private:
    SpreadGrid *m_grid;
    std::function<void(int)> m_merkja;
};

QString merkiTexti(const QLabel *l)
{
    return l ? l->text() : QString();
}

// The key sits in the label's Tag property, apart from the text it displays; calls that need the
// parcel key must use this and not merkiTexti. A null label gives an empty key.
QString landnrLykill(const QLabel *l)
{
    return l ? l->property("Tag").toString() : QString();
}

} // namespace

// Called once from the constructor, since each call would connect the signals and install the
// filter again. The handlers capture the grid pointer and read the user's rights through
// Eigandarettindi::nuna() at the time of each event, so a change of rights counts from the next
// event on.
void frmTengi::byggjaEigendaflipa()
{
    if (butESkra)
        butESkra->setEnabled(false);
    if (!FastSpread)
        return;
    SpreadGrid *grid = FastSpread;
    // The user moves between rows only, so that the row rule runs for each row.
    connect(grid, &SpreadGrid::keyDown, this, [](int *key, Qt::KeyboardModifiers mods) {
        // Tab with Ctrl or Alt is let through unchanged. Plain Tab, Backtab, the page keys and
        // left and right are swallowed by setting the key to 0, which leaves up and down to move
        // by one row.
        const bool tab = *key == Qt::Key_Tab || *key == Qt::Key_Backtab;
        if (tab && (mods & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        if (tab || *key == Qt::Key_PageUp || *key == Qt::Key_PageDown || *key == Qt::Key_Left
            || *key == Qt::Key_Right)
            *key = 0;
    });
    connect(grid, &SpreadGrid::leaveCell, this, [this, grid](int, int rod, int, int nyRod, bool *) {
        // The rule is run for the row being entered. With no new row (nyRod below 1) it falls back
        // to the row being left, so the buttons keep matching a real row.
        const int r = nyRod >= 1 ? nyRod : rod;
        if (r < 1)
            return;
        const Eigandahnappar h = linuregla(grid, r, Eigandarettindi::nuna());
        if (butEBreyta)
            butEBreyta->setEnabled(h.breytaEyda);
        if (butEEyda)
            butEEyda->setEnabled(h.breytaEyda);
        if (cmdEndursaekja)
            cmdEndursaekja->setVisible(h.endursaekja);
    });
    connect(grid, &SpreadGrid::dblClick, this, [this](int col, int rod) { FastSpread_DblClick(col, rod); });
    // The right button on column 1 starts the drag of a property's owners.
    connect(grid, &SpreadGrid::rightButtonDown, this, [grid](int col, int rod, const QPoint &) {
        if (rod < 1)
            return;
        // The pressed row is made active even when no drag starts. The drop handler depends on
        // this: it takes the source of the copy from activeRow().
        grid->setActiveCell(1, rod);
        if (col == 1)
            grid->beginDrag();
    });
    connect(grid, &SpreadGrid::dropped, this, [this, grid](SpreadGrid *fra, int col, int rod) {
        // Only drags from this same grid count, and the grid's last row takes no drop: with
        // maxRows() at 10, rows 1 to 9 are accepted.
        if (fra != grid || rod < 1 || rod >= grid->maxRows())
            return;
        if (col == 1) {
            grid->setActiveCell(1, rod);
            return;
        }
        // The active row is still the one where the drag began, so it is the source and rod the
        // target. The reload is passed as a callback, which leaves it to afritaEigendur to decide
        // whether the tab is filled again.
        afritaEigendur(grid, grid->activeRow(), rod, Eigandarettindi::nuna(), [this] { hladaEigendaflipa(); });
    });
    grid->viewport()->installEventFilter(new MerkjaSia(grid, [this, grid](int rod) {
        if (rod >= grid->maxRows())
            return;
        // The caption and active cell change only when merkjaEiganda accepts the row. The caption
        // is built from m_merktir, the count that butEEyda_Click later tests.
        if (merkjaEiganda(grid, rod, Eigandarettindi::nuna(), m_merktir)) {
            if (butEEyda)
                butEEyda->setText(eydaTexti(m_merktir));
            grid->setActiveCell(FastCol::Faerslulykill, rod);
        }
    }));
}

// Fills the grid again from the header as it stands.
static void endurfylla(QWidget *gluggi, const QLabel *heinum, const QLabel *heiti, const QLabel *sveit,
                       const QLabel *landnr)
{
    Leit_faste(merkiTexti(heinum), merkiTexti(heiti), merkiTexti(sveit), landnrLykill(landnr), gluggi);
}

// Full load of the tab, in a fixed order: the marks are reset, the name number is settled and
// written to the header, the grid is filled, and only then are the buttons set from its first row.
// The header must be written because endurfylla later reads it back instead of looking at sprFaste
// again.
void frmTengi::hladaEigendaflipa()
{
    // The count goes back to zero with the caption, because marks on the old rows do not carry
    // over to a newly filled grid.
    m_merktir = 0;
    if (butEEyda)
        butEEyda->setText(eydaTexti(0));
    if (!FastSpread)
        return;
    QString heinum = merkiTexti(labHeinum);
    QString heiti = merkiTexti(labHeiti);
    // The name number of the valuation unit chosen on the other tab, with its own name.
    if (sprFaste && sprFaste->activeRow() >= 1) {
        // The name number is read from the last column of sprFaste. If the header holds 100 and
        // the chosen unit 200, both the number and the name change to those of 200; a blank or
        // equal value leaves the header alone.
        const QString valid = sprFaste->text(sprFaste->maxCols(), sprFaste->activeRow()).trimmed();
        if (!valid.isEmpty() && valid != heinum) {
            heinum = valid;
            heiti = FaHeiti(valid);
        }
    }
    if (labHeinum)
        labHeinum->setText(heinum);
    if (labHeiti)
        labHeiti->setText(heiti);
    Leit_faste(heinum, heiti, merkiTexti(labSveit), landnrLykill(labLandnr), this);

    const Eigandahnappar h = fyrstaLina(FastSpread, Eigandarettindi::nuna());
    if (butEBreyta)
        butEBreyta->setEnabled(h.breytaEyda);
    if (butEEyda)
        butEEyda->setEnabled(h.breytaEyda);
    if (cmdEndursaekja)
        cmdEndursaekja->setVisible(h.endursaekja);

    // qMax keeps the row at 1 or higher when the grid has no active row yet.
    FastSpread->setActiveCell(FastCol::Lysing, qMax(1, FastSpread->activeRow()));
    if (frmSummur) {
        frmSummur->setWindowTitle(heiti);
        frmSummur->setVisible(true);
    }
    FastSpread->setFocus();
}

void frmTengi::butESkra_Click() {}

void frmTengi::butEBreyta_Click()
{
    if (FastSpread)
        BreytaEigandaAYfirliti(FastSpread);
}

// Marked owners take precedence: while m_merktir is above zero the active row is ignored and the
// whole marked set is handled. Without marks only the active row's owner is deleted, after a check
// that the row holds something to delete.
void frmTengi::butEEyda_Click()
{
    if (!FastSpread)
        return;
    SpreadGrid *grid = FastSpread;
    const Eigandarettindi r = Eigandarettindi::nuna();
    const auto hnappar = [this](bool a) {
        if (butEBreyta)
            butEBreyta->setEnabled(a);
        if (butEEyda)
            butEEyda->setEnabled(a);
    };
    if (m_merktir > 0) {
        const int svar = SynaSkilabod(QStringLiteral("Eyða merktum eigendum?"), 4 + 32, QStringLiteral("Eyða eigendum"));
        int eytt = 0;
        // Only answer 6 deletes. Any other answer removes the marks, so the count returns to 0 and
        // the buttons keep their state.
        if (svar == 6)
            eytt = eydaMerktum(grid);
        else
            hreinsaMerki(grid);
        // A refused owner keeps its row and its mark, and the count follows the marks.
        m_merktir = svar == 6 ? merktirEigendur(grid) : 0;
        if (butEEyda)
            butEEyda->setText(eydaTexti(m_merktir));
        if (svar == 6) {
            grid->setActiveCell(FastCol::Merking, qMax(1, grid->activeRow()));
            // Once something has been deleted both buttons go off until a row change sets them
            // again. If nothing was, they follow the skra right.
            hnappar(eytt == 0 && r.skra);
        }
        return;
    }
    const int rod = grid->activeRow();
    if (rod < 1 || athugunarreitur(grid, rod).isEmpty()) {
        SynaSkilabod(QStringLiteral("Veldu línu fyrst"), 64);
        return;
    }
    // The grid and the mode go to FellaBrottEiganda through globals, not as arguments, so both
    // must be set before the call.
    gYfirlitsgrid = grid;
    gEigandaHamur = 6;
    FellaBrottEiganda(true);
    // The active row is read again instead of reusing rod, since the deletion may have changed the
    // rows. The buttons are then set for the row that is now current.
    const int nu = qMax(1, grid->activeRow());
    hnappar(eftirEydingu(grid, nu, r));
    grid->setActiveCell(FastCol::Merking, nu);
}

void frmTengi::cmdEndursaekja_Click()
{
    // The full reload runs only when endursaekjaEigendur reports true, because it also drops all
    // marks.
    if (FastSpread && endursaekjaEigendur(FastSpread, FastSpread->activeRow()))
        hladaEigendaflipa();
}

// Two outcomes: on an F row the Lysing column opens the class picker, unless gZuzeraduraui is set.
// Otherwise rows of type A, F, U or N open the property card, provided their key is not 0.
void frmTengi::FastSpread_DblClick(int dalkur, int rod)
{
    SpreadGrid *grid = FastSpread;
    if (!grid || rod < 1 || rod >= grid->maxRows())
        return;
    const QString tegund = grid->text(FastCol::Tegund, rod).trimmed();
    if (tegund == u"F" && !gZuzeraduraui && dalkur == FastCol::Lysing) {
        const QString gamalt = grid->text(FastCol::Lysing, rod);
        if (!txtist120) {
            txtist120 = new QLineEdit(this);
            txtist120->setObjectName(QStringLiteral("txtist120"));
            txtist120->hide();
        }
        // The hidden field starts with the old text, so if the picker writes nothing, vistaIst120
        // receives the same text twice and can see that nothing was chosen.
        txtist120->setText(gamalt);
        gVidtakandi = PickerTarget::control(txtist120);
        {
            frmist120 velja(window());
            velja.validIst120 = gamalt.left(4);
            velja.exec();
        }
        // The class is read from txtist120: what the picker left in its globals is no
        // pick for a field of another window.
        gVidtakandi = PickerTarget();
        gValidKodi = 0;
        gValidTexti.clear();
        txtist120->setText(vistaIst120(grid, rod, gamalt, txtist120->text()));
        return;
    }
    const QString fastanr = grid->text(FastCol::Lykill, rod);
    if ((tegund == u"A" || tegund == u"F" || tegund == u"U" || tegund == u"N") && fastanr.trimmed() != u"0") {
        korvall::openDoor(korvall::properties::doors().OpnaFasteignaspjald, QStringLiteral("Fasteign"), QString(),
                          static_cast<QWidget *>(this), fastanr);
        // The card may have changed what the grid shows, so it is refilled from the header,
        // without choosing the name number anew from sprFaste.
        endurfylla(this, labHeinum, labHeiti, labSveit, labLandnr);
    }
}

void frmTengi::Command4_Click()
{
    SpreadGrid *grid = FastSpread;
    // These values stand when no suitable row is active: unit "0" and the header's name number. An
    // F, U or A row replaces the unit, and the name number too if its own is not blank.
    QString matseining = QStringLiteral("0");
    QString heinum = merkiTexti(labHeinum);
    if (grid && grid->activeRow() >= 1) {
        const int rod = grid->activeRow();
        const QString tegund = grid->text(FastCol::Tegund, rod).trimmed();
        if (tegund == u"F" || tegund == u"U" || tegund == u"A") {
            grid->setRowForeColor(rod, kLjosrautt);
            const QString lykill = grid->text(FastCol::Lykill, rod);
            // A key of 0 means the record key is used instead, and seven characters are kept: key
            // 0 with record key 123456789 gives 1234567.
            matseining = (lykill.trimmed() == u"0" ? grid->text(FastCol::Faerslulykill, rod) : lykill).left(7);
            const QString hn = grid->text(FastCol::Heinum, rod).trimmed();
            if (!hn.isEmpty())
                heinum = grid->text(FastCol::Heinum, rod);
            grid->setActiveCell(1, rod);
        }
    }
    const QString vistad = gValinSvfn;
    if (korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub(); hub && hub->txtPStadgr()) {
        const QString s = hub->txtPStadgr()->text();
        // Four characters, then two more after skipping the fifth, then an asterisk: "1234-56"
        // becomes "123456*". The global is changed only while the linking window needs it, which
        // is why its value was saved first.
        gValinSvfn = s.left(4) + s.mid(5, 2) + QStringLiteral("*");
    }
    const auto &door = korvall::properties::doors().frmTengjaFasteign;
    if (door)
        door(this, landnrLykill(labLandnr), merkiTexti(labLandnr), matseining, heinum);
    else
        korvall::windowNotYetAvailable(QStringLiteral("Tengja fasteign"));
    // Restored on every way out of the linking window.
    gValinSvfn = vistad;
    endurfylla(this, labHeinum, labHeiti, labSveit, labLandnr);
    if (grid)
        grid->setFocus();
}

void frmTengi::cmdthinglyst_Click()
{
    SpreadGrid *grid = FastSpread;
    // Without an active row, or when the row's check cell is empty, the button does nothing and
    // shows no message, unlike butEEyda_Click.
    if (!grid || grid->activeRow() < 1 || athugunarreitur(grid, grid->activeRow()).isEmpty())
        return;
    korvall::openDoor(korvall::reports::doors().frmskjalalisti, QStringLiteral("Þinglýst skjöl"), QString(),
                      fastanumerLinu(grid, grid->activeRow()), QStringLiteral("F"));
}

void frmTengi::cmdFasteign_Click()
{
    // Needs nothing from the grid: the parcel goes along both as the Tag key and as the text shown
    // in the header.
    korvall::openDoor(korvall::properties::doors().frmAllarFasteignir, QStringLiteral("Fasteignir"), QString(),
                      static_cast<QWidget *>(this), landnrLykill(labLandnr), merkiTexti(labLandnr));
}
