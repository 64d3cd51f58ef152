/*
 * Takes a map page's title apart by position and blanks a coordinate that is no number:
 * "a=12,5;b=abc;c=1" gives x "12,5", an empty y and gerd "1".
 */
#include "mappoint.h"

#include <QRegularExpression>
#include <QStringList>

namespace korvall::main {

namespace {

// The value of "name=value": what follows the first "=" up to any further one.
QString fieldValue(const QStringList &fields, int index)
{
    if (index >= fields.size())
        return QString();
    const QStringList parts = fields.at(index).split(u'=');
    return parts.size() > 1 ? parts.at(1).trimmed() : QString();
}

} // namespace

bool isCoordinate(const QString &text)
{
    // A digit is needed on at least one side of the sign: "5." and ",5" match, a lone "." or an
    // empty text does not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$)"));
    return number.match(text).hasMatch();
}

MapPoint readMapTitle(const QString &title)
{
    const QStringList fields = title.split(u';');
    MapPoint p;
    p.x = fieldValue(fields, 0);
    p.y = fieldValue(fields, 1);
    p.gerd = fieldValue(fields, 2);
    if (!isCoordinate(p.x))
        p.x.clear();
    if (!isCoordinate(p.y))
        p.y.clear();
    return p;
}

} // namespace korvall::main
