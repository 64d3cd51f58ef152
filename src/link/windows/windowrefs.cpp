/*
 * Defines the shared window pointers, null until a window is assigned.
 */
#include "windowrefs.h"

QPointer<QWidget> gStofnFormid;
QPointer<QWidget> gFyrirspurnForm;
