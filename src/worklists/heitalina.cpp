/*
 * Splits one name-search reply line into a Heitalina; field 1 is not kept.
 */
#include "heitalina.h"

#include "textutils.h"

Heitalina Heitalina::fromLine(const QString &line)
{
    Heitalina h;
    h.Heinum = FaSvid(line, 2);
    h.Numer = FaSvid(line, 3);
    h.Heiti = FaSvid(line, 4);
    h.Sveitarfelag = FaSvid(line, 5);
    h.Landnr = FaSvid(line, 6);
    return h;
}
