#pragma once
// Helpers shared by the windows that edit data in spreadsheet grids.
#include <QString>

class QWidget;
namespace korvall {
class SpreadGrid;
}

// Clears the text of every cell (rows 1..MaxRows, columns 1..MaxCols); heads stay.
void HreinsaToflu(korvall::SpreadGrid *grid);

// Sets up the head cell of a column: static, shaded, word-wrapped text, vertically
// centred, with the horizontal alignment when one is given (0 left, 1 right,
// 2 centre; -1 none), and the column's width in the grid's character units.
void SetjaDalkhaus(korvall::SpreadGrid *grid, const QString &texti, int dalkur, double breidd, int jofnun = -1);

// Makes the combo cell at column and row show the item with that index (from 0).
// A failure is shown through the error box and the next step goes on.
void VeljaIFellireit(korvall::SpreadGrid *grid, int dalkur, int lina, int numer);

// Makes a whole window view-only: edit fields of the input library display only;
// option buttons, combo boxes, images and text boxes disabled; command buttons
// disabled except the window's cancel button; grids in operation mode 0 with every
// cell locked. Labels, frames, panels, tabs, check boxes, list and tree views stay.
void LaesaGlugga(QWidget *gluggi);

namespace korvall {
// True when w is a part of a control of window (a combo's or spin box's line edit, a
// tab bar's scroll buttons, a grid's editor), not a control of the window itself.
bool insideCompositeControl(const QWidget *w, const QWidget *window);
} // namespace korvall
