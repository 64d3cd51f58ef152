#pragma once
// The processing-group window frmHopur as the windows of other subsystems reach it:
// one window kept between uses, whose mode the opener sets before it has the window
// filled and shown (the doors BirtaHopvinnslu and BirtaFlutningaIHop).
//   Hamur 0 the hub before a release, 1 the move window, 2 the link window, 3 the hub
//   before dropping a parcel from its group.
namespace korvall::worklists {

class GroupWindow
{
public:
    virtual ~GroupWindow() = default;
    virtual int Hamur() const = 0;
    virtual void setHamur(int hamur) = 0;
};

} // namespace korvall::worklists
