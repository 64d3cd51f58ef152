// The owner routines after an earlier write of the same action was refused, and with
// their own write refused, both ways the server refuses: what the refusal held back
// is nobody's failure, and a refusal is never told as SQL code 0 or -1.
#include "refusedpress.h"

#include "boxes.h"
#include "eigandafaersla.h"
#include "eigskpt.h"
#include "faerslur.h"
#include "fasteignayfirlit.h"
#include "frame.h"
#include "linkfixture.h"
#include "uppgjorsthjonusta.h"

#include <functional>

namespace {

// A write of the same action before the routine's own (an event logged).
constexpr int32_t kAdur = 733;

class BlockedOwnerWrites : public korvall::test::HeldBackTest
{
protected:
    void TearDown() override
    {
        gEigandaHamur = 0;
        HeldBackTest::TearDown();
    }
};

korvall::Payload eigandi()
{
    Eigandafaersla f;
    f.lykill = "2301501";
    f.eigandanr = "002";
    f.kennitala = "1709715579";
    f.nafn = "Sigrún Ósk";
    f.eignarhlutur = "33.3333333";
    f.heimild = "21";
    f.gjaldhlutfall = "0";
    f.gjaldheimild = "21";
    f.kaupdagur = "15.03.2024";
    f.afhendingardagur = "15.03.2024";
    return f.texti();
}

} // namespace

TEST_F(BlockedOwnerWrites, NothingHeldBackIsTold)
{
    const struct
    {
        const char *name;
        int code;
        QString words; // the routine's own words for its failure
        std::function<void()> call;
    } cases[] = {
        {"an owner registered", 552, QStringLiteral("Aðgerð tókst ekki"),
         [] {
             gEigandaHamur = 2;
             SkraEiganda(eigandi());
         }},
        {"an owner changed", 553, QStringLiteral("Aðgerð tókst ekki"), [] { BreytaEiganda(eigandi()); }},
        {"owners deleted", 551, QStringLiteral("Aðgerð tókst ekki"), [] { EydaEigendum("2301501", "*", "*"); }},
        {"a settlement begun", 322, QString(), [] { HefjaUppgjor("123456", "M", QString(), QString()); }},
        {"the sums computed again", 505, QString(), [] { korvall::owners::reiknaSummur("123456"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<std::pair<QString, int>> owned;
        if (!c.words.isEmpty())
            owned << std::pair{c.words, c.code};
        const int writes = korvall::test::walkHeldBack(server, boxes, [&] {
            SendaBeidni(kAdur, korvall::Payload().key(1), 0);
            c.call();
        }, owned);
        EXPECT_EQ(writes, 2);
    }
}
