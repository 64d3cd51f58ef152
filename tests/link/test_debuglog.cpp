/*
 * Runs the debug log against a file in a temporary folder, checking that the global switch gates
 * writing, that an oversized file is started over, and how a line is laid out and encoded.
 */
#include "debuglog.h"
#include "faerslur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DebugLog : public ::testing::Test
{
protected:
    void SetUp() override { korvall::setDebugLogPath(dir.filePath("BGLOG.TXT")); }
    void TearDown() override
    {
        // Switch and path outlive the fixture, so both are reset before its folder is deleted.
        gRofiDebug = 0;
        korvall::setDebugLogPath(QString());
    }
    void fill(qint64 size)
    {
        QFile f(dir.filePath("BGLOG.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'a'));
    }
    QByteArray content()
    {
        QFile f(dir.filePath("BGLOG.TXT"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(DebugLog, WritesNothingWithoutTheSwitch)
{
    gRofiDebug = 0;
    SkrifaLog("AthugaGrunn");
    EXPECT_FALSE(QFile::exists(dir.filePath("BGLOG.TXT")));
}

TEST_F(DebugLog, StartsOverOnlyPast16800Bytes)
{
    gRofiDebug = -1;
    fill(16801);
    SkrifaLog("AthugaGrunn");
    // The filler has no line end, so a count of one means just the new line remains.
    QByteArray c = content();
    EXPECT_TRUE(c.startsWith("AthugaGrunn\t")) << c.left(40).constData();
    EXPECT_EQ(c.count('\n'), 1);

    // WriteOnly truncates, so this replaces the earlier content; at exactly 16800 bytes the line
    // is appended.
    fill(16800);
    SkrifaLog("AthugaGrunn");
    c = content();
    EXPECT_GT(c.size(), 16800);
    EXPECT_TRUE(c.startsWith("aaaa"));
}

TEST_F(DebugLog, LineIsTextThenTimeInWindows1252)
{
    gRofiDebug = -1;
    SkrifaLog(QString::fromUtf8("búið að kalla á opna portserver"));
    const QByteArray c = content();
    // One byte per letter: ú is FA, ð is F0, á is E1.
    EXPECT_TRUE(c.startsWith("b\xfai\xf0 a\xf0 kalla \xe1 opna portserver\t"));
    EXPECT_TRUE(c.endsWith('\n'));
}
