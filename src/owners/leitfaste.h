#pragma once
// The properties-and-owners overview (539): everything the register holds under one
// name number, one grid row per reply line, coloured by kind and totalled. It fills
// any window that has the overview's controls by name: the grid "FastSpread", the
// labels "labHeinum" and "labHeiti", and the total labels "fSumTxt1", "fSumTxt2",
// "FjFastTxt" and "labSBruni".
#include <QString>
#include <cstdint>

class QWidget;
namespace korvall {
class SpreadGrid;
}

constexpr int32_t LEITA_FASTEIGNA_HEITIS = 539;

// Fills the window's overview from the name number, sent exactly as given. The name,
// settlement and land-number texts are received for the callers' sake and not used.
// Leaves gYfirlitslina (the rows written), gEigandaLykill (the owner key of the last
// main-unit line) and gYfirlitsgrid (the grid) for the owner routines.
void Leit_faste(const QString &heinum, const QString &heiti, const QString &sveit, const QString &landnr,
                QWidget *gluggi);

namespace korvall::owners {
// The overview grid as its window sets it up: 18 columns, the headings of the first
// eight.
void setUpOverviewGrid(SpreadGrid *grid);
} // namespace korvall::owners
