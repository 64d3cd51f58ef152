// The usage-unit line saves after an earlier write of the same action was refused,
// and with their own write refused, both ways the server refuses: what the refusal
// held back is nobody's failure, and a refusal is never told as SQL code 0 or -1.
#include "refusedpress.h"

#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "linurbeidnir.h"

#include <functional>

namespace {

// A write of the same action before the line's own (an event logged).
constexpr int32_t kAdurLina = 733;

using BlockedLineWrites = korvall::test::HeldBackTest;

} // namespace

TEST_F(BlockedLineWrites, NothingHeldBackIsTold)
{
    const struct
    {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"a unit line", [] { VistaEiningalinu(korvall::Payload().key("0101"), "A", "123456", "01"); }},
        {"an inspection line", [] { VistaSkodunarlinu(korvall::Payload().key("0101"), "123456", "01"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int writes = korvall::test::walkHeldBack(server, boxes, [&] {
            SendaBeidni(kAdurLina, korvall::Payload().key(1), 0);
            c.call();
        });
        EXPECT_EQ(writes, 2);
    }
}
