// korvall-devserver: the fake register server on loopback, for the demo and for
// trying the client by hand.
//   korvall-devserver --scenario FILE [--scenario FILE...] [--port N] [--log FILE]
#include "fakeserver.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

static int usage()
{
    std::fprintf(stderr, "usage: korvall-devserver --scenario FILE [--scenario FILE...] [--port N] [--log FILE]\n");
    return 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    korvall::fake::Script script;
    quint16 port = 0;
    QStringList scenarios;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return usage();
        if (a == QLatin1String("--scenario")) {
            scenarios << args[++i];
        } else if (a == QLatin1String("--port")) {
            bool ok = false;
            port = args[++i].toUShort(&ok);
            if (!ok)
                return usage();
        } else if (a == QLatin1String("--log")) {
            const QString path = args[++i];
            if (!script.setLogFile(path)) {
                std::fprintf(stderr, "korvall-devserver: cannot write %s\n", qPrintable(path));
                return 1;
            }
        } else {
            return usage();
        }
    }
    if (scenarios.isEmpty())
        return usage();
    for (const QString &s : scenarios) {
        QString error;
        if (!script.loadFile(s, &error)) {
            std::fprintf(stderr, "korvall-devserver: %s\n", qPrintable(error));
            return 1;
        }
    }
    korvall::fake::ServerCore core(&script);
    if (!core.listen(port)) {
        std::fprintf(stderr, "korvall-devserver: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("port %u\n", unsigned(core.port()));
    std::fflush(stdout);
    return app.exec();
}
