// The rules of the properties-and-owners tab on the overview of two properties against
// the fake server: which rows allow owner changes (and the 288 each row costs), the
// owner marks and their deletion with a refused row, refetching owners (446), copying
// owners by a drop (632) and the ÍST 120 class of a property (878).
#include "overviewfixture.h"

#include "eigendaflipi.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "upphafsstada.h"
#include "yfirlitslina.h"

#include <QCoreApplication>

using namespace yfirlit;
using namespace korvall::owners;

namespace {

const QColor kEigendurGulur(255, 255, 0);

class OwnersTab : public Overview
{
protected:
    void SetUp() override
    {
        Overview::SetUp();
        fillTwoProperties();
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    void TearDown() override
    {
        gIst120Safn.clear();
        gMaBreytaGognum = 1;
        Overview::TearDown();
    }
    // 288 answers x for every property.
    void register288(int x)
    {
        server.on(288).result(x);
    }
};

constexpr Eigandarettindi kBaedi{true, true};
constexpr Eigandarettindi kAdeinsSkra{true, false};
constexpr Eigandarettindi kEngin{false, false};

TEST_F(OwnersTab, RowRuleFollowsKindRightsAndTheRegister)
{
    const struct
    {
        const char *name;
        int row;
        Eigandarettindi rights;
        int x; // 288's answer
        bool change, refetch;
        QStringList sent;
    } cases[] = {
        {"owner, free", Rod::Eig1a, kBaedi, 0, true, true, {"288\t0\t2301501;5;"}},
        {"owner in the register", Rod::Eig1a, kBaedi, 1, false, true, {"288\t0\t2301501;5;"}},
        {"category E owner without confirming right", Rod::Eig1a, kAdeinsSkra, 0, false, true,
         {"288\t0\t2301501;5;"}},
        {"holder: the register does not count", Rod::Eig1b, kAdeinsSkra, 1, true, true, {"288\t0\t2301501;5;"}},
        {"holder without the right to register", Rod::Eig1b, kEngin, 0, false, false, {"288\t0\t2301501;5;"}},
        {"main unit, free", Rod::Adal1, kBaedi, 0, true, true, {"288\t0\t2301501001;5;"}},
        {"main unit without confirming right", Rod::Adal1, kAdeinsSkra, 0, false, true, {"288\t0\t2301501001;5;"}},
        {"property row", Rod::Eign1, kBaedi, 0, false, false, {}},
        {"usage unit", Rod::Not1, kBaedi, 0, false, false, {}},
        {"other unit", Rod::Onnur1, kBaedi, 0, false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        register288(c.x);
        const Eigandahnappar h = linuregla(grid(), c.row, c.rights);
        EXPECT_EQ(h.breytaEyda, c.change);
        EXPECT_EQ(h.endursaekja, c.refetch);
        EXPECT_EQ(sent({288}), c.sent);
    }
}

// A main unit of no property (column 16 "0") allows nothing; row 1 of the tab is judged
// by the register and the right to register alone.
TEST_F(OwnersTab, UnitOfNoPropertyAndFirstRow)
{
    register288(0);
    grid()->setText(FastCol::Lykill, Rod::Adal1, QStringLiteral("0"));
    const Eigandahnappar h = linuregla(grid(), Rod::Adal1, kBaedi);
    EXPECT_FALSE(h.breytaEyda);
    EXPECT_FALSE(h.endursaekja);

    EXPECT_FALSE(fyrstaLina(grid(), kBaedi).breytaEyda); // a property row: x = 1
    EXPECT_EQ(sent({288}), QStringList{"288\t0\t0;5;"});
}

TEST_F(OwnersTab, MarksOnlyFreeOwnerRowsWithBothRights)
{
    const struct
    {
        const char *name;
        int row;
        Eigandarettindi rights;
        int x;
        bool marked;
    } cases[] = {
        {"free owner", Rod::Eig1a, kBaedi, 0, true},
        {"holder", Rod::Eig1b, kBaedi, 0, true},
        {"owners in the register", Rod::Eig1a, kBaedi, 1, false},
        {"without confirming right", Rod::Eig1a, kAdeinsSkra, 0, false},
        {"main unit", Rod::Adal1, kBaedi, 0, false},
        {"empty last row", Rod::Tom, kBaedi, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        register288(c.x);
        int count = 0;
        EXPECT_EQ(merkjaEiganda(grid(), c.row, c.rights, count), c.marked);
        EXPECT_EQ(count, c.marked ? 1 : 0);
        EXPECT_EQ(erMerkt(grid(), c.row), c.marked);
        EXPECT_EQ(eydaTexti(count), c.marked ? "Ey&ða M" : "Ey&ða");
        hreinsaMerki(grid());
        EXPECT_FALSE(erMerkt(grid(), c.row));
    }
}

TEST_F(OwnersTab, MarkingTwiceUnmarksAndClearingTakesEveryMark)
{
    register288(0);
    int count = 0;
    ASSERT_TRUE(merkjaEiganda(grid(), Rod::Eig1a, kBaedi, count));
    ASSERT_TRUE(merkjaEiganda(grid(), Rod::Eig1a, kBaedi, count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(erMerkt(grid(), Rod::Eig1a));
    merkjaEiganda(grid(), Rod::Eig1a, kBaedi, count);
    merkjaEiganda(grid(), Rod::Eig2, kBaedi, count);
    hreinsaMerki(grid());
    EXPECT_FALSE(erMerkt(grid(), Rod::Eig1a));
    EXPECT_FALSE(erMerkt(grid(), Rod::Eig2));
    EXPECT_EQ(sent({551}), QStringList());
}

// The first marked owner is refused: it stays with its mark, is never sent again, and
// the scan goes on to the next one.
TEST_F(OwnersTab, MarkedDeletionPassesOverARefusedRowAndKeepsItsMark)
{
    register288(0);
    int count = 0;
    merkjaEiganda(grid(), Rod::Eig1a, kBaedi, count);
    merkjaEiganda(grid(), Rod::Eig2, kBaedi, count);
    server.on(551, QStringLiteral("23015010101302989")).prefix().sql(100);
    server.on(551).aux(QStringLiteral("1"));
    boxes->clear();
    EXPECT_EQ(eydaMerktum(grid()), 1);
    EXPECT_EQ(sent({551}).size(), 2);
    EXPECT_TRUE(sent({551}).first().startsWith("551\t0\t23015010101302989"));
    EXPECT_EQ(grid()->maxRows(), 9);
    EXPECT_TRUE(erMerkt(grid(), Rod::Eig1a));
    EXPECT_EQ(grid()->text(FastCol::Nafn, Rod::Eig1a), "Jón Jónsson");
    EXPECT_NE(grid()->text(FastCol::Nafn, Rod::Eig2), "Anna Pálsdóttir");
}

TEST_F(OwnersTab, RefetchOutcomes)
{
    const struct
    {
        const char *name;
        int row;
        int answer; // 0: not asked
        int result;
        bool reload;
        QStringList sent;
        QString status;
    } cases[] = {
        {"unit of no owner cell", Rod::Onnur1, 0, 0, false, {}, ""},
        {"answered No", Rod::Eig1a, 7, 0, false, {}, ""},
        {"owner row", Rod::Eig1a, 6, 0, true, {"446\t0\t2301501;"}, ""},
        {"too many", Rod::Adal1, 6, 99, false, {"446\t0\t2301501001;"},
         "Ekki tókst að sækja eigendur. Of margir!!!!"},
        {"other refusal", Rod::Eign1, 6, 7, false, {"446\t0\t2301501;"}, "Ekki tókst að sækja eigendur aftur!!!(7)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        server.on(446).result(c.result);
        boxes->clear();
        SkrifaStodulinu(QString());
        if (c.answer)
            boxes->answer(c.answer);
        EXPECT_EQ(endursaekjaEigendur(grid(), c.row), c.reload);
        EXPECT_EQ(boxes->count(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(boxes->last().title, "Stofna eigendur");
            EXPECT_TRUE(boxes->last().text.endsWith(fastanumerLinu(grid(), c.row)));
        }
        EXPECT_EQ(sent({446}), c.sent);
        EXPECT_EQ(korvall::statusLineText(), c.status);
    }
}

TEST_F(OwnersTab, DragCopyChecksInOrder)
{
    const struct
    {
        const char *name;
        int from, to;
        Eigandarettindi rights;
        int x;      // 288 for the target; -2: working data not editable
        int answer; // the question's answer; 0: not asked
        int result; // 632
        QStringList boxTexts;
        QString status;
        QStringList sent;
        bool reloaded;
    } cases[] = {
        {"from an owner", Rod::Eig1a, Rod::Eign2, kBaedi, 0, 0, 0, {}, "Veldu fasteign", {}, false},
        {"onto a main unit", Rod::Eign1, Rod::Adal2, kBaedi, 0, 0, 0, {},
         "Aðeins er hægt að afrita eigendur milli fasteigna", {}, false},
        {"target in the register", Rod::Eign1, Rod::Eign2, kBaedi, 1, 0, 0, {"Ath. til eigendur í Dirurozi"}, "",
         {"288\t0\t2301502;5;"}, false},
        {"not editable", Rod::Eign1, Rod::Eign2, kBaedi, -2, 0, 0, {}, "", {}, false},
        {"no right", Rod::Eign1, Rod::Eign2, kEngin, 0, 0, 0, {"Ekki réttindi til að skrá eigendur"}, "",
         {"288\t0\t2301502;5;"}, false},
        {"onto itself", Rod::Eign1, Rod::Eign1, kBaedi, 0, 0, 0, {}, "Til og frá eign sú sama",
         {"288\t0\t2301501;5;"}, false},
        {"answered No", Rod::Eign1, Rod::Eign2, kBaedi, 0, 7, 0, {"Afrita eigendur frá 2301501 yfir á eignina 2301502"},
         "", {"288\t0\t2301502;5;"}, false},
        {"refused", Rod::Eign1, Rod::Eign2, kBaedi, 0, 6, 5, {"Afrita eigendur frá 2301501 yfir á eignina 2301502"},
         "Villa: 5, afrita eigendur", {"288\t0\t2301502;5;", "632\t0\t2301501;2301502;"}, false},
        {"copied", Rod::Eign1, Rod::Eign2, kBaedi, 0, 6, 0, {"Afrita eigendur frá 2301501 yfir á eignina 2301502"},
         "eigendur afritaðir", {"288\t0\t2301502;5;", "632\t0\t2301501;2301502;"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        register288(c.x);
        server.on(632).result(c.result);
        gMaBreytaGognum = c.x == -2 ? 0 : 1;
        boxes->clear();
        SkrifaStodulinu(QString());
        if (c.answer)
            boxes->answer(c.answer);
        bool reloaded = false;
        EXPECT_EQ(afritaEigendur(grid(), c.from, c.to, c.rights, [&] { reloaded = true; }), c.reloaded);
        EXPECT_EQ(reloaded, c.reloaded);
        EXPECT_EQ(boxes->texts(), c.boxTexts);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(sent({288, 632}), c.sent);
        // Each drop is a user action of its own: a refused one does not stop the next.
        QCoreApplication::processEvents();
    }
}

// A copy the database refuses with an SQL code names it as one, never as the server's
// answer "Villa: -1".
TEST_F(OwnersTab, DragCopyRefusedWithAnSqlCodeNamesIt)
{
    for (const int sql : {-1, 239}) {
        SCOPED_TRACE(sql);
        server.clearRules();
        server.clearLog();
        register288(0);
        server.on(632).sql(sql);
        gMaBreytaGognum = 1;
        boxes->clear();
        SkrifaStodulinu(QString());
        boxes->answer(6);
        bool reloaded = false;
        EXPECT_FALSE(afritaEigendur(grid(), Rod::Eign1, Rod::Eign2, kBaedi, [&] { reloaded = true; }));
        EXPECT_FALSE(reloaded);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Villa: sqlvilla %1, afrita eigendur").arg(sql));
        QCoreApplication::processEvents();
    }
}

// A copy whose property number the program itself refuses (a ";" in it) sends
// nothing: the field is named as the program refuses it, and the line names no code of
// the server's, which never came.
TEST_F(OwnersTab, DragCopyOfAFieldTheProgramRefusesNamesNoServerCode)
{
    server.clearRules();
    server.clearLog();
    register288(0);
    server.on(632).result(0);
    gMaBreytaGognum = 1;
    grid()->setText(FastCol::Lykill, Rod::Eign1, QStringLiteral("23015;01"));
    boxes->clear();
    SkrifaStodulinu(QString());
    boxes->answer(6);
    EXPECT_FALSE(afritaEigendur(grid(), Rod::Eign1, Rod::Eign2, kBaedi, [] {}));
    EXPECT_EQ(sent({632}), QStringList());
    EXPECT_FALSE(korvall::statusLineText().contains(QStringLiteral("sqlvilla")))
        << korvall::statusLineText().toStdString();
    EXPECT_FALSE(korvall::statusLineText().contains(QStringLiteral("afrita eigendur")))
        << korvall::statusLineText().toStdString();
    EXPECT_EQ(boxes->count(), 2) << boxes->texts().join(" | ").toStdString(); // the question, the field's refusal
    QCoreApplication::processEvents();
}

// The class picked for a property: the same class sends nothing; a refused 878 leaves
// the old class on the row, not the one the server turned down.
TEST_F(OwnersTab, Ist120ClassOfAProperty)
{
    clsist120 parhus;
    parhus.ist120 = QStringLiteral("1120");
    parhus.birtheiti = QStringLiteral("Parhús");
    gIst120Safn.add(QStringLiteral("K1120"), parhus);
    const QString old = grid()->text(FastCol::Lysing, Rod::Eign1);
    ASSERT_TRUE(old.startsWith("1110"));

    const struct
    {
        const char *name;
        QString picked;
        int result;
        QString shown;
        QStringList sent;
        QStringList boxTexts;
    } cases[] = {
        {"same class", "1110", 0, old, {}, {}},
        {"unknown class", "9999", 0, old, {}, {}},
        {"refused", "1120", 3, old, {"878\t0\t2301501;1120;Parhús;"}, {"ekki uppfært"}},
        {"changed, picker text cut to four", "1120 Parhús", 0, "1120 Parhús", {"878\t0\t2301501;1120;Parhús;"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.clearLog();
        server.on(878).result(c.result);
        boxes->clear();
        EXPECT_EQ(vistaIst120(grid(), Rod::Eign1, old, c.picked), c.shown);
        EXPECT_EQ(grid()->text(FastCol::Lysing, Rod::Eign1), c.shown);
        EXPECT_EQ(sent({878}), c.sent);
        EXPECT_EQ(boxes->texts(), c.boxTexts);
        grid()->setText(FastCol::Lysing, Rod::Eign1, old);
    }
}

} // namespace
