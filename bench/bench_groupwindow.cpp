// The processing-group window on a long group log (request 720, 2,000 rows from the
// fake server):
//   build/bench/bench_groupwindow --benchmark_counters_tabular=true
// Goal: BM_FillWindow / BM_ReadRaw at most 1.5. main() prints the ratio after the runs,
// and the window's paint apart: one paint of the window, whatever the log's length.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmhopur.h"
#include "grouplog.h"
#include "mainhooks.h"
#include "rawframe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kRows = 2000;
const int kRuns = qEnvironmentVariableIntValue("HOPUR_RUNS") > 0 ? qEnvironmentVariableIntValue("HOPUR_RUNS") : 20;
const QString kLandnr = QStringLiteral("100200");
const QString kPayload = QStringLiteral("100200;1;");

// A group of moves, links and merges over a few hundred parcels, every row apart.
QStringList logLines()
{
    QStringList lines;
    lines.reserve(kRows + 1);
    for (int i = 0; i < kRows; ++i) {
        const QString fra = QString::number(100200 + i % 300);
        const QString til = QString::number(100200 + (i * 7) % 300);
        const QString kind = QString::number(1 + i % 5);
        const QString mhl = QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        const QString fastFra = QString::number(2000000 + i), fastTil = QString::number(2100000 + i);
        lines << QStringList{fra, mhl, til, QStringLiteral("%1").arg((i + 1) % 100, 2, 10, QLatin1Char('0')),
                             QStringLiteral("notandi%1").arg(i % 9), QStringLiteral("77"),
                             QStringLiteral("Íbúðarhúsnæði"), QString::number(i % 2), QStringLiteral("0"),
                             QString::number(i % 6), QString::number(i), kind, QStringLiteral("M%1").arg(i), fastFra,
                             fastTil, QString::number(i % 40), QString::number(i % 41), QStringLiteral("L") + fra,
                             QStringLiteral("L") + til, QStringLiteral("F") + fastFra, QStringLiteral("F") + fastTil}
                     .join(QLatin1Char(';'))
                     + QLatin1Char(';');
    }
    lines << QStringLiteral("&&&");
    return lines;
}

struct Env
{
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.setDefault("0", "0");
        server.on(720).prefix().result(69).reply(logLines());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        // The window open, as an undo's refill finds it: the filler fills and returns.
        window = frmHopur::instance();
        window->show();
        QApplication::processEvents();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmHopur *window = nullptr;
};

Env *env;

void readRaw()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(720, hopskraPayload(kLandnr, 1), 0) != 69)
        std::abort();
    if (LesaLinu(line, 350) == 0) {
        lines.append(line);
        while (LesaLinu(line, 350) == 0 && line != QLatin1String("&&&"))
            lines.append(line);
    }
    if (lines.size() != kRows)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

// The refill an undo makes: the open window's rows emptied, the log read into it and
// the list laid out.
void fillWindow()
{
    if (!BirtaHopvinnslu(kLandnr, 1, true, 0) || env->window->lstvHopur()->topLevelItemCount() != kRows)
        std::abort();
    env->window->lstvHopur()->doItemsLayout();
}

void paintWindow()
{
    QApplication::processEvents();
    QPixmap shot = env->window->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
}

void BM_ReadRaw(benchmark::State &state)
{
    for (auto _ : state)
        readRaw();
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_FillWindow(benchmark::State &state)
{
    for (auto _ : state)
        fillWindow();
}
BENCHMARK(BM_FillWindow)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!qEnvironmentVariableIsSet("HOPUR_NO_RATIOS")) {
        // Alternated, so both meet the same state of the machine.
        const korvall::bench::Ratio r = korvall::bench::medianRatio(readRaw, fillWindow, kRuns);
        std::printf("\nfill frmHopur %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n", r.measuredMs,
                    r.baselineMs, r.ratio);
        std::printf("paint of the filled window %.2f ms\n", medianMs(paintWindow, kRuns));
    }
    frmHopur::unloadWindow();
    benchmark::Shutdown();
    return 0;
}
