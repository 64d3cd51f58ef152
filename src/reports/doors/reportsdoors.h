#pragma once
// The doors of the query, report and document subsystem: what the other subsystems
// open of it. Entered through openDoor (notyetavailable.h). Nothing is registered
// until the subsystem is built; its registerDoors then fills them at start (src/app).
#include <QString>
#include <functional>

namespace korvall::reports {

struct ReportsDoors
{
    // frmFyrirspurnir(query number, title, description): a new query window for an
    // entry of the main window's report menu (every click opens a window of its own),
    // prepared by faGildi, modeless and centred over the main window. The description
    // is the one 448 gave, empty when it gave none.
    std::function<void(const QString &queryNumber, const QString &title, const QString &description)>
        frmFyrirspurnir;
    // frmByggSkjol(displayed land number, land number, view only): the documents window
    // of a parcel, shown modally; viewOnly when the user does not hold TEIKN.
    std::function<void(const QString &displayed, const QString &landnr, bool viewOnly)> frmByggSkjol;
    // frmskodun, frmSkodaBstig: the building-stage change report and the building-stage
    // status report, modeless, centred over the main window.
    std::function<void()> frmskodun;
    std::function<void()> frmSkodaBstig;
    // frmVidhengi(land number, name, valuation-part number): the attachment window,
    // shown modally; a null part number leaves the window's own (raised from the list).
    std::function<void(const QString &landnr, const QString &heiti, const QString &mhlnr)> frmVidhengi;
    // frmAthugasemd(land number, displayed land number): the parcel's comments (656),
    // captioned with the displayed land number, shown modally.
    std::function<void(const QString &landnr, const QString &birtLandnr)> frmAthugasemd;
    // frmskjalalisti(land number, kind): the registered documents of a parcel ("L").
    std::function<void(const QString &landnr, const QString &kind)> frmskjalalisti;
    // SaekjaBsogu(land number, part number, floor, unit): the building history (251)
    // in its window frmBSaga; a blank floor or unit asks for any. "Byggingsaga" of the
    // building windows' context menu opens it with the keys they stored.
    std::function<void(const QString &landnr, const QString &mhlnr, const QString &haed, const QString &eining)>
        SaekjaBsogu;
    // PrentaSkjolEignar(property, valuation-unit or land number): the report "Skjöl á
    // eign" of what the register book holds on it (211), in the report preview.
    std::function<void(const QString &numer)> PrentaSkjolEignar;
};

// Fills the doors at start.
void registerDoors();

// The one set of the program (one static, however many libraries include this).
inline ReportsDoors &doors()
{
    static ReportsDoors d;
    return d;
}

} // namespace korvall::reports
