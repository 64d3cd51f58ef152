/*
 * Fills the valuation-unit grid for a parcel and acts on its rows: opening a unit, running the
 * sums, showing documents and raising the address menu. Double-click and the Breyta button pick a
 * unit by different rules but meet in opnaMatseiningu, which passes it on with the parcel key. The
 * address menu belongs to the main window, so a small helper object lets that window read this
 * grid and reload it through SaekjaFasteignayfirlit.
 */
#include "frmtengi.h"

#include "contextraisers.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "fasteignayfirlit.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QTabWidget>

namespace ow = korvall::owners;

namespace {

// What the main window's "Breyta staðfangi" reads of this window: its unit grid, the
// selected units and the parcel, and how to reload the grid afterwards.
class Stadfangsvaki : public QObject, public korvall::main::UnitGridRaiser
{
public:
    // The window is the parent and so deletes the helper. Window and grid are held in QPointers,
    // which turn null when their object is destroyed, so a late call through the interface finds
    // null and not a dangling pointer.
    Stadfangsvaki(frmTengi *gluggi, SpreadGrid *grid, QString landnr)
        : QObject(gluggi), m_gluggi(gluggi), m_grid(grid), m_landnr(std::move(landnr))
    {
    }
    const korvall::SpreadGridModel *sprFaste() const override { return m_grid ? m_grid->gridModel() : nullptr; }
    QList<int> selectedUnitRows() const override { return ow::valdarMatseiningar(m_grid); }
    QString landnr() const override { return m_landnr; }
    void SaekjaFasteignayfirlit(const QString &landnr) override
    {
        if (m_gluggi)
            m_gluggi->SaekjaFasteignayfirlit(landnr);
    }
    // Needed because one helper is reused for the life of the window while the parcel can change.
    void setLandnr(const QString &landnr) { m_landnr = landnr; }

private:
    QPointer<frmTengi> m_gluggi;
    QPointer<SpreadGrid> m_grid;
    QString m_landnr;
};

// The land-number key the window was loaded with (labLandnr's Tag).
QString lykill(const QLabel *labLandnr)
{
    const QString tag = labLandnr ? labLandnr->property("Tag").toString() : QString();
    // Without a label or a tag the global gLandnr is used.
    return tag.isEmpty() ? gLandnr : tag;
}

void opnaMatseiningu(QWidget *gluggi, const QString &landnr, const ow::Matseiningarval &val)
{
    SetjaStundaglas(gluggi);
    korvall::openWindowDoor(korvall::valuation::doors().LesaMatseiningu, QStringLiteral("Matseining"), QString(),
                            landnr, val.mhl, QStringLiteral(" "), QStringLiteral(" "), 0, true,
                            val.matseininganr, QStringLiteral("Yfirlit"));
    FelaStundaglas(gluggi);
}

} // namespace

void frmTengi::SaekjaFasteignayfirlit(const QString &landnr)
{
    // The columns are set up only when their number differs from FasteCol::Count, so later reloads
    // leave the existing setup in place.
    if (sprFaste && sprFaste->maxCols() != ow::FasteCol::Count)
        ow::setUpUnitGrid(sprFaste);
    ow::SaekjaFasteignayfirlit(sprFaste, landnr);
}

void frmTengi::sprFaste_DblClick(int, int rod)
{
    const ow::Matseiningarval val = ow::valTvismellt(sprFaste, rod);
    // Opening by double-click also requires the BREYTA_STOFNHLUTA right; a row without a valid
    // unit is ignored.
    if (!val.gilt() || Notandarettindi.BREYTA_STOFNHLUTA == 0)
        return;
    opnaMatseiningu(this, lykill(labLandnr), val);
}

void frmTengi::butBreyta_Click()
{
    const ow::Matseiningarval val = ow::valBreyta(sprFaste, sprFaste ? sprFaste->activeRow() : 0);
    if (!val.gilt())
        return;
    // The municipality name travels in a global, so it is set before the unit window opens.
    if (labSveit)
        gSveitarfelagsnafn = labSveit->text();
    opnaMatseiningu(this, lykill(labLandnr), val);
}

void frmTengi::butSum_Click()
{
    // Tab 1 is loaded again only if reiknaSummur returns true, so that the grid shows the new
    // sums.
    if (ow::reiknaSummur(lykill(labLandnr), this))
        tabLod_Click(1);
}

void frmTengi::cmdSkodaSkjol_Click()
{
    const int rod = sprFaste ? sprFaste->activeRow() : 0;
    const QString nr = rod >= 1 && rod <= sprFaste->maxRows() ? sprFaste->text(ow::FasteCol::Matseininganr, rod) : QString();
    // With no active row, or a blank unit number, the documents of the whole parcel are asked for
    // instead.
    korvall::openDoor(korvall::reports::doors().PrentaSkjolEignar, QStringLiteral("Skjöl"), windowTitle(),
                      nr.isEmpty() ? lykill(labLandnr) : nr);
}

void frmTengi::sprFaste_HaegriSmellur(int dalkur, int rod, QPoint pos)
{
    if (!sprFaste)
        return;
    // The clicked cell becomes active before the selection is examined; a column below 1 counts as
    // column 1. The menu then appears only over the unit-number column and with at least one unit
    // selected.
    if (rod >= 1 && rod <= sprFaste->maxRows())
        sprFaste->setActiveCell(dalkur < 1 ? 1 : dalkur, rod);
    if (dalkur != ow::FasteCol::Matseininganr || ow::valdarMatseiningar(sprFaste).isEmpty())
        return;
    QWidget *adal = korvall::mainWindow();
    auto *menu = adal ? adal->findChild<QMenu *>(QStringLiteral("mnubreytastafang")) : nullptr;
    if (!menu)
        return;
    // The class has no meta-object of its own: it is found by its name, not its type
    // (a typed search would take the window's first child, whatever it is).
    auto *vaki = dynamic_cast<Stadfangsvaki *>(
        findChild<QObject *>(QStringLiteral("stadfangsvaki"), Qt::FindDirectChildrenOnly));
    if (!vaki) {
        vaki = new Stadfangsvaki(this, sprFaste, lykill(labLandnr));
        vaki->setObjectName(QStringLiteral("stadfangsvaki"));
    }
    // Set on every click, since the helper may date from a parcel loaded earlier.
    vaki->setLandnr(lykill(labLandnr));
    // Registered before popup(), which returns at once: the menu action runs later and must
    // already find this window's helper.
    korvall::main::contextMenuRaisers().mnubreytastafang = vaki;
    menu->popup(sprFaste->viewport()->mapToGlobal(pos));
}
