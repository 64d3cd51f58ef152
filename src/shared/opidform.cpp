/*
 * Defines two shared widget pointers that turn null when their widget is destroyed.
 */
#include "opidform.h"

#include "spreadgrid.h"

QPointer<QWidget> gOpidForm;
QPointer<korvall::SpreadGrid> gSamrunaListi;
