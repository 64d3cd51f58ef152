#pragma once
// Taking the hub's parcel into the user's working database, without the window: who
// holds it, its state record, its group and linked parcels, then one take (107) per
// parcel. The hub window shows what the record says and reloads itself through the
// hooks.
#include "clslisti.h"
#include "payload.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace korvall::worklists {

// The payload of 107 and 116: user number and land number, each followed by ";".
korvall::Payload tokuGogn(int userNumber, const QString &landnr);

// What the hub does with the outcome.
enum class TokuUtkoma {
    Obreytt,       // register view as it was
    Vinnuskodun,   // another user's working data, read-only
    Vinnuhamur,    // taken: working mode
    Rofin,         // the hub unloaded itself during a pass (its reload failed): the
                   // register is selected again and the take stopped there
};

struct TokuNidurstada
{
    TokuUtkoma utkoma = TokuUtkoma::Obreytt;
    // butSenda(0) is offered with this tag (the previous recipient) when set.
    bool bjodaSendingu = false;
    QString sendaTag;
    // The land numbers taken, in the order of the passes.
    QStringList teknar;
    // Whether the hub's own parcel is confirmed in the land book (lblthinglyst is
    // shown when it is not); asked only after a take.
    bool othinglyst = false;
};

// What the hub window does at the turns of the run; an unset hook is skipped.
struct TokuKrokar
{
    // The working view was opened (116 granted): lock the window, panel
    // "Vinnugrunnur, skoða", reload in working view.
    std::function<void()> vinnuskodun;
    // A pass took a parcel: the working-mode buttons, panel "Vinnugrunnur", reload.
    std::function<void(const QString &landnr)> tekin;
    // The case number of the parcel after linking ("" or "0" when none).
    std::function<QString(const QString &landnr)> saekjaMalsnumer;
    // The window the take is for: it holds the working database once its reload in
    // working mode went through (databaseowner.h). None: the link's state alone tells.
    const QObject *gluggi = nullptr;
};

// The register keeper's addresses named to a building official who takes a parcel
// not confirmed in the land book.
QString landbokarSkilabod();

// The whole take of the hub's parcel landnr (the tag of txtPLandnr); gLandnr is the
// hub's parcel. Sets gGagnagrunnur, gMaBreytaGognum, gMalsnr and gBodSvar as it goes.
TokuNidurstada TakaIVinnugrunn(const QString &landnr, const TokuKrokar &krokar = {});

} // namespace korvall::worklists
