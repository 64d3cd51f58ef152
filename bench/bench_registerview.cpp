// The register view's two longest lists from 2,000 reply lines each: the ownership
// parts (249) and the units (622) read into their grids, beside the raw read of the
// same replies (the request and its lines read and kept):
//   build/bench/bench_registerview --benchmark_counters_tabular=true
// Goal: each fill / its raw read at most 1.5. main() prints the median ratios of runs
// taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kLines = 2000;
const int kRuns = qEnvironmentVariableIntValue("SKRA_RUNS") > 0 ? qEnvironmentVariableIntValue("SKRA_RUNS") : 30;
const QString kLandnr = QStringLiteral("300300");
// This is the text form of the two keys rawRead() sends, kLandnr and 01. If one changes, the other
// must too, or the server's prepared replies no longer match the requests.
const QString kLykill = QStringLiteral("300300;01;");

QStringList eignir()
{
    QStringList l;
    for (int i = 0; i < kLines; ++i)
        l << QStringLiteral("%1\t01\t%2\t7000101\tHeiðarbýli\t%3\tÍbúð\t\t%4\t \t1\t%5.4\tm²\t%6.5\t%7.1234")
                 .arg(2300000 + i)
                 .arg(i % 10000, 4, 10, QLatin1Char('0'))
                 .arg(100 + i % 800)
                 .arg(2300000 + i)
                 .arg(40 + i % 200)
                 .arg(100 + i % 600)
                 .arg(i % 100);
    return l;
}

QStringList einingar()
{
    QStringList l;
    for (int i = 0; i < kLines; ++i)
        l << QStringLiteral("A\t%1\tÍbúð\tN\t%1;%2.2\t0\t3.1\t0\t%2.2\t0\t2.6\t2.8\t%3\t%2.2\t%2.2\t1\t%3;")
                 .arg(i % 10000, 4, 10, QLatin1Char('0'))
                 .arg(30 + i % 90)
                 .arg(80 + i % 300);
    return l;
}

struct Env
{
    Env()
    {
        // The server and its replies are set up before the connection is opened, and the
        // connection before the window is made, so requests sent while the window is built already
        // find a server.
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\n"
                                    "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\n"
                                    "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\n"));
        server.on(249, kLykill).reply(eignir());
        server.on(622, kLykill).reply(einingar());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        window = frmNyRein2::instance();
        // Events left over from building the window are handled here, so that they do not fall
        // into the first timed fill.
        QApplication::processEvents();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmNyRein2 *window = nullptr;
};

Env *env = nullptr;

// The caller gives the request code and the line length passed to LesaLinu(). The keys are the
// same for both lists, and both replies have kLines lines, so one count check serves them both.
void rawRead(int kodi, int lengd)
{
    QString line;
    QStringList lines;
    if (SendaBeidni(kodi, korvall::Payload().key(kLandnr).key(QStringLiteral("01")), gListaflagg) != 0)
        std::abort();
    // The loop ends on any nonzero result, so a read that broke off early shows up only in the
    // count below.
    while (LesaLinu(line, lengd) == 0)
        lines.append(line);
    if (lines.size() != kLines)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

// The ratio helper takes plain functions without arguments, so the code and line length of each
// list are bound in small wrappers like this one.
void rawEignir()
{
    rawRead(249, 350);
}
void rawEiningar()
{
    rawRead(622, 500);
}

void fillEignir()
{
    env->window->LFFaMatseiningar(kLandnr, QStringLiteral("01"), false);
    // The same window is filled again in every run. A fill that added to the old rows instead of
    // replacing them would reach 4000 on the second run and stop here.
    if (env->window->sprEignir()->maxRows() != kLines)
        std::abort();
}

void fillEiningar()
{
    SaekjaEiningar(env->window, kLandnr, QStringLiteral("01"));
    // This grid is expected to hold one row more than the reply has lines: 2001 for 2000.
    if (env->window->sprEiningar(0)->maxRows() != kLines + 1)
        std::abort();
}

void BM_RawRead249(benchmark::State &state)
{
    for (auto _ : state)
        rawEignir();
}
BENCHMARK(BM_RawRead249)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Fill249(benchmark::State &state)
{
    for (auto _ : state)
        fillEignir();
}
BENCHMARK(BM_Fill249)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_RawRead622(benchmark::State &state)
{
    for (auto _ : state)
        rawEiningar();
}
BENCHMARK(BM_RawRead622)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Fill622(benchmark::State &state)
{
    for (auto _ : state)
        fillEiningar();
}
BENCHMARK(BM_Fill622)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void ratio(const char *what, void (*raw)(), void (*fill)())
{
    // The raw read is the baseline and the fill the measured side. Swapping the arguments would
    // turn the ratio upside down.
    const korvall::bench::Ratio r = korvall::bench::medianRatio(raw, fill, kRuns);
    std::printf("%s of %d lines %.3f ms / raw read %.3f ms: median ratio %.2f (goal <= 1.5)\n", what, kLines,
                r.measuredMs, r.baselineMs, r.ratio);
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // This has to happen before QApplication is built, because the platform plugin is loaded then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    // The benchmarks and the ratios below both go through this pointer, so it must be set before
    // either starts.
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    ratio("register ownership parts (249)", rawEignir, fillEignir);
    ratio("register units (622)", rawEiningar, fillEiningar);
    benchmark::Shutdown();
    return 0;
}
