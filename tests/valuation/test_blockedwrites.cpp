// The valuation routines after an earlier write of the same action was refused, and
// with their own write refused, both ways the server refuses: what the refusal held
// back is nobody's failure, and a refusal is never told as SQL code 0 or -1.
#include "refusedpress.h"

#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "stigtre.h"
#include "tengieiningar.h"

#include <functional>

namespace {

// A write of the same action before the routine's own (an event logged).
constexpr int32_t kAdurMat = 733;

using BlockedValuationWrites = korvall::test::HeldBackTest;

} // namespace

TEST_F(BlockedValuationWrites, NothingHeldBackIsTold)
{
    const struct
    {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"a linked unit registered", [] { SkraTengieiningu(korvall::Payload().key("123456").key("0101")); }},
        {"a linked unit marked", [] { BreytaTengieiningu("123456", "01", "01", "0101", QLatin1Char('+')); }},
        {"a stage request registered",
         [] { korvall::valuation::SkraMatsstigsbeidni("123456", "0101,0102", "B", "x"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int writes = korvall::test::walkHeldBack(server, boxes, [&] {
            SendaBeidni(kAdurMat, korvall::Payload().key(1), 0);
            c.call();
        });
        EXPECT_EQ(writes, 2);
    }
}
