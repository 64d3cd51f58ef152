// The building registration table's two long grids from 2,000 reply lines each, beside
// the raw read of the same lines:
//   build/bench/bench_buildingtable --benchmark_counters_tabular=true
// Goals: the units grid (622) and the ownership parts (249) in both modes, each at most 1.5
// times its raw read. main() prints the ratios (medians of alternated runs) after the
// benchmarks. The compare mode merges the 2,000 stored units into 1,800 formed parts:
// 1,800 match, 200 are put in their places.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmnyrein.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kRows = 2000;
// An unset, non-numeric or non-positive TOFLU_RUNS gives 20 runs. The value has to stay above
// zero, as it is both the benchmarks' iteration count and the number of rounds in main().
const int kRuns = qEnvironmentVariableIntValue("TOFLU_RUNS") > 0 ? qEnvironmentVariableIntValue("TOFLU_RUNS") : 20;
const QString kLandnr = QStringLiteral("100200");
// The replies are registered under this text, so it must stay equal to what readRaw() builds from
// kLandnr and "01".
const QString kPayload = QStringLiteral("100200;01;");

// Different for each i below kRows: the hundreds plus one, then the remainder, both padded to two
// digits. 0 gives "0100" and 1234 gives "1334".
QString eign(int i)
{
    return QStringLiteral("%1%2").arg(i / 100 + 1, 2, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0'));
}

QStringList unitLines()
{
    QStringList lines;
    // The four-string arg() fills %1 to %4 at once, and each later arg() fills the lowest marker
    // still left, so the calls must stay in marker order. Row 1 has B, 0101, T and "0101;21".
    for (int i = 0; i < kRows; ++i)
        lines << QStringLiteral("%1\t%2\tÍbúð og geymsla\t%3\t%4;%5\t0\t2.5\t0\t%6\t1.2\t2.4\t2.6\t%7\t%8\t%9\t1\t%10")
                     .arg(QStringList{"A", "B", "C"}.at(i % 3), eign(i), QStringList{"N", "T", "U"}.at(i % 3),
                          eign(i))
                     .arg(20 + i % 80)
                     .arg(25 + i % 80)
                     .arg(60 + i % 200)
                     .arg(18 + i % 70)
                     .arg(20 + i % 80)
                     .arg(60 + i % 200);
    return lines;
}

QStringList ownershipLines()
{
    QStringList lines;
    // %1 stands twice in the line and one arg() fills both: i = 7 gives 2300007 and F2300007, with
    // the code 0107 and the last field 8.
    for (int i = 0; i < kRows; ++i)
        lines << QStringLiteral("%1\t01\t%2\t4455014\tLyngvíkurvegur 14\t310\tÍbúð\t\tF%1\t\t1\t%3\tm²\t%4\t0.05\t%5")
                     .arg(2300000 + i)
                     .arg(eign(i))
                     .arg(40 + i % 90)
                     .arg(110 + i % 250)
                     .arg(i + 1);
    return lines;
}

struct Env
{
    Env()
    {
        // The configuration path and the client's ini file must be in place before opnaQz()
        // connects, and the replies before the window is made and can ask for them.
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.setDefault("0", "0");
        server.on(315).reply({QStringLiteral("1;Eitt;"), QStringLiteral("2;Tvö;")});
        server.on(622, kPayload).reply(unitLines());
        server.on(249, kPayload).reply(ownershipLines());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        window = frmNyRein::instance();
        window->show();
        // Handles the events left by show() here, so that they do not fall into the first timed
        // run.
        QApplication::processEvents();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmNyRein *window = nullptr;
};

Env *env;

void readRaw(int code)
{
    QString line;
    QStringList lines;
    if (SendaBeidni(code, korvall::Payload().key(kLandnr).key(QStringLiteral("01")), gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, 500) == 0)
        lines.append(line);
    // A reply of the wrong length stops the program, so no ratio is printed from unequal amounts
    // of data.
    if (lines.size() != kRows)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void fillUnits()
{
    // The units grid holds one row more than the reply has lines, unlike the ownership grid below.
    if (SaekjaEiningar(env->window, kLandnr, QStringLiteral("01")) != 0
        || env->window->sprEiningar(0)->maxRows() != kRows + 1)
        std::abort();
}

void fillOwnership()
{
    env->window->FaMatseiningar(kLandnr, QStringLiteral("01"), false);
    if (env->window->sprEignir()->maxRows() != kRows)
        std::abort();
}

// The parts a computation formed: every tenth stored unit is not among them.
void formParts()
{
    korvall::SpreadGrid *g = env->window->sprEignir();
    // Emptied first because the rows are appended: the 2,000 rows of the previous merge would
    // otherwise stay in front of the new ones.
    g->setMaxRows(0);
    korvall::SpreadGridModel::RowBlock block(g->maxCols());
    for (int i = 0; i < kRows; ++i) {
        if (i % 10 == 5)
            continue;
        QString *row = block.addRow();
        // The indices count from 0, like the tab-separated fields of ownershipLines(). The formed
        // 0.0555 differs from the stored 0.05 in the same place.
        row[2] = eign(i);
        row[11] = QStringLiteral("50");
        row[14] = QStringLiteral("0.0555");
    }
    g->appendRows(std::move(block));
}

void mergeOwnership()
{
    // Needs formParts() before each call, since the merge puts in the 200 units left out there:
    // 1,800 + 200 gives kRows again.
    env->window->FaMatseiningar(kLandnr, QStringLiteral("01"), true);
    if (env->window->sprEignir()->maxRows() != kRows)
        std::abort();
}

void BM_ReadRaw622(benchmark::State &state)
{
    for (auto _ : state)
        readRaw(622);
}
BENCHMARK(BM_ReadRaw622)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_FillUnits(benchmark::State &state)
{
    for (auto _ : state)
        fillUnits();
}
BENCHMARK(BM_FillUnits)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ReadRaw249(benchmark::State &state)
{
    for (auto _ : state)
        readRaw(249);
}
BENCHMARK(BM_ReadRaw249)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_FillOwnership(benchmark::State &state)
{
    for (auto _ : state)
        fillOwnership();
}
BENCHMARK(BM_FillOwnership)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_MergeOwnership(benchmark::State &state)
{
    for (auto _ : state) {
        // The parts must be formed anew for each merge, but that work is kept out of the measured
        // time.
        state.PauseTiming();
        formParts();
        state.ResumeTiming();
        mergeOwnership();
    }
}
BENCHMARK(BM_MergeOwnership)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // Has to be set before QApplication is constructed, which picks the platform plugin. A value
    // already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!qEnvironmentVariableIsSet("TOFLU_NO_RATIOS")) {
        // Alternated, so that each meets the machine in the same state as its baseline.
        // The median of each round's ratio.
        std::vector<double> raw622, units, raw249, own, merge, unitRatios, ownRatios, mergeRatios;
        for (int i = 0; i < kRuns; ++i) {
            raw622.push_back(medianMs([] { readRaw(622); }, 1));
            units.push_back(medianMs(fillUnits, 1));
            raw249.push_back(medianMs([] { readRaw(249); }, 1));
            own.push_back(medianMs(fillOwnership, 1));
            formParts();
            merge.push_back(medianMs(mergeOwnership, 1));
            // Ratios are taken within a round, so their median can differ from the quotient of the
            // printed medians. Raw reads of 10, 20 and 10 ms beside fills of 12, 22 and 15 ms give
            // a median ratio of 1.2, while the two medians alone would give 1.5.
            unitRatios.push_back(units.back() / raw622.back());
            ownRatios.push_back(own.back() / raw249.back());
            mergeRatios.push_back(merge.back() / raw249.back());
        }
        using korvall::bench::median;
        std::printf("\nunits grid (622) %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n", median(units),
                    median(raw622), median(unitRatios));
        std::printf("ownership parts, listed (249) %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n",
                    median(own), median(raw249), median(ownRatios));
        std::printf("ownership parts, merged (249) %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n",
                    median(merge), median(raw249), median(mergeRatios));
    }
    // Unloaded while the server and the application still exist. Env holds a plain pointer and
    // does not delete the window.
    frmNyRein::unloadWindow();
    benchmark::Shutdown();
    return 0;
}
