/*
 * Chooses where written files go and what a PDF is called. An override held for the whole process
 * comes before the environment variable, and that before the system's folder. Final slashes are
 * cut on both paths, so a caller can append "/" and a name.
 */
#include "reportfiles.h"

#include <QDir>

namespace korvall {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString outputFolder(QStandardPaths::StandardLocation kind)
{
    QString folder = qEnvironmentVariable("KORVALL_FILES");
    // A relative value counts as unset, so the result does not depend on the working directory.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QStandardPaths::writableLocation(kind);
    else
        QDir().mkpath(folder);
    // Stopping at one character keeps the root "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString documentsFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = outputFolder(QStandardPaths::DocumentsLocation);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString setDocumentsFolder(const QString &folder)
{
    QString previous = folderOverride();
    folderOverride() = folder;
    return previous;
}

QString pdfTitle(const QString &sHaus, const QString &caption, const QString &vidbskra)
{
    return (sHaus.isEmpty() ? caption : sHaus) + vidbskra;
}

QString pdfFileName(const QString &title)
{
    QString name = title;
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        // "12/3" becomes "12_3"; the length stays the same.
        if (u == u'/' || u == u'\\' || u < 0x20 || (u >= 0x7f && u <= 0x9f))
            c = u'_';
    }
    if (name.isEmpty())
        name = QStringLiteral("Skýrslur");
    return name + QStringLiteral(".pdf");
}

} // namespace korvall
