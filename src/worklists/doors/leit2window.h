#pragma once
// The picker search window frmLeit2 as the windows that need the user to pick a land
// parcel use it (the move, merger and property-linking windows). The choice does not
// come back through here: the parcel picker writes it into the field "tilLandnr" of
// the window in gOpidForm, or into the merger's list.
namespace korvall::worklists {

class Leit2Window
{
public:
    virtual ~Leit2Window() = default;

    // Select the working database again (109 "1") once the pick has ended: the move
    // and the property-linking windows want it (as a new window has it), the merger
    // window does not.
    virtual void setVinnugrunnurAdLokum(bool adLokum) = 0;
    // Shows the window modally and returns when the pick has ended.
    virtual void Syna() = 0;
};

} // namespace korvall::worklists
