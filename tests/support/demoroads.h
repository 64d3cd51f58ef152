#pragma once
// The roads of README.md's demo section, read from the README itself, so that the
// demo tests walk with the inputs the README gives a new user and check what it says
// each road shows. A road is a bullet of the section that starts with a bold title:
//   - **Title** ... `typed input` ... "a caption of the program" ...
// tools/check-demo-roads.py reads the section the same way and checks that every road
// is named by a test (demoRoad("Title")) and every road a test names is there.
#include <QList>
#include <QString>
#include <QStringList>

namespace korvall::test {

struct DemoRoad
{
    QString title;        // the bold text that starts the bullet
    QString text;         // the whole bullet, blanks simplified
    QStringList inputs;   // the `backticked` inputs, in order
    QStringList captions; // the "double-quoted" captions, in order

    // The n-th input (from 0); a test failure and an empty text when there is none.
    QString input(int n) const;
    // Whether the road quotes this caption (as written in the README, no '&').
    bool quotes(const QString &caption) const { return captions.contains(caption); }
    // Whether the road's text says this, blanks simplified.
    bool says(const QString &words) const { return text.contains(words.simplified()); }
};

// Every road of the demo section, in README order.
QList<DemoRoad> demoRoads();

// The road of this title; a test failure and an empty road when the README has none.
DemoRoad demoRoad(const char *title);

} // namespace korvall::test
