#pragma once
// The parcel form frmStofn2 as the windows of other subsystems reach it: the merger
// window hands it the merged parcel, the deletion window closes it once the parcel is
// gone.
#include <QString>

class QWidget;

namespace korvall::land {

class ParcelFormWindow
{
public:
    virtual ~ParcelFormWindow() = default;

    // The window itself: the merger keeps its rows while it stands, and it becomes
    // gStofnFormid.
    virtual QWidget *gluggi() = 0;
    // Without a kept land number: shows the window for a new parcel, the land number
    // key and text "0", name number 0, the allocation button and "N&æsta >" enabled,
    // the fee frame shown.
    virtual void synaSemNyjaSamrunalandeign() = 0;
    // With a kept land number, after the parcel was opened: the parcel is not
    // subdivided or merged again from here.
    virtual void felaSkiptinguOgSamruna() = 0;
    // The area unit chosen (optHa), the area as the merger totals it, and the
    // location-key head.
    virtual bool flatarmalIHekturum() const = 0;
    virtual void setjaFlatarmal(const QString &text) = 0;
    virtual void setjaStadgreini(const QString &head) = 0;
    // The form works on the result of a merge (Samruni), holds no saved address yet
    // (BuidAdVista false) and keeps a merged parcel's land number when halda is set.
    virtual void stillaSamruna(bool halda) = 0;
    // Closes the window (its sub-window in the workspace); the unload runs on the close.
    virtual void unload() = 0;
};

} // namespace korvall::land
