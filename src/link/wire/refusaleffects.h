#pragma once
// Registers what a refused write does beyond the wire's record of it: the rollback,
// the box and the status line (korvall::RefusalEffects, useraction.h). Called once at
// start, with the message box in place.
namespace korvall {
void installRefusalEffects();
} // namespace korvall
