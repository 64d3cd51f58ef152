// The space-description grid sprRlys of the building table.
#include "frmnyrein.h"

void frmNyRein::sprRlys_LeaveCell(int, int, int, int, bool *)
{
}
void frmNyRein::sprRlys_Change(int, int)
{
}
void frmNyRein::sprRlys_Advance(bool)
{
}
void frmNyRein::sprRlys_KeyDown(int *, Qt::KeyboardModifiers)
{
}
