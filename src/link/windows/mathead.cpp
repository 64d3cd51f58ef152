/*
 * Defines the globals through which pickers and their callers exchange values.
 */
#include "mathead.h"

PickerTarget gVidtakandi;
int32_t gValidKodi = 0;
QString gValidTexti;
QString gValidByggd;
QString gValidHeitinr;
