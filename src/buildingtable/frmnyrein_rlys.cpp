// The space-description grid sprRlys of the building table: each space's area
// classification, text, building stage with its date and counts of rooms and fittings,
// stored with 419 as the cursor leaves the row. The building-stage cell takes only the
// codes of the stage list and has its picker ("?" or a double click); a right click on
// its heading sets one stage on every row; its date is typed afresh; Alt+D deletes the
// description; a right click raises the main window's building-history menu. The rows of
// a block changed at once and of the stage for all are stored each on its own: a
// refused row stops only itself and is named at the end.
#include "frmnyrein.h"
#include "framhja.h"
#include "frmnyreinstjornur.h"

#include "colors.h"
#include "contextraisers.h"
#include "faerslur.h"
#include "frmbstig.h"
#include "frmmstilla.h"
#include "kodalisti.h"
#include "mainhooks.h"
#include "mathead.h"
#include "msgbox.h"
#include "rlyslinur.h"
#include "rowchecks.h"
#include "rowsaves.h"
#include "rowsdelete.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflureitir.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

const QString kRlysValmynd = QStringLiteral("rlysvalmynd");

// What the main window's "Byggingsaga" reads: the unit named when the menu was raised.
class RlysValmynd : public QObject, public korvall::main::BuildingRaiser
{
public:
    explicit RlysValmynd(QObject *foreldri) : QObject(foreldri) { setObjectName(kRlysValmynd); }
    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override { return m_lyklar; }

    korvall::main::BuildingHistoryKeys m_lyklar;
};

// A row as the user knows it when it is named in a message.
QString rlysLina(int row)
{
    return QStringLiteral("lína ") + QString::number(row);
}

class RlysUpptekinn
{
public:
    explicit RlysUpptekinn(bool &flagg) : m_flagg(flagg), m_adur(flagg) { m_flagg = true; }
    ~RlysUpptekinn() { m_flagg = m_adur; }

private:
    bool &m_flagg;
    bool m_adur;
};

} // namespace

void frmNyRein::tengjaRlys()
{
    SpreadGrid *g = c->sprRlys;
    g->setToolTip(QStringLiteral("Lýsing á einingum"));
    connect(g, &SpreadGrid::keyPress, this, &frmNyRein::sprRlys_KeyPress);
    connect(g, &SpreadGrid::dblClick, this, &frmNyRein::sprRlys_DblClick);
    connect(g, &SpreadGrid::editMode, this,
            [this](int col, int row, int mode, bool) { sprRlys_EditMode(col, row, mode); });
    connect(g, &SpreadGrid::rightButtonDown, this,
            [this](int col, int row, const QPoint &) { sprRlys_RightButtonDown(col, row); });
    connect(g, &SpreadGrid::rightClick, this,
            [this](int col, int row, const QPoint &globalPos) { sprRlys_RightButtonUp(col, row, globalPos); });
    new RlysValmynd(this);
}

void frmNyRein::sprRlys_Change(int col, int row)
{
    SpreadGrid *g = c->sprRlys;
    merkjaBreytingu(g, col, row);
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (m_rlysUpptekinn || !g->selectedBlock(&c1, &r1, &c2, &r2) || r1 == r2)
        return;
    // A change over a block of rows stores each of its rows that is a space, each on its
    // own: a refused row keeps its red cell and the rows after it still go.
    QStringList hafnadar;
    {
        korvall::IndependentItems radir("frmNyRein::sprRlys_Change");
        for (int r = r1; r <= r2 && r <= g->maxRows(); ++r) {
            if (g->text(bt::RlysCol::Rymi, r).trimmed().isEmpty())
                continue;
            const QString lina = rlysLina(r);
            radir.nextItem(lina);
            m_merki.merkja(g, r, col);
            bool haett = false;
            {
                RadBrottfor brottfor(this, g, r, &haett);
                sprRlys_LeaveCell(col, r, 1, r + 1, &haett);
            }
            if (radir.itemFailed())
                hafnadar << lina + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
        }
    }
    segjaOvistadar(hafnadar);
}

void frmNyRein::sprRlys_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    Q_UNUSED(newCol);
    SpreadGrid *g = c->sprRlys;
    if (m_rlysUpptekinn || row < 1 || row > g->maxRows() || m_faerslaBreytt == 0)
        return;
    // The focus leaving with a change of the description (-1) is not this grid's to store.
    if (newRow < 0 && m_faerslaBreytt < 0)
        return;
    if (m_faerslaBreytt == col)
        g->setForeColor(col, row, korvall::standardColor(12));
    if (col == bt::RlysCol::BstigDags) {
        const QString t = g->text(bt::RlysCol::BstigDags, row);
        if (!t.trimmed().isEmpty())
            g->setValue(bt::RlysCol::BstigDags, row, SmidaDagsetningu(t.mid(0, 2), t.mid(3, 2), t.mid(6, 4)));
    }
    if (col == bt::RlysCol::Ibflm && !bt::erGildFlokkun(g->text(bt::RlysCol::Ibflm, row))) {
        SkrifaStodulinu(QStringLiteral("Ógild flokkun flatarmáls"));
        if (cancel)
            *cancel = true;
        return;
    }
    if (cancel && *cancel)
        return;
    if (row == newRow && row == g->activeRow())
        return;

    QStringList cells, hausar;
    for (int d = 1; d <= bt::RlysCol::Count; ++d) {
        cells << bt::faersluTexti(g, d, row);
        hausar << g->headText(d);
    }
    const korvall::Payload faersla = bt::rlysFaersla(cells, hausar);
    // Cleared before the question and the request: the focus going to a box must not
    // store the row a second time.
    m_faerslaBreytt = 0;
    RlysUpptekinn u(m_rlysUpptekinn);
    if (g->text(bt::RlysCol::Bstig, row).trimmed().isEmpty()
        && SynaSkilabod(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), 4, QStringLiteral("Byggingarstig"))
               != 6) {
        if (cancel)
            *cancel = true;
        return;
    }
    if (bt::skraRlys(faersla, landnr(), mhlnr()) == 0)
        g->setRowForeColor(row, korvall::standardColor(0));
    else if (cancel)
        *cancel = true;
    m_faerslaBreytt = 0;
}

void frmNyRein::sprRlys_Advance(bool forward)
{
    // As the space sizes: the row stored, a new row, the cursor to its space column.
    bt::framhja(
        bt::Grid::Einingar, c->sprRlys, m_faerslaBreytt, forward,
        [this](int col, int row, int newCol, int newRow, bool *cancel) {
            sprRlys_LeaveCell(col, row, newCol, newRow, cancel);
        },
        bt::RlysCol::Rymi);
}

void frmNyRein::sprRlys_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    if (!bt::erEydingarlykill(*key, shift, maBreytaGognum() ? 1 : 0))
        return;
    *key = 0;
    SpreadGrid *g = c->sprRlys;
    const int lina = g->activeRow();
    if (lina < 1 || lina > g->maxRows())
        return;
    if (!bt::eydaRymislysingu(landnr(), mhlnr(), g->text(bt::RlysCol::Rymi, lina)))
        return;
    g->deleteRows(lina, 1);
    // A change of the row deleted is no change of the row that takes its place.
    m_merki.rodEydd(g, lina);
    m_faerslaBreytt = 0;
}

void frmNyRein::sprRlys_KeyPress(QChar *ch)
{
    SpreadGrid *g = c->sprRlys;
    if (g->activeCol() != bt::RlysCol::Bstig || ch->isNull())
        return;
    if (*ch == QLatin1Char('?')) {
        *ch = QChar();
        veljaByggingarstig();
        return;
    }
    if (*ch == QLatin1Char('\b'))
        return;
    QStringList atridi;
    for (int i = 0; i < c->cmbBstig->count(); ++i)
        atridi << c->cmbBstig->itemText(i);
    if (!bt::erStigsstafur(*ch, atridi))
        *ch = QChar();
}

void frmNyRein::sprRlys_DblClick(int col, int)
{
    if (col == bt::RlysCol::Bstig)
        veljaByggingarstig();
}

void frmNyRein::veljaByggingarstig()
{
    // A view-only window writes nothing into the grid.
    if (!maBreytaGognum())
        return;
    SpreadGrid *g = c->sprRlys;
    const int col = g->activeCol();
    const int row = g->activeRow();
    if (col != bt::RlysCol::Bstig || row < 1 || row > g->maxRows())
        return;
    const QString adur = g->text(col, row);
    gVidtakandi = PickerTarget::activeCell(g);
    bool fyllt = false;
    {
        // The focus going to the picker stores nothing; a pending change stays pending.
        RlysUpptekinn u(m_rlysUpptekinn);
        frmBstig picker(this);
        fyllt = FyllaKodalista(picker.lstBstig(), Kodatafla::BSTIG2, 2, 1);
        if (fyllt)
            picker.exec();
    }
    gVidtakandi = PickerTarget();
    if (!fyllt) {
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja byggingarstig, hætti í kerfi"), 48);
        korvall::markRunFailed();
        korvall::closeMainWindow();
        korvall::endProgram();
    }
    // The pick is told by the cell itself: the same stage again is no change. This is
    // the grid's one picker and its pick is taken here; the focus coming to the grid
    // takes none, so that a pick another window's picker left is never this grid's.
    gValidKodi = 0;
    gValidTexti.clear();
    if (g->text(col, row) != adur)
        merkjaBreytingu(g, bt::RlysCol::Bstig, row);
    g->setActiveCell(col, row);
    g->setFocus(Qt::OtherFocusReason);
}

void frmNyRein::sprRlys_EditMode(int col, int row, int mode)
{
    if (mode != 1 || col != bt::RlysCol::BstigDags)
        return;
    // The date is typed afresh: the editor opens empty (a typed first key stays, it
    // comes after), and Esc still leaves the stored date.
    SpreadGrid *g = c->sprRlys;
    const auto ritlar = g->viewport()->findChildren<QLineEdit *>();
    for (QLineEdit *ritill : ritlar)
        if (ritill->isVisible() && ritill->text() == g->text(col, row))
            ritill->clear();
}

void frmNyRein::sprRlys_RightButtonDown(int col, int row)
{
    if (row == 0 && col == bt::RlysCol::Bstig)
        stillaByggingarstigAllra();
}

void frmNyRein::stillaByggingarstigAllra()
{
    // Another user's data shown for viewing is not written.
    if (!maBreytaGognum())
        return;
    SpreadGrid *g = c->sprRlys;
    QString val;
    {
        RlysUpptekinn u(m_rlysUpptekinn);
        frmMStilla dlg(this);
        dlg.setMStillaGerd(1);
        if (FyllaKodalista(dlg.lstListi(), Kodatafla::BSTIG2, 2, 1)) {
            dlg.setWindowTitle(QStringLiteral("Stilla byggingarstig fyrir allar línur"));
            dlg.exec();
            val = dlg.MStillaVal();
        }
    }
    if (val.isEmpty())
        return;
    const QString stig = bt::stigAfVali(val);
    // Each row is stored on its own: a refused one stops only itself and the rows after
    // it still go. A row not stored shows the stage the register holds, in red.
    QStringList hafnadar;
    int fyrstaOvistud = 0;
    {
        korvall::IndependentItems radir("frmNyRein::stillaByggingarstigAllra");
        for (int r = 1; r <= g->maxRows(); ++r) {
            if (g->text(bt::RlysCol::Rymi, r).trimmed().isEmpty())
                continue;
            const QString lina = rlysLina(r);
            radir.nextItem(lina);
            const QString adur = g->text(bt::RlysCol::Bstig, r);
            g->setText(bt::RlysCol::Bstig, r, stig);
            m_merki.merkja(g, r, bt::RlysCol::Bstig);
            bool haett = false;
            {
                RadBrottfor brottfor(this, g, r, &haett);
                sprRlys_LeaveCell(bt::RlysCol::Bstig, r, bt::RlysCol::Bstig, r + 1, &haett);
            }
            if (radir.itemFailed())
                hafnadar << lina + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
            if (haett) {
                g->setText(bt::RlysCol::Bstig, r, adur);
                if (fyrstaOvistud == 0)
                    fyrstaOvistud = r;
            }
        }
    }
    segjaOvistadar(hafnadar);
    // The cursor stays on the first row not stored, as after any refused store, and no
    // change is left pending: the stage it shows is the register's, not one the user
    // chose, so leaving it or closing the table stores nothing of it.
    if (fyrstaOvistud > 0) {
        g->setActiveCell(bt::RlysCol::Bstig, fyrstaOvistud);
        g->setFocus(Qt::OtherFocusReason);
        m_faerslaBreytt = 0;
    }
}

void frmNyRein::segjaOvistadar(const QStringList &hafnadar)
{
    if (hafnadar.isEmpty())
        return;
    // Each store's status gives way to the next one's: the refused rows are named once
    // all have gone. The focus going to the box stores nothing.
    const QString texti = QStringLiteral("Ekki vistað: ") + hafnadar.join(QStringLiteral(", "));
    SkrifaStodulinu(texti);
    RlysUpptekinn u(m_rlysUpptekinn);
    SynaSkilabod(texti, 48);
}

void frmNyRein::sprRlys_RightButtonUp(int, int row, const QPoint &globalPos)
{
    SpreadGrid *g = c->sprRlys;
    const int virk = g->activeRow();
    // Over the rows only: the heading's button belongs to the stage for all rows.
    if (row < 1 || virk < 1 || virk > g->maxRows())
        return;
    auto *valmynd = findChild<RlysValmynd *>(kRlysValmynd, Qt::FindDirectChildrenOnly);
    if (!valmynd)
        return;
    const QString rymi = g->text(bt::RlysCol::Rymi, virk);
    gValinLandnr = landnr();
    gValinMhl = mhlnr();
    gValinHaed = rymi.left(2);
    gValinEining = rymi.right(2);
    valmynd->m_lyklar = {gValinLandnr, gValinMhl, gValinHaed, gValinEining};
    QWidget *adal = korvall::mainWindow();
    auto *menu = adal ? adal->findChild<QMenu *>(QStringLiteral("mnuBygg")) : nullptr;
    if (!menu)
        return;
    korvall::main::contextMenuRaisers().mnuBygg = valmynd;
    menu->popup(globalPos);
}
