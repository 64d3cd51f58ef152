// The link-record window of a parcel of 5,000 valuation units: the unit tab's grid
// filled from 328 (list cells included) and the link records loaded by the window's
// loader (516, with the first record's usage units and the rights check), each beside
// the raw read of the same reply (the request and its lines read and kept):
//   build/bench/bench_linkrecords --benchmark_counters_tabular=true
// Goal: the unit grid at most 1.5 times its raw read, the link records too. main()
// prints the median ratios of runs taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "fasteignayfirlit.h"
#include "frame.h"
#include "frmtengi.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "upphafsstada.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kUnits = 5000;
// An unset, non-numeric, zero or negative TENGI_RUNS reads as not greater than 0 and falls back to
// 20. The value sets both the iterations of each registered benchmark and the rounds of each
// median ratio.
const int kRuns = qEnvironmentVariableIntValue("TENGI_RUNS") > 0 ? qEnvironmentVariableIntValue("TENGI_RUNS") : 20;
const QString kLandnr = QStringLiteral("100230");

// 328: one line a unit, 26 fields, the list fields cycling through their codes.
QStringList unitLines()
{
    QStringList lines;
    for (int u = 0; u < kUnits; ++u) {
        // The unit index is split in two: u = 1234 gives 1234 / 100 % 100 = "12" here and 1234 %
        // 100 = "0034" below, so the second field is "120034". With 5,000 units the first part
        // runs from 00 to 49 and no pair repeats.
        const QString mhl = QStringLiteral("%1").arg(u / 100 % 100, 2, 10, QLatin1Char('0'));
        // Position decides what a field is, so the empty strings must stay in the list. The codes
        // cycle at different lengths: u = 7 gives '0' from "ABC0" (7 % 4 = 3) and 'L' from "JLS"
        // (7 % 3 = 1), while every fifth unit has that second code blank.
        QStringList f{QString::number(2300000 + u),
                      mhl + QStringLiteral("%1").arg(u % 100, 4, 10, QLatin1Char('0')),
                      mhl + QStringLiteral(" Íbúð"),
                      QStringLiteral("%1").arg(u % 100, 4, 10, QLatin1Char('0')),
                      QStringLiteral("Íbúð"),
                      QString::number(60 + u % 90) + QStringLiteral(",4"),
                      QStringLiteral("m2"),
                      QString::number(u % 8),
                      QString::number(1950 + u % 70),
                      QString::number(22500000 + u),
                      QString::number(21000000 + u),
                      QString(),
                      QString::number(19800000 + u),
                      QString::number(4100000 + u),
                      QString(),
                      QString::number(31500000 + u) + QStringLiteral(".50"),
                      QStringLiteral("5000230"),
                      QString::number(u % 8),
                      QString::number(1960 + u % 60),
                      QString::number(u % 10),
                      QString::number(u % 10),
                      QString(QLatin1Char("ABC0"[u % 4])),
                      u % 5 == 0 ? QString() : QString(QLatin1Char("JLS"[u % 3])),
                      QStringLiteral("12,5"),
                      QStringLiteral("0,02"),
                      QString::number(23900000 + u)};
        lines << f.join(QLatin1Char(';'));
    }
    // The end mark comes back from LesaLinu() as a line of its own, which is why rawUnits()
    // expects kUnits + 1 lines.
    lines << QStringLiteral("&&&&");
    return lines;
}

// 516: the header line, then one link record a unit, tab-separated.
QStringList recordLines()
{
    // u = 1234 gives "12-0034", E, Íbúð, "124.4", "34.25" and 2301234. The last number is the one
    // unitLines() puts first on the line of the same unit, so the two replies agree.
    QStringList lines{QStringLiteral("L100230;5000230;Sveitabær;0;")};
    for (int u = 0; u < kUnits; ++u)
        lines << QStringLiteral("%1-%2\tE\tÍbúð\t%3.4\t%4.25\t%5")
                     .arg(u / 100 % 100, 2, 10, QLatin1Char('0'))
                     .arg(u % 100, 4, 10, QLatin1Char('0'))
                     .arg(60 + u % 90)
                     .arg(u % 100)
                     .arg(2300000 + u);
    return lines;
}

struct Env
{
    // The configuration directory and the client's ini file must be in place before opnaQz()
    // connects, and the replies before the first request. A QApplication must already exist, since
    // the grid is a widget.
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.on(328, kLandnr).reply(unitLines());
        // Matched with a ';' after the parcel number, where 328 has none: rawRecords() builds its
        // payload with key(), rawUnits() with fixed().
        server.on(516, kLandnr + QLatin1Char(';')).reply(recordLines());
        server.on(519).reply({QStringLiteral("L\t00-0000\t000000\t1\tÍbúð\t60.4\t65\t180")});
        server.on(114).result(1);
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        gNotandanr = 5;
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreytaGognum = 1;
        grid.resize(1000, 700);
        korvall::owners::setUpUnitGrid(&grid);
        // Shown, and its events handled, here in the setup, so that the first showing is not
        // charged to the first sample.
        grid.show();
        QApplication::processEvents();
    }
    // Declared first and so destroyed last: the directory is still there while the server and the
    // grid go.
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    korvall::SpreadGrid grid;
};

// Points at main()'s local Env. The measured functions are passed as plain function pointers and
// cannot capture it; it must be set before any of them runs.
Env *env = nullptr;

// The baseline for both replies: one request, then each line kept in a list until LesaLinu()
// returns something other than 0. A refused request or a wrong line count aborts, as a short reply
// would make the baseline too fast and spoil the ratio.
void rawRead(int32_t kodi, const korvall::Payload &gogn, int lengd, int linur)
{
    QString line;
    QStringList lines;
    if (SendaBeidni(kodi, gogn, gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, lengd) == 0)
        lines.append(line);
    if (lines.size() != linur)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void rawUnits()
{
    rawRead(328, korvall::Payload().fixed(kLandnr), 350, kUnits + 1);
}

void fillUnits()
{
    korvall::owners::SaekjaFasteignayfirlit(&env->grid, kLandnr);
    // The row count alone would pass a grid that was sized but not filled, so a cell of row kUnits
    // must hold text too.
    if (env->grid.maxRows() != kUnits + 1 || env->grid.text(korvall::owners::FasteCol::Gerd, kUnits).isEmpty())
        std::abort();
}

void rawRecords()
{
    // The extra line here is the header that opens the reply; 516 is given no end mark.
    rawRead(516, korvall::Payload().key(kLandnr), 80, kUnits + 1);
}

void loadRecords()
{
    frmTengi *w = frmTengi::instance();
    // The loader's own further requests count in its time, while rawRecords() sends 516 alone. The
    // ratio therefore charges them to the load.
    w->SaekjaTengifaerslur(QStringLiteral("L100230"), kLandnr, QStringLiteral("100-230"));
    // The grid is looked up by object name in the window; a missing grid or a wrong row count
    // stops the run instead of timing a failed load.
    auto *s = w->findChild<korvall::SpreadGrid *>(QStringLiteral("sprStengi"));
    if (!s || s->maxRows() != kUnits + 1)
        std::abort();
}

void BM_UnitsRawRead(benchmark::State &state)
{
    for (auto _ : state)
        rawUnits();
}
// A fixed iteration count, so the library does not pick its own from the time a run takes.
BENCHMARK(BM_UnitsRawRead)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_UnitsFill(benchmark::State &state)
{
    for (auto _ : state)
        fillUnits();
}
BENCHMARK(BM_UnitsFill)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_RecordsRawRead(benchmark::State &state)
{
    for (auto _ : state)
        rawRecords();
}
BENCHMARK(BM_RecordsRawRead)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_RecordsLoad(benchmark::State &state)
{
    for (auto _ : state)
        loadRecords();
}
BENCHMARK(BM_RecordsLoad)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

// The raw read goes first as the baseline and the fill second as the measured side, so 1.5 means
// the fill took half as long again as the read.
void report(const char *what, void (*raw)(), void (*filled)())
{
    const korvall::bench::Ratio r = korvall::bench::medianRatio(raw, filled, kRuns);
    std::printf("%s of %d units %.3f ms / raw read %.3f ms: median ratio %.2f (goal <= 1.5)\n", what, kUnits,
                r.measuredMs, r.baselineMs, r.ratio);
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // Must come before QApplication, which picks its platform when constructed. A platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Installed before Env connects, so an end of the program asked for during setup aborts as
    // well.
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    // TENGI_ONLY=328 or 516 runs one of the two (for a profiler).
    const QByteArray only = qgetenv("TENGI_ONLY");
    // Unset, or any value but the two, differs from both and prints both reports. The registered
    // benchmarks above have run by then in any case; --benchmark_filter narrows those.
    if (only != "516")
        report("unit grid (328)", rawUnits, fillUnits);
    if (only != "328")
        report("link records (516)", rawRecords, loadRecords);
    benchmark::Shutdown();
    return 0;
}
