/*
 * Picks the SharedRunState setter by the address of the variable handed in, so variables with
 * equal values are still told apart. Any other variable, even a copy of an owned one, prints a
 * line and aborts the test program.
 */
#include "sharedstate.h"

#include <cstdlib>
#include <cstdio>

namespace korvall::test {

void SharedRunStateWriter::set(const int &value, int to)
{
    if (&value == &gGagnagrunnur) {
        SharedRunState::setDatabase(to);
    } else if (&value == &gMalsnr) {
        // A case set by hand is the selected parcel's, as a hub's take leaves it.
        SharedRunState::setCase(to, gLandnr);
    } else {
        std::fputs("setShared: not an owned value of the run\n", stderr);
        std::abort();
    }
}

void SharedRunStateWriter::setCase(int malsnr, const QString &landnr)
{
    SharedRunState::setCase(malsnr, landnr);
}

void SharedRunStateWriter::set(const QString &value, const QString &to)
{
    if (&value == &gMalsnrLandnr) {
        // The case number stays as it is; only its parcel changes.
        SharedRunState::setCase(gMalsnr, to);
        return;
    }
    if (&value != &gLandnr) {
        std::fputs("setShared: not an owned value of the run\n", stderr);
        std::abort();
    }
    SharedRunState::setLandnr(to);
}

} // namespace korvall::test
