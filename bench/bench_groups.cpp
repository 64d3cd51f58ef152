// The membership check on a large processing group: AthugaHop collecting 1,000 other
// members from the group log (request 720 from the fake server), against the raw read
// of the same reply lines:
//   build/bench/bench_groups --benchmark_counters_tabular=true
// Goal: BM_AthugaHop / BM_ReadRaw at most 1.5. main() prints the ratio after the runs.
#include "benchtiming.h"
#include "clslisti.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "groupcheck.h"
#include "grouplog.h"
#include "mainhooks.h"
#include "rawframe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using korvall::bench::medianMs;

namespace {

constexpr int kMembers = 1000;
const int kRuns = qEnvironmentVariableIntValue("GROUPS_RUNS") > 0 ? qEnvironmentVariableIntValue("GROUPS_RUNS") : 20;
const QString kLandnr = QStringLiteral("200123");
const QString kPayload = QStringLiteral("200123;1;");

// One move from each member to the parcel, every member named once; the parcel's own
// rows name no one.
QStringList logLines()
{
    QStringList lines;
    lines.reserve(kMembers + 1);
    lines << QStringLiteral("200123;01;200123;02;demo;3105;Íbúð;0;0;1;1;4;;;;4455016;4455016;L200123;L200123;;;");
    for (int i = 0; i < kMembers; ++i) {
        const QString member = QString::number(300000 + i);
        lines << QStringList{member, "01", "200123", QString::number(i % 90 + 2), "demo", "3105", "Geymsla",
                             i % 7 ? "0" : "1", "1", QString::number(i), "1", "1", "010101",
                             QString::number(2300000 + i), "2301601", "4455016", "4455017", "L" + member, "L200123",
                             "230-0000", "230-1601"}
                     .join(QLatin1Char(';'))
            + QLatin1Char(';');
    }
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
        server.on(720, kPayload).result(69).reply(logLines());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        gNotandanr = 2001;
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
};

void readRaw()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(720, hopskraPayload(kLandnr, 1), 0) != 69)
        std::abort();
    while (LesaLinu(line, 350) == 0 && line != QLatin1String("&&&"))
        lines.append(line);
    if (lines.size() != kMembers + 1)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

// The question before a take (members kept); without a message presenter the box
// answers its default, OK.
void collectMembers()
{
    ListaSafn members;
    int takaInn = -1;
    if (AthugaHop(kLandnr, 1, false, takaInn, members) || members.count() != kMembers)
        std::abort();
    benchmark::DoNotOptimize(members.items().constData());
}

void BM_ReadRaw(benchmark::State &state)
{
    for (auto _ : state)
        readRaw();
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_AthugaHop(benchmark::State &state)
{
    for (auto _ : state)
        collectMembers();
}
BENCHMARK(BM_AthugaHop)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!qEnvironmentVariableIsSet("GROUPS_NO_RATIOS")) {
        const korvall::bench::Ratio r = korvall::bench::medianRatio(readRaw, collectMembers, kRuns);
        if (qEnvironmentVariableIsSet("GROUPS_PARTS")) {
            const double log = medianMs([] { benchmark::DoNotOptimize(lesaHopskra(hopskraPayload(kLandnr, 1), 350).rows.size()); }, kRuns);
            std::printf("lesaHopskra %.2f ms\n", log);
        }
        std::printf("\nAthugaHop, %d members %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n", kMembers,
                    r.measuredMs, r.baselineMs, r.ratio);
    }
    benchmark::Shutdown();
    return 0;
}
