// The percentages of a division declaration as the server sends them: a number too
// near 0 for a double is 0, one past a double's range overflows, and an infinity or
// "not a number" written out is no number: the load tells its error and shows no sums.
#include "declarationfixture.h"

#include "spreadgrid.h"

using namespace declaration;

TEST_F(DeclarationWindow, APercentageIsReadAsANumberOrToldAsTheErrorItIs)
{
    const struct
    {
        const char *imhl;
        QStringList samtals;
        QStringList kassar;
    } cases[] = {
        {"1e-400", {"39.50", "12.75", ".50"}, {}},
        {"-1e-400", {"39.50", "12.75", ".50"}, {}},
        {"1e400", {"", "", ""}, {"Villa sækja prósentur Overflow"}},
        {"-1e400", {"", "", ""}, {"Villa sækja prósentur Overflow"}},
        {"inf", {"", "", ""}, {"Villa sækja prósentur Type mismatch"}},
        {"-inf", {"", "", ""}, {"Villa sækja prósentur Type mismatch"}},
        {"nan", {"", "", ""}, {"Villa sækja prósentur Type mismatch"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imhl);
        boxes->clear();
        server.clearRules();
        server.on(684, "5000230;").line("Lyngásvegur 3, íbúðarhús");
        Eining e;
        e.imhl = QString::fromLatin1(c.imhl);
        serve({"0", e.line(), onnur().line(), kEskA});
        frmEignaskipting *w = opna();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(samtolur(w), c.samtals);
        EXPECT_EQ(boxes->texts(), c.kassar);
        frmEignaskipting::unloadWindow();
    }
}
