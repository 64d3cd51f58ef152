// The land-parcel list on a long working-data list (request 193, 50,000 parcels from
// the fake server):
//   build/bench/bench_vland --benchmark_counters_tabular=true
// Goals: BM_LoadColourPaint / BM_ReadRaw at most 1.5; BM_GridSort / BM_PlainStableSort
// at most 1.5 for each column. main() prints the ratios after the runs.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmvland.h"
#include "landlisti.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "spreadgrid.h"
#include "textorder.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Measures loading, colouring and painting a long parcel list against reading the same lines raw,
// and the grid's sort against a stable sort of plain rows. Env starts the fake server, connects to
// it and shows the window; the timed functions reach it through the global env. The Google
// Benchmark runs come first, then printRatios times each pair again in turns. Both stages work on
// the one grid, so a sort starts from the order the step before it left.
constexpr int kParcels = 50000;
const int kRuns = qEnvironmentVariableIntValue("VLAND_RUNS") > 0 ? qEnvironmentVariableIntValue("VLAND_RUNS") : 5;

QStringList parcelLines()
{
    static const char *streets[] = {"Álfhólsvegur", "Hamraborg", "Þinghólsbraut", "Kársnesbraut", "Digranesvegur",
                                    "Ásbraut", "Hlíðarvegur", "Víghólastígur", "Bæjartún", "Öldugata"};
    static const char *munis[][2] = {{"0000", "Reykjavík"}, {"1000", "Kópavogur"}, {"1400", "Hafnarfjörður"},
                                     {"6000", "Akureyri"}, {"8000", "Vestmannaeyjar"}};
    static const char *cats[] = {"", "ESK", "EYL", "SAL", "BYG", "MAT"};
    // A fixed seed makes the same parcels on every run. Each draw advances the generator, so
    // adding, dropping or moving one changes the values after it.
    QRandomGenerator rng(20240305);
    QStringList lines;
    lines.reserve(kParcels);
    for (int i = 0; i < kParcels; ++i) {
        const auto &m = munis[rng.bounded(5)];
        const QString landnr = QString::number(100000 + rng.bounded(800000));
        const QString usage = QString::number(rng.bounded(90));
        // The area is a draw over ten with one decimal, 12345 giving "1234.5", and days stop at 28
        // so that every month has them. The closing ';' ends the last field too.
        lines << QStringList{QString::fromUtf8(m[0]), "01", "L" + landnr.right(4), landnr, "Íbúðarhúsalóð", "G",
                             QString::number(rng.bounded(100000) / 10.0, 'f', 1), "m2",
                             QStringLiteral("20%1-%2-%3")
                                 .arg(10 + rng.bounded(14))
                                 .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                 .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')),
                             QString::number(rng.bounded(20)), QString::fromUtf8(streets[rng.bounded(10)]) + "   ",
                             QString::number(1 + rng.bounded(120)), QString::fromUtf8(m[1]),
                             QString::number(rng.bounded(16)), QString::fromUtf8(cats[rng.bounded(6)]),
                             rng.bounded(10) == 0 ? "14" : "", usage, "x", QString::number(rng.bounded(3)), "0.35",
                             QString::number(rng.bounded(4)), "L" + landnr, QString::number(rng.bounded(2))}
                     .join(';')
            + ';';
    }
    return lines;
}

struct Env
{
    Env()
    {
        // Set before the client connects, since its ini file is written under this directory.
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;", "3;Þrír mánuðir;", "4;Eitt ár;"});
        server.on(193).reply(parcelLines());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        gNotandanr = 321;
        main.resize(1280, 900);
        main.setCentralWidget(mdi);
        korvall::setMdiArea(mdi);
        main.show();
        list = frmVLand::instance();
        list->ListaHamur = 1;
        list->synaGlugga();
        // Works off the events the opening queued, so they don't fall into the first timed run.
        QApplication::processEvents();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    QMainWindow main;
    QMdiArea *mdi = new QMdiArea;
    frmVLand *list = nullptr;
};

Env *env;

void readRaw()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(193, korvall::Payload().key(321).key(321), 40) != 0)
        std::abort();
    while (LesaLinu(line, 512) == 0)
        lines.append(line);
    if (lines.size() != kParcels)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void loadColourPaint()
{
    SaekjaLandeignalista(env->list->sprLand(), QStringLiteral("321"), 193, 0);
    if (env->list->sprLand()->maxRows() != kParcels)
        std::abort();
    // The painted list: the window with its visible rows drawn.
    QPixmap shot = env->list->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
}

void BM_ReadRaw(benchmark::State &state)
{
    for (auto _ : state)
        readRaw();
}
// kRuns is set at start-up, as is this registration, so it has to stay above it in the file. The
// fixed count keeps the library from choosing its own.
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_LoadColourPaint(benchmark::State &state)
{
    for (auto _ : state)
        loadColourPaint();
}
BENCHMARK(BM_LoadColourPaint)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

// The grid's rows as a plain table, sorted the way the grid compares a column.
struct PlainTable
{
    std::vector<QStringList> rows;
    explicit PlainTable(const korvall::SpreadGrid *grid)
    {
        rows.reserve(size_t(grid->maxRows()));
        for (int r = 1; r <= grid->maxRows(); ++r) {
            QStringList cells;
            // The copy stops at column 18, the highest in kSortCols. sort indexes col - 1 without
            // a check, so a higher sort column needs this limit raised.
            for (int c = 1; c <= 18; ++c)
                cells << grid->value(c, r);
            rows.push_back(cells);
        }
    }
    void sort(int col, bool numeric, bool ascending)
    {
        // Rows that compare equal give false in both directions, as stable_sort requires, and keep
        // their earlier order. Descending is therefore not the exact reverse of ascending.
        std::stable_sort(rows.begin(), rows.end(), [&](const QStringList &a, const QStringList &b) {
            const QString &va = a[col - 1], &vb = b[col - 1];
            int cmp;
            // Empty cells count as lowest: for an empty va and a filled vb, cmp is 0 - 1 = -1,
            // which puts va first ascending and last descending. Two empty ones are equal.
            if (va.isEmpty() || vb.isEmpty())
                cmp = int(!va.isEmpty()) - int(!vb.isEmpty());
            else if (numeric) {
                const double da = va.toDouble(), db = vb.toDouble();
                cmp = da < db ? -1 : (da > db ? 1 : 0);
            } else
                cmp = korvall::icelandicOrder().compare(va, vb);
            return ascending ? cmp < 0 : cmp > 0;
        });
    }
};

// Columns sorted: 5 the name (text), 8 the area (number), 18 the land number (whole number).
const int kSortCols[] = {5, 8, 18};

void BM_GridSort(benchmark::State &state)
{
    const int col = kSortCols[state.range(0)];
    korvall::SpreadGrid *grid = env->list->sprLand();
    bool ascending = true;
    for (auto _ : state) {
        grid->sort({korvall::SortKey{col, ascending}});
        // Turning the direction each time keeps the next sort from meeting rows already in the
        // order it asks for.
        ascending = !ascending;
    }
}
// The arguments 0 to 2 are indexes into kSortCols, so the range has to follow its length.
BENCHMARK(BM_GridSort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_PlainStableSort(benchmark::State &state)
{
    const int col = kSortCols[state.range(0)];
    PlainTable table(env->list->sprLand());
    bool ascending = true;
    for (auto _ : state) {
        // Column 5 is the one text column in kSortCols; another would have to be excluded here and
        // in printRatios.
        table.sort(col, col != 5, ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_PlainStableSort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(4);

void printRatios()
{
    // Each side in turns, so that a busy machine weighs on both alike.
    const korvall::bench::Ratio load = korvall::bench::medianRatio(readRaw, loadColourPaint, 9);
    std::printf("\nload+colour+paint %.1f ms / raw read %.1f ms: median ratio %.2f (goal <= 1.5)\n", load.measuredMs,
                load.baselineMs, load.ratio);
    for (int col : kSortCols) {
        korvall::SpreadGrid *grid = env->list->sprLand();
        // Taken before either side sorts, so both begin with the same order. Separate flags let
        // each side turn its own direction after each call.
        PlainTable table(grid);
        bool a1 = true, a2 = true;
        const korvall::bench::Ratio sort = korvall::bench::medianRatio(
            [&] { table.sort(col, col != 5, a2); a2 = !a2; },
            [&] { grid->sort({korvall::SortKey{col, a1}}); a1 = !a1; }, 6);
        std::printf("sort column %d: grid %.1f ms / plain stable sort %.1f ms: median ratio %.2f (goal <= 1.5)\n", col,
                    sort.measuredMs, sort.baselineMs, sort.ratio);
    }
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // The platform plugin is picked when QApplication is made, so the default has to be in place
    // before it; a value set by the caller stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    // Env holds widgets, so it comes after QApplication and, as a later local, is destroyed before
    // it.
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Setting VLAND_NO_RATIOS to anything, even an empty value, leaves out the ratio runs.
    if (!qEnvironmentVariableIsSet("VLAND_NO_RATIOS"))
        printRatios();
    benchmark::Shutdown();
    return 0;
}
