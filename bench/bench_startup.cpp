// Start-up time: from process start to the main window shown after the login,
// against korvall-devserver on loopback with the demo scenario, beside the start-up
// of a bare Qt main window. Each iteration starts a fresh process (this program
// again, in a child mode), so both include loading the libraries and QApplication.
//   bench_startup [--benchmark_repetitions=N]
// Goal: at most 1.5 times the bare window. main() prints the median ratio of start-ups
// taken in turns.
#include "benchtiming.h"
#include "linkwindows.h"
#include "doors.h"
#include "dud.h"
#include "linkfixture.h"
#include "mainhooks.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

QString g_self;
QString g_configHome;
QProcess *g_server = nullptr;

// Child: a bare main window, shown and painted.
int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.resize(1147, 702);
    w.show();
    QCoreApplication::processEvents();
    std::_Exit(w.isVisible() ? 0 : 1);
}

// Child: the client's start-up, with the demo user typed into the login window.
int runKorvall(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvall"));
    QApplication::setApplicationName(QStringLiteral("Korvall"));
    korvall::installLinkWindows();
    korvall::registerAllDoors();
    korvall::setEndProgramHandler([] { std::_Exit(3); });
    QTimer login;
    login.setInterval(1);
    QObject::connect(&login, &QTimer::timeout, [&login] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("frmAdg"))
            return;
        login.stop();
        w->findChild<QLineEdit *>(QStringLiteral("txtNotandi"))->setText(QStringLiteral("demo"));
        w->findChild<QLineEdit *>(QStringLiteral("txtPasswd"))->setText(QStringLiteral("demo"));
        w->findChild<QPushButton *>(QStringLiteral("butAdg_3"))->click();
    });
    login.start();
    Dud dud;
    dud.setCommandLine(QString());
    dud.MDIForm_Load();
    QCoreApplication::processEvents();
    std::_Exit(dud.isVisible() ? 0 : 2);
}

// This program again in a child mode, to its end; false when it did not start up.
bool startChild(const char *mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_configHome);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(g_self, {QString::fromLatin1(mode)});
    return child.waitForFinished(30000) && child.exitCode() == 0;
}

void runChild(benchmark::State &state, const char *mode)
{
    for (auto _ : state) {
        if (!startChild(mode)) {
            state.SkipWithError("the child did not start up");
            return;
        }
    }
}

void BM_BareMainWindow(benchmark::State &state)
{
    runChild(state, "--child-bare");
}
void BM_KorvallStartup(benchmark::State &state)
{
    runChild(state, "--child-korvall");
}
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_KorvallStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Starts korvall-devserver with the demo scenario and writes the client's Tvinnir.ini.
bool startServer(const QString &configHome)
{
    const QString devserver = QCoreApplication::applicationDirPath() + QStringLiteral("/../korvall-devserver");
    const QString certs = korvall::test::testCertDir() + QLatin1Char('/');
    g_server = new QProcess;
    g_server->start(devserver, {QStringLiteral("--scenario"), QStringLiteral(KORVALL_SOURCE_DIR "/scenarios/demo.scn"),
                                QStringLiteral("--cert"), certs + QStringLiteral("server.pem"),
                                QStringLiteral("--key"), certs + QStringLiteral("server.key")});
    if (!g_server->waitForStarted() || !g_server->waitForReadyRead(10000))
        return false;
    const QString first = QString::fromLatin1(g_server->readLine()).trimmed();
    const QString port = first.section(QLatin1Char(' '), 1, 1);
    if (!first.startsWith(QLatin1String("port ")) || port.isEmpty())
        return false;
    QDir().mkpath(configHome + QStringLiteral("/korvall"));
    QFile ini(configHome + QStringLiteral("/korvall/Tvinnir.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    QTextStream(&ini) << "[GRUNNUR]\nLIVE=127.0.0.1\n\n[Socket Tvinnir]\nServer=127.0.0.1\nPortServer=" << port
                      << "\nLFkorvall=" << port << "\nCAFile=" << certs << "ca.pem\n";
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return runBare(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-korvall") == 0)
        return runKorvall(argc, argv);

    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir config;
    g_configHome = config.path();
    if (!startServer(g_configHome)) {
        std::fprintf(stderr, "bench_startup: korvall-devserver did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The two start-ups in turns.
    const int rounds =
        qEnvironmentVariableIntValue("STARTUP_ROUNDS") > 0 ? qEnvironmentVariableIntValue("STARTUP_ROUNDS") : 9;
    bool started = true;
    const korvall::bench::Ratio r = korvall::bench::medianRatio([&] { started = startChild("--child-bare") && started; },
                                                                [&] { started = startChild("--child-korvall") && started; },
                                                                rounds);
    if (started)
        std::printf("\nstart-up to the main window %.1f ms / a bare main window %.1f ms: median ratio %.2f (goal <= 1.5)\n",
                    r.measuredMs, r.baselineMs, r.ratio);
    else
        std::fprintf(stderr, "bench_startup: a child did not start up\n");
    g_server->kill();
    g_server->waitForFinished();
    delete g_server;
    return 0;
}
