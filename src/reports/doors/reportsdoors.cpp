#include "reportsdoors.h"

#include "frmathugasemd.h"
#include "frmbyggskjol.h"
#include "frmfyrirspurnir.h"
#include "frmskjalalisti.h"
#include "frmskodabstig.h"
#include "frmskodun.h"
#include "frmvidhengi.h"
#include "skjoleignar.h"
#include "windowhelpers.h"

#include <QApplication>

namespace korvall::reports {

void registerDoors()
{
    // ---- query window ----
    doors().frmFyrirspurnir = [](const QString &queryNumber, const QString &title, const QString &description) {
        frmFyrirspurnir::opna(queryNumber, title, description);
    };
    // ---- stage reports ----
    doors().frmskodun = [] { frmskodun::Birta(); };
    doors().frmSkodaBstig = [] { frmSkodaBstig::Birta(); };
    // ---- registered documents ----
    // Over the window that asked for one property (the property card, the linking
    // window, the link-record window), over the main window for a parcel.
    doors().frmskjalalisti = [](const QString &landnr, const QString &kind) {
        QWidget *owner = kind == u"F" ? QApplication::activeWindow() : nullptr;
        if (!owner)
            owner = korvall::mainWindow();
        frmskjalalisti::instance()->saekjaskjol(landnr, kind, owner);
    };
    doors().PrentaSkjolEignar = [](const QString &numer) { PrentaSkjolEignar(numer); };
    // ---- building documents, attachments, comments ----
    doors().frmByggSkjol = [](const QString &displayed, const QString &landnr, bool viewOnly) {
        frmByggSkjol::Opna(displayed, landnr, viewOnly);
    };
    doors().frmVidhengi = [](const QString &landnr, const QString &heiti, const QString &mhlnr) {
        frmVidhengi::Opna(landnr, heiti, mhlnr);
    };
    doors().frmAthugasemd = [](const QString &landnr, const QString &birtLandnr) {
        frmAthugasemd::Opna(landnr, birtLandnr);
    };
}

} // namespace korvall::reports
