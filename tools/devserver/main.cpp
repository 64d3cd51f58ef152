// korvall-devserver: the fake register server on loopback, for the demo and for
// trying the client by hand.
//   korvall-devserver --scenario FILE [--scenario FILE...] [--port N] [--log FILE]
//                     (--cert FILE --key FILE | --plain)
// It speaks TLS with the given certificate and key (tools/make-test-cert.sh makes a
// throwaway pair), or plain TCP only when --plain says so.
#include "fakeserver.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

static int usage()
{
    std::fprintf(stderr, "usage: korvall-devserver --scenario FILE [--scenario FILE...] [--port N] [--log FILE]\n"
                         "                         (--cert FILE --key FILE | --plain)\n");
    return 2;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    korvall::fake::Script script;
    quint16 port = 0;
    QStringList scenarios;
    QString certFile, keyFile;
    bool plain = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--plain")) {
            plain = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage();
        if (a == QLatin1String("--scenario")) {
            scenarios << args[++i];
        } else if (a == QLatin1String("--port")) {
            bool ok = false;
            port = args[++i].toUShort(&ok);
            if (!ok)
                return usage();
        } else if (a == QLatin1String("--cert")) {
            certFile = args[++i];
        } else if (a == QLatin1String("--key")) {
            keyFile = args[++i];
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
    // Plain text only when asked for: a missing certificate is an error, not a fallback.
    if (scenarios.isEmpty() || plain == !(certFile.isEmpty() && keyFile.isEmpty())
        || (!plain && (certFile.isEmpty() || keyFile.isEmpty())))
        return usage();
    for (const QString &s : scenarios) {
        QString error;
        if (!script.loadFile(s, &error)) {
            std::fprintf(stderr, "korvall-devserver: %s\n", qPrintable(error));
            return 1;
        }
    }
    korvall::fake::ServerCore core(&script);
    if (!plain) {
        QSslConfiguration tls;
        if (!korvall::fake::loadServerTls(certFile, keyFile, &tls)) {
            std::fprintf(stderr, "korvall-devserver: cannot use certificate %s with key %s\n", qPrintable(certFile),
                         qPrintable(keyFile));
            return 1;
        }
        core.setTls(tls);
    }
    if (!core.listen(port)) {
        std::fprintf(stderr, "korvall-devserver: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    std::printf("port %u\n", unsigned(core.port()));
    std::fflush(stdout);
    return app.exec();
}
