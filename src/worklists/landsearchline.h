#pragma once
// One reply line of a register search (645 by location key, 646 by number), read
// once into its fields, blanks at their ends removed.
#include <QString>

struct LandSearchLine
{
    QString muni;        // 1
    QString settlement;  // 2
    QString lotAsSent;   // 3, blanks kept: the location key shows it so
    QString lot;         // 3
    QString landnr;      // 4: the key of the row (column 18)
    QString usage;       // 5: the usage text
    QString g;           // 6
    QString area;        // 7
    QString unit;        // 8
    QString date;        // 9
    QString dud;         // 10
    QString name;        // 11
    QString number;      // 12
    QString muniName;    // 13
    QString status;      // 14
    QString back;        // 15: background colour number
    QString comments;    // 17
    QString shownLandnr; // 18

    static LandSearchLine fromLine(const QString &line);
    // The location key as column 1 shows it ("1000-01   001234").
    QString key() const;
};
