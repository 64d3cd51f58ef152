#pragma once
// What the wire does before every request but the database switch (109) itself: the
// windows layer puts the link on the database of the window whose press or step sends
// the request (databaseowner.h), whichever window was activated last. Without one
// registered the link stays where it is.
#include <cstdint>

namespace korvall {

using RequestDatabaseHook = void (*)(int32_t code);
void setRequestDatabaseHook(RequestDatabaseHook hook);
// Runs it for a request about to go: the frame's, a direct call's, an upload's.
void toSendersDatabase(int32_t code);

} // namespace korvall
