#pragma once
// What the allocated-number list reads of the window that asks for it: the properties
// window of a valuation part and the unit-linking window each implement this and are
// reached through gOpidForm (opidform.h) while they are open.
#include <QList>
#include <QString>

namespace korvall::properties {

class UthlutunarGluggi
{
public:
    // One property of the caller's property list, in list order.
    struct Eign
    {
        QString birtNumer;  // the number as shown (the item's text)
        QString fastanumer; // the property number (the item's tag)
        QString merking;    // "Merking"
        QString stadfang;   // the address text
        QString stada;      // the status text
    };

    virtual ~UthlutunarGluggi() = default;
    virtual QList<Eign> fasteignir() const = 0;
    virtual QString birtLandnr() const = 0;
    // The caption of Label_FraSvfn: the municipality's name.
    virtual QString sveitarfelag() const = 0;
    // The part number and the window's name, read by the preview's print button.
    virtual QString cmhl() const = 0;
    virtual QString gluggaheiti() const = 0;
};

} // namespace korvall::properties
