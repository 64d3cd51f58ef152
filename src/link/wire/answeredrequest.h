#pragma once
// The request the status record gSvarstada answers now: the last one the link
// carried, 0 when the record says a request went nowhere (a field refused, a write
// held back). The wire notes it wherever it fills the record, so a message of the
// record's code can name the request.
#include <cstdint>

namespace korvall {

int32_t answeredRequest();
void noteAnsweredRequest(int32_t code);

} // namespace korvall
