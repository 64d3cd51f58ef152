// A 20 MB scanned document (895, base64 in lines of 76 characters) fetched, decoded
// and written to its file, beside the raw read of the same reply (the request and its
// lines read and kept):
//   build/bench/bench_scanneddocs --benchmark_counters_tabular=true
// Goal: fetch, decode and write / raw read at most 1.5. main() prints the median ratio of
// runs taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "skjalalisti.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The size must stay a multiple of 4, because the random bytes are filled in as whole 32-bit
// numbers: 5,242,880 of them.
constexpr qsizetype kBytes = 20 * 1024 * 1024;
const int kRuns = qEnvironmentVariableIntValue("SKRA_RUNS") > 0 ? qEnvironmentVariableIntValue("SKRA_RUNS") : 9;
// The server answers exactly this text, so the keys sent by rawRead() and fetch() must both come
// out as it.
const QString kBeidni = QStringLiteral("411;A-000123;");

QStringList base64Lines(qsizetype *count)
{
    QByteArray bytes(kBytes, Qt::Uninitialized);
    // The fixed seed gives the same document in every run of the program.
    QRandomGenerator gen(39);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), kBytes / 4);
    const QByteArray text = bytes.toBase64();
    QStringList lines;
    lines.reserve(text.size() / 76 + 2);
    // 20,971,520 bytes become 27,962,028 characters, which makes 367,921 full lines and a last one
    // of 32. As 76 is a multiple of 4, each full line decodes on its own, to 57 bytes.
    for (qsizetype i = 0; i < text.size(); i += 76)
        lines << QString::fromLatin1(text.mid(i, 76));
    *count = lines.size();
    // The end marker is added after the count is taken, so the count covers only the document's
    // own lines.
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
        // Preparing the reply also stores its line count in the member lines, which rawRead()
        // checks against and main() prints.
        server.on(895, kBeidni).reply(base64Lines(&lines));
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        path = tmp.filePath(QStringLiteral("Bygg_skjal1.pdf"));
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    qsizetype lines = 0;
    QString path;
};

Env *env = nullptr;

void rawRead()
{
    QString line;
    QStringList read;
    if (SendaBeidni(SAEKJA_SKANNAD_SKJAL, korvall::Payload().key(411).key(QStringLiteral("A-000123")), gListaflagg) != 0)
        std::abort();
    // The marker ends the loop without being kept, and so does a failed read. Only a full count
    // shows that the whole document came through.
    while (LesaLinu(line, 4096) == 0 && line != QLatin1String("&&&"))
        read.append(line);
    if (read.size() != env->lines)
        std::abort();
    benchmark::DoNotOptimize(read.constData());
}

void fetch()
{
    // Both the returned result and the size on disk must be right. The path is the same each time,
    // so a file that was added to instead of replaced would also be caught by its size.
    if (korvall::reports::saekjaSkannadSkjal(korvall::Payload().key(QStringLiteral("411")).key(QStringLiteral("A-000123")), env->path) != korvall::reports::Sottskjal::Skrifad
        || QFile(env->path).size() != kBytes)
        std::abort();
}

void BM_RawRead895(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawRead895)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Fetch895(benchmark::State &state)
{
    for (auto _ : state)
        fetch();
}
BENCHMARK(BM_Fetch895)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    // The connection is opened in here, after the end-program handler is set, so a call to that
    // handler during set-up already aborts.
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    const korvall::bench::Ratio r = korvall::bench::medianRatio(rawRead, fetch, kRuns);
    // The cast makes the line count fit %lld, whatever integer type qsizetype is on the platform.
    std::printf("scanned document of 20 MB (895, %lld lines of 76) fetched, decoded and written %.1f ms / raw "
                "read %.1f ms: median ratio %.2f (goal <= 1.5)\n",
                qlonglong(e.lines), r.measuredMs, r.baselineMs, r.ratio);
    benchmark::Shutdown();
    return 0;
}
