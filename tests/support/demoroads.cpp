/*
 * Reads the roads of the demo from the README, so that tests take their inputs and captions from
 * the text a user follows. demoRoads cuts the section into bullets, roadOfBullet parses each one,
 * and demoRoad picks one by its exact title.
 */
#include "demoroads.h"

#include "demoscenarios.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace korvall::test {

namespace {

DemoRoad roadOfBullet(const QString &bullet)
{
    static const QRegularExpression title(QStringLiteral("^\\*\\*([^*]+)\\*\\*"));
    static const QRegularExpression input(QStringLiteral("`([^`]*)`"));
    static const QRegularExpression caption(QStringLiteral("\"([^\"]*)\""));
    DemoRoad road;
    // Line breaks and indents become single spaces, so a quoted piece wrapped over two lines still
    // matches.
    road.text = bullet.simplified();
    const QRegularExpressionMatch head = title.match(road.text);
    // A bullet that does not open with a bold title keeps an empty title, which demoRoads drops.
    if (!head.hasMatch())
        return road;
    road.title = head.captured(1).trimmed();
    for (auto it = input.globalMatch(road.text); it.hasNext();)
        road.inputs << it.next().captured(1);
    for (auto it = caption.globalMatch(road.text); it.hasNext();)
        road.captions << it.next().captured(1);
    return road;
}

} // namespace

QString DemoRoad::input(int n) const
{
    // A missing input fails the test and yields an empty string instead of reading past the list.
    if (n < 0 || n >= inputs.size()) {
        ADD_FAILURE() << "the README's road \"" << title.toStdString() << "\" has no input " << n;
        return QString();
    }
    return inputs.at(n);
}

QList<DemoRoad> demoRoads()
{
    // A bullet starts with "- " at the start of a line; its further lines are indented.
    QList<DemoRoad> roads;
    QString bullet;
    const auto flush = [&] {
        if (!bullet.isEmpty()) {
            DemoRoad road = roadOfBullet(bullet);
            if (!road.title.isEmpty())
                roads << road;
        }
        bullet.clear();
    };
    const QStringList lines = readmeSection(QStringLiteral("The demo")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("- "))) {
            flush();
            bullet = line.mid(2);
        } else if (!bullet.isEmpty() && line.startsWith(QStringLiteral("  "))) {
            // An indented sub-bullet also lands here and stays part of its road; a blank or
            // unindented line ends it.
            bullet += QLatin1Char(' ') + line;
        } else {
            flush();
        }
    }
    // The last bullet has no following line to end it.
    flush();
    return roads;
}

DemoRoad demoRoad(const char *title)
{
    const QString wanted = QString::fromUtf8(title);
    for (const DemoRoad &road : demoRoads())
        if (road.title == wanted)
            return road;
    ADD_FAILURE() << "README.md's demo section has no road \"" << title << "\"";
    return DemoRoad{wanted, {}, {}, {}};
}

} // namespace korvall::test
