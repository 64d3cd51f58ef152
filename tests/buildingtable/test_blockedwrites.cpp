// The building table's row saves after an earlier write of the same action was
// refused, and with their own write refused, both ways the server refuses: what the
// refusal held back is nobody's failure, and a refusal is never told as SQL code 0
// or -1.
#include "refusedpress.h"

#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "rowsaves.h"

#include <functional>

namespace {

namespace bt = korvall::buildingtable;

// A write of the same action before the row's own (an event logged).
constexpr int32_t kAdurRod = 733;

using BlockedRowWrites = korvall::test::HeldBackTest;

} // namespace

TEST_F(BlockedRowWrites, NothingHeldBackIsTold)
{
    const struct
    {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"a comment", [] { bt::skraAth(korvall::Payload().key("3").key("Texti"), "125200", "01"); }},
        {"an ownership part",
         [] { bt::skraEiningar(bt::UPDMATEIN, korvall::Payload().key("2001234"), "125200", "01"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int writes = korvall::test::walkHeldBack(server, boxes, [&] {
            SendaBeidni(kAdurRod, korvall::Payload().key(1), 0);
            c.call();
        });
        EXPECT_EQ(writes, 2);
    }
}
