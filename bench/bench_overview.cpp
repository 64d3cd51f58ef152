// The properties-and-owners overview of a name number with 5,000 reply lines (539):
// the grid filled, coloured and totalled, beside the raw read of the same reply (the
// request and its 5,000 lines read and kept):
//   build/bench/bench_overview --benchmark_counters_tabular=true
// Goal: BM_Fill / BM_RawRead at most 1.5. main() prints the median ratio of runs taken in
// turns.
#include "benchtiming.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "leitfaste.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "spreadgrid.h"
#include "upphafsstada.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <cstdio>

using korvall::bench::medianMs;

namespace {

constexpr int kLines = 5000;
// Anything that does not read as a number above 0 gives 30, used for the iterations and for the
// rounds of the ratio alike.
const int kRuns = qEnvironmentVariableIntValue("YFIRLIT_RUNS") > 0 ? qEnvironmentVariableIntValue("YFIRLIT_RUNS") : 30;
// Both the key of the request and a field in the reply's property and unit lines.
const QString kHeinum = QStringLiteral("5000230");

// Ends with a ';' as well, so an empty last field is still closed: {"a", ""} becomes "a;;".
QString joined(const QStringList &f)
{
    return f.join(QLatin1Char(';')) + QLatin1Char(';');
}

// Properties of ten lines each: the property, two usage units, a main unit with three
// owners, another unit and a holder.
QStringList overviewLines()
{
    QStringList lines;
    // Each pass adds nine lines: F0, two N, the main F with its three E, the second F and a last
    // E. The size is tested only between passes, so 556 passes give 5,004 lines and the surplus is
    // cut below.
    for (int p = 0; lines.size() < kLines; ++p) {
        const QString fnr = QString::number(2300000 + p);
        const QString heimili = QStringLiteral("Lækjarbraut %1").arg(p + 1);
        lines << joined({"F0", fnr, QStringLiteral("01%1").arg(p % 100, 4, 10, QLatin1Char('0')), "Íbúð", kHeinum,
                         QString::number(80 + p % 120) + ".4", QString::number(41000000 + p * 1000),
                         QString::number(38500000 + p * 1000), "1120", "0", heimili});
        for (int n = 1; n <= 2; ++n)
            lines << joined({"N", QString::number(n), QString::number(40 + n) + ".5", fnr, heimili, "", "Íbúð"});
        for (int u = 0; u < 2; ++u) {
            // All 25 fields start empty and only some are set; the rest keep their place, so that
            // an index here is the field's position on the line.
            QStringList f(25);
            f[0] = "F";
            f[1] = fnr;
            f[2] = fnr;
            f[3] = "01";
            f[6] = QStringLiteral("  01%1").arg(u + 1, 4, 10, QLatin1Char('0'));
            f[7] = u == 0 ? "Íbúð" : "Geymsla";
            f[10] = QString::number(60 + p % 50) + ".25";
            // Properties 0, 7, 14 and so on give their size in another unit, so the fill meets
            // both.
            f[11] = p % 7 == 0 ? "ha" : "m2";
            f[16] = QString::number(30000000 + p) + ".5";
            f[17] = QString::number(20000000 + p) + ".5";
            f[18] = QString::number(9000000 + p) + ".5";
            // The property number with a three-digit counter: 2300000 gives 2300000001 for the
            // main unit and 2300000002 for the other.
            f[20] = fnr + QStringLiteral("00%1").arg(u + 1);
            f[21] = kHeinum;
            f[23] = u == 0 ? "1" : "0";
            f[24] = heimili;
            lines << joined(f);
            // The owners must follow the main unit directly, before the second F line. Their
            // shares add up to 99.9999, not a round 100.
            if (u == 0)
                for (int e = 0; e < 3; ++e)
                    lines << joined({"E", QStringLiteral("00%1").arg(e + 1),
                                     QStringLiteral("01013%1").arg(p % 100000, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("Eigandi %1 %2").arg(p).arg(e), "33.3333", "33.3333", "21", "",
                                     "01/02/2001", "", "01/02/2001", "21", fnr});
        }
        lines << joined({"E", "201", "5501692239", "Byggðafélagið ehf.", "0", "0", "21", "", "01/02/2001", "",
                         "01/02/2001", "21", fnr});
    }
    // The cut falls inside the last property: it keeps F0, both N lines, the main unit and one
    // owner.
    lines = lines.mid(0, kLines);
    // Added after the cut, so the reply is kLines + 1 lines with the end mark last.
    lines << QStringLiteral("&&&&;");
    return lines;
}

struct Env
{
    // The ini file is written before opnaQz() connects, and the window built after it.
    // QApplication must exist first, because the window is a member widget.
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.on(LEITA_FASTEIGNA_HEITIS, kHeinum).reply(overviewLines());
        server.on(684).reply({"Lækjarbraut 1, Sveitabæ"});
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        // Set by hand before any fill. Four entries are a single space and the last is an empty
        // string, which are different values.
        const char *letters[10] = {"E", "A", "U", "G", " ", "R", " ", " ", " ", ""};
        for (int i = 0; i < 10; ++i)
            gEigandaTegundir[i] = QString::fromLatin1(letters[i]);

        // Leit_faste() is handed the window alone, not its grid or labels, so the children carry
        // object names to be found by. Keep the names as they are; the window owns and deletes
        // them all.
        auto *layout = new QVBoxLayout(&window);
        grid = new korvall::SpreadGrid(&window);
        grid->setObjectName(QStringLiteral("FastSpread"));
        korvall::owners::setUpOverviewGrid(grid);
        layout->addWidget(grid);
        for (const char *name : {"labHeinum", "labHeiti"}) {
            auto *l = new QLabel(&window);
            l->setObjectName(QLatin1String(name));
            layout->addWidget(l);
        }
        auto *frame = new QFrame(&window);
        frame->setObjectName(QStringLiteral("frmSummur"));
        for (const char *name : {"fSumTxt1", "fSumTxt2", "FjFastTxt", "labSBruni"}) {
            auto *l = new QLabel(frame);
            l->setObjectName(QLatin1String(name));
        }
        layout->addWidget(frame);
        window.resize(1000, 700);
        // The first showing and layout are done here, outside the samples.
        window.show();
        QApplication::processEvents();
    }
    // Members are destroyed in reverse order: the window with its grid first, then the server, and
    // the directory last.
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    QWidget window;
    korvall::SpreadGrid *grid = nullptr;
};

Env *env = nullptr;

// The reply's lines read and kept, as every list bench of the program reads its raw
// baseline.
void rawRead()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(LEITA_FASTEIGNA_HEITIS, korvall::Payload().fixed(kHeinum), gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, 420) == 0)
        lines.append(line);
    // The end mark is read and kept like any other line, hence the one above kLines.
    if (lines.size() != kLines + 1)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void fill()
{
    Leit_faste(kHeinum, QString(), QString(), QString(), &env->window);
    // The end mark is not counted in gYfirlitslina, while the grid must have one row more than
    // that. Either being off aborts, so a partial fill is never timed as a fast one.
    if (gYfirlitslina != kLines || env->grid->maxRows() != kLines + 1)
        std::abort();
}

void BM_RawRead(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Fill(benchmark::State &state)
{
    for (auto _ : state)
        fill();
}
// The same fixed count as the raw read, so both means rest on equally many runs.
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // Read by QApplication when it is constructed, so it is set before; a caller's own choice
    // stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    // Declared after the application and so destroyed before it, as its widgets need. The pointer
    // must be set before the benchmarks run.
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Baseline first, measured second: 1.5 means that filling took half as long again as reading.
    const korvall::bench::Ratio r = korvall::bench::medianRatio(rawRead, fill, kRuns);
    std::printf("\noverview of %d lines %.3f ms / raw read %.3f ms: median ratio %.2f (goal <= 1.5)\n", kLines,
                r.measuredMs, r.baselineMs, r.ratio);
    benchmark::Shutdown();
    return 0;
}
