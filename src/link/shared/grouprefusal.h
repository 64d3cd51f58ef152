#pragma once
// The critical box after a request of the processing-group routines was refused.
#include <QString>
#include <cstdint>

// The text that tells why request `code` failed with `result`: the link library's own
// failure text when this request broke the link, else a text naming this request and
// its result. (The link library's last failure text alone would be empty after an
// answered request, or left over from an earlier failure.)
QString hopbeidniVilla(int32_t code, int32_t result);

// Puts that text into the shared link-error text (gVilluBod) and shows it in the
// message box, critical, with the program's title.
void synaHopbeidniVillu(int32_t code, int32_t result);
