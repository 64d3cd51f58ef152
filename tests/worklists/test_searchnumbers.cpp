// The search list's number column as the server sends it: a number too near 0 for a
// double is 0, one past a double's range overflows, and an infinity or "not a
// number" written out is no number; the row is shown either way.
#include "vlandfixture.h"

#include "frmvland.h"
#include "landbeidnir.h"
#include "spreadgrid.h"

using vland::Search;

namespace {

class SearchNumbers : public vland::ListTest
{
};

} // namespace

TEST_F(SearchNumbers, TheColumnsNumberIsReadOrToldAsTheErrorItIs)
{
    const struct
    {
        const char *dud;
        QString synt; // column 14
        QStringList kassar;
    } cases[] = {
        {"12", "12,00", {}},
        {"1e-400", "0,00", {}},
        {"-1e-400", "0,00", {}},
        {"1e400", "", {"Villa: 6 Overflow"}},
        {"-1e400", "", {"Villa: 6 Overflow"}},
        {"inf", "", {"Villa: 13 Type mismatch"}},
        {"-inf", "", {"Villa: 13 Type mismatch"}},
        {"nan", "", {"Villa: 13 Type mismatch"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dud);
        Search s;
        s.dud = QString::fromLatin1(c.dud);
        server.on(645).once().reply({s.line()});
        boxes.clear();
        frmVLand *w = frmVLand::instance();
        w->opnaLeit("1000*", LEITA_STADGREINI);
        EXPECT_EQ(w->sprLand()->text(14, 1), c.synt);
        EXPECT_EQ(w->sprLand()->text(4, 1), "L123456");
        EXPECT_EQ(boxes.texts(), c.kassar);
        frmVLand::unloadWindow();
    }
}
