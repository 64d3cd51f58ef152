/*
 * Holds pointers to open widgets that turn null once these are destroyed.
 */
#include "opidform.h"

#include "spreadgrid.h"

QPointer<QWidget> gOpidForm;

korvall::OpidFormGluggi *korvall::opidFormGluggi()
{
    return dynamic_cast<OpidFormGluggi *>(gOpidForm.data());
}
QPointer<korvall::SpreadGrid> gSamrunaListi;
