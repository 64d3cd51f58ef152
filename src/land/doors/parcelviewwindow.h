#pragma once
// The register view frmLand ("Landeign - stofn") as the windows of other subsystems
// reach it: the deletion window closes it once the parcel is gone.
namespace korvall::land {

class ParcelViewWindow
{
public:
    virtual ~ParcelViewWindow() = default;

    // "Til baka": closes the window (its sub-window in the workspace).
    virtual void Command5_Click() = 0;
};

} // namespace korvall::land
