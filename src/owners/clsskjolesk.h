#pragma once
// A division declaration as the division data of a valuation part lists it.
#include <QString>

class clsSkjolEsk
{
public:
    QString SkjalNr;  // the document number: the line's fields 2 and 3 joined by "-"
    QString stada;    // its status, as the server words it
    int skannad = 0;  // above 0: a scanned copy exists
};
