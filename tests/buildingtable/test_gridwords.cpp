// Words typed into a closed cell of every grid of the table on the Icelandic keyboard of a
// real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere), each first letter
// the dead acute composes, each letter of a key of its own and a plain one: the row is
// stored as the same word typed as plain keys stores it, or the column's filter refuses
// the letter the same way, and nothing is told about a wait.
#include "tablefixture.h"

#include "frmnyrein.h"
#include "gridwords.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "useraction.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

using korvall::SpreadGrid;
using korvall::test::WordCell;
using namespace tafla;
namespace bt = korvall::buildingtable;

namespace {

// The ownership parts of part 01 (249), the space descriptions (417).
const QStringList kOrdEignir{"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\t\t250\t50\t0"};
const QStringList kOrdRlys{"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;"};

class BuildingTableWords : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5", "B\t0102\tGeymsla\tT\t0101;8"});
        serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
        serve(250, {"Fyrsta;1;", "Annað;2;", "Þriðja;3;", "Fjórða;4;", "Fimmta;5;"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t3"});
        serve(249, kOrdEignir);
        serve(417, kOrdRlys);
        // Every row's store is taken.
        for (const int code : {613, 614, 615, 616, 617, 419, 713})
            server.on(code).result(0);
        w = open();
        ASSERT_NE(w, nullptr);
    }

    // The tabs that show a grid, clicked as the user clicks them.
    void click(QTabWidget *tabs, int index)
    {
        if (tabs->currentIndex() == index)
            return;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }

    // The cell (col, row) of the grid the tabs show, its text put back to before, nothing
    // of the table pending.
    WordCell cell(const char *name, std::function<SpreadGrid *()> grid, int col, int row, const QString &before,
                  Qt::Key leave = Qt::Key_Up)
    {
        WordCell c;
        c.name = name;
        c.leave = {Qt::Key_Tab, leave};
        c.ready = [this, grid, col, row, before]() -> SpreadGrid * {
            SpreadGrid *g = grid();
            if (!g || !g->isVisible())
                return nullptr;
            g->setText(col, row, before);
            w->setFaerslaBreytt(0);
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(col, row);
            settle();
            SkrifaStodulinu(QString());
            return g;
        };
        return c;
    }

    // A text cell and each filtered cell of every grid of the table that takes typing;
    // the test fails when a grid takes typing and has none here.
    std::vector<WordCell> cells()
    {
        const auto structures = [this] {
            click(w->tabLysing(), 0);
            click(w->tabBygg(), 0);
            return w->sprMannv();
        };
        const auto floors = [this] {
            click(w->tabLysing(), 1);
            return w->sprHaed();
        };
        const auto spaces = [this] {
            click(w->tabLysing(), 2);
            click(w->tabEin(), 0);
            return w->sprEiningar(0);
        };
        const auto comments = [this] {
            click(w->tabLysing(), 2);
            click(w->tabEin(), 1);
            return w->sprAth();
        };
        const auto descriptions = [this] {
            click(w->tabLysing(), 2);
            click(w->tabEin(), 2);
            return w->sprRlys();
        };
        const auto shares = [this] {
            click(w->tabLysing(), 3);
            return w->sprSumir();
        };
        const auto ownership = [this] {
            click(w->tabLysing(), 5);
            return w->sprEignir();
        };
        std::vector<WordCell> cells{
            cell("Mannvirki: the structure's name", structures, bt::MannvCol::Texti, 2, QString(), Qt::Key_Up),
            cell("Mannvirki: the overview's text", [this] {
                click(w->tabLysing(), 0);
                click(w->tabBygg(), 0);
                return w->sprYfirlit();
            }, bt::YfirlitCol::Yfirlit, 1, QString()),
            cell("Hæðir: a floor's name", floors, bt::HaedCol::Heiti, 2, QStringLiteral("Jarðhæð")),
            cell("Rými: a space's usage", spaces, bt::EinCol::Notkun, 2, QStringLiteral("Geymsla")),
            cell("Athugasemdir: a comment", comments, bt::AthCol::Texti, 1, QStringLiteral("Fyrsta"), Qt::Key_Down),
            cell("Rými - lýsing: a space's text", descriptions, bt::RlysCol::Texti, 1, QString(), Qt::Key_Down),
            cell("Rými - lýsing: the building stage", descriptions, bt::RlysCol::Bstig, 1, QStringLiteral("7"),
                 Qt::Key_Down),
            cell("Samantekt: a space's usage", [this] {
                click(w->tabLysing(), 4);
                return w->sprEiningar(1);
            }, bt::EinCol::Notkun, 1, QString()),
            cell("Sameign: the share's usage", shares, bt::SumCol::Notkun, 1, QStringLiteral("Íbúð"), Qt::Key_Down),
            cell("Eignarhlutar: the unit's name", ownership, bt::EignCol::Heiti, 1, QStringLiteral("Sandvellir 1"),
                 Qt::Key_Down),
            cell("Eignarhlutar: the usage code", ownership, bt::EignCol::Notk, 1, QStringLiteral("310"), Qt::Key_Down),
        };
        return cells;
    }

    frmNyRein *w = nullptr;
};

} // namespace

TEST_F(BuildingTableWords, EveryGridTakesAWordAsTypedOnTheDisplay)
{
    korvall::test::expectEachWordLands(server, cells(), true);
}

// The same words with each letter a dead key composes committed by the input method, as
// the input method hands it to the program at once: typed as its key, through the
// column's filter ("Á" in a building stage is refused as the key is).
TEST_F(BuildingTableWords, EveryGridTakesACommittedLetterAsItsKey)
{
    korvall::test::expectEachWordLands(server, cells(), false);
}

// Bursts of words typed on down the comments on the display's Icelandic keyboard
// (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere), at 40–120 ms a key: each word
// into a row's closed cell, over the comment there, its first letter one the dead acute
// composes, one of a key of its own or a plain one, then Down, which stores the row (617)
// while the server holds it 0–400 ms. The keys made while a row's store waits type on into the grid, where
// the keyboard is: every word lands in its row as typed, in order, each row is stored
// with it, and nothing is told about a wait.
TEST_F(BuildingTableWords, BurstsOfWordsDownTheCommentsLandWhereAimedOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    const std::vector<korvall::test::FirstLetter> &firsts = korvall::test::icelandicFirstLetters();
    const QStringList rests{QStringLiteral("búð"), QStringLiteral("s"), QStringLiteral("ti"), QStringLiteral("ða"),
                            QStringLiteral("ár"), QStringLiteral("ví")};
    constexpr int kRuns = 6;
    constexpr int kWords = 4;
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        std::mt19937 random(run);
        const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const int hold = std::uniform_int_distribution<int>(0, 400)(random);
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        click(w->tabLysing(), 2);
        click(w->tabEin(), 1);
        SpreadGrid *g = w->sprAth();
        ASSERT_TRUE(keys->reach(g->window()));
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(bt::AthCol::Texti, 1);
        settle();
        server.clearLog();
        SkrifaStodulinu(QString());
        QStringList words;
        std::vector<std::pair<int, korvall::test::XKeys::Stroke>> strokes;
        const auto make = [&strokes, &random](korvall::test::XKeys::Stroke s) {
            strokes.emplace_back(strokes.empty() ? 50 : std::uniform_int_distribution<int>(40, 120)(random), std::move(s));
        };
        for (int i = 0; i < kWords; ++i) {
            const korvall::test::FirstLetter &first = firsts[size_t(pick(int(firsts.size())))];
            const QString rest = rests[pick(int(rests.size()))];
            words << first.letter + rest;
            for (const korvall::test::XKeys::Stroke &s : first.strokes)
                make(s);
            for (korvall::test::XKeys::Stroke &s : korvall::test::icelandicStrokes(rest))
                make(std::move(s));
            make({"Down"});
        }
        SCOPED_TRACE(testing::Message() << "run " << run << ", each store held " << hold << " ms: "
                                        << words.join(QStringLiteral(", ")).toStdString());
        QStringList told;
        server.script().setRequestHook([hold](int code) {
            if (code == 617)
                std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        });
        keys->makeAtPace(std::move(strokes));
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 30000));
        QTest::qWait(300); // the last keys come in from the display
        ASSERT_TRUE(QTest::qWaitFor([] { return !korvall::useraction::pressRunning(); }, 10000));
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.script().setRequestHook({});
        QStringList stored;
        for (const QString &line : sent({617}))
            stored << line.section(QLatin1Char(';'), 3, 3);
        QStringList shown;
        for (int i = 0; i < kWords; ++i)
            shown << g->text(bt::AthCol::Texti, 1 + i);
        EXPECT_EQ(shown, words);
        EXPECT_EQ(stored, words);
        EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()))
            << korvall::statusLineText().toStdString();
    }
}
