#include "sharedstate.h"

#include <cstdlib>
#include <cstdio>

namespace korvall::test {

void SharedRunStateWriter::set(const int &value, int to)
{
    if (&value == &gGagnagrunnur) {
        SharedRunState::setDatabase(to);
    } else if (&value == &gMalsnr) {
        SharedRunState::setCase(to);
    } else {
        std::fputs("setShared: not an owned value of the run\n", stderr);
        std::abort();
    }
}

void SharedRunStateWriter::set(const QString &value, const QString &to)
{
    if (&value != &gLandnr) {
        std::fputs("setShared: not an owned value of the run\n", stderr);
        std::abort();
    }
    SharedRunState::setLandnr(to);
}

} // namespace korvall::test
