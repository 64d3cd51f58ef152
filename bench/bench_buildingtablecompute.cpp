// "&Reikna" of the building registration table on 2,000 ownership parts, beside the
// same requests and reply lines through the request frame without any grid:
//   build/bench/bench_buildingtablecompute --benchmark_counters_tabular=true
// The computation forms 2,000 parts (514); 1,800 of them match one of the 2,000 stored
// units (249) and the other 200 units are put in their places, so 2,000 numbered parts
// are stored again (616, answered at once). The summary (513) and the units (622) have
// 2,000 lines each. Goal: at most 1.5 times the frame alone. main() prints the ratio (the
// median of alternated runs) after the benchmarks.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmnyrein.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kRows = 2000;
const int kRuns = qEnvironmentVariableIntValue("REIKNA_RUNS") > 0 ? qEnvironmentVariableIntValue("REIKNA_RUNS") : 10;
const QString kLandnr = QStringLiteral("100200");
const QString kPayload = QStringLiteral("100200;01;");

QString eign(int i)
{
    return QStringLiteral("%1%2").arg(i / 100 + 1, 2, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0'));
}

QStringList unitLines()
{
    QStringList lines;
    for (int i = 0; i < kRows; ++i)
        lines << QStringLiteral("A\t%1\tÍbúð\tN\t%1;%2\t0\t2.5\t0\t%3\t1.2\t2.4\t2.6\t%4\t%5\t%6\t1\t%7")
                     .arg(eign(i))
                     .arg(20 + i % 80)
                     .arg(25 + i % 80)
                     .arg(60 + i % 200)
                     .arg(18 + i % 70)
                     .arg(20 + i % 80)
                     .arg(60 + i % 200);
    return lines;
}

QStringList summaryLines()
{
    QStringList lines;
    for (int i = 0; i < kRows; ++i)
        lines << QStringLiteral("A\t%1\tÍbúð\tN\t%1\t%2\t0\t2.5\t0\t%3\t1.2\t2.4\t2.6\t%4\t%5\t%6\t1\t%4")
                     .arg(eign(i))
                     .arg(20 + i % 80)
                     .arg(25 + i % 80)
                     .arg(60 + i % 200)
                     .arg(18 + i % 70)
                     .arg(20 + i % 80);
    return lines;
}

// The parts formed: every tenth stored unit is not among them, and as many new parts
// are (codes past the stored ones), so that 1,800 match.
QStringList formedLines()
{
    QStringList lines;
    for (int i = 0; i < kRows; ++i) {
        const int e = i % 10 == 5 ? kRows + i : i;
        lines << QStringLiteral("\t01\t%1\t\t\t\t\t\t\t\t\t%2\t\t%3\t0.05\t")
                     .arg(eign(e))
                     .arg(40 + i % 90)
                     .arg(110 + i % 250);
    }
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.section(u'\t', 2, 2) < b.section(u'\t', 2, 2);
    });
    return lines;
}

QStringList storedLines()
{
    QStringList lines;
    for (int i = 0; i < kRows; ++i)
        lines << QStringLiteral("%1\t01\t%2\t4455014\tLyngvíkurvegur 14\t310\tÍbúð\t\tF%1\t\t1\t%3\tm²\t%4\t0.05\t%5")
                     .arg(2300000 + i)
                     .arg(eign(i))
                     .arg(40 + i % 90)
                     .arg(110 + i % 250)
                     .arg(i % 2);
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
        server.on(315).reply({QStringLiteral("1;Eitt;"), QStringLiteral("2;Tvö;")});
        server.on(512, kPayload);
        server.on(513, kPayload).reply(summaryLines());
        server.on(514, kPayload).reply(formedLines());
        server.on(249, kPayload).reply(storedLines());
        server.on(616, kPayload).prefix();
        server.on(622, kPayload).reply(unitLines());
        // The stores the frame alone sends: the stored units' records as the window
        // sends them.
        for (const QString &line : storedLines()) {
            QStringList cells = line.split(u'\t');
            QString record;
            for (int c = 0; c < 15; ++c)
                record += (cells.value(c).isEmpty() ? QStringLiteral(" ") : cells.value(c)) + u';';
            stores << kPayload + record + QStringLiteral("4455014;") + cells.value(15) + QStringLiteral(";5;");
        }
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        gNotandanr = 5;
        window = frmNyRein::instance();
        window->labLandnr()->setProperty("tag", kLandnr);
        window->labMhlnr()->setText(QStringLiteral("01"));
        window->labHeinum()->setText(QStringLiteral("4455014"));
        window->show();
        QApplication::processEvents();
        SaekjaEiningar(window, kLandnr, QStringLiteral("01"));
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmNyRein *window = nullptr;
    QStringList stores;
};

Env *env;

void readLines(int code, int max, int expected)
{
    QString line;
    QStringList lines;
    if (SendaBeidni(code, korvall::Payload().key(kLandnr).key(QStringLiteral("01")), gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, max) == 0)
        lines.append(line);
    if (lines.size() != expected)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

// The requests of the computation and their lines, through the frame alone.
void frameOnly()
{
    if (SendaBeidni(512, korvall::Payload().key(kLandnr).key(QStringLiteral("01")), 0) != 0)
        std::abort();
    readLines(513, 255, kRows);
    readLines(514, 286, kRows);
    readLines(249, 350, kRows);
    for (const QString &store : env->stores)
        if (SendaBeidni(616, store, 0) != 0)
            std::abort();
    readLines(622, 500, kRows);
}

void compute()
{
    env->window->Reikna();
    korvall::SpreadGrid *g = env->window->sprEignir();
    // 1,800 matched, 200 formed anew, 200 stored units put in.
    if (g->maxRows() != kRows + kRows / 10 + 1 || g->text(1, 1).isEmpty())
        std::abort();
}

void BM_FrameOnly(benchmark::State &state)
{
    for (auto _ : state)
        frameOnly();
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Reikna(benchmark::State &state)
{
    for (auto _ : state)
        compute();
}
BENCHMARK(BM_Reikna)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!qEnvironmentVariableIsSet("REIKNA_NO_RATIOS")) {
        // Alternated, so that each meets the machine in the same state as its baseline.
        const korvall::bench::Ratio r = korvall::bench::medianRatio(frameOnly, compute, kRuns);
        std::printf("\n\"&Reikna\" on %d ownership parts %.2f ms / the frame alone %.2f ms: median ratio %.2f "
                    "(goal <= 1.5)\n",
                    kRows, r.measuredMs, r.baselineMs, r.ratio);
    }
    frmNyRein::unloadWindow();
    benchmark::Shutdown();
    return 0;
}
