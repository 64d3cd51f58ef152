/*
 * Zeroes the counters through loaded(), skipping a list that gives null.
 */
#include "newsearch.h"

#include "frmvheiti.h"
#include "frmvland.h"

void nyjarLeitarTeljarar()
{
    if (frmVLand *list = frmVLand::loaded())
        list->SidaTeljari = 0;
    if (frmVHeiti *names = frmVHeiti::loaded())
        names->HeitaTeljari = 0;
}
