// A usage-unit line saved as the user leaves it, in a window of 2,000 usage units: the
// line's cells tested, the line completed and sent (421), its key locked and the floor
// sums of all 2,000 lines brought up to date; beside the bare 421 round trip of the same
// record:
//   build/bench/bench_usageunitlines --benchmark_counters_tabular=true
// Goal: BM_SaveLine / BM_Request421 at most 1.5. main() prints the median ratio of runs
// taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmbrein.h"
#include "frmbrein_lines.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "notaeiningalinur.h"
#include "sharedstate.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kRows = 2000;
constexpr int kLina = 1000;
const int kRuns = qEnvironmentVariableIntValue("LINU_RUNS") > 0 ? qEnvironmentVariableIntValue("LINU_RUNS") : 50;
const QString kLandnr = QStringLiteral("100200");
const QString kMhl = QStringLiteral("01");

// Units on 40 floors with every measure set.
QStringList unitLines()
{
    QStringList lines;
    for (int i = 0; i < kRows; ++i) {
        const QString haed = QStringLiteral("%1").arg(i / 50 + 1, 2, 10, QLatin1Char('0'));
        const QString ein = QStringLiteral("%1").arg(i % 50 + 1, 2, 10, QLatin1Char('0'));
        QStringList f(45);
        f[0] = kLandnr;
        f[1] = kMhl;
        f[2] = haed;
        f[3] = ein;
        f[5] = QString::number(i % 4);
        f[8] = QStringLiteral("310");
        f[9] = QStringLiteral("Íbúð");
        f[10] = QString::number(i % 8);
        f[12] = QStringLiteral("Aths %1").arg(i);
        f[13] = QString::number(i % 3);
        f[17] = QString::number(40 + i % 90) + QStringLiteral(".5");
        f[19] = QString::number(20 + i % 30) + QStringLiteral(".2");
        f[20] = QString::number(100 + i % 250) + QStringLiteral(".7");
        f[21] = QStringLiteral("2.6");
        f[22] = QStringLiteral("1.00");
        f[23] = QStringLiteral("1.00");
        f[24] = QStringLiteral("1.0000");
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
        gMaBreytaGognum = 1;
        gNotandanr = 5;
        frmBRein::instance()->txtPStadgr()->setFieldText(QStringLiteral("1000-01 00000010-01"));
        OpnaNotaeiningar(kLandnr, kMhl);
        w = frmBRein::loaded();
        linur = w ? w->findChild<frmBReinLinur *>() : nullptr;
        if (!linur || w->sprVNot()->maxRows() != kRows + 1)
            std::abort();
        texti = korvall::usageunits::notaeiningarfaersla(*w->sprVNot()->gridModel(), kLina, QStringLiteral("1987"));
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    frmBRein *w = nullptr;
    frmBReinLinur *linur = nullptr;
    korvall::Payload texti;
};

Env *env = nullptr;

void request421()
{
    korvall::Payload payload;
    payload.key(QStringLiteral("0")).key(kLandnr).key(kMhl).add(env->texti).key(QStringLiteral("5"));
    if (SendaBeidni(421, payload, 0) != 0)
        std::abort();
}

// The area of the line changed, then the cursor leaves it for the next line.
void saveLine()
{
    static int n = 0;
    korvall::SpreadGrid *g = env->w->sprVNot();
    g->setText(frmBRein::VN_FLATARMAL, kLina, QString::number(50 + (++n % 40)) + QStringLiteral(",5"));
    // The line's own change, as the grid's report of a typed one marks it.
    env->linur->merkja(g, kLina);
    bool cancel = false;
    env->linur->sprVNot_LeaveCell(frmBRein::VN_FLATARMAL, kLina, frmBRein::VN_FLATARMAL, kLina + 1, &cancel);
    if (cancel || gLinaBreytt != 0 || env->w->sprHaed()->text(1, 41) != QLatin1String(" ="))
        std::abort();
}

void BM_Request421(benchmark::State &state)
{
    for (auto _ : state)
        request421();
}
BENCHMARK(BM_Request421)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_SaveLine(benchmark::State &state)
{
    for (auto _ : state)
        saveLine();
}
BENCHMARK(BM_SaveLine)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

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
    const korvall::bench::Ratio r = korvall::bench::medianRatio(request421, saveLine, kRuns);
    std::printf("\nline save over %d units %.3f ms / bare 421 %.3f ms: median ratio %.2f (goal <= 1.5)\n", kRows,
                r.measuredMs, r.baselineMs, r.ratio);
    frmBRein::unloadWindow();
    benchmark::Shutdown();
    return 0;
}
