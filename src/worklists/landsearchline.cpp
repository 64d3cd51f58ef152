/*
 * Splits a search reply line into named strings; numbers stay text until the row is written.
 */
#include "landsearchline.h"

#include "landlinefields.h"

LandSearchLine LandSearchLine::fromLine(const QString &line)
{
    const korvall::LandLineFields f(line);
    LandSearchLine s;
    s.muni = f.str(1);
    s.settlement = f.str(2);
    s.lotAsSent = f.raw(3).toString();
    s.lot = f.str(3);
    s.landnr = f.str(4);
    s.usage = f.str(5);
    s.g = f.str(6);
    s.area = f.str(7);
    s.unit = f.str(8);
    s.date = f.str(9);
    s.dud = f.str(10);
    s.name = f.str(11);
    s.number = f.str(12);
    s.muniName = f.str(13);
    s.status = f.str(14);
    // From here the numbering departs from work-list lines, which carry back colour in 16 and
    // comments in 19.
    s.back = f.str(15);
    s.comments = f.str(17);
    s.shownLandnr = f.str(18);
    return s;
}

QString LandSearchLine::key() const
{
    // With lotAsSent "  001234", its two blanks follow the one added here, giving three.
    return muni + u'-' + settlement + u' ' + lotAsSent;
}
