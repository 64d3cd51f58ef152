/*
 * Builds folder paths from the environment or Qt's standard locations and looks up file names on
 * disk, creating nothing.
 */
#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace korvall {

static QString withSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString configFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A variable set but empty counts as unset.
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Both "/a" and "/a/" give "/a/korvall/".
    return withSlash(withSlash(base) + QStringLiteral("korvall"));
}

QString dataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return withSlash(withSlash(base) + QStringLiteral("korvall"));
}

QString findFileNoCase(const QString &folder, const QString &fileName)
{
    QDir dir(folder);
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    // Reached only when the exact spelling is absent, so that one wins over other casings. Without
    // Hidden, names starting with a dot would be missed.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(fileName);
}

} // namespace korvall
