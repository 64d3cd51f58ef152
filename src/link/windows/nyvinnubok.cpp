#include "nyvinnubok.h"

#include "desktopopener.h"
#include "msgbox.h"
#include "reportfiles.h"
#include "statusline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace korvall {

namespace {

QString mappa()
{
    // The system's temporary folder; when TMPDIR names a folder not made yet Qt gives
    // none, so that folder is made, and a relative one gives way to /tmp.
    QString rot = outputFolder(QStandardPaths::TempLocation);
    if (rot.isEmpty()) {
        rot = qEnvironmentVariable("TMPDIR");
        if (rot.isEmpty() || QDir::isRelativePath(rot))
            rot = QStringLiteral("/tmp");
    }
    QString notandi = qEnvironmentVariable("USER");
    if (notandi.isEmpty())
        notandi = qEnvironmentVariable("USERNAME");
    QString nafn = QStringLiteral("korvall");
    if (!notandi.isEmpty())
        nafn += QLatin1Char('-') + notandi;
    // Only a real temporary folder: never one relative to wherever the program runs.
    if (rot.isEmpty() || QDir::isRelativePath(rot))
        return QString();
    const QString slod = QDir(rot).filePath(nafn);
    if (!QDir().mkpath(slod))
        return QString();
    QFile::setPermissions(slod, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return slod;
}

// The title as a file name's stem: path separators and the characters file systems
// refuse become "_", so a title can never lead the file out of the folder.
QString stofn(const QString &titill)
{
    QString s = titill.trimmed();
    for (QChar &c : s) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    s = s.left(80).trimmed();
    return s.isEmpty() ? QStringLiteral("Listi") : s;
}

} // namespace

QString nyVinnubokarslod(const QString &titill, const QString &endir)
{
    const QString folder = mappa();
    if (folder.isEmpty())
        return QString();
    QTemporaryFile skra(QDir(folder).filePath(stofn(titill) + QStringLiteral("-XXXXXX.") + endir));
    skra.setAutoRemove(false);
    if (!skra.open())
        return QString();
    const QString slod = QFileInfo(skra.fileName()).absoluteFilePath();
    skra.close();
    return slod;
}

void opnaIForriti(const QString &slod, QObject *context)
{
    handOff(QUrl::fromLocalFile(QFileInfo(slod).absoluteFilePath()), context, [slod](const HandOffEnd &lok) {
        if (lok.handedOn) {
            SkrifaStodulinu(QStringLiteral("Prentun lokið"));
            return;
        }
        SkrifaStodulinu(QString());
        SynaSkilabod(QStringLiteral("Ekki tókst að opna vinnubókina %1: %2.").arg(slod, lok.cause), 48);
    });
}

} // namespace korvall
