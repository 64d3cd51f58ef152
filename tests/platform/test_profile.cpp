#include "paths.h"
#include "profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Profile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[Socket Tvinnir]\r\nServer = hvelvang \r\nLFkorvall=4001\r\n[GRUNNUR]\nLIVE=lifandi\n");
    EXPECT_EQ(profileString(p, "socket tvinnir", "SERVER"), "hvelvang");
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "lfkorvall"), "4001");
    EXPECT_EQ(profileString(p, "grunnur", "live"), "lifandi");
    EXPECT_EQ(profileString(p, "GRUNNUR", "Server", "dflt"), "dflt");
    EXPECT_EQ(profileString(dir.filePath("missing.ini"), "a", "b", "x"), "x");
}

TEST(Profile, WriteCreatesReplacesAndAppendsWithoutEscaping)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("new.ini");
    ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "LFkorvall", "4001"));
    EXPECT_EQ(readFile(p), "[Socket Tvinnir]\nLFkorvall=4001\n");
    ASSERT_TRUE(writeProfileString(p, "socket tvinnir", "lfkorvall", "4002"));
    ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "Server", "Þjónn á Hvelvangi"));
    ASSERT_TRUE(writeProfileString(p, "KORVALL", "AFHENT_TIMABIL", "3"));
    EXPECT_EQ(QString::fromUtf8(readFile(p)),
              "[Socket Tvinnir]\nlfkorvall=4002\nServer=Þjónn á Hvelvangi\n[KORVALL]\nAFHENT_TIMABIL=3\n");
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "server"), "Þjónn á Hvelvangi");
}

TEST(Profile, KeyIsAddedToItsSectionBeforeTheNext)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(writeProfileString(p, "a", "z", "3"));
    EXPECT_EQ(readFile(p), "[A]\nx=1\nz=3\n\n[B]\ny=2\n");
}

TEST(Profile, ReadsAWindows1252File)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[Prt]\nPrentari=Prentari \xde\xf3r\xf0\x61r\n");
    EXPECT_EQ(profileString(p, "Prt", "Prentari"), QString::fromUtf8("Prentari Þórðar"));
}

TEST(Paths, FindsFileWithoutRegardToCase)
{
    QTemporaryDir dir;
    writeFile(dir, "tvinnir.ini", "[x]\n");
    EXPECT_EQ(findFileNoCase(dir.path(), "Tvinnir.ini"), dir.filePath("tvinnir.ini"));
    EXPECT_EQ(findFileNoCase(dir.path(), "dovazu.ini"), dir.filePath("dovazu.ini"));
}

TEST(Paths, ConfigFolderFollowsXdgConfigHome)
{
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/kv-test-config");
    EXPECT_EQ(configFolder(), "/tmp/kv-test-config/korvall/");
    qputenv("XDG_CONFIG_HOME", old);
}
