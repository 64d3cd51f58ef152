#pragma once
// The doors of the main window subsystem: what the other subsystems open of it, and the
// windows of this subsystem that the main window's own menus open. Entered through
// openDoor (notyetavailable.h); filled by registerDoors at start.
#include "commondialog.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace korvall::main {

// A point picked on the map page: x and y as the page gave them (empty when not a
// number) and the point type, as it comes.
struct MapPoint
{
    QString x;
    QString y;
    QString gerd;

    // Only a point with both coordinates is written anywhere.
    bool hasCoordinates() const { return !x.isEmpty() && !y.isEmpty(); }
    // The point type as a whole number (its leading digits, sign allowed); fallback
    // when it has none. The new-parcel grid picks its combo entry by this number.
    int typeNumber(int fallback = 0) const
    {
        const QString t = gerd.trimmed();
        qsizetype end = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
        const qsizetype digits = end;
        while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128)
            ++end;
        bool ok = false;
        const int n = end > digits ? t.left(end).toInt(&ok) : 0;
        return ok ? n : fallback;
    }
    // The entry of the coordinates window's point-type list: the type when it is 0
    // or more, else entry 0.
    int typeListIndex() const { return typeNumber(-1) >= 0 ? typeNumber(-1) : 0; }
};

struct MainDoors
{
    // kvdHaetta: the quit window "Hætta vinnslu ?" of the main window (modeless; brought
    // forward when it is already open). The search window's "Hæ&tta" opens it.
    std::function<void()> kvdHaetta;

    // frmPrt: the printer window "Stilla á prentara", shown modally; returns when it
    // has closed. Closed through "Staðfesta", gPrentari, gPropfont and gFixfont hold
    // the choice. "&Stilla prentara" of "&Skrár" opens it, as do the printing of the
    // receipt list and of the allocated property numbers.
    std::function<void()> frmPrt;
    // frmStillingar: the settings window "Stillingar" (pulse, template of the
    // registration tables), modeless, owned by the main window. "Stillingar" of "&Skrár".
    std::function<void()> frmStillingar;
    // frmSkilabod: the messages window "Skilaboð" (modeless). "Skilaboð" of "&Annað".
    std::function<void()> frmSkilabod;
    // mnuBackColor, mnuShadowColor: the colour items of "&Annað" ("Litur á &hnappalínu",
    // "Litur á &dálkaskýringum"): choose, save and apply the toolbar or grid header colour.
    std::function<void()> mnuBackColor;
    std::function<void()> mnuShadowColor;
    // CMDialog1: the main window's common dialog (open, save, colour and printer
    // dialogs), one for the whole program; the caller sets its properties and shows it.
    std::function<CommonDialog *()> CMDialog1;

    // SkodaLoftmynd(land number as column 18 of the list holds it): the aerial photo of
    // a parcel (name number by 654, then 189), "Skoða loftmynd" of the parcel menu.
    std::function<void(const QString &landnr)> SkodaLoftmynd;
    // frmBrowser(kind, address, title, receiver): the map browser, shown modally; kind 1
    // the aerial photo (no buttons), 2 to 5 the map with "&Færa hnit í byggingu", which
    // hands the picked point to receiver (kinds 3 and 5) and closes. The coordinate
    // windows of the land subsystem open it. Only an http or https address with a host
    // is opened; a point without both coordinates is never handed over (the window
    // says so and stays open). Kind 3 also clears gSjalfgefidHnit before the receiver.
    // Openers build the address with webAddress (src/main/aerialphoto.h).
    std::function<void(int gerd, const QUrl &address, const QString &title,
                       const std::function<void(const MapPoint &point)> &receiver)>
        frmBrowser;
};

// The one set of the program (one static, however many libraries include this).
inline MainDoors &doors()
{
    static MainDoors d;
    return d;
}

// Fills these doors with the main window's own; called once at start (src/app).
void registerDoors();

} // namespace korvall::main
