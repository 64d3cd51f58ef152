#pragma once
// A door set to a stand-in for one test, put back as it was when the test ends.
#include <utility>

template <typename Door> class StandIn
{
public:
    StandIn(Door &door, Door standIn) : m_door(door), m_saved(door) { m_door = std::move(standIn); }
    ~StandIn() { m_door = m_saved; }

private:
    Door &m_door;
    Door m_saved;
};
