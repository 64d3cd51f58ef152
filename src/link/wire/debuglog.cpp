/*
 * Appends timestamped lines to a log file whose path is worked out on first use and then kept in
 * s_logPath.
 */
#include "debuglog.h"

#include "ansi.h"
#include "faerslur.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korvall {

static QString s_logPath;

QString debugLogPath()
{
    if (s_logPath.isEmpty()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        if (!appDir.isEmpty() && QFileInfo(appDir).isWritable()) {
            s_logPath = appDir + QStringLiteral("/BGLOG.TXT");
        } else {
            QDir().mkpath(dataFolder());
            s_logPath = dataFolder() + QStringLiteral("BGLOG.TXT");
        }
    }
    return s_logPath;
}

void setDebugLogPath(const QString &path)
{
    // An empty path makes the next debugLogPath() call choose the folder again.
    s_logPath = path;
}

} // namespace korvall

void SkrifaLog(const QString &text)
{
    if (gRofiDebug == 0)
        return;
    // The size is checked before the new line goes in: a file of exactly 16800 bytes still grows,
    // and the next call empties it.
    QFile f(korvall::debugLogPath());
    // The log starts over once it has grown past 16800 bytes.
    if (f.exists() && f.size() > 16800) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        // Closed first, because QFile refuses to open a file that is already open.
        f.close();
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = text + QLatin1Char('\t')
        + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char('\n');
    f.write(korvall::toAnsi(line));
}
