// The ownership-parts grid sprEignir of the building table: the user completes the
// ownership parts (name number, usage, classes, unit of area) and each changed row is
// stored with 616 as the cursor leaves it. A name number brings its name, a usage code
// its text; "?" or a double click opens the names or the usage picker; entering the tax
// class asks the server whether the row's number may have one; a right click raises the
// main window's menu for changing a property number; "&Nýtt matsnr." follows the row.
#include "frmnyrein.h"
#include "deferredmove.h"
#include "framhja.h"
#include "frmnyreinstjornur.h"

#include "colors.h"
#include "contextraisers.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "eignalinur.h"
#include "faerslur.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "lodastada.h"
#include "lookups.h"
#include "mathead.h"
#include "notandarettindi.h"
#include "rettindi.h"
#include "rowchecks.h"
#include "rowsaves.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "toflureitir.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

const QString kEignaValmynd = QStringLiteral("eignavalmynd");

// What the main window's "Skipta út fastanúmeri" reads of this grid.
class EignaValmynd : public QObject, public korvall::main::OwnershipGridRaiser
{
public:
    explicit EignaValmynd(frmNyRein *w) : QObject(w), m_w(w) { setObjectName(kEignaValmynd); }
    const korvall::SpreadGridModel *sprEignir() const override { return m_w->sprEignir()->gridModel(); }
    int activeRow() const override { return m_w->sprEignir()->activeRow(); }
    QString bLandnr() const override { return m_bLandnr; }

    QString m_bLandnr;

private:
    frmNyRein *m_w;
};

// Sets the flag for as long as it lives.
class Upptekinn
{
public:
    explicit Upptekinn(bool &flagg) : m_flagg(flagg), m_adur(flagg) { m_flagg = true; }
    ~Upptekinn() { m_flagg = m_adur; }

private:
    bool &m_flagg;
    bool m_adur;
};

// The grid puts its cursor on the cell it was moving to once the handler returns; a
// move of the handler's own follows after that.
void faraSidan(SpreadGrid *g, int col, int row, bool vinstri = false)
{
    korvall::deferMove(g, [g, col, row, vinstri] {
        if (row > g->maxRows())
            return;
        g->setActiveCell(col, row);
        if (vinstri)
            g->setLeftCol(1);
    });
}

} // namespace

bool frmNyRein::maBreytaGognum() const
{
    return gMaBreytaGognum != 0 && !m_skodun;
}

void frmNyRein::tengjaEignir()
{
    SpreadGrid *g = c->sprEignir;
    connect(g, &SpreadGrid::click, this, &frmNyRein::sprEignir_Click);
    connect(g, &SpreadGrid::dblClick, this, &frmNyRein::sprEignir_DblClick);
    connect(g, &SpreadGrid::keyPress, this, &frmNyRein::sprEignir_KeyPress);
    connect(g, &SpreadGrid::rightClick, this,
            [this](int, int, const QPoint &globalPos) { sprEignir_RightClick(globalPos); });
    connect(g, &SpreadGrid::gotFocus, this, &frmNyRein::sprEignir_GotFocus);
    c->butMatsnr->setToolTip(QStringLiteral("Úthluta mateiningarnúmerum"));
    new EignaValmynd(this);
}

void frmNyRein::sprEignir_Change(int col, int row)
{
    merkjaBreytingu(c->sprEignir, col, row);
}

void frmNyRein::sprEignir_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    SpreadGrid *g = c->sprEignir;
    if (m_eignirUpptekinn || row < 1 || row > g->maxRows())
        return;
    // The focus leaving with a change of the description (-1) is not this grid's to store.
    if (newRow < 0 && m_faerslaBreytt < 0)
        return;
    const bool breytt = m_faerslaBreytt != 0;
    if (breytt) {
        if (m_faerslaBreytt == col)
            g->setForeColor(col, row, korvall::standardColor(12));
        if (col == bt::EignCol::Heinum) {
            const QString heinum = g->text(bt::EignCol::Heinum, row).trimmed();
            if (!heinum.isEmpty())
                g->setText(bt::EignCol::Heiti, row, FaHeiti(heinum));
        } else if (col == bt::EignCol::Notk && m_faerslaBreytt == bt::EignCol::Notk) {
            const QString kodi = g->text(bt::EignCol::Notk, row).trimmed();
            if (kodi.toInt() > 0) {
                g->setText(bt::EignCol::Texti, row, FaNotkunartexta(kodi, 3));
                // A code without a text is refused where it stands: nothing of the row
                // is stored until it is mended, and the change stays pending.
                if (g->text(bt::EignCol::Texti, row).trimmed().isEmpty()) {
                    SkrifaStodulinu(bt::notkunEkkiTil(kodi));
                    if (cancel)
                        *cancel = true;
                    return;
                }
            }
        } else if (col == bt::EignCol::Sfl) {
            g->setText(bt::EignCol::Sfl, row, g->text(bt::EignCol::Sfl, row).toUpper());
        }
    }
    // The name's text is looked up, not typed: from the name number on to the usage.
    if (col == bt::EignCol::Heinum && newCol == bt::EignCol::Heiti && newRow == row)
        faraSidan(g, bt::EignCol::Notk, row);

    if (breytt && newRow != row) {
        if (!bt::erGiltMatsnumer(g->text(bt::EignCol::Matsnumer, row))) {
            // Refused: nothing of the row is stored, what was typed stays in it.
            m_faerslaBreytt = 0;
            m_linaHafnad = true;
            SkrifaStodulinu(QStringLiteral("Ólöglegt matsnúmer"));
        } else {
            if (g->text(bt::EignCol::Eining, row).isEmpty())
                g->setText(bt::EignCol::Eining, row, QStringLiteral("m²"));
            QStringList cells, hausar;
            for (int d = 1; d <= bt::EignCol::Count; ++d) {
                cells << bt::faersluTexti(g, d, row);
                hausar << g->headText(d);
            }
            const korvall::Payload faersla = bt::eignaFaersla(cells, c->labHeinum->text(), hausar);
            SkrifaLog(QStringLiteral("UPDMATEIN grunnur=") + QString::number(korvall::sendingDatabase()));
            // Cleared before the request: a box or a focus change during the store must
            // not store the row a second time.
            m_faerslaBreytt = 0;
            int nidurstada = -1;
            {
                Upptekinn u(m_eignirUpptekinn);
                nidurstada = bt::skraEiningar(bt::UPDMATEIN, faersla, landnr(), mhlnr());
            }
            const bt::EftirEignavistun e = bt::eftirEignavistun(nidurstada);
            if (e.svartur)
                g->setRowForeColor(row, korvall::standardColor(0));
            if (e.endurhlada)
                FaMatseiningar(landnr(), mhlnr(), false);
            m_faerslaBreytt = 0;
        }
    }

    if (newRow < 1 || newRow > g->maxRows())
        return;
    // The tax class is open only for a number the server confirms.
    if (maBreytaGognum() && newCol == bt::EignCol::Sfl && m_skattflokkurLaestur)
        g->setLocked(bt::EignCol::Sfl, newRow, !AthugaFastanumer(g->text(bt::EignCol::Matsnumer, newRow)));
    if (newRow != row) {
        const QString heinum = g->text(bt::EignCol::Heinum, newRow);
        if (!heinum.trimmed().isEmpty() && heinum != c->labHeinum2->text())
            c->labHeinum2->setText(heinum);
        stillaMatsnr(newRow);
    }
}

void frmNyRein::sprEignir_Advance(bool forward)
{
    // As the space sizes: the row stored, a new row, the cursor to its first column.
    bt::framhja(
        bt::Grid::Einingar, c->sprEignir, m_faerslaBreytt, forward,
        [this](int col, int row, int newCol, int newRow, bool *cancel) {
            sprEignir_LeaveCell(col, row, newCol, newRow, cancel);
        },
        bt::EignCol::Matsnumer);
}

void frmNyRein::sprEignir_KeyDown(int *, Qt::KeyboardModifiers)
{
    // Ownership parts are formed by the computation; none is deleted here.
}

void frmNyRein::sprEignir_Click(int, int row)
{
    stillaMatsnr(row);
}

void frmNyRein::sprEignir_DblClick(int col, int)
{
    if (col == bt::EignCol::Heinum || col == bt::EignCol::Notk)
        veljaIEignum();
}

void frmNyRein::sprEignir_KeyPress(QChar *ch)
{
    if (*ch != QLatin1Char('?'))
        return;
    const int col = c->sprEignir->activeCol();
    if (col != bt::EignCol::Heinum && col != bt::EignCol::Notk)
        return;
    // "?" asks; it never becomes the cell's text.
    *ch = QChar();
    veljaIEignum();
}

void frmNyRein::veljaIEignum()
{
    // A view-only window writes nothing into the grid.
    if (!maBreytaGognum())
        return;
    SpreadGrid *g = c->sprEignir;
    const int col = g->activeCol();
    const int row = g->activeRow();
    if (row < 1 || row > g->maxRows())
        return;
    // The pending change stays pending: a picker closed without a choice loses nothing,
    // and the focus going to the picker stores nothing (the busy flag). A pick another
    // window left behind is not taken for this one's.
    gValidKodi = 0;
    gValidTexti.clear();
    m_eignirVal = true;
    if (col == bt::EignCol::Heinum) {
        // Only a row that holds a unit takes a name.
        if (g->text(bt::EignCol::Eign, row).trimmed().isEmpty()) {
            m_eignirVal = false;
            return;
        }
        gVidtakandi = PickerTarget::cell(g, bt::EignCol::Heinum, row);
        Upptekinn u(m_eignirUpptekinn);
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), landnr());
    } else if (col == bt::EignCol::Notk) {
        const int fyrsta = bt::fyrstaNotkun(g->text(bt::EignCol::Notk, row));
        g->setActiveCell(bt::EignCol::Notk, row);
        gVidtakandi = PickerTarget::activeCell(g);
        Upptekinn u(m_eignirUpptekinn);
        frmNotk picker(this);
        SaekjaNotkunarlista(picker.lstNotk(), fyrsta, 999, 0);
    } else {
        m_eignirVal = false;
        return;
    }
    gVidtakandi = PickerTarget();
    g->setActiveCell(col, row);
    g->setFocus(Qt::OtherFocusReason);
    sprEignir_GotFocus();
    m_eignirVal = false;
}

void frmNyRein::sprEignir_GotFocus()
{
    if (m_eignirUpptekinn || !m_eignirVal || gValidKodi == 0)
        return;
    // A choice of a picker: leaving the cell brings its text, leaving the row stores it.
    merkjaBreytingu(c->sprEignir, c->sprEignir->activeCol(), c->sprEignir->activeRow());
    gValidKodi = 0;
    gValidTexti.clear();
    gVidtakandi = PickerTarget();
}

void frmNyRein::sprEignir_RightClick(const QPoint &globalPos)
{
    auto *valmynd = findChild<EignaValmynd *>(kEignaValmynd, Qt::FindDirectChildrenOnly);
    if (!valmynd)
        return;
    valmynd->m_bLandnr = landnr();
    if (HefurRettindi(int16_t(gNotandanr), QStringLiteral("BREYTAFASTNUM"), ATHUGA_RETTINDI, QStringLiteral("0")) == 0)
        return;
    QWidget *adal = korvall::mainWindow();
    auto *menu = adal ? adal->findChild<QMenu *>(QStringLiteral("mnuBrFnum")) : nullptr;
    if (!menu)
        return;
    korvall::main::contextMenuRaisers().mnuBrFnum = valmynd;
    menu->popup(globalPos);
}

void frmNyRein::stillaMatsnr(int row)
{
    SpreadGrid *g = c->sprEignir;
    const bool virkur = row >= 1 && row <= g->maxRows()
                        && bt::maFaNyttMatsnumer(g->text(bt::EignCol::Matsnumer, row), g->text(bt::EignCol::Eign, row),
                                                 Notandarettindi.UTHL_MATSNR != 0, maBreytaGognum());
    c->butMatsnr->setEnabled(virkur);
}
