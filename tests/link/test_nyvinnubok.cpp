#include "nyvinnubok.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using korvall::nyVinnubokarslod;

// A title from the server names the file: it never leads out of the user's folder,
// and two workbooks of one title never share a file.
TEST(NewWorkbookPath, TitleStaysInTheFolderAndEveryNameIsNew)
{
    const QString a = nyVinnubokarslod(QStringLiteral("../../etc/Landeignir: 2026"));
    const QString b = nyVinnubokarslod(QStringLiteral("../../etc/Landeignir: 2026"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    const QFileInfo ia(a);
    EXPECT_TRUE(ia.exists());
    EXPECT_EQ(ia.absolutePath(), QFileInfo(b).absolutePath());
    EXPECT_TRUE(ia.fileName().startsWith(QStringLiteral("_.._etc_Landeignir_ 2026-"))) << ia.fileName().toStdString();
    EXPECT_TRUE(ia.fileName().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFileInfo(nyVinnubokarslod(QStringLiteral("  "))).fileName().startsWith(QStringLiteral("Listi-")));
    QFile::remove(a);
    QFile::remove(b);
}

// A temporary folder that cannot be made gives no path; one not made yet is made; a
// relative one gives way to /tmp: never a folder relative to wherever the program runs.
TEST(NewWorkbookPath, TheTemporaryFolderIsMadeOrRefusedNeverRelative)
{
    const QByteArray fyrr = qgetenv("TMPDIR");
    QTemporaryDir rot;
    const struct
    {
        QString tmpdir;
        QString folder; // empty: no path
    } cases[] = {
        {QStringLiteral("/proc/korvall-none"), QString()},
        {rot.filePath(QStringLiteral("ekki/til")), rot.filePath(QStringLiteral("ekki/til"))},
        {QStringLiteral("afstaett/mappa"), QStringLiteral("/tmp")},
    };
    // The case that gives way to /tmp makes the user's folder there: it goes again
    // unless it was there before.
    const QString notandi = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QString iTmp = QStringLiteral("/tmp/korvall") + (notandi.isEmpty() ? QString() : QLatin1Char('-') + notandi);
    const bool varFyrir = QFileInfo::exists(iTmp);
    for (const auto &c : cases) {
        qputenv("TMPDIR", c.tmpdir.toUtf8());
        const QString slod = nyVinnubokarslod(QStringLiteral("Listi"));
        if (c.folder.isEmpty()) {
            EXPECT_TRUE(slod.isEmpty()) << c.tmpdir.toStdString();
        } else {
            EXPECT_TRUE(slod.startsWith(c.folder + QLatin1Char('/'))) << slod.toStdString();
            QFile::remove(slod);
        }
    }
    if (fyrr.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", fyrr);
    EXPECT_FALSE(QDir(QStringLiteral("afstaett")).exists());
    if (!varFyrir)
        QDir().rmdir(iTmp);
}

// The tests' workbooks go to their run's own temporary folder, removed when the run
// ends, never to the user's folder in the system's temporary directory.
TEST(NewWorkbookPath, ATestRunWritesIntoItsOwnTemporaryFolder)
{
    const QString rot = QDir::tempPath();
    EXPECT_TRUE(QFileInfo(rot).fileName().startsWith(QStringLiteral("korvall-tests-"))) << rot.toStdString();
    const QString slod = nyVinnubokarslod(QStringLiteral("Listi"));
    EXPECT_TRUE(slod.startsWith(rot + QLatin1Char('/'))) << slod.toStdString();
    QFile::remove(slod);
}
