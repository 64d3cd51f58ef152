#pragma once
// One reply line of the street-name search (659): a name with its municipality, land
// number and name number, and the number a choice searches the register by.
#include <QString>

struct Heitalina
{
    QString Heinum;       // field 2: the name number
    QString Numer;        // field 3: what a choice sends to the number search
    QString Heiti;        // field 4: the street name, with its house number when it has one
    QString Sveitarfelag; // field 5
    QString Landnr;       // field 6

    static Heitalina fromLine(const QString &line);
};
