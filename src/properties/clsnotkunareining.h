#pragma once
// One usage unit as the usage-unit window and its dialog hand it to each other: the
// window fills it before the dialog opens, the dialog leaves the saved values in it.
#include <QString>

struct clsNotkunareining
{
    QString Notnum = QStringLiteral("0"); // "0" until the server has given a number
    QString Notkun;                        // usage code
    QString lysing;                        // description
    QString heiti;                         // address name text
    QString Heinum;                        // name number
    QString Merking;                       // label
};
