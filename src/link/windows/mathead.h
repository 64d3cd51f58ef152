#pragma once
// Picker results (the MATHEAD unit): what the caller of a picker names and what the
// picker hands back. The caller sets gVidtakandi every time before it opens a picker.
#include "pickertarget.h"

#include <QString>
#include <cstdint>

extern PickerTarget gVidtakandi; // the field or grid cell that receives the chosen code
extern int32_t gValidKodi;       // the chosen code as a number, or 1 = a line was chosen
extern QString gValidTexti;      // the text of the chosen line
extern QString gValidByggd;      // municipality and settlement chosen ("1000-01")
extern QString gValidHeitinr;    // a name number, set by the name picker's callers
