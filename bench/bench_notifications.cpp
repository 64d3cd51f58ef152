// The notification list from 20,000 reply lines of 679: the list loaded (lines read
// into the grid, dates turned year first), filtered and painted, beside the raw read of
// the same reply (the request and its lines read and kept); and a filter pass over the
// loaded list beside a plain loop that reads the same four cells of each row and sets
// its visibility:
//   build/bench/bench_notifications --benchmark_counters_tabular=true
// Goals: load / raw read at most 1.5, filter pass / plain loop at most 1.5. main() prints the
// median ratios of runs taken in turns.
#include "ansi.h"
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frmtilkynning.h"
#include "mainhooks.h"
#include "qz.h"
#include "spreadgrid.h"
#include "tilkynningar.h"
#include "usersettings.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace korvall::delivery;

namespace {

constexpr int kLines = 20000;
const int kRuns = qEnvironmentVariableIntValue("SKRA_RUNS") > 0 ? qEnvironmentVariableIntValue("SKRA_RUNS") : 15;

QStringList tilkynningar()
{
    static const char *const teg[] = {"ESK", "SAL", "EYL", "FOK", "BYG", "MAT", "SAF"};
    static const int emnr[] = {410, 411, 420, 449, 450};
    QStringList l;
    l.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        l << QStringLiteral("%1.%2.2005;2005-%3-%1;%4;%5;%5-A-%6/05;Vesturhlíð %7;Lyngvíkurbær;%8;%9;%10;"
                            "Eignaskiptayfirlýsing móttekin;L%4;0;Ný;")
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + (i / 7) % 12, 2, 10, QLatin1Char('0'))
                 .arg(340000 + i)
                 .arg(emnr[i % 5])
                 .arg(i, 6, 10, QLatin1Char('0'))
                 .arg(1 + i % 90)
                 .arg(i % 80)
                 .arg(QLatin1String(teg[i % 7]))
                 .arg(1000 + (i % 9) * 1000);
    return l;
}

struct Env
{
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.on(679, "1;").reply(tilkynningar());
        server.on(686).reply({"1000;01;Kópavogur;", "8000;01;Suðurbyggð;"});
        server.on(396).reply({"100;Öll;", "411;Lyngvík;", "449;Norðurland;"});
        // Only commercial parcels, no division declarations, municipalities 1000 to
        // 8000, offices 411 to 449: every test has rows to hide.
        korvall::saveUserSetting("Síur", "Lóðir", "0|1|1|1");
        korvall::saveUserSetting("Síur", "Tegund tilkynningar", "0|1|1|1");
        korvall::saveUserSetting("Síur", "Frá svfn", "1000-01: Kópavogur");
        korvall::saveUserSetting("Síur", "Til svfn", "8000-01: Suðurbyggð");
        korvall::saveUserSetting("Síur", "Embætti", "411|449");
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        window = frmTilkynning::instance();
        window->resize(window->sizeHint());
        window->show();
        QApplication::processEvents();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmTilkynning *window = nullptr;
};

Env *env = nullptr;

void rawRead()
{
    const QByteArray payload("1;");
    if (beidniQz(gTengi, LISTA_THINGLYSTAR_TILKYNNINGAR, payload, int32_t(payload.size()), gListaflagg, gSvarstada) <= 0)
        std::abort();
    QByteArray buffer(1000, '\0');
    QStringList lines;
    while (lesaQz(gTengi, buffer.data(), int32_t(buffer.size())) == 0)
        lines.append(korvall::fromAnsi(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), buffer.size()))));
    if (lines.size() != kLines)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void load()
{
    env->window->SaekjaTilkynningar();
    // The painted list: the grid's rows drawn as they show.
    QPixmap shot = env->window->SprTilkynningar()->viewport()->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    if (env->window->SprTilkynningar()->maxRows() != kLines)
        std::abort();
}

void filterPass()
{
    SiaTilkynningar();
}

// The same cells read and the same rule written out plainly, row by row.
void plainLoop()
{
    korvall::SpreadGrid *g = env->window->SprTilkynningar();
    g->setRedraw(false);
    for (int r = 1; r <= g->maxRows(); ++r) {
        const QString svfn = g->text(Svfn, r), emnr = g->text(Emnr, r), teg = g->text(Teg, r),
                      notkun = g->text(Notkun, r);
        const int n = notkun.toInt(), e = emnr.toInt();
        const bool ibud = (n >= 10 && n <= 19) || (n >= 60 && n <= 69);
        const bool fela = ibud || teg == QLatin1String("ESK") || svfn.left(4) < QLatin1String("1000")
            || svfn.left(4) > QLatin1String("8000") || e < 411 || e > 449;
        g->setRowHidden(r, fela);
    }
    g->setRedraw(true);
}

void BM_RawRead679(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawRead679)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Load679(benchmark::State &state)
{
    for (auto _ : state)
        load();
}
BENCHMARK(BM_Load679)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_PlainLoop(benchmark::State &state)
{
    for (auto _ : state)
        plainLoop();
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_FilterPass(benchmark::State &state)
{
    for (auto _ : state)
        filterPass();
}
BENCHMARK(BM_FilterPass)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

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
    std::printf("\n");
    const korvall::bench::Ratio l = korvall::bench::medianRatio(rawRead, load, kRuns);
    std::printf("notification list of %d lines (679) loaded, filtered and painted %.3f ms / raw read %.3f ms: "
                "median ratio %.2f (goal <= 1.5)\n",
                kLines, l.measuredMs, l.baselineMs, l.ratio);
    const korvall::bench::Ratio f = korvall::bench::medianRatio(plainLoop, filterPass, kRuns);
    std::printf("filter pass over %d rows %.3f ms / plain loop %.3f ms: median ratio %.2f (goal <= 1.5)\n", kLines,
                f.measuredMs, f.baselineMs, f.ratio);
    benchmark::Shutdown();
    return 0;
}
