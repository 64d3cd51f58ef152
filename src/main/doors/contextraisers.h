#pragma once
// What the main window's context menus read of the windows that raise them. A raising
// window (of another subsystem) implements its interface below and, right before it
// pops the menu up, names itself in contextMenuRaisers() (the query window in
// gFyrirspurnForm, windowrefs.h, as it always has). The handlers (src/main/contextmenus.h)
// find it there; a window that has gone reads null and the item does nothing.
// Header-only, like the doors, so a raiser needs no link to the main window's library.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace korvall {
class SpreadGridModel;
}

namespace korvall::main {

// frmTengi (link records): raises "breyta staðföngum" from its valuation-unit grid.
class UnitGridRaiser
{
public:
    virtual ~UnitGridRaiser() = default;
    // The grid sprFaste: column 1 the unit's key, columns 2 and 4 what the question
    // shows of it (rows and columns as the window counts them).
    virtual const korvall::SpreadGridModel *sprFaste() const = 0;
    // The rows of sprFaste whose cell in column 1 is selected, in grid order.
    virtual QList<int> selectedUnitRows() const = 0;
    // The window's parcel (its gLandnr).
    virtual QString landnr() const = 0;
    // Refills sprFaste for the parcel (request 328), after the address was set.
    virtual void SaekjaFasteignayfirlit(const QString &landnr) = 0;
};

// frmNyRein (building registration table): raises "BreytaFnum" from its
// ownership-part grid.
class OwnershipGridRaiser
{
public:
    virtual ~OwnershipGridRaiser() = default;
    // The grid sprEignir: column 1 the property number, 9 and 16 whether the row is
    // a sub-property.
    virtual const korvall::SpreadGridModel *sprEignir() const = 0;
    // Its active row (0 when none).
    virtual int activeRow() const = 0;
    // The land number the property-number window works on (its bLandnr).
    virtual QString bLandnr() const = 0;
};

// The keys of a building's history as the building windows store them before they
// raise "Bygging"; a blank floor or unit means any.
struct BuildingHistoryKeys
{
    QString landnr;
    QString mhlnr;
    QString haed;
    QString eining;
};

// frmNyRein, frmNyRein2, frmBRein, frmSBygg: raise "Bygging".
class BuildingRaiser
{
public:
    virtual ~BuildingRaiser() = default;
    virtual BuildingHistoryKeys buildingHistoryKeys() const = 0;
};

// The role of a sub-item's tag in the query window's result list ("Þ" marks a column
// in thousands format).
inline constexpr int SubItemTagRole = Qt::UserRole + 64;

// frmFyrirspurnir (query window): raises "Snið" from its result list, after it has
// set gFyrirspurnForm to itself.
class QueryListRaiser
{
public:
    virtual ~QueryListRaiser() = default;
    // The result list lstvutlistun: a row per item, column c its sub-item c (0 the
    // item's own text), Qt::ForegroundRole a sub-item's text colour, SubItemTagRole
    // its tag, the horizontal header the column captions. Edited in place.
    virtual QAbstractItemModel *lstvutlistun() const = 0;
    // Whether an item of the list is selected.
    virtual bool hasSelectedItem() const = 0;
    // gDalkur: the 1-based number of the column clicked last; 0 none.
    virtual int gDalkur() const = 0;
};

// The window that raised each menu last (an object implementing the menu's raiser).
struct ContextMenuRaisers
{
    QPointer<QObject> mnubreytastafang; // a UnitGridRaiser
    QPointer<QObject> mnuBrFnum;        // an OwnershipGridRaiser
    QPointer<QObject> mnuBygg;          // a BuildingRaiser
};

inline ContextMenuRaisers &contextMenuRaisers()
{
    static ContextMenuRaisers r;
    return r;
}

} // namespace korvall::main
