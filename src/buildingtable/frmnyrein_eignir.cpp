// The ownership-parts grid sprEignir of the building table.
#include "frmnyrein.h"

void frmNyRein::sprEignir_LeaveCell(int, int, int, int, bool *)
{
}
void frmNyRein::sprEignir_Change(int, int)
{
}
void frmNyRein::sprEignir_Advance(bool)
{
}
void frmNyRein::sprEignir_KeyDown(int *, Qt::KeyboardModifiers)
{
}
