// The line handlers of the usage-unit window's tab grids.
#include "frmbrein_lines.h"

#include "deferredmove.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmbstig.h"
#include "frmmstilla.h"
#include "frmnotk.h"
#include "frmnyhaed.h"
#include "imagebox.h"
#include "kodalisti.h"
#include "linurbeidnir.h"
#include "lookups.h"
#include "maskededit.h"
#include "mathead.h"
#include "messages.h"
#include "msgbox.h"
#include "notaeiningalinur.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <algorithm>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using korvall::SpreadGrid;
namespace uu = korvall::usageunits;

namespace {

// A date cell's editor opened without typing starts empty; a typed first character
// stays.
void taemaRitil(SpreadGrid *grid, int col, int row)
{
    // An editor opened by typing holds the typed character, not the cell's text, so the comparison
    // leaves it alone. Hidden editors left in the viewport are passed over.
    const auto ritlar = grid->viewport()->findChildren<QLineEdit *>();
    for (QLineEdit *ritill : ritlar)
        if (ritill->isVisible() && ritill->text() == grid->text(col, row))
            ritill->clear();
}

bool jatad(int svar)
{
    // Whatever else a question returns counts as no, so a box left without an answer of 6 never
    // deletes, inserts or renumbers anything.
    return svar == 6;
}

} // namespace

void frmBRein::tengjaLinur()
{
    // The window is the QObject parent, so Qt deletes the handlers with it and no delete is needed
    // here.
    auto *l = new frmBReinLinur(this);
    SpreadGrid *vnot = sprVNot();
    SpreadGrid *bmat = sprBMat();
    SpreadGrid *bskod = sprBSkod();

    m_linur = l;
    // The column of the change is dropped: marks are kept per row, since a line is saved as a
    // whole.
    for (SpreadGrid *g : {vnot, bmat, bskod})
        connect(g, &SpreadGrid::change, l, [l, g](int, int row) { l->merkja(g, row); });

    connect(vnot, &SpreadGrid::leaveCell, l, &frmBReinLinur::sprVNot_LeaveCell);
    connect(vnot, &SpreadGrid::gotFocus, l, &frmBReinLinur::sprVNot_GotFocus);
    connect(vnot, &SpreadGrid::keyPress, l, &frmBReinLinur::sprVNot_KeyPress);
    connect(vnot, &SpreadGrid::advance, l, [this] { HScroll1()->setValue(0); });
    connect(vnot, &SpreadGrid::rightButtonDown, l,
            [l](int col, int row, const QPoint &) { l->sprVNot_RightButtonDown(col, row); });
    // isAncestorOf() is false for the widget itself, so a drop on the bin and a drop on a child of
    // it need separate tests.
    connect(vnot, &SpreadGrid::droppedOn, l, [this, l](QWidget *target, const QPoint &) {
        if (target && (target == Image1() || Image1()->isAncestorOf(target)))
            l->Image1_DragDrop();
    });

    connect(bmat, &SpreadGrid::leaveCell, l, &frmBReinLinur::sprBMat_LeaveCell);
    connect(bmat, &SpreadGrid::keyPress, l, &frmBReinLinur::sprBMat_KeyPress);
    connect(bmat, &SpreadGrid::dblClick, l, [l, bmat](int col, int row) {
        if (col == BM_BSTI && row > 0 && bmat->activeCol() == BM_BSTI)
            l->veljaByggingarstig();
    });
    connect(bmat, &SpreadGrid::editMode, l, [bmat](int col, int row, int mode, bool) {
        if (mode == 1 && (col == BM_BSTIDAGS || col == BM_SKODDAGS))
            taemaRitil(bmat, col, row);
    });
    connect(bmat, &SpreadGrid::rightButtonDown, l,
            [l](int col, int row, const QPoint &) { l->sprBMat_RightButtonDown(col, row); });
    connect(bmat, &SpreadGrid::rightButtonUp, l, [l, bmat](int col, int row, const QPoint &pos) {
        l->sprBMat_RightButtonUp(col, row, bmat->viewport()->mapToGlobal(pos));
    });

    connect(bskod, &SpreadGrid::leaveCell, l, &frmBReinLinur::sprBSkod_LeaveCell);
    connect(bskod, &SpreadGrid::advance, l, &frmBReinLinur::sprBSkod_Advance);
    // The date column depends on adferd(), which is read again at each opening of an editor, not
    // once when the connection is made.
    connect(bskod, &SpreadGrid::editMode, l, [this, bskod](int col, int row, int mode, bool) {
        if (mode == 1 && col == (adferd() == u'B' ? uu::SK_DAGS_B : uu::SK_DAGS))
            taemaRitil(bskod, col, row);
    });

    // sprVNot is left out here: when the focus leaves it with a change pending, its leaveCell
    // handler saves the line, since a negative newRow differs from the row.
    for (SpreadGrid *g : {bmat, bskod})
        connect(g, &SpreadGrid::lostFocus, l, [l, g] { l->misstiFokus(g); });

    connect(butNylina(), &QPushButton::clicked, l, &frmBReinLinur::butNylina_Click);
    connect(butNyhaed(), &QPushButton::clicked, l, &frmBReinLinur::butNyhaed_Click);
}

frmBReinLinur::frmBReinLinur(frmBRein *window) : QObject(window), w(window)
{
    setObjectName(QStringLiteral("frmBReinLinur"));
}

// Runs f with the busy flag up and hands back its result, which may be void. The return type is
// deduced, so this definition must stand above its uses.
template <typename F>
auto frmBReinLinur::medanUpptekinn(F &&f)
{
    // The earlier value is put back instead of false, so a call inside another one does not end
    // the outer one's busy state.
    const bool adur = m_upptekinn;
    m_upptekinn = true;
    // A destructor restores the flag, so it comes down on an early return from f and on an
    // exception too.
    struct Endir
    {
        frmBReinLinur *l;
        bool adur;
        ~Endir()
        {
            l->m_upptekinn = adur;
        }
    } endir{this, adur};
    return f();
}

void frmBReinLinur::synaBod(const QList<int> &kodar, const QString &stada)
{
    // The coded messages are shown in list order and the text is written last. An empty text
    // leaves the status line untouched.
    for (int k : kodar)
        SynaKodaskilabod(k);
    if (!stada.isEmpty())
        SkrifaStodulinu(stada);
}

void frmBRein::nefnaSlepptarLinur()
{
    // The window may ask before tengjaLinur() has made the handlers. There is then nothing to
    // name, and the calls below answer likewise.
    if (m_linur)
        m_linur->nefnaSlepptar();
}

QString frmBRein::ovistadarLinur(const SpreadGrid *g) const
{
    return m_linur ? m_linur->ovistadar(g) : QString();
}

void frmBRein::nefnaOvistadarLinur(const QString &ord)
{
    frmBReinLinur::nefnaOvistadar(ord);
}

void frmBRein::sidaFarin()
{
    // The page is read from the tab widget at this moment, so the call must come while the page
    // being left is still the current one.
    if (m_linur)
        m_linur->sidaFarin(c->tabRein->currentWidget());
}

void frmBRein::hreinsaLinur(const SpreadGrid *g)
{
    if (!m_linur)
        return;
    // A null grid means all three grids.
    if (g)
        m_linur->hreinsa(g);
    else
        m_linur->hreinsaAllt();
}

void frmBReinLinur::misstiFokus(SpreadGrid *g)
{
    // The focus went to a picker or question opened by a handler, so the line's change must
    // survive until that box closes.
    if (m_upptekinn)
        return;
    gLinaBreytt = 0;
    // A change refused where it stands is kept: its page is not left until it is mended.
    // Any other change of the grid goes, named.
    const bool haldin = m_haldin == g && m_breyttar.contains({g, g->activeRow()});
    nefnaOvistadar(sleppa(g, haldin ? g->activeRow() : 0));
}

namespace {

QString ovistadarLinur(QList<int> radir)
{
    if (radir.isEmpty())
        return QString();
    // The rows come out of a QSet, which has no order. Rows 5 and 2 are therefore named as "2, 5",
    // and a single row takes the singular wording.
    std::sort(radir.begin(), radir.end());
    QStringList nr;
    for (int r : radir)
        nr << QString::number(r);
    return radir.size() == 1
        ? QStringLiteral("breyting í línu ") + nr.first() + QStringLiteral(" var ekki vistuð")
        : QStringLiteral("breytingar í línum ") + nr.join(QStringLiteral(", ")) + QStringLiteral(" voru ekki vistaðar");
}

} // namespace

QString frmBReinLinur::sleppa(const SpreadGrid *g, int kept)
{
    QList<int> radir;
    for (const auto &[grid, r] : std::as_const(m_breyttar))
        if (grid == g && r != kept)
            radir << r;
    // Both facts are read before hreinsa(), which wipes every mark of the grid and the held state
    // with them.
    const bool heldur = m_breyttar.contains({g, kept});
    const bool haldin = m_haldin == g;
    hreinsa(g);
    // Only a row that really was changed is put back. If the kept row had no mark, the grid ends
    // with no marks and is no longer held.
    if (heldur) {
        m_breyttar.insert({g, kept});
        if (haldin)
            m_haldin = const_cast<SpreadGrid *>(g);
    }
    return ovistadarLinur(radir);
}

void frmBReinLinur::nefnaSlepptar()
{
    // Clearing the text after naming it keeps the next page turn from telling of the same lines
    // again.
    nefnaOvistadar(m_slepptar);
    m_slepptar.clear();
}

void frmBReinLinur::nefnaOvistadar(const QString &ord)
{
    // Named where the user reads it: the reads that follow (another part's lines, the
    // building part reloaded after the close) do not wipe it.
    korvall::nameNotSaved(ord);
}

QString frmBReinLinur::ovistadar(const SpreadGrid *only) const
{
    QList<int> radir;
    for (const auto &[grid, r] : std::as_const(m_breyttar))
        if (!only || grid == only)
            radir << r;
    return ovistadarLinur(radir);
}

void frmBReinLinur::merkja(SpreadGrid *g, int row)
{
    // The global tells a handler now running that its line has changed, while the set remembers
    // which line it was after the handler ends. Marking a line twice changes nothing.
    gLinaBreytt = 1;
    m_breyttar.insert({g, row});
}

void frmBReinLinur::linaEydd(const SpreadGrid *g, int row)
{
    QSet<QPair<const SpreadGrid *, int>> eftir;
    for (const auto &[grid, r] : std::as_const(m_breyttar)) {
        if (grid != g || r < row)
            eftir.insert({grid, r});
        else if (r > row)
            eftir.insert({grid, r - 1});
    }
    m_breyttar.swap(eftir);
}

void frmBReinLinur::linaSett(const SpreadGrid *g, int row)
{
    QSet<QPair<const SpreadGrid *, int>> eftir;
    for (const auto &[grid, r] : std::as_const(m_breyttar))
        eftir.insert({grid, grid == g && r >= row ? r + 1 : r});
    m_breyttar.swap(eftir);
}

void frmBReinLinur::hreinsa(const SpreadGrid *g)
{
    m_breyttar.removeIf([g](const QPair<const SpreadGrid *, int> &m) { return m.first == g; });
    if (m_haldin == g)
        m_haldin = nullptr;
}

void frmBReinLinur::hreinsaAllt()
{
    m_breyttar.clear();
    m_haldin = nullptr;
}

void frmBReinLinur::sidaFarin(QWidget *sida)
{
    // The hold ends with the page turn, as it must not outlast the page the user was kept on.
    if (SpreadGrid *g = m_haldin; g && sida && sida->isAncestorOf(g))
        m_haldin = nullptr;
    // Turned: a change the page's lines hold and that no leaving will save (a line
    // above which a new one was put) goes with it, named; the line in hand is left as
    // the page goes and saves its own.
    if (sida)
        for (SpreadGrid *grid : {w->sprVNot(), w->sprBMat(), w->sprBSkod()})
            if (grid && sida->isAncestorOf(grid)) {
                // The active row keeps its mark here because its own departure still has to find
                // it. Several grids or turns add up in m_slepptar, parted by semicolons, until
                // nefnaSlepptar() tells them.
                const QString ord = sleppa(grid, grid->activeRow());
                if (!ord.isEmpty())
                    m_slepptar += (m_slepptar.isEmpty() ? QString() : QStringLiteral("; ")) + ord;
            }
}

// The old mark and the nesting are read in the initialisers, before the body overwrites the global
// and raises the counter. The cancel pointer is read again in the destructor, so what it points to
// must outlive this object.
frmBReinLinur::LinuBrottfor::LinuBrottfor(frmBReinLinur *l, SpreadGrid *g, int row, bool *cancel)
    : m_l(l)
    , m_g(g)
    , m_row(row)
    , m_cancel(cancel)
    , m_adur(gLinaBreytt)
    , m_innan(l->m_brottfarir > 0)
{
    // The line's change is in the handler's hands while it runs: a departure from the
    // same line reported meanwhile (the focus going to a box) finds none.
    gLinaBreytt = l->m_breyttar.remove({g, row}) ? 1 : 0;
    ++l->m_brottfarir;
}

frmBReinLinur::LinuBrottfor::~LinuBrottfor()
{
    --m_l->m_brottfarir;
    // Whatever the handler left in the global decides: a nonzero value puts the mark back on this
    // line, and 0 means the change was saved or given up.
    const bool eftir = gLinaBreytt != 0;
    if (eftir)
        m_l->m_breyttar.insert({m_g, m_row});
    // An inner departure gives the outer handler its own line's mark back and leaves the held grid
    // for the outer one to settle.
    if (m_innan) {
        gLinaBreytt = m_adur;
        return;
    }
    // Cancelling alone does not hold the grid. A cell refused by its test leaves the mark at 1 and
    // is held, while a failed save has set it to 0, so the cursor stays but the page may be left.
    if (m_cancel && *m_cancel && eftir)
        m_l->m_haldin = m_g;
    else if (m_l->m_haldin == m_g)
        m_l->m_haldin = nullptr;
}

bool frmBReinLinur::breytanlegt() const
{
    return w->breytanlegt() && gMaBreytaGognum != 0;
}

korvall::main::BuildingHistoryKeys frmBReinLinur::buildingHistoryKeys() const
{
    // These are the values sprBMat_RightButtonUp() stored last, so they describe the line whose
    // menu was opened and not necessarily the active one.
    return {gValinLandnr, gValinMhl, gValinHaed, gValinEining};
}

bool frmBReinLinur::utAnBreytingar(int newRow)
{
    // The focus going out of a grid with nothing pending leaves the status line as it is:
    // what the window last said there (a line not saved as the lines were read again)
    // stays to be read.
    return gLinaBreytt == 0 && newRow < 0;
}

// ---------------------------------------------------------------- sprVNot

void frmBReinLinur::sprVNot_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    Q_UNUSED(newCol);
    // It stands before the first return so that a busy handler also gives the line its mark back.
    // Being destroyed last, it sees the final value of gLinaBreytt.
    const LinuBrottfor brottfor(this, w->sprVNot(), row, cancel);
    if (m_upptekinn || w->velmatIGangi())
        return;
    if (utAnBreytingar(newRow))
        return;
    SkrifaStodulinu(QString());
    if (gLinaBreytt == 0)
        return;
    SpreadGrid *g = w->sprVNot();
    // The test itself shows nothing. It returns the messages and the verdict, and the steps below
    // act on them in order: fill in the text, tell the user, then give up, refuse or save.
    const uu::Brottfor b = uu::profaNotaeiningarreit(*g->gridModel(), col, row, newRow, w->adferd());
    if (b.notkunartexti)
        g->setText(frmBRein::VN_NOTTEXTI, row,
                   FaNotkunartexta(g->value(frmBRein::VN_NOTKUN, row), 1));
    synaBod(b.kodar, b.stada);
    // Giving up clears the mark without saving and lets the cursor go on, whereas a refusal below
    // keeps both the mark and the cursor.
    if (b.gefaUpp) {
        gLinaBreytt = 0;
        return;
    }
    if (b.haett) {
        *cancel = true;
        return;
    }
    // Moving within the line saves nothing and its change stays pending. From row 3, a move to row
    // 4 or out of the grid (a negative row) saves it.
    if (newRow != row && !medanUpptekinn([&] { return VistaNotaeiningu(row); }))
        *cancel = true;
}

bool frmBReinLinur::VistaNotaeiningu(int row)
{
    SpreadGrid *g = w->sprVNot();
    bool vistud = false;
    if (!uu::fullgeraNotaeiningu(*g->gridModel(), row)) {
        SynaKodaskilabod(125);
    } else {
        const korvall::Payload texti =
            uu::notaeiningarfaersla(*g->gridModel(), row, w->txtPByggar()->displayedText());
        // VistaEiningalinu() answers true on failure, the reverse of this method's own result.
        if (VistaEiningalinu(texti, QStringLiteral("0"), w->landnr(), w->mhl())) {
            // A refused field was named in its box already.
            if (!texti.isRefused())
                SynaKodaskilabod(105);
        } else {
            // Once the line is saved its unit cell is locked. butNylina_Click() unlocks that cell
            // on the line it inserts.
            g->setLocked(frmBRein::VN_RYMI, row, true);
            w->ReiknaHaedir();
            vistud = true;
        }
    }
    gLinaBreytt = 0;
    return vistud;
}

void frmBReinLinur::sprVNot_GotFocus()
{
    // Both conditions are needed: the picker was opened from this grid, and it left a code behind.
    if (!m_eigidVal || gValidKodi == 0)
        return;
    merkja(w->sprVNot(), w->sprVNot()->activeRow());
    // Taking the pick clears it, so a second call finds 0 and does nothing. sprVNot_KeyPress()
    // relies on this, as setting the focus may already have led here before it makes its own call.
    gValidKodi = 0;
    gValidTexti.clear();
    gVidtakandi = PickerTarget();
}

void frmBReinLinur::sprVNot_KeyPress(QChar *ch)
{
    SpreadGrid *g = w->sprVNot();
    if (*ch != u'?' || g->activeCol() != frmBRein::VN_NOTKUN)
        return;
    // The usage cell takes digits only: "?" never becomes its value.
    *ch = QChar();
    if (!breytanlegt())
        return;
    const int row = g->activeRow();
    const QString kodi = g->value(frmBRein::VN_NOTKUN, row).trimmed();
    // The list starts at the code already in the cell: 310 starts it at 310 and an empty cell at
    // 200.
    const int byrjun = kodi.isEmpty() ? 200 : kodi.toInt();
    // The line keeps its mark: a picker closed without a choice loses no change. A pick
    // another window left behind is not taken for this one's.
    gValidKodi = 0;
    gValidTexti.clear();
    m_eigidVal = true;
    // The target is taken from the active cell, so it must be set before the picker opens.
    gVidtakandi = PickerTarget::activeCell(g);
    medanUpptekinn([&] {
        frmNotk picker(w);
        SaekjaNotkunarlista(picker.lstNotk(), byrjun, 999, 0);
    });
    // The cursor goes back to the remembered row first, because sprVNot_GotFocus() marks whichever
    // row is active.
    g->setActiveCell(frmBRein::VN_NOTKUN, row);
    g->setFocus(Qt::OtherFocusReason);
    sprVNot_GotFocus();
    m_eigidVal = false;
}

void frmBReinLinur::sprVNot_RightButtonDown(int col, int row)
{
    if (gMaBreytaGognum == 0 || w->grunnur() != 1 || gMaBreyta == 0 || row < 1 || w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprVNot();
    // The line left is tested and saved as any move away from it would be.
    if (g->activeRow() > 0 && (col != g->activeCol() || row != g->activeRow())) {
        // The departure is run by hand and can refuse the move. In that case the cursor stays
        // where it was and no drag begins.
        bool cancel = false;
        sprVNot_LeaveCell(g->activeCol(), g->activeRow(), col, row, &cancel);
        if (cancel)
            return;
    }
    // The drop carries no row of its own: Image1_DragDrop() deletes the active row, so the pressed
    // row must be active before the drag starts.
    g->setActiveCell(col, row);
    g->beginDrag();
}

// ---------------------------------------------------------------- the waste bin, the buttons

void frmBReinLinur::Image1_DragDrop()
{
    if (w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprVNot();
    const int row = g->activeRow();
    // The conditions are tested again at the drop, since they may have changed since the button
    // went down.
    if (row < 1 || gMaBreyta != 1 || w->grunnur() != 1)
        return;
    const QString rymi = g->value(frmBRein::VN_RYMI, row);
    // A line with no unit number has no key to delete by.
    if (rymi.trimmed().isEmpty())
        return;
    const bool hent = medanUpptekinn([&] {
        // An empty property field or "0" means no link and skips the extra question. With a link
        // the user must say yes twice before the line goes.
        const QString efj = g->text(frmBRein::VN_EFJ, row).trimmed();
        if (!efj.isEmpty() && efj > QLatin1String("0")
            && !jatad(SynaSkilabod(QStringLiteral("Eining tengd fasteign, henda samt ?"), 36))) {
            SkrifaStodulinu(QStringLiteral("Færslu ekki hent"));
            return false;
        }
        // The number is shown in two halves: 0102 is asked about as 01-02.
        return jatad(SynaSkilabod(QStringLiteral("Henda færslu ? ") + rymi.left(2) + u'-' + rymi.mid(2, 2), 36));
    });
    if (!hent)
        return;
    // The stored line is deleted first, and the grid row goes only after the answer 0, so a failed
    // deletion leaves the line in view.
    if (uu::EydaEiningalinu(w->landnr(), w->mhl(), rymi) != 0) {
        // A refused key was named in its box already.
        if (!uu::eydingartexti(w->landnr(), w->mhl(), rymi).isRefused())
            SynaKodaskilabod(105);
        return;
    }
    g->deleteRows(row, 1);
    // The marks must follow the rows at once, or the changes of the lines below would be saved
    // under the wrong row numbers.
    linaEydd(g, row);
    gLinaBreytt = 0;
    SynaKodaskilabod(111);
    w->ReiknaHaedir();
}

void frmBReinLinur::butNylina_Click()
{
    SpreadGrid *g = w->sprVNot();
    const int row = g->activeRow();
    if (gMaBreyta == 1 && w->grunnur() == 1 && row > 0 && !w->velmatIGangi()) {
        const bool ja = medanUpptekinn([&] {
            return jatad(SynaSkilabod(QStringLiteral("Búa til nýja línu á undan ") + g->text(frmBRein::VN_RYMI, row), 36));
        });
        if (ja) {
            g->insertRows(row, 1);
            // The line that stood here and those below have moved down one, and their pending
            // changes move with them.
            linaSett(g, row);
            g->setLocked(frmBRein::VN_RYMI, row, false);
            g->setActiveCell(frmBRein::VN_RYMI, row);
            // Nothing has been typed in the new line, so it is not pending until its first change.
            gLinaBreytt = 0;
        }
    }
    // The focus returns to the grid whatever the answer was, also when no line could be inserted.
    g->setFocus(Qt::OtherFocusReason);
}

void frmBReinLinur::butNyhaed_Click()
{
    SpreadGrid *g = w->sprVNot();
    const int row = g->activeRow();
    if (row < 1 || w->velmatIGangi())
        return;
    const QString rymi = g->text(frmBRein::VN_RYMI, row);
    medanUpptekinn([&] {
        if (!jatad(SynaSkilabod(QStringLiteral("Breyta hæðar og raðnúmeri ") + rymi, 36)))
            return;
        frmNyhaed dlg(w);
        dlg.Frame1()->setTitle(dlg.Frame1()->title() + u' ' + w->landnr());
        dlg.txtPMhl()->setFieldText(w->mhl());
        dlg.txtPHaedein()->setFieldText(rymi);
        // Both the old and the new number start out as the line's present one, so the user edits
        // the new one from there.
        dlg.txtPNyhaedein()->setFieldText(rymi);
        dlg.exec();
    });
}

// ---------------------------------------------------------------- sprBMat

void frmBReinLinur::sprBMat_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    const LinuBrottfor brottfor(this, w->sprBMat(), row, cancel);
    if (m_upptekinn || w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprBMat();
    if (utAnBreytingar(newRow))
        return;
    SkrifaStodulinu(QString());
    if (gLinaBreytt == 1) {
        const uu::Brottfor b = uu::profaMatsreit(*g->gridModel(), col, row);
        synaBod(b.kodar, b.stada);
        if (b.haett) {
            *cancel = true;
            return;
        }
    }
    // The line is saved when the cursor ends on another row, past locked cells too.
    const QPoint stadur = uu::naestiOlaestiReitur(*g->gridModel(), col, row, newCol, newRow);
    // The two tests cover different moves. A step within row 4 whose next unlocked cell lies in
    // row 5 is caught by the first, and a direct move to another row or out of the grid by the
    // second.
    if (gLinaBreytt == 1 && (stadur.y() != row || newRow != row)) {
        if (!medanUpptekinn([&] { return vistaMatslinu(row); }))
            *cancel = true;
        gLinaBreytt = 0;
    }
    // After a refusal the cursor must stay put, so the skipping of locked cells is left out.
    if (!*cancel)
        uu::SleppaLaestumReitum(g, col, row, newCol, newRow);
}

bool frmBReinLinur::vistaMatslinu(int row)
{
    SpreadGrid *g = w->sprBMat();
    // The question is asked only when the stage is empty, and the answer 7 stops the save. The
    // false result then makes the caller cancel the move.
    if (g->text(frmBRein::BM_BSTI, row).isEmpty()
        && SynaSkilabod(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), 4, QStringLiteral("Byggingarstig"))
               == 7)
        return false;
    const korvall::Payload texti = uu::matsfaersla(*g->gridModel(), row, w->adferd());
    return !VistaEiningalinu(texti, QStringLiteral("1"), w->landnr(), w->mhl());
}

void frmBReinLinur::sprBMat_KeyPress(QChar *ch)
{
    SpreadGrid *g = w->sprBMat();
    if (g->activeCol() != frmBRein::BM_BSTI || ch->isNull())
        return;
    if (!breytanlegt()) {
        *ch = QChar();
        return;
    }
    if (*ch == u'?') {
        *ch = QChar();
        veljaByggingarstig();
        return;
    }
    // A key that opens the cell's editor reaches the handler again from the editor:
    // it was tested already.
    QWidget *fokus = QApplication::focusWidget();
    // The place of the focus tells the two passes of one key apart: inside the viewport the key
    // comes from the cell's editor, otherwise from the grid.
    const bool ritill = fokus && g->viewport()->isAncestorOf(fokus);
    // A "4" typed on the cell is tested and remembered, then let through once when the editor
    // repeats it. Clearing it here means a second "4" typed in the editor is tested.
    if (ritill && m_profadurStafur == *ch) {
        m_profadurStafur = QChar();
        return;
    }
    m_profadurStafur = QChar();
    // Backspace passes untested. Other keys are tested singly, as a one-character text, and not
    // together with what the cell already holds.
    if (*ch != u'\b' && !ErByggingarstig(QString(*ch)))
        *ch = QChar();
    else if (!ritill)
        m_profadurStafur = *ch;
}

void frmBReinLinur::veljaByggingarstig()
{
    if (!breytanlegt() || w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprBMat();
    const int col = g->activeCol(), row = g->activeRow();
    if (col != frmBRein::BM_BSTI || row < 1)
        return;
    gVidtakandi = PickerTarget::activeCell(g);
    // The picker writes straight into the cell, so comparing the text before and after is how a
    // choice is noticed. Closing the picker, or picking the same stage again, marks nothing.
    const QString adur = g->text(col, row);
    medanUpptekinn([&] {
        frmBstig picker(w);
        if (!FyllaKodalista(picker.lstBstig(), Kodatafla::BSTIG2, 2, 1))
            SynaSkilabod(QStringLiteral("Tókst ekki að sækja byggingarstig"), 48);
        picker.exec();
    });
    gVidtakandi = PickerTarget();
    // The pick is this grid's: the usage-unit grid must not take it for one of its own.
    gValidKodi = 0;
    if (g->text(col, row) != adur)
        merkja(g, row);
    g->setActiveCell(col, row);
    g->setFocus(Qt::OtherFocusReason);
}

void frmBReinLinur::sprBMat_RightButtonDown(int col, int row)
{
    // Row 0 is the header, so a right click on the stage column's heading sets all the lines, and
    // one on a line does nothing here.
    if (row == 0 && col == frmBRein::BM_BSTI)
        stillaAllarLinur();
}

void frmBReinLinur::stillaAllarLinur()
{
    if (!breytanlegt() || w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprBMat();
    const QString val = medanUpptekinn([&] {
        frmMStilla dlg(w);
        dlg.setMStillaGerd(1);
        if (!FyllaKodalista(dlg.lstListi(), Kodatafla::BSTIG2, 2, 1))
            return QString();
        dlg.setWindowTitle(QStringLiteral("Stilla byggingarstig fyrir allar línur"));
        dlg.exec();
        return dlg.MStillaVal();
    });
    if (val.isEmpty())
        return;
    const QString stig = FaSvid(val, 1, QStringLiteral(":"));
    const int linur = g->maxRows();
    // Each line is saved on its own: a refused one stops only itself and the lines after
    // it still go. A line not saved shows the stage the register holds.
    QStringList hafnadar;
    int fyrstaOvistud = 0;
    {
        korvall::IndependentItems linurnar("frmBReinLinur::stillaAllarLinur");
        for (int row = 1; row <= linur; ++row) {
            // A row without a unit number holds no line to save.
            if (g->text(frmBRein::BM_RYMI, row).isEmpty())
                continue;
            const QString lina = QStringLiteral("lína ") + QString::number(row);
            linurnar.nextItem(lina);
            const QString adur = g->text(frmBRein::BM_BSTI, row);
            g->setText(frmBRein::BM_BSTI, row, stig);
            // The departure below takes the line's change from this mark. Without it the handler
            // would find nothing pending and save nothing.
            merkja(g, row);
            bool cancel = false;
            // The cursor does not really move. Naming the next row makes the handler treat the
            // line as left and save it, on the last line too, where row + 1 lies past the end.
            sprBMat_LeaveCell(frmBRein::BM_BSTI, row, frmBRein::BM_BSTI, row + 1, &cancel);
            // The outcome is asked for while this line is still the current item, before
            // nextItem() moves on.
            if (linurnar.itemFailed())
                hafnadar << lina + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
            if (cancel) {
                g->setText(frmBRein::BM_BSTI, row, adur);
                if (fyrstaOvistud == 0)
                    fyrstaOvistud = row;
            }
        }
    }
    // Each save's status gives way to the next one's: the refused lines are named once
    // all have gone.
    if (!hafnadar.isEmpty()) {
        const QString texti = QStringLiteral("Ekki vistað: ") + hafnadar.join(QStringLiteral(", "));
        SkrifaStodulinu(texti);
        medanUpptekinn([&] { SynaSkilabod(texti, 48); });
    }
    // The cursor stays on the first line not saved, as after any refused save, and its
    // mark stays cleared: the stage it shows is the register's, not one the user chose,
    // so leaving it or closing the window sends nothing of it.
    if (fyrstaOvistud > 0) {
        g->setActiveCell(frmBRein::BM_BSTI, fyrstaOvistud);
        g->setFocus(Qt::OtherFocusReason);
        gLinaBreytt = 0;
    }
}

void frmBReinLinur::sprBMat_RightButtonUp(int col, int row, const QPoint &globalPos)
{
    Q_UNUSED(col);
    if (row < 1)
        return;
    const QString rymi = w->sprBMat()->text(frmBRein::BM_RYMI, row);
    gValinLandnr = w->landnr();
    gValinMhl = w->mhl();
    // A unit 0102 gives floor 01 and unit 02.
    gValinHaed = rymi.left(2);
    gValinEining = rymi.right(2);
    // An empty unit number leaves both parts empty, and the menu is not opened.
    if (gValinHaed.isEmpty() || gValinEining.isEmpty())
        return;
    QWidget *main = korvall::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuBygg")) : nullptr;
    if (!menu)
        return;
    // The menu is told who raised it before it opens. popup() returns at once, so the keys must
    // stay in the globals until an entry is chosen.
    korvall::main::contextMenuRaisers().mnuBygg = this;
    menu->popup(globalPos);
}

// ---------------------------------------------------------------- sprBSkod

void frmBReinLinur::sprBSkod_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    const LinuBrottfor brottfor(this, w->sprBSkod(), row, cancel);
    if (m_upptekinn || w->velmatIGangi())
        return;
    SpreadGrid *g = w->sprBSkod();
    const bool bilskur = w->adferd() == u'B';
    if (utAnBreytingar(newRow))
        return;
    SkrifaStodulinu(QString());
    if (gLinaBreytt == 1) {
        const uu::Brottfor b = uu::profaSkodunarreit(*g->gridModel(), col, row, bilskur);
        synaBod(b.kodar, b.stada);
        if (b.haett) {
            *cancel = true;
            return;
        }
    }
    // A move within the line only tests the cell. The whole line is saved when the row changes or
    // the focus goes out.
    if (gLinaBreytt == 1 && newRow != row) {
        // This must come before the record is built, as both work on the same row of the grid's
        // model.
        uu::fullgeraSkodun(*g->gridModel(), row, bilskur);
        const korvall::Payload texti = uu::skodunarfaersla(*g->gridModel(), row, bilskur);
        // As with the other saves, true means failure. The two kinds of line have separate save
        // functions but the same result.
        const bool mistokst = medanUpptekinn([&] {
            return bilskur ? VistaSkodunarlinuB(texti, w->landnr(), w->mhl())
                           : VistaSkodunarlinu(texti, w->landnr(), w->mhl());
        });
        gLinaBreytt = 0;
        if (mistokst) {
            // A refused field has already been named, so the general message is left for other
            // failures.
            if (!texti.isRefused())
                SynaKodaskilabod(105);
            *cancel = true;
            return;
        }
    }
    uu::SleppaLaestumReitum(g, col, row, newCol, newRow);
}

void frmBReinLinur::sprBSkod_Advance(bool forward)
{
    // Past the end of the last line the cursor starts over on this grid's first line,
    // once the grid has finished with the key.
    SpreadGrid *g = w->sprBSkod();
    const int col = g->activeCol(), row = g->activeRow();
    if (!forward || row != g->maxRows() || row < 1)
        return;
    // By the time this runs the cursor may have been moved elsewhere, and the jump is then
    // dropped.
    korvall::deferMove(this, [this, g, col, row] {
        if (g->activeCol() != col || g->activeRow() != row)
            return;
        bool cancel = false;
        // The jump is tested and saved like any departure. In a grid with a single line it goes
        // from row 1 to row 1, so nothing is saved and a change stays pending.
        sprBSkod_LeaveCell(col, row, 1, 1, &cancel);
        if (cancel)
            return;
        g->setActiveCell(1, 1);
        uu::SleppaLaestumReitum(g, col, row, 1, 1);
    });
}
