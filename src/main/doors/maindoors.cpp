/*
 * Fills the main window's entries in doors() with small functions, through which other subsystems
 * reach its windows and dialogs. An entry holds its action only after registerDoors has run. The
 * main window is looked up at each call and not captured, so registering does not depend on it
 * existing yet.
 */
#include "maindoors.h"

#include "cmdialog1.h"
#include "dud.h"
#include "frmbrowser.h"
#include "frmprt.h"
#include "frmskilabod.h"
#include "frmstillingar.h"
#include "litir.h"
#include "loftmynd.h"
#include "windowhelpers.h"

namespace korvall::main {

void registerDoors()
{
    doors().kvdHaetta = [] {
        // Does nothing when the main window is missing or is not a Dud.
        if (auto *dud = qobject_cast<Dud *>(korvall::mainWindow()))
            dud->showQuitWindow();
    };
    doors().frmPrt = [] { frmPrt::showModal(korvall::mainWindow()); };
    doors().frmStillingar = [] { frmStillingar::open(korvall::mainWindow()); };
    doors().frmSkilabod = [] { frmSkilabod::open(korvall::mainWindow()); };
    doors().mnuBackColor = [] { chooseToolbarColor(commonDialog(), korvall::mainWindow()); };
    doors().mnuShadowColor = [] { chooseShadowColor(commonDialog()); };
    doors().CMDialog1 = []() -> CommonDialog * { return &commonDialog(); };
    doors().SkodaLoftmynd = [](const QString &landnr) { mnuLoftmynd_Click(landnr); };
    // Each opening of the map browser is a window of its own.
    doors().frmBrowser = [](int gerd, const QUrl &address, const QString &title,
                            const std::function<void(const MapPoint &)> &receiver) {
        // The browser is a local that is destroyed when this function returns, so its receiver and
        // start address must be set before NavigateAddr.
        frmBrowser browser(gerd, korvall::mainWindow());
        browser.setReceiver(receiver);
        browser.SetStartAddr(address, title);
        browser.NavigateAddr();
    };
}

} // namespace korvall::main
