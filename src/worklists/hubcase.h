#pragma once
// The hub's roads own the case they work under: the take reads it from the parcel's
// state record, the release and the hub's end close it. Nothing else of this folder
// writes it.
#include "faerslur.h"

namespace korvall::worklists {

class HubCase
{
public:
    static void write(int malsnr, const QString &landnr) { SharedRunState::setCase(malsnr, landnr); }
};

} // namespace korvall::worklists
