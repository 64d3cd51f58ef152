#pragma once
// What a window holding a land-parcel grid gives the grid's loaders (landlisti.h), so
// that the loaders never include a window: its page count and, for the land-parcel
// list, the parts of a fill that the window shows. The loaders find the host as the
// grid's parent. The land-parcel list also registers itself as the list window: its
// "Ný &landeign" and "S&kjalaskráning" follow the rights whichever grid was filled.
#include "landfilter.h"
#include "landlistshow.h"

#include <optional>

namespace korvall {
class SpreadGrid;
}

class LandGridHost
{
public:
    virtual ~LandGridHost();

    // Rows the fills of the host's present list have read (its SidaTeljari).
    virtual int &sidaTeljari() = 0;

    // -- A work-list fill (193, 273, 279) of the host's grid; nothing by default.
    // Before the request: the grid placed for the list; delivered data (273) also
    // has its filter dialogs loaded and its filter labels and status frame shown.
    virtual void beginWorkList(bool delivered) { (void)delivered; }
    // The wide layout: the ratio column is shown.
    virtual bool wideLayout() const { return true; }
    // The filters a delivered-data list is judged by as it fills; none: not filtered.
    virtual std::optional<korvall::LandFilter> deliveredFilter() const { return std::nullopt; }
    // After the fill: the headings and labels that name the filters.
    virtual void showFilterMarks(const LandFilterMarks &marks) { (void)marks; }

    // -- The list window's controls that follow the rights.
    virtual void enableNewParcel(bool on) { (void)on; } // "Ný &landeign" by gMaBreyta
    virtual void offerNewParcel() {}                    // ... shown to holders of NYLODTAKKI
    virtual void showDocuments(bool shown) { (void)shown; } // "S&kjalaskráning" by TEIKN

    // The host of grid (its parent window), or null.
    static LandGridHost *of(const korvall::SpreadGrid *grid);
    // The registered list window, or null.
    static LandGridHost *listWindow();

protected:
    // The land-parcel list registers itself while it lives.
    static void setListWindow(LandGridHost *host);
};
