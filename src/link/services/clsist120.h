#pragma once
// One ÍST 120 class as the server lists it (request 472).
#include <QString>

class clsist120
{
public:
    QString ist120;    // class code
    QString heiti;     // name
    QString lysing;    // description
    QString birtheiti; // display name (the name when the server has none)
    int leyfd = 0;     // 1 = the class may be chosen
};
