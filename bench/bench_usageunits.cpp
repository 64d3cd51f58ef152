// The usage-unit window opened on a building part of 2,000 usage units (request 342
// from the fake server): the grid filled, the floors summed and the window shown,
// against a raw read of the same lines:
//   build/bench/bench_usageunits --benchmark_counters_tabular=true
// Goal: BM_OpenWindow / BM_ReadRaw at most 1.5. main() prints the median ratio of runs
// taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmbrein.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "rawframe.h"
#include "sharedstate.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kRows = 2000;
const int kRuns = qEnvironmentVariableIntValue("REIN_RUNS") > 0 ? qEnvironmentVariableIntValue("REIN_RUNS") : 20;
const QString kLandnr = QStringLiteral("100200");
const QString kMhl = QStringLiteral("01");

// Units on 40 floors, every measure set, as a large block of flats lists them.
QStringList unitLines()
{
    QStringList lines;
    lines.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QString haed = QStringLiteral("%1").arg(i / 50 + 1, 2, 10, QLatin1Char('0'));
        const QString ein = QStringLiteral("%1").arg(i % 50 + 1, 2, 10, QLatin1Char('0'));
        QStringList f(45);
        f[0] = kLandnr;
        f[1] = kMhl;
        f[2] = haed;
        f[3] = ein;
        f[5] = QString::number(i % 4);
        f[7] = haed + ein;
        f[8] = QStringLiteral("310");
        f[9] = QStringLiteral("Íbúð");
        f[10] = QString::number(i % 8);
        f[11] = QStringLiteral("0.0");
        f[12] = QStringLiteral("Aths %1").arg(i);
        f[13] = QString::number(i % 3);
        f[14] = QStringLiteral("01/09/2020");
        f[15] = QStringLiteral("7");
        f[16] = QStringLiteral("1");
        f[17] = QString::number(40 + i % 90) + QStringLiteral(".5");
        f[18] = QStringLiteral("6.0");
        f[19] = QString::number(20 + i % 30) + QStringLiteral(".2");
        f[20] = QString::number(100 + i % 250) + QStringLiteral(".7");
        f[21] = QStringLiteral("2.6");
        f[22] = QStringLiteral("1.00");
        f[23] = QStringLiteral("1.00");
        f[24] = QStringLiteral("1.0000");
        f[25] = QString::number(40 + i % 90) + QStringLiteral(".5");
        lines << f.join(QLatin1Char(';')) + QLatin1Char(';');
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
        server.on(342, kLandnr + kMhl).reply(unitLines());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        korvall::test::setShared(gLandnr, kLandnr);
        gMaBreyta = 1;
        korvall::test::setShared(gGagnagrunnur, 1);
        frmBRein::instance()->txtPStadgr()->setFieldText(QStringLiteral("1000-01 00000010-01"));
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
};

void readRaw()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(342, korvall::Payload().fixed(kLandnr).fixed(kMhl), gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, 1000) == 0)
        lines.append(line);
    if (lines.size() != kRows)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

// The opening as the building part's button makes it: rows filled, floors summed,
// the window shown. Its paint, one screen of rows whatever the list's length, is
// measured apart.
void openWindow()
{
    OpnaNotaeiningar(kLandnr, kMhl);
    frmBRein *w = frmBRein::loaded();
    if (!w || !w->isVisible() || w->sprVNot()->maxRows() != kRows + 1
        || w->sprHaed()->text(1, 41) != QLatin1String(" ="))
        std::abort();
}

void BM_ReadRaw(benchmark::State &state)
{
    for (auto _ : state)
        readRaw();
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_OpenWindow(benchmark::State &state)
{
    for (auto _ : state)
        openWindow();
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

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
    // Alternated, so both meet the same state of the machine.
    std::vector<double> ratios, raw, open;
    for (int i = 0; i < kRuns; ++i) {
        raw.push_back(medianMs(readRaw, 1));
        open.push_back(medianMs(openWindow, 1));
        ratios.push_back(open.back() / raw.back());
    }
    std::printf("\nthe paint of the shown window %.2f ms", medianMs([] {
                    frmBRein::loaded()->update();
                    QApplication::processEvents();
                }, kRuns));
    std::printf("\nopen frmBRein with %d units %.2f ms / raw read %.2f ms: median ratio %.2f (goal <= 1.5)\n", kRows,
                korvall::bench::median(open), korvall::bench::median(raw), korvall::bench::median(ratios));
    frmBRein::unloadWindow();
    benchmark::Shutdown();
    return 0;
}
