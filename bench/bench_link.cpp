// The request frame against a raw blocking TCP exchange of the same bytes.
//   build/bench/bench_link --benchmark_counters_tabular=true
// Ratios: BM_FrameRequest / BM_RawPingPong and BM_FrameReadLines / BM_RawReadLines;
// BM_ReplyRowsReadLines / BM_RawReadLines (a list's read); BM_FrameReadLines / BM_FrameReadLinesFirst: the same read after the ping-pong's
// thousands of requests against the read on the fresh link and server, run first.
// Goals: a request at most 1.3 times the raw exchange; the line read at most 1.5 times
// the raw read (the list read, which keeps every line, is the reader's cost: the lists'
// own programs hold their goals). main() prints the median ratios of runs taken in turns.
#include "benchtiming.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "mainhooks.h"
#include "rawframe.h"
#include "replyrows.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>

#include <future>

namespace {

constexpr int kPing = 100;
constexpr int kLines = 100000;
constexpr int kLineSize = 200;
constexpr int kBatch = 200; // requests a sample of the request ratio

// A raw server: answers every kPing bytes with kPing bytes, and a single byte 'B'
// with kLines * kLineSize bytes.
class RawServer : public QThread
{
public:
    std::promise<quint16> ready;

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(server.serverPort());
        const QByteArray pong(kPing, 'p');
        const QByteArray bulk(qsizetype(kLines) * kLineSize, 'l');
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket *s = server.nextPendingConnection();
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto pending = std::make_shared<qsizetype>(0);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, pending, &pong, &bulk] {
                const QByteArray in = s->readAll();
                if (in == "B") {
                    s->write(bulk);
                    return;
                }
                *pending += in.size();
                while (*pending >= kPing) {
                    *pending -= kPing;
                    s->write(pong);
                }
            });
        });
        exec();
    }
};

struct Env
{
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        const QString line(kLineSize, QLatin1Char('x'));
        server.on(287).reply({QString(kPing, QLatin1Char('r'))});
        QStringList many;
        many.reserve(kLines);
        for (int i = 0; i < kLines; ++i)
            many << line;
        server.on(193).reply(many);
        // Every request asks, as the program's do, which window's database it goes to.
        korvall::installRequestDatabase();
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        auto fut = raw.ready.get_future();
        raw.start();
        rawPort = fut.get();
        rawSocket.connectToHost(QHostAddress::LocalHost, rawPort);
        rawSocket.waitForConnected();
        rawSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    ~Env()
    {
        rawSocket.abort();
        raw.quit();
        raw.wait();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    RawServer raw;
    quint16 rawPort = 0;
    QTcpSocket rawSocket;
};

Env *env;

// The 100,000 lines read with LesaLinu, each into the same string.
void frameRead()
{
    QString line;
    if (SendaBeidni(193, QString(), 40) != 0)
        std::abort();
    int n = 0;
    while (LesaLinu(line, 256) == 0)
        ++n;
    if (n != kLines)
        std::abort();
}

// The same lines read once for a list: into one arena, their fields found.
void replyRowsRead()
{
    if (SendaBeidni(193, QString(), 40) != 0)
        std::abort();
    korvall::ReplyRows rows;
    if (rows.readAll(256) != kLines)
        std::abort();
    benchmark::DoNotOptimize(rows.line(kLines).data());
}

// The same bytes from the raw server.
void rawRead()
{
    const qsizetype total = qsizetype(kLines) * kLineSize;
    env->rawSocket.write("B");
    env->rawSocket.flush();
    qsizetype got = 0;
    while (got < total) {
        if (!env->rawSocket.bytesAvailable())
            env->rawSocket.waitForReadyRead(5000);
        const QByteArray chunk = env->rawSocket.readAll();
        benchmark::DoNotOptimize(chunk.constData());
        got += chunk.size();
    }
}

void frameReadLines(benchmark::State &state)
{
    for (auto _ : state)
        frameRead();
}
// The line read on a link and server that have answered nothing else yet.
void BM_FrameReadLinesFirst(benchmark::State &state)
{
    frameReadLines(state);
}
BENCHMARK(BM_FrameReadLinesFirst)->Unit(benchmark::kMillisecond);

// One exchange of kPing bytes each way on a raw socket.
void rawPingPong()
{
    static const QByteArray ping(kPing, 'q');
    env->rawSocket.write(ping);
    env->rawSocket.flush();
    qsizetype got = 0;
    while (got < kPing) {
        if (!env->rawSocket.bytesAvailable())
            env->rawSocket.waitForReadyRead(5000);
        got += env->rawSocket.readAll().size();
    }
}

// The same as a request, built and checked field by field as every request of the
// client is, and its reply line read.
bool frameRequest()
{
    static const QString key(kPing, QLatin1Char('q'));
    QString line;
    if (SendaBeidni(287, korvall::Payload().fixed(key), 1) != 0)
        return false;
    while (LesaLinu(line, 256) == 0)
        benchmark::DoNotOptimize(line);
    return true;
}

void BM_RawPingPong(benchmark::State &state)
{
    for (auto _ : state)
        rawPingPong();
}
BENCHMARK(BM_RawPingPong)->Unit(benchmark::kMicrosecond);

void BM_FrameRequest(benchmark::State &state)
{
    for (auto _ : state)
        if (!frameRequest())
            state.SkipWithError("request failed");
}
BENCHMARK(BM_FrameRequest)->Unit(benchmark::kMicrosecond);

void BM_RawReadLines(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawReadLines)->Unit(benchmark::kMillisecond);

void BM_FrameReadLines(benchmark::State &state)
{
    frameReadLines(state);
}
BENCHMARK(BM_FrameReadLines)->Unit(benchmark::kMillisecond);

void BM_ReplyRowsReadLines(benchmark::State &state)
{
    for (auto _ : state)
        replyRowsRead();
}
BENCHMARK(BM_ReplyRowsReadLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    QCoreApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The line reads against the raw read, in turns (medians of the rounds' ratios).
    const int rounds = qEnvironmentVariableIntValue("LINK_ROUNDS") > 0 ? qEnvironmentVariableIntValue("LINK_ROUNDS") : 9;
    const korvall::bench::Ratio frame = korvall::bench::medianRatio(rawRead, frameRead, rounds);
    const korvall::bench::Ratio list = korvall::bench::medianRatio(rawRead, replyRowsRead, rounds);
    // A request through the frame against the raw ping-pong, each sample a batch.
    const korvall::bench::Ratio request = korvall::bench::medianRatio(
        [] {
            for (int i = 0; i < kBatch; ++i)
                rawPingPong();
        },
        [] {
            for (int i = 0; i < kBatch; ++i)
                frameRequest();
        },
        rounds);
    std::printf("%d requests (FrameRequest) %.1f ms / raw ping-pong %.1f ms: median ratio %.2f (goal <= 1.3)\n",
                kBatch, request.measuredMs, request.baselineMs, request.ratio);
    std::printf("line read (LesaLinu) %.1f ms / raw read %.1f ms: median ratio %.2f (goal <= 1.5)\n", frame.measuredMs,
                frame.baselineMs, frame.ratio);
    // Keeping all the lines against reusing one buffer: the reader's cost, no goal of
    // its own (each list's program holds the goal of the whole list).
    std::printf("list read (ReplyRows, every line kept) %.1f ms / raw read %.1f ms: median ratio %.2f\n",
                list.measuredMs, list.baselineMs, list.ratio);
    return 0;
}
