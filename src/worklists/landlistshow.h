#pragma once
// What the land-parcel list shows for its mode and its present list, as values: the
// mode's controls, the columns of a fill and the headings and labels that name the
// filters. The list window applies them (frmvland.cpp); a picker's grid takes the
// columns only.
#include "landfilter.h"
#include "listcolumns.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The list's modes (frmVLand::ListaHamur).
enum LandListMode : int32_t { kVinnugogn = 1, kAfhentGogn = 2, kLeit = 3 };

// The controls a step of the list window changes; those left at Keep stay as they are.
struct LandModeShow
{
    enum Change : int8_t { Keep, Show, Hide };
    Change period = Keep;         // CmbTimabil
    Change deliveredLabel = Keep; // labAfhent
    Change range = Keep;          // labSvfn, written from the stored range when shown
    Change filterLabels = Keep;   // lblFlokkar and lblLodir
    Change statusFrame = Keep;    // frstodur
    QString meiraText;            // butMeira's caption and tip; empty: as they are
    QString meiraTip;
    bool enableMeira = false;
    std::optional<bool> comments; // fpmSkyrr enabled: a row's comments are read when it is chosen

    // Setting the list to a mode before its fill (stillaVinnugogn, stillaAfhentGogn, stillaLeit).
    static LandModeShow forMode(LandListMode mode);
    // "Afh.gögn": the user's own deliveries (279) in place of the delivered data.
    static LandModeShow forOwnDeliveries();
};

// Columns 1-17 of a fill, true where hidden; column 18 (no width) is left as it is. A
// fill sets the columns of its own kind, so a list never inherits the hidden columns
// of the one before.
using LandColumnsHidden = std::array<bool, LandCol::Count + 1>; // [column]; [0] unused
// A work list: the status icons only with delivered data (273), the ratio only in the
// wide layout.
LandColumnsHidden workListColumns(bool delivered, bool wide);
// A register search: no icons, group, ratio, usage code or category.
LandColumnsHidden searchColumns();

// The headings of columns 16 and 12 and the labels lblFlokkar and lblLodir that name
// the filters: by the dialogs' choice for delivered data, "all" otherwise.
struct LandFilterMarks
{
    QString categoryHead;
    QString categoryLabel;
    QString usageHead;
    QString typesLabel;

    static LandFilterMarks of(const QList<korvall::CategoryBox> &boxes, const korvall::ParcelTypes &types);
    static LandFilterMarks none();
};
