#pragma once
// A test sets the run's owned values (the link's database, the case, the selected
// parcel) as the scene it starts from; the program itself writes them only through
// their owners (faerslur.h). setShared(gMalsnr, 4711) reads as the assignment it
// stands for.
#include "faerslur.h"

#include <QString>

namespace korvall::test {

class SharedRunStateWriter
{
public:
    // value: gGagnagrunnur or gMalsnr (a case then the selected parcel's, gLandnr).
    static void set(const int &value, int to);
    // The case malsnr, the parcel landnr's.
    static void setCase(int malsnr, const QString &landnr);
    // value: gLandnr, or gMalsnrLandnr (the current case's parcel).
    static void set(const QString &value, const QString &to);
};

inline void setShared(const int &value, int to)
{
    SharedRunStateWriter::set(value, to);
}

// The current case, read or opened for the parcel landnr (a land number key).
inline void setCase(int malsnr, const QString &landnr)
{
    SharedRunStateWriter::setCase(malsnr, landnr);
}

inline void setShared(const QString &value, const QString &to)
{
    SharedRunStateWriter::set(value, to);
}

} // namespace korvall::test
