#include "requestdatabase.h"

namespace korvall {

namespace {
RequestDatabaseHook s_requestDatabase = nullptr;
constexpr int32_t SKIPTA_UM_GRUNN = 109;
} // namespace

void setRequestDatabaseHook(RequestDatabaseHook hook)
{
    s_requestDatabase = hook;
}

void toSendersDatabase(int32_t code)
{
    if (s_requestDatabase && code != SKIPTA_UM_GRUNN)
        s_requestDatabase(code);
}

} // namespace korvall
