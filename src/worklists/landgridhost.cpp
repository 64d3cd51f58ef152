/*
 * Finds a grid's host through its parent widget and keeps one registered list window.
 */
#include "landgridhost.h"

#include "spreadgrid.h"

namespace {
LandGridHost *s_listWindow = nullptr;
}

LandGridHost::~LandGridHost()
{
    // Only the registered host clears the pointer; the end of another host leaves it.
    if (s_listWindow == this)
        s_listWindow = nullptr;
}

LandGridHost *LandGridHost::of(const korvall::SpreadGrid *grid)
{
    return grid ? dynamic_cast<LandGridHost *>(grid->parentWidget()) : nullptr;
}

LandGridHost *LandGridHost::listWindow()
{
    return s_listWindow;
}

void LandGridHost::setListWindow(LandGridHost *host)
{
    s_listWindow = host;
}
