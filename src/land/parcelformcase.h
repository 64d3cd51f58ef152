#pragma once
// The parcel form's road owns the case it works under while it runs: the case it was
// handed, one it opens of its own, and the subdivision's, each put back as it ends.
#include "faerslur.h"

namespace korvall::land {

class ParcelFormCase
{
public:
    static void write(int malsnr, const QString &landnr) { SharedRunState::setCase(malsnr, landnr); }
};

} // namespace korvall::land
