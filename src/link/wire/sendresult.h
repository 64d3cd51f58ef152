#pragma once
// What one request through the frame came to. A server may answer any code, -1
// included; a field the payload refused sends nothing, and that is the program's own
// refusal, never a code of the server's. The two read as the same number where callers
// compare with 0 or show the code, and only fieldRefused() tells them apart.
#include <cstdint>

namespace korvall {

class SendResult
{
public:
    // The server's answer: 0 success, else the application result or the SQL code.
    constexpr explicit SendResult(int32_t code) : m_code(code) {}

    // A field of the request refused before anything went out (the user was told
    // which). It reads as -1, the number the status record is set to then.
    static constexpr SendResult refusedField()
    {
        SendResult r(-1);
        r.m_fieldRefused = true;
        return r;
    }

    constexpr bool fieldRefused() const { return m_fieldRefused; }
    constexpr int32_t code() const { return m_code; }
    constexpr operator int32_t() const { return m_code; }

private:
    int32_t m_code;
    bool m_fieldRefused = false;
};

} // namespace korvall
